// The main frame's menu bar: a command chosen from a popup may replace the menu (it activates another window) and
// then run a nested event loop (a modal dialog, a progress pump); the popup it came from stays alive until the
// command has returned and goes afterwards. While the program is not active the current window's menu stays.

#include "project/ui/KxOverFrame.h"

#include "KxProjectWindowTestSupport.h"
#include "platform/KxApp.h"
#include "platform/KxIds.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using kxprojecttest::OpenProject;
using kxprojecttest::ProjectWindows;
using kxprojecttest::TestProjectDoc;

/// A project document that runs a piece of work inside the save command.
class MenuCommandDoc : public TestProjectDoc
{
public:
    using TestProjectDoc::TestProjectDoc;
    bool OnCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info) override
    {
        const bool taken = TestProjectDoc::OnCmdMsg(id, code, ui, info);
        if (taken && id == ID_FILE_SAVE && onSave) onSave();
        return taken;
    }
    std::function<void()> onSave;
};

QMenu* OverMenuPopup(const QMenuBar* bar, const QString& title)
{
    for (QAction* action : bar->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

QAction* OverMenuItem(const QMenu* popup, uint id)
{
    for (QAction* action : popup->actions())
        if (action->data().toUInt() == id) return action;
    return nullptr;
}

void ActivateProjectWindow(ProjectWindows& windows, OpenProject& project)
{
    windows.frame.GetMdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(project.frame.GetWidget()));
}

/// Chooses the item from inside the event loop, as a click does, and runs the loop until the choice is done.
void ChooseInEventLoop(QAction* item)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [item, &loop] {
        item->trigger();
        loop.quit();
    });
    loop.exec();
}

/// Runs a nested event loop for a while, as a modal dialog's loop does.
void RunModalLoop()
{
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Pumps the messages as the progress of a long computation does.
void RunProgressPump()
{
    for (int i = 0; i < 3; ++i)
        kxw::App::Current()->PumpMessage();
}
} // namespace

TEST(KxOverFrameMenuTest, PopupOfACommandThatReplacesTheMenuLivesUntilTheCommandReturns)
{
    struct Case
    {
        const char* loop;
        void (*run)();
    };
    for (const Case& c : {Case{"modal loop", RunModalLoop}, Case{"progress pump", RunProgressPump}}) {
        SCOPED_TRACE(c.loop);
        ProjectWindows windows;
        OpenProject& first = windows.Open(QStringLiteral("a"));
        OpenProject& second = windows.Open(QStringLiteral("b"));
        MenuCommandDoc doc(QStringLiteral("b"), QString());
        second.base.SetDoc(&doc);
        QMenu* file = OverMenuPopup(windows.frame.GetMenuBar(), QStringLiteral("&Datei"));
        ASSERT_NE(file, nullptr) << "the second project's menu";
        QAction* save = OverMenuItem(file, ID_FILE_SAVE);
        ASSERT_NE(save, nullptr);

        QPointer<QMenu> chosenFrom = file;
        bool replaced = false;
        bool aliveAfterLoop = false;
        // The other window becomes active while the command's loop runs, as when its dialog closes.
        doc.onSave = [&] {
            QTimer::singleShot(0, [&] {
                ActivateProjectWindow(windows, first);
                replaced = !windows.frame.GetMenuBar()->actions().contains(chosenFrom->menuAction());
            });
            c.run();
            aliveAfterLoop = !chosenFrom.isNull();
        };
        ChooseInEventLoop(save);

        EXPECT_EQ(doc.commands, QList<unsigned>{ID_FILE_SAVE});
        EXPECT_TRUE(replaced) << "activating the other window replaced the menu";
        EXPECT_TRUE(aliveAfterLoop) << "the popup the command came from is still inside its signal";
        RunModalLoop();
        EXPECT_TRUE(chosenFrom.isNull()) << "once the command has returned the replaced popup goes";
        second.base.SetDoc(second.doc.get());
    }
}

// The area has no active window while the program is inactive (the focus went to another program, or nowhere
// after a dialog closed); the menu of the window that stays current is kept, not the frame's own.
TEST(KxOverFrameMenuTest, MenuOfTheCurrentWindowStaysWhileTheProgramIsInactive)
{
    ProjectWindows windows;
    // The plan window's menu serves as the frame's own here: the program's menu lies in the program.
    ASSERT_TRUE(windows.frame.LoadDefaultMenu(10000));
    ASSERT_EQ(windows.frame.GetShownMenu(), windows.frame.GetDefaultMenu()) << "no window: the frame's own menu";
    OpenProject& project = windows.Open(QStringLiteral("a"));
    ASSERT_EQ(windows.frame.GetShownMenu(), project.frame.GetFrameMenu());

    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    QCoreApplication::processEvents();
    ASSERT_EQ(windows.frame.GetMdiArea()->activeSubWindow(), nullptr) << "the area has no active window now";
    EXPECT_EQ(windows.frame.GetShownMenu(), project.frame.GetFrameMenu());

    project.frame.DestroyWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(windows.frame.GetShownMenu(), windows.frame.GetDefaultMenu()) << "the last window went";
}

// A click on the bar of the inactive program opens the popup before the window is activated; the activation asks
// for the same menu again, and the open popup stays (rebuilt, it would close under the pointer).
TEST(KxOverFrameMenuTest, OpenPopupStaysWhenTheActivationAsksForTheSameMenu)
{
    ProjectWindows windows;
    OpenProject& project = windows.Open(QStringLiteral("a"));
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    QCoreApplication::processEvents();
    ASSERT_EQ(windows.frame.GetMdiArea()->activeSubWindow(), nullptr);
    QPointer<QMenu> file = OverMenuPopup(windows.frame.GetMenuBar(), QStringLiteral("&Datei"));
    ASSERT_FALSE(file.isNull());
    file->popup(QPoint(10, 10));
    ASSERT_TRUE(file->isVisible());

    ActivateProjectWindow(windows, project);
    QCoreApplication::processEvents();
    RunModalLoop();

    ASSERT_FALSE(file.isNull()) << "the open popup was not replaced";
    EXPECT_TRUE(file->isVisible());
    EXPECT_TRUE(windows.frame.GetMenuBar()->actions().contains(file->menuAction()));
    EXPECT_EQ(windows.frame.GetShownMenu(), project.frame.GetFrameMenu());
    file->hide();
}
