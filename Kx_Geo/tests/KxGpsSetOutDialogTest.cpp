// The GNSS set-out report sheet driven offscreen: the report of a chosen file with the nominal coordinates, the
// recorded height differences kept for the next sheet, and a missing GNSS file that keeps the sheet open.

#include "KxObsListFiles.h"
#include "KxPtCalcTaskProject.h"
#include "fieldrep/ui/KxGpsSetOutDialog.h"

#include "platform/KxIds.h"
#include "platform/KxPropertySheet.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>

namespace kxgpssetoutdialogtest
{
class KxGpsSetOutDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        file = folders.work + QStringLiteral("setout.dc");
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("fieldrep/setout.dc")), file));
        project.points.append({QStringLiteral("R1").rightJustified(16), KxPoint3D(385050.01, 5712100.0, 101.25), 7});
    }

    QString file;
    KxPtCalcTaskProject project;
};
} // namespace kxgpssetoutdialogtest

using kxgpssetoutdialogtest::KxGpsSetOutDialogTest;

TEST_F(KxGpsSetOutDialogTest, WritesTheReportAndKeepsTheHeightChoice)
{
    KxGpsSetOutDialog sheet(&project, nullptr);
    kxw::test::ModalDriver modal;
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&sheet](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("GNSS Absteckprotokoll"));
        kxw::test::UiProbe page(&sheet.FilePage());
        EXPECT_EQ(page.text(21018), QStringLiteral("Trimble RTK (DC)"));
        page.click(21019);
        page.click(21020);
        d.click(IDOK);
    });
    sheet.FilePage().SetFile(file, 21);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const QString listed = ListText();
    // R1 with its project point and, with the heights asked for, the recorded height difference.
    EXPECT_TRUE(listed.contains(QStringLiteral("R1               Soll   385050.010  5712100.000  101.250")))
        << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("0.021    0.012   -0.015"))) << listed.toStdString();

    KxGpsSetOutDialog again(&project, nullptr);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [&again](kxw::test::UiProbe& d) {
        EXPECT_EQ(kxw::test::UiProbe(&again.FilePage()).check(21020), 1);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(KxGpsSetOutDialogTest, WithoutGnssFileTheSheetStaysOpen)
{
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("Bitte geben Sie eine existierende Messdatei ein."), 1);
    modal.onModal(kxw::PropertySheet::DefaultTemplateId, [](kxw::test::UiProbe& d) {
        d.click(IDOK);
        d.click(IDCANCEL);
    });
    KxGpsSetOutDialog sheet(&project, nullptr);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}
