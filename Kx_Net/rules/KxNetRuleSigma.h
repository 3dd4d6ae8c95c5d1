#pragma once
// KxNetRuleSigma: the a-priori standard error that a weighting rule gives an observation of one kind at a
// distance D (m). A rule has a constant part and distance-dependent parts; mode 1 adds the parts, any other mode
// takes the root of the sum of their squares. Results in metres, for directions and zenith angles in gon.
//
// Values per kind (the units of the weighting dialogs):
//   2, 3 distances        c (mm), p (mm/km)                        parts c; p * d            (d = D / 1000 km)
//   4 directions          c (mgon), e (mgon at 1 km)               parts c; e / d
//   6 levelled            c (mm), s (mm / sqrt km), n (mm / sqrt set-ups); D then carries the set-up count for n
//   7 other heights       c (mm), s (mm / sqrt km), l (mm/km), q (mm/km^2)
//   8 zenith angles       a (mgon), h (mm at D), k (refraction coefficient; the angle k * D / 2R)
//   9 GNSS baselines      six rule values, then the baseline block of nine (see Baseline)

class KxNetRuleSigma
{
public:
    /// Gon in a radian.
    static constexpr double kRhoGon = 63.66197723;
    /// The earth radius (m) used when the caller knows none.
    static constexpr double kEarthRadius = 6371000.0;
    /// Lengths below this (m) are taken as this length by the parts that divide by D, so that a zero length
    /// gives a large but finite error.
    static constexpr double kMinLength = 1e-3;
    /// The smallest standard error of a baseline component (m).
    static constexpr double kMinBaselineSigma = 2e-5;

    /// The standard error of the kind at distance D (m). Kind 9 takes fifteen values and writes the weighted
    /// component sigmas into the block part of them. Kinds without a rule give 0.
    static double Get(unsigned kind, double* values, double distance, long long mode, double earthRadius);
    /// The standard error of a GNSS baseline: block holds the station's geocentric X, Y, Z (m), the vector dX, dY,
    /// dZ (m) and the processing sigmas sX, sY, sZ (m; replaced by the weighted ones). rule: constant (mm) or,
    /// with mode 0, the factor on the processing sigmas; mm per sqrt km; mm per km; mm per km^2; horizontal and
    /// vertical centring (mm). Each component sigma is at least kMinBaselineSigma; the result is their root sum
    /// of squares.
    static double Baseline(double block[9], const double rule[6], long long mode);

private:
    static double Combine(const double parts[4], long long mode);
};
