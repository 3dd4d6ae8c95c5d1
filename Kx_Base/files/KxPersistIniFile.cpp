// KxPersistIniFile: reading and parsing one settings file.

#include "files/KxPersistIniFile.h"

#include "files/KxFile.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdint>

KxPersistIniFile::KxPersistIniFile(const QString& path) : m_path(path)
{
    // Without a name nothing is read, and IsCurrent then stays true, so such an object is not
    // parsed again.
    if (path.isEmpty())
        return;
    // The stamp is taken before the text: a change between the two shows as a changed file later.
    const QFileInfo info(path);
    m_existed = info.exists();
    m_size = info.size();
    m_modified = info.lastModified();
    QStringList lines;
    m_opened = ReadLines(path, lines);
    for (const QString& line : std::as_const(lines)) {
        if (IsHeader(line)) {
            m_sections.push_back(Section{line, {}});
            continue;
        }
        // Text before the first header belongs to no section and is dropped. Blank lines and
        // repeated keys are kept as entries, so callers must choose among duplicates themselves.
        if (!m_sections.empty())
            m_sections.back().entries.append({KeyOf(line), ValueOf(line)});
    }
}

bool KxPersistIniFile::IsCurrent() const
{
    if (m_path.isEmpty())
        return true;
    // A file that exists but did not open (held by another program) is tried again.
    if (m_existed && !m_opened)
        return false;
    const QFileInfo info(m_path);
    if (info.exists() != m_existed)
        return false;
    // A file that was absent and still is counts as current; its stamp is not compared.
    return !m_existed || (info.size() == m_size && info.lastModified() == m_modified);
}

const KxPersistIniFile::Entries* KxPersistIniFile::FindSection(const QString& section) const
{
    const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                    [&](const Section& candidate) { return IsHeaderOf(candidate.header, section); });
    // The pointer leads into this object's own list and dies with it.
    return found == m_sections.end() ? nullptr : &found->entries;
}

bool KxPersistIniFile::ReadLines(const QString& path, QStringList& lines)
{
    lines.clear();
    if (path.isEmpty())
        return false;
    KxFile file;
    if (!file.Open(path, 0, 13, 26))
        return false;
    QString line;
    for (uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number)
        lines.append(line);
    file.Close(1);
    // Works back from the end and also drops empty last lines: "a=1", "", "\x1a" leaves only
    // "a=1". Blank lines further up stay.
    while (!lines.isEmpty()) {
        QString& last = lines.last();
        while (!last.isEmpty() && last.back() == QChar(26))
            last.chop(1);
        if (!last.isEmpty())
            break;
        lines.removeLast();
    }
    return true;
}

bool KxPersistIniFile::IsHeaderOf(const QString& line, const QString& section)
{
    // The length test comes first to keep both at() calls in range. For "Terms" the line needs 7
    // characters with "]" at index 6; "[Terms] x" matches, "[Terms2]" does not.
    return line.size() >= section.size() + 2 && line.at(0) == u'[' && line.at(section.size() + 1) == u']' &&
           QStringView(line).mid(1, section.size()) == section;
}

bool KxPersistIniFile::IsHeader(const QString& line)
{
    return !line.isEmpty() && line.at(0) == u'[';
}

QString KxPersistIniFile::KeyOf(const QString& line)
{
    // Later "=" signs stay in the value: "A=b=c" gives key "A" and, through ValueOf, "b=c".
    const qsizetype equal = line.indexOf(u'=');
    return equal < 0 ? line : line.left(equal);
}

QString KxPersistIniFile::ValueOf(const QString& line)
{
    const qsizetype equal = line.indexOf(u'=');
    return equal < 0 ? QString() : line.mid(equal + 1);
}
