// CMainFrame: the menus, bars and command states of the main window.

#include "CMainFrame.h"

#include "KxBottomTabView.h"
#include "KxDirBar.h"
#include "KxFileView.h"
#include "KxFilterDialog.h"
#include "KxMruBar.h"
#include "NkApp.h"
#include "NkStatusBar.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "dirview/ui/KxDirListCommands.h"
#include "dirview/ui/KxDirPaneWidget.h"
#include "files/KxFolders.h"
#include "framework/ui/KxAboutDlg.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <map>

namespace kxmainframecommands
{
struct PaneState
{
    int archive = 0;
    int fileSystem = 0;
    int files = 0;
    int dirs = 0;
    int filesInDir = 0;
    int focused = 0;
    int canGoBack = 0;
    int canGoUp = 0;
    int canMakeDir = 0;
};

/// The states of one round of command updates: each pane's rows are counted once per round.
struct StateRound
{
    int round = 0;
    std::map<const KxFileView*, std::pair<int, PaneState>> states;
};

StateRound& Round()
{
    static StateRound round;
    return round;
}

PaneState CountState(KxFileView* view)
{
    PaneState state;
    KxDirSpace& pane = view->GetDirSpace();
    KxDirCore& core = *pane.GetDirCore();
    state.archive = pane.GetZipItem() ? 1 : 0;
    state.fileSystem = pane.IsFileSystem(0);
    state.files = core.CountSelFileItems(1, nullptr);
    state.dirs = core.CountSelFileItems(2, nullptr);
    state.filesInDir = state.fileSystem ? pane.CountFilesInDir() : 0;
    state.focused = !core.GetItemName(-1, 0).isEmpty() && core.GetFocusData(-1)
                    && core.GetFocusData(-1)->Type != KX_ITEM_UPDIR;
    state.canGoBack = pane.CanGoBack();
    state.canGoUp = pane.CanGotoUpFolder();
    state.canMakeDir = pane.CanMakeSubDir() && !state.archive;
    return state;
}

PaneState StateOf(KxFileView* view)
{
    if (!view)
        return {};
    StateRound& round = Round();
    auto& [counted, state] = round.states[view];
    if (counted != round.round || round.round == 0) {
        state = CountState(view);
        counted = round.round;
    }
    return state;
}

QIcon Icon(const char* theme, QStyle::StandardPixmap fallback)
{
    return QIcon::fromTheme(QString::fromLatin1(theme), qApp->style()->standardIcon(fallback));
}
} // namespace kxmainframecommands

using kxmainframecommands::PaneState;
using kxmainframecommands::StateOf;

QAction* CMainFrame::GetAction(int id) const
{
    const auto found = m_Commands.find(id);
    return found == m_Commands.end() ? nullptr : found->second.action;
}

QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& text, std::function<void()> run,
                                std::function<bool()> enabled, std::function<bool()> checked)
{
    auto* action = new QAction(text, this);
    action->setData(id);
    if (checked)
        action->setCheckable(true);
    connect(action, &QAction::triggered, this, [run] {
        if (run)
            run();
    });
    addAction(action);
    if (menu)
        menu->addAction(action);
    m_Commands[id] = Command{action, std::move(enabled), std::move(checked)};
    return action;
}

void CMainFrame::AddPaneCommand(QMenu* menu, int id, const QString& text, std::function<void(KxFileView&)> run,
                                std::function<bool(KxFileView&)> enabled)
{
    AddCommand(
        menu, id, text,
        [this, run] {
            if (KxFileView* view = GetActivePane())
                run(*view);
        },
        [this, enabled] {
            KxFileView* view = IsRightActive() ? m_pView2.data() : m_pView1.data();
            return view && (!enabled || enabled(*view));
        });
}

void CMainFrame::SetShortcut(int id, const QString& keys)
{
    if (QAction* action = GetAction(id)) {
        QList<QKeySequence> sequences = action->shortcuts();
        sequences.append(QKeySequence(keys));
        action->setShortcuts(sequences);
        action->setShortcutContext(Qt::WindowShortcut);
    }
}

