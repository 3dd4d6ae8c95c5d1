// KxDirJobRunner: the file jobs of the directory lists, carried out safely.

#include "dirview/KxDirJobRunner.h"

#include "files/KxFileAPI.h"
#include "framework/KxNKCommand.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace KxDirJobRunnerText
{
const char* const kModule = "DirCore";

// On Linux std::filesystem takes narrow strings as raw bytes, and toStdString delivers UTF-8, so
// umlauts in names survive the change of types.
std::filesystem::path FsPath(const QString& path)
{
    return std::filesystem::path(path.toStdString());
}

// exists() follows links and answers false for one whose target is gone. Such a link still
// occupies its name, so isSymLink() is asked as well.
bool Exists(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}

// isDir() is also true for a link to a folder. Leaving links out here is what lets the jobs treat
// them as single entries instead of descending into the folder behind them.
bool IsRealDir(const QFileInfo& info)
{
    return info.isDir() && !info.isSymLink();
}

// filePath returns an absolute name unchanged and leaves ".." in place, so a name taken from a job
// must have passed IsPlainName before it gets here.
QString Join(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

/// "name - Kopie.ext", then "name - Kopie (2).ext", ...: a free name for a copy into its own folder.
QString CopyName(const QString& folder, const QString& name, bool folderItem)
{
    const QFileInfo info(name);
    // Only the last suffix is split off: "a.tar.gz" gives base "a.tar" and suffix ".gz", hence
    // "a.tar - Kopie.gz". A folder "v1.2" has no suffix in this sense and becomes "v1.2 - Kopie".
    const QString base = folderItem ? name : info.completeBaseName();
    const QString suffix = folderItem || info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1;; ++n) {
        const QString number = n == 1 ? QString() : QStringLiteral(" (%1)").arg(n);
        const QString candidate = base + QStringLiteral(" - Kopie") + number + suffix;
        if (!Exists(QFileInfo(Join(folder, candidate))))
            return candidate;
    }
}
} // namespace KxDirJobRunnerText

// The text must be a JSON array of strings. A single element of another type rejects the whole job
// before anything on disk is touched.
QStringList KxDirJobRunner::Run(const QString& text, int companionId)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isArray())
        return {};
    QStringList fields;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString())
            return {};
        fields.append(value.toString());
    }
    return RunFields(fields, companionId);
}

// The counters and the user's answers hold for one job: an "all" or "none" given during the last
// job is forgotten here, while SetReplaceAll persists and presets the answer again.
QStringList KxDirJobRunner::RunFields(const QStringList& fields, int companionId)
{
    m_done = 0;
    m_failed = 0;
    m_replace = m_replaceAll ? ReplaceAll : ReplaceAsk;
    m_cancelled = false;
    // Every operation reads fields up to index 5, so shorter lists are refused here; the
    // operations that need more check their own minimum below.
    if (fields.size() < 6)
        return {};
    const QString id = QString::number(companionId);
    const QString operation = fields[0];
    if (operation == QLatin1String("0") && fields.size() >= KxNKCommand::kFirstPath)
        return CopyOrMove(fields, id);
    if (operation == QLatin1String("1") && fields.size() >= KxNKCommand::kFirstPath)
        return Delete(fields, id);
    if (operation == QLatin1String("2"))
        return NewFile(fields, id);
    if (operation == QLatin1String("3") && fields.size() >= 7)
        return Rename(fields, id);
    return {};
}

// Only the exact names "." and ".." are refused, so "..a" or ".config" pass. A NUL is refused
// because it would cut the path short in the system calls.
bool KxDirJobRunner::IsPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// Both paths are resolved and then compared component by component, not as text: "/a/bc" is not
// below "/a/b", though the strings share a beginning. Parts that do not exist yet are allowed.
bool KxDirJobRunner::IsSameOrBelow(const QString& inner, const QString& outer)
{
    std::error_code error;
    const std::filesystem::path a = std::filesystem::weakly_canonical(KxDirJobRunnerText::FsPath(inner), error);
    if (error)
        return false;
    const std::filesystem::path b = std::filesystem::weakly_canonical(KxDirJobRunnerText::FsPath(outer), error);
    if (error)
        return false;
    auto ai = a.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty())
            continue; // the trailing separator of a folder name
        if (ai == a.end() || *ai != *bi)
            return false;
    }
    return true;
}

