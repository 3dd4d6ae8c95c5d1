/*
 * Computes the points of a chain of coordinate differences that hangs on one or two given end
 * points, and spreads the misclosure over the legs. CalcGpsTraverse checks its input, sums the
 * legs, fixes the start point and forms the misclosures where both ends are given, then walks the
 * chain once, writing coordinates and flags back into the caller's points. Plan is closed by a
 * similarity onto the chord or, for a very short chord, by leg length; height is always shared by
 * leg length. With a report target, each step of the walk also fills a list row, and the closing
 * lists follow after the walk.
 */
#include "traverse/KxGpsTraverse.h"

#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/KxTraverseTexts.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxgpstrav
{
bool HasPlane(int given)
{
    // Comparing with the whole mask means a position counts as given only when all its bits are
    // set.
    return (given & kTravGivenPlane) == kTravGivenPlane;
}

bool HasHeight(int given)
{
    return (given & kTravGivenHeight) != 0;
}

bool HasSize(const KxTraversePoints& p, const QList<double>& dE, const QList<double>& dN, const QList<double>& dH)
{
    // The point lists must match the count exactly, whereas the leg lists may be longer than n -
    // 1; surplus legs are ignored. The calculation indexes these lists without further checks, so
    // it depends on this test.
    const qsizetype n = p.Count();
    const qsizetype legs = n - 1;
    return n >= 2 && p.given.size() == n && p.east.size() == n && p.north.size() == n && p.height.size() == n &&
           dE.size() >= legs && dN.size() >= legs && dH.size() >= legs;
}

void Warn(KxFeedback& feedback, unsigned id, double value, const KxTraversePoints& points)
{
    feedback.Note(kxtraverse::TraverseModule(),
                  kxw::Format(kxptcalc::Text(id), value, points.names.first(), points.names.last()));
}

/// One row of the walk as the list shows it: the point, whether its coordinates were given, the leg that reached
/// it with its corrections (m) and its station along the chord (m, negative: not fitted).
struct ListRow
{
    qsizetype index = 0;
    bool planeFixed = false, heightFixed = false;
    double dE = 0, dN = 0, dH = 0, station = -1, vE = 0, vN = 0, vH = 0;
};

/// What the list needs besides the rows: the components asked for and which closures were formed.
struct ListCase
{
    bool positions = false, heights = false, planeClosure = false, heightClosure = false;
};

/// Sets a number, or an empty text where the component is not computed.
void SetValue(KxReports& reports, const QString& name, bool asked, double value)
{
    if (asked)
        reports.SetListValue(name, value);
    else
        reports.SetListValue(name, QString());
}

void ReportRow(KxReports& reports, const KxTraversePoints& points, const ListRow& row, const ListCase& c)
{
    const QString fixed = QStringLiteral("<====");
    // The first row has its own field names ending in "1" ("EAST1", "$NAME1"); the rows after it
    // use the plain names.
    const QString suffix = row.index == 0 ? QStringLiteral("1") : QString();
    auto field = [&](const char* name) { return QString::fromLatin1(name) + suffix; };
    const qsizetype i = row.index;
    reports.SetListValue(field("$NAME"), points.names[i]);
    SetValue(reports, field("EAST"), c.positions, points.east[i]);
    SetValue(reports, field("NORTH"), c.positions, points.north[i]);
    SetValue(reports, field("HEIGHT"), c.heights, points.height[i]);
    reports.SetListValue(field("$XFIX"), c.positions && row.planeFixed ? fixed : QString());
    reports.SetListValue(field("$YFIX"), c.positions && row.planeFixed ? fixed : QString());
    reports.SetListValue(field("$HFIX"), c.heights && row.heightFixed ? fixed : QString());
    // No leg leads to the first point, so the leg and correction fields are not touched for it.
    if (i == 0)
        return;
    SetValue(reports, QStringLiteral("DEAST"), c.positions, row.dE);
    SetValue(reports, QStringLiteral("DNORTH"), c.positions, row.dN);
    SetValue(reports, QStringLiteral("DHEIGHT"), c.heights, row.dH);
    // The default station of -1 marks a chain that was not fitted and leaves the field empty.
    SetValue(reports, QStringLiteral("LENGTH"), c.positions && row.station >= 0, row.station);
    const int planeCase = c.positions && c.planeClosure ? 3 : 0;
    // Corrections are held in metres and listed in millimetres; the case passed along is 3 only if
    // the component was asked for and its closure was formed, otherwise 0.
    reports.SetListValue(QStringLiteral("$ECORR"), kxtraverse::FormatCorrection(row.vE * 1000, planeCase, 4));
    reports.SetListValue(QStringLiteral("$NCORR"), kxtraverse::FormatCorrection(row.vN * 1000, planeCase, 4));
    reports.SetListValue(QStringLiteral("$HCORR"),
                         kxtraverse::FormatCorrection(row.vH * 1000, c.heights && c.heightClosure ? 3 : 0, 4));
}

/// The closing lists: the end point of the unclosed chain with the misclosures, and for a fitted chain the
/// longitudinal and lateral parts with the scale and rotation (gon) of the closing similarity.
void ReportClosure(KxReports& reports, const ListCase& c, const double end[3], const double m[7],
                   const KxGpsTraverseFit& fit)
{
    if ((c.planeClosure || c.heightClosure) && reports.LoadTemplate(QStringLiteral("Gps.Traverse3"), 0)) {
        SetValue(reports, QStringLiteral("EAST"), c.positions, end[0]);
        SetValue(reports, QStringLiteral("NORTH"), c.positions, end[1]);
        SetValue(reports, QStringLiteral("ERREAST"), c.positions, m[kGpsEast]);
        SetValue(reports, QStringLiteral("ERRNORTH"), c.positions, m[kGpsNorth]);
        SetValue(reports, QStringLiteral("ERRCLOSE"), c.positions, m[kGpsLinear]);
        SetValue(reports, QStringLiteral("HEIGHT"), c.heights, end[2]);
        SetValue(reports, QStringLiteral("ERRHEIGHT"), c.heights, m[kGpsHeight]);
        reports.OutputList(1);
    }
    // This list depends on the fit alone, so it can appear even if the template of the list above
    // could not be loaded.
    if (!fit.fitted || !reports.LoadTemplate(QStringLiteral("Gps.Traverse4"), 0))
        return;
    reports.SetListValue(QStringLiteral("ERRLON"), m[kGpsLongitudinal]);
    reports.SetListValue(QStringLiteral("ERRLAT"), m[kGpsLateral]);
    // a and b are scale times cosine and scale times sine of the rotation. A positive angle turns
    // clockwise: with a = 0 and b = 1 a leg to the north becomes one to the east.
    reports.SetListValue(QStringLiteral("SCALE"), std::hypot(fit.a, fit.b));
    reports.SetListValue(QStringLiteral("ANGLE"),
                         kxtraverse::IntoHalfCircle(std::atan2(fit.b, fit.a) * kxtraverse::kRho));
    reports.OutputList(1);
}
} // namespace kxgpstrav

