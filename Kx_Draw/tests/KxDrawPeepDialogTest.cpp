// Drawing the viewports that show the current sheet through the task: the list holds the viewports of other plans
// that show the sheet, numbered within their plan; OK adds the ticked outlines with labels of 1.0 for a height of
// 10.00 mm as one undo step; an unticked row and labels switched off leave their elements out; the line-type factor
// taken over from another line reaches the outlines.

#include "elements/ui/KxDrawPeepDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxImportedProperties.h"
#include "engine/ui/KxSheetTasks.h"
#include "list/ui/KxListCtrl.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QCoreApplication>
#include <vector>

namespace kxdrawpeepdialogtest
{
using D = KxDrawPeepDialog;

// Fixture with three plans, of which the child is open in the view and shown by two viewports of
// the frame plan. StartTask hands the dialog to the view as its task, the tests then work it
// through the returned pointer, and Elements reads the result back from the child's element list.
class KxDrawPeepDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        child = AddSheet(QStringLiteral("Lageplan"));
        frame = AddSheet(QStringLiteral("Rahmen"));
        other = AddSheet(QStringLiteral("Leer"));
        // This viewport shows another plan and is added first on purpose: the two that show the
        // child thus become numbers 2 and 3 of their plan, so a number cannot be mistaken for a
        // row index plus one.
        AddPeephole(frame, other, 0.0, 0.0, 5.0, 5.0);
        // The left edges 10 and 40 differ, so the box of an added outline tells which viewport it
        // came from.
        AddPeephole(frame, child, 10.0, 10.0, 30.0, 20.0);
        AddPeephole(frame, child, 40.0, 10.0, 60.0, 30.0);
        OpenView(child);
    }
    void TearDown() override
    {
        // The dialog was started with pointers to the view, the document, the child and the
        // feedback, so it goes first, while all of them still exist. The events still pending run
        // next, before the base class takes the plan view down.
        view.m_pTaskDialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    // The view owns the dialog; the returned pointer is only borrowed and must not be used once
    // the task has ended.
    D* StartTask()
    {
        std::unique_ptr<D> task = D::Start(&view, &doc, child, feedback);
        EXPECT_NE(task, nullptr);
        // Taken before the move, which leaves the unique_ptr empty.
        D* raw = task.get();
        view.m_pTaskDialog = std::move(task);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return raw;
    }
    /// The sheet's elements of the type, in list order.
    std::vector<const tagDRAWDESC*> Elements(unsigned type) const
    {
        // The pointers belong to the sheet, so the tests collect them anew after OK and after
        // undo.
        std::vector<const tagDRAWDESC*> found;
        for (const tagDRAWDESC* e = child->GetElements(); e; e = e->pNext)
            if (e->nType == type) found.push_back(e);
        return found;
    }

    // SIZE is the 10.00 that the OK test expects in the height field. Reset and Restore bracket
    // each test.
    KxStoredSettings settings{QStringLiteral("DrawPeepholeDialog"),
                              {{"STYLE", ""}, {"LFACT", "1.00"}, {"SIZE", "10.00"}},
                              {{"TEXT", 1}, {"PEN", 0x20000000}, {"PLANCOR", 0}}};
    KxDrawSheet* child = nullptr;
    KxDrawSheet* frame = nullptr;
    KxDrawSheet* other = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxDrawPeepDialogTest, TheListHoldsTheViewportsShowingTheSheet)
{
    ASSERT_NE(KxSheetTasks::Find(D::kTaskId), nullptr) << "the plan view starts the task under 33133";
    D* t = StartTask();
    EXPECT_EQ(t->GetTaskID(), D::kTaskId);
    ASSERT_NE(t->GetList(), nullptr);
    ASSERT_EQ(t->GetList()->GetItemCount(), 2);
    EXPECT_EQ(t->GetList()->GetItemText(0, 0), QStringLiteral("Rahmen"));
    EXPECT_EQ(t->GetList()->GetItemText(0, 1), QStringLiteral("2")) << "the viewport of plan Leer comes first";
    EXPECT_EQ(t->GetList()->GetItemText(1, 1), QStringLiteral("3"));
    EXPECT_EQ(t->GetList()->GetCheck(0), 1);
    EXPECT_EQ(t->GetDlgItemText(D::kHeader), QStringLiteral("2 Durchblick(e) auf aktuellen Plan"));
}

