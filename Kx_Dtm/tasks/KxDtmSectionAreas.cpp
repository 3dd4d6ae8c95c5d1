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

/// Cuts a comparison list into its areas record by record, in list order: an area ends at a crossing, at the last
/// record, or, where both profiles meet in a common point and change sides there, at that point. Each area's size
/// is the sum of the trapezoids of h1 - h2 since its start.
class RegionCutter
{
public:
    using Region = KxDtmSectionAreas::Region;

    explicit RegionCutter(std::vector<Region>& regions) : m_regions(regions) { m_regions.clear(); }

    [[gnu::always_inline]] void Add(const PROFPAIR& e)
    {
        const std::size_t k = m_count++;
        const bool crossing = e.kind == PROFPAIR::kCrossing;
        const int side = crossing ? 0 : SideOf(e);
        const double difference = e.h1 - e.h2;
        if (k == 0) {
            m_firstSide = side;
        } else {
            m_running += 0.5 * (e.station - m_station) * (difference + m_difference);
            Step(k, crossing, side);
        }
        m_station = e.station;
        m_difference = difference;
    }

    /// Ends the last area at the last record.
    void Finish()
    {
        if (m_count >= 2 && m_sign != 0) Close(m_count - 1, m_running);
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    [[gnu::always_inline]] void Step(std::size_t k, bool crossing, int side)
    {
        // Both profiles meeting in a common point where they change sides end an area as a crossing does: at the
        // first point without a side after the last one with a side.
        if (side != 0 && side == -m_lastSide && m_touch != kNone && m_sign != 0) {
            Close(m_touch, m_atTouch);
            m_running -= m_atTouch;
        }
        if (side != 0 || crossing) {
            m_lastSide = side;
            m_touch = kNone;
        } else if (m_touch == kNone && m_lastSide != 0) {
            m_touch = k;
            m_atTouch = m_running;
        }
        if (m_firstSide != 0) m_sign = m_firstSide;
        if (side != 0) m_sign = side;
        if (crossing && m_sign != 0) {
            Close(k, m_running);
            m_running = 0.0;
        }
    }

    /// An area ends at a crossing or at a common point, neither of which has a side: the next one starts there.
    [[gnu::always_inline]] void Close(std::size_t end, double area)
    {
        m_regions.push_back({m_start, end, m_sign, std::fabs(area)});
        m_sign = 0;
        m_start = end;
        m_firstSide = 0;
    }

    std::vector<Region>& m_regions;
    std::size_t m_count = 0, m_start = 0, m_touch = kNone;
    int m_sign = 0, m_lastSide = 0, m_firstSide = 0;
    // The area between the profiles since the area's start, and up to the touching point.
    double m_running = 0.0, m_atTouch = 0.0;
    double m_station = 0.0, m_difference = 0.0;
};

/// Takes no areas: the comparison list alone.
struct NoRegions
{
    void Add(const PROFPAIR&) {}
};

/// Appends the records of a comparison list and hands each to `cut`; where the profiles change sides between the
/// last record and the next one, their crossing goes in between. The last record is kept at hand, not read back
/// from the list.
template <typename Cut> class PairWriter
{
public:
    PairWriter(std::vector<PROFPAIR>& list, Cut& cut) : m_list(list), m_cut(cut) {}

    [[gnu::always_inline]] void Append(const PROFPAIR& next)
    {
        const double difference = next.h1 - next.h2;
        if (m_any && std::fabs(difference) > KxDtmSectionAreas::kHeightTolerance && m_difference * difference < 0.0) {
            const double t = m_difference / (m_difference - difference);
            const double height = m_h1 + t * (next.h1 - m_h1);
            Put({m_station + t * (next.station - m_station), height, height, PROFPAIR::kCrossing});
        }
        Put(next);
        m_station = next.station;
        m_h1 = next.h1;
        m_difference = difference;
        m_any = true;
    }

private:
    [[gnu::always_inline]] void Put(const PROFPAIR& record)
    {
        m_list.push_back(record);
        m_cut.Add(record);
    }

    std::vector<PROFPAIR>& m_list;
    Cut& m_cut;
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

/// Merges both lines by station into `list` (emptied first), handing every record to `cut` as well.
template <typename Cut>
[[gnu::always_inline]] inline void MergeLines(const std::vector<KxPoint>& first, const std::vector<KxPoint>& second,
                                              std::vector<PROFPAIR>& list, Cut& cut)
{
    constexpr double tolerance = KxDtmSectionAreas::kStationTolerance;
    list.clear();
    if (first.size() < 2 || second.size() < 2) return;
    list.reserve(first.size() + second.size());
    // Points before the other profile's start have no height to compare with: the list starts where both do.
    std::size_t i = FirstCommon(first, second), j = FirstCommon(second, first);
    PairWriter<Cut> writer(list, cut);
    // Each step yields at most one record; the record is written in one place, so that the writer stays inline.
    while (i < first.size() && j < second.size()) {
        const KxPoint& a = first[i];
        const KxPoint& b = second[j];
        PROFPAIR next;
        bool take = true;
        if (std::fabs(a.x - b.x) < tolerance) {
            next = {0.5 * (a.x + b.x), a.y, b.y, PROFPAIR::kBoth};
            ++i;
            ++j;
        } else if (a.x < b.x) {
            take = j > 0;
            if (take) next = {a.x, a.y, HeightAt(second[j - 1], b, a.x), PROFPAIR::kFirst};
            ++i;
        } else {
            take = i > 0;
            if (take) next = {b.x, HeightAt(first[i - 1], a, b.x), b.y, PROFPAIR::kSecond};
            ++j;
        }
        if (take) writer.Append(next);
    }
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
    kxdtmsectionareas::NoRegions none;
    kxdtmsectionareas::MergeLines(first, second, list, none);
}

void KxDtmSectionAreas::CompareProfiles(const std::vector<KxPoint>& first, const std::vector<KxPoint>& second,
                                        std::vector<PROFPAIR>& list, std::vector<Region>& regions)
{
    kxdtmsectionareas::RegionCutter cutter(regions);
    kxdtmsectionareas::MergeLines(first, second, list, cutter);
    cutter.Finish();
}

std::vector<KxDtmSectionAreas::Region> KxDtmSectionAreas::Regions(const std::vector<PROFPAIR>& list)
{
    std::vector<Region> regions;
    Regions(list, regions);
    return regions;
}

void KxDtmSectionAreas::Regions(const std::vector<PROFPAIR>& list, std::vector<Region>& regions)
{
    kxdtmsectionareas::RegionCutter cutter(regions);
    for (const PROFPAIR& record : list)
        cutter.Add(record);
    cutter.Finish();
}

std::vector<KxPoint> KxDtmSectionAreas::RegionPolygon(const std::vector<PROFPAIR>& list, const Region& region)
{
    std::vector<KxPoint> ring;
    kxdtmsectionareas::VisitOutline(list, region, [&ring](double x, double y) { ring.emplace_back(x, y); });
    return ring;
}
