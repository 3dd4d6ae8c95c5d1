#pragma once
// KxDataScratch: the scratch file into which the keyed data store writes a scope before it compares the content
// with the data file. An anonymous file in memory where the system offers one (nothing is created in a folder,
// nothing reaches the disk), else a temporary file in the temporary folder; either goes with the object.

#include <QString>
#include <memory>

class QTemporaryFile;

class KxDataScratch
{
public:
    KxDataScratch();
    ~KxDataScratch();
    KxDataScratch(const KxDataScratch&) = delete;
    KxDataScratch& operator=(const KxDataScratch&) = delete;

    /// False when neither file could be made.
    bool IsOpen() const { return !m_fileName.isEmpty(); }
    /// The name under which the file opens for writing and reading.
    const QString& FileName() const { return m_fileName; }

private:
    bool OpenInMemory();
    bool OpenInTempFolder();

    int m_memoryFd = -1;
    std::unique_ptr<QTemporaryFile> m_tempFile;
    QString m_fileName;
};
