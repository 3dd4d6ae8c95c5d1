// KxFileAPI on POSIX calls and Qt. The Linux forms and the mended faults are listed in
// KxFileAPI.h.

#include "files/KxFileAPI.h"

#include "files/KxFile.h"
#include "files/KxFileExtension.h"
#include "files/KxFullName.h"
#include "files/KxNewNameDecision.h"
#include "files/KxZip.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
const QString kModuleFileAPI = QStringLiteral("FileAPI");

// FormatSize with one argument reads this for each text it makes, so SetShowKB takes effect from
// the next text on.
std::atomic<int> g_ShowKB {1};
// While empty, GetDriveType examines the mount itself. Once set, its answer replaces that and so
// also steers the drive tests, the time tolerance of IsDifferentFile2 and the read-only step of
// CopyTheFile.
KxFileAPI::DriveTypeProbe g_DriveTypeProbe;
// Takes the place of QDesktopServices. ExecuteHyperlink asks its questions before the call, so a
// link the user refused does not reach the opener either.
KxFileAPI::UrlOpener g_UrlOpener;

QString TextFileAPI(unsigned id)
{
    return kxframework::Text(id);
}

/// The name shortened for messages (KxFullName::GetName with 48 characters).
QString Short48(const QString& name)
{
    return KxFullName(name).GetName(48, 1);
}

/// Adds the bytes 13 and 10 of [data, data + n) to cr and lf: sixteen bytes at a time, each lane
/// counting in a byte for up to 255 rounds before the lanes are summed.
void CountLineEndBytes(const char* data, std::size_t n, int64_t& cr, int64_t& lf)
{
    using Lanes = unsigned char __attribute__((vector_size(16)));
    std::size_t i = 0;
    while (n - i >= sizeof(Lanes)) {
        Lanes crs = {}, lfs = {};
        // A round adds at most 1 to a lane, so 255 rounds cannot overflow a byte. A block of 64000
        // bytes is 4000 vectors: fifteen batches of 255 and one of 175.
        const std::size_t rounds = std::min<std::size_t>((n - i) / sizeof(Lanes), 255);
        for (std::size_t r = 0; r < rounds; ++r, i += sizeof(Lanes)) {
            Lanes bytes;
            std::memcpy(&bytes, data + i, sizeof bytes);
            // A vector comparison gives -1 (all bits set) in a lane where it holds and 0
            // elsewhere, so subtracting it adds 1 per hit.
            crs -= reinterpret_cast<Lanes>(bytes == 13);
            lfs -= reinterpret_cast<Lanes>(bytes == 10);
        }
        for (std::size_t k = 0; k < sizeof(Lanes); ++k) {
            cr += crs[k];
            lf += lfs[k];
        }
    }
    // The last n % 16 bytes are too few for a vector and are counted singly.
    for (; i < n; ++i) {
        cr += data[i] == '\r';
        lf += data[i] == '\n';
    }
}

QByteArray Encoded(const QString& name)
{
    return QFile::encodeName(name);
}

// Follows links: a link whose target is gone answers false here, while LstatOf and IsExisting
// still find the link itself.
bool StatOf(const QString& name, struct stat& info)
{
    return !name.isEmpty() && ::stat(Encoded(name).constData(), &info) == 0;
}

bool LstatOf(const QString& name, struct stat& info)
{
    return !name.isEmpty() && ::lstat(Encoded(name).constData(), &info) == 0;
}

