#pragma once
// KxPrintFile: the print file of the print view: every line to be printed, written anew by each build, in a folder
// of its own below the temporary folder (private to the user, removed with the object), so that two instances of
// the program never share it. The lines end in CR LF and are UTF-8.
//
// The file keeps the start of every line, so that a page reads its lines directly wherever it lies in the file;
// the page layout of the print parameters reads the file once from the start through GetReader().

#include "files/KxFile.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

class KxPrintFile
{
public:
    KxPrintFile();
    KxPrintFile(const KxPrintFile&) = delete;
    KxPrintFile& operator=(const KxPrintFile&) = delete;

    /// False when the file could not be made; nothing is built then.
    bool IsOpen() const { return m_File.isOpen(); }
    QString GetPath() const { return m_File.fileName(); }

    /// Empties the file for a new build.
    bool Rewind();
    /// Appends one line (without its line end).
    bool AddLine(const QString& text);
    /// Ends a build: the file is written out and its reader opened anew; the line count.
    std::int64_t Finish();
    std::int64_t GetLineCount() const { return std::int64_t(m_Starts.size()) - 1; }
    /// Line `line` (from 1); false when there is no such line.
    bool ReadLine(std::int64_t line, QString& text);
    /// The reader of the whole file for the page layout; null before the first Finish.
    KxFile* GetReader() { return m_Reader.IsOpen() ? &m_Reader : nullptr; }

private:
    QTemporaryDir m_Folder;
    QFile m_File;
    std::vector<qint64> m_Starts;
    KxFile m_Reader;
};
