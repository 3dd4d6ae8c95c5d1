#include "tasks/KxDtmNearPointGroups.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kxdtmnearpointgroups
{
/// Strip numbers are bounded, so that none overflows; points beyond share the first or last strip (they are then
/// compared with each other, which costs time but loses no pair).
constexpr double kLastStrip = 4611686018427387904.0; // 2^62

/// Strips up to this length are ordered by insertion alone, longer ones through buckets first.
constexpr std::size_t kShortStrip = 16;

/// The entries of buckets that came out unevenly filled may move this many places each on average while they are
/// put in order; beyond that the strip is sorted instead.
constexpr std::size_t kMovesPerEntry = 4;

inline bool IsFinite(const KxDtmNearPointGroups::Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

/// How far beyond the tolerance (m) the strips and windows reach around a coordinate: a difference computed from
/// two coordinates may lie below the tolerance where the coordinate plus the tolerance, rounded, does not reach
/// the other one.
inline double Reach(double coordinate, double tolerance)
{
    return tolerance + 1e-12 * (std::fabs(coordinate) + tolerance);
}

inline std::int64_t StripOf(double offset, double tolerance)
{
    return static_cast<std::int64_t>(std::clamp(std::floor(offset / tolerance), -kLastStrip, kLastStrip));
}

/// Puts the entries in ascending y by insertion; false, with the entries in some order, when that would move
/// them more than moves places in all.
template <class Entry> bool InsertByY(Entry* first, Entry* last, std::size_t moves)
{
    std::size_t moved = 0;
    for (Entry* next = first + 1; next < last; ++next) {
        const Entry entry = *next;
        Entry* to = next;
        for (; to > first && entry.y < to[-1].y; --to)
            *to = to[-1];
        *to = entry;
        moved += static_cast<std::size_t>(next - to);
        if (moved > moves) return false;
    }
    return true;
}
} // namespace kxdtmnearpointgroups

KxDtmNearPointGroups::KxDtmNearPointGroups(std::vector<Point> points)
    : m_points(std::move(points)), m_groups(m_points.size(), 0)
{}

std::int64_t KxDtmNearPointGroups::Find(double tolerance)
{
    std::fill(m_groups.begin(), m_groups.end(), 0);
    m_groupCount = 0;
    if (!(std::isfinite(tolerance) && tolerance > 0.0) || m_points.empty()) return 0;
    BuildStrips(tolerance);
    FindPairs(tolerance);
    Number();
    return m_groupCount;
}

void KxDtmNearPointGroups::BuildStrips(double tolerance)
{
    // A point without a position is near no other one and stays out.
    m_entries.clear();
    m_entries.reserve(m_points.size());
    m_stripStart.clear();
    m_stripMinX.clear();
    m_stripMaxX.clear();
    if (!CutStripsInOrder(tolerance)) CutStripsByCounting(tolerance);
    m_stripStart.push_back(m_entries.size());
}

bool KxDtmNearPointGroups::CutStripsInOrder(double tolerance)
{
    // The strips are numbered from the first point. The store orders x within its position tolerance only, so a
    // point may come after the first points of the next strip: it joins its own strip, which stays open (its
    // late points aside) until a third strip starts.
    double origin = 0.0;
    bool open = false, earlierOpen = false;
    std::int64_t strip = 0, earlier = 0;
    m_late.clear();
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        const Point& p = m_points[k];
        if (!kxdtmnearpointgroups::IsFinite(p)) continue;
        if (!open) origin = p.x;
        const std::int64_t cell = kxdtmnearpointgroups::StripOf(p.x - origin, tolerance);
        if (open && cell == strip) {
            AddToStrip(k);
        } else if (earlierOpen && cell == earlier) {
            AddLate(k);
        } else if (!open || cell > strip) {
            if (earlierOpen) CloseEarlierStrip();
            earlierOpen = open;
            earlier = strip;
            strip = cell;
            open = true;
            OpenStrip(k);
        } else {
            m_entries.clear();
            m_stripStart.clear();
            m_stripMinX.clear();
            m_stripMaxX.clear();
            return false;
        }
    }
    if (earlierOpen) CloseEarlierStrip();
    if (open) OrderStrip(m_entries.data() + m_stripStart.back(), m_entries.data() + m_entries.size());
    return true;
}

