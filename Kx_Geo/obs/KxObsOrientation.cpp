/*
 * Turns measured directions into one orientation angle: each usable target gives bearing minus
 * direction, a KxObsSet gathers these differences, and their mean is brought back into the circle.
 * BearingGon and the final result both pass through IntoCircle, so they share the range from 0 up
 * to but not including 400.
 */
#include "obs/KxObsOrientation.h"

#include "geometry/KxPoint.h"
#include "geometry/KxPoint3D.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsSet.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxobsorientation
{
constexpr double kFullCircle = 400;
constexpr double kScreenFactor = 10;
} // namespace kxobsorientation

double KxObsOrientation::IntoCircle(double angle)
{
    angle = std::fmod(angle, kxobsorientation::kFullCircle);
    if (angle < 0) angle += kxobsorientation::kFullCircle;
    // Adding 400 to a tiny negative angle such as -1e-20 rounds to exactly 400, which would leave
    // the half-open range, so it becomes 0.
    return angle >= kxobsorientation::kFullCircle ? 0 : angle;
}

double KxObsOrientation::BearingGon(const KxPoint& from, const KxPoint& to)
{
    // KxPoint gives no bearing between coincident points; the observations take 0 there.
    const double bearing = from.BearingTo(to, KxAngleGon, 1);
    return bearing == kxUnset ? 0 : IntoCircle(bearing);
}

KxOrientationFit KxObsOrientation::Fit(const KxObsPoints& points, const KxPoint& station,
                                       const QList<std::int64_t>& targets, const QList<double>& directions,
                                       const QList<double>* sigmas, double factor)
{
    KxOrientationFit fit;
    if (!station.Valid()) return fit;
    KxObsSet set(std::max<qsizetype>(targets.size(), 1), kxobsorientation::kFullCircle);
    for (qsizetype i = 0; i < targets.size() && i < directions.size(); ++i) {
        const KxPoint3D target = points.Position(targets[i]);
        if (!target.ValidXY() || station.DistTo(target) < 1e-7) continue;
        // The loop index goes in as identifier because skipped targets make set positions differ
        // from list positions; fit.worst is read back from it.
        set.Add(BearingGon(station, target) - directions[i], sigmas ? sigmas->value(i, 1) : 1, i);
    }
    if (set.GetCount() == 0) return fit;
    if (factor > 1 && set.NeutralizeMistakes(kxobsorientation::kScreenFactor) > 0) {
        const qsizetype worst = set.GetMistake(factor, &fit.worstDeviation);
        fit.worst = worst < 0 ? -1 : qsizetype(set.GetMyDat(worst));
    }
    fit.orientation = IntoCircle(set.GetMean());
    fit.sigma = set.GetMeanSigma();
    set.Reset();
    return fit;
}
