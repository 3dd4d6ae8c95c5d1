// The world file beside a raster image.

#include "coorbase/KxWorldFile.h"

#include <QDir>
#include <QFileInfo>

QString KxWorldFileOf(const QString& image)
{
    // Shorter names have no second-last character to replace.
    if (image.size() < 2) return QString();
    QString wanted = image;
    wanted[wanted.size() - 2] = image[image.size() - 1];
    wanted[wanted.size() - 1] = u'w';
    if (QFileInfo(wanted).isFile()) return wanted;
    // On a case-sensitive file system "PLAN.TIF" gives "PLAN.TFw", which misses an existing
    // "PLAN.TFW"; the folder scan finds it and returns its real spelling.
    const QFileInfo info(wanted);
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0) return folder.filePath(name);
    }
    return QString();
}
