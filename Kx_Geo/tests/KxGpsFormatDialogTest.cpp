// The option dialogs of the baseline conversion, driven offscreen: the source text and the proposed target, the
// radios offered only for an existing target, the PKU box without a conversion file, the target that names a
// source file (21331, the dialog stays open), the method kept for the next run, the POS weeks and GePoS dates of
// each file, the Leica info lines and antenna report, the Trimble point report (21403, 21404), and the whole run from
// the dialog into the 8-file through a reader registered for a test type.

#include "gps/ui/KxGpsFormatDialog.h"
#include "KxObsListFiles.h"
#include "gps/KxGPSfile.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsGeoTracerReader.h"
#include "gps/KxGpsOfficeReader.h"
#include "gps/KxGpsSolutionReader.h"
#include "gps/ui/KxGeoPosTo8Dialog.h"
#include "gps/ui/KxGpsMethodTo8Dialog.h"
#include "gps/ui/KxGpsReformat.h"
#include "gps/ui/KxLeicaTo8Dialog.h"
#include "gps/ui/KxTrimbleTo8Dialog.h"
#include "gps/ui/KxZeissTo8Dialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxTime.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kxgpsformatdialogtest
{
// Bound to ReadPairs for the length of a single test. RegisterReader is global to the process, so
// a test that registers it must also take it out again.
constexpr unsigned kTestType = 9903;

// The base class supplies the temporary folder in which sources and targets lie, and the text of
// the list that a report fills.
class KxGpsFormatDialogTest : public KxObsListFiles
{
protected:
    // The file is closed when the function returns, so its contents are complete before a dialog
    // or reader opens the path.
    QString Write(const QString& name, const QByteArray& text)
    {
        const QString path = temp.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
};

/// Reads "reference rover dX" per line.
bool ReadPairs(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    while (!file.atEnd()) {
        // simplified() removes the line end and folds runs of blanks, so a proper line gives
        // exactly three parts; a blank line gives one and is skipped.
        const QList<QByteArray> parts = file.readLine().simplified().split(' ');
        if (parts.size() != 3) continue;
        KxGpsBaselineRow row;
        row.refName = QString::fromLatin1(parts[0]);
        row.roverName = QString::fromLatin1(parts[1]);
        row.d[0] = parts[2].toDouble();
        // The chosen method is stored as the second vector component, which would make it visible
        // in the file written; without the key it is 0.
        row.d[1] = options.values.value(KxGpsMethodTo8Dialog::MethodKey(), 0).toInt();
        row.s[0] = row.s[1] = row.s[2] = 0.002;
        if (!table.AddBaseline(row)) return false;
    }
    // True even if no row was found, so a file without baselines doesn't stop the run. The report
    // test counts on this.
    return true;
}
} // namespace kxgpsformatdialogtest

using namespace kxgpsformatdialogtest;

TEST_F(KxGpsFormatDialogTest, ShowsTheSourcesAndOffersAppendingOnlyForAnExistingTarget)
{
    using D = KxGpsFormatDialog;
    const QString a = Write(QStringLiteral("a.txt"), "x");
    const QString b = Write(QStringLiteral("b.txt"), "x");
    const QString c = Write(QStringLiteral("c.txt"), "x");
    const QString existing = Write(QStringLiteral("old.8"), "!\r\n");
    kxw::test::ModalDriver modal;
    // The handler is registered before DoModal, which returns only after the handler has closed
    // the dialog.
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Basislinien von Sercel"));
        // The first source stands with its full path, the others with their bare names.
        EXPECT_EQ(d.text(D::kSources), a + QStringLiteral(", b.txt, c.txt"));
        // The proposal is the first source with its ending replaced by .8, in the same folder.
        EXPECT_EQ(d.text(D::kTarget), temp.filePath(QStringLiteral("a.8")));
        EXPECT_FALSE(d.enabled(D::kOverwrite));
        EXPECT_FALSE(d.enabled(D::kAppend));
        // Overwriting stays marked although it can't be clicked, so a new target needs no
        // decision.
        EXPECT_EQ(d.check(D::kOverwrite), 1);
        EXPECT_FALSE(d.enabled(D::kPku)); // no conversion file in the installation
        d.type(D::kTarget, existing);
        // The radios follow the text of the target field at once; naming an existing file is
        // enough to release them.
        EXPECT_TRUE(d.enabled(D::kAppend));
        d.click(D::kAppend);
        d.click(D::kReport);
        d.click(IDOK);
    });
    D dialog({a, b, c}, 17, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const KxGpsFormatOptions options = dialog.Options();
    EXPECT_EQ(options.target, existing);
    EXPECT_TRUE(options.append);
    EXPECT_TRUE(options.report);
    EXPECT_FALSE(options.pku);
}

