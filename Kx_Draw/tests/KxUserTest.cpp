#include "coorbase/KxUser.h"

#include "KxRecordingUser.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxCmdUI.h"
#include "platform/KxWnd.h"

#include <gtest/gtest.h>

namespace
{
/// Installs the recording extension for one test.
class KxUserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxRecordingUser::Calls().clear();
        previous = KxUser::Install(&KxRecordingUser::Make);
    }
    void TearDown() override { KxUser::Install(previous); }

    KxUser::Maker previous = nullptr;
};
} // namespace

// The project makes its extension once, with itself; the menu is built from count, ids and texts in index
// order (an id outside 15001 to 15099 is left out), then the project's object answers the update and runs the
// task on the view; temporary objects without a project answer the texts for the task bar.
TEST_F(KxUserTest, CallsOfProjectFrameMainViewAndTaskBarInOrder)
{
    {
        KxCoorBase project;
        KxUser* user = project.GetUser(1);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->GetProject(), &project);
        EXPECT_EQ(project.GetUser(1), user);

        const auto tasks = user->ListTasks();
        ASSERT_EQ(tasks.size(), 3u);
        EXPECT_EQ(tasks[2], (std::pair<unsigned, QString>(15099, QStringLiteral("Aufgabe 99"))));

        kxw::ItemCmdUI ui;
        user->UpdateTaskUI(15002, &ui);
        kxw::Wnd view;
        EXPECT_EQ(user->ExecuteTask(15002, &view), nullptr);

        std::unique_ptr<KxUser> temporary = KxUser::Create(nullptr);
        EXPECT_EQ(temporary->GetProject(), nullptr);
        EXPECT_EQ(temporary->GetTaskHelpText(15001), QStringLiteral("Hilfe 1"));
    }
    EXPECT_EQ(KxRecordingUser::Calls(),
              (QStringList{"Create project", "GetTaskCount", "GetTaskID 0", "GetTaskMenuText 15001", "GetTaskID 1",
                           "GetTaskMenuText 15002", "GetTaskID 2", "GetTaskMenuText 15099", "GetTaskID 3",
                           "UpdateTaskUI 15002 ui", "ExecuteTask 15002 view", "Create null", "GetTaskHelpText 15001",
                           "Destroy", "Destroy"}));
}

// Without an installed library the project has no extension and a temporary object offers no tasks.
TEST(KxUserDefaultTest, NoLibraryNoTasks)
{
    KxCoorBase project;
    EXPECT_EQ(project.GetUser(1), nullptr);
    std::unique_ptr<KxUser> temporary = KxUser::Create(&project);
    EXPECT_EQ(temporary->GetTaskCount(), 0);
    EXPECT_TRUE(temporary->ListTasks().empty());
    EXPECT_EQ(KxUser::IsUserTask(15000), 0);
    EXPECT_EQ(KxUser::IsUserTask(15001), 1);
    EXPECT_EQ(KxUser::IsUserTask(15099), 1);
    EXPECT_EQ(KxUser::IsUserTask(15100), 0);
}
