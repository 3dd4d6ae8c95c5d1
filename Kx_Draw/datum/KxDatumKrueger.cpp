#include "datum/KxDatumKrueger.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
/// The conformal tau' of tau = tan(latitude) for the eccentricity e.
double KruegerConformalTau(double tau, double e)
{
    const double root = std::sqrt(1.0 + tau * tau);
    const double sigma = std::sinh(e * std::atanh(e * tau / root));
    return tau * std::sqrt(1.0 + sigma * sigma) - sigma * root;
}

/// tau = tan(latitude) of the conformal tau' (Newton's method, two or three steps).
double KruegerTauOfConformal(double taup, double e)
{
    const double e2m = 1.0 - e * e;
    double tau = taup / e2m;
    for (int i = 0; i < 10; ++i) {
        const double tauI = KruegerConformalTau(tau, e);
        const double step =
            (taup - tauI) / std::sqrt(1.0 + tauI * tauI) * (1.0 + e2m * tau * tau) / (e2m * std::sqrt(1.0 + tau * tau));
        tau += step;
        if (std::fabs(step) < 1e-15 * std::max(1.0, std::fabs(tau))) break;
    }
    return tau;
}
/// The sum of c[first + k - 1] sin(2 k zeta) for k = 1..6 by Clenshaw's recurrence: one complex sine and cosine
/// instead of six of each.
std::complex<double> KruegerSineSum(const KxDatumKrueger::Coefficients& c, int first, double xi, double eta)
{
    const double s = std::sin(2.0 * xi), co = std::cos(2.0 * xi), e = std::exp(2.0 * eta);
    const double sh = (e - 1.0 / e) / 2.0, ch = (e + 1.0 / e) / 2.0;
    const std::complex<double> sin2(s * ch, co * sh), twoCos2(2.0 * co * ch, -2.0 * s * sh);
    std::complex<double> b1, b2;
    for (int k = 6; k >= 1; --k) {
        const std::complex<double> b = twoCos2 * b1 - b2 + c[first + k - 1];
        b2 = b1;
        b1 = b;
    }
    return b1 * sin2;
}
} // namespace

KxDatumKrueger::Coefficients KxDatumKrueger::Of(double secondEccSq)
{
    const double e2 = secondEccSq / (1.0 + secondEccSq);
    const double f = 1.0 - std::sqrt(1.0 - e2);
    const double n = f / (2.0 - f);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
    return {(1.0 + n2 / 4.0 + n4 / 64.0 + n6 / 256.0) / (1.0 + n),
            n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180 - 127 * n5 / 288 + 7891 * n6 / 37800,
            13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440 + 281 * n5 / 630 - 1983433 * n6 / 1935360,
            61 * n3 / 240 - 103 * n4 / 140 + 15061 * n5 / 26880 + 167603 * n6 / 181440,
            49561 * n4 / 161280 - 179 * n5 / 168 + 6601661 * n6 / 7257600,
            34729 * n5 / 80640 - 3418889 * n6 / 1995840,
            212378941 * n6 / 319334400,
            n / 2 - 2 * n2 / 3 + 37 * n3 / 96 - n4 / 360 - 81 * n5 / 512 + 96199 * n6 / 604800,
            n2 / 48 + n3 / 15 - 437 * n4 / 1440 + 46 * n5 / 105 - 1118711 * n6 / 3870720,
            17 * n3 / 480 - 37 * n4 / 840 - 209 * n5 / 4480 + 5569 * n6 / 90720,
            4397 * n4 / 161280 - 11 * n5 / 504 - 830251 * n6 / 7257600,
            4583 * n5 / 161280 - 108847 * n6 / 3991680,
            20648693 * n6 / 638668800,
            std::sqrt(e2),
            // The conformal latitude chi = phi + sum c_k sin(2k phi).
            n * (-2 + n * (2.0 / 3 + n * (4.0 / 3 + n * (-82.0 / 45 + n * (32.0 / 45 + n * (4642.0 / 4725)))))),
            n2 * (5.0 / 3 + n * (-16.0 / 15 + n * (-13.0 / 9 + n * (904.0 / 315 + n * (-1522.0 / 945))))),
            n3 * (-26.0 / 15 + n * (34.0 / 21 + n * (8.0 / 5 + n * (-12686.0 / 2835)))),
            n4 * (1237.0 / 630 + n * (-12.0 / 5 + n * (-24832.0 / 14175))),
            n5 * (-734.0 / 315 + n * (109598.0 / 31185)),
            n6 * (444337.0 / 155925)};
}

void KxDatumKrueger::Forward(const Coefficients& c, double phi, double l, double* x, double* y)
{
    // The conformal latitude by its series in sin 2k phi (Clenshaw), then the spherical transverse Mercator.
    const double s2 = std::sin(2.0 * phi), twoC2 = 2.0 * std::cos(2.0 * phi);
    double b1 = 0.0, b2 = 0.0;
    for (int k = 6; k >= 1; --k) {
        const double b = c[13 + k] + twoC2 * b1 - b2;
        b2 = b1;
        b1 = b;
    }
    const double chi = phi + b1 * s2;
    const double sc = std::sin(chi), cc = std::cos(chi), cl = std::cos(l);
    const double xip = std::atan2(sc, cc * cl);
    const double etap = std::asinh(std::sin(l) * cc / std::sqrt(sc * sc + cc * cc * cl * cl));
    const std::complex<double> sum = KruegerSineSum(c, 1, xip, etap);
    const double xi = xip + sum.real(), eta = etap + sum.imag();
    *x = c[0] * eta;
    *y = c[0] * xi;
}

void KxDatumKrueger::Inverse(const Coefficients& c, double x, double y, double* phi, double* l)
{
    const double xi = y / c[0], eta = x / c[0];
    const std::complex<double> sum = KruegerSineSum(c, 7, xi, eta);
    const double xip = xi - sum.real(), etap = eta - sum.imag();
    const double she = std::sinh(etap), cxi = std::cos(xip);
    const double taup = std::sin(xip) / std::sqrt(she * she + cxi * cxi);
    *l = std::atan2(she, cxi);
    *phi = std::atan(KruegerTauOfConformal(taup, c[13]));
}
