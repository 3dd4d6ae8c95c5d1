// KxListCore: current row and selection, the mouse and the keyboard, tooltips, and the messages to the
// owner window (1030 click or focus move, 1031 check change, 1041 content change, 1059 focus gained;
// lParam the list's handle). Their numbers and wParam packings are the interface of every dialog that
// owns a list.

#include "list/ui/KxListCommands.h"
#include "list/ui/KxListCore.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxAccelTable.h"
#include "platform/KxClock.h"
#include "platform/KxCursor.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QFontMetrics>
#include <algorithm>

using namespace kxw;

namespace
{
// Turns mouse and keyboard input into changes of the current row, the selection and the check
// states, and reports them to the owner. Keys pass PreTranslateMessage first, where the
// accelerator table maps them to commands; arrow keys arrive as reflected notifications and typed
// characters through OnChar. A button press stores the clicked row, which the double click handler
// relies on. The anchor row and its check state carry a range from one click to the next shift
// click. While several rows change at once m_bSingleCheck is 0, and a range of checks ends with
// one summary message.
constexpr unsigned kNoNextCheckedId = 2820;
constexpr unsigned kNoPrevCheckedId = 2821;
constexpr unsigned kGotoHelpId = 2810;
constexpr unsigned kGotoPicture = 1050;
/// Lists with more rows ignore typed characters.
constexpr int kTypeAheadMaxRows = 50000;
/// Characters typed within this many seconds extend the search text.
constexpr qint64 kTypeAheadSeconds = 4;

using namespace kxlist;

// Some commands hang on two keys, such as paste on Ctrl+V and Shift+Insert. KeyConsumed therefore
// looks at the key as well as the command when it decides whether the key is used up.
AccelTable ListKeys()
{
    constexpr quint8 V = FVIRTKEY, C = FVIRTKEY | FCONTROL, S = FVIRTKEY | FSHIFT, CS = FVIRTKEY | FCONTROL | FSHIFT;
    return AccelTable{
        {C, 'A', CmdSelectAll},
        {CS, 'A', CmdUnselectAll},
        {V, kxm::VK_ADD, CmdSelect},
        {V, kxm::VK_SUBTRACT, CmdUnselect},
        {V, kxm::VK_MULTIPLY, CmdSelectInvert},
        {V, kxm::VK_SPACE, CmdSelectToggle},
        {V, kxm::VK_INSERT, CmdSelectToggle},
        {V, kxm::VK_F7, CmdNextChecked},
        {S, kxm::VK_F7, CmdPrevChecked},
        {C, 'C', CmdCopy},
        {C, kxm::VK_INSERT, CmdCopy},
        {C, 'V', CmdPaste},
        {S, kxm::VK_INSERT, CmdPaste},
        {C, 'X', CmdCut},
        {S, kxm::VK_DELETE, CmdCut},
        {V, kxm::VK_F4, CmdEditLine},
        {V, kxm::VK_DELETE, CmdDelete},
        {C, 'E', CmdExport},
        {C, 'I', CmdImport},
        {C, 'Z', CmdUndo},
        {C, 'Y', CmdRedo},
        {CS, 'Z', CmdRedo},
    };
}

// The halves are read as signed 16-bit numbers because a point can lie left of or above the
// window: 0x0005FFFE gives x = -2 and y = 5, where an unsigned reading would give x = 65534.
QPoint PointOf(LPARAM lParam)
{
    return QPoint(qint16(lParam & 0xFFFF), qint16((lParam >> 16) & 0xFFFF));
}

/// Field column of a "|"-separated text, trimmed.
QString FieldOf(const QString& text, int column)
{
    return text.section(u'|', column, column).trimmed();
}
} // namespace

