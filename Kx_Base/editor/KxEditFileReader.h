#pragma once
// KxEditFileReader: a text file decoded block by block for the text buffer. The bytes are read in
// large chunks and decoded in the buffer's encoding (0 ANSI = Windows-1252, 1 UTF-8, 2 UTF-16 LE,
// 3 UTF-16 BE, 4 DOS = 437; 5 "mixed" has no code page and gives no characters). A byte-order mark of the
// encoding at the start of the file is skipped and remembered; other bytes are taken as they stand.

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <cstdint>
#include <vector>

class KxEditFileReader
{
public:
    explicit KxEditFileReader(int encoding);

    /// Opens the file for reading; false when it cannot be opened.
    bool Open(const QString& name);
    /// The file's size in bytes.
    std::int64_t Size() const { return m_size; }
    /// Whether the file started with the byte-order mark of its encoding.
    bool HadByteOrderMark() const { return m_hadBom; }
    /// Copies up to max decoded characters into buffer; 0 at the end of the file.
    std::int64_t Read(char16_t* buffer, std::int64_t max);

private:
    bool Fill();
    void SkipByteOrderMark();
    void Decode(const QByteArray& bytes);

    QFile m_file;
    int m_encoding;
    unsigned m_codePage = 0;
    QStringDecoder m_decoder;
    QByteArray m_carry; ///< the bytes of a character that the last chunk began and the next one ends
    std::vector<char16_t> m_chars;
    size_t m_used = 0;
    size_t m_pos = 0;
    std::int64_t m_size = 0;
    bool m_hadBom = false;
    bool m_atEnd = false;
};
