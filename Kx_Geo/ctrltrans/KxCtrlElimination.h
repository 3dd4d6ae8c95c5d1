#pragma once
// KxCtrlElimination: the loop that removes gross errors from a control-point fit. While some active pair's
// residual exceeds the limit and more than the minimum number of pairs are active, every active pair is
// left out in turn (its weight negated), the fit is repeated and the residuals of the others are summed;
// the pair whose omission leaves the smallest sum is switched off (the first of equal sums) and the fit
// repeated. The fit and the residual are the caller's, so the plane, height, spatial and affine fits
// share it. Each pass makes one trial fit per active pair: quadratic in the pairs per removed point.

#include <cstdint>
#include <functional>
#include <vector>

class KxCtrlElimination
{
public:
    /// Residual (m) of pair i under the current parameters.
    using Residual = std::function<double(std::int64_t pair)>;
    /// Fits on the current weights; 1 on success.
    using Fit = std::function<int()>;
    /// Told of each pair switched off.
    using Removed = std::function<void(std::int64_t pair)>;

    /// The number of pairs switched off. Nothing happens when `minimum` is not below the pair count. A
    /// failed trial fit or refit ends the run (the trial pair is switched on again); the caller fits again.
    static std::int64_t Run(std::vector<double>& weights, std::int64_t minimum, double limit,
                            const Residual& residual, const Fit& fit, const Removed& removed);
};
