/*
 * Turns one baseline into three linearised observation rows. Linearise converts an end point and
 * differentiates the conversion numerically; Build joins the results of both ends into coordinate
 * columns, appends the group's columns and finally maps slots to unknown numbers. The order
 * matters, since a row's used count is both the write position for appended columns and the bound
 * of that mapping. No state is kept between calls, and one failed conversion yields no rows at
 * all.
 */
#include "adjust/KxNetBaselineRow.h"

#include "adjust/KxNetInput.h"
#include "adjust/KxNetUnknowns.h"

namespace kxnetbaselinerow
{
constexpr double kStep = 0.01; // m

/// WGS of the point and the derivatives jacobian[k][c] of W_k by grid component c.
bool Linearise(const KxNetInput& input, const KxNetCoordinates& at, std::size_t point, double wgs[3],
               double jacobian[3][3])
{
    const double grid[3] = {at.east[point], at.north[point], at.height[point]};
    auto toWgs = [&input, point](const double g[3], double w[3]) { return input.PointToWgs(point, g, w); };
    if (!toWgs(grid, wgs)) return false;
    for (int c = 0; c < 3; ++c) {
        double up[3] = {grid[0], grid[1], grid[2]};
        double down[3] = {grid[0], grid[1], grid[2]};
        up[c] += kStep;
        down[c] -= kStep;
        double wu[3] = {};
        double wd[3] = {};
        // A failure here leaves the jacobian partly filled, so the caller must discard it.
        if (!toWgs(up, wu) || !toWgs(down, wd)) return false;
        // If W_k differs by 0.0199 m between the two shifted points, the derivative is 0.0199 /
        // 0.02 = 0.995.
        for (int k = 0; k < 3; ++k)
            jacobian[k][c] = (wu[k] - wd[k]) / (2 * kStep);
    }
    return true;
}
} // namespace kxnetbaselinerow

std::optional<KxNetBaselineRow::Rows> KxNetBaselineRow::Build(const KxNetUnknowns& unknowns, const KxNetInput& input,
                                                              const KxNetCoordinates& at, std::int64_t station,
                                                              std::int64_t target, int group)
{
    if (!input.toWgs) return std::nullopt;
    double ws[3] = {};
    double wt[3] = {};
    double js[3][3] = {};
    double jt[3][3] = {};
    // Point numbers count from 1, the coordinate arrays from 0; a number of 0 would wrap to a huge
    // index.
    if (!kxnetbaselinerow::Linearise(input, at, static_cast<std::size_t>(station - 1), ws, js) ||
        !kxnetbaselinerow::Linearise(input, at, static_cast<std::size_t>(target - 1), wt, jt))
        return std::nullopt;
    Rows out;
    // Station and target blocks in ascending slot order, as the other rows.
    const bool swapped = target < station;
    for (std::size_t k = 0; k < 3; ++k) {
        KxNetObsRow& row = out.rows[k];
        out.computed[k] = wt[k] - ws[k];
        for (std::size_t c = 0; c < 3; ++c) {
            // With station 5 and target 2, the target takes columns 0 to 2 (slots 4 to 6) and the
            // station columns 3 to 5 (slots 13 to 15).
            const std::size_t sk = swapped ? 3 + c : c;
            const std::size_t tk = swapped ? c : 3 + c;
            row.coefficients[sk] = -js[k][c];
            row.slotNumbers[sk] = 3 * (station - 1) + static_cast<std::int64_t>(c) + 1;
            row.coefficients[tk] = jt[k][c];
            row.slotNumbers[tk] = 3 * (target - 1) + static_cast<std::int64_t>(c) + 1;
        }
        row.used = 6;
        row.geometry = KxNetObsRow::Geometry(at, station, target, 3);
    }
    const std::array<double, 3>& d = out.computed;
    using U = KxNetUnknowns;
    // The coefficient of each GNSS kind in the rows dX, dY, dZ (0: the row has no column of the kind).
    const std::pair<U::Additional, std::array<double, 3>> columns[] = {
        {U::kGnssScale, {-d[0] / 1000, -d[1] / 1000, -d[2] / 1000}},
        {U::kRotationX, {0, -d[2] / 1000, d[1] / 1000}},
        {U::kRotationY, {d[2] / 1000, 0, -d[0] / 1000}},
        {U::kRotationZ, {-d[1] / 1000, d[0] / 1000, 0}}};
    for (const auto& [kind, coefficients] : columns) {
        const std::int64_t number = unknowns.GnssOfGroup(kind, group);
        if (number <= 0) continue;
        for (std::size_t k = 0; k < 3; ++k) {
            // Relies on the X, Y and Z rotation kinds having consecutive values. With all four
            // unknowns present, each row gets the scale and two rotations, nine columns in total.
            if (kind - U::kRotationX == static_cast<int>(k)) continue; // a rotation leaves its own axis
            KxNetObsRow& row = out.rows[k];
            row.coefficients[static_cast<std::size_t>(row.used)] = coefficients[k];
            row.slotNumbers[static_cast<std::size_t>(row.used)] = unknowns.AdditionalSlot(kind, number);
            ++row.used;
        }
    }
    for (KxNetObsRow& row : out.rows)
        for (std::size_t i = 0; i < static_cast<std::size_t>(row.used); ++i)
            row.unknowns[i] = unknowns.UnknownOfSlot(row.slotNumbers[i]);
    return out;
}
