// KxSheetTasks and the plan view's handling of its commands: the table is ordered, the commands are enabled only
// with a shown sheet, a command starts its task under its id, a click tool's command ends its own running tool and
// shows it checked meanwhile, and another task's command replaces a visible running one once the user agrees.

#include "engine/ui/KxSheetTasks.h"

#include "KxDrawViewTestSupport.h"
#include "engine/ui/KxDrawDialog.h"
#include "engine/ui/KxRightView.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxCmdUI.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <algorithm>

namespace kxsheettaskstest
{
class KxSheetTasksTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        view.SetElementFeedback(&feedback);
    }
    void TearDown() override
    {
        EndTask();
        view.SetElementFeedback(nullptr);
        KxPlanViewTest::TearDown();
    }
    void EndTask()
    {
        if (auto* task = dynamic_cast<KxDrawDialog*>(view.GetTaskDialog())) task->OnCancel();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    kxw::TestCmdUI Update(unsigned command)
    {
        kxw::TestCmdUI ui;
        ui.m_nID = command;
        view.OnCmdMsg(command, kxw::CN_UPDATE_COMMAND_UI, &ui);
        return ui;
    }
    void Run(unsigned command)
    {
        view.OnCmdMsg(command, kxw::CN_COMMAND);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    unsigned RunningTask() const { return view.GetTaskDialog() ? view.GetTaskDialog()->GetTaskID() : 0; }

    KxRecordingFeedback feedback;
};

TEST(KxSheetTasksTable, CommandsAscendOnceEachAndAreFound)
{
    const std::vector<unsigned> commands = KxSheetTasks::Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_TRUE(std::adjacent_find(commands.begin(), commands.end(), std::greater_equal<>()) == commands.end());
    for (const unsigned command : commands)
        EXPECT_NE(KxSheetTasks::Find(command), nullptr) << command;
    EXPECT_EQ(KxSheetTasks::Find(33064), nullptr);
    EXPECT_EQ(KxSheetTasks::Start(33059, KxSheetTaskCall{}), nullptr);
}

TEST_F(KxSheetTasksTest, CommandsAreEnabledOnlyWithAShownSheet)
{
    OpenView(nullptr);
    EXPECT_FALSE(Update(33059).enabled);
    view.SetSheet(AddSheet(QStringLiteral("A")));
    EXPECT_TRUE(Update(33059).enabled);
    kxw::CmdHandlerInfo info;
    EXPECT_TRUE(view.OnCmdMsg(33059, kxw::CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.target, &view);
    EXPECT_EQ(RunningTask(), 0u);
    EXPECT_FALSE(view.OnCmdMsg(33064 + 100000, kxw::CN_UPDATE_COMMAND_UI, nullptr));
}

TEST_F(KxSheetTasksTest, AnotherCommandReplacesAVisibleTaskOnlyWhenTheUserAgrees)
{
    OpenView(AddSheet(QStringLiteral("A")));
    Run(33059);
    EXPECT_EQ(RunningTask(), 33059u);
    feedback.AnswerNext(2);
    Run(33060);
    EXPECT_EQ(RunningTask(), 33059u);
    feedback.AnswerNext(1);
    Run(33060);
    EXPECT_EQ(RunningTask(), 33060u);
    EXPECT_EQ(feedback.Messages().size(), 2);
}

TEST_F(KxSheetTasksTest, AClickToolIsCheckedWhileItRunsAndItsCommandEndsIt)
{
    OpenView(AddSheet(QStringLiteral("A")));
    for (const unsigned tool : {33022u, 33098u}) {
        Run(tool);
        EXPECT_EQ(RunningTask(), tool);
        EXPECT_EQ(Update(tool).check, 1);
        Run(tool);
        EXPECT_EQ(RunningTask(), 0u) << tool;
        EXPECT_EQ(Update(tool).check, 0);
    }
}
} // namespace kxsheettaskstest