// The parts after "|" in the questions are the buttons. GotoChecked takes answer 1, the first of
// them, as consent, so their order matters.
KXW_REGISTER_RESOURCES(KxListCoreInput)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.Add(module, ResourceType::Accelerator, int(KxListCore::kAccelId), ListKeys());
    r.AddString(
        module, int(kNoNextCheckedId),
        QStringLiteral("Es wurde kein weiterer selektierter Eintrag nach unten gefunden.\nSoll die Suche von oben "
                       "fortgesetzt werden?|&Ja|&Nein"));
    r.AddString(
        module, int(kNoPrevCheckedId),
        QStringLiteral("Es wurde kein weiterer selektierter Eintrag nach oben gefunden.\nSoll die Suche von unten "
                       "fortgesetzt werden?|&Ja|&Nein"));
}

KXW_MAP(KxListCore, ListViewCtrl)
    .on(kxm::WM_LBUTTONDOWN, &KxListCore::OnLButtonDown)
    .on(kxm::WM_LBUTTONDBLCLK, &KxListCore::OnLButtonDblClk)
    .on(kxm::WM_RBUTTONDOWN, &KxListCore::OnRButtonDown)
    .on(kxm::WM_MOUSEMOVE, &KxListCore::OnMouseMove)
    .on(kxm::WM_CHAR, &KxListCore::OnChar)
    .on(kxm::WM_SETFOCUS, &KxListCore::OnSetFocus)
    .on(kxm::WM_KILLFOCUS, &KxListCore::OnKillFocus)
    .on(WM_REFLECT_BASE + kxm::WM_NOTIFY, &KxListCore::OnReflectedNotify)
    .onCommand(CmdNextChecked, &KxListCore::GotoNextSel)
    .onCommand(CmdPrevChecked, &KxListCore::GotoPrevSel)
    .onCommand(CmdSelectInvert, &KxListCore::OnSelectInvert)
    .onCommand(CmdSelectToggle, &KxListCore::OnSelectToggle)
    .onCommand(CmdSelectAll, &KxListCore::OnSelectAll)
    .onCommand(CmdUnselectAll, &KxListCore::OnUnselectAll)
    .onCommand(CmdCut, &KxListCore::OnEditCut)
    .onCommand(CmdCopy, &KxListCore::OnEditCopy)
    .onCommand(CmdPaste, &KxListCore::OnEditPaste)
    .onCommand(CmdDelete, &KxListCore::OnEditDelete)
    .onCommand(CmdUndo, &KxListCore::OnEditUndo)
    .onCommand(CmdRedo, &KxListCore::OnEditRedo)
    .onCommand(CmdEditLine, &KxListCore::OnEditLine)
    .onCommand(CmdSelect, &KxListCore::OnSelect)
    .onCommand(CmdUnselect, &KxListCore::OnUnSelect)
    .onCommand(CmdImport, &KxListCore::OnEditImport)
    .onCommand(CmdExport, &KxListCore::OnEditExport);

LRESULT KxListCore::OnReflectedNotify(WPARAM, LPARAM lParam)
{
    // The specific notification structures begin with an NMHDR, so the code can be read before the
    // pointer is cast to the matching type.
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    switch (hdr->code) {
    case kxm::LVN_KEYDOWN:
        OnKeyDown(reinterpret_cast<const NMLVKEYDOWN*>(lParam));
        return 1;
    case kxm::LVN_GETDISPINFO:
        OnGetDispInfo(reinterpret_cast<NMLVDISPINFO*>(lParam));
        return 1;
    default:
        return 0;
    }
}

// ---- current row and selection -----------------------------------------------------------------------

int KxListCore::GetCurSel() const
{
    // The current row is the one with the focus, which need not be selected; without one the
    // result is -1.
    return GetNextItem(-1, LVNI_FOCUSED);
}

void KxListCore::SetCurSel(int row)
{
    // Clears the old selection even if the new index is out of range, so SetCurSel(-1) deselects.
    // The focus is taken only from rows that were selected too.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED))
        SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row < 0 || row >= GetItemCount()) return;
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(row, false);
}

