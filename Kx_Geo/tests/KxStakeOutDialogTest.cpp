// The stake-out report sheet driven offscreen: a header entry typed on the page "Projekt" reaches the report and
// is kept for the next sheet, a missing measurement file keeps the sheet open, and the addition-constant dialog
// follows the typed addition.

#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "fieldrep/ui/KxStakeOutCoordDialog.h"
#include "fieldrep/ui/KxStakeOutDialog.h"

#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "platform/KxPropertySheet.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>

namespace kxstakeoutdialogtest
{
class KxStakeOutDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        file = folders.work + QStringLiteral("stakeout.dc");
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("fieldrep/stakeout.dc")), file));
        project.points.append({QStringLiteral("P1").rightJustified(16), KxPoint3D(385130.111, 5712355.002, 100.5), 7});
    }

    QString file;
    KxPtCalcTaskProject project;
};
} // namespace kxstakeoutdialogtest

using kxstakeoutdialogtest::KxStakeOutDialogTest;

TEST_F(KxStakeOutDialogTest, AHeaderEntryReachesTheReportAndIsKept)
{
    KxStakeOutDialog sheet(&project, nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&sheet](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Absteckprotokoll"));
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe page(&sheet.HeaderPage(1));
        EXPECT_EQ(page.text(21037), QStringLiteral("Objekt"));
        page.type(21043, QStringLiteral("Baufeld Nord"));
        d.click(IDOK);
    });
    sheet.FilePage().SetFile(file, 16);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const QString listed = ListText();
    EXPECT_TRUE(listed.contains(QStringLiteral("Objekt          Baufeld Nord"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Standpunkt S2"))) << listed.toStdString();

    KxStakeOutDialog again(&project, nullptr);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&again](kxw::test::UiProbe& d) {
        d.select(kxw::PropertySheet::TabControlId, 1);
        EXPECT_EQ(kxw::test::UiProbe(&again.HeaderPage(1)).text(21043), QStringLiteral("Baufeld Nord"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(KxStakeOutDialogTest, WithoutMeasurementFileTheSheetStaysOpen)
{
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Bitte geben Sie eine existierende Messdatei ein."), 1);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [](kxw::test::UiProbe& d) {
        d.select(kxw::PropertySheet::TabControlId, 2);
        d.click(IDOK);
        EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), 0) << "the file page comes to the front";
        d.click(IDCANCEL);
    });
    KxStakeOutDialog sheet(&project, nullptr);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(KxStakeOutDialogTest, TheProjectCoordinatesFollowTheAddition)
{
    kxw::test::ModalDriver modal;
    modal.onModal(21050, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(21055), QStringLiteral("385100.000"));
        d.type(21053, QStringLiteral("2300000"));
        EXPECT_EQ(d.text(21055), QStringLiteral("2685100.000"));
        d.click(IDOK);
    });
    KxStakeOutCoordDialog dialog(385100.0, 5712300.0, 0.0, -5400000.0, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    double addE = 0, addN = 0;
    dialog.GetAddition(addE, addN);
    EXPECT_EQ(addE, 2300000.0);
    EXPECT_EQ(addN, -5400000.0);
}

TEST_F(KxStakeOutDialogTest, LettersInTheAdditionAreRefusedAtOkAndTheAdditionStays)
{
    kxw::test::ModalDriver modal;
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    bool stayed = false;
    modal.onModal(21050, [&](kxw::test::UiProbe& d) {
        d.type(21054, QStringLiteral("-54OOOOO"));
        EXPECT_EQ(d.text(21056), QString()) << "no northing from an addition read as -54";
        EXPECT_TRUE(modal.boxes().empty()) << "no message while typing";
        d.click(IDOK);
        stayed = d.window()->IsWindowVisible();
        d.type(21054, QStringLiteral("-5400000"));
        d.click(IDOK);
    });
    KxStakeOutCoordDialog dialog(385100.0, 5712300.0, 0.0, -5000000.0, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(modal.boxes().size(), 1);
    double addE = 1, addN = 0;
    dialog.GetAddition(addE, addN);
    EXPECT_EQ(addE, 0.0);
    EXPECT_EQ(addN, -5400000.0);
}

TEST_F(KxStakeOutDialogTest, TheVariantSectionMakesASurveyInReport)
{
    KxStakeOutDialog sheet(&project, nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&sheet](kxw::test::UiProbe& d) {
        kxw::test::UiProbe page(&sheet.FilePage());
        EXPECT_FALSE(page.enabled(21026)) << "no nominal coordinates yet";
        page.click(21019);
        EXPECT_TRUE(page.enabled(21026));
        page.select(21027, 1);
        EXPECT_EQ(d.caption(), QStringLiteral("Einmessungsprotokoll"));
        d.click(IDOK);
    });
    sheet.FilePage().SetFile(file, 16);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.GetRun().section, 1);
    const QString listed = ListText();
    EXPECT_TRUE(listed.startsWith(QStringLiteral("  Einmessungsprotokoll der Messdatei stakeout.dc")))
        << listed.toStdString();
}

