// Loading levelling device files: the chosen levelling type's files are checked by format (the others named in
// message 6545, ten at most), the maker's detector decides the sheet's variant, the sheet's Z-file is written by the
// maker's driver with its reformat report, and the Z-file becomes the file that is read; LandXML gives the
// notice that the function is not implemented, a sheet not confirmed leaves nothing.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxNivPrepare.h"
#include "rawconv/KxNivSheetDecision.h"
#include "rawconv/KxNivSprinterConverter.h"
#include "rawfile/KxNivFile.h"
#include "rawfile/KxNivType.h"
#include "rawfile/KxZFileChoice.h"
#include "rawfile/KxZFileChoiceDecision.h"

#include "testsupport/KxRecordingFeedback.h"

#include <QFile>

namespace kxnivpreparetest
{
/// Records the report's template and list values; the protocol is output as "output".
class ProtocolReports : public kxrawtest::Reports
{
public:
    // Logs the template in the same list as the report values, so a test can check the order of
    // template, values and output.
    int LoadTemplate(const QString& name, int) override
    {
        log << QStringLiteral("template ") + name;
        return 1;
    }
    int OutputList(int) override
    {
        log << QStringLiteral("output");
        return 1;
    }
};

class KxNivPrepareTest : public KxRawFileTest
{
protected:
    // Prepare takes the position in the type list, counted from 1, whereas EliminateBad and
    // HoldsFormat take the type number itself.
    static int PositionOf(unsigned nivType) { return KxNivType().GetIndex(nivType) + 1; }

    QString CopyFixture(const char* fixture, const QString& name)
    {
        // QFile::copy does not overwrite, so each name may be used only once in a test's folder.
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QString::fromLatin1(fixture)), path));
        return path;
    }

    /// The sheet answers with the Z-file (overwrite, the report switch given) and records its type and text.
    void ConfirmSheet(const QString& zFile, int report, bool confirm = true)
    {
        // The handler runs later, inside Prepare, so it holds copies of the arguments instead of
        // references to them.
        feedback.DecideWith([this, zFile, report, confirm](KxDecision& decision) {
            // The cast to a reference throws if another kind of decision is asked, which fails the
            // test.
            auto& sheet = dynamic_cast<KxNivSheetDecision&>(decision);
            // Recorded before the answer is given, so a sheet that is not confirmed is seen as
            // well.
            asked << QStringLiteral("%1 %2").arg(sheet.nivType).arg(sheet.GetText());
            sheet.target = {zFile, 4, report, 0};
            return confirm;
        });
    }

    KxRecordingFeedback feedback;
    ProtocolReports protocol;
    // One entry for each sheet shown: the type number and the sheet's text, such as "7 ZEISS REC
    // 500".
    QStringList asked;
};

TEST_F(KxNivPrepareTest, GeodimeterFileIsConvertedThroughItsSheetWithItsReportAndRead)
{
    const QString source = CopyFixture("rawconv/geodiniv/LINE.JOB", QStringLiteral("LINE.JOB"));
    const QString zFile = dir.filePath(QStringLiteral("OUT.Z"));
    ConfirmSheet(zFile, 1);
    KxNivFile file(feedback);

    // A result of 1 means there is a file to read; the other tests get 0 when nothing is left to
    // read.
    ASSERT_EQ(KxNivPrepare(feedback, &protocol).Prepare(file, {PositionOf(2), {source}, 0, {}}), 1);

    EXPECT_EQ(asked, QStringList{QStringLiteral("2 Geodimeter")});
    // The file object now names the Z-file instead of the device file, but Prepare leaves the
    // opening to the caller.
    EXPECT_EQ(file.GetFileName(), zFile);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(kxrawtest::Bytes(zFile), kxrawtest::Bytes(kxtest::DataPath(QStringLiteral("rawconv/geodiniv/LINE.Z"))));
    // The whole list is compared, so the order counts: template, type and Z-file, then number and
    // name of the source, and the output last.
    EXPECT_EQ(protocol.log, (QStringList{QStringLiteral("template Niv.Reformat"), QStringLiteral("$TYPE=Geodimeter"),
                                         QStringLiteral("$ZFILE=") + zFile, QStringLiteral("NO=1"),
                                         QStringLiteral("$FILE=") + source, QStringLiteral("output")}));
}

