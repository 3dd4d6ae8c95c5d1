// KxListCoreImEx: import of rows from text files with a free assignment of the file's elements to the columns,
// and export of the rows to text files.

#include "list/ui/KxListCoreImEx.h"

#include "files/KxFile.h"
#include "list/KxListImExFormat.h"
#include "list/ui/KxListCore.h"
#include "list/ui/KxListExportDialog.h"
#include "list/ui/KxListImportDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"

using namespace kxw;

// Transfers rows between the list and text files by way of two dialogs. The name, separator and
// flags stored here are used later: both dialogs get the name, the export dialog also the
// separator. ImportFile opens the chosen file, empties the list if asked and lets
// InsertImportLines add the rows behind those present, then selects the first new row and tells
// the owner. ExportFile gathers the row texts and leaves the rest to its dialog.
void KxListCoreImEx::AllowFileImEx(const QString& name, char16_t separator, unsigned flags)
{
    m_strImExPrefix = name;
    m_cImExSeparator = separator;
    m_nImExFlags = flags;
}

void KxListCoreImEx::ImportFile()
{
    KxListImportDialog dialog(&m_list, m_list.GetQuestText(0), m_list.m_nColumns, m_list.GetItemCount(),
                              m_strImExPrefix);
    if (dialog.DoModal() != IDOK) return;
    KxFile file;
    // Opened before the list is emptied, so a file that cannot be opened costs no rows.
    if (!file.Open(dialog.GetFileName(), 1, dialog.GetLineEnd(), 26)) return;
    if (dialog.GetReplaceList()) m_list.DeleteAllItems();
    // Read after the possible deletion: 0 when the list was replaced, otherwise the index behind
    // the last old row.
    const int first = m_list.GetItemCount();
    const int inserted = InsertImportLines(file, dialog.GetSeparator(), dialog.GetAssignment(), first);
    file.Close(1);
    if (inserted > 0) {
        m_list.SetCurSel(first);
        if (m_list.m_pOwner)
            m_list.m_pOwner->SendMessage(kxm::ListClick, kxw::ListClick{first, 0, kxw::ListClick::Right}.encode(),
                                         m_list.GetSafeHwnd().toLParam());
    }
    m_list.NotifyChanged(ListChange::Changed);
}

int KxListCoreImEx::InsertImportLines(KxFile& file, char16_t separator, const QList<int>& assignment, int first)
{
    m_bInFileImport = 1;
    int row = first;
    QString line;
    for (uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number) {
        // Comment lines are never rows; a line of blanks is one.
        if (line.isEmpty() || line.startsWith(u'!')) continue;
        const QString text = KxListImExFormat::ImportRowText(KxListImExFormat::SplitLine(line, separator), assignment);
        // The index moves on only after a successful insertion, so a refused line leaves no gap
        // and is not counted.
        if (m_list.InsertItem(row, text, std::uint64_t(row), 0, -1, 1) >= 0) ++row;
    }
    m_bInFileImport = 0;
    return row - first;
}

void KxListCoreImEx::ExportFile()
{
    if (m_list.GetItemCount() == 0) return;
    QStringList rows;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const tagITEMDESC* desc = m_list.GetTextDesc(row);
        // A row without descriptor still gives an empty text, which keeps the indices in step with
        // GetCurSel.
        rows << (desc ? desc->text : QString());
    }
    KxListExportDialog dialog(&m_list, m_list.GetQuestText(0), m_list.m_nColumns, rows, m_list.GetCurSel(),
                              m_strImExPrefix, m_cImExSeparator);
    dialog.DoModal();
}