TEST_F(KxStakeOutDialogTest, TheAdditionConstantIsDetectedOnceAndReachesTheReport)
{
    // The project lies 2 300 000.5 m east and 100.25 m south of the file's coordinates (S1 and P1).
    struct StoreProject : KxPtCalcTaskProject
    {
        KxPointArray store{1000, 0};
        KxPointArray* GetPointArray() override { return &store; }
    } shifted;
    shifted.points = project.points;
    shifted.store.AddPoint(u"              S1", 7, 385123.456 + 2300000.5, 5712345.678 - 100.25, 0.0, nullptr, nullptr,
                           -1, nullptr, 1);
    shifted.store.AddPoint(u"              P1", 7, 385130.101 + 2300000.5, 5712355.012 - 100.25, 0.0, nullptr, nullptr,
                           -1, nullptr, 1);
    KxStakeOutDialog sheet(&shifted, nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(21050, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(21051), QStringLiteral("385126.779"));
        EXPECT_EQ(d.text(21053), QStringLiteral("2300000.000")) << "cut to whole 100 km";
        EXPECT_EQ(d.text(21054), QStringLiteral("0.000"));
        d.type(21053, QStringLiteral("2300000.5"));
        d.click(IDOK);
    });
    modal.onModal(21050, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(21053), QStringLiteral("2300000.500")) << "the confirmed value, not detected again";
        d.click(IDOK);
    });
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&sheet](kxw::test::UiProbe& d) {
        kxw::test::UiProbe page(&sheet.FilePage());
        page.click(21019);
        page.click(21026);
        page.click(21026);
        d.click(IDOK);
    });
    sheet.FilePage().SetFile(file, 16);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.GetRun().addE, 2300000.5);
    const QString listed = ListText();
    EXPECT_TRUE(listed.contains(QStringLiteral("Rechtswert  2300000.500 m"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Standpunkt S1                Rechtswert  2685123.956")))
        << listed.toStdString();
}

TEST_F(KxStakeOutDialogTest, AnEmptiedLabelDisablesItsEntryAndANewOneEnablesIt)
{
    KxStakeOutDialog sheet(&project, nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(2030, [](kxw::test::UiProbe& d) {
        d.type(2031, QString());
        d.click(IDOK);
    });
    modal.onModal(2030, [](kxw::test::UiProbe& d) {
        d.type(2031, QStringLiteral("Bemerkung"));
        d.click(IDOK);
    });
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&sheet](kxw::test::UiProbe& d) {
        d.select(kxw::PropertySheet::TabControlId, 1);
        kxw::test::UiProbe page(&sheet.HeaderPage(1));
        EXPECT_TRUE(page.enabled(21043));
        EXPECT_FALSE(page.enabled(21048)) << "row 6 has no label";
        page.click(21031);
        EXPECT_FALSE(page.enabled(21043));
        page.click(21036);
        EXPECT_EQ(page.text(21042), QStringLiteral("Bemerkung"));
        EXPECT_TRUE(page.enabled(21048));
        page.type(21048, QStringLiteral("frostfrei"));
        d.click(IDOK);
    });
    sheet.FilePage().SetFile(file, 16);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const QString listed = ListText();
    EXPECT_TRUE(listed.contains(QStringLiteral("Bemerkung       frostfrei"))) << listed.toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("Objekt"))) << listed.toStdString();
}

TEST_F(KxStakeOutDialogTest, TheZeissPointNameColumnsAreShownAndKept)
{
    // The columns are kept before the report runs, for the reader of the same run; a file of that type that is no
    // Zeiss file gives a report of title and end.
    KxStakeOutDialog sheet(&project, nullptr);
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QString(), 1);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&sheet](kxw::test::UiProbe& d) {
        kxw::test::UiProbe page(&sheet.FilePage());
        EXPECT_TRUE(page.visible(21022));
        EXPECT_EQ(page.text(21021), QStringLiteral("Punktname von-bis?"));
        EXPECT_EQ(page.text(21022), QStringLiteral("22-30"));
        page.type(21022, QStringLiteral("20-28"));
        d.click(IDOK);
    });
    sheet.FilePage().SetFile(file, 9);
    ASSERT_EQ(sheet.DoModal(), IDOK);

    KxStakeOutDialog again(&project, nullptr);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&again](kxw::test::UiProbe& d) {
        kxw::test::UiProbe page(&again.FilePage());
        EXPECT_EQ(page.text(21022), QStringLiteral("20-28"));
        EXPECT_EQ(again.FilePage().m_strNameColsRec.toStdString(), "23-30");
        d.click(IDCANCEL);
    });
    again.FilePage().SetFile(file, 9);
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}
