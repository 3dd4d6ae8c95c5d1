// KxFileAPI, second half: folder trees, folder names with environment variables, write tests on
// folders, temporary folders and drives. Linux forms and mended faults: see KxFileAPI.h.
//
// Tree walks (CopyTheFolder, DeleteTheFolder, CountFilesInDir, ListItemsInDir) take the entries of
// KxDirectory, whose attributes come from lstat: an entry with the reparse-point bit is a symbolic link
// and is handled as the link itself (copied as a link, deleted as a link, counted as a file, listed
// but not entered). Each walk also remembers the folders (device and inode) it has entered, so a loop
// made by bind mounts ends at the first folder met again.

#include "files/KxFileAPI.h"

#include "files/KxFolders.h"
#include "files/KxFullName.h"
#include "files/KxPathName.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{
const QString kModuleFileAPIFolders = QStringLiteral("FileAPI");

/// Folders entered by one tree walk, by device and inode.
using VisitedFolders = std::set<std::pair<dev_t, ino_t>>;

QByteArray EncodedFileAPIFolders(const QString& path)
{
    return QFile::encodeName(path);
}

QString TextFileAPIFolders(unsigned id)
{
    return kxframework::Text(id);
}

QString WithSeparator(const QString& folder)
{
    if (!folder.isEmpty() && IsDirSeparator(folder.back()))
        return folder;
    return folder + QLatin1Char('/');
}

QString WithoutSeparator(const QString& folder)
{
    if (folder.size() > 1 && IsDirSeparator(folder.back()))
        return folder.left(folder.size() - 1);
    return folder;
}

/// Marks the folder as entered; false when the walk has been there before (or it cannot be read).
bool EnterFolder(const QString& folder, VisitedFolders& visited)
{
    struct stat info;
    if (::stat(EncodedFileAPIFolders(folder).constData(), &info) != 0)
        return false;
    return visited.insert({info.st_dev, info.st_ino}).second;
}

bool IsLink(const KX_FILE_DATA& entry)
{
    return (entry.attributes & KX_ATTR_REPARSE_POINT) != 0;
}

bool IsFolder(const KX_FILE_DATA& entry)
{
    return (entry.attributes & KX_ATTR_DIRECTORY) != 0 && !IsLink(entry);
}

