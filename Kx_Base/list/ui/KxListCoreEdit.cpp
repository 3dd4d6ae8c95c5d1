// KxListCore: in-place editing of rows. The entry dialog edits or creates a whole row, the cell editor
// writes one column's value into all selected rows, and the edit operations delete rows. Every change
// replaces, inserts or deletes whole descriptors through the undo memory (KxListUndo), so that one user
// action is one undo step; a descriptor is never changed in place, so the old one can come back.

#include "list/ui/KxListCore.h"

#include "framework/ui/KxMiniDialog.h"
#include "list/ui/KxListColorDialog.h"
#include "list/ui/KxListEntryDialog.h"
#include "list/ui/KxListUndo.h"
#include "platform/KxIds.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>

namespace
{
// Runs the list's editing commands in three stages: an entry point checks whether the change is
// allowed, a dialog may supply the text, and ChangeItem of the undo memory puts the result into
// the rows. EnableEdit has to come first, because EditReplace and EditSetColumn refuse to work
// without an undo memory and the other commands test the modes it sets. A cancelled dialog ends
// the action before a row is touched. The user actions repaint the list and tell the owner after
// the rows have changed, so the owner reads the new state.
constexpr unsigned kCellEditorHelpId = 2810;
} // namespace

// ---- switching editing on ---------------------------------------------------------------------------

int KxListCore::EnableEdit(unsigned promptsId, const int* maxLengths, int editMode, int dblClkEdit, int deleteAllowed)
{
    return EnableEdit(kxw::LoadString(promptsId), maxLengths, editMode, dblClkEdit, deleteAllowed);
}

int KxListCore::EnableEdit(const QString& prompts, const int* maxLengths, int editMode, int dblClkEdit, int deleteAllowed)
{
    if (IsDataWindowMode())
        return 0;
    // Called for its effect alone: EditReplace and EditSetColumn do nothing while m_pUndo is null.
    UndoMemory();
    m_strQuestText = prompts;
    // One length per prompt: at every "|" and at the last character (a trailing "|" counts once).
    int next = 0;
    // With the prompts "Name|Town" the lengths are taken at i = 4 and i = 8, so two entries of
    // maxLengths are read. The caller's array needs one entry per prompt; a null array leaves the
    // earlier lengths in place.
    for (qsizetype i = 0; maxLengths && i < prompts.size() && next < kMaxColumns; ++i) {
        if (prompts[i] == u'|' || i == prompts.size() - 1) {
            m_nMaxLen[size_t(next)] = maxLengths[next];
            ++next;
        }
    }
    m_nEditMode = editMode;
    // Mode 0 overrides the caller's double click setting, and mode 1 grants deletion whatever
    // deleteAllowed says.
    m_bDblClkEdit = editMode == 0 ? 0 : dblClkEdit;
    m_bDeleteAllowed = editMode == 1 ? 1 : deleteAllowed;
    return 1;
}

void KxListCore::SetEditCheck(int column, EditCheckFn filter)
{
    if (column < 0 || column >= m_nColumns)
        return;
    // The array gets its size from the column count at the first call, so the columns must be set
    // up before a filter is given. Columns without a filter keep an empty entry, which the cell
    // editor takes as no check.
    if (!m_pEditCheck)
        m_pEditCheck = std::make_unique<EditCheckFn[]>(size_t(m_nColumns));
    m_pEditCheck[size_t(column)] = filter;
}

void KxListCore::SetEditContext(int column, int context)
{
    if (column >= 0 && column < kMaxColumns)
        m_nEditContext[size_t(column)] = context;
}

// ---- row changes through the undo memory ------------------------------------------------------------

QString KxListCore::CheckItemText(const QString& text) const
{
    QString checked = text;
    qsizetype end = checked.indexOf(u'|');
    if (end < 0)
        end = checked.size();
    // Only the first field is shortened. If it is three characters over the limit, its last three
    // go, while the "|" and the fields behind it stay as they are.
    if (end > kFirstFieldLimit)
        checked.remove(kFirstFieldLimit, end - kFirstFieldLimit);
    return checked;
}

tagITEMDESC* KxListCore::NewRowDesc(const QString& text) const
{
    // The row starts enabled, since the edit functions refuse rows for which GetEnabled is false.
    // The descriptor is handed on to the undo memory and not deleted here.
    return new tagITEMDESC{0, kEnabledFlag, 0, CheckItemText(text)};
}

int KxListCore::EditReplace(int row, const QString& text, int)
{
    if (!m_pUndo || IsDataWindowMode() || row < 0 || row >= GetItemCount() || !GetEnabled(row))
        return 0;
    const tagITEMDESC* old = GetTextDesc(row);
    // The second and third arguments count the rows taken out and put in: 1, 1 replaces, 0, 1
    // inserts and 1, 0 deletes. Key, flags and image are carried over, so only the text differs.
    Undo()->ChangeItem(std::uint64_t(row), 1, 1, new tagITEMDESC{old->key, old->flags, old->image, CheckItemText(text)}, 1);
    return 1;
}