int KxListCore::IsSelected(int row) const
{
    if (row < 0 || row >= GetItemCount()) return 0;
    // In a list with single selection the focused row counts as the selected one. The same holds
    // with m_bMinOneSel while nothing is selected: with the focus on row 4, EditDelete then
    // removes row 4.
    if (!m_bMultiSel || (m_bMinOneSel && GetSelectedCount() == 0)) return GetItemState(row, LVIS_FOCUSED) ? 1 : 0;
    return GetItemState(row, LVIS_SELECTED) ? 1 : 0;
}

void KxListCore::SetFocus(int row)
{
    if (GetItemCount() > 0) {
        // For a negative row the first selected row is tried, then the focused one, and if both
        // are missing the clamp turns -1 into row 0. Only the focus moves; the selection stays.
        if (row < 0) row = GetNextItem(-1, LVNI_SELECTED);
        if (row < 0) row = GetNextItem(-1, LVNI_FOCUSED);
        row = std::clamp(row, 0, GetItemCount() - 1);
        if (!GetItemState(row, LVIS_FOCUSED)) SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
        EnsureVisible(row, false);
    }
    Wnd::SetFocus();
}

void KxListCore::SetTopIndex(int row)
{
    if (row < 0 || row >= GetItemCount() || row == GetTopIndex()) return;
    // Scrolls past the row first, so that the second call reaches it from below and stops with it
    // at the top. From top row 0 with 10 rows a page, going to 20 first brings row 30 to the lower
    // edge and then row 20 to the upper one.
    EnsureVisible(row + GetCountPerPage(), true);
    EnsureVisible(row, true);
}

void KxListCore::GotoNextSel()
{
    GotoChecked(1);
}

void KxListCore::GotoPrevSel()
{
    GotoChecked(-1);
}

void KxListCore::GotoChecked(int step)
{
    if (!m_bCheckBoxes) return;
    const int count = GetItemCount();
    // Starts beside the current row, so repeated calls move on. Without a current row GetCurSel
    // gives -1 and the forward search begins at row 0.
    int from = GetCurSel() + step;
    // Runs at most twice. With 5 rows, row 1 checked and row 3 current, the first pass sees row 4,
    // the question follows, and the second pass starts at 0 and stops at 1.
    for (bool wrapped = false;; wrapped = true) {
        for (int row = from; row >= 0 && row < count; row += step)
            if (GetCheck(row) == 1) {
                SetCurSel(row);
                return;
            }
        // After one wrap the whole list was searched: asking again could only repeat the question.
        if (wrapped || count == 0) return;
        const unsigned question = step > 0 ? kNoNextCheckedId : kNoPrevCheckedId;
        if (QueryBox(QStringLiteral("ListCore"), kGotoHelpId, kGotoPicture, 0, question) != 1) return;
        from = step > 0 ? 0 : count - 1;
        // Moves the current row to the new start, where it remains if the second pass finds
        // nothing.
        SetCurSel(from);
    }
}

// ---- messages to the owner ---------------------------------------------------------------------------

void KxListCore::SendCheckMessage(int row, int state)
{
    if (!m_pOwner || row < 0) return;
    // m_bSingleCheck goes along so that the owner can tell one change from a part of a range. The
    // range operations finish with a message whose last field is true.
    m_pOwner->SendMessage(kxm::ListCheck, kxw::ListCheck{row, state, m_bSingleCheck, false}.encode(),
                          GetSafeHwnd().toLParam());
    Invalidate(false);
}

void KxListCore::SendFocusMessage(int row)
{
    if (!m_pOwner) return;
    // An empty list is reported too, with a default ListClick, so the owner can drop what it
    // showed for the former row.
    if (GetItemCount() == 0) {
        m_pOwner->SendMessage(kxm::ListClick, kxw::ListClick{}.encode(), GetSafeHwnd().toLParam());
        return;
    }
    // Callers such as EditDelete pass -1 to report the row that is current now.
    if (row < 0 || row >= GetItemCount()) row = GetCurSel();
    if (row >= 0)
        m_pOwner->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::FocusMove}.encode(),
                              GetSafeHwnd().toLParam());
}

