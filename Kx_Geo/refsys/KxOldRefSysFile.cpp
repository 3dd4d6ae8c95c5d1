/*
 * Looks up the old file through the folder service and reads it line by line; missing services, a
 * failed search or a file that does not open all end in an empty line list.
 */
#include "refsys/KxOldRefSysFile.h"

#include "files/KxFile.h"
#include "files/KxFolders.h"
#include "utilities/KxServices.h"

KxOldRefSysFile KxOldRefSysFile::Find()
{
    KxOldRefSysFile found;
    KxFolders* folders = KxServices::IsInstalled() ? KxServices::Get().GetFolders() : nullptr;
    if (!folders)
        return found;
    int index = -1;
    found.path = folders->SearchDatFile(QStringLiteral("RefSys.DAT"), 1, 1, &index);
    if (found.path.isEmpty() || index < 1) {
        found.path.clear();
        return found;
    }
    // Index 1 gives local scope 3, index 2 regional scope 2 and anything higher global scope 1.
    found.scope = index == 1 ? 3 : index == 2 ? 2 : 1;
    found.lines = ReadLines(found.path);
    return found;
}

QStringList KxOldRefSysFile::ReadLines(const QString& path)
{
    QStringList lines;
    KxFile file;
    if (!file.Open(path, 0))
        return lines;
    QString line;
    for (uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
        lines.append(line);
    file.Close();
    return lines;
}