bool HasWildcard(const QString& name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

/// Moves a file like the platform's MoveFile: fails when the target exists.
bool MoveNoReplace(const QString& from, const QString& to)
{
    const QByteArray a = Encoded(from);
    const QByteArray b = Encoded(to);
    // The kernel checks for the target and renames in one step, so an existing target is not
    // replaced. Between two file systems the rename fails, and CopyTheFile then goes on to copy.
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // An unsupported flag or call is reported as EINVAL or ENOSYS, and the fallback below is meant
    // for these. Another error, such as EEXIST for an existing target, is the final answer.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without RENAME_NOREPLACE.
    struct stat info;
    if (::lstat(b.constData(), &info) == 0)
        return false;
    return ::rename(a.constData(), b.constData()) == 0;
}

// Climbs to the nearest place that exists, so that the drive of a file still to be created can be
// asked. With /data present and /data/new missing, /data/new/a.txt ends at /data.
QString ExistingAncestor(const QString& path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    while (!current.isEmpty())
    {
        struct stat info;
        if (StatOf(current, info))
            return current;
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        current = parent;
    }
    return QStringLiteral("/");
}

bool IsRemovableBlockDevice(const QByteArray& device)
{
    if (!device.startsWith("/dev/"))
        return false;
    const QString name = QFileInfo(QString::fromLocal8Bit(device)).fileName();
    const QString sys = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sys.isEmpty())
        return false;
    // A partition's sysfs folder lies inside that of its disk, and the flag file is in the disk's.
    // For /dev/sdb1 the resolved folder ends in sdb/sdb1 and has no flag, so its parent sdb is
    // read next; for a whole disk the first folder already answers.
    for (const QString& folder : {sys, QFileInfo(sys).path()})
    {
        QFile flag(folder + QStringLiteral("/removable"));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}

// Answers the numbers that the drive tests compare with: 2 removable, 3 anything else, 4 network,
// 5 optical disc, 1 when the mount cannot be determined. The file system type is tested before the
// removable flag, so a disc in a drive flagged as removable gives 5, not 2.
int MountDriveType(const QString& path)
{
    const QStorageInfo storage(ExistingAncestor(path));
    if (!storage.isValid())
        return 1;
    const QByteArray type = storage.fileSystemType().toLower();
    static const char* const network[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p",
                                          "afs", "ceph", "glusterfs", "fuse.glusterfs", "davfs", "fuse.davfs2",
                                          "fuse.rclone", "ncpfs", "coda"};
    for (const char* name : network)
        if (type == name)
            return 4;
    if (type == "iso9660" || type == "udf")
        return 5;
    if (IsRemovableBlockDevice(storage.device()))
        return 2;
    return 3;
}

/// Runs a test on a detached worker thread with its own copy of the name; waits at most 1000 ms.
/// Answers the worker's result, 0 on time-out, -1 when no worker could be started.
int RunWithTimeLimit(const QString& name, std::function<int(const QString&)> test)
{
    // Owned by the worker and this call together: after a time-out this call returns, and the
    // worker still has a promise to fulfil when its test ends, however late.
    auto promise = std::make_shared<std::promise<int>>();
    std::future<int> future = promise->get_future();
    const QString copy(name.constData(), name.size()); // the worker's own copy, never the caller's
    try
    {
        // Detached because joining would wait for the test itself, which can hang on a server that
        // does not respond; the time limit would then have no effect.
        std::thread([promise, copy, test = std::move(test)]() { promise->set_value(test(copy)); }).detach();
    }
    catch (const std::system_error&)
    {
        return -1;
    }
    if (future.wait_for(std::chrono::milliseconds(1000)) != std::future_status::ready)
        return 0;
    return future.get();
}

// The extension is enough, even for a file without an execute bit or one that does not exist. The
// bit is asked of regular files alone, because folders carry it as the right to enter them.
bool IsExecutableName(const QString& path)
{
    static const char* const extensions[] = {"exe", "com", "bat", "cmd", "msi", "ps1", "vbs", "sh", "bash", "csh",
                                             "zsh", "desktop", "run", "bin", "appimage", "jar", "py", "pl", "scr"};
    const QString extension = KxFileExtension(path).GetName();
    for (const char* candidate : extensions)
        if (extension.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    struct stat info;
    return StatOf(path, info) && S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
}

} // namespace

// ---- Settings and test seams ------------------------------------------------------------------

void KxFileAPI::SetShowKB(int showKB)
{
    g_ShowKB = showKB;
}

int KxFileAPI::GetShowKB()
{
    return g_ShowKB;
}

void KxFileAPI::SetDriveTypeProbe(DriveTypeProbe probe)
{
    g_DriveTypeProbe = std::move(probe);
}

int KxFileAPI::GetDriveType(const QString& path)
{
    if (g_DriveTypeProbe)
        return g_DriveTypeProbe(path);
    return MountDriveType(path);
}

void KxFileAPI::SetUrlOpener(UrlOpener opener)
{
    g_UrlOpener = std::move(opener);
}

// ---- Existence and attributes -----------------------------------------------------------------

int KxFileAPI::IsExisting(const QString& name)
{
    if (name.isEmpty())
        return 0;
    struct stat info;
    // lstat looks at the name itself, so a link that points nowhere counts as existing.
    // CopyTheFile relies on this when it asks whether a target name is still free.
    if (::lstat(Encoded(name).constData(), &info) == 0)
        return 1;
    switch (errno)
    {
    case ENOENT:       // file not found
    case ENOTDIR:      // path not found
    case ENAMETOOLONG: // invalid name
    case EINVAL:
    case ELOOP:        // bad path name
        return 0;
    default:           // access denied, a server that refuses: counts as existing
        return 1;
    }
}

uint32_t KxFileAPI::IsExistingThread(const QString& name)
{
    return uint32_t(IsExisting(name));
}

int KxFileAPI::IsExistingASync(const QString& name)
{
    // Test the answer for 1: a worker that could not be started gives -1, which is not zero
    // either, and a time-out gives the same 0 as a missing file.
    return RunWithTimeLimit(name, [](const QString& copy) { return int(IsExistingThread(copy)); });
}

uint32_t KxFileAPI::IsDirectoryThread(const QString& path, int checkDrive)
{
    return uint32_t(IsDirectory(path, checkDrive));
}

int KxFileAPI::IsDirectoryASync(const QString& path, int checkDrive)
{
    return RunWithTimeLimit(path, [checkDrive](const QString& copy) { return int(IsDirectoryThread(copy, checkDrive)); });
}

// Asks for the file on a detached worker and looks up to ten times whether it has finished. Unlike
// IsExistingASync it shows the wait cursor meanwhile and can report a file that was not found.
int KxFileAPI::IsExistingExe(const QString& name, int reportFlag, KxFeedback& feedback)
{
    struct Record
    {
        QString name;
        std::atomic<int> state {0}; // 0 idle, 1 running, 2 done
        std::atomic<int> result {0};
    };
    // Shared with the worker, so that the record outlives this call when the worker is still busy
    // after the last poll.
    auto record = std::make_shared<Record>();
    record->name = QString(name.constData(), name.size());

    const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool started = true;
    try
    {
        std::thread([record]() {
            record->result = 0;
            record->state = 1;
            // The result is stored before the state becomes 2, and the caller takes it only after
            // seeing 2, so the 0 set at the start is not mistaken for the answer.
            record->result = IsExisting(record->name);
            record->state = 2;
        }).detach();
    }
    catch (const std::system_error&)
    {
        started = false;
    }
    int result = 0;
    for (int poll = 0; started && poll < 10; ++poll)
    {
        // The sleep comes before the look, so even an immediate answer costs about 100 ms; ten
        // rounds make the limit about one second.
        QThread::msleep(100);
        if (record->state == 2)
            break;
    }
    if (started && record->state == 2)
        result = record->result;
    if (cursor)
        QGuiApplication::restoreOverrideCursor();

    // Result 0 also stands for a worker that did not start or did not finish in time, so the
    // message appears then too.
    if (reportFlag && result == 0) feedback.Ask(kModuleFileAPI, 2040, 1085, 1, TextFileAPI(1287), name);
    return result;
}

int KxFileAPI::GetFileData(const QString& name, KX_FILE_DATA* data)
{
    if (name.isEmpty())
        return 0;
    if (!HasWildcard(name))
        return KxFillFileData(name, data);
    qsizetype sep = name.size() - 1;
    while (sep >= 0 && !IsDirSeparator(name.at(sep)))
        --sep;
    const QString folder = sep < 0 ? QStringLiteral("./") : name.left(sep + 1);
    KxDirectory directory(folder);
    directory.SetFilter(name.mid(sep + 1));
    KX_FILE_DATA entry;
    if (!directory.FindNext(&entry))
        return 0;
    if (data)
        *data = entry;
    return 1;
}

// Answers -1 when there is no single size to give: for a pattern, or for a file that is not found.
// CopyTheFile takes the negative value as a missing source.
double KxFileAPI::SizeOf(const QString& name)
{
    if (HasWildcard(name))
        return -1;
    KX_FILE_DATA data;
    if (!GetFileData(name, &data))
        return -1;
    return data.size;
}

int KxFileAPI::IsReadOnly(const QString& name)
{
    KX_FILE_DATA data;
    if (!KxFillFileData(name, &data))
        return 0;
    return data.attributes & KX_ATTR_READONLY ? 1 : 0;
}

// The owner's write bit decides whether a file counts as read-only. Setting takes the write bits
// of owner, group and others away, clearing gives back the owner's alone: 0664 becomes 0444 and
// then 0644. A file already in the wanted state answers 1 unchanged, a missing one 0.
int KxFileAPI::SetReadOnly(const QString& name, int setFlag, int askFlag, KxFeedback& feedback)
{
    struct stat info;
    if (!StatOf(name, info))
        return 0;
    const bool readOnly = !(info.st_mode & S_IWUSR);
    if (setFlag)
    {
        if (readOnly)
            return 1;
        // 07777 keeps the permission bits and drops the file type that st_mode also holds.
        return ::chmod(Encoded(name).constData(), info.st_mode & 07777 & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    }
    if (askFlag && readOnly)
    {
        const auto answer = feedback.Ask(kModuleFileAPI, 1170, 1095, 1, TextFileAPI(1253), Short48(name));
        if (answer != 1)
            return 0;
    }
    if (!readOnly)
        return 1;
    return ::chmod(Encoded(name).constData(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

int KxFileAPI::IsDirectory(const QString& path, int checkDrive)
{
    KxPathName folder(path, 0, 1);
    if (!folder.IsValid())
        return 0;
    const QString name = folder.GetName(-1, 1, 0);
    // A root counts as a folder when it lists at least one entry. Without an entry CheckRemovable
    // decides if the caller set checkDrive; otherwise the answer is 0.
    if (folder.GetLevel() <= 0)
    {
        KxDirectory root(name);
        KX_FILE_DATA entry;
        if (root.FindNext(&entry))
            return 1;
        return checkDrive ? CheckRemovable(name) : 0;
    }
    // The name as given first: on Linux a trailing blank of a folder name is part of the name, which the
    // normalised form drops.
    struct stat info;
    if (StatOf(path, info) && S_ISDIR(info.st_mode))
        return 1;
    return StatOf(name, info) && S_ISDIR(info.st_mode) ? 1 : 0;
}

int KxFileAPI::CheckRemovable(const QString& root)
{
    if (root.isEmpty())
        return 0;
    // Asks for the folder's own entry: /media/disk becomes /media/disk/. and is found only when
    // the name is a folder that can be entered. A regular file of that name fails.
    QString dot = root;
    if (!IsDirSeparator(dot.back()))
        dot += QLatin1Char('/');
    dot += QLatin1Char('.');
    struct stat info;
    return StatOf(dot, info) ? 1 : 0;
}

int KxFileAPI::IsEqualDir(const QString& first, const QString& second, int* error)
{
    if (error)
        *error = 0;
    const QString a = KxPathName(first, 0, 1).GetName(-1, 1, 0);
    const QString b = KxPathName(second, 0, 1).GetName(-1, 1, 0);
    // Existing folders are the same when they are the same inode. The names as given are asked first (a
    // folder name may end with a blank on Linux, which the normalised form drops).
    struct stat infoA, infoB;
    const bool foundA = StatOf(first.isEmpty() ? a : first, infoA) || StatOf(a, infoA);
    const bool foundB = StatOf(second.isEmpty() ? b : second, infoB) || StatOf(b, infoB);
    if (foundA && foundB)
    {
        // One test covers both names: the same inode means the same kind, and different inodes
        // answer 0 anyway. Two names of one regular file are therefore not equal folders.
        if (!S_ISDIR(infoB.st_mode))
            return 0;
        return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino ? 1 : 0;
    }
    // Otherwise by their normalised names, with case.
    return KxFullName::IsEqualName(a, b, 1);
}

int KxFileAPI::IsRemovableDrive(const QString& path)
{
    return GetDriveType(path) == 2 ? 1 : 0;
}

int KxFileAPI::IsCDdrive(const QString& path)
{
    return GetDriveType(path) == 5 ? 1 : 0;
}

int KxFileAPI::IsNetworkDrive(const QString& path)
{
    return GetDriveType(path) == 4 ? 1 : 0;
}

// ---- Kinds of files ---------------------------------------------------------------------------

int KxFileAPI::GetFileType(const QString& name)
{
    // Judged by the extension alone, without opening the file: 1 a program, 2 an archive, 3 an
    // icon or shortcut, 0 anything else. IsZipPath relies on the 2.
    const KxFileExtension extension(name);
    if (extension.Compare(QStringLiteral("EXE"), 0) == 0)
        return 1;
    for (const char* archive : {"ZIP", "7Z", "RAR", "GZ", "CAB", "TAR", "ISO", "BZ2"})
        if (extension.Compare(QLatin1String(archive), 0) == 0)
            return 2;
    if (extension.Compare(QStringLiteral("ICO"), 0) == 0 || extension.Compare(QStringLiteral("LNK"), 0) == 0)
        return 3;
    return 0;
}

unsigned KxFileAPI::GetArchiveType(const QString& name)
{
    // The same eight archive extensions as in GetFileType, but with another number: they answer 1
    // here and 2 there, so the two results must not be mixed up.
    const KxFileExtension extension(name);
    for (const char* archive : {"ZIP", "7Z", "RAR", "GZ", "CAB", "TAR", "ISO", "BZ2"})
        if (extension.Compare(QLatin1String(archive), 0) == 0)
            return 1;
    if (extension.Compare(QStringLiteral("KXZ"), 0) == 0 || extension.Compare(QStringLiteral("MFZ"), 0) == 0)
        return 2;
    if (extension.Compare(QStringLiteral("DOCX"), 0) == 0)
        return 1204;
    if (extension.Compare(QStringLiteral("XLSX"), 0) == 0)
        return 1205;
    if (extension.Compare(QStringLiteral("PPTX"), 0) == 0)
        return 1206;
    return 0;
}

int KxFileAPI::IsShortCutFile(const QString& name)
{
    return KxFileExtension(name).Compare(QStringLiteral("lnk"), 0) == 0 ? 1 : 0;
}

// Walks the path part by part; root grows while the parts are folders, until a part is an archive
// file. For /a/b.zip/c/d.txt root becomes /a/, b.zip is recognised, and the archive is asked for
// c/d.txt. A path that ends with the archive answers 1 without opening it, a path without an
// archive 0.
int KxFileAPI::IsZipPath(const QString& path)
{
    KxPathName folder(path, 0, 1);
    QString root = folder.GetRoot(1);
    const int level = folder.GetLevel();
    if (level < 0 || !IsDirectory(root, 1))
        return 0;
    for (int i = 1; i <= level; ++i)
    {
        const QString part = folder.GetPart(i, 0);
        if (IsDirectory(root + part + QLatin1Char('/'), 1))
        {
            root += part + QLatin1Char('/');
            continue;
        }
        const QString archive = root + part;
        if (IsExisting(archive) && GetFileType(archive) == 2)
        {
            if (i == level)
                return 1;
            QStringList inner;
            for (int j = i + 1; j <= level; ++j)
                inner << folder.GetPart(j, 0);
            KxZip zip(archive);
            std::vector<KxZipInfo> items;
            return zip.GetContent(inner.join(QLatin1Char('/')), items, 0);
        }
        // Neither a folder nor an archive: the next part is tried on the same root.
    }
    return 0;
}

// Judges by the first 4096 bytes, then by the extension. 4 is a window program or an ELF file with
// execute bit, 3 another PE file, 2 a console program, 1 a DOS program, batch name or script with
// execute bit, 0 none of these, -1 a missing file. When the file cannot be read, head stays empty
// and the extension decides.
int KxFileAPI::GetExecutableType(const QString& name)
{
    if (!IsExisting(name))
        return -1;
    QFile file(name);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(4096);
    struct stat info;
    const bool executeBit =
        StatOf(name, info) && S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));

    // Little-endian reads that answer 0 past the end of head, so offsets taken from a damaged file
    // cannot lead outside the buffer. The bytes 80 00 give 128.
    auto u16 = [&](qsizetype at) { return at + 2 <= head.size() ? quint16(uchar(head[at]) | uchar(head[at + 1]) << 8) : 0; };
    auto u32 = [&](qsizetype at) {
        return at + 4 <= head.size() ? quint32(u16(at)) | quint32(u16(at + 2)) << 16 : 0u;
    };
    if (head.startsWith("MZ"))
    {
        // PE header: "PE\0\0", file header (20 bytes), then the optional header, whose subsystem field
        // is at offset 68 in both PE32 and PE32+.
        const quint32 pe = u32(0x3C);
        // The offset comes from the file itself and must leave room for the signature inside head.
        // A PE header beyond the first 4096 bytes falls through to the DOS answer 1.
        if (pe > 0 && qsizetype(pe) + 4 <= head.size() && head.mid(pe, 4) == QByteArray("PE\0\0", 4))
        {
            // 24 is the signature (4 bytes) plus the file header. With the PE header at 128 the
            // field lies at 128 + 24 + 68 = 220. When it lies beyond head it reads as 0, which
            // ends in answer 3.
            const quint16 subsystem = u16(qsizetype(pe) + 24 + 68);
            if (subsystem == 2)
                return 4; // window program
            if (subsystem == 3)
                return 2; // console program
            return 3;
        }
        return 1; // DOS program
    }
    if (head.startsWith("\x7F" "ELF"))
        return executeBit ? 4 : 0;
    if (head.startsWith("#!"))
        return executeBit ? 1 : 0;
    const QString extension = KxFileExtension(name).GetName();
    for (const char* dos : {"bat", "cmd", "com"})
        if (extension.compare(QLatin1String(dos), Qt::CaseInsensitive) == 0)
            return 1;
    return 0;
}

int KxFileAPI::IsHyperlink(const QString& text)
{
    if (text.isEmpty())
        return 0;
    int error = 0;
    GetDouble(text, 0, 0, 1, &error);
    if (error != 1 && error != 2)
        return 0;
    // Two digits in one number: 12 gives tens 1 and units 2. The text stays a candidate when
    // either digit is 1 or 2, so 20 passes while 0 and 30 do not.
    int combined = 0;
    GetDoubleExp(text, 0, 0, 1, &combined);
    const int tens = combined / 10;
    const int units = combined % 10;
    if (tens != 1 && tens != 2 && units != 1 && units != 2)
        return 0;
    if (text.size() < 3)
        return 0;
    if (text.contains(QLatin1String("://")) || text.startsWith(QLatin1String("WWW."), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) || text.contains(QLatin1Char('\\')))
        return 1;
    // Linux paths: absolute, or relative to the working folder or the home folder.
    if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1String("./"))
        || text.startsWith(QLatin1String("../")) || text.startsWith(QLatin1String("~/")))
        return 1;
    // The last chance is a dot with a character on both sides, searched from the second character
    // on: a.b passes with its dot at 1, .ab finds none, and in ab. the dot at 2 lies behind the
    // last allowed place 1.
    const qsizetype dot = text.indexOf(QLatin1Char('.'), 1);
    return dot >= 1 && dot <= text.size() - 2 ? 1 : 0;
}

// Links come from attribute texts of outside files: http, https, mailto and local documents open at once;
// programs and links of any other scheme only after the user's "&Ja".
int KxFileAPI::ExecuteHyperlink(const QString& text, int reportFlag, KxFeedback& feedback)
{
    QUrl url;
    QString localPath;
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) || text.contains(QLatin1String("://")))
    {
        url = QUrl(text, QUrl::TolerantMode);
        if (url.isLocalFile())
            localPath = url.toLocalFile();
    }
    else if (text.startsWith(QLatin1String("WWW."), Qt::CaseInsensitive))
        url = QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode);
    else
    {
        localPath = text;
        // Backslashes become slashes, ~/ becomes the home folder, and a relative name is taken
        // from the working folder, so the opener gets an absolute path.
        localPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (localPath.startsWith(QLatin1String("~/")))
            localPath = QDir::homePath() + localPath.mid(1);
        localPath = QFileInfo(localPath).absoluteFilePath();
        url = QUrl::fromLocalFile(localPath);
    }

    bool opened = false;
    // Tells the user's own refusal from an opening that failed, so that no failure message follows
    // a "no".
    bool refused = false;
    if (url.isValid())
    {
        const QString scheme = url.scheme().toLower();
        const bool plainScheme = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                                 scheme == QLatin1String("mailto") || scheme == QLatin1String("file");
        if (!plainScheme)
        {
            // Other schemes hand the link to whatever program claims them: only after a "&Ja".
            const auto answer = feedback.Ask(kModuleFileAPI, 0, 1091, 0, TextFileAPI(1291), text);
            refused = answer != 1;
        }
        else if (!localPath.isEmpty() && IsExecutableName(localPath))
        {
            const auto answer = feedback.Ask(kModuleFileAPI, 0, 1090, 0, TextFileAPI(1292), text);
            refused = answer != 1;
        }
        if (!refused)
            opened = g_UrlOpener ? g_UrlOpener(url.toString()) : QDesktopServices::openUrl(url);
    }
    if (opened)
        return 1;
    if (reportFlag && !refused) feedback.Ask(kModuleFileAPI, 0, 1050, 0, TextFileAPI(1290), text);
    return 0;
}

