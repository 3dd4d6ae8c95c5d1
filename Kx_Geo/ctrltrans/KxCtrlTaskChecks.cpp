/*
 * Decides which control-point pairs count in a fit and whether its result may be applied, asking
 * the user through the feedback object where the numbers alone don't settle it. The usage tests
 * look up a pair's weight in the way the task kind stores it, and the nominal-coordinate offer is
 * built on them. The accept functions check the count first and ask about distribution last, so a
 * refusal ends the sequence early. Nothing is kept between calls.
 */
#include "ctrltrans/KxCtrlTaskChecks.h"

#include "ctrltrans/KxCtrlTexts.h"
#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxctrltaskchecks
{
/// Plan and height: the weight of pair i among the pairs whose common validity has all `bits`.
bool NthUsed(const KxCtrlPairs& pairs, const std::vector<double>* weights, std::int64_t i, std::uint32_t bits)
{
    // All requested bits must be common to both points, so a pair with only part of a position
    // takes no weight slot.
    if (!weights || (pairs.CommonValidity(i) & bits) != bits)
        return false;
    // The weight list has entries only for qualifying pairs, so the slot is the number of
    // qualifying pairs before i. If pair 1 of 0, 1, 2 has no common position, pair 2 reads weight
    // 1, not weight 2.
    std::int64_t k = 0;
    for (std::int64_t j = 0; j < i; ++j)
        k += (pairs.CommonValidity(j) & bits) == bits ? 1 : 0;
    return k < static_cast<std::int64_t>(weights->size()) && KxCtrlActive((*weights)[k]);
}

bool Used(const std::vector<double>* weights, std::int64_t i)
{
    // A missing list or an index past its end means not used, so callers need no check of their
    // own.
    return weights && i < static_cast<std::int64_t>(weights->size()) && KxCtrlActive((*weights)[i]);
}

bool Confirmed(std::int64_t answer)
{
    // Any answer other than 1 counts as a refusal.
    return answer == 1;
}
} // namespace kxctrltaskchecks

bool KxCtrlTaskChecks::IsPosUsed(const KxCtrlTaskPairs& task, std::int64_t i)
{
    using namespace kxctrltaskchecks;
    switch (task.kind) {
    case KxCtrlKind::Plane:
    case KxCtrlKind::Spatial:
    case KxCtrlKind::Affine:
        return Used(task.weights, i);
    // Here the weight lists are compacted by role, so indexing them directly by i would pick
    // another pair's weight.
    case KxCtrlKind::PlanAndHeight:
        return NthUsed(task.pairs, task.weights, i, KxPointArray::kPosition);
    default:
        return false;
    }
}

bool KxCtrlTaskChecks::IsHeightUsed(const KxCtrlTaskPairs& task, std::int64_t i)
{
    using namespace kxctrltaskchecks;
    switch (task.kind) {
    case KxCtrlKind::Height:
        return Used(task.weights, i);
    case KxCtrlKind::PlanAndHeight:
        return NthUsed(task.pairs, task.heightWeights, i, KxPointArray::kHeight);
    case KxCtrlKind::Spatial:
        // Without separate height weights, one weight governs both plan and height of the pair.
        return Used(task.heightWeights ? task.heightWeights : task.weights, i);
    default:
        return false;
    }
}

KxRect KxCtrlTaskChecks::CtrlExtent(const KxCtrlPairs& pairs, const std::vector<double>& weights)
{
    KxRect extent;
    // The weights are indexed by pair without a length check, so the caller must pass at least one
    // for each pair.
    for (std::int64_t i = 0; i < pairs.Count(); ++i)
        if (KxCtrlActive(weights[i]))
            extent.AddPoint(pairs.Source(i).x, pairs.Source(i).y, 1);
    return extent;
}

