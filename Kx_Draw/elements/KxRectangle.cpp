// KxRectangle: corners of rectangle elements.

#include "elements/KxRectangle.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <utility>

// Works from two edge vectors, the width direction and the height direction turned 90 degrees
// counter-clockwise from it. It steps back from the anchor to corner 0 and then adds the vectors.
bool KxRectangle::BuildCorners(const KxPoint& anchor, int corner, double width, double height, double rotation,
                               Corners* corners)
{
    // On refusal the output corners stay untouched.
    if (width <= kSmallest || height <= kSmallest) return false;
    const double radians = rotation * M_PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const KxPoint along(width * c, width * s);
    const KxPoint across(-height * s, height * c);
    KxPoint first = anchor;
    // Corners 1 and 2 lie one width away from corner 0, corners 2 and 3 one height. With anchor
    // (10, 5) as corner 2, width 4, height 2 and rotation 0, corner 0 becomes (6, 3).
    if (corner == 1 || corner == 2) first = KxPoint(first.x - along.x, first.y - along.y);
    if (corner == 2 || corner == 3) first = KxPoint(first.x - across.x, first.y - across.y);
    (*corners)[0] = first;
    (*corners)[1] = KxPoint(first.x + along.x, first.y + along.y);
    (*corners)[2] = KxPoint(first.x + along.x + across.x, first.y + along.y + across.y);
    (*corners)[3] = KxPoint(first.x + across.x, first.y + across.y);
    return true;
}

bool KxRectangle::Read(const tagDRAWDESC* element, Corners* corners, double* width, double* height, double* rotation)
{
    if (!element || !KxDrawDesc::IsLine(element->nType) || KxDrawDesc::VertexCount(element) < 5) return false;
    const double* d = KxDrawDesc::Slots(element);
    // Twice the signed area, with the sign chosen so that a clockwise ring is positive. The
    // counter-clockwise unit square gives -2.
    double twice = 0.0;
    for (int i = 0; i < 4; ++i)
        twice += (d[4 * i + 1] - d[4 * i + 5]) * (d[4 * i] + d[4 * i + 4]);
    for (int i = 0; i < 4; ++i)
        (*corners)[std::size_t(i)] = KxPoint(d[4 * i], d[4 * i + 1]);
    // Exchanging corners 1 and 3 reverses the ring but keeps corner 0, so an anchor at corner 0
    // stays where it is.
    if (twice / 2.0 > 0.0) std::swap((*corners)[1], (*corners)[3]);
    const KxPoint& c0 = (*corners)[0];
    const KxPoint& c1 = (*corners)[1];
    const KxPoint& c3 = (*corners)[3];
    *width = std::hypot(c1.x - c0.x, c1.y - c0.y);
    *height = std::hypot(c3.x - c0.x, c3.y - c0.y);
    // For a degenerate rectangle the caller's rotation keeps its old value, although the result is
    // still true.
    if (*width > kSmallest && *height > kSmallest) *rotation = ArcTan(c1.y - c0.y, c1.x - c0.x, KxAngleDegree, 0);
    return true;
}

void KxRectangle::Write(tagDRAWDESC* element, const Corners& corners)
{
    if (!element || KxDrawDesc::VertexCount(element) < 5) return;
    double* d = KxDrawDesc::Slots(element);
    for (int i = 0; i < 5; ++i) {
        // The index wraps at 4, so the fifth vertex repeats corner 0 and closes the ring.
        const KxPoint& p = corners[std::size_t(i % 4)];
        d[4 * i] = p.x;
        d[4 * i + 1] = p.y;
        d[4 * i + 2] = 0.0;
        d[4 * i + 3] = 0.0;
    }
}

int KxRectangle::CornerOfSigns(double along, double across)
{
    // A zero component counts as negative, so each drag gets a corner; a drag of (0, 0) gives
    // corner 2.
    if (along > 0.0) return across > 0.0 ? 0 : 3;
    return across > 0.0 ? 1 : 2;
}

bool KxRectangle::CheckCornerSigns(int corner, double along, double across)
{
    // Stricter than CornerOfSigns: a component within 1e-6 of zero fits no corner.
    switch (corner) {
    case 0:
        return along > kSmallest && across > kSmallest;
    case 1:
        return along < -kSmallest && across > kSmallest;
    case 2:
        return along < -kSmallest && across < -kSmallest;
    case 3:
        return along > kSmallest && across < -kSmallest;
    default:
        return false;
    }
}
