#include "dtm/KxDtmShuffledBuild.h"

#include "dtm/KxSwapFilter.h"
#include "geometry/KxHilbertCurve.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <utility>

namespace
{
// The first round of the growing sample; each later one doubles the points inserted so far.
constexpr std::size_t kShuffledFirstRound = 64;
// A walk longer than this many triangles (plus the net's size) has gone round in circles: the triangle is then
// sought among all of them.
constexpr std::int64_t kShuffledWalkSlack = 64;

std::uint64_t ShuffledNextRandom(std::uint64_t& state)
{
    // splitmix64: a fixed sequence, so that a net is the same on every run.
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

} // namespace

KxDtmShuffledBuild::KxDtmShuffledBuild(const std::vector<KxPoint>& points, SwapTest test, int mode, double tol,
                                       double minArea)
    : m_points(points), m_test(test), m_mode(mode), m_tol(tol), m_minArea(minArea)
{
    m_local.reserve(points.size());
    const KxPoint origin = points.empty() ? KxPoint(0.0, 0.0) : points.front();
    for (const KxPoint& p : points)
        m_local.emplace_back(p.x - origin.x, p.y - origin.y);
}

// A shuffle, cut into rounds of a growing sample, each round in the order of a Hilbert curve: the shuffle keeps
// the net of the points inserted so far close to the one of all points (few swaps), the curve keeps each walk short.
void KxDtmShuffledBuild::ShuffleOrder()
{
    const std::size_t n = m_points.size();
    m_order.resize(n);
    for (std::size_t k = 0; k < n; ++k)
        m_order[k] = static_cast<std::uint32_t>(k + 1);
    for (std::size_t k = n; k > 1; --k)
        std::swap(m_order[k - 1], m_order[ShuffledNextRandom(m_random) % k]);
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    for (const KxPoint& p : m_local) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    constexpr std::uint32_t kSide = 1u << 16;
    const double scale = (kSide - 1) / std::max({maxX - minX, maxY - minY, 1e-300});
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed;
    for (std::size_t begin = 0; begin < n;) {
        const std::size_t end = begin < kShuffledFirstRound ? std::min(n, kShuffledFirstRound) : std::min(n, 2 * begin);
        keyed.clear();
        for (std::size_t k = begin; k < end; ++k) {
            const KxPoint& p = m_local[m_order[k] - 1];
            const auto x = static_cast<std::uint32_t>((p.x - minX) * scale);
            const auto y = static_cast<std::uint32_t>((p.y - minY) * scale);
            keyed.emplace_back(KxHilbertCurve::Index(kSide, x, y), m_order[k]);
        }
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t k = begin; k < end; ++k)
            m_order[k] = keyed[k - begin].second;
        begin = end;
    }
}

// The first triangle: the first point of the order, the first one apart from it and the first one after that
// which makes a triangle of the least area with both.
bool KxDtmShuffledBuild::Start()
{
    const std::size_t n = m_order.size();
    if (n < 3)
        return false;
    const std::uint32_t a = m_order[0];
    std::size_t second = 1;
    while (second < n && Coincide(a, m_order[second]))
        ++second;
    std::size_t third = second + 1;
    while (third < n && std::fabs(0.5 * Orient(a, m_order[second], m_order[third])) < m_minArea)
        ++third;
    if (third >= n)
        return false;
    const std::uint32_t b = m_order[second];
    const std::uint32_t c = m_order[third];
    m_corners.clear();
    m_across.clear();
    m_corners.reserve(6 * n + 6);
    m_across.reserve(6 * n + 6);
    if (Orient(a, b, c) > 0.0)
        NewTriangle(a, b, c);
    else
        NewTriangle(a, c, b);
    m_order[second] = 0;
    m_order[third] = 0;
    m_started = 1;
    m_last = 0;
    return true;
}

