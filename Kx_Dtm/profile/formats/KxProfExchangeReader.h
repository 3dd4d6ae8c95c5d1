#pragma once
// KxProfExchangeReader: reads an exchange file line by line for the profile format readers (KxFile: line end
// carriage return or line feed, end-of-file character 26, the encoding from the byte-order mark, else ANSI).
// Line numbers count from 1; a reader that meets a line it cannot take stops with Fail, which tells the feedback
// the file, the line and the reason (KxProfExchange::ReportBadLine).

#include <QString>

#include <cstdint>
#include <memory>

class KxFeedback;
class KxFile;

class KxProfExchangeReader
{
public:
    /// The longest line a reader takes; longer lines are cut there (no format has lines near it).
    static constexpr int kMaxLineLength = 4096;

    explicit KxProfExchangeReader(KxFeedback& feedback);
    ~KxProfExchangeReader();
    KxProfExchangeReader(const KxProfExchangeReader&) = delete;
    KxProfExchangeReader& operator=(const KxProfExchangeReader&) = delete;

    /// Opens the file for reading (no message of its own when it cannot be opened); false then.
    bool Open(const QString& path);
    /// The next line: width > 0 cuts it to the width and, with pad, fills it up with blanks to the width;
    /// width <= 0 takes it whole (up to kMaxLineLength). False at the end of the file.
    bool Next(QString& line, int width = 0, bool pad = false);
    /// The number of the line read last (0 before the first).
    std::int64_t LineNumber() const { return m_line; }
    const QString& Path() const { return m_path; }
    /// Reports the line read last as not readable for the reason; false, for `return reader.Fail(...)`.
    bool Fail(const QString& reason);
    void Close();
    KxFeedback& Feedback() const { return m_feedback; }

private:
    KxFeedback& m_feedback;
    std::unique_ptr<KxFile> m_file;
    QString m_path;
    std::int64_t m_line = 0;
};