// The reply is fixed at the start and echoes the request, so it looks the same after success and
// failure; the outcome is in GetDone and GetFailed and in the messages shown through Fail.
QStringList KxDirJobRunner::CopyOrMove(const QStringList& fields, const QString& id)
{
    const QStringList reply{id, fields[0], fields[1], fields[4], fields[5]};
    const bool move = fields[3] == QLatin1String("1");
    const QString targetFolder = fields[5];
    const QString mask = fields[6];
    const QStringList paths = fields.mid(KxNKCommand::kFirstPath);
    if (!KxDirJobRunnerText::IsRealDir(QFileInfo(targetFolder))) {
        Fail(QStringLiteral("Das Zielverzeichnis %s gibt es nicht."), targetFolder);
        return reply;
    }
    // A mask without wildcards is the new name of the item. It therefore needs exactly one source,
    // since several would all land on the same name.
    const bool plainMask = !mask.isEmpty() && !mask.contains(QLatin1Char('*')) && !mask.contains(QLatin1Char('?'));
    if (plainMask && (!IsPlainName(mask) || paths.size() != 1)) {
        Fail(QStringLiteral("Der Zielname %s ist kein Name im Zielverzeichnis."), mask);
        return reply;
    }
    for (const QString& source : paths) {
        // Cancelling stops before the next source; items already transferred stay where they are.
        if (m_cancelled)
            break;
        const QFileInfo info(source);
        if (!KxDirJobRunnerText::Exists(info)) {
            Fail(QStringLiteral("Die Datei bzw. das Verzeichnis %s gibt es nicht mehr."), source);
            continue;
        }
        // Refused before anything is created: copying "/a/b" to "/a/b/c" would build the copy
        // inside the tree being read. A link to a folder may pass, as only the link is copied.
        if (KxDirJobRunnerText::IsRealDir(info) && IsSameOrBelow(targetFolder, source)) {
            Fail(QStringLiteral("Das Verzeichnis %s kann nicht in sich selbst kopiert oder bewegt werden."), source);
            continue;
        }
        // Each folder lying in the other means they are the same one, even when one path is
        // spelled through a link.
        const bool sameFolder = IsSameOrBelow(info.absolutePath(), targetFolder) &&
                                IsSameOrBelow(targetFolder, info.absolutePath());
        // Counted neither as done nor as failed.
        if (move && sameFolder && !plainMask)
            continue; // already there
        const QString target = KxDirJobRunnerText::Join(targetFolder, TargetName(source, mask, targetFolder, sameFolder));
        if (TransferItem(source, target, move))
            ++m_done;
    }
    return reply;
}

// Three cases: a plain mask replaces the whole name; "*.ext" exchanges the last suffix of anything
// but a real folder, so "a.tar.gz" with "*.zip" becomes "a.tar.zip"; any other mask, such as "*"
// or "*.*", keeps the name.
QString KxDirJobRunner::TargetName(const QString& source, const QString& mask, const QString& targetFolder,
                                   bool sameFolder) const
{
    const QFileInfo info(source);
    QString name = info.fileName();
    const bool plainMask = !mask.isEmpty() && !mask.contains(QLatin1Char('*')) && !mask.contains(QLatin1Char('?'));
    // For "*." this is empty, which IsPlainName refuses below, so the name is kept. The same test
    // stops an extension with a separator from leading out of the target folder.
    const QString extension = mask.mid(2);
    if (plainMask)
        name = mask;
    else if (mask.startsWith(QLatin1String("*.")) && extension != QLatin1String("*") && !KxDirJobRunnerText::IsRealDir(info) &&
             IsPlainName(extension) && !extension.contains(QLatin1Char('*')) && !extension.contains(QLatin1Char('?')))
        name = info.completeBaseName() + QLatin1Char('.') + extension;
    // A copy into its own folder would meet itself as the existing target, so it gets a free name
    // instead of raising the question.
    if (sameFolder && name == info.fileName())
        return KxDirJobRunnerText::CopyName(targetFolder, name, KxDirJobRunnerText::IsRealDir(info));
    return name;
}