// Expects an index from 0 to the row count, which both EditInsert functions ensure by clamping. It
// sends no change message; that is left to the caller.
void KxListCore::InsertRecorded(const QString& text, int row)
{
    UndoMemory().ChangeItem(std::uint64_t(row), 0, 1, NewRowDesc(text), 1);
    m_bDestroyed = 0;
    Invalidate();
    SetCurSel(row);
}

void KxListCore::EditInsert(const QString& text, int row)
{
    if (IsDataWindowMode())
        return;
    // In a list of 3 rows an index of 10 becomes 3 and appends, and -1 becomes 0.
    InsertRecorded(text, std::clamp(row, 0, GetItemCount()));
    NotifyChanged(kxw::ListChange::Inserted);
}

void KxListCore::EditInsert(int row)
{
    if (IsDataWindowMode())
        return;
    const int count = GetItemCount();
    row = std::clamp(row, 0, count);
    // A new row starts as a copy of its neighbour's texts: the row at the index, the last when appending.
    const tagITEMDESC* neighbour = count > 0 ? GetTextDesc(std::min(row, count - 1)) : nullptr;
    // With 3 rows, index 1 offers the texts of row 1 and index 3 those of row 2. In an empty list
    // the dialog starts without texts.
    const QString text = RunEntryDialog(row, KxListEntryDialog::NewRow, neighbour, -1);
    // Null means cancelled. An empty string that is not null would still insert a row, so isEmpty
    // would be the wrong test.
    if (text.isNull())
        return;
    InsertRecorded(text, row);
    SendFocusMessage(row);
    NotifyChanged(kxw::ListChange::Inserted);
}

// ---- the entry dialog -------------------------------------------------------------------------------

QString KxListCore::RunEntryDialog(int row, int mode, const tagITEMDESC* desc, int focusColumn)
{
    KxListEntryDialog dialog(this, m_nColumns, GetQuestText(row), mode);
    dialog.SetRow(desc ? desc->text : QString(), m_cSeparator, focusColumn);
    dialog.SetColumns(m_nMaxLen.data(), m_bColorMode.data());
    if (dialog.DoModal() != IDOK)
        return QString();
    return dialog.GetResult();
}

int KxListCore::EditItem(int row, int focusColumn)
{
    if (m_nEditMode == 0 || IsDataWindowMode() || row < 0 || row >= GetItemCount() || !GetEnabled(row))
        return 0;
    const QString text = RunEntryDialog(row, KxListEntryDialog::EditRow, GetTextDesc(row), focusColumn);
    if (text.isNull())
        return 0;
    // The text is replaced before the selection and the message, so the owner finds the new text
    // when it reads the row.
    EditReplace(row, text);
    Invalidate();
    SetCurSel(row);
    NotifyChanged(kxw::ListChange::Changed);
    return 1;
}

void KxListCore::OnEditLine()
{
    EditItem(GetCurSel(), -1);
}

// ---- the cell editor --------------------------------------------------------------------------------

int KxListCore::EditItem(int row, int column, const QString& prompt, QString* text)
{
    // Here text is both input and output: it carries the start value in and the entered value out.
    // The rows stay untouched; writing them is the caller's task.
    if (!text || column < 0 || column >= kMaxColumns || !GetEnabled(row))
        return 0;
    int left = 0;
    for (int i = 0; i < column && i < GetColumnCount(); ++i)
        left += GetColumnWidth(i);
    QRect rowRect;
    GetItemRect(std::max(row, 0), &rowRect, kxw::LVIR_BOUNDS);
    // The editor is placed at the middle of the cell. With widths 80, 120 and 60, column 2 starts
    // at 200 and the point lies at 230 from the left.
    const QPoint place = ClientToScreen(QPoint(left + GetColumnWidth(column) / 2, rowRect.center().y()));
    QString value;
    if (m_bColorMode[size_t(column)] != 0) {
        // EditSetColumn joins differing cells with "...", and a whole colour number has no dot, so
        // a dot marks a mixed selection. The choice then starts from colour 0.
        const bool various = text->contains(u'.');
        std::uint32_t colour = various ? 0u : std::uint32_t(GetInt(*text));
        if (!ChooseCellColour(column, prompt, various, colour))
            return 0;
        value = QString::number(int(colour));
    } else {
        const EditCheckFn filter = m_pEditCheck && column < m_nColumns ? m_pEditCheck[size_t(column)] : nullptr;
        KxMiniDialog box(place, prompt, *text, this, m_nMaxLen[size_t(column)], filter);
        box.SetHelpID(kCellEditorHelpId);
        if (box.DoModal() != IDOK)
            return 0;
        // An emptied cell is stored as one blank.
        value = box.GetText().isEmpty() ? QStringLiteral(" ") : box.GetText();
    }
    // A separator in the value would split the row text.
    *text = value.replace(QChar(m_cSeparator), u'!');
    NotifyChanged(kxw::ListChange::Changed);
    return 1;
}

