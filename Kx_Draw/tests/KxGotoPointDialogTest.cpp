// The choice of a point to jump to: the selection dialog with the sheet's point names, sorted, driven headless;
// the chosen row comes back in the order the sheet gave the names, and the sheet jumps to that symbol.

#include "sheet/ui/KxGotoPointDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "app/ui/KxCoreApp.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
using kxw::test::ModalDriver;
using kxw::test::UiProbe;

/// A symbol at (x, y) named `name`.
tagDRAWDESC* GotoTestSymbol(double x, double y, const QString& name)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, name.size() + 1);
    double* d = KxDrawDesc::Slots(e);
    d[0] = x;
    d[1] = y;
    d[3] = 1.0;
    char16_t* t = KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots);
    for (qsizetype i = 0; i < name.size(); ++i)
        t[i] = name.at(i).unicode();
    return e;
}

class KxGotoPointDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }

    static KxListCtrl& List(UiProbe& ui) { return *dynamic_cast<KxSelectDialog*>(ui.dialog())->GetCheckListCtrl(); }
    /// A double click on a row of the list, as the mouse sends it.
    static void DoubleClick(KxListCtrl& list, int row)
    {
        QRect cell;
        list.GetSubItemRect(row, 0, kxw::LVIR_LABEL, &cell);
        const kxw::LPARAM at = kxw::MakeLParam(cell.center().x(), cell.center().y());
        list.SendMessage(kxm::WM_LBUTTONDOWN, 0, at);
        list.SendMessage(kxm::WM_LBUTTONDBLCLK, 0, at);
    }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    ModalDriver modal;
};
} // namespace

TEST_F(KxGotoPointDialogTest, ChosenNameTakesTheSheetToItsSymbol)
{
    KxDrawSheet sheet(60.0, 40.0, nullptr, kSheetDrawing, QStringLiteral("Blatt"));
    sheet.AddElement(GotoTestSymbol(1.0, 2.0, QStringLiteral("P9")), 0);
    sheet.AddElement(GotoTestSymbol(3.0, 4.0, QStringLiteral("P1")), 0);
    tagDRAWDESC* p5 = GotoTestSymbol(5.0, 6.0, QStringLiteral("P5"));
    sheet.AddElement(p5, 0);
    modal.onModal(KxSelectDialog::kTemplateId, [](UiProbe& ui) {
        EXPECT_EQ(ui.dialog()->GetWindowText(), QStringLiteral("Gehe zu Punkt"));
        EXPECT_TRUE(ui.visible(IDOK));
        KxListCtrl& list = List(ui);
        ASSERT_EQ(list.GetItemCount(), 3);
        EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("P1"));
        EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("P5"));
        DoubleClick(list, 1);
    });
    double x = 0.0;
    double y = 0.0;
    EXPECT_EQ(sheet.GotoPoint(&x, &y, [](const QStringList& names) { return KxGotoPointDialog::Choose(names); }), p5);
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 6.0);
    EXPECT_EQ(sheet.IsSelectedElement(p5), 1);
}

TEST_F(KxGotoPointDialogTest, CancelChoosesNothing)
{
    modal.onModal(KxSelectDialog::kTemplateId, [](UiProbe& ui) { ui.click(IDCANCEL); });
    EXPECT_EQ(KxGotoPointDialog::Choose({QStringLiteral("A"), QStringLiteral("B")}), -1);
}
