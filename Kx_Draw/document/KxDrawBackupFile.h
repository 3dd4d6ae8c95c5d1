#pragma once
// KxDrawBackupFile: the backup file of a drawing document and the lock that marks it as the backup of a running
// program.
//
// The lock is flock(LOCK_EX | LOCK_NB) on a descriptor of the backup that this object keeps open; every process of
// the suite opens files through KxFile, whose opens take flock as well, so a second program fails to open the backup
// while it is held and sees a live backup (IsLocked). A new backup is written beside the old one, locked, flushed
// and renamed over it: the backup's name always names a complete, locked file, and the old file's lock is let go
// only after the rename. The backup goes with the object (Delete), as it goes with its document.
//
// UI thread only; one object per document.

#include <QString>

class KxDrawBackupFile
{
public:
    KxDrawBackupFile() = default;
    /// Deletes the backup (Delete).
    ~KxDrawBackupFile();
    KxDrawBackupFile(const KxDrawBackupFile&) = delete;
    KxDrawBackupFile& operator=(const KxDrawBackupFile&) = delete;

    /// Locks the complete file `tempPath`, flushes it to the disk and renames it over `path`; from then on the lock
    /// holds the new file and a lock held before is released (a backup held under another name is deleted). false
    /// when the file cannot be locked, flushed or renamed: the backup held before then stays as it was, the temporary
    /// file is left to the caller.
    bool Replace(const QString& tempPath, const QString& path);
    /// Deletes the backup when it is still the file that this object wrote, and ends the lock.
    void Delete();
    bool IsHeld() const { return m_nFd >= 0; }
    /// The backup that the object holds; empty when none.
    QString GetPath() const { return m_strPath; }

    /// True when another descriptor holds a flock on the file (a running program's backup); false for a file that
    /// is free or missing.
    static bool IsLocked(const QString& path);

private:
    /// Deletes the held file when the name still names it.
    void UnlinkHeld() const;
    /// Closes the descriptor, which ends the lock; the file stays.
    void Release();

    int m_nFd = -1;
    QString m_strPath;
};