// Works for a single entry and, through MergeFolder, recursively for the contents of folders.
// False means that the source did not arrive whole; a target the user declined to replace also
// gives false, but without a message or a count in m_failed.
bool KxDirJobRunner::TransferItem(const QString& source, const QString& target, bool move)
{
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (KxDirJobRunnerText::Exists(to)) {
        // Two folders of the same name are merged without a question; the question comes for the
        // entries in them that clash.
        if (KxDirJobRunnerText::IsRealDir(from) && KxDirJobRunnerText::IsRealDir(to))
            return MergeFolder(source, target, move);
        if (KxDirJobRunnerText::IsRealDir(from) != KxDirJobRunnerText::IsRealDir(to)) {
            Fail(QStringLiteral("%s kann nicht ersetzt werden: eine Datei und ein Verzeichnis haben diesen Namen."),
                 target);
            return false;
        }
        if (!MayReplace(target))
            return false;
    }
    // Within one file system a rename moves files, links and whole folders in one step. It fails
    // across file systems, and then, as after any other error, the move goes on as a copy followed
    // by removing the source.
    if (move) {
        std::error_code error;
        std::filesystem::rename(KxDirJobRunnerText::FsPath(source), KxDirJobRunnerText::FsPath(target), error);
        if (!error)
            return true;
    }
    bool copied = false;
    // The link test must come first, because isDir() would be true for a link to a folder and the
    // folder's contents would be copied.
    if (from.isSymLink())
        copied = CopyLink(source, target);
    else if (from.isDir())
        copied = CopyFolder(source, target);
    else
        copied = CopyFile(source, target);
    if (!copied || !move)
        return copied;
    if (RemoveItem(source))
        return true;
    Fail(QStringLiteral("%s wurde kopiert, konnte aber an der alten Stelle nicht entfernt werden."), source);
    return false;
}

bool KxDirJobRunner::CopyFile(const QString& source, const QString& target)
{
    // Written beside the target under a hidden name, which takes the target's name only once complete.
    const QFileInfo to(target);
    // The temporary file lies in the target's folder so that the final rename stays within one
    // file system, where it replaces an existing target in one step.
    QTemporaryFile beside(KxDirJobRunnerText::Join(to.absolutePath(), QLatin1Char('.') + to.fileName() +
                                                                          QStringLiteral(".kx-XXXXXX")));
    if (!beside.open()) {
        Fail(QStringLiteral("Die Datei %s kann nicht geschrieben werden."), target);
        return false;
    }
    beside.close();
    // CopyContent refuses an existing file, so the empty one made by open() has to go.
    QFile::remove(beside.fileName()); // the name stays reserved by its random part; the copy makes the file anew
    if (!CopyContent(source, beside.fileName()))
        return false;
    std::error_code error;
    std::filesystem::rename(KxDirJobRunnerText::FsPath(beside.fileName()), KxDirJobRunnerText::FsPath(target), error);
    if (error) {
        Fail(QStringLiteral("Die Datei %s kann nicht geschrieben werden."), target);
        return false;
    }
    // Auto-removal serves the failure paths above, where it clears away a partial copy; after the
    // rename there is nothing left under the temporary name.
    beside.setAutoRemove(false);
    return true;
}

