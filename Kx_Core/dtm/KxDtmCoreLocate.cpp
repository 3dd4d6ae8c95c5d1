// KxDtmCore: locating a position by a walk through the net from the triangle found last, with the answer of the
// scan over the line table.
//
// The scan (ScanTriangle) goes outward from its hint row, below it to the first row and above it while the rows'
// first points lie not right of the position, and takes the first vertex within the tolerance or triangle holding
// the position that it meets, else the nearest edge within the tolerance (the first at equal distance). In a
// planar net only the triangles within the tolerance of the position can give any of these, so the walk gathers
// them from the triangle it ends in (crossing the edges that come near the position) and plays the scan over them
// in the scan's order. A position outside the net, a hull edge or a gap of the net near it, or too many triangles
// about it are left to the scan itself.

#include "dtm/KxDtmCore.h"

#include "geometry/KxRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

namespace
{
/// The tolerance widened by this share gathers the triangles, so that rounding never leaves one out.
constexpr double kLocateWidening = 1e-6;
constexpr std::size_t kLocateMostTriangles = 64;
constexpr std::int64_t kLocateLeastSteps = 64;

double LocateCross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

using LocateTriangle = std::array<std::int64_t, 3>;

LocateTriangle SortedLocateTriangle(std::int64_t a, std::int64_t b, std::int64_t c)
{
    LocateTriangle tri{a, b, c};
    std::sort(tri.begin(), tri.end());
    return tri;
}
/// Whether the segment a-b meets the rectangle (closed): their boxes overlap and the rectangle's corners do not all
/// lie on one side of the segment's line.
bool SegmentMeetsLocateRect(const KxPoint& a, const KxPoint& b, const KxRect& rect)
{
    if (std::max(a.x, b.x) < rect.left || std::min(a.x, b.x) > rect.right || std::max(a.y, b.y) < rect.bottom ||
        std::min(a.y, b.y) > rect.top)
        return false;
    const double ex = b.x - a.x, ey = b.y - a.y;
    int below = 0, above = 0;
    for (const double x : {rect.left, rect.right})
        for (const double y : {rect.bottom, rect.top}) {
            const double side = LocateCross(ex, ey, x - a.x, y - a.y);
            below += side <= 0.0;
            above += side >= 0.0;
        }
    return below > 0 && above > 0;
}

struct LocateTriangleHash
{
    std::size_t operator()(const LocateTriangle& tri) const
    {
        return std::hash<std::int64_t>()(tri[0] * 1000003 + tri[1] * 7919 + tri[2]);
    }
};
} // namespace

struct KxDtmCore::LocateWork
{
    double x = 0.0;
    double y = 0.0;
    double tol = 0.0;
    std::int64_t hint = 0; // the scan's hint row (0-based)
    std::vector<LocateTriangle> triangles;
};

bool KxDtmCore::WalkStart(std::int64_t tri[3]) const
{
    const std::int64_t a = m_walkFrom[0], b = m_walkFrom[1], c = m_walkFrom[2];
    if (a > 0 && a < b && b < c) {
        const std::int64_t index = GetLineIndex(a, b);
        if (index && (Line(index)[2] == c || Line(index)[3] == c)) {
            std::copy_n(m_walkFrom, 3, tri);
            return true;
        }
    }
    const std::int64_t row = (m_nSearchHint >= 0 && m_nSearchHint < m_nLineCount) ? m_nSearchHint : m_nLineCount / 2;
    const std::int64_t* line = Line(row + 1);
    const std::int64_t third = line[2] > 0 ? line[2] : line[3];
    if (third <= 0) return false;
    const LocateTriangle sorted = SortedLocateTriangle(line[0], line[1], third);
    std::copy(sorted.begin(), sorted.end(), tri);
    return true;
}

// A visibility walk: the triangle is left through a side beyond which the position lies, until none is left.
// Each step reads one line; a net that is not Delaunay may lead the walk round in a circle, which the step
// limit ends.
bool KxDtmCore::WalkTo(double x, double y, std::int64_t tri[3]) const
{
    if (!WalkStart(tri)) return false;
    const auto limit =
        kLocateLeastSteps + static_cast<std::int64_t>(8.0 * std::sqrt(static_cast<double>(m_nLineCount)));
    for (std::int64_t step = 0; step < limit; ++step) {
        const KxPoint p[3] = {Pt(tri[0]), Pt(tri[1]), Pt(tri[2])};
        int leave = -1;
        for (int j = 0; j < 3 && leave < 0; ++j) {
            const int k = static_cast<int>((step + j) % 3);
            const KxPoint& u = p[(k + 1) % 3];
            const KxPoint& v = p[(k + 2) % 3];
            const double side = LocateCross(v.x - u.x, v.y - u.y, x - u.x, y - u.y);
            const double own = LocateCross(v.x - u.x, v.y - u.y, p[k].x - u.x, p[k].y - u.y);
            if (own == 0.0) return false;
            if (side * own < 0.0) leave = k;
        }
        if (leave < 0) return true;
        std::int64_t next[3];
        if (!TriangleBeyond(tri, leave, next)) return false;
        std::copy_n(next, 3, tri);
    }
    return false;
}

bool KxDtmCore::TriangleBeyond(const std::int64_t tri[3], int own, std::int64_t beyond[3], std::int64_t* row) const
{
    const std::int64_t u = tri[(own + 1) % 3], v = tri[(own + 2) % 3];
    const std::int64_t index = GetLineIndex(u, v);
    if (!index) return false;
    if (row) *row = index - 1;
    const std::int64_t* line = Line(index);
    const std::int64_t next = line[2] == tri[own] ? line[3] : line[2];
    if (next <= 0 || next == tri[own]) return false;
    const LocateTriangle sorted = SortedLocateTriangle(u, v, next);
    std::copy(sorted.begin(), sorted.end(), beyond);
    return true;
}

