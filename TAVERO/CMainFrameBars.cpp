// tavero::CMainFrame: the tool bars with the frame's command buttons (main tools, clipboard, help, line tools,
// column tools, bookmarks and the macro recorder bar with its name pane) and the "&Toolbars" entries of the View
// menu that show and hide every bar. A button is the menu entry of its command, so that it runs the same command
// and its enabling and check mark follow the one update of the menus.

#include "CMainFrame.h"

#include "TaveroMacroCommands.h"
#include "TaveroTexts.h"
#include "framework/ui/KxCommandIcons.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <span>
#include <vector>

namespace CMainFrameBarsParts
{
// Dynamic property that ties a tool bar to its BarId. FindBar compares it, and a bar that was
// never given one reads as 0 and so matches no BarId.
constexpr const char* kBarIdProperty = "taveroBarId";
// Stands for a gap in the button lists. AddButton tests for it before it looks up a command, so 0
// cannot serve as a command id in these tables.
constexpr unsigned kSeparator = 0;
// Milliseconds between two updates of the commands, so the buttons are brought up to date about
// four times a second.
constexpr int kUpdateInterval = 250;

// One command bar as MakeCommandBars builds it. The buttons appear in list order, and an id
// without a menu entry is left out without notice.
struct BarDef
{
    unsigned id;
    // Should stay unique and unchanged: Qt recognises a bar in a saved window state by its object
    // name, not by its title.
    const char* objectName;
    const char* title;
    Qt::ToolBarArea area;
    std::vector<unsigned> buttons;
};

using BarMacro = tavero::TaveroMacroCommands;

const BarDef kTopBars[] = {
    {tavero::kBarMainTools, "MainToolBar", "Main Tools", Qt::TopToolBarArea, {57600,      57601,      57603, 30009,
                                                                              kSeparator, 57635,      57634, 57637,
                                                                              kSeparator, 57643,      57644, kSeparator,
                                                                              57636,      57641,      30040, kSeparator,
                                                                              57607,      kSeparator, 30130, 30143}},
    {tavero::kBarClipboard, "ClipBar", "Clipboard+", Qt::TopToolBarArea, {30037, 30038, 30036, kSeparator, 30204}},
    {tavero::kBarHelp, "HelpBar", "Help", Qt::TopToolBarArea, {57664}},
};

const BarDef kLaterBars[] = {
    {tavero::kBarLineTools,
     "MarkBar",
     "Line Tools",
     Qt::LeftToolBarArea,
     {30066, 30064, 30070, 30071, 30072, kSeparator, 30055, 30056, 30060, kSeparator, 30074}},
    {tavero::kBarColumnTools,
     "ColumnBar",
     "Columns Tools",
     Qt::LeftToolBarArea,
     {30084, kSeparator, 30088, 30081, 30082, 30077, 30078}},
    {tavero::kBarBookmarks, "BookmarkBar", "Bookmarks", Qt::LeftToolBarArea, {30053, 30052, 30054, 30051}},
};

/// The recorder bar's buttons; the name pane stands in place of button 6.
constexpr unsigned kRecorderButtons[] = {
    BarMacro::kStart,       BarMacro::kContinue,          BarMacro::kStop,
    BarMacro::kExecuteOnce, BarMacro::kExecuteRepeatedly, BarMacro::kExecuteUntilEnd,
    tavero::kCmdMacroName,  tavero::kCmdMacroLoad,        tavero::kCmdMacroSave,
    tavero::kCmdMacroEdit};

/// The picture of a button's command and the short text of one without a picture.
struct ButtonLook
{
    unsigned id;
    // Icon name for KxCommandIcons. Where the lookup gives a null icon, the button shows shortText
    // instead.
    const char* icon;
    const char* shortText;
};

// Searched from the top by command id, and the first match wins. A command missing here still gets
// its tool tip, but neither icon nor short text.
const ButtonLook kLooks[] = {
    {57600, "document-new", "New"},
    {57601, "document-open", "Open"},
    {57603, "document-save", "Save"},
    {30009, "kx-save-all", "Save All"},
    {57635, "edit-cut", "Cut"},
    {57634, "edit-copy", "Copy"},
    {57637, "edit-paste", "Paste"},
    {57643, "edit-undo", "Undo"},
    {57644, "edit-redo", "Redo"},
    {57636, "edit-find", "Find"},
    {57641, "edit-find-replace", "Replace"},
    {30040, "go-next", "Next"},
    {57607, "document-print", "Print"},
    {30130, "kx-bigger", "A+"},
    {30143, "kx-smaller", "A-"},
    {57664, "help-about", "?"},
    {30037, "", "C+"},
    {30038, "", "X+"},
    {30036, "x-office-spreadsheet", "XLS"},
    {30204, "", "Clip"},
    {30066, "", "Mark"},
    {30064, "", "Inv"},
    {30070, "", "Unmark"},
    {30071, "go-down", "Next"},
    {30072, "go-up", "Prev"},
    {30055, "", "Copy M"},
    {30056, "", "Cut M"},
    {30060, "", "Del M"},
    {30074, "view-sort-ascending", "Sort"},
    {30084, "kx-select-rectangle", "Col"},
    {30088, "", "Write"},
    {30081, "", "Align"},
    {30082, "", "Format"},
    {30077, "", "Calc"},
    {30078, "", "Stat"},
    {30053, "bookmark-new", "BM"},
    {30052, "go-next", "BM>"},
    {30054, "go-previous", "<BM"},
    {30051, "edit-clear", "BM-"},
    {BarMacro::kStart, "media-record", "Rec"},
    {BarMacro::kContinue, "", "Cont"},
    {BarMacro::kStop, "media-playback-stop", "Stop"},
    {BarMacro::kExecuteOnce, "media-playback-start", "Play"},
    {BarMacro::kExecuteRepeatedly, "media-seek-forward", "Rep"},
    {BarMacro::kExecuteUntilEnd, "go-bottom", "End"},
    {BarMacro::kExecuteUntilStart, "go-top", "Top"},
    {tavero::kCmdMacroLoad, "document-open", "Load"},
    {tavero::kCmdMacroSave, "document-save", "Save"},
    {tavero::kCmdMacroEdit, "document-properties", "Edit"},
};

/// The entries of "&Toolbars" in the order of the View menu.
struct BarEntry
{
    unsigned id;
    const char* text;
};

// Each id listed here needs a bar by the time FinishBars runs, because the bar found for it is
// used there without a null check.
const BarEntry kBarEntries[] = {
    {tavero::kBarMainTools, "&Main Tools"},
    {tavero::kBarClipboard, "&Clipboard+"},
    {tavero::kBarHelp, "&Help"},
    {tavero::kBarFind, "&Search"},
    {tavero::kBarFont, "&Font Bar"},
    {tavero::kBarLineTools, "&Line Tools"},
    {tavero::kBarColumnTools, "C&olumns Tools"},
    {tavero::kBarBookmarks, "&Bookmarks"},
    {tavero::kBarRecorder, "Macro &Recorder"},
};

/// The menu entry text as a tool tip: without the "&" marks, the keys and the dots.
QString TipOf(const QString& text)
{
    // The keys must go first, since the dots are only found at the end of the text. "&Merge
    // Files...\tCtrl+M" becomes "&Merge Files...", then "Merge Files...", then "Merge Files".
    QString tip = text.section(QLatin1Char('\t'), 0, 0);
    tip.remove(QLatin1Char('&'));
    if (tip.endsWith(QStringLiteral("..."))) tip.chop(3);
    return tip;
}

// Works on the menu's own action, so the icon and tool tip belong to the menu entry as well as to
// the button. The command id is read from the action's data.
void GiveLook(QAction& action)
{
    const unsigned id = action.data().toUInt();
    action.setToolTip(TipOf(action.text()));
    for (const ButtonLook& look : kLooks) {
        if (look.id != id) continue;
        const QIcon icon = KxCommandIcons::Named(QString::fromLatin1(look.icon));
        if (!icon.isNull()) action.setIcon(icon);
        action.setIconText(QString::fromLatin1(look.shortText));
        return;
    }
}

// Finds the menu by its exact title including the "&". If that title changes, the result is null
// and FinishBars adds no "&Toolbars" menu.
QMenu* ViewMenu(QMenuBar* bar)
{
    for (QAction* action : bar->actions())
        if (action->text() == QStringLiteral("&View")) return action->menu();
    return nullptr;
}
} // namespace CMainFrameBarsParts
using namespace CMainFrameBarsParts;

