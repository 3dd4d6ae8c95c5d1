// The main frame: its menu, tool bar, status and task bar, the buttons that only project windows show, and the
// switch between the project window and the plan window.

#include "CMainFrame.h"

#include "OrtelaTestSupport.h"
#include "OrtelaTexts.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "framework/ui/KxStatusBar.h"
#include "framework/ui/KxToolBar.h"
#include "platform/KxAccelTable.h"
#include "platform/KxCmdUI.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxTaskBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <gtest/gtest.h>

namespace
{
using ortelatest::TestOrtela;

// The titles in bar order, mnemonics included. The tests also use them to tell which window's menu
// is showing: "&Zeichnen" belongs to the plan window, "&Liste" to the project window.
QStringList MainFrameMenuTitles(const QMenuBar* bar)
{
    QStringList titles;
    for (const QAction* action : bar->actions())
        titles.append(action->text());
    return titles;
}

// Returns the popup as it stands, without emitting aboutToShow. A test that checks enabled states
// has to emit the signal itself first.
QMenu* MainFrameMenu(const QMenuBar* bar, const QString& title)
{
    for (QAction* action : bar->actions())
        if (action->text() == title) return action->menu();
    return nullptr;
}

// Looks at the popup's direct entries; for a command inside a nested popup, pass that popup or use
// MainFrameItem.
QAction* MainFrameAction(const QMenu* menu, unsigned id)
{
    for (QAction* action : menu->actions())
        if (action->data().toUInt() == id) return action;
    return nullptr;
}

/// The item of the command anywhere in the menu or its popups; null when it has none.
QAction* MainFrameItem(const QMenu* menu, unsigned id)
{
    for (QAction* action : menu->actions()) {
        // An entry that opens a popup is searched and never matched by its own id. When its popup
        // has no hit, the loop goes on with the next sibling instead of returning null early.
        if (action->menu()) {
            if (QAction* inner = MainFrameItem(action->menu(), id)) return inner;
        } else if (action->data().toUInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// Counts the plan windows among the area's subwindows. The switching test uses it to prove that no
// second plan window is made.
int PlanFrameCount(const CMainFrame& frame)
{
    int count = 0;
    // The cast gives null for a subwindow that belongs to another kind of frame, such as a project
    // window, so that one is not counted.
    for (QMdiSubWindow* window : frame.GetMdiArea()->subWindowList())
        if (dynamic_cast<KxDrawFrame*>(kxw::Wnd::FromWidget(window))) ++count;
    return count;
}

/// The check mark that the update handlers along the frame's routing give the command (-1: none).
int MainFrameCheck(CMainFrame& frame, unsigned id)
{
    // The test object takes the place of a menu item and records what a handler sets.
    // CN_UPDATE_COMMAND_UI asks for the state of the command and does not execute it, so the
    // active window stays as it is.
    kxw::TestCmdUI ui;
    ui.m_nID = id;
    frame.OnCmdMsg(id, kxw::CN_UPDATE_COMMAND_UI, &ui);
    return ui.check;
}

// Takes the message route of a menu choice instead of calling a handler directly, so a command
// missing from the routing makes the test fail.
void SendMainFrameCommand(CMainFrame& frame, unsigned id)
{
    frame.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0);
}

/// A started program with the given files, its reminder switched off.
struct StartedOrtela
{
    // Files given here go to InitInstance like command line arguments; with one project the
    // program starts with a project window active, without any it shows the start screen.
    explicit StartedOrtela(const QStringList& files = {})
    {
        // Has to come before InitInstance, which is where the program starts up.
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        started = app.InitInstance(files);
    }
    CMainFrame& Frame() { return *app.GetMainFrameWnd(); }

    // Members are built in this order and destroyed in reverse, so the data home exists for the
    // application's whole life.
    ortelatest::TempDataHome data;
    TestOrtela app;
    bool started = false;
};
} // namespace

// Checks the frame's fixed parts right after a start without files: the titles, the ends of the
// file menu, the tool bar's buttons and the number of shortcuts.
TEST(CMainFrameTest, MenuToolBarStatusBarAndTaskBar)
{
    StartedOrtela program;
    ASSERT_TRUE(program.started);
    CMainFrame& frame = program.Frame();

    const QMenuBar* bar = frame.GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(MainFrameMenuTitles(bar),
              (QStringList{QStringLiteral("&Datei"), QStringLiteral("&Einstellungen"), QStringLiteral("An&sicht"),
                           QStringLiteral("&Fenster"), QStringLiteral("&Hilfe")}));
    const QMenu* file = MainFrameMenu(bar, QStringLiteral("&Datei"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->actions()[0]->text(), QStringLiteral("&Neues Projekt\tStrg+N"));
    // The second entry must be this popup; the menu test further down reaches it by the same
    // position.
    EXPECT_EQ(file->actions()[1]->menu()->title(), QStringLiteral("Ö&ffnen"));
    EXPECT_EQ(file->actions().last()->data().toUInt(), kxortela::kExit);

    auto* tools = qobject_cast<QToolBar*>(frame.GetToolBar()->GetWidget());
    ASSERT_NE(tools, nullptr);
    QList<unsigned> buttons;
    // Separators enter the list as 0, so the comparison covers the grouping of the buttons as well
    // as their order.
    for (const QAction* action : tools->actions())
        buttons.append(action->isSeparator() ? 0u : action->data().toUInt());
    EXPECT_EQ(buttons, kxortela::MainToolBarButtons());
    EXPECT_EQ(tools->actions()[0]->toolTip(), QStringLiteral("Projektfenster (<-> Strg+U)"));
    EXPECT_EQ(tools->windowTitle(), QStringLiteral("Hauptsymbole"));
    EXPECT_NE(frame.GetStatusBar(), nullptr);
    EXPECT_NE(frame.GetTaskBar(), nullptr);

    const kxw::AccelTable* accel = kxw::AccelTable::Load(kxortela::kMainResource);
    ASSERT_NE(accel, nullptr);
    // Pins the size of the main shortcut table; adding or removing a shortcut means changing this
    // number too.
    EXPECT_EQ(accel->Count(), 11);
}

// The start screen, the main frame without a document window, speaks German: its menu items, the prompts and tool
// tips of its tool bar and the status line's idle prompt.
TEST(CMainFrameTest, TheStartScreenShowsItsTextsInGerman)
{
    StartedOrtela program;
    ASSERT_TRUE(program.started);
    CMainFrame& frame = program.Frame();
    // Texts are compared whole, with the mnemonic and, after the tab, the shortcut. The literals
    // are UTF-8 and go through QString::fromUtf8 because of the umlauts.
    const std::pair<unsigned, const char*> items[] = {
        {kxortela::kFileNew, "&Neues Projekt\tStrg+N"},   {kxortela::kFileOpen, "&Projekt...\tStrg+O"},
        {kxortela::kOpenCollection, "&Projektsammlung..."}, {kxortela::kOpenDtm, "&DGM..."},
        {kxortela::kListReport, "LST-&Protokoll..."},       {kxortela::kErrorReport, "Fehler-&Report..."},
        {kxortela::kPrintSetup, "Drucker&einrichtung..."},  {kxortela::kExit, "&Beenden\tAlt+F4"},
        {kxortela::kSettings, "&Allgemein..."},             {kxortela::kPersistency, "&Persistenz..."},
        {kxortela::kTaskBar, "&Meine Aufgaben"},            {kxortela::kProjectWindow, "&Projektfenster"},
        {kxortela::kAbout, "&Info über ORTELA..."},         {kxortela::kFlightRecorder, "&Flugschreiber"},
        {kxortela::kRemoteMaintenance, "Fernwar&tung..."},
    };
    const QMenuBar* bar = frame.GetMenuBar();
    ASSERT_NE(bar, nullptr);
    for (const auto& [id, text] : items) {
        SCOPED_TRACE(id);
        const QAction* item = nullptr;
        // Walks through the popups of the bar until one yields the command; after the first hit
        // the conditional keeps it and searches no further.
        for (const QAction* popup : bar->actions())
            item = item ? item : MainFrameItem(popup->menu(), id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(text));
    }

    const struct
    {
        unsigned id;
        const char* prompt;
        const char* tip;
    } buttons[] = {
        {kxortela::kProjectWindow, "Das Projektfenster aktivieren", "Projektfenster (<-> Strg+U)"},
        {kxortela::kPlanWindow, "Das Planfenster aktivieren", "Planfenster (<-> Strg+U)"},
        {kxortela::kFileNew, "Ein neues Projekt (oder einen neuen Plan) anlegen", "Neu (Strg+N)"},
        {kxortela::kFileOpen, "Eine ORTELA-Projektdatei (oder Plandatei) öffnen", "Öffnen (Strg+O)"},
        {kxortela::kFileSave, "Das aktive Projekt (oder die ausgewählten Pläne) speichern", "Speichern (Strg+S)"},
        {kxortela::kFileSaveAs, "Das aktive Projekt unter einem neuen Namen speichern", "Speichern unter (F12)"},
        {kxortela::kSaveAll, "Alle geöffneten Projekte speichern", "Alle speichern"},
        {kxortela::kListReport, "Das Protokoll zeigen (LST-Datei)", "LST-Datei"},
        {kxortela::kErrorReport, "Das Fehlerprotokoll zeigen (ERR-Datei)", "ERR-Datei"},
        {57670, "Die Hilfethemen anzeigen", "Hilfethemen"},
    };
    auto* tools = qobject_cast<QToolBar*>(frame.GetToolBar()->GetWidget());
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->windowTitle(), QStringLiteral("Hauptsymbole"));
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.id);
        const QAction* action = nullptr;
        // Keeps the last button with the id and stays null when the tool bar has none, which the
        // assertion below reports under the traced id.
        for (const QAction* shown : tools->actions())
            action = shown->data().toUInt() == button.id ? shown : action;
        ASSERT_NE(action, nullptr);
        // The longer prompt is the action's status tip, the short text with the shortcut its tool
        // tip; both come from the same command id.
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(button.prompt));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(button.tip));
    }

    // Requests the idle text explicitly, so the result does not depend on which message the start
    // left in the pane.
    frame.SendMessage(kxm::WM_SETMESSAGESTRING, kxw::WPARAM(AFX_IDS_IDLEMESSAGE), 0);
    EXPECT_EQ(frame.GetStatusBar()->GetPaneText(0), QStringLiteral("Drücken Sie F1, um Hilfe zu erhalten."));
}

