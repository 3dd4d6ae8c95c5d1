#include "traverse/KxRightAngleTraverse.h"

#include "app/KxReports.h"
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

/// The direction word of a traverse angle: straight on, left or right (string 24034).
QString DirectionWord(double angle)
{
    int opposed = 0;
    if (IsParallelBearing(angle, 200, nullptr))
        return kxtraverse::TextPart(24034, 0);
    if (IsParallelBearing(angle, 100, &opposed))
        return kxtraverse::TextPart(24034, opposed ? 2 : 1);
    return QString();
}

/// A bearing (gon) as the list shows it, in [0, 400): one short of a full circle by the truncated ρ alone is 0.
double ListBearing(double t)
{
    const double b = kxtraverse::IntoCircle(t);
    return b > 400 - 1e-6 ? b - 400 : b;
}

/// One leg of the list: its bearing t (gon), length d, uncorrected differences and its correction c (m) along its
/// direction, split by whether the leg runs along the main direction.
struct ListLeg
{
    double t = 0, d = 0, dE = 0, dN = 0, c = 0;
    bool longitudinal = false;
};

/// The millimetre texts of the list: `closure` 3 when both ends are given (signed), else blank.
void ReportLeg(KxReports& reports, const ListLeg& leg, int closure, int distanceDecimals)
{
    // With three distance decimals the split corrections come out blank, with four as signed millimetres.
    const int splitCase = distanceDecimals - 1;
    const double lateral = leg.longitudinal ? 0 : leg.c, along = leg.longitudinal ? leg.c : 0;
    const double vE = leg.c * std::sin(leg.t / kxtraverse::kRho), vN = leg.c * std::cos(leg.t / kxtraverse::kRho);
    reports.SetListValue(QStringLiteral("BEAR"), ListBearing(leg.t));
    reports.SetListValue(QStringLiteral("DIST"), leg.d);
    reports.SetListValue(QStringLiteral("CORRLAT"), lateral);
    reports.SetListValue(QStringLiteral("CORRLON"), along);
    reports.SetListValue(QStringLiteral("$CORRLAT"), kxtraverse::FormatCorrection(lateral * 1000, splitCase, 4));
    reports.SetListValue(QStringLiteral("$CORRLON"), kxtraverse::FormatCorrection(along * 1000, splitCase, 4));
    reports.SetListValue(QStringLiteral("DECORR"), vE);
    reports.SetListValue(QStringLiteral("DNCORR"), vN);
    reports.SetListValue(QStringLiteral("$DECORR"), kxtraverse::FormatCorrection(vE * 1000, closure, 4));
    reports.SetListValue(QStringLiteral("$DNCORR"), kxtraverse::FormatCorrection(vN * 1000, closure, 4));
    reports.SetListValue(QStringLiteral("DEAST"), leg.dE);
    reports.SetListValue(QStringLiteral("DNORTH"), leg.dN);
}

void ReportPoint(KxReports& reports, const KxTraversePoints& points, qsizetype i, const QString& word, bool fixed)
{
    const QString mark = fixed ? QStringLiteral("<===") : QString();
    reports.SetListValue(QStringLiteral("$NAME"), points.names[i]);
    reports.SetListValue(QStringLiteral("$ANGLE"), word);
    reports.SetListValue(QStringLiteral("EAST"), points.east[i]);
    reports.SetListValue(QStringLiteral("NORTH"), points.north[i]);
    reports.SetListValue(QStringLiteral("$EASTFIX"), mark);
    reports.SetListValue(QStringLiteral("$NORTFIX"), mark);
}

/// The misclosures of a traverse given at both ends; a ring has no longitudinal and lateral parts.
void ReportClosure(KxReports& reports, const double m[7], bool ring)
{
    if (!reports.LoadTemplate(QStringLiteral("Geo.RightAngleTrav4"), 0))
        return;
    reports.SetListValue(QStringLiteral("ERREAST"), m[kRatEast]);
    reports.SetListValue(QStringLiteral("ERRNORTH"), m[kRatNorth]);
    reports.SetListValue(QStringLiteral("ERRCLOSE"), m[kRatLinear]);
    if (ring) {
        for (const char* name : {"ERRLON", "ERRLAT", "$ERRLON", "$ERRLAT"})
            reports.SetListValue(QString::fromLatin1(name), QString());
    } else {
        reports.SetListValue(QStringLiteral("ERRLON"), m[kRatLongitudinal]);
        reports.SetListValue(QStringLiteral("ERRLAT"), m[kRatLateral]);
        reports.SetListValue(QStringLiteral("$ERRLON"), kxtraverse::TextPart(23912, 1));
        reports.SetListValue(QStringLiteral("$ERRLAT"), kxtraverse::TextPart(23912, 2));
    }
    reports.OutputList(1);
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
    return CalcRightAngleTraverse(points, obs, orientations, misclosures, nullptr, 0);
}

namespace kxrighttrav
{
/// The steps of one right-angle traverse computation after the first pass, with what they share: the main
/// direction E (gon), the first point and the misclosures (m).
struct Computation
{
    Computation(KxTraversePoints& p, const KxTraverseObs& o, double direction, const LegSplit& legs, int known)
        : points(p), obs(o), knownNow(known), mainDirection(direction), split(legs)
    {
    }

    KxTraversePoints& points;
    const KxTraverseObs& obs;
    const qsizetype last = points.Count() - 1;
    const int knownNow;
    double mainDirection;
    const LegSplit split;
    double firstE = points.east[0], firstN = points.north[0];
    double fE = 0, fN = 0;
    double fs = 0, fL = 0, fQ = 0;
    double length = 0, rawE = 0, rawN = 0;