void KxDtmNearPointGroups::CutStripsByCounting(double tolerance)
{
    std::vector<std::size_t> order;
    order.reserve(m_points.size());
    double origin = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        if (!kxdtmnearpointgroups::IsFinite(m_points[k])) continue;
        order.push_back(k);
        origin = std::min(origin, m_points[k].x);
    }
    std::vector<std::int64_t> cell(m_points.size(), 0);
    std::int64_t lastCell = 0;
    for (const std::size_t k : order) {
        cell[k] = kxdtmnearpointgroups::StripOf(m_points[k].x - origin, tolerance);
        lastCell = std::max(lastCell, cell[k]);
    }
    SortByStrip(order, cell, lastCell);
    for (std::size_t place = 0; place < order.size(); ++place) {
        const std::size_t k = order[place];
        if (place > 0 && cell[k] == cell[order[place - 1]]) {
            AddToStrip(k);
            continue;
        }
        if (place > 0) OrderStrip(m_entries.data() + m_stripStart.back(), m_entries.data() + m_entries.size());
        OpenStrip(k);
    }
    if (!order.empty()) OrderStrip(m_entries.data() + m_stripStart.back(), m_entries.data() + m_entries.size());
}

void KxDtmNearPointGroups::SortByStrip(std::vector<std::size_t>& order, const std::vector<std::int64_t>& cell,
                                       std::int64_t lastCell)
{
    const auto byCell = [&cell](std::size_t a, std::size_t b) { return cell[a] < cell[b]; };
    // Strips of a few points each, as the points of a survey lie: counted into place in one pass; an extent
    // far wider than the points are many is sorted instead.
    if (lastCell > 4 * static_cast<std::int64_t>(order.size()) + 1024) {
        std::stable_sort(order.begin(), order.end(), byCell);
        return;
    }
    std::vector<std::size_t> next(static_cast<std::size_t>(lastCell) + 2, 0);
    for (const std::size_t k : order)
        ++next[static_cast<std::size_t>(cell[k]) + 1];
    for (std::size_t c = 1; c < next.size(); ++c)
        next[c] += next[c - 1];
    std::vector<std::size_t> sorted(order.size());
    for (const std::size_t k : order)
        sorted[next[static_cast<std::size_t>(cell[k])]++] = k;
    order = std::move(sorted);
}

void KxDtmNearPointGroups::OpenStrip(std::size_t k)
{
    m_stripStart.push_back(m_entries.size());
    m_stripMinX.push_back(m_points[k].x);
    m_stripMaxX.push_back(m_points[k].x);
    m_entries.push_back(Entry{m_points[k].y, k});
}

void KxDtmNearPointGroups::AddToStrip(std::size_t k)
{
    m_stripMinX.back() = std::min(m_stripMinX.back(), m_points[k].x);
    m_stripMaxX.back() = std::max(m_stripMaxX.back(), m_points[k].x);
    m_entries.push_back(Entry{m_points[k].y, k});
}

void KxDtmNearPointGroups::AddLate(std::size_t k)
{
    const std::size_t strip = m_stripStart.size() - 2;
    m_stripMinX[strip] = std::min(m_stripMinX[strip], m_points[k].x);
    m_stripMaxX[strip] = std::max(m_stripMaxX[strip], m_points[k].x);
    m_late.push_back(Entry{m_points[k].y, k});
}

void KxDtmNearPointGroups::CloseEarlierStrip()
{
    // The late points go in before the last strip, which moves up (a strip's length at most, and seldom).
    if (!m_late.empty()) {
        m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(m_stripStart.back()), m_late.begin(),
                         m_late.end());
        m_stripStart.back() += m_late.size();
        m_late.clear();
    }
    const std::size_t strip = m_stripStart.size() - 2;
    OrderStrip(m_entries.data() + m_stripStart[strip], m_entries.data() + m_stripStart[strip + 1]);
}

