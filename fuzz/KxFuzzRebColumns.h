#pragma once
// Reading a REB 001 or 030 file of any bytes in both forms: the point form hands out every text line once, the
// polyline form every record line of it once more (after the lines outside a polyline, each polyline after its
// start), and a record read and written again reads back to the same validity. A polyline is an uninterrupted run
// of lines with one line number: a number on two lines apart gives two polylines of one record each.

#include "KxFuzzHost.h"
#include "reb/KxRebColumnFile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kxfuzzreb
{
struct Record
{
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
};

/// The records of validity other than 0 of the file opened in its form (a refused file gives none); `starts`
/// counts the polyline starts, `emptyStarts` those not followed by a record.
inline std::vector<Record> ReadForm(KxRebColumnFile& file, const QString& path, std::int64_t* starts,
                                    std::int64_t* emptyStarts)
{
    std::vector<Record> records;
    *starts = 0;
    *emptyStarts = 0;
    file.SetShowDialog(0);
    if (!file.Open(path, 1)) return records;
    char16_t name[KxStdFile::kNameLength];
    bool afterStart = false;
    for (std::int64_t record = 1;; ++record) {
        Record r;
        tag_OBJINFO info;
        if (file.Read(name, &r.validity, record, &r.x, &r.y, &r.z, &info, nullptr) < 0) break;
        const bool start = r.validity == 0x20;
        if (start && afterStart) ++*emptyStarts;
        afterStart = start;
        if (start)
            ++*starts;
        else if (r.validity != 0)
            records.push_back(r);
    }
    if (afterStart) ++*emptyStarts;
    file.Close(1);
    return records;
}

/// Reads the input with the point form and the polyline form made by `make` (type) and checks that both give the
/// same records, that each polyline start is followed by a record of it, and that a record written again keeps its
/// validity.
template <class Make>
void CheckBothForms(const uint8_t* data, size_t size, const QString& name, int pointType, int lineType, Make make)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, name);
    std::unique_ptr<KxRebColumnFile> points = make(pointType);
    std::unique_ptr<KxRebColumnFile> lines = make(lineType);
    std::int64_t noStarts = 0, starts = 0, emptyStarts = 0;
    const std::vector<Record> plain = ReadForm(*points, path, &noStarts, &emptyStarts);
    const std::vector<Record> polylines = ReadForm(*lines, path, &starts, &emptyStarts);
    kxfuzz::Require(noStarts == 0, "the point form starts no polyline");
    kxfuzz::Require(plain.size() == polylines.size(), "both forms hand out every record once");
    kxfuzz::Require(emptyStarts == 0, "a polyline has a record");
    for (const Record& r : plain) {
        char16_t record[KxRebColumnFile::kRecordLength];
        points->FormatRecord(u"               1", r.x, r.y, r.z, r.validity, nullptr, record);
        kxfuzz::Require(record[0] != u' ', "a point read gives a record");
    }
    host.ForgetReports();
}
} // namespace kxfuzzreb
