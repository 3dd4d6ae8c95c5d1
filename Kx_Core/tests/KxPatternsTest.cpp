// KxPatterns: PATTERN.DAT loaded and saved byte for byte, the built-ins, names not found (told once, made
// solid and temporary, never saved), the best match for outside names, the copy, and the application's table.
//
// data/patterns/input/PATTERN.DAT: lines before the first pattern; "[[Strich45]]" with two comment lines
// (the later counts) and a blank line; "[solid]" named like a built-in (dropped); "[Raster]" with families
// of spacing 0, of dashes of length 0 and of four numbers (all refused), a blank line, its comment after a
// family, and a family of twelve numbers (six dashes kept); "[Leer*]" without comment and with a ", " after
// its fifth number. data/patterns/expected/PATTERN.DAT is that file after load and save.

#include "objects/KxPatterns.h"

#include "KxDataFoldersFixture.h"
#include "KxRecordingApp.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawResources.h"
#include "objects/KxPattern.h"
#include "objects/KxPatternLine.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <memory>

namespace
{
// Each test works on one file, PATTERN.DAT in the folder dat: Install puts a fixture there, Load
// builds a table that reads it, and Saved returns the bytes lying there at that moment. Install
// has to come before Load, because the file is read inside Load. A test that leaves Install out
// gets a table without patterns from a file.
class KxPatternsTest : public KxDataFoldersFixtureOf<KxRecordingApp>
{
protected:
    void Install(const QString& fixture) const
    {
        kxtest::WriteFile(dat + QStringLiteral("PATTERN.DAT"),
                          kxtest::ReadAll(kxtest::DataPath(QStringLiteral("patterns/") + fixture)));
    }

    QByteArray Saved() const { return kxtest::ReadAll(dat + QStringLiteral("PATTERN.DAT")); }

    /// A table reading the files of the folders, its questions recorded.
    std::unique_ptr<KxPatterns> Load()
    {
        auto table = std::make_unique<KxPatterns>(0);
        // Set before loading, so that a question raised by the load itself is recorded too. The
        // table uses the fixture's feedback object, which therefore has to outlive it.
        table->SetFeedback(&feedback);
        table->SetFileNames(QStringLiteral("PATTERN.DAT"), 1, 0);
        table->LoadPatternData();
        return table;
    }

    KxRecordingFeedback feedback;
};
} // namespace

TEST_F(KxPatternsTest, FileLoadsAndSavesAsTheGoldenFile)
{
    Install(QStringLiteral("input/PATTERN.DAT"));
    auto table = Load();
    // Dropping a pattern and refusing families during the load does not count as a change to the
    // table.
    EXPECT_EQ(table->GetModified(), 0);
    EXPECT_EQ(table->GetCount(1), 5); // Leer, Raster, Strich45 and the two built-ins

    // The look-up ignores case, while the pattern keeps the spelling of the file.
    const KxPattern* dashed = table->GetPattern(QStringLiteral("strich45"), 0, -1);
    ASSERT_NE(dashed, nullptr);
    EXPECT_EQ(dashed->GetName(), QStringLiteral("Strich45"));
    EXPECT_EQ(dashed->GetComment(), QStringLiteral("Strich, Luecke, Punkt"));
    ASSERT_EQ(dashed->GetLineCount(), 1);
    EXPECT_EQ(dashed->GetLine(0).GetDashCount(), 3);

    const KxPattern* grid = table->GetPattern(QStringLiteral("Raster"), 0, KxPatterns::kGlobal);
    ASSERT_NE(grid, nullptr);
    // The three refused families leave no gap: the two good ones have the indices 0 and 1. Five
    // numbers describe a family before its dashes, so the twelve of the second one leave seven
    // dash values, cut to kMaxDashes.
    ASSERT_EQ(grid->GetLineCount(), 2);
    EXPECT_EQ(grid->GetLine(1).GetDashCount(), KxPatternLine::kMaxDashes);
    // The name is found without the "*" of its header line.
    EXPECT_NE(table->GetPattern(QStringLiteral("Leer"), 0, -1), nullptr);

    // The file's "[solid]" is dropped: the built-in stays.
    KxDataSet* solid = table->GetDataSet(QStringLiteral("SOLID"), -1);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->GetScope(), KxPatterns::kBuiltIn);
    EXPECT_EQ(table->GetScopesOfKey(QStringLiteral("solid")), 1);
    const auto* builtIn = static_cast<const KxPattern*>(solid->GetData());
    EXPECT_EQ(builtIn->HasSolidStyle(), 1);
    EXPECT_EQ(builtIn->GetComment(), QStringLiteral("Gleichmäßige Farbfüllung"));
    EXPECT_TRUE(feedback.Questions().isEmpty());

    ASSERT_EQ(table->SaveData(), 1);
    // Compared as raw bytes, so the order of patterns, number format, blank lines and line ends
    // all count.
    EXPECT_EQ(Saved(), kxtest::ReadAll(kxtest::DataPath(QStringLiteral("patterns/expected/PATTERN.DAT"))));
}

