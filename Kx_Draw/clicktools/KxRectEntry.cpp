// KxRectEntry: the click states of the rectangle tasks.

#include "clicktools/KxRectEntry.h"

#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxrectentry
{
/// Two points closer than this make no rectangle (m).
constexpr double kLeastDistance = 1e-8;

// With a unit vector as b this is the signed length of a along b; SetFromCorners and the drags
// split a diagonal into width and height this way.
double Dot(const KxPoint& a, const KxPoint& b)
{
    return a.x * b.x + a.y * b.y;
}

KxPoint Minus(const KxPoint& a, const KxPoint& b)
{
    return KxPoint(a.x - b.x, a.y - b.y);
}

/// a + s b + t c
KxPoint Combine(const KxPoint& a, double s, const KxPoint& b, double t, const KxPoint& c)
{
    return KxPoint(a.x + s * b.x + t * c.x, a.y + s * b.y + t * c.y);
}

/// Which of four cursors a direction (gon, in [0, 400)) shows: 0 along the axes' first kind, 1 the rising diagonal,
/// 2 the other axis, 3 the falling diagonal.
int Octant(double r)
{
    // Each result covers sectors 50 gon wide that lie 200 gon apart, since a direction and its
    // opposite show the same cursor. The upper limits belong to the sector: 25 gives 0, 30 gives 1
    // and 375 still gives 3.
    if (r <= 25.0 || r > 375.0 || (r > 175.0 && r <= 225.0)) return 0;
    if ((r > 25.0 && r <= 75.0) || (r > 225.0 && r <= 275.0)) return 1;
    if ((r > 75.0 && r <= 125.0) || (r > 275.0 && r <= 325.0)) return 2;
    return 3;
}
} // namespace kxrectentry

bool KxRectEntry::Corners(const Rect& rect, std::array<KxPoint, 4>& corners)
{
    // The negated comparison also turns away a NaN size; corners stays untouched then.
    if (!(std::hypot(rect.width, rect.height) >= 1e-8)) return false;
    const double r = rect.rotation / kGonPerRadian;
    const KxPoint u(std::cos(r), std::sin(r));
    const KxPoint v(-u.y, u.x);
    const KxPoint c0(rect.x, rect.y);
    corners[0] = c0;
    corners[1] = kxrectentry::Combine(c0, rect.width, u, 0.0, v);
    corners[2] = kxrectentry::Combine(c0, rect.width, u, rect.height, v);
    corners[3] = kxrectentry::Combine(c0, 0.0, u, rect.height, v);
    return true;
}

int KxRectEntry::StateForField(Field field, bool locked)
{
    switch (field) {
    case Field::kX:
    case Field::kY:
        return kMoveFocus;
    case Field::kWidth:
        return kWidthFocus;
    case Field::kHeight:
        return kHeightFocus;
    case Field::kRotation:
        // A locked rotation cannot be turned, so its field acts like x and y and the next press
        // moves the rectangle.
        return locked ? kMoveFocus : kRotationFocus;
    case Field::kOther:
        break;
    }
    return kIdle;
}

// A focus state and its drag state share a cursor because whole tens are tested. For example,
// state 110 with rotation -30 gives r = 370, Octant 3 and kDiagonalDown. The states 1 and 2 leave
// the cursor as it is.
int KxRectEntry::CursorFor(int state, double rotation)
{
    // A rotation below 0 is the same direction as 400 above it.
    double r = std::fmod(rotation, 400.0);
    if (r < 0.0) r += 400.0;
    if (state == kIdle) return kViewCursor;
    if (state >= 20 && state <= 29) return kPosition;
    if (state >= 710 && state <= 719) return kRotation;
    if (state >= 110 && state <= 119) {
        const int widths[4] = {kHorizontal, kDiagonalUp, kVertical, kDiagonalDown};
        return widths[kxrectentry::Octant(r)];
    }
    if (state >= 210 && state <= 219) {
        // The height runs at a right angle to the width, so this is the width table shifted by two
        // sectors (100 gon).
        const int heights[4] = {kVertical, kDiagonalDown, kHorizontal, kDiagonalUp};
        return heights[kxrectentry::Octant(r)];
    }
    return kKeepCursor;
}

KxPoint KxRectEntry::U() const
{
    const double r = rect.rotation / kGonPerRadian;
    return KxPoint(std::cos(r), std::sin(r));
}

KxPoint KxRectEntry::V() const
{
    const KxPoint u = U();
    return KxPoint(-u.y, u.x);
}

double KxRectEntry::DirectionTo(const KxPoint& q) const
{
    return ArcTan(q.y - anchor.y, q.x - anchor.x, KxAngleGon, 0);
}

// Splits the diagonal along U and V, so rect.rotation must be set before the call. With rotation
// 0, P0 (5, 5) and P1 (2, 9), the diagonal (-3, 4) gives corner (2, 5), width 3 and height 4. Only
// the diagonal is tested, so one side may be 0.
bool KxRectEntry::SetFromCorners(const KxPoint& p0, const KxPoint& p1)
{
    using namespace kxrectentry;
    const KxPoint d = Minus(p1, p0);
    if (!(std::hypot(d.x, d.y) >= kLeastDistance)) return false;
    const KxPoint u = U();
    const KxPoint v = V();
    double width = Dot(d, u);
    double height = Dot(d, v);
    KxPoint corner = p0;
    if (width < 0.0) {
        width = -width;
        // The width is positive by now, so -width is the original negative step from P0 to the
        // lower corner.
        corner = Combine(corner, -width, u, 0.0, v);
    }
    if (height < 0.0) {
        height = -height;
        corner = Combine(corner, 0.0, u, -height, v);
    }
    rect.x = corner.x;
    rect.y = corner.y;
    rect.width = width;
    rect.height = height;
    return true;
}

