#pragma once
// KxProfExchangeWriter: writes an exchange file record by record for the profile format writers. Overwriting
// writes into a temporary file beside the target that replaces it at Close only after a complete write; appending
// copies the old content into such a file first. A failed export thus leaves the old file byte for byte as it was.
// Records are written without trailing blanks, each ended by carriage return and line feed; the encoding is ANSI
// unless SetEncoding says otherwise (KxFile's codes: 0 ANSI, 1 UTF-8).

#include <QString>

#include <cstdint>
#include <memory>

class KxFeedback;
class KxFile;

class KxProfExchangeWriter
{
public:
    /// The KxFile open modes of the profile exports: overwrite (4) and append (5).
    static constexpr int kOverwrite = 4;
    static constexpr int kAppend = 5;

    explicit KxProfExchangeWriter(KxFeedback& feedback);
    /// An open file that was not closed is dropped: the target stays as it was.
    ~KxProfExchangeWriter();
    KxProfExchangeWriter(const KxProfExchangeWriter&) = delete;
    KxProfExchangeWriter& operator=(const KxProfExchangeWriter&) = delete;

    /// The encoding of the records (before Open); 0 ANSI (the start), 1 UTF-8 with byte-order mark.
    void SetEncoding(int encoding) { m_encoding = encoding; }
    /// Opens the path with the mode (any mode but kAppend overwrites); false when it cannot (the feedback is told,
    /// text 17006).
    bool Open(const QString& path, int openMode);
    /// Writes one record (trailing blanks dropped, keepBlanks: as given); false on a write error.
    bool Write(const QString& record, bool keepBlanks = false);
    /// Completes the file: true when everything written is in the target's place (else the feedback is told and
    /// the target is as it was).
    bool Close();
    /// Drops the file: the target stays as it was.
    void Abandon();
    std::int64_t WrittenRecords() const { return m_records; }

private:
    /// Drops the file and tells the feedback that the target could not be written; false.
    bool Refuse();

    KxFeedback& m_feedback;
    std::unique_ptr<KxFile> m_file;
    QString m_target;
    QString m_staging;
    int m_encoding = 0;
    std::int64_t m_records = 0;
    bool m_failed = false;
};
