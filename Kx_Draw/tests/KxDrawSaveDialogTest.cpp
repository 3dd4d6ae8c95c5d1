// The save dialog of the plan window: the check box "Alle Pläne ... speichern" stands inside the window, which grows
// by its row below the file type.

#include "imex/ui/KxDrawSaveDialog.h"

#include "platform/KxDialogUnits.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace
{
// What the handler measures while the dialog is open, kept by value so it can be compared after
// the dialog has closed.
struct KxDrawSaveShown
{
    int height = 0;
    bool boxInside = false;
    QString boxText;
};

// DoModal returns only after the dialog ends, so the handler is set beforehand; it measures, then
// presses Escape to end the dialog.
KxDrawSaveShown ShowDrawSaveDialog(KxFileDialog& dialog)
{
    KxDrawSaveShown shown;
    kxw::test::ModalDriver modal;
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        shown.height = d.window()->GetClientRect().height();
        // A dialog without the box leaves boxInside false and boxText empty.
        if (d.has(KxDrawSaveDialog::kAllSheetsId)) {
            const QWidget* box = d.ctrl(KxDrawSaveDialog::kAllSheetsId)->GetWidget();
            // The box's own position counts from its parent widget, so it is mapped to the
            // top-level window before the containment test.
            const QRect place(box->mapTo(box->window(), QPoint(0, 0)), box->size());
            shown.boxInside = QRect(QPoint(0, 0), box->window()->size()).contains(place);
            shown.boxText = d.ctrl(KxDrawSaveDialog::kAllSheetsId)->GetWindowText();
        }
        d.pressKey(Qt::Key_Escape);
    });
    dialog.DoModal();
    return shown;
}
} // namespace

TEST(KxDrawSaveDialog, AllSheetsBoxStandsInsideTheGrownWindow)
{
    // Both dialogs are laid out under the same 6 x 13 base units, which the expected height below
    // uses too.
    kxw::DialogUnits::Scoped units{6, 13};
    KxFileDialog plain(0, QString(), QStringLiteral("plan.M"), KxFileDialog::kOverwritePrompt,
                       QStringLiteral("Standard (*.M)|*.M||"));
    const KxDrawSaveShown without = ShowDrawSaveDialog(plain);
    KxDrawSaveDialog sheets(QStringLiteral("plan.M"), 1, 1, 3);
    const KxDrawSaveShown with = ShowDrawSaveDialog(sheets);
    EXPECT_EQ(with.boxText, QString::fromUtf8("Alle Pläne (3) speichern (sonst nur 1)"));
    EXPECT_TRUE(with.boxInside) << "the check box is not cut off at the bottom edge";
    // 15 vertical units of an eighth of 13 pixels: 15 * 13 / 8 = 24.4 before rounding.
    EXPECT_EQ(with.height, without.height + kxw::DialogUnits(6, 13).MapY(15));
}