TEST_F(KxNivPrepareTest, TheSheetIsAskedForTheDetectedZeissVariantAndNotConfirmedLeavesNothing)
{
    // REC-E (M5) chosen, but the file is a REC 500 levelling file.
    const QString source = CopyFixture("rawconv/zeissniv/LINE.DAT", QStringLiteral("LINE.DAT"));
    const QString zFile = dir.filePath(QStringLiteral("OUT.Z"));
    ConfirmSheet(zFile, 0, false);
    KxNivFile file(feedback);
    // A name set beforehand shows whether Prepare touches the file object although the sheet was
    // not confirmed.
    file.SetFileName(QStringLiteral("before.Z"));

    EXPECT_EQ(KxNivPrepare(feedback, &reports).Prepare(file, {PositionOf(8), {source}, 0, {}}), 0);

    // Type 8 was chosen but the sheet is for type 7: the content of the file decides, not the
    // choice.
    EXPECT_EQ(asked, QStringList{QStringLiteral("7 ZEISS REC 500")});
    EXPECT_EQ(file.GetFileName(), QStringLiteral("before.Z"));
    EXPECT_FALSE(QFile::exists(zFile));
}

TEST_F(KxNivPrepareTest, FilesOfAnotherFormatAreNamedTenAtMost)
{
    QStringList paths;
    for (int i = 1; i <= 12; ++i)
        paths << kxrawtest::WriteText(dir, QStringLiteral("F%1.GSI").arg(i, 2, 10, QChar(u'0')),
                                      {QStringLiteral("no levelling data")});
    const QString report = CopyFixture("rawconv/sprinter/REPORT.CSV", QStringLiteral("REPORT.CSV"));
    // EliminateBad removes entries from the list it is given, so it works on a copy; the paths are
    // needed again below.
    QStringList kept = paths;
    // The result is the number of files that stay, here none of the twelve.
    EXPECT_EQ(KxNivPrepare::EliminateBad(3, kept, feedback), 0);
    EXPECT_TRUE(kept.isEmpty());
    ASSERT_EQ(feedback.Questions().size(), 1);
    QString expected = QStringLiteral("Folgende Dateien stimmen nicht mit dem vorgegebenen Format überein und werden "
                                      "daher nicht ausgewertet:\n\n");
    // F01 to F10 are named without their folder; F11 and F12 are covered by the closing "...".
    for (int i = 1; i <= 10; ++i)
        expected += QStringLiteral("F%1.GSI\n").arg(i, 2, 10, QChar(u'0'));
    EXPECT_EQ(feedback.Questions()[0].question.Formatted(), expected + QStringLiteral("...\n"));
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("NivFile"));

    QStringList mixed{paths[0], report};
    EXPECT_EQ(KxNivPrepare::EliminateBad(9, mixed, feedback), 1);
    EXPECT_EQ(mixed, QStringList{report}) << "the Sprinter report stays, the other file leaves";
}

// 25 stands for a recognised report and 0 for any other file. The title alone is not enough, as
// the third file shows: it has the English title but too few separators.
TEST_F(KxNivPrepareTest, SprinterReportsAreToldByTheirTitleLine)
{
    const QString english = CopyFixture("rawconv/sprinter/REPORT.CSV", QStringLiteral("REPORT.CSV"));
    const QString german = kxrawtest::WriteText(dir, QStringLiteral("B.CSV"),
                                                {QStringLiteral("Sprinter Feldbuch Bericht;;;;;;;;;;")});
    const QString fewFields =
        kxrawtest::WriteText(dir, QStringLiteral("C.CSV"), {QStringLiteral("Sprinter Fieldbook Report,,,")});
    const QString gsi = CopyFixture("rawconv/gsiniv/LINE.GSI", QStringLiteral("LINE.GSI"));
    EXPECT_EQ(KxNivSprinterConverter::DetectLeicaSprinterType(english, 0, feedback), 25);
    EXPECT_EQ(KxNivSprinterConverter::DetectLeicaSprinterType(german, 0, feedback), 25);
    EXPECT_EQ(KxNivSprinterConverter::DetectLeicaSprinterType(fewFields, 0, feedback), 0);
    EXPECT_EQ(KxNivSprinterConverter::DetectLeicaSprinterType(gsi, 0, feedback), 0);
    // The same GSI file is accepted for type 3 and refused for type 9, so the check depends on the
    // chosen type.
    EXPECT_TRUE(KxNivPrepare::HoldsFormat(3, gsi, feedback));
    EXPECT_FALSE(KxNivPrepare::HoldsFormat(9, gsi, feedback));
}

