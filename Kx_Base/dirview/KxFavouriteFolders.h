#pragma once
// KxFavouriteFolders: the list of favourite folders that the file manager's favourites bar and the suite's file
// dialogs keep (one entry per folder, the newest first). Folders on removable volumes that are no longer
// mounted are dropped when the list is opened; other missing folders (network shares that come back) stay.

#include <QString>
#include <QStringList>

class KxFavouriteFolders
{
public:
    /// Whether the folder lies on a removable volume's mount point ("/media/...", "/run/media/...",
    /// "/mnt/...") and does not exist.
    static bool IsMissingVolume(const QString& folder);
    /// The list without the folders of missing removable volumes.
    static QStringList DropMissingVolumes(const QStringList& folders);
    /// Puts the folder at the front unless the list holds exactly that name already; its index in the list.
    static int Add(QStringList& folders, const QString& folder);
};