// The triangles that meet the rectangle hang together through the sides that meet it, as long as the rectangle
// lies within the net: from the triangle under its middle, every side that meets it is taken and crossed. A side
// that meets it with no triangle beyond is a hull side or the edge of a gap.
bool KxDtmCore::LinesMeeting(const KxRect& rect, std::vector<std::int64_t>& rows) const
{
    std::int64_t start[3];
    if (m_nLineCount <= 0 || !WalkTo(0.5 * (rect.left + rect.right), 0.5 * (rect.bottom + rect.top), start))
        return false;
    std::copy_n(start, 3, m_walkFrom);
    std::vector<LocateTriangle> pending{{start[0], start[1], start[2]}};
    std::unordered_set<LocateTriangle, LocateTriangleHash> seen{pending.front()};
    while (!pending.empty()) {
        const LocateTriangle tri = pending.back();
        pending.pop_back();
        const KxPoint p[3] = {Pt(tri[0]), Pt(tri[1]), Pt(tri[2])};
        for (int own = 0; own < 3; ++own) {
            if (!SegmentMeetsLocateRect(p[(own + 1) % 3], p[(own + 2) % 3], rect)) continue;
            LocateTriangle beyond;
            std::int64_t row = 0;
            if (!TriangleBeyond(tri.data(), own, beyond.data(), &row)) return false;
            rows.push_back(row);
            if (seen.insert(beyond).second) pending.push_back(beyond);
        }
    }
    return true;
}

bool KxDtmCore::GatherNear(LocateWork& work) const
{
    const double wide = work.tol * (1.0 + kLocateWidening);
    static constexpr int kLocateSides[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
    for (std::size_t i = 0; i < work.triangles.size(); ++i) {
        if (work.triangles.size() > kLocateMostTriangles) return false;
        const LocateTriangle tri = work.triangles[i];
        for (const auto& side : kLocateSides) {
            const KxPoint a = Pt(tri[side[0]]), b = Pt(tri[side[1]]);
            const double ex = b.x - a.x, ey = b.y - a.y;
            const double length = std::hypot(ex, ey);
            if (!(length > 0.0)) return false;
            const double along = ((work.x - a.x) * ex + (work.y - a.y) * ey) / length;
            const double across = std::fabs(LocateCross(ex, ey, work.x - a.x, work.y - a.y)) / length;
            if (!(across < wide && along > -wide && along < length + wide)) continue;
            LocateTriangle beyond;
            if (!TriangleBeyond(tri.data(), side[2], beyond.data())) return false;
            if (std::find(work.triangles.begin(), work.triangles.end(), beyond) == work.triangles.end())
                work.triangles.push_back(beyond);
        }
    }
    return true;
}

bool KxDtmCore::LocateByWalk(double x, double y, std::int64_t hit[3], double tol)
{
    hit[0] = hit[1] = hit[2] = 0;
    if (m_nLineCount <= 0) return false;
    std::int64_t start[3];
    if (!WalkTo(x, y, start)) return false;
    std::copy_n(start, 3, m_walkFrom);
    LocateWork work;
    work.x = x;
    work.y = y;
    work.tol = tol;
    work.hint = (m_nSearchHint >= 0 && m_nSearchHint < m_nLineCount) ? m_nSearchHint : m_nLineCount / 2;
    work.triangles.push_back({start[0], start[1], start[2]});
    if (!GatherNear(work)) return false;
    // The scan's order: row hint, hint - 1, hint + 1, hint - 2, ...; within a row its second third point after
    // the first. Rows above the hint whose first point lies right of the position are never reached.
    struct Scanned
    {
        std::int64_t order;
        std::int64_t row;
        const LocateTriangle* tri;
    };
    std::vector<Scanned> scanned;
    for (const LocateTriangle& tri : work.triangles) {
        const std::int64_t index = GetLineIndex(tri[0], tri[1]);
        if (!index) return false;
        const std::int64_t row = index - 1;
        if (row >= work.hint && Pt(tri[0]).x > x) continue;
        const std::int64_t slot = Line(index)[2] == tri[2] ? 0 : 1;
        const std::int64_t distance = row >= work.hint ? 2 * (row - work.hint) : 2 * (work.hint - row) - 1;
        scanned.push_back({2 * distance + slot, row, &tri});
    }
    std::sort(scanned.begin(), scanned.end(), [](const Scanned& a, const Scanned& b) { return a.order < b.order; });
    double best = 1e10;
    bool found = false;
    for (const Scanned& s : scanned) {
        const LocateTriangle& tri = *s.tri;
        const KxPoint p1 = Pt(tri[0]), p2 = Pt(tri[1]), p3 = Pt(tri[2]);
        const double low = std::min({p1.y, p2.y, p3.y}) - tol;
        const double high = std::max({p1.y, p2.y, p3.y}) + tol;
        if (!(x - tol < p3.x) || y < low || y > high) continue;
        std::int64_t h[3];
        double d = 0.0;
        if (!PtInTriangle(x, y, tri[0] - 1, tri[1] - 1, tri[2] - 1, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, h, tol, &d))
            continue;
        const bool edgeHit = h[1] != 0 && h[2] == 0;
        if (edgeHit && d >= best) continue;
        std::copy_n(h, 3, hit);
        m_nSearchHint = s.row;
        found = true;
        if (!edgeHit) return true;
        best = d;
    }
    return found;
}
