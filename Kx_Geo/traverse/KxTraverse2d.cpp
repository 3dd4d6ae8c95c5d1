/*
 * Computes a plane traverse in two passes over the legs: the first sums them with corrected angles
 * to form the misclosures, the second walks them again, shares out the linear misclosure and
 * writes the coordinates. The steps share one Computation object and build on each other, so
 * angles are closed before the legs are summed, and the ends are placed before the misclosure is
 * split and graded. A traverse oriented at its end alone is reversed beforehand and turned back
 * afterwards, so the walk can start from an oriented first point. The report lists are filled from
 * the same values during the second pass.
 */
#include "traverse/KxTraverse2d.h"

#include "ptcalc/KxTolTravBRule.h"
#include "ptcalc/KxTolTravLRule.h"
#include "ptcalc/KxTolTravQRule.h"
#include "traverse/KxTraverseTexts.h"
#include "app/KxReports.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "stdfile/KxStdFile.h"

#include <array>

#include <cmath>
#include <utility>

namespace kxtrav2d
{
/// The ends of a traverse as the computation classifies them.
struct Ends
{
    int orientations = 0; ///< F: 1 start orientation usable, 2 end orientation usable
    int known = 0;        ///< G: 1 first point known, 2 last point known
};

// Reads flags and given bits as they stand now, so the result goes stale once the traverse is
// reversed: an end orientation alone gives orientations 2 before and 1 after. An orientation
// counts where the angle flag of its end point is set and the value lies above
// kTravOrientationLimit, which -999.999 does not.
Ends Classify(const KxTraversePoints& points, const KxTraverseObs& obs, const double orientations[2])
{
    const qsizetype last = points.Count() - 1;
    Ends ends;
    if ((obs.flags[0] & kTravHasAngle) && orientations[0] > kTravOrientationLimit)
        ends.orientations |= 1;
    if ((obs.flags[last] & kTravHasAngle) && orientations[1] > kTravOrientationLimit)
        ends.orientations |= 2;
    if (points.given[0] & kTravGivenPlane)
        ends.known |= 1;
    if (points.given[last] & kTravGivenPlane)
        ends.known |= 2;
    return ends;
}

bool HasAllObservations(const KxTraverseObs& obs, qsizetype n)
{
    // Legs run from 0 to n - 2, and a missing angle at either end is a legal tie that Classify
    // sorts out. With four points, distances 0 to 2 and angles 1 and 2 must be there.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (!(obs.flags[i] & kTravHasDistance))
            return false;
        if (i > 0 && !(obs.flags[i] & kTravHasAngle))
            return false;
    }
    return true;
}

bool HasSize(const KxTraversePoints& points, const KxTraverseObs& obs)
{
    // The lists height and heightDiffs are not compared, since the plane computation does without
    // them and SwapEntries copes with short lists. The lists read by index later are covered, so
    // the loops need no bounds checks of their own.
    const qsizetype n = points.Count();
    return n >= 2 && points.given.size() == n && points.east.size() == n && points.north.size() == n &&
           obs.flags.size() == n && obs.angles.size() == n && obs.distances.size() == n;
}

/// The closure of the first pass: what the second pass distributes.
struct Closure
{
    double angleCorrection = 0; ///< c per angle (gon)
    double fE = 0, fN = 0;      ///< m
};

/// Swaps entries i and j of a list when it has them (the heights are optional for a plane traverse).
QString AngleText(double gon)
{
    const double circle = kxtraverse::IntoCircle(gon);
    return KxStdFile::FormatAngle(circle >= 400 ? circle - 400 : circle, 0, u'.', 0);
}

QString MetreText(double value)
{
    return QString::number(value, 'f', 4);
}

/// One leg of the list: its bearing, distance, differences and corrections (m).
struct ReportedLeg
{
    double bearing, distance, dE, dN, vE, vN;
};

/// The point at the end of a leg: name, angle and its correction (gon), coordinates (m).
struct ReportedPoint
{
    QString name;
    double angle, correction, east, north;
};

