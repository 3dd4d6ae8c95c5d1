/*
 * Switches off pairs one at a time until the residuals meet the limit, the minimum is reached or a
 * fit fails. Run works on the caller's weights, whose sign is the on/off switch, and the fit
 * callback reads those weights and updates the parameters that the residual callback uses. The
 * caller must therefore have fitted once before Run, since the first check reads residuals before
 * any fit.
 */
#include "ctrltrans/KxCtrlElimination.h"

#include "ctrltrans/KxCtrlPairs.h"

namespace kxctrlelimination
{
/// Whether an active pair's residual exceeds the limit; `active` receives the active count.
bool AnyOverLimit(const std::vector<double>& weights, double limit, const KxCtrlElimination::Residual& residual,
                  std::int64_t* active)
{
    bool over = false;
    *active = 0;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(weights.size()); ++i) {
        if (!KxCtrlActive(weights[i]))
            continue;
        ++*active;
        // The loop goes on after a hit because the active count must be complete; the short
        // circuit merely spares further residual calls.
        over = over || residual(i) > limit;
    }
    return over;
}

double SumOfResiduals(const std::vector<double>& weights, const KxCtrlElimination::Residual& residual)
{
    double sum = 0;
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(weights.size()); ++i)
        if (KxCtrlActive(weights[i]))
            sum += residual(i);
    return sum;
}
} // namespace kxctrlelimination

std::int64_t KxCtrlElimination::Run(std::vector<double>& weights, std::int64_t minimum, double limit,
                                    const Residual& residual, const Fit& fit, const Removed& removed)
{
    const auto n = static_cast<std::int64_t>(weights.size());
    if (minimum >= n)
        return 0;
    std::int64_t count = 0;
    for (;;) {
        std::int64_t active = 0;
        if (!kxctrlelimination::AnyOverLimit(weights, limit, residual, &active) || active <= minimum)
            return count;
        double best = 1e20;
        std::int64_t candidate = -1;
        for (std::int64_t j = 0; j < n; ++j) {
            if (!KxCtrlActive(weights[j]))
                continue;
            weights[j] = -weights[j];
            const int fitted = fit();
            const double sum = fitted ? kxctrlelimination::SumOfResiduals(weights, residual) : 0.0;
            // Negating twice restores the exact weight, and it happens before the failure return
            // so that no trial pair stays off.
            weights[j] = -weights[j];
            if (!fitted)
                return count;
            if (sum < best) {
                best = sum;
                candidate = j;
            }
        }
        if (candidate < 0)
            return count;
        weights[candidate] = -weights[candidate];
        if (removed)
            removed(candidate);
        ++count;
        // The parameters still belong to the last trial, not to the chosen pair, so this refit
        // must precede the next residual check.
        if (!fit())
            return count;
    }
}
