// The project window: title, the three panes in their places, the six tool bars and the five status panes; the
// activation switches the task bar to the project tasks; the locked project refuses edits with the warning beep;
// the window's own accelerators reach the project document even without the focus; a project opened through the
// template gets its window, whose panes are the document's views, and closing the document takes the window along.

#include "project/ui/KxCoorFrame.h"

#include "KxProjectTestSupport.h"
#include "KxProjectWindowTestSupport.h"
#include "KxRecordingUser.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxToolBar.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMenu.h"
#include "platform/KxMenuTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorDocTemplate.h"
#include "project/ui/KxCoorList.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverView.h"
#include "project/ui/KxTaskBar.h"
#include "tests/KxCoorTestSupport.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingCursor.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
using kxprojecttest::OpenProject;
using kxprojecttest::ProjectWindows;

// Checks project windows from outside: the tests open one, feed it messages, commands or idle
// updates, and read the result from its Qt widgets, menus, bars and status panes. ProjectWindows
// supplies the surroundings for plain window tests; those about opening and closing documents
// build an application and a main frame themselves. Idle updates are sent by hand, because bar
// states and pane texts are read right afterwards. This helper gives the Qt tool bar behind a bar
// index, or null when there is no such bar or its widget is not a QToolBar.
QToolBar* BarWidget(const KxCoorFrame& frame, int index)
{
    const KxToolBar* bar = frame.GetToolBar(index);
    return bar ? qobject_cast<QToolBar*>(bar->GetWidget()) : nullptr;
}
} // namespace

TEST(KxCoorFrameTest, ProjectWindowShowsTitleThreePanesSixToolBarsAndFiveStatusPanes)
{
    ProjectWindows windows;
    OpenProject& project = windows.Open(QStringLiteral("a"), QStringLiteral("/tmp/a.KX"));
    KxCoorFrame& frame = project.frame;
    ASSERT_TRUE(frame.IsWindow());
    EXPECT_EQ(frame.GetWidget()->windowTitle(), QStringLiteral("a"));
    EXPECT_EQ(frame.GetHelpID(), 10010u);

    // An assertion rather than an expectation, because the lines below call through all three
    // pointers.
    ASSERT_TRUE(frame.GetMainView() && frame.GetPointList() && frame.GetOverView());
    // The panes sit in two nested splitters: the outer one is horizontal with the left column at 0
    // and the main view at 1, and the left column is itself a vertical splitter.
    auto* mainSplitter = qobject_cast<QSplitter*>(frame.GetInnerWindow()->centralWidget());
    ASSERT_NE(mainSplitter, nullptr);
    ASSERT_EQ(mainSplitter->count(), 2);
    EXPECT_EQ(mainSplitter->orientation(), Qt::Horizontal);
    EXPECT_EQ(mainSplitter->widget(1), frame.GetMainView()->GetWidget()) << "main view on the right";
    auto* leftSplitter = qobject_cast<QSplitter*>(mainSplitter->widget(0));
    ASSERT_NE(leftSplitter, nullptr);
    EXPECT_EQ(leftSplitter->orientation(), Qt::Vertical);
    EXPECT_EQ(leftSplitter->widget(0), frame.GetPointList()->GetWidget()) << "point list top left";
    EXPECT_EQ(leftSplitter->widget(1), frame.GetOverView()->GetWidget()) << "overview bottom left";
    EXPECT_EQ(frame.GetMainView()->GetBase(), &project.base);

    struct BarCase
    {
        int id;
        const char* title;
        Qt::ToolBarArea area;
        int buttons;
    };
    // The row order is the bar index used in the loop below. The last number counts the actions of
    // a bar, separators included, so the rows add up to 52, more than the 38 real buttons counted
    // in a later test.
    const BarCase bars[] = {
        {10010, "Bearbeiten", Qt::TopToolBarArea, 13},   {10012, "Ansichtssteuerung", Qt::TopToolBarArea, 15},
        {10013, "Punktauswahl", Qt::LeftToolBarArea, 5}, {10014, "Berechnen", Qt::LeftToolBarArea, 6},
        {10015, "DGM", Qt::LeftToolBarArea, 8},          {10016, "Messwerte", Qt::LeftToolBarArea, 5},
    };
    // One index past the last bar must give null, which pins the count as the exact upper bound.
    EXPECT_EQ(frame.GetToolBar(KxCoorFrame::kToolBarCount), nullptr);
    for (int i = 0; i < KxCoorFrame::kToolBarCount; ++i) {
        QToolBar* bar = BarWidget(frame, i);
        ASSERT_NE(bar, nullptr) << i;
        EXPECT_EQ(frame.GetToolBar(i)->GetDlgCtrlID(), bars[i].id);
        EXPECT_EQ(frame.GetToolBar(i)->GetWindowText(), QString::fromUtf8(bars[i].title));
        EXPECT_EQ(frame.GetInnerWindow()->toolBarArea(bar), bars[i].area) << bars[i].title;
        EXPECT_EQ(bar->actions().size(), bars[i].buttons) << bars[i].title;
    }

    KxStatusBar* status = frame.GetStatusBar();
    ASSERT_NE(status, nullptr);
    // A null rectangle stands for a pane that does not exist: index 4 must have one with an area,
    // index 5 must not.
    EXPECT_FALSE(status->GetItemRect(KxCoorFrame::kStatusPaneCount - 1).isNull());
    EXPECT_TRUE(status->GetItemRect(KxCoorFrame::kStatusPaneCount).isNull()) << "five panes, no more";
    EXPECT_EQ(status->GetPaneText(1), QStringLiteral(" "));
}

