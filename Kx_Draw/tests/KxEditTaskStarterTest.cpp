// The project window's commands start the editing tasks through the installed starter: a new line and the active
// line (at its vertex nearest to the click) in the line editing task, the point edit task for the active point or
// a new one; without an active line the line edit starts nothing; division and joining start their click tools.

#include "KxDrawRegisterResources.h"
#include "KxProjectWindowTestSupport.h"

#include "clicktools/ui/KxLineAddDialog.h"
#include "clicktools/ui/KxLineDivDialog.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "polytasks/ui/KxEditPolyDialog.h"
#include "polytasks/ui/KxEditTaskStarter.h"
#include "project/KxCoorContextMenu.h"
#include "project/ui/KxMainView.h"
#include "ptedit/ui/KxEditPointDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

namespace kxedittaskstartertest
{
// Opens one project in its window and reaches the tasks in two ways: through menu commands sent to
// the frame, or by calling the installed starter directly. Either way the result is read from the
// view's current task dialog.
class KxEditTaskStarterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installs the task starter that KxCoorTaskStarter::Get returns, so it must precede any
        // command.
        KxDrawRegisterResources();
        opened = &windows.Open(QStringLiteral("a"));
        opened->doc->takeCommands = false;
        view = opened->frame.GetMainView();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        // Ends the task a test left running while the window and project still exist; the dialog
        // works on both.
        view->SetRunningTask(nullptr, 0);
        QCoreApplication::processEvents();
    }
    KxCoorBase& Project() { return opened->base; }
    // The command is handled before SendMessage returns, so tests can look at the task dialog
    // straight away.
    void Command(unsigned id) { opened->frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }
    // Null both when no task runs and when the running one is of another type.
    KxEditPolyDialog* LineTask() const { return dynamic_cast<KxEditPolyDialog*>(view->GetTaskDialog()); }
    // Points are addressed by name because activation works with indices, which need not match the
    // names.
    std::int64_t Point(const char* name) { return Project().GetPointIndex(QString::fromLatin1(name)); }

    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject* opened = nullptr;
    KxMainView* view = nullptr;
    kxw::test::ModalDriver modal;
};
} // namespace kxedittaskstartertest

using namespace kxedittaskstartertest;

TEST_F(KxEditTaskStarterTest, NewLineStartsTheLineTaskWithoutALine)
{
    ASSERT_NE(KxCoorTaskStarter::Get(), nullptr) << "installed with the library's resources";
    Command(KxEditTaskStarter::kNewLineTask);
    KxEditPolyDialog* task = LineTask();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), KxEditTaskStarter::kNewLineTask);
    EXPECT_EQ(task->GetPointList()->GetItemCount(), 1) << "only the entry row";
    EXPECT_EQ(Project().IsLocked(), 1) << "the task holds the project";
    EXPECT_TRUE(modal.boxes().empty());
}

TEST_F(KxEditTaskStarterTest, EditStartsOnTheActiveLineAtTheVertexNearestToTheClick)
{
    KxCoorLine* l2 = Project().GetLine(Project().GetLineIndex(QStringLiteral("L2")));
    // The edit takes no line as argument but works on the project's active one, so this has to
    // come first.
    Project().ActivateLine(l2);
    // L2 runs over 1 (1000, 2000), 2 (1010, 2000) and 4 (1010, 2010); the click lies nearest to 2.
    ASSERT_EQ(KxCoorTaskStarter::Get()->EditPolyline(*view, 0, 1009.0, 2002.0, 1), 1);
    KxEditPolyDialog* task = LineTask();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetTaskID(), KxEditTaskStarter::kEditLineTask);
    // From the click at (1009, 2002) it is about 9.2 to point 1, 2.2 to point 2 and 8.1 to point
    // 4, so point 2 becomes the active one.
    EXPECT_EQ(Project().GetActivePoint(), Point("2"));
    // Rows count from 0, so the second vertex of the line is row 1.
    EXPECT_EQ(task->GetPointList()->GetCurSel(), 1) << "the list opens on that vertex";
    EXPECT_EQ(task->GetLineName(), QStringLiteral("L2"));
}

TEST_F(KxEditTaskStarterTest, WithoutAnActiveLineTheLineEditStartsNothing)
{
    // Makes a point active and no line, so the refusal cannot be put down to an empty selection.
    Project().ActivatePoint(Point("1"));
    EXPECT_EQ(KxCoorTaskStarter::Get()->EditPolyline(*view, 0, 1000.0, 2000.0, 1), 0);
    EXPECT_EQ(view->GetTaskDialog(), nullptr);
    // The menu route must refuse as well; no task is running at this stage, so a dialog found
    // afterwards could only come from this command.
    Command(KxEditTaskStarter::kEditLineTask);
    EXPECT_EQ(view->GetTaskDialog(), nullptr);
}

TEST_F(KxEditTaskStarterTest, ThePointCommandsStartThePointEditTask)
{
    Project().ActivatePoint(Point("4"));
    ASSERT_EQ(KxCoorTaskStarter::Get()->EditPoint(*view, 0, 0.0, 0.0, 0, nullptr), 1);
    auto* edit = dynamic_cast<KxEditPointDialog*>(view->GetTaskDialog());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetTaskID(), KxEditTaskStarter::kEditPointTask);

    // Ends the first task, otherwise the cast below could find the old dialog and pass without the
    // command having started anything.
    view->SetRunningTask(nullptr, 0);
    Command(KxEditTaskStarter::kEditPointTask);
    auto* entry = dynamic_cast<KxEditPointDialog*>(view->GetTaskDialog());
    ASSERT_NE(entry, nullptr) << "a new point";
    EXPECT_EQ(entry->GetTaskID(), KxEditTaskStarter::kEditPointTask);
}

TEST_F(KxEditTaskStarterTest, DivisionAndJoiningStartTheirClickToolsAndTheAlignmentEditorIsNotThere)
{
    const KxCoorTaskStarter* starter = KxCoorTaskStarter::Get();
    EXPECT_EQ(starter->Offers(KxCoorContextMenu::kNewAxis), 0);
    // Dividing and joining both work on a line, so one is active before their commands are sent.
    Project().ActivateLine(Project().GetLine(0));
    const struct
    {
        unsigned command;
        // Each case brings its own type test; the lambdas capture nothing and therefore convert to
        // plain function pointers.
        bool (*is)(KxTaskDialog*);
    } cases[] = {
        {KxCoorContextMenu::kDivideLine, [](KxTaskDialog* d) { return dynamic_cast<KxLineDivDialog*>(d) != nullptr; }},
        {KxCoorContextMenu::kJoinLine, [](KxTaskDialog* d) { return dynamic_cast<KxLineAddDialog*>(d) != nullptr; }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(starter->Offers(c.command), 1) << c.command;
        Command(c.command);
        // Also fails when no task was started, since the cast of a null dialog gives null; that
        // protects the GetTaskID call below.
        ASSERT_TRUE(c.is(view->GetTaskDialog())) << c.command;
        EXPECT_EQ(view->GetTaskDialog()->GetTaskID(), c.command);
        // Sending the same command again ends the tool, which also leaves the view free for the
        // next case.
        Command(c.command);
        EXPECT_EQ(view->GetTaskDialog(), nullptr) << "the command of the running tool ends it";
    }
    EXPECT_TRUE(modal.boxes().empty());
}