void ReportLeg(KxReports& reports, const ReportedLeg& leg, const ReportedPoint& point, const Ends& ends, bool last)
{
    reports.SetListValue(QStringLiteral("BEAR"), leg.bearing);
    reports.SetListValue(QStringLiteral("DIST"), leg.distance);
    reports.SetListValue(QStringLiteral("DEAST"), leg.dE);
    reports.SetListValue(QStringLiteral("DNORTH"), leg.dN);
    reports.SetListValue(QStringLiteral("DECORR"), leg.vE);
    reports.SetListValue(QStringLiteral("DNCORR"), leg.vN);
    // The two text fields show millimetres, so 0.0123 m goes in as 12.3, while DECORR and DNCORR
    // keep metres. Without both ends known there is no coordinate misclosure to share, and closed
    // is 0.
    const int closed = ends.known == 3 ? 3 : 0;
    reports.SetListValue(QStringLiteral("$DECORR"), kxtraverse::FormatCorrection(leg.vE * 1000, closed, 4));
    reports.SetListValue(QStringLiteral("$DNCORR"), kxtraverse::FormatCorrection(leg.vN * 1000, closed, 4));
    reports.SetListValue(QStringLiteral("$NAME"), point.name);
    reports.SetListValue(QStringLiteral("ANGLE"), point.angle);
    reports.SetListValue(QStringLiteral("ANCORR"), point.correction);
    reports.SetListValue(QStringLiteral("$ANCORR"),
                         kxtraverse::FormatCorrection(point.correction * 10000, ends.orientations, 4));
    reports.SetListValue(QStringLiteral("EAST"), point.east);
    reports.SetListValue(QStringLiteral("NORTH"), point.north);
    const QString fix = last && ends.known == 3 ? QStringLiteral("<===") : QString();
    reports.SetListValue(QStringLiteral("$EASTFIX"), fix);
    reports.SetListValue(QStringLiteral("$NORTFIX"), fix);
}

/// The closure of a traverse tied at both ends: w (gon), fE, fN, fs, fL, fQ (m).
void ReportClosure(KxReports& reports, const std::array<double, 6>& m, double endOrientation, const Ends& ends,
                   bool ring, const KxTraverseTolerances& tolerances)
{
    const bool angular = ends.orientations == 3;
    const int decimals = KxStdFile::GetDecimals(2);
    // w is given minus computed, so the given orientation minus w is the computed one: 100.03 with
    // w 0.03 shows 100. Without both orientations no w was formed and the field stays blank.
    reports.SetListValue(QStringLiteral("BEAR2"), angular ? AngleText(endOrientation - m[0]) : QString());
    reports.SetListValue(QStringLiteral("$BEAR2IS"), angular ? kxptcalc::Text(23911) : QString());
    reports.SetListValue(QStringLiteral("ERREAST"), m[1]);
    reports.SetListValue(QStringLiteral("ERRNORTH"), m[2]);
    reports.SetListValue(QStringLiteral("ERRCLOSE"), m[3]);
    reports.SetListValue(QStringLiteral("ERRANG"), angular ? KxStdFile::FormatDist(m[0], -2, u'.', 0) : QString());
    reports.SetListValue(QStringLiteral("$ERRANG"), angular ? kxtraverse::TextPart(23912, 0) : QString());
    reports.SetListValue(QStringLiteral("ERRLON"), ring ? QString() : QString::number(m[4], 'f', decimals + 1));
    reports.SetListValue(QStringLiteral("ERRLAT"), ring ? QString() : QString::number(m[5], 'f', decimals + 1));
    reports.SetListValue(QStringLiteral("$ERRLON"), ring ? QString() : kxtraverse::TextPart(23912, 1));
    reports.SetListValue(QStringLiteral("$ERRLAT"), ring ? QString() : kxtraverse::TextPart(23912, 2));
    reports.SetListValue(QStringLiteral("MAXCLOSE"), tolerances.linear);
    reports.SetListValue(QStringLiteral("MAXANG"), tolerances.angular);
    reports.SetListValue(QStringLiteral("MAXLON"), tolerances.longitudinal);
    reports.SetListValue(QStringLiteral("MAXLAT"), tolerances.lateral);
    reports.SetListValue(QStringLiteral("$RULEANG"), tolerances.angularRule);
    reports.SetListValue(QStringLiteral("$RULELON"), tolerances.longitudinalRule);
    reports.SetListValue(QStringLiteral("$RULELAT"), tolerances.lateralRule);
    reports.OutputList(1);
}

