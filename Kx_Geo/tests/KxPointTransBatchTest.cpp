// Batch files of the point file transformation: the parts of a line, the switches, the checks of files and types,
// and the refusal of a batch that would write over one of its inputs.

#include "filetrans/KxPointTransBatch.h"

#include "filetrans/KxPointFileTrans.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace pointtransbatchtest
{
/// A native point file with one record.
void WritePointFile(KxStdType& registry, const QString& path)
{
    // The file goes through the same registry that the batch check uses, so the inputs are of a
    // format the registry can write itself.
    std::unique_ptr<KxStdFile> file = registry.CreateStdFile(path, 0, nullptr, 0, KxFeedback::Silent());
    // A failed ASSERT leaves only this helper. In SetUp it still keeps the test body from running,
    // but a test that calls the helper directly carries on after the failure.
    ASSERT_TRUE(file && file->Open(path, 4));
    // Two characters and 14 blanks fill the 16 character name field; the 17th element is the
    // terminator.
    const char16_t name[17] = u"P1              ";
    tag_OBJINFO info;
    ASSERT_TRUE(file->Write(name, 3512345.678, 5612345.678, 120.5, 7, &info, nullptr));
    ASSERT_TRUE(file->Close());
}

// Gives each test its own temporary folder with the two valid inputs a.K and b.K. Every other name
// is absent until a test creates it, which the tests for missing inputs and for new outputs rely
// on.
class KxPointTransBatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WritePointFile(registry, Path("a.K"));
        WritePointFile(registry, Path("b.K"));
    }
    // Only joins the name to the folder and does not look for the file, so it also serves for
    // files that must not exist.
    QString Path(const QString& name) const { return folder.filePath(name); }
    /// Writes the batch file and checks it between two national sides.
    KxPointTransBatch::Result Check(const QString& text)
    {
        QFile file(Path("job.BAT"));
        // Truncating lets one test call Check several times: a shorter text leaves no tail of the
        // job before it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        // Closing flushes the buffered text; the batch opens the file by its path and would
        // otherwise find it empty or cut short.
        file.close();
        KxPointTransBatch batch(&registry, KxPointTransBatch::kNationalKind, KxPointTransBatch::kNationalKind);
        return batch.Check(Path("job.BAT"));
    }
    // Flattens the findings to "severity:text", so that one list comparison covers severity,
    // wording, order and number. Severity 1 is a note and does not count in warnings, severity 2
    // is a warning and does.
    static QStringList Texts(const KxPointTransBatch::Result& result)
    {
        QStringList texts;
        for (const auto& finding : result.findings)
            texts << QStringLiteral("%1:%2").arg(finding.severity).arg(finding.text);
        return texts;
    }

    // Declared before the registry and therefore destroyed after it; the folder is deleted with
    // its files at the end of the test.
    QTemporaryDir folder;
    KxStdType registry{nullptr};
};

TEST(KxPointTransBatch, SwitchesChooseAppendOnlyAfterTheirFirstCharacter)
{
    // "A" alone stays 4 because its only character is the first one, which is skipped. "-xa" gives
    // 5, so the letter need not follow the switch character directly, and its case does not
    // matter.
    const struct
    {
        const char* switches;
        int mode;
    } cases[] = {{" /A ", 5}, {"/a", 5}, {"A", 4}, {"a", 4}, {"", 4}, {"  /O  ", 4}, {"-xa", 5}};
    for (const auto& c : cases)
        EXPECT_EQ(KxPointTransBatch::OpenModeOf(QString::fromLatin1(c.switches)), c.mode) << c.switches;
}

TEST(KxPointTransBatch, ALineIsCutAtEveryQuote)
{
    // Eight quotes give nine parts: the quoted texts have the odd indexes, the text between them
    // the even ones, and the last part is empty. The raw string needs the delimiter x because the
    // type names contain a bracket followed by a quote, which would end a plain one.
    const QStringList parts = KxPointTransBatch::SplitLine(
        QStringLiteral(R"x(copy "in.K" to "out.K" /A "Standard (*.K;*.L)" x "Standard (*.K;*.L)")x"));
    ASSERT_EQ(parts.size(), 9);
    EXPECT_EQ(parts[1], QStringLiteral("in.K"));
    EXPECT_EQ(parts[3], QStringLiteral("out.K"));
    EXPECT_EQ(parts[4].trimmed(), QStringLiteral("/A"));
    EXPECT_EQ(parts[5], QStringLiteral("Standard (*.K;*.L)"));
    EXPECT_EQ(parts[7], QStringLiteral("Standard (*.K;*.L)"));
}

