#pragma once
// KxDesignStation: one station of a planned network as the design wizard hands it over - the station point and
// the targets it will observe, each with the standard errors the observations are planned with.

#include <array>
#include <cstdint>
#include <vector>

struct KxDesignTarget
{
    /// The planned observation kinds, in the order of the standard errors.
    enum Planned : int
    {
        kSlopeDistance = 0, ///< m
        kDistance = 1,      ///< horizontal distance, m
        kDirection = 2,     ///< gon
        kBearing = 3,       ///< gyro azimuth, gon
        kLevelled = 4,      ///< levelled height difference, m
        kHeight = 5,        ///< other height difference, m
        kZenith = 6,        ///< gon
        kBaselineX = 7,     ///< GNSS components, m
        kBaselineY = 8,
        kBaselineZ = 9,
    };
    /// A standard error above this plans the observation.
    static constexpr double kPlanned = 1e-6;

    std::int64_t point = -1; ///< point-store index
    int group = 0;           ///< observation group 0 to 9
    std::array<double, 10> sigmas{};

    bool Plans(Planned kind) const { return sigmas[kind] > kPlanned; }
};

struct KxDesignStation
{
    std::int64_t point = -1; ///< point-store index
    std::vector<KxDesignTarget> targets;
};

/// A control record the planned network takes over: point-store index, component (1 easting, 2 northing, 3 height)
/// and standard error as a whole number of micrometres.
struct KxPlanControl
{
    std::int64_t point = -1;
    std::int64_t component = 0;
    std::int64_t micrometres = 0;
};
