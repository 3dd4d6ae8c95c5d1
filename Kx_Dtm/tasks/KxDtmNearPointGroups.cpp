#include "tasks/KxDtmNearPointGroups.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kxdtmnearpointgroups
{
/// Strip numbers are bounded, so that none overflows; points beyond share the last strip (they are then compared
/// with each other, which costs time but loses no pair).
constexpr double kLastStrip = 4611686018427387904.0; // 2^62

bool IsFinite(const KxDtmNearPointGroups::Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

/// How far beyond the tolerance (m) the strips and windows reach around a coordinate: a difference computed from
/// two coordinates may lie below the tolerance where the coordinate plus the tolerance, rounded, does not reach
/// the other one.
double Reach(double coordinate, double tolerance)
{
    return tolerance + 1e-12 * (std::fabs(coordinate) + tolerance);
}

std::int64_t StripOf(double offset, double tolerance)
{
    return static_cast<std::int64_t>(std::min(std::floor(offset / tolerance), kLastStrip));
}
} // namespace kxdtmnearpointgroups

KxDtmNearPointGroups::KxDtmNearPointGroups(std::vector<Point> points)
    : m_points(std::move(points)), m_groups(m_points.size(), 0)
{
}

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
    m_order.clear();
    m_order.reserve(m_points.size());
    double origin = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        if (!kxdtmnearpointgroups::IsFinite(m_points[k])) continue;
        m_order.push_back(k);
        origin = std::min(origin, m_points[k].x);
    }
    std::vector<std::int64_t> cell(m_points.size(), 0);
    std::int64_t lastCell = 0;
    for (const std::size_t k : m_order) {
        cell[k] = kxdtmnearpointgroups::StripOf(m_points[k].x - origin, tolerance);
        lastCell = std::max(lastCell, cell[k]);
    }
    SortByStrip(cell, lastCell);

    m_stripStart.clear();
    m_stripMinX.clear();
    m_stripMaxX.clear();
    for (std::size_t place = 0; place < m_order.size(); ++place) {
        const std::size_t k = m_order[place];
        if (place == 0 || cell[k] != cell[m_order[place - 1]]) {
            m_stripStart.push_back(place);
            m_stripMinX.push_back(m_points[k].x);
            m_stripMaxX.push_back(m_points[k].x);
        }
        m_stripMinX.back() = std::min(m_stripMinX.back(), m_points[k].x);
        m_stripMaxX.back() = std::max(m_stripMaxX.back(), m_points[k].x);
    }
    m_stripStart.push_back(m_order.size());

    const auto byY = [this](std::size_t a, std::size_t b) { return m_points[a].y < m_points[b].y; };
    for (std::size_t strip = 0; strip + 1 < m_stripStart.size(); ++strip)
        std::sort(m_order.begin() + static_cast<std::ptrdiff_t>(m_stripStart[strip]),
                  m_order.begin() + static_cast<std::ptrdiff_t>(m_stripStart[strip + 1]), byY);
    m_orderY.resize(m_order.size());
    for (std::size_t place = 0; place < m_order.size(); ++place)
        m_orderY[place] = m_points[m_order[place]].y;
}

void KxDtmNearPointGroups::SortByStrip(const std::vector<std::int64_t>& cell, std::int64_t lastCell)
{
    const auto byCell = [&cell](std::size_t a, std::size_t b) { return cell[a] < cell[b]; };
    // Strips of a few points each, as the points of a survey lie: counted into place in one pass; an extent
    // far wider than the points are many is sorted instead.
    if (lastCell > 4 * static_cast<std::int64_t>(m_order.size()) + 1024) {
        std::stable_sort(m_order.begin(), m_order.end(), byCell);
        return;
    }
    std::vector<std::size_t> next(static_cast<std::size_t>(lastCell) + 2, 0);
    for (const std::size_t k : m_order)
        ++next[static_cast<std::size_t>(cell[k]) + 1];
    for (std::size_t c = 1; c < next.size(); ++c)
        next[c] += next[c - 1];
    std::vector<std::size_t> sorted(m_order.size());
    for (const std::size_t k : m_order)
        sorted[next[static_cast<std::size_t>(cell[k])]++] = k;
    m_order = std::move(sorted);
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
    const std::size_t last = m_stripStart[strip + 1];
    for (std::size_t p = m_stripStart[strip]; p < last; ++p) {
        const double until = m_orderY[p] + kxdtmnearpointgroups::Reach(m_orderY[p], tolerance);
        for (std::size_t q = p + 1; q < last && m_orderY[q] < until; ++q)
            AddPairIfNear(m_order[p], m_order[q], tolerance);
    }
}

void KxDtmNearPointGroups::PairsAcross(std::size_t west, std::size_t east, double tolerance)
{
    // Both strips ascend in y: the window in the eastern strip slides along with the western point.
    std::size_t from = m_stripStart[east];
    const std::size_t last = m_stripStart[east + 1];
    for (std::size_t p = m_stripStart[west]; p < m_stripStart[west + 1]; ++p) {
        const double y = m_orderY[p];
        const double reach = kxdtmnearpointgroups::Reach(y, tolerance);
        while (from < last && m_orderY[from] <= y - reach)
            ++from;
        for (std::size_t q = from; q < last && m_orderY[q] < y + reach; ++q)
            AddPairIfNear(m_order[p], m_order[q], tolerance);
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
