// KxLineTypes, KxLineType and KxLineTypeDC: LINIEN.DAT in both layouts (the old fixed-column file saves in
// the sectioned layout byte for byte, the sectioned file reads back the same types), the expansion of the
// definition lines, the built-in types, look-ups by name and number with temporary types, self-references,
// the copy, the layers' binding, and drawing on an offscreen image (pixel probes where the pattern puts
// dashes and gaps, and the custom dashes of the pens).
//
// data/linetypes/old/LINIEN.DAT: a comment, a geometry line before the first header (skipped), type 7 with
// period 5.0 and scale factor 0.1 whose move splits two dashes, a header numbered 1200 at line 8 (refused,
// its geometry skipped), type 8 with commas as decimal points and a symbol record inside its polyline.
// data/linetypes/expected/LINIEN.DAT is that file after load, expansion and save.
// data/linetypes/sectioned/LINIEN.DAT: lines before the first section, "[[Bahn]]" with a "!" line and an
// empty line inside, "[Leer]" without definition lines, "[Zaun]" with a comma in its period.

#include "objects/KxLineTypes.h"

#include "KxDataFoldersFixture.h"
#include "KxRecordingApp.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "platform/KxDC.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using LineTypesTestPoints = std::vector<std::pair<double, double>>;

/// The vertices of a polyline item.
LineTypesTestPoints LineTypesTestVertices(const tagDRAWDESC* e)
{
    LineTypesTestPoints points;
    // Each vertex takes four slots, with x in the first and y in the second. The other two are not
    // read here, so a difference in them goes unnoticed.
    const double* d = KxDrawDesc::Slots(e);
    for (std::int64_t i = 0; i < KxDrawDesc::VertexCount(e); ++i)
        points.emplace_back(d[4 * i], d[4 * i + 1]);
    return points;
}

/// The vertices of every item of the type.
std::vector<LineTypesTestPoints> LineTypesTestItems(const KxLineType* type)
{
    std::vector<LineTypesTestPoints> items;
    // The items form a list linked by pNext, in drawing order. A type without items, such as the
    // solid type 1, gives an empty vector.
    for (const tagDRAWDESC* e = type->GetDrawItems(); e; e = e->pNext)
        items.push_back(LineTypesTestVertices(e));
    return items;
}

void LineTypesTestExpectPoints(const std::vector<LineTypesTestPoints>& actual,
                               const std::vector<LineTypesTestPoints>& expected)
{
    // The counts are asserted before any index is used, as a shorter list would otherwise be read
    // past its end. The assertions leave only this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i].size(), expected[i].size()) << "item " << i;
        for (std::size_t k = 0; k < actual[i].size(); ++k) {
            EXPECT_NEAR(actual[i][k].first, expected[i][k].first, 1e-9) << "item " << i << " vertex " << k;
            EXPECT_NEAR(actual[i][k].second, expected[i][k].second, 1e-9) << "item " << i << " vertex " << k;
        }
    }
}

/// A polyline item of the points referring to the line type.
tagDRAWDESC* LineTypesTestItem(const LineTypesTestPoints& points, KxLineType* lineType)
{
    // The allocation only reserves room for the vertices; their number has to be set separately.
    // The item belongs to the caller until AddDrawItem returns 1, and after a refusal the caller
    // has to delete it.
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, static_cast<std::int64_t>(points.size()));
    KxDrawBase::SetVertexCount(e, static_cast<int>(points.size()));
    double* d = KxDrawDesc::Slots(e);
    for (std::size_t i = 0; i < points.size(); ++i) {
        d[4 * i] = points[i].first;
        d[4 * i + 1] = points[i].second;
    }
    // The factor for the line type's pattern lies behind the vertices, so its slot depends on
    // their number.
    d[KxDrawDesc::LineFactorSlot(static_cast<std::int64_t>(points.size()))] = 1.0;
    e->pResource = lineType;
    return e;
}

// Gives each test its own data folders and records the questions of the tables. Two kinds of table
// are in play: the application's table from KxCoreServices, which layers and drawings use, and the
// private ones from Load, which read the LINIEN.DAT a test has installed.
class KxLineTypesTest : public KxDataFoldersFixtureOf<KxRecordingApp>
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixtureOf<KxRecordingApp>::SetUp();
        // The application's own table reads the folders now, before a test puts its file there.
        KxCoreServices::Get().GetLineTypes()->SetFeedback(&feedback);
    }

    // The application's table holds a bare pointer to a member of this fixture, so it has to be
    // cleared before the fixture is destroyed.
    void TearDown() override { KxCoreServices::Get().GetLineTypes()->SetFeedback(nullptr); }

    void Install(const QString& fixture) const
    {
        // Copies the fixture into the data folder under the name the tables read. It must run
        // before Load, and a later SaveData overwrites only this copy and not the fixture.
        kxtest::WriteFile(dat + QStringLiteral("LINIEN.DAT"),
                          kxtest::ReadAll(kxtest::DataPath(QStringLiteral("linetypes/") + fixture)));
    }

    QByteArray Saved() const { return kxtest::ReadAll(dat + QStringLiteral("LINIEN.DAT")); }

    /// A table reading the files of the folders, its questions recorded.
    std::unique_ptr<KxLineTypes> Load()
    {
        auto table = std::make_unique<KxLineTypes>(0);
        // The feedback and the file name have to be set before loading, because loading already
        // reports refused headers and needs to know its file. The recorder outlives the table,
        // which each test holds locally.
        table->SetFeedback(&feedback);
        table->SetFileNames(QStringLiteral("LINIEN.DAT"), 1, 0);
        table->LoadLineTypeData();
        return table;
    }

    KxRecordingFeedback feedback;
};
} // namespace

