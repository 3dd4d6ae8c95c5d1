// The keys of a project's plan view: Enter runs the task chosen on the task bar unless a task runs, the arrow
// keys pan by a quarter of the window, and space, "+" and "-" pan and zoom only with NAVHELP on. In a project
// window, Enter reaches the chosen command through the main frame, while a task runs it goes to the task's dialog
// (which may end on it: the view survives that), "+" zooms in by one step, and the arrow keys move a zoomed plan
// by a quarter of the window also in the direct pan mode.

#include "project/KxViewKeys.h"

#include "KxProjectWindowTestSupport.h"
#include "app/KxCoreServices.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxTaskBar.h"
#include "api/ui/KxTaskDialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
using ViewKeyAction = KxViewKeys::Action;

struct ViewKeyCase
{
    const char* what;
    int key;
    bool navHelp;
    bool panning;
    bool task;
    ViewKeyAction::Kind kind;
    int dx;
    int dy;
};

void ViewKeyPress(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

/// Switches NAVHELP on for its life.
class ViewKeysNavHelpOn
{
public:
    ViewKeysNavHelpOn() : m_previous(KxCoreServices::Get().GetSetting(KxViewKeys::kNavHelpSetting))
    {
        KxCoreServices::Get().SetSetting(1, KxViewKeys::kNavHelpSetting);
    }
    ~ViewKeysNavHelpOn() { KxCoreServices::Get().SetSetting(m_previous, KxViewKeys::kNavHelpSetting); }

private:
    int m_previous;
};
} // namespace

TEST(KxViewKeysTest, KeysGiveTheirActionsByTheSettingAndTheState)
{
    const QSize client(400, 200);
    const ViewKeyCase cases[] = {
        {"Enter", Qt::Key_Return, false, false, false, ViewKeyAction::ExecuteTask, 0, 0},
        {"keypad Enter", Qt::Key_Enter, false, false, false, ViewKeyAction::ExecuteTask, 0, 0},
        {"Enter while a task runs", Qt::Key_Return, false, false, true, ViewKeyAction::None, 0, 0},
        {"left moves the plan right", Qt::Key_Left, false, false, false, ViewKeyAction::Pan, 100, 0},
        {"right", Qt::Key_Right, false, false, false, ViewKeyAction::Pan, -100, 0},
        {"down moves the plan up", Qt::Key_Down, false, false, false, ViewKeyAction::Pan, 0, -50},
        {"up", Qt::Key_Up, false, false, false, ViewKeyAction::Pan, 0, 50},
        {"space without NAVHELP", Qt::Key_Space, false, false, false, ViewKeyAction::None, 0, 0},
        {"space", Qt::Key_Space, true, false, false, ViewKeyAction::StartPan, 0, 0},
        {"space repeated while panning", Qt::Key_Space, true, true, false, ViewKeyAction::None, 0, 0},
        {"plus", Qt::Key_Plus, true, false, false, ViewKeyAction::ZoomIn, 0, 0},
        {"minus", Qt::Key_Minus, true, false, false, ViewKeyAction::ZoomOut, 0, 0},
        {"plus without NAVHELP", Qt::Key_Plus, false, false, false, ViewKeyAction::None, 0, 0},
        {"another key", Qt::Key_A, true, false, false, ViewKeyAction::None, 0, 0},
    };
    for (const ViewKeyCase& c : cases) {
        const ViewKeyAction action = KxViewKeys::Pressed(c.key, c.navHelp, c.panning, c.task, client);
        EXPECT_EQ(action.kind, c.kind) << c.what;
        EXPECT_EQ(action.dx, c.dx) << c.what;
        EXPECT_EQ(action.dy, c.dy) << c.what;
    }
    EXPECT_EQ(KxViewKeys::Released(Qt::Key_Space, true, true).kind, ViewKeyAction::EndPan);
    EXPECT_EQ(KxViewKeys::Released(Qt::Key_Space, false, true).kind, ViewKeyAction::None);
    EXPECT_EQ(KxViewKeys::Released(Qt::Key_Space, true, false).kind, ViewKeyAction::None);
}

TEST(KxViewKeysTest, EnterInTheActiveProjectWindowRunsTheChosenTaskUnlessOneRuns)
{
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& project = windows.Open(QStringLiteral("a"));
    KxMainView& view = *project.frame.GetMainView();
    KxTaskBar& bar = *windows.frame.GetTaskBar();
    bar.StartTask(34017);
    bar.CloseTask(34017);
    ASSERT_EQ(bar.GetCurrentCmd(), 34017u);

    ViewKeyPress(view.GetWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(project.doc->commands, QList<unsigned>{34017}) << "posted to the frame, routed to the project";

    // A task without a window of its own runs.
    // A running task takes Enter: its dialog ends on it, and the task bar's choice does not run.
    constexpr unsigned kTemplate = 4893;
    kxw::ResourceRegistry::Instance().AddDialog(QStringLiteral(KXW_MODULE_NAME),
                                                kxw::Dlg(kTemplate, u"Aufgabe").size(120, 60));
    auto* dialog = new KxTaskDialog(kTemplate, &view);
    dialog->Create(kTemplate, &view);
    view.SetRunningTask(dialog, 34311);
    project.doc->commands.clear();
    ViewKeyPress(view.GetWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(project.doc->commands.isEmpty());
    EXPECT_EQ(view.GetTaskDialog(), nullptr) << "the dialog ended on the key without harm to the view";
    view.SetRunningTask(nullptr, 0);
}

TEST(KxViewKeysTest, PlusZoomsInByOneStepOnlyWithNavHelp)
{
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& project = windows.Open(QStringLiteral("a"));
    KxMainView& view = *project.frame.GetMainView();
    view.ZoomAll(0, 4);
    const double scale = view.GetScale();
    ASSERT_GT(scale, 0.0);
    ViewKeyPress(view.GetWidget(), Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(view.GetScale(), scale);
    ViewKeysNavHelpOn navHelp;
    ViewKeyPress(view.GetWidget(), Qt::Key_Plus);
    EXPECT_NEAR(view.GetScale(), scale * 1.2, scale * 1e-9);
    ViewKeyPress(view.GetWidget(), Qt::Key_Minus);
    EXPECT_NEAR(view.GetScale(), scale, scale * 1e-9);
}

TEST(KxViewKeysTest, ArrowKeysPanTheZoomedPlanByAQuarterOfTheWindow)
{
    kxprojecttest::ProjectWindows windows;
    kxprojecttest::OpenProject& project = windows.Open(QStringLiteral("a"));
    KxMainView& view = *project.frame.GetMainView();
    view.ZoomAll(0, 4);
    KxRect area;
    ASSERT_TRUE(view.GetMinMaxBox(&area, 1, 0, 0));
    const QPoint centre = view.GetWidget()->rect().center();
    for (int step = 0; step < 6; ++step)
        ASSERT_TRUE(view.WheelStep(1, centre, area));
    const QPoint start = view.GetScrollPosition();
    const QSize client = view.GetWidget()->size();
    ViewKeyPress(view.GetWidget(), Qt::Key_Right);
    EXPECT_EQ(view.GetScrollPosition(), start + QPoint(client.width() / 4, 0)) << "the plan moves to the left";
    ViewKeyPress(view.GetWidget(), Qt::Key_Up);
    EXPECT_EQ(view.GetScrollPosition(), start + QPoint(client.width() / 4, -client.height() / 4));
}
