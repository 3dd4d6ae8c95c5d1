// Tests of the persistent MDI main frame and its status bar: placement kept on the screen and
// restored, the autosave timer, the progress display with its break keys, closing while a
// computation runs, and the delayed progress.

#include "framework/ui/KxHelp.h"
#include "framework/ui/KxMDIChildWnd.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxWaitPane.h"
#include "KxTestInstallation.h"
#include "platform/KxCtrl.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kxw;
using kxtest::ReadAll;

namespace
{
const QString kCloseWarning = QStringLiteral("Ein Prozess läuft noch");
const QString kAbortQuestion = QStringLiteral("Soll der Prozess abgebrochen werden?");

/// An application with a user folder, a screen of 1600 x 1000 and a frame with a two-pane status bar.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen.SetMonitors({QRect(0, 0, 1600, 1000)});
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
        userFile = temp.path() + QStringLiteral("/usr/KxUser.INI");
    }
    /// A frame with a shown status bar of two panes.
    std::unique_ptr<KxPersMDIFrame> MakeFrame()
    {
        auto frame = std::make_unique<KxPersMDIFrame>();
        EXPECT_TRUE(frame->CreateFrame(QStringLiteral("Test")));
        auto* bar = new KxStatusBar;
        EXPECT_TRUE(bar->CreateBar(frame.get(), frame->GetMainWindow(), 2));
        frame->SetStatusBar(bar);
        app.SetMainWnd(frame.get());
        frame->ShowWindow(kxm::SW_SHOW);
        QCoreApplication::processEvents();
        return frame;
    }
    static ProgressCtrl* Bar(KxPersMDIFrame& frame)
    {
        return dynamic_cast<ProgressCtrl*>(frame.GetStatusBar()->GetDlgItem(KxPersMDIFrame::kProgressId));
    }
    static KxWaitPane* OpenWaitPane()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* pane = dynamic_cast<KxWaitPane*>(Wnd::FromWidget(widget)); pane && pane->IsWindow())
                return pane;
        return nullptr;
    }

    FakeScreenInfo screen;
    QTemporaryDir temp;
    KxWinApp app;
    QString userFile;
};
} // namespace

TEST(KxPersMDIFramePlacement, KeptOnTheVirtualScreenWithAMinimumSize)
{
    const QRect screen(-1280, 0, 2880, 1024);  // two monitors, the second left of the primary
    const struct
    {
        int left, top, right, bottom;
        QRect expected;
    } cases[] = {
        {-1300, 20, -300, 720, {-1280, 20, 1000, 700}},  // more than 10 px left of the screen
        {-1285, 20, -285, 720, {-1285, 20, 1000, 700}},  // 5 px left: kept
        {100, -50, 300, 50, {100, 0, 500, 300}},         // 200 x 100 becomes 500 x 300, top on the screen
        {3000, 2000, 3800, 2600, {1500, 924, 800, 600}}, // beyond the right and bottom ends
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxPersMDIFrame::PlacementRect(c.left, c.top, c.right, c.bottom, screen), c.expected)
            << c.left << "," << c.top;
}

TEST_F(FrameTest, FirstStartMaximizedThenTheSavedPlacementReturns)
{
    {
        auto frame = MakeFrame();
        QMainWindow* window = frame->GetMainWindow();
        EXPECT_TRUE(window->isMaximized());  // nothing stored: maximized, 10, 10, 9/10 of the screen
        window->showNormal();
        window->setGeometry(QRect(120, 80, 700, 450));
        frame->SaveState();
    }
    const QByteArray file = ReadAll(userFile);
    const QByteArray section = "[" + app.GetAppName().toUtf8() + "-MDI-Frame]";
    ASSERT_GE(file.indexOf(section), 0) << file.constData();
    for (const char* line : {"LEFT=120\r\n", "TOP=80\r\n", "RIGHT=820\r\n", "BOTTOM=530\r\n", "MAXIMI=0\r\n"})
        EXPECT_GT(file.indexOf(line), file.indexOf(section)) << line;

    auto frame = MakeFrame();
    EXPECT_FALSE(frame->GetMainWindow()->isMaximized());
    EXPECT_EQ(frame->GetMainWindow()->geometry(), QRect(120, 80, 700, 450));
}

