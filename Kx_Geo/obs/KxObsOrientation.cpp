#include "obs/KxObsOrientation.h"

#include "geometry/KxPoint.h"
#include "geometry/KxPoint3D.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsSet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kxobsorientation
{
constexpr double kFullCircle = 400;
constexpr double kScreenFactor = 10;
} // namespace kxobsorientation

double KxObsOrientation::IntoCircle(double angle)
{
    angle = std::fmod(angle, kxobsorientation::kFullCircle);
    if (angle < 0) angle += kxobsorientation::kFullCircle;
    return angle >= kxobsorientation::kFullCircle ? 0 : angle;
}

double KxObsOrientation::BearingGon(const KxPoint& from, const KxPoint& to)
{
    // the exact 200 / pi, as the observation store forms its bearings
    return IntoCircle(std::atan2(to.x - from.x, to.y - from.y) * 200 / std::numbers::pi);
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