KxRectEntry::Answer KxRectEntry::Done(bool made)
{
    state = kIdle;
    return Answer{made, true};
}

// Advances the entry by one pointer event. The class never enters a focus state by itself: the
// caller has to store the value of StateForField in state.
KxRectEntry::Answer KxRectEntry::Catch(const KxPoint& q, double tolerance, unsigned flags, bool anchorVisible)
{
    if (flags > kButtonUp) return Answer{};
    switch (state) {
    case kIdle:
        if (flags == kButtonDown) {
            anchor = q;
            state = kAnchorSet;
        }
        return Answer{};
    case kAnchorSet:
        return AnchorSet(q, tolerance, flags);
    case kDirectionSet:
        return DirectionSet(q, flags);
    case kMoveFocus:
    case kWidthFocus:
    case kHeightFocus:
    case kRotationFocus:
        return flags == kButtonDown ? StartDrag(q, anchorVisible) : Answer{};
    case kMoving:
    case kWidthDrag:
    case kHeightDrag:
    case kTurning:
        return EndDrag(q, tolerance, flags);
    default:
        return Answer{};
    }
}

KxRectEntry::Answer KxRectEntry::AnchorSet(const KxPoint& q, double tolerance, unsigned flags)
{
    // The pointer on the anchor gives neither a direction nor a rectangle: the state does not advance.
    if (!(anchor.DistTo(q) >= kxrectentry::kLeastDistance)) return Answer{};
    if (flags == kButtonUp) {
        // A release near the anchor belongs to a plain click and leaves the entry waiting for the
        // second one. With tolerance 0.5, a release 0.2 m away is ignored and one 0.3 m away
        // completes the rectangle.
        if (!locked || !(anchor.DistTo(q) > tolerance / 2.0)) return Answer{};
        return SetFromCorners(anchor, q) ? Done(true) : Answer{};
    }
    // The rotation has to be set first because SetFromCorners reads it. The diagonal then runs
    // along U, so the width is the distance to q and the height about 0.
    if (!locked) rect.rotation = DirectionTo(q);
    const bool made = SetFromCorners(anchor, q);
    if (flags == kMove) return Update(made);
    if (!made) return Answer{};
    if (locked) return Done(true);
    m_direction = q;
    state = kDirectionSet;
    return Update(true);
}

KxRectEntry::Answer KxRectEntry::DirectionSet(const KxPoint& q, unsigned flags)
{
    using namespace kxrectentry;
    // The release of the click that set the direction arrives in this state and must not count as
    // the height.
    if (flags == kButtonUp) return Answer{};
    const KxPoint v = V();
    // With anchor (0, 0), direction point (10, 0) and q (4, 6), the height is 6 and the opposite
    // corner (10, 6). A pointer on the other side of the base line gives height 0.
    const double height = std::max(0.0, Dot(Minus(q, anchor), v));
    const bool made = SetFromCorners(anchor, Combine(m_direction, 0.0, v, height, v));
    if (flags == kMove) return Update(made);
    return made ? Done(true) : Answer{};
}

KxRectEntry::Answer KxRectEntry::StartDrag(const KxPoint& q, bool anchorVisible)
{
    if (state == kRotationFocus && locked) return Answer{};
    anchor = KxPoint(rect.x, rect.y);
    m_grab = q;
    // Must be evaluated before the state changes. Corner (10, 10) grabbed at (12, 11) gives offset
    // (2, 1), so a pointer at (15, 15) puts the corner at (13, 14). Without the offset the corner
    // jumps to the pointer.
    m_grabOffset = state == kMoveFocus && anchorVisible ? kxrectentry::Minus(q, anchor) : KxPoint(0.0, 0.0);
    // Relies on each drag state being its focus state plus one, as with 110 and 111.
    state += 1;
    return Drag(q);
}

KxRectEntry::Answer KxRectEntry::Drag(const KxPoint& q)
{
    using namespace kxrectentry;
    const KxPoint u = U();
    const KxPoint v = V();
    switch (state) {
    case kMoving: {
        const KxPoint moved = Minus(q, m_grabOffset);
        if (!SetFromCorners(moved, Combine(moved, rect.width, u, rect.height, v))) return Answer{};
        anchor = moved;
        return Update(true);
    }
    case kWidthDrag: {
        // Clamped at 0, so a pointer behind the corner does not flip the rectangle over.
        const double width = std::max(0.0, Dot(Minus(q, anchor), u));
        return Update(SetFromCorners(anchor, Combine(anchor, width, u, rect.height, v)));
    }
    case kHeightDrag: {
        const double height = std::max(0.0, Dot(Minus(q, anchor), v));
        return Update(SetFromCorners(anchor, Combine(anchor, rect.width, u, height, v)));
    }
    case kTurning: {
        // A pointer on the corner has no direction; the rotation then stays as it was.
        if (!locked && anchor.DistTo(q) >= kLeastDistance) rect.rotation = DirectionTo(q);
        // The axes are taken again because u and v above belong to the rotation before this step.
        const KxPoint turnedU = U();
        const KxPoint turnedV = V();
        return Update(SetFromCorners(anchor, Combine(anchor, rect.width, turnedU, rect.height, turnedV)));
    }
    default:
        return Answer{};
    }
}

// A press, or a release more than half the tolerance from the grab point, ends the drag with the
// rectangle as the last Drag left it. A nearer release keeps the drag alive for a second click.
KxRectEntry::Answer KxRectEntry::EndDrag(const KxPoint& q, double tolerance, unsigned flags)
{
    if (flags == kButtonDown) return Done(false);
    if (flags == kButtonUp) return m_grab.DistTo(q) > tolerance / 2.0 ? Done(false) : Answer{};
    return Drag(q);
}
