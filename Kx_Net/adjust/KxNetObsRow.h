#pragma once
// KxNetObsRow: one row of the design matrix - the coefficients of an observation on the components of its two
// points (station block, then target block, swapped so that the slotNumbers ascend) and on its additional unknowns
// (from entry 2d on), with slotNumbers and unknown numbers, linearised at the provisional coordinates. Angles in gon
// with rho = 63.66197723 gon per radian, lengths in metres.

#include <array>
#include <cstdint>
#include <vector>

class KxNetUnknowns;

/// The provisional coordinates of the network points by network index (m).
struct KxNetCoordinates
{
    std::vector<double> east;
    std::vector<double> north;
    std::vector<double> height;
};

/// The geometry of a station-target pair at the provisional coordinates: differences target minus station, the
/// horizontal distance hd (at least 1e-6: closer points use 0.7071 for both differences and hd = 1) and the
/// spatial distance s.
struct KxNetPairGeometry
{
    double de = 0;
    double dn = 0;
    double dh = 0;
    double hd = 0;
    double s = 0;
    /// Bearing from station to target (gon, clockwise from north, 0 to 400) of the unmodified differences.
    double bearing = 0;
};

struct KxNetObsRow
{
    /// Row codes of the observation kinds.
    enum Code
    {
        kControl = 1,
        kSlopeDistance = 2,
        kDistance = 3,
        kDirection = 4,
        kBearing = 5,
        kLevelled = 6,
        kHeight = 7,
        kZenith = 8,
        kEastDifference = 12,
        kNorthDifference = 13
    };
    static constexpr double kRho = 63.66197723;

    std::array<double, 9> coefficients{};
    std::array<std::int64_t, 9> slotNumbers{};
    std::array<std::int64_t, 9> unknowns{};
    int used = 0; ///< entries in use (2 in 1D, up to 6 in 2D, 9 in 3D)
    KxNetPairGeometry geometry;

    /// Builds the row of an observation between station and target (network index + 1; for code kControl both
    /// are the controlled slot) with its group (distances) or direction-set number from 1 (directions).
    static KxNetObsRow Build(const KxNetUnknowns& unknowns, const KxNetCoordinates& at, std::int64_t station,
                             std::int64_t target, int code, int groupOrSet);
    /// The geometry of a pair of network indices + 1.
    static KxNetPairGeometry Geometry(const KxNetCoordinates& at, std::int64_t station, std::int64_t target,
                                      int dimension);
    /// value - computed brought to the multiple of 400 gon nearest 0.
    static double ReduceAngle(double difference);
};
