/*
 * An observation between two points is turned into its linearised design row. Geometry supplies
 * the differences and lengths, Build derives the station's coefficients from them, gives the
 * target the same values with opposite sign, appends the additional unknowns and finally
 * translates slots into unknown numbers. ReduceAngle stands apart and serves angle differences
 * that cross the 0/400 gon seam.
 */
#include "adjust/KxNetObsRow.h"

#include "adjust/KxNetUnknowns.h"
#include "utilities/KxAngles.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

KxNetPairGeometry KxNetObsRow::Geometry(const KxNetCoordinates& at, std::int64_t station, std::int64_t target,
                                        int dimension)
{
    KxNetPairGeometry g;
    const std::size_t a = static_cast<std::size_t>(station - 1);
    const std::size_t b = static_cast<std::size_t>(target - 1);
    if (dimension != 2) g.dh = at.height[b] - at.height[a];
    // In 1D only dh is set; hd, s and the bearing stay 0. In 2D dh stays 0, so s equals hd.
    if (dimension == 1) return g;
    g.de = at.east[b] - at.east[a];
    g.dn = at.north[b] - at.north[a];
    g.bearing = ArcTan(g.de, g.dn, KxAngleGon, 1);
    g.hd = std::sqrt(g.de * g.de + g.dn * g.dn);
    // Nearly coincident points would make the divisions by hd in Build blow up. The bearing is
    // taken before this replacement, while s below already uses hd = 1.
    if (g.hd < 1e-6) {
        g.de = g.dn = 0.7071;
        g.hd = 1;
    }
    g.s = std::sqrt(g.hd * g.hd + g.dh * g.dh);
    return g;
}

double KxNetObsRow::ReduceAngle(double difference)
{
    return difference - 400.0 * std::nearbyint(difference / 400.0);
}

KxNetObsRow KxNetObsRow::Build(const KxNetUnknowns& unknowns, const KxNetCoordinates& at, std::int64_t station,
                               std::int64_t target, int code, int groupOrSet)
{
    KxNetObsRow row;
    const int d = static_cast<int>(unknowns.Dimension());
    // For a control, station is already a slot number, so the row has one entry and its geometry
    // stays 0.
    if (code == kControl) {
        row.coefficients[0] = 1;
        row.slotNumbers[0] = station;
        row.unknowns[0] = unknowns.UnknownOfSlot(station);
        row.used = 1;
        return row;
    }
    const KxNetPairGeometry g = Geometry(at, station, target, d);
    row.geometry = g;
    // The station's coefficients on easting, northing, height (as far as the dimension has them).
    std::array<double, 3> c{};
    const double rho = kRho;
    switch (code) {
    case kSlopeDistance:
        c = {-g.de / g.s, -g.dn / g.s, -g.dh / g.s};
        break;
    case kDistance:
        c = {-g.de / g.hd, -g.dn / g.hd, 0};
        break;
    case kDirection:
    case kBearing:
        // Gon per metre: with the target 100 m due north, de is 0 and the easting coefficient is
        // -0.6366.
        c = {-rho * g.dn / (g.hd * g.hd), rho * g.de / (g.hd * g.hd), 0};
        break;
    case kLevelled:
    case kHeight:
        c = {0, 0, 0};
        c[static_cast<std::size_t>(d == 1 ? 0 : 2)] = -1;
        break;
    case kZenith:
        c = {-rho * g.de * g.dh / (g.hd * g.s * g.s), -rho * g.dn * g.dh / (g.hd * g.s * g.s),
             rho * g.hd / (g.s * g.s)};
        break;
    case kEastDifference:
        c = {-1, 0, 0};
        break;
    case kNorthDifference:
        c = {0, -1, 0};
        break;
    default:
        break;
    }
    // With hd and s at 0 in 1D, the quotients above are unusable, so c[0] is set afresh for every
    // code.
    if (d == 1) c[0] = code == kLevelled || code == kHeight ? -1 : 0; // the height is the only component
    // Station and target blocks, in ascending slot order.
    auto slotOf = [d](std::int64_t point, int component) { return d * (point - 1) + component; };
    // Example in 3D with station 5 and target 2: the target's slots 4 to 6 fill entries 0 to 2,
    // the station's slots 13 to 15 entries 3 to 5.
    const bool swapped = target < station;
    for (int k = 0; k < d; ++k) {
        const std::size_t sk = static_cast<std::size_t>(swapped ? d + k : k);
        const std::size_t tk = static_cast<std::size_t>(swapped ? k : d + k);
        row.coefficients[sk] = c[static_cast<std::size_t>(k)];
        row.slotNumbers[sk] = slotOf(station, k + 1);
        row.coefficients[tk] = -c[static_cast<std::size_t>(k)];
        row.slotNumbers[tk] = slotOf(target, k + 1);
    }
    row.used = 2 * d;
    auto addColumn = [&row, &unknowns](KxNetUnknowns::Additional kind, std::int64_t number, double coefficient) {
        if (number <= 0) return;
        row.coefficients[static_cast<std::size_t>(row.used)] = coefficient;
        row.slotNumbers[static_cast<std::size_t>(row.used)] = unknowns.AdditionalSlot(kind, number);
        ++row.used;
    };
    if (code == kDistance) {
        addColumn(KxNetUnknowns::kConstant, unknowns.ConstantOfGroup(groupOrSet), -1);
        // The scale coefficient is per kilometre: a distance of 1500 m gives -1.5.
        addColumn(KxNetUnknowns::kDistanceScale, unknowns.ScaleOfGroup(groupOrSet), -g.hd / 1000);
    }
    if (code == kDirection) addColumn(KxNetUnknowns::kOrientation, groupOrSet, -1);
    if (code == kSlopeDistance)
        addColumn(KxNetUnknowns::kSlopeScale, unknowns.SlopeScaleOfGroup(groupOrSet), -g.s / 1000);
    // Runs last so that the additional columns are translated too.
    for (int k = 0; k < row.used; ++k)
        row.unknowns[static_cast<std::size_t>(k)] =
            unknowns.UnknownOfSlot(row.slotNumbers[static_cast<std::size_t>(k)]);
    return row;
}