// ---- LINIEN.DAT ---------------------------------------------------------------------------------------

TEST_F(KxLineTypesTest, OldLayoutLoadsExpandsAndSavesInTheSectionedLayout)
{
    Install(QStringLiteral("old/LINIEN.DAT"));
    auto table = Load();
    EXPECT_EQ(table->IsOldLayout(KxLineTypes::kGlobal), 1);
    EXPECT_EQ(table->GetModified(), 1); // so that the next save rewrites it
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("LINIEN.DAT Zeile 8:")))
        << feedback.Messages()[0].toStdString();
    EXPECT_EQ(table->GetLineType(QStringLiteral("1200"), 0), nullptr);

    // Loading only keeps the definition lines as text. The drawing items exist after this call, so
    // it must come before the vertices are checked, and it empties the meta string as it goes.
    ASSERT_EQ(table->ExpandGeometry(), 1);
    KxLineType* seven = table->GetLineType(7, 0);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->GetName(), QStringLiteral("7"));
    EXPECT_EQ(seven->GetNumber(), KxLineType::kFileNumber);
    EXPECT_NEAR(seven->GetPeriod(), 0.5, 1e-12); // 5.0 times the scale factor 0.1
    LineTypesTestExpectPoints(LineTypesTestItems(seven), {{{0, 0}, {2, 0}}, {{3, 0}, {4, 0}}});
    KxLineType* eight = table->GetLineType(8, 0);
    ASSERT_NE(eight, nullptr);
    EXPECT_NEAR(eight->GetPeriod(), 1.0, 1e-12);
    // The symbol record neither moves the point nor ends the polyline.
    LineTypesTestExpectPoints(LineTypesTestItems(eight), {{{0, 0.1}, {0.6, 0.1}, {0.9, -0.1}}});
    EXPECT_TRUE(seven->GetMetaString()->isEmpty());

    // After the expansion the definition lines have to be written from the items, as their text is
    // gone. The comparison covers the number format and the line ends too.
    ASSERT_EQ(table->SaveData(), 1);
    EXPECT_EQ(Saved(), kxtest::ReadAll(kxtest::DataPath(QStringLiteral("linetypes/expected/LINIEN.DAT"))));
}

TEST_F(KxLineTypesTest, SectionedFileReadsBackTheSameTypesAndSavesUnchanged)
{
    Install(QStringLiteral("old/LINIEN.DAT"));
    // The old table has to be loaded and expanded before the next Install replaces the file. It
    // then serves as the reference for the types read from the sectioned layout.
    auto old = Load();
    old->ExpandGeometry();
    Install(QStringLiteral("expected/LINIEN.DAT"));
    // The bytes are taken before SaveData writes to the same file; afterwards there would be
    // nothing left to compare with.
    const QByteArray golden = Saved();
    auto table = Load();
    EXPECT_EQ(table->IsOldLayout(KxLineTypes::kGlobal), 0);
    EXPECT_EQ(table->GetModified(), 0);
    ASSERT_EQ(table->ExpandGeometry(), 1);
    for (const char* name : {"7", "8"}) {
        const KxLineType* read = table->GetLineType(QString::fromLatin1(name), 0);
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(read->CompareTo(*old->GetLineType(QString::fromLatin1(name), 0)), 0) << name;
    }
    ASSERT_EQ(table->SaveData(), 1);
    EXPECT_EQ(Saved(), golden);
    // Both loads share one recorder, so a count that is still 1 shows that reading the sectioned
    // file raised no message.
    EXPECT_EQ(feedback.Messages().size(), 1); // the refused header of the old file only
}

TEST_F(KxLineTypesTest, SectionedFileSkipsWhatIsNoDefinition)
{
    Install(QStringLiteral("sectioned/LINIEN.DAT"));
    auto table = Load();
    EXPECT_EQ(table->GetModified(), 0);
    // The count includes the built-in types; the two added ones are Bahn and Zaun.
    EXPECT_EQ(table->GetCount(1), KxLineTypes::kBuiltInCount + 2); // "Leer" has no definition line
    EXPECT_EQ(table->GetLineType(QStringLiteral("Leer"), 0), nullptr);
    // Names are found without regard to case, but the type keeps the spelling of the file.
    KxLineType* track = table->GetLineType(QStringLiteral("bahn"), 0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetName(), QStringLiteral("Bahn"));
    EXPECT_DOUBLE_EQ(track->GetPeriod(), 0.8);
    // One entry for each geometry line of the section. The period, the "!" line and the empty line
    // are not among them.
    EXPECT_EQ(track->GetMetaString()->size(), 4);
    EXPECT_DOUBLE_EQ(table->GetLineType(QStringLiteral("Zaun"), 0)->GetPeriod(), 1.5);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    // Not expanded yet: a save writes the definition lines as they were read.
    ASSERT_EQ(table->SaveData(), 1);
    // The output has a UTF-8 byte order mark, CR LF line ends, three decimals for the period and
    // five for coordinates. The doubled brackets around Bahn are reduced to one pair. The escape
    // \xBF may stand directly before "[" only because that is not a hex digit.
    const QByteArray expected = "\xEF\xBB\xBF[Bahn]\r\nPERIOD=0.800\r\n"
                                "p  0   0.00000   0.10000\r\np  1   0.40000   0.10000\r\n"
                                "p  0   0.00000  -0.10000\r\np  1   0.40000  -0.10000\r\n"
                                "[Zaun]\r\nPERIOD=1.500\r\n"
                                "p  0   0.00000   0.00000\r\np  1   0.50000   0.00000\r\np  1   0.50000   0.20000\r\n";
    EXPECT_EQ(Saved(), expected);
}

