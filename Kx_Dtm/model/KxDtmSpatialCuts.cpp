// KxDtmSpatialCuts: lines piercing the terrain model and planes cutting it.
//
// Line: a point at horizontal distance s along the bearing t lies at (x + s sin t, y + s cos t) and at the height
// z0 + s cos ζ / sin ζ; the profile segment from (s1, h1) to (s2, h2) meets it at the parameter
// p = (s1 cos ζ - (h1 - z0) sin ζ) / (Δh sin ζ - Δs cos ζ). The distance along the line is s / sin ζ.
// Plane: with the normal N = (uy vz, -ux vz, ux vy - uy vx) an edge from S to E meets the plane through the base B at
// the parameter N·(B - S) / N·(E - S).

#include "model/KxDtmSpatialCuts.h"

#include "model/KxDtmBase.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <new>
#include <vector>

namespace
{
constexpr double kSpatialCutGonPerRadian = 63.66197723;
constexpr double kSpatialCutVerticalSine = 1e-4;
constexpr double kSpatialCutParallelLimit = 1e-5;
constexpr double kSpatialCutSameDistance = 1e-5;
constexpr double kSpatialCutEdgeParallel = 1e-8;
constexpr double kSpatialCutShortSegment = 1e-4;
constexpr double kSpatialCutJoinTolerance = 1e-4;
constexpr double kSpatialCutBoundaryTolerance = 0.001;
constexpr double kSpatialCutLocateTolerance = 1e-6;

/// One point of the terrain profile under a line: horizontal distance from the start and terrain height (m).
struct KxSpatialProfilePoint
{
    double s, h;
};

bool SpatialCutsCoincide(double x1, double y1, double z1, double x2, double y2, double z2)
{
    return std::fabs(x1 - x2) <= kSpatialCutJoinTolerance && std::fabs(y1 - y2) <= kSpatialCutJoinTolerance &&
           std::fabs(z1 - z2) <= kSpatialCutJoinTolerance;
}

/// The ends of the segments to join by the cell of the plan grid that holds them, in one array sorted by cell. The
/// cells are four times as wide as the join tolerance: the ends within it of a point lie in the cells that the
/// square of 1.5 times the tolerance around the point touches, one or two in each direction, whatever the
/// rounding. Cells are told apart by a mix of their two numbers; two cells that mix alike only add ends that the
/// caller's test rejects.
class SpatialCutsEndGrid
{
public:
    explicit SpatialCutsEndGrid(std::size_t ends) { m_entries.reserve(ends); }
    void Add(double x, double y, std::size_t segment) { m_entries.push_back({Key(Cell(x), Cell(y)), segment}); }
    void Sort() { std::sort(m_entries.begin(), m_entries.end()); }
    /// Appends the segments with an end in the cells near (x, y).
    void Near(double x, double y, std::vector<std::size_t>& segments) const
    {
        const double reach = 1.5 * kSpatialCutJoinTolerance;
        const std::int64_t x0 = Cell(x - reach), x1 = Cell(x + reach), y0 = Cell(y - reach), y1 = Cell(y + reach);
        for (std::int64_t cx = x0; cx <= x1; ++cx)
            for (std::int64_t cy = y0; cy <= y1; ++cy) {
                const std::uint64_t key = Key(cx, cy);
                auto at = std::lower_bound(m_entries.begin(), m_entries.end(), Entry{key, 0});
                for (; at != m_entries.end() && at->key == key; ++at)
                    segments.push_back(at->segment);
            }
    }

private:
    struct Entry
    {
        std::uint64_t key;
        std::size_t segment;
        bool operator<(const Entry& other) const
        {
            return key < other.key || (key == other.key && segment < other.segment);
        }
    };
    static std::int64_t Cell(double value)
    {
        // A value no cell number holds (not finite, or beyond any coordinate) goes to cell 0.
        const double cell = std::floor(value / (4.0 * kSpatialCutJoinTolerance));
        return std::fabs(cell) < 9e18 ? static_cast<std::int64_t>(cell) : 0;
    }
    static std::uint64_t Key(std::int64_t cx, std::int64_t cy)
    {
        return static_cast<std::uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(cy);
    }