bool IsLinkPath(const QString& path)
{
    struct stat info;
    return ::lstat(EncodedFileAPIFolders(WithoutSeparator(path)).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

/// Copies a symbolic link as a link (an existing file or link of the target's name is replaced; a
/// folder is not); moveFlag removes the source link afterwards.
bool CopyLink(const QString& source, const QString& target, int moveFlag)
{
    QByteArray buffer(4096, '\0');
    const ssize_t length = ::readlink(EncodedFileAPIFolders(source).constData(), buffer.data(), size_t(buffer.size()));
    if (length < 0 || length >= buffer.size())
        return false;
    buffer.truncate(length);
    struct stat info;
    if (::lstat(EncodedFileAPIFolders(target).constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode) || ::unlink(EncodedFileAPIFolders(target).constData()) != 0)
            return false;
    }
    if (::symlink(buffer.constData(), EncodedFileAPIFolders(target).constData()) != 0)
        return false;
    return !moveFlag || ::unlink(EncodedFileAPIFolders(source).constData()) == 0;
}

// ---- Copying ----------------------------------------------------------------------------------

struct CopyOperation
{
    KxFullName& spec;
    const QString& operationTarget;
    int moveFlag;
    int* replaceMode;
    int dropReadOnly;
    KxFileProgress* progress;
    double* progressRecord;
    KxFeedback& feedback;
    VisitedFolders visited;
};

int CopyFolderLevel(CopyOperation& op, const QString& relative);

/// The file's name in the target folder: through the copy mask when there is one.
QString CopyNameOf(CopyOperation& op, const QString& name)
{
    if (op.spec.FilePart().GetCopyMask().isEmpty())
        return name;
    const QString mapped = op.spec.FilePart().GetCopyName(name);
    return mapped.isEmpty() ? name : mapped;
}

/// Step 3 of CopyTheFolder: the entries of one folder. Files copied, or -1 when the user ended it all.
int CopyEntries(CopyOperation& op, const QString& relative, const QString& source, const QString& target)
{
    int count = 0;
    bool failureSeen = false;
    KxDirectory directory(source);
    KX_FILE_DATA entry;
    while (directory.FindNext(&entry)) {
        if (IsFolder(entry)) {
            const int copied = CopyFolderLevel(op, relative.isEmpty() ? entry.name : relative + u'/' + entry.name);
            if (copied < 0)
                return -1;
            count += copied;
            continue;
        }
        const QString sourceFile = source + entry.name;
        const QString targetFile = target + CopyNameOf(op, entry.name);
        const int done = IsLink(entry)
                             ? (CopyLink(sourceFile, targetFile, op.moveFlag) ? 1 : 0)
                             : KxFileAPI::CopyTheFile(sourceFile, targetFile, 4, op.moveFlag, *op.replaceMode,
                                                      op.dropReadOnly, op.progress, op.progressRecord, 0, op.feedback);
        if (done) {
            ++count;
            continue;
        }
        if (failureSeen)
            continue;
        failureSeen = true;
        if (op.progress && !op.progress->ShowProcess(0.0))
            break;
        const auto answer = op.feedback.Ask(kModuleFileAPIFolders, 1240, 1075, 0, TextFileAPIFolders(2091), sourceFile);
        if (answer != 1)
            return -1;
    }
    return count;
}

int CopyFolderLevel(CopyOperation& op, const QString& relative)
{
    const QString base = op.spec.PathPart().GetName(-1, 1, 0);
    const QString source = relative.isEmpty() ? base : base + WithSeparator(relative);
    const QString target = op.spec.GetCopyPath() + relative;

    // 1. The target of the whole operation inside the tree being copied.
    if (!op.operationTarget.isEmpty() && KxFileAPI::IsEqualDir(source, op.operationTarget)) {
        const QString top = base + relative.section(u'/', 0, 0);
        const auto answer =
            op.feedback.Ask(kModuleFileAPIFolders, 1240, 1050, 0, TextFileAPIFolders(1286), op.operationTarget, top);
        return answer == 1 ? 0 : -1;
    }
    // 2. An existing target folder, or a new one.
    if (*op.replaceMode == 1 && KxFileAPI::IsDirectory(target, 0)) {
        const auto answer = op.feedback.Ask(kModuleFileAPIFolders, 1240, 1085, 0, TextFileAPIFolders(1285), target);
        if (answer == -2)
            *op.replaceMode = 0;
        else if (answer == -3)
            return 0;
        else if (answer != 1)
            return -1;
    } else if (!KxFileAPI::CreateFolder(target, 1, op.feedback)) {
        return 0;
    }
    // 3. The entries, once per folder.
    int count = 0;
    if (KxFileAPI::IsDirectory(source, 0) && EnterFolder(source, op.visited)) {
        count = CopyEntries(op, relative, source, WithSeparator(target));
        if (count < 0)
            return -1;
    }
    // 4. A moved folder goes when it is empty.
    if (op.moveFlag)
        ::rmdir(EncodedFileAPIFolders(WithoutSeparator(source)).constData());
    return count;
}

// ---- Deleting ---------------------------------------------------------------------------------

struct DeleteOperation
{
    int recycleFlag;
    KxFileProgress* progress;
    int total;
    int* counter;
    int removeFlag;
    KxFeedback& feedback;
    VisitedFolders visited;
};

bool DeleteEntries(DeleteOperation& op, const QString& folder);

/// Steps 3 and 4 of DeleteTheFolder on one folder (no questions): 1 done, 0 failed.
int DeleteFolderLevel(DeleteOperation& op, const QString& folder)
{
    if (!DeleteEntries(op, folder))
        return 0;
    KxFolders* folders = KxServices::Get().GetFolders();
    if (folders && KxFileAPI::IsEqualDir(folders->GetCurrentDir(1, 1), folder))
        folders->SetCurrentDir(QFileInfo(WithoutSeparator(folder)).path(), 1);
    if (!op.removeFlag)
        return 1;
    if (::rmdir(EncodedFileAPIFolders(WithoutSeparator(folder)).constData()) != 0)
        return 0;
    if (op.counter)
        ++*op.counter;
    return 1;
}

bool DeleteEntries(DeleteOperation& op, const QString& folder)
{
    if (!EnterFolder(folder, op.visited))
        return false;
    const QString base = WithSeparator(folder);
    KxDirectory directory(base);
    KX_FILE_DATA entry;
    while (directory.FindNext(&entry)) {
        const QString path = base + entry.name;
        const int done = IsFolder(entry) ? DeleteFolderLevel(op, path)
                                         : KxFileAPI::DeleteTheFile(path, 0, 0, op.recycleFlag, op.progress, op.total,
                                                                    op.counter, op.feedback);
        if (!done)
            return false;
    }
    return true;
}

/// Step 2 of DeleteTheFolder: the questions. false when the user does not want it deleted.
bool ConfirmDelete(const QString& folder, int& recycleFlag, KxFeedback& feedback)
{
    uint32_t counts[4] = {0, 0, 0, 0};
    double bytes = 0.0;
    KxFileAPI::CountFilesInDir(folder, counts, &bytes);
    if (counts[0] == 0 && counts[1] == 0)
        return true;
    const auto answer = feedback.Ask(kModuleFileAPIFolders, 1220, 1080, 0, TextFileAPIFolders(1277), counts[0],
                                     counts[1], KxFileAPI::FormatSize(bytes), counts[2], counts[3]);
    if (answer == 1)
        recycleFlag = 0;
    else if (answer == -2)
        recycleFlag = 1;
    else
        return false;
    if (counts[2] > 0)
        return feedback.Ask(kModuleFileAPIFolders, 1220, 1090, 10, TextFileAPIFolders(1278), counts[2]) == 1;
    if (counts[3] > 0)
        return feedback.Ask(kModuleFileAPIFolders, 1220, 1090, 10, TextFileAPIFolders(1279), counts[3]) == 1;
    return true;
}

// ---- Counting and listing ---------------------------------------------------------------------

void CountLevel(const QString& folder, uint32_t counts[4], double* bytes, VisitedFolders& visited)
{
    if (!KxFileAPI::IsDirectory(folder, 0) || !EnterFolder(folder, visited))
        return;
    const QString base = WithSeparator(folder);
    KxDirectory directory(base);
    KX_FILE_DATA entry;
    while (directory.FindNext(&entry)) {
        if (IsFolder(entry)) {
            CountLevel(base + entry.name, counts, bytes, visited);
            ++counts[0];
            continue;
        }
        ++counts[1];
        if (entry.attributes & KX_ATTR_SYSTEM)
            ++counts[2];
        if (entry.attributes & KX_ATTR_READONLY)
            ++counts[3];
        if (!IsLink(entry) && bytes)
            *bytes += entry.size;
    }
}

void ListLevel(const QString& folder, KxStringArray& list, VisitedFolders& visited)
{
    if (!EnterFolder(folder, visited))
        return;
    const QString base = WithSeparator(folder);
    KxDirectory directory(base);
    KX_FILE_DATA entry;
    while (directory.FindNext(&entry)) {
        list.Add(base + entry.name);
        if (IsFolder(entry))
            ListLevel(base + entry.name, list, visited);
    }
}

// ---- Drives -----------------------------------------------------------------------------------

bool IsPseudoFileSystem(const QByteArray& type)
{
    static const char* const pseudo[] = {"proc",      "sysfs",      "devtmpfs", "devpts",     "cgroup",  "cgroup2",
                                         "overlay",   "securityfs", "debugfs",  "tracefs",    "pstore",  "bpf",
                                         "configfs",  "fusectl",    "mqueue",   "hugetlbfs",  "autofs",  "binfmt_misc",
                                         "nsfs",      "efivarfs",   "rpc_pipefs", "selinuxfs", "ramfs",  "squashfs"};
    for (const char* name : pseudo)
        if (type == name)
            return true;
    return false;
}

constexpr int kTempDirTries = 1000;
} // namespace

