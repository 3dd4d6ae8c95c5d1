#include "surface/KxLaneTable.h"

#include "axis/KxAxisTexts.h"
#include "surface/KxLane.h"
#include "utilities/KxArrays.h"
#include "utilities/KxIndexSort.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace kxlanetable
{
/// Widths (m) below this carry no height difference: the crossfall is the smallest one.
constexpr double kNoWidth = 0.00001;
/// Written decimals of the units: percent, the ratio's run, tangent and height difference.
constexpr int kPercentDecimals = 8;
constexpr int kRatioDecimals = 8;
constexpr int kTangentDecimals = 6;
constexpr int kHeightDecimals = 6;
/// FormatDouble's trim: trailing zeros and a point left at the end go.
constexpr int kTrim = 1;

double Number(const QString& text)
{
    return GetDouble(text.trimmed(), 0, 0, 1);
}

/// A point row read: its numbers, percent crossfall for a normal lane.
struct Row
{
    double station = 0.0;
    double width = 0.0;
    double crossfall = 0.0;
    double widthRounding = 0.0;
    double crossfallRounding = 0.0;
    unsigned flags = 0;
};
} // namespace kxlanetable

std::optional<double> KxLaneTable::ToPercent(const QString& text, int unit, double width)
{
    using namespace kxlanetable;
    switch (unit) {
    case kRatio: {
        const qsizetype k = text.indexOf(u':');
        const double run = Number(k >= 0 ? text.mid(k + 1) : text);
        const double rise = k >= 1 ? Number(text.left(k)) : 1.0;
        if (run == 0.0) return std::nullopt;
        return rise * 100.0 / run;
    }
    case kTangent: return Number(text) * 100.0;
    case kHeight: return std::fabs(width) > kNoWidth ? Number(text) * 100.0 / width : kSmallestPercent;
    default: return Number(text);
    }
}

std::optional<QString> KxLaneTable::ConvertCrossfall(const QString& text, int from, int to, double width)
{
    using namespace kxlanetable;
    if (from == to || text.trimmed().isEmpty()) return text;
    const std::optional<double> percent = ToPercent(text, from, width);
    if (!percent) return std::nullopt;
    const double p = *percent;
    switch (to) {
    case kRatio: {
        const double slope = std::fabs(p) < kSmallestPercent ? kSmallestPercent : p;
        return QStringLiteral("1 :") + FormatDouble(100.0 / slope, kRatioDecimals, 0, kTrim);
    }
    case kTangent: return FormatDouble(p / 100.0, kTangentDecimals, 0, kTrim);
    case kHeight: return FormatDouble(p / 100.0 * width, kHeightDecimals, 0, kTrim);
    default: return FormatDouble(p, kPercentDecimals, 0, kTrim);
    }
}

QStringList KxLaneTable::Columns(const QString& row, QChar separator)
{
    QStringList columns = row.split(separator);
    while (columns.size() < kColumns)
        columns << QString();
    return columns;
}

bool KxLaneTable::IsPointRow(const QStringList& columns, bool strict)
{
    const auto has = [&columns](int column) {
        return column < columns.size() && !columns[column].trimmed().isEmpty();
    };
    if (!has(kStation)) return false;
    return strict ? has(kWidth) && has(kCrossfall) : has(kWidth) || has(kCrossfall);
}

unsigned KxLaneTable::Flags(const QStringList& columns)
{
    unsigned flags = KxLane::kStation;
    if (columns.size() > kWidth && !columns[kWidth].trimmed().isEmpty()) flags |= KxLane::kWidth;
    if (columns.size() > kCrossfall && !columns[kCrossfall].trimmed().isEmpty()) flags |= KxLane::kCrossfall;
    return flags;
}

