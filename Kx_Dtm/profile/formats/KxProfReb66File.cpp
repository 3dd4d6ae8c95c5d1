// KxProfReb66File: reading and writing cross sections as REB records of data type 066.

#include "profile/formats/KxProfReb66File.h"

#include "api/KxProfile.h"
#include "objects/KxObjectTypes.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "profile/formats/KxProfRebFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace kxprofreb66file
{
constexpr int kDataType = 66;
constexpr int kTypeLength = 2;
constexpr int kNameStart = 2;
constexpr int kNameLength = 5;
constexpr int kCodeStart = 7;
constexpr int kCodeLength = 2;
/// The previous offset before any point of a horizon was read.
constexpr double kNoOffset = -99999.99;
/// Two offsets closer than this are one, and the second is moved by a millimetre.
constexpr double kSameOffset = 1e-5;
constexpr double kMove = 0.001;
/// Two stations closer than this belong to one cross section.
constexpr double kSameStation = 5e-5;

/// The head of a record: type, name, code, station, record number.
const QString& Head()
{
    static const QString head = QStringLiteral("66     #############");
    return head;
}
const QString& PairPattern()
{
    static const QString pair(15, u'#');
    return pair;
}

/// The horizon code of the record: blank is 0; -1 when it is no code.
int ReadCode(const QString& line)
{
    if (KxProfExchange::IsBlank(line, kCodeStart, kCodeLength)) return 0;
    std::int64_t code = 0;
    if (!KxProfExchange::ReadInt(line, kCodeStart, kCodeLength, code) || code < 0 || code > KxProfReb66File::kLastCode)
        return -1;
    return static_cast<int>(code);
}

/// The alignment name as written: leading blanks dropped, cut to five characters.
QString NameField(const QString& name)
{
    qsizetype first = 0;
    while (first < name.size() && name[first] == u' ')
        ++first;
    return name.mid(first, kNameLength);
}
} // namespace kxprofreb66file

// ---- Pair columns ----------------------------------------------------------------------------------------------

bool KxProfReb66File::PairPresent(const QString& line, int pair)
{
    return KxProfRebFile::PairPresent(line, OffsetStart(pair), kOffsetLength, ElevationStart(pair), kElevationLength);
}

bool KxProfReb66File::ReadPair(const QString& line, int pair, double& offset, double& elevation)
{
    if (!KxProfExchange::ReadDouble(line, ReadOffsetStart(pair), kReadOffsetLength, offset) ||
        !KxProfExchange::ReadDouble(line, ElevationStart(pair), kElevationLength, elevation))
        return false;
    offset *= 0.001;
    elevation *= 0.001;
    return true;
}

bool KxProfReb66File::ReadStation(const QString& line, double& station)
{
    if (!KxProfExchange::ReadDouble(line, kStationStart, kStationLength, station)) return false;
    station *= 0.001;
    return true;
}

bool KxProfReb66File::AppendPair(QString& record, double offset, double elevation)
{
    std::int64_t offsetMm = 0;
    std::int64_t elevationMm = 0;
    if (!KxProfRebFile::Thousandths(offset, offsetMm) || !KxProfRebFile::Thousandths(elevation, elevationMm))
        return false;
    const int at = static_cast<int>(record.size());
    record += kxprofreb66file::PairPattern();
    // The offset is read from the last seven of its eight columns: one of eight characters (-1000 m, 10000 m) is
    // refused instead of being read back as another number.
    return KxProfExchange::PutInt(record, offsetMm, at, kOffsetLength) && record[at] == u' ' &&
           KxProfExchange::PutInt(record, elevationMm, at + kOffsetLength, kElevationLength);
}

bool KxProfReb66File::PutStationAndNumber(QString& record, double station, int number)
{
    std::int64_t stationMm = 0;
    return KxProfRebFile::Thousandths(station, stationMm) &&
           KxProfExchange::PutInt(record, stationMm, kStationStart, kStationLength) &&
           KxProfExchange::PutInt(record, number, kNumberStart, kNumberLength);
}

// ---- Reading ---------------------------------------------------------------------------------------------------

bool KxProfReb66File::CheckFile(const QString& path, std::vector<int>& codes) const
{
    using namespace kxprofreb66file;
    codes.clear();
    bool found = false;
    KxProfExchangeReader reader(m_feedback);
    if (reader.Open(path)) {
        QString line;
        while (reader.Next(line, KxProfRebFile::kWidth, false)) {
            if (KxProfRebFile::DataType(line, kTypeLength) != kDataType) continue;
            found = true;
            const int code = ReadCode(line);
            if (code >= 0 && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
        }
    }
    if (!found) KxProfExchange::ReportNoRecords(m_feedback, kNoRecordsText, path);
    return found;
}

KxProfReb66File::Result KxProfReb66File::Import(const QString& path, const std::vector<int>& chosenCodes, bool mirror,
                                                KxProfExchangeImport& import, bool add, double distance) const
{
    using namespace kxprofreb66file;
    std::array<bool, kLastCode + 1> chosen{};
    for (int code : chosenCodes) {
        if (code >= 0 && code <= kLastCode) chosen[static_cast<std::size_t>(code)] = true;
    }
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(path) || !import.Begin()) return kNotRead;
    std::array<std::optional<tag_OBJINFO>, kLastCode + 1> types;
    Result result = kRead;
    KxProfRebFile::Filing filing(import, add, distance);
    int previousCode = -1;
    double previousStation = 0.0;
    double previousOffset = kNoOffset;
    QString line;
    while (reader.Next(line, KxProfRebFile::kWidth, true)) {
        if (KxProfRebFile::DataType(line, kTypeLength) != kDataType) continue;
        const int code = ReadCode(line);
        if (code < 0) {
            reader.Fail(QStringLiteral("Die Kennziffer (Spalten 8-9) ist keine Zahl von 0 bis 99."));
            result = kStopped;
            break;
        }
        if (!chosen[static_cast<std::size_t>(code)]) continue;
        double station = 0.0;
        if (!ReadStation(line, station)) {
            reader.Fail(QStringLiteral("Die Station (Spalten 10-18) ist keine Zahl."));
            result = kStopped;
            break;
        }
        // Offsets are told apart within one horizon of one cross section only.
        if (code != previousCode || std::fabs(station - previousStation) > kSameStation) previousOffset = kNoOffset;
        previousCode = code;
        previousStation = station;
        std::optional<tag_OBJINFO>& type = types[static_cast<std::size_t>(code)];
        if (!type) {
            type.emplace();
            KxObjectTypes::GetHorizonCode(code, &*type, 1);
        }
        import.SetPointType(&*type);
        if (!ReadRecord(line, station, mirror, reader, filing, previousOffset)) {
            result = kStopped;
            break;
        }
    }
    reader.Close();
    filing.End();
    import.Finish();
    return result;
}