bool KxDirJobRunner::CopyContent(const QString& source, const QString& target)
{
    std::error_code error;
    const std::filesystem::path from = KxDirJobRunnerText::FsPath(source);
    const std::filesystem::path to = KxDirJobRunnerText::FsPath(target);
    // With copy_options::none an existing target is an error.
    if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error) || error) {
        Fail(QStringLiteral("Die Datei %s konnte nicht vollständig kopiert werden."), target);
        return false;
    }
    // Permissions and time follow the content, as writing would set a new time. If they cannot be
    // carried over, the copy still counts as successful.
    std::filesystem::permissions(to, std::filesystem::status(from).permissions(), error);
    const auto time = std::filesystem::last_write_time(from, error);
    if (!error)
        std::filesystem::last_write_time(to, time, error);
    return true;
}

// The link's text is copied as it stands, so a relative link such as "../x" is read from its new
// place afterwards. The source is read before an existing target is removed, so an unreadable link
// costs nothing.
bool KxDirJobRunner::CopyLink(const QString& source, const QString& target)
{
    std::error_code error;
    const std::filesystem::path link = std::filesystem::read_symlink(KxDirJobRunnerText::FsPath(source), error);
    // create_symlink does not replace anything, so an existing target must go first.
    if (!error && KxDirJobRunnerText::Exists(QFileInfo(target)))
        std::filesystem::remove(KxDirJobRunnerText::FsPath(target), error);
    if (!error)
        std::filesystem::create_symlink(link, KxDirJobRunnerText::FsPath(target), error);
    if (!error)
        return true;
    Fail(QStringLiteral("Die Verknüpfung %s konnte nicht kopiert werden."), target);
    return false;
}

// TransferItem comes here only when the target's name is free, since existing folders are merged.
// On an error or a cancel the temporary folder's destructor removes the partial tree.
bool KxDirJobRunner::CopyFolder(const QString& source, const QString& target)
{
    const QFileInfo to(target);
    QTemporaryDir building(KxDirJobRunnerText::Join(to.absolutePath(), QLatin1Char('.') + to.fileName() + QStringLiteral(".kx-XXXXXX")));
    if (!building.isValid()) {
        Fail(QStringLiteral("Im Verzeichnis %s kann nichts angelegt werden."), to.absolutePath());
        return false;
    }
    if (!CopyTreeInto(source, building.path()))
        return false;
    // Set only after the tree is filled: a source folder without write permission would otherwise
    // keep its own copy from being filled.
    QFile::setPermissions(building.path(), QFileInfo(source).permissions());
    std::error_code error;
    std::filesystem::rename(KxDirJobRunnerText::FsPath(building.path()), KxDirJobRunnerText::FsPath(target), error);
    if (error) {
        // The source's permissions may forbid deleting entries, so the owner's rights are given
        // back to let the auto-removal empty the folder.
        QFile::setPermissions(building.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        Fail(QStringLiteral("Das Verzeichnis %s konnte nicht angelegt werden."), target);
        return false;
    }
    building.setAutoRemove(false);
    return true;
}

// Fills an existing, empty folder and stops at the first failure, because an incomplete tree is
// discarded by CopyFolder anyway. Progress is reported once per entry and its false answer is the
// user's cancel.
bool KxDirJobRunner::CopyTreeInto(const QString& source, const QString& target)
{
    // Hidden brings in the dot files and System the links whose target is missing; without them
    // the copy would lack entries, and a move deletes the source afterwards.
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (!m_feedback.Progress(entry.filePath())) {
            m_cancelled = true;
            return false;
        }
        const QString to = KxDirJobRunnerText::Join(target, entry.fileName());
        if (entry.isSymLink()) {
            if (!CopyLink(entry.filePath(), to))
                return false;
        } else if (entry.isDir()) {
            if (!QDir().mkdir(to)) {
                Fail(QStringLiteral("Das Verzeichnis %s konnte nicht angelegt werden."), to);
                return false;
            }
            if (!CopyTreeInto(entry.filePath(), to))
                return false;
            // After the recursion, for the same reason as in CopyFolder: the subfolder must stay
            // writable while it is filled.
            QFile::setPermissions(to, entry.permissions());
        } else if (!CopyContent(entry.filePath(), to)) {
            return false; // the whole building folder goes
        }
    }
    return true;
}