unsigned GpsTraverseMask(int kind)
{
    switch (kind) {
    case 1: return kGpsHeights;
    case 2: return kGpsPositions;
    case 3: return kGpsPositions | kGpsHeights;
    // A mask of 0 passes the checks of CalcGpsTraverse for valid lists but asks for no component,
    // so no point is changed.
    default: return 0;
    }
}

int CalcGpsTraverse(KxTraversePoints& points, const QList<double>& dE, const QList<double>& dN,
                    const QList<double>& dH, unsigned mask, KxFeedback& feedback, double misclosures[7],
                    KxGpsTraverseFit* fitOut, KxReports* reports)
{
    using kxgpstrav::HasHeight;
    using kxgpstrav::HasPlane;
    // Returning -1, here or below, happens before anything is written: points, misclosures and
    // fitOut keep their contents.
    if (!kxgpstrav::HasSize(points, dE, dN, dH))
        return -1;
    const qsizetype n = points.Count();
    const qsizetype last = n - 1;
    const bool positions = (mask & kGpsPositions) != 0;
    const bool heights = (mask & kGpsHeights) != 0;
    // One given end is enough for each component asked for, because the chain can be computed from
    // either side.
    if (positions && !HasPlane(points.given[0]) && !HasPlane(points.given[last]))
        return -1;
    if (heights && !HasHeight(points.given[0]) && !HasHeight(points.given[last]))
        return -1;

    double sumE = 0, sumN = 0, sumH = 0, horizontal = 0;
    for (qsizetype i = 0; i < last; ++i) {
        sumE += dE[i];
        sumN += dN[i];
        sumH += dH[i];
        horizontal += std::hypot(dE[i], dN[i]);
    }
    const bool firstPlane = HasPlane(points.given[0]), lastPlane = HasPlane(points.given[last]);
    const bool firstHeight = HasHeight(points.given[0]), lastHeight = HasHeight(points.given[last]);
    // If only the last point is given, the start is found backwards: an end at 500 with legs
    // summing to 120 starts at 380, and the walk then arrives at 500 again.
    const double e0 = firstPlane ? points.east[0] : points.east[last] - sumE;
    const double n0 = firstPlane ? points.north[0] : points.north[last] - sumN;
    const double h0 = firstHeight ? points.height[0] : points.height[last] - sumH;

    int result = 0;
    double fE = 0, fN = 0, fs = 0, fL = 0, fQ = 0, fh = 0, chordE = 0, chordN = 0, chord = 0;
    KxGpsTraverseFit fit;
    const bool planeClosure = positions && firstPlane && lastPlane;
    if (planeClosure) {
        // Misclosures are given minus computed, so they can be added as corrections without
        // changing sign.
        fE = points.east[last] - (e0 + sumE);
        fN = points.north[last] - (n0 + sumN);
        fs = std::hypot(fE, fN);
        chordE = points.east[last] - e0;
        chordN = points.north[last] - n0;
        chord = std::hypot(chordE, chordN);
        // The limit is 0.2 m per kilometre of horizontal leg length. A chain of 5 km warns above 1
        // m and returns 1 above 10 m, but is still computed in both cases.
        const double limit = 0.2 * horizontal / 1000;
        if (fs > limit) {
            kxgpstrav::Warn(feedback, 24005, fs, points);
            if (fs > 10 * limit)
                result = 1;
        }
        // A chain returning to its start has no usable chord direction, so it stays unfitted, fL
        // and fQ stay 0 and the walk shares the misclosure by leg length.
        if (chord > 0.1) {
            // The misclosure is split along and across the chord, positive across meaning to the
            // right. For a chord to the east with fE = 0.03 and fN = 0.04, fL is 0.03 and fQ is
            // -0.04.
            fL = (chordE * fE + chordN * fN) / chord;
            fQ = (chordN * fE - chordE * fN) / chord;
            // a and b turn and scale the summed legs onto the chord. A sum of (100, 0) and a chord
            // of (100, 1) give a = 1 and b = -0.01, and the formulas of the walk then yield
            // exactly (100, 1).
            const double w = sumE * sumE + sumN * sumN;
            fit.a = (chordN * sumN + chordE * sumE) / w;
            fit.b = (chordE * sumN - chordN * sumE) / w;
            fit.fitted = true;
        }
    }
    const bool heightClosure = heights && firstHeight && lastHeight;
    if (heightClosure) {
        fh = points.height[last] - (h0 + sumH);
        const double limit = 0.3 * horizontal / 1000;
        if (std::fabs(fh) > limit) {
            kxgpstrav::Warn(feedback, 24006, fh, points);
            // Height allows 0.3 m per kilometre. Its result 2 replaces a 1 from the plan check, so
            // 2 does not tell whether the plan was within its limit.
            if (std::fabs(fh) > 10 * limit)
                result = 2;
        }
    }

    // Without this template all listing is dropped, the closing lists included, while the
    // calculation goes on.
    if (reports && !reports->LoadTemplate(QStringLiteral("Gps.Traverse2"), 0))
        reports = nullptr;
    const kxgpstrav::ListCase listCase{positions, heights, planeClosure, heightClosure};
    // The walk sets the given bits on the points it computes, so the flags of both ends are read
    // beforehand to let the list mark only what the caller supplied.
    const int firstGiven = points.given[0], lastGiven = points.given[last];
    double cumE = 0, cumN = 0, e = e0, no = n0, h = h0;
    for (qsizetype i = 0; i < n; ++i) {
        kxgpstrav::ListRow row;
        row.index = i;
        if (i > 0) {
            const double l = std::hypot(dE[i - 1], dN[i - 1]);
            // A chain without horizontal length gets a share of 0 instead of a division by zero.
            const double share = horizontal > 0 ? l / horizontal : 0;
            cumE += dE[i - 1];
            cumN += dN[i - 1];
            // e and no still hold the corrected previous point here, so vE and vN are the
            // corrections of this leg alone, not the total since the start.
            const double rawE = e + dE[i - 1], rawN = no + dN[i - 1];
            if (fit.fitted) {
                // The similarity is applied to the sums from the start, not leg by leg; at the
                // last point these equal sumE and sumN, so the chain ends on the given coordinates
                // apart from rounding.
                e = e0 + fit.a * cumE + fit.b * cumN;
                no = n0 - fit.b * cumE + fit.a * cumN;
                row.station = (chordN * cumN + chordE * cumE) / chord;
            } else {
                // The shares add up to 1, which brings the last point onto the given end. Without
                // a plan closure fE and fN are 0 and the legs are simply added.
                e = rawE + fE * share;
                no = rawN + fN * share;
            }
            row.vE = e - rawE;
            row.vN = no - rawN;
            row.vH = fh * share;
            row.dE = dE[i - 1];
            row.dN = dN[i - 1];
            row.dH = dH[i - 1];
            h += dH[i - 1] + row.vH;
        }
        // Points between the ends count as not given whatever their flags say, and their
        // coordinates are overwritten.
        const int given = i == 0 ? firstGiven : (i == last ? lastGiven : 0);
        row.planeFixed = HasPlane(given);
        row.heightFixed = HasHeight(given);
        if (positions) {
            points.east[i] = e;
            points.north[i] = no;
            points.given[i] |= kTravGivenPlane;
        }
        if (heights) {
            points.height[i] = h;
            points.given[i] |= kTravGivenHeight;
        }
        // The row takes its coordinates from points, so it has to be reported after they are
        // stored.
        if (reports)
            kxgpstrav::ReportRow(*reports, points, row, listCase);
    }

    // Closures that were not formed are reported as 0, so a 0 alone does not show that a chain
    // closed exactly.
    misclosures[kGpsEast] = fE;
    misclosures[kGpsNorth] = fN;
    misclosures[kGpsLinear] = fs;
    misclosures[kGpsHeight] = fh;
    misclosures[kGpsLongitudinal] = fL;
    misclosures[kGpsLateral] = fQ;
    misclosures[kGpsHeightAgain] = fh;
    if (fitOut)
        *fitOut = fit;
    if (reports) {
        // The list of the walk goes out before ReportClosure loads the next template.
        reports->OutputList(1);
        // The end is computed again from the uncorrected sums, because the last point already
        // holds the closed coordinates.
        const double end[3] = {e0 + sumE, n0 + sumN, h0 + sumH};
        kxgpstrav::ReportClosure(*reports, listCase, end, misclosures, fit);
    }
    return result;
}
