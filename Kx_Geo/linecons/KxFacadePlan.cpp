/*
 * Computes the sheet geometry of the facade plan from station and height pairs. Lay does the work
 * in one pass, with BandBottom and GridValues as helpers, and takes the ticks from the caller, who
 * can get them from PolylineTicks for a polyline.
 */
#include "linecons/KxFacadePlan.h"

#include <algorithm>
#include <cmath>

namespace kxfacadeplan
{
constexpr double kTopMargin = 1.15;
constexpr double kMinBand = 10.0;
constexpr double kBandDrop = 1.5;
constexpr double kGrid = 5.0;
constexpr double kGridInset = 0.25;
constexpr double kSheetExtraWidth = 9.0;  // 1 + 1 + 6 + 0.5 + 0.5
constexpr double kSheetExtraHeight = 4.0; // 1 + 1 + 2
constexpr double kLeftMargin = 7.5;
constexpr double kBottomMargin = 3.0;
} // namespace kxfacadeplan

std::vector<double> KxFacadePlan::PolylineTicks(const KxLineDefLine& facade)
{
    std::vector<double> ticks{0.0};
    double station = 0.0;
    for (int i = 0; i < facade.SegmentCount(); ++i) {
        const KxLineDefLine::Vertex& a = facade.SegmentStart(i);
        const KxLineDefLine::Vertex& b = facade.SegmentEnd(i);
        station += std::hypot(b.x - a.x, b.y - a.y);
        ticks.push_back(station);
    }
    return ticks;
}

double KxFacadePlan::BandBottom(double bottom)
{
    // 102.3 gives 100.8, rounded 101, which is odd and becomes 100; 101.2 gives 99.7 and stays at
    // 100. Negative odd values stay as they are, since fmod returns -1 for them.
    const double rounded = std::round(bottom - kxfacadeplan::kBandDrop); // halves away from zero
    if (rounded > 0.0 && std::fmod(rounded, 2.0) == 1.0) return rounded - 1.0;
    return rounded;
}

std::vector<double> KxFacadePlan::GridValues(double from, double to)
{
    using namespace kxfacadeplan;
    std::vector<double> values;
    // From 96 to 107.075 the values are 100 and 105. The added 0.1 lets the last multiple pass the
    // strict comparison, and the inset leaves out multiples within 0.25 of an end.
    const double end = std::trunc((to - kGridInset) / kGrid) * kGrid + 0.1;
    for (double v = (1.0 - std::trunc((from + kGridInset) / -kGrid)) * kGrid; v < end; v += kGrid)
        values.push_back(v);
    return values;
}

std::optional<KxFacadePlan::Layout> KxFacadePlan::Lay(const std::vector<Point>& points, double facadeFrom,
                                                      double facadeTo, std::vector<double> ticks)
{
    using namespace kxfacadeplan;
    if (points.empty() || ticks.empty()) return std::nullopt;
    Layout l;
    l.left = l.right = points.front().station;
    l.bottom = l.top = points.front().height;
    for (const Point& p : points) {
        l.left = std::min(l.left, p.station), l.right = std::max(l.right, p.station);
        l.bottom = std::min(l.bottom, p.height), l.top = std::max(l.top, p.height);
    }
    l.left = std::min(l.left, facadeFrom);
    l.right = std::max(l.right, facadeTo);
    // The margin goes on before the minimum is tested. Heights from 100 to 103 give a top of
    // 104.15 and a span of 4.15, so both ends move by 2.925 to 97.075 and 107.075; BandBottom then
    // makes the bottom 96.
    l.top += kTopMargin;
    if (l.top - l.bottom < kMinBand) {
        const double widen = (kMinBand - (l.top - l.bottom)) / 2.0;
        l.bottom -= widen, l.top += widen;
    }
    l.widenedBottom = l.bottom;
    l.bottom = BandBottom(l.bottom);
    l.gridHeights = GridValues(l.bottom, l.top);
    l.width = (l.right - l.left) + kSheetExtraWidth;
    l.height = (l.top - l.bottom) + kSheetExtraHeight;
    l.x0 = l.left - kLeftMargin;
    l.y0 = l.bottom - kBottomMargin;
    // The station grid follows the ticks, not left and right, and must be taken before the ticks
    // are moved away.
    l.gridStations = GridValues(ticks.front(), ticks.back());
    l.ticks = std::move(ticks);
    return l;
}