bool KxCtrlTaskChecks::AcceptResult(const KxCtrlPairs& pairs, const std::vector<double>& weights,
                                    const KxRect& project, int minimum, bool modeless, KxFeedback& feedback)
{
    using namespace kxctrltaskchecks;
    const std::int64_t active = KxCtrlActiveCount(weights);
    if (active < minimum) {
        feedback.Ask(kxctrltexts::Module(), 0, 1085, 0, kxctrltexts::TooFewPoints());
        return false;
    }
    if (!modeless)
        return true;
    // The question comes up only for exactly two active pairs, which a minimum of 3 has already
    // ruled out above.
    if (active == 2 && !Confirmed(feedback.Ask(kxctrltexts::Module(), 0, 1085, 0, kxctrltexts::OnlyTwoPoints())))
        return false;
    const KxRect ctrl = CtrlExtent(pairs, weights);
    // An empty project extent skips the question. With a control diagonal of 300 m, a project
    // diagonal of 1000 m exceeds 900 m and asks, while 800 m passes silently.
    if (!project.IsRectEmpty() && project.Diagonale() > 3.0 * ctrl.Diagonale() &&
        !Confirmed(feedback.Ask(kxctrltexts::Module(), 0, 1085, 0, kxctrltexts::PoorDistribution())))
        return false;
    return true;
}

bool KxCtrlTaskChecks::AcceptHeightResult(const KxCtrlPairs& pairs, const std::vector<double>& weights,
                                          bool freeScale, double projectMin, double projectMax,
                                          KxFeedback& feedback)
{
    using namespace kxctrltaskchecks;
    if (KxCtrlActiveCount(weights) < (freeScale ? 2 : 1)) {
        feedback.Ask(kxctrltexts::Module(), 0, 1085, 0, kxctrltexts::TooFewPoints());
        return false;
    }
    if (!freeScale) return true;
    double low = 0, high = 0;
    bool any = false;
    for (std::int64_t i = 0; i < pairs.Count() && i < std::int64_t(weights.size()); ++i) {
        if (!KxCtrlActive(weights[std::size_t(i)])) continue;
        const double z = pairs.Source(i).z;
        // The first active height seeds both bounds. Starting from 0 instead would turn heights of
        // 410 to 420 m into a range of 420 m rather than 10 m.
        low = any ? std::min(low, z) : z;
        high = any ? std::max(high, z) : z;
        any = true;
    }
    if (projectMax - projectMin > 3.0 * (high - low) &&
        !Confirmed(feedback.Ask(kxctrltexts::Module(), 0, 1085, 0, kxctrltexts::PoorDistribution())))
        return false;
    return true;
}

std::vector<std::int64_t> KxCtrlTaskChecks::OfferNominalCoordinates(const KxCtrlTaskPairs& task, KxFeedback& feedback)
{
    const KxCtrlPairs& pairs = task.pairs;
    const double planTolerance = pairs.tolerances.position, heightTolerance = pairs.tolerances.height;
    std::vector<std::int64_t> plan, height;
    bool mismatch = false;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        const KxCtrlPoint3 s = pairs.Source(i), t = pairs.Target(i);
        // Each pair that takes part is listed, within tolerance or not; the mismatch flag only
        // decides whether the user is asked at all.
        if (IsPosUsed(task, i)) {
            plan.push_back(pairs.TargetIndex(i));
            mismatch = mismatch || std::hypot(t.x - s.x, t.y - s.y) > planTolerance;
        }
        if (IsHeightUsed(task, i)) {
            height.push_back(pairs.TargetIndex(i));
            mismatch = mismatch || std::fabs(t.z - s.z) > heightTolerance;
        }
    }
    if (!mismatch || feedback.Ask(kxctrltexts::Module(), 0, 1080, 0, kxctrltexts::SetNominalCoordinates()) != 1)
        return {};
    // The two leading counts let the reader split the indices. Plan targets 4 and 7 with height
    // target 7 give 2, 1, 4, 7, 7.
    std::vector<std::int64_t> block = {static_cast<std::int64_t>(plan.size()), static_cast<std::int64_t>(height.size())};
    block.insert(block.end(), plan.begin(), plan.end());
    block.insert(block.end(), height.begin(), height.end());
    return block;
}
