// The autosave timer: its tick backs up at once while nothing runs, and waits for the idle pass after a command,
// a message box or a computation that was running when it fired.

#include "OrtelaTestSupport.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "platform/KxModalLoop.h"
#include "testsupport/KxManualClock.h"

#include <gtest/gtest.h>

namespace
{
using ortelatest::TestOrtela;

/// Answers every message box after running the test's action inside it.
class AutoSaveBoxHook : public kxw::ModalHook
{
public:
    explicit AutoSaveBoxHook(std::function<void()> inside) : m_inside(std::move(inside)) {}
    void runDialog(kxw::ModalSession& session) override { session.end(2); }
    std::optional<std::int64_t> messageBox(kxw::MessageBoxRecord&) override
    {
        m_inside();
        return 1;
    }
    std::optional<int> popupMenu(kxw::PopupMenuRecord&) override { return 0; }
    std::optional<bool> fileDialog(kxw::FileDialogRecord&) override { return false; }

private:
    std::function<void()> m_inside;
};

/// A started program whose autosave period is one minute, on a manual clock.
struct AutoSaveProgram
{
    AutoSaveProgram()
    {
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        app.SetUserKey(QStringLiteral("AutoSaveDialog"), QStringLiteral("PERIOD"), 1);
        started = app.InitInstance({});
    }
    kxw::ManualClock clock;
    ortelatest::TempDataHome data;
    TestOrtela app;
    bool started = false;
};
} // namespace

TEST(OrtelaAutoSaveTest, TimerBacksUpEveryPeriod)
{
    AutoSaveProgram program;
    ASSERT_TRUE(program.started);
    program.clock.Advance(59999);
    EXPECT_EQ(program.app.backups, 0);
    program.clock.Advance(1);
    EXPECT_EQ(program.app.backups, 1);
    program.clock.Advance(2 * 60000);
    EXPECT_EQ(program.app.backups, 3);
}

TEST(OrtelaAutoSaveTest, RunningCommandDefersTheBackupToTheIdlePass)
{
    AutoSaveProgram program;
    ASSERT_TRUE(program.started);
    TestOrtela& app = program.app;
    app.BeginBusy();
    app.BeginBusy();  // a command started from another
    program.clock.Advance(60000);
    EXPECT_EQ(app.backups, 0);
    EXPECT_TRUE(app.IsAutoSavePending());
    app.EndBusy();
    app.KickIdle();
    EXPECT_EQ(app.backups, 0) << "the outer command still runs";
    app.EndBusy();
    app.KickIdle();
    EXPECT_EQ(app.backups, 1);
    EXPECT_FALSE(app.IsAutoSavePending());
    app.KickIdle();
    EXPECT_EQ(app.backups, 1) << "one tick, one backup";
}

TEST(OrtelaAutoSaveTest, MessageBoxAndComputationDeferTheBackup)
{
    AutoSaveProgram program;
    ASSERT_TRUE(program.started);
    TestOrtela& app = program.app;
    AutoSaveBoxHook hook([&] { program.clock.Advance(60000); });
    kxw::ModalHook* previous = kxw::ModalLoop::SetHook(&hook);
    kxw::ModalLoop::Query(QStringLiteral("Test"), 0, 0, 0, QStringLiteral("Weiter?|&Ja|&Nein"));
    kxw::ModalLoop::SetHook(previous);
    EXPECT_EQ(app.backups, 0) << "the tick inside the box waits";
    app.KickIdle();
    EXPECT_EQ(app.backups, 1);

    CMainFrame& frame = *app.GetMainFrameWnd();
    ASSERT_EQ(frame.StartProcess(0, 0), 1);
    program.clock.Advance(60000);
    EXPECT_EQ(app.backups, 1) << "a computation shows its progress";
    frame.EndProcess();
    app.KickIdle();
    EXPECT_EQ(app.backups, 2);
}
