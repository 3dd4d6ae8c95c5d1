#pragma once
// KxO3DSightStations: the stations of the observations whose sight rays can be cut with a plane of the 3D objects,
// and the copies of one such station that the cut works and draws on. A station serves when it stands on a project
// point with position and height, its orientation can be formed afresh from its directions to known points, and
// it holds zenith angles without distance. The copies never change the observations.

#include "geometry/KxPoint3D.h"

#include <cstdint>
#include <memory>
#include <vector>

class KxO3Dplane;
class KxObsData;
class KxObsPoints;
class KxObsStation;
class KxProject;

class KxO3DSightStations
{
public:
    /// The indices of the stations of the store that serve, in store order.
    static std::vector<std::int64_t> Find(const KxObsData& obs, const KxObsPoints& points, const KxProject& project);
    /// The station of the store at `index`, bound to the points, its position and orientation formed afresh.
    static std::unique_ptr<KxObsStation> Oriented(const KxObsData& obs, const KxObsPoints& points,
                                                  std::int64_t index);
    /// A copy of the station with its zenith targets only, in their order; placed when the station was not.
    static std::unique_ptr<KxObsStation> ZenithTargets(const KxObsStation& station);
    /// A copy of the zenith targets in which each ray from `at` (lifted by ih - th, bearing orientation + Hz)
    /// that meets the plane ends there: a polar target whose distance in plan and height difference lead from `at`
    /// to the intersection. Rays that miss keep their values.
    static std::unique_ptr<KxObsStation> Drawing(const KxObsStation& targets, const KxO3Dplane& plane,
                                                 const KxPoint3D& at, double orientation);
};
