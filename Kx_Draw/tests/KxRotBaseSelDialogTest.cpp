// Turning the selection about a centre on the plan view: the first click sets the centre, the next two the zero and
// the target direction (350 and 10 degrees turn by 20), OK turns the selection in one undo step; aligning offers
// itself only for lines, areas and images, and a reference line at 30 and a selected line at 200 degrees give 10.

#include "elements/ui/KxRotBaseSelDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawDesc.h"
#include "platform/KxCtrl.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QApplication>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace kxrotbaseseldialogtest
{
using D = KxRotBaseSelDialog;
using kxviewtest::KxPlanViewTest;

// The view owns the running dialog through m_pTaskDialog, and the tests work with the raw pointer
// from StartTask. That pointer must not be used after OnOK or OnCancel and the following Settle,
// because the view has let go of the task by then.
class KxRotBaseSelDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        sheet = AddSheet(QStringLiteral("A"));
        sheet->GetData()->SetSnapMode(0);
        OpenView(sheet);
    }
    D* StartTask()
    {
        std::unique_ptr<D> task = D::Start(&view, sheet);
        // The raw pointer is taken before the move, which leaves the unique_ptr empty.
        D* raw = task.get();
        raw->SetFeedback(&feedback);
        view.m_pTaskDialog = std::move(task);
        Settle();
        return raw;
    }
    static void Settle()
    {
        // Handling one event can post another, so several rounds are run to let such chains
        // finish.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static void Click(D* task, const KxPoint& p, tagDRAWDESC* element = nullptr)
    {
        // One click is two calls at the same point, with 1 and then 2 as the fourth argument; the
        // dialog moves to its next step only once per pair.
        task->CatchCoords(p.x, p.y, 0.1, 1, nullptr, 0.0, element);
        task->CatchCoords(p.x, p.y, 0.1, 2, nullptr, 0.0, element);
    }
    // Angles run counter-clockwise from the x axis: 350 degrees and length 5 from (40, 20) give
    // about (44.924, 19.132).
    static KxPoint Polar(const KxPoint& from, double degrees, double length)
    {
        const double r = degrees * std::numbers::pi / 180.0;
        return KxPoint(from.x + length * std::cos(r), from.y + length * std::sin(r));
    }
    int Tasks(D* task) const { return task->GetDlgItemAs<kxw::ComboBox>(D::kTaskBox)->GetCount(); }

    KxDrawSheet* sheet = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxRotBaseSelDialogTest, ClickedCentreAndDirectionsTurnTheSelectionInOneStep)
{
    // The first end lies on the later centre, so it must stay in place while the second end moves.
    tagDRAWDESC* line = kxviewtest::RedLine(sheet, {{40.0, 20.0}, {60.0, 20.0}});
    sheet->SelectElement(line);
    D* task = StartTask();
    EXPECT_EQ(task->ClickState(), 10);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Drehpunkt setzen"));
    const KxPoint centre(40.0, 20.0);
    Click(task, centre);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Nullrichtung festlegen"));
    Click(task, Polar(centre, 350.0, 5.0));
    EXPECT_EQ(task->GetResult(), QStringLiteral("Zielrichtung festlegen"));
    Click(task, Polar(centre, 10.0, 5.0));
    // The plain difference 10 - 350 is -340; the dialog has to report it as 20.
    EXPECT_NEAR(task->GetRotation(), 20.0, 1e-9);
    EXPECT_EQ(task->GetDlgItemText(D::kTurnLabel), QStringLiteral("Drehwinkel (°)  20.00000"));

    task->OnOK();
    Settle();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    const double* d = KxDrawDesc::Slots(line);
    // Length 20 at 20 degrees puts the end at about (58.794, 26.840).
    const KxPoint end = Polar(centre, 20.0, 20.0);
    // The sheet turns with its own degree constant: a few nanometres of the plan.
    EXPECT_NEAR(d[0], 40.0, 1e-9);
    EXPECT_NEAR(d[4], end.x, 1e-7);
    EXPECT_NEAR(d[5], end.y, 1e-7);
    double x = 0.0;
    double y = 0.0;
    sheet->LockEdit(0);
    ASSERT_TRUE(sheet->CanUndo());
    sheet->EditUndo(&x, &y);
    // Exact equality is intended: undo brings back the stored coordinate, whereas turning back by
    // calculation could leave a rounding error.
    EXPECT_EQ(KxDrawDesc::Slots(line)[4], 60.0);
}

TEST_F(KxRotBaseSelDialogTest, AligningIsOfferedForLinesAndTurnsTheLineParallelToTheReference)
{
    tagDRAWDESC* symbol = kxsheettest::Symbol(5.0, 5.0);
    symbol->pLayer = kxviewtest::ViewLayer(sheet);
    sheet->AddElement(symbol, 0);
    sheet->SelectElement(symbol);
    D* symbolsOnly = StartTask();
    // One entry means that only the turn is offered; with a line selected the box below holds two.
    EXPECT_EQ(Tasks(symbolsOnly), 1);
    // The first task has to be gone before the selection changes and the second one takes its
    // place in the view.
    symbolsOnly->OnCancel();
    Settle();
    sheet->ClearSelection();

    const KxPoint a(50.0, 25.0);
    tagDRAWDESC* reference = kxviewtest::RedLine(
        sheet, {{20.0, 20.0}, {Polar({20.0, 20.0}, 30.0, 10.0).x, Polar({20.0, 20.0}, 30.0, 10.0).y}});
    tagDRAWDESC* line = kxviewtest::RedLine(sheet, {{a.x, a.y}, {Polar(a, 200.0, 10.0).x, Polar(a, 200.0, 10.0).y}});
    sheet->SelectElement(line);
    D* task = StartTask();
    ASSERT_EQ(Tasks(task), 2);
    task->GetDlgItemAs<kxw::ComboBox>(D::kTaskBox)->SetCurSel(1);
    // The entry is selected from code, so the handler is called by hand.
    task->OnTaskChanged();
    Click(task, a);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Referenzlinie anklicken"));
    // The selected line is no reference: nothing changes.
    Click(task, a, line);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Referenzlinie anklicken"));
    // The point lies about 0.13 beside the reference; the element passed with the click tells the
    // dialog which line is meant.
    Click(task, {22.0, 21.0}, reference);
    EXPECT_EQ(task->GetResult(), QStringLiteral("Auszurichtende Linie anklicken"));
    Click(task, Polar(a, 200.0, 5.0), line);
    // A line has no sense of direction, so 30 - 200 = -170 is the same alignment as 10, the
    // smaller turn.
    EXPECT_NEAR(task->GetRotation(), 10.0, 1e-9);
    task->OnOK();
    Settle();
    const double* d = KxDrawDesc::Slots(line);
    const double direction = std::atan2(d[5] - d[1], d[4] - d[0]) * 180.0 / std::numbers::pi;
    // The line now points to 210 degrees, which atan2 gives as -150; -150 - 30 = -180 leaves a
    // remainder of 0 by 180.
    EXPECT_NEAR(std::remainder(direction - 30.0, 180.0), 0.0, 1e-7);
}
} // namespace kxrotbaseseldialogtest
