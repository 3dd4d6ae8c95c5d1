// KxListCoreClipboard: the list's own clipboard of whole rows (cut, copy, paste through the undo memory) and the
// list as tab-separated text on the system clipboard.

#include "list/ui/KxListCoreClipboard.h"

#include "list/ui/KxListCore.h"

#include "list/ui/KxListUndo.h"
#include "platform/KxBeep.h"
#include "platform/KxWaitCursor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

#include <algorithm>

namespace
{
/// A cell of only these characters is a number whose decimal point follows the user's locale.
bool IsNumberCell(const QString& cell)
{
    // A static local, so the character set is built once and not for each exported cell. An empty
    // cell passes the test too; ListToClipboard calls this only after it has found a point in the
    // cell.
    static const QString kNumberChars = QStringLiteral("0123456789.+-' ");
    return std::all_of(cell.begin(), cell.end(), [](QChar c) { return kNumberChars.contains(c); });
}
} // namespace

KxListCoreClipboard::KxListCoreClipboard(KxListCore& list) : m_list(list) {}

KxListCoreClipboard::~KxListCoreClipboard() = default;

void KxListCoreClipboard::EmptyClipboard()
{
    m_Clipboard.clear();
}

// An undo memory is required as well as copied rows, because EditPaste inserts through it.
int KxListCoreClipboard::CanPaste() const
{
    return m_list.m_pUndo && !m_Clipboard.empty() ? 1 : 0;
}

void KxListCoreClipboard::EditCopy()
{
    if (!m_list.m_nEditMode || m_list.IsDataWindowMode()) return;
    // On an empty list the rows copied earlier stay in the clipboard; it is cleared only after
    // this check.
    if (m_list.GetItemCount() == 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    EmptyClipboard();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        // The row descriptor is copied by value, so the clipboard does not depend on the source
        // row staying in the list. EditCut and the row move in KxListCoreDrop delete that row
        // straight afterwards.
        if (m_list.IsSelected(row)) m_Clipboard.push_back(*m_list.GetTextDesc(row));
    }
}

void KxListCoreClipboard::EditCut()
{
    if (!m_list.m_nEditMode) return;
    EditCopy();
    m_list.EditDelete();
}

void KxListCoreClipboard::EditPaste(int row)
{
    if (!m_list.m_nEditMode || !CanPaste()) return;
    if (row < 0) row = m_list.GetCurSel();
    // With no current row, or a row past the end, the insertion goes to the end. In a list of 5
    // rows, row 9 becomes 5.
    if (row < 0 || row > m_list.GetItemCount()) row = m_list.GetItemCount();
    KxListUndo& undo = *m_list.Undo();
    // The group makes the insertion of several rows one undo step; it must be closed after the
    // last ChangeItem.
    undo.StartGroup(0, 0);
    for (size_t i = 0; i < m_Clipboard.size(); ++i) {
        const int at = row + int(i);
        // Each paste hands over a fresh copy, so the same clipboard can be pasted repeatedly. Two
        // copied rows pasted at row 3 land at 3 and 4, in their copied order.
        undo.ChangeItem(std::uint64_t(at), 0, 1, new tagITEMDESC(m_Clipboard[i]), 1);
        if (i == 0)
            m_list.SetCurSel(at);
        else
            m_list.SetItemState(at, kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
    }
    undo.CloseGroup();
    m_list.m_bDestroyed = 0;
    m_list.Invalidate();
    m_list.SendFocusMessage(-1);
    m_list.NotifyChanged(kxw::ListChange::Changed);
}

void KxListCoreClipboard::ListToClipboard()
{
    const kxw::WaitCursor wait;
    // A single selected row is usually just the current one, so it does not narrow the export: 0
    // or 1 selected rows give the whole list.
    const bool selectedOnly = m_list.GetSelectedCount() >= 2;
    const QString decimal = QLocale().decimalPoint();
    const QChar separator = decimal.isEmpty() ? QChar(u'.') : decimal.front();
    QString text;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (selectedOnly && !m_list.GetItemState(row, kxw::LVIS_SELECTED)) continue;
        for (int column = 0; column < m_list.GetColumnCount(); ++column) {
            QString cell = m_list.GetItemText(row, column);
            const qsizetype point = cell.indexOf(u'.');
            // With a decimal comma "1234.5" becomes "1234,5", while "v1.5" keeps its point because
            // of the letter.
            if (separator != u'.' && point >= 0 && IsNumberCell(cell)) cell[point] = separator;
            if (column > 0) text += u'\t';
            text += cell;
        }
        text += QStringLiteral("\r\n");
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}
