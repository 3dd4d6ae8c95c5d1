#pragma once
// KxCtrlTransform: the fit of a plane and/or height transformation between two point stores over their points
// of equal names, as the point computations use it (repositioning of stations, free station, multi-point
// dialog): pairs found by name, plan weights 1 (1000 for a fixed point), plane Helmert and height shift with
// gross-error elimination, an optional review of the result by the user, the source points carried into the
// target store and the pairs recorded in the transformation. The review is a hook that the user interface
// installs (it shows the plane, height or plan-and-height task modally); without one nothing is shown.

#include "ctrltrans/KxCtrlPairs.h"
#include "utilities/KxArrays.h"

#include <QString>

#include <functional>
#include <memory>

class KxPointArray;
class KxRect;
class KxTransformation;

struct KxCtrlTransformRequest
{
    unsigned kind = 3;          ///< bits 1|2 fit the plane, bit 4 the heights
    double scale = 0;           ///< given plane scale, 0 free
    std::int64_t fixedPoint = -1; ///< source index of a point with weight 1000 (a station), -1 none
    KxRect* extent = nullptr;   ///< when set: emptied, then the target positions of the plan pairs
    bool appendAll = false;     ///< every source point transformed and added to the target store
    int review = 0;             ///< 0 never, 1 when pairs were eliminated, 2 always
    QString title;              ///< heading of the review
    bool recordCtrlPoints = false; ///< every pair recorded with AddCtrlPoint
    double limit = 0.1;         ///< residual limit of the elimination (m)
    KxCtrlTolerances tolerances = KxCtrlTolerances::Standard(); ///< what the fits compare against
};

/// What the review is shown: the plan pairs (both positions) and the height pairs (both heights) with
/// their weights, in pair order, and the fitted transformation to change.
struct KxCtrlReview
{
    unsigned mask = 0; ///< the request's kind: 3 plane, 4 heights, 7 both
    KxPointArray* source = nullptr; ///< the point stores of the pairs (not owned)
    KxPointArray* target = nullptr;
    KxIntArray planSource, planTarget, heightSource, heightTarget;
    std::vector<double> planWeights, heightWeights;
    KxCtrlFitRecord record;
    double scale = 0;
    QString title;
    std::unique_ptr<KxTransformation> transformation;
};

class KxCtrlTransform
{
public:
    /// True when the user accepts; the reviewed parameters are then in review.transformation.
    using Reviewer = std::function<bool(KxCtrlReview& review)>;
    /// Installs the review of the user interface (empty: none); the previous one.
    static Reviewer SetReviewer(Reviewer reviewer);

    /// The fitted transformation (the caller owns it), or null: too few plan pairs (2) or no height pair
    /// for the kind asked, a failed fit, or a review cancelled (`cancelled` then true). `residuals` (may
    /// be null) receive the residual record: RMS east, north, height, position, position (m).
    static std::unique_ptr<KxTransformation> Transform(KxPointArray* source, KxPointArray* target,
                                                       const KxCtrlTransformRequest& request, double residuals[5],
                                                       bool* cancelled);
};
