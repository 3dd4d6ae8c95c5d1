// The per-axis scale-and-shift task on the plan view: a click makes the reference point, a typed new coordinate sets
// the constant that carries it there (1000 from 400 with factor 2: 200), OK is enabled only when something changes,
// a click with the focus in a constant field sets the target, OK applies the rule as one undo step, and unequal
// factors over an arc ask first, "Nein" keeping the task open.

#include "elements/ui/KxShiftSelXYZDialog.h"

#include "KxDrawViewTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxPlacementTexts.h"
#include "platform/KxIds.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace kxshiftselxyzdialogtest
{
using D = KxShiftSelXYZDialog;
using kxviewtest::KxPlanViewTest;

class KxShiftSelXYZDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        sheet = AddSheet(QStringLiteral("A"));
        sheet->GetData()->SetSnapMode(0);
        OpenView(sheet);
        line = kxviewtest::RedLine(sheet, {{40.0, 20.0}, {60.0, 20.0}});
        sheet->SelectElement(line);
    }

    /// The task as the view runs it, with factors 1 and constants 0.
    D* StartTask()
    {
        std::unique_ptr<D> task = D::Start(&view, sheet, false);
        D* raw = task.get();
        raw->SetFeedback(&feedback);
        view.m_pTaskDialog = std::move(task);
        Settle();
        raw->OnReset();
        return raw;
    }
    /// Puts the keyboard focus into the field, as a click into it does.
    static void Focus(D* task, int id)
    {
        task->GetDlgItem(id)->SetFocus();
        Settle();
    }
    bool OkEnabled(D* task) const { return task->GetDlgItem(IDOK)->IsWindowEnabled(); }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    /// The plan point of a world point of the view's sheet (5 world units per plan unit).
    KxPoint Plan(double east, double north) const { return sheet->UtmToPlan(east, north); }

    KxDrawSheet* sheet = nullptr;
    tagDRAWDESC* line = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxShiftSelXYZDialogTest, ATypedNewCoordinateSetsTheConstantAndEnablesOk)
{
    D* task = StartTask();
    EXPECT_FALSE(OkEnabled(task));
    const KxPoint reference = Plan(400.0, 100.0);
    task->CatchCoords(reference.x, reference.y, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetDlgItemText(D::kOldEast), QStringLiteral("400.0000"));
    task->SetDlgItemText(D::kEastFactor, QStringLiteral("2"));
    EXPECT_EQ(task->GetDlgItemText(D::kNewEast), QStringLiteral("800.0000"));
    EXPECT_TRUE(OkEnabled(task));
    Focus(task, D::kNewEast);
    task->SetDlgItemText(D::kNewEast, QStringLiteral("1000.0"));
    EXPECT_EQ(task->GetDlgItemText(D::kEastMove), QStringLiteral("200.0000"));
    EXPECT_DOUBLE_EQ(task->Rule().east.constant, 200.0);
    // Factors 2 and 2 allow the properties to follow; 2 and 3 do not.
    task->SetDlgItemText(D::kNorthFactor, QStringLiteral("2"));
    EXPECT_TRUE(task->GetDlgItem(D::kScaleProperties)->IsWindowEnabled());
    task->SetDlgItemText(D::kNorthFactor, QStringLiteral("3"));
    EXPECT_FALSE(task->GetDlgItem(D::kScaleProperties)->IsWindowEnabled());
    task->OnReset();
    EXPECT_FALSE(OkEnabled(task));
}

TEST_F(KxShiftSelXYZDialogTest, AClickIntoAConstantFieldMovesTheReferencePointThereAndOkShiftsInOneStep)
{
    D* task = StartTask();
    const KxPoint from = Plan(200.0, 100.0);
    task->CatchCoords(from.x, from.y, 0.1, 1, nullptr, 0.0, nullptr);
    Focus(task, D::kEastMove);
    const KxPoint to = Plan(210.0, 95.0);
    task->CatchCoords(to.x, to.y, 0.1, 1, nullptr, 3.0, nullptr);
    EXPECT_EQ(task->GetDlgItemText(D::kEastMove), QStringLiteral("10.0000"));
    EXPECT_EQ(task->GetDlgItemText(D::kNorthMove), QStringLiteral("-5.0000"));
    EXPECT_EQ(task->GetDlgItemText(D::kHeightMove), QStringLiteral("3.0000"));
    ASSERT_TRUE(OkEnabled(task));
    const KxPoint start = sheet->PlanToUtm(40.0, 20.0);
    task->OnOK();
    Settle();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    const double* d = KxDrawDesc::Slots(line);
    const KxPoint moved = sheet->PlanToUtm(d[0], d[1]);
    EXPECT_NEAR(moved.x, start.x + 10.0, 1e-9);
    EXPECT_NEAR(moved.y, start.y - 5.0, 1e-9);
    EXPECT_NEAR(d[2], 3.0, 1e-12);
    sheet->LockEdit(0);
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(sheet->CanUndo());
    sheet->EditUndo(&x, &y);
    EXPECT_EQ(KxDrawDesc::Slots(line)[0], 40.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxShiftSelXYZDialogTest, UnequalFactorsOverAnArcAskAndNoKeepsTheTaskOpen)
{
    // A line with an arc: its first segment bulges.
    tagDRAWDESC* arc = KxDrawBase::AllocElement(kDrawPolyline, 2, 1, 0);
    KxDrawBase::SetVertexCount(arc, 2);
    double* d = KxDrawDesc::Slots(arc);
    const double v[13] = {10.0, 10.0, 0.0, 0.0, 20.0, 10.0, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0, 0.4};
    std::copy(v, v + 13, d);
    arc->pLayer = line->pLayer;
    sheet->AddElement(arc, 0);
    sheet->SelectElement(arc);
    D* task = StartTask();
    const KxPoint reference = Plan(400.0, 100.0);
    task->CatchCoords(reference.x, reference.y, 0.1, 1, nullptr, 0.0, nullptr);
    task->SetDlgItemText(D::kEastFactor, QStringLiteral("2"));
    task->SetDlgItemText(D::kNorthFactor, QStringLiteral("3"));
    feedback.AnswerNext(2);
    task->OnOK();
    Settle();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, kxplacementtexts::kArcsLost);
    EXPECT_EQ(view.GetTaskDialog(), task);
    EXPECT_EQ(KxDrawDesc::Slots(arc)[4], 20.0);
}
} // namespace kxshiftselxyzdialogtest
