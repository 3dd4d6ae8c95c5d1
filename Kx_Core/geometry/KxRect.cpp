/*
 * Keeps an axis-parallel rectangle as four edge values and answers containment, overlap and
 * distance questions about it. SetRect() sorts its corners, and the tests rely on left <= right
 * and bottom <= top; moving, inflating and intersecting work on the bare edges and do not sort
 * again. An empty rectangle is one with an unset edge, so it must be told apart with IsRectEmpty()
 * before its size is used. Unions grow through AddRect() and AddPoint(), which let an empty
 * rectangle start from the first point.
 */
#include "geometry/KxRect.h"

#include "geometry/KxLine.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kEdgeTolerance = 1e-10;

/// Distance from (x, y) to its perpendicular foot on the segment a-b; false when the foot lies
/// beyond the segment's ends.
bool OffsetOnSegment(double x, double y, double ax, double ay, double bx, double by, double* offset)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double squared = dx * dx + dy * dy;
    // A segment of no length has no direction to project on, and the division below would fail.
    if (squared <= 0.0)
        return false;
    // Position of the foot as a fraction of the segment. For (4, 3) and the segment (0, 0)-(10, 0)
    // it is 40 / 100 = 0.4, and the offset is 30 / 10 = 3.
    const double station = ((x - ax) * dx + (y - ay) * dy) / squared;
    if (station < 0.0 || station > 1.0)
        return false;
    *offset = std::fabs((x - ax) * dy - (y - ay) * dx) / std::sqrt(squared);
    return true;
}
} // namespace

KxRect::KxRect()
{
    SetRectEmpty();
}

KxRect::KxRect(const KxPoint& a, const KxPoint& b)
{
    SetRect(a, b);
}

KxRect::KxRect(double x1, double y1, double x2, double y2)
{
    SetRect(x1, y1, x2, y2);
}

void KxRect::SetRect(double x1, double y1, double x2, double y2)
{
    left = std::min(x1, x2);
    right = std::max(x1, x2);
    bottom = std::min(y1, y2);
    top = std::max(y1, y2);
}

void KxRect::SetRect(const KxPoint& a, const KxPoint& b)
{
    SetRect(a.x, a.y, b.x, b.y);
}

void KxRect::SetRect(const KxRect& other)
{
    *this = other;
}

void KxRect::SetRectEmpty()
{
    left = bottom = right = top = kxUnset;
}

// One unset edge is enough. The exact comparison works because the mark is assigned, not computed.
int KxRect::IsRectEmpty() const
{
    return left == kxUnset || bottom == kxUnset || right == kxUnset || top == kxUnset ? 1 : 0;
}

double KxRect::Width() const
{
    return right - left;
}

double KxRect::Height() const
{
    return top - bottom;
}

KxPoint KxRect::Center() const
{
    return KxPoint((left + right) * 0.5, (bottom + top) * 0.5);
}

double KxRect::Diagonale() const
{
    return std::sqrt(Width() * Width() + Height() * Height());
}

int KxRect::PtInRect(double x, double y) const
{
    return left <= x && x <= right && bottom <= y && y <= top ? 1 : 0;
}

int KxRect::PtInRect(const KxPoint& point) const
{
    return PtInRect(point.x, point.y);
}

int KxRect::IsOverlappedBy(const KxRect& other) const
{
    // Only a real gap separates the two, so rectangles that merely share an edge or a corner
    // overlap.
    if (left > other.right || other.left > right || other.bottom > top || bottom > other.top)
        return 0;
    return 1;
}

// A quick test of the segment's extent, not an exact cut: 0 is certain, 1 is not. For the
// rectangle (0, 0)-(10, 10) the segment (-4, 8)-(4, 16) gives 1 although it passes the upper left
// corner outside.
int KxRect::IsOverlappedBy(const KxPoint& a, const KxPoint& b) const
{
    if ((a.x < left && b.x < left) || (a.x > right && b.x > right))
        return 0;
    if ((a.y < bottom && b.y < bottom) || (a.y > top && b.y > top))
        return 0;
    return 1;
}

int KxRect::IsOverlappedBy(const KxLine& line) const
{
    return IsOverlappedBy(line.Start(), line.End());
}

int KxRect::Covers(const KxRect& other) const
{
    // Two opposite corners suffice because the edges are parallel to the axes; shared edges count
    // as covered.
    return PtInRect(other.left, other.bottom) && PtInRect(other.right, other.top) ? 1 : 0;
}

int KxRect::IsCoveredBy(const KxRect& other) const
{
    return other.Covers(*this);
}