std::unique_ptr<KxLane> KxLaneTable::ReadLane(const KxLane& model, const QStringList& rows, QChar separator,
                                              int entryUnit, KxDoubleArray* widthTangents,
                                              KxDoubleArray* crossfallTangents)
{
    using namespace kxlanetable;
    const bool normal = model.GetType() == KxLane::kNormal;
    std::vector<Row> points;
    points.reserve(static_cast<size_t>(rows.size()));
    for (const QString& text : rows) {
        const QStringList c = Columns(text, separator);
        if (!IsPointRow(c, false)) continue;
        Row row;
        row.station = KxAxisTexts::ReadStation(c[kStation].trimmed());
        row.width = Number(c[kWidth]);
        row.crossfall = Number(c[kCrossfall]);
        if (normal && !c[kCrossfall].trimmed().isEmpty())
            row.crossfall = ToPercent(c[kCrossfall], entryUnit, row.width).value_or(0.0);
        row.widthRounding = Number(c[kWidthRounding]);
        row.crossfallRounding = Number(c[kCrossfallRounding]);
        row.flags = Flags(c);
        points.push_back(row);
    }
    if (points.size() < 2) return nullptr;
    // Equal stations keep their table order, as the sorted insertion of the rows did.
    std::stable_sort(points.begin(), points.end(), [](const Row& a, const Row& b) { return a.station < b.station; });
    auto lane = KxLane::Copy(model, nullptr, 0);
    lane->RemoveAll();
    if (widthTangents) widthTangents->RemoveAll();
    if (crossfallTangents) crossfallTangents->RemoveAll();
    for (const Row& row : points) {
        if (widthTangents) widthTangents->Add(row.widthRounding);
        if (crossfallTangents) crossfallTangents->Add(row.crossfallRounding);
        if (lane->AddPoint(row.width, row.station, row.crossfall, row.flags, row.widthRounding,
                           row.crossfallRounding) < 0)
            break;
    }
    return lane;
}

/// The positions of the rows in ascending order of their stations, rows of one station in their order (a stable
/// sort that is linear in the rows: captured polylines bring many), and the stations in that order, so that the
/// merge compares numbers side by side instead of reaching into the rows.
std::vector<int64_t> KxLaneTable::StationOrder(const std::vector<StationRow>& rows, std::vector<double>& sorted)
{
    std::vector<double> stations(rows.size());
    std::transform(rows.begin(), rows.end(), stations.begin(), [](const StationRow& row) { return row.station; });
    std::vector<int64_t> order(rows.size());
    SortDI(stations.data(), order.data(), int64_t(rows.size()));
    sorted.resize(rows.size());
    std::transform(order.begin(), order.end(), sorted.begin(), [&stations](int64_t at) { return stations[size_t(at)]; });
    return order;
}

std::vector<KxLaneTable::StationRow> KxLaneTable::MergeRows(std::vector<StationRow> picked,
                                                            std::vector<StationRow> table, int& added, int& replaced)
{
    // Positions and stations only until the end, where each row is moved once into its place.
    // Rows of one station keep their order: the first picked one stays.
    std::vector<double> pickedStations, tableStations;
    const std::vector<int64_t> pickedOrder = StationOrder(picked, pickedStations);
    std::vector<int64_t> kept;
    std::vector<double> keptStations;
    kept.reserve(picked.size());
    keptStations.reserve(picked.size());
    for (size_t k = 0; k < pickedOrder.size(); ++k)
        if (kept.empty() || pickedStations[k] - keptStations.back() >= kSameStation) {
            kept.push_back(pickedOrder[k]);
            keptStations.push_back(pickedStations[k]);
        }
    added = static_cast<int>(kept.size());
    // The table's rows come in ascending stations, so the first kept station that may be near one only moves on.
    replaced = 0;
    std::vector<int64_t> others;
    std::vector<double> otherStations;
    others.reserve(table.size());
    otherStations.reserve(table.size());
    const std::vector<int64_t> tableOrder = StationOrder(table, tableStations);
    size_t near = 0;
    for (size_t k = 0; k < tableOrder.size(); ++k) {
        const double station = tableStations[k];
        while (near < keptStations.size() && keptStations[near] < station - kSameStation + 1e-12)
            ++near;
        if (near < keptStations.size() && keptStations[near] - station < kSameStation) {
            ++replaced;
        } else {
            others.push_back(tableOrder[k]);
            otherStations.push_back(station);
        }
    }
    std::vector<StationRow> merged;
    merged.reserve(kept.size() + others.size());
    // A table row goes behind picked rows of its station, as a sorted insertion after them places it.
    size_t nextKept = 0, nextOther = 0;
    while (nextKept < kept.size() || nextOther < others.size()) {
        const bool tableFirst = nextKept == kept.size()
            || (nextOther < others.size() && otherStations[nextOther] < keptStations[nextKept]);
        merged.push_back(tableFirst ? std::move(table[size_t(others[nextOther++])])
                                    : std::move(picked[size_t(kept[nextKept++])]));
    }
    return merged;
}