TEST_F(KxNivPrepareTest, AFileThatIsNoLandXmlIsRefusedWithoutSheet)
{
    // A recorder of its own without an answering handler, because no sheet may be asked here.
    KxRecordingFeedback notices;
    const QString source = kxrawtest::WriteText(dir, QStringLiteral("IN.TXT"), {QStringLiteral("x")});
    KxNivFile file(notices);
    EXPECT_EQ(KxNivPrepare(notices, &reports).Prepare(file, {PositionOf(10), {source}, 0, {}}), 0);
    EXPECT_TRUE(notices.Decisions().isEmpty());
    ASSERT_FALSE(notices.Questions().isEmpty());
    // The loop variable hides the fixture's list of the same name.
    for (const KxRecordingFeedback::Asked& asked : notices.Questions())
        EXPECT_NE(asked.question.picture, 1065u) << "LandXML is no function waiting to be written";
}
// Without a choice as argument, Prepare asks for one itself.
TEST_F(KxNivPrepareTest, TheLevellingChoiceIsAskedAsADecision)
{
    const QString native = CopyFixture("nivfile/written.z", QStringLiteral("LEVEL.Z"));
    // Starts as false, so the test also fails if the handler is never called.
    bool levelling = false;
    feedback.DecideWith([&](KxDecision& decision) {
        auto& choice = dynamic_cast<KxZFileChoiceDecision&>(decision);
        levelling = choice.levelling;
        // The same four values that the other tests pass to Prepare directly. The chosen file is
        // already a Z-file, so it is read under its own name without a sheet.
        choice.choice = {1, {native}, 0, {}};
        return true;
    });
    KxNivFile file(feedback);
    EXPECT_EQ(KxNivPrepare(feedback, &reports).Prepare(file), 1);
    EXPECT_TRUE(levelling);
    EXPECT_EQ(file.GetFileName(), native);
}
TEST_F(KxNivPrepareTest, WarningsOfTheConversionAreCountedInOneMessage)
{
    // A GSI-8 levelling file whose first height word lacks the start code and which gives no reading.
    const QString source = kxrawtest::WriteText(
        dir, QStringLiteral("H.GSI"),
        {QStringLiteral("110001+00000BM1 830002+00001000 "), QStringLiteral("110001+00000BM2 830002+00001000 ")});
    ConfirmSheet(dir.filePath(QStringLiteral("H.Z")), 0);
    kxrawtest::ReportBoxes boxes;
    // The link is global and points to a local object, so the previous one must be put back before
    // the test ends.
    KxReportWindowLink* previous = KxReportWindowLink::Install(&boxes);
    KxNivFile file(feedback);
    // An EXPECT, not an ASSERT: a failure must not leave the test before the link is restored.
    EXPECT_EQ(KxNivPrepare(feedback, &reports).Prepare(file, {PositionOf(4), {source}, 0, {}}), 0);
    KxReportWindowLink::Install(previous);

    EXPECT_EQ(asked, QStringList{QStringLiteral("4 Leica GSI-8")});
    // Both warnings are counted in a single box, while the log below holds them one by one.
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Beim Einlesen und Umformatieren der Nivellierdaten wurden 2 "
                                                      "Warnungen in der ERR-Datei aufgezeichnet.")});
    EXPECT_EQ(reports.log.size(), 2) << "the missing start code and the file without readings";
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1050u) << "nothing done: the Z-file stayed empty";
}
} // namespace kxnivpreparetest