TEST(KxCoorFrameTest, ActivationShowsTheProjectTasksAndTheLockedProjectRefusesEdits)
{
    ProjectWindows windows;
    // The task bar is put into the other mode first, so the 0 expected below can only come from
    // opening the project window.
    windows.frame.SwitchTaskBar(1);
    OpenProject& project = windows.Open(QStringLiteral("a"));
    EXPECT_EQ(windows.frame.GetTaskBar()->GetMode(), 0) << "a project window shows the project tasks";
    EXPECT_EQ(windows.frame.GetProjectFrames(), std::vector<KxCoorFrame*>{&project.frame});

    kxw::RecordingBeep beeps;
    struct Case
    {
        int locked;
        bool canEdit;
        int beeps;
    };
    for (const Case& c : {Case{0, true, 0}, Case{1, false, 1}}) {
        // Cleared in each round so that the count belongs to this round's CanEdit alone.
        beeps.Clear();
        project.base.LockEdit(c.locked);
        EXPECT_EQ(project.frame.CanEdit(), c.canEdit) << c.locked;
        // Has to stop the test on a mismatch: with an empty record, front() below would have
        // nothing to return.
        ASSERT_EQ(beeps.Count(), c.beeps) << c.locked;
        if (c.beeps) {
            EXPECT_EQ(beeps.Types().front(), kxw::MB_ICONEXCLAMATION);
        }
    }
    project.base.LockEdit(0);
}

TEST(KxCoorFrameTest, AcceleratorsOfTheProjectWindowReachTheDocument)
{
    ProjectWindows windows;
    OpenProject& project = windows.Open(QStringLiteral("a"));
    // "Löschen" (F8) is enabled with a selection.
    kxcoortest::AddPoints(project.base, {kxcoortest::PointSpec{QStringLiteral("1"), 0, 0, 0, 7, {}, {}}});
    project.base.SetPointSel(0, 1);
    struct Case
    {
        int key;
        unsigned command;
    };
    for (const Case& c : {Case{kxm::VK_MULTIPLY, 11458u}, Case{kxm::VK_F8, 34086u}}) {
        project.doc->commands.clear();
        kxw::Msg msg;
        // The message is addressed to the frame and handed to PreTranslateMessage directly, so the
        // result does not depend on which widget has the keyboard focus.
        msg.hwnd = project.frame.GetSafeHwnd();
        msg.message = kxm::WM_KEYDOWN;
        msg.wParam = kxw::WPARAM(c.key);
        EXPECT_TRUE(project.frame.PreTranslateMessage(msg)) << c.key;
        EXPECT_EQ(project.doc->commands, QList<unsigned>{c.command}) << c.key;
    }
    // A key without an accelerator must come back as not handled and leave no command behind;
    // otherwise ordinary typing in the window would be swallowed.
    kxw::Msg other;
    other.hwnd = project.frame.GetSafeHwnd();
    other.message = kxm::WM_KEYDOWN;
    other.wParam = kxw::WPARAM('Q');
    project.doc->commands.clear();
    EXPECT_FALSE(project.frame.PreTranslateMessage(other));
    EXPECT_TRUE(project.doc->commands.isEmpty());
}

