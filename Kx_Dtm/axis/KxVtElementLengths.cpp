// KxVtElement: lengths in space along the rounded gradient, the length of the rounding at the start vertex, and the
// vertex of a rounding given by its two tangent points.
//
// A circular rounding's length is R times the change of its slope angle; a parabola's is the integral of
// sqrt(1 + (G / 100)^2) over its stations, taken with 50 midpoint steps (for the radii of roads the error stays below
// 1e-7 m on a rounding of 100 m). The straight between the roundings is its horizontal length over cos(theta).

#include "axis/KxVtElement.h"

#include "axis/KxAxisGradient.h"

#include <algorithm>
#include <cmath>

namespace kxvtelementlengths
{
constexpr int kMidpointSteps = 50;
/// The radius below which a rounding has no length (m).
constexpr double kNoRadius = 1e-4;
/// SetRoundingLength: agreement of the tangent lengths (m) and the most passes of its iteration.
constexpr double kLengthTolerance = 1e-5;
constexpr int kMaxPasses = 200;

double Angle(double grade)
{
    return std::atan(grade / 100.0);
}
} // namespace kxvtelementlengths

double KxVtElement::LengthInSpace(double a, double b) const
{
    const double step = (b - a) / kxvtelementlengths::kMidpointSteps;
    double sum = 0.0;
    for (int i = 0; i < kxvtelementlengths::kMidpointSteps; ++i) {
        const double grade = GetGradient(a + (i + 0.5) * step) / 100.0;
        sum += std::sqrt(1.0 + grade * grade);
    }
    return sum * step;
}

double KxVtElement::GetStartArcLength() const
{
    const double r1 = GetStartRadius();
    if (r1 <= kxvtelementlengths::kNoRadius) return 0.0;
    if (Circular()) return std::fabs((kxvtelementlengths::Angle(GetGradient(m_s1)) - Theta()) * r1);
    return LengthInSpace(m_s1, m_s1 + StartTangent());
}

double KxVtElement::GetEndArcLength() const
{
    const double r2 = GetEndRadius();
    if (r2 <= kxvtelementlengths::kNoRadius) return 0.0;
    if (Circular()) return std::fabs((Theta() - kxvtelementlengths::Angle(GetGradient(m_s2))) * r2);
    return LengthInSpace(m_s2 - EndTangent(), m_s2);
}

double KxVtElement::GetLength3D() const
{
    const double straight = m_s2 - m_s1 - StartTangent() - EndTangent();
    return GetStartArcLength() + GetEndArcLength() + straight / std::cos(Theta());
}

double KxVtElement::GetLength3DTo(double s) const
{
    if (s >= m_s2) return GetLength3D();
    s = std::max(s, m_s1);
    const double t1 = StartTangent();
    const double t2 = EndTangent();
    const double cosTheta = std::cos(Theta());
    const double r1 = GetStartRadius();
    double start = 0.0;
    if (r1 > kxvtelementlengths::kNoRadius) {
        const double to = m_s1 + std::min(s - m_s1, t1);
        start =
            Circular()
                ? std::fabs(
                      (kxvtelementlengths::Angle(GetGradient(m_s1)) - kxvtelementlengths::Angle(GetGradient(to))) * r1)
                : LengthInSpace(m_s1, to);
    }
    if (s - m_s1 <= t1) return start;
    if (s < m_s2 - t2) return start + std::fabs((s - m_s1 - t1) / cosTheta);
    double length = start + std::fabs((m_s2 - m_s1 - t1 - t2) / cosTheta);
    if (GetEndRadius() > kxvtelementlengths::kNoRadius && t2 >= m_s2 - s) {
        const double from = m_s2 - t2;
        length += Circular() ? std::fabs((Theta() - kxvtelementlengths::Angle(GetGradient(s))) * GetEndRadius())
                             : LengthInSpace(from, s);
    }
    return length;
}

double KxVtElement::GetRoundingLength(int byTangents) const
{
    const KxVtElement* previous = Previous();
    if (!previous) return 0.0;
    if (byTangents) return StartTangent() + previous->EndTangent();
    return GetStartArcLength() + previous->GetEndArcLength();
}

int KxVtElement::SetRoundingLength(double length)
{
    // The rounding is held by both elements of the vertex; the predecessor is an element of the same table.
    KxVtElement* previous = Previous();
    if (!previous) return 1;
    const double deltaTheta =
        std::fabs(kxvtelementlengths::Angle(GetGrade()) - kxvtelementlengths::Angle(previous->GetGrade()));
    if (deltaTheta <= 1e-6) return 0;
    const double oldStart = m_kStart;
    const double oldPreviousEnd = previous->m_kEnd;
    double rho = length / deltaTheta;
    for (int pass = 0; pass < kxvtelementlengths::kMaxPasses; ++pass) {
        const double k = rho <= 1e-4 ? 0.0 : 1.0 / rho;
        previous->m_kEnd = k;
        m_kStart = k;
        const double f = length - GetRoundingLength(1);
        if (std::fabs(f) <= kxvtelementlengths::kLengthTolerance) return 1;
        rho += f / deltaTheta;
    }
    previous->m_kEnd = oldPreviousEnd;
    m_kStart = oldStart;
    return 0;
}

KxPoint KxVtElement::GetVertex(double elevation1, double elevation2, double station1, double station2, double radius,
                               int circular)
{
    const double ds = station2 - station1;
    if (std::fabs(ds) <= 0.001 || std::fabs(radius) <= 0.001) return KxPoint();
    double slope1 = 0.0;
    double slope2 = 0.0;
    if (circular) {
        const double dh = elevation2 - elevation1;
        const double alpha = std::atan2(dh, ds);
        const double beta = std::asin(std::hypot(ds, dh) / (2.0 * radius));
        slope1 = std::tan(alpha - beta);
        slope2 = std::tan(alpha + beta);
    } else {
        const double apex = (station1 + station2) / 2.0 - (elevation2 - elevation1) * radius / ds;
        slope1 = (station1 - apex) / radius;
        slope2 = (station2 - apex) / radius;
    }
    // The two tangent lines h = elevation_i + slope_i (s - station_i) meet at the vertex; parallel ones never do.
    const double denominator = slope1 - slope2;
    if (!std::isfinite(denominator) || std::fabs(denominator) < 1e-12) return KxPoint();
    const double s = (elevation2 - elevation1 + slope1 * station1 - slope2 * station2) / denominator;
    return KxPoint(s, elevation1 + slope1 * (s - station1));
}
