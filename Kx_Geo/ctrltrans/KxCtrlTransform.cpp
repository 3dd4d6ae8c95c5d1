/*
 * Fits a plane and/or height transformation between two point stores, starting from the pairs
 * found by name. Weights are kept with one entry for each pair, zero where the pair lacks the
 * role, and each fit is repeated if the elimination took out pairs. An installed reviewer may then
 * change weights and parameters; for it the weights are compacted by role and afterwards spread
 * back. Only after that are points appended to the target and pairs recorded, so both follow the
 * accepted result.
 */
#include "ctrltrans/KxCtrlTransform.h"

#include "api/KxGeometry.h"
#include "ctrltrans/KxPlaneFits.h"
#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"

#include <algorithm>
#include <utility>

namespace kxctrltransform
{
// The function-local static is created on first use, so a reviewer can be installed during static
// initialisation of other units. It is one instance for the whole program.
KxCtrlTransform::Reviewer& InstalledReviewer()
{
    static KxCtrlTransform::Reviewer reviewer;
    return reviewer;
}

bool IsPlanPair(std::uint32_t common)
{
    return (common & KxPointArray::kPosition) == KxPointArray::kPosition;
}

bool IsHeightPair(std::uint32_t common)
{
    return (common & KxPointArray::kHeight) != 0;
}

/// The weights of one role: 1 (1000 for the fixed point) where the pair has the role, else 0.
std::vector<double> RoleWeights(const KxCtrlPairs& pairs, bool plan, std::int64_t fixedPoint)
{
    // The list keeps the length of the pair list, so entry i belongs to pair i in the fits and in
    // the recording.
    std::vector<double> weights(pairs.Count(), 0.0);
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        const std::uint32_t common = pairs.CommonValidity(i);
        // The fixed point is matched by its index in the source store, not by pair number: source
        // index 12 found as pair 3 puts 1000 into entry 3.
        if (plan ? IsPlanPair(common) : IsHeightPair(common))
            weights[i] = pairs.SourceIndex(i) == fixedPoint ? 1000.0 : 1.0;
    }
    return weights;
}

// Indices and weights are appended together, so entry k of the three lists of a role describes the
// same pair. TakeBack relies on this order.
void Compact(const KxCtrlPairs& pairs, const std::vector<double>& weights, bool plan, KxCtrlReview& review)
{
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        const std::uint32_t common = pairs.CommonValidity(i);
        if (!(plan ? IsPlanPair(common) : IsHeightPair(common)))
            continue;
        (plan ? review.planSource : review.heightSource).Add(pairs.SourceIndex(i));
        (plan ? review.planTarget : review.heightTarget).Add(pairs.TargetIndex(i));
        (plan ? review.planWeights : review.heightWeights).push_back(weights[i]);
    }
}

/// The weights the review changed, back into the weights of all pairs.
void TakeBack(const KxCtrlPairs& pairs, const std::vector<double>& reviewed, bool plan, std::vector<double>& weights)
{
    // Repeats the role test of Compact to find the pair of each reviewed weight. With roles yes,
    // no, yes, reviewed entry 1 goes back to pair 2. An empty list, as for a role that wasn't
    // requested, leaves the weights untouched.
    std::size_t k = 0;
    for (std::int64_t i = 0; i < pairs.Count() && k < reviewed.size(); ++i) {
        const std::uint32_t common = pairs.CommonValidity(i);
        if (plan ? IsPlanPair(common) : IsHeightPair(common))
            weights[i] = reviewed[k++];
    }
}

void AppendAll(KxPointArray* source, KxPointArray* target, const KxTransformation& transformation)
{
    for (std::int64_t j = 0; j < source->GetCount(); ++j) {
        tagPTITEM item;
        if (!source->GetPoint(j, &item))
            continue;
        // Preset with the source coordinates, so a component that TransPoint doesn't write keeps
        // its old value.
        double p[3] = {item.x, item.y, item.z};
        transformation.TransPoint(item.x, item.y, item.z, p, item.validity & 7);
        item.x = p[0], item.y = p[1], item.z = p[2];
        target->AddPoint(&item, -1, nullptr, 0);
    }
}

void RecordCtrlPoints(const KxCtrlPairs& pairs, unsigned kind, const std::vector<double>& plan,
                      const std::vector<double>& height, KxTransformation& transformation)
{
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        const std::uint32_t common = pairs.CommonValidity(i);
        const KxCtrlPoint3 t = pairs.Target(i);
        // A weight of 0 marks a role that wasn't fitted or that the pair lacks; the pair itself is
        // recorded all the same.
        const double planWeight = (kind & 3) && IsPlanPair(common) ? plan[i] : 0.0;
        const double heightWeight = (kind & 4) && IsHeightPair(common) ? height[i] : 0.0;
        transformation.AddCtrlPoint(pairs.target->GetName(pairs.TargetIndex(i)), pairs.TargetValidity(i), t.x, t.y,
                                    t.z, planWeight, heightWeight);
    }
}
} // namespace kxctrltransform

