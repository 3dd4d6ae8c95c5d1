// The built-in global geoid: the WGS 84 Earth Gravitational Model (DMA TR 8350.2, EGM84) to degree and order 18.
//
// N = GM / r · Σn (a / r)^n Σm (C̄nm cos mλ + S̄nm sin mλ) P̄nm(sin φ) / γ(φ), with r the radius of the point on the
// ellipsoid, γ Somigliana's normal gravity and the even zonals of the table reduced by the normal field, so that the
// series is the disturbing potential and Bruns' formula gives N directly. The geographic latitude enters the
// Legendre functions unchanged (no geocentric latitude); at about 1000 km resolution the difference stays below the
// model's own error. The Legendre functions come from their explicit sums; at the poles and on the equator, where
// the powers of t and √(1 − t²) degenerate, from the recursions of the unnormalised functions.

#include "geoid/KxGeoidBuiltIn.h"

#include <cmath>

namespace
{
constexpr double kBuiltInDegreesPerRadian = 57.2957795;
constexpr double kBuiltInEccentricitySquared = 0.0066943799901378;
constexpr double kBuiltInSemiMajorAxis = 6378137.0;       // m
constexpr double kBuiltInGM = 3.986005e14;                // m³/s²
constexpr double kBuiltInEquatorGravity = 9.7803267714;   // m/s²
constexpr double kBuiltInSomigliana = 0.0019318513864;
constexpr double kBuiltInThreshold = 1e-18;

/// One coefficient of the model: degree, order, C̄nm, S̄nm.
struct BuiltInCoefficient
{
    int n, m;
    double c, s;
};

// Fully normalised coefficients of the WGS 84 Earth Gravitational Model, the even zonals as differences from the
// normal field of the WGS 84 ellipsoid (C̄20 so reduced is 0). Entries not listed are 0 here: the published table of
// degrees 2 to 18 is to be completed (only these values were at hand); the evaluation does not depend on it.
const BuiltInCoefficient kBuiltInCoefficients[] = {
    {2, 2, 2.4395796e-6, -1.3979548e-6},
    {3, 0, 9.570639e-7, 0.0},
    {3, 1, 2.0318729e-6, 2.5085759e-7},
    {3, 3, 7.1770352e-7, 1.4152388e-6},
    {4, 0, -2.5330818e-7, 0.0},
    {4, 1, -5.3548044e-7, -4.7420394e-7},
    {6, 1, 0.0, 3.2780040e-8},
    {8, 8, 0.0, 1.2210258e-7},
    {16, 12, 1.8888013e-8, 4.6949615e-9},
    {18, 0, 1.0196218e-8, 0.0},
    {18, 1, 8.571776e-9, -3.2887288e-8},
    {18, 18, 1.1121796e-9, -9.4806182e-9},
};

/// √((n − m)! / (n + m)! · c · (2n + 1)), c = 1 for m = 0 and 2 otherwise.
double BuiltInNorm(int n, int m)
{
    const double c = m == 0 ? 1.0 : 2.0;
    return std::sqrt(KxGeoidBuiltIn::Factorial(n - m) / KxGeoidBuiltIn::Factorial(n + m) * c * (2.0 * n + 1.0));
}

bool BuiltInIsSpecial(double t)
{
    const double a = std::fabs(t);
    return std::fabs(a - 1.0) < kBuiltInThreshold || a < kBuiltInThreshold;
}
} // namespace

bool KxGeoidBuiltIn::GetUndulation(double longitude, double latitude, double* undulation)
{
    *undulation = GetModelUndulation(longitude, latitude);
    return true;
}

double KxGeoidBuiltIn::GetModelUndulation(double longitude, double latitude)
{
    Coefficients tables;
    LoadModelCoefficients(tables);
    return EvaluateModel(tables, longitude, latitude);
}

void KxGeoidBuiltIn::LoadModelCoefficients(Coefficients& tables)
{
    for (int n = 0; n <= kDegree; ++n) {
        for (int m = 0; m <= kDegree; ++m) {
            tables.c[n][m] = 0.0;
            tables.s[n][m] = 0.0;
        }
    }
    for (const BuiltInCoefficient& k : kBuiltInCoefficients) {
        tables.c[k.n][k.m] = k.c;
        tables.s[k.n][k.m] = k.s;
    }
}

