#include "datum/KxDatumKrueger.h"

#include <cmath>
#include <complex>

namespace
{
/// The sum of c[first + k - 1] sin(2 k angle) for k = 1..6 by Clenshaw's recurrence from sin and cos of 2 angle.
double KruegerRealSineSum(const KxDatumKrueger::Coefficients& c, int first, double sin2, double cos2)
{
    const double twoCos2 = 2.0 * cos2;
    double b1 = 0.0, b2 = 0.0;
    for (int k = 6; k >= 1; --k) {
        const double b = c[first + k - 1] + twoCos2 * b1 - b2;
        b2 = b1;
        b1 = b;
    }
    return b1 * sin2;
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
            // The conformal latitude chi = phi + sum c_k sin(2k phi).
            n * (-2 + n * (2.0 / 3 + n * (4.0 / 3 + n * (-82.0 / 45 + n * (32.0 / 45 + n * (4642.0 / 4725)))))),
            n2 * (5.0 / 3 + n * (-16.0 / 15 + n * (-13.0 / 9 + n * (904.0 / 315 + n * (-1522.0 / 945))))),
            n3 * (-26.0 / 15 + n * (34.0 / 21 + n * (8.0 / 5 + n * (-12686.0 / 2835)))),
            n4 * (1237.0 / 630 + n * (-12.0 / 5 + n * (-24832.0 / 14175))),
            n5 * (-734.0 / 315 + n * (109598.0 / 31185)),
            n6 * (444337.0 / 155925),
            // Back: the latitude phi = chi + sum d_k sin(2k chi).
            n * (2 + n * (-2.0 / 3 + n * (-2 + n * (116.0 / 45 + n * (26.0 / 45 + n * (-2854.0 / 675)))))),
            n2 * (7.0 / 3 + n * (-8.0 / 5 + n * (-227.0 / 45 + n * (2704.0 / 315 + n * (2323.0 / 945))))),
            n3 * (56.0 / 15 + n * (-136.0 / 35 + n * (-1262.0 / 105 + n * (73814.0 / 2835)))),
            n4 * (4279.0 / 630 + n * (-332.0 / 35 + n * (-399572.0 / 14175))),
            n5 * (4174.0 / 315 + n * (-144838.0 / 6237)),
            n6 * (601676.0 / 22275)};
}

void KxDatumKrueger::Forward(const Coefficients& c, double phi, double l, double* x, double* y)
{
    // The conformal latitude by its series in sin 2k phi (Clenshaw), then the spherical transverse Mercator.
    const double chi = phi + KruegerRealSineSum(c, 13, std::sin(2.0 * phi), std::cos(2.0 * phi));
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
    // The latitude by the series of the same order as the forward one; sin and cos of 2 chi from tan chi.
    const double d = 1.0 + taup * taup;
    *phi = std::atan(taup) + KruegerRealSineSum(c, 19, 2.0 * taup / d, (1.0 - taup * taup) / d);
}