void CMainFrame::UpdateCommandStates()
{
    kxmainframecommands::StateRound& round = kxmainframecommands::Round();
    round.states.clear();
    ++round.round;
    for (auto& [id, command] : m_Commands) {
        if (command.enabled)
            command.action->setEnabled(command.enabled());
        if (command.checked)
            command.action->setChecked(command.checked());
    }
    if (m_pMruBar)
        m_pMruBar->UpdateBox();
    round.states.clear();
    round.round = 0;
}

void CMainFrame::CreateMenus()
{
    CreateFileMenu();
    CreateDirectoryMenu();
    CreateEditMenu();
    CreateOptionsMenu();
    CreateWindowMenu();
    CreateHelpMenu();
    SetShortcut(57669, QStringLiteral("F1"));
    SetShortcut(57669, QStringLiteral("Shift+F1"));
    SetShortcut(57670, QStringLiteral("Ctrl+F1"));
    SetShortcut(33027, QStringLiteral("Alt+F1"));
    SetShortcut(33028, QStringLiteral("Alt+F2"));
    SetShortcut(33070, QStringLiteral("Ctrl+F5"));
    SetShortcut(33063, QStringLiteral("Ctrl+Shift+F5"));
    SetShortcut(33016, QStringLiteral("F4"));
    SetShortcut(33022, QStringLiteral("Ctrl+F4"));
    SetShortcut(33014, QStringLiteral("Ctrl+Shift+F4"));
    SetShortcut(33036, QStringLiteral("Ctrl+F7"));
    SetShortcut(33057, QStringLiteral("Tab"));
    SetShortcut(33071, QStringLiteral("Ctrl+G"));
    SetShortcut(33018, QStringLiteral("Ctrl+U"));
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
}

void CMainFrame::CreateFileMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&File"));
    AddCommand(
        menu, 33074, QStringLiteral("&New..."), [this] { GetActivePane()->GetCommands()->OnNewFile(); },
        [this] { return m_pView1 && StateOf(m_pView1).canMakeDir; });
    AddPaneCommand(menu, 33069, QStringLiteral("&View\tF3"), [](KxFileView& v) { v.GetCommands()->OnView(); },
                   [](KxFileView& v) { return StateOf(&v).focused == 1; });
    AddPaneCommand(menu, 33016, QStringLiteral("&Edit\tF4"), [](KxFileView& v) { v.OnEdit(); },
                   [](KxFileView& v) { return StateOf(&v).focused == 1; });
    auto changeable = [](KxFileView& v) {
        const PaneState s = StateOf(&v);
        return !s.archive && s.fileSystem && s.files + s.dirs >= 1;
    };
    AddPaneCommand(menu, 33009, QStringLiteral("C&opy\tF5"), [](KxFileView& v) { v.GetDirSpace().CopyByMask(); },
                   [](KxFileView& v) {
                       const PaneState s = StateOf(&v);
                       return s.fileSystem && s.files + s.dirs >= 1;
                   });
    AddPaneCommand(menu, 33037, QStringLiteral("&Move\tF6"), [](KxFileView& v) { v.GetDirSpace().MoveByMask(); },
                   changeable);
    AddPaneCommand(menu, 33051, QStringLiteral("&Rename\tF2"), [](KxFileView& v) { v.GetDirSpace().Rename(); },
                   changeable);
    AddPaneCommand(menu, 33013, QStringLiteral("&Delete\tDel"), [](KxFileView& v) { v.GetDirSpace().Delete(); },
                   changeable);
    menu->addSeparator();
    AddPaneCommand(menu, 33070, QStringLiteral("&Zip Files\tCtrl+F5"), [](KxFileView& v) { v.ZipFiles(); },
                   [](KxFileView& v) {
                       const PaneState s = StateOf(&v);
                       return !s.archive && s.fileSystem && s.files + s.dirs >= 1;
                   });
    AddPaneCommand(menu, 33063, QStringLiteral("&Unzip\tCtrl+Shift+F5"), [](KxFileView& v) { v.UnZipFiles(); },
                   [](KxFileView& v) { return StateOf(&v).archive || v.HasSelectedArchive(); });
    menu->addSeparator();
    AddCommand(menu, 33022, QStringLiteral("Fi&le Comparison...\tCtrl+F4"), [this] { OnCompareFile(); },
               [this] { return !FilesToCompare().isEmpty(); });
    AddPaneCommand(menu, 33021, QStringLiteral("Merge Files..."), [](KxFileView& v) { v.GetCommands()->MergeFiles(); },
                   [](KxFileView& v) { return StateOf(&v).files > 1; });
    AddPaneCommand(menu, 33000, QStringLiteral("&Change Attributes"),
                   [](KxFileView& v) { v.GetCommands()->OnAttribut(); },
                   [](KxFileView& v) {
                       const PaneState s = StateOf(&v);
                       return !s.archive && s.focused;
                   });
    menu->addSeparator();
    AddCommand(menu, 57665, QStringLiteral("E&xit\tAlt+F4"), [this] { close(); });
}