TEST_F(KxGpsFormatDialogTest, MethodDialogRefusesASourceAsTargetAndKeepsTheMethod)
{
    using D = KxGpsMethodTo8Dialog;
    const QString a = Write(QStringLiteral("a.sum"), "x");
    kxw::test::ModalDriver modal;
    // The box is answered by this entry while the dialog below is still open, so it must be
    // registered beforehand.
    modal.onBoxContaining(QStringLiteral("denselben Namen"), 1);
    modal.onModal(D::kSumTemplateId, [&](kxw::test::UiProbe& d) {
        // Holds only while no other method has been kept from an earlier dialog.
        EXPECT_EQ(d.check(D::kOptimal), 1);
        d.type(D::kTarget, a);
        d.click(IDOK);
        // The refused OK gave one box and left the dialog open, which is why the probe can go on
        // typing.
        EXPECT_EQ(modal.boxes().size(), 1);
        d.type(D::kTarget, temp.filePath(QStringLiteral("out.8")));
        d.click(D::kWeightedMean);
        d.click(IDOK);
    });
    // The second handler for the same template serves the second dialog; the driver takes them in
    // the order of registration.
    modal.onModal(D::kSumTemplateId, [&](kxw::test::UiProbe& d) {
        // A new dialog object starts with the weighted mean, so OK in the first one stored the
        // method outside the object.
        EXPECT_EQ(d.check(D::kWeightedMean), 1);
        d.click(IDCANCEL);
    });
    D first({a}, D::kSumTemplateId, nullptr);
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.Options().values.value(D::MethodKey()).toInt(), 1);
    EXPECT_FALSE(first.Options().append);
    D second({a}, D::kSumTemplateId, nullptr);
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

TEST_F(KxGpsFormatDialogTest, RunConvertsThroughTheDialogIntoTheTarget)
{
    KxGPSfile::RegisterReader(kTestType, ReadPairs);
    const QString a = Write(QStringLiteral("a.txt"), "P1 P2 10\nP1 P3 20\n");
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
    // One handler for each of the two runs: the first cancels, the second converts.
    modal.onModal(KxGpsFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    modal.onModal(KxGpsFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDOK); });
    QString target;
    EXPECT_FALSE(KxGpsReformat::Run(kTestType, {a}, nullptr, feedback, nullptr, target));
    // A cancelled dialog must not leave a target behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(temp.filePath(QStringLiteral("a.8"))));
    EXPECT_TRUE(KxGpsReformat::Run(kTestType, {a}, nullptr, feedback, nullptr, target));
    // Taken out before the assertions below, since a failing ASSERT would leave the test with the
    // reader still registered.
    KxGPSfile::UnregisterReader(kTestType);
    EXPECT_EQ(target, temp.filePath(QStringLiteral("a.8")));
    KxGpsData data;
    ASSERT_TRUE(data.ReadFile(target, feedback));
    // Both lines name P1 as reference, so the two baselines gather under one station.
    ASSERT_EQ(data.GetStationCount(), 1);
    EXPECT_EQ(data.GetBaselineCount(false), 2);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // An 8-file chosen as such is the target without dialog or conversion.
    QString native;
    EXPECT_TRUE(KxGpsReformat::Run(KxGPSfile::kNativeType, {target}, nullptr, feedback, nullptr, native));
    EXPECT_EQ(native, target);
}

TEST_F(KxGpsFormatDialogTest, LeicaOffersTheInfoLinesOfTheFileAndTheAntennaReportWithTheReport)
{
    using D = KxLeicaTo8Dialog;
    // Of these lines beginning with @ only the info 2 leads to an entry in the box; @4 must not be
    // offered.
    const QString a = Write(QStringLiteral("a.asc"), "@2 Objektart\r\n@#1 2 3\r\n@2x\r\n@4 nicht\r\n");
    kxw::test::ModalDriver modal;
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.comboItems(D::kPointKind),
                  (QStringList{QStringLiteral("Keine"), QStringLiteral("Von Info 2 (@2)")}));
        EXPECT_EQ(d.comboSel(D::kPointKind), 0);
        // The antenna report is an addition to the report and can be chosen only along with it.
        EXPECT_FALSE(d.enabled(D::kAntennaReport));
        d.click(D::kReport);
        EXPECT_TRUE(d.enabled(D::kAntennaReport));
        d.click(D::kAntennaReport);
        d.select(D::kPointKind, 1);
        d.click(IDOK);
    });
    D dialog({a}, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The result is the number of the info line, not the position in the box: entry 1 stands for
    // @2 and gives 2.
    EXPECT_EQ(dialog.GetPointKind(), 2);
    const KxGpsFormatOptions options = dialog.Options();
    EXPECT_EQ(options.values.value(KxGpsSolutionReader::PointKindKey()).toInt(), 2);
    EXPECT_EQ(options.leicaReport, 1);
    EXPECT_TRUE(options.report);
}