TEST(CMainFrameTest, SaveButtonsShowOnlyForProjectWindows)
{
    StartedOrtela program;
    ASSERT_TRUE(program.started);
    CMainFrame& frame = program.Frame();
    // Reads the action's own visible property, so the frame need not be shown. A button missing
    // from the bar counts as invisible too; the checks after ModifyToolBar(1) prove that both
    // buttons exist.
    auto visible = [&](unsigned id) {
        for (QAction* action : qobject_cast<QToolBar*>(frame.GetToolBar()->GetWidget())->actions())
            if (action->data().toUInt() == id) return action->isVisible();
        return false;
    };
    // The mode is set directly, without opening a project: 0 hides "save as" and "save all" but
    // leaves "save" in place, 1 brings them back.
    frame.ModifyToolBar(0);
    EXPECT_FALSE(visible(kxortela::kFileSaveAs));
    EXPECT_FALSE(visible(kxortela::kSaveAll));
    EXPECT_TRUE(visible(kxortela::kFileSave));
    frame.ModifyToolBar(1);
    EXPECT_TRUE(visible(kxortela::kFileSaveAs));
    EXPECT_TRUE(visible(kxortela::kSaveAll));
}

// The project command has two outcomes: with no project open it creates a document with its
// window, and with a project window already active it leaves the count at 1.
TEST(CMainFrameTest, ProjectCommandStartsAProjectWindowWhenThereIsNone)
{
    StartedOrtela program;
    ASSERT_TRUE(program.started);
    ASSERT_EQ(program.app.GetCoorDocCount(), 0);
    SendMainFrameCommand(program.Frame(), kxortela::kProjectWindow);
    EXPECT_EQ(program.app.GetCoorDocCount(), 1);
    EXPECT_TRUE(KxDrawApp::IsCoorFrame(program.app.GetActiveFrame()));
    SendMainFrameCommand(program.Frame(), kxortela::kProjectWindow);
    EXPECT_EQ(program.app.GetCoorDocCount(), 1) << "an active project window is kept";
}