bool KxProfReb66File::ReadRecord(const QString& line, double station, bool mirror, KxProfExchangeReader& reader,
                                 KxProfRebFile::Filing& filing, double& previousOffset)
{
    using namespace kxprofreb66file;
    // The cross section is made with its first point: a record without points leaves no empty one behind.
    KxProfile* section = nullptr;
    for (int pair = 0; pair < kPairs; ++pair) {
        if (!PairPresent(line, pair)) continue;
        double offset = 0.0;
        double elevation = 0.0;
        if (!ReadPair(line, pair, offset, elevation))
            return reader.Fail(QStringLiteral("Abstand oder Höhe des %1. Punktes ist keine Zahl.").arg(pair + 1));
        if (!section) section = filing.Section(station);
        if (!section) return reader.Fail(QStringLiteral("Das Querprofil kann nicht angelegt werden."));
        if (std::fabs(offset - previousOffset) < kSameOffset) offset += kMove;
        previousOffset = offset;
        if (filing.AddPoint(mirror ? -offset : offset, elevation) < 0) break;
    }
    return true;
}

// ---- Writing ---------------------------------------------------------------------------------------------------

bool KxProfReb66File::MakeDa66Records(const KxProfile& section, int defaultCode, int mirror, QStringList& records)
{
    using namespace kxprofreb66file;
    // The complete points by horizon code, each code in profile order; points of Elling lines are left out.
    // Only the offsets and elevations are written: the points are read in place, their names left untouched.
    std::vector<std::pair<int, std::int64_t>> points;
    const std::int64_t count = section.GetPointCount();
    // A point's horizon follows from its object type alone: a run of points of one type takes it once.
    const KxObjectType* type = nullptr;
    int horizon = -1;
    for (std::int64_t k = 0; k < count; ++k) {
        const PTPROF& point = section.GetPoint(k);
        if (point.flags != 7) continue;
        if (horizon < 0 || point.objInfo.pObjType != type) {
            type = point.objInfo.pObjType;
            horizon = KxObjectTypes::GetHorizon(point.objInfo);
        }
        if (horizon >= 0 && horizon <= kLastCode) points.emplace_back(horizon, k);
    }
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString head = Head();
    KxProfExchange::PutText(head, kNameStart, kNameLength, NameField(section.GetAxisName()));
    const double station = section.GetStation();
    // Mirroring negates a cross section's offsets.
    const bool mirrored = mirror && section.GetType() == KxProfile::kCrossSection;
    for (std::size_t first = 0; first < points.size();) {
        const int code = points[first].first;
        std::size_t end = first;
        while (end < points.size() && points[end].first == code)
            ++end;
        int number = 0;
        for (std::size_t from = first; from < end; from += kPairs) {
            QString record = head;
            record.reserve(KxProfRebFile::kWidth);
            if (!KxProfExchange::PutInt(record, code == 0 ? defaultCode : code, kCodeStart, kCodeLength) ||
                !PutStationAndNumber(record, station, ++number))
                return false;
            for (std::size_t k = from; k < std::min(end, from + kPairs); ++k) {
                const PTPROF& point = section.GetPoint(points[k].second);
                if (!AppendPair(record, mirrored ? -point.offset : point.offset, point.elevation)) return false;
            }
            records.append(KxProfExchange::Trimmed(record));
        }
        first = end;
    }
    return true;
}

int KxProfReb66File::WriteDa66Profile(KxProfExchangeWriter& file, const KxProfile& section, int defaultCode, int mirror)
{
    QStringList records;
    return MakeDa66Records(section, defaultCode, mirror, records) && KxProfRebFile::WriteRecords(records, file) ? 1 : 0;
}

bool KxProfReb66File::Export(const KxProfilesFacade& profiles, const QString& path, int openMode, int defaultCode,
                             bool mirror, bool endRecord) const
{
    return KxProfRebFile::ExportSections(
        profiles, path, openMode,
        [defaultCode, mirror](KxProfile& section, QStringList& records) {
            return MakeDa66Records(section, defaultCode, mirror ? 1 : 0, records);
        },
        QStringLiteral("066"), endRecord, m_feedback);
}
