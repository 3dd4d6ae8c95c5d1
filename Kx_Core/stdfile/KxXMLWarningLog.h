#pragma once
// KxXMLWarningLog: the warnings the XML readers write to their error reports (sender "XMLRead"), and a record of
// them. While a log lives, every warning that a reader of its thread writes is also kept in it (in every log alive,
// the innermost and those around it). A caller that keeps what a reading gave instead of reading the same file once
// more writes the reading's warnings again with Replay, so that the error report reads as if it had read again.

#include <QString>

#include <vector>

class KxReports;

class KxXMLWarningLog
{
public:
    /// One warning as written: the report writer it went to and its text.
    struct Entry
    {
        KxReports* reports = nullptr;
        QString text;
    };

    KxXMLWarningLog();
    ~KxXMLWarningLog();
    KxXMLWarningLog(const KxXMLWarningLog&) = delete;
    KxXMLWarningLog& operator=(const KxXMLWarningLog&) = delete;

    /// The warnings kept so far, in the order they were written; the log starts empty again.
    std::vector<Entry> Take();

    /// Writes the warning to `reports` (nothing without one) and keeps it in the logs alive.
    static void Write(KxReports* reports, const QString& text);
    /// Writes the warnings again, in their order.
    static void Replay(const std::vector<Entry>& warnings);

private:
    std::vector<Entry> m_entries;
    KxXMLWarningLog* m_outer = nullptr;
};
