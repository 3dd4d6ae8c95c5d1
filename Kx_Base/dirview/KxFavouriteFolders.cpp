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

QStringList KxFavouriteFolders::DropMissingVolumes(const QStringList& folders)
{
    QStringList kept;
    for (const QString& folder : folders)
        if (!IsMissingVolume(folder))
            kept.append(folder);
    return kept;
}

int KxFavouriteFolders::Add(QStringList& folders, const QString& folder)
{
    const int index = int(folders.indexOf(folder));
    if (index >= 0)
        return index;
    folders.prepend(folder);
    return 0;
}