TEST_F(KxPatternsTest, GoldenFileReadsBackTheSamePatternsAndSavesUnchanged)
{
    Install(QStringLiteral("input/PATTERN.DAT"));
    auto first = Load();
    // Overwrites the file that the first table was read from. That table keeps its patterns in
    // memory and serves as the reference below.
    Install(QStringLiteral("expected/PATTERN.DAT"));
    // Has to be read before SaveData, which writes to the same path.
    const QByteArray golden = Saved();
    auto table = Load();
    EXPECT_EQ(table->GetCount(1), 5);
    for (const char* name : {"Leer", "Raster", "Strich45", "SOLID", "STANDARD"}) {
        const KxPattern* read = table->GetPattern(QString::fromLatin1(name), 0, -1);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(read->CompareTo(*first->GetPattern(QString::fromLatin1(name), 0, -1)), 0) << name;
    }
    ASSERT_EQ(table->SaveData(), 1);
    EXPECT_EQ(Saved(), golden);
}

TEST_F(KxPatternsTest, BuiltInsAndTemporaryPatternsAreNeverWritten)
{
    auto table = Load();
    // With 1 as second argument an unknown name is created, so the table now holds a temporary
    // pattern beside the built-ins.
    ASSERT_NE(table->GetPattern(QStringLiteral("Beton"), 1, -1), nullptr);
    // Marks the table as changed, so that a missing file below cannot be put down to there having
    // been nothing to save.
    table->SetModified(1);
    ASSERT_EQ(table->SaveData(), 1);
    for (const QString& folder : {dat, reg, work, settings})
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("PATTERN.DAT"))) << folder.toStdString();

    const KxPattern* standard = table->GetStandardPattern();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->GetComment(), QStringLiteral("Waagrechte Schraffen 1 cm"));
    ASSERT_EQ(standard->GetLineCount(), 1);
    EXPECT_EQ(standard->GetLineString(0), QStringLiteral("0., 0., 0., 0., 1., "));
}

TEST_F(KxPatternsTest, UnknownNamesAreToldOnceAndMadeSolidAndTemporary)
{
    auto table = Load();
    // With 0 as second argument a miss returns null and leaves no trace: no pattern is made and
    // the name is not counted as missing.
    EXPECT_EQ(table->GetPattern(QStringLiteral("Sand"), 0, -1), nullptr);
    EXPECT_EQ(table->GetMissingNameCount(), 0);

    KxPattern* concrete = table->GetPattern(QStringLiteral("Beton"), 1, -1);
    ASSERT_NE(concrete, nullptr);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Das Flächenmuster Beton ist unbekannt.")))
        << feedback.Messages()[0].toStdString();
    EXPECT_EQ(concrete->HasSolidStyle(), 1);
    EXPECT_EQ(concrete->GetComment(), QStringLiteral("Unbekanntes Flächenmuster"));
    EXPECT_EQ(table->GetDataSet(QStringLiteral("Beton"), -1)->GetScope(), KxPatterns::kTemporary);

    KxPattern* gravel = table->GetPattern(QStringLiteral("Kies"), 1, -1);
    ASSERT_NE(gravel, nullptr);
    EXPECT_EQ(feedback.Messages().size(), 1); // no second message
    // Beton and Kies; Sand was only asked for with 0. The count goes on after the single message.
    EXPECT_EQ(table->GetMissingNameCount(), 2);
    // The temporary pattern is found again, ignoring case, instead of a second one being made.
    EXPECT_EQ(table->GetPattern(QStringLiteral("BETON"), 1, -1), concrete);
}

TEST_F(KxPatternsTest, UnknownNameInSilentModeGoesToTheErrorFile)
{
    auto table = Load();
    table->SetSilentMode(1);
    ASSERT_NE(table->GetPattern(QStringLiteral("Beton"), 1, -1), nullptr);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // Log() is a list of strings, so contains() looks for an entry equal to the whole text,
    // including the prefix and the empty lines.
    EXPECT_TRUE(app.Log().contains(QStringLiteral("Error 2 Pattern: Das Flächenmuster Beton ist unbekannt.\n\nDas "
                                                  "Muster wird mit der Standarddarstellung SOLID temporär angelegt. "
                                                  "Mit dem Editor für Flächenmuster können Sie die Darstellung des "
                                                  "Musters ändern.\n\nAlle weiteren unbekannten Muster werden "
                                                  "ebenso behandelt.")))
        << app.Log().join(u'\n').toStdString();
}

