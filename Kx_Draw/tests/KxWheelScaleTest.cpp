// Wheel scaling of the selection: the factor per notch (1.025, 1.05 with Alt, geometric), the scale applied once
// about the last notch as one undo step and nothing for a factor of 1; and the hidden task through the view: Ctrl
// with the wheel starts it, each notch scales the preview, letting Ctrl go scales the sheet and ends the task.

#include "elements/KxWheelScale.h"
#include "elements/ui/KxDynScaleSelDialog.h"

#include "KxDrawCoreInputTestSupport.h"
#include "KxDrawSheetTestSupport.h"
#include "KxDrawViewTestSupport.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxKeyState.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

namespace kxwheelscaletest
{
using kxviewtest::KxPlanViewTest;

TEST(KxWheelScaleTest, EachNotchScalesGeometricallyAboutTheLastPosition)
{
    const struct
    {
        const char* what;
        std::vector<double> turns;
        bool alt;
        double factor;
    } cases[] = {
        {"one up", {120}, false, 1.025},
        {"one up with Alt", {120}, true, 1.05},
        {"one down", {-120}, false, 1.0 / 1.025},
        {"a zero turn counts down", {0}, false, 1.0 / 1.025},
        {"up and down", {120, -120}, false, 1.0},
        {"ten up, ten down", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, false, 1.0},
        {"three up", {1, 1, 1}, false, 1.025 * 1.025 * 1.025},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KxWheelScale scale;
        double x = 0.0;
        for (double turn : c.turns) {
            // Every notch gets a new position, (1, 2), (2, 4) and so on, so a centre that stuck to
            // the first notch or averaged them would show.
            x += 1.0;
            scale.Notch(x, 2.0 * x, turn, c.alt);
        }
        EXPECT_NEAR(scale.Factor(), c.factor, 1e-12);
        // Repeated multiplication and division may not come back to exactly 1, so a rounding
        // residue must not count as scaling.
        EXPECT_EQ(scale.IsScaling(), std::fabs(c.factor - 1.0) > 1e-9);
        EXPECT_EQ(scale.Centre().x, double(c.turns.size()));
        EXPECT_EQ(scale.Centre().y, 2.0 * double(c.turns.size()));
    }
}

// A sheet with one selected symbol at (3, 1) with scale 1. Setting it up leaves nothing to undo,
// which the tests rely on when they check CanUndo.
class KxWheelScaleSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sheet.SetLayers(&layers);
        const double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 42.0, 29.7};
        sheet.Start(params, 0, 1, 1);
        symbol = kxsheettest::Symbol(3.0, 1.0);
        // The preview test locks the symbol through this layer, so it has to be assigned here.
        symbol->pLayer = layers.GetLayer(layers.GetLayerIndex(QStringLiteral("RAD"), 1), 0);
        sheet.AddElement(symbol, 0);
        sheet.SelectElement(symbol);
    }

    // Declared before the sheet, which is given its address, so that the layers are destroyed
    // after the sheet.
    KxLayers layers{1};
    KxDrawSheet sheet{42.0, 29.7, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    tagDRAWDESC* symbol = nullptr;
    KxRecordingFeedback feedback;
};

// The factor is 1.025 x 1.05 = 1.07625 about (1, 1), which takes x from 3 to 1 + 2 x 1.07625 =
// 3.1525 and leaves y on the centre. Scaling notch by notch about each own position would give
// 2.95 and then 3.0475 instead.
TEST_F(KxWheelScaleSheetTest, TheWholeFactorIsAppliedOnceAboutTheLastCentre)
{
    KxWheelScale scale;
    scale.Notch(5.0, 5.0, 1, false);
    scale.Notch(1.0, 1.0, 1, true);
    ASSERT_EQ(scale.Apply(sheet, feedback), 1);
    const double f = 1.025 * 1.05;
    EXPECT_NEAR(KxDrawDesc::Slots(symbol)[0], 1.0 + 2.0 * f, 1e-12);
    EXPECT_NEAR(KxDrawDesc::Slots(symbol)[1], 1.0, 1e-12);
    EXPECT_NEAR(KxDrawDesc::Slots(symbol)[3], f, 1e-12);
    ASSERT_TRUE(kxsheettest::UndoStep(sheet));
    EXPECT_EQ(KxDrawDesc::Slots(symbol)[0], 3.0);
    EXPECT_EQ(KxDrawDesc::Slots(symbol)[3], 1.0);
    // Two notches leave a single step: after one undo nothing remains.
    EXPECT_FALSE(sheet.CanUndo());
}

