#pragma once
// KxStdError: a-priori standard errors of observations from accuracy rules, and the completion of missing
// standard deviations of a target before it is written or adjusted.
//
// A rule has four parameters p0..p3 per observation kind (2 slope distance, 3 horizontal distance, 4 direction,
// 6 levelled height difference, 7 other height difference, 8 zenith angle); s is the length in metres the error
// is asked for. Mode 1 sums the terms, any other mode takes the square root of the sum of their squares.

#include <array>

struct KxObsTarget;

class KxStdError
{
public:
    using Rule = std::array<double, 4>;

    /// Lengths below this (m) are taken as this length in the rules that divide by s (kinds 4 and 8), so
    /// that a zero or negative length gives a large but finite error instead of an infinite one.
    static constexpr double kMinLength = 1e-3;
    /// 200 / pi: radians to gon.
    static constexpr double kRhoGon = 63.66197723;

    /// The standard error (m for lengths, gon for angles) of kind `kind` at length s (m) under `rule`;
    /// earthRadius (m) enters the zenith-angle rule only. Kinds without a rule give 0.
    static double Get(unsigned kind, const Rule& rule, double s, long long mode, double earthRadius);
    /// The same with the kind's default rule and mode 1.
    static double Get(unsigned kind, double s, double earthRadius);
    /// The standard error (m) of a levelled height difference over a line of `lengthMetres` with `setups`
    /// set-ups, under a rule of p0 mm constant, p1 mm per sqrt(km) of length and p2 mm per sqrt(set-ups). The
    /// length and the count each enter their own term; a length of 0 or less (only the count known) drops the
    /// length term, which gives the plain per-set-up rule.
    static double GetLevelled(const Rule& rule, double lengthMetres, double setups, long long mode);
    /// The default rule of a kind; all zeros for kinds without one.
    static Rule DefaultRule(unsigned kind);

    /// Completes the standard deviations the target lacks (magnitude below 1e-7) from the default rules:
    /// sigma E from the distance (only above 1 mm), sigma Hz at 1000 m, sigma dH 1 mm for a height difference;
    /// a zenith angle takes the refraction coefficient as sigma E and the direction rule at 1000 m. The target
    /// then counts as having its standard deviations (flag 0x40), so the files always carry them.
    static void SetDefaultSigmas(KxObsTarget& target, double earthRadius, double refraction);
};