TEST_F(FrameTest, MinimizedFrameRestoresAsItWasBefore)
{
    for (const bool maximized : {true, false}) {
        {
            auto frame = MakeFrame();
            const Qt::WindowStates before = maximized ? Qt::WindowMaximized : Qt::WindowNoState;
            frame->GetMainWindow()->setWindowState(before | Qt::WindowMinimized);
            frame->SaveState();
        }
        auto frame = MakeFrame();
        EXPECT_EQ(frame->GetMainWindow()->isMaximized(), maximized);
    }
}

TEST_F(FrameTest, BackupTimerPeriodInMinutes)
{
    auto frame = MakeFrame();
    frame->SetBackupTimer(30);
    EXPECT_EQ(frame->Timers().Period(KxPersMDIFrame::kBackupTimer), 1800000u);
    frame->SetBackupTimer(5);
    EXPECT_EQ(frame->Timers().Period(KxPersMDIFrame::kBackupTimer), 300000u);
    for (const int off : {0, -3}) {
        frame->SetBackupTimer(30);
        frame->SetBackupTimer(off);
        EXPECT_FALSE(frame->Timers().HasTimer(KxPersMDIFrame::kBackupTimer)) << off;
    }
}

TEST_F(FrameTest, StatusBarLockKeepsTheComputationText)
{
    auto frame = MakeFrame();
    KxStatusBar* bar = frame->GetStatusBar();
    EXPECT_EQ(bar->SetPaneText(0, QStringLiteral("Punkte rechnen")), 1);
    bar->SetWindowText(QStringLiteral("Öffnet ein Projekt"));  // a menu prompt
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("Punkte rechnen"));
    EXPECT_EQ(bar->SetPaneText(0, QString()), 1);  // unlocks only
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("Punkte rechnen"));
    bar->SetWindowText(QStringLiteral("Öffnet ein Projekt"));
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("Öffnet ein Projekt"));
    EXPECT_EQ(bar->SetPaneText(1, QStringLiteral("NUM")), 1);
    EXPECT_EQ(bar->IsLocked(), 0);
    EXPECT_EQ(bar->SetPaneText(5, QStringLiteral("x")), 0);
}

TEST_F(FrameTest, ProgressInTheStatusBarUntilEndProcess)
{
    auto frame = MakeFrame();
    ASSERT_EQ(frame->StartProcess(0, 0), 1);
    ProgressCtrl* progress = Bar(*frame);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(frame->StartProcess(0, 0), 1);  // a second start keeps the display
    EXPECT_EQ(Bar(*frame), progress);
    EXPECT_EQ(frame->ShowProcess(42.5), 1);
    EXPECT_EQ(progress->GetPos(), 43);
    EXPECT_EQ(OpenWaitPane(), nullptr);

    frame->EndProcess();
    EXPECT_EQ(Bar(*frame), nullptr);
    EXPECT_EQ(frame->IsProcessRunning(), 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame->GetStatusBar()->GetPaneText(0), QStringLiteral("Bereit"));  // the idle prompt again
}

TEST_F(FrameTest, WaitPaneWhenTheStatusBarCannotTakeTheBar)
{
    auto frame = MakeFrame();
    frame->GetStatusBar()->ShowWindow(kxm::SW_HIDE);
    ASSERT_EQ(frame->StartProcess(0, 0), 1);
    EXPECT_EQ(Bar(*frame), nullptr);
    EXPECT_NE(OpenWaitPane(), nullptr);
    frame->EndProcess();
    EXPECT_EQ(OpenWaitPane(), nullptr);
}

TEST_F(FrameTest, EscapeAsksBeforeTheComputationBreaks)
{
    test::ModalDriver modal;
    auto frame = MakeFrame();
    frame->StartProcess(0, 0);
    modal.onBox(kAbortQuestion, -2);  // "&Nein": go on
    KeyState::Instance().Press(kxm::VK_ESCAPE);
    EXPECT_EQ(frame->ShowProcess(10), 1);
    modal.onBox(kAbortQuestion, 1);   // "&Ja": stop
    KeyState::Instance().Press(kxm::VK_PAUSE);
    EXPECT_EQ(frame->ShowProcess(20), 0);
    EXPECT_EQ(modal.boxes().size(), 2);
    frame->EndProcess();
}

