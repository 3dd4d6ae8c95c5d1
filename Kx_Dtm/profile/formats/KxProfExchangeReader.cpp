// KxProfExchangeReader: line-by-line reading of a profile exchange file.

#include "profile/formats/KxProfExchangeReader.h"

#include "files/KxFile.h"
#include "profile/formats/KxProfExchange.h"

namespace kxprofexchangereader
{
/// KxFile: reading without questions; line end carriage return (line feed recognised), end-of-file character.
constexpr int kReadMode = 0;
constexpr char16_t kLineEnd = 13;
constexpr char16_t kEndOfFile = 26;
} // namespace kxprofexchangereader

KxProfExchangeReader::KxProfExchangeReader(KxFeedback& feedback) : m_feedback(feedback) {}

KxProfExchangeReader::~KxProfExchangeReader()
{
    Close();
}

bool KxProfExchangeReader::Open(const QString& path)
{
    using namespace kxprofexchangereader;
    Close();
    m_path = path;
    m_line = 0;
    auto file = std::make_unique<KxFile>();
    // The file becomes the member only after it has opened, so after a failure m_file stays null
    // and Next returns false.
    if (!file->Open(path, kReadMode, kLineEnd, kEndOfFile)) return false;
    m_file = std::move(file);
    return true;
}

bool KxProfExchangeReader::Next(QString& line, int width, bool pad)
{
    if (!m_file) return false;
    // The line number moves on only after a successful read. At the end of the file it still names
    // the last line read, which is the one Fail reports.
    if (m_file->Read(line, static_cast<std::uint64_t>(m_line + 1), 0) < 0) return false;
    ++m_line;
    if (line.size() > kMaxLineLength) line.truncate(kMaxLineLength);
    // With width 5, "abcdefg" becomes "abcde" either way, while "ab" gets three blanks with pad
    // and stays two characters long without it.
    if (width > 0) line = pad ? KxProfExchange::Padded(line, width) : line.left(width);
    return true;
}

bool KxProfExchangeReader::Fail(const QString& reason)
{
    KxProfExchange::ReportBadLine(m_feedback, m_path, m_line, reason);
    return false;
}

void KxProfExchangeReader::Close()
{
    if (m_file) m_file->Close(1);
    m_file.reset();
}