void KxListCore::NotifyChanged(unsigned code)
{
    // SendMessage returns after the owner has handled the message, so the rows must be in their
    // final state before this call.
    if (m_pOwner) m_pOwner->SendMessage(kxm::ListChanged, WPARAM(code), GetSafeHwnd().toLParam());
}

void KxListCore::SendClickMessage(int kind, QPoint point)
{
    if (!m_pOwner) return;
    LVHITTESTINFO hit;
    hit.pt = point;
    const int row = SubItemHitTest(&hit);
    // Below the rows a right click still opens the list's menus of the column under it.
    if (kind == kxw::ListClick::Right && row < 0 && RightClickTakenByMenu(-1, GetColumn(point))) return;
    // Clicks beside the rows and on disabled rows are not reported, and a disabled row gets no row
    // menu either, as this test stands before the menu call.
    if (row < 0 || hit.iSubItem < 0 || !GetEnabled(row)) return;
    if (kind == kxw::ListClick::Right && RightClickTakenByMenu(row, hit.iSubItem)) return;
    m_pOwner->SendMessage(kxm::ListClick, kxw::ListClick{row, hit.iSubItem, kind}.encode(), GetSafeHwnd().toLParam());
}

// ---- mouse -------------------------------------------------------------------------------------------

void KxListCore::OnLButtonDown(WPARAM flags, LPARAM lParam)
{
    if (m_bLButtonLock) return;
    QPoint point = PointOf(lParam);
    // Kept for OnLButtonDblClk, which compares the row under the pointer with this one. A press
    // below the rows stores a negative value and so blocks the double click.
    m_nClickItem = HitTest(point);
    if (m_nClickItem < 0) return;
    const int row = m_nClickItem;
    // A click on the check box changes the check state but leaves the current row alone and sends
    // no click message.
    if (m_bCheckBoxes && InCheckArea(row, point)) {
        ClickCheckArea(row, flags & kxm::MK_SHIFT);
        TakeFocus();
        return;
    }
    if (m_bCheckBoxes)
        DefWindowProc(kxm::WM_LBUTTONDOWN, flags, lParam);
    else if (m_bMultiSel)
        ClickMultiSel(row, flags);
    else
        SetCurSel(row);
    TakeFocus();
    // Selecting a row cut off at the lower edge can scroll the list by one row. If row 7 was
    // clicked and the point now lies over row 8, or over none, moving it up by one row height hits
    // row 7 again.
    const int now = HitTest(point);
    if (now < 0 || now > row) point.ry() -= GetItemHeight();
    SendClickMessage(kxw::ListClick::Left, point);
}

bool KxListCore::InCheckArea(int row, QPoint point) const
{
    QRect rect;
    GetItemRect(row, &rect, LVIR_BOUNDS);
    // Measured from the left edge of the row, not of the window, so it holds when the list is
    // scrolled sideways. With margin 4 and a box 13 wide, offset 16 is inside and 17 outside.
    return point.x() - rect.left() < m_nMargin + m_szCheck.width();
}

void KxListCore::ClickCheckArea(int row, bool shift)
{
    if (!shift) {
        m_nAnchorItem = row;
        // The anchor remembers the new state, not the old one. Clicking unchecked row 2 stores 1,
        // and a shift click on row 5 then checks rows 2 to 5, whatever their states were.
        m_nAnchorCheck = GetCheck(row) ? 0 : 1;
        SetCheck(row, m_nAnchorCheck);
        return;
    }
    // A shift click without an anchor has no range and changes nothing.
    if (m_nAnchorItem < 0) return;
    m_bSingleCheck = 0;
    const int step = row >= m_nAnchorItem ? 1 : -1;
    // Works in both directions and includes both ends; the test after SetCheck lets a range of one
    // row run once.
    for (int i = m_nAnchorItem;; i += step) {
        SetCheck(i, m_nAnchorCheck);
        if (i == row) break;
    }
    m_bSingleCheck = 1;
    // The end of the range becomes the next anchor, with the state read back from the row.
    m_nAnchorItem = row;
    m_nAnchorCheck = GetCheck(row);
    if (m_pOwner)
        m_pOwner->SendMessage(kxm::ListCheck, kxw::ListCheck{0, 0, 0, true}.encode(), GetSafeHwnd().toLParam());
}

