// KxDtmProfileSet: the horizon numbers and Elling positions in use at each of many stations at once. A station's
// profiles come from each open project's station index, the drawing's plans are placed on cells of the stations, so
// that the cost grows with the stations and not with the stations times the profiles.

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "profile_plans/KxHorizonUsage.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

namespace kxdtmprofilesetstationusage
{
using Numbers = std::bitset<100>;

/// The numbers the profile uses: its horizons and its Elling positions (1 .. 99).
void MarkNumbers(const KxProfile& profile, Numbers& horizons, Numbers& positions)
{
    int counts[KxHorizonUsage::kNumbers] = {};
    profile.GetHorizons(counts, 1);
    for (int n = 0; n < KxHorizonUsage::kNumbers; ++n)
        if (counts[n] > 0) horizons.set(static_cast<std::size_t>(n));
    profile.GetEllingPositions(counts, 1, nullptr, 0);
    for (int n = 1; n < KxHorizonUsage::kNumbers; ++n)
        if (counts[n] > 0) positions.set(static_cast<std::size_t>(n));
}

bool SheetFits(unsigned sheetType, int profileType)
{
    if (profileType == KxProfile::kLongSection) return sheetType == 1;
    if (profileType == KxProfile::kCrossSection) return sheetType == 2;
    return true;
}

/// The places of the stations in the list by cells of the tolerance's width: a station within the tolerance of a
/// value lies in the value's cell or a neighbouring one.
class StationCells
{
public:
    StationCells(const std::vector<double>& stations, double tolerance) : m_stations(stations), m_width(tolerance)
    {
        m_cells.reserve(stations.size());
        for (std::size_t k = 0; k < stations.size(); ++k)
            m_cells[Cell(stations[k])].push_back(k);
    }
    /// The places of the stations within the tolerance of the value.
    template <class Visit>
    void ForEachNear(double value, Visit visit) const
    {
        const std::int64_t cell = Cell(value);
        for (std::int64_t c = cell - 1; c <= cell + 1; ++c) {
            const auto found = m_cells.find(c);
            if (found == m_cells.end()) continue;
            for (std::size_t k : found->second)
                if (std::fabs(m_stations[k] - value) <= m_width) visit(k);
        }
    }

private:
    std::int64_t Cell(double value) const { return static_cast<std::int64_t>(std::floor(value / m_width)); }

    const std::vector<double>& m_stations;
    double m_width;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> m_cells;
};
} // namespace kxdtmprofilesetstationusage

void KxDtmProfileSet::CountUsedPerStation(const std::vector<double>& stations, std::vector<std::bitset<100>>& horizons,
                                          std::vector<std::bitset<100>>& positions)
{
    using namespace kxdtmprofilesetstationusage;
    horizons.assign(stations.size(), Numbers());
    positions.assign(stations.size(), Numbers());
    const auto type = TypeToProfType(static_cast<unsigned>(GetType()));
    const double tolerance = KxHorizonUsage::kStationTolerance;
    std::set<const KxAxes*> openAxes;
    for (KxProject* project : KxProject::GetOpenProjects()) {
        if (!project) continue;
        if (const auto* axes = dynamic_cast<const KxAxes*>(project->GetFacade(KxCoorFacadeKind::Axes)))
            openAxes.insert(axes);
        const auto* profiles = dynamic_cast<const KxProfiles*>(project->GetFacade(KxCoorFacadeKind::Profiles));
        if (!profiles || profiles->GetCount() <= 0) continue;
        for (std::size_t k = 0; k < stations.size(); ++k)
            for (const KxProfile* profile : profiles->GetProfilesAt(m_axisName, type, stations[k], tolerance))
                MarkNumbers(*profile, horizons[k], positions[k]);
    }
    const KxProfilesDocLink* link = KxProfiles::GetDocLink();
    if (!link) return;
    const StationCells cells(stations, tolerance);
    for (const KxSheetPlan& plan : link->GetSheetPlans()) {
        const auto* set = dynamic_cast<const KxDtmProfileSet*>(plan.set);
        if (!set || !SheetFits(plan.sheetType, static_cast<int>(type)) || set->GetAxisName() != m_axisName) continue;
        cells.ForEachNear(set->GetStation(), [&](std::size_t k) {
            for (std::int64_t p = 0; p < set->GetProfileCount(); ++p) {
                const KxProfile* profile = set->GetProfile(p);
                if (profile && openAxes.count(profile->GetAxes())) MarkNumbers(*profile, horizons[k], positions[k]);
            }
        });
    }
}