TEST(KxCoorFrameTest, ProjectOpenedThroughTheTemplateGetsItsWindowWhichGoesWithTheDocument)
{
    // Declared first and therefore destroyed last: the folder with the project copy is removed
    // only after the main frame and the application are gone.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    KxProjectTestApp app;
    KxOverFrame mainFrame;
    ASSERT_TRUE(mainFrame.CreateFrame(QStringLiteral("ORTELA")));
    app.SetMainWnd(&mainFrame);
    mainFrame.GetMainWindow()->show();
    KxCoorDocTemplate* docTemplate = app.AddCoorTemplate(1);
    // The maker holds the main frame by reference, so it may run only while that frame lives. A
    // frame that loads is left to delete itself; one that fails to load has to be deleted here, as
    // nothing else holds it.
    docTemplate->SetFrameMaker([&mainFrame](KxCoorDoc& doc) {
        auto* frame = new KxCoorFrame;
        frame->SetAutoDelete();
        if (!frame->LoadFrame(&mainFrame, doc.GetBase())) delete frame;
    });

    // The cast gives null both when opening fails and when another kind of document comes back,
    // and the assertion covers both.
    auto* doc = dynamic_cast<KxCoorDoc*>(app.OpenDocumentFile(CopyProjectA(folder.path())));
    ASSERT_NE(doc, nullptr);
    const std::vector<KxCoorFrame*> frames = mainFrame.GetProjectFrames();
    ASSERT_EQ(frames.size(), 1u);
    KxCoorFrame* frame = frames.front();
    EXPECT_EQ(frame->GetWidget()->windowTitle(), QStringLiteral("a"));
    EXPECT_EQ(frame->GetDocument(), doc);
    EXPECT_EQ(doc->GetFrame(), frame) << "the panes are the document's views";
    EXPECT_EQ(doc->GetViews().size(), 3u);

    // From here on doc and frame may point to deleted objects, so the checks ask only the
    // application and the main frame.
    mainFrame.OnAllClose();
    EXPECT_EQ(app.GetCoorDocCount(), 0);
    EXPECT_TRUE(mainFrame.GetProjectFrames().empty()) << "the window went with its document";
    // The main frame is declared after the application and is destroyed before it; clearing the
    // pointer keeps the application from holding a dead window in between.
    app.SetMainWnd(nullptr);
}

TEST(KxCoorFrameTest, ClosingTheProgramAsksTheChangedProjectAndStaysOpenWhenItRefuses)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    KxProjectTestApp app;
    KxOverFrame mainFrame;
    ASSERT_TRUE(mainFrame.CreateFrame(QStringLiteral("ORTELA")));
    app.SetMainWnd(&mainFrame);
    // No frame maker is set this time; the assertion on one project frame below shows that the
    // template provides a window without it.
    app.AddCoorTemplate(1);
    auto* doc = dynamic_cast<KxCoorDoc*>(app.OpenDocumentFile(CopyProjectA(folder.path())));
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(mainFrame.GetProjectFrames().size(), 1u);
    doc->GetBase()->PrepareSaveAs(); // a change that the project reports

    // Counted before closing, since opening may already have asked something; only the difference
    // of one matters.
    const qsizetype asked = app.feedback.Questions().size();
    app.feedback.SetDefaultAnswer(2); // the project's question about its changes: cancelled
    mainFrame.SendMessage(kxm::WM_CLOSE);
    ASSERT_EQ(app.feedback.Questions().size(), asked + 1) << "one changed project: only its own question";
    EXPECT_TRUE(
        app.feedback.Messages().last().startsWith(QStringLiteral("Die folgenden Projektdaten wurden geändert")));
    // A cancelled question has to stop the whole closing: the main window, the document and the
    // project window must all still be there.
    EXPECT_TRUE(mainFrame.IsWindow());
    EXPECT_EQ(app.GetCoorDocCount(), 1);
    EXPECT_EQ(mainFrame.GetProjectFrames().size(), 1u);
    app.SetMainWnd(nullptr);
}

