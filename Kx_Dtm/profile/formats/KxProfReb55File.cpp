// KxProfReb55File: reading and writing cross sections as REB records of data type 055.

#include "profile/formats/KxProfReb55File.h"

#include "api/KxProfile.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "profile/formats/KxProfRebFile.h"

#include <cmath>

namespace kxprofreb55file
{
// Positions count from 0, so each start is one less than its column in the record layout. The last
// pair ends at 15 + 5 * 13 = 80, exactly the record width, so a change to one length moves
// everything behind it.
constexpr int kDataType = 55;
constexpr int kTypeLength = 3;
constexpr int kNumberStart = 3;
constexpr int kNumberLength = 2;
constexpr int kStationStart = 5;
constexpr int kStationLength = 10;
constexpr int kFirstPair = 15;
constexpr int kPairLength = 13;
constexpr int kOffsetLength = 6;
constexpr int kElevationLength = 7;
/// A point within this of the alignment belongs to both sides.
constexpr double kOnAxis = 1e-4;

/// The head of a record (type, record number, station) and the pattern of one pair.
const QString& Head()
{
    // The 15 characters must end where the first pair begins, because pairs are appended to the
    // head and not placed by position.
    static const QString head = QStringLiteral("055########.###");
    return head;
}
const QString& PairPattern()
{
    // Two fields without a gap: ###.## for the offset and ####.## for the elevation. A change here
    // must match the two field lengths.
    static const QString pair = QStringLiteral("###.######.##");
    return pair;
}

/// The records of one side: the points (offset without sign, elevation) five a record, numbered from sign.
bool SideRecords(const std::vector<const PTPROF*>& points, int sign, double station, QStringList& records)
{
    // Counting away from zero puts the side into the number: seven points on the left give record
    // -1 with five pairs and record -2 with two. The tenth record there would need -10, which is
    // wider than the two columns.
    int number = 0;
    for (std::size_t first = 0; first < points.size(); first += KxProfReb55File::kPairs) {
        number += sign;
        QString record = Head();
        if (!KxProfExchange::PutInt(record, number, kNumberStart, kNumberLength) ||
            !KxProfExchange::PutDouble(record, station, kStationStart, kStationLength))
            return false;
        const std::size_t end = std::min(points.size(), first + KxProfReb55File::kPairs);
        for (std::size_t k = first; k < end; ++k) {
            const int at = static_cast<int>(record.size());
            record += PairPattern();
            // The sign is dropped because the record number already carries the side.
            if (!KxProfExchange::PutDouble(record, std::fabs(points[k]->offset), at, kOffsetLength) ||
                !KxProfExchange::PutDouble(record, points[k]->elevation, at + kOffsetLength, kElevationLength))
                return false;
        }
        records.append(KxProfExchange::Trimmed(record));
    }
    return true;
}

bool IsComplete(const PTPROF& point)
{
    // An exact comparison: a point with any further bit set is left out as well.
    return point.flags == 7;
}
} // namespace kxprofreb55file

bool KxProfReb55File::CheckFile(const QString& path) const
{
    using namespace kxprofreb55file;
    if (KxProfRebFile::HasDataType(path, kDataType, kTypeLength, m_feedback)) return true;
    KxProfExchange::ReportNoRecords(m_feedback, kNoRecordsText, path);
    return false;
}

KxProfReb55File::Result KxProfReb55File::Import(const QString& path, KxProfExchangeImport& import, bool add,
                                                double distance) const
{
    using namespace kxprofreb55file;
    KxProfExchangeReader reader(m_feedback);
    // The order matters: the import is begun only once the file is open, and this early return
    // skips Finish.
    if (!reader.Open(path) || !import.Begin()) return kNotRead;
    Result result = kRead;
    KxProfRebFile::Filing filing(import, add, distance);
    QString line;
    while (reader.Next(line, kWidth, true)) {
        if (KxProfRebFile::DataType(line, kTypeLength) != kDataType) continue;
        if (!ReadRecord(line, reader, filing)) {
            result = kStopped;
            break;
        }
    }
    // Reached after a stop too, so the points filed before the bad line are still completed. The
    // filing works on the import and is therefore ended before Finish.
    reader.Close();
    filing.End();
    import.Finish();
    return result;
}

