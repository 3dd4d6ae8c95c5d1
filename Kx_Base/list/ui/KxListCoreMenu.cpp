// KxListCore: the context menus of a right click (the edit menu and the selection part that follows it
// or stands alone) and the selection commands: select, deselect or invert all rows, toggle one row,
// the checked rows as selection, the check that a list needing a chosen row has one, and the import and
// export commands of the text files.

#include "list/ui/KxListCommands.h"
#include "list/ui/KxListCore.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxCursor.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxStrings.h"

namespace
{
constexpr unsigned kMenuTextsId = 2817;
constexpr unsigned kSelectTextsId = 2842;
constexpr unsigned kMinOneSelId = 2813;
constexpr unsigned kListHelpId = 2810;
constexpr unsigned kQuestionPicture = 1090;

using namespace kxlist;

unsigned GreyedIf(bool greyed)
{
    return greyed ? kxw::MF_GRAYED : kxw::MF_ENABLED;
}

/// The parts of the menu texts, each replaced by the owner's text of the same part when that is not empty.
QStringList MenuTexts(const QString& replacements)
{
    // Each part is addressed by its position, so the resource text must keep its order: the menus
    // below read parts 0 to 17 directly, and the whole list goes on to AppendLinkMenu.
    QStringList parts = kxw::LoadString(kMenuTextsId).split(u'|');
    // The default text sets the number of parts, so surplus replacement parts are ignored. With
    // replacements "||Text" parts 0 and 1 keep the default and only part 2 changes.
    for (int i = 0; i < parts.size() && !replacements.isEmpty(); ++i) {
        const QString own = StrPart(replacements, i, u'|');
        if (!own.isEmpty())
            parts[i] = own;
    }
    return parts;
}
} // namespace

KXW_REGISTER_RESOURCES(KxListCoreMenu)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Entries are looked up by index, for example 4 for "Löschen" and 9 for "Rückgängig machen".
    // Inserting a part in the middle shifts every later entry to a wrong command, so the indices
    // in EditList and AppendSelMenu must move with it.
    r.AddString(module, int(kMenuTextsId),
                QStringLiteral("Eintrag ändern|Neue Zeile|Zeile anhängen|Zeile bearbeiten\tF4|Löschen\tEntf|Alle löschen|"
                               "Ausschneiden\tStrg+X|Kopieren\tStrg+C|Einfügen\tStrg+V|Rückgängig machen\tStrg+Z|"
                               "Wiederherstellen\tStrg+Shift+Z|Liste auf &Zwischenablage|Listdaten &wiederherstellen|"
                               "Listdaten &merken|Listdaten &laden...|Listdaten &speichern...|Import von Datei...\tStrg+I|"
                               "Export auf Datei...\tStrg+E|Neuer Hyperlink...|Bearbeite Hyperlink...|Lösche Hyperlink|"
                               "Lösche alle Hyperlinks"));
    r.AddString(module, int(kSelectTextsId),
                QStringLiteral("Alles auswählen\tStrg+A|Alles abwählen\tStrg+Groß+A|Auswahl\t+|Abwahl\t-|Umkehren\t*|"
                               "Auswahl hervorheben"));
    // CheckMinOneSel passes the one-based row number for %d.
    r.AddString(module, int(kMinOneSelId),
                QStringLiteral("Es ist mindestens eine Zeile auszuwählen.\n\nKann die Zeile %d eingestellt werden?|&Ja|&Nein"));
}

QString KxListCore::ColumnPrompt(int row, int column)
{
    return StrPart(GetQuestText(row), column, u'|').trimmed();
}

unsigned KxListCore::TrackListMenu(kxw::Menu& menu)
{
    // A menu without entries stays invisible: there is nothing to choose.
    if (menu.GetMenuItemCount() == 0) {
        // The title of an earlier choice must not survive a menu that was not shown.
        m_strExchangeTitle.clear();
        return 0;
    }
    const QPoint at = kxw::Cursor::GetCursorPos();
    // TPM_RETURNCMD makes the call return the chosen command instead of sending it to the window,
    // so the caller has to carry it out. A menu closed without a choice gives 0.
    const int command = menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, at.x(), at.y(), this);
    // The chosen entry's text is read here because the callers' menus are local objects, and it is
    // stored before the command runs. Closing the menu without a choice empties it.
    m_strExchangeTitle = command > 0 ? menu.GetMenuString(unsigned(command), kxw::MF_BYCOMMAND) : QString();
    return command > 0 ? unsigned(command) : 0;
}

// ---- the menus of a right click ---------------------------------------------------------------------