TEST_F(KxLineTypesTest, ExpansionGivesEveryItemPenZeroTheDefaultLayerAndTheSolidType)
{
    Install(QStringLiteral("sectioned/LINIEN.DAT"));
    auto table = Load();
    ASSERT_EQ(table->ExpandGeometry(), 1);
    EXPECT_EQ(table->IsExpanded(), 1);
    KxLineType* track = table->GetLineType(QStringLiteral("Bahn"), 0);
    // A record "p  0" moves to a new start and "p  1" draws on from there. The second "p  0" of
    // Bahn therefore starts a second item, while the three records of Zaun make one item with a
    // corner.
    LineTypesTestExpectPoints(LineTypesTestItems(track), {{{0, 0.1}, {0.4, 0.1}}, {{0, -0.1}, {0.4, -0.1}}});
    LineTypesTestExpectPoints(LineTypesTestItems(table->GetLineType(QStringLiteral("Zaun"), 0)),
                              {{{0, 0}, {0.5, 0}, {0.5, 0.2}}});
    for (const tagDRAWDESC* e = track->GetDrawItems(); e; e = e->pNext) {
        EXPECT_EQ(e->dwPen, 0u);
        ASSERT_NE(e->pLayer, nullptr);
        EXPECT_EQ(e->pLayer->GetName(), QStringLiteral("LAYER0"));
        // The items must point to the solid type of this very table and not to that of the
        // application, since the two tables have different lifetimes.
        EXPECT_EQ(e->pResource, table->GetLineType(1, 0));
    }
    EXPECT_TRUE(track->GetMetaString()->isEmpty());
    EXPECT_EQ(table->ExpandGeometry(), 1); // once per table: nothing changes
    EXPECT_EQ(LineTypesTestItems(track).size(), 2u);
}

// ---- Built-in types and look-ups ------------------------------------------------------------------------

TEST_F(KxLineTypesTest, BuiltInTypesCarryTheirDashes)
{
    struct Case
    {
        int number;
        double period;
        std::vector<LineTypesTestPoints> dashes;
    };
    // What no dash covers up to the period is gap. In type 5 a dash runs to 0.24, a gap to 0.33, a
    // second dash to 0.41 and a gap to the period of 0.5. Type 1 has no items because it draws the
    // line itself.
    const Case cases[] = {
        {1, 1.0, {}},
        {2, 0.16, {{{0, 0}, {0.06, 0}}}},
        {3, 0.26, {{{0, 0}, {0.11, 0}}}},
        {4, 0.36, {{{0, 0}, {0.16, 0}}}},
        {5, 0.5, {{{0, 0}, {0.24, 0}}, {{0.33, 0}, {0.41, 0}}}},
        {6, 0.8, {{{0, 0}, {0.4, 0}}, {{0.54, 0}, {0.66, 0}}}},
    };
    auto table = Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        KxLineType* type = table->GetLineType(c.number, 0);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetName(), QString::number(c.number));
        EXPECT_EQ(type->IsInternal(), 1);
        EXPECT_EQ(type->GetLineTypeDC(), table->GetLineTypeDC());
        EXPECT_NE(table->GetDataSet(type->GetName(), KxLineTypes::kBuiltIn), nullptr);
        EXPECT_DOUBLE_EQ(type->GetPeriod(), c.period);
        LineTypesTestExpectPoints(LineTypesTestItems(type), c.dashes);
    }
    // Built-in types are never written.
    ASSERT_EQ(table->SaveData(), 1);
    EXPECT_FALSE(QFile::exists(dat + QStringLiteral("LINIEN.DAT")));
}

TEST_F(KxLineTypesTest, NegativeNumbersTakeTheMagnitudeWithOneMessagePerTable)
{
    auto table = Load();
    // The sign is dropped for the look-up. The first negative number raises the message and the
    // second is only counted, so the message names -3 while the count is 2.
    EXPECT_EQ(table->GetLineType(-3, 0), table->GetLineType(3, 0));
    EXPECT_EQ(table->GetLineType(-5, 0), table->GetLineType(5, 0));
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(
        feedback.Messages()[0].startsWith(QStringLiteral("Beim Laden wurde das negative Linienmuster -3 gefunden.")));
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("Daher wird der Linientyp 3 verwendet.")));
    EXPECT_EQ(table->GetNegativeNumberCount(), 2);
}

TEST_F(KxLineTypesTest, MissingNamesGetTemporaryDashedTypesWithOneMessage)
{
    auto table = Load();
    // With 0 as the second argument a look-up only searches. With 1 it creates a temporary type
    // for an unknown name, but an empty name gives the solid type and creates nothing.
    EXPECT_EQ(table->GetLineType(QStringLiteral("Weg"), 0), nullptr);
    EXPECT_EQ(table->GetLineType(QString(), 1), table->GetLineType(1, 0));
    KxLineType* seven = table->GetLineType(7, 1);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->GetName(), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(seven->GetPeriod(), 1.0);
    LineTypesTestExpectPoints(LineTypesTestItems(seven), {{{0, 0}, {0.7, 0}}});
    EXPECT_EQ(seven->GetDrawItems()->pResource, table->GetLineType(1, 0));
    EXPECT_NE(table->GetDataSet(QStringLiteral("7"), KxLineTypes::kTemporary), nullptr);
    KxLineType* path = table->GetLineType(QStringLiteral("Weg"), 1);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(table->GetLineType(QStringLiteral("WEG"), 1), path);
    // Counts 7 and Weg. The request for WEG found the temporary type already made and is not
    // counted again.
    EXPECT_EQ(table->GetMissingNameCount(), 2);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Das Linienmuster 7 ist unbekannt.")));
    EXPECT_EQ(table->AddNewLineType(QString(), 1), nullptr);
    // Temporary types are not written.
    ASSERT_EQ(table->SaveData(), 1);
    EXPECT_FALSE(QFile::exists(dat + QStringLiteral("LINIEN.DAT")));
}

