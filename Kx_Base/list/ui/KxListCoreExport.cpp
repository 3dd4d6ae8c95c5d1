// KxListCore: export of the rows to text files.

#include "list/ui/KxListCore.h"

#include "list/ui/KxListExportDialog.h"

// Collects the row texts and hands them, with the current row and the separator, to the export
// dialog; the command needs flag 2, and an empty list opens no dialog.
void KxListCore::OnEditExport()
{
    if (m_nImExFlags & 2)
        ExportFile();
}

void KxListCore::ExportFile()
{
    if (GetItemCount() == 0)
        return;
    QStringList rows;
    for (int row = 0; row < GetItemCount(); ++row) {
        const tagITEMDESC* desc = GetRowDesc(row);
        rows << (desc ? desc->text : QString());
    }
    KxListExportDialog dialog(this, GetQuestText(0), m_nColumns, rows, GetCurSel(), m_strImExPrefix, m_cImExSeparator);
    dialog.DoModal();
}