// Unlike CopyTreeInto this goes on after a failed or declined entry, so as much as possible
// arrives. The merged folder counts as one item done, and only when all its entries arrived.
bool KxDirJobRunner::MergeFolder(const QString& source, const QString& target, bool move)
{
    bool whole = true;
    const QFileInfoList entries = QDir(source).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (m_cancelled)
            return false;
        if (!TransferItem(entry.filePath(), KxDirJobRunnerText::Join(target, entry.fileName()), move))
            whole = false;
    }
    // Each moved entry has already left the source. rmdir deletes only an empty folder, so an
    // entry that appeared in the meantime is kept along with it.
    if (whole && move)
        QDir().rmdir(source);
    return whole;
}

// A link to a folder takes the second way, which deletes the link and leaves the folder behind it
// alone.
bool KxDirJobRunner::RemoveItem(const QString& path)
{
    const QFileInfo info(path);
    if (KxDirJobRunnerText::IsRealDir(info))
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// Answer 1 covers this target only; -2 and -3 settle the question for the rest of the job. "None"
// still lets items through whose target is free, while a cancel ends the loops in CopyOrMove and
// MergeFolder.
bool KxDirJobRunner::MayReplace(const QString& target)
{
    if (m_replace == ReplaceAll)
        return true;
    if (m_replace == ReplaceNone || m_cancelled)
        return false;
    const std::int64_t answer =
        m_feedback.Ask(QString::fromLatin1(KxDirJobRunnerText::kModule), 0, 1075, 0, kxframework::Text(2115), target);
    if (answer == 1)
        return true;
    if (answer == -2) {
        m_replace = ReplaceAll;
        return true;
    }
    if (answer == -3) {
        m_replace = ReplaceNone;
        return false;
    }
    m_cancelled = true; // cancelled, closed or not shown: nothing is replaced
    return false;
}

// No question is asked here. An item that cannot go to the trash is reported and stays; it is not
// deleted for good instead.
QStringList KxDirJobRunner::Delete(const QStringList& fields, const QString& id)
{
    const bool recycle = fields[3] == QLatin1String("1");
    for (const QString& path : fields.mid(KxNKCommand::kFirstPath)) {
        const QFileInfo info(path);
        if (!KxDirJobRunnerText::Exists(info)) {
            Fail(QStringLiteral("Die Datei bzw. das Verzeichnis %s gibt es nicht mehr."), path);
            continue;
        }
        const bool deleted = recycle ? KxFileAPI::MoveToTrash(path) : RemoveItem(path);
        if (deleted)
            ++m_done;
        else
            Fail(recycle ? QStringLiteral("%s konnte nicht in den Papierkorb verschoben werden.")
                         : QStringLiteral("%s konnte nicht gelöscht werden."),
                 path);
    }
    // Built after the loop, unlike the other replies, because it carries the final number of
    // deleted items.
    return {id, fields[0], fields[1], fields[5], QString::number(m_done), fields[6]};
}

QStringList KxDirJobRunner::NewFile(const QStringList& fields, const QString& id)
{
    const QString folder = fields[4];
    const QString name = fields[5];
    const QStringList reply{id, fields[0], fields[1], folder, name};
    // Checked before the branch to NewFolder, which relies on it for its own path.
    if (!IsPlainName(name)) {
        Fail(QStringLiteral("%s ist kein gültiger Dateiname."), name);
        return reply;
    }
    if (fields[3] == QLatin1String("0"))
        return NewFolder(fields, reply);
    QFile file(KxDirJobRunnerText::Join(folder, name));
    if (KxDirJobRunnerText::Exists(QFileInfo(file.fileName()))) {
        Fail(QStringLiteral("Die Datei %s gibt es bereits"), name);
        return reply;
    }
    // NewOnly makes the open fail if the file has appeared since the check above, so no content is
    // ever truncated. The empty file is closed when the object goes out of scope.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        Fail(QStringLiteral("Die Datei %s kann nicht angelegt werden."), file.fileName());
        return reply;
    }
    ++m_done;
    return reply;
}

