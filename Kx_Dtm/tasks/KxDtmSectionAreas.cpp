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

/// Appends the records of a comparison list; where the profiles change sides between the last record and the next
/// one, their crossing goes in between. The last record is kept at hand, not read back from the list.
class PairWriter
{
public:
    explicit PairWriter(std::vector<PROFPAIR>& list) : m_list(list) {}

    void Append(double station, double h1, double h2, std::int32_t kind)
    {
        const double difference = h1 - h2;
        if (m_any && std::fabs(difference) > KxDtmSectionAreas::kHeightTolerance && m_difference * difference < 0.0) {
            const double t = m_difference / (m_difference - difference);
            const double height = m_h1 + t * (h1 - m_h1);
            m_list.push_back({m_station + t * (station - m_station), height, height, PROFPAIR::kCrossing});
        }
        m_list.push_back({station, h1, h2, kind});
        m_station = station;
        m_h1 = h1;
        m_difference = difference;
        m_any = true;
    }

private:
    std::vector<PROFPAIR>& m_list;
    double m_station = 0.0;
    double m_h1 = 0.0;
    double m_difference = 0.0;
    bool m_any = false;
};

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
    PairWriter writer(list);
    while (i < first.size() && j < second.size()) {
        const KxPoint& a = first[i];
        const KxPoint& b = second[j];
        if (std::fabs(a.x - b.x) < kStationTolerance) {
            writer.Append(0.5 * (a.x + b.x), a.y, b.y, PROFPAIR::kBoth);
            ++i;
            ++j;
        } else if (a.x < b.x) {
            if (j > 0) writer.Append(a.x, a.y, HeightAt(second[j - 1], b, a.x), PROFPAIR::kFirst);
            ++i;
        } else {
            if (i > 0) writer.Append(b.x, HeightAt(first[i - 1], a, b.x), b.y, PROFPAIR::kSecond);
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
    // The area between the profiles since the area's start, and up to the touching point (trapezoids of h1 - h2).
    double running = 0.0, atTouch = 0.0;
    const auto sideOf = [&list](std::size_t k) { return list[k].kind == PROFPAIR::kCrossing ? 0 : SideOf(list[k]); };
    int firstSide = sideOf(0);
    const auto close = [&](std::size_t end, double area) {
        regions.push_back({start, end, sign, std::fabs(area)});
        sign = 0;
        start = end;
        firstSide = sideOf(end);
    };
    for (std::size_t k = 1; k < list.size(); ++k) {
        const PROFPAIR& e = list[k];
        const PROFPAIR& before = list[k - 1];
        running += 0.5 * (e.station - before.station) * ((e.h1 - e.h2) + (before.h1 - before.h2));
        const bool crossing = e.kind == PROFPAIR::kCrossing;
        const int side = crossing ? 0 : SideOf(e);
        // Both profiles meeting in a common point where they change sides end an area as a crossing does: at the
        // first point without a side after the last one with a side.
        if (side != 0 && side == -lastSide && touch != kNone && sign != 0) {
            close(touch, atTouch);
            running -= atTouch;
        }
        if (side != 0 || crossing) {
            lastSide = side;
            touch = kNone;
        } else if (touch == kNone && lastSide != 0) {
            touch = k;
            atTouch = running;
        }
        if (firstSide != 0) sign = firstSide;
        if (side != 0) sign = side;
        if ((crossing || k + 1 == list.size()) && sign != 0) {
            close(k, running);
            running = 0.0;
        }
    }
}

std::vector<KxPoint> KxDtmSectionAreas::RegionPolygon(const std::vector<PROFPAIR>& list, const Region& region)
{
    std::vector<KxPoint> ring;
    kxdtmsectionareas::VisitOutline(list, region, [&ring](double x, double y) { ring.emplace_back(x, y); });
    return ring;
}
