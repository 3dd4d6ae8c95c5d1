#pragma once
// KxFileAPI: the suite's static file operations on single files and paths: existence and
// attribute tests (also on a worker thread with a time limit), kinds of files, sizes and their texts,
// comparisons, copying, renaming and deleting with the suite's questions and progress, hyperlinks and
// the drive-type tests. The questions go to the feedback given; the new-name input of a copy is a decision of that
// feedback (KxNewNameDecision), which the user interface answers with its dialog.
//
// Linux (POSIX) form; paths as in files/KxPathName.h ("/" separator, absolute paths for drive paths):
//  - Attributes: those of KX_FILE_DATA (files/KxDirectory.h): read-only = the owner's write bit is
//    clear; SetReadOnly clears every write bit (set) or adds the owner's (clear). A "system file" does
//    not exist. Note that root may write into read-only files; the bit is kept all the same.
//  - Drives: the "drive" of a path is the mount point that holds it (QStorageInfo). Network: nfs, cifs,
//    smb3, smbfs, sshfs, 9p, afs, ceph, glusterfs, davfs and the fuse variants of these; CD: iso9660
//    and udf; removable: a block device whose /sys/class/block/<dev>/removable (or its parent's) is 1.
//  - IsEqualDir compares st_dev and st_ino of the two folders (no probe file is written); folders that
//    do not both exist are compared by their normalised names, with case.
//  - The worker-thread tests run on a detached std::thread with a shared state; the caller waits
//    1000 ms on a std::future. A blocking call cannot be cancelled on Linux (no CancelSynchronousIo):
//    a late worker is left to finish on its own copy of the name, as the design allows.
//  - GetExecutableType reads the file's header: "MZ" + "PE" with the GUI subsystem 4, console 2,
//    "MZ" alone 1; an ELF file or a "#!" script with an execute bit 4 and 1; .bat/.cmd/.com 1.
//  - GetLongPathNameW: Linux has no short names; the path is answered with each component spelled as
//    on disk when the path as given does not exist but a component matches without case.
//  - IsZipPath asks KxZip (files/KxZip.h) for the inner path.
//
// Mended faults:
//  - IsEqualFile compares bytes in chunks (the design compares decoded text, so files in other encodings
//    or with different invalid bytes were "equal"); LinesInFile counts CR and LF in the raw bytes (in
//    16-bit units for UTF-16) in chunks, so a large file costs no memory and a read error answers -1.
//  - CopyTheFile in mode 4 copies raw bytes in chunks (the design's "encoding 0" is a byte bijection only
//    with a lossless table); other modes go through KxFile (encoding conversion when appending).
//    In every mode a write failure or a short read counts as failed, and the source of a move is then
//    never deleted. A source and target that are the same file (same st_dev and st_ino: a link, a
//    second name) are never overwritten: the copy answers 1 and changes nothing, as for the same name.
//  - No fixed-name probe files ("!)XYZ(!.TMP", "~VoveVev.TXT") are written next to the user's files.
//  - The folder-tree operations (files/KxFileAPIFolders.cpp) never descend into a symbolic link and
//    stop at a folder they have entered before (bind-mount loops); CreateTempDir gives up after 1000
//    names instead of trying for ever.
//  - ExecuteHyperlink opens documents and URLs through QDesktopServices (never through a shell) and
//    asks before it opens anything executable (execute bit, .exe, .sh, .desktop, ...).
//
// Not built: the user setting "SHOWKB" comes from the directory options
// over the settings persistence; until then SetShowKB sets it (default 1, the design's
// default when the key is missing).

#include "files/KxDirectory.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxTime.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class KxFullName;
class KxStringArray;
class QWidget;

/// What the copies and deletions need of a progress dialog (KxDialog::ShowProcess):
/// ShowProcess answers 0 when the user cancelled. GetWindow: the dialog's window (the new-name input
/// is centred on it), may be null.
class KxFileProgress
{
public:
    virtual ~KxFileProgress() = default;
    virtual int ShowProcess(double percent) = 0;
    virtual QWidget* GetWindow() const { return nullptr; }
};

/// Adapts any dialog class with ShowProcess(double) (the suite's KxDialog) to KxFileProgress.
template <class Dialog>
class KxFileProgressOf : public KxFileProgress
{
public:
    explicit KxFileProgressOf(Dialog* dialog) : m_Dialog(dialog) {}
    int ShowProcess(double percent) override { return m_Dialog->ShowProcess(percent); }

private:
    Dialog* m_Dialog;
};

class KxFileAPI
{
public:
    KxFileAPI() = default;
    virtual ~KxFileAPI() = default;

    // ---- Existence and attributes --------------------------------------------------------------