void KxListCore::ClickMultiSel(int row, WPARAM flags)
{
    if (flags & kxm::MK_CONTROL) {
        // Flips the selection of this row alone and keeps the others. Control is tested first, so
        // it wins when shift is held as well.
        SetItemState(row, GetItemState(row, LVIS_SELECTED) ^ LVIS_SELECTED, LVIS_SELECTED);
        SetSelectionMark(row);
        m_nAnchorItem = row;
        return;
    }
    if (flags & kxm::MK_SHIFT) {
        m_bSingleCheck = 0;
        // Index -1 addresses all rows. Only the selected state is cleared, so GetCurSel below
        // still finds the focused row.
        SetItemState(-1, 0, LVIS_SELECTED);
        const int current = GetCurSel();
        if (current < 0) {
            SetCurSel(row);
        } else {
            // The anchor is not moved, so the next shift click spans from the same row: from
            // anchor 3, clicks on 6 and then on 1 give 3 to 6 and then 1 to 3.
            SelectRange(m_nAnchorItem >= 0 ? m_nAnchorItem : current, row);
        }
        m_bSingleCheck = 1;
        return;
    }
    SetCurSel(row);
    SetSelectionMark(row);
    m_nAnchorItem = row;
}

void KxListCore::TakeFocus()
{
    if (m_bHasFocus) return;
    // Calls the window's function and not SetFocus(int), which could move the focus to another
    // row. The test above avoids a second focus message to the owner.
    Wnd::SetFocus();
    Invalidate(false);
}

void KxListCore::OnLButtonDblClk(WPARAM flags, LPARAM lParam)
{
    if (m_nClickItem < 0) return;
    QPoint point = PointOf(lParam);
    const int now = HitTest(point);
    // Corrects the point for scrolling between the two clicks, as OnLButtonDown does after
    // selecting.
    if (now < 0 || now > m_nClickItem) point.ry() -= GetItemHeight();
    LVHITTESTINFO hit;
    hit.pt = point;
    const int row = SubItemHitTest(&hit);
    // When an editor takes the click, neither the control nor the owner gets it.
    if (row >= 0 && hit.iSubItem >= 0 && EditOnDoubleClick(row, hit.iSubItem)) return;
    DefWindowProc(kxm::WM_LBUTTONDBLCLK, flags, MakeLParam(point.x(), point.y()));
    SendClickMessage(kxw::ListClick::DoubleClick, point);
}

void KxListCore::OnRButtonDown(WPARAM flags, LPARAM lParam)
{
    // The control handles the press first, so its own change is done before a menu opens or the
    // owner is told.
    DefWindowProc(kxm::WM_RBUTTONDOWN, flags, lParam);
    SendClickMessage(kxw::ListClick::Right, PointOf(lParam));
}

void KxListCore::OnMouseMove(WPARAM, LPARAM lParam)
{
    const QPoint point = PointOf(lParam);
    // In hover mode the current row follows the pointer, except over the check boxes. SetCurSel is
    // called only on a change of row, not at each movement within it.
    if (m_nHoverMode && GetClientRect().contains(point) &&
        !(m_bCheckBoxes && point.x() < m_nMargin + m_szCheck.width())) {
        const int row = HitTest(point);
        if (row >= 0 && row != GetCurSel()) SetCurSel(row);
    }
    if (!m_bTooltips) return;
    const QString tip = GetTipText(nullptr);
    m_ToolTip.UpdateTextOnDelay(reinterpret_cast<const char16_t*>(tip.utf16()), this, kTipToolId);
}