TEST_F(KxPointTransBatchTest, ValidLinesBecomeEntries)
{
    const QString text = QStringLiteral("! Kommentar\n\n\"%1\" \"%2\" /A \"Standard (*.K;*.L)\" \"\" \"Standard "
                                        "(*.K;*.L)\"\n\"b.K\" \"bT.K\"\n")
                             .arg(Path("a.K"), Path("aT.K"));
    const KxPointTransBatch::Result result = Check(text);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.warnings, 0) << Texts(result).join(u'\n').toStdString();
    ASSERT_EQ(result.entries.size(), 2u);
    const auto& first = result.entries[0];
    // Lines count from 1 and include the comment and the blank line, so the first entry has number
    // 3.
    EXPECT_EQ(first.line, 3);
    EXPECT_EQ(first.input, Path("a.K"));
    EXPECT_EQ(first.output, Path("aT.K"));
    EXPECT_EQ(first.openMode, 5);
    EXPECT_EQ(first.inputType, 0u);
    EXPECT_EQ(first.outputType, 0u);
    const auto& second = result.entries[1];
    EXPECT_EQ(QDir::cleanPath(second.input), Path("b.K")) << "found in the batch file's folder";
    EXPECT_EQ(QDir::cleanPath(second.output), Path("bT.K")) << "an output without folder goes beside its input";
    EXPECT_EQ(second.openMode, 4);
    EXPECT_EQ(second.inputType, registry.GetType(0, KxStdType::kPoints, 0)) << "empty type: the first of group 0";
    // The blank line is noted like the comment. Both are notes, which is why warnings is 0 above.
    EXPECT_EQ(Texts(result),
              QStringList({QStringLiteral("1:Stapeldatei (BAT), Zeile 1: Kommentar wird nicht ausgewertet."),
                           QStringLiteral("1:Stapeldatei (BAT), Zeile 2: Kommentar wird nicht ausgewertet.")}));
}

TEST_F(KxPointTransBatchTest, FaultyLinesAreWarnedAndLeftOut)
{
    // Each job is a single line with one fault and must give exactly one finding. In the third
    // case the bare a.K is placed beside its input and so becomes the input itself; in the fourth
    // the empty input type is accepted and only the output type fails.
    const struct
    {
        QString line;
        QString message;
    } cases[] = {
        {QStringLiteral("\"missing.K\" \"x.K\""),
         QStringLiteral("2:Stapeldatei (BAT), Zeile 1: Die angegebene Eingabedatei missing.K existiert nicht.")},
        {QStringLiteral("\"%1\" \"\"").arg(Path("a.K")),
         QStringLiteral("2:Stapeldatei (BAT), Zeile 1: Kein Name für die Ausgabedatei gefunden.")},
        {QStringLiteral("\"%1\" \"a.K\"").arg(Path("a.K")),
         QStringLiteral("2:Stapeldatei (BAT), Zeile 1: Ausgabedatei ist gleich der Eingabedatei %1.").arg(Path("a.K"))},
        {QStringLiteral("\"%1\" \"aT.K\" \"\" \"Kein Typ (*.XYZ)\"").arg(Path("a.K")),
         QStringLiteral("2:Stapeldatei (BAT), Zeile 1: Dateityp Kein Typ (*.XYZ) existiert nicht für die im Dialog "
                        "ausgewählten Koordinaten (RHH oder Geographisch).")},
    };
    for (const auto& c : cases) {
        const KxPointTransBatch::Result result = Check(c.line);
        EXPECT_TRUE(result.entries.empty()) << c.line.toStdString();
        EXPECT_EQ(result.warnings, 1) << c.line.toStdString();
        EXPECT_EQ(Texts(result), QStringList{c.message});
    }
}

