/*
 * Carries heights along a chain of measured height differences and spreads the misclosure over the
 * legs when both ends are given. A first loop sums lengths, squared lengths and rises, from which
 * the start height and misclosure follow; a second loop writes the heights and, if asked, the
 * list. The tolerance is then taken from a rule object and decides the return code. The combined
 * computation runs the plane traverse first and then this one on the same points and observations.
 */
#include "traverse/KxTraverse1d.h"

#include "ptcalc/KxTolTravHRule.h"
#include "traverse/KxTraverse2d.h"
#include "traverse/KxTraverseTexts.h"
#include "app/KxReports.h"

#include <cmath>

namespace kxtrav1d
{
// The sizes are checked because the later loops index these lists without a test. The last point
// needs no height difference, since leg i is stored at its starting point i.
bool HasHeightDiffs(const KxTraverseObs& obs, qsizetype n)
{
    if (obs.flags.size() != n || obs.heightDiffs.size() != n || obs.distances.size() != n)
        return false;
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (!(obs.flags[i] & kTravHasHeightDiff))
            return false;
    return true;
}

/// The leg's values of the list: the correction v (m) in mm, 0.1 mm and 0.01 mm, blank unless tied at both ends.
void ReportLeg(KxReports& reports, double distance, double rise, double v, int heightCase)
{
    reports.SetListValue(QStringLiteral("DIST"), distance);
    reports.SetListValue(QStringLiteral("RISE"), rise);
    reports.SetListValue(QStringLiteral("$CMM"), kxtraverse::FormatCorrection(v * 1000, heightCase, 4));
    reports.SetListValue(QStringLiteral("$ZMM"), kxtraverse::FormatCorrection(v * 10000, heightCase, 5));
    reports.SetListValue(QStringLiteral("$COR"), kxtraverse::FormatCorrection(v * 100000, heightCase, 6));
    // This is the same step by which CalcTraverse1d raises the running height, so the listed
    // heights of neighbouring points differ by it.
    reports.SetListValue(QStringLiteral("RISECOR"), rise + v);
}
} // namespace kxtrav1d

// Each check that returns -1 comes before the first write, so points and closure are then
// unchanged. A return of 1 comes after all heights have been written.
int CalcTraverse1d(KxTraversePoints& points, const KxTraverseObs& obs, int method, KxHeightClosure* closure,
                   KxReports* reports, KxPersistence* settings)
{
    const qsizetype n = points.Count();
    if (n < 2 || points.given.size() != n || points.height.size() != n)
        return -1;
    const qsizetype last = n - 1;
    // 1 means only the start height is given, 2 only the end, 3 both. It must be taken before the
    // loop below, which sets the height bit on every point.
    const int heightCase = (points.given[0] & kTravGivenHeight ? 1 : 0) + (points.given[last] & kTravGivenHeight ? 2 : 0);
    if (heightCase == 0 || !kxtrav1d::HasHeightDiffs(obs, n))
        return -1;

    double length = 0, squares = 0, rise = 0;
    for (qsizetype i = 0; i < last; ++i) {
        length += obs.distances[i];
        squares += obs.distances[i] * obs.distances[i];
        rise += obs.heightDiffs[i];
    }
    // From the end alone the start is found backwards: end 105.000 with a total rise of 5.000
    // gives 100.000. The misclosure is given minus computed, so a positive one raises the points,
    // and it is 0 unless both ends are given.
    const double start = heightCase & 1 ? points.height[0] : points.height[last] - rise;
    const double f = heightCase == 3 ? points.height[last] - (start + rise) : 0;

    if (reports && !reports->LoadTemplate(QStringLiteral("Geo.Traverse8"), 0))
        reports = nullptr;
    const QString fixed = QStringLiteral("<====");
    double h = start;
    for (qsizetype i = 0; i < n; ++i) {
        points.height[i] = h;
        // Read before the next line sets the bit, or the last point would be marked as fixed even
        // when its height was computed. Given heights of points in between are overwritten and do
        // not tie the chain.
        const bool given = points.given[i] & kTravGivenHeight;
        points.given[i] |= kTravGivenHeight;
        if (reports && i == 0) {
            reports->SetListValue(QStringLiteral("$NAME1"), points.names[0]);
            reports->SetListValue(QStringLiteral("HEIGHT1"), h);
            reports->SetListValue(QStringLiteral("$HFIX1"), given ? fixed : QString());
        } else if (reports) {
            reports->SetListValue(QStringLiteral("$NAME"), points.names[i]);
            reports->SetListValue(QStringLiteral("HEIGHT"), h);
            reports->SetListValue(QStringLiteral("$HFIX"), i == last && given ? fixed : QString());
        }
        if (i == last)
            break;
        const double d = obs.distances[i];
        // The shares add up to f, which brings the chain onto the given end. For legs of 100 m and
        // 200 m and f = 6 mm, the linear method gives 2 and 4 mm, the quadratic one 1.2 and 4.8
        // mm. Where all distances are 0, v stays 0 instead of dividing by zero.
        double v = 0;
        if (method == kTravHeightQuadratic && squares > 0)
            v = d * d * f / squares;
        else if (method != kTravHeightQuadratic && length > 0)
            v = d * f / length;
        if (reports)
            kxtrav1d::ReportLeg(*reports, d, obs.heightDiffs[i], v, heightCase);
        h += obs.heightDiffs[i] + v;
    }

    const KxTolTravHRule rule(n, length, method == kTravHeightQuadratic ? 1 : 0, settings);
    QString name;
    const QString formula = rule.GetFormula(nullptr, nullptr, &name);
    const double tolerance = rule.GetTolerance();
    const QString ruleText = name + QStringLiteral(": ") + formula;
    if (closure) {
        closure->misclosure = f;
        closure->tolerance = tolerance;
        closure->rule = ruleText;
    }
    if (reports) {
        reports->OutputList(1);
        if (heightCase == 3 && reports->LoadTemplate(QStringLiteral("Geo.Traverse9"), 0)) {
            reports->SetListValue(QStringLiteral("LENGTH"), length);
            reports->SetListValue(QStringLiteral("SUMRISE"), rise);
            // The end height before any correction, so that the given height minus this value is
            // the misclosure in the next row.
            reports->SetListValue(QStringLiteral("HEIGHT2"), start + rise);
            reports->SetListValue(QStringLiteral("ERRCLOSE"), f);
            reports->SetListValue(QStringLiteral("MAXCLOSE"), tolerance);
            reports->SetListValue(QStringLiteral("$RULEMAX"), ruleText);
            reports->OutputList(1);
        }
    }
    return std::fabs(f) > tolerance ? 1 : 0;
}

int CalcTraverse3d(KxTraversePoints& points, KxTraverseObs& obs, double orientations[2], int method,
                   int heightMethod, double misclosures[7], KxReports* reports, KxPersistence* settings)
{
    const int plane = CalcTraverse2d(points, obs, orientations, method, misclosures, reports, settings);
    if (plane < 0)
        return plane;
    KxHeightClosure closure;
    // Heights come second, so a failure here returns -1 with the plane results already written.
    // The height tolerance does not enter the return value, which is that of the plane part; the
    // height misclosure is handed over in its own slot.
    if (CalcTraverse1d(points, obs, heightMethod, &closure, reports, settings) < 0)
        return -1;
    misclosures[kTravHeight] = closure.misclosure;
    return plane;
}
