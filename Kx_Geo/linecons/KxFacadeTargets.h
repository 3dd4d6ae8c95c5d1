#pragma once
// KxFacadeTargets: the targets of the facade points by intersection, gathered from the project's terrestrial
// observations. A station is usable when its name is a project point with a position and a height (validity 7) and
// when it can be oriented on the project's points (the orientation is formed once and kept); of a usable station
// every target observed with a direction and a zenith angle is a target. A target is known by its key: the
// station's index in the observations shifted left by 32 bits, or-ed with the target's index in the station.
// A zenith target keeps its refraction coefficient in sigma E; i - t is its instrument minus its target height.
//
// No UI; the project's thread.

#include "linecons/KxFacadeCut.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class KxObsData;
class KxObsStation;
class KxProject;
class KxProjectObsPoints;

class KxFacadeTargets
{
public:
    /// One target of the list.
    struct Row
    {
        std::uint64_t key = 0;
        QString name;
        double direction = 0.0; ///< Hz, gon
        double zenith = 0.0;    ///< V, gon
    };

    static std::uint64_t Key(std::int64_t station, std::int64_t target)
    {
        return (std::uint64_t(station) << 32) | std::uint64_t(std::uint32_t(target));
    }
    static std::int64_t StationOf(std::uint64_t key) { return std::int64_t(key >> 32); }
    static std::int64_t TargetOf(std::uint64_t key) { return std::int64_t(key & 0xffffffffu); }

    /// The stations of the observations, linked to the project's points by name.
    KxFacadeTargets(KxProject& project, const KxObsData& observations);
    ~KxFacadeTargets();
    KxFacadeTargets(const KxFacadeTargets&) = delete;
    KxFacadeTargets& operator=(const KxFacadeTargets&) = delete;

    /// The targets of every usable station, in station and target order.
    std::vector<Row> Gather();
    /// The usable station of the index with its position, height and orientation; none when it is not usable.
    std::optional<KxFacadeCut::Station> StationAt(std::int64_t station);
    /// The target of the key; none when the key names no zenith target with a direction.
    std::optional<KxFacadeCut::Target> TargetAt(std::uint64_t key) const;
    /// The observation station of the index (null outside the observations), for its orientation list.
    const KxObsStation* ObsStation(std::int64_t station) const;

    /// Whether the target is one of the facade: observed with a direction and a zenith angle.
    static bool IsFacadeTarget(std::uint32_t flags);

private:
    KxProject& m_project;
    std::unique_ptr<KxProjectObsPoints> m_points;
    std::vector<std::unique_ptr<KxObsStation>> m_stations;
};
