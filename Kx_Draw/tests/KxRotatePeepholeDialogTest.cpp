// Turning a plan-frame viewport through the task: a fixed viewport is turned only when the user agrees to unfix it;
// a typed rotation of 90 degrees more keeps the viewport's centre on the frame, unfixes it and can be taken back
// through the viewport's remembered transformation; a direction drawn from the centre (with the focus in the angle
// field) sets the rotation; a clicked child line at 20 degrees asks for -20 (shown 340) and an added angle; a child
// of texts and symbols only offers the turn by angle.

#include "elements/ui/KxRotatePeepholeDialog.h"

#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "engine/KxDrawViewTexts.h"
#include "engine/ui/KxSheetTasks.h"
#include "platform/KxCtrl.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"

#include <QCoreApplication>
#include <QWidget>
#include <cmath>
#include <numbers>

namespace kxrotatepeepholedialogtest
{
using D = KxRotatePeepholeDialog;

class KxRotatePeepholeDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        child = AddSheet(QStringLiteral("Lageplan"));
        frame = AddSheet(QStringLiteral("Rahmen"));
        // The border spans (10, 10) - (30, 20) on the frame: its centre is (20, 15).
        viewport = AddPeephole(frame, child, 10.0, 10.0, 30.0, 20.0);
        viewport->SetTransParams(3.0, 4.0, 0.5, 0.5, 30.0);
        viewport->RememberTrans();
        // A viewport made with its border comes fixed; most cases work on a loose one.
        viewport->SetFixed(0, feedback);
        OpenView(frame);
    }
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        Settle();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    D* StartTask()
    {
        std::unique_ptr<D> task = D::Start(&view, viewport, frame, feedback);
        D* raw = task.get();
        if (task) view.m_pTaskDialog = std::move(task);
        Settle();
        return raw;
    }
    /// The frame point of the child point under the viewport's transformation, written out.
    KxPoint Mapped(double x, double y) const
    {
        double x0 = 0.0, y0 = 0.0, sx = 0.0, sy = 0.0, r = 0.0;
        viewport->GetTransParams(&x0, &y0, &sx, &sy, &r);
        const double a = r * std::numbers::pi / 180.0;
        return KxPoint(x0 + std::cos(a) * sx * x - std::sin(a) * sy * y,
                       y0 + std::sin(a) * sx * x + std::cos(a) * sy * y);
    }
    /// The child point at the frame centre (20, 15) under the transformation at the start.
    KxPoint ChildCentre() const
    {
        double x = 0.0;
        double y = 0.0;
        viewport->FrameToPlan(20.0, 15.0, &x, &y);
        return KxPoint(x, y);
    }
    double Rotation() const
    {
        double x0 = 0.0, y0 = 0.0, sx = 0.0, sy = 0.0, r = 0.0;
        viewport->GetTransParams(&x0, &y0, &sx, &sy, &r);
        return r;
    }

    KxStoredSettings settings{QStringLiteral("RotatePeepholeDialog"), {}, {{"TASK", 0}, {"PLANCOR", 0}}};
    KxDrawSheet* child = nullptr;
    KxDrawSheet* frame = nullptr;
    KxPeephole* viewport = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxRotatePeepholeDialogTest, AFixedViewportTurnsOnlyWhenTheUserAgreesToUnfixIt)
{
    ASSERT_NE(KxSheetTasks::Find(D::kTaskId), nullptr) << "the frame view starts the task under 33085";
    EXPECT_EQ(D::Start(&view, nullptr, frame, feedback), nullptr) << "no viewport";
    ASSERT_EQ(viewport->SetFixed(1, feedback), 1);
    feedback.AnswerNext(-2);
    EXPECT_EQ(StartTask(), nullptr) << "&Nein";
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.Formatted(),
              QStringLiteral("Darf die Fixierung des Durchblicks für die Drehung aufgehoben werden?|&Ja|&Nein"));
    EXPECT_EQ(viewport->IsFixed(), 1);
    feedback.AnswerNext(1);
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetTaskID(), D::kTaskId);
    EXPECT_EQ(t->GetWindowText(), QStringLiteral("Durchblick drehen"));
    t->SetDlgItemText(D::kAngleEdit, QStringLiteral("120.0"));
    t->OnOK();
    Settle();
    EXPECT_EQ(viewport->IsFixed(), 0) << "OK unfixes the viewport";
    EXPECT_DOUBLE_EQ(Rotation(), 120.0);
}