TEST_F(KxLineTypesTest, LookupByNumberTakesTheBuiltInTypeUnlessAHigherScopeHidesItsName)
{
    auto table = Load();
    // Has one entry more than there are types, so that a type's number is its index; entry 0 stays
    // null.
    std::vector<KxLineType*> builtIn(KxLineTypes::kBuiltInCount + 1, nullptr);
    for (int number = 1; number <= KxLineTypes::kBuiltInCount; ++number)
        builtIn[number] = table->GetLineType(number, 0);
    // "01" reads as the number 1 but is a name of its own; "3" of the data folder hides the built-in "3";
    // "0" and "-2" sort before every built-in name, "Zaun" after them.
    auto* one = new KxLineType(QStringLiteral("01"), 2.0);
    auto* three = new KxLineType(QStringLiteral("3"), 3.0);
    ASSERT_EQ(table->AddLineType(one), 1);
    ASSERT_EQ(table->AddDataSet(three->GetName(), KxLineTypes::kGlobal, three, 1), 1);
    ASSERT_EQ(table->AddLineType(new KxLineType(QStringLiteral("Zaun"), 1.0)), 1);
    KxLineType* zero = table->AddNewLineType(QStringLiteral("0"), 0);
    KxLineType* minusTwo = table->AddNewLineType(QStringLiteral("-2"), 0);
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(minusTwo, nullptr);

    // A number is reduced to its magnitude first. So -2 gives the built-in 2 although a type named
    // "-2" exists, which only the look-up by name can reach, and -3 gives the type that hides "3".
    // The number 0 has no built-in type and finds the type named "0".
    const struct
    {
        int number;
        KxLineType* expected;
    } cases[] = {
        {1, builtIn[1]}, {2, builtIn[2]}, {3, three},   {6, builtIn[6]}, {-1, builtIn[1]},
        {-3, three},     {0, zero},       {7, nullptr}, {-100, nullptr}, {-2, builtIn[2]},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table->GetLineType(c.number, 0), c.expected) << c.number;
    EXPECT_EQ(table->GetLineType(QStringLiteral("01"), 0), one);
    EXPECT_EQ(table->GetLineType(QStringLiteral("1"), 0), builtIn[1]);
    EXPECT_EQ(table->GetLineType(QStringLiteral("-2"), 0), minusTwo);
    // Here 0 means no line type, even though this table now holds a type named "0".
    EXPECT_EQ(KxDrawResources::GetLineType(table.get(), 0), nullptr);
    EXPECT_EQ(KxDrawResources::GetLineType(table.get(), 1), builtIn[1]);
    // Once the built-in "1" is hidden too, the number finds the type of the name.
    auto* hidingOne = new KxLineType(QStringLiteral("1"), 4.0);
    ASSERT_EQ(table->AddDataSet(hidingOne->GetName(), KxLineTypes::kRegional, hidingOne, 1), 1);
    EXPECT_EQ(table->GetLineType(1, 0), hidingOne);
    // The type has to leave the table before the object is deleted, or the table would keep a
    // dangling pointer. With it gone, the built-in type is visible again.
    table->DeleteLineType(hidingOne);
    delete hidingOne;
    EXPECT_EQ(table->GetLineType(1, 0), builtIn[1]);
}

TEST_F(KxLineTypesTest, SilentTableWritesTheMissingNameIntoTheErrorReport)
{
    auto table = Load();
    // Set only after loading, so that it affects just the look-up below. The message is not lost:
    // it goes to the application's log and raises no question.
    table->SetSilentMode(1);
    ASSERT_NE(table->GetLineType(QStringLiteral("Weg"), 1), nullptr);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(app.Log().join(u'\n').contains(QStringLiteral("Das Linienmuster Weg ist unbekannt.")));
}

TEST_F(KxLineTypesTest, AddSeekAndDelete)
{
    auto table = Load();
    // A plain new type belongs to the local scope, which is saved. With 1 the scope is temporary,
    // whose types are left out of the file.
    EXPECT_EQ(table->GetDefaultScope(0), KxLineTypes::kLocal);
    EXPECT_EQ(table->GetDefaultScope(1), KxLineTypes::kTemporary);
    auto* fence = new KxLineType(QStringLiteral("Zaun rot"), 2.0);
    ASSERT_EQ(table->AddLineType(fence), 1);
    EXPECT_EQ(fence->GetLineTypeDC(), table->GetLineTypeDC());
    EXPECT_NE(table->GetDataSet(QStringLiteral("Zaun rot"), KxLineTypes::kLocal), nullptr);
    EXPECT_EQ(table->AddLineType(new KxLineType(QStringLiteral("ZAUN ROT"), 1.0)), 0); // the name exists there
    // Trailing blanks do not count. If no name matches, the type sharing the longest start wins:
    // "Zaun:gruen" and "Zaun rot" have the four letters of "Zaun" in common. A name of blanks only
    // finds nothing.
    EXPECT_EQ(table->SeekBestLineType(QStringLiteral("Zaun rot   ")), fence);
    EXPECT_EQ(table->SeekBestLineType(QStringLiteral("Zaun:gruen")), fence); // longest common start
    EXPECT_EQ(table->SeekBestLineType(QStringLiteral("   ")), nullptr);
    table->DeleteLineType(fence);
    EXPECT_EQ(table->GetLineType(QStringLiteral("Zaun rot"), 0), nullptr);
    delete fence; // the data set is gone, the object stays the caller's
}

// ---- Self-references and the copy ------------------------------------------------------------------------