bool KxListCore::RightClickTakenByMenu(int row, int column)
{
    // Only the value 1 in m_nEditContext lets a column open a menu. A negative row, a click
    // outside the rows, passes the enabled check; a disabled row does not.
    if (column < 0 || column >= kMaxColumns || m_nEditContext[size_t(column)] != 1 || (row >= 0 && !GetEnabled(row)))
        return false;
    m_nCurColumn = column;
    // The order decides which menu wins: the edit menu, which contains the selection part as well,
    // then the selection menu alone, then the minimal one. False tells the caller that no menu
    // took the click.
    if (!ColumnPrompt(row, column).isEmpty() || m_nEditMode || m_bDeleteAllowed) {
        EditList(row, column);
        return true;
    }
    if (m_nSelMenu) {
        kxw::Menu menu;
        menu.CreatePopupMenu();
        AppendSelMenu(&menu);
        PerformSelection(TrackListMenu(menu));
        return true;
    }
    if (m_bAutoCB) {
        ExecuteMinMenu();
        return true;
    }
    return false;
}

void KxListCore::EditList(int row, int column)
{
    if (row >= 0 && !GetEnabled(row))
        return;
    // The edit entries use the default texts; the owner's replacements take effect in
    // AppendSelMenu.
    const QStringList texts = MenuTexts(QString());
    kxw::Menu menu;
    menu.CreatePopupMenu();
    // Changing a single cell needs both a row and a prompt for its column.
    const bool setColumn = row >= 0 && !ColumnPrompt(row, column).isEmpty();
    if (setColumn) {
        menu.AppendMenu(kxw::MF_STRING, MenuSetColumn, texts[0]);
        menu.AppendMenu(kxw::MF_SEPARATOR);
    }
    // Permission to delete is enough for the two delete entries, even when the list is not in edit
    // mode.
    const bool deleting = m_nEditMode || m_bDeleteAllowed;
    if (m_nEditMode) {
        menu.AppendMenu(kxw::MF_STRING, MenuNewRow, texts[1]);
        menu.AppendMenu(kxw::MF_STRING, MenuAppendRow, texts[2]);
        // Without a row, the entries that work on one are greyed, while inserting, appending and
        // deleting all stay available.
        menu.AppendMenu(GreyedIf(row < 0), CmdEditLine, texts[3]);
    }
    if (deleting) {
        menu.AppendMenu(GreyedIf(row < 0), MenuDelete, texts[4]);
        menu.AppendMenu(kxw::MF_STRING, MenuDeleteAll, texts[5]);
    }
    if (m_nEditMode) {
        menu.AppendMenu(kxw::MF_SEPARATOR);
        menu.AppendMenu(GreyedIf(row < 0), MenuCut, texts[6]);
        menu.AppendMenu(GreyedIf(row < 0), MenuCopy, texts[7]);
        menu.AppendMenu(GreyedIf(!CanPaste()), MenuPaste, texts[8]);
        menu.AppendMenu(kxw::MF_SEPARATOR);
    }
    // Undo and redo are appended even when greyed, so from here on the menu is never empty and
    // TrackListMenu's test for an empty menu cannot stop it.
    menu.AppendMenu(GreyedIf(!CanUndo()), MenuUndo, texts[9]);
    menu.AppendMenu(GreyedIf(!CanRedo()), MenuRedo, texts[10]);
    const bool linkCell = row >= 0 && column >= 0 && column < kMaxColumns && m_bLinkColumn[size_t(column)];
    // That is why this test decides whether the menu is worth showing: it needs a link cell, a
    // step to undo or redo, a cell to change or a permitted deletion.
    if (!linkCell && !CanUndo() && !CanRedo() && !setColumn && !deleting)
        return;
    AppendSelMenu(&menu);
    const unsigned command = TrackListMenu(menu);
    switch (command) {
    case MenuSetColumn: EditSetColumn(row, column); break;
    case MenuNewRow: EditInsert(row); break;
    // The row count is the index just behind the last row: with 5 rows (0 to 4) the new row is
    // inserted at 5.
    case MenuAppendRow: EditInsert(GetItemCount()); break;
    case CmdEditLine: EditItem(row, -1); break;
    case MenuDelete: EditDelete(); break;
    case MenuDeleteAll: EditDeleteAll(); break;
    case MenuCut: EditCut(); break;
    case MenuCopy: EditCopy(); break;
    case MenuPaste: EditPaste(row); break;
    case MenuUndo: EditUndo(); break;
    case MenuRedo: EditRedo(); break;
    // Commands of the selection part arrive here, and so does 0 from a menu closed without a
    // choice.
    default: PerformSelection(command); break;
    }
}

void KxListCore::AllowSelMenu(int on, const QString* texts)
{
    m_nSelMenu = on;
    // A null pointer keeps the texts set earlier; an empty string brings back the defaults, see
    // MenuTexts.
    if (texts)
        m_strSelMenu = *texts;
}