void CMainFrame::CreateDirectoryMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Directory"));
    AddCommand(
        menu, 33036, QStringLiteral("&New...\tF7"), [this] { GetActivePane()->MakeNewDir(); },
        [this] { return m_pView1 && StateOf(m_pView1).canMakeDir; });
    AddCommand(menu, 33029, QStringLiteral("&Change Folder\tAlt+F1"), [this] { OnChangeFolder(); });
    AddPaneCommand(menu, 33068, QStringLiteral("&Goto Folder Above\tCtrl+Page"),
                   [](KxFileView& v) { v.GetCommands()->OnUpDir(0); },
                   [](KxFileView& v) { return StateOf(&v).canGoUp == 1; });
    AddPaneCommand(menu, 33004, QStringLiteral("Goto Previous"), [](KxFileView& v) { v.GetCommands()->OnGoBack(); },
                   [](KxFileView& v) { return StateOf(&v).canGoBack == 1; });
    AddPaneCommand(menu, 33071, QStringLiteral("&Goto Folder...\tCtrl+G"), [](KxFileView& v) { v.GotoFolder(); });
    menu->addSeparator();
    AddCommand(menu, 33014, QStringLiteral("Compare Directories...\tCtrl+Shift+F4"), [this] { OnCompareDirectories(); },
               [this] { return CanCompareDirectories() != 0; });
    AddCommand(nullptr, 33027, QStringLiteral("Left Folder Box"), [this] { m_pDirBar->SelectFolder(); });
    AddCommand(nullptr, 33028, QStringLiteral("Right Folder Box"), [this] {
        if (m_ViewType == 0)
            m_pDirBar2->SelectFolder();
    });
}

void CMainFrame::CreateEditMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Edit"));
    auto changeable = [](KxFileView& v) {
        const PaneState s = StateOf(&v);
        return !s.archive && s.fileSystem && s.files + s.dirs >= 1;
    };
    AddPaneCommand(menu, 33011, QStringLiteral("&Cut\tCtrl+X"), [](KxFileView& v) { v.GetDirSpace().Cut(); },
                   changeable);
    AddPaneCommand(menu, 33010, QStringLiteral("Cop&y\tCtrl+C"), [](KxFileView& v) { v.GetDirSpace().Copy(); },
                   changeable);
    AddPaneCommand(menu, 33045, QStringLiteral("&Paste\tCtrl+V"), [](KxFileView& v) { v.GetDirSpace().Paste(); },
                   [](KxFileView& v) {
                       return !StateOf(&v).archive && v.GetDirSpace().CanPaste();
                   });
    menu->addSeparator();
    AddPaneCommand(menu, 33055, QStringLiteral("Select &All\tCtrl+A"),
                   [](KxFileView& v) { v.GetDirSpace().SelectAllFiles(); },
                   [](KxFileView& v) { return StateOf(&v).fileSystem != 0; });
    AddPaneCommand(menu, 33056, QStringLiteral("&Select\t+"), [](KxFileView& v) { v.GetDirSpace().SelectFiles(); },
                   [](KxFileView& v) {
                       const PaneState s = StateOf(&v);
                       return s.files < s.filesInDir;
                   });
    AddPaneCommand(menu, 33062, QStringLiteral("&Deselect\t-"), [](KxFileView& v) { v.GetDirSpace().UnselectFiles(); },
                   [](KxFileView& v) { return StateOf(&v).files >= 1; });
    AddPaneCommand(menu, 33060, QStringLiteral("&Invert Selection\t*"),
                   [](KxFileView& v) { v.GetDirSpace().InvertSelection(); },
                   [](KxFileView& v) { return StateOf(&v).filesInDir >= 1; });
    menu->addSeparator();
    AddPaneCommand(menu, 33025, QStringLiteral("&Find...\tCtrl+F"), [](KxFileView& v) { v.GetCommands()->OnFindFile(); },
                   [](KxFileView& v) {
                       const PaneState s = StateOf(&v);
                       return s.fileSystem && !s.archive;
                   });
}

