// KxRefLine: the measurement line's geometry and its transformations between line and plan coordinates.

#include "linecons/KxRefLine.h"

#include "linecons/KxLineDefReduction.h"

#include <cmath>

namespace kxrefline
{
// Ties a local line system to the plan by a foot point, a unit vector of the abscissa direction
// and a scale. Define derives these from two tie points with line coordinates, FromFeet from two
// points on the line itself; both return nothing when direction or scale would be undefined.
// LineToPlan and PlanToLine use the same state and are inverses of each other. LineHeight depends
// only on the abscissas and on heights that SetHeights must supply first.
constexpr double kGonPerRad = 63.66197723;

// The limit lies below the 1e100 marker, so no exact comparison is needed; NaN and infinity count
// as not set too.
bool IsSet(double value)
{
    return std::isfinite(value) && std::abs(value) < 1e99;
}

bool IsSet(const KxPoint& p)
{
    return IsSet(p.x) && IsSet(p.y);
}
} // namespace kxrefline

bool KxRefLine::Values::SameLine(const Values& other, double tolerance) const
{
    // Scale and reduction flag are left out, so values that differ only in scale still describe
    // the same line.
    return point1 == other.point1 && point2 == other.point2 && std::abs(ordinate1 - other.ordinate1) <= tolerance &&
           std::abs(abscissa1 - other.abscissa1) <= tolerance && std::abs(ordinate2 - other.ordinate2) <= tolerance &&
           std::abs(abscissa2 - other.abscissa2) <= tolerance;
}

double KxRefLine::LineDistance(double ordinate1, double abscissa1, double ordinate2, double abscissa2)
{
    return std::hypot(ordinate2 - ordinate1, abscissa2 - abscissa1);
}

std::optional<KxRefLine> KxRefLine::Define(const KxPoint& a, const KxPoint& b, double ordinate1, double abscissa1,
                                           double ordinate2, double abscissa2, double scale, double tolerance)
{
    // The negated comparison also rejects a NaN scale; PlanToLine later divides by it.
    if (!kxrefline::IsSet(a) || !kxrefline::IsSet(b) || !(scale > 0.0)) return std::nullopt;
    if (std::hypot(b.x - a.x, b.y - a.y) < tolerance) return std::nullopt;
    if (LineDistance(ordinate1, abscissa1, ordinate2, abscissa2) < tolerance) return std::nullopt;
    // The plan bearing of A -> B less the line bearing of the tie points (abscissa as north, ordinate as east):
    // the turn of the line system into the plan, clockwise.
    const double r = std::atan2(b.x - a.x, b.y - a.y) - std::atan2(ordinate2 - ordinate1, abscissa2 - abscissa1);
    KxRefLine line;
    line.m_ue = std::sin(r);
    line.m_un = std::cos(r);
    line.m_abscissa1 = abscissa1;
    line.m_abscissa2 = abscissa2;
    line.m_scale = scale;
    // From A, steps back by the ordinate against the right-hand perpendicular (un, -ue). With A
    // (0, 0), B east of it, scale 1 and both ordinates 2, the direction is (1, 0) and F1 becomes
    // (0, 2): A lies 2 m right of an eastward line.
    line.m_f1 = KxPoint(a.x - scale * ordinate1 * line.m_un, a.y + scale * ordinate1 * line.m_ue);
    line.m_f2 = KxPoint(line.m_f1.x + scale * (abscissa2 - abscissa1) * line.m_ue,
                        line.m_f1.y + scale * (abscissa2 - abscissa1) * line.m_un);
    return line;
}

