#pragma once
// KxPathName: a folder path value with levels, roots and relative names.
//
// Linux (POSIX) form of the design's Windows paths:
//  - Separator: paths built here end with "/" and use "/" inside; "\" is read as a separator too
//    (Windows-form texts from data files), and trimming turns it into "/".
//  - Drive paths: Linux has no drive letters. The equivalent of a drive path ("C:\data\") is an absolute
//    path ("/data/"); its root, level 0, is "/". So "/data//job" reads back as "/data/job/" with level 2,
//    GetRoot (1) is "/" and GetRoot (0) is "" (the Windows "C:" without its separator). IsDrive answers
//    1 for a text that starts with one separator (not two). A text such as "C:\x" is a relative name on
//    Linux (a folder may be called "C:").
//  - IsDriveToG (the drive letters A to G, local drives of the old machines): the same as IsDrive, since
//    every absolute path lies on a local mount point in this sense.
//  - UNC paths: a text that starts with two separators ("//server/share/dir/") keeps the design's UNC form:
//    root "//server/share/" at level 0, levels counted from -3. Linux reaches network shares only through
//    mount points (absolute paths, see KxFileAPI::IsNetworkDrive); the kernel reads a leading "//" as "/",
//    so a UNC-form text names a network share only for the suite's bookkeeping.
//  - A path of fewer than 2 characters is refused by the design ("C:" is the shortest Windows path); here
//    the root "/" (one character) is accepted and only an empty path or a single other character refused.
//  - The working folder that an empty path becomes (GetName) is KxFolders::GetCurrentDir (0, 1) of the
//    program's folders (KxServices::GetFolders); the process's current directory stands
//    in when there are none. SetWorkingFolderProvider replaces this source (tests).

#include <QString>

class KxFolders;
class QCoreApplication;

class KxPathName
{
public:
    /// path: the folder (folderFlag 1) or a path ending with a file name (folderFlag 0).
    explicit KxPathName(const QString& path = QString(), int trusted = 1, int folderFlag = 1);

    /// 1, or 0 for a null argument, a path that is too short, or a relative name that could not be
    /// resolved (invalid held path, ".." above the root: the path then stops at the root).
    int SetName(const QString& path, int trusted = 1, int folderFlag = 1);

    /// The path down to `level` (-1: whole path), with or without its trailing separator, abbreviated
    /// with "..." to maxLength characters (0: no limit). An empty path becomes the working folder.
    QString GetName(int level = -1, int withSeparator = 1, int maxLength = 0);
    /// The folder name at that level (level <= 0: the root); empty when the path has fewer levels.
    QString GetPart(int level, int withSeparator = 1);
    /// The path from its start to the separator of that level (level <= 0: the root).
    QString GetPrevPart(int level, int withSeparator = 1);
    QString GetRoot(int withSeparator = 1) { return GetName(0, withSeparator, 0); }
    /// Folder levels below the root, -1 for an empty path; counts the path as held, untrimmed.
    int GetLevel() const;

    void SetFolders(KxFolders* folders) { m_Folders = folders; }
    KxFolders* GetFolders() const { return m_Folders; }

    /// 1 for an absolute path (one leading separator); see the header comment.
    static int IsDrive(const QString& text);
    /// Same as IsDrive on Linux; see the header comment.
    static int IsDriveToG(const QString& text);
    /// 1 when the first two characters are the same separator.
    static int IsUNC(const QString& text);

    int IsValid();
    int IsDrive();
    int IsUNC() const { return IsUNC(m_Path); }

    /// The held text as it is, without trimming or working-folder substitution.
    const QString& GetRawPath() const { return m_Path; }

    /// Replaces the source of the working folder (with separator); null restores KxFolders::GetCurrentDir.
    /// Returns the previous provider.
    using WorkingFolderProvider = QString (*)();
    static WorkingFolderProvider SetWorkingFolderProvider(WorkingFolderProvider provider);

private:
    void Trim();
    int ResolveRelative(const QString& relative);
    /// Index of the separator of level `level` in m_Path, or -1 when the path has fewer levels.
    qsizetype SeparatorOfLevel(int level) const;

    QString m_Path;
    int m_Trimmed = 0;
    int m_Valid = 0;
    KxFolders* m_Folders = nullptr;
    QCoreApplication* m_App = nullptr;
};
