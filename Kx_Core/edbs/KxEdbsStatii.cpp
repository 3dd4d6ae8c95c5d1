/*
 * Scans an EDBS file once, line by line, and gathers the statuses of its point records with
 * running sums, one sample and the data start column. Detect drives the pass and hands each parsed
 * entry to EdbsStatiiAdd, which finds the row through IndexOf or appends one. A change of the
 * start column applies from the current record on; earlier records are not read again.
 */
#include "edbs/KxEdbsStatii.h"

#include "edbs/KxEdbsFile.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace
{
constexpr unsigned kEdbsStatiiHelp = 6700;
constexpr unsigned kEdbsStatiiPicture = 1090;
constexpr int kEdbsStatiiSampleLength = 64;

void EdbsStatiiAdd(std::vector<KxEdbsStatii::Status>& table, const KxEdbsFile::Entry& entry, bool pair)
{
    if (entry.status <= 0)
        return;
    int index = KxEdbsStatii::IndexOf(table, entry.status);
    if (index < 0) {
        // A seventh status is dropped, while entries of the six listed ones still count because
        // the lookup comes first.
        if (table.size() >= KxEdbsStatii::kMaxStatuses)
            return;
        table.push_back({entry.status, 0.0, 0.0, 0});
        index = static_cast<int>(table.size()) - 1;
    }
    KxEdbsStatii::Status& status = table[static_cast<std::size_t>(index)];
    status.first += entry.first;
    // Heights leave the second sum at 0, so their MeanSecond is 0 as well.
    if (pair)
        status.second += entry.second;
    ++status.count;
}
} // namespace

int KxEdbsStatii::IndexOf(const std::vector<Status>& table, int status)
{
    const auto found =
        std::find_if(table.begin(), table.end(), [status](const Status& row) { return row.status == status; });
    return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}

KxEdbsStatii KxEdbsStatii::Detect(const QString& path, KxFeedback& feedback)
{
    KxEdbsStatii found;
    KxEdbsFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, 0))
        return found;
    bool asked = false;
    QString line;
    std::vector<KxEdbsFile::Entry> entries;
    // The qualified call takes KxFile's own line reading, past any override in KxEdbsFile; a
    // negative result ends the scan.
    for (std::uint64_t number = 1; file.KxFile::Read(line, number, 0) >= 0; ++number) {
        const QStringView record = QStringView(line).left(KxEdbsFile::kRecordLength);
        if (!KxEdbsFile::IsPointRecord(record))
            continue;
        int count = 0;
        if (!KxEdbsFile::ParsePositions(record, found.dataStart, count, entries)) {
            if (!asked && found.dataStart == kUsualStart) {
                asked = true;
                if (feedback.Ask(QStringLiteral("EDBS"), kEdbsStatiiHelp, kEdbsStatiiPicture, 0, kOtherStartText) == 1)
                    found.dataStart = kOtherStart;
            }
            // After a move to column 106 this second try still counts the record that raised the
            // question. With the start unchanged it fails again and the record is skipped.
            if (!KxEdbsFile::ParsePositions(record, found.dataStart, count, entries))
                continue;
        }
        for (const KxEdbsFile::Entry& entry : entries)
            EdbsStatiiAdd(found.positions, entry, true);
        // Both parses share the entries vector, so the positions must be added before this call.
        KxEdbsFile::ParseHeights(record, found.dataStart, count, entries);
        const int heightCount = static_cast<int>(entries.size());
        for (const KxEdbsFile::Entry& entry : entries)
            EdbsStatiiAdd(found.heights, entry, false);
        kxw::Trace(QStringLiteral("Edbs.DetectStatii: Line=%d HzCnt=%d VtCnt=%d"), static_cast<qint64>(number),
                   count, heightCount);
        if (found.sample.isEmpty() && count > 0)
            found.sample = record.left(kEdbsStatiiSampleLength).toString();
    }
    file.Close(1);
    return found;
}