void KxDtmNearPointGroups::OrderStrip(Entry* first, Entry* last)
{
    if (static_cast<std::size_t>(last - first) <= kxdtmnearpointgroups::kShortStrip) {
        kxdtmnearpointgroups::InsertByY(first, last, std::numeric_limits<std::size_t>::max());
        return;
    }
    SortByBuckets(first, last);
}

void KxDtmNearPointGroups::SortByBuckets(Entry* first, Entry* last)
{
    // As many buckets as entries over the strip's range of y: the entries of a bucket, a few as a rule, are then
    // put in order by insertion. Where the points crowd into a few buckets the strip is sorted.
    const std::size_t count = static_cast<std::size_t>(last - first);
    double low = first->y;
    double high = first->y;
    for (const Entry* entry = first; entry < last; ++entry) {
        low = std::min(low, entry->y);
        high = std::max(high, entry->y);
    }
    if (!(high > low)) return;
    const auto byY = [](const Entry& a, const Entry& b) { return a.y < b.y; };
    const double scale = static_cast<double>(count - 1) / (high - low);
    if (!(std::isfinite(scale) && scale > 0.0)) {
        std::sort(first, last, byY);
        return;
    }
    const auto bucketOf = [low, scale, count](double y) {
        return std::min(static_cast<std::size_t>((y - low) * scale), count - 1);
    };
    m_bucketStart.assign(count + 1, 0);
    for (const Entry* entry = first; entry < last; ++entry)
        ++m_bucketStart[bucketOf(entry->y) + 1];
    for (std::size_t bucket = 1; bucket < count; ++bucket)
        m_bucketStart[bucket] += m_bucketStart[bucket - 1];
    m_bucketed.resize(count);
    for (const Entry* entry = first; entry < last; ++entry)
        m_bucketed[m_bucketStart[bucketOf(entry->y)]++] = *entry;
    std::copy(m_bucketed.begin(), m_bucketed.begin() + static_cast<std::ptrdiff_t>(count), first);
    if (!kxdtmnearpointgroups::InsertByY(first, last, kxdtmnearpointgroups::kMovesPerEntry * count))
        std::sort(first, last, byY);
}

void KxDtmNearPointGroups::FindPairs(double tolerance)
{
    m_pairs.clear();
    const std::size_t strips = m_stripStart.size() - 1;
    for (std::size_t strip = 0; strip < strips; ++strip) {
        PairsInStrip(strip, tolerance);
        // The strips to the east that may hold a point within the tolerance in x (the next one, as a rule).
        const double reach = kxdtmnearpointgroups::Reach(m_stripMaxX[strip], tolerance);
        for (std::size_t east = strip + 1; east < strips && m_stripMinX[east] < m_stripMaxX[strip] + reach; ++east)
            PairsAcross(strip, east, tolerance);
    }
}

void KxDtmNearPointGroups::AddPairIfNear(std::size_t a, std::size_t b, double tolerance)
{
    const Point& p = m_points[a];
    const Point& q = m_points[b];
    // The store's own test, so that a pair at the tolerance is judged alike.
    if (std::hypot(q.x - p.x, q.y - p.y) >= tolerance) return;
    m_pairs.emplace_back(std::min(a, b), std::max(a, b));
}

void KxDtmNearPointGroups::PairsInStrip(std::size_t strip, double tolerance)
{
    const Entry* entries = m_entries.data();
    const std::size_t last = m_stripStart[strip + 1];
    for (std::size_t p = m_stripStart[strip]; p < last; ++p) {
        const double until = entries[p].y + kxdtmnearpointgroups::Reach(entries[p].y, tolerance);
        for (std::size_t q = p + 1; q < last && entries[q].y < until; ++q)
            AddPairIfNear(entries[p].place, entries[q].place, tolerance);
    }
}

