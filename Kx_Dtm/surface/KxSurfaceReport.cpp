// The pavement-book list: the book and its lanes, then tables of widths, offsets, crossfalls and heights by station,
// nine columns a table, from the outermost left lane through the alignment to the outermost right one.

#include "surface/KxSurface.h"

#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Both texts are fetched again by id through LoadString: one marks the row that carries the
// gradient, the other heads the alignment column.
KXW_REGISTER_RESOURCES(KxSurfaceReport)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxSurface::kWithGradientText, QStringLiteral("mit Gradiente"));
    r.AddString(module, KxSurface::kAxisColumnText, QStringLiteral("Achse"));
}

namespace kxsurfacereport
{
constexpr int kColumns = 9;
/// Stations closer than this (m) are one row; a point lies at a row's station within kAtPoint.
constexpr double kSameStation = 0.00005;
// Ten times kSameStation, so a point whose station was merged into a neighbouring row still counts
// as lying on that row.
constexpr double kAtPoint = 0.0005;

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Numbers a key by its column, counted from 1: Key("WIDTH", 3) gives "WIDTH3".
QString Key(const char* name, int column)
{
    return QString::fromLatin1(name) + QString::number(column);
}

/// The values of one column at one station, in the order of the keys.
struct Column
{
    QString width, wrad, offset, cfall, unit, crad, height;
};
} // namespace kxsurfacereport

// Returns 1 when all lists went out, 0 when a template doesn't load or no lane has a point. Lists
// already put out by then aren't taken back. With stations the tables hold values at those
// stations; with null they hold the lanes' own points.
int KxSurface::Report(KxReports& reports, const KxDoubleArray* stations) const
{
    using namespace kxsurfacereport;
    if (!reports.LoadTemplate(QStringLiteral("Profile.ListSurface1"), 1)) return 0;
    // Null here means that no lane carries the gradient; the alignment row between the two sides
    // then gets the gradient text instead.
    const KxLane* vtLane = GetLane(GetVtIndex(1));
    reports.SetListValue(QStringLiteral("$AXIS"), m_axisName);
    reports.SetListValue(QStringLiteral("$AXISDESC"), GetAxisDesc());
    reports.SetListValue(QStringLiteral("$VTLANE"), GetLaneDescription(vtLane, 1));
    reports.OutputList(1);
    const QString withGradient = kxw::LoadString(kWithGradientText);
    // Shared by both calls of listSide, so the numbering runs on from left to right. Still zero
    // after both, it shows that there is nothing to tabulate.
    int number = 0;
    // The template is loaded at the first lane that has points, so a side without such lanes puts
    // out nothing and still returns true. Only a failed load gives false.
    const auto listSide = [&](const std::vector<const KxLane*>& lanes, const QString& name) {
        bool loaded = false;
        for (const KxLane* lane : lanes) {
            if (lane->GetPointCount() == 0) continue;
            if (!loaded && !reports.LoadTemplate(name, 0)) return false;
            loaded = true;
            reports.SetListValue(QStringLiteral("NO"), std::int64_t(++number));
            reports.SetListValue(QStringLiteral("$LANE"), lane->GetCode(1));
            reports.SetListValue(QStringLiteral("$NAME"), lane->GetName());
            reports.SetListValue(QStringLiteral("$TYPE"), lane->GetTypeDescription());
            reports.SetListValue(QStringLiteral("$VTALIGN"), lane == vtLane ? withGradient : QString());
        }
        if (loaded) reports.OutputList(1);
        return true;
    };
    std::vector<const KxLane*> left, right, columns;
    // Each side is stored from the alignment outward; reading the left side backwards puts its
    // outermost lane first, as the columns need.
    for (auto lane = m_left.rbegin(); lane != m_left.rend(); ++lane)
        left.push_back(lane->get());
    for (const auto& lane : m_right)
        right.push_back(lane.get());
    if (!listSide(left, QStringLiteral("Profile.ListSurface2"))) return 0;
    if (!reports.LoadTemplate(QStringLiteral("Profile.ListSurface3"), 0)) return 0;
    reports.SetListValue(QStringLiteral("$VTALIGN"), vtLane ? QString() : withGradient);
    reports.OutputList(1);
    if (!listSide(right, QStringLiteral("Profile.ListSurface4"))) return 0;
    if (number == 0) return 0;
    for (const KxLane* lane : left)
        if (lane->GetPointCount() > 0) columns.push_back(lane);
    // The null entry stands for the alignment. ReportLanes tells it from a lane by that alone, so
    // it must stay between the two sides.
    columns.push_back(nullptr);
    for (const KxLane* lane : right)
        if (lane->GetPointCount() > 0) columns.push_back(lane);
    // Cuts the columns into tables: 12 columns give one block with entries 0 to 8 and one with 9
    // to 11. The min keeps the end of the last block inside the vector.
    for (size_t from = 0; from < columns.size(); from += kColumns) {
        const std::vector<const KxLane*> block(columns.begin() + static_cast<std::ptrdiff_t>(from),
                                               columns.begin() + static_cast<std::ptrdiff_t>(
                                                                     std::min(columns.size(), from + kColumns)));
        if (!ReportLanes(reports, block, stations)) return 0;
    }
    return 1;
}

