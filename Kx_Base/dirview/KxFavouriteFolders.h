#pragma once
// KxFavouriteFolders: which favourite folders leave the list when it is opened: folders on removable volumes that
// are no longer mounted; other missing folders (network shares that come back) stay.

#include <QString>
#include <QStringList>

class KxFavouriteFolders
{
public:
    /// Whether the folder lies on a removable volume's mount point ("/media/...", "/run/media/...",
    /// "/mnt/...") and does not exist.
    static bool IsMissingVolume(const QString& folder);
};