int KxListCore::AppendSelMenu(kxw::Menu* menu)
{
    if (!menu)
        return 0;
    if (m_bCheckBoxes || m_bMultiSel) {
        // The separator is needed only behind the edit entries; in a menu of its own this part
        // starts without one.
        if (menu->GetMenuItemCount() > 0)
            menu->AppendMenu(kxw::MF_SEPARATOR);
        const QString texts = kxw::LoadString(kSelectTextsId);
        bool anySelected = false;
        // The search stops at the first checked row, since one is enough to enable the entries
        // that take a selection away.
        for (int row = 0; row < GetItemCount() && !anySelected; ++row)
            anySelected = GetCheck(row) != 0;
        menu->AppendMenu(kxw::MF_STRING, CmdSelectAll, StrPart(texts, 0, u'|'));
        menu->AppendMenu(GreyedIf(!anySelected), CmdUnselectAll, StrPart(texts, 1, u'|'));
        menu->AppendMenu(kxw::MF_STRING, CmdSelect, StrPart(texts, 2, u'|'));
        menu->AppendMenu(GreyedIf(!anySelected), CmdUnselect, StrPart(texts, 3, u'|'));
        menu->AppendMenu(kxw::MF_STRING, CmdSelectInvert, StrPart(texts, 4, u'|'));
        // This entry copies check marks to the highlight, so it needs a list that has both.
        if (m_bCheckBoxes && m_bMultiSel)
            menu->AppendMenu(GreyedIf(!anySelected), CmdCheckToSel, StrPart(texts, 5, u'|'));
    }
    const QStringList texts = MenuTexts(m_strSelMenu);
    menu->AppendMenu(kxw::MF_SEPARATOR);
    menu->AppendMenu(kxw::MF_STRING, CmdToClipboard, texts[11]);
    // ExchangeFileAndFast satisfies this condition and the next, so such a list gets both groups
    // of entries.
    if (m_nExchangeType == ExchangeFast || m_nExchangeType == ExchangeFileAndFast) {
        menu->AppendMenu(kxw::MF_SEPARATOR);
        menu->AppendMenu(GreyedIf(!IsExchangeFastAvailable()), CmdRestore, texts[12]);
        menu->AppendMenu(kxw::MF_STRING, CmdRemember, texts[13]);
    }
    if (m_nExchangeType == ExchangeFile || m_nExchangeType == ExchangeFileAndFast) {
        menu->AppendMenu(kxw::MF_SEPARATOR);
        menu->AppendMenu(kxw::MF_STRING, CmdLoadFile, texts[14]);
        menu->AppendMenu(kxw::MF_STRING, CmdSaveFile, texts[15]);
    }
    if (m_nImExFlags) {
        menu->AppendMenu(kxw::MF_SEPARATOR);
        // m_nImExFlags is a bit set: 1 offers the import, 2 the export, 3 both.
        if (m_nImExFlags & 1)
            menu->AppendMenu(kxw::MF_STRING, CmdImport, texts[16]);
        if (m_nImExFlags & 2)
            menu->AppendMenu(kxw::MF_STRING, CmdExport, texts[17]);
    }
    AppendLinkMenu(menu, texts);
    return 1;
}

void KxListCore::PerformSelection(unsigned command)
{
    // Shared by all three menus, so a command added to AppendSelMenu needs its case here.
    switch (command) {
    case CmdSelect: OnSelect(); break;
    case CmdUnselect: OnUnSelect(); break;
    case CmdSelectInvert: OnSelectInvert(); break;
    case CmdSelectAll: OnSelectAll(); break;
    case CmdUnselectAll: OnUnselectAll(); break;
    case CmdImport: ImportFile(); break;
    case CmdExport: ExportFile(); break;
    case CmdToClipboard: ListToClipboard(); break;
    case CmdCheckToSel: CheckToSel(); break;
    case CmdLoadFile: LoadExchangeFile(0); break;
    case CmdSaveFile: SaveExchangeFile(0); break;
    case CmdRemember: SaveExchangeFast(); break;
    case CmdRestore: LoadExchangeFast(); break;
    // Everything not listed is handed to the hyperlink commands, including 0 when nothing was
    // chosen.
    default: PerformLinkCommand(command); break;
    }
}

void KxListCore::ExecuteMinMenu()
{
    kxw::Menu menu;
    menu.CreatePopupMenu();
    // In a list with neither check boxes nor multiple selection the menu stays empty, and
    // TrackListMenu returns 0 without showing it.
    if (m_bCheckBoxes || m_bMultiSel) {
        AppendSelMenu(&menu);
        menu.AppendMenu(kxw::MF_SEPARATOR);
    }
    PerformSelection(TrackListMenu(menu));
    // Cleared only after the command has run, so that the command can still read the title.
    m_strExchangeTitle.clear();
}