TEST_F(KxRotatePeepholeDialogTest, TurningBy90DegreesKeepsTheCentreOnTheFrameAndCanBeTakenBack)
{
    const KxPoint c = ChildCentre();
    const KxPoint p(c.x + 6.0, c.y + 2.0);
    const KxPoint before = Mapped(p.x, p.y);
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetDlgItemText(D::kAngleEdit), QStringLiteral("30.0000")) << "the rotation found";
    t->SetDlgItemText(D::kAngleEdit, QStringLiteral("120.0"));
    EXPECT_DOUBLE_EQ(t->GetRotation(), 120.0);
    t->OnOK();
    Settle();
    EXPECT_EQ(view.GetTaskDialog(), nullptr);
    const KxPoint centre = Mapped(c.x, c.y);
    EXPECT_NEAR(centre.x, 20.0, 1e-9);
    EXPECT_NEAR(centre.y, 15.0, 1e-9);
    // Any other point turns by 90 degrees about the centre: (dx, dy) becomes (-dy, dx).
    const KxPoint after = Mapped(p.x, p.y);
    EXPECT_NEAR(after.x, 20.0 - (before.y - 15.0), 1e-9);
    EXPECT_NEAR(after.y, 15.0 + (before.x - 20.0), 1e-9);
    ASSERT_EQ(viewport->RecallTrans(), 1) << "the viewport remembers the transformation before the turn";
    EXPECT_DOUBLE_EQ(Rotation(), 30.0);
    const KxPoint back = Mapped(p.x, p.y);
    EXPECT_NEAR(back.x, before.x, 1e-9);
    EXPECT_NEAR(back.y, before.y, 1e-9);
}

TEST_F(KxRotatePeepholeDialogTest, ADirectionDrawnFromTheCentreSetsTheRotation)
{
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GetTask(), D::kByAngle);
    // With the focus in the angle field a press starts the direction.
    t->GetDlgItem(D::kAngleEdit)->SetFocus();
    Settle();
    // A child point whose frame image lies straight above the frame centre: direction 90 degrees.
    double x = 0.0;
    double y = 0.0;
    viewport->FrameToPlan(20.0, 25.0, &x, &y);
    // The pointer shows that a direction is picked.
    ASSERT_EQ(t->ShowCursor(x, y, 0.01), 1);
    EXPECT_EQ(view.GetWidget()->cursor().shape(), Qt::CrossCursor);
    t->CatchCoords(x, y, 0.01, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetDlgItemText(D::kAngleEdit), QStringLiteral("90.0000"));
    viewport->FrameToPlan(10.0, 15.0, &x, &y);
    t->CatchCoords(x, y, 0.01, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetDlgItemText(D::kAngleEdit), QStringLiteral("180.0000")) << "the direction follows the pointer";
    t->CatchCoords(x, y, 0.01, 1, nullptr, 0.0, nullptr);
    viewport->FrameToPlan(20.0, 5.0, &x, &y);
    t->CatchCoords(x, y, 0.01, 0, nullptr, 0.0, nullptr);
    EXPECT_EQ(t->GetDlgItemText(D::kAngleEdit), QStringLiteral("180.0000")) << "a second press ended the direction";
}

TEST_F(KxRotatePeepholeDialogTest, AClickedLineIsLaidHorizontalPlusTheAddedAngle)
{
    const double a = 20.0 * std::numbers::pi / 180.0;
    tagDRAWDESC* line = kxviewtest::RedLine(child, {{1.0, 1.0}, {1.0 + 10.0 * std::cos(a), 1.0 + 10.0 * std::sin(a)}});
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    auto* box = t->GetDlgItemAs<kxw::ComboBox>(D::kTaskBox);
    ASSERT_EQ(box->GetCount(), 2);
    box->SetCurSel(D::kHorizontal);
    t->OnTaskChanged();
    EXPECT_TRUE(t->GetDlgItem(D::kAddedEdit)->IsWindowVisible());
    EXPECT_EQ(t->GetDlgItemText(D::kPrompt), QStringLiteral("Auszurichtende Linie anklicken"));
    // The pointer asks for a line until one is picked.
    ASSERT_EQ(t->ShowCursor(3.0, 3.0, 0.1), 1);
    EXPECT_EQ(view.GetWidget()->cursor().shape(), Qt::PointingHandCursor);
    t->CatchCoords(3.0, 3.0, 0.1, 1, nullptr, 0.0, line);
    ASSERT_TRUE(t->IsLinePicked());
    ASSERT_EQ(t->ShowCursor(3.0, 3.0, 0.1), 1);
    EXPECT_EQ(view.GetWidget()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(t->GetDlgItemText(D::kAngleEdit), QStringLiteral("340.0000"));
    t->SetDlgItemText(D::kAddedEdit, QStringLiteral("90.0"));
    t->OnOK();
    Settle();
    // The line now runs vertically on the frame.
    const double* d = KxDrawDesc::Slots(line);
    const KxPoint from = Mapped(d[0], d[1]);
    const KxPoint to = Mapped(d[4], d[5]);
    EXPECT_NEAR(to.x - from.x, 0.0, 1e-9);
    EXPECT_GT(std::fabs(to.y - from.y), 1.0);
}

TEST_F(KxRotatePeepholeDialogTest, AChildOfTextsAndSymbolsOnlyOffersTheTurnByAngle)
{
    child->Clear(1);
    tagDRAWDESC* symbol = kxsheettest::Symbol(2.0, 2.0);
    symbol->pLayer = kxviewtest::ViewLayer(child);
    child->AddElement(symbol, 0);
    settings.Reset();
    D* t = StartTask();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetDlgItemAs<kxw::ComboBox>(D::kTaskBox)->GetCount(), 1);
    EXPECT_EQ(t->GetTask(), D::kByAngle);
    EXPECT_FALSE(t->GetDlgItem(D::kAddedEdit)->IsWindowVisible());
    EXPECT_EQ(t->GetDlgItemText(D::kPrompt), QStringLiteral("Drehwinkel festlegen"));
}
} // namespace kxrotatepeepholedialogtest
