// The pavement book from a REB pair: data type 022 gives the crossfalls of the lanes by station, 023 their widths
// and the heights of kerbs at their outer edges. Fixed columns: type 1-3, side factor 4-5 (+1 right, -1 left),
// station 6-15, then 15 blocks of 12 columns, one per lane outward (022: crossfall in the first 6; 023: width in
// the first 6, kerb height in the last 6).

#include "surface/KxSurface.h"

#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>

#include <array>
#include <map>
#include <optional>
#include <set>

KXW_REGISTER_RESOURCES(KxSurfaceReb)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxSurface::kRebSideSkipped,
                QString::fromUtf8("REB-Deckenbuch: %d Datensätze mit einem Seitenfaktor außer +1 und -1 wurden "
                                  "übergangen (%s)."));
}

namespace kxsurfacereb
{
constexpr int kRead = 1;
constexpr int kLineWidth = 200;
constexpr int kBlocks = 15;
constexpr int kBlockWidth = 12;
constexpr int kFieldWidth = 6;
constexpr int kFirstBlock = 15;  // 0-based column of block 1
constexpr unsigned kNotImplementedText = 1003;
constexpr unsigned kNotImplementedPicture = 1065;
const QString kModule = QStringLiteral("Surface");

/// One record: its side (+1, -1), station and the two fields of every block.
struct RebRecord
{
    int side = 0;
    double station = 0.0;
    std::array<std::optional<double>, kBlocks> first;
    std::array<std::optional<double>, kBlocks> second;
};

std::optional<double> Field(const QString& line, int column)
{
    const QString text = line.mid(column, kFieldWidth).trimmed();
    if (text.isEmpty()) return std::nullopt;
    return GetDouble(text);
}

/// The records of the data type in the file; false when it cannot be read. Records of another side factor are
/// counted into skipped.
bool ReadRecords(const QString& path, const QString& type, std::vector<RebRecord>& records, int& skipped,
                 KxFeedback& feedback)
{
    if (!QFileInfo(path).isFile()) return false;
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, kRead)) return false;
    QString line;
    for (std::uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n) {
        if (!line.startsWith(type)) continue;
        const QString padded = line.leftJustified(kLineWidth, u' ');
        RebRecord record;
        record.side = static_cast<int>(GetInt(padded.mid(3, 2).trimmed()));
        if (record.side != 1 && record.side != -1) {
            ++skipped;
            continue;
        }
        record.station = GetDouble(padded.mid(5, 10).trimmed());
        for (int k = 0; k < kBlocks; ++k) {
            const int column = kFirstBlock + kBlockWidth * k;
            record.first[static_cast<size_t>(k)] = Field(padded, column);
            record.second[static_cast<size_t>(k)] = Field(padded, column + kFieldWidth);
        }
        records.push_back(record);
    }
    file.Close(1);
    return true;
}

/// The lane numbers (1, 2, ...) noted on each side: [0] left, [1] right.
using Numbers = std::array<std::set<int>, 2>;

void Note(Numbers& numbers, const std::vector<RebRecord>& records, bool second)
{
    for (const RebRecord& record : records)
        for (int k = 0; k < kBlocks; ++k)
            if ((second ? record.second : record.first)[static_cast<size_t>(k)])
                numbers[record.side > 0 ? 1 : 0].insert(k + 1);
}
} // namespace kxsurfacereb

int KxSurface::LoadREB(const QString& fileName, KxFeedback& feedback)
{
    using namespace kxsurfacereb;
    const QFileInfo chosen(fileName);
    const QString stem = chosen.path() + u'/' + chosen.completeBaseName() + u'.' + chosen.suffix().left(1);
    std::vector<RebRecord> crossfalls, widths;
    int skipped = 0;
    if (!ReadRecords(stem + QStringLiteral("22"), QStringLiteral("022"), crossfalls, skipped, feedback) ||
        !ReadRecords(stem + QStringLiteral("23"), QStringLiteral("023"), widths, skipped, feedback))
        return 0;
    if (skipped > 0) feedback.Note(kModule, kxw::Format(kxw::LoadString(kRebSideSkipped), skipped, fileName));
    // A pair without pavement records would leave the book without lanes.
    if (crossfalls.empty() && widths.empty()) return 0;

    Numbers lanes, kerbs;
    Note(lanes, crossfalls, false);
    Note(lanes, widths, false);
    Note(kerbs, widths, true);
    DeleteLanes();
    for (const int side : {-1, 1})
        for (int k = 1; lanes[side > 0 ? 1 : 0].count(k); ++k)
            InsertLane(std::make_unique<KxLane>(this, side * k));

    for (const RebRecord& record : crossfalls)
        for (int k = 0; k < kBlocks; ++k)
            if (const auto& c = record.first[static_cast<size_t>(k)])
                if (KxLane* lane = GetLane(record.side * (k + 1), 0))
                    lane->AddPoint(0.0, record.station, *c, KxLane::kStation | KxLane::kCrossfall, 0.0, 0.0);
    for (const RebRecord& record : widths)
        for (int k = 0; k < kBlocks; ++k) {
            const auto& w = record.first[static_cast<size_t>(k)];
            KxLane* lane = w ? GetLane(record.side * (k + 1), 0) : nullptr;
            if (!lane) continue;
            const int at = lane->GetPointIndex(record.station);
            if (at < 0) {
                lane->AddPoint(*w, record.station, 0.0, KxLane::kStation | KxLane::kWidth, 0.0, 0.0);
                continue;
            }
            const PTSURF point = lane->GetPoint(at);
            lane->RemovePoint(at);
            lane->AddPoint(*w, point.station, point.crossfall, point.flags | KxLane::kWidth, point.widthRounding,
                           point.crossfallRounding);
        }

    // Each kerb stands directly behind the lane it belongs to, after the kerbs placed before it on its side.
    std::map<int, int> kerbOf;
    for (const int side : {-1, 1}) {
        const int created = side > 0 ? GetRlaneCount() : GetLlaneCount();
        int placed = 0;
        for (const int k : kerbs[side > 0 ? 1 : 0]) {
            if (k > created) break;
            const int index = side * (k + 1 + placed++);
            auto kerb = std::make_unique<KxLane>(this, index);
            kerb->SetType(KxLane::kKerb);
            InsertLane(std::move(kerb));
            kerbOf[side * k] = index;
        }
    }
    for (const RebRecord& record : widths)
        for (int k = 0; k < kBlocks; ++k) {
            const auto& h = record.second[static_cast<size_t>(k)];
            const auto kerb = kerbOf.find(record.side * (k + 1));
            if (!h || kerb == kerbOf.end()) continue;
            GetLane(kerb->second, 0)->AddPoint(0.001, record.station, *h,
                                              KxLane::kWidth | KxLane::kStation | KxLane::kCrossfall, 0.0, 0.0);
        }
    return 1;
}

int KxSurface::SaveREB(const QString& /*fileName*/, KxFeedback& feedback) const
{
    using namespace kxsurfacereb;
    feedback.Ask(kModule, 0, kNotImplementedPicture, 0, kNotImplementedText);
    return 1;
}