// ---- Tests and names ----------------------------------------------------------------------------

int KxFileAPI::IsRemoteDir(const QString& path)
{
    return path.size() > 1 && IsDirSeparator(path.at(0)) && IsDirSeparator(path.at(1)) ? 1 : 0;
}

int KxFileAPI::IsReadOnlyDir(const QString& folder)
{
    if (!IsDirectory(folder, 1))
        return 1;
    const QString name = KxPathName(folder, 0, 1).GetName(-1, 1, 0);
    return ::access(EncodedFileAPIFolders(name).constData(), W_OK | X_OK) == 0 ? 0 : 1;
}

QString KxFileAPI::GetDefaultDir()
{
    if (KxFolders* folders = KxServices::Get().GetFolders())
        return folders->GetUsrFolder(1);
    return KxFolders().GetUsrFolder(1);
}

QString KxFileAPI::FolderByEnvironment(const QString& path)
{
    // 1. "$name$" or "$name" up to the end.
    QString result = path;
    qsizetype start = result.indexOf(u'$');
    while (start >= 0) {
        const qsizetype end = result.indexOf(u'$', start + 1);
        const QString name = end < 0 ? result.mid(start + 1) : result.mid(start + 1, end - start - 1);
        if (name.isEmpty() || !qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
            start = result.indexOf(u'$', start + 1);
            continue;
        }
        const QString value = qEnvironmentVariable(name.toLocal8Bit().constData());
        result.replace(start, (end < 0 ? result.size() : end + 1) - start, value);
        start = result.indexOf(u'$', start + value.size());
    }
    // 2. A path becomes a full path ("\" of Windows-form texts read as a separator).
    const bool hasSeparator = std::any_of(result.cbegin(), result.cend(), [](QChar c) { return IsDirSeparator(c); });
    if (hasSeparator && !KxPathName::IsUNC(result)) {
        result.replace(u'\\', u'/');
        result = QDir::cleanPath(QFileInfo(result).absoluteFilePath());
    }
    // 3. No separator at the end (the root stays "/").
    return WithoutSeparator(result);
}

