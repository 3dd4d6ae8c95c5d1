// KxDtmBase: read-only questions of the rest of the system: height range, extent, points in an x range, the
// nearest position on a line, slope and shade of a triangle and the hiding at a position.

#include "model/KxDtmBase.h"

#include "geometry/KxRect.h"
#include "points/KxPointArray.h"

#include <cmath>

// The heights are scanned once and kept in m_minHeight and m_maxHeight; later calls reuse them
// until m_bMinMaxValid is cleared. The return value tells only whether the model has points: if
// all of them are invisible, it is 1 with the inverted range 1e20 to -1e20.
int KxDtmBase::GetMinMaxElevation(double* minimum, double* maximum)
{
    if (!m_pPoints) {
        *minimum = 1e20;
        *maximum = -1e20;
        return 0;
    }
    const std::int64_t n = GetPointCount(0);
    if (!m_bMinMaxValid) {
        m_minHeight = 1e20;
        m_maxHeight = -1e20;
        for (std::int64_t k = 0; k < n; ++k) {
            // IsInvisiblePoint takes a point number from 1, GetPoint an index from 0.
            if (IsInvisiblePoint(k + 1) != 0)
                continue;
            double x = 0.0;
            double y = 0.0;
            double z = 0.0;
            GetPoint(k, &x, &y, &z, nullptr, nullptr);
            m_minHeight = std::min(m_minHeight, z);
            m_maxHeight = std::max(m_maxHeight, z);
        }
        m_bMinMaxValid = 1;
    }
    *minimum = m_minHeight;
    *maximum = m_maxHeight;
    return n > 0 ? 1 : 0;
}

// Returns 0 with an empty rectangle when there are no lines, even if there are points. The border
// alone is used only when asked for and when the lowest content flag is set; otherwise all points
// count, invisible ones included.
int KxDtmBase::GetExtent(int borderOnly, KxRect* rect)
{
    rect->SetRectEmpty();
    if (m_nLineCount == 0)
        return 0;
    bool first = true;
    const auto widen = [&](std::int64_t pointNumber) {
        rect->AddPoint(GetPoint(pointNumber - 1), first ? 1 : 0);
        first = false;
    };
    if (borderOnly && (GetContentFlags() & 1)) {
        for (std::int64_t r = 0; r < m_nLineCount; ++r) {
            const std::int64_t* row = Row(r);
            if (!(row[4] & kOuterBorder))
                continue;
            widen(row[0]);
            widen(row[1]);
        }
        return 1;
    }
    const std::int64_t n = GetPointCount(0);
    for (std::int64_t k = 1; k <= n; ++k)
        widen(k);
    return 1;
}

// Both bisections need the points sorted by ascending x. With x = 0, 2, 4, 6 and a rectangle from
// 1 to 5, first becomes 0, the last point not right of the left edge, and last becomes 3, the
// first point at or beyond the right edge, so last itself is excluded.
int KxDtmBase::GetPointRange(const KxRect& rect, std::int64_t* first, std::int64_t* last)
{
    if (!m_pPoints)
        return 0;
    const std::int64_t n = GetPointCount(0);
    // The last index with x <= left: bisection for the first index with x > left, one before it.
    std::int64_t lo = 0;
    std::int64_t hi = n;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (GetPoint(mid).x > rect.left)
            hi = mid;
        else
            lo = mid + 1;
    }
    *first = lo > 0 ? lo - 1 : 0;
    // The first index with x >= right.
    lo = 0;
    hi = n;
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (GetPoint(mid).x >= rect.right)
            hi = mid;
        else
            lo = mid + 1;
    }
    *last = lo;
    return 1;
}

namespace kxdtmbasequeries
{
/// Whether the view shows a line of this information word.
bool IsShown(std::int64_t info, unsigned shown)
{
    const bool hidden = (info & KxDtmCore::kHidden) != 0;
    // One matching class is enough, so a hidden border line shows through either switch, while a
    // hidden break line does not show through the break line switch.
    return ((info & ~KxDtmCore::kMark) == 0 && (shown & KxDtmBase::kShowOther)) ||
           (hidden && (shown & KxDtmBase::kShowHidden)) ||
           ((info & KxDtmCore::kOuterBorder) && (shown & KxDtmBase::kShowBorder)) ||
           ((info & KxDtmCore::kHoleBorder) && (shown & KxDtmBase::kShowHole)) ||
           ((info & KxDtmCore::kBreakLine) && !hidden && (shown & KxDtmBase::kShowBreakLine));
}
} // namespace kxdtmbasequeries

