#include "traverse/KxRightAngleTraverse.h"

#include "traverse/KxTraverse2d.h"
#include "traverse/KxTraverseTexts.h"

#include <cmath>

namespace kxrighttrav
{
constexpr double kParallelTolerance = 0.5;

struct LegSplit
{
    double parallel = 0;      ///< L∥: total length of the legs along E (m)
    double perpendicular = 0; ///< L⊥: total length of the other legs (m)
    double sumE = 0, sumN = 0;
};

LegSplit FirstPass(const KxTraverseObs& obs, qsizetype legs, double mainDirection)
{
    using kxtraverse::kRho;
    LegSplit split;
    double t = mainDirection;
    for (qsizetype i = 0; i < legs; ++i) {
        t += obs.angles[i] - 200;
        if (IsParallelBearing(t, mainDirection, nullptr))
            split.parallel += obs.distances[i];
        else
            split.perpendicular += obs.distances[i];
        split.sumE += obs.distances[i] * std::sin(t / kRho);
        split.sumN += obs.distances[i] * std::cos(t / kRho);
    }
    return split;
}

/// The correction of a leg of bearing t and length d (m) along its own direction: positive moves its end along E
/// (legs along E) or to the left of E (legs across E).
double LegCorrection(double t, double d, double mainDirection, const LegSplit& split, double fL, double fQ)
{
    int opposed = 0;
    if (IsParallelBearing(t, mainDirection, &opposed)) {
        const double c = split.parallel > 0 ? fL * d / split.parallel : 0;
        return opposed ? -c : c;
    }
    if (IsPerpendicularBearing(t, mainDirection, &opposed)) {
        const double c = split.perpendicular > 0 ? fQ * d / split.perpendicular : 0;
        return opposed ? c : -c;
    }
    return 0;
}
} // namespace kxrighttrav

int IsParallelBearing(double a, double b, int* opposed)
{
    if (opposed)
        *opposed = 0;
    const double delta = std::fabs(kxtraverse::IntoCircle(a) - kxtraverse::IntoCircle(b));
    if (delta < kxrighttrav::kParallelTolerance || std::fabs(delta - 400) < kxrighttrav::kParallelTolerance)
        return 1;
    if (std::fabs(delta - 200) < kxrighttrav::kParallelTolerance) {
        if (opposed)
            *opposed = 1;
        return 1;
    }
    return 0;
}

int IsPerpendicularBearing(double a, double b, int* opposed)
{
    return IsParallelBearing(a, b + 100, opposed);
}

int CalcRightAngleTraverse(KxTraversePoints& points, KxTraverseObs& obs, double orientations[2], double misclosures[7])
{
    using kxtraverse::kRho;
    const qsizetype n = points.Count();
    if (n < 2 || points.given.size() != n || points.east.size() != n || points.north.size() != n ||
        obs.flags.size() != n || obs.angles.size() != n || obs.distances.size() != n)
        return -1;
    const qsizetype last = n - 1;
    auto startUsable = [&]() { return (obs.flags[0] & kTravHasAngle) && orientations[0] > kTravOrientationLimit; };
    auto endUsable = [&]() { return (obs.flags[last] & kTravHasAngle) && orientations[1] > kTravOrientationLimit; };
    const int known = (points.given[0] & kTravGivenPlane ? 1 : 0) + (points.given[last] & kTravGivenPlane ? 2 : 0);
    const int usable = (startUsable() ? 1 : 0) + (endUsable() ? 2 : 0);
    const bool ring = kxtraverse::SameName(points.names.first(), points.names.last());
    if (known == 0 || (usable == 0 && (ring || known != 3)))
        return -1;
    const bool reversed = usable == 2;
    const QList<double> angles = obs.angles;
    if (reversed)
        ReverseTraverse(points, obs, orientations);
    auto reverseBack = [&]() {
        ReverseTraverse(points, obs, orientations);
        obs.angles = angles;
    };
    for (qsizetype i = 0; i < last; ++i) {
        if (!(obs.flags[i] & kTravHasDistance) || (i > 0 && !(obs.flags[i] & kTravHasAngle))) {
            if (reversed)
                reverseBack();
            return -1;
        }
    }
    const int knownNow = (points.given[0] & kTravGivenPlane ? 1 : 0) + (points.given[last] & kTravGivenPlane ? 2 : 0);

    double mainDirection = orientations[0] < kTravOrientationLimit ? 100 : orientations[0] - 200;
    const kxrighttrav::LegSplit split = kxrighttrav::FirstPass(obs, last, mainDirection);
    double firstE = points.east[0], firstN = points.north[0];
    double fE = 0, fN = 0;
    const double givenE = points.east[last] - firstE, givenN = points.north[last] - firstN;
    if (knownNow == 2) {
        firstE = points.east[last] - split.sumE;
        firstN = points.north[last] - split.sumN;
    } else if (knownNow == 3 && usable != 0) {
        fE = points.east[last] - (firstE + split.sumE);
        fN = points.north[last] - (firstN + split.sumN);
    } else if (knownNow == 3) {
        const double chord = std::hypot(givenE, givenN);
        if (chord < 0.5)
            return -1;
        mainDirection += (std::atan2(givenE, givenN) - std::atan2(split.sumE, split.sumN)) * kRho;
        const double computed = std::hypot(split.sumE, split.sumN);
        fE = (chord - computed) * givenE / chord;
        fN = (chord - computed) * givenN / chord;
    }
    double fs = 0, fL = 0, fQ = 0;
    if (knownNow == 3) {
        fs = std::hypot(fE, fN);
        if (std::fabs(fE) + std::fabs(fN) > 0.01) {
            fL = std::sin(mainDirection / kRho) * fE + std::cos(mainDirection / kRho) * fN;
            fQ = std::sin(mainDirection / kRho) * fN - std::cos(mainDirection / kRho) * fE;
        }
    }
    orientations[0] = mainDirection - 200;

    double t = mainDirection, e = firstE, no = firstN;
    for (qsizetype i = 0; i < last; ++i) {
        t = kxtraverse::IntoCircle(t + obs.angles[i] - 200);
        const double d = obs.distances[i];
        const double c = kxrighttrav::LegCorrection(t, d, mainDirection, split, fL, fQ);
        points.east[i] = e;
        points.north[i] = no;
        e += (d + c) * std::sin(t / kRho);
        no += (d + c) * std::cos(t / kRho);
        points.east[i + 1] = e;
        points.north[i + 1] = no;
        points.given[i + 1] |= kTravGivenPlane;
    }
    if (knownNow == 2)
        points.given[0] |= kTravGivenPlane;
    if (reversed)
        reverseBack();
    misclosures[kRatEast] = fE;
    misclosures[kRatNorth] = fN;
    misclosures[kRatLinear] = fs;
    misclosures[kRatLongitudinal] = fL;
    misclosures[kRatLateral] = fQ;
    return 0;
}
