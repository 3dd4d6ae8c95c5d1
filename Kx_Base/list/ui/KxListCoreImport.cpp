// KxListCore: import of rows from text files with a free assignment of the file's elements to the columns.

#include "list/ui/KxListCore.h"

#include "files/KxFile.h"
#include "list/KxListImExFormat.h"
#include "list/ui/KxListImportDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"

using namespace kxw;

// Reads rows from a text file into the list. The settings stored here steer the commands:
// OnEditImport runs only with flag 1, and the name goes to the import dialog. ImportFile then
// opens the file and passes the dialog's separator and column assignment to InsertImportLines.
void KxListCore::AllowFileImEx(const QString& name, char16_t separator, unsigned flags)
{
    m_strImExPrefix = name;
    m_cImExSeparator = separator;
    m_nImExFlags = flags;
}

void KxListCore::OnEditImport()
{
    if (m_nImExFlags & 1)
        ImportFile();
}

void KxListCore::ImportFile()
{
    KxListImportDialog dialog(this, GetQuestText(0), m_nColumns, GetItemCount(), m_strImExPrefix);
    if (dialog.DoModal() != IDOK)
        return;
    KxFile file;
    // This must stay ahead of DeleteAllItems, so that the old rows survive a failed opening.
    if (!file.Open(dialog.GetFileName(), 1, dialog.GetLineEnd(), 26))
        return;
    if (dialog.GetReplaceList())
        DeleteAllItems();
    const int first = GetItemCount();
    const int inserted = InsertImportLines(file, dialog.GetSeparator(), dialog.GetAssignment(), first);
    file.Close(1);
    // Without a new row the selection stays as it is and no click is reported; the change message
    // below is sent in both cases.
    if (inserted > 0) {
        SetCurSel(first);
        if (m_pOwner)
            m_pOwner->SendMessage(kxm::ListClick, kxw::ListClick{first, 0, kxw::ListClick::Right}.encode(),
                                  GetSafeHwnd().toLParam());
    }
    NotifyChanged(ListChange::Changed);
}

int KxListCore::InsertImportLines(KxFile& file, char16_t separator, const QList<int>& assignment, int first)
{
    // Marks the rows as coming from a file while InsertItem runs; it is cleared once reading ends.
    m_bInFileImport = 1;
    int row = first;
    QString line;
    for (uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number) {
        // Comment lines are never rows; a line of blanks is one.
        if (line.isEmpty() || line.startsWith(u'!'))
            continue;
        const QString text = KxListImExFormat::ImportRowText(KxListImExFormat::SplitLine(line, separator), assignment);
        if (InsertItem(row, text, std::uint64_t(row), 0, -1, 1) >= 0)
            ++row;
    }
    m_bInFileImport = 0;
    return row - first;
}
