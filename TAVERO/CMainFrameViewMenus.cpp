// tavero::CMainFrame: the menus of the editor view's commands (Edit, Search, Lines, Columns, View and the print menus
// of File) and the update of their entries from the active view.

#include "CMainFrame.h"

#include "TaveroView.h"
#include "platform/KxCmdUI.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace CMainFrameViewMenusParts
{
/// An update request that applies to a menu entry.
class ActionCmdUI : public kxw::CmdUI
{
public:
    // The request keeps only a reference, so the action must outlive it. UpdateViewAction builds
    // one on the stack for a single call.
    explicit ActionCmdUI(QAction& action) : m_action(action) {}
    void Enable(bool on) override
    {
        m_action.setEnabled(on);
        // Marks the request as having had its enabled state set, whether on or off.
        m_bEnableChanged = true;
    }
    void SetCheck(int check) override
    {
        // Only a checkable QAction shows a tick, so this precedes setChecked. The action stays
        // checkable afterwards, even when the check is 0. Only 1 ticks the entry; a check of 2,
        // for example, leaves it unticked.
        m_action.setCheckable(true);
        m_action.setChecked(check == 1);
    }
    // A radio mark becomes a plain tick, and nothing here unticks the other entries of a group.
    void SetRadio(bool on) override { SetCheck(on ? 1 : 0); }
    void SetText(const QString& text) override
    {
        // Keeps what stands before the first tab: "Undo\tCtrl+Z" sets "Undo". The shortcut is a
        // separate property of the QAction and stays as it is. Without a tab, indexOf gives -1 and
        // the whole text is used.
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        m_action.setText(tab < 0 ? text : text.left(tab));
    }

private:
    QAction& m_action;
};

/// The first entry of the menu whose text is the title.
QAction* MenuOf(QMenuBar* bar, const QString& title)
{
    // The comparison is exact and includes the mnemonic marker, so "&Edit" matches where "Edit"
    // does not.
    for (QAction* action : bar->actions())
        if (action->text() == title) return action;
    return nullptr;
}
} // namespace CMainFrameViewMenusParts
using namespace CMainFrameViewMenusParts;