int KxDtmShuffledBuild::Insert(std::uint32_t point)
{
    m_point = point;
    bool outside = false;
    const std::int64_t found = Locate(point, &outside);
    if (found < 0)
        return 0;
    const int inserted = outside ? InsertOutside(point, found) : InsertInside(point, static_cast<std::int32_t>(found));
    if (inserted != 1)
        return inserted;
    return Legalise() ? 1 : 0;
}

// A walk across the sides the point lies beyond, each triangle's sides tried from a random one (a walk that
// always tried them in the same order could circle in a net that is not a Delaunay one).
std::int64_t KxDtmShuffledBuild::Locate(std::uint32_t point, bool* outside)
{
    const auto triangles = static_cast<std::int64_t>(m_corners.size() / 3);
    std::int32_t t = std::min<std::int32_t>(m_last, static_cast<std::int32_t>(triangles - 1));
    std::int32_t from = kHull;   // the triangle the walk came from: the point lies on this side of their side
    for (std::int64_t step = 0; step < triangles + kShuffledWalkSlack; ++step) {
        const auto first = static_cast<int>(ShuffledNextRandom(m_random) % 3);
        bool moved = false;
        for (int i = 0; i < 3 && !moved; ++i) {
            const std::size_t side = 3 * static_cast<std::size_t>(t) + static_cast<std::size_t>((first + i) % 3);
            const std::int32_t across = m_across[side];
            if (across == from && from != kHull)
                continue;
            const std::size_t next = side - side % 3 + (side % 3 + 1) % 3;
            if (Orient(m_corners[side], m_corners[next], point) >= 0.0)
                continue;
            if (across == kHull) {
                *outside = true;
                return static_cast<std::int64_t>(side);
            }
            from = t;
            t = across;
            moved = true;
        }
        if (!moved) {
            *outside = false;
            return t;
        }
    }
    return -1;
}

// A point within the least area of a side lies on it; in a sliver of points in line (a densified straight leg) it
// can lie within that area of two sides, and lies on the one nearer to it.
int KxDtmShuffledBuild::InsertInside(std::uint32_t point, std::int32_t triangle)
{
    std::int64_t nearSide = -1;
    double nearest = m_minArea;
    for (int k = 0; k < 3; ++k) {
        const std::int64_t side = 3 * static_cast<std::int64_t>(triangle) + k;
        if (Coincide(Corner(side, 0), point))
            return 2;
        const double area = 0.5 * Orient(Corner(side, 0), Corner(side, 1), point);
        if (area <= nearest) {
            nearest = area;
            nearSide = side;
        }
    }
    if (nearSide >= 0)
        SplitSide(point, nearSide);
    else
        SplitTriangle(point, triangle);
    return 1;
}

// The point joins the run of hull sides it sees by more than the least area. A point on the line of the hull side
// it lies beyond splits that side when its foot falls on it, and else sees a side further along that line.
int KxDtmShuffledBuild::InsertOutside(std::uint32_t point, std::int64_t side)
{
    const auto sees = [&](std::int64_t s) { return -0.5 * Orient(Corner(s, 0), Corner(s, 1), point) > m_minArea; };
    const auto triangles = static_cast<std::int64_t>(m_corners.size() / 3);
    // Along a straight run of the hull (a densified side) the point may lie beyond several sides in line.
    for (std::int64_t step = 0; !sees(side); ++step) {
        if (step > triangles)
            return 0;
        if (Coincide(Corner(side, 0), point) || Coincide(Corner(side, 1), point))
            return 2;
        const KxPoint& a = m_local[Corner(side, 0) - 1];
        const KxPoint& b = m_local[Corner(side, 1) - 1];
        const KxPoint& p = m_local[point - 1];
        const double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) /
                         ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        if (t > 0.0 && t < 1.0) {
            SplitSide(point, side);
            return 1;
        }
        side = t >= 1.0 ? NextHullSide(side) : PreviousHullSide(side);
    }
    std::int64_t first = side;
    std::int64_t last = side;
    for (std::int64_t k = 0; k < triangles && sees(PreviousHullSide(first)); ++k)
        first = PreviousHullSide(first);
    for (std::int64_t k = 0; k < triangles && sees(NextHullSide(last)); ++k)
        last = NextHullSide(last);
    std::vector<std::int64_t> chain{first};
    while (chain.back() != last)
        chain.push_back(NextHullSide(chain.back()));
    for (const std::int64_t s : chain) {
        if (Coincide(Corner(s, 0), point) || Coincide(Corner(s, 1), point))
            return 2;
    }
    std::int32_t before = kHull;
    for (const std::int64_t s : chain) {
        const auto triangle = static_cast<std::int32_t>(s / 3);
        const std::int32_t added = NewTriangle(Corner(s, 1), Corner(s, 0), point);
        m_across[static_cast<std::size_t>(s)] = added;
        m_across[static_cast<std::size_t>(3 * added)] = triangle;
        m_across[static_cast<std::size_t>(3 * added + 1)] = before;
        if (before != kHull)
            m_across[static_cast<std::size_t>(3 * before + 2)] = added;
        before = added;
        m_stack.push_back(added);
    }
    m_last = before;
    return 1;
}