// The folder and each copied file count separately: a folder with three copies gives 4 done. A
// file that fails does not undo the folder or the other copies.
QStringList KxDirJobRunner::NewFolder(const QStringList& fields, const QStringList& reply)
{
    const QString path = KxDirJobRunnerText::Join(fields[4], fields[5]);
    if (KxDirJobRunnerText::Exists(QFileInfo(path))) {
        Fail(QStringLiteral("Das Unterverzeichnis %s gibt es schon"), fields[5]);
        return reply;
    }
    if (!QDir().mkdir(path)) {
        Fail(QStringLiteral("Das Verzeichnis %s kann nicht angelegt werden."), path);
        return reply;
    }
    ++m_done;
    // Field 6 is the folder to copy from and field 7 the first name, so fewer than 8 fields mean
    // an empty folder.
    if (fields.size() < 8)
        return reply;
    const QString from = fields[6];
    for (int i = 7; i < fields.size(); ++i) {
        const QString& name = fields[i];
        const QString source = KxDirJobRunnerText::Join(from, name);
        // isFile() follows links, so they are excluded separately; subfolders are refused too.
        if (!IsPlainName(name) || !QFileInfo(source).isFile() || QFileInfo(source).isSymLink()) {
            Fail(QStringLiteral("Die Datei %s kann nicht kopiert werden."), source);
            continue;
        }
        // The folder is new, so a clash can come only from a name listed twice or a file put there
        // meanwhile; CopyContent then reports it and keeps the existing file.
        if (CopyContent(source, KxDirJobRunnerText::Join(path, name)))
            ++m_done;
    }
    return reply;
}

QStringList KxDirJobRunner::Rename(const QStringList& fields, const QString& id)
{
    const QString oldPath = fields[3];
    const QString name = fields[5];
    const QStringList reply{id, fields[0], fields[1], fields[4], name};
    if (!IsPlainName(name)) {
        Fail(QStringLiteral("%s ist kein gültiger Name."), name);
        return reply;
    }
    const QFileInfo from(oldPath);
    if (!KxDirJobRunnerText::Exists(from)) {
        Fail(QStringLiteral("Die Datei bzw. das Verzeichnis %s gibt es nicht mehr."), oldPath);
        return reply;
    }
    // The new path is formed from the item's own folder, not from field 4, which is only echoed in
    // the reply.
    const QString newPath = KxDirJobRunnerText::Join(from.absolutePath(), name);
    std::error_code error;
    const QFileInfo to(newPath);
    // On a file system that ignores case, renaming "Readme" to "README" finds the item itself
    // under the new name. equivalent() recognises this, so it is not taken for a clash.
    if (KxDirJobRunnerText::Exists(to) && !std::filesystem::equivalent(KxDirJobRunnerText::FsPath(oldPath), KxDirJobRunnerText::FsPath(newPath), error)) {
        Fail(QStringLiteral("Den Namen %s gibt es in diesem Verzeichnis bereits."), name);
        return reply;
    }
    std::filesystem::rename(KxDirJobRunnerText::FsPath(oldPath), KxDirJobRunnerText::FsPath(newPath), error);
    if (error) {
        Fail(QStringLiteral("%s kann nicht umbenannt werden."), oldPath);
        return reply;
    }
    ++m_done;
    return reply;
}

// The text carries a %s for the argument. The answer is ignored: a failure is shown and counted,
// and the caller decides whether the job goes on.
void KxDirJobRunner::Fail(const QString& text, const QString& argument)
{
    ++m_failed;
    m_feedback.Ask(QString::fromLatin1(KxDirJobRunnerText::kModule), 0, 1075, 0, text, argument);
}