int KxFileAPI::FindFolder(const QString& path)
{
    return IsDirectory(KxPathName(FolderByEnvironment(path), 0, 1).GetName(-1, 1, 0), 1);
}

int KxFileAPI::CreateFolder(const QString& path, int reportFlag, KxFeedback& feedback)
{
    KxPathName folder(FolderByEnvironment(path), 0, 1);
    const QString root = folder.GetRoot(1);
    if (!folder.IsValid() || !IsDirectory(root, 1)) {
        if (reportFlag) feedback.Ask(kModuleFileAPIFolders, 1220, 1095, 1, TextFileAPIFolders(1273), root);
        return 0;
    }
    QString current = root;
    const int levels = folder.GetLevel();
    for (int level = 1; level <= levels; ++level) {
        current += folder.GetPart(level, 1);
        if (IsDirectory(current, 1))
            continue;
        if (::mkdir(EncodedFileAPIFolders(current).constData(), 0777) == 0 || IsDirectory(current, 1))
            continue;
        if (reportFlag) feedback.Ask(kModuleFileAPIFolders, 1220, 1095, 1, TextFileAPIFolders(1284), current);
        return 0;
    }
    return 1;
}

// ---- Folder trees -------------------------------------------------------------------------------

int KxFileAPI::CopyTheFolder(KxFullName& spec, const QString& relative, const QString& operationTarget, int moveFlag,
                             int* replaceMode, int dropReadOnly, KxFileProgress* progress, double* progressRecord,
                             KxFeedback& feedback)
{
    int noQuestion = 0;
    CopyOperation op{
        spec,           operationTarget, moveFlag, replaceMode ? replaceMode : &noQuestion, dropReadOnly, progress,
        progressRecord, feedback,        {}};
    return CopyFolderLevel(op, WithoutSeparator(relative));
}

