// KxDtmProfileSet: the horizon numbers and Elling positions in use at each of many stations at once. A station's
// profiles come from each open project's station index, the drawing's plans are placed on the sorted stations, so
// that the cost grows with the stations and not with the stations times the profiles.

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "profile_plans/KxHorizonUsage.h"

#include <algorithm>
#include <set>
#include <utility>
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

/// The stations with their places in the list, ascending.
std::vector<std::pair<double, std::size_t>> Sorted(const std::vector<double>& stations)
{
    std::vector<std::pair<double, std::size_t>> sorted;
    sorted.reserve(stations.size());
    for (std::size_t k = 0; k < stations.size(); ++k)
        sorted.emplace_back(stations[k], k);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}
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
    const auto sorted = Sorted(stations);
    for (const KxSheetPlan& plan : link->GetSheetPlans()) {
        const auto* set = dynamic_cast<const KxDtmProfileSet*>(plan.set);
        if (!set || !SheetFits(plan.sheetType, static_cast<int>(type)) || set->GetAxisName() != m_axisName) continue;
        const double station = set->GetStation();
        auto at = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(station - tolerance, std::size_t(0)));
        for (; at != sorted.end() && at->first <= station + tolerance; ++at) {
            for (std::int64_t p = 0; p < set->GetProfileCount(); ++p) {
                const KxProfile* profile = set->GetProfile(p);
                if (profile && openAxes.count(profile->GetAxes()))
                    MarkNumbers(*profile, horizons[at->second], positions[at->second]);
            }
        }
    }
}