template <class T>
void SwapEntries(QList<T>& list, qsizetype i, qsizetype j)
{
    if (i < list.size() && j < list.size())
        std::swap(list[i], list[j]);
}
} // namespace kxtrav2d

KxTraverseTolerances KxTraverseTolerances::For(qsizetype count, double length, double chord, KxPersistence* settings)
{
    KxTraverseTolerances t;
    const KxTolTravBRule angular(count, length, settings);
    const KxTolTravLRule longitudinal(chord, settings);
    const KxTolTravQRule lateral(count, chord, settings);
    t.angular = angular.GetTolerance();
    t.longitudinal = longitudinal.GetTolerance();
    t.lateral = lateral.GetTolerance();
    // The parts along and across the chord combine at right angles: 0.03 m and 0.04 m allow a
    // linear misclosure of 0.05 m.
    t.linear = std::sqrt(t.longitudinal * t.longitudinal + t.lateral * t.lateral);
    t.angularRule = angular.GetFormula(nullptr);
    t.longitudinalRule = longitudinal.GetFormula(nullptr);
    t.lateralRule = lateral.GetFormula(nullptr);
    return t;
}

void ReverseTraverse(KxTraversePoints& points, KxTraverseObs& obs, double orientations[2])
{
    const qsizetype n = points.Count();
    if (n < 2)
        return;
    std::swap(orientations[0], orientations[1]);
    // A point keeps its angle flag, a leg its distance and height-difference flags: leg i becomes leg n - 2 - i.
    const QList<unsigned> flags = obs.flags;
    constexpr unsigned legBits = kTravHasDistance | kTravHasHeightDiff;
    // Angle flags move with points, leg flags with legs. With four points, new point 0 takes the
    // angle flag of old point 3 and the leg flags of old leg 2, and new point 3 takes no leg flags
    // because no leg starts there. The copy is needed since old flags are still read after others
    // were overwritten.
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned legFlags = i + 1 < n ? flags[n - 2 - i] & legBits : 0;
        obs.flags[i] = (flags[n - 1 - i] & kTravHasAngle) | legFlags;
    }
    // There is one leg fewer than points, so a leg's partner is n - 2 - i: with four points legs 0
    // and 2 change places and leg 1 meets itself.
    for (qsizetype i = 0; i < n / 2; ++i) {
        const qsizetype j = n - 1 - i;
        points.names.swapItemsAt(i, j);
        kxtrav2d::SwapEntries(points.given, i, j);
        kxtrav2d::SwapEntries(points.east, i, j);
        kxtrav2d::SwapEntries(points.north, i, j);
        kxtrav2d::SwapEntries(points.height, i, j);
        kxtrav2d::SwapEntries(obs.angles, i, j);
        kxtrav2d::SwapEntries(obs.distances, i, n - 2 - i);
        kxtrav2d::SwapEntries(obs.heightDiffs, i, n - 2 - i);
    }
    // Walked the other way, the clockwise angle is the rest of the circle: 150 becomes 250.
    for (double& angle : obs.angles)
        angle = 400 - angle;
    // A height difference read the other way round changes its sign.
    for (qsizetype i = 0; i + 1 < n && i < obs.heightDiffs.size(); ++i)
        if (flags[n - 2 - i] & kTravHasHeightDiff)
            obs.heightDiffs[i] = -obs.heightDiffs[i];
}

