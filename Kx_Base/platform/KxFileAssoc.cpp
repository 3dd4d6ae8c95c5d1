// kxw::FileAssoc: shared-mime-info packages, desktop entries and the MIME glob caches.

#include "platform/KxFileAssoc.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace kxw
{
namespace
{
// Covers <, >, & and the double quote, which suits element text and double-quoted attributes; a
// single-quoted attribute would need more.
QString XmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

/// Writes the text through a temporary file renamed over the target.
bool WriteWhole(const QString& path, const QString& text)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    // commit() also fails when the earlier write() failed, so its result covers both. Until it
    // succeeds, an existing file at the path stays as it was.
    return file.commit();
}
} // namespace

FileAssoc::FileAssoc(const QString& dataHome) : m_dataHome(dataHome)
{
}

// The directory given to the constructor wins. Otherwise the environment is read on each call, and
// an unset or relative XDG_DATA_HOME falls back to ~/.local/share.
QString FileAssoc::DataHome() const
{
    if (!m_dataHome.isEmpty())
        return m_dataHome;
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

// Lowercases the id and turns each character outside ASCII letters, digits, ".", "+" and "-" into
// "-": "My Doc_1" gives "application/x-my-doc-1". Ids that differ only in case or in replaced
// characters get the same type, and so the same files.
QString FileAssoc::MimeTypeOf(const QString& typeId)
{
    QString sub = typeId.toLower();
    for (QChar& c : sub)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'+' && c != u'-')
            c = u'-';
    return QStringLiteral("application/x-") + sub;
}

QString FileAssoc::FileNameOf(const QString& typeId)
{
    // 14 is the length of "application/x-", so the two must change together. "My Doc_1" gives
    // "kx-my-doc-1".
    return QStringLiteral("kx-") + MimeTypeOf(typeId).mid(14);
}

QString FileAssoc::PackagePath(const QString& typeId) const
{
    return DataHome() + QStringLiteral("/mime/packages/") + FileNameOf(typeId) + QStringLiteral(".xml");
}

QString FileAssoc::DesktopPath(const QString& typeId) const
{
    return DataHome() + QStringLiteral("/applications/") + FileNameOf(typeId) + QStringLiteral(".desktop");
}

// Replaces the whole package of this type, so globs from an earlier call are lost unless passed
// again. The globs2 cache that GlobOwner() reads follows only after UpdateMimeCache().
bool FileAssoc::WriteMimeType(const QString& typeId, const QString& comment, const QStringList& globs)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                 "  <mime-type type=\"%1\">\n    <comment>%2</comment>\n")
                      .arg(XmlEscaped(MimeTypeOf(typeId)), XmlEscaped(comment));
    for (const QString& glob : globs)
        xml += QStringLiteral("    <glob pattern=\"%1\"/>\n").arg(XmlEscaped(glob));
    xml += QStringLiteral("  </mime-type>\n</mime-info>\n");
    return WriteWhole(PackagePath(typeId), xml);
}

bool FileAssoc::HasMimeType(const QString& typeId) const
{
    return QFileInfo::exists(PackagePath(typeId));
}

// Also returns false when there was no package to remove.
bool FileAssoc::RemoveMimeType(const QString& typeId)
{
    return QFile::remove(PackagePath(typeId));
}

QString FileAssoc::QuoteExecArg(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument needs quotes, or it would vanish between the spaces of the Exec line.
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    QString escaped = argument;
    // In an Exec line % introduces a field code, so a literal one is doubled, quoted or not: "50%"
    // becomes "50%%".
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!quote)
        return escaped;
    // The backslash has to be replaced first; later it would double the backslashes added before
    // the quote, backtick and dollar sign.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""))
        .replace(QLatin1Char('`'), QStringLiteral("\\`"))
        .replace(QLatin1Char('$'), QStringLiteral("\\$"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool FileAssoc::WriteDesktopEntry(const QString& typeId, const QString& name, const QStringList& program)
{
    QStringList exec;
    for (const QString& argument : program)
        exec.append(QuoteExecArg(argument));
    // Appended without QuoteExecArg(), which would turn the field code into the literal text
    // "%%f". The launcher puts the opened file here.
    exec.append(QStringLiteral("%f"));
    // arg() with several strings substitutes them in one pass, so a "%2" inside the name stays
    // text and is not filled with the command.
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nMimeType=%3;\n"
                                         "NoDisplay=true\nTerminal=false\n")
                              .arg(name, exec.join(QLatin1Char(' ')), MimeTypeOf(typeId));
    return WriteWhole(DesktopPath(typeId), entry);
}

bool FileAssoc::RemoveDesktopEntry(const QString& typeId)
{
    return QFile::remove(DesktopPath(typeId));
}

bool FileAssoc::HasDesktopEntry(const QString& typeId) const
{
    return QFileInfo::exists(DesktopPath(typeId));
}

// Looks through the desktop files below DataHome(), subdirectories included, and skips the entry
// this class writes for the type. Files that cannot be opened count as no handler.
bool FileAssoc::HasOtherHandlers(const QString& typeId) const
{
    const QString own = QFileInfo(DesktopPath(typeId)).absoluteFilePath();
    const QString type = MimeTypeOf(typeId);
    QDirIterator it(DataHome() + QStringLiteral("/applications"), {QStringLiteral("*.desktop")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).absoluteFilePath() == own)
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            // Whole list entries are compared, so "application/x-foo" is not found in
            // "application/x-foobar". 9 is the length of "MimeType=".
            if (line.startsWith(QStringLiteral("MimeType=")) && line.mid(9).split(QLatin1Char(';')).contains(type))
                return true;
        }
    }
    return false;
}

// The user's data directory is searched before the system ones, and the first matching line wins;
// its weight is not looked at. Returns an empty string when no cache lists the glob.
QString FileAssoc::GlobOwner(const QString& glob) const
{
    QStringList dirs{DataHome()};
    const QString xdgDirs = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    dirs += xdgDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& dir : dirs) {
        QFile file(dir + QStringLiteral("/mime/globs2"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QTextStream in(&file);
        while (!in.atEnd()) {
            // weight:type:glob[:flags]
            const QStringList fields = in.readLine().split(QLatin1Char(':'));
            // For "50:application/x-foo:*.foo" the glob "*.FOO" matches field 2 and field 1 is
            // returned. The size check comes first because comment or blank lines may have fewer
            // fields.
            if (fields.size() >= 3 && !fields.at(0).startsWith(QLatin1Char('#'))
                && fields.at(2).compare(glob, Qt::CaseInsensitive) == 0)
                return fields.at(1);
        }
    }
    return QString();
}

// Best effort: without the tool nothing happens, and neither that nor a failed run is reported.
// The caller is blocked for up to 30 seconds; a process still running then is killed when the
// QProcess is destroyed.
void FileAssoc::UpdateMimeCache() const
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty())
        return;
    QProcess process;
    process.start(tool, {DataHome() + QStringLiteral("/mime")});
    process.waitForFinished(30000);
}
} // namespace kxw