// Follows one session step by step; each step relies on the window the one before left active, so
// the commands cannot be reordered.
TEST(CMainFrameTest, SwitchBetweenProjectAndPlanWindow)
{
    QTemporaryDir dir;
    const QString project = ortelatest::CopyProject(dir.path(), QStringLiteral("a"));
    // The project is passed at the start, so its window is already active when the first switch is
    // sent.
    StartedOrtela program({project});
    ASSERT_TRUE(program.started);
    TestOrtela& app = program.app;
    CMainFrame& frame = program.Frame();
    ASSERT_TRUE(KxDrawApp::IsCoorFrame(app.GetActiveFrame()));

    SendMainFrameCommand(frame, kxortela::kSwitchWindow);
    EXPECT_TRUE(KxDrawApp::IsCoorFrame(app.GetActiveFrame())) << "without a drawing Ctrl+U does nothing";
    EXPECT_EQ(PlanFrameCount(frame), 0);

    SendMainFrameCommand(frame, kxortela::kPlanWindow); // makes the drawing document and its window
    // This pointer is kept for the whole test: later comparisons with it show that the same window
    // returns, which a count alone would not prove.
    KxDrawFrame* plan = app.GetDrawFrame(0);
    ASSERT_NE(plan, nullptr);
    ASSERT_NE(app.GetDrawDoc(0), nullptr);
    EXPECT_EQ(app.GetActiveFrame(), plan);
    EXPECT_TRUE(plan->GetWidget()->isMaximized());
    // Goes back to the project first, so that the next switch starts there and has an existing
    // plan window to find.
    SendMainFrameCommand(frame, kxortela::kProjectWindow);
    ASSERT_TRUE(KxDrawApp::IsCoorFrame(app.GetActiveFrame()));

    SendMainFrameCommand(frame, kxortela::kSwitchWindow);
    EXPECT_EQ(app.GetActiveFrame(), plan);

    // The check marks follow the active window: plan 1 and project 0 here, and project 1 after the
    // switch back further down.
    EXPECT_EQ(MainFrameCheck(frame, kxortela::kPlanWindow), 1);
    EXPECT_EQ(MainFrameCheck(frame, kxortela::kProjectWindow), 0);
    EXPECT_TRUE(MainFrameMenuTitles(frame.GetMenuBar()).contains(QStringLiteral("&Zeichnen"))) << "the plan menu";

    // Sent while the plan window is active, the command for a new plan window must not add
    // another.
    SendMainFrameCommand(frame, kxortela::kNewPlanWindow);
    EXPECT_EQ(PlanFrameCount(frame), 1) << "the active plan window stays the only one";

    SendMainFrameCommand(frame, kxortela::kSwitchWindow);
    EXPECT_TRUE(KxDrawApp::IsCoorFrame(app.GetActiveFrame()));
    EXPECT_EQ(MainFrameCheck(frame, kxortela::kProjectWindow), 1);
    EXPECT_TRUE(MainFrameMenuTitles(frame.GetMenuBar()).contains(QStringLiteral("&Liste"))) << "the project menu";

    SendMainFrameCommand(frame, kxortela::kSwitchWindow);
    EXPECT_EQ(app.GetActiveFrame(), plan) << "the plan window is found again, not made twice";
    EXPECT_EQ(PlanFrameCount(frame), 1);
}