// ---- focus -------------------------------------------------------------------------------------------

void KxListCore::OnSetFocus()
{
    DefWindowProc(kxm::WM_SETFOCUS, 0, 0);
    // Set before the owner is told, so that TakeFocus finds the right state if the message leads
    // back into the list.
    m_bHasFocus = 1;
    Invalidate(false);
    if (m_pOwner) m_pOwner->SendMessage(kxm::ListGotFocus, 0, GetSafeHwnd().toLParam());
}

void KxListCore::OnKillFocus()
{
    DefWindowProc(kxm::WM_KILLFOCUS, 0, 0);
    m_bHasFocus = 0;
    Invalidate(false);
}

// ---- tooltips ----------------------------------------------------------------------------------------

void KxListCore::ShowTooltips(const QString* titles, int on)
{
    m_bTooltips = on;
    // Without titles the column titles serve. Switching off leaves the stored titles in place.
    if (on) m_strTipTitles = titles ? *titles : m_strTitles;
}

void KxListCore::ShowTooltips(unsigned stringId, int on)
{
    const QString titles = LoadString(stringId);
    ShowTooltips(&titles, on);
}

QString KxListCore::GetQuestText(int)
{
    return m_strQuestText;
}

QString KxListCore::GetTipText(const QString* titles)
{
    LVHITTESTINFO hit;
    hit.pt = ScreenToClient(Cursor::GetCursorPos());
    const int row = SubItemHitTest(&hit);
    const int column = hit.iSubItem;
    if (row < 0 || column < 0) return QString();
    QString text;
    if (m_bColorMode[size_t(column)] == 0) {
        text = GetItemText(row, column).trimmed();
        const QFontMetrics metrics(m_Font);
        // The width of "00" is added as room at the cell's edges. A text of 90 with 14 for the
        // zeros needs 104: a column of 100 shows it in the tip, a column of 110 drops it.
        int needed = metrics.horizontalAdvance(text) + metrics.horizontalAdvance(QStringLiteral("00"));
        // The last column may lie partly under the scroll bar, and the first shares its width with
        // the check box, so both need more room before a text counts as fully visible.
        if (column == ListViewCtrl::GetColumnCount() - 1) needed += ScrollBarWidth();
        if (column == 0 && m_bCheckBoxes) needed += m_nMargin + m_szCheck.width();
        if (ListViewCtrl::GetColumnWidth(column) >= needed) text.clear();
    }
    QString title = FieldOf(titles ? *titles : GetQuestText(row), column);
    // The stored titles step in only when the caller passed none and the prompts have no entry for
    // this column.
    if (title.isEmpty() && !titles) title = FieldOf(m_strTipTitles, column);
    // Title and cut-off text appear together, as "Town:" above "Bern". If the text fits its column
    // the title stands alone, and in a colour column too, whose number is not shown.
    if (!title.isEmpty() && !text.isEmpty()) return title + QStringLiteral(":\r\n") + text;
    return title.isEmpty() ? text : title;
}

// ---- keyboard ----------------------------------------------------------------------------------------

bool KxListCore::PreTranslateMessage(Msg& msg)
{
    if (!m_hAccel) return ListViewCtrl::PreTranslateMessage(msg);
    // Match only finds the command, TranslateAccelerator runs it. If either yields nothing, the
    // message takes the usual path.
    const unsigned command = m_hAccel->Match(msg);
    if (command == 0 || !m_hAccel->TranslateAccelerator(this, msg)) return ListViewCtrl::PreTranslateMessage(msg);
    return KeyConsumed(command, int(msg.wParam));
}

