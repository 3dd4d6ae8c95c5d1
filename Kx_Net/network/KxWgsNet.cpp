/*
 * Refines the positions of a point set by repeated averaging: a pass replaces a point with the
 * mean of the positions that its baselines give from their other ends. AdjustPoints runs
 * AveragePass until two successive mean changes agree, and the passes hand on their result through
 * the coordinates in the point array.
 */
#include "network/KxWgsNet.h"

#include "platform/KxTrace.h"
#include "points/KxPointArray.h"

#include <algorithm>
#include <cmath>

namespace kxwgsnet
{
/// Running weighted mean of values with standard errors (weights 1/sigma^2; the plain mean without sigmas).
struct Mean
{
    double weighted = 0;
    double weights = 0;
    double plain = 0;
    int count = 0;
    void Add(double value, double sigma)
    {
        const double s = std::abs(sigma);
        // A value with sigma 0 enters only the plain mean, which counts when nothing was weighted.
        // Values 10 and 13 with sigmas 1 and 2 give 13.25 / 1.25 = 10.6.
        if (s > 0) {
            weighted += value / (s * s);
            weights += 1.0 / (s * s);
        }
        plain += value;
        ++count;
    }
    double Value() const { return weights > 0 ? weighted / weights : plain / count; }
};
} // namespace kxwgsnet

KxWgsNet::KxWgsNet(KxProject& project, KxCoreServices& services) : KxNetwork(project, kKind, services)
{
    kxw::Trace(QStringLiteral("WgsNet.Constructor"));
}

KxWgsNet::~KxWgsNet()
{
    kxw::Trace(QStringLiteral("WgsNet.Destructor"));
}

int KxWgsNet::Setup(std::vector<std::int64_t>& block, std::int64_t points, int /*value*/, KxFeedback& /*feedback*/,
                    int /*report*/)
{
    const std::int64_t n = std::min<std::int64_t>(points, static_cast<std::int64_t>(block.size()));
    SetNetPoints(block.data(), std::max<std::int64_t>(n, 0));
    SetState(kReady);
    return 1;
}

int KxWgsNet::AdjustPoints(KxPointArray& points, const std::vector<KxNetObs>& baselines, int* passes)
{
    // Starts far from any ordinary mean change, so the first pass does not settle; an empty set,
    // with mean 0, ends after pass 2.
    double previous = 1e8;
    for (int pass = 1;; ++pass) {
        if (passes) *passes = pass;
        const double mean = AveragePass(points, baselines);
        if (std::abs(previous - mean) <= kSettled || pass >= kMaxPasses) return 1;
        previous = mean;
    }
}

double KxWgsNet::AveragePass(KxPointArray& points, const std::vector<KxNetObs>& baselines)
{
    const std::int64_t n = points.GetCount();
    double changes = 0;
    for (std::int64_t p = 0; p < n; ++p) {
        kxwgsnet::Mean mean[3];
        for (std::size_t i = 0; i + 2 < baselines.size(); i += 3) {
            const KxNetObs& r = baselines[i];
            const bool starts = r.from == p + 1;
            if (!starts && r.to != p + 1) continue;
            double other[3] = {};
            points.GetPoint((starts ? r.to : r.from) - 1, &other[0], &other[1], &other[2]);
            for (std::size_t k = 0; k < 3; ++k) {
                const KxNetObs& component = baselines[i + k];
                // The vector runs from station to target, so it is subtracted at the station and
                // added at the target: with dX = 5 and the other end at 100, this gives 95 or 105.
                mean[k].Add(starts ? other[k] - component.value : other[k] + component.value, component.sigma);
            }
        }
        if (mean[0].count == 0) continue;
        double old[3] = {};
        points.GetPoint(p, &old[0], &old[1], &old[2]);
        const double now[3] = {mean[0].Value(), mean[1].Value(), mean[2].Value()};
        // Stored before the next point is averaged, so later points in the same pass already use
        // it.
        points.SetPointPos(p, now, 7u);
        changes += std::sqrt((now[0] - old[0]) * (now[0] - old[0]) + (now[1] - old[1]) * (now[1] - old[1]) +
                             (now[2] - old[2]) * (now[2] - old[2]));
    }
    return n > 0 ? changes / static_cast<double>(n) : 0.0;
}