// Escape pressed before the computation started (closing a box, say) is no request to break it.
TEST_F(FrameTest, BreakKeysPressedBeforeTheStartAreForgotten)
{
    test::ModalDriver modal;
    auto frame = MakeFrame();
    KeyState::Instance().Press(kxm::VK_ESCAPE);
    KeyState::Instance().Press(kxm::VK_PAUSE);
    frame->StartProcess(0, 0);
    EXPECT_EQ(frame->ShowProcess(10), 1);
    EXPECT_TRUE(modal.boxes().isEmpty());
    frame->EndProcess();
}

TEST_F(FrameTest, ClosingWhileAComputationRunsWaitsForItsEnd)
{
    test::ModalDriver modal;
    auto frame = MakeFrame();
    frame->StartProcess(0, 0);
    for (const std::int64_t keep : {std::int64_t(1), std::int64_t(2)}) {  // "&Nein" or the box closed
        modal.onBoxContaining(kCloseWarning, keep);
        frame->SendMessage(kxm::WM_CLOSE);
        EXPECT_TRUE(frame->IsWindow());
        EXPECT_EQ(frame->ShowProcess(30), 1);
    }
    EXPECT_EQ(ReadAll(userFile), QByteArray("<missing>"));

    modal.onBoxContaining(kCloseWarning, -2);  // " &Ja doch"
    frame->SendMessage(kxm::WM_CLOSE);
    EXPECT_TRUE(frame->IsWindow());            // not under the running computation
    EXPECT_EQ(frame->ShowProcess(40), 0);      // the computation breaks
    EXPECT_NE(ReadAll(userFile).indexOf("MAXIMI="), -1);
    frame->EndProcess();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(frame->IsWindow());           // closed after the computation ended
    EXPECT_EQ(modal.boxes().size(), 3);
}

TEST_F(FrameTest, ClosingInPreviewNeitherAsksNorSaves)
{
    test::ModalDriver modal;
    auto frame = MakeFrame();
    frame->StartProcess(0, 0);
    frame->SetToPreview(1);
    frame->SendMessage(kxm::WM_CLOSE);
    EXPECT_FALSE(frame->IsWindow());
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_EQ(ReadAll(userFile), QByteArray("<missing>"));
}

TEST_F(FrameTest, DelayedProgressAppearsLateAndRunsEndlessly)
{
    ManualClock clock;
    auto frame = MakeFrame();
    frame->StartProcessDelayed(0.5);
    EXPECT_EQ(frame->ShowProcessDelayed(), 1);
    clock.Advance(500);
    EXPECT_EQ(frame->ShowProcessDelayed(), 1);
    EXPECT_EQ(Bar(*frame), nullptr);  // not more than the delay yet
    clock.Advance(1);
    EXPECT_EQ(frame->ShowProcessDelayed(), 1);
    ProgressCtrl* progress = Bar(*frame);
    ASSERT_NE(progress, nullptr);

    QList<int> positions;  // the bar moves once per 1002 calls
    for (int step = 0; step < 78; ++step) {
        for (int call = 0; call < 1002; ++call)
            ASSERT_EQ(frame->ShowProcessDelayed(), 1);
        positions.append(progress->GetPos());
    }
    ASSERT_EQ(positions.size(), 78);
    EXPECT_EQ(positions.first(), 25);
    EXPECT_EQ(positions.at(75), 100);
    EXPECT_EQ(positions.at(76), 0);
    EXPECT_EQ(positions.at(77), 1);

    KeyState::Instance().Press(kxm::VK_ESCAPE);  // breaks at the next bar step, without asking
    int result = 1;
    for (int call = 0; call < 1002 && result; ++call)
        result = frame->ShowProcessDelayed();
    EXPECT_EQ(result, 0);
    frame->EndProcess();
}