void KxDtmShuffledBuild::SplitTriangle(std::uint32_t point, std::int32_t triangle)
{
    const std::int64_t base = 3 * static_cast<std::int64_t>(triangle);
    const std::uint32_t a = Corner(base, 0), b = Corner(base, 1), c = Corner(base, 2);
    const std::int32_t ab = m_across[base], bc = m_across[base + 1], ca = m_across[base + 2];
    const std::int32_t t1 = NewTriangle(b, c, point);
    const std::int32_t t2 = NewTriangle(c, a, point);
    const std::int32_t t0 = triangle;
    Set(t0, {a, b, point}, {ab, t1, t2});
    Set(t1, {b, c, point}, {bc, t2, t0});
    Set(t2, {c, a, point}, {ca, t0, t1});
    Link(SideTo(bc, t0), t1);
    Link(SideTo(ca, t0), t2);
    m_stack.insert(m_stack.end(), {t0, t1, t2});
    m_last = t0;
}

// The point on the side a → b of the triangle a, b, c: a, p, c and p, b, c; across, the triangle b, a, d gives
// b, p, d and p, a, d.
void KxDtmShuffledBuild::SplitSide(std::uint32_t point, std::int64_t side)
{
    const auto t = static_cast<std::int32_t>(side / 3);
    const std::uint32_t a = Corner(side, 0), b = Corner(side, 1), c = Corner(side, 2);
    const std::int32_t u = m_across[static_cast<std::size_t>(side)];
    const std::int32_t bc = m_across[static_cast<std::size_t>(3 * t + (side % 3 + 1) % 3)];
    const std::int32_t ca = m_across[static_cast<std::size_t>(3 * t + (side % 3 + 2) % 3)];
    const std::int32_t t2 = NewTriangle(point, b, c);
    std::int32_t u2 = kHull;
    if (u != kHull) {
        const std::int64_t back = SideTo(u, t);
        const std::uint32_t d = Corner(back, 2);
        const std::int32_t ad = m_across[static_cast<std::size_t>(3 * u + (back % 3 + 1) % 3)];
        const std::int32_t db = m_across[static_cast<std::size_t>(3 * u + (back % 3 + 2) % 3)];
        u2 = NewTriangle(point, a, d);
        Set(u, {b, point, d}, {t2, u2, db});
        Set(u2, {point, a, d}, {t, ad, u});
        Link(SideTo(ad, u), u2);
        m_stack.insert(m_stack.end(), {u, u2});
    }
    Set(t, {a, point, c}, {u2, t2, ca});
    Set(t2, {point, b, c}, {u, bc, t});
    Link(SideTo(bc, t), t2);
    m_stack.insert(m_stack.end(), {t, t2});
    m_last = t;
}

