#include "editor/KxEditFileReader.h"

#include "utilities/KxCodePages.h"

#include <algorithm>
#include <cstring>

namespace KxEditFileReaderNs
{
constexpr qint64 kChunkBytes = 1 << 18;

QByteArray ByteOrderMark(int encoding)
{
    switch (encoding) {
    case KxEncUtf8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case KxEncUtf16LE:
        return QByteArray("\xFF\xFE", 2);
    case KxEncUtf16BE:
        return QByteArray("\xFE\xFF", 2);
    default:
        return QByteArray();
    }
}

QStringConverter::Encoding ConverterOf(int encoding)
{
    if (encoding == KxEncUtf16LE) return QStringConverter::Utf16LE;
    if (encoding == KxEncUtf16BE) return QStringConverter::Utf16BE;
    return QStringConverter::Utf8;
}

/// The length of the bytes that end in whole characters: an unfinished UTF-8 sequence (a lead byte and fewer
/// continuation bytes than it announces) or the first byte of a UTF-16 unit at the end is left out.
qsizetype CompleteLength(const QByteArray& bytes, int encoding)
{
    const qsizetype n = bytes.size();
    if (encoding != KxEncUtf8) return n - n % 2;
    for (qsizetype lead = n - 1; lead >= 0 && lead >= n - 3; --lead) {
        const auto byte = static_cast<unsigned char>(bytes[lead]);
        if ((byte & 0xC0) == 0x80) continue; // a continuation byte: its lead lies before it
        const qsizetype announced = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return byte < 0xF8 && lead + announced > n ? lead : n;
    }
    return n;
}
} // namespace KxEditFileReaderNs

KxEditFileReader::KxEditFileReader(int encoding)
    : m_encoding(encoding), m_decoder(KxEditFileReaderNs::ConverterOf(encoding),
                                      QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless)
{
    if (encoding == KxEncAnsi)
        m_codePage = kAnsiCodePage;
    else if (encoding == KxEncDos)
        m_codePage = kCodePageDos;
}

bool KxEditFileReader::Open(const QString& name)
{
    m_file.setFileName(name);
    if (!m_file.open(QIODevice::ReadOnly)) return false;
    m_size = m_file.size();
    SkipByteOrderMark();
    return true;
}

void KxEditFileReader::SkipByteOrderMark()
{
    const QByteArray mark = KxEditFileReaderNs::ByteOrderMark(m_encoding);
    if (mark.isEmpty()) return;
    const QByteArray start = m_file.peek(mark.size());
    m_hadBom = start == mark;
    if (m_hadBom) m_file.skip(mark.size());
}

std::int64_t KxEditFileReader::Read(char16_t* buffer, std::int64_t max)
{
    std::int64_t copied = 0;
    while (copied < max) {
        if (m_pos == m_used && !Fill()) break;
        const size_t n = std::min<size_t>(m_used - m_pos, static_cast<size_t>(max - copied));
        std::memcpy(buffer + copied, m_chars.data() + m_pos, n * sizeof(char16_t));
        m_pos += n;
        copied += static_cast<std::int64_t>(n);
    }
    return copied;
}

bool KxEditFileReader::Fill()
{
    m_pos = 0;
    m_used = 0;
    while (m_used == 0 && !m_atEnd) {
        const QByteArray bytes = m_file.read(KxEditFileReaderNs::kChunkBytes);
        m_atEnd = bytes.isEmpty();
        Decode(bytes);
    }
    return m_used > 0;
}

void KxEditFileReader::Decode(const QByteArray& bytes)
{
    if (m_encoding == KxEncMixed) return;
    if (m_codePage != 0) {
        m_chars.resize(static_cast<size_t>(bytes.size()));
        CodePage2Unicode(bytes.constData(), m_chars.data(), m_codePage, static_cast<int>(bytes.size()));
        m_used = static_cast<size_t>(bytes.size());
        return;
    }
    // A character cut by the end of the chunk is decoded with the next one: each call of the (stateless) decoder
    // sees whole characters but at the end of the file, where an unfinished one gives a replacement character as
    // it would in the middle of the text.
    QByteArray whole = m_carry + bytes;
    const qsizetype complete = m_atEnd ? whole.size() : KxEditFileReaderNs::CompleteLength(whole, m_encoding);
    m_carry = whole.mid(complete);
    whole.truncate(complete);
    m_chars.resize(static_cast<size_t>(whole.size()) + 1);
    QChar* begin = reinterpret_cast<QChar*>(m_chars.data());
    QChar* end = m_decoder.appendToBuffer(begin, whole);
    m_used = static_cast<size_t>(end - begin);
}
