/*
 * Turns accuracy rules into standard errors and fills in the sigmas a target lacks. In each rule
 * p0 is in thousandths of a metre or gon, so the cases scale their terms before combining them.
 * SetDefaultSigmas goes through the default-rule overload of Get, so its computed values are plain
 * sums of terms. No state is kept between calls.
 */
#include "obs/KxStdError.h"

#include "obs/KxObsTarget.h"

#include <cmath>

namespace
{
constexpr double kxStdErrorUnsetSigma = 1e-7;
}

double KxStdError::Get(unsigned kind, const Rule& p, double s, long long mode, double earthRadius)
{
    double e = 0;
    double c = 0;
    double d = 0;
    double f = 0;
    const double sDivisor = s < kMinLength ? kMinLength : s;
    switch (kind) {
    case 2:
    case 3:
        // With the default rule {4, 4, 0, 0} and s = 500, e is 0.004 and c is 500 * 4 / 1e6 =
        // 0.002: mode 1 gives 0.006 m, the other modes about 0.0045 m.
        e = p[0] / 1000;
        c = s * p[1] / 1e6;
        break;
    case 4:
        e = p[0] / 1000;
        c = p[1] / sDivisor;
        break;
    case 6:
        e = p[0] / 1000;
        c = std::sqrt(std::fabs(s) / 1000) * p[1] / 1000;
        d = std::sqrt(std::fabs(s)) * p[2] / 1000;
        break;
    case 7:
        e = p[0] / 1000;
        c = std::sqrt(std::fabs(s) / 1000) * p[1] / 1000;
        d = s * p[2] / 1e6;
        f = s * s * p[3] / 1e9;
        break;
    case 8:
        e = p[0] / 1000;
        c = p[1] / sDivisor * kRhoGon / 1000;
        // An earth radius of zero or less drops this term instead of dividing by it.
        d = earthRadius > 0 ? s * p[2] / (2 * earthRadius) * kRhoGon : 0;
        break;
    default:
        return 0;
    }
    if (mode == 1)
        return e + c + d + f;
    return std::sqrt(e * e + c * c + d * d + f * f);
}

double KxStdError::Get(unsigned kind, double s, double earthRadius)
{
    return Get(kind, DefaultRule(kind), s, 1, earthRadius);
}

double KxStdError::GetLevelled(const Rule& p, double lengthMetres, double setups, long long mode)
{
    const double e = p[0] / 1000;
    const double c = lengthMetres > 0 ? std::sqrt(lengthMetres / 1000) * p[1] / 1000 : 0;
    const double d = setups > 0 ? std::sqrt(setups) * p[2] / 1000 : 0;
    if (mode == 1)
        return e + c + d;
    return std::sqrt(e * e + c * c + d * d);
}

KxStdError::Rule KxStdError::DefaultRule(unsigned kind)
{
    switch (kind) {
    case 2:
    case 3:
        return {4, 4, 0, 0};
    case 4:
        return {0.3, 0.15, 0, 0};
    case 6:
        return {2, 2, 0.5, 0};
    case 7:
        return {2, 0, 2, 50};
    case 8:
        return {0.4, 9.42, 0.1, 0};
    default:
        return {0, 0, 0, 0};
    }
}

void KxStdError::SetDefaultSigmas(KxObsTarget& t, double earthRadius, double refraction)
{
    t.flags |= kxObsSigmas;
    // Tested by magnitude, so a clearly negative sigma E passes this step unchanged; the WSH
    // export reads the sign as the mark of a levelled target. Sigma Hz and sigma dH are compared
    // with their sign, so negative ones count as missing.
    if (std::fabs(t.sigmaE) < kxStdErrorUnsetSigma)
        t.sigmaE = t.Has(kxObsDistance) && t.e > 0.001 ? Get(3, t.e, earthRadius) : 0;
    if (t.sigmaHz < kxStdErrorUnsetSigma)
        t.sigmaHz = t.Has(kxObsDirection) ? Get(4, 1000, earthRadius) : 0;
    if (t.sigmaDH >= kxStdErrorUnsetSigma)
        return;
    if (t.Has(kxObsHeight)) {
        t.sigmaDH = 0.001;
        return;
    }
    if (!t.Has(kxObsZenith)) {
        t.sigmaDH = 0;
        return;
    }
    // Replaces any sigma E set above, but only when sigma dH was missing, since a given one has
    // already returned.
    t.sigmaE = refraction;
    t.sigmaDH = Get(4, 1000, earthRadius);
}
