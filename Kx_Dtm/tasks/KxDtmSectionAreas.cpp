// KxDtmSectionAreas: the comparison list of two long profiles and its fill and cut areas.

#include "tasks/KxDtmSectionAreas.h"

#include "api/KxProfile.h"

#include <cmath>

namespace kxdtmsectionareas
{
/// The height of the line at the station, linear between its points a and b.
inline double HeightAt(const KxPoint& a, const KxPoint& b, double station)
{
    const double run = b.x - a.x;
    if (run == 0.0) return b.y;
    return a.y + (b.y - a.y) * (station - a.x) / run;
}

/// +1 when the first profile lies above the second, -1 below, 0 within the tolerance.
inline int SideOf(const PROFPAIR& pair)
{
    const double difference = pair.h1 - pair.h2;
    if (difference > KxDtmSectionAreas::kHeightTolerance) return 1;
    if (difference < -KxDtmSectionAreas::kHeightTolerance) return -1;
    return 0;
}

/// Appends the record; where the profiles change sides between the last record and this one, their crossing goes
/// in between.
inline void Append(std::vector<PROFPAIR>& list, const PROFPAIR& pair)
{
    if (!list.empty()) {
        const PROFPAIR& before = list.back();
        const double dBefore = before.h1 - before.h2, dHere = pair.h1 - pair.h2;
        if (std::fabs(dHere) > KxDtmSectionAreas::kHeightTolerance && dBefore * dHere < 0.0) {
            const double t = dBefore / (dBefore - dHere);
            const double height = before.h1 + t * (pair.h1 - before.h1);
            list.push_back({before.station + t * (pair.station - before.station), height, height, PROFPAIR::kCrossing});
        }
    }
    list.push_back(pair);
}

/// The first index of the line at a station not before the other line's start.
std::size_t FirstCommon(const std::vector<KxPoint>& line, const std::vector<KxPoint>& other)
{
    std::size_t i = 0;
    while (i < line.size() && line[i].x < other.front().x - KxDtmSectionAreas::kStationTolerance)
        ++i;
    return i;
}

/// Calls point(station, height) for every corner of the area's outline in order, the first one again at the end.
template <typename Point>
void VisitOutline(const std::vector<PROFPAIR>& list, const KxDtmSectionAreas::Region& region, Point&& point)
{
    for (std::size_t k = region.first; k <= region.last; ++k) {
        const bool end = k == region.first || k == region.last;
        if (end || list[k].kind != PROFPAIR::kSecond) point(list[k].station, list[k].h1);
    }
    for (std::size_t k = region.last + 1; k-- > region.first;) {
        const bool end = k == region.first || k == region.last;
        if (end || list[k].kind != PROFPAIR::kFirst) point(list[k].station, list[k].h2);
    }
    point(list[region.first].station, list[region.first].h1);
}

} // namespace kxdtmsectionareas

std::vector<KxPoint> KxDtmSectionAreas::ProfileLine(const KxProfile& profile)
{
    const std::int64_t count = profile.GetPointCount(0, -100, -100);
    std::vector<KxPoint> line;
    line.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const PTPROF& point = profile.GetPoint(i);
        line.emplace_back(point.station, point.elevation);
    }
    return line;
}

std::vector<PROFPAIR> KxDtmSectionAreas::CompareProfiles(const std::vector<KxPoint>& first,
                                                         const std::vector<KxPoint>& second)
{
    std::vector<PROFPAIR> list;
    CompareProfiles(first, second, list);
    return list;
}

void KxDtmSectionAreas::CompareProfiles(const std::vector<KxPoint>& first, const std::vector<KxPoint>& second,
                                        std::vector<PROFPAIR>& list)
{
    using namespace kxdtmsectionareas;
    list.clear();
    if (first.size() < 2 || second.size() < 2) return;
    list.reserve(first.size() + second.size());
    // Points before the other profile's start have no height to compare with: the list starts where both do.
    std::size_t i = FirstCommon(first, second), j = FirstCommon(second, first);
    while (i < first.size() && j < second.size()) {
        const KxPoint& a = first[i];
        const KxPoint& b = second[j];
        if (std::fabs(a.x - b.x) < kStationTolerance) {
            Append(list, {0.5 * (a.x + b.x), a.y, b.y, PROFPAIR::kBoth});
            ++i;
            ++j;
        } else if (a.x < b.x) {
            if (j > 0) Append(list, {a.x, a.y, HeightAt(second[j - 1], b, a.x), PROFPAIR::kFirst});
            ++i;
        } else {
            if (i > 0) Append(list, {b.x, HeightAt(first[i - 1], a, b.x), b.y, PROFPAIR::kSecond});
            ++j;
        }
    }
}

std::vector<KxDtmSectionAreas::Region> KxDtmSectionAreas::Regions(const std::vector<PROFPAIR>& list)
{
    std::vector<Region> regions;
    Regions(list, regions);
    return regions;
}

void KxDtmSectionAreas::Regions(const std::vector<PROFPAIR>& list, std::vector<Region>& regions)
{
    using kxdtmsectionareas::SideOf;
    regions.clear();
    if (list.size() < 2) return;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t start = 0, touch = kNone;
    int sign = 0, lastSide = 0;
    const auto close = [&](std::size_t end) {
        regions.push_back({start, end, sign});
        sign = 0;
        start = end;
    };
    for (std::size_t k = 1; k < list.size(); ++k) {
        const PROFPAIR& e = list[k];
        const bool crossing = e.kind == PROFPAIR::kCrossing;
        const int side = crossing ? 0 : SideOf(e);
        // Both profiles meeting in a common point where they change sides end an area as a crossing does: at the
        // first point without a side after the last one with a side.
        if (side != 0 && side == -lastSide && touch != kNone && sign != 0) close(touch);
        if (side != 0 || crossing) {
            lastSide = side;
            touch = kNone;
        } else if (touch == kNone && lastSide != 0) {
            touch = k;
        }
        const int firstSide = list[start].kind == PROFPAIR::kCrossing ? 0 : SideOf(list[start]);
        if (firstSide != 0) sign = firstSide;
        if (side != 0) sign = side;
        if ((crossing || k + 1 == list.size()) && sign != 0) close(k);
    }
}

std::vector<KxPoint> KxDtmSectionAreas::RegionPolygon(const std::vector<PROFPAIR>& list, const Region& region)
{
    std::vector<KxPoint> ring;
    kxdtmsectionareas::VisitOutline(list, region, [&ring](double x, double y) { ring.emplace_back(x, y); });
    return ring;
}

double KxDtmSectionAreas::RegionArea(const std::vector<PROFPAIR>& list, const Region& region)
{
    double twice = 0.0, x0 = 0.0, y0 = 0.0, px = 0.0, py = 0.0;
    bool started = false;
    // Relative to the first corner: the sum keeps its digits on large coordinates.
    kxdtmsectionareas::VisitOutline(list, region, [&](double x, double y) {
        if (!started) {
            x0 = x;
            y0 = y;
            started = true;
        } else {
            twice += (px - x0) * (y - y0) - (x - x0) * (py - y0);
        }
        px = x;
        py = y;
    });
    return 0.5 * std::fabs(twice);
}