    /// The first point from a known last one, or the misclosure between two known ends (without an orientation,
    /// after turning the main direction onto the chord). False when the chord is too short to turn onto.
    bool PlaceEnds(int usable)
    {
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
                return false;
            mainDirection += (std::atan2(givenE, givenN) - std::atan2(split.sumE, split.sumN)) * kxtraverse::kRho;
            const double computed = std::hypot(split.sumE, split.sumN);
            fE = (chord - computed) * givenE / chord;
            fN = (chord - computed) * givenN / chord;
        }
        return true;
    }

    /// The misclosure along and across the main direction.
    void SplitMisclosure()
    {
        using kxtraverse::kRho;
        if (knownNow != 3)
            return;
        fs = std::hypot(fE, fN);
        if (std::fabs(fE) + std::fabs(fN) > 0.01) {
            fL = std::sin(mainDirection / kRho) * fE + std::cos(mainDirection / kRho) * fN;
            fQ = std::sin(mainDirection / kRho) * fN - std::cos(mainDirection / kRho) * fE;
        }
    }

    void ReportStart(KxReports& reports) const
    {
        reports.SetListValue(QStringLiteral("$NAME1"), points.names[0]);
        reports.SetListValue(QStringLiteral("EAST1"), firstE);
        reports.SetListValue(QStringLiteral("NORTH1"), firstN);
        reports.SetListValue(QStringLiteral("$ANGLE1"), DirectionWord(obs.angles[0]));
        reports.SetListValue(QStringLiteral("BEAR1"), ListBearing(mainDirection));
    }

    /// The coordinates along the legs, each leg lengthened by its share of the misclosure.
    void ComputeLegs(KxReports* reports, int distanceDecimals)
    {
        using kxtraverse::kRho;
        const bool bothKnown = knownNow == 3;
        double t = mainDirection, e = firstE, no = firstN;
        rawE = firstE;
        rawN = firstN;
        for (qsizetype i = 0; i < last; ++i) {
            ListLeg leg;
            leg.t = t = kxtraverse::IntoCircle(t + obs.angles[i] - 200);
            leg.d = obs.distances[i];
            leg.c = LegCorrection(t, leg.d, mainDirection, split, fL, fQ);
            leg.longitudinal = IsParallelBearing(t, mainDirection, nullptr) != 0;
            leg.dE = leg.d * std::sin(t / kRho);
            leg.dN = leg.d * std::cos(t / kRho);
            points.east[i] = e;
            points.north[i] = no;
            e += (leg.d + leg.c) * std::sin(t / kRho);
            no += (leg.d + leg.c) * std::cos(t / kRho);
            rawE += leg.dE;
            rawN += leg.dN;
            length += leg.d;
            points.east[i + 1] = e;
            points.north[i + 1] = no;
            points.given[i + 1] |= kTravGivenPlane;
            if (reports) {
                ReportLeg(*reports, leg, bothKnown ? 3 : 0, distanceDecimals);
                const QString word = i + 1 < last ? DirectionWord(obs.angles[i + 1]) : QString();
                ReportPoint(*reports, points, i + 1, word, bothKnown && i + 1 == last);
            }
        }
    }

    void ReportEnd(KxReports& reports) const
    {
        const QString is = knownNow == 3 ? kxtraverse::TextPart(23911, 0) : QString();
        reports.SetListValue(QStringLiteral("BEAR2"), QString());
        reports.SetListValue(QStringLiteral("LENGTH"), length);
        reports.SetListValue(QStringLiteral("EAST2"), rawE);
        reports.SetListValue(QStringLiteral("NORTH2"), rawN);
        reports.SetListValue(QStringLiteral("$X2IS"), is);
        reports.SetListValue(QStringLiteral("$Y2IS"), is);
        reports.OutputList(1);
    }

    void StoreMisclosures(double misclosures[7]) const
    {
        misclosures[kRatEast] = fE;
        misclosures[kRatNorth] = fN;
        misclosures[kRatLinear] = fs;
        misclosures[kRatLongitudinal] = fL;
        misclosures[kRatLateral] = fQ;
    }
};
} // namespace kxrighttrav

int CalcRightAngleTraverse(KxTraversePoints& points, KxTraverseObs& obs, double orientations[2], double misclosures[7],
                           KxReports* reports, int distanceDecimals)
{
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
    const double mainDirection = orientations[0] < kTravOrientationLimit ? 100 : orientations[0] - 200;
    kxrighttrav::Computation computation(points, obs, mainDirection,
                                         kxrighttrav::FirstPass(obs, last, mainDirection), knownNow);
    if (!computation.PlaceEnds(usable))
        return -1;
    computation.SplitMisclosure();
    orientations[0] = computation.mainDirection - 200;
    if (reports && !reports->LoadTemplate(QStringLiteral("Geo.RightAngleTrav3"), 0))
        reports = nullptr;
    if (reports)
        computation.ReportStart(*reports);
    computation.ComputeLegs(reports, distanceDecimals);
    if (reports)
        computation.ReportEnd(*reports);
    if (knownNow == 2)
        points.given[0] |= kTravGivenPlane;
    if (reversed)
        reverseBack();
    computation.StoreMisclosures(misclosures);
    if (reports && knownNow == 3)
        kxrighttrav::ReportClosure(*reports, misclosures, ring);
    return 0;
}