// The tasks of the project's user extension make the window's "&Eigene" menu, one item per task in the user-task
// range, placed between "&Plan" and "&Liste" of the project menu (appended to a shorter menu); the extension sets
// the state of their items. Without tasks the window's menu is the project menu without such a menu.
TEST(KxCoorFrameTest, UserTasksMakeTheEigeneMenuBetweenPlanAndListe)
{
    struct Case
    {
        bool withTasks;
        int ownPopups; ///< popups of a project menu the test puts before the suite's (0: the suite's own)
    };
    // The rows cover, in order: 13 popups, where the new menu goes in at index 11; 3 popups, too
    // few for that place, so it is appended at index 3; the suite's own menu; and that menu
    // without tasks.
    const Case cases[] = {{true, 13}, {true, 3}, {true, 0}, {false, 0}};
    const QString module = QStringLiteral("KxCoorFrameUserMenuTest");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tasks " << c.withTasks << ", own popups " << c.ownPopups);
        if (c.ownPopups > 0) {
            kxw::MenuTemplate projectMenu(KxCoorFrame::kResourceId);
            for (int i = 0; i < c.ownPopups; ++i)
                projectMenu.popup(i == 10   ? QStringLiteral("&Plan")
                                  : i == 11 ? QStringLiteral("&Liste")
                                            : QStringLiteral("Menü %1").arg(i),
                                  kxw::MenuTemplate().item(40000 + i, QStringLiteral("Punkt")));
            // The module must be registered before LoadMenu and before the window opens, as both
            // look the menu up by its resource id.
            kxw::ResourceRegistry::Instance().RegisterModule(module, kxw::ResourceRegistry::ModuleKind::Program);
            kxw::ResourceRegistry::Instance().Add(module, kxw::ResourceType::Menu, int(KxCoorFrame::kResourceId),
                                                  projectMenu);
        }
        kxw::Menu projectMenu;
        ASSERT_TRUE(projectMenu.LoadMenu(KxCoorFrame::kResourceId));
        // Titles are read from whichever menu is in effect in this round, so the comparisons below
        // need no fixed list.
        QStringList titles;
        for (int i = 0; i < projectMenu.GetMenuItemCount(); ++i)
            titles << projectMenu.GetMenuString(unsigned(i), kxw::MF_BYPOSITION);
        KxRecordingUser::Calls().clear();
        // Install returns the maker that was active before, which is kept for putting it back at
        // the end of the round. It has to run before the window opens, because the menu is checked
        // right after that.
        const KxUser::Maker previous = KxUser::Install(c.withTasks ? &KxRecordingUser::Make : nullptr);
        {
            // Lives in a block of its own so that the window is closed before the earlier maker is
            // restored and the menu module is removed.
            ProjectWindows windows;
            KxCoorFrame& frame = windows.Open(QStringLiteral("a")).frame;
            const kxw::Menu* menu = frame.GetFrameMenu();
            ASSERT_NE(menu, nullptr);
            if (!c.withTasks) {
                EXPECT_EQ(frame.GetUserMenu(), nullptr);
                ASSERT_EQ(menu->GetMenuItemCount(), titles.size());
                for (int i = 0; i < menu->GetMenuItemCount(); ++i)
                    EXPECT_EQ(menu->GetMenuString(unsigned(i), kxw::MF_BYPOSITION), titles[i]);
            } else {
                const kxw::Menu* user = frame.GetUserMenu();
                ASSERT_NE(user, nullptr);
                ASSERT_EQ(user->GetMenuItemCount(), 3); // the fourth id lies outside the user-task range
                // The titles follow from the ids: 15001 gives "Aufgabe 1" and 15099 gives "Aufgabe
                // 99".
                const unsigned ids[] = {15001, 15002, 15099};
                for (int i = 0; i < 3; ++i) {
                    EXPECT_EQ(user->GetMenuItemID(i), ids[i]);
                    EXPECT_EQ(user->GetMenuString(unsigned(i), kxw::MF_BYPOSITION),
                              QStringLiteral("Aufgabe %1").arg(ids[i] - 15000));
                }
                // The fixed position is used only if the project menu has more entries than that;
                // otherwise the index equals the old entry count, which means appended at the end.
                const int at = titles.size() > KxCoorFrame::kUserMenuPosition ? KxCoorFrame::kUserMenuPosition
                                                                              : int(titles.size());
                ASSERT_EQ(menu->GetMenuItemCount(), titles.size() + 1);
                EXPECT_EQ(menu->GetMenuString(unsigned(at), kxw::MF_BYPOSITION), QStringLiteral("&Eigene"));
                ASSERT_NE(menu->GetSubMenu(at), nullptr);
                EXPECT_EQ(menu->GetSubMenu(at)->GetMenuItemID(2), 15099u);
                if (at == KxCoorFrame::kUserMenuPosition) {
                    EXPECT_EQ(menu->GetMenuString(10, kxw::MF_BYPOSITION), QStringLiteral("&Plan"));
                    EXPECT_EQ(menu->GetMenuString(12, kxw::MF_BYPOSITION), QStringLiteral("&Liste"));
                    // Entries behind the inserted menu move up by one: with 13 titles the last one
                    // was at index 12 and is now at 13, which is titles.size().
                    EXPECT_EQ(menu->GetMenuString(unsigned(titles.size()), kxw::MF_BYPOSITION), titles.back());
                }

                // Drops what opening the window has recorded, so that the list below holds just
                // the one update request.
                KxRecordingUser::Calls().clear();
                kxw::ItemCmdUI ui;
                EXPECT_TRUE(frame.OnCmdMsg(15002, kxw::CN_UPDATE_COMMAND_UI, &ui));
                EXPECT_EQ(KxRecordingUser::Calls(), QStringList{QStringLiteral("UpdateTaskUI 15002 ui")});
            }
        }
        // Maker and menu module are global to the program; if they stayed, the next round and
        // later tests would see this round's menu.
        KxUser::Install(previous);
        kxw::ResourceRegistry::Instance().RemoveModule(module);
    }
}