    /// 1 when a file or folder of that name exists (also when it cannot be read: access denied counts
    /// as existing); 0 when it, or its folder, does not exist or the name is invalid.
    static int IsExisting(const QString& name);
    /// IsExisting on a worker thread; 0 when it takes longer than 1000 ms.
    static int IsExistingASync(const QString& name);
    /// The worker's procedure of IsExistingASync: IsExisting on its own copy of the name.
    static uint32_t IsExistingThread(const QString& name);
    /// IsExisting on a worker thread polled every 100 ms, at most 10 times, under the wait cursor;
    /// with reportFlag and a result of 0 message 1287.
    static int IsExistingExe(const QString& name, int reportFlag, KxFeedback& feedback);
    static int IsReadOnly(const QString& name);
    /// setFlag 1 sets the read-only attribute; 0 clears it, with askFlag after question 1253.
    static int SetReadOnly(const QString& name, int setFlag, int askFlag, KxFeedback& feedback);
    /// 1 with the record filled (the first match of a name with wildcards), 0 when nothing is found.
    static int GetFileData(const QString& name, KX_FILE_DATA* data);
    /// Size in bytes, or -1 (missing, or a name with "*" or "?").
    static double SizeOf(const QString& name);
    /// 1 when the path is a folder (level 0: a root with an entry, or with checkDrive a readable root).
    static int IsDirectory(const QString& path, int checkDrive = 1);
    /// IsDirectory on a worker thread; 0 when it takes longer than 1000 ms.
    static int IsDirectoryASync(const QString& path, int checkDrive = 1);
    /// The worker's procedure of IsDirectoryASync.
    static uint32_t IsDirectoryThread(const QString& path, int checkDrive);
    /// 1 when both names lead to the same folder; error (may be null) is set to 0.
    static int IsEqualDir(const QString& first, const QString& second, int* error = nullptr);
    static int IsRemovableDrive(const QString& path);
    static int IsCDdrive(const QString& path);
    static int IsNetworkDrive(const QString& path);
    /// 1 when the root can be read.
    static int CheckRemovable(const QString& root);

    // ---- Kinds of files --------------------------------------------------------------------------

    /// By extension: 1 program (EXE), 2 archive, 3 icon or shortcut, 0 other.
    static int GetFileType(const QString& name);
    /// By extension: 1 archive, 2 KXZ/MFZ, 1204/1205/1206 DOCX/XLSX/PPTX, 0 other.
    static unsigned GetArchiveType(const QString& name);
    static int IsShortCutFile(const QString& name);
    /// 1 when the path leads into an archive (an archive file, or a folder inside one).
    static int IsZipPath(const QString& path);
    /// -1 missing; 0 no program; 1 DOS or script; 2 console; 3 other; 4 window program.
    static int GetExecutableType(const QString& name);
    static int IsHyperlink(const QString& text);
    /// Opens the link with the desktop's default application; 1 when it was handed over.
    static int ExecuteHyperlink(const QString& text, int reportFlag, KxFeedback& feedback);

    // ---- Texts -----------------------------------------------------------------------------------

    /// "1 536 Bytes" (unitFlag 1), "2 KB" (kilobyteFlag 1: every started kilobyte counts).
    static QString FormatSize(double size, int unitFlag, int kilobyteFlag);
    /// The same with the unit and the user's kilobyte setting ("SHOWKB").
    static QString FormatSize(double size);
    static QString GetTipText(const QString& name, double size, const KxFileTime& fileTime, int timeFlag,
                              int sizeFlag);
    static QString GetLongPathNameW(const QString& path);

    // ---- Comparisons -----------------------------------------------------------------------------

    /// Number of lines (CR counted, or LF when there is no CR), or -1 when the file cannot be read.
    /// lineEnd (may be null) receives 13 or 10; countLast counts a last line without line end;
    /// limit > 0 stops counting once CR + LF reach it.
    static int64_t LinesInFile(const QString& name, char16_t* lineEnd, int countLast, int64_t limit);
    /// 1 when the file's size differs from `size` by more than 0.5 or its time (KxTime day count,
    /// local) from `time` by 60.5 s or more; 0 when the file is not found.
    static int IsDifferentFile(const QString& name, double size, double time, double* sizeOut = nullptr,
                               double* timeOut = nullptr);
    /// 1 when the times differ by 5.5 s or more (30.5 s on a network drive).
    static int IsDifferentFile2(const QString& name, double time, double* timeOut = nullptr);
    /// 1 when both files have the same bytes.
    static int IsEqualFile(const QString& first, const QString& second);

    // ---- Copying and deleting --------------------------------------------------------------------

