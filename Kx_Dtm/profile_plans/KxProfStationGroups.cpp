#include "profile_plans/KxProfStationGroups.h"

#include "api/KxCoorFacade.h"
#include "api/KxProfile.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "profile/KxProfilesFacade.h"

#include <algorithm>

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

/// One profile to file: its place, its project's slot and its place in the filing order.
struct Entry
{
    double place;
    size_t project;
    size_t order;
    KxProfile* profile;
};

/// The profiles of the type and alignment name in filing order, one run per project.
std::vector<Entry> Gather(const QString& axisName, unsigned type, const std::vector<KxProject*>& projects)
{
    std::vector<Entry> entries;
    std::int64_t total = 0;
    for (const KxProject* project : projects)
        if (const KxProfiles* profiles = ProfilesOf(project)) total += profiles->GetCount();
    entries.reserve(static_cast<size_t>(total));
    for (size_t j = 0; j < projects.size(); ++j) {
        const KxProfiles* profiles = ProfilesOf(projects[j]);
        if (const auto* facade = dynamic_cast<const KxProfilesFacade*>(profiles)) {
            for (const KxProfilesFacade::Place& place : facade->GetPlacesOf(axisName, type))
                entries.push_back(Entry{place.value, j, entries.size(), place.profile});
            continue;
        }
        const std::int64_t count = profiles ? profiles->GetCount() : 0;
        for (std::int64_t i = 0; i < count; ++i) {
            KxProfile* profile = profiles->GetProfile(i);
            if (!profile || profile->GetType() != type || profile->GetAxisName() != axisName) continue;
            entries.push_back(Entry{PlaceOf(*profile, type), j, entries.size(), profile});
        }
    }
    return entries;
}

/// Sorts by place: each project's run (usually in order already, as the collections keep it), then the runs merged.
void SortByPlace(std::vector<Entry>& entries, size_t projectCount)
{
    const auto byPlace = [](const Entry& a, const Entry& b) { return a.place < b.place || (a.place == b.place && a.order < b.order); };
    auto runStart = entries.begin();
    for (size_t j = 0; j < projectCount && runStart != entries.end(); ++j) {
        auto runEnd = std::find_if(runStart, entries.end(), [j](const Entry& e) { return e.project != j; });
        if (!std::is_sorted(runStart, runEnd, byPlace)) std::sort(runStart, runEnd, byPlace);
        if (runStart != entries.begin()) std::inplace_merge(entries.begin(), runStart, runEnd, byPlace);
        runStart = runEnd;
    }
}

/// Files the profiles of one cluster (sorted by place) in their filing order into groups in place order.
void FileCluster(std::vector<Entry>::iterator first, std::vector<Entry>::iterator last, const QString& axisName,
                 size_t projectCount, std::vector<KxProfStationGroups::Group>& groups)
{
    groups.clear();
    constexpr double tolerance = KxProfStationGroups::kTolerance;
    if (last - first == 1) {
        KxProfStationGroups::Group group{axisName, first->place, std::vector<KxProfile*>(projectCount, nullptr), 1};
        group.byProject[first->project] = first->profile;
        groups.push_back(std::move(group));
        return;
    }
    std::sort(first, last, [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (auto entry = first; entry != last; ++entry) {
        const auto at = std::lower_bound(groups.begin(), groups.end(), entry->place - tolerance,
                                         [](const KxProfStationGroups::Group& g, double v) { return g.position < v; });
        if (at != groups.end() && at->position <= entry->place + tolerance) {
            at->byProject[entry->project] = entry->profile;
            ++at->count;
            continue;
        }
        KxProfStationGroups::Group group{axisName, entry->place, std::vector<KxProfile*>(projectCount, nullptr), 1};
        group.byProject[entry->project] = entry->profile;
        groups.insert(at, std::move(group));
    }
}
} // namespace kxprofstationgroups

void KxProfStationGroups::AddGroups(const QString& axisName, unsigned type, const std::vector<KxProject*>& projects,
                                    std::vector<Group>& groups)
{
    // The groups are those of filing the profiles one after the other (project by project, each in its order): a
    // profile joins the group of the smallest place at or above its own less the tolerance when that place lies
    // within the tolerance, else it makes a group at its place. Only places within the tolerance meet, so the
    // places fall apart into clusters separated by gaps above twice the tolerance, and the filing is replayed
    // cluster by cluster; the clusters stand in place order, and so do the groups.
    std::vector<kxprofstationgroups::Entry> entries = kxprofstationgroups::Gather(axisName, type, projects);
    kxprofstationgroups::SortByPlace(entries, projects.size());
    const size_t projectCount = projects.size();
    groups.reserve(groups.size() + entries.size());
    std::vector<Group> cluster;
    for (size_t first = 0; first < entries.size();) {
        size_t end = first + 1;
        while (end < entries.size() && entries[end].place - entries[end - 1].place <= 2.0 * kTolerance)
            ++end;
        kxprofstationgroups::FileCluster(entries.begin() + static_cast<std::ptrdiff_t>(first),
                                         entries.begin() + static_cast<std::ptrdiff_t>(end), axisName, projectCount,
                                         cluster);
        for (Group& group : cluster)
            groups.push_back(std::move(group));
        first = end;
    }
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
