#include "traverse/KxTraversePointFile.h"

#include "stdfile/KxStdFile.h"

namespace kxtravpointfile
{
constexpr int kNameLength = 16;
constexpr unsigned kComment = 23934; ///< "Polygonpunkte:"
} // namespace kxtravpointfile

bool KxTraversePointFile::Read(const QString& path, QStringList& names)
{
    names.clear();
    KxStdFile file;
    if (!file.KxFile::Open(path, 1))
        return false;
    QString line;
    for (std::uint64_t n = 1; file.KxFile::Read(line, n, 0) >= 0; ++n) {
        if (line.startsWith(u'!'))
            continue;
        const QString name = line.left(kxtravpointfile::kNameLength).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    file.Close();
    return true;
}

bool KxTraversePointFile::Write(const QString& path, const QStringList& names, bool append)
{
    KxStdFile file;
    file.SetType(-1);
    if (!file.Open(path, append ? 5 : 4))
        return false;
    bool written = file.SetComment(kxtravpointfile::kComment, 0, 0) != 0;
    for (qsizetype i = 0; written && i < names.size(); ++i)
        if (!names[i].trimmed().isEmpty())
            written = file.KxFile::Write(names[i].trimmed(), 0) != 0;
    return file.Close(1) != 0 && written;
}