// Drawing loops call the delayed progress per element, also where nobody armed it; a display started there
// would never be ended and the frame would count a computation as running until the program ends.
TEST_F(FrameTest, DelayedProgressShowsNothingUnlessArmed)
{
    ManualClock clock;
    auto frame = MakeFrame();
    clock.Advance(5000);
    EXPECT_EQ(frame->ShowProcessDelayed(), 1);
    EXPECT_EQ(Bar(*frame), nullptr);
    EXPECT_FALSE(frame->IsProcessRunning());

    frame->StartProcessDelayed(0.5);  // a short loop ends before its delay
    EXPECT_EQ(frame->ShowProcessDelayed(), 1);
    frame->EndProcess();
    clock.Advance(1000);
    EXPECT_EQ(frame->ShowProcessDelayed(), 1);
    EXPECT_EQ(Bar(*frame), nullptr);
    EXPECT_FALSE(frame->IsProcessRunning());
}

TEST_F(FrameTest, HelpCommandsOpenTheHelpAtTheFramesTopic)
{
    const QString help = temp.path() + QStringLiteral("/prog/") + KxHelp::HelpName();
    kxtest::WriteFile(help, "<p id=\"310\">Rahmen</p><p id=\"320\">Projekt</p>");
    QList<QUrl> opened;
    const KxHelp::Opener previous = KxHelp::SetOpener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    auto frame = MakeFrame();
    frame->SetHelpID(310);
    frame->SendMessage(kxm::WM_COMMAND, MakeWParam(KxPersMDIFrame::kHelpCommand, 0));
    frame->SendMessage(kxm::WM_COMMAND, MakeWParam(KxPersMDIFrame::kHelpTotalCommand, 0));
    KxMDIChildWnd child;  // an active child with a topic of its own wins
    ASSERT_TRUE(child.CreateChild(frame.get(), new QWidget, QStringLiteral("Projekt")));
    child.SetHelpID(320);
    frame->GetMdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child.GetWidget()));
    frame->SendMessage(kxm::WM_COMMAND, MakeWParam(KxPersMDIFrame::kHelpCommand, 0));
    child.SetHelpID(0);  // without one: the frame's
    frame->SendMessage(kxm::WM_COMMAND, MakeWParam(KxPersMDIFrame::kHelpCommand, 0));
    KxHelp::SetOpener(previous);
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened.at(0).fragment(), QStringLiteral("310"));
    EXPECT_EQ(opened.at(0).toLocalFile(), help);
    EXPECT_TRUE(opened.at(1).fragment().isEmpty());
    EXPECT_EQ(opened.at(2).fragment(), QStringLiteral("320"));
    EXPECT_EQ(opened.at(3).fragment(), QStringLiteral("310"));
}

TEST_F(FrameTest, CommandsReachTheCurrentChildWhileAnotherWindowIsActive)
{
    const QString help = temp.path() + QStringLiteral("/prog/") + KxHelp::HelpName();
    kxtest::WriteFile(help, "<p id=\"310\">Rahmen</p><p id=\"320\">Projekt</p>");
    QList<QUrl> opened;
    const KxHelp::Opener previous = KxHelp::SetOpener([&opened](const QUrl& url) {
        opened.append(url);
        return true;
    });
    auto frame = MakeFrame();
    frame->SetHelpID(310);
    KxMDIChildWnd child;
    ASSERT_TRUE(child.CreateChild(frame.get(), new QWidget, QStringLiteral("Projekt")));
    child.SetHelpID(320);
    frame->GetMdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(child.GetWidget()));
    // A task dialog, a window of its own, has been active and has just gone, and nothing activated the program's
    // window again: the area has no active child then, but the project window is still its current one.
    QMdiArea* area = frame->GetMdiArea();
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(area, &deactivate);
    area->setActiveSubWindow(nullptr);
    ASSERT_EQ(area->activeSubWindow(), nullptr);
    ASSERT_EQ(area->currentSubWindow(), child.GetWidget());
    frame->SendMessage(kxm::WM_COMMAND, MakeWParam(KxPersMDIFrame::kHelpCommand, 0));
    KxHelp::SetOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).fragment(), QStringLiteral("320")) << "the current child's topic";
}