    std::vector<Entry> m_entries;
};
} // namespace

std::int64_t KxDtmSpatialCuts::IntersectLine(double x, double y, double z, double bearing, double zenith,
                                             KxDoubleArray& distances, KxIntArray& kinds, double shift,
                                             bool includeHidden)
{
    const double t = bearing / kSpatialCutGonPerRadian;
    const double zeta = zenith / kSpatialCutGonPerRadian;
    const double sinZ = std::sin(zeta), cosZ = std::cos(zeta);
    if (std::fabs(sinZ) < kSpatialCutVerticalSine) {
        AddVerticalHit(x, y, z, cosZ, distances, kinds, shift, includeHidden);
        return distances.GetSize();
    }
    const double dx = std::sin(t), dy = std::cos(t);
    std::int64_t count = 0;
    const std::int64_t* table = m_model.GetLineTable(&count);
    std::vector<KxSpatialProfilePoint> profile;
    for (std::int64_t row = 0; row < count; ++row) {
        const std::int64_t* line = table + 5 * row;
        double x1, y1, z1, x2, y2, z2;
        m_model.GetPoint(line[0] - 1, &x1, &y1, &z1, nullptr, nullptr);
        m_model.GetPoint(line[1] - 1, &x2, &y2, &z2, nullptr, nullptr);
        const double ex = x2 - x1, ey = y2 - y1;
        const double denominator = ex * dy - ey * dx;
        if (std::fabs(denominator) <= kSpatialCutParallelLimit)
            continue;
        const double wx = x - x1, wy = y - y1;
        const double lambda = (wx * dy - wy * dx) / denominator;
        if (lambda < 0.0 || lambda > 1.0)
            continue;
        const double s = (wx * ey - wy * ex) / denominator;
        profile.push_back({s, z1 + lambda * (z2 - z1) + shift});
    }
    std::stable_sort(profile.begin(), profile.end(),
                     [](const KxSpatialProfilePoint& a, const KxSpatialProfilePoint& b) { return a.s < b.s; });
    for (std::size_t k = 1; k < profile.size(); ++k) {
        const KxSpatialProfilePoint& p1 = profile[k - 1];
        const KxSpatialProfilePoint& p2 = profile[k];
        if (!(p2.s > p1.s))
            continue;
        const double ds = p2.s - p1.s, dh = p2.h - p1.h;
        const double denominator = dh * sinZ - ds * cosZ;
        if (std::fabs(denominator) <= kSpatialCutParallelLimit)
            continue;
        const double parameter = (p1.s * cosZ - (p1.h - z) * sinZ) / denominator;
        if (parameter < 0.0 || parameter > 1.0)
            continue;
        const double s = p1.s + parameter * ds;
        const int kind = HitKindAt(x + s * dx, y + s * dy);
        if (includeHidden || kind == kVisibleHit)
            InsertHit(s / sinZ, kind, distances, kinds);
    }
    return distances.GetSize();
}

void KxDtmSpatialCuts::AddVerticalHit(double x, double y, double z, double cosZenith, KxDoubleArray& distances,
                                      KxIntArray& kinds, double shift, bool includeHidden)
{
    double height = 0.0;
    const int found = m_model.InterpolateElevation(x, y, &height, 0.001);
    if (found != 0 && found != 1)
        return;
    const int kind = HitKindAt(x, y);
    if (includeHidden || kind == kVisibleHit)
        InsertHit((height + shift - z) / cosZenith, kind, distances, kinds);
}

int KxDtmSpatialCuts::HitKindAt(double x, double y)
{
    std::int64_t hit[3] = {0, 0, 0};
    m_model.GetTriangle(x, y, hit, kSpatialCutLocateTolerance);
    if (hit[0] == 0 || hit[1] == 0 || hit[2] == 0)
        return kVisibleHit;
    return kVisibleHit + std::max(0, m_model.IsInvisibleTriangle(hit[0], hit[1], hit[2]));
}