KxCtrlTransform::Reviewer KxCtrlTransform::SetReviewer(Reviewer reviewer)
{
    // Handing back the previous reviewer lets a caller install its own for a while and restore the
    // old one.
    return std::exchange(kxctrltransform::InstalledReviewer(), std::move(reviewer));
}

std::unique_ptr<KxTransformation> KxCtrlTransform::Transform(KxPointArray* source, KxPointArray* target,
                                                             const KxCtrlTransformRequest& request,
                                                             double residuals[5], bool* cancelled)
{
    using namespace kxctrltransform;
    // The flag and the extent are reset before the first early return, so they hold no values of
    // an earlier call even when the fit fails.
    if (cancelled)
        *cancelled = false;
    if (request.extent)
        request.extent->SetRectEmpty();
    if (!source || !target)
        return nullptr;
    KxIntArray sourceIndices, targetIndices;
    source->FindControlPoints(target, &sourceIndices, &targetIndices, 7);
    // The pairs refer to the two local index arrays by address, so these must outlive them.
    const KxCtrlPairs pairs{source, target, &sourceIndices, &targetIndices, request.tolerances};
    std::int64_t planCount = 0, heightCount = 0;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        const std::uint32_t common = pairs.CommonValidity(i);
        if (IsPlanPair(common)) {
            ++planCount;
            if (request.extent)
                request.extent->AddPoint(pairs.Target(i).x, pairs.Target(i).y, 1);
        }
        heightCount += IsHeightPair(common) ? 1 : 0;
    }
    // Tested by requested role: a pure height fit runs without plan pairs, and one height pair is
    // enough for it.
    if (((request.kind & 3) && planCount < 2) || ((request.kind & 4) && heightCount == 0))
        return nullptr;
    std::vector<double> plan = RoleWeights(pairs, true, request.fixedPoint);
    std::vector<double> height = RoleWeights(pairs, false, request.fixedPoint);
    auto transformation = std::make_unique<KxTransformation>();
    KxCtrlFitRecord record;
    bool show = request.review == 2;
    if (request.kind & 3) {
        if (!KxGeometry::CalcHelmertParams(pairs, plan, request.scale, *transformation, record))
            return nullptr;
        // The first fit supplies the residuals to judge by. Once pairs drop out, its parameters no
        // longer match the weights, so the fit is repeated.
        if (EliminateControlPoints(pairs, plan, *transformation, 2, request.limit) > 0) {
            show = show || request.review == 1;
            if (!KxGeometry::CalcHelmertParams(pairs, plan, request.scale, *transformation, record))
                return nullptr;
        }
    }
    // Works on the same transformation and record as the plane fit, so a combined request ends
    // with both parts in one object.
    if (request.kind & 4) {
        if (!CalcHeightParams(pairs, height, 1.0, *transformation, record))
            return nullptr;
        if (EliminateHeightPoints(pairs, height, *transformation, 1, request.limit) > 0) {
            show = show || request.review == 1;
            if (!CalcHeightParams(pairs, height, 1.0, *transformation, record))
                return nullptr;
        }
    }
    const Reviewer& reviewer = InstalledReviewer();
    if (show && reviewer) {
        KxCtrlReview review;
        // Either plane bit is widened to 3, so a kind of 1 with heights (5) reaches the reviewer
        // as 7.
        review.mask = ((request.kind & 3) ? 3u : 0u) | (request.kind & 4);
        review.source = source;
        review.target = target;
        if (request.kind & 3)
            Compact(pairs, plan, true, review);
        if (request.kind & 4)
            Compact(pairs, height, false, review);
        review.record = record;
        review.scale = request.scale;
        review.title = request.title;
        // The reviewer edits a copy; only the parameters and weights taken over below reach the
        // result.
        review.transformation = std::make_unique<KxTransformation>(*transformation);
        if (!reviewer(review)) {
            if (cancelled)
                *cancelled = true;
            return nullptr;
        }
        TakeBack(pairs, review.planWeights, true, plan);
        TakeBack(pairs, review.heightWeights, false, height);
        double params[8];
        review.transformation->GetParams(params, 8);
        // Plane and height parameters are set separately, so a role outside the mask keeps what it
        // had.
        if (review.mask & 3)
            transformation->SetHzParams(params);
        if (review.mask & 4)
            transformation->SetVtParams(params);
    }
    // Must follow the review, since points added earlier would carry the parameters from before
    // it.
    if (request.appendAll)
        AppendAll(source, target, *transformation);
    if (request.recordCtrlPoints)
        RecordCtrlPoints(pairs, request.kind, plan, height, *transformation);
    // Written only on success; after a null return the caller's array is unchanged.
    if (residuals)
        std::copy(record.residuals, record.residuals + 5, residuals);
    return transformation;
}