TEST_F(KxLineTypesTest, ChainsThatReferToTheTypeAreRefused)
{
    KxLineType a(QStringLiteral("A"), 1.0), b(QStringLiteral("B"), 1.0), c(QStringLiteral("C"), 1.0);
    // B now refers to A. That makes the second case below an indirect loop: A would draw with B,
    // and B in turn with A.
    ASSERT_EQ(b.AddDrawItem(LineTypesTestItem({{0, 0}, {1, 0}}, &a)), 1);
    EXPECT_EQ(KxLineType::CheckSelfReference(&b, &a), 1);
    EXPECT_EQ(KxLineType::CheckSelfReference(&a, nullptr), 0);

    struct Case
    {
        const char* what;
        KxLineType* referred;
        int added;
    };
    const Case cases[] = {{"itself", &a, 0}, {"through B", &b, 0}, {"unrelated", &c, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        KxRecordingFeedback questions;
        tagDRAWDESC* chain = LineTypesTestItem({{0, 0}, {1, 0}}, test.referred);
        // The check runs before anything is linked, so a refused chain leaves A unchanged and
        // raises one message. The loop adds to the same A in turn, and only the unrelated item
        // ends up in it.
        const int added = a.AddDrawItem(chain, &questions);
        EXPECT_EQ(added, test.added);
        EXPECT_EQ(questions.Messages().size(), test.added ? 0 : 1);
        if (!added) {
            EXPECT_TRUE(questions.Messages()[0].startsWith(QStringLiteral("Das Muster der neuen Linie ") +
                                                           test.referred->GetName()));
            // After a refusal the chain still belongs to the caller. After a success it belongs to
            // the type and must not be deleted here.
            KxDrawBase::DeleteDrawItems(chain, 1);
        }
    }
    EXPECT_EQ(LineTypesTestItems(&a).size(), 1u);
    EXPECT_EQ(a.AddDrawItem(nullptr), 0);
}

TEST_F(KxLineTypesTest, ACycleElsewhereDoesNotHangTheSearch)
{
    // A refers to B, B to C and C back to B: a cycle that AddDrawItem would refuse, made by hand.
    KxLineType a(QStringLiteral("A"), 1.0), b(QStringLiteral("B"), 1.0), c(QStringLiteral("C"), 1.0),
        target(QStringLiteral("T"), 1.0);
    ASSERT_EQ(a.AddDrawItem(LineTypesTestItem({{0, 0}, {1, 0}}, &b)), 1);
    ASSERT_EQ(b.AddDrawItem(LineTypesTestItem({{0, 0}, {1, 0}}, &c)), 1);
    ASSERT_EQ(c.AddDrawItem(LineTypesTestItem({{0, 0}, {1, 0}}, nullptr)), 1);
    c.GetDrawItems()->pResource = &b;
    // The search starts at A and goes round between B and C without meeting the target, so it has
    // to remember where it has been. The next check finds C two references away, so it does not
    // give up too early either.
    EXPECT_EQ(KxLineType::CheckSelfReference(&a, &target), 0);
    EXPECT_EQ(KxLineType::CheckSelfReference(&a, &c), 1);
}

TEST_F(KxLineTypesTest, DefinitionReferringToItsOwnTypeIsRefusedOnExpansion)
{
    // The "l" record names the line type that the following polyline is drawn with, here the type
    // being defined.
    kxtest::WriteFile(dat + QStringLiteral("LINIEN.DAT"), "[Kreis]\r\nPERIOD=1.000\r\nl      1.00000Kreis\r\n"
                                                          "p  0   0.00000   0.00000\r\np  1   0.50000   0.00000\r\n");
    auto table = Load();
    ASSERT_EQ(table->ExpandGeometry(), 1);
    // Only the geometry is refused. The type stays in the table without items, and the expansion
    // as a whole still reports success.
    EXPECT_EQ(table->GetLineType(QStringLiteral("Kreis"), 0)->GetDrawItems(), nullptr);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(
        feedback.Messages()[0].contains(QStringLiteral("Selbstreferenzierung im aktuellen Linienmuster Kreis")));
}

TEST_F(KxLineTypesTest, CopyIsEqualButBoundToItsOwnTypes)
{
    Install(QStringLiteral("sectioned/LINIEN.DAT"));
    auto table = Load();
    table->ExpandGeometry();
    auto copy = table->CopyLineTypes();
    EXPECT_EQ(copy->GetModified(), 0);
    EXPECT_EQ(copy->IsExpanded(), 1);
    KxLineType* original = table->GetLineType(QStringLiteral("Bahn"), 0);
    KxLineType* copied = copy->GetLineType(QStringLiteral("Bahn"), 0);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original);
    // Equal by content although the pointers differ: each item refers to the solid type of its own
    // table. Without that rebinding the copy would depend on the lifetime of the original.
    EXPECT_EQ(copied->CompareTo(*original), 0);
    EXPECT_EQ(copied->GetLineTypeDC(), copy->GetLineTypeDC());
    EXPECT_EQ(copied->GetDrawItems()->pResource, copy->GetLineType(1, 0));
    copied->SetPeriod(0.9);
    // The result is -1 although the copy's period of 0.9 is the larger one, so the sign must not
    // be read as smaller.
    EXPECT_EQ(copied->CompareTo(*original), -1);
    EXPECT_DOUBLE_EQ(original->GetPeriod(), 0.8);
}

// ---- Bindings -------------------------------------------------------------------------------------------