int KxFileAPI::DeleteTheFolder(const QString& folder, int askFlag, int reportFlag, int recycleFlag,
                               KxFileProgress* progress, int total, int* counter, int removeFlag, KxFeedback& feedback)
{
    // 1. Never a root, never a missing folder.
    KxPathName path(folder, 0, 1);
    if (!path.IsValid() || path.GetLevel() < 1 || !IsDirectory(folder, 0))
        return 0;
    const QString name = path.GetName(-1, 1, 0);
    DeleteOperation op{recycleFlag, progress, total, counter, removeFlag, feedback, {}};
    int done = 0;
    if (IsLinkPath(name)) {
        // A linked folder: the link itself goes (with the remove flag), never what it leads to.
        done = removeFlag && ::unlink(EncodedFileAPIFolders(WithoutSeparator(name)).constData()) == 0;
        if (done && counter)
            ++*counter;
    } else {
        // 2. The questions.
        if (askFlag && !ConfirmDelete(name, op.recycleFlag, feedback))
            return 0;
        // 3. and 4.
        done = DeleteFolderLevel(op, name);
    }
    // 5.
    if (!done && reportFlag) feedback.Ask(kModuleFileAPIFolders, 1220, 1085, 0, TextFileAPIFolders(1280), folder);
    return done;
}

void KxFileAPI::CountFilesInDir(const QString& folder, uint32_t counts[4], double* bytes)
{
    VisitedFolders visited;
    CountLevel(folder, counts, bytes, visited);
}

void KxFileAPI::ListItemsInDir(const QString& folder, KxStringArray& list)
{
    VisitedFolders visited;
    ListLevel(folder, list, visited);
}

QString KxFileAPI::CreateTempDir()
{
    const QString userFolder = GetDefaultDir();
    if (userFolder.isEmpty())
        return QString();
    for (int i = 0; i < kTempDirTries; ++i) {
        const QString candidate = userFolder + QStringLiteral("$tmp%1/").arg(i);
        if (IsExisting(candidate))
            continue;
        if (::mkdir(EncodedFileAPIFolders(candidate).constData(), 0777) == 0)
            return candidate;
    }
    return QString();
}

// ---- Drives -------------------------------------------------------------------------------------

double KxFileAPI::SpaceOnPath(const QString& path, int totalFlag)
{
    KxPathName folder(path, 0, 1);
    if (!folder.IsValid() || !CheckRemovable(folder.GetRoot(1)))
        return 0.0;
    const QStorageInfo storage(folder.GetName(-1, 1, 0));
    if (!storage.isValid() || !storage.isReady())
        return 0.0;
    return double(totalFlag ? storage.bytesTotal() : storage.bytesAvailable());
}

QStringList KxFileAPI::GetAllDrives(int)
{
    QStringList drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || IsPseudoFileSystem(volume.fileSystemType()))
            continue;
        const QString root = WithSeparator(volume.rootPath());
        if (!drives.contains(root))
            drives.append(root);
    }
    const QString programDrive = KxFolders::RootOf(QCoreApplication::applicationDirPath());
    if (!programDrive.isEmpty() && !drives.contains(programDrive))
        drives.append(programDrive);
    return drives;
}