// ---- Texts ------------------------------------------------------------------------------------

QString KxFileAPI::FormatSize(double size, int unitFlag, int kilobyteFlag)
{
    QString text = QStringLiteral("### ### ### ### ### ###");
    // Rounded to the nearest whole number this counts begun kilobytes: 1 byte gives 0.5005 and so
    // 1, 1024 bytes give 1.4995 and still 1, 1025 bytes give 1.5005 and so 2, and 0 bytes stay 0.
    const double value = kilobyteFlag ? (size - 0.5) / 1024.0 + 0.5 : size;
    SetDouble(value, text, 0, text.size(), 0);
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    text = text.mid(start);
    if (unitFlag)
    {
        // The unit names stand in one string, separated by |, with part 0 for bytes and part 1 for
        // kilobytes.
        const QString units = TextFileAPI(1289);
        text += StrPart(units, kilobyteFlag ? 1 : 0, u'|');
    }
    return text;
}

QString KxFileAPI::FormatSize(double size)
{
    return FormatSize(size, 1, GetShowKB());
}

QString KxFileAPI::GetTipText(const QString& name, double size, const KxFileTime& fileTime, int timeFlag,
                              int sizeFlag)
{
    QString text = name;
    if (sizeFlag)
        text += QStringLiteral("  ") + FormatSize(size);
    KxTime time;
    text += QStringLiteral("  ") + time.FormatFileTime(fileTime);
    if (timeFlag)
        text += QStringLiteral(" (") + time.FormatFileTime(fileTime, QStringLiteral("%2H:%2M:%2S"))
                + QLatin1Char(')');
    return text;
}

