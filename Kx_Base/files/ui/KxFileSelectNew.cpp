// KxFile::SelectNewFile: the choice of another file in the questions of Open, through the suite's file
// dialog. Kept apart from the reading and writing of files, which include no dialog.

#include "files/KxFile.h"

#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"

int KxFile::SelectNewFile(int created)
{
    if (created)
        return 0; // no selection dialog for a file that this call created
    KxFileDialog dialog(0, QString(), m_FileName, 0, QString(), nullptr);
    dialog.m_pTitle = QStringLiteral("Wahl der neuen Datei");
    dialog.m_ExistMode = 0;
    if (dialog.DoModal() != IDOK || dialog.GetPathName().isEmpty())
        return 0;
    m_FileName = dialog.GetPathName();
    return 1;
}