TEST_F(KxLineTypesTest, LayersAndDrawingsBindTheApplicationsTypes)
{
    KxLineTypes* lineTypes = KxCoreServices::Get().GetLineTypes();
    KxLayer layer(QStringLiteral("Strasse"), KxLayer::kPlain);
    // A new layer starts with the solid type. Layers take their types from the application's table
    // and not from one made by Load.
    EXPECT_EQ(layer.GetStyle(), lineTypes->GetLineType(1, 0));
    layer.SetStyleName(QStringLiteral("4"));
    EXPECT_EQ(layer.GetStyle(), lineTypes->GetLineType(4, 0));
    layer.SetStyleName(QStringLiteral("Bahnlinie"));
    ASSERT_NE(layer.GetStyle(), nullptr);
    EXPECT_EQ(layer.GetStyle(), lineTypes->GetDataSet(QStringLiteral("Bahnlinie"), KxLineTypes::kTemporary)->GetData());

    KxDrawBase drawing;
    EXPECT_EQ(drawing.GetLineTypes(), lineTypes);
    // The lower-case name finds the temporary type that the layer has just caused. Both share one
    // object, which keeps the spelling of the first request.
    drawing.SetLineStyle(QStringLiteral("bahnlinie"), 1.0);
    EXPECT_EQ(drawing.GetLineType(), layer.GetStyle());
    EXPECT_EQ(KxDrawResources::LineTypeName(drawing.GetLineType()), QStringLiteral("Bahnlinie"));
    EXPECT_EQ(KxDrawResources::GetLineType(lineTypes, 0), nullptr);
    EXPECT_EQ(KxDrawResources::GetLineType(nullptr, 3), nullptr);
}

TEST_F(KxLineTypesTest, LayerTableRebindsItsLayersByName)
{
    auto table = Load();
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    layers->AddLayer(std::make_unique<KxLayer>(QStringLiteral("Gleis"), KxLayer::kPlain), KxLayers::kTemporary);
    // The table has taken over the layer, so the pointer has to be fetched from it by name.
    KxLayer* track = layers->GetLayer(QStringLiteral("Gleis"), 1);
    track->SetStyleName(QStringLiteral("5"));
    // Until here the layer points to type 5 of the application's table. The call looks up the same
    // name in the given table and replaces the pointer.
    layers->UpdateLineTypePointers(table.get());
    EXPECT_EQ(track->GetStyle(), table->GetLineType(5, 0));
}

// ---- Drawing --------------------------------------------------------------------------------------------

namespace
{
/// An offscreen image with a line-type table whose drawing context paints on it at 100 pixels per cm with
/// a black solid pen of one pixel.
class KxLineTypesCanvas
{
public:
    // The order is fixed: the painter needs the image, the device context needs the painter, and a
    // pen can be selected only once the line-type context has a device context. At 100 pixels per
    // cm a period of 0.36 cm is 36 pixels.
    KxLineTypesCanvas() : image(200, 60, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        dc = std::make_unique<kxw::DC>(painter.get());
        table.LoadLineTypeData();
        table.SetDC(dc.get());
        table.GetLineTypeDC()->SetCmToPixel(100.0);
        table.GetLineTypeDC()->SelectPen(nullptr, 0x000000, 0, 0.0, 1);
    }

    /// True when the pixel is drawn (dark).
    bool Ink(int x, int y)
    {
        // The painter is ended so that the image can be read, and started again afterwards. A new
        // begin resets the painter's pen and other state, so a test has to finish drawing before
        // its first probe.
        painter->end();
        const bool ink = qGray(image.pixel(x, y)) < 128;
        painter->begin(&image);
        return ink;
    }

    // The order of the members matters for destruction, which runs backwards: first the table that
    // points to the device context, then the context, then the painter, and last the image it
    // paints on.
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<kxw::DC> dc;
    KxLineTypes table{0};
};
} // namespace

TEST(KxLineTypeDraw, DashesAndGapsLieWhereThePatternPutsThem)
{
    // Type 4: period 0.36 cm = 36 pixels, dash from 0 to 0.16 cm = 16 pixels.
    KxLineTypesCanvas canvas;
    const QPoint line[] = {{0, 10}, {180, 10}};
    // The dashes cover 0 to 16, 36 to 52, 72 to 88 and 108 to 124. Each probe stays at least two
    // pixels away from an edge, so rounding at the ends of a dash does not matter.
    canvas.table.GetLineType(4, 0)->Draw(line, 2, QPoint(), 1.0, nullptr, 1);
    const std::pair<int, bool> probes[] = {{2, true},  {14, true},  {20, false}, {34, false}, {38, true},
                                           {50, true}, {60, false}, {75, true},  {95, false}, {110, true}};
    for (const auto& [x, ink] : probes)
        EXPECT_EQ(canvas.Ink(x, 10), ink) << "x " << x;
    EXPECT_DOUBLE_EQ(canvas.table.GetLineType(4, 0)->GetRunningLength(), 180.0);
}

TEST(KxLineTypeDraw, PatternRunsOnAcrossSegments)
{
    // The dash of 0 to 16 pixels starts on the first segment (10 pixels) and ends 6 pixels down the second.
    KxLineTypesCanvas canvas;
    const QPoint line[] = {{0, 10}, {10, 10}, {10, 58}};
    // The second segment starts at along value 10. The dash therefore ends at y = 10 + 6 = 16, the
    // gap lasts to y = 36, and the next dash runs to y = 52.
    canvas.table.GetLineType(4, 0)->Draw(line, 3, QPoint(), 1.0, nullptr, 1);
    const std::pair<QPoint, bool> probes[] = {{{5, 10}, true},   {{10, 13}, true}, {{10, 20}, false},
                                              {{10, 33}, false}, {{10, 40}, true}, {{10, 55}, false}};
    for (const auto& [point, ink] : probes)
        EXPECT_EQ(canvas.Ink(point.x(), point.y()), ink) << "y " << point.y();
}

