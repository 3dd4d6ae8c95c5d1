/*
 * Takes heights from the terrain model at given positions, either to complete the points of a
 * store or to compare one measured height. Both methods go by the code of InterpolateElevation: 0
 * is a height, 1 a height in the hidden part, which visibleOnly refuses, and other codes give
 * none.
 */
#include "display/KxDtmHeights.h"

#include "display/KxDtmViewSettings.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace
{
constexpr std::uint32_t kHeightsZBit = 4;
} // namespace

std::int64_t KxDtmHeights::CompletePlanePoints(KxDtmBase& model, KxPointArray& points, int scope,
                                               const std::function<bool(std::int64_t)>& chosen, bool visibleOnly,
                                               std::vector<KxDtmHeightRow>* rows,
                                               const std::function<bool(std::int64_t, double)>& setHeight)
{
    std::int64_t taken = 0;
    const std::int64_t count = points.GetCount();
    for (std::int64_t index = 0; index < count; ++index) {
        double position[3] = {0.0, 0.0, 0.0};
        const std::uint32_t validity = points.GetPoint(index, &position[0], &position[1], &position[2]);
        if ((scope == kSelectedWithoutHeight || scope == kAllWithoutHeight) && (validity & kHeightsZBit)) continue;
        // The last scope does not ask chosen; in the other scopes an empty function takes no
        // point.
        if (scope != kAllWithoutHeight && !(chosen && chosen(index))) continue;
        KxDtmHeightRow row;
        row.index = index;
        row.x = position[0];
        row.y = position[1];
        double z = 0.0;
        const int result = model.InterpolateElevation(position[0], position[1], &z, 0.001);
        if (result == 0 || (result == 1 && !visibleOnly)) {
            position[2] = z;
            bool set = true;
            if (setHeight)
                set = setHeight(index, z);
            else
                points.SetPointPos(index, position, validity | kHeightsZBit);
            // A height refused by setHeight leaves z at 1e100 and is not counted, but the row is
            // still listed.
            if (set) {
                row.z = z;
                ++taken;
            }
        }
        row.remark =
            result == -2 ? QStringLiteral("Ausserhalb") : (result == 1 ? QStringLiteral("Unsichtbar") : QString());
        if (rows) rows->push_back(row);
    }
    return taken;
}

KxDtmHeightDifference KxDtmHeights::HeightDiffToDtm(KxDtmBase& model, double x, double y, double z, bool visibleOnly,
                                                    const std::vector<KxDtmSlopeClass>& classes)
{
    KxDtmHeightDifference result;
    const int found = model.InterpolateElevation(x, y, &result.modelHeight, 0.001);
    if (!(found == 0 || (found == 1 && !visibleOnly))) return result;
    result.counts = true;
    result.difference = z - result.modelHeight;
    model.GetTriangle(x, y, result.element, 1e-6);
    // On a side or point the height difference counts, but gradient and class keep their defaults.
    if (result.element[2] == 0) return result;
    // Element numbers start at 1, the slope call takes indexes from 0. Its sine becomes rise over
    // run: 0.6 gives 0.6 / 0.8 = 0.75.
    const double sine =
        model.GetTriangleSlope(result.element[0] - 1, result.element[1] - 1, result.element[2] - 1, nullptr, 0);
    result.gradient = sine / std::sqrt(1.0 - sine * sine);
    for (std::size_t k = 0; k < classes.size(); ++k) {
        // Bounds are exclusive: with bounds 0.5 and 1.0 a gradient of 0.5 gets class 1.
        if (classes[k].inclination > result.gradient) {
            result.slopeClass = static_cast<int>(k);
            break;
        }
    }
    return result;
}