// Every button of the six bars shows a picture and has a tool tip; at idle time the bars ask the window for their
// states: "Zeige alles" is enabled with points to draw, a command without a handler yet stays greyed.
TEST(KxCoorFrameTest, EveryButtonHasAPictureAndATipAndFollowsItsUpdateRule)
{
    ProjectWindows windows;
    KxCoorFrame& frame = windows.Open(QStringLiteral("a")).frame;
    int buttons = 0;
    for (int i = 0; i < KxCoorFrame::kToolBarCount; ++i) {
        QToolBar* bar = BarWidget(frame, i);
        ASSERT_NE(bar, nullptr);
        for (QAction* action : bar->actions()) {
            // Skips separators and actions not shown as a tool button; this is why fewer buttons
            // are counted here than the bars have actions.
            if (action->isSeparator() || !qobject_cast<QToolButton*>(bar->widgetForAction(action))) continue;
            const uint id = action->data().toUInt();
            EXPECT_FALSE(action->icon().isNull()) << id;
            EXPECT_FALSE(action->toolTip().isEmpty()) << id;
            ++buttons;
        }
    }
    EXPECT_EQ(buttons, 38);
    // Delivers the idle update at once to the bars below the frame; the test runs no idle loop
    // that would do it before the states are read.
    frame.SendMessageToDescendants(kxm::WM_IDLEUPDATECMDUI, 1, 0, true);
    const KxToolBar* viewBar = frame.GetToolBar(KxCoorFrame::kViewBarIndex);
    ASSERT_NE(viewBar->FindButton(KxCoorFrame::kZoomAllCommand), nullptr);
    EXPECT_TRUE(viewBar->FindButton(KxCoorFrame::kZoomAllCommand)->isEnabled());
    EXPECT_EQ(viewBar->FindButton(KxCoorFrame::kZoomAllCommand)->toolTip(), QStringLiteral("Zeige alles"));
    // Index 5 is the last bar, "Messwerte".
    const KxToolBar* obsBar = frame.GetToolBar(5);
    ASSERT_NE(obsBar->FindButton(34266), nullptr);
    EXPECT_TRUE(obsBar->FindButton(34266)->isEnabled()) << "loading tachymeter data is a command of the geodetic part";
}

// The position pane shows the coordinates under the cursor while it is over the plan view and is emptied outside;
// the scale pane shows the scale.
TEST(KxCoorFrameTest, StatusPanesShowTheCursorPositionAndTheScale)
{
    ProjectWindows windows;
    KxCoorFrame& frame = windows.Open(QStringLiteral("a")).frame;
    KxMainView* view = frame.GetMainView();
    view->ZoomAll(1, 4);
    const QPoint inside(20, 30);
    // The cursor works in screen coordinates, so the view's point is converted first. It must be
    // in place before the idle update, which is when the pane text is renewed.
    kxw::RecordingCursor cursor(view->ClientToScreen(inside));
    frame.SendMessageToDescendants(kxm::WM_IDLEUPDATECMDUI, 1, 0, true);
    KxStatusBar* status = frame.GetStatusBar();
    const QString position = status->GetPaneText(3);
    EXPECT_TRUE(position.startsWith(QStringLiteral("Rechts "))) << position.toStdString();
    // Compared with the view's own text for the same point, so the test needs no fixed coordinates
    // that would change with the zoom.
    EXPECT_EQ(position, view->GetPositionText(inside));
    EXPECT_TRUE(status->GetPaneText(4).startsWith(QStringLiteral("Maßstab 1 : ")))
        << status->GetPaneText(4).toStdString();

    // Negative client coordinates lie above and to the left of the view, hence outside it whatever
    // its size.
    cursor.SetPos(view->ClientToScreen(QPoint(-5, -5)));
    frame.SendMessageToDescendants(kxm::WM_IDLEUPDATECMDUI, 1, 0, true);
    EXPECT_EQ(status->GetPaneText(3), QString()) << "outside the plan view";
}

