// KxListCore: the list's own clipboard of whole rows (cut, copy, paste through the undo memory) and the
// list as tab-separated text on the system clipboard.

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
    static const QString kNumberChars = QStringLiteral("0123456789.+-' ");
    return std::all_of(cell.begin(), cell.end(), [](QChar c) { return kNumberChars.contains(c); });
}
} // namespace

void KxListCore::EmptyClipboard()
{
    m_Clipboard.clear();
}

int KxListCore::CanPaste() const
{
    return m_pUndo && !m_Clipboard.empty() ? 1 : 0;
}

void KxListCore::EditCopy()
{
    if (!m_nEditMode || IsDataWindowMode())
        return;
    if (GetItemCount() == 0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    EmptyClipboard();
    for (int row = 0; row < GetItemCount(); ++row) {
        if (IsSelected(row))
            m_Clipboard.push_back(*GetRowDesc(row));
    }
}

void KxListCore::EditCut()
{
    if (!m_nEditMode)
        return;
    EditCopy();
    EditDelete();
}

void KxListCore::EditPaste(int row)
{
    if (!m_nEditMode || !CanPaste())
        return;
    if (row < 0)
        row = GetCurSel();
    if (row < 0 || row > GetItemCount())
        row = GetItemCount();
    KxListUndo& undo = *Undo();
    undo.StartGroup(0, 0);
    for (size_t i = 0; i < m_Clipboard.size(); ++i) {
        const int at = row + int(i);
        undo.ChangeItem(std::uint64_t(at), 0, 1, new tagITEMDESC(m_Clipboard[i]), 1);
        if (i == 0)
            SetCurSel(at);
        else
            SetItemState(at, kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
    }
    undo.CloseGroup();
    m_bDestroyed = 0;
    Invalidate();
    SendFocusMessage(-1);
    NotifyChanged(kxw::ListChange::Changed);
}

void KxListCore::ListToClipboard()
{
    const kxw::WaitCursor wait;
    const bool selectedOnly = GetSelectedCount() >= 2;
    const QString decimal = QLocale().decimalPoint();
    const QChar separator = decimal.isEmpty() ? QChar(u'.') : decimal.front();
    QString text;
    for (int row = 0; row < GetItemCount(); ++row) {
        if (selectedOnly && !GetItemState(row, kxw::LVIS_SELECTED))
            continue;
        for (int column = 0; column < GetColumnCount(); ++column) {
            QString cell = GetItemText(row, column);
            const qsizetype point = cell.indexOf(u'.');
            if (separator != u'.' && point >= 0 && IsNumberCell(cell))
                cell[point] = separator;
            if (column > 0)
                text += u'\t';
            text += cell;
        }
        text += QStringLiteral("\r\n");
    }
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}