void CMainFrame::CreateOptionsMenu()
{
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    AddCommand(tools, 33073, QStringLiteral("&Open Command prompt..."), [this] { OnCommandPrompt(); }, [this] {
        KxFileView* view = IsRightActive() ? m_pView2.data() : m_pView1.data();
        return view && !view->GetDirSpace().GetZipItem();
    });
    AddCommand(tools, 33007, QStringLiteral("&Launch File with..."), [this] { OnLaunchWith(); });
    AddCommand(
        tools, 33046, QStringLiteral("&Paths..."),
        [this] {
            if (KxFolders* folders = m_App.GetFolders(); folders && folders->EditPaths() == 1)
                m_pView1->GetCommands()->RunCommand(2072);
        },
        [this] { return m_pView1 && m_pView1->GetDirSpace().IsFileSystem(0); });
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Options"));
    AddCommand(menu, 31507, QStringLiteral("P&ersistency..."), [this] {
        m_pView1->MakePaneFolderCurrent();
        m_App.ShowPersistence();
    });
    AddCommand(menu, 31506, QStringLiteral("&Mouse Pointer..."), [this] { m_App.SetMouseOptions(); });
    AddCommand(menu, 31505, QStringLiteral("&Time Format..."), [this] {
        if (m_App.FormatTime())
            RefreshPanes();
    });
    menu->addSeparator();
    AddCommand(
        menu, 33024, QStringLiteral("&File Filter"), [this] { GetActivePane()->GetCommands()->OnFileFilter(); },
        [this] {
            KxFileView* view = IsRightActive() ? m_pView2.data() : m_pView1.data();
            return view && view->GetDirSpace().IsFileSystem(0) && !view->GetDirSpace().GetZipItem();
        },
        [this] {
            KxFileView* view = IsRightActive() ? m_pView2.data() : m_pView1.data();
            return view && !view->GetDirSpace().GetZipItem() && view->GetDirSpace().IsFilterActive()
                   && !view->GetDirSpace().GetFileFilter()->IsAllFilter();
        });
    AddCommand(menu, 33031, QStringLiteral("&Options..."), [this] { ActivateLeftView()->GetCommands()->OnOptions(); });
    AddCommand(menu, 33050, QStringLiteral("&Refresh\tCtrl+R"), [this] { RefreshPanes(); });
    AddCommand(
        menu, 33001, QStringLiteral("&Auto-Refresh"), [this] {
            m_AutoRefresh = m_AutoRefresh ? 0 : 1;
            ApplyAutoRefresh();
        }, {},
        [this] { return m_AutoRefresh != 0; });
}

void CMainFrame::CreateWindowMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Window"));
    const std::pair<int, QToolBar*> bars[] = {
        {59392, m_pToolBar}, {31563, m_pDirBar}, {31566, m_pDirBar2}, {31565, m_pMruBar}};
    const char* const texts[] = {"&Mainbar", "&Left Directory Tree", "&Right Directory Tree", "&Favorites"};
    for (int i = 0; i < 4; ++i) {
        QToolBar* bar = bars[i].second;
        AddCommand(
            menu, bars[i].first, QString::fromLatin1(texts[i]), [bar] { bar->setVisible(!bar->isVisible()); },
            [this, i] { return i != 2 || m_ViewType == 0; }, [bar] { return bar->isVisible(); });
    }
    AddCommand(
        menu, 59393, QStringLiteral("&Status Bar"), [this] { m_pStatusBar->setVisible(!m_pStatusBar->isVisible()); },
        {}, [this] { return m_pStatusBar->isVisible(); });
    menu->addSeparator();
    const char* const views[] = {"Right = &Directory", "Right = &Printing", "Right = &Calculator", "Right = Programs"};
    const int viewIds[] = {33023, 33047, 33006, 33058};
    for (int type = 0; type < 4; ++type)
        AddCommand(
            menu, viewIds[type], QString::fromLatin1(views[type]),
            [this, type] {
                m_pTabs->SetCurSel(type);
                TabChanged();
            },
            [] { return true; }, [this, type] { return m_ViewType == type; });
    menu->addSeparator();
    AddCommand(menu, 33057, QStringLiteral("Swap &Focus\tTab"), [this] { OnSwapFocus(); });
    AddCommand(menu, 33018, QStringLiteral("S&wap Directory\tCtrl+U"), [this] { OnSwapDirectories(); },
               [this] { return m_ViewType == 0 && m_pView2; });
    AddCommand(menu, 33053, QStringLiteral("Right Directory = &Left"), [this] { OnRightEqualsLeft(); }, [this] {
        return m_pView2 && m_pView1->GetDirSpace().IsFileSystem(0)
               && m_pView1->GetDirSpace().GetFolderName(0) != m_pView2->GetDirSpace().GetFolderName(0);
    });
}

