// The project window's commands start the hidden click tools under their command ids (34307 area, 34001 point
// polygon, 34000 free polygon, 34311 polar and 34309 follow distances, 34323 rounding, 34328 station and
// offset; 34002 the selection in a rectangle over the plan extent the view shows), the command of the running
// tool ends it, and a closed point polygon makes the view select the points inside it.

#include "KxDrawRegisterResources.h"
#include "KxProjectWindowTestSupport.h"

#include "clicktools/ui/KxAreaCalcDialog.h"
#include "clicktools/ui/KxAreaFreeDialog.h"
#include "clicktools/ui/KxAreaRectDialog.h"
#include "clicktools/ui/KxAreaSelDialog.h"
#include "clicktools/ui/KxDistDialog.h"
#include "clicktools/ui/KxLineArcDialog.h"
#include "clicktools/ui/KxOffsetDialog.h"
#include "coorbase/KxCoorLine.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "project/ui/KxMainView.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace
{
class KxClickToolCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterResources();
        opened = &windows.Open(QStringLiteral("a"));
        opened->doc->takeCommands = false;
        view = opened->frame.GetMainView();
        ASSERT_NE(view, nullptr);
        // The report writer of the test installation has no list templates and may find an older list file:
        // its boxes about that are answered.
        modal.onAnyBox(IDOK);
    }
    void TearDown() override
    {
        view->SetRunningTask(nullptr, 0);
        QCoreApplication::processEvents();
    }
    KxCoorBase& Project() { return opened->base; }
    void Command(unsigned id) { opened->frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }
    std::int64_t Point(const char* name) { return Project().GetPointIndex(QString::fromLatin1(name)); }

    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject* opened = nullptr;
    KxMainView* view = nullptr;
    kxw::test::ModalDriver modal;
};

template <class Tool> bool Is(KxTaskDialog* dialog)
{
    return dynamic_cast<Tool*>(dialog) != nullptr;
}
} // namespace

TEST_F(KxClickToolCommandsTest, EachCommandStartsItsHiddenToolAndEndsItAgain)
{
    const struct
    {
        unsigned command;
        bool (*is)(KxTaskDialog*);
    } cases[] = {
        {34307, Is<KxAreaCalcDialog>}, {34001, Is<KxAreaSelDialog>}, {34000, Is<KxAreaFreeDialog>},
        {34311, Is<KxDistDialog>},     {34309, Is<KxDistDialog>},    {34323, Is<KxLineArcDialog>},
        {34328, Is<KxOffsetDialog>},
    };
    // The offset tool measures against the active polyline.
    Project().ActivateLine(Project().GetLine(0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Command(c.command);
        KxTaskDialog* tool = view->GetTaskDialog();
        ASSERT_TRUE(c.is(tool));
        EXPECT_EQ(tool->GetTaskID(), c.command);
        EXPECT_EQ(tool->IsHidden(), 1);
        EXPECT_FALSE(tool->GetResult().isEmpty()) << "the prompt in the status line";
        Command(c.command);
        EXPECT_EQ(view->GetTaskDialog(), nullptr);
        QCoreApplication::processEvents();
    }
    Command(34311);
    EXPECT_EQ(static_cast<KxDistDialog*>(view->GetTaskDialog())->IsPolar(), 1);
    Command(34309);
    EXPECT_EQ(static_cast<KxDistDialog*>(view->GetTaskDialog())->IsPolar(), 0) << "one tool replaces the other";
}

TEST_F(KxClickToolCommandsTest, AClosedPointPolygonSelectsThePointsInsideIt)
{
    Command(34001);
    KxTaskDialog* tool = view->GetTaskDialog();
    ASSERT_TRUE(Is<KxAreaSelDialog>(tool));
    for (const char* name : {"1", "2", "4", "3"})
        EXPECT_EQ(tool->CatchPoint(Point(name)), 1);
    tool->OnOK();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->GetTaskDialog(), nullptr) << "the closed polygon ends the tool";
    for (const char* name : {"1", "2", "3", "4"})
        EXPECT_EQ(Project().IsSelPoint(Point(name)), 1) << name << " lies on the boundary";
    for (const char* name : {"5", "6", "A7"})
        EXPECT_EQ(Project().IsSelPoint(Point(name)), 0) << name;
}

TEST_F(KxClickToolCommandsTest, SelectionInARectangleStartsOverThePlanExtentTheViewShows)
{
    Command(34002);
    auto* task = dynamic_cast<KxAreaRectDialog*>(view->GetTaskDialog());
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), 34002u);
    EXPECT_EQ(task->GetWindowText(), QStringLiteral("Auswahl im Rechteck"));
    // The rectangle starts as the plan extent the view shows.
    const KxRect shown = view->ClientToUtmRect(view->GetWidget()->rect());
    EXPECT_NEAR(task->Entry().rect.x, shown.left, 1e-6);
    EXPECT_NEAR(task->Entry().rect.y, shown.bottom, 1e-6);
    EXPECT_NEAR(task->Entry().rect.width, shown.Width(), 1e-6);
    EXPECT_NEAR(task->Entry().rect.height, shown.Height(), 1e-6);
}