// Returns a row index from 0, or -1. With start >= 0 the first match from that row on ends the
// search; with a negative start the smallest distance wins. Type 1 takes visible lines on the
// border or without a third point on one side, type 2 overrides the view switches, type 3 skips
// hidden lines.
std::int64_t KxDtmBase::GetNearestLine(double x, double y, double tolerance, int type, std::int64_t start,
                                       unsigned shown)
{
    if (m_nLineCount <= 2)
        return -1;
    if (type == 2)
        shown = kShowAll;
    if ((shown & kShowAll) == 0)
        return -1;
    // The square reaches the tolerance on every side, so that it holds every line the distance test accepts.
    const KxRect square(x - tolerance, y - tolerance, x + tolerance, y + tolerance);
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!GetPointRange(square, &first, &last))
        return -1;
    std::int64_t best = -1;
    double bestDistance = 0.0;
    for (std::int64_t r = std::max<std::int64_t>(start, 0); r < m_nLineCount; ++r) {
        const std::int64_t* row = Row(r);
        // Stopping here relies on rows ordered by their first point: each later row then starts at
        // or beyond the right edge too.
        if (row[0] - 1 >= last)
            break;
        if (row[1] - 1 <= first)
            continue;
        const std::int64_t info = row[4];
        const KxPoint a = GetPoint(row[0] - 1);
        const KxPoint b = GetPoint(row[1] - 1);
        if (type == 1) {
            if ((info & kHidden) || !((info & kOuterBorder) || row[2] == 0 || row[3] == 0))
                continue;
        } else if ((a.y >= square.top && b.y >= square.top) || (a.y <= square.bottom && b.y <= square.bottom)) {
            continue;
        }
        if (!kxdtmbasequeries::IsShown(info, shown) || (type == 3 && (info & kHidden)))
            continue;
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (!(length > 1e-4))
            continue;
        const double along = ((x - a.x) * (b.x - a.x) + (y - a.y) * (b.y - a.y)) / length;
        const double distance = std::fabs(((x - a.x) * (b.y - a.y) - (y - a.y) * (b.x - a.x)) / length);
        // The foot must fall strictly between the ends. For a line from (0, 0) to (10, 0), the
        // point (4, 3) has along 4 and distance 3, but (11, 0) is refused however large the
        // tolerance.
        if (!(along > 0.0 && along < length) || distance > tolerance)
            continue;
        if (start >= 0)
            return r;
        if (best < 0 || distance < bestDistance) {
            best = r;
            bestDistance = distance;
        }
    }
    return best;
}

// The foot is clamped to the segment, but the returned distance is signed and measured to the
// endless line. For a = (0, 0), b = (10, 0) and the point (12, -3), the foot is (10, 0) and the
// result 3. A row out of range returns 0 and leaves the foot unset.
double KxDtmBase::GetNearestPos(std::int64_t row, double x, double y, double* footX, double* footY) const
{
    if (row < 0 || row >= m_nLineCount)
        return 0.0;
    const KxPoint a = GetPoint(Row(row)[0] - 1);
    const KxPoint b = GetPoint(Row(row)[1] - 1);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length == 0.0) {
        *footX = a.x;
        *footY = a.y;
        return std::hypot(x - a.x, y - a.y);
    }
    const double along = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0, length);
    *footX = a.x + along * dx / length;
    *footY = a.y + along * dy / length;
    // The cross product of the offset with the direction: positive to the right of a -> b.
    return ((x - a.x) * dy - (y - a.y) * dx) / length;
}

// Returns the sine of the slope angle, not the gradient: a normal of (-3, 0, 4) gives 0.6, where
// the gradient is 0.75. The normal handed out is neither scaled nor turned upward, and it is
// written even for a degenerate triangle, which returns 0.
double KxDtmBase::GetPlaneSlope(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                                double z3, double normal[3], int mode)
{
    const double ux = x2 - x1;
    const double uy = y2 - y1;
    const double uz = z2 - z1;
    const double vx = x3 - x1;
    const double vy = y3 - y1;
    const double vz = z3 - z1;
    const double n[3] = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    if (normal)
        std::copy(n, n + 3, normal);
    const double size = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(size > 1e-6))
        return 0.0;
    // Turning the normal upward makes the result independent of the order of the corners.
    const double up = n[2] < 0.0 ? -1.0 : 1.0;
    const double nx = up * n[0] / size;
    const double ny = up * n[1] / size;
    const double nz = up * n[2] / size;
    // Shade runs from about 0 facing a light from negative x, positive y and above, to about 1
    // facing away; level ground gives about 0.146.
    if (mode == 2)
        return 0.5 - 0.5 * (-0.5 * nx + 0.5 * ny + 0.7071 * nz);
    return std::sqrt(nx * nx + ny * ny);
}

// The corners are indices from 0, not point numbers.
double KxDtmBase::GetTriangleSlope(std::int64_t a, std::int64_t b, std::int64_t c, double normal[3], int mode) const
{
    double p[3][3];
    const std::int64_t indices[3] = {a, b, c};
    for (int k = 0; k < 3; ++k)
        GetPoint(indices[k], &p[k][0], &p[k][1], &p[k][2], nullptr, nullptr);
    return GetPlaneSlope(p[0][0], p[0][1], p[0][2], p[1][0], p[1][1], p[1][2], p[2][0], p[2][1], p[2][2], normal, mode);
}

// The count of point numbers in hit tells what was met: none gives -1, one a point, two a line,
// three a triangle.
int KxDtmBase::IsHiddenAt(double x, double y, double tolerance)
{
    std::int64_t hit[3] = {0, 0, 0};
    GetTriangle(x, y, hit, tolerance);
    if (hit[0] == 0)
        return -1;
    if (hit[1] == 0)
        return IsInvisiblePoint(hit[0]);
    if (hit[2] != 0)
        return IsInvisibleTriangle(hit[0], hit[1], hit[2]);
    const std::int64_t info = GetLineInfo(GetLineIndex(hit[0], hit[1]));
    if (info & kOutside)
        return 1;
    return (info & kInHole) ? 2 : 0;
}
