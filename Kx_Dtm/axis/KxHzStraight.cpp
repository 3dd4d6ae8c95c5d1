// KxHzStraight: setting a straight from an element or from a segment, with the same operations as
// KxHzElement::SetParams and KxAxis's segment element, and the test of the form whose evaluation it repeats.

#include "axis/KxHzStraight.h"

#include "axis/KxHzCrossing.h"
#include "utilities/KxNumbers.h"

#include <bit>

namespace kxhzstraight
{
bool IsPositiveZero(double k)
{
    return k == 0.0 && !std::signbit(k);
}

/// Set and non-zero: a sum with a signed zero added leaves it as it is.
bool IsPlainCoordinate(double value)
{
    return std::isfinite(value) && value != 0.0;
}

/// Set and not −0: a tangent component of +0 (a straight due north or east) stays +0 whatever zero is added.
bool IsPlainTangent(double value)
{
    return std::isfinite(value) && !(value == 0.0 && std::signbit(value));
}
} // namespace kxhzstraight

bool KxHzStraight::SetFromElement(const KxHzElement& element)
{
    double k1 = 0.0, k2 = 0.0;
    element.GetStart(&m_start, &m_tangent, &k1);
    element.GetEnd(&m_end, &m_endTangent, &k2);
    element.GetStations(&m_s1, &m_s2);
    m_left = false;
    return kxhzstraight::IsPositiveZero(k1) && kxhzstraight::IsPositiveZero(k2) && Holds();
}

bool KxHzStraight::SetFromSegment(double x1, double y1, double x2, double y2, Directions* directions)
{
    const KxPoint start(x1, y1);
    const double length = KxHzCrossing::Distance(start, x2, y2);
    if (!(length >= 0.001 && std::isfinite(length))) return false;
    // The differences the bearing is taken of (it is no unset one, as the length shows).
    const double dx = x2 - x1, dy = y2 - y1;
    if (!directions || !directions->Find(dx, dy, m_tangent)) {
        // The bearing as the element is set from it: normalised into 0..400 gon, the tangent of the normalised value.
        double bearing = start.BearingTo(x2, y2, 2, 1);
        AdaptCyclically(200.0, &bearing, 400.0, 200.0);
        if (!std::isfinite(bearing)) return false;
        m_tangent = KxHzElement::TangentOfBearing(bearing);
        if (directions) directions->Keep(dx, dy, m_tangent);
    }
    m_start = start;
    m_s1 = 0.0;
    m_s2 = length;
    // The end as the element evaluates it at its end station.
    const double u = m_s2 - m_s1;
    m_end = KxPoint(m_start.x + m_tangent.x * u, m_start.y + m_tangent.y * u);
    m_endTangent = m_tangent;
    m_left = false;
    return kxhzstraight::IsPlainCoordinate(m_end.x) && kxhzstraight::IsPlainCoordinate(m_end.y) && Holds();
}

std::size_t KxHzStraight::Directions::Slot(std::uint64_t dx, std::uint64_t dy)
{
    const std::uint64_t mixed = (dx ^ (dy * 0x9e3779b97f4a7c15ull)) * 0xbf58476d1ce4e5b9ull;
    return static_cast<std::size_t>(mixed >> 60);
}

bool KxHzStraight::Directions::Find(double dx, double dy, KxPoint& tangent) const
{
    const auto bx = std::bit_cast<std::uint64_t>(dx), by = std::bit_cast<std::uint64_t>(dy);
    const Entry& entry = m_entries[Slot(bx, by)];
    if (!entry.kept || entry.dx != bx || entry.dy != by) return false;
    tangent = entry.tangent;
    return true;
}

void KxHzStraight::Directions::Keep(double dx, double dy, const KxPoint& tangent)
{
    const auto bx = std::bit_cast<std::uint64_t>(dx), by = std::bit_cast<std::uint64_t>(dy);
    m_entries[Slot(bx, by)] = Entry{bx, by, tangent, true};
}

bool KxHzStraight::Holds() const
{
    using kxhzstraight::IsPlainCoordinate;
    using kxhzstraight::IsPlainTangent;
    const double square = m_tangent.x * m_tangent.x + m_tangent.y * m_tangent.y;
    return m_s2 - m_s1 >= 0.001 && std::isfinite(m_s1) && std::isfinite(m_s2) && IsPlainCoordinate(m_start.x) &&
           IsPlainCoordinate(m_start.y) && IsPlainTangent(m_tangent.x) && IsPlainTangent(m_tangent.y) &&
           std::fabs(square - 1.0) <= 0.003;
}