// Without a document window the menu 128 shows; its items are enabled by the update handlers along the routing (main
// frame, application): the commands that have handlers are enabled, the others stay greyed. A project window shows
// its own menu 10010 instead, whose file commands reach the project.
TEST(CMainFrameTest, MenusFollowTheActiveWindowAndTheirHandlers)
{
    QTemporaryDir dir;
    const QString project = ortelatest::CopyProject(dir.path(), QStringLiteral("a"));
    // Started without the project, so the first half sees the main menu; the project is opened
    // later in the same program.
    StartedOrtela program;
    ASSERT_TRUE(program.started);
    CMainFrame& frame = program.Frame();
    struct Item
    {
        const char* popup;
        unsigned id;
        bool enabled;
    };
    const Item mainItems[] = {
        {"&Datei", kxortela::kFileNew, true},
        {"Ö&ffnen", kxortela::kFileOpen, true},
        {"Ö&ffnen", kxortela::kOpenCollection, true},
        {"Ö&ffnen", kxortela::kOpenPoints, false},
        {"Ö&ffnen", kxortela::kOpenNetwork, false},
        {"&Datei", kxortela::kNewPlanWindow, true},
        {"&Datei", kxortela::kOpenPlanWindow, true},
        {"&Datei", kxortela::kListReport, true},
        {"&Datei", kxortela::kExit, true},
        {"&Einstellungen", kxortela::kSettings, true},
        {"&Einstellungen", kxortela::kMousePointer, true},
        {"&Fenster", kxortela::kProjectWindow, true},
    };
    // Looks the popup up in the current menu bar at each call. "Ö&ffnen" is no title of the bar
    // but a popup inside "&Datei", so it is reached through that menu's second entry.
    auto popupOf = [&](const char* title) -> QMenu* {
        QMenu* file = MainFrameMenu(frame.GetMenuBar(), QStringLiteral("&Datei"));
        if (QString::fromUtf8(title) == QStringLiteral("Ö&ffnen")) return file->actions()[1]->menu();
        return MainFrameMenu(frame.GetMenuBar(), QString::fromUtf8(title));
    };
    for (const Item& item : mainItems) {
        SCOPED_TRACE(item.id);
        QMenu* popup = popupOf(item.popup);
        ASSERT_NE(popup, nullptr);
        // The enabled states are brought up to date when the popup is about to show; read before
        // this signal, they could still be the old ones.
        emit popup->aboutToShow();
        QAction* action = MainFrameAction(popup, item.id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isEnabled(), item.enabled);
    }

    program.app.OpenDocumentFile(project);
    ASSERT_TRUE(KxDrawApp::IsCoorFrame(program.app.GetActiveFrame()));
    // Fetched again because opening the project has replaced the menu; the popups used in the loop
    // above belong to the start screen.
    QMenu* file = MainFrameMenu(frame.GetMenuBar(), QStringLiteral("&Datei"));
    ASSERT_NE(file, nullptr) << "the project window's menu";
    emit file->aboutToShow();
    // The file commands now depend on the project: saving is enabled, while "save all" is expected
    // to be greyed with this single, freshly opened project.
    const std::pair<unsigned, bool> projectItems[] = {
        {kxortela::kFileNew, true},  {kxortela::kFileSave, true}, {kxortela::kFileSaveAs, true},
        {kxortela::kSaveAll, false}, {kxortela::kExit, true},     {34100, true},
    };
    for (const auto& [id, enabled] : projectItems) {
        SCOPED_TRACE(id);
        QAction* action = MainFrameAction(file, id);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->isEnabled(), enabled);
    }
}