TEST(KxLineTypeDraw, RestartDecidesWhetherTheNextCallContinuesThePattern)
{
    struct Case
    {
        int restart;
        bool inkAt20;
        bool inkAt40;
    };
    // Continued: the second call starts at along value 10 (dash to 16, gap to 36, dash to 52).
    // Restarted: the second call lays its own dash from x 10 to 26 and the gap to 46.
    const Case cases[] = {{0, false, true}, {1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restart);
        // A new canvas per case, so neither ink nor a running length is left over from the case
        // before.
        KxLineTypesCanvas canvas;
        KxLineType* type = canvas.table.GetLineType(4, 0);
        const QPoint first[] = {{0, 10}, {10, 10}};
        const QPoint second[] = {{10, 10}, {60, 10}};
        type->Draw(first, 2, QPoint(), 1.0, nullptr, 1);
        type->Draw(second, 2, QPoint(), 1.0, nullptr, c.restart);
        EXPECT_EQ(canvas.Ink(20, 10), c.inkAt20);
        EXPECT_EQ(canvas.Ink(40, 10), c.inkAt40);
    }
}

TEST(KxLineTypeDraw, SolidTypeDrawsThePolylineAndTinyPeriodsDrawNothing)
{
    struct Case
    {
        int number;
        double cmToPixel;
        bool ink;
    };
    // Type 4 at 0.002 pixels per cm has a period of 0.00072 pixels.
    const Case cases[] = {{1, 100.0, true}, {1, 0.0, true}, {4, 0.002, false}, {4, 0.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " at " << c.cmToPixel);
        KxLineTypesCanvas canvas;
        // Replaces the canvas's scale of 100. The solid type needs no period and so draws even at
        // scale 0. With 0.00072 pixels, type 4 would need 250000 repeats for this line, so it
        // gives up without drawing.
        canvas.table.GetLineTypeDC()->SetCmToPixel(c.cmToPixel);
        const QPoint line[] = {{0, 10}, {180, 10}};
        canvas.table.GetLineType(c.number, 0)->Draw(line, 2, QPoint(), 1.0, nullptr, 1);
        for (int x : {2, 20, 60, 95})
            EXPECT_EQ(canvas.Ink(x, 10), c.ink) << "x " << x;
    }
}

TEST(KxLineTypeDraw, FactorScalesThePattern)
{
    // Factor 2: period 72 pixels, dash 32 pixels.
    KxLineTypesCanvas canvas;
    const QPoint line[] = {{0, 10}, {180, 10}};
    canvas.table.GetLineType(4, 0)->Draw(line, 2, QPoint(), 2.0, nullptr, 1);
    // With the pattern unscaled, x = 25 would lie in the gap from 16 to 36 and x = 40 in the dash
    // from 36 to 52, so these two probes fail if the factor is ignored.
    EXPECT_TRUE(canvas.Ink(25, 10));
    EXPECT_FALSE(canvas.Ink(40, 10));
    EXPECT_TRUE(canvas.Ink(80, 10));
}

// ---- Pens and brushes -----------------------------------------------------------------------------------

TEST(KxLineTypeDC, PenWidthFollowsWeightAndScale)
{
    struct Case
    {
        int weight;
        double scale;
        int width;
    };
    // Pixels: scale (pixels per cm) x 0.1 x millimetres, rounded; weight 0 is one pixel, 12 counts as 1.
    const Case cases[] = {{0, 100.0, 1},  {0, 0.0, 1},    {1, 100.0, 1},  {5, 100.0, 5},
                          {9, 100.0, 20}, {12, 100.0, 1}, {-1, 100.0, 1}, {3, 40.0, 1}};
    // At 100 pixels per cm, weight 5 with 0.5 mm gives 100 * 0.1 * 0.5 = 5 pixels, and weight 9
    // with 2 mm gives 20. A result of 1 also covers the scale 0 and the weight -1, so a pen has a
    // width in these cases too.
    for (const Case& c : cases)
        EXPECT_EQ(KxLineTypeDC::PenWidth(c.weight, c.scale), c.width) << c.weight << " at " << c.scale;
}

TEST(KxLineTypeDC, StyleFollowsTheTypeAndBecomesACustomDash)
{
    KxLineTypes table(0);
    table.LoadLineTypeData();
    KxLineType custom(QStringLiteral("Eigen"), 1.0);
    struct Case
    {
        const KxLineType* type;
        int style;
        QList<qreal> dashes;
    };
    // A type that is not built in has no pen style of its own and becomes dotted. The dash lists
    // are in units of the pen width, as Qt expects them: {3, 1} with a width of 3 is a dash of 9
    // pixels and a gap of 3.
    const Case cases[] = {
        {nullptr, KxLineTypeDC::kSolid, {}},
        {table.GetLineType(1, 0), KxLineTypeDC::kSolid, {}},
        {table.GetLineType(2, 0), KxLineTypeDC::kDot, {1, 1}},
        {table.GetLineType(3, 0), KxLineTypeDC::kDot, {1, 1}},
        {table.GetLineType(4, 0), KxLineTypeDC::kDash, {3, 1}},
        {table.GetLineType(5, 0), KxLineTypeDC::kDashDot, {3, 1, 1, 1}},
        {table.GetLineType(6, 0), KxLineTypeDC::kDashDotDot, {3, 1, 1, 1, 1, 1}},
        {&custom, KxLineTypeDC::kDot, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? c.type->GetName().toStdString() : std::string("none"));
        EXPECT_EQ(KxLineTypeDC::PenStyleOf(c.type), c.style);
        const QPen pen = KxLineTypeDC::MakePen(c.style, 3, 0x0000FF, 1);
        // Colours have red in the lowest byte, so 0x0000FF is red and not blue.
        EXPECT_EQ(pen.color(), QColor(255, 0, 0));
        EXPECT_EQ(pen.width(), 3);
        // The last argument 1 asks for flat ends, which do not reach into the gaps as round ones
        // would.
        EXPECT_EQ(pen.capStyle(), Qt::FlatCap);
        if (c.dashes.isEmpty())
            EXPECT_EQ(pen.style(), Qt::SolidLine);
        else
            EXPECT_EQ(pen.dashPattern(), c.dashes);
    }
    EXPECT_EQ(KxLineTypeDC::MakePen(KxLineTypeDC::kSolid, 1, 0, 0).capStyle(), Qt::RoundCap);
}