void KxDtmSpatialCuts::InsertHit(double distance, int kind, KxDoubleArray& distances, KxIntArray& kinds)
{
    if (distances.FindIndex(distance, kSpatialCutSameDistance) >= 0)
        return;
    const double* begin = distances.GetData();
    const std::int64_t at = begin ? std::upper_bound(begin, begin + distances.GetSize(), distance) - begin : 0;
    distances.InsertAt(at, distance);
    kinds.InsertAt(at, kind);
}

std::int64_t KxDtmSpatialCuts::IntersectPlane(const double plane[kPlaneParameters], KxDoubleArray& xs,
                                              KxDoubleArray& ys, KxDoubleArray& zs, KxIntArray& ends,
                                              KxIntArray& kinds, double shift, bool includeHidden, bool bounded)
{
    kxw::WaitCursor wait;
    const double ux = plane[3], uy = plane[4], vx = plane[6], vy = plane[7], vz = plane[8];
    const double normal[3] = {uy * vz, -ux * vz, ux * vy - uy * vx};
    std::vector<Segment> segments;
    std::int64_t corners[3];
    for (int restart = 1; m_model.GetNextTriangle(&corners[0], &corners[1], &corners[2], restart, nullptr) != 0;
         restart = 0) {
        if (!includeHidden && m_model.IsInvisibleTriangle(corners[0] + 1, corners[1] + 1, corners[2] + 1) > 0)
            continue;
        Segment segment{};
        if (!CutTriangle(corners, plane, normal, shift, segment))
            continue;
        if (bounded && !TouchesBoundary(segment, plane))
            continue;
        try {
            segments.push_back(segment);
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    JoinSegments(segments, xs, ys, zs, ends, kinds);
    return ends.GetSize();
}

bool KxDtmSpatialCuts::CutTriangle(const std::int64_t corners[3], const double plane[kPlaneParameters],
                                   const double normal[3], double shift, Segment& segment) const
{
    Vertex v[3];
    for (int k = 0; k < 3; ++k) {
        m_model.GetPoint(corners[k], &v[k].x, &v[k].y, &v[k].z, nullptr, nullptr);
        v[k].z += shift;
    }
    static constexpr int kEdges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    Vertex cuts[3];
    int cutCount = 0;
    for (const auto& edge : kEdges) {
        const Vertex& a = v[edge[0]];
        const Vertex& b = v[edge[1]];
        const double denominator = normal[0] * (b.x - a.x) + normal[1] * (b.y - a.y) + normal[2] * (b.z - a.z);
        if (std::fabs(denominator) <= kSpatialCutEdgeParallel)
            continue;
        const double parameter =
            (normal[0] * (plane[0] - a.x) + normal[1] * (plane[1] - a.y) + normal[2] * (plane[2] - a.z)) /
            denominator;
        if (parameter < 0.0 || parameter > 1.0)
            continue;
        cuts[cutCount++] = {a.x + parameter * (b.x - a.x), a.y + parameter * (b.y - a.y),
                            a.z + parameter * (b.z - a.z)};
    }
    if (cutCount != 2)
        return false;
    if (std::hypot(cuts[1].x - cuts[0].x, cuts[1].y - cuts[0].y, cuts[1].z - cuts[0].z) <= kSpatialCutShortSegment)
        return false;
    segment = {cuts[0], cuts[1]};
    return true;
}

bool KxDtmSpatialCuts::TouchesBoundary(const Segment& segment, const double plane[kPlaneParameters])
{
    const double ringU[4] = {plane[12], plane[14], plane[16], plane[18]};
    const double ringV[4] = {plane[13], plane[15], plane[17], plane[19]};
    for (const Vertex* p : {&segment.start, &segment.end}) {
        const double dx = p->x - plane[0], dy = p->y - plane[1], dz = p->z - plane[2];
        const double u = dx * plane[3] + dy * plane[4];
        const double v = dx * plane[6] + dy * plane[7] + dz * plane[8];
        if (PositionToRing(u, v, ringU, ringV, 4, kSpatialCutBoundaryTolerance) == 2)
            return true;
    }
    return false;
}

int KxDtmSpatialCuts::PositionToRing(double u, double v, const double ringU[], const double ringV[], int corners,
                                     double tolerance)
{
    bool inside = false;
    for (int k = 0; k < corners; ++k) {
        const int j = (k + 1) % corners;
        const double au = ringU[k], av = ringV[k], bu = ringU[j], bv = ringV[j];
        const double du = bu - au, dv = bv - av;
        const double length2 = du * du + dv * dv;
        const double along = length2 > 0.0 ? std::clamp(((u - au) * du + (v - av) * dv) / length2, 0.0, 1.0) : 0.0;
        if (std::hypot(u - (au + along * du), v - (av + along * dv)) < tolerance)
            return 0;
        if ((av > v) != (bv > v) && u < au + (v - av) * du / dv)
            inside = !inside;
    }
    return inside ? 2 : 1;
}

void KxDtmSpatialCuts::JoinSegments(std::vector<Segment>& segments, KxDoubleArray& xs, KxDoubleArray& ys,
                                    KxDoubleArray& zs, KxIntArray& ends, KxIntArray& kinds)
{
    // A polyline starts with the first segment left and then takes, again and again, the first segment left that
    // has an end at its first or last vertex: a start at the first vertex, a start at the last, an end at the first,
    // an end at the last, tested in this order; one met at the first vertex turns the polyline round before it is
    // added. The segments' ends are found through a grid of cells in one sorted array, and the polyline is turned
    // round by reading it backwards, so that the join takes time in proportion to the segments instead of their
    // square.
    const std::size_t count = segments.size();
    SpatialCutsEndGrid grid(segments.size() * 2);
    for (std::size_t k = 0; k < count; ++k) {
        grid.Add(segments[k].start.x, segments[k].start.y, k);
        grid.Add(segments[k].end.x, segments[k].end.y, k);
    }
    grid.Sort();
    std::vector<char> used(count, 0);
    const auto coincide = [](const Vertex& p, const Vertex& q) {
        return SpatialCutsCoincide(p.x, p.y, p.z, q.x, q.y, q.z);
    };
    std::size_t next = 0;
    std::deque<Vertex> line;
    std::vector<std::size_t> nearby;
    while (next < count) {
        line.assign({segments[next].start, segments[next].end});
        used[next] = 1;
        bool backwards = false;
        for (;;) {
            const Vertex first = backwards ? line.back() : line.front();
            const Vertex last = backwards ? line.front() : line.back();
            nearby.clear();
            grid.Near(first.x, first.y, nearby);
            grid.Near(last.x, last.y, nearby);
            std::size_t taken = count;
            for (const std::size_t k : nearby)
                if (!used[k] && k < taken &&
                    (coincide(segments[k].start, first) || coincide(segments[k].start, last) ||
                     coincide(segments[k].end, first) || coincide(segments[k].end, last)))
                    taken = k;
            if (taken == count)
                break;
            const Segment& segment = segments[taken];
            const Vertex* other = &segment.end;
            bool turn = false;
            if (coincide(segment.start, first))
                turn = true;
            else if (coincide(segment.start, last))
                turn = false;
            else {
                other = &segment.start;
                turn = coincide(segment.end, first);
            }
            if (turn)
                backwards = !backwards;
            if (backwards)
                line.push_front(*other);
            else
                line.push_back(*other);
            used[taken] = 1;
        }
        const auto append = [&xs, &ys, &zs](const Vertex& p) {
            xs.Add(p.x);
            ys.Add(p.y);
            zs.Add(p.z);
        };
        if (backwards)
            std::for_each(line.rbegin(), line.rend(), append);
        else
            std::for_each(line.begin(), line.end(), append);
        ends.Add(xs.GetSize());
        kinds.Add(1);
        while (next < count && used[next])
            ++next;
    }
    segments.clear();
}
