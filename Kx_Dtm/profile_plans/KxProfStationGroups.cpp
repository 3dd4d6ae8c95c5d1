#include "profile_plans/KxProfStationGroups.h"

#include "api/KxCoorFacade.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"

#include <algorithm>
#include <map>

namespace kxprofstationgroups
{
/// The place of the profile by which its group is found.
double PlaceOf(const KxProfile& profile, unsigned type)
{
    return type == KxProfile::kCrossSection ? profile.GetStation() : profile.GetAxisDist();
}

const KxProfiles* ProfilesOf(const KxProject* project)
{
    return project ? dynamic_cast<const KxProfiles*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}
} // namespace kxprofstationgroups

void KxProfStationGroups::AddGroups(const QString& axisName, unsigned type, const std::vector<KxProject*>& projects,
                                    std::vector<Group>& groups)
{
    // The groups in the order they were made, and their places in ascending order beside them.
    std::vector<Group> made;
    std::map<double, size_t> places;
    const size_t projectCount = projects.size();
    for (size_t j = 0; j < projectCount; ++j) {
        const KxProfiles* profiles = kxprofstationgroups::ProfilesOf(projects[j]);
        const std::int64_t count = profiles ? profiles->GetCount() : 0;
        for (std::int64_t i = 0; i < count; ++i) {
            KxProfile* profile = profiles->GetProfile(i);
            if (!profile || profile->GetType() != type || profile->GetAxisName() != axisName) continue;
            const double place = kxprofstationgroups::PlaceOf(*profile, type);
            const auto at = places.lower_bound(place - kTolerance);
            if (at != places.end() && at->first <= place + kTolerance) {
                made[at->second].byProject[j] = profile;
                ++made[at->second].count;
                continue;
            }
            Group group;
            group.axisName = axisName;
            group.position = place;
            group.byProject.assign(projectCount, nullptr);
            group.byProject[j] = profile;
            group.count = 1;
            places.emplace_hint(at, place, made.size());
            made.push_back(std::move(group));
        }
    }
    groups.reserve(groups.size() + made.size());
    for (const auto& [place, index] : places)
        groups.push_back(std::move(made[index]));
}

std::vector<KxProfStationGroups::Group> KxProfStationGroups::BuildCross(const std::vector<QString>& axisNames,
                                                                        const std::vector<KxProject*>& projects)
{
    std::vector<Group> groups;
    for (const QString& name : axisNames)
        AddGroups(name, KxProfile::kCrossSection, projects, groups);
    return groups;
}

std::vector<KxProfStationGroups::Group> KxProfStationGroups::BuildLong(const QString& axisName,
                                                                       const std::vector<KxProject*>& projects)
{
    std::vector<Group> groups;
    AddGroups(axisName, KxProfile::kLongSection, projects, groups);
    return groups;
}

std::vector<KxProject*> KxProfStationGroups::CollectProjects(const std::vector<Group>& groups,
                                                             const std::vector<bool>& chosen)
{
    std::vector<KxProject*> places;
    for (size_t i = 0; i < groups.size() && i < chosen.size(); ++i) {
        if (!chosen[i]) continue;
        const std::vector<KxProfile*>& byProject = groups[i].byProject;
        if (places.size() < byProject.size()) places.resize(byProject.size(), nullptr);
        for (size_t j = 0; j < byProject.size(); ++j)
            if (byProject[j] && !places[j]) places[j] = byProject[j]->GetBase();
    }
    std::vector<KxProject*> projects;
    for (KxProject* project : places)
        if (project && std::find(projects.begin(), projects.end(), project) == projects.end())
            projects.push_back(project);
    return projects;
}

KxProfile* KxProfStationGroups::FirstProfile(const Group& group)
{
    for (KxProfile* profile : group.byProject)
        if (profile) return profile;
    return nullptr;
}

KxProfile* KxProfStationGroups::ProfileOf(const Group& group, const KxProject* project)
{
    for (KxProfile* profile : group.byProject)
        if (profile && profile->GetBase() == project) return profile;
    return nullptr;
}

int KxProfStationGroups::FindProfile(const std::vector<Group>& groups, const KxProfile* profile)
{
    for (size_t i = 0; i < groups.size(); ++i)
        if (std::find(groups[i].byProject.begin(), groups[i].byProject.end(), profile) != groups[i].byProject.end())
            return static_cast<int>(i);
    return -1;
}
