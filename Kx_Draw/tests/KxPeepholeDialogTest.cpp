// A new plan-frame viewport through the modal dialog: with only the frame and sheets holding viewports the chooser
// is empty and OK does nothing; otherwise it offers the other sheets, and OK turns the selected polyline into the
// border of a viewport of the chosen sheet with the list's layer display and the border flag, as one undo step; the
// plan view's command 33084 opens the dialog.

#include "elements/ui/KxPeepholeDialog.h"

#include "KxDrawViewTestSupport.h"
#include "drawing/KxPeephole.h"
#include "elements/ui/KxPeepholeChooser.h"
#include "engine/ui/KxSheetTasks.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>

namespace kxpeepholedialogtest
{
using C = KxPeepholeChooser;

// The frame carries a selected closed polyline, which is what the dialog turns into a border. Two
// tests build the dialog directly, the others go through the view's command. The handler given to
// the modal driver runs while the dialog is open, so it has to make its checks and then end the
// dialog by a click, or DoModal would not return.
class KxPeepholeDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        frame = AddSheet(QStringLiteral("Rahmen"), kSheetPlanFrame);
        // The first point is repeated at the end, so the line encloses an area.
        border = kxviewtest::RedLine(frame, {{10.0, 10.0}, {30.0, 10.0}, {30.0, 20.0}, {10.0, 20.0}, {10.0, 10.0}});
        // Leaves the border as the sole selected element.
        frame->ClearSelection();
        frame->SelectElement(border);
    }
    static kxw::ComboBox* SheetBox(KxPeepholeDialog& d) { return d.GetDlgItemAs<kxw::ComboBox>(C::kSheetBox); }

    KxDrawSheet* frame = nullptr;
    // Belongs to the frame, first as a plain element and after OK as the border of the viewport.
    tagDRAWDESC* border = nullptr;
    kxw::test::ModalDriver modal;
};

TEST_F(KxPeepholeDialogTest, WithOnlyTheFrameAndSheetsWithViewportsTheChooserIsEmptyAndOkDoesNothing)
{
    KxDrawSheet* other = AddSheet(QStringLiteral("Rahmen 2"), kSheetPlanFrame);
    // This viewport shows the frame itself; the other sheet is left out because it holds a
    // viewport, whatever that one shows.
    AddPeephole(other, frame, 0.0, 0.0, 5.0, 5.0);
    KxPeepholeDialog dialog(&doc, frame, nullptr);
    bool stayed = false;
    modal.onModal(KxPeepholeDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(SheetBox(dialog)->GetCount(), 0);
        d.click(IDOK);
        // Has to be read between the two clicks: after Cancel the window is gone either way.
        stayed = bool(dialog.GetSafeHwnd());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed) << "OK without a sheet keeps the dialog open";
    EXPECT_EQ(frame->GetPeepholeCount(), 0);
    EXPECT_EQ(dialog.GetTargetSheet(), nullptr);
}