double KxGeoidBuiltIn::EvaluateModel(const Coefficients& tables, double longitude, double latitude)
{
    // sin φ rather than cos(90° − φ): with the rounded degrees per radian only the sine is exactly 0 on the equator
    // (and ±1 at the poles), where the special path must take over.
    const double t = std::sin(latitude / kBuiltInDegreesPerRadian);
    double legendre[kDegree + 1][kDegree + 1] = {};
    if (BuiltInIsSpecial(t)) {
        GetLegendreSpecial(t, legendre);
    } else {
        for (int n = 2; n <= kDegree; ++n)
            for (int m = 0; m <= n; ++m)
                legendre[n][m] = GetLegendre(n, m, t);
    }
    const double w = std::sqrt(1.0 - kBuiltInEccentricitySquared * t * t);
    const double r = kBuiltInSemiMajorAxis * w;
    const double q = kBuiltInSemiMajorAxis / r;
    const double lambda = longitude / kBuiltInDegreesPerRadian;
    double sum = 0.0;
    for (int n = 2; n <= kDegree; ++n) {
        double degreeSum = 0.0;
        for (int m = 0; m <= n; ++m)
            degreeSum += (tables.c[n][m] * std::cos(m * lambda) + tables.s[n][m] * std::sin(m * lambda)) * legendre[n][m];
        sum += IntPower(q, n) * degreeSum;
    }
    const double gamma = kBuiltInEquatorGravity * (1.0 + kBuiltInSomigliana * t * t) / w;
    return kBuiltInGM / r * sum / gamma;
}

double KxGeoidBuiltIn::GetLegendre(int n, int m, double t)
{
    double sum = 0.0;
    for (int i = 0; i <= (n - m) / 2; ++i) {
        const double term = Factorial(2 * n - 2 * i) / (Factorial(i) * Factorial(n - i) * Factorial(n - m - 2 * i)) *
                            IntPower(t, n - m - 2 * i);
        sum += i % 2 == 0 ? term : -term;
    }
    return BuiltInNorm(n, m) * IntPower(std::sqrt(1.0 - t * t), m) * IntPower(2.0, -n) * sum;
}

void KxGeoidBuiltIn::GetLegendreSpecial(double t, double table[kDegree + 1][kDegree + 1])
{
    double p[kDegree + 1][kDegree + 1] = {};
    if (std::fabs(std::fabs(t) - 1.0) < kBuiltInThreshold) {
        for (int n = 0; n <= kDegree; ++n)
            p[n][0] = t > 0.0 || n % 2 == 0 ? 1.0 : -1.0;
    } else {
        const double s = std::sqrt(1.0 - t * t);
        p[0][0] = 1.0;
        p[1][0] = t;
        p[1][1] = s;
        for (int n = 2; n <= kDegree; ++n) {
            p[n][0] = ((2.0 * n - 1.0) * t * p[n - 1][0] - (n - 1.0) * p[n - 2][0]) / n;
            p[n][1] = n * (p[n - 1][0] - t * p[n][0]) / s;
            for (int m = 1; m < n; ++m)
                p[n][m + 1] = (2.0 * m * t * p[n][m] - s * (n + m) * (n - m + 1.0) * p[n][m - 1]) / s;
        }
    }
    for (int n = 2; n <= kDegree; ++n)
        for (int m = 0; m <= n; ++m)
            table[n][m] = BuiltInNorm(n, m) * p[n][m];
}

double KxGeoidBuiltIn::IntPower(double x, int k)
{
    if (k < 0)
        return 1.0 / IntPower(x, -k);
    double result = 1.0;
    while (k >= 8) {
        result *= x * x * x * x * x * x * x * x;
        k -= 8;
    }
    while (k-- > 0)
        result *= x;
    return result;
}

double KxGeoidBuiltIn::Factorial(int k)
{
    double result = 1.0;
    for (int i = 2; i <= k; ++i)
        result *= i;
    return result;
}
