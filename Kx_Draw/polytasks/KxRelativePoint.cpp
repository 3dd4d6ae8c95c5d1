// KxRelativePoint: polar and rectangular new points from the base, the height modes and the reduction.
//
// The reduction of typed lengths is an iteration because the height at which a length is reduced depends on
// the new point's height, and in the modes "Verl." and "Neig." that height depends on the grid distance: each
// pass reduces the typed values at the height of the last grid distance, until that height moves by 1 mm or
// less (at most 100 passes). The scale of the projection enters through the direction of each length: the axis
// of an offset, the bearing of the new point for a polar distance and a single value.

#include "polytasks/KxRelativePoint.h"

#include "api/KxDatum.h"

#include <cmath>

namespace kxrelativepoint
{
constexpr double kGonPerRadian = 200.0 / M_PI;
constexpr double kStraight = 1e-4;
constexpr double kSamePlace = 1e-5;
constexpr double kHeightStep = 0.001;
constexpr int kPasses = 100;

double NormalGon(double gon)
{
    double g = std::fmod(gon, 400.0);
    if (g < 0.0) g += 400.0;
    return g;
}

double Sine(double gon)
{
    return std::sin(gon / kGonPerRadian);
}

double Cosine(double gon)
{
    return std::cos(gon / kGonPerRadian);
}

/// The bearing (gon, 0 to 400) from one point to another; exact to the double's precision.
double BearingOf(const KxPoint& from, const KxPoint& to)
{
    return NormalGon(std::atan2(to.x - from.x, to.y - from.y) * kGonPerRadian);
}

/// The vector of the length along the bearing (gon).
KxPoint PolarVector(double length, double bearing)
{
    return KxPoint(length * Sine(bearing), length * Cosine(bearing));
}
} // namespace kxrelativepoint


double KxRelativePoint::TangentBearing(const KxPoint& start, double radius, const QString& type, const KxPoint& end)
{
    if (!start.Valid() || !end.Valid()) return kNotSet;
    const double chord = start.DistTo(end);
    if (chord < 1e-7) return kNotSet;
    if (std::abs(radius) <= kxrelativepoint::kStraight) return kxrelativepoint::BearingOf(start, end);
    const double half = chord / 2.0;
    const double r = std::abs(radius);
    if (r < half - 1e-9) return kNotSet;
    const double rise = r > half ? std::sqrt(r * r - half * half) : 0.0;
    // The centre lies to the right of the chord for a short clockwise and a long counter-clockwise arc.
    const bool longArc = type.trimmed().compare(QStringLiteral("x"), Qt::CaseInsensitive) == 0;
    const bool right = (radius > 0.0) != longArc;
    // The unit normal to the right of the chord start -> end.
    const KxPoint normal((end.y - start.y) / chord, -(end.x - start.x) / chord);
    const KxPoint middle((start.x + end.x) / 2.0, (start.y + end.y) / 2.0);
    const KxPoint centre = middle + normal * (right ? rise : -rise);
    const double towardsEnd = kxrelativepoint::BearingOf(centre, end);
    return kxrelativepoint::NormalGon(towardsEnd + (radius > 0.0 ? 100.0 : -100.0));
}

void KxRelativePoint::SetBase(const KxPoint3D& base, const KxPoint3D& previous, double radius, const QString& type)
{
    m_base = base;
    m_previous = previous;
    m_tangentBearing = previous.ValidXY() ? TangentBearing(previous, radius, type, base) : kNotSet;
    if (!HasTangent()) m_segmentRelative = 0;
}

void KxRelativePoint::SetHeightRule(int mode, double value, std::uint32_t validity)
{
    m_heightMode = mode;
    m_heightValue = value;
    m_heightValidity = validity;
}

int KxRelativePoint::Offered(int mode) const
{
    switch (mode) {
    case kHeight: return 1;
    case kHeightDifference:
    case kSlope: return m_base.ValidZ() ? 1 : 0;
    case kGradient: return m_base.ValidZ() && m_previous.ValidZ() && m_previous.ValidXY() ? 1 : 0;
    default: return 0;
    }
}

void KxRelativePoint::SetReduction(KxDatum* datum, int reduction)
{
    m_datum = datum;
    m_reduction = reduction ? 1 : 0;
}

KxRelativePoint::Height KxRelativePoint::HeightAt(double distance) const
{
    switch (m_heightMode) {
    case kHeight:
        if (!(m_heightValidity & kHeightValid) || m_heightValue == kNotSet) return {};
        return {m_heightValue, kHeightValid};
    case kHeightDifference:
        if (!m_base.ValidZ() || !(m_heightValidity & kHeightValid)) return {};
        return {m_base.z + m_heightValue, kHeightValid};
    case kGradient: {
        if (!Offered(kGradient)) return {};
        const double run = m_previous.DistTo(m_base);
        if (run < 1e-7) return {};
        return {m_base.z + (m_base.z - m_previous.z) * distance / run, kHeightValid};
    }
    case kSlope:
        if (!m_base.ValidZ() || !(m_heightValidity & kHeightValid)) return {};
        return {m_base.z + m_heightValue * distance, kHeightValid};
    default: return {};
    }
}