int KxRect::IsEqual(const KxRect& other) const
{
    return std::fabs(left - other.left) < kEdgeTolerance && std::fabs(bottom - other.bottom) < kEdgeTolerance &&
                   std::fabs(right - other.right) < kEdgeTolerance && std::fabs(top - other.top) < kEdgeTolerance
               ? 1
               : 0;
}

// Measures to the outline, so a point inside does not get 0: in (0, 0)-(10, 10) the point (5, 2)
// gives 2. Only when no edge has a foot does the nearest corner count, as for (13, 14), which
// gives 5.
double KxRect::DistTo(double x, double y) const
{
    const double edges[4][4] = {{left, bottom, right, bottom},
                                {right, bottom, right, top},
                                {right, top, left, top},
                                {left, top, left, bottom}};
    double best = 1e20;
    bool found = false;
    for (const auto& edge : edges) {
        double offset = 0.0;
        if (OffsetOnSegment(x, y, edge[0], edge[1], edge[2], edge[3], &offset)) {
            best = std::min(best, offset);
            found = true;
        }
    }
    if (found)
        return best;
    const KxPoint point(x, y);
    return std::min({point.DistTo(left, bottom), point.DistTo(right, bottom), point.DistTo(right, top),
                     point.DistTo(left, top)});
}

double KxRect::DistTo(const KxPoint& point) const
{
    return DistTo(point.x, point.y);
}

void KxRect::InflateRect(double dx, double dy)
{
    InflateRect(dx, dy, dx, dy);
}

// Positive values move each side outwards, negative ones inwards. Pulling in by more than the size
// leaves the edges crossed.
void KxRect::InflateRect(double l, double b, double r, double t)
{
    left -= l;
    bottom -= b;
    right += r;
    top += t;
}

void KxRect::InflateRect(double factor)
{
    // Half of the growth goes to each side, so the centre stays: width 10 and factor 1.2 move left
    // and right by 1 each.
    const double halfGrowthX = Width() * (factor - 1.0) * 0.5;
    const double halfGrowthY = Height() * (factor - 1.0) * 0.5;
    InflateRect(halfGrowthX, halfGrowthY);
}

void KxRect::DeflateRect(double dx, double dy)
{
    InflateRect(-dx, -dy);
}

void KxRect::DeflateRect(double l, double b, double r, double t)
{
    InflateRect(-l, -b, -r, -t);
}

void KxRect::OffsetRect(double dx, double dy)
{
    left += dx;
    right += dx;
    bottom += dy;
    top += dy;
}

void KxRect::OffsetRect(const KxPoint& offset)
{
    OffsetRect(offset.x, offset.y);
}

// Scales about the coordinate origin, so the rectangle moves as well, unlike InflateRect(factor).
// The edges keep their order only for factors that are not negative.
void KxRect::ScaleRect(double factor)
{
    left *= factor;
    bottom *= factor;
    right *= factor;
    top *= factor;
}

int KxRect::IntersectRect(const KxRect* a, const KxRect* b)
{
    left = std::max(a->left, b->left);
    bottom = std::max(a->bottom, b->bottom);
    right = std::min(a->right, b->right);
    top = std::min(a->top, b->top);
    // Touching rectangles still intersect, with width or height 0. On 0 the edges stay crossed
    // instead of being unset: x ranges 0 to 4 and 6 to 9 leave left = 6 and right = 4.
    return Width() >= 0.0 && Height() >= 0.0 ? 1 : 0;
}

int KxRect::UnionRect(const KxRect* a, const KxRect* b)
{
    if (a->IsRectEmpty() && b->IsRectEmpty()) {
        SetRectEmpty();
        return 0;
    }
    if (a->IsRectEmpty()) {
        *this = *b;
        return 1;
    }
    *this = *a;
    // An empty b must be skipped, or its unset edges would be added as if they were coordinates.
    if (!b->IsRectEmpty())
        AddRect(*b);
    return 1;
}

void KxRect::AddPoint(double x, double y, int init)
{
    // With init the first point turns an empty rectangle into one of size 0, which later points
    // extend.
    if (init && IsRectEmpty()) {
        left = right = x;
        bottom = top = y;
        return;
    }
    if (x < left)
        left = x;
    else if (x > right)
        right = x;
    if (y < bottom)
        bottom = y;
    else if (y > top)
        top = y;
}

void KxRect::AddPoint(const KxPoint& point, int init)
{
    AddPoint(point.x, point.y, init);
}

void KxRect::AddRect(const KxRect& other)
{
    // Two opposite corners carry the whole extent. An empty rectangle takes the first as its start
    // and then grows to exactly the other's size.
    AddPoint(other.left, other.bottom, 1);
    AddPoint(other.right, other.top, 1);
}