QString KxFileAPI::GetLongPathNameW(const QString& path)
{
    if (path.isEmpty() || IsExisting(path))
        return path;
    // Spell each component as on disk when it matches only without case.
    QString normal = path;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool absolute = normal.startsWith(QLatin1Char('/'));
    const QStringList parts = normal.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Holds the part of the path already found on disk, ending with a slash after each step. With
    // /Data/Plan.txt on disk, /data/PLAN.txt becomes /Data/ and then /Data/Plan.txt.
    QString current = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts)
    {
        const QString candidate = current + part;
        if (!IsExisting(candidate))
        {
            const QDir folder(current.isEmpty() ? QStringLiteral(".") : current);
            QString found;
            const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries)
            {
                if (KxFullName::IsEqualName(entry, part, 0))
                {
                    found = entry;
                    break;
                }
            }
            // One part that no entry matches makes the whole path unknown; it is returned exactly
            // as given, not half corrected.
            if (found.isEmpty())
                return path;
            current += found;
        }
        else
            current = candidate;
        current += QLatin1Char('/');
    }
    if (!normal.endsWith(QLatin1Char('/')) && current.size() > 1)
        current.chop(1);
    return current;
}

// ---- Comparisons ------------------------------------------------------------------------------

int64_t KxFileAPI::LinesInFile(const QString& name, char16_t* lineEnd, int countLast, int64_t limit)
{
    // 13 also stays the answer when the file cannot be opened. It becomes 10 when the count finds
    // no CR, which includes an empty file.
    if (lineEnd)
        *lineEnd = 13;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return -1;

    // The file's encoding by its byte-order mark; units are bytes, or 16-bit words in UTF-16.
    const QByteArray mark = file.peek(3);
    int unit = 1;
    bool bigEndian = false;
    if (mark.startsWith("\xEF\xBB\xBF"))
        file.seek(3);
    else if (mark.startsWith("\xFF\xFE"))
    {
        unit = 2;
        file.seek(2);
    }
    else if (mark.startsWith("\xFE\xFF"))
    {
        unit = 2;
        bigEndian = true;
        file.seek(2);
    }

    constexpr qint64 kBlockCharacters = 64000;
    int64_t cr = 0, lf = 0, sinceLast = 0;
    // One buffer for all blocks; in UTF-16 an odd byte left over from a block stands before the next one.
    QByteArray buffer(kBlockCharacters * unit + 1, Qt::Uninitialized);
    qsizetype carried = 0;
    while (true)
    {
        const qint64 got = file.read(buffer.data() + carried, kBlockCharacters * unit);
        if (got <= 0)
        {
            if (file.error() != QFileDevice::NoError)
                return -1;
            break;
        }
        qsizetype size = carried + static_cast<qsizetype>(got);
        carried = 0;
        // A read may end in the middle of a 16-bit word. The odd byte is left out of this block
        // and put in front of the next one, or the following words would be read shifted by a
        // byte.
        if (unit == 2 && (size & 1))
        {
            carried = 1;
            --size;
        }
        const char* data = buffer.constData();
        if (unit == 1)
        {
            // Bytes: the line ends counted over the whole block, the characters after the last one measured back.
            const char* end = data + size;
            CountLineEndBytes(data, static_cast<std::size_t>(size), cr, lf);
            const char* afterLast = end;
            while (afterLast != data && afterLast[-1] != '\r' && afterLast[-1] != '\n')
                --afterLast;
            // Without a line end in the block, the run of characters from earlier blocks goes on
            // and grows by the whole block. Otherwise it starts anew after the last line end: for
            // ab, CR, cde it is 3.
            sinceLast = afterLast == data ? sinceLast + (end - data) : end - afterLast;
        }
        for (qsizetype i = 0; unit == 2 && i + 2 <= size; i += 2)
        {
            const unsigned code = bigEndian ? unsigned(uchar(data[i])) << 8 | uchar(data[i + 1])
                                            : unsigned(uchar(data[i + 1])) << 8 | uchar(data[i]);
            if (code == 13)
            {
                ++cr;
                sinceLast = 0;
            }
            else if (code == 10)
            {
                ++lf;
                sinceLast = 0;
            }
            else
                ++sinceLast;
        }
        if (carried)
            buffer[0] = buffer[size];
        if (limit > 0 && cr + lf >= limit)
            break;
    }
    if (carried)
        ++sinceLast; // a lone last byte of a UTF-16 file counts as a character
    int64_t lines;
    // As soon as one CR was found, LF no longer counts, so a CR LF pair is one line end: three
    // such lines give cr = 3, lf = 3 and the answer 3. LF decides only in a file without CR.
    if (cr == 0)
    {
        if (lineEnd)
            *lineEnd = 10;
        lines = lf;
    }
    else
        lines = cr;
    // Text after the last line end is a line of its own if the caller wants it: a, LF, b is 1 line
    // without countLast and 2 with it, while a, LF is 1 in both cases.
    if (countLast && sinceLast > 0)
        ++lines;
    return lines;
}

