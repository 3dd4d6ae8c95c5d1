#pragma once
// The former latitude step of the transverse Mercator inverse, kept as the reference its series form is held
// against: Krueger's series back to the sphere as KxDatumKrueger::Inverse runs it, then from the conformal tau' the
// tangent of the latitude by Newton's method, then the latitude.

#include "datum/KxDatumKrueger.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace kxkruegerref
{
/// The conformal tau' of tau = tan(latitude) for the eccentricity e.
inline double NewtonConformalTau(double tau, double e)
{
    const double root = std::sqrt(1.0 + tau * tau);
    const double sigma = std::sinh(e * std::atanh(e * tau / root));
    return tau * std::sqrt(1.0 + sigma * sigma) - sigma * root;
}

/// The latitude (radians) of the conformal tau' on the ellipsoid of the second eccentricity squared.
inline double NewtonLatitudeOfConformal(double taup, double secondEccSq)
{
    const double e = std::sqrt(secondEccSq / (1.0 + secondEccSq));
    const double e2m = 1.0 - e * e;
    double tau = taup / e2m;
    for (int i = 0; i < 10; ++i) {
        const double tauI = NewtonConformalTau(tau, e);
        const double step =
            (taup - tauI) / std::sqrt(1.0 + tauI * tauI) * (1.0 + e2m * tau * tau) / (e2m * std::sqrt(1.0 + tau * tau));
        tau += step;
        if (std::fabs(step) < 1e-15 * std::max(1.0, std::fabs(tau))) break;
    }
    return std::atan(tau);
}
} // namespace kxkruegerref

namespace kxkruegerref
{
/// x and y on the unit of a * k0 to latitude and longitude difference (radians), the latitude by Newton's method.
inline void NewtonInverse(const KxDatumKrueger::Coefficients& c, double secondEccSq, double x, double y, double* phi,
                          double* l)
{
    const double xi = y / c[0], eta = x / c[0];
    const double s = std::sin(2.0 * xi), co = std::cos(2.0 * xi), ex = std::exp(2.0 * eta);
    const double sh = (ex - 1.0 / ex) / 2.0, ch = (ex + 1.0 / ex) / 2.0;
    const std::complex<double> sin2(s * ch, co * sh), twoCos2(2.0 * co * ch, -2.0 * s * sh);
    std::complex<double> b1, b2;
    for (int k = 6; k >= 1; --k) {
        const std::complex<double> b = twoCos2 * b1 - b2 + c[7 + k - 1];
        b2 = b1;
        b1 = b;
    }
    const std::complex<double> sum = b1 * sin2;
    const double xip = xi - sum.real(), etap = eta - sum.imag();
    const double she = std::sinh(etap), cxi = std::cos(xip);
    *l = std::atan2(she, cxi);
    *phi = NewtonLatitudeOfConformal(std::sin(xip) / std::sqrt(she * she + cxi * cxi), secondEccSq);
}
} // namespace kxkruegerref