TEST_F(KxDrawPeepDialogTest, OkAddsLabelledOutlinesAsOneUndoStep)
{
    // Counted first, so that the checks hold whatever polylines the sheet already has.
    const std::size_t lines = Elements(kDrawPolyline).size();
    D* t = StartTask();
    ASSERT_EQ(t->GetDlgItemText(D::kHeightEdit), QStringLiteral("10.00"));
    t->OnOK();
    // The view lets go of the task while these events run; t is not used after this.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    ASSERT_EQ(Elements(kDrawPolyline).size(), lines + 2);
    const std::vector<const tagDRAWDESC*> labels = Elements(kDrawText);
    ASSERT_EQ(labels.size(), 2u);
    for (const tagDRAWDESC* label : labels)
        EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(label)[KxDrawDesc::kTextHeight], 1.0);
    child->LockEdit(0);
    ASSERT_TRUE(kxsheettest::UndoStep(*child));
    EXPECT_EQ(Elements(kDrawPolyline).size(), lines) << "one undo step takes every outline back";
    EXPECT_TRUE(Elements(kDrawText).empty()) << "and every label";
}

TEST_F(KxDrawPeepDialogTest, UntickedRowsAndSwitchedOffLabelsAreLeftOut)
{
    const std::size_t lines = Elements(kDrawPolyline).size();
    D* t = StartTask();
    t->GetList()->SetCheck(0, 0);
    t->CheckDlgButton(D::kLabelsCheck, 0);
    // Setting the check mark does not run the click handler, so it is called by hand; it disables
    // the height field.
    t->OnLabelsClicked();
    EXPECT_FALSE(t->GetDlgItem(D::kHeightEdit)->IsWindowEnabled());
    // Asking for a row's elements adds nothing to the sheet: after OK the count is still only
    // lines + 1.
    ASSERT_EQ(t->RowElements(1).size(), 1u) << "the outline alone";
    t->OnOK();
    QCoreApplication::processEvents();
    const std::vector<const tagDRAWDESC*> added = Elements(kDrawPolyline);
    ASSERT_EQ(added.size(), lines + 1);
    EXPECT_TRUE(Elements(kDrawText).empty());
    // The outline of the second viewport (40, 10) - (60, 30); child coordinates equal the frame's here.
    KxRect box;
    box.SetRectEmpty();
    // The new outline is the last polyline in list order. Had the unticked first row been drawn
    // instead, the box would run from 10 to 30.
    KxDrawBase::GetMinMaxOfElement(added.back(), &box, 0.0);
    EXPECT_NEAR(box.left, 40.0, 1e-9);
    EXPECT_NEAR(box.right, 60.0, 1e-9);
}
TEST_F(KxDrawPeepDialogTest, TheTakenOverLineFactorReachesTheOutlines)
{
    D* t = StartTask();
    KxImportedProperties source;
    source.m_dSrcLineFactor = 2.5;
    t->TakeImportedValue(17, source);
    EXPECT_EQ(t->GetDlgItemText(D::kFactorEdit), QStringLiteral("2.500"));
    // Checked first because front() on an empty vector is undefined.
    ASSERT_FALSE(t->RowElements(0).empty());
    EXPECT_DOUBLE_EQ(KxDrawBase::GetLineFactor(t->RowElements(0).front()), 2.5);
    t->TakeImportedValue(18, source);
    EXPECT_EQ(t->GetDlgItemText(D::kFactorEdit), QStringLiteral("2.500")) << "the gap flag is not taken";
}
} // namespace kxdrawpeepdialogtest