TEST_F(KxPointTransBatchTest, AnOutputThatIsAnInputOfTheBatchIsRefused)
{
    // The names alias.K and a.K differ as text, so the refusal depends on the link being resolved
    // before the comparison.
    ASSERT_TRUE(QFile::link(Path("a.K"), Path("alias.K")));
    // Through a link of its own input, and through the input of another line.
    const KxPointTransBatch::Result linked = Check(QStringLiteral("\"%1\" \"alias.K\"").arg(Path("a.K")));
    EXPECT_TRUE(linked.entries.empty());
    EXPECT_EQ(linked.warnings, 1);

    const KxPointTransBatch::Result crossed =
        Check(QStringLiteral("\"%1\" \"c.K\"\n\"%2\" \"%1\"\n").arg(Path("a.K"), Path("b.K")));
    EXPECT_EQ(crossed.warnings, 1) << "line 2 would overwrite the input of line 1";
    EXPECT_EQ(
        Texts(crossed).last(),
        QStringLiteral("2:Stapeldatei (BAT), Zeile 2: Ausgabedatei ist gleich der Eingabedatei %1.").arg(Path("a.K")));
}

TEST_F(KxPointTransBatchTest, AnExistingOutputIsNotedUnlessAppended)
{
    WritePointFile(registry, Path("aT.K"));
    const KxPointTransBatch::Result replaced = Check(QStringLiteral("\"%1\" \"aT.K\"").arg(Path("a.K")));
    // Overwriting is only noted: the line stays in the job.
    ASSERT_EQ(replaced.entries.size(), 1u);
    EXPECT_EQ(replaced.warnings, 0);
    EXPECT_EQ(Texts(replaced),
              QStringList{QStringLiteral("1:Stapeldatei (BAT), Zeile 1: Ausgabedatei %1 existiert bereits und wird "
                                         "überschrieben.")
                              .arg(Path("aT.K"))});
    // With /A the existing file is extended, so even the note is dropped.
    const KxPointTransBatch::Result appended = Check(QStringLiteral("\"%1\" \"aT.K\" /A").arg(Path("a.K")));
    EXPECT_TRUE(appended.findings.empty());
}

TEST_F(KxPointTransBatchTest, AMissingBatchFileIsAWarning)
{
    // Check of the fixture would create job.BAT first, so the batch is built here by hand.
    KxPointTransBatch batch(&registry, KxPointTransBatch::kNationalKind, KxPointTransBatch::kNationalKind);
    const KxPointTransBatch::Result result = batch.Check(Path("none.BAT"));
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.warnings, 1);
    EXPECT_EQ(Texts(result),
              QStringList{QStringLiteral("2:Die Stapeldatei %1 kann nicht geöffnet werden.").arg(Path("none.BAT"))});
}

TEST_F(KxPointTransBatchTest, GeographicTypesOutsideTheBuiltInPairAreRefused)
{
    // Written by hand because Check of the fixture is fixed to two national sides.
    QFile file(Path("job.BAT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString third = registry.GetFilterDesc(2, KxStdType::kGeographic, 1);
    file.write(QStringLiteral("\"%1\" \"aT.1\" \"%2\"\n\"%1\" \"aU.1\"\n").arg(Path("a.K"), third).toUtf8());
    file.close();
    KxPointTransBatch batch(&registry, KxPointTransBatch::kGeographicKind, KxPointTransBatch::kGeographicKind);
    const KxPointTransBatch::Result result = batch.Check(Path("job.BAT"));
    EXPECT_EQ(result.warnings, 1);
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].text.toStdString(),
              QStringLiteral("Stapeldatei (BAT), Zeile 1: Datei im Format %1 kann nicht geladen werden (Format noch "
                             "nicht vorgesehen oder fehlerhaft).")
                  .arg(third)
                  .toStdString());
    ASSERT_EQ(result.entries.size(), 1u);
    // Type numbers are those of the registry, not positions among the geographic types: the first
    // has 4, the second 1.
    EXPECT_EQ(result.entries[0].inputType, 4u) << "empty type, extension not 1: the first geographic type";
    EXPECT_EQ(result.entries[0].outputType, 1u) << "empty type, extension 1: the second geographic type";
    EXPECT_EQ(result.entries[0].inputForm, 0) << "geocentric";
    EXPECT_EQ(result.entries[0].outputForm, 1) << "latitude, longitude";
}
} // namespace pointtransbatchtest