// Prints one table for at most kColumns lanes, where a null lane is the alignment. Report calls it
// once per block and stops at the first 0.
int KxSurface::ReportLanes(KxReports& reports, const std::vector<const KxLane*>& lanes,
                           const KxDoubleArray* stations) const
{
    using namespace kxsurfacereport;
    std::vector<double> rows;
    if (stations) {
        // Chosen stations are taken as they come, neither sorted nor merged, so the rows follow
        // the caller's order.
        for (const double station : *stations)
            rows.push_back(station);
    } else {
        for (const KxLane* lane : lanes)
            for (int i = 0; lane && i < lane->GetPointCount(); ++i)
                rows.push_back(lane->GetPoint(i).station);
        std::sort(rows.begin(), rows.end());
        // Needs the sorted order. Each station is compared with the last one kept: of 10.00000,
        // 10.00004 and 10.00008 the middle one goes, the third stays as it is 0.00008 past the
        // first.
        rows.erase(std::unique(rows.begin(), rows.end(),
                               [](double a, double b) { return std::fabs(a - b) <= kSameStation; }),
                   rows.end());
    }
    // An empty block is a success, so that Report goes on. It occurs without chosen stations when
    // nine left lanes fill the first block and the alignment stands alone in the second.
    if (rows.empty()) return 1;
    if (!reports.LoadTemplate(QStringLiteral("Profile.ListSurface5"), 0)) return 0;
    const int count = std::min(static_cast<int>(lanes.size()), kColumns);
    for (int n = 1; n <= kColumns; ++n) {
        const KxLane* lane = n <= count ? lanes[static_cast<size_t>(n - 1)] : nullptr;
        // Columns past the block get an empty heading: with four entries, 5 to 9 are blank.
        reports.SetListValue(Key("$LANE", n), n > count ? QString() : lane ? lane->GetCode(0)
                                                                            : kxw::LoadString(kAxisColumnText));
    }
    const KxAxis* axis = GetAxis();
    for (size_t r = 0; r < rows.size(); ++r) {
        const double v = rows[r];
        reports.SetListValue(QStringLiteral("STAT"), v);
        // Distance to the next row; the last row has none and stays blank.
        reports.SetListValue(QStringLiteral("SDIFF"), r + 1 < rows.size() ? Fixed(rows[r + 1] - v, 4) : QString());
        double elevation = 0.0;
        const bool hasElevation = axis && axis->GetElevation(v, &elevation) == 1;
        for (int n = 1; n <= kColumns; ++n) {
            Column c;
            const KxLane* lane = n <= count ? lanes[static_cast<size_t>(n - 1)] : nullptr;
            const int index = lane ? GetLaneIndex(lane) : 0;
            const double edge = lane ? GetOffset(v, index, 0) : 0.0;
            double rise = 0.0;
            const bool height = n <= count && hasElevation && GetRise(v, edge, rise, 0.0, 1, 0);
            // The alignment has no width and lies at offset zero, so it gets fixed texts; its
            // height is still worked out.
            if (n <= count && !lane) {
                c.width = c.offset = QStringLiteral("0.0");
            } else if (lane && stations) {
                // At chosen stations the lane is evaluated wherever the row lies, so no point is
                // needed there. The rounding cells stay empty.
                c.width = Fixed(lane->GetWidth(v, 0, 0), 5);
                c.offset = Fixed(std::fabs(edge), 5);
                c.cfall = Fixed(lane->GetCrossfall(v, 1, 0), 6);
                c.unit = lane->GetTypeUnit();
            } else if (lane) {
                // The index alone doesn't prove that the point lies on this row, so its station is
                // checked too. Otherwise the values of a point elsewhere on the lane would be
                // printed here.
                const int at = lane->GetPointIndex(v);
                const PTSURF* point = at >= 0 && std::fabs(lane->GetPoint(at).station - v) <= kAtPoint
                                          ? &lane->GetPoint(at)
                                          : nullptr;
                // The flags tell which values the point carries. A point with a crossfall but no
                // width leaves the width cell empty, while any flag is enough for the offset.
                if (point && (point->flags & KxLane::kWidth)) c.width = Fixed(point->width, 5);
                if (point && point->widthRounding > 0.0) c.wrad = Fixed(point->widthRounding, 3);
                if (point && point->flags) c.offset = Fixed(std::fabs(GetOffset(v, index, 1)), 5);
                if (point && (point->flags & KxLane::kCrossfall)) {
                    c.cfall = Fixed(point->crossfall, 6);
                    c.unit = lane->GetTypeUnit();
                }
                if (point && point->crossfallRounding > 0.0) c.crad = Fixed(point->crossfallRounding, 3);
            }
            // Doesn't depend on a point: in both modes the height is the axis elevation plus the
            // rise at the lane's edge, blank if either can't be had.
            if (height) c.height = Fixed(elevation + rise, 6);
            // All seven keys are set in each column, empty ones too, so that no cell is left to
            // the value of the row before.
            reports.SetListValue(Key("WIDTH", n), c.width);
            reports.SetListValue(Key("WRAD", n), c.wrad);
            reports.SetListValue(Key("OFFSET", n), c.offset);
            reports.SetListValue(Key("CFALL", n), c.cfall);
            reports.SetListValue(Key("$UNIT", n), c.unit);
            reports.SetListValue(Key("CRAD", n), c.crad);
            reports.SetListValue(Key("HEIGHT", n), c.height);
        }
    }
    reports.OutputList(1);
    return 1;
}