// A file that is not found answers 0 and leaves sizeOut and timeOut untouched. Otherwise both
// receive the values now on disk, whatever the answer is.
int KxFileAPI::IsDifferentFile(const QString& name, double size, double time, double* sizeOut, double* timeOut)
{
    KX_FILE_DATA data;
    if (!GetFileData(name, &data))
        return 0;
    KxTime fileTime;
    fileTime.SetTime(data.lastWriteTime);
    const double days = fileTime.GetTime(0);
    if (sizeOut)
        *sizeOut = data.size;
    if (timeOut)
        *timeOut = days;
    // Times are in days, so 86400 turns their difference into seconds. 60 seconds still pass as
    // equal, 61 do not. The 0.5 compares whole sizes held as doubles.
    return std::fabs(data.size - size) > 0.5 || std::fabs(days - time) * 86400.0 >= 60.5 ? 1 : 0;
}

int KxFileAPI::IsDifferentFile2(const QString& name, double time, double* timeOut)
{
    KX_FILE_DATA data;
    if (!GetFileData(name, &data))
        return 0;
    KxTime fileTime;
    fileTime.SetTime(data.lastWriteTime);
    const double days = fileTime.GetTime(0);
    if (timeOut)
        *timeOut = days;
    // No size is compared here, and the limit is narrower than in IsDifferentFile: 6 seconds count
    // as different on a local drive, while a network drive needs 31.
    const double tolerance = IsNetworkDrive(name) ? 30.5 : 5.5;
    return std::fabs(days - time) * 86400.0 >= tolerance ? 1 : 0;
}