void KxDtmNearPointGroups::PairsAcross(std::size_t west, std::size_t east, double tolerance)
{
    // Both strips ascend in y and are walked together: when a western point has its turn, the eastern points
    // before the walk's place lie below it and the others not, and only where the nearest of them on either side
    // lies within the tolerance in y are the points around it compared. The choice of the next step takes no
    // branch, as the two strips interleave at random.
    const Entry* entries = m_entries.data();
    const std::size_t westLast = m_stripStart[west + 1];
    const std::size_t eastFirst = m_stripStart[east];
    const std::size_t eastLast = m_stripStart[east + 1];
    const auto compareAround = [&](std::size_t p, std::size_t q, double from, double until) {
        for (std::size_t r = q; r > eastFirst && entries[r - 1].y > from; --r)
            AddPairIfNear(entries[p].place, entries[r - 1].place, tolerance);
        for (std::size_t r = q; r < eastLast && entries[r].y < until; ++r)
            AddPairIfNear(entries[p].place, entries[r].place, tolerance);
    };
    std::size_t p = m_stripStart[west];
    std::size_t q = eastFirst;
    while (p < westLast && q < eastLast) {
        const double y = entries[p].y;
        const double reach = kxdtmnearpointgroups::Reach(y, tolerance);
        const double next = entries[q].y;
        const bool westTurn = !(next < y);
        // On an eastern step neither bound counts, nor the place before the first eastern point.
        const double before = entries[q > eastFirst ? q - 1 : q].y;
        const double below = westTurn && q > eastFirst ? before : -std::numeric_limits<double>::infinity();
        const double above = westTurn ? next : std::numeric_limits<double>::infinity();
        if ((below > y - reach) | (above < y + reach)) compareAround(p, q, y - reach, y + reach);
        p += westTurn ? 1 : 0;
        q += westTurn ? 0 : 1;
    }
    for (; p < westLast; ++p) {
        const double y = entries[p].y;
        const double reach = kxdtmnearpointgroups::Reach(y, tolerance);
        compareAround(p, eastLast, y - reach, y + reach);
    }
}

void KxDtmNearPointGroups::Number()
{
    // The pairs by their earlier point; each point in order heads a group unless it is in one already.
    std::sort(m_pairs.begin(), m_pairs.end());
    for (std::size_t k = 0; k < m_pairs.size();) {
        const std::size_t i = m_pairs[k].first;
        std::size_t end = k;
        while (end < m_pairs.size() && m_pairs[end].first == i)
            ++end;
        if (m_groups[i] == 0) {
            m_groups[i] = ++m_groupCount;
            for (; k < end; ++k)
                m_groups[m_pairs[k].second] = m_groups[i];
        }
        k = end;
    }
}

std::vector<KxDtmNearPointGroups::Row> KxDtmNearPointGroups::Rows() const
{
    // The members of each group in set order: counted, then placed (a counting sort by group number).
    std::vector<std::size_t> start(static_cast<std::size_t>(m_groupCount) + 2, 0);
    for (const std::int64_t group : m_groups)
        if (group > 0) ++start[static_cast<std::size_t>(group) + 1];
    for (std::size_t g = 1; g < start.size(); ++g)
        start[g] += start[g - 1];
    std::vector<std::size_t> members(start.back());
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (std::size_t k = 0; k < m_groups.size(); ++k)
        if (m_groups[k] > 0) members[fill[static_cast<std::size_t>(m_groups[k])]++] = k;

    std::vector<Row> rows;
    rows.reserve(members.size());
    for (std::int64_t group = 1; group <= m_groupCount; ++group) {
        const std::size_t first = start[static_cast<std::size_t>(group)];
        const std::size_t last = start[static_cast<std::size_t>(group) + 1];
        double sx = 0.0, sy = 0.0, sz = 0.0;
        for (std::size_t m = first; m < last; ++m) {
            sx += m_points[members[m]].x;
            sy += m_points[members[m]].y;
            sz += m_points[members[m]].z;
        }
        const double count = static_cast<double>(last - first);
        const double mx = sx / count, my = sy / count, mz = sz / count;
        for (std::size_t m = first; m < last; ++m) {
            const Point& p = m_points[members[m]];
            rows.push_back(Row{group, members[m], std::hypot(p.x - mx, p.y - my), p.z - mz, m == first});
        }
    }
    return rows;
}
