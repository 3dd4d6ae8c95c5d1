#pragma once
// KxEditLockFile: the document file held open by the text buffer in exclusive mode. Linux has no
// mandatory share locks: the file is locked with flock(LOCK_EX), which keeps out the suite's own
// processes (they take flock on every open) but not other programs.

#include <QFile>
#include <QString>

class KxEditLockFile
{
public:
    ~KxEditLockFile();
    /// Opens and locks the file; false when it cannot be opened or another holds the lock.
    bool Open(const QString& name);

private:
    QFile m_file;
};
