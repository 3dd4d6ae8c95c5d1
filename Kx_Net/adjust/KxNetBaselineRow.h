#pragma once
// KxNetBaselineRow: the three observation rows of a GNSS baseline (codes 9 to 11: WGS dX, dY, dZ) in a spatial
// network. The network's grid coordinates (easting, northing, height plus the point's geoid undulation) are
// converted to WGS 84 cartesian coordinates through the network's conversion; the computed value of component k is
// W_k(target) - W_k(station), and its coefficients are the derivatives of W_k by the grid components at both
// points (central differences of the conversion, which is smooth over the 1 cm steps taken). Behind the six
// coordinate columns follow the group's GNSS unknowns, each only when the group has one: with D = the computed WGS
// difference, the scale -D_k/1000 (parts per thousand), the rotations (milliradians) about X: -DZ/1000 in the dY
// row and DY/1000 in the dZ row, about Y: DZ/1000 in the dX row and -DX/1000 in the dZ row, about Z: -DY/1000 in
// the dX row and DX/1000 in the dY row.

#include "adjust/KxNetObsRow.h"

#include <array>
#include <optional>

struct KxNetInput;

class KxNetBaselineRow
{
public:
    struct Rows
    {
        std::array<KxNetObsRow, 3> rows;
        std::array<double, 3> computed{}; ///< WGS differences target minus station at the coordinates
    };

    /// The rows between station and target (network index + 1) of a baseline of the group at the coordinates,
    /// through the input's conversion and undulations; none when a conversion fails.
    static std::optional<Rows> Build(const KxNetUnknowns& unknowns, const KxNetInput& input, const KxNetCoordinates& at,
                                     std::int64_t station, std::int64_t target, int group);
};