int KxFileAPI::IsEqualFile(const QString& first, const QString& second)
{
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return 0;
    if (a.size() != b.size())
        return 0;
    constexpr qint64 kChunk = 1 << 20;
    while (true)
    {
        const QByteArray blockA = a.read(kChunk);
        const QByteArray blockB = b.read(kChunk);
        if (a.error() != QFileDevice::NoError || b.error() != QFileDevice::NoError)
            return 0;
        if (blockA != blockB)
            return 0;
        // The blocks are equal at this point, so an empty one means that both files have ended.
        // Two empty files are equal this way too.
        if (blockA.isEmpty())
            return 1;
    }
}

// ---- Copying ----------------------------------------------------------------------------------

namespace
{
QString FolderOf(const QString& name)
{
    return KxFullName(name, 1).PathPart().GetName(-1, 1, 0);
}

QString FileNameOf(const QString& name)
{
    return KxFileName(name, 1).GetName(0, 1);
}

/// Copies the bytes of source into a new target (mode 4). copied receives the bytes written.
/// 1 complete; 0 failed (messages already shown when report is set); -1 cancelled.
int CopyRawBytes(const QString& source, const QString& target, double size, double start, double share,
                 KxFileProgress* progress, int reportFlag, bool syncTarget, double& copied, bool& opened,
                 KxFeedback& feedback)
{
    copied = 0;
    opened = false;
    const int in = ::open(Encoded(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
    {
        feedback.Ask(QStringLiteral("File"), 1130, 1105, 1, TextFileAPI(1114), Short48(source));
        return 0;
    }
    // O_EXCL refuses a name that already exists, so CopyTheFile has an old target deleted
    // beforehand. The permission bits given here are provisional; CopyTheFile sets the final ones
    // after the copy.
    const int out = ::open(Encoded(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0)
    {
        ::close(in);
        feedback.Ask(QStringLiteral("File"), 1130, 1055, 0, TextFileAPI(1100), Short48(target));
        return 0;
    }
    // Tells the caller that the target was created by this call, so its permissions and times are
    // set even when the copy then fails or is cancelled.
    opened = true;
    constexpr size_t kBlock = 256 * 1024;
    std::vector<char> buffer(kBlock);
    int result = 1;
    while (true)
    {
        const ssize_t got = ::read(in, buffer.data(), kBlock);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            result = 0; // a read error: the copy is short
            break;
        }
        if (got == 0)
            break;
        const double before = copied;
        ssize_t done = 0;
        // write may take fewer bytes than offered, so the rest is offered again until the block is
        // through. An interrupted call is repeated; another error, or 0 bytes taken, leaves done
        // below got and ends the copy.
        while (done < got)
        {
            const ssize_t put = ::write(out, buffer.data() + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                break;
            done += put;
        }
        copied += double(done);
        if (done < got)
        {
            if (reportFlag) feedback.Ask(kModuleFileAPI, 1240, 1095, 1, TextFileAPI(1275), Short48(target));
            result = 0;
            break;
        }
        // Shows the state before this block: with start 60, share 40 and a size of 1 MiB, the
        // third block of 256 KiB shows 60 + 524288 * 40 / 1048576 = 80. A size of 0 is left out
        // because it would divide by zero.
        if (progress && size > 0 && !progress->ShowProcess(start + before * share / size))
        {
            result = -1;
            break;
        }
    }
    // After a move the source is deleted, so the data has to reach the disk first. A failed fsync
    // makes the copy fail, and the source stays.
    if (result == 1 && syncTarget && ::fsync(out) != 0)
        result = 0;
    // Some file systems report a failed write only at close, so its answer counts. A cancelled
    // copy keeps its -1.
    if (::close(out) != 0 && result == 1)
        result = 0;
    ::close(in);
    return result;
}

/// Copies through KxFile in the target's own encoding (every mode but 4). 1, 0 failed, -1 cancelled.
int CopyThroughKxFile(const QString& source, const QString& target, int mode, double size, double start, double share,
                      KxFileProgress* progress, int reportFlag, double& copied, bool& opened, KxFeedback& feedback)
{
    copied = 0;
    opened = false;
    KxFile in;
    KxFile out;
    in.SetFeedback(&feedback);
    out.SetFeedback(&feedback);
    // Line end 0 and end-of-file character 0 turn the text into fixed-length records, so line ends
    // and character 26 are copied like other characters instead of splitting or ending it.
    if (!in.Open(source, 1, 0, 0))
        return 0;
    if (!out.Open(target, mode, 0, 0))
    {
        in.Close(1);
        return 0;
    }
    opened = true;
    constexpr uint64_t kBlock = 64000;
    std::vector<char16_t> buffer(kBlock + 1);
    int result = 1;
    for (uint64_t block = 1;; ++block)
    {
        // The block number takes the place of the line number. 130000 characters come as 64000,
        // 64000 and 2000; with 128000 the third Read answers -1 and ends the loop.
        const int64_t got = in.Read(buffer.data(), kBlock, block, -1);
        if (got < 0)
            break;
        const int64_t characters = qMin<int64_t>(got, int64_t(kBlock));
        const double before = copied;
        // Mode 3 writes the characters as given, with no line end added and no trailing blanks
        // dropped; the last argument permits a byte-order mark at the start.
        if (!out.Write(buffer.data(), characters, 3, 1))
        {
            if (reportFlag) feedback.Ask(kModuleFileAPI, 1240, 1095, 1, TextFileAPI(1275), Short48(target));
            result = 0;
            break;
        }
        copied += double(characters);
        if (progress && size > 0 && !progress->ShowProcess(start + before * share / size))
        {
            result = -1;
            break;
        }
        if (characters < int64_t(kBlock))
            break;
    }
    // A short read: fewer characters came out than the source holds.
    if (result == 1 && double(in.GetNumChars()) - copied > 0.5)
        result = 0;
    out.Close(1);
    in.Close(1);
    return result;
}

/// Step 7 of CopyTheFile, for a target that exists: asks while the mode is 0 (append, overwrite, a new name, cancel),
/// deletes a target to be overwritten (mode 4) and takes the permission bits of one appended to. 0 when the user
/// cancelled or the target could not be deleted.
int KxFileAPIResolveExistingTarget(QString& targetName, int& mode, int& noTimes, mode_t& permissions,
                                   KxFileProgress* progress, KxFeedback& feedback)
{
    // Runs until the mode is settled. A new name that exists as well, or a name decision without a
    // result, leaves the mode at 0, and the question comes again, with the new name if there is
    // one.
    while (mode == 0)
    {
        const auto answer = feedback.Ask(kModuleFileAPI, 1240, 1075, 0, TextFileAPI(1282), Short48(targetName));
        if (answer == 1)
        {
            mode = 5;
            // A file appended to holds more than the source, so it does not take over the source's
            // times.
            noTimes = 1;
        }
        else if (answer == -2)
            mode = 4;
        else if (answer == -3)
        {
            KxNewNameDecision decision(TextFileAPI(1283), targetName, progress);
            QString newName = feedback.Decide(decision) ? decision.name : QString();
            if (!newName.isEmpty())
            {
                if (!IsDirSeparator(newName.at(0)) && !newName.contains(QLatin1Char('/')))
                    newName = FolderOf(targetName) + newName; // a bare name stays in the target folder
                targetName = newName;
                if (!KxFileAPI::IsExisting(targetName))
                    mode = 4;
            }
        }
        else
            return 0;
    }
    if (mode == 4)
    {
        // CopyRawBytes refuses a target that exists, so the old file has to go first. After a free
        // new name was chosen there is nothing to delete.
        if (KxFileAPI::IsExisting(targetName) && !KxFileAPI::DeleteTheFile(targetName, 0, 1, feedback))
            return 0;
    }
    else
    {
        struct stat targetInfo;
        if (StatOf(targetName, targetInfo))
            permissions = targetInfo.st_mode & 0777;
    }
    return 1;
}
} // namespace

int KxFileAPI::CopyTheFile(const QString& source, const QString& target, int mode, int moveFlag, int reportFlag,
                           KxFeedback& feedback)
{
    return CopyTheFile(source, target, mode, moveFlag, reportFlag, 0, nullptr, nullptr, 0, feedback);
}

int KxFileAPI::CopyTheFile(const QString& source, const QString& target, int mode, int moveFlag, int reportFlag,
                           int dropReadOnly, KxFileProgress* progress, double* progressRecord, int noTimes,
                           KxFeedback& feedback)
{
    QString targetName = target;
    // 1. Size and the share of this file in the whole operation.
    const double size = SizeOf(source);
    // Without a progress record this file stands for the whole operation, from 0 to 100 percent.
    double start = 0.0;
    double share = 100.0;
    if (progressRecord)
        start = CalcPercent(progressRecord, size, &share);
    // 2. The user may have cancelled.
    if (progress && !progress->ShowProcess(start))
        return 0;

    QElapsedTimer clock;
    clock.start();
    // 3. A move to a missing target on the same file system is a rename.
    if (moveFlag == 1 && size >= 0 && !IsExisting(targetName))
    {
        struct stat sourceInfo, folderInfo;
        // A rename works only within one file system, hence the comparison of the devices. When it
        // fails all the same, the steps below copy the file and then delete the source.
        if (StatOf(source, sourceInfo) && StatOf(FolderOf(targetName), folderInfo)
            && sourceInfo.st_dev == folderInfo.st_dev && MoveNoReplace(source, targetName))
        {
            if (progressRecord)
                CalcPercent(progressRecord, size, clock.elapsed() / 1000.0);
            return 1;
        }
    }

    // 4. Nothing to do when source and target are the same file.
    int error = 0;
    const int sameFolder = IsEqualDir(FolderOf(source), FolderOf(targetName), &error);
    if (error)
        return 0;
    if (sameFolder && KxFullName::IsEqualName(FileNameOf(source), FileNameOf(targetName), 1))
        return 1;
    // Finds one file under two names, by a hard or symbolic link, which the comparison of names
    // misses. If the source is a link to the target, overwriting would first delete the very
    // content to be copied. The answer is 1, and a move leaves the source in place.
    struct stat sourceInfo, targetInfo;
    const bool sourceFound = StatOf(source, sourceInfo);
    if (sourceFound && StatOf(targetName, targetInfo) && sourceInfo.st_dev == targetInfo.st_dev
        && sourceInfo.st_ino == targetInfo.st_ino)
        return 1;

    // 5. A missing source.
    if (size < 0 || !sourceFound)
    {
        if (reportFlag) feedback.Ask(kModuleFileAPI, 1240, 1095, 1, TextFileAPI(1274), Short48(source));
        return 0;
    }

    // 6. The source's attributes (permission bits); the clock runs from here.
    mode_t permissions = sourceInfo.st_mode & 0777;
    clock.restart();

    // 7. An existing target.
    if (IsExisting(targetName))
    {
        if (!KxFileAPIResolveExistingTarget(targetName, mode, noTimes, permissions, progress, feedback))
            return 0;
    }
    else if (mode == 0)
        mode = 4;

    // 8., 9. The copy itself.
    double copied = 0;
    bool opened = false;
    const int copyResult = mode == 4 ? CopyRawBytes(source, targetName, size, start, share, progress, reportFlag,
                                                    moveFlag != 0, copied, opened, feedback)
                                     : CopyThroughKxFile(source, targetName, mode, size, start, share, progress,
                                                         reportFlag, copied, opened, feedback);
    // A cancelled copy (-1) counts as failed here as well, so a move keeps its source.
    bool failed = copyResult != 1;

    // 10. to 12. Attributes and times of the target.
    if (opened)
    {
        const QByteArray encodedTarget = Encoded(targetName);
        ::chmod(encodedTarget.constData(), permissions | S_IWUSR);
        // The times follow the copy, because writing the content would change them again.
        // utimensat expects the access time first, then the modification time.
        if (!noTimes)
        {
            struct timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
            ::utimensat(AT_FDCWD, encodedTarget.constData(), times, 0);
        }
        // The target was given the owner's write bit above, and a read-only source passes its
        // state on only now. It does not when dropReadOnly is set or when the source lies on an
        // optical drive.
        const bool readOnly = !(permissions & S_IWUSR);
        if (readOnly && !dropReadOnly && !IsCDdrive(source))
            ::chmod(encodedTarget.constData(), permissions & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH));
    }

    // 13. A short copy counts as failed (the raw copy compares bytes; KxFile copies test characters).
    if (opened && mode == 4 && size - copied > 0.5)
    {
        failed = true;
        if (reportFlag) feedback.Ask(kModuleFileAPI, 1240, 1105, 1, TextFileAPI(1276), Short48(targetName));
    }

    // 14. The progress model learns the time this file took.
    if (progressRecord && !failed)
        CalcPercent(progressRecord, size, clock.elapsed() / 1000.0);

    // 15. A move deletes the source only after a complete copy.
    if (failed)
        return 0;
    if (moveFlag)
        DeleteTheFile(source, 0, 0, feedback);
    return 1;
}

// ---- Progress model ---------------------------------------------------------------------------

double KxFileAPI::CalcPercent(double* record, double size, double seconds)
{
    if (!record)
        return 0.0;
    // The record holds number and bytes of the whole operation in 0 and 1, then number, bytes and
    // seconds of the finished small files in 2 to 4 and of the large ones in 5 to 7. Small means
    // below the average: with 4 files and 22000 bytes the limit is 5500.
    const double average = record[0] > 0.5 ? record[1] / record[0] : 0.0;
    const bool small = size < average;
    double* klass = record + (small ? 2 : 5);
    klass[0] += 1.0;
    klass[1] += size;
    // At least a millisecond is booked, so that a file too quick to measure does not leave a time
    // sum of zero for the quotient in the other CalcPercent.
    klass[2] += qMax(seconds, 0.001);
    double share = 0.0;
    return CalcPercent(record, size, &share);
}

double KxFileAPI::CalcPercent(const double* record, double size, double* share)
{
    if (!record)
    {
        if (share)
            *share = 100.0;
        return 0.0;
    }
    const double ns = record[2], bs = record[3], ts = record[4];
    const double nl = record[5], bl = record[6], tl = record[7];
    // The weight of one byte, measured in files. Until both classes hold a finished file 100 is
    // used, and the bytes then decide almost alone.
    double k = 100.0;
    if (ns > 0.5 && nl > 0.5)
    {
        // Each class gives an equation, seconds = a * files + b * bytes, and k is b / a. With 2
        // small files, 2000 bytes, 1 s and 1 large file, 10000 bytes, 2 s, this is (2 * 2 - 1 * 1)
        // / (10000 * 1 - 2 * 2000) = 0.0005, so 2000 bytes cost as much as one file.
        const double denominator = bl * ts - tl * bs;
        k = denominator != 0.0 ? (tl * ns - nl * ts) / denominator : 0.0;
        // Measured times can also give a zero or negative weight, which would make the percentages
        // run wrong. The tiny positive value lets the number of files decide instead, and the
        // negated test catches a NaN too.
        if (!(k > 0.0))
            k = 0.00001;
    }
    // With k = 0.0005, 4 files and 22000 bytes weigh 4 + 11 = 15. Three finished files with 12000
    // bytes weigh 3 + 6 = 9, which is 60 percent, and a next file of 10000 bytes has the share (5
    // + 1) / 15 = 40 percent.
    const double whole = record[0] + k * record[1];
    double done = whole > 0.0 ? ((bs + bl) * k + (ns + nl)) / whole * 100.0 : 0.0;
    double part = whole > 0.0 ? (k * size + 1.0) / whole * 100.0 : 100.0;
    done = qBound(0.0, done, 100.0);
    part = qBound(0.0, part, 100.0);
    // More work than the record announced can push the sum over 100. Both values are then scaled
    // alike: 90 and 30 become 75 and 25.
    if (done + part > 100.0)
    {
        const double factor = 100.0 / (done + part);
        done *= factor;
        part *= factor;
    }
    if (share)
        *share = part;
    return done;
}

// ---- Renaming and deleting --------------------------------------------------------------------

int KxFileAPI::RenameTheFile(const QString& oldName, const QString& newName, int reportFlag, KxFeedback& feedback)
{
    if (!IsExisting(oldName))
        return 0;
    // A file that already has the new name is not replaced; the rename then counts as failed.
    if (MoveNoReplace(oldName, newName))
        return 1;
    if (reportFlag) feedback.Ask(kModuleFileAPI, 1240, 1095, 1, TextFileAPI(1281), oldName);
    return 0;
}

int KxFileAPI::DeleteTheFile(const QString& name, int askFlag, int reportFlag, KxFeedback& feedback)
{
    return DeleteTheFile(name, askFlag, reportFlag, 0, nullptr, 0, nullptr, feedback);
}

bool KxFileAPI::MoveToTrash(const QString& name, QString* inTrash)
{
    // Qt builds the home trash from the canonical data folder: when that folder is missing, the trash would
    // land in the working folder. Make sure it exists.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data)) return false;
    QString trashed;
    if (!QFile::moveToTrash(name, &trashed)) return false;
    if (inTrash) *inTrash = trashed;
    return true;
}

int KxFileAPI::DeleteTheFile(const QString& name, int askFlag, int reportFlag, int recycleFlag,
                             KxFileProgress* progress, int total, int* counter, KxFeedback& feedback)
{
    // 1. The question.
    if (askFlag)
    {
        const auto answer = feedback.Ask(kModuleFileAPI, 1250, 1090, 1, TextFileAPI(1251), Short48(name));
        if (answer != 1)
            return 0;
    }
    // 2. The read-only attribute (not of a link's target: the link itself is deleted).
    struct stat info;
    const bool isLink = LstatOf(name, info) && S_ISLNK(info.st_mode);
    // With askFlag a read-only file brings a second question. A "no", or a file that is not there,
    // ends here without the message of step 5.
    if (!isLink && !SetReadOnly(name, 0, askFlag, feedback))
        return 0;
    // 3. Delete, into the trash with the recycle flag.
    bool deleted;
    if (recycleFlag)
        deleted = MoveToTrash(name);
    else
        deleted = ::unlink(Encoded(name).constData()) == 0;
    if (deleted)
    {
        // 4. Progress.
        if (progress && counter)
        {
            // The third of 8 files shows 37.5 percent, and a total of 0 shows 100. When the user
            // cancels here the answer is 0, although this file has already been deleted.
            ++*counter;
            if (!progress->ShowProcess(total > 0 ? *counter * 100.0 / total : 100.0))
                return 0;
        }
        return 1;
    }
    // 5. Failure.
    if (reportFlag) feedback.Ask(kModuleFileAPI, 1250, 1085, 0, TextFileAPI(1252), Short48(name));
    return 0;
}
