#include "traverse/KxTraverse1d.h"

#include "ptcalc/KxTolTravHRule.h"
#include "traverse/KxTraverse2d.h"

#include <cmath>

namespace kxtrav1d
{
bool HasHeightDiffs(const KxTraverseObs& obs, qsizetype n)
{
    if (obs.flags.size() != n || obs.heightDiffs.size() != n || obs.distances.size() != n)
        return false;
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (!(obs.flags[i] & kTravHasHeightDiff))
            return false;
    return true;
}
} // namespace kxtrav1d

int CalcTraverse1d(KxTraversePoints& points, const KxTraverseObs& obs, int method, KxHeightClosure* closure)
{
    const qsizetype n = points.Count();
    if (n < 2 || points.given.size() != n || points.height.size() != n)
        return -1;
    const qsizetype last = n - 1;
    const int heightCase = (points.given[0] & kTravGivenHeight ? 1 : 0) + (points.given[last] & kTravGivenHeight ? 2 : 0);
    if (heightCase == 0 || !kxtrav1d::HasHeightDiffs(obs, n))
        return -1;

    double length = 0, squares = 0, rise = 0;
    for (qsizetype i = 0; i < last; ++i) {
        length += obs.distances[i];
        squares += obs.distances[i] * obs.distances[i];
        rise += obs.heightDiffs[i];
    }
    const double start = heightCase & 1 ? points.height[0] : points.height[last] - rise;
    const double f = heightCase == 3 ? points.height[last] - (start + rise) : 0;

    double h = start;
    for (qsizetype i = 0; i < n; ++i) {
        points.height[i] = h;
        points.given[i] |= kTravGivenHeight;
        if (i == last)
            break;
        const double d = obs.distances[i];
        double v = 0;
        if (method == kTravHeightQuadratic && squares > 0)
            v = d * d * f / squares;
        else if (method != kTravHeightQuadratic && length > 0)
            v = d * f / length;
        h += obs.heightDiffs[i] + v;
    }

    const KxTolTravHRule rule(n, length, method == kTravHeightQuadratic ? 1 : 0);
    QString name;
    const QString formula = rule.GetFormula(nullptr, nullptr, &name);
    const double tolerance = rule.GetTolerance();
    if (closure) {
        closure->misclosure = f;
        closure->tolerance = tolerance;
        closure->rule = name + QStringLiteral(": ") + formula;
    }
    return std::fabs(f) > tolerance ? 1 : 0;
}

int CalcTraverse3d(KxTraversePoints& points, KxTraverseObs& obs, double orientations[2], int method,
                   int heightMethod, double misclosures[7])
{
    const int plane = CalcTraverse2d(points, obs, orientations, method, misclosures);
    if (plane < 0)
        return plane;
    KxHeightClosure closure;
    if (CalcTraverse1d(points, obs, heightMethod, &closure) < 0)
        return -1;
    misclosures[kTravHeight] = closure.misclosure;
    return plane;
}
