#pragma once
// Pieces of the list editing tests: a list that opens its editing, undo, clipboard and selection members
// to the tests, and a fixture that makes such lists on the second placeholder of the owner dialog.

#include "KxListTestHelpers.h"
#include "list/ui/KxListUndo.h"

namespace kxtest
{
/// The list with its editing members open to the tests.
class EditTestList : public TestList
{
public:
    using KxListCore::AppendSelMenu;
    using KxListCore::CanPaste;
    using KxListCore::CanRedo;
    using KxListCore::CanUndo;
    using KxListCore::CheckToSel;
    using KxListCore::EditCopy;
    using KxListCore::EditCut;
    using KxListCore::EditInsert;
    using KxListCore::EditPaste;
    using KxListCore::EditRedo;
    using KxListCore::EditSetColumn;
    using KxListCore::EditUndo;
    using KxListCore::ExecuteMinMenu;
    using KxListCore::ListToClipboard;
    using KxListCore::OnSelectAll;
    using KxListCore::OnSelectInvert;
    using KxListCore::OnSelectToggle;
    using KxListCore::OnUnselectAll;
    using KxListCore::PerformSelection;
    using KxListCore::Undo;
    int EditMode() const { return m_nEditMode; }
    int DblClkEdit() const { return m_bDblClkEdit; }
    int DeleteAllowed() const { return m_bDeleteAllowed; }
    int MaxLen(int column) const { return m_nMaxLen[size_t(column)]; }
    const QString& LastCommandText() const { return m_strExchangeTitle; }
    void SetLinkColumn(int column) { m_bLinkColumn[size_t(column)] = 1; }
    void SetExchangeType(int type) { m_nExchangeType = type; }
    void SetImExFlags(unsigned flags) { m_nImExFlags = flags; }
    /// The selected rows, top to bottom.
    QList<int> Selected() const
    {
        QList<int> rows;
        for (int row = 0; row < GetItemCount(); ++row) {
            if (GetItemState(row, kxw::LVIS_SELECTED))
                rows << row;
        }
        return rows;
    }
    /// Sends a right click into the cell as the mouse would.
    void RightClick(int row, int column)
    {
        QRect cell;
        GetSubItemRect(row, column, kxw::LVIR_LABEL, &cell);
        SendMessage(kxm::WM_RBUTTONDOWN, 0, kxw::MakeLParam(cell.center().x(), cell.center().y()));
    }
    /// A left press and a double click into the cell.
    void DoubleClick(int row, int column)
    {
        QRect cell;
        GetSubItemRect(row, column, kxw::LVIR_LABEL, &cell);
        const kxw::LPARAM at = kxw::MakeLParam(cell.center().x(), cell.center().y());
        SendMessage(kxm::WM_LBUTTONDOWN, 0, at);
        SendMessage(kxm::WM_LBUTTONDBLCLK, 0, at);
    }
};

/// An editable list `edit` with three columns on the second placeholder.
class EditFixture : public ListFixture
{
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        MakeList(edit, nullptr, kSecondPlaceholder);
        edit.SetTitle(QStringLiteral("Nummer|Code|Text|"), 1);
    }
    /// Editing on with prompts for the three columns, mode 2 (editing), deleting allowed.
    void EnableEditing(int mode = 2)
    {
        ASSERT_EQ(edit.EnableEdit(QStringLiteral("Nummer|Code|Text|"), nullptr, mode, 0, 1), 1);
    }
    /// The texts of every row, top to bottom.
    static QStringList Rows(EditTestList& l)
    {
        QStringList rows;
        for (int row = 0; row < l.GetItemCount(); ++row)
            rows << l.GetItemText(row, 0) + u'|' + l.GetItemText(row, 1) + u'|' + l.GetItemText(row, 2) + u'|';
        return rows;
    }
    /// The click and content messages (1030, 1041) of a log; focus messages depend on the window system.
    static QStringList ClicksAndChanges(const QStringList& log)
    {
        QStringList kept;
        for (const QString& entry : log) {
            if (entry.startsWith(QStringLiteral("1030:")) || entry.startsWith(QStringLiteral("1041:")))
                kept << entry;
        }
        return kept;
    }
    /// Selects exactly the rows (multiple selection).
    static void Select(EditTestList& l, const QList<int>& rows)
    {
        l.SetItemState(-1, 0, kxw::LVIS_SELECTED | kxw::LVIS_FOCUSED);
        for (int row : rows)
            l.SetItemState(row, kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
        if (!rows.isEmpty())
            l.SetItemState(rows.front(), kxw::LVIS_FOCUSED, kxw::LVIS_FOCUSED);
    }

    EditTestList edit;
};
} // namespace kxtest
