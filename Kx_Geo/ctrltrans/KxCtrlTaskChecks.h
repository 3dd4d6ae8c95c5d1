#pragma once
// KxCtrlTaskChecks: what the control-point tasks decide without a window: which pairs take part in the plan
// and in the height fit, the extent of the active control points, the questions before a result is applied
// (too few pairs, only two, control points covering a small part of the project) and, after it, the
// control points that still differ from their nominal coordinates with the block of their indices that
// the coordinate import takes over.

#include "ctrltrans/KxCtrlPairs.h"

#include <cstdint>
#include <vector>

class KxFeedback;
class KxRect;

/// Task kinds as the transformation types under which the parameters are stored.
enum class KxCtrlKind : int { Height = 1, Plane = 2, PlanAndHeight = 3, Spatial = 4, Affine = 7 };

struct KxCtrlTaskPairs
{
    KxCtrlKind kind = KxCtrlKind::Plane;
    KxCtrlPairs pairs;
    const std::vector<double>* weights = nullptr;       ///< plan weights (height weights of the height task)
    const std::vector<double>* heightWeights = nullptr; ///< plan and height: one a height pair; spatial 8
};

class KxCtrlTaskChecks
{
public:
    /// Whether pair i takes part in the plan fit. Plan and height: the pairs with both positions in order,
    /// each with the next plan weight.
    static bool IsPosUsed(const KxCtrlTaskPairs& task, std::int64_t i);
    /// Whether pair i takes part in the height fit (plan and height: over the pairs with both heights; the
    /// spatial task: the height weights when there are any, else the weights).
    static bool IsHeightUsed(const KxCtrlTaskPairs& task, std::int64_t i);
    /// The extent of the source positions of the active pairs (empty without one).
    static KxRect CtrlExtent(const KxCtrlPairs& pairs, const std::vector<double>& weights);

    /// The questions of OK in a plane task: at most one active pair (22705, refused), two (22707), the
    /// project's extent diagonal above three times that of the active control points (22708). `minimum`
    /// is the least number of active pairs (2 plane, 3 spatial); with `modeless` false only the count is
    /// checked. True when the result may be applied.
    static bool AcceptResult(const KxCtrlPairs& pairs, const std::vector<double>& weights, const KxRect& project,
                             int minimum, bool modeless, KxFeedback& feedback);

    /// The questions of OK in the height task: fewer active pairs than a free scale (2) or a given one (1) needs
    /// (22705, refused); with a free scale the project's height range (metres, `projectMin` to `projectMax`)
    /// above three times that of the active control points' source heights (22708). True when the result may
    /// be applied.
    static bool AcceptHeightResult(const KxCtrlPairs& pairs, const std::vector<double>& weights, bool freeScale,
                                   double projectMin, double projectMax, KxFeedback& feedback);

    /// After the source points were transformed: the pairs that take part and whose source still differs
    /// from the target by more than the tolerance
    /// (position: distance above tolerance 0, heights: difference above tolerance 1). When there are any
    /// and the user answers "Ja" to 22781, the index block: the number of plan pairs, the number of height
    /// pairs, the target indices of the plan pairs, then those of the height pairs. Empty otherwise.
    static std::vector<std::int64_t> OfferNominalCoordinates(const KxCtrlTaskPairs& task, KxFeedback& feedback);
};
