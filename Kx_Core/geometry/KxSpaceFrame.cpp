/*
 * Turns an azimuth and a zenith in gon into three perpendicular unit axes: w from the angles, u
 * from the plan part of w, and v from a cross product whose operand order wIsNormal picks.
 */
#include "geometry/KxSpaceFrame.h"

#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxspaceframe
{
constexpr double kGonPerRadian = 63.66197723;

void Cross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}
} // namespace kxspaceframe

double KxSpaceFrame::NormalAzimuth(double azimuth)
{
    AdaptCyclically(200.0, &azimuth, 400.0, 200.0);
    return azimuth;
}

KxSpaceFrame KxSpaceFrame::Of(double azimuth, double zenith, bool wIsNormal)
{
    KxSpaceFrame f;
    const double alpha = azimuth / kxspaceframe::kGonPerRadian;
    const double zeta = zenith / kxspaceframe::kGonPerRadian;
    f.w[0] = std::sin(zeta) * std::sin(alpha);
    f.w[1] = std::sin(zeta) * std::cos(alpha);
    f.w[2] = std::cos(zeta);
    const double h = std::hypot(f.w[0], f.w[1]);
    if (h > 1e-6) {
        f.u[0] = f.w[1] / h;
        f.u[1] = -f.w[0] / h;
    } else {
        f.u[0] = -std::cos(alpha);
        f.u[1] = std::sin(alpha);
    }
    f.u[2] = 0.0;
    if (wIsNormal)
        kxspaceframe::Cross(f.w, f.u, f.v);
    else
        kxspaceframe::Cross(f.u, f.w, f.v);
    // For azimuth 0 and zenith 100 as a normal, w × u gives v = (0, 0, -1), so u becomes (-1, 0,
    // 0) and v (0, 0, 1); flipping both keeps the handedness.
    if (f.v[2] < -1e-8) {
        for (int i = 0; i < 3; ++i) {
            f.u[i] = -f.u[i];
            f.v[i] = -f.v[i];
        }
    }
    return f;
}