TEST_F(KxPeepholeDialogTest, OkMakesTheSelectedLineTheBorderOfAViewportOfTheChosenSheet)
{
    KxDrawSheet* child = AddSheet(QStringLiteral("Lageplan"));
    KxDrawSheet* other = AddSheet(QStringLiteral("Rahmen 2"), kSheetPlanFrame);
    AddPeephole(other, child, 0.0, 0.0, 5.0, 5.0);
    KxDrawSheet* drawing = AddSheet(QStringLiteral("Zeichnung"), kSheetDrawing);
    KxLayers* layers = frame->GetLayers();
    // The index in the layer table is also the position of the layer's word in the display array
    // read at the end.
    const int viewLayer = layers->GetLayerIndex(kxviewtest::ViewLayer(frame));
    ASSERT_GE(viewLayer, 0);
    // Taken after the sheets and the other viewport are made, so only the dialog's own record is
    // counted.
    const std::int64_t events = frame->GetUndoEventCount();

    KxPeepholeDialog dialog(&doc, frame, nullptr);
    modal.onModal(KxPeepholeDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        ASSERT_EQ(SheetBox(dialog)->GetCount(), 2);
        EXPECT_EQ(SheetBox(dialog)->GetLBText(0), QStringLiteral("Lageplan"));
        EXPECT_EQ(SheetBox(dialog)->GetLBText(1), QStringLiteral("Zeichnung"));
        EXPECT_EQ(d.check(C::kBorderCheck), 1);
        // Picks the second entry, so a dialog that simply took the first sheet would fail the
        // check of the child.
        SheetBox(dialog)->SetCurSel(1);
        KxListCtrl* list = dialog.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), layers->GetLayerCount(0));
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (!list->GetItemText(row, 0).startsWith(QStringLiteral("ANSICHT"))) continue;
            // The edits go into the list alone; OK has to read the check mark and the decimal
            // colour text back from the row.
            list->SetCheck(row, 0);
            list->SetItemText(row, 1, QString::number(0x00FF00));
        }
        // The box starts checked, so one click turns the border off.
        d.click(C::kBorderCheck);
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(frame->GetPeepholeCount(), 1);
    KxPeephole* made = frame->GetPeephole(0);
    EXPECT_EQ(made->GetChildSheet(), drawing);
    // The pointers are equal, so the selected element itself moves into the viewport and no copy
    // is made.
    EXPECT_EQ(made->GetBorder(0), border) << "the selected line is the border";
    EXPECT_EQ(made->HasBorder(), 0);
    KxUIntArray display;
    made->GetLayerDisplay(&display);
    ASSERT_GT(display.GetSize(), viewLayer);
    // The word of a visible layer would also carry 0x1000000, giving 0x100FF00; without it the
    // layer is hidden and the colour stands alone.
    EXPECT_EQ(display[viewLayer], 0x00FF00u) << "hidden, in green";
    EXPECT_EQ(frame->GetUndoEventCount(), events + 1);
}

// Covers the way from the registered command through the view to a finished viewport, with the
// dialog's defaults left as they are.
TEST_F(KxPeepholeDialogTest, ThePlanViewsCommandOpensTheDialog)
{
    AddSheet(QStringLiteral("Lageplan"));
    OpenView(frame);
    frame->ClearSelection();
    // The command works on the current selection, so it is set once more with the view open.
    frame->SelectElement(border);
    ASSERT_NE(KxSheetTasks::Find(KxPeepholeDialog::kCommand), nullptr);
    int opened = 0;
    modal.onModal(KxPeepholeDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        ++opened;
        // No sheet is chosen here: OK succeeds because the single entry of the chooser is already
        // selected.
        d.click(IDOK);
    });
    view.OnNewPeephole();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(frame->GetPeepholeCount(), 1);
    EXPECT_EQ(view.m_pTaskDialog, nullptr) << "a modal dialog leaves no task running";
}

// The line is refused before the dialog is shown, so the user is not asked for settings that could
// not be used.
TEST_F(KxPeepholeDialogTest, ALineOfTwoPointsMakesNoViewport)
{
    AddSheet(QStringLiteral("Lageplan"));
    OpenView(frame);
    // Two points enclose no area; the closed border from SetUp stays on the frame but is no longer
    // selected.
    tagDRAWDESC* line = kxviewtest::RedLine(frame, {{10.0, 10.0}, {30.0, 10.0}});
    frame->ClearSelection();
    frame->SelectElement(line);
    int opened = 0;
    // The handler is set although no dialog is expected: if one did open, it would be counted and
    // closed instead of blocking the test.
    modal.onModal(KxPeepholeDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        ++opened;
        d.click(IDOK);
    });
    view.OnNewPeephole();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 0) << "a saved viewport with such a border would be lost on loading";
    EXPECT_EQ(frame->GetPeepholeCount(), 0);
}
} // namespace kxpeepholedialogtest
