/*
 * Turns bearing and zenith into a right-handed frame and hands it to the base class, which then
 * places points along the line.
 */
#include "pipes/KxO3Dline.h"

#include <cmath>

namespace kxo3dline
{
constexpr double kGonPerRadian = 63.66197723;
} // namespace kxo3dline

KxO3Dline::KxO3Dline(double x, double y, double z, double bearing, double zenith, double length,
                     const QString& name, int /*flag*/)
    : m_length(length), m_name(name)
{
    const double t = bearing / kxo3dline::kGonPerRadian;
    const double zen = zenith / kxo3dline::kGonPerRadian;
    const Vector w{std::sin(zen) * std::sin(t), std::sin(zen) * std::cos(t), std::cos(zen)};
    const Vector u{std::cos(t), -std::sin(t), 0.0};
    // For bearing 0 and zenith 100, W is (0, 1, 0), U is (1, 0, 0) and V is (0, 0, -1).
    const Vector v{w[1] * u[2] - w[2] * u[1], w[2] * u[0] - w[0] * u[2], w[0] * u[1] - w[1] * u[0]};
    SetFrame({x, y, z}, u, v, w);
}