// A false result lets the key go on although its command was called. In a list without editing
// Ctrl+C can thus still serve others, while Ctrl+Insert is kept.
bool KxListCore::KeyConsumed(unsigned command, int key) const
{
    const bool selecting = m_bMultiSel || m_bCheckBoxes;
    const bool editing = m_nEditMode != 0;
    switch (command) {
    case CmdSelectAll:
    case CmdUnselectAll:
    case CmdSelect:
    case CmdUnselect:
    case CmdSelectInvert:
        return selecting;
    case CmdSelectToggle:
        // Insert is used up in each case, the space bar only with check boxes; otherwise the blank
        // goes on as a typed character.
        return key == kxm::VK_INSERT || m_bCheckBoxes;
    case CmdNextChecked:
    case CmdPrevChecked:
        return m_bCheckBoxes;
    case CmdCopy:
    case CmdPaste:
        return key == kxm::VK_INSERT || editing;
    case CmdCut:
        // Shift+Delete is also kept where only deleting is allowed, while Ctrl+X needs editing.
        return key == kxm::VK_DELETE ? (editing || m_bDeleteAllowed) : editing;
    case CmdEditLine:
        return editing;
    case CmdDelete:
        return editing || m_bDeleteAllowed;
    case CmdExport:
        return (m_nImExFlags & 2) != 0;
    case CmdImport:
        return (m_nImExFlags & 1) != 0;
    case CmdUndo:
    case CmdRedo:
        return m_pUndo != nullptr;
    default:
        return false;
    }
}

int KxListCore::OnKeyDown(const NMLVKEYDOWN* key)
{
    const int vk = key->wVKey;
    if (vk != kxm::VK_DOWN && vk != kxm::VK_UP && vk != kxm::VK_HOME && vk != kxm::VK_END) return 0;
    // The row the control moves the focus to, in the order the rows are shown (groups included).
    const int current = GetCurSel();
    const int target = KeyTarget(vk);
    // Posted instead of sent, because the control moves the focus only after this notification;
    // the owner then handles the message with the new row current. No message goes out if the
    // target is the current row.
    if (m_pOwner && target != current && target >= 0 && target < GetItemCount())
        m_pOwner->PostMessage(kxm::ListClick, kxw::ListClick{target, 0, kxw::ListClick::FocusMove}.encode(),
                              GetSafeHwnd().toLParam());
    return 0;
}

void KxListCore::OnChar(WPARAM ch, LPARAM lParam)
{
    if (GetItemCount() > kTypeAheadMaxRows) return;
    const qint64 now = Clock::Current().Milliseconds() / 1000;
    const QChar typed{char16_t(ch)};
    // Typing "b" and two seconds later "e" searches for "be"; after five seconds the search starts
    // anew with "e". The text is kept without a hit as well, so a typing error lasts until the
    // pause.
    m_strTypeAhead = now - m_tLastKey < kTypeAheadSeconds ? m_strTypeAhead + typed : QString(typed);
    m_tLastKey = now;
    const int found = GetItemCount() > 0 ? FindTypedRow() : -1;
    if (found < 0) {
        DefWindowProc(kxm::WM_CHAR, ch, lParam);
        return;
    }
    // Moves the focus and scrolls to the row without selecting it.
    SetFocus(found);
}

int KxListCore::FindTypedRow()
{
    // Each search begins at row 0, so the first match wins and typing the same letter twice looks
    // for a doubled letter, not for the next row.
    for (int row = 0; row < GetItemCount(); ++row) {
        const tagITEMDESC* desc = GetTextDesc(row);
        if (!desc) continue;
        const QString field = desc->text.section(m_cSeparator, m_nKeybColumn, m_nKeybColumn);
        const qsizetype start =
            std::find_if(field.begin(), field.end(), [](QChar c) { return c != u' '; }) - field.begin();
        // Compares the start of the field after its leading blanks: "  Bern" matches "be". A field
        // shorter than the typed text is cut to what it has and therefore does not match.
        if (QStringView(field).mid(start, m_strTypeAhead.size()).compare(m_strTypeAhead, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}