namespace kxtrav2d
{
/// The steps of one plane traverse computation over its points and observations, with what they share: the
/// misclosures (gon, m), the sums of the legs (m) and the first point and orientation the legs start from.
struct Computation
{
    Computation(KxTraversePoints& p, KxTraverseObs& o, const double* given, Ends e, KxPersistence* rules)
        : points(p), obs(o), orientations(given), ends(e), settings(rules)
    {
    }

    KxTraversePoints& points;
    KxTraverseObs& obs;
    const double* orientations; ///< gon
    const Ends ends;
    KxPersistence* settings; ///< the rules' settings
    // The initialisers from here on read points, orientations and members above them, and members
    // are initialised in declaration order; moving one ahead of what it reads would use an
    // uninitialised value. At least two points are assumed.
    const qsizetype n = points.Count();
    const qsizetype last = n - 1;
    const double givenE = points.east[last] - points.east[0];
    const double givenN = points.north[last] - points.north[0];
    const double chord = std::hypot(givenE, givenN);
    double w = 0;
    Closure closure;
    double sumE = 0, sumN = 0, length = 0;
    double turnedOrientation = orientations[0];
    double firstE = points.east[0], firstN = points.north[0];
    double fs = 0, fL = 0, fQ = 0;
    KxTraverseTolerances tolerances{};

    /// The angular misclosure between both orientations and its share per angle.
    void CloseAngles()
    {
        if (ends.orientations != 3)
            return;
        // After the last angle, end is the computed end orientation. Orientation 300 and three
        // angles of 200 give 100; with 100.03 given, w is 0.03 and each angle receives 0.01.
        double end = orientations[0] - 200;
        for (qsizetype i = 0; i < n; ++i)
            end += obs.angles[i] - 200;
        w = kxtraverse::IntoHalfCircle(orientations[1] - end);
        closure.angleCorrection = w / double(n);
    }

    /// The coordinate differences and the length of the legs with the corrected angles.
    void SumLegs()
    {
        using kxtraverse::kRho;
        // t may leave the range 0 to 400 here, which sine and cosine allow. Orientation 0 and a
        // first angle of 100 give -300, the same direction as 100, so a 50 m leg adds 50 east and
        // 0 north. Without any orientation the sums stand in an arbitrary direction until
        // PlaceEnds finds the turn.
        double t = orientations[0] - 200;
        for (qsizetype i = 0; i < last; ++i) {
            t += closure.angleCorrection + obs.angles[i] - 200;
            sumE += obs.distances[i] * std::sin(t / kRho);
            sumN += obs.distances[i] * std::cos(t / kRho);
            length += obs.distances[i];
        }
    }

    /// The first point from a known last one, or the linear misclosure between two known ends (without an
    /// orientation, after turning the traverse onto the chord). False when the chord is too short to turn onto.
    bool PlaceEnds()
    {
        // With the end alone known, the start follows by taking the sums off the end, and no
        // misclosure arises.
        if (ends.known == 2) {
            firstE = points.east[last] - sumE;
            firstN = points.north[last] - sumN;
        } else if (ends.known == 3 && ends.orientations != 0) {
            closure.fE = points.east[last] - (firstE + sumE);
            closure.fN = points.north[last] - (firstN + sumN);
        } else if (ends.known == 3) {
            if (chord < 0.5)
                return false;
            // atan2 with east first yields a bearing clockwise from north. Adding the difference
            // of both bearings swings the computed chord onto the given one, so that a length
            // difference is all that remains. Sums of 0 east and 100 north against given 100.02
            // and 0 make a turn of 100 gon, fE 0.02 and fN 0.
            turnedOrientation += (std::atan2(givenE, givenN) - std::atan2(sumE, sumN)) * kxtraverse::kRho;
            const double computed = std::hypot(sumE, sumN);
            closure.fE = (chord - computed) * givenE / chord;
            closure.fN = (chord - computed) * givenN / chord;
        }
        return true;
    }