TEST_F(KxPatternsTest, SeekBestPatternMatchesNamesFromOutside)
{
    Install(QStringLiteral("input/PATTERN.DAT"));
    auto table = Load();
    struct Case
    {
        const char* name;
        const char* found; ///< null: none
    };
    // "stri" shares four letters with Strich45, two with STANDARD and one with SOLID, so Strich45
    // wins. "Strich46" shares seven letters with it, and the differing last one does not matter.
    const Case cases[] = {
        {"Ras*ter ", "Raster"}, // made DXF-safe and trimmed: the exact name
        {"stri", "Strich45"},   // the longest common start
        {"Strich46", "Strich45"},
        {"   ", nullptr},
        {"Quader", nullptr}, // no name starts with "Q"
    };
    for (const Case& c : cases) {
        const KxPattern* found = table->SeekBestPattern(QString::fromLatin1(c.name));
        if (!c.found) {
            EXPECT_EQ(found, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->GetName(), QString::fromLatin1(c.found)) << c.name;
    }
}

TEST_F(KxPatternsTest, CopyHoldsEqualPatternsOfItsOwn)
{
    Install(QStringLiteral("input/PATTERN.DAT"));
    auto table = Load();
    // The copy is thus taken from a table holding patterns of all three kinds: from the file,
    // built-in and temporary.
    table->GetPattern(QStringLiteral("Beton"), 1, -1);
    std::unique_ptr<KxPatterns> copy = table->CopyPatterns();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetModified(), 0);
    EXPECT_EQ(copy->IsEqual(*table, 1), 1);
    const KxPattern* original = table->GetPattern(QStringLiteral("Raster"), 0, -1);
    const KxPattern* copied = copy->GetPattern(QStringLiteral("Raster"), 0, -1);
    ASSERT_NE(copied, nullptr);
    // Equal content at another address: the copy does not share its patterns with the original.
    EXPECT_NE(copied, original);
    EXPECT_EQ(copied->CompareTo(*original), 0);
}

TEST_F(KxPatternsTest, ApplicationTableServesTheDrawingLookUps)
{
    Install(QStringLiteral("input/PATTERN.DAT"));
    KxPatterns* patterns = KxCoreServices::Get().GetPatterns();
    ASSERT_NE(patterns, nullptr);
    EXPECT_EQ(KxCoreServices::Get().GetPatterns(), patterns);
    patterns->SetFeedback(&feedback);
    KxPattern* standard = KxDrawResources::GetPattern(QStringLiteral("standard"), -1);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(KxDrawResources::PatternName(standard), QStringLiteral("STANDARD"));
    // This look-up takes no flag for creating; an unknown name yields a solid pattern, as
    // GetPattern does with 1.
    KxPattern* missing = KxDrawResources::GetPattern(QStringLiteral("Beton"), -1);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->HasSolidStyle(), 1);
    EXPECT_EQ(KxDrawResources::PatternName(nullptr), QString());

    // A replaced table hands the old one back; the look-ups answer from the new one.
    auto replacement = std::make_unique<KxPatterns>(0);
    // Taken before the move, which leaves replacement empty.
    KxPatterns* placed = replacement.get();
    std::unique_ptr<KxPatterns> old = KxCoreServices::Get().SetPatterns(std::move(replacement));
    EXPECT_EQ(old.get(), patterns);
    EXPECT_EQ(KxCoreServices::Get().GetPatterns(), placed);
    placed->SetFeedback(&feedback);
    // The Beton made in the old table is not carried over. The next look-up through
    // KxDrawResources has to create it in the new table, where the last one finds it without
    // creating; had the old table answered, that last one would return null.
    EXPECT_EQ(placed->GetPattern(QStringLiteral("Beton"), 0, -1), nullptr);
    EXPECT_NE(KxDrawResources::GetPattern(QStringLiteral("Beton"), -1), nullptr);
    EXPECT_NE(placed->GetPattern(QStringLiteral("Beton"), 0, -1), nullptr);
    old->SetFeedback(nullptr);
    // The services still hold this table when the test body ends, while feedback is destroyed with
    // the fixture, so the pointer is taken out first.
    placed->SetFeedback(nullptr);
}
