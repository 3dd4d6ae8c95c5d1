// The point store: bulk coordinate edits in place (axis swaps, corrections, taking positions and heights
// away and giving them back, setting heights, scaling) and the signed radius through three points.
//
// Every edit marks the key order, the extent and the height statistics stale, and the terrain-model
// order too when a terrain-model point moved: a stale key order would make nearest-point searches and
// the terrain model read wrong neighbours.

#include "points/KxPointArray.h"

#include "utilities/KxNumbers.h"

#include <cmath>

namespace
{
/// Validity after swapping a plan coordinate with the height: a position (full or provisional) makes
/// a height, a height a full position.
std::uint32_t SwappedValidity(std::uint32_t validity)
{
    // Flags outside the three coordinate bits pass through unchanged.
    std::uint32_t swapped = validity & ~0x7u;
    if (validity & KxPointArray::kPosition)
        swapped |= KxPointArray::kHeight;
    if (validity & KxPointArray::kHeight)
        swapped |= KxPointArray::kPosition;
    return swapped;
}

/// Offset of p to the right of the direction from a to b (m), times the chord length.
double RightOffset(const KxPoint& a, const KxPoint& b, double px, double py)
{
    // From (0, 0) to (0, 10), the point (2, 5) gives 2 * 10 - 5 * 0 = 20, which is 2 to the right
    // times the chord of 10. A point on the left gives a negative value.
    return (px - a.x) * (b.y - a.y) - (py - a.y) * (b.x - a.x);
}
} // namespace

// Called once after the loop of an edit. It only marks things stale, and the next query recomputes
// them. Pure height edits pass false, so the terrain-model order is kept.
void KxPointArray::CoordinatesEdited(bool dtmPointMoved)
{
    ++m_changeStamp;
    m_keyCriterion = -1;
    m_boxValid = 0;
    m_heightCount = -1;
    if (dtmPointMoved)
        m_dtmSubset.Invalidate();
}

// ---- Axis swaps ---------------------------------------------------------------------------------------

int KxPointArray::ExchangeCoords(int mode, const std::int64_t* indices, std::int64_t count, KxFeedback& feedback)
{
    // Mode 0 swaps x and y, 1 swaps x and z, 2 swaps y and z. A count of 0 or less means the whole
    // store.
    if (mode < 0 || mode > 2)
        return 0;
    const std::int64_t involved = count > 0 ? count : m_count;
    if (mode != 0) {
        std::int64_t withHeight = 0;
        if (count > 0) {
            for (std::int64_t i = 0; i < count; ++i)
                withHeight += (GetValidity(indices[i]) & kHeight) ? 1 : 0;
        } else {
            double lowest, highest;
            withHeight = GetMinMaxHeight(&lowest, &highest);
        }
        // Tested before the first swap, so a refusal leaves the store as it was. If 9 of 10 points
        // have a height, the user is told and nothing is swapped, whatever the answer.
        if (withHeight < involved) {
            feedback.Ask(QStringLiteral("PtArray"), 5400, 1095, 0, 5410u, static_cast<qint64>(involved),
                         static_cast<qint64>(withHeight));
            return 0;
        }
    }
    bool dtmMoved = false;
    for (std::int64_t i = 0; i < involved; ++i) {
        const std::int64_t index = count > 0 ? indices[i] : i;
        if (!Contains(index))
            continue;
        Point& p = At(index);
        // An index listed twice is swapped twice and ends with its old coordinates.
        dtmMoved = dtmMoved || (p.validity & kDtmPoint);
        if (mode == 0) {
            std::swap(p.x, p.y);
            continue;
        }
        std::swap(p.z, mode == 1 ? p.x : p.y);
        p.validity = SwappedValidity(p.validity);
    }
    CoordinatesEdited(dtmMoved);
    return 1;
}

// ---- Corrections ----------------------------------------------------------------------------------------

void KxPointArray::CorrectPlanValues(const std::int64_t* indices, const double* deltas, std::int64_t count,
                                     double factor, double Point::*coordinate)
{
    // Each delta belongs to the index at the same position in the list, also when an index outside
    // the store is skipped. The same deltas with the factor negated take a correction back, up to
    // rounding.
    bool dtmMoved = false;
    for (std::int64_t i = 0; i < count; ++i)
        if (Contains(indices[i])) {
            Point& p = At(indices[i]);
            p.*coordinate += factor * deltas[i];
            dtmMoved = dtmMoved || (p.validity & kDtmPoint);
        }
    CoordinatesEdited(dtmMoved);
}

void KxPointArray::CorrectXvalues(const std::int64_t* indices, const double* deltas, std::int64_t count,
                                  double factor)
{
    CorrectPlanValues(indices, deltas, count, factor, &Point::x);
}

void KxPointArray::CorrectYvalues(const std::int64_t* indices, const double* deltas, std::int64_t count,
                                  double factor)
{
    CorrectPlanValues(indices, deltas, count, factor, &Point::y);
}

void KxPointArray::CorrectZvalues(const std::int64_t* indices, const double* deltas, std::int64_t count,
                                  double factor)
{
    // Points without a height are left out, so their unused z isn't changed.
    for (std::int64_t i = 0; i < count; ++i)
        if (Contains(indices[i]) && (At(indices[i]).validity & kHeight))
            At(indices[i]).z += factor * deltas[i];
    CoordinatesEdited(false);
}