std::optional<KxRefLine> KxRefLine::FromFeet(const KxPoint& f1, const KxPoint& f2, double abscissa1, double abscissa2,
                                             double scale, double tolerance)
{
    if (!kxrefline::IsSet(f1) || !kxrefline::IsSet(f2) || !(scale > 0.0) || abscissa1 == abscissa2) return std::nullopt;
    const double length = std::hypot(f2.x - f1.x, f2.y - f1.y);
    if (length < tolerance) return std::nullopt;
    // With F1 (0, 0) at abscissa 10 and F2 (0, 5) at abscissa 5 the sign is -1 and the direction
    // (0, -1), so abscissa 5 maps back to y = 5.
    const double sign = abscissa2 > abscissa1 ? 1.0 : -1.0;
    KxRefLine line;
    line.m_f1 = f1;
    line.m_f2 = f2;
    line.m_ue = sign * (f2.x - f1.x) / length;
    line.m_un = sign * (f2.y - f1.y) / length;
    line.m_abscissa1 = abscissa1;
    line.m_abscissa2 = abscissa2;
    line.m_scale = scale;
    return line;
}

std::optional<double> KxRefLine::DerivedAbscissa2(double planDistance, double ordinate1, double abscissa1,
                                                  double ordinate2, double scale)
{
    if (!(scale > 0.0)) return std::nullopt;
    // The line distance of the tie points is the plan distance over the scale; the ordinate difference is a line
    // length already.
    const double lineDistance = planDistance / scale;
    // Plan distance 10, scale 1, ordinates 0 and 6 and abscissa 1 of 100 give 100 - 36 = 64, hence
    // abscissa 2 = 108. The positive root puts tie point 2 ahead of tie point 1.
    const double radicand = lineDistance * lineDistance - (ordinate2 - ordinate1) * (ordinate2 - ordinate1);
    if (!(radicand > 0.0)) return std::nullopt;
    return abscissa1 + std::sqrt(radicand);
}

double KxRefLine::ReductionScale(KxLineDefReduction& reduction, const KxPoint& a, double za, const KxPoint& b,
                                 double zb)
{
    // Stays empty when neither point has a height, which leaves the choice to HeightOr.
    std::optional<double> height;
    if (kxrefline::IsSet(za) && kxrefline::IsSet(zb))
        height = 0.5 * (za + zb);
    else if (kxrefline::IsSet(za))
        height = za;
    else if (kxrefline::IsSet(zb))
        height = zb;
    const double point[3] = {0.5 * (a.x + b.x), 0.5 * (a.y + b.y), reduction.HeightOr(height)};
    return reduction.ReduceDist(point, 1000.0, 0.0, 1) / 1000.0;
}

double KxRefLine::PlanLength() const
{
    return std::hypot(m_f2.x - m_f1.x, m_f2.y - m_f1.y);
}

double KxRefLine::Bearing() const
{
    return std::atan2(m_ue, m_un) * kxrefline::kGonPerRad;
}

KxPoint KxRefLine::LineToPlan(double abscissa, double ordinate) const
{
    const double along = abscissa - m_abscissa1;
    return KxPoint(m_f1.x + m_scale * (along * m_ue + ordinate * m_un),
                   m_f1.y + m_scale * (along * m_un - ordinate * m_ue));
}

void KxRefLine::PlanToLine(const KxPoint& plan, double* abscissa, double* ordinate) const
{
    const double de = plan.x - m_f1.x, dn = plan.y - m_f1.y;
    // Projects onto the direction and its perpendicular; either output may be null.
    if (abscissa) *abscissa = (de * m_ue + dn * m_un) / m_scale + m_abscissa1;
    if (ordinate) *ordinate = (de * m_un - dn * m_ue) / m_scale;
}

bool KxRefLine::HasHeights() const
{
    return kxrefline::IsSet(m_z1) && kxrefline::IsSet(m_z2);
}

double KxRefLine::LineHeight(double abscissa) const
{
    // Define accepts equal abscissas when the ordinates differ, so the division below needs this
    // guard.
    if (!HasHeights() || m_abscissa2 == m_abscissa1) return kNotSet;
    // Beyond the tie points this extrapolates: heights 100 and 102 at abscissas 0 and 20 give 103
    // at 30.
    return m_z1 + (abscissa - m_abscissa1) * (m_z2 - m_z1) / (m_abscissa2 - m_abscissa1);
}