// Window -> Cascade keeps every window inside the area (Qt sizes them by their size hints, which the project window's
// tool bars make wider than the screen), so that the project's plan view shows the project after cascading.
TEST(CMainFrameTest, CascadeKeepsTheWindowsInsideTheAreaAndThePlanInSight)
{
    QTemporaryDir dir;
    const QString project = ortelatest::CopyProject(dir.path(), QStringLiteral("a"));
    StartedOrtela program({project});
    ASSERT_TRUE(program.started);
    CMainFrame& frame = program.Frame();
    // A fixed size and a shown window give the area a real geometry, which the containment check
    // and the picture at the end need.
    frame.GetWidget()->resize(1280, 1000);
    frame.GetWidget()->show();
    // The first command creates the plan window, the second brings the project back to the front;
    // that makes the two windows to cascade.
    SendMainFrameCommand(frame, kxortela::kPlanWindow);
    SendMainFrameCommand(frame, kxortela::kProjectWindow);
    // Lets pending show and layout events run before cascading; the same call afterwards lets the
    // new geometry settle before it is measured.
    QCoreApplication::processEvents();

    SendMainFrameCommand(frame, 57650);
    QCoreApplication::processEvents();
    QMdiArea* area = frame.GetMdiArea();
    ASSERT_EQ(area->subWindowList().size(), 2);
    for (const QMdiSubWindow* window : area->subWindowList()) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        // A plan window opens maximized, so cascading also has to restore it to normal size.
        EXPECT_FALSE(window->isMaximized());
        // Both rectangles are in the viewport's coordinates, as a subwindow's geometry is relative
        // to its parent. The whole window must fit, not just its title bar.
        EXPECT_TRUE(area->viewport()->rect().contains(window->geometry())) << "inside the area";
    }
    QWidget* view = program.app.GetCoorDoc(0)->GetMainView()->GetWidget();
    // Grabbing renders the view itself into a picture, so another window lying over it in the
    // cascade does not affect the count.
    const QImage picture = view->grab().toImage();
    // Counts the pixels that are not pure white. The limit leaves room for a few stray ones: 20
    // still fail, 21 pass.
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked += picture.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(inked, 20) << "the plan view draws the project in its pane";
}