TEST_F(KxWheelScaleSheetTest, AFactorOfOneChangesNothingAndRecordsNoStep)
{
    KxWheelScale scale;
    scale.Notch(5.0, 5.0, 1, false);
    scale.Notch(5.0, 5.0, -1, false);
    EXPECT_EQ(scale.Apply(sheet, feedback), 0);
    EXPECT_EQ(KxDrawDesc::Slots(symbol)[0], 3.0);
    EXPECT_FALSE(sheet.CanUndo());
}

TEST_F(KxWheelScaleSheetTest, ThePreviewHoldsScaledCopiesOfTheUnlockedSelection)
{
    KxWheelScale scale;
    scale.Notch(1.0, 1.0, 1, false);
    std::vector<tagDRAWDESC*> copies = scale.PreviewCopies(sheet);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NEAR(KxDrawDesc::Slots(copies[0])[0], 1.0 + 2.0 * 1.025, 1e-12);
    EXPECT_EQ(KxDrawDesc::Slots(symbol)[0], 3.0);
    // The copies belong to the caller, who has to free them.
    KxDrawBase::FreeElement(copies[0]);
    // The symbol stays selected; the lock of its layer alone keeps it out of the preview.
    symbol->pLayer->SetLock(1);
    EXPECT_TRUE(scale.PreviewCopies(sheet).empty());
}

/// The starter the drawing engine would have: the wheel task is the real one.
class KxWheelStarter : public kxcoreinputtest::KxRecordingStarter
{
public:
    std::unique_ptr<KxDrawDialogLink> StartDynScaleSel(kxw::Wnd* window, KxDrawSheet* sheet, int,
                                                       unsigned taskId) override
    {
        auto task = KxDynScaleSelDialog::Start(window, sheet, taskId);
        started = dynamic_cast<KxDynScaleSelDialog*>(task.get());
        // The recording feedback is set before the task is handed over, so that questions asked
        // while it runs are recorded.
        if (started) started->SetFeedback(&feedback);
        return task;
    }
    // Not owned: the task goes to the caller with the returned pointer, so read this only while
    // the task runs.
    KxDynScaleSelDialog* started = nullptr;
    KxRecordingFeedback feedback;
};

class KxDynScaleSelDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        sheet = AddSheet(QStringLiteral("A"));
        sheet->GetData()->SetSnapMode(0);
        OpenView(sheet);
    }
    void TearDown() override
    {
        // The key state is one instance shared by all tests; Alt left down would turn later
        // notches into 1.05.
        kxw::KeyState::Instance().SetDown(kxm::VK_MENU, false);
        KxPlanViewTest::TearDown();
    }

    // Ctrl travels in the event's modifiers, whereas Alt is set through the key state. The cursor
    // is moved to the same point as the event, so both sources of the position agree. The event is
    // handled before the call returns.
    void CtrlWheel(QPoint at, int delta)
    {
        cursor.SetPos(view.GetWidget()->mapToGlobal(at));
        QWheelEvent event(QPointF(at), QPointF(view.GetWidget()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.GetWidget(), &event);
    }
    void ReleaseCtrl()
    {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        QApplication::sendEvent(view.GetWidget(), &release);
    }
    // Several rounds, so that events posted while others are handled get their turn too.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxDynScaleSelDialogTest, LettingCtrlGoScalesTheSelectionAboutTheLastNotch)
{
    KxWheelStarter starter;
    tagDRAWDESC* line = kxviewtest::RedLine(sheet, {{40.0, 20.0}, {60.0, 20.0}});
    sheet->SelectElement(line);
    const QPoint first = ClientOf(45.0, 25.0);
    const QPoint last = ClientOf(50.0, 20.0);
    // This turn only starts the task and does not scale; the factor checked below comes from the
    // two later turns alone.
    CtrlWheel(first, 120);
    ASSERT_TRUE(starter.started);
    EXPECT_EQ(view.IsTaskRunning(KxDynScaleSelDialog::kTaskId), 1);
    EXPECT_EQ(starter.started->GetResult(), QStringLiteral("Skalieren Sie die 1 Zeichenelemente mit dem Mausrad"));
    Settle();
    EXPECT_EQ(view.IsTaskRunning(KxDynScaleSelDialog::kTaskId), 1);

    CtrlWheel(first, 120);
    kxw::KeyState::Instance().SetDown(kxm::VK_MENU, true);
    CtrlWheel(last, 120);
    kxw::KeyState::Instance().SetDown(kxm::VK_MENU, false);
    EXPECT_NEAR(starter.started->Scale().Factor(), 1.025 * 1.05, 1e-12);
    // Copied now, because the task ends when Ctrl is let go.
    const KxPoint centre = starter.started->Scale().Centre();
    double x = 0.0;
    double y = 0.0;
    // The client point is a whole pixel, so its plan point may lie slightly off (50, 20); the
    // expected centre is therefore converted back from the pixel.
    view.ClientToPlan(last, &x, &y, 1);
    EXPECT_NEAR(centre.x, x, 1e-9);
    EXPECT_NEAR(centre.y, y, 1e-9);
    // The picture shows the preview while the sheet is unchanged.
    EXPECT_EQ(KxDrawDesc::Slots(line)[0], 40.0);

    ReleaseCtrl();
    EXPECT_EQ(view.IsTaskRunning(), 0);
    const double f = 1.025 * 1.05;
    const double* d = KxDrawDesc::Slots(line);
    // With the centre near x = 50 the ends move from 40 and 60 to about 39.24 and 60.76.
    EXPECT_NEAR(d[0], centre.x + (40.0 - centre.x) * f, 1e-9);
    EXPECT_NEAR(d[4], centre.x + (60.0 - centre.x) * f, 1e-9);
    EXPECT_NEAR(d[1], centre.y + (20.0 - centre.y) * f, 1e-9);
    EXPECT_TRUE(starter.feedback.Questions().isEmpty());
    Settle();

    ASSERT_TRUE(kxsheettest::UndoStep(*sheet));
    EXPECT_EQ(KxDrawDesc::Slots(line)[0], 40.0);
    EXPECT_EQ(KxDrawDesc::Slots(line)[4], 60.0);
}

// The first turn starts the task, the second and third cancel to a factor of 1. Letting Ctrl go
// must still end the task.
TEST_F(KxDynScaleSelDialogTest, NotchesThatCancelOutLeaveTheSheetAlone)
{
    KxWheelStarter starter;
    tagDRAWDESC* line = kxviewtest::RedLine(sheet, {{40.0, 20.0}, {60.0, 20.0}});
    sheet->SelectElement(line);
    const QPoint at = ClientOf(50.0, 20.0);
    // Drawing the line may itself have left an undo step, so the state before the wheel is the
    // reference.
    const bool couldUndo = sheet->CanUndo();
    CtrlWheel(at, 120);
    CtrlWheel(at, 120);
    CtrlWheel(at, -120);
    ReleaseCtrl();
    Settle();
    EXPECT_EQ(view.IsTaskRunning(), 0);
    EXPECT_EQ(KxDrawDesc::Slots(line)[0], 40.0);
    EXPECT_EQ(sheet->CanUndo(), couldUndo);
}
} // namespace kxwheelscaletest
