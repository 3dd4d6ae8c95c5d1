// KxPrintHeader: finding and copying the print header file.

#include "reports/KxPrintHeader.h"

#include "files/KxFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace
{
bool HoldsData(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

/// Copies through a temporary file beside the target, so that a failed copy keeps the old target.
bool CopyInto(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(in.readAll()) >= 0 && out.commit();
}
} // namespace

QString KxPrintHeader::PrepareFile(KxFolders& folders)
{
    const QString name = QString::fromLatin1(kFileName);
    const QString current = folders.GetCurrentDir(0, 1);
    if (current.isEmpty())
        return QString();
    const QString target = current + name;
    for (const QString& folder : {current, folders.GetUsrFolder(1), folders.GetRegFolder(1)}) {
        if (folder.isEmpty() || !HoldsData(folder + name))
            continue;
        if (folder != current)
            CopyInto(folder + name, target);
        break;
    }
    return target;
}