TEST(KxLineTypeDC, DashedPenLeavesGapsOnTheImage)
{
    // Weight 5 at 80 pixels per cm: 4 pixels wide; dashes of 12 pixels, gaps of 4.
    KxLineTypesCanvas canvas;
    KxLineTypeDC* context = canvas.table.GetLineTypeDC();
    ASSERT_EQ(context->SelectPen(canvas.table.GetLineType(4, 0), 0x000000, 5, 80.0, 1), 1);
    EXPECT_EQ(context->GetPenWidth(), 4);
    // Draws straight on the device context and not through the type's Draw, so the gaps come from
    // the pen alone. Its pattern repeats every 16 pixels: x = 14 and x = 30 lie in gaps, 18 and 34
    // in dashes.
    canvas.dc->MoveTo(0, 20);
    canvas.dc->LineTo(100, 20);
    const std::pair<int, bool> probes[] = {{2, true}, {10, true}, {14, false}, {18, true}, {30, false}, {34, true}};
    for (const auto& [x, ink] : probes)
        EXPECT_EQ(canvas.Ink(x, 20), ink) << "x " << x;
}

TEST(KxLineTypeDC, SamePenIsNotMadeAgainAndResetRestoresThePenBefore)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    kxw::DC dc(&painter);
    const QPen original(Qt::green, 7);
    dc.SelectPen(original);
    KxLineTypeDC context(&dc);
    ASSERT_EQ(context.SelectPen(nullptr, 0x0000FF, 0, 0.0, 0), 1);
    EXPECT_EQ(dc.GetPen().color(), QColor(255, 0, 0));
    // The yellow pen is set behind the context's back. If the same request made its pen again, the
    // yellow would be gone, so its survival shows the cache at work.
    dc.SelectPen(QPen(Qt::yellow));
    EXPECT_EQ(context.SelectPen(nullptr, 0x0000FF, 0, 0.0, 0), 1); // cached: the DC keeps what it has
    EXPECT_EQ(dc.GetPen().color(), QColor(Qt::yellow));
    ASSERT_EQ(context.SelectPen(nullptr, 0xFF0000, 0, 0.0, 0), 1);
    EXPECT_EQ(dc.GetPen().color(), QColor(0, 0, 255));
    context.ResetPen();
    // The pen that comes back is the green one from before the context's first selection, not the
    // yellow one set in between. The style -1 marks that nothing is cached any more.
    EXPECT_EQ(dc.GetPen(), original);
    EXPECT_EQ(context.GetPenStyle(), -1);

    KxLineTypeDC unbound;
    // Without a device context there is nothing to select into, and both calls report 0.
    EXPECT_EQ(unbound.SelectPen(nullptr, 0, 1, 10.0, 0), 0);
    EXPECT_EQ(unbound.SelectBrush(0), 0);
}

TEST(KxLineTypeDC, AnotherDeviceContextGetsThePenSelectedAgain)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    kxw::DC first(&painter), second(&painter);
    KxLineTypeDC context(&first);
    context.SelectPen(nullptr, 0x0000FF, 0, 0.0, 0);
    // The cached values would match the next request exactly, so changing the device context has
    // to drop them; otherwise the second one would keep its own pen.
    context.SetDC(&second);
    context.SelectPen(nullptr, 0x0000FF, 0, 0.0, 0);
    EXPECT_EQ(second.GetPen().color(), QColor(255, 0, 0));
}

TEST(KxLineTypeDC, BrushIsCachedAndResetBySetDC)
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    kxw::DC dc(&painter), other(&painter);
    const QBrush original(Qt::green);
    dc.SelectBrush(original);
    KxLineTypeDC context(&dc);
    ASSERT_EQ(context.SelectBrush(0x00FF00), 1);
    EXPECT_EQ(dc.GetBrush().color(), QColor(0, 255, 0));
    // The same trick as with the pen: yellow survives the repeated request because the context
    // compares only with its own last colour.
    dc.SelectBrush(QBrush(Qt::yellow));
    context.SelectBrush(0x00FF00);
    EXPECT_EQ(dc.GetBrush().color(), QColor(Qt::yellow));
    // Leaving a device context puts back the brush it had before the first selection, and
    // 0xFFFFFFFF then stands for no cached colour.
    context.SetDC(&other);
    EXPECT_EQ(dc.GetBrush(), original);
    EXPECT_EQ(context.GetBrushColour(), 0xFFFFFFFFu);
}

TEST(KxLineTypeDC, DeviceContextThatDrawsNowhereIsTraced)
{
    // The recorder has to exist before the calls whose trace lines it should catch.
    KxRecordingTrace trace;
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    kxw::DC painting(&painter), stateOnly;
    KxLineTypeDC context;
    context.SetDC(&painting);
    EXPECT_TRUE(trace.Lines().isEmpty());
    // This device context has no painter. It is reported with one trace line but still accepted,
    // as the last check shows.
    context.SetDC(&stateOnly);
    ASSERT_EQ(trace.Lines().size(), 1);
    EXPECT_TRUE(trace.Lines()[0].startsWith(QStringLiteral("KxLineTypeDC.SetDC: pDC=")))
        << trace.Lines()[0].toStdString();
    EXPECT_EQ(context.GetDC(), &stateOnly);
}
