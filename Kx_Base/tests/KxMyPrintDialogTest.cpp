// KxMyPrintDialog: the stored print setups' dialog — caption and name, renaming, the header files of the
// setup, the output-mode dependent second pass, OK's checks and Cancel.

#include "print/ui/KxMyPrintDialog.h"

#include "KxPrintSheetTestHelpers.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kxw;

namespace
{
// The tests load a numbered print setup into the parameters, hand these and an editor with a
// chosen number of lines to the dialog, and drive it through the modal driver. The dialog works on
// the test's own parameters by pointer, so changes show there at once. What OK or Cancel leaves in
// the stored setup is checked by loading it again.
constexpr int kNameId = 1572;

class KxMyPrintDialogTest : public kxtest::PrintSheetFixture
{
protected:
    // Loads the setup afresh, so a test must save its preparations first. The dialog gets plain
    // pointers: the editor has to stay in place until DoModal has returned.
    void Open(int setup, int preview, std::int64_t lines)
    {
        params.LoadINI(setup);
        editor = kxtest::EditorWithLines(lines);
        ASSERT_EQ(dialog.SetParameters(&params, editor.get(), preview), 1);
    }
    // Declared ahead of the dialog, the editor and the parameters are destroyed after it.
    std::unique_ptr<KxEditCtrl> editor;
    CPrintParams params;
    KxMyPrintDialog dialog{nullptr};
};
} // namespace

TEST_F(KxMyPrintDialogTest, RenamedSetupIsStoredWithItsHeaderFiles)
{
    params.LoadINI(3);
    params.m_strPrinter = kxtest::kPlainPrinter;
    params.SaveINI();
    Open(3, 1, 200);
    modal.onModal(KxMyPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), "Druckvorschau - Konfiguration 3");
        EXPECT_EQ(d.text(kNameId), "Konfiguration 3");
        EXPECT_EQ(d.text(KxPrintDlg1::kPrinterNameId), kxtest::kPlainPrinter);
        EXPECT_EQ(d.text(KxPrintDlg1::kFirstPassId), QStringLiteral("1-%1").arg(params.m_nPages));
        EXPECT_FALSE(d.enabled(KxPrintDlg1::kSecondPassId)); // output mode 0: one pass
        d.type(kNameId, "Polygonzug");
        d.click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(CPrintParams::LoadCfgName(3), "Polygonzug");
    // The header files carry the setup's number, and the PRINT.HDR without a number must not
    // appear.
    EXPECT_TRUE(QFileInfo::exists(UserFolder() + QStringLiteral("MY3PRINT.HDR")));
    EXPECT_TRUE(QFileInfo::exists(UserFolder() + QStringLiteral("MY3PRINT1.HDR")));
    EXPECT_FALSE(QFileInfo::exists(UserFolder() + QStringLiteral("PRINT.HDR")));
    EXPECT_GT(params.GetPageOf(1), -1);
    EXPECT_EQ(env.app.GetPrinterName(0), kxtest::kPlainPrinter); // the setup's printer is the application's now
}

TEST_F(KxMyPrintDialogTest, CancelKeepsTheNameAndReloadsTheSetup)
{
    params.LoadINI(2);
    params.m_nCopies = 2;
    params.SaveINI();
    params.ReleaseINI();
    Open(2, 0, 200);
    modal.onModal(KxMyPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), "Drucken - Konfiguration 2");
        d.type(kNameId, "Anders");
        d.type(1476, "7");
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CPrintParams::LoadCfgName(2), "Konfiguration 2");
    // The 2 saved at the start is back in the parameters after Cancel.
    EXPECT_EQ(params.m_nCopies, 2);
}

TEST_F(KxMyPrintDialogTest, OkRefusesJobsThatCannotBePrinted)
{
    struct Case
    {
        std::int64_t lines;
        int duplex;
        std::int64_t firstPage;
        const QString text;
    } cases[] = {
        {0, 0, 1, KxPrintDialog::NoLinesText()},
        {200, 3, 2, KxPrintDialog::EvenFirstPageText()},
    };
    for (const Case& c : cases) {
        // Each case has its own parameters and dialog, so nothing carries over from the refusal
        // before.
        CPrintParams p;
        p.LoadINI(4);
        p.m_nDuplex = c.duplex;
        p.m_nFirstPage = c.firstPage;
        KxMyPrintDialog d4(nullptr);
        const auto lines = kxtest::EditorWithLines(c.lines);
        ASSERT_EQ(d4.SetParameters(&p, lines.get(), 0), 1);
        // The expected message and its answer are set before DoModal, because the box appears in
        // the middle of the OK click.
        modal.onBox(c.text, 1);
        modal.onModal(KxMyPrintDialog::kTemplateId, [&](test::UiProbe& d) {
            EXPECT_EQ(d.enabled(KxPrintDlg1::kSecondPassId), c.duplex == 3);
            d.click(IDOK);
            // The refused OK must leave the window open; Cancel then closes it, which is why
            // DoModal gives IDCANCEL.
            EXPECT_TRUE(d4.IsWindow());
            d.click(IDCANCEL);
        });
        EXPECT_EQ(d4.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(modal.boxes().size(), 2);
    // A page string naming no existing page keeps the dialog open without a message.
    Open(5, 0, 100);
    modal.onModal(KxMyPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        // 100 lines do not reach page 99. The count of boxes stays at the 2 from the cases above,
        // which shows that no message came.
        d.type(KxPrintDlg1::kFirstPassId, "99");
        d.click(IDOK);
        EXPECT_TRUE(dialog.IsWindow());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(KxMyPrintDialogTest, DetailsOpensTheFullSheetOnTheSameParameters)
{
    Open(6, 0, 300);
    // Registered before the outer dialog runs, because the sheet opens inside that dialog's
    // callback, during click(1571).
    modal.onModal(KxPrintDialog::kTemplateId, [&](test::UiProbe& sheet) {
        KxPrintDialog* full = dialog.GetSheet();
        full->SetActivePage(&full->m_Page1);
        test::UiProbe general(&full->m_Page1);
        general.select(1451, 2); // manual duplex 2,4,6
        sheet.click(IDOK);       // closes at once: the owner confirms
    });
    modal.onModal(KxMyPrintDialog::kTemplateId, [&](test::UiProbe& d) {
        d.click(1571);
        // The entry at index 2 is stored as 3. It reaches the shared parameters when the sheet
        // closes, before the outer dialog's own OK.
        EXPECT_EQ(params.m_nDuplex, 3);
        EXPECT_TRUE(d.enabled(KxPrintDlg1::kSecondPassId));
        // The second pass lists its pages separated by commas, starting with the first even page.
        EXPECT_EQ(d.text(KxPrintDlg1::kSecondPassId).split(u',').first(), "2");
        d.click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(modal.boxes().isEmpty());
    // A fresh object proves that OK stored the value, since params already held it before.
    CPrintParams reread;
    reread.LoadINI(6);
    EXPECT_EQ(reread.m_nDuplex, 3);
}
