#include "traverse/KxTraversePointFile.h"

#include "stdfile/KxStdFile.h"
#include "utilities/KxCodePages.h"

#include <algorithm>

namespace kxtravpointfile
{
constexpr int kNameLength = 16;
constexpr unsigned kComment = 23934; ///< "Polygonpunkte:"

/// The name of a data line: its first 16 characters, control characters as blanks, blanks removed at both ends.
QString NameOfLine(const QString& line)
{
    QString name = line.left(kNameLength);
    for (QChar& c : name)
        if (c.unicode() < u' ')
            c = u' ';
    return name.trimmed();
}

/// The line of a name: a name that begins with "!" gets a blank in front, so that it is not read as a comment.
QString LineOfName(const QString& name)
{
    return name.startsWith(u'!') ? u' ' + name : name;
}

/// Whether the file, written in the ANSI code page, holds every character of the name (it would write "#" for one
/// the page lacks).
bool FitsTheFile(const QString& name)
{
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        int missing = 0;
        GetCodePageCodePoint(c.unicode(), KxEncAnsi, kWcNoBestFitChars, nullptr, &missing);
        return missing == 0;
    });
}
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
        const QString name = kxtravpointfile::NameOfLine(line);
        if (!name.isEmpty())
            names.append(name);
    }
    file.Close();
    return true;
}

bool KxTraversePointFile::Write(const QString& path, const QStringList& names, bool append)
{
    if (!std::all_of(names.begin(), names.end(), kxtravpointfile::FitsTheFile))
        return false;
    KxStdFile file;
    file.SetType(-1);
    if (!file.Open(path, append ? 5 : 4))
        return false;
    bool written = file.SetComment(kxtravpointfile::kComment, 0, 0) != 0;
    for (qsizetype i = 0; written && i < names.size(); ++i) {
        const QString name = names[i].trimmed();
        if (!name.isEmpty())
            written = file.KxFile::Write(kxtravpointfile::LineOfName(name), 0) != 0;
    }
    return file.Close(1) != 0 && written;
}