    /// The linear misclosure split along and across the chord.
    void SplitMisclosure()
    {
        if (ends.known != 3)
            return;
        fs = std::hypot(closure.fE, closure.fN);
        // In a ring the chord gives no direction to split along and would be a divisor near 0, so
        // fL and fQ stay 0 while fs still holds the whole misclosure. fQ is positive to the right
        // of the chord: for a chord due north it equals fE.
        if (chord >= 0.01) {
            fL = (closure.fE * givenE + closure.fN * givenN) / chord;
            fQ = (closure.fE * givenN - closure.fN * givenE) / chord;
        }
    }

    /// The misclosures against the tolerances of the traverse.
    int Grade()
    {
        // fs stays 0 unless both ends are known, so an open traverse cannot fail the linear test,
        // whatever chord goes to the rules. With both limits exceeded the linear result wins,
        // because it is tested first.
        tolerances = KxTraverseTolerances::For(n, length, chord, settings);
        if (fs > tolerances.linear)
            return kTravLinearOutOfTolerance;
        if (ends.orientations == 3 && std::fabs(w) > tolerances.angular)
            return kTravAngleOutOfTolerance;
        return kTravWithinTolerance;
    }

    void ReportStart(KxReports& reports) const
    {
        reports.SetListValue(QStringLiteral("$NAME1"), points.names[0]);
        reports.SetListValue(QStringLiteral("EAST1"), firstE);
        reports.SetListValue(QStringLiteral("NORTH1"), firstN);
        reports.SetListValue(QStringLiteral("ANGLE1"), obs.angles[0]);
        reports.SetListValue(QStringLiteral("ANCOR1"), closure.angleCorrection);
        reports.SetListValue(QStringLiteral("$ANCOR1"),
                             kxtraverse::FormatCorrection(closure.angleCorrection * 10000, ends.orientations, 4));
        reports.SetListValue(QStringLiteral("BEAR1"), ends.orientations ? AngleText(turnedOrientation) : QString());
        reports.SetListValue(QStringLiteral("$BFIX1"), ends.orientations ? QStringLiteral("<===") : QString());
    }

    /// The coordinates of the points along the legs, the linear misclosure distributed equally (method 1) or by
    /// the lengths of the legs.
    void ComputeLegs(int method, KxReports* reports)
    {
        using kxtraverse::kRho;
        double t = turnedOrientation - 200;
        double e = firstE, no = firstN;
        for (qsizetype i = 0; i < last; ++i) {
            t = kxtraverse::IntoCircle(t + closure.angleCorrection + obs.angles[i] - 200);
            const double d = obs.distances[i];
            double vE = 0, vN = 0;
            // The shares add up to the misclosure, which brings the walk onto the given end point.
            // For fE 0.03 over legs of 100 m and 200 m, method 1 gives 0.015 to each, any other
            // method 0.01 and 0.02. If the total length is 0, the second way applies no
            // correction.
            if (method == 1) {
                vE = closure.fE / double(last);
                vN = closure.fN / double(last);
            } else if (length > 0) {
                vE = closure.fE * d / length;
                vN = closure.fN * d / length;
            }
            points.east[i] = e;
            points.north[i] = no;
            e += d * std::sin(t / kRho) + vE;
            no += d * std::cos(t / kRho) + vN;
            points.east[i + 1] = e;
            points.north[i + 1] = no;
            // The end of an open traverse is marked as given too; a second run over the same lists
            // would take it for a fixed point unless the caller resets the bits first.
            points.given[i + 1] |= kTravGivenPlane;
            if (reports)
                ReportLeg(*reports, {t, d, d * std::sin(t / kRho), d * std::cos(t / kRho), vE, vN},
                          {points.names[i + 1], obs.angles[i + 1], closure.angleCorrection, e, no}, ends,
                          i + 1 == last);
        }
    }