bool KxListCore::ChooseCellColour(int column, const QString& prompt, bool various, std::uint32_t& colour)
{
    // Colour mode 1 uses the plain chooser, which gets neither the prompt nor the mixed state; the
    // other non-zero modes use the dialog with both.
    if (m_bColorMode[size_t(column)] == 1)
        return KxListColorDialog::ChooseColour(&colour, this) != 0;
    KxListColorDialog dialog(prompt, colour, various ? 1 : 0, this);
    if (dialog.DoModal() != IDOK)
        return false;
    colour = dialog.GetValue();
    return true;
}

void KxListCore::EditSetColumn(int row, int column)
{
    const QString caption = StrPart(GetQuestText(row), column, u'|');
    if (!m_pUndo || IsDataWindowMode())
        return;
    std::vector<int> rows;
    QString smallest;
    QString largest;
    // Gathers the enabled selected rows and the two ends of their texts, ignoring case. The cells
    // "Bern", "aarau" and "Chur" give "aarau...Chur" as start value; equal cells give their common
    // text.
    for (int i = 0; i < GetItemCount(); ++i) {
        if (!IsSelected(i) || !GetEnabled(i))
            continue;
        const QString cell = GetItemText(i, column);
        if (rows.empty() || cell.compare(smallest, Qt::CaseInsensitive) < 0)
            smallest = cell;
        if (rows.empty() || cell.compare(largest, Qt::CaseInsensitive) > 0)
            largest = cell;
        rows.push_back(i);
    }
    const QString start = smallest.compare(largest, Qt::CaseInsensitive) != 0 ? smallest + QStringLiteral("...") + largest : smallest;
    QString value = start;
    // An unchanged value ends the action, which also keeps the joined "..." text from being
    // written into the rows. The row argument only serves the editor; the writing below goes to
    // the collected rows.
    if (EditItem(row, column, caption, &value) != 1 || value == start)
        return;
    m_pUndo->StartGroup(0, 0);
    for (const int i : rows) {
        const tagITEMDESC* old = GetTextDesc(i);
        auto* changed = new tagITEMDESC(*old);
        std::int64_t range[2];
        // The range holds the start of the field and the position behind it. For "A|Bern|x" and
        // column 1 that is 2 and 6, so "A|" and "|x" are kept around the new value.
        if (FindField(old->text, column, range))
            changed->text = CheckItemText(old->text.left(range[0]) + value + old->text.mid(range[1]));
        Undo()->ChangeItem(std::uint64_t(i), 1, 1, changed, 1);
    }
    m_pUndo->CloseGroup();
    Invalidate();
    NotifyChanged(kxw::ListChange::Changed);
}

// ---- deleting ---------------------------------------------------------------------------------------

void KxListCore::EditDelete()
{
    if ((!m_nEditMode && !m_bDeleteAllowed) || IsDataWindowMode())
        return;
    // The deleted rows go into the undo memory with the texts they show.
    WriteColumnSource();
    // If rows 2, 4 and 5 are selected, the index set below is 5 - 2 = 3, where the former row 6
    // then stands. If row 5 was the last one, index 3 equals the new count and SetCurSel only
    // clears the selection.
    std::vector<int> selected;
    for (int row = 0; row < GetItemCount(); ++row) {
        if (IsSelected(row))
            selected.push_back(row);
    }
    // The row after the last selected one, at the index it has after the deletion.
    const int current = selected.empty() ? 0 : selected.back() - int(selected.size() - 1);
    KxListUndo& undo = UndoMemory();
    undo.StartGroup(0, 0);
    // Deleting from the back keeps the smaller indices still to come valid.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        undo.ChangeItem(std::uint64_t(*it), 1, 0, nullptr, 1);
    undo.CloseGroup();
    Invalidate();
    SetCurSel(current);
    SendFocusMessage(-1);
    NotifyChanged(kxw::ListChange::Deleted);
}

void KxListCore::EditDeleteAll()
{
    if ((!m_nEditMode && !m_bDeleteAllowed) || IsDataWindowMode())
        return;
    WriteColumnSource();
    KxListUndo& undo = UndoMemory();
    undo.StartGroup(0, 0);
    for (int row = GetItemCount() - 1; row >= 0; --row)
        undo.ChangeItem(std::uint64_t(row), 1, 0, nullptr, 1);
    undo.CloseGroup();
    Invalidate();
    SetCurSel(-1);
    // With no rows left, SendFocusMessage sends a click message that names no row.
    SendFocusMessage(-1);
    NotifyChanged(kxw::ListChange::Deleted);
}

void KxListCore::OnEditDelete()
{
    EditDelete();
}

bool KxListCore::EditOnDoubleClick(int row, int column)
{
    // The data window owns the texts of a keyed list: it gets the double click and edits them itself.
    if (IsDataWindowMode())
        return false;
    // The whole-row dialog takes precedence and opens with the clicked column in focus. The click
    // counts as used even if EditItem refuses the row.
    if (m_bDblClkEdit) {
        EditItem(row, column);
        return true;
    }
    // SelectByFilter also uses this column, as the preset of its dialog, and then resets it to -1.
    m_nCurColumn = column;
    if (ColumnPrompt(row, column).isEmpty() && !m_nEditMode)
        return false;
    EditSetColumn(row, column);
    return true;
}
