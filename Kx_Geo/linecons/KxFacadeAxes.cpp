/*
 * Answers questions about alignments by looping over them or their elements and asking the
 * alignment model for stations, offsets and elevations; nothing is kept between calls.
 */
#include "linecons/KxFacadeAxes.h"

#include "api/KxAxes.h"
#include "api/KxLineAxis.h"

#include <cmath>
#include <memory>

namespace kxfacadeaxes
{
constexpr int kOnProlongation = -1;
} // namespace kxfacadeaxes

std::int64_t KxFacadeAxes::Nearest(const KxAxes& axes, double x, double y, double tolerance)
{
    std::int64_t nearest = -1;
    double best = tolerance;
    for (std::int64_t i = 0; i < axes.GetCount(); ++i) {
        const std::unique_ptr<KxLineAxis> axis = axes.GetLineAxis(i);
        double first = 0.0, last = 0.0;
        if (!axis || !axis->GetMinMaxStation(&first, &last, 1)) continue;
        double result[2] = {};
        const int code = axis->GetStation(x, y, first, last, -tolerance, tolerance, result, nullptr);
        // The limit starts at the tolerance and shrinks with each hit, so an offset of exactly the
        // tolerance is still accepted.
        if (code == 0 || code == kxfacadeaxes::kOnProlongation || std::abs(result[0]) > best) continue;
        // Of two alignments with the same offset the one with the lower index stays. Without a hit
        // so far, equality only means an offset equal to the tolerance, which must pass.
        if (nearest >= 0 && std::abs(result[0]) == best) continue;
        best = std::abs(result[0]);
        nearest = i;
    }
    return nearest;
}

std::vector<double> KxFacadeAxes::Ticks(const KxLineAxis& axis)
{
    std::vector<double> ticks;
    const std::int64_t count = axis.GetHzElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        double s1 = 0.0, s2 = 0.0;
        axis.GetElementMinMaxStation(i, &s1, &s2);
        // Only the start is taken; the end of the whole alignment is added once after the loop.
        ticks.push_back(s1);
    }
    double first = 0.0, last = 0.0;
    if (count > 0 && axis.GetMinMaxStation(&first, &last, 1)) ticks.push_back(last);
    return ticks;
}

std::optional<double> KxFacadeAxes::Lowest(const KxLineAxis& axis)
{
    double lowest = 0.0, highest = 0.0;
    if (axis.GetVtElementCount() == 0 || !axis.GetMinMaxElevation(&lowest, &highest)) return std::nullopt;
    return lowest;
}
