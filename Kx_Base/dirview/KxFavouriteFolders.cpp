/*
 * Tells favourites that vanished with an unmounted removable volume from folders missing
 * elsewhere, by path prefix and existence.
 */
#include "dirview/KxFavouriteFolders.h"

#include <QFileInfo>

bool KxFavouriteFolders::IsMissingVolume(const QString& folder)
{
    static const char* const kMountRoots[] = {"/media/", "/run/media/", "/mnt/"};
    for (const char* root : kMountRoots)
        if (folder.startsWith(QLatin1String(root)))
            return !QFileInfo::exists(folder);
    return false;
}
