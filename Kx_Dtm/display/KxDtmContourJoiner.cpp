#include "display/KxDtmContourJoiner.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kContourJoinNear = 0.0001;
} // namespace

std::uint64_t KxDtmContourJoiner::CellKey(std::int64_t cx, std::int64_t cy)
{
    const auto ux = static_cast<std::uint64_t>(cx);
    const auto uy = static_cast<std::uint64_t>(cy);
    return ux * 0x9E3779B97F4A7C15ull ^ (uy + 0x632BE59BD9B4E019ull + (ux << 6) + (ux >> 2));
}

std::int64_t KxDtmContourJoiner::CellOf(double v)
{
    return static_cast<std::int64_t>(std::floor(v / kContourJoinNear));
}

bool KxDtmContourJoiner::Near(const Vertex& a, const Vertex& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy <= kContourJoinNear * kContourJoinNear;
}

template <class F>
void KxDtmContourJoiner::ForNeighbours(const CellMap& map, const Vertex& v, F&& f)
{
    const std::int64_t cx = CellOf(v.x);
    const std::int64_t cy = CellOf(v.y);
    for (std::int64_t i = cx - 1; i <= cx + 1; ++i) {
        for (std::int64_t j = cy - 1; j <= cy + 1; ++j) {
            const auto found = map.find(CellKey(i, j));
            if (found == map.end())
                continue;
            for (const std::int64_t entry : found->second)
                f(entry);
        }
    }
}

bool KxDtmContourJoiner::IsDuplicate(const Vertex& a, const Vertex& b) const
{
    bool duplicate = false;
    const auto test = [&](std::int64_t s) {
        const Vertex& p = m_segments[static_cast<std::size_t>(2 * s)];
        const Vertex& q = m_segments[static_cast<std::size_t>(2 * s + 1)];
        if ((Near(p, a) && Near(q, b)) || (Near(p, b) && Near(q, a)))
            duplicate = true;
    };
    // A segment stands in the cell of its first end: look near both ends of the new one.
    ForNeighbours(m_segmentCells, a, test);
    if (!duplicate)
        ForNeighbours(m_segmentCells, b, test);
    return duplicate;
}

std::int64_t KxDtmContourJoiner::FirstEndNear(const Vertex& v, std::int64_t after) const
{
    std::int64_t best = -1;
    ForNeighbours(m_endCells, v, [&](std::int64_t line) {
        if (line <= after || (best >= 0 && line >= best))
            return;
        const Polyline& p = m_lines[static_cast<std::size_t>(line)];
        if (Near(p.points.front(), v) || Near(p.points.back(), v))
            best = line;
    });
    return best;
}

void KxDtmContourJoiner::IndexEnd(std::int64_t line, const Vertex& v)
{
    m_endCells[CellKey(CellOf(v.x), CellOf(v.y))].push_back(line);
}

void KxDtmContourJoiner::UnindexEnd(std::int64_t line, const Vertex& v)
{
    const auto found = m_endCells.find(CellKey(CellOf(v.x), CellOf(v.y)));
    if (found == m_endCells.end())
        return;
    auto& entries = found->second;
    const auto at = std::find(entries.begin(), entries.end(), line);
    if (at != entries.end())
        entries.erase(at);
}

void KxDtmContourJoiner::IndexEnds(std::int64_t line)
{
    const Polyline& p = m_lines[static_cast<std::size_t>(line)];
    IndexEnd(line, p.points.front());
    IndexEnd(line, p.points.back());
}

void KxDtmContourJoiner::UnindexEnds(std::int64_t line)
{
    const Polyline& p = m_lines[static_cast<std::size_t>(line)];
    UnindexEnd(line, p.points.front());
    UnindexEnd(line, p.points.back());
}

void KxDtmContourJoiner::Add(double ax, double ay, double bx, double by)
{
    const Vertex a{ax, ay};
    const Vertex b{bx, by};
    if (Near(a, b) || IsDuplicate(a, b))
        return;
    const auto segment = static_cast<std::int64_t>(m_segments.size() / 2);
    m_segments.push_back(a);
    m_segments.push_back(b);
    m_segmentCells[CellKey(CellOf(a.x), CellOf(a.y))].push_back(segment);

    const std::int64_t nearA = FirstEndNear(a, -1);
    const std::int64_t nearB = FirstEndNear(b, -1);
    const std::int64_t line = nearA < 0 ? nearB : (nearB < 0 ? nearA : std::min(nearA, nearB));
    if (line < 0) {
        m_lines.push_back(Polyline{{a, b}, true});
        IndexEnds(static_cast<std::int64_t>(m_lines.size()) - 1);
        return;
    }
    Polyline& p = m_lines[static_cast<std::size_t>(line)];
    UnindexEnds(line);
    if (Near(p.points.front(), a))
        p.points.push_front(b);
    else if (Near(p.points.front(), b))
        p.points.push_front(a);
    else if (Near(p.points.back(), a))
        p.points.push_back(b);
    else
        p.points.push_back(a);
    IndexEnds(line);
}

bool KxDtmContourJoiner::JoinInto(Polyline& p, Polyline& q)
{
    if (Near(q.points.front(), p.points.back())) {
        p.points.insert(p.points.end(), q.points.begin() + 1, q.points.end());
    } else if (Near(q.points.front(), p.points.front())) {
        for (auto it = q.points.begin() + 1; it != q.points.end(); ++it)
            p.points.push_front(*it);
    } else if (Near(q.points.back(), p.points.front())) {
        for (auto it = q.points.rbegin() + 1; it != q.points.rend(); ++it)
            p.points.push_front(*it);
    } else if (Near(q.points.back(), p.points.back())) {
        p.points.insert(p.points.end(), q.points.rbegin() + 1, q.points.rend());
    } else {
        return false;
    }
    q.alive = false;
    q.points.clear();
    return true;
}

std::vector<std::vector<double>> KxDtmContourJoiner::Finish()
{
    const auto count = static_cast<std::int64_t>(m_lines.size());
    // A polyline before p had no partner later in the list, and joining keeps only ends p and its partners had,
    // so one pass in order joins what a rescan from the start would.
    for (std::int64_t i = 0; i < count; ++i) {
        Polyline& p = m_lines[static_cast<std::size_t>(i)];
        if (!p.alive)
            continue;
        for (;;) {
            const std::int64_t atFirst = FirstEndNear(p.points.front(), i);
            const std::int64_t atLast = FirstEndNear(p.points.back(), i);
            const std::int64_t j = atFirst < 0 ? atLast : (atLast < 0 ? atFirst : std::min(atFirst, atLast));
            if (j < 0)
                break;
            UnindexEnds(i);
            UnindexEnds(j);
            JoinInto(p, m_lines[static_cast<std::size_t>(j)]);
            IndexEnds(i);
        }
    }
    std::vector<std::vector<double>> result;
    for (Polyline& p : m_lines) {
        if (!p.alive)
            continue;
        std::vector<double> xy;
        xy.reserve(2 * p.points.size());
        for (const Vertex& v : p.points) {
            xy.push_back(v.x);
            xy.push_back(v.y);
        }
        result.push_back(std::move(xy));
    }
    m_lines.clear();
    m_segments.clear();
    m_segmentCells.clear();
    m_endCells.clear();
    return result;
}
