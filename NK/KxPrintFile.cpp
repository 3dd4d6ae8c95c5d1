// KxPrintFile: the print file with the start of every line.

#include "KxPrintFile.h"

#include <QDir>

KxPrintFile::KxPrintFile() : m_Folder(QDir::tempPath() + QStringLiteral("/NK-print-XXXXXX"))
{
    // The list holds one start more than there are lines; the last is the end of the file.
    m_Starts.push_back(0);
    if (!m_Folder.isValid())
        return;
    m_File.setFileName(m_Folder.filePath(QStringLiteral("Print.TMP")));
    if (m_File.open(QIODevice::ReadWrite | QIODevice::Truncate))
        m_File.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool KxPrintFile::Rewind()
{
    m_Reader.Close();
    // A build begins here, because ReadLine moves the position at which AddLine writes.
    m_Starts.assign(1, 0);
    return IsOpen() && m_File.resize(0) && m_File.seek(0);
}

bool KxPrintFile::AddLine(const QString& text)
{
    const QByteArray bytes = text.toUtf8() + "\r\n";
    if (m_File.write(bytes) != bytes.size())
        return false;
    // Counted in bytes, not characters: "AB" as first line gives the starts 0 and 4.
    m_Starts.push_back(m_Starts.back() + bytes.size());
    return true;
}

std::int64_t KxPrintFile::Finish()
{
    // The reader opens the file by its path, so lines still in the buffer must be written first.
    m_File.flush();
    m_Reader.Close();
    if (IsOpen())
        m_Reader.Open(GetPath(), 1, 13, 26);
    return GetLineCount();
}

bool KxPrintFile::ReadLine(std::int64_t line, QString& text)
{
    if (line < 1 || line > GetLineCount() || !m_File.seek(m_Starts[size_t(line - 1)]))
        return false;
    QByteArray bytes = m_File.read(m_Starts[size_t(line)] - m_Starts[size_t(line - 1)]);
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    text = QString::fromUtf8(bytes);
    return true;
}