double KxRelativePoint::ReductionHeight(double distance) const
{
    const Height height = HeightAt(distance);
    const bool withNew = height.validity & kHeightValid;
    if (m_base.ValidZ() && withNew) return (m_base.z + height.z) / 2.0;
    if (m_base.ValidZ()) return m_base.z;
    if (withNew) return height.z;
    return m_datum ? m_datum->GetSiteLevel() : 0.0;
}

double KxRelativePoint::Reduce(double length, double bearing, double height, int toGrid) const
{
    if (!m_datum || length == 0.0) return length;
    const double at[3] = {m_base.x, m_base.y, height};
    const double reduced = m_datum->ReduceDist(at, std::abs(length), bearing, toGrid);
    return length < 0.0 ? -reduced : reduced;
}

double KxRelativePoint::AxisBearing(int axis) const
{
    if (m_segmentRelative) return kxrelativepoint::NormalGon(m_tangentBearing + (axis == 0 ? 0.0 : 100.0));
    return axis == 0 ? 100.0 : 0.0;
}

KxPoint KxRelativePoint::VectorOf(const Offsets& offsets) const
{
    if (!m_segmentRelative) return KxPoint(offsets.first, offsets.second);
    const double t = m_tangentBearing;
    const double along = offsets.first;
    const double across = offsets.second;
    return KxPoint(along * kxrelativepoint::Sine(t) + across * kxrelativepoint::Cosine(t), along * kxrelativepoint::Cosine(t) - across * kxrelativepoint::Sine(t));
}

KxPoint KxRelativePoint::FromOffsets(const Offsets& typed) const
{
    if (!m_base.ValidXY()) return KxPoint();
    Offsets grid = typed;
    for (int pass = 0; Reduces() && pass < kxrelativepoint::kPasses; ++pass) {
        const double height = ReductionHeight(VectorOf(grid).Length());
        grid.first = Reduce(typed.first, AxisBearing(0), height, 1);
        grid.second = Reduce(typed.second, AxisBearing(1), height, 1);
        if (std::abs(ReductionHeight(VectorOf(grid).Length()) - height) <= kxrelativepoint::kHeightStep) break;
    }
    return KxPoint(m_base) + VectorOf(grid);
}

KxPoint KxRelativePoint::FromPolar(double angle, double distance) const
{
    if (!m_base.ValidXY() || angle == kNotSet || distance == kNotSet) return KxPoint();
    const double bearing = kxrelativepoint::NormalGon(m_segmentRelative ? angle + m_tangentBearing : angle);
    double grid = distance;
    for (int pass = 0; Reduces() && pass < kxrelativepoint::kPasses; ++pass) {
        const double height = ReductionHeight(std::abs(grid));
        grid = Reduce(distance, bearing, height, 1);
        if (std::abs(ReductionHeight(std::abs(grid)) - height) <= kxrelativepoint::kHeightStep) break;
    }
    return KxPoint(m_base) + kxrelativepoint::PolarVector(grid, bearing);
}

KxRelativePoint::Offsets KxRelativePoint::OffsetsOf(const KxPoint& point) const
{
    if (!point.Valid() || !m_base.ValidXY()) return {};
    const KxPoint v = point - KxPoint(m_base);
    Offsets grid{v.x, v.y};
    if (m_segmentRelative) {
        const double t = m_tangentBearing;
        grid = {v.x * kxrelativepoint::Sine(t) + v.y * kxrelativepoint::Cosine(t), v.x * kxrelativepoint::Cosine(t) - v.y * kxrelativepoint::Sine(t)};
    }
    if (!Reduces()) return grid;
    const double height = ReductionHeight(v.Length());
    return {Reduce(grid.first, AxisBearing(0), height, 0), Reduce(grid.second, AxisBearing(1), height, 0)};
}

double KxRelativePoint::AngleOf(const KxPoint& point) const
{
    if (!point.Valid() || !m_base.ValidXY() || m_base.DistTo(point) <= kxrelativepoint::kSamePlace) return kNotSet;
    const double bearing = kxrelativepoint::BearingOf(m_base, point);
    return kxrelativepoint::NormalGon(m_segmentRelative ? bearing - m_tangentBearing : bearing);
}

double KxRelativePoint::DistanceOf(const KxPoint& point) const
{
    if (!point.Valid() || !m_base.ValidXY()) return 0.0;
    return Convert(m_base.DistTo(point), point, 0);
}

double KxRelativePoint::Convert(double value, const KxPoint& point, int toGrid) const
{
    if (!Reduces() || !point.Valid() || !m_base.ValidXY()) return value;
    const double distance = m_base.DistTo(point);
    const double bearing = distance > kxrelativepoint::kSamePlace ? kxrelativepoint::BearingOf(m_base, point) : 0.0;
    return Reduce(value, bearing, ReductionHeight(distance), toGrid);
}

KxRelativePoint::Offsets KxRelativePoint::ConvertOffsets(const Offsets& offsets, int toGrid) const
{
    if (!m_datum || !m_base.ValidXY()) return offsets;
    // The new point the offsets give in their own horizon sets the height of both conversions.
    KxRelativePoint grid = *this;
    grid.m_reduction = toGrid;
    const double distance = grid.FromOffsets(offsets).DistTo(m_base);
    const double height = grid.ReductionHeight(distance);
    return {grid.Reduce(offsets.first, AxisBearing(0), height, toGrid),
            grid.Reduce(offsets.second, AxisBearing(1), height, toGrid)};
}
