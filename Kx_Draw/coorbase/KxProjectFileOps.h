#pragma once
// KxProjectFileOps: the file operations through which a project save puts its files on disk (open, write, flush
// to the device, close, rename, link, remove, folder sync). The system's operations are the default; tests hand
// a double that fails a chosen call, so that every failure path of a save can be reached.

#include <QByteArray>
#include <QString>

class KxProjectFileOps
{
public:
    virtual ~KxProjectFileOps() = default;

    /// Creates (or truncates) the file for writing; a descriptor, or -1.
    virtual int OpenForWrite(const QString& path);
    /// Opens an existing file for reading (to flush a file another writer made); a descriptor, or -1.
    virtual int OpenForRead(const QString& path);
    /// Writes all bytes; false when not all could be written.
    virtual bool Write(int fd, const QByteArray& bytes);
    /// Forces the file's data onto the device.
    virtual bool Flush(int fd);
    virtual bool Close(int fd);
    /// Replaces `to` by `from` in one step.
    virtual bool Rename(const QString& from, const QString& to);
    /// A second name for the file (the old file kept for a roll-back).
    virtual bool Link(const QString& from, const QString& to);
    virtual bool Remove(const QString& path);
    /// Forces the folder's entries (renames) onto the device.
    virtual bool SyncFolder(const QString& folder);

    /// The system's operations.
    static KxProjectFileOps& System();
};