// The hull side that starts where this one ends (turn 1) or ends where it starts (turn 2), found by turning about
// that corner from triangle to triangle: in each, the side `turn` after the one shared with the triangle before.
std::int64_t KxDtmShuffledBuild::HullSideBeside(std::int64_t side, int turn) const
{
    std::int64_t s = 3 * (side / 3) + (side % 3 + turn) % 3;
    while (m_across[static_cast<std::size_t>(s)] != kHull) {
        const std::int32_t u = m_across[static_cast<std::size_t>(s)];
        const std::int64_t back = SideTo(u, static_cast<std::int32_t>(s / 3));
        s = 3 * static_cast<std::int64_t>(u) + (back % 3 + turn) % 3;
    }
    return s;
}

// The sides opposite the new point, depth first from the triangles stacked by the insertion.
bool KxDtmShuffledBuild::Legalise()
{
    while (!m_stack.empty()) {
        const auto t = static_cast<std::int32_t>(m_stack.back());
        m_stack.pop_back();
        const std::size_t base = 3 * static_cast<std::size_t>(t);
        int corner = 0;
        while (corner < 3 && m_corners[base + corner] != m_point)
            ++corner;
        if (corner == 3)
            continue;
        const std::int64_t side = static_cast<std::int64_t>(base) + (corner + 1) % 3;
        if (!SwapWanted(side))
            continue;
        const std::int32_t u = m_across[static_cast<std::size_t>(side)];
        Flip(side);
        if (m_swaps > m_maxSwaps)
            return false;
        m_stack.push_back(t);
        m_stack.push_back(u);
    }
    return true;
}

// The test's swap of the side (a → b, third point c) for c–d, where it strictly improves what the rule improves: it
// shortens the diagonal (the shorter-diagonal rules) or raises the worse of the two triangles' qualities (the
// quality rule), reckoned on the triangles themselves. The test alone can go round in circles on nearly straight
// runs, where its tolerances make the quality of a quadrilateral depend on its diagonal; on these measures every swap
// shortens the net or improves its qualities, so the swaps end. Neither is a swap that leaves a triangle below the
// least area (there the orientations, whose rounding the walk relies on, stop telling).
bool KxDtmShuffledBuild::SwapWanted(std::int64_t side) const
{
    const std::int32_t u = m_across[static_cast<std::size_t>(side)];
    if (u == kHull)
        return false;
    const std::uint32_t a = Corner(side, 0), b = Corner(side, 1), c = Corner(side, 2);
    const std::uint32_t d = Corner(SideTo(u, static_cast<std::int32_t>(side / 3)), 2);
    if (0.5 * Orient(c, a, d) <= m_minArea || 0.5 * Orient(d, b, c) <= m_minArea)
        return false;
    if (!m_test(m_points[a - 1], m_points[b - 1], m_points[c - 1], m_points[d - 1], m_mode, m_tol))
        return false;
    const KxPoint& pa = m_local[a - 1];
    const KxPoint& pb = m_local[b - 1];
    const KxPoint& pc = m_local[c - 1];
    const KxPoint& pd = m_local[d - 1];
    if (m_mode != 1)
        return (pd.x - pc.x) * (pd.x - pc.x) + (pd.y - pc.y) * (pd.y - pc.y) <
               (pb.x - pa.x) * (pb.x - pa.x) + (pb.y - pa.y) * (pb.y - pa.y);
    const auto quality = [](const KxPoint& p, const KxPoint& q, const KxPoint& r) {
        double area = 0.0;
        double sides = 0.0;
        KxSwapFilter::TriangleMeasures(p, q, r, &area, &sides);
        return sides > 0.0 ? 2.0 * area / sides : 0.0;
    };
    return std::min(quality(pa, pc, pd), quality(pb, pc, pd)) > std::min(quality(pa, pb, pc), quality(pa, pb, pd));
}

