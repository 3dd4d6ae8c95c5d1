/*
 * Turns rule values in dialog units into a standard error at a given distance. Get scales up to
 * four parts to metres or gon and lets Combine add them or take their root sum of squares.
 * Baselines leave that path: Baseline works per geocentric component and overwrites the processing
 * sigmas in the caller's array.
 */
#include "rules/KxNetRuleSigma.h"

#include <algorithm>
#include <cmath>

double KxNetRuleSigma::Combine(const double parts[4], long long mode)
{
    if (mode == 1)
        return parts[0] + parts[1] + parts[2] + parts[3];
    return std::sqrt(parts[0] * parts[0] + parts[1] * parts[1] + parts[2] * parts[2] + parts[3] * parts[3]);
}

double KxNetRuleSigma::Get(unsigned kind, double* v, double distance, long long mode, double earthRadius)
{
    const double divisor = std::max(distance, kMinLength);
    const double root = std::sqrt(std::fabs(distance) / 1000);
    double parts[4] = {v[0] / 1000, 0, 0, 0};
    switch (kind) {
    case 2:
    case 3:
        // With 4 mm and 4 mm/km at 500 m the parts are 0.004 and 0.002, giving 0.006 added or
        // about 0.0045 as a root.
        parts[1] = distance * v[1] / 1e6;
        break;
    case 4:
        // The factors of 1000 for mgon and for km cancel: 0.15 mgon at 1 km gives 0.0015 gon at
        // 100 m.
        parts[1] = v[1] / divisor;
        break;
    case 6:
        // Both parts are computed from the same argument, so the caller must leave the value of
        // the unused basis at zero.
        parts[1] = root * v[1] / 1000;
        parts[2] = std::sqrt(std::fabs(distance)) * v[2] / 1000;
        break;
    case 7:
        parts[1] = root * v[1] / 1000;
        parts[2] = distance * v[2] / 1e6;
        parts[3] = distance * distance * v[3] / 1e9;
        break;
    case 8:
        // The height error over the distance is an angle in radians, hence kRhoGon: 9.42 mm at
        // 1000 m gives about 0.0006 gon.
        parts[1] = v[1] / divisor * kRhoGon / 1000;
        // A radius of zero or less drops the refraction part instead of dividing by it.
        parts[2] = earthRadius > 0 ? distance * v[2] / (2 * earthRadius) * kRhoGon : 0;
        break;
    case 9:
        return Baseline(v + 6, v, mode);
    default:
        return 0;
    }
    return Combine(parts, mode);
}

double KxNetRuleSigma::Baseline(double block[9], const double rule[6], long long mode)
{
    const double lambda = std::atan2(block[1], block[0]);
    const double phi = std::atan2(block[2], std::hypot(block[0], block[1]));
    const double length = std::sqrt(block[3] * block[3] + block[4] * block[4] + block[5] * block[5]);
    const double h = rule[4] / 1000 * (rule[4] / 1000);
    const double vertical = rule[5] / 1000;
    // Outside mode 0 the four parts are always added, whatever the mode number; mode 0 uses only
    // the factor f.
    const double a = mode == 0 ? 0.0
                               : rule[0] / 1000 + rule[1] / 1000 * std::sqrt(length / 1000) + rule[2] / 1e6 * length +
                                     rule[3] / 1e9 * length * length;
    const double f = mode == 0 ? rule[0] : 0.0;
    const double sp = std::sin(phi), cp = std::cos(phi), sl = std::sin(lambda), cl = std::cos(lambda);
    const double v2 = vertical * vertical;
    // Horizontal and vertical centring variances are rotated from the station's local axes to X, Y
    // and Z. When both are equal, each component gets that same variance, which is a quick check
    // after a change.
    const double variances[3] = {h * (sp * sp * cl * cl + sl * sl) + v2 * cp * cp * cl * cl,
                                 h * (sp * sp * sl * sl + cl * cl) + v2 * cp * cp * sl * sl, h * cp * cp + v2 * sp * sp};
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        const double sigma = std::sqrt(variances[i] + a * a + f * f * block[6 + i] * block[6 + i]);
        // The old sigma is read before it is replaced, so a second mode 0 call on the same block
        // would scale the already weighted values.
        block[6 + i] = std::max(sigma, kMinBaselineSigma);
        sum += block[6 + i] * block[6 + i];
    }
    return std::sqrt(sum);
}