// False ends the whole import. Pairs of the same record filed before the bad one stay filed.
bool KxProfReb55File::ReadRecord(const QString& line, KxProfExchangeReader& reader, KxProfRebFile::Filing& filing)
{
    using namespace kxprofreb55file;
    std::int64_t number = 0;
    double station = 0.0;
    if (!KxProfExchange::ReadInt(line, kNumberStart, kNumberLength, number))
        return reader.Fail(QStringLiteral("Die Satznummer (Spalten 4-5) ist keine Zahl."));
    if (!KxProfExchange::ReadDouble(line, kStationStart, kStationLength, station))
        return reader.Fail(QStringLiteral("Die Station (Spalten 6-15) ist keine Zahl."));
    // The cross section is made with its first point: a record without points leaves no empty one behind.
    KxProfile* section = nullptr;
    for (int pair = 0; pair < kPairs; ++pair) {
        const int offsetAt = kFirstPair + pair * kPairLength;
        const int elevationAt = offsetAt + kOffsetLength;
        // A missing pair is skipped and does not end the record, so a gap in the middle loses no
        // later points.
        if (!KxProfRebFile::PairPresent(line, offsetAt, kOffsetLength, elevationAt, kElevationLength)) continue;
        double offset = 0.0;
        double elevation = 0.0;
        if (!KxProfExchange::ReadDouble(line, offsetAt, kOffsetLength, offset) ||
            !KxProfExchange::ReadDouble(line, elevationAt, kElevationLength, elevation))
            return reader.Fail(QStringLiteral("Abstand oder Höhe des %1. Punktes ist keine Zahl.").arg(pair + 1));
        // Only the sign of the record number counts; its sequence is not checked. An offset of
        // 3.50 in record -2 becomes -3.50, and record 0 counts as right.
        if (number < 0) offset = -offset;
        if (!section) section = filing.Section(station);
        if (!section) return reader.Fail(QStringLiteral("Das Querprofil kann nicht angelegt werden."));
        // A refused point drops the rest of this record only; the reading goes on with the next
        // line.
        if (filing.AddPoint(offset, elevation) < 0) break;
    }
    return true;
}

// Nothing is sorted here: the points are taken in stored order, backwards for the left side, so
// numbering outward relies on offsets that ascend. The lists hold addresses of the section's own
// points, which must not change until the records are built.
bool KxProfReb55File::MakeRecords(const KxProfile& section, QStringList& records)
{
    using namespace kxprofreb55file;
    std::vector<const PTPROF*> left;
    std::vector<const PTPROF*> right;
    std::int64_t leftCount = 0;
    std::int64_t rightCount = 0;
    const std::int64_t count = section.GetPointCount();
    for (std::int64_t k = 0; k < count; ++k) {
        const PTPROF& point = section.GetPoint(k);
        if (!IsComplete(point)) continue;
        // The counts only decide whether a side is written at all. Offsets -5, 0 and 4 give 0, -5
        // on the left and 0, 4 on the right; with 0 and 4 alone there is no left record, and a
        // section with points on the alignment only yields none.
        if (point.offset < -kOnAxis) ++leftCount;
        if (point.offset > kOnAxis) ++rightCount;
    }
    // Outward from the alignment on both sides; a point on it belongs to both.
    for (std::int64_t k = count - 1; leftCount > 0 && k >= 0; --k) {
        const PTPROF& point = section.GetPoint(k);
        if (IsComplete(point) && point.offset < kOnAxis) left.push_back(&point);
    }
    for (std::int64_t k = 0; rightCount > 0 && k < count; ++k) {
        const PTPROF& point = section.GetPoint(k);
        if (IsComplete(point) && point.offset > -kOnAxis) right.push_back(&point);
    }
    const double station = section.GetStation();
    return SideRecords(left, -1, station, records) && SideRecords(right, 1, station, records);
}

bool KxProfReb55File::WriteProfile(const KxProfile& section, KxProfExchangeWriter& file)
{
    // Collected in full before the first write, so a value that does not fit leaves no partial
    // section in the file.
    QStringList records;
    return MakeRecords(section, records) && KxProfRebFile::WriteRecords(records, file);
}

bool KxProfReb55File::Export(const KxProfilesFacade& profiles, const QString& path, int openMode) const
{
    // The false asks for no end record, a choice the 066 export leaves to its caller.
    return KxProfRebFile::ExportSections(
        profiles, path, openMode,
        [](KxProfile& section, QStringList& records) { return MakeRecords(section, records); }, QStringLiteral("055"),
        false, m_feedback);
}
