// The probe of TestFile is created with O_CREAT | O_EXCL under a unique name (QTemporaryFile), so no file
// of the user is ever truncated or deleted by the test, whatever names the folder holds.

#include "files/KxFileDlgNames.h"

#include "files/KxFileAPI.h"
#include "files/KxFileFilter.h"
#include "files/KxFileName.h"
#include "files/KxFullName.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace
{
// Does the text work of the file dialog on plain strings and keeps no state between calls; the
// position in a selection lives with the caller. Extension changes go through SplitLast and
// WithExtension, so the folder part of a path is never touched, and KxFileFilter supplies both the
// extension and the match. Selections and folder lists share one scheme, each entry followed by
// its separator, which the split methods undo. Only TestFile writes to the disk.
constexpr int kProbeChars = 16;
constexpr int kDeleteAttempts = 4;

/// Splits `name` into the part before its last component and that component.
void SplitLast(const QString& name, QString* head, QString* last)
{
    // The separator stays with the head, so head + last is the name again: "a/b/plan.txt" gives
    // "a/b/" and "plan.txt". Without a separator the head is empty.
    qsizetype cut = name.size();
    while (cut > 0 && !IsDirSeparator(name.at(cut - 1)))
        --cut;
    *head = name.left(cut);
    *last = name.mid(cut);
}

// The extension comes from the first pattern: "*.KX;*.TXT" gives "KX". One with a wildcard, as in
// "*.K?", cannot be part of a real name and counts as none.
QString PatternExtension(const QString& pattern)
{
    const QString extension = KxFileFilter(pattern).GetExtension();
    if (extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')))
        return QString();
    return extension;
}

QString WithExtension(const QString& name, const QString& extension, int append)
{
    QString head;
    QString last;
    SplitLast(name, &head, &last);
    KxFileName file(last);
    file.SetExtension(extension, append);
    return head + file.GetName();
}

bool ProbeReadsBack(QTemporaryFile& probe)
{
    // "Time=" and a number padded to 11 places make exactly the 16 characters of kProbeChars. The
    // remainder keeps the number from growing past 11 digits; a shorter text would let the next
    // line read beyond its end.
    const QString text = QStringLiteral("Time=%1").arg(QDateTime::currentSecsSinceEpoch() % 100000000000LL, 11);
    const QByteArray written(reinterpret_cast<const char*>(text.utf16()), kProbeChars * 2);
    // The flush hands the bytes to the file before they are read back from its start.
    if (probe.write(written) != written.size() || !probe.flush() || !probe.seek(0))
        return false;
    return probe.read(written.size()) == written;
}
} // namespace

// On 0 `name` keeps its old value, while `quoted` is cleared in every case. Blanks at the start of
// an unquoted name stay.
int KxFileDlgNames::ParseName(const QString& text, QString* name, int* quoted)
{
    QString trimmed = text;
    while (!trimmed.isEmpty() && trimmed.back() == QLatin1Char(' '))
        trimmed.chop(1);
    *quoted = 0;
    if (trimmed.isEmpty())
        return 0;
    if (!trimmed.startsWith(QLatin1Char('"'))) {
        *name = trimmed;
        return 1;
    }
    // The length test also catches a single quote character, which is both the first and the last
    // one.
    if (trimmed.size() < 3 || !trimmed.endsWith(QLatin1Char('"')))
        return 0;
    const QString inner = trimmed.mid(1, trimmed.size() - 2);
    if (inner.trimmed().isEmpty())
        return 0;
    *name = inner;
    *quoted = 1;
    return 1;
}

QString KxFileDlgNames::CompleteSaveName(const QString& name, const QString& pattern)
{
    const QString extension = PatternExtension(pattern);
    if (extension.isEmpty())
        return name;
    QString head;
    QString last;
    SplitLast(name, &head, &last);
    KxFileName file(last);
    if (file.GetExtension().isEmpty())
        return WithExtension(name, extension, 0);
    // All patterns are tried, not only the first: with "*.KX;*.TXT" the name "plan.txt" stays as
    // it is.
    if (KxFileFilter(pattern).MatchFile(last))
        return name;
    return WithExtension(name, extension, 1);
}

QString KxFileDlgNames::ReplaceExtension(const QString& name, const QString& pattern)
{
    const QString extension = KxFileFilter(pattern).GetExtension();
    return extension.isEmpty() ? name : WithExtension(name, extension, 0);
}

QStringList KxFileDlgNames::SplitSelection(const QString& selection)
{
    QStringList paths = selection.split(QChar(0));
    // The zero after the last path leaves an empty entry at the end, which is dropped here; empty
    // entries between paths stay and keep their number.
    while (!paths.isEmpty() && paths.back().isEmpty())
        paths.removeLast();
    return paths;
}

QString KxFileDlgNames::JoinSelection(const QStringList& paths)
{
    QString selection;
    for (const QString& path : paths)
        selection += path + QChar(0);
    return selection;
}

QString KxFileDlgNames::NextPathName(const QString& selection, int count, unsigned& position, int skipFolders)
{
    const QStringList paths = SplitSelection(selection);
    // A `count` larger than the real number of paths is cut down, so the index below stays in
    // range.
    const int last = std::min(count, int(paths.size()));
    int number = int(position);
    if (number < 1 || number > last) {
        position = 0;
        return QString();
    }
    while (skipFolders && number <= last && QFileInfo(paths.at(number - 1)).isDir())
        ++number;
    if (number > last) {
        position = 0;
        return QString();
    }
    // With three paths, position 1 becomes 2, and 3 becomes 0. A position other than 0 does not
    // promise another file: if only folders follow and `skipFolders` is set, the next call returns
    // an empty path and 0.
    position = number + 1 <= last ? unsigned(number + 1) : 0;
    return paths.at(number - 1);
}

int KxFileDlgNames::TestFile(const QString& path, int noProbe)
{
    if (KxFileAPI::IsExisting(path) && KxFileAPI::IsReadOnly(path))
        return 1;
    if (noProbe)
        return 0;
    const QString folder = QFileInfo(path).absolutePath();
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("!KxTest!XXXXXX.TMP")));
    // With automatic removal off, the loop below is what deletes the probe, also after a failed
    // comparison.
    probe.setAutoRemove(false);
    if (!probe.open())
        return -1;
    const bool same = ProbeReadsBack(probe);
    probe.close();
    // Tries up to four times; a probe that cannot be removed does not change the result.
    for (int attempt = 0; attempt < kDeleteAttempts && !probe.remove(); ++attempt) {
    }
    return same ? 0 : 1;
}

QStringList KxFileDlgNames::SplitFolderList(const QString& list)
{
    QStringList folders = list.split(QChar(kListSeparator));
    // Also drops the empty entry that the closing separator of JoinFolderList produces.
    folders.removeAll(QString());
    return folders;
}

QString KxFileDlgNames::JoinFolderList(const QStringList& folders)
{
    QString list;
    for (const QString& folder : folders)
        list += folder + QChar(kListSeparator);
    return list;
}

QStringList KxFileDlgNames::AddLastFolder(const QStringList& folders, const QString& folder)
{
    QStringList result{folder};
    for (const QString& entry : folders) {
        // The new folder counts towards the limit, so at most nine earlier ones follow it and the
        // oldest falls out.
        if (!KxFullName::IsEqualName(entry, folder, 0) && result.size() < kMaxLastFolders)
            result.append(entry);
    }
    return result;
}
