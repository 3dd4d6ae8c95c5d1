/*
 * Splits a macro line into fields and remark, and translates file names between their short
 * written form and a usable path. Derived events call Fields and AddRemark for the line itself,
 * and RemovePath and AddPath for names in it. Both path methods depend on the macro file, so
 * SetMainFile has to come before them. The data and user folders are fetched from the program's
 * services at each call.
 */
#include "editor/KxRecordEvent.h"

#include "files/KxFolders.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFileInfo>

namespace KxRecordEventFiles
{
constexpr std::uint8_t kTypeProgramFile = 73;
constexpr std::uint8_t kTypeTableReplace = 86;

/// The folder of the macro file with its separator (the current folder without one).
QString MainFolder(const QString& mainFile)
{
    if (mainFile.isEmpty()) return QDir::currentPath() + QLatin1Char('/');
    return QFileInfo(mainFile).absolutePath() + QLatin1Char('/');
}

QString DatFolder()
{
    // Without a folder service the result is empty, which callers must tell apart from a real
    // folder before joining a name to it.
    KxFolders* folders = KxServices::Get().GetFolders();
    return folders ? folders->GetDatFolder(1) : QString();
}

QString UsrFolder()
{
    KxFolders* folders = KxServices::Get().GetFolders();
    return folders ? folders->GetUsrFolder(1) : QString();
}

/// A regular file of at least one byte; names with wildcards, folders, devices and pipes never count.
bool IsUsableFile(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) return false;
    const QFileInfo info(name);
    return info.isFile() && info.size() > 0;
}

/// Two names designate the same file: the same canonical path when both exist, else the same absolute
/// path with the separators unified.
bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    const QString canonicalA = first.canonicalFilePath();
    const QString canonicalB = second.canonicalFilePath();
    // Canonical paths see through links and relative parts, but are empty for a file that doesn't
    // exist, hence the textual comparison below.
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty()) return canonicalA == canonicalB;
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}
} // namespace KxRecordEventFiles

QString KxRecordEvent::Format()
{
    return QString();
}

int KxRecordEvent::Parse(const QString& line)
{
    const qsizetype first = line.indexOf(kRemarkSeparator);
    if (first < 0) {
        SetRemark(QString());
        return 1;
    }
    const qsizetype second = line.indexOf(kRemarkSeparator, first + 1);
    // The remark ends at a second character 3 if there is one; a length of -1 takes everything to
    // the end of the line.
    SetRemark(line.mid(first + 1, second < 0 ? -1 : second - first - 1));
    return 1;
}

void KxRecordEvent::CopyTo(KxRecordEvent& event) const
{
    event.m_Remark = m_Remark;
    event.m_MainFile = m_MainFile;
}

int KxRecordEvent::SetRemark(const QString& text)
{
    if (text == m_Remark) return 0;
    m_Remark = text;
    // Replaced after the comparison, so "a|b" is stored as "a!b".
    m_Remark.replace(QLatin1Char('|'), QLatin1Char('!'));
    return 1;
}

void KxRecordEvent::SetMainFile(const QString& name)
{
    if (m_Type != KxRecordEventFiles::kTypeTableReplace && m_Type != KxRecordEventFiles::kTypeProgramFile) return;
    m_MainFile = name;
}

void KxRecordEvent::AddRemark(QString& line) const
{
    if (m_Remark.isEmpty()) return;
    line += kRemarkSeparator;
    line += m_Remark;
}

QStringList KxRecordEvent::Fields(const QString& line)
{
    const qsizetype end = line.indexOf(kRemarkSeparator);
    // The keyword is part 0, so field n of an event is part n + 1. The remark is cut off first,
    // and a character 127 inside it can't add a part.
    return line.left(end < 0 ? line.size() : end).split(kFieldSeparator);
}

QString KxRecordEvent::RemovePath(const QString& name) const
{
    using namespace KxRecordEventFiles;
    if (m_MainFile.isEmpty()) return name;
    const QString shortName = QFileInfo(name).fileName();
    // A name ending in a separator has no file part and can't be shortened.
    if (shortName.isEmpty()) return name;
    const QString candidates[] = {MainFolder(m_MainFile), DatFolder(), UsrFolder()};
    for (const QString& folder : candidates) {
        // Compares the files, not just their names: a file of the same name in another folder
        // keeps its full path, since the bare name would later resolve to the wrong one.
        if (!folder.isEmpty() && SameFile(name, folder + shortName)) return shortName;
    }
    return name;
}

QString KxRecordEvent::AddPath(const QString& name) const
{
    using namespace KxRecordEventFiles;
    // A relative name is tested against the current folder first, before the macro file's folder
    // gets its turn.
    if (IsUsableFile(name)) return name;
    const QString shortName = QFileInfo(name).fileName();
    // The original folder is dropped here, so a macro moved together with its files still finds
    // them beside it.
    const QString candidates[] = {MainFolder(m_MainFile) + shortName,
                                  DatFolder().isEmpty() ? QString() : DatFolder() + shortName};
    for (const QString& candidate : candidates) {
        if (IsUsableFile(candidate)) return candidate;
    }
    return UsrFolder() + shortName;
}
