// The ellipse task on a plan view: a typed major semi-axis below the minor one lowers the minor one and proposes
// the angle step; OK appends the polyline of 73 vertices in one undo step; a minor semi-axis typed above the major
// one is refused on OK with its message; the three clicks give centre, major axis with its direction and minor
// axis, the first zeroing both semi-axes and the minor one showing 1 % of the major one while it follows.

#include "elements/ui/KxNewEllipsDialog.h"

#include "KxDrawViewTestSupport.h"
#include "KxProjectTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <vector>

namespace kxellipsedialogtest
{
using D = KxNewEllipsDialog;
using kxviewtest::KxPlanViewTest;

class KxEllipseDialogTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        settings.Reset();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        sheet = AddSheet(QStringLiteral("Lageplan"));
        OpenView(sheet);
    }
    void TearDown() override
    {
        view.m_pTaskDialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        app.SetMainWnd(nullptr);
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    D* Start()
    {
        view.m_pTaskDialog = D::Start(&view, sheet, 5.0, 6.0, feedback);
        auto* task = dynamic_cast<D*>(view.m_pTaskDialog.get());
        if (task && !task->IsDlgButtonChecked(KxDrawDialog::kPlanCorCheck))
            kxw::test::UiProbe(task).click(KxDrawDialog::kPlanCorCheck);
        return task;
    }

    KxStoredSettings settings{QStringLiteral("NewEllipseDialog"),
                              {{"X1", "5"},
                               {"Y1", "6"},
                               {"R1", "1"},
                               {"R2", "0.5"},
                               {"ANGLE", "0"},
                               {"ANGLE1", "0"},
                               {"ANGLE2", "360"},
                               {"STYLE", ""},
                               {"LFACT", "1.00"}},
                              {{"PLANCOR", 1}}};
    KxProjectTestApp app;
    kxw::Wnd mainWindow;
    KxRecordingFeedback feedback;
    KxDrawSheet* sheet = nullptr;
};

TEST_F(KxEllipseDialogTest, MajorAxisLowersTheMinorOneAndProposesTheStep)
{
    D* task = Start();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), D::kTaskId);
    kxw::test::UiProbe probe(task);
    probe.type(D::kMinor, QStringLiteral("0.5"));
    probe.type(D::kMajor, QStringLiteral("0.3"));
    EXPECT_DOUBLE_EQ(probe.text(D::kMinor).toDouble(), 0.3);
    probe.type(D::kMajor, QStringLiteral("8"));
    EXPECT_EQ(probe.text(D::kStepField), QStringLiteral("5.730"));
    EXPECT_DOUBLE_EQ(probe.text(D::kMinor).toDouble(), 0.3);
}

TEST_F(KxEllipseDialogTest, OkAppendsThePolylineInOneUndoStep)
{
    D* task = Start();
    ASSERT_NE(task, nullptr);
    kxw::test::UiProbe probe(task);
    probe.type(D::kMajor, QStringLiteral("10"));
    probe.type(D::kMinor, QStringLiteral("4"));
    probe.type(D::kStepField, QStringLiteral("5"));
    ASSERT_NE(task->GetWorkingElement(), nullptr);
    tagDRAWDESC* last = sheet->GetLastElement();
    const std::int64_t undo = sheet->GetUndoEventCount();
    task->OnOK();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(view.m_pTaskDialog, nullptr);
    tagDRAWDESC* made = sheet->GetLastElement();
    ASSERT_NE(made, last);
    std::vector<tagPOLYVERTEX> v;
    KxDrawBase::GetVerticesOfPolyline(made, v, 1);
    ASSERT_EQ(v.size(), 73u);
    EXPECT_NEAR(v.front().x, 15.0, 1e-9);
    EXPECT_NEAR(v.front().y, 6.0, 1e-9);
    for (const tagPOLYVERTEX& p : v)
        EXPECT_NEAR(((p.x - 5) / 10) * ((p.x - 5) / 10) + ((p.y - 6) / 4) * ((p.y - 6) / 4), 1.0, 1e-12);
    EXPECT_EQ(sheet->GetUndoEventCount(), undo + 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxEllipseDialogTest, MinorAboveMajorIsRefusedOnOk)
{
    D* task = Start();
    ASSERT_NE(task, nullptr);
    kxw::test::UiProbe probe(task);
    probe.type(D::kMajor, QStringLiteral("2"));
    probe.type(D::kMinor, QStringLiteral("3"));
    EXPECT_EQ(task->GetWorkingElement(), nullptr);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    tagDRAWDESC* last = sheet->GetLastElement();
    task->OnOK();
    EXPECT_EQ(view.m_pTaskDialog.get(), task);
    EXPECT_EQ(sheet->GetLastElement(), last);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().front(),
              QString::fromUtf8("Der große Halbmesser muss mindestens so groß wie der kleine Halbmesser sein."));
}

TEST_F(KxEllipseDialogTest, ThreeClicksGiveCentreAxesAndDirection)
{
    D* task = Start();
    ASSERT_NE(task, nullptr);
    kxw::test::UiProbe probe(task);
    ASSERT_EQ(task->GetClickState(), 0);
    task->CatchCoords(10.0, 10.0, 0.1, 1, nullptr, 0.0, nullptr);
    task->CatchCoords(10.0, 10.0, 0.1, 2, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetClickCount(), 1);
    EXPECT_DOUBLE_EQ(probe.text(D::kMajor).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(probe.text(KxDrawDialog::kCurXField).toDouble(), 10.0);
    task->CatchCoords(10.0, 14.0, 0.1, 0, nullptr, 0.0, nullptr);
    EXPECT_DOUBLE_EQ(probe.text(D::kMajor).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(probe.text(D::kMinor).toDouble(), 0.04);
    EXPECT_DOUBLE_EQ(probe.text(D::kDirection).toDouble(), 90.0);
    task->CatchCoords(10.0, 14.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetClickCount(), 2);
    task->CatchCoords(8.5, 12.0, 0.1, 1, nullptr, 0.0, nullptr);
    EXPECT_EQ(task->GetClickCount(), 3);
    EXPECT_DOUBLE_EQ(probe.text(D::kMinor).toDouble(), 1.5);
    ASSERT_NE(task->GetWorkingElement(), nullptr);
}
} // namespace kxellipsedialogtest