// ---- selection commands -----------------------------------------------------------------------------

void KxListCore::SetAllChecks(int state)
{
    if (!m_bCheckBoxes && !m_bMultiSel)
        return;
    const kxw::WaitCursor wait;
    // Zero for the length of the loop and 1 afterwards, whatever it was before. An early return
    // between the two lines would leave the list in the bulk state.
    m_bSingleCheck = 0;
    for (int row = 0; row < GetItemCount(); ++row)
        SetCheck(row, state < 0 ? (GetCheck(row) ? 0 : 1) : state);
    m_bSingleCheck = 1;
    // One message after the loop reports the whole change to the owner, if there is one.
    if (m_pOwner)
        m_pOwner->SendMessage(kxm::ListCheck, kxw::ListCheck{0, 0, 0, true}.encode(), GetSafeHwnd().toLParam());
    Invalidate();
}

void KxListCore::OnSelectAll()
{
    SetAllChecks(1);
}

void KxListCore::OnUnselectAll()
{
    m_nAnchorItem = -1;
    SetAllChecks(0);
}

void KxListCore::OnSelectInvert()
{
    m_nAnchorItem = -1;
    SetAllChecks(-1);
}

// Toggles the focused row and moves the focus one row down, so that repeating the command walks
// through the list.
void KxListCore::OnSelectToggle()
{
    if (!m_bCheckBoxes)
        return;
    m_nAnchorItem = -1;
    const int row = GetNextItem(-1, kxw::LVNI_FOCUSED);
    if (row < 0)
        return;
    SetCheck(row, GetCheck(row) == 0 ? 1 : 0);
    // The last row has no successor, so the focus stays: with 5 rows, row 4 gives 5 >= 5.
    if (row + 1 >= GetItemCount()) {
        Invalidate();
        return;
    }
    // The mask names the focus alone, so the next row's highlight is left as it is.
    SetItemState(row + 1, kxw::LVIS_FOCUSED, kxw::LVIS_FOCUSED);
    EnsureVisible(row + 1, false);
}

void KxListCore::CheckToSel()
{
    const unsigned both = kxw::LVIS_SELECTED | kxw::LVIS_FOCUSED;
    for (int row = 0; row < GetItemCount(); ++row) {
        // Each checked row takes the focus in turn. An unchecked row loses its highlight only, as
        // the mask leaves its focus bit alone.
        if (GetCheck(row))
            SetItemState(row, both, both);
        else if (GetItemState(row, kxw::LVIS_SELECTED))
            SetItemState(row, 0, kxw::LVIS_SELECTED);
    }
}

bool KxListCore::HasCheckedRow()
{
    // Without check boxes the answer is no, even if rows are highlighted; CheckMinOneSel counts
    // those separately.
    if (!m_bCheckBoxes)
        return false;
    for (int row = 0; row < GetItemCount(); ++row)
        if (GetCheck(row))
            return true;
    return false;
}

int KxListCore::CheckMinOneSel()
{
    // In a list with check boxes a checked row is a chosen row too, though it need not be highlighted:
    // asking then would add a row the user did not choose.
    if (!m_bMultiSel || !m_bMinOneSel || GetSelectedCount() != 0 || HasCheckedRow())
        return 1;
    // The first enabled row from the focused one down, else from the top; none: nothing to offer.
    const int count = GetItemCount();
    // No current row (-1) becomes 0, so the search starts at the top.
    const int start = std::max(GetCurSel(), 0);
    int row = -1;
    for (int i = 0; i < count && row < 0; ++i) {
        // The remainder wraps the search: with 5 rows and start 3 it tries 3, 4, 0, 1, 2. In an
        // empty list the loop body never runs, so there is no division by zero and row stays -1.
        const int candidate = (start + i) % count;
        if (GetEnabled(candidate))
            row = candidate;
    }
    if (row < 0)
        return 0;
    // Any answer other than 1 counts as a refusal, and the caller gets 0 with the selection
    // unchanged.
    if (QueryBox(QStringLiteral("ListCore"), kListHelpId, kQuestionPicture, 0, kMinOneSelId, row + 1) != 1)
        return 0;
    SetCheck(row, 1);
    return 1;
}

void KxListCore::OnEditImport()
{
    // This handler does not depend on the menu having offered the entry, so it tests the import
    // bit itself.
    if (m_nImExFlags & 1)
        ImportFile();
}

void KxListCore::OnEditExport()
{
    if (m_nImExFlags & 2)
        ExportFile();
}
