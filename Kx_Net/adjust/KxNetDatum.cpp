/*
 * Finds which shifts, rotations and scale of a network remain free. FindDatumDefects reduces the
 * control records to a bit mask per point, reads the shifts from the combined mask, and tests
 * pairs of controlled points for scale and rotations before observations that fix these are taken
 * into account. GetDatumParameterCount looks at dimension and observation kinds alone, not at
 * control; both share the test for an observed scale.
 */
#include "adjust/KxNetDatum.h"

#include "adjust/KxNetInput.h"
#include "adjust/KxNetUnknowns.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxnetdatum
{
// Control of each point: bit 1 easting, 2 northing, 4 height (any standard error).
std::vector<int> ControlOfPoints(const KxNetInput& input)
{
    std::vector<int> control(static_cast<std::size_t>(input.PointCount()), 0);
    // Control of a temporary network is ignored, so all its shifts come out as defects.
    if (input.temporary) return control;
    for (const KxNetObs& record : input.Block(kxNetFixed)) {
        if (record.from < 1 || record.from > input.PointCount()) continue;
        // In one dimension each record means height; otherwise component 1 is easting, 2 is
        // northing and anything else height.
        const int bit = input.dimension == 1 || (record.to != 1 && record.to != 2) ? 4 : static_cast<int>(record.to);
        control[static_cast<std::size_t>(record.from - 1)] |= bit;
    }
    return control;
}

double Range(const std::vector<double>& values)
{
    // An empty list has no minimum to dereference.
    if (values.empty()) return 0;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *high - *low;
}

// True when the observations fix the scale: distances or baselines of a group without a scale unknown of their kind.
bool ScaleFixedByObservations(const KxNetInput& input, const KxNetUnknowns& unknowns)
{
    // One kind with one group lacking a scale unknown is enough.
    for (const int kind : {kxNetDistance, kxNetSlopeDistance, kxNetBaseline})
        if (input.Count(kind) > 0 && !unknowns.ScaleInEveryGroup(input, kind)) return true;
    return false;
}
} // namespace kxnetdatum

int KxNetDatumDefects::Count() const
{
    return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

KxNetDatumDefects KxNetDatum::FindDatumDefects(const KxNetInput& input, const KxNetUnknowns& unknowns)
{
    KxNetDatumDefects defects;
    const std::vector<int> control = kxnetdatum::ControlOfPoints(input);
    int any = 0;
    for (const int bits : control)
        any |= bits;
    const int d = input.dimension;
    if (d >= 2) {
        defects.flags[KxNetDatumDefects::kEastShift] = !(any & 1);
        defects.flags[KxNetDatumDefects::kNorthShift] = !(any & 2);
    }
    if (d != 2) defects.flags[KxNetDatumDefects::kHeightShift] = !(any & 4);
    // Flags start as false, so a levelling network can report just its height shift.
    if (d == 1) return defects;
    const double re = kxnetdatum::Range(input.east);
    const double rn = kxnetdatum::Range(input.north);
    const double rh = d == 3 ? kxnetdatum::Range(input.height) : 0;
    // The minima start at 1, meaning free; without a usable pair of controlled points they stay
    // there.
    double ms = 1, mr = 1, me = 1, mn = 1;
    const std::size_t n = control.size();
    for (std::size_t g = 0; g < n; ++g) {
        if (!control[g]) continue;
        for (std::size_t l = g + 1; l < n; ++l) {
            if (!control[l]) continue;
            const double de = input.east[l] - input.east[g];
            const double dn = input.north[l] - input.north[g];
            const double dh = d == 3 ? input.height[l] - input.height[g] : 0;
            const double s2 = de * de + dn * dn + dh * dh;
            // Coincident points give no direction and would divide by zero.
            if (!(s2 > 1e-12)) continue;
            const int both = control[g] & control[l];
            // A component controlled at both points has no slack, otherwise a thousandth of the
            // network's range: re = 500 gives 0.5. Two points controlled in easting and northing
            // thus bring mr and ms to 0.
            const double ce = (both & 1) ? 0 : re / 1000;
            const double cn = (both & 2) ? 0 : rn / 1000;
            const double ch = (both & 4) ? 0 : rh / 1000;
            // Each point needs one of the bits, not necessarily the same one: easting here and
            // northing there passes.
            auto each = [&](int bits) { return (control[g] & bits) && (control[l] & bits); };
            if (each(1 | 2)) {
                mr = std::min(mr, std::fabs(de * cn - dn * ce) / s2);
                ms = std::min(ms, std::fabs(dn * cn + de * ce) / s2);
            }
            if (each(2 | 4)) me = std::min(me, std::fabs(dn * ch - dh * cn) / s2);
            if (each(1 | 4)) mn = std::min(mn, std::fabs(de * ch - dh * ce) / s2);
        }
    }
    // Observed bearings or baselines orient the network, whatever the control says.
    if (input.Count(kxNetBearing) > 0 || input.Count(kxNetBaseline) > 0) mr = 0;
    if (input.Count(kxNetZenith) > 1 || input.Count(kxNetBaseline) > 1) me = mn = 0;
    defects.flags[KxNetDatumDefects::kScale] = ms > 0.02 && !kxnetdatum::ScaleFixedByObservations(input, unknowns);
    defects.flags[KxNetDatumDefects::kRotation] = mr > 0.02;
    // Tilts are reported just for spatial networks with baselines.
    if (d == 3 && input.Count(kxNetBaseline) > 0) {
        defects.flags[KxNetDatumDefects::kTiltEast] = me > 0.02;
        defects.flags[KxNetDatumDefects::kTiltNorth] = mn > 0.02;
    }
    return defects;
}

int KxNetDatum::GetDatumParameterCount(const KxNetInput& input, const KxNetUnknowns& unknowns)
{
    if (input.dimension == 1) return 1;
    if (input.dimension == 2) {
        const bool scaleFree = input.Count(kxNetDistance) == 0 || unknowns.ScaleInEveryGroup(input, kxNetDistance);
        // Two shifts, plus rotation without bearings, plus a free scale: distances without a scale
        // unknown and no bearings give 3.
        return 2 + (input.Count(kxNetBearing) == 0 ? 1 : 0) + (scaleFree ? 1 : 0);
    }
    // Starts from three shifts, three rotations and one scale. Two baselines without a scale
    // unknown leave 7 - 1 - 2 - 1 = 3.
    int count = 7;
    if (input.Count(kxNetBearing) > 0 || input.Count(kxNetBaseline) > 0) count = 6;
    if (input.Count(kxNetZenith) > 1 || input.Count(kxNetBaseline) > 1) count -= 2;
    if (kxnetdatum::ScaleFixedByObservations(input, unknowns)) count -= 1;
    return count;
}