// The side a → b of the triangle a, b, c with the triangle b, a, d across: the triangles become c, a, d and d, b, c.
void KxDtmShuffledBuild::Flip(std::int64_t side)
{
    const auto t = static_cast<std::int32_t>(side / 3);
    const std::int32_t u = m_across[static_cast<std::size_t>(side)];
    const std::int64_t back = SideTo(u, t);
    const std::uint32_t a = Corner(side, 0), b = Corner(side, 1), c = Corner(side, 2), d = Corner(back, 2);
    const std::int32_t bc = m_across[static_cast<std::size_t>(3 * t + (side % 3 + 1) % 3)];
    const std::int32_t ca = m_across[static_cast<std::size_t>(3 * t + (side % 3 + 2) % 3)];
    const std::int32_t ad = m_across[static_cast<std::size_t>(3 * u + (back % 3 + 1) % 3)];
    const std::int32_t db = m_across[static_cast<std::size_t>(3 * u + (back % 3 + 2) % 3)];
    Set(t, {c, a, d}, {ca, ad, u});
    Set(u, {d, b, c}, {db, bc, t});
    Link(SideTo(ad, u), t);
    Link(SideTo(bc, t), u);
    ++m_swaps;
}

// Every side once, and again each side of a swapped pair's quadrilateral, until no side is exchanged.
bool KxDtmShuffledBuild::FinalPass()
{
    std::vector<std::int64_t> queue;   // the side and its two corners
    const auto push = [&](std::int64_t side) {
        queue.push_back(side);
        queue.push_back(Corner(side, 0));
        queue.push_back(Corner(side, 1));
    };
    const auto sides = static_cast<std::int64_t>(m_corners.size());
    for (std::int64_t side = 0; side < sides; ++side) {
        if (m_across[static_cast<std::size_t>(side)] > side / 3)
            push(side);
    }
    while (!queue.empty()) {
        const std::int64_t side = queue[queue.size() - 3];
        const auto a = static_cast<std::uint32_t>(queue[queue.size() - 2]);
        const auto b = static_cast<std::uint32_t>(queue[queue.size() - 1]);
        queue.resize(queue.size() - 3);
        const std::int32_t u = m_across[static_cast<std::size_t>(side)];
        if (u == kHull || Corner(side, 0) != a || Corner(side, 1) != b)
            continue;
        const auto t = static_cast<std::int32_t>(side / 3);
        if (!SwapWanted(side))
            continue;
        Flip(side);
        if (m_swaps > m_maxSwaps)
            return false;
        for (const std::int64_t s : {3 * static_cast<std::int64_t>(t), 3 * static_cast<std::int64_t>(t) + 1,
                                     3 * static_cast<std::int64_t>(u), 3 * static_cast<std::int64_t>(u) + 1})
            push(s);
    }
    return true;
}

void KxDtmShuffledBuild::Set(std::int32_t triangle, const std::array<std::uint32_t, 3>& corners,
                             const std::array<std::int32_t, 3>& across)
{
    std::copy(corners.begin(), corners.end(), m_corners.begin() + 3 * static_cast<std::ptrdiff_t>(triangle));
    std::copy(across.begin(), across.end(), m_across.begin() + 3 * static_cast<std::ptrdiff_t>(triangle));
}

std::int32_t KxDtmShuffledBuild::NewTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    const auto triangle = static_cast<std::int32_t>(m_corners.size() / 3);
    m_corners.insert(m_corners.end(), {a, b, c});
    m_across.insert(m_across.end(), {kHull, kHull, kHull});
    return triangle;
}

// The side of a triangle that lay across `side`'s old triangle now lies across `triangle`.
void KxDtmShuffledBuild::Link(std::int64_t side, std::int32_t triangle)
{
    if (side >= 0)
        m_across[static_cast<std::size_t>(side)] = triangle;
}

// The side of `triangle` across which `across` lies; -1 for no triangle.
std::int64_t KxDtmShuffledBuild::SideTo(std::int32_t triangle, std::int32_t across) const
{
    if (triangle == kHull)
        return -1;
    const std::size_t base = 3 * static_cast<std::size_t>(triangle);
    for (std::size_t k = 0; k < 3; ++k) {
        if (m_across[base + k] == across)
            return static_cast<std::int64_t>(base + k);
    }
    return -1;
}


bool KxDtmShuffledBuild::Coincide(std::uint32_t a, std::uint32_t b) const
{
    return m_points[a - 1].DistTo(m_points[b - 1]) < m_tol;
}
