#pragma once
// KxDrawBackupLock: the lock that marks the backup file of a running program as live.
//
// The lock is flock(LOCK_EX | LOCK_NB) on a descriptor of the backup file that the lock keeps open; every process
// of the suite opens files through KxFile, whose opens take flock as well, so a second program fails to open the
// backup while the lock is held and sees a live backup (IsLocked). A new backup is written beside the old one, locked,
// flushed and renamed over it: the backup's name always names a complete, locked file, and the old file's lock is let
// go only after the rename.
//
// UI thread only; one object per document.

#include <QString>

class KxDrawBackupLock
{
public:
    KxDrawBackupLock() = default;
    /// Releases the lock (the file stays).
    ~KxDrawBackupLock();
    KxDrawBackupLock(const KxDrawBackupLock&) = delete;
    KxDrawBackupLock& operator=(const KxDrawBackupLock&) = delete;

    /// Locks the complete file `tempPath`, flushes it to the disk and renames it over `path`; from then on the lock
    /// holds the new file and a lock held before is released. false when the file cannot be locked, flushed or
    /// renamed: the lock held before then stays, the temporary file is left to the caller.
    bool Replace(const QString& tempPath, const QString& path);
    /// Closes the descriptor, which ends the lock.
    void Release();
    bool IsHeld() const { return m_nFd >= 0; }
    /// The file that the lock holds; empty when none.
    QString GetPath() const { return m_strPath; }

    /// True when another descriptor holds an exclusive or shared flock on the file (a running program's
    /// backup); false for a file that is free or missing.
    static bool IsLocked(const QString& path);

private:
    int m_nFd = -1;
    QString m_strPath;
};