// ---- Taking coordinates away and giving them back ------------------------------------------------------

void KxPointArray::RemovePosition(const std::int64_t* indices, const double* xs, const double* ys,
                                  std::int64_t count, int remove)
{
    if (count <= 0)
        return;
    bool dtmMoved = false;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!Contains(indices[i]))
            continue;
        Point& p = At(indices[i]);
        dtmMoved = dtmMoved || (p.validity & kDtmPoint);
        if (remove) {
            // Clearing this one bit turns a full position into a provisional one and keeps the
            // point alive. Rounding loses the exact values, so giving the position back needs them
            // from the caller in xs and ys.
            p.validity &= ~0x2u;
            p.x = Round(p.x, 1);
            p.y = Round(p.y, 1);
        } else {
            p.validity |= kPosition;
            p.x = xs[i];
            p.y = ys[i];
        }
    }
    CoordinatesEdited(dtmMoved);
}

// The heights in zs are read only when giving back. Taking away sets z to 0, so the caller must
// have kept the values if they are to return.
void KxPointArray::RemoveElevation(const std::int64_t* indices, const double* zs, std::int64_t count, int remove)
{
    for (std::int64_t i = 0; i < count; ++i) {
        if (!Contains(indices[i]))
            continue;
        Point& p = At(indices[i]);
        if (remove) {
            p.validity &= ~kHeight;
            p.z = 0.0;
            // A point without any coordinate would be dropped at the next compression.
            if ((p.validity & 0x7) == 0)
                p.validity |= 0x1;
        } else {
            p.validity |= kHeight;
            p.z = zs[i];
        }
    }
    CoordinatesEdited(false);
}

void KxPointArray::SetElevation(const std::int64_t* indices, const double* zs, std::int64_t count, int one)
{
    for (std::int64_t i = 0; i < count; ++i) {
        if (!Contains(indices[i]))
            continue;
        Point& p = At(indices[i]);
        const double z = one ? zs[0] : zs[i];
        // In a list, a value of -1e10 or less means no height and takes the height away; so does
        // NaN, which fails the comparison. A single value for all points is stored without this
        // test.
        if (one || z > -1e10) {
            p.z = z;
            p.validity |= kHeight;
            continue;
        }
        p.z = 0.0;
        p.validity &= ~kHeight;
        // Validity 0 marks a deleted point, so a point losing its last coordinate gets the lowest
        // bit and survives the next Compress.
        if ((p.validity & 0x7) == 0)
            p.validity |= 0x1;
    }
    CoordinatesEdited(false);
}

// ---- Scaling ------------------------------------------------------------------------------------------------

void KxPointArray::Scale(double factor)
{
    // Scales about the origin and leaves heights alone: with a factor of 0.5, (1000, 400) becomes
    // (500, 200). Points without a position are scaled too.
    for (const auto& block : m_blocks)
        for (Point& p : block->points)
            Scale(&p.x, &p.y, factor);
    CoordinatesEdited(m_dtmSubset.GetCount() > 0);
}

void KxPointArray::Scale(double* x, double* y, double factor)
{
    *x *= factor;
    *y *= factor;
}

// ---- Arc radius ---------------------------------------------------------------------------------------------

double KxPointArray::CalculateRadius(std::int64_t first, std::int64_t last, std::int64_t middle,
                                     unsigned* firstLarge, unsigned* lastLarge) const
{
    // The flags are cleared first, so they are also defined when the points give no circle. Either
    // pointer may be null.
    if (firstLarge)
        *firstLarge = 0;
    if (lastLarge)
        *lastLarge = 0;
    KxPoint a, b, c;
    double z;
    GetPoint(first, &a, &z);
    GetPoint(last, &b, &z);
    GetPoint(middle, &c, &z);
    const double l = c.x - a.x;
    const double m = c.y - a.y;
    // Cross product of the steps first to middle and middle to last: positive for a right turn,
    // negative for a left turn. Near 0 the points are in line or coincide, and the radius is
    // returned as 0.
    const double o = (b.x - c.x) * m - (b.y - c.y) * l;
    if (std::fabs(o) <= 0.001)
        return 0.0;
    // The centre lies on the perpendicular through the middle of the first chord, f times its
    // length away. For first (0, 0), middle (1, 1) and last (2, 0), o is 2 and f is 0.5, so the
    // centre is (1, 0) and the radius +1.
    const double f = ((b.y - c.y + m) * (b.y - c.y) + (b.x - c.x + l) * (b.x - c.x)) / (2.0 * o);
    const double centreX = a.x + l / 2 + f * m;
    const double centreY = a.y + m / 2 - f * l;
    const double radius = std::copysign(std::hypot(c.x - centreX, c.y - centreY), o);
    // In a part arc shorter than a half circle the centre lies on the side the arc turns to. If
    // offset and radius differ in sign, that part is longer than a half circle and its flag
    // becomes 1.
    if (firstLarge)
        *firstLarge = RightOffset(a, c, centreX, centreY) * radius < 0 ? 1 : 0;
    if (lastLarge)
        *lastLarge = RightOffset(c, b, centreX, centreY) * radius < 0 ? 1 : 0;
    return radius;
}
