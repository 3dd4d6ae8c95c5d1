// KxDirFileOps: the summary of a selection that the delete, copy and move dialogs show, folders counted with all
// they hold.

#include "dirview/KxDirCore.h"
#include "dirview/KxDirFileOps.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"
#include "files/KxDirectory.h"
#include "files/KxFileAPI.h"
#include "platform/KxBeep.h"
#include "platform/KxFormat.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxFrameworkText.h"

namespace KxDirFileOpsSummaryNs
{
/// The summary text of the counts.
QString SummaryOfCounts(const KxDirFileOps::SelectionCounts& counts, int selectedFolders, int selectedFiles,
                        const QString& folderName, const QString& fileName, double size)
{
    const QString bytes = KxFileAPI::FormatSize(size);
    if (selectedFolders == 1 && selectedFiles == 0)
        return kxw::Format(kxframework::Text(2103), folderName, int(counts.files), bytes, int(counts.systemFiles),
                           int(counts.readOnlyFiles));
    if (counts.files == 1) return kxw::Format(kxframework::Text(2104), int(counts.folders), fileName);
    return kxw::Format(kxframework::Text(2105), int(counts.folders), int(counts.files), bytes, int(counts.systemFiles),
                       int(counts.readOnlyFiles));
}
} // namespace KxDirFileOpsSummaryNs

QString KxDirFileOps::CountSelectedItems(SelectionCounts& counts, double* size)
{
    counts = SelectionCounts();
    *size = 0.0;
    KxDirCore& core = *m_pane.GetDirCore();
    bool anySelected = false;
    for (int row = 0; row < core.GetItemCount() && !anySelected; ++row)
        anySelected = core.IsSelected(row) != 0;
    if (!anySelected) {
        if (!core.GetFocusData(-1)) {
            *size = -1.0;
            return QString();
        }
        core.SetSelected(core.GetItemFocus(), 1);
    }
    kxw::WaitCursor wait;
    int selectedFolders = 0;
    int selectedFiles = 0;
    QString folderName;
    QString fileName;
    for (int row = 0; row < core.GetItemCount(); ++row) {
        const tagITEMINFO* item = core.GetItem(row);
        if (!core.IsSelected(row) || (item->Type < 0 && item->Type != KX_ITEM_FOLDER && item->Type != KX_ITEM_FOLDERLINK)) continue;
        if (!CheckFileItem(*item)) {
            *size = -1.0;
            return QString();
        }
        if (item->Type == KX_ITEM_FOLDER) {
            if (++selectedFolders == 1) folderName = item->DispName;
            uint32_t inside[4] = {1, 0, 0, 0};
            KxFileAPI::CountFilesInDir(item->FullName, inside, size);
            counts.folders += inside[0];
            counts.files += inside[1];
            counts.systemFiles += inside[2];
            counts.readOnlyFiles += inside[3];
            continue;
        }
        if (++selectedFiles == 1) fileName = item->DispName;
        ++counts.files;
        if (item->Type == KX_ITEM_FOLDERLINK) continue; // a folder shortcut is the one link it is, of no size
        KX_FILE_DATA data;
        KxFileAPI::GetFileData(item->FullName, &data);
        counts.systemFiles += (data.attributes & KX_ATTR_SYSTEM) ? 1 : 0;
        counts.readOnlyFiles += (data.attributes & KX_ATTR_READONLY) ? 1 : 0;
        *size += data.size;
    }
    if (selectedFolders == 0 && selectedFiles == 0) {
        *size = -1.0;
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return QString();
    }
    return KxDirFileOpsSummaryNs::SummaryOfCounts(counts, selectedFolders, selectedFiles, folderName, fileName, *size);
}