TEST(KxCoorFrameTest, StatusPanesAreAsWideAsTheirSizingTextsAndTheMessagePaneStretches)
{
    ProjectWindows windows;
    // Wide enough that space is left over once the four fixed panes have their width; the last
    // check needs this surplus.
    windows.frame.GetMainWindow()->resize(2400, 700);
    OpenProject& project = windows.Open(QStringLiteral("a"));
    // Climbs from the frame's widget through its parents and maximizes the MDI sub-window around
    // it, so that the status bar gets the width of the main window.
    for (QWidget* w = project.frame.GetWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) sub->showMaximized();
    // Lets the pending resize and layout events run; without this the rectangles could still be
    // those of the smaller window.
    QCoreApplication::processEvents();
    KxStatusBar* status = project.frame.GetStatusBar();
    ASSERT_NE(status, nullptr);
    for (int pane = 1; pane < KxCoorFrame::kStatusPaneCount; ++pane) {
        // The id of a pane is also the id of the string that sets its width. Pane 0 is left out
        // because it takes the remaining space.
        const QString sizing = kxw::StringTable::Load(status->GetItemID(pane));
        ASSERT_FALSE(sizing.isEmpty()) << pane;
        const int text = status->GetWidget()->fontMetrics().horizontalAdvance(sizing);
        EXPECT_GE(status->GetItemRect(pane).width(), text) << "pane " << pane << " holds " << sizing.toStdString();
        // With the bound above this allows a margin of 0 to 19 pixels: a sizing text 80 pixels
        // wide accepts pane widths from 80 to 99.
        EXPECT_LT(status->GetItemRect(pane).width(), text + 20) << "pane " << pane << " is not stretched";
    }
    EXPECT_GT(status->GetItemRect(0).width(), 200) << "the message pane takes the rest of a wide window";
}

TEST(KxCoorFrameTest, TheViewBarsSizeButtonsChangeTheChosenItemInTheMainView)
{
    ProjectWindows windows;
    KxCoorFrame& frame = windows.Open(QStringLiteral("a")).frame;
    KxCoorBase* base = frame.GetBase();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(frame.GetMainView(), nullptr);
    // The size buttons act on the item chosen in the main view, so item 0 is chosen and made
    // visible before its size is read.
    frame.GetMainView()->SetItemForView(0);
    base->SetShowOfItem(0, 1);
    const double before = base->GetSizeOfItem(0);
    frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxCoorFrame::kBiggerCommand), 0);
    const double bigger = base->GetSizeOfItem(0);
    EXPECT_GT(bigger, before);
    frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(KxCoorFrame::kSmallerCommand), 0);
    // Only the direction is checked: one step down must end below the enlarged size, but need not
    // return exactly to the first one.
    EXPECT_LT(base->GetSizeOfItem(0), bigger);
    frame.SendMessageToDescendants(kxm::WM_IDLEUPDATECMDUI, 1, 0, true);
    const KxToolBar* viewBar = frame.GetToolBar(KxCoorFrame::kViewBarIndex);
    ASSERT_NE(viewBar->FindButton(KxCoorFrame::kBiggerCommand), nullptr);
    EXPECT_TRUE(viewBar->FindButton(KxCoorFrame::kBiggerCommand)->isEnabled());
    base->SetShowOfItem(0, 0);
    // The button keeps its old state until the next idle update, so hiding the item has to be
    // followed by another one before the check.
    frame.SendMessageToDescendants(kxm::WM_IDLEUPDATECMDUI, 1, 0, true);
    EXPECT_FALSE(viewBar->FindButton(KxCoorFrame::kBiggerCommand)->isEnabled()) << "a hidden item keeps its size";
}