    void ReportEnd(KxReports& reports, bool ring) const
    {
        const bool both = ends.known == 3;
        reports.SetListValue(QStringLiteral("BEAR2"), ends.orientations == 3 ? AngleText(orientations[1]) : QString());
        reports.SetListValue(QStringLiteral("$BFIX2"), ends.orientations == 3 ? QStringLiteral("<===") : QString());
        reports.SetListValue(QStringLiteral("LENGTH"), length);
        reports.SetListValue(QStringLiteral("EAST2"), both ? MetreText(firstE + sumE) : QString());
        reports.SetListValue(QStringLiteral("NORTH2"), both ? MetreText(firstN + sumN) : QString());
        reports.SetListValue(QStringLiteral("$X2IS"), both ? kxptcalc::Text(23911) : QString());
        reports.SetListValue(QStringLiteral("$Y2IS"), both ? kxptcalc::Text(23911) : QString());
        // The leg list goes out first, so a closure template that does not load costs the closure
        // list but not the legs.
        reports.OutputList(1);
        if (both && reports.LoadTemplate(QStringLiteral("Geo.Traverse5"), 0))
            ReportClosure(reports, {w, closure.fE, closure.fN, fs, fL, fQ}, orientations[1], ends, ring, tolerances);
    }

    // Slot 6 is left untouched. After a reversal the values belong to the walk from the caller's
    // last point to the first, so the coordinate misclosure is the one met at the caller's first
    // point.
    void StoreMisclosures(double misclosures[7]) const
    {
        misclosures[kTravAngular] = w;
        misclosures[kTravEast] = closure.fE;
        misclosures[kTravNorth] = closure.fN;
        misclosures[kTravLinear] = fs;
        misclosures[kTravLongitudinal] = fL;
        misclosures[kTravLateral] = fQ;
    }
};
} // namespace kxtrav2d

// The early checks return directly; once the traverse may be reversed, each failure has to go
// through fail. No coordinate is written before ComputeLegs, so a failing call leaves them as they
// were. misclosures must not be null.
int CalcTraverse2d(KxTraversePoints& points, KxTraverseObs& obs, double orientations[2], int method,
                   double misclosures[7], KxReports* reports, KxPersistence* settings)
{
    if (!kxtrav2d::HasSize(points, obs))
        return kTravNotComputable;
    kxtrav2d::Ends ends = kxtrav2d::Classify(points, obs, orientations);
    if (ends.known == 0)
        return kTravNotComputable;
    const bool ring = kxtraverse::SameName(points.names.first(), points.names.last());
    // Without any orientation only the turn onto a given end fixes the bearings.
    if (ends.orientations == 0 && (ring || ends.known != 3))
        return kTravNotComputable;
    const bool reversed = ends.orientations == 2;
    // 400 - (400 - β) may differ from β in the last bit: the caller gets its own angles back.
    const QList<double> angles = obs.angles;
    if (reversed) {
        ReverseTraverse(points, obs, orientations);
        // Both fields must be read again: a traverse known at its first point alone changes known
        // from 1 to 2, which sends PlaceEnds down another branch.
        ends = kxtrav2d::Classify(points, obs, orientations);
    }
    auto reverseBack = [&]() {
        ReverseTraverse(points, obs, orientations);
        obs.angles = angles;
    };
    auto fail = [&]() {
        if (reversed)
            reverseBack();
        return int(kTravNotComputable);
    };
    if (!kxtrav2d::HasAllObservations(obs, points.Count()))
        return fail();
    kxtrav2d::Computation computation(points, obs, orientations, ends, settings);
    computation.CloseAngles();
    computation.SumLegs();
    if (!computation.PlaceEnds())
        return fail();
    computation.SplitMisclosure();
    const int result = computation.Grade();
    // The value differs from the one passed in only where the traverse was turned onto its given
    // end, and such a traverse is not a reversed one.
    orientations[0] = computation.turnedOrientation;
    if (reports && !reports->LoadTemplate(QStringLiteral("Geo.Traverse4"), 0))
        reports = nullptr;
    if (reports)
        computation.ReportStart(*reports);
    computation.ComputeLegs(method, reports);
    if (reports)
        computation.ReportEnd(*reports, ring);
    // ComputeLegs marks the points from index 1 on, so a start found from the end still lacks its
    // plane bits.
    if (ends.known == 2)
        points.given[0] |= kTravGivenPlane;
    if (reversed)
        reverseBack();
    computation.StoreMisclosures(misclosures);
    return result;
}