TEST_F(KxGpsFormatDialogTest, TrimbleNeedsAnotherPointFileWithPoints)
{
    using D = KxTrimbleTo8Dialog;
    const QString report = Write(QStringLiteral("report.txt"), "x");
    const QString empty =
        Write(QStringLiteral("empty.txt"), "Name,x,Code,Latitude,Longitude\r\n\"P\",0,\"\",52,13\r\n");
    const QString points = kxtest::DataPath(QStringLiteral("gpsformats/trimble_points.txt"));
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("müssen verschieden sein"), 1);
    modal.onBoxContaining(QStringLiteral("kein Punkt"), 1);
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        // The report itself is proposed as the point file, so the OK in the next line is refused
        // for naming the same file twice.
        EXPECT_EQ(d.text(D::kPointFile), report);
        d.click(IDOK);
        d.type(D::kPointFile, empty);
        d.click(IDOK);
        // Two refusals so far, one for the equal files and one for the file without a usable
        // point, and the dialog is still open.
        EXPECT_EQ(modal.boxes().size(), 2);
        d.type(D::kPointFile, points);
        d.click(IDOK);
    });
    D dialog({report}, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.Options().values.value(KxGpsOfficeReader::PointFileKey()).toString(), points);
}

TEST_F(KxGpsFormatDialogTest, PosWeeksStartAt845AndAnEditedWeekReachesItsFileOnly)
{
    using D = KxGeoPosTo8Dialog;
    const QString a = Write(QStringLiteral("a.pos"), "x");
    const QString b = Write(QStringLiteral("b.pos"), "x");
    kxw::test::ModalDriver modal;
    // Created before the handler, which reaches into its list through the captured reference.
    D dialog({a, b}, nullptr);
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        // A fatal assertion inside the lambda ends the handler, not the test.
        ASSERT_NE(dialog.GetList(), nullptr);
        EXPECT_EQ(dialog.GetList()->GetItemText(0, 0), QStringLiteral("a.pos"));
        EXPECT_EQ(dialog.GetList()->GetItemText(1, 1), QStringLiteral("845"));
        // Only the second row is edited; the first must keep 845 in the result.
        dialog.GetList()->SetItemText(1, 1, QStringLiteral("903"));
        d.click(D::kAllPoints);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetWeeks(), (QList<unsigned>{845, 903}));
    const KxGpsFormatOptions options = dialog.Options();
    EXPECT_EQ(options.values.value(QLatin1String(KxGpsGeoTracerReader::kMethodKey)).toInt(), 1);
    // The weeks are handed on as a list in the order of the files, so index 1 belongs to b.pos.
    EXPECT_EQ(options.values.value(QLatin1String(KxGpsGeoTracerReader::kWeeksKey)).toList().value(1).toInt(), 903);
}

TEST_F(KxGpsFormatDialogTest, ZeissDatesAreReadInTheUsersOrder)
{
    using D = KxZeissTo8Dialog;
    const QString a = Write(QStringLiteral("a.sol"), "x");
    kxw::test::ModalDriver modal;
    D dialog(15, {a}, nullptr);
    QString shown;
    modal.onModal(D::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Basislinien von GePoS"));
        ASSERT_NE(dialog.GetList(), nullptr);
        // Copied out of the dialog, because the comparison with the date of a fresh KxTime comes
        // after it has closed.
        shown = dialog.GetList()->GetItemText(0, 1);
        KxTime day;
        // With 22 as the day, an exchange of day and month can't pass unnoticed.
        day.SetTime(2003, 1, 22, 0, 0, 0);
        dialog.GetList()->SetItemText(0, 1, day.FormatDate());
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    KxTime start;
    EXPECT_EQ(shown, start.FormatDate()); // 1.1.1950 at first
    // 22 January 2003 is day 19380 of the day count from 1.1.1950 = 1.
    ASSERT_EQ(dialog.GetDates().size(), 1);
    // 53 years of 365 days, 13 leap days and 21 days in January make 19379; the base day itself
    // counts as 1.
    EXPECT_NEAR(dialog.GetDates()[0], 19380.0, 1e-9);
    EXPECT_EQ(dialog.Options().values.value(KxGpsSolutionReader::DatesKey()).toList().size(), 1);
}

TEST_F(KxGpsFormatDialogTest, ReportListsTheFormatTheTargetAndTheFilesThatGaveBaselines)
{
    KxGPSfile::RegisterReader(kTestType, ReadPairs);
    const QString a = Write(QStringLiteral("a.txt"), "P1 P2 10\n");
    // Gives no baseline and is therefore left out of the report, while b.txt after it keeps its
    // number 3.
    const QString empty = Write(QStringLiteral("empty.txt"), "\n");
    const QString b = Write(QStringLiteral("b.txt"), "Q1 Q2 10\n");
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
    modal.onModal(KxGpsFormatDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.click(KxGpsFormatDialog::kReport);
        d.click(IDOK);
    });
    QString target;
    // The result is asserted only after the reader has been taken out, so that a failure can't
    // leave it registered.
    const bool converted = KxGpsReformat::Run(kTestType, {a, empty, b}, nullptr, feedback, nullptr, target);
    KxGPSfile::UnregisterReader(kTestType);
    ASSERT_TRUE(converted);
    // The test type has no descriptor of its own: the registry's default type names it.
    EXPECT_EQ(ListText(), QStringLiteral("  Umwandlung von GNSS-Basislinien im Format Standard (8-Datei)\n"
                                         "  in die 8-Datei %1\n"
                                         "  Nr.  Datei\n"
                                         "    1  %2\n"
                                         "    3  %3\n")
                              .arg(target, a, b));
}
