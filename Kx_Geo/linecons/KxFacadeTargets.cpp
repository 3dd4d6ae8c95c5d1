// KxFacadeTargets: the oriented stations with a height and their zenith targets.

#include "linecons/KxFacadeTargets.h"

#include "api/KxProject.h"
#include "facade/KxProjectObsPoints.h"
#include "obs/KxObsData.h"
#include "obsmodel/KxObsStation.h"

namespace kxfacadetargets
{
constexpr std::uint32_t kPositionAndHeight = 7;
constexpr double kOrientationFactor = 10.0;
} // namespace kxfacadetargets

// Every station is handed the raw pointer to m_points, so that member is declared before
// m_stations: members are destroyed in reverse order and the points outlive the stations. The
// indices are assigned here because StationAt reads them to find the project point.
KxFacadeTargets::KxFacadeTargets(KxProject& project, const KxObsData& observations)
    : m_project(project), m_points(std::make_unique<KxProjectObsPoints>(project))
{
    m_stations.reserve(std::size_t(observations.GetStationCount()));
    for (const KxObsStationRecord& record : observations.GetStations()) {
        auto station = std::make_unique<KxObsStation>(m_points.get(), record);
        station->AssignIndices();
        m_stations.push_back(std::move(station));
    }
}

KxFacadeTargets::~KxFacadeTargets() = default;

bool KxFacadeTargets::IsFacadeTarget(std::uint32_t flags)
{
    // A zenith angle alone (without a direction) gives no sight ray in the plan.
    return (flags & kxObsZenith) != 0 && (flags & kxObsDirection) != 0;
}

// Runs each station through StationAt, which also forms its orientation; that is why the method is
// not const.
std::vector<KxFacadeTargets::Row> KxFacadeTargets::Gather()
{
    std::vector<Row> rows;
    for (std::size_t s = 0; s < m_stations.size(); ++s) {
        if (!StationAt(std::int64_t(s))) continue;
        const KxObsStationRecord& record = m_stations[s]->Record();
        for (qsizetype t = 0; t < record.targets.size(); ++t) {
            const KxObsTarget& target = record.targets[t];
            if (!IsFacadeTarget(target.flags)) continue;
            // Station 2 and target 5 give the key 0x200000005, which TargetAt takes apart again.
            rows.push_back({Key(std::int64_t(s), t), target.name, target.hz, target.dH});
        }
    }
    return rows;
}

std::optional<KxFacadeCut::Station> KxFacadeTargets::StationAt(std::int64_t station)
{
    using namespace kxfacadetargets;
    if (station < 0 || station >= std::int64_t(m_stations.size())) return std::nullopt;
    KxObsStation& s = *m_stations[std::size_t(station)];
    const std::int64_t point = s.GetStationIndex();
    // All three bits must be set: a validity of 3 leaves 3 after the mask, not 7, and the station
    // is dropped.
    if (point < 0 || (m_project.GetPointValidity(point) & kPositionAndHeight) != kPositionAndHeight)
        return std::nullopt;
    // HasOrient is asked only after GetOrientation has tried to form the orientation.
    s.GetOrientation(kOrientationFactor);
    if (!s.HasOrient()) return std::nullopt;
    const KxPoint3D p = m_project.GetPoint3D(point);
    return KxFacadeCut::Station{s.GetName(), p.x, p.y, p.z, s.Orientation()};
}

// Looks only at the observations, not at whether the station is usable; StationAt answers that.
std::optional<KxFacadeCut::Target> KxFacadeTargets::TargetAt(std::uint64_t key) const
{
    const std::int64_t station = StationOf(key), index = TargetOf(key);
    // Both halves of a key are unsigned 32-bit values, so neither index can be negative and the
    // upper bounds suffice.
    if (station >= std::int64_t(m_stations.size())) return std::nullopt;
    const KxObsStationRecord& record = m_stations[std::size_t(station)]->Record();
    if (index >= record.targets.size()) return std::nullopt;
    const KxObsTarget& t = record.targets[qsizetype(index)];
    if (!IsFacadeTarget(t.flags)) return std::nullopt;
    // An instrument height of 1.60 and a target height of 1.80 give i - t = -0.20.
    return KxFacadeCut::Target{t.name, t.hz, t.dH, t.ih - t.th, t.sigmaE};
}

// The pointer stays owned by this object and ends with it. The orientation is formed in StationAt,
// not here.
const KxObsStation* KxFacadeTargets::ObsStation(std::int64_t station) const
{
    if (station < 0 || station >= std::int64_t(m_stations.size())) return nullptr;
    return m_stations[std::size_t(station)].get();
}
