#pragma once
// KxEdbsStatii: what an EDBS file offers for the import sheet - the position and height statuses that occur among
// the examined entries of its point records (up to six of each, in the order found) with the sums of their values
// and their counts, the sample record (the first 64 characters of the first point record with position entries)
// and the data start column. The coordinate blocks normally start in column 110; when a record's prefix there does
// not read as 0, question 6706 is asked once and "Ja" moves the start to column 106 for the rest and the import.

#include <QString>
#include <vector>

class KxFeedback;

class KxEdbsStatii
{
public:
    /// Statuses kept of each kind.
    static constexpr std::size_t kMaxStatuses = 6;
    static constexpr int kUsualStart = 110;
    static constexpr int kOtherStart = 106;
    static constexpr unsigned kOtherStartText = 6706;

    /// A status found, the sums of its first and second values (a height has the second 0) and its entries.
    struct Status
    {
        int status = 0;
        double first = 0.0;
        double second = 0.0;
        int count = 0;

        double MeanFirst() const { return count > 0 ? first / count : 0.0; }
        double MeanSecond() const { return count > 0 ? second / count : 0.0; }
    };

    QString sample;
    std::vector<Status> positions;
    std::vector<Status> heights;
    int dataStart = kUsualStart;

    /// Scans the file; nothing found when it cannot be opened.
    static KxEdbsStatii Detect(const QString& path, KxFeedback& feedback);

    /// The index of the status in the table, -1 when it is not there.
    static int IndexOf(const std::vector<Status>& table, int status);
};
