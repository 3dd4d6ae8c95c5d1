#pragma once
// KxNetPlanBuilder: the observation records of a planned network from the stations of a network design - each
// station with its targets, each target with its group and the standard errors of the planned observation kinds.
// Values come from the point-store coordinates (the observations the plan would measure exactly); directions form
// sets: a direction whose station or group differs from the previous direction's opens a new set. The records come
// in the order the network inserts them: the control records, then slope distances, horizontal distances,
// directions, gyro azimuths, levelled and other height differences, zenith angles and baselines, each kind station
// after station and target after target. The network marks the points, inserts the records and runs its checks.
//
// Units: metres and gon; standard errors of the control list in micrometres.

#include "api/KxNetObs.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

/// One planned target of a design station.
struct KxNetPlanTarget
{
    /// The standard-error slots (m or gon).
    enum Slot
    {
        kE = 0, ///< horizontal distance (m)
        kR,     ///< direction (gon)
        kK,     ///< gyro azimuth (gon)
        kL,     ///< levelled height difference (m)
        kH,     ///< other height difference (m)
        kD,     ///< slope distance (m)
        kV,     ///< zenith angle (gon)
        kDX,    ///< GNSS components (m)
        kDY,
        kDZ,
        kSlots
    };
    /// A slot is planned above this standard error (the GNSS slots only all three together).
    static constexpr double kPlanned = 1e-6;

    std::int64_t target = 0; ///< point-store index of the target
    int group = 0;           ///< observation group 0 to 9
    std::array<double, kSlots> sigma{};

    bool IsPlanned(Slot slot) const;
    /// All three GNSS components planned.
    bool IsBaselinePlanned() const;
};

/// One design station: its point-store index and its targets in order.
struct KxNetPlanStation
{
    std::int64_t point = 0;
    std::vector<KxNetPlanTarget> targets;
};

/// One entry of the control list carried into a planned network.
struct KxNetPlanControl
{
    std::int64_t point = 0;       ///< point-store index
    std::int64_t mark = 0;        ///< 1 easting, 2 northing, 3 height
    std::int64_t micrometres = 0; ///< standard error
};

class KxNetPlanBuilder
{
public:
    /// What the builder reads of the project.
    struct Project
    {
        /// The network index of a point-store index once the points are marked (-1: no network point).
        std::function<std::int64_t(std::int64_t)> networkIndex;
        /// Point-store easting, northing, height (m) of a point-store index.
        std::function<std::array<double, 3>(std::int64_t)> coordinates;
        /// Grid to WGS 84 X, Y, Z (m); empty without a valid reference system (no baselines then).
        std::function<bool(const double grid[3], double wgs[3])> toWgs;
    };
    /// A record and how it enters the direction sets (0 none, +k opens set k, -k joins set k).
    struct Record
    {
        KxNetObs obs;
        std::int64_t setArg = 0;
    };

    /// The point-store indices of every station and target, each once, ascending.
    static std::vector<std::int64_t> NetworkPoints(std::span<const KxNetPlanStation> stations);
    /// One observation per planned slot among E, R, K, L, H, D, V and three for a planned baseline.
    static std::int64_t CountObservations(std::span<const KxNetPlanStation> stations);
    /// The records of the planned network; controls of points outside the network are left out.
    static std::vector<Record> Build(std::span<const KxNetPlanStation> stations,
                                     std::span<const KxNetPlanControl> controls, const Project& project);
    /// The number of direction sets among the records.
    static std::int64_t SetCount(std::span<const Record> records);
};