void CMainFrame::CreateHelpMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Help"));
    AddCommand(menu, 57669, QStringLiteral("&Context Help\tF1"), [this] { m_App.ShowHelp(nullptr, 31560); });
    AddCommand(menu, 57670, QStringLiteral("&Help Topics\tCtrl+F1"), [this] { m_App.ShowHelp(nullptr, 0); });
    menu->addSeparator();
    AddCommand(menu, 57664, QStringLiteral("&About NK..."), [] {
        KxAboutDlg about;
        about.SetAppName(QStringLiteral("NK File Manager"));
        about.SetVersion(QStringLiteral("Version 6.0"), QString());
        about.DoModal();
    });
    AddCommand(menu, 31503, QStringLiteral("&What's New?"), [this] { m_App.ShowNews(); });
    AddCommand(menu, 31500, QStringLiteral("&Feedback to KX..."), [this] { m_App.ExposeMail(QString()); });
    AddCommand(
        menu, 31501, QStringLiteral("Flight &Recorder"), [this] { m_App.SetTraceMode(); }, {},
        [this] { return m_App.GetTraceMode() != 0; });
    AddCommand(menu, 31508, QStringLiteral("Remote &Maintenance..."), [this] { m_App.OnAppFastViewer(); });
}

void CMainFrame::CreateBars()
{
    using kxmainframecommands::Icon;
    m_pDirBar = new KxDirBar(QStringLiteral("Directory Tree"), this);
    m_pDirBar->setObjectName(QStringLiteral("LeftDirBar"));
    m_pDirBar2 = new KxDirBar(QStringLiteral("Directory Tree"), this);
    m_pDirBar2->setObjectName(QStringLiteral("RightDirBar"));
    m_pMruBar = new KxMruBar(*this, this);
    m_pMruBar->setObjectName(QStringLiteral("FavoritesBar"));
    m_pToolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_pToolBar->setObjectName(QStringLiteral("MainBar"));
    m_pToolBar->setIconSize(QSize(16, 16));
    m_pStatusBar = new NkStatusBar(this);
    setStatusBar(m_pStatusBar);

    auto side = [this](int right) { return right ? m_pView2.data() : m_pView1.data(); };
    auto backButton = [this, side](int id, int right) {
        AddCommand(
            nullptr, id, QStringLiteral("Back"), [side, right] { side(right)->GetCommands()->OnGoBack(); },
            [side, right] { return side(right) && side(right)->GetDirSpace().CanGoBack(); });
    };
    auto upButton = [this, side](int id, int right) {
        AddCommand(
            nullptr, id, QStringLiteral("Folder above"), [side, right] { side(right)->GetCommands()->OnUpDir(); },
            [side, right] { return side(right) && side(right)->GetDirSpace().CanGotoUpFolder(); });
    };
    auto newButton = [this, side](int id, int right) {
        AddCommand(
            nullptr, id, QStringLiteral("New directory"), [side, right] { side(right)->MakeNewDir(); },
            [side, right] { return side(right) && StateOf(side(right)).canMakeDir; });
    };
    backButton(33002, 0);
    upButton(33066, 0);
    newButton(33040, 0);
    backButton(33003, 1);
    upButton(33067, 1);
    newButton(33041, 1);
    AddCommand(nullptr, 33019, QStringLiteral("Add to favorites"), [this] { OnAddFavourite(); });
    AddCommand(nullptr, 33039, QStringLiteral("Manage the list of favorites"), [this] { m_pMruBar->ManageFavourites(); });

    m_pDirBar->AttachFolderBox(*m_pView1);
    m_pDirBar->addSeparator();
    for (int id : {33002, 33066, 33040})
        m_pDirBar->addAction(GetAction(id));
    QAction* box = m_pMruBar->actions().value(0);
    m_pMruBar->insertAction(box, GetAction(33039));
    m_pMruBar->insertSeparator(box);
    m_pMruBar->addSeparator();
    m_pMruBar->addAction(GetAction(33019));
    addToolBar(Qt::TopToolBarArea, m_pDirBar);
    addToolBar(Qt::TopToolBarArea, m_pDirBar2);
    addToolBar(Qt::BottomToolBarArea, m_pMruBar);
    addToolBar(Qt::LeftToolBarArea, m_pToolBar);

    GetAction(33002)->setIcon(Icon("go-previous", QStyle::SP_ArrowBack));
    GetAction(33003)->setIcon(Icon("go-previous", QStyle::SP_ArrowBack));
    GetAction(33066)->setIcon(Icon("go-up", QStyle::SP_FileDialogToParent));
    GetAction(33067)->setIcon(Icon("go-up", QStyle::SP_FileDialogToParent));
    GetAction(33040)->setIcon(Icon("folder-new", QStyle::SP_FileDialogNewFolder));
    GetAction(33041)->setIcon(Icon("folder-new", QStyle::SP_FileDialogNewFolder));
    GetAction(33019)->setIcon(Icon("bookmark-new", QStyle::SP_DialogApplyButton));
    GetAction(33039)->setIcon(Icon("bookmarks-organize", QStyle::SP_FileDialogDetailedView));
}