namespace tavero
{
// The window becomes the bar's parent and deletes it. Bars made for the same area line up in the
// order of these calls.
QToolBar* CMainFrame::NewBar(unsigned id, const char* objectName, const QString& title, Qt::ToolBarArea area)
{
    QMainWindow* window = GetMainWindow();
    auto* bar = new QToolBar(title, window);
    bar->setObjectName(QString::fromLatin1(objectName));
    bar->setProperty(kBarIdProperty, id);
    window->addToolBar(area, bar);
    return bar;
}

void CMainFrame::AddButton(QToolBar* bar, unsigned id)
{
    if (id == kSeparator) {
        bar->addSeparator();
        return;
    }
    // The menus must exist before the bars: a command that has no action yet gets no button.
    QAction* action = FindAction(id);
    if (!action) return;
    GiveLook(*action);
    bar->addAction(action);
}

void CMainFrame::MakeCommandBars(bool later)
{
    for (const BarDef& def : later ? std::span<const BarDef>(kLaterBars) : std::span<const BarDef>(kTopBars)) {
        QToolBar* bar = NewBar(def.id, def.objectName, QString::fromLatin1(def.title), def.area);
        for (unsigned id : def.buttons)
            AddButton(bar, id);
    }
    // The recorder bar docks at the top although the other bars of this pass go to the left.
    if (later) MakeRecorderBar();
}

void CMainFrame::MakeRecorderBar()
{
    QToolBar* recorder = NewBar(kBarRecorder, "RecordBar", QStringLiteral("Macro Recorder"), Qt::TopToolBarArea);
    for (unsigned id : kRecorderButtons) {
        if (id != kCmdMacroName) {
            AddButton(recorder, id);
            continue;
        }
        // Takes the place of the kCmdMacroName button. The label belongs to the bar, and
        // m_pMacroName stays null until this point.
        m_pMacroName = new QLabel(Text(kNoMacro), recorder);
        m_pMacroName->setToolTip(QStringLiteral("Name (and number of macro elements)"));
        m_pMacroName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_pMacroName->setMinimumWidth(160);
        recorder->addWidget(m_pMacroName);
    }
}

// Fills rows greedily by the bars' preferred widths, so the frame must already have its final
// width. With a width of 1000 and bars of 600, 300 and 200, the first two reach 900; the third
// would make 1100, so it starts a new row with 200 used.
void CMainFrame::WrapTopBars()
{
    // Docked bars that do not fit beside one another continue in a new row, as docking rows do; a stored layout
    // keeps its own rows.
    QMainWindow* window = GetMainWindow();
    if (m_bBarStateLoaded || !window) return;
    const int width = window->width();
    int used = 0;
    for (QToolBar* bar : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
        if (window->toolBarArea(bar) != Qt::TopToolBarArea || bar->isHidden()) continue;
        const int barWidth = bar->sizeHint().width();
        // The test for used > 0 keeps a bar that is wider than the window from getting a break
        // when it already begins a row.
        if (used > 0 && used + barWidth > width) {
            window->insertToolBarBreak(bar);
            used = 0;
        }
        used += barWidth;
    }
}

QToolBar* CMainFrame::FindBar(unsigned id) const
{
    for (QToolBar* bar : GetMainWindow()->findChildren<QToolBar*>())
        if (bar->property(kBarIdProperty).toUInt() == id) return bar;
    return nullptr;
}

void CMainFrame::FinishBars()
{
    QMainWindow* window = GetMainWindow();
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        // The find and font bars are not made through NewBar, so they get their ids here, before
        // FindBar is asked for them below.
        if (bar->objectName() == QStringLiteral("FindBar"))
            bar->setProperty(kBarIdProperty, kBarFind);
        else if (bar->objectName() == QStringLiteral("FontBar"))
            bar->setProperty(kBarIdProperty, kBarFont);
        if (bar->objectName() == QStringLiteral("FindBar") || bar->objectName() == QStringLiteral("FontBar"))
            bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    }
    if (QMenu* view = ViewMenu(window->menuBar())) {
        view->addSeparator();
        QMenu* bars = view->addMenu(QStringLiteral("&Toolbars"));
        for (const BarEntry& entry : kBarEntries) {
            QToolBar* bar = FindBar(entry.id);
            QAction* action = AddCommand(bars, entry.id, QString::fromLatin1(entry.text));
            action->setCheckable(true);
            action->setChecked(true);
            QObject::connect(bar, &QToolBar::visibilityChanged, action,
                             [action, bar, window] { action->setChecked(bar->isVisibleTo(window)); });
        }
    }
    // Runs after all bars exist and have their object names. Only a result of 1 counts as
    // restored, and that makes WrapTopBars leave the rows alone.
    m_bBarStateLoaded = LoadBarState() == 1;
    // Takes the check marks from the layout now in force. isVisibleTo answers for the bar itself
    // even while the frame is not yet shown. Without a View menu there are no actions and nothing
    // happens.
    for (const BarEntry& entry : kBarEntries)
        if (QAction* action = FindAction(entry.id)) action->setChecked(FindBar(entry.id)->isVisibleTo(window));
    // The buttons show the state of their commands as the menus do when they open.
    QObject::connect(&m_barUpdate, &QTimer::timeout, &m_barUpdate, [this] { UpdateCommands(); });
    // The timer is a member of the frame, so its connection, which captures this, ends with the
    // frame.
    m_barUpdate.start(kUpdateInterval);
}

// The false result lets a caller tell a bar's id from another command.
bool CMainFrame::ToggleBar(unsigned id)
{
    QToolBar* bar = FindBar(id);
    if (!bar) return false;
    // Measured against the window, because isVisible would be false for every bar while the frame
    // itself is hidden, and the toggle would then only ever show.
    const bool show = !bar->isVisibleTo(GetMainWindow());
    bar->setVisible(show);
    // Set directly because visibilityChanged follows show and hide events, which a bar in a hidden
    // frame does not get.
    if (QAction* action = FindAction(id)) action->setChecked(show);
    return true;
}
} // namespace tavero
