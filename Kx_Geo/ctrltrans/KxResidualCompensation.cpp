/*
 * Turns the residuals at the control points into a correction for each source point. The active
 * pairs are loaded into the transformation's collocation at their transformed positions, the
 * collocation is prepared, and it is then evaluated at the transformed position of the source
 * points. Preparation has to come between loading and evaluating.
 */
#include "ctrltrans/KxResidualCompensation.h"

#include "ctrltrans/KxCtrlPairs.h"
#include "ctrltrans/KxCtrlTexts.h"
#include "points/KxPointArray.h"
#include "transform/KxCollocation.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"

#include <cstring>

std::vector<double> KxCtrlCorrections::Slots(bool northComponent) const
{
    const std::vector<double>& values = northComponent ? north : east;
    const std::size_t n = values.size();
    std::vector<double> cells(2 * n);
    for (std::size_t j = 0; j < n; ++j) {
        const auto index = static_cast<std::int64_t>(j);
        // Copies the integer's bytes, not its value as a double. Two corrections 0.02 and -0.01
        // become the slots integer 0, integer 1, 0.02, -0.01.
        std::memcpy(&cells[j], &index, sizeof index);
        cells[n + j] = values[j];
    }
    return cells;
}

int KxResidualCompensation::Compensate(const KxCtrlPairs& pairs, const std::vector<double>& weights,
                                       const std::vector<double>& factors, KxTransformation& transformation,
                                       int method, KxCtrlCorrections& corrections, KxFeedback& feedback)
{
    if (!transformation.SetCollocation(pairs.Count(), 2, method))
        return 0;
    KxCollocation* collocation = transformation.GetCollocation();
    if (!collocation)
        return 0;
    // Numbers the active pairs without gaps, since k is also the count given to the preparation; a
    // switched-off pair takes no place.
    std::int64_t k = 0;
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        const KxPoint moved = pairs.source->GetTransPoint(&transformation, pairs.SourceIndex(i));
        const KxCtrlPoint3 t = pairs.Target(i);
        const double factor = i < static_cast<std::int64_t>(factors.size()) ? factors[i] : 1.0;
        collocation->SetCtrlPoint(moved, k);
        collocation->SetCtrlValue((t.x - moved.x) * factor, k, 0);
        collocation->SetCtrlValue((t.y - moved.y) * factor, k, 1);
        ++k;
    }
    if (collocation->PrepareInterpolation(k, feedback) != 1) {
        feedback.Ask(kxctrltexts::Module(), 0, 1085, 0, kxctrltexts::MultiquadricUnsolvable());
        return 0;
    }
    // Covers the source points that belong to no pair too, so the results are indexed by raw point
    // number, not by pair number.
    const std::int64_t m = pairs.source->GetCount();
    corrections.east.assign(m, 0.0);
    corrections.north.assign(m, 0.0);
    for (std::int64_t j = 0; j < m; ++j) {
        const KxPoint moved = pairs.source->GetTransPoint(&transformation, j);
        corrections.east[j] = collocation->GetValue(moved, 0);
        corrections.north[j] = collocation->GetValue(moved, 1);
    }
    return 1;
}