void CMainFrame::FillBars()
{
    using kxmainframecommands::Icon;
    for (int id : {33018, 33053})
        m_pDirBar2->addAction(GetAction(id));
    m_pDirBar2->addSeparator();
    m_pDirBar2->AttachFolderBox(*m_pView2);
    m_pDirBar2->addSeparator();
    for (int id : {33003, 33067, 33041})
        m_pDirBar2->addAction(GetAction(id));
    GetAction(33018)->setIcon(Icon("view-refresh", QStyle::SP_BrowserReload));
    GetAction(33053)->setIcon(Icon("go-next", QStyle::SP_ArrowRight));
    const int buttons[] = {33069, 33016, 0, 33011, 33010, 33045, 0, 33051, 33013, 0, 33070, 33063, 0, 33025, 33073,
                           0, 33056, 33062, 33060, 33024, 0, 33050, 57669};
    for (int id : buttons) {
        if (id == 0)
            m_pToolBar->addSeparator();
        else
            m_pToolBar->addAction(GetAction(id));
    }
    const std::pair<int, std::pair<const char*, QStyle::StandardPixmap>> icons[] = {
        {33069, {"document-preview", QStyle::SP_FileDialogContentsView}},
        {33016, {"document-edit", QStyle::SP_FileIcon}},
        {33011, {"edit-cut", QStyle::SP_DialogDiscardButton}},
        {33010, {"edit-copy", QStyle::SP_FileLinkIcon}},
        {33045, {"edit-paste", QStyle::SP_DialogSaveButton}},
        {33051, {"edit-rename", QStyle::SP_FileDialogDetailedView}},
        {33013, {"edit-delete", QStyle::SP_TrashIcon}},
        {33070, {"package-x-generic", QStyle::SP_DriveFDIcon}},
        {33063, {"archive-extract", QStyle::SP_DialogOpenButton}},
        {33025, {"edit-find", QStyle::SP_FileDialogContentsView}},
        {33073, {"utilities-terminal", QStyle::SP_ComputerIcon}},
        {33056, {"list-add", QStyle::SP_DialogYesButton}},
        {33062, {"list-remove", QStyle::SP_DialogNoButton}},
        {33060, {"edit-select-all", QStyle::SP_DialogResetButton}},
        {33024, {"view-filter", QStyle::SP_FileDialogListView}},
        {33050, {"view-refresh", QStyle::SP_BrowserReload}},
        {57669, {"help-contents", QStyle::SP_DialogHelpButton}},
    };
    for (const auto& [id, icon] : icons)
        GetAction(id)->setIcon(Icon(icon.first, icon.second));
}
