/*
 * Gathers the numbers in two passes that write into one usage object: first the open projects' own
 * profiles, then the profile plans of the drawing document. The order matters, because a plan may
 * only fill numbers that are still unused when its turn comes. Both passes work on the same list
 * of open projects, fetched once, and a project's place in it is its identity in the result. The
 * indices therefore lose their meaning when projects are opened or closed, and the usage has to be
 * gathered again.
 */
#include "profile_plans/KxHorizonUsage.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"

#include <algorithm>
#include <cmath>

namespace kxhorizonusage
{
// Lets Projects return a reference for numbers out of range as well.
const std::set<int> kNone;

KxProfilesFacade* ProfilesOf(const KxProject& project)
{
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project.GetFacade(KxCoorFacadeKind::Profiles));
    // A facade without profiles is treated like a missing one, so callers test a single pointer.
    return profiles && profiles->GetCount() > 0 ? profiles : nullptr;
}

bool AtStation(double station, const std::vector<double>* stations)
{
    // Null means no filter, whereas an empty list matches no station. With the tolerance of 0.001,
    // a plan at 120.0005 matches 120.0 and one at 120.002 does not.
    if (!stations) return true;
    return std::any_of(stations->begin(), stations->end(),
                       [station](double s) { return std::abs(s - station) <= KxHorizonUsage::kStationTolerance; });
}
} // namespace kxhorizonusage

int KxHorizonUsage::GetMaxHorizonNumber(int mode, int* lowest)
{
    if (lowest) *lowest = mode == kEllingPositions ? 1 : 0;
    return kNumbers - 1;
}

bool KxHorizonUsage::HasProfiles(const KxProject& project)
{
    return kxhorizonusage::ProfilesOf(project) != nullptr;
}

void KxHorizonUsage::Clear()
{
    for (std::set<int>& projects : m_projects)
        projects.clear();
}

void KxHorizonUsage::Add(int number, int project)
{
    if (number >= 0 && number < kNumbers) m_projects[static_cast<std::size_t>(number)].insert(project);
}

// The reference is to the live set, so a later Add or Clear shows through it.
const std::set<int>& KxHorizonUsage::Projects(int number) const
{
    if (number < 0 || number >= kNumbers) return kxhorizonusage::kNone;
    return m_projects[static_cast<std::size_t>(number)];
}

void KxHorizonUsage::GetHorizonUsage(const QString& axisName, int profileType, int mode, KxHorizonUsage& usage,
                                     int project, const std::vector<double>* stations,
                                     std::vector<KxIntArray*>* ellingLines)
{
    usage.Clear();
    const std::vector<KxProject*> projects = KxProject::GetOpenProjects();
    // Runs over all projects even when one is asked for, so that i stays the index in the full
    // list; null entries are skipped but keep their place.
    for (int i = 0; i < static_cast<int>(projects.size()); ++i) {
        if (project >= 0 && i != project) continue;
        if (projects[static_cast<std::size_t>(i)])
            AddProjectNumbers(*projects[static_cast<std::size_t>(i)], i, axisName, profileType, mode, stations,
                              ellingLines, usage);
    }
    // Must follow the loop above, since plans yield to numbers the projects have claimed.
    AddPlanNumbers(axisName, profileType, mode, project, stations, ellingLines, projects, usage);
}

void KxHorizonUsage::AddProjectNumbers(const KxProject& project, int index, const QString& axisName, int profileType,
                                       int mode, const std::vector<double>* stations,
                                       std::vector<KxIntArray*>* ellingLines, KxHorizonUsage& usage)
{
    const KxProfilesFacade* profiles = kxhorizonusage::ProfilesOf(project);
    if (!profiles) return;
    int counts[kNumbers] = {};
    if (mode == kEllingPositions)
        profiles->GetEllingPositions(axisName, counts, profileType, stations, ellingLines);
    else
        profiles->GetHorizons(axisName, counts, profileType, stations);
    // Only whether a number occurs counts, not how often.
    for (int n = 0; n < kNumbers; ++n)
        if (counts[n] > 0) usage.Add(n, index);
}

void KxHorizonUsage::AddPlanNumbers(const QString& axisName, int profileType, int mode, int project,
                                    const std::vector<double>* stations, std::vector<KxIntArray*>* ellingLines,
                                    const std::vector<KxProject*>& projects, KxHorizonUsage& usage)
{
    const KxProfilesDocLink* link = KxProfiles::GetDocLink();
    if (!link) return;
    for (const KxSheetPlan& plan : link->GetSheetPlans()) {
        const auto* set = dynamic_cast<const KxDtmProfileSet*>(plan.set);
        // The cast also drops null sets and plans of other kinds.
        if (!set || !SheetFits(plan.sheetType, profileType) || set->GetAxisName() != axisName) continue;
        if (!kxhorizonusage::AtStation(set->GetStation(), stations)) continue;
        for (std::int64_t p = 0; p < set->GetProfileCount(); ++p) {
            const KxProfile* profile = set->GetProfile(p);
            const int owner = profile ? OwnerOf(*profile, project, projects) : -1;
            if (owner < 0) continue;
            // Zeroed for each profile, because neighbouring profiles on a plan may belong to
            // different projects.
            int counts[kNumbers] = {};
            if (mode == kEllingPositions)
                profile->GetEllingPositions(counts, 1, ellingLines, 0);
            else
                profile->GetHorizons(counts, 1);
            // The first claim wins, among plans too: if project 0 already uses 7, a plan profile
            // of project 2 with 7 adds nothing and CountProjects(7) stays 1.
            for (int n = 0; n < kNumbers; ++n)
                if (counts[n] > 0 && !usage.IsUsed(n)) usage.Add(n, owner);
        }
    }
}

int KxHorizonUsage::OwnerOf(const KxProfile& profile, int project, const std::vector<KxProject*>& projects)
{
    const KxAxes* axes = profile.GetAxes();
    if (!axes) return -1;
    for (int i = 0; i < static_cast<int>(projects.size()); ++i) {
        if (project >= 0 && i != project) continue;
        const KxProject* candidate = projects[static_cast<std::size_t>(i)];
        // Compares the axes objects themselves, not names, so equally named alignments of two
        // projects are kept apart.
        if (candidate && candidate->GetFacade(KxCoorFacadeKind::Axes) == axes) return i;
    }
    return -1;
}

bool KxHorizonUsage::SheetFits(unsigned sheetType, int profileType)
{
    if (profileType == KxProfile::kLongSection) return sheetType == 1;
    if (profileType == KxProfile::kCrossSection) return sheetType == 2;
    // Detail points, like any other type, are accepted on every sheet.
    return true;
}