    /// Copies source to target. mode 0 asks when the target exists (1282), 4 overwrites, 5 appends;
    /// moveFlag deletes the source after a complete copy (1: renames on the same mount point when the
    /// target is missing). progressRecord: the eight doubles of the progress model (may be null).
    /// 1 done, 0 failed or cancelled.
    static int CopyTheFile(const QString& source, const QString& target, int mode, int moveFlag, int reportFlag,
                           int dropReadOnly, KxFileProgress* progress, double* progressRecord, int noTimes,
                           KxFeedback& feedback);
    /// The same with the read-only attribute and the times kept and no progress.
    static int CopyTheFile(const QString& source, const QString& target, int mode, int moveFlag, int reportFlag,
                           KxFeedback& feedback);
    /// The move's result (1 on success), 0 when the old name does not exist or the move failed.
    static int RenameTheFile(const QString& oldName, const QString& newName, int reportFlag,
                             KxFeedback& feedback);
    /// Moves the file to the desktop's trash; true when moved, with its place in the trash in `inTrash`.
    static bool MoveToTrash(const QString& name, QString* inTrash = nullptr);
    /// 1 deleted, 0 not. recycleFlag moves the file to the desktop's trash.
    static int DeleteTheFile(const QString& name, int askFlag, int reportFlag, int recycleFlag,
                             KxFileProgress* progress, int total, int* counter, KxFeedback& feedback);
    /// The same for one file deleted for good, without progress.
    static int DeleteTheFile(const QString& name, int askFlag, int reportFlag, KxFeedback& feedback);
    /// Files a finished copy (size in bytes, seconds it took) into the progress model; answers the
    /// estimate done so far in percent.
    static double CalcPercent(double* record, double size, double seconds);
    /// The estimate done in percent before a file of that size; share receives its share in percent.
    static double CalcPercent(const double* record, double size, double* share);

    // ---- Folders, drives and temporary folders (files/KxFileAPIFolders.cpp) ----------------------

    /// 1 for a network path in the UNC form (the first two characters are separators).
    static int IsRemoteDir(const QString& path);
    /// 1 when no file can be created in the folder (also when it is no folder).
    static int IsReadOnlyDir(const QString& folder);
    /// The user folder USR with separator.
    static QString GetDefaultDir();
    /// Puts in environment variables written "$name$" (or "$name" up to the end); a path with a
    /// separator becomes a full path; a trailing separator is removed.
    static QString FolderByEnvironment(const QString& path);
    /// 1 when the folder (with its parents) exists afterwards; reportFlag shows 1273/1284 on failure.
    static int CreateFolder(const QString& path, int reportFlag, KxFeedback& feedback);
    /// 1 when the folder (after FolderByEnvironment) exists.
    static int FindFolder(const QString& path);
    /// Copies the folder tree spec.PathPart() + relative into spec.GetCopyPath() + relative, file names
    /// through the copy mask. operationTarget (may be empty): the target of the whole operation, never
    /// copied into itself. *replaceMode 1 asks before filling an existing folder (shared by all levels).
    /// Symbolic links are copied as links. Files copied, 0 when the folder was passed over, -1 when
    /// the user ended the whole operation.
    static int CopyTheFolder(KxFullName& spec, const QString& relative, const QString& operationTarget, int moveFlag,
                             int* replaceMode, int dropReadOnly, KxFileProgress* progress, double* progressRecord,
                             KxFeedback& feedback);
    /// Deletes the folder's tree (into the trash with recycleFlag); removeFlag removes the folders too.
    /// Never a root; symbolic links are deleted, never followed. 1 done, 0 not.
    static int DeleteTheFolder(const QString& folder, int askFlag, int reportFlag, int recycleFlag,
                               KxFileProgress* progress, int total, int* counter, int removeFlag,
                               KxFeedback& feedback);
    /// Adds the tree's counts to counts[0] subfolders, [1] files, [2] system files, [3] read-only
    /// files, and its file bytes to *bytes. Links count as files of 0 bytes.
    static void CountFilesInDir(const QString& folder, uint32_t counts[4], double* bytes);
    /// Appends the full path of every entry of the tree, depth first, a folder before its entries.
    static void ListItemsInDir(const QString& folder, KxStringArray& list);
    /// A new, empty folder "$tmp0/", "$tmp1/", ... in the user folder, with separator; empty when
    /// none could be made within 1000 names.
    static QString CreateTempDir();
    /// Bytes free to the user on the path's file system, or with totalFlag its total bytes; 0 when
    /// unknown.
    static double SpaceOnPath(const QString& path, int totalFlag);
    /// The mount points of the real file systems (no proc, sysfs, cgroup, overlay, ...), each with
    /// separator, the program folder's among them. The argument does not change the result.
    static QStringList GetAllDrives(int includeRemote);

    // ---- Settings and test seams -----------------------------------------------------------------

    /// The user's "SHOWKB" setting of the directory views (1: sizes in kilobytes).
    static void SetShowKB(int showKB);
    static int GetShowKB();

    /// Drive types as the platform's query answers them: 2 removable, 3 fixed, 4 remote, 5 CD-ROM.
    using DriveTypeProbe = std::function<int(const QString& path)>;
    /// Replaces the mount-table query (tests); an empty function restores it.
    static void SetDriveTypeProbe(DriveTypeProbe probe);
    /// The drive type of the mount point that holds the path (see the header comment); 3 when unknown.
    static int GetDriveType(const QString& path);

    /// Opens a document or URL for ExecuteHyperlink; default QDesktopServices::openUrl. Tests replace it.
    using UrlOpener = std::function<bool(const QString& url)>;
    static void SetUrlOpener(UrlOpener opener);
};