namespace tavero
{
// Lets the view answer for one menu entry. The command id comes from the action's data, and what
// the view calls on the request lands directly on the action. Data that is not a number reads as
// id 0. Both pointers must be non-null.
void CMainFrame::UpdateViewAction(QAction* action, TaveroView* view)
{
    ActionCmdUI ui(*action);
    ui.m_nID = action->data().toUInt();
    view->UpdateCommand(ui.m_nID, &ui);
}

// Builds around menus that already exist, so File (as the first entry) and Edit must be on the bar
// before this runs. Each call inserts its menus anew, so a second call would double them.
void CMainFrame::MakeViewMenus()
{
    QMenuBar* bar = GetMainWindow()->menuBar();
    QMenu* file = bar->actions().first()->menu();
    // Import is placed before this entry. If it were null, Qt would append Import at the end of
    // File.
    QAction* fileBefore = FindAction(kCmdExport);
    // This menu only holds the new entry until insertActions puts the same QAction into File; an
    // action may sit in several widgets at once, so nothing is copied. With File as its parent,
    // the holder lives as long as File.
    QMenu* import = new QMenu(file);
    AddCommand(import, 30011, QStringLiteral("Import..."), "Ctrl+I");
    file->insertActions(fileBefore, import->actions());
    QMenu* print = new QMenu(QStringLiteral("&Print"), file);
    AddCommand(print, 57607, QStringLiteral("&Print"), "Ctrl+P");
    AddCommand(print, 30013, QStringLiteral("Standard..."), "Ctrl+0");
    // Id and shortcut run together: n = 1 gives 30014 with Ctrl+1, n = 8 gives 30021 with Ctrl+8.
    // Ids stay distinct only up to n = 11, since 30025 is used below. The Latin-1 bytes are a
    // temporary that lives until AddCommand returns.
    for (unsigned n = 1; n <= 8; ++n)
        AddCommand(print, 30013 + n, QStringLiteral("Configuration %1...").arg(n),
                   QStringLiteral("Ctrl+%1").arg(n).toLatin1().constData());
    QMenu* preview = new QMenu(QStringLiteral("Print Pre&view"), file);
    AddCommand(preview, 57609, QStringLiteral("Print Pre&view"), "Ctrl+Shift+P");
    AddCommand(preview, 30025, QStringLiteral("Standard..."), "Ctrl+Shift+0");
    // Same scheme from 30025: n = 1 gives 30026 with Ctrl+Shift+1, n = 8 gives 30033 with
    // Ctrl+Shift+8.
    for (unsigned n = 1; n <= 8; ++n)
        AddCommand(preview, 30025 + n, QStringLiteral("Configuration %1...").arg(n),
                   QStringLiteral("Ctrl+Shift+%1").arg(n).toLatin1().constData());
    QAction* printSetup = FindAction(kCmdPrintSetup);
    // Both menus go before the same entry, so they keep the order of these calls: Print, Print
    // Preview, then the print setup.
    file->insertMenu(printSetup, print);
    file->insertMenu(printSetup, preview);

    QMenu* edit = MenuOf(bar, QStringLiteral("&Edit"))->menu();
    // Another holder, as for Import. Filling it first lets the whole block go in front of Edit's
    // existing entries in one step and in reading order.
    QMenu* editing = new QMenu(edit);
    AddCommand(editing, 57643, QStringLiteral("&Undo"), "Ctrl+Z");
    AddCommand(editing, 57644, QStringLiteral("Re&do"), "Ctrl+Y");
    editing->addSeparator();
    AddCommand(editing, 57635, QStringLiteral("Cu&t"), "Ctrl+X");
    AddCommand(editing, 57634, QStringLiteral("&Copy"), "Ctrl+C");
    AddCommand(editing, 57637, QStringLiteral("&Paste"), "Ctrl+V");
    AddCommand(editing, 30037, QStringLiteral("Copy+Append"), "Ctrl+Alt+C");
    AddCommand(editing, 30038, QStringLiteral("Cut+Append"), "Ctrl+Alt+X");
    AddCommand(editing, 30036, QStringLiteral("Copy for &Excel"), "Ctrl+Shift+E");
    editing->addSeparator();
    AddCommand(editing, 30044, QStringLiteral("Select &All"), "Ctrl+A");
    AddCommand(editing, 30042, QStringLiteral("Select..."), "Ctrl+M");
    AddCommand(editing, 30046, QStringLiteral("Clear Selection"), "Ctrl+Shift+A");
    AddCommand(editing, 30045, QStringLiteral("Reinvoke Selection"), "Ctrl+R");
    AddCommand(editing, 30049, QStringLiteral("Select until Matching Bracket"), "Ctrl+Alt+B");
    // Qt flips a checkable action itself when it is clicked. The view's answer through SetCheck
    // then brings the tick in line with the real state.
    AddCommand(editing, 30084, QStringLiteral("Column Selection Mode"), "Ctrl+U")->setCheckable(true);
    editing->addSeparator();
    // A submenu is represented by its menu action, so it moves into Edit with the other entries
    // below.
    QMenu* insert = editing->addMenu(QStringLiteral("&Insert"));
    AddCommand(insert, 30100, QStringLiteral("File &Name"));
    AddCommand(insert, 30101, QStringLiteral("File Name with &Path"));
    AddCommand(insert, 30102, QStringLiteral("&Date"));
    AddCommand(insert, 30103, QStringLiteral("&Time"));
    AddCommand(insert, 30094, QStringLiteral("Page &Break"));
    AddCommand(insert, 30090, QStringLiteral("&Binary Character..."), "Ctrl+Q");
    AddCommand(insert, 30093, QStringLiteral("&Extended ASCII..."));
    AddCommand(editing, 30086, QStringLiteral("&Tab Position"), "Ctrl+Shift+S");
    AddCommand(editing, 30087, QStringLiteral("Remove Tab Positions"));
    editing->addSeparator();
    // The block lands before Edit's first entry, and its last separator divides it from the old
    // entries. With an empty Edit menu, value(0) is null and the entries are appended.
    edit->insertActions(edit->actions().value(0), editing->actions());

    QMenu* search = AddMenu(QStringLiteral("&Search"));
    AddCommand(search, 57636, QStringLiteral("&Find..."), "Ctrl+F");
    AddCommand(search, 57641, QStringLiteral("&Search and Replace..."), "Ctrl+H");
    AddCommand(search, 30048, QStringLiteral("&Replace by Table..."), "Ctrl+Shift+H");
    // Moves the existing action instead of making a second one, so its shortcut and connections
    // stay in force. Removing an action from a menu does not delete it. This must run before Find
    // Previous is added for the two to stand in that order.
    if (QAction* next = FindAction(kCmdFindNext)) {
        edit->removeAction(next);
        search->addAction(next);
    }
    AddCommand(search, kCmdFindPrevious, QStringLiteral("Find Pre&vious"), "Shift+F3");
    search->addSeparator();
    AddCommand(search, 30043, QStringLiteral("&Goto Line..."), "Ctrl+G");
    AddCommand(search, 30039, QStringLiteral("Goto Matching &Bracket"), "Ctrl+B");
    AddCommand(search, 30073, QStringLiteral("Goto Marked Line..."), "Ctrl+J");
    search->addSeparator();
    AddCommand(search, 30053, QStringLiteral("Set / Remove Bookmark"), "Ctrl+F2");
    AddCommand(search, 30052, QStringLiteral("Next Bookmark"), "F2");
    AddCommand(search, 30054, QStringLiteral("Previous Bookmark"), "Shift+F2");
    AddCommand(search, 30051, QStringLiteral("Remove All Bookmarks"), "Ctrl+Shift+F2");

    QMenu* lines = AddMenu(QStringLiteral("&Lines"));
    AddCommand(lines, 30066, QStringLiteral("Line Mark On / Off"), "Ctrl+L");
    AddCommand(lines, 30067, QStringLiteral("Mark..."));
    AddCommand(lines, 30064, QStringLiteral("Invert Line Markings"));
    AddCommand(lines, 30070, QStringLiteral("Remove Line Markings"), "Ctrl+Shift+L");
    AddCommand(lines, 30071, QStringLiteral("Next Marked Line"), "F7");
    AddCommand(lines, 30072, QStringLiteral("Previous Marked Line"), "Shift+F7");
    lines->addSeparator();
    AddCommand(lines, 30055, QStringLiteral("&Copy Marked Lines"), "Ctrl+Shift+C");
    AddCommand(lines, 30056, QStringLiteral("Cu&t Marked Lines"), "Ctrl+Shift+X");
    AddCommand(lines, 30058, QStringLiteral("Copy Marked Lines to the End of the Clipboard"), "Ctrl+Alt+Shift+C");
    AddCommand(lines, 30059, QStringLiteral("Move Marked Lines to the End of the Clipboard"), "Ctrl+Alt+Shift+X");
    AddCommand(lines, 30060, QStringLiteral("&Delete Marked Lines"), "Ctrl+F8");
    lines->addSeparator();
    AddCommand(lines, 30074, QStringLiteral("&Sort..."));
    AddCommand(lines, 30063, QStringLiteral("&Restructure..."));
    AddCommand(lines, 30068, QStringLiteral("&Manipulate..."));
    AddCommand(lines, 30050, QStringLiteral("&Insert..."));
    AddCommand(lines, 30065, QStringLiteral("Compare &Two Lines..."));
    AddCommand(lines, 30075, QStringLiteral("Mark Modified Lines"))->setCheckable(true);
    lines->addSeparator();
    AddCommand(lines, 30061, QStringLiteral("&Truncate..."));
    AddCommand(lines, 30062, QStringLiteral("&Extend..."));
    AddCommand(lines, 30091, QStringLiteral("Upper and Lower &Case..."));
    AddCommand(lines, 30096, QStringLiteral("&Overwrite Blanks..."));
    AddCommand(lines, 30098, QStringLiteral("&Tab Character to Blank..."));
    AddCommand(lines, 30099, QStringLiteral("&UNIX Format..."));
    AddCommand(lines, 30083, QStringLiteral("&Indent"))->setCheckable(true);

    QMenu* columns = AddMenu(QStringLiteral("&Columns"));
    AddCommand(columns, 30088, QStringLiteral("&Write..."), "Ctrl+W");
    AddCommand(columns, 30081, QStringLiteral("&Align..."));
    AddCommand(columns, 30082, QStringLiteral("&Reformat Column..."));
    AddCommand(columns, 30077, QStringLiteral("&Column Calculations..."));
    AddCommand(columns, 30078, QStringLiteral("Statistics..."));
    AddCommand(columns, 30079, QStringLiteral("Convert..."));
    AddCommand(columns, 30080, QStringLiteral("Arrange in Columns..."));
    AddCommand(columns, 30085, QStringLiteral("Pack Columns..."));
    AddCommand(columns, 30097, QStringLiteral("&Leading Zeros..."));

    QMenu* view = AddMenu(QStringLiteral("&View"));
    AddCommand(view, 30134, QStringLiteral("&Binary Characters"))->setCheckable(true);
    AddCommand(view, 30132, QStringLiteral("&Maximum Character Width"))->setCheckable(true);
    AddCommand(view, 30133, QStringLiteral("&EOL Character"))->setCheckable(true);
    AddCommand(view, 30148, QStringLiteral("&UNIX End of Line"))->setCheckable(true);
    AddCommand(view, 30139, QStringLiteral("&Page Breaks"))->setCheckable(true);
    view->addSeparator();
    AddCommand(view, 30136, QStringLiteral("&Fonts..."));
    AddCommand(view, 30130, QStringLiteral("Larger Font"));
    AddCommand(view, 30143, QStringLiteral("Smaller Font"));
    view->addSeparator();
    AddCommand(view, 30141, QStringLiteral("&Refresh"));
    view->addSeparator();
    AddCommand(view, 30144, QStringLiteral("&Syntax Colors..."));
    // Differs from the entry above only by the missing dots: 30144 is a plain command, 30145 a
    // checkable one.
    AddCommand(view, 30145, QStringLiteral("&Syntax Colors"))->setCheckable(true);

    // The view's menus stand between Edit and the menus after it.
    QAction* afterEdit = bar->actions().value(bar->actions().indexOf(MenuOf(bar, QStringLiteral("&Edit"))) + 1);
    // Each menu is taken out and put back before the same fixed entry, which yields the order of
    // this list. If Edit is followed by an entry M, the result is Edit, Search, Lines, Columns,
    // View, M. If nothing follows Edit, afterEdit is null and the menus are appended.
    for (QMenu* menu : {search, lines, columns, view}) {
        bar->removeAction(menu->menuAction());
        bar->insertAction(afterEdit, menu->menuAction());
    }
}
} // namespace tavero
