#pragma once
// KxEditFileWriter: the text buffer's save. The bytes go into a temporary file beside the target,
// encoded in the buffer's encoding (0 ANSI = Windows-1252, 1 UTF-8, 2 UTF-16 LE, 3 UTF-16 BE, 4 DOS = 437;
// a character the code page lacks becomes "?"), with the byte-order mark of a UTF encoding first. Commit
// flushes the file to the disk, gives it the target's permissions and renames it over the target; until
// then the target is untouched, and a writer destroyed without Commit removes its temporary file.

#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <cstdint>

class KxEditFileWriter
{
public:
    /// byteOrderMark: write the mark of a UTF encoding before the first text.
    KxEditFileWriter(int encoding, bool byteOrderMark);
    ~KxEditFileWriter();
    KxEditFileWriter(const KxEditFileWriter&) = delete;
    KxEditFileWriter& operator=(const KxEditFileWriter&) = delete;

    /// Creates the temporary file beside the target; false when it cannot be made.
    bool Open(const QString& target);
    /// Encodes and writes n characters (the byte-order mark before the first); false when the write fails.
    bool Write(const char16_t* text, std::int64_t n);
    /// Flushes, closes and renames the temporary file over the target; false (target untouched) on failure.
    bool Commit();
    /// Removes the temporary file; the target stays as it was.
    void Discard();

private:
    bool WriteBytes(const QByteArray& bytes);

    QFile m_file;
    QString m_target;
    int m_encoding;
    bool m_bomPending;
    unsigned m_codePage = 0;
    QStringEncoder m_encoder;
};
