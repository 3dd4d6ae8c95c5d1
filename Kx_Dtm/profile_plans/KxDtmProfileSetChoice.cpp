// KxDtmProfileSet: the horizons and Elling positions in use for the plan's alignment over the open projects, and the
// user's choice of one of them for an edit of the plan.

#include "profile_plans/KxDtmProfileSet.h"

#include "api/KxProject.h"
#include "api/KxProjectOf.h"
#include "profile_plans/KxHorizonChoice.h"
#include "profile_plans/KxHorizonUsage.h"

#include <algorithm>
#include <set>
#include <vector>

namespace kxdtmprofilesetchoice
{
/// The index of the project among the open projects; -1 (all of them) when it is not open or none is given.
int OpenIndexOf(const KxProject* project)
{
    if (!project) return -1;
    const std::vector<KxProject*> open = KxProject::GetOpenProjects();
    // Compares pointers, so the index is valid only as long as the list of open projects stays the
    // same.
    const auto at = std::find(open.begin(), open.end(), project);
    return at == open.end() ? -1 : static_cast<int>(at - open.begin());
}

// Counts the used numbers from first up to kNumbers - 1. With 0, 3 and 7 in use the result is 3
// from first = 0, but 2 from first = 1.
int CountUsed(const KxHorizonUsage& usage, int first)
{
    int used = 0;
    for (int number = first; number < KxHorizonUsage::kNumbers; ++number) used += usage.IsUsed(number) ? 1 : 0;
    return used;
}

/// The usage as the sets of project indices per number 0 .. 99.
std::vector<std::set<int>> ProjectSets(const KxHorizonUsage& usage)
{
    // Sized to kNumbers up front, so that the index of a set is the horizon or position number
    // itself.
    std::vector<std::set<int>> sets(KxHorizonUsage::kNumbers);
    for (int number = 0; number < KxHorizonUsage::kNumbers; ++number)
        sets[static_cast<std::size_t>(number)] = usage.Projects(number);
    return sets;
}
} // namespace kxdtmprofilesetchoice

// Refills usage from scratch and returns how many numbers are in use, 0 included. A project that
// is not open does not give an empty result: its index becomes -1 and the search covers all open
// projects.
int KxDtmProfileSet::CountUsedHorNo(KxHorizonUsage& usage, const std::vector<double>* stations,
                                    const KxProject* project) const
{
    using namespace kxdtmprofilesetchoice;
    usage.Clear();
    KxHorizonUsage::GetHorizonUsage(m_axisName, static_cast<int>(TypeToProfType(static_cast<unsigned>(GetType()))),
                                    KxHorizonUsage::kHorizons, usage, OpenIndexOf(project), stations, nullptr);
    return CountUsed(usage, 0);
}

// Unlike the horizons, this search takes no project and always covers all open ones. Number 0 is
// left out of the count, though usage may still hold it, so the return value can be smaller than
// the number of used entries.
int KxDtmProfileSet::CountUsedEllPos(KxHorizonUsage& usage, const std::vector<double>* stations,
                                     std::vector<KxIntArray*>* lines) const
{
    using namespace kxdtmprofilesetchoice;
    usage.Clear();
    KxHorizonUsage::GetHorizonUsage(m_axisName, static_cast<int>(TypeToProfType(static_cast<unsigned>(GetType()))),
                                    KxHorizonUsage::kEllingPositions, usage, -1, stations, lines);
    return CountUsed(usage, 1);
}

int KxDtmProfileSet::CountUsedHorNo(std::vector<std::set<int>>& usage, const std::vector<double>* stations,
                                    KxCoorBase* project)
{
    KxHorizonUsage found;
    // Only const members can be called through this reference, so the call below reaches the const
    // overload and cannot come back to this one.
    const KxDtmProfileSet& plan = *this;
    const int used = plan.CountUsedHorNo(found, stations, KxProjectOf(project));
    usage = kxdtmprofilesetchoice::ProjectSets(found);
    return used;
}

int KxDtmProfileSet::CountUsedEllPos(std::vector<std::set<int>>& usage, const std::vector<double>* stations,
                                     std::vector<KxIntArray*>* lines)
{
    KxHorizonUsage found;
    const KxDtmProfileSet& plan = *this;
    const int used = plan.CountUsedEllPos(found, stations, lines);
    // Replaces the caller's sets as a whole; nothing from an earlier call remains.
    usage = kxdtmprofilesetchoice::ProjectSets(found);
    return used;
}

// Common path of the horizon and Elling choices, told apart by mode. number is both input and
// output: its value goes into the request as the starting number, and the same pointer is handed
// to the choice for the result. Without it there is no choice and the result is null.
KxProject* KxDtmProfileSet::SelectLine(int mode, int* number, KxProject* project, int allowNewProject,
                                       const QPoint* position, kxw::Wnd* parent) const
{
    if (!number) return nullptr;
    KxHorizonChoice::Request request;
    request.axis = GetBestAxis();
    request.profileType = static_cast<int>(TypeToProfType(static_cast<unsigned>(GetType())));
    request.mode = mode;
    request.number = *number;
    request.project = project;
    // A plan that already has kMaxProfiles profiles cannot take another, so the caller's wish for
    // a new one is overridden with 0.
    request.newMode = GetProfileCount() < kMaxProfiles ? allowNewProject : 0;
    request.position = position;
    request.parent = parent;
    return KxHorizonChoice::Select(request, number);
}

KxProject* KxDtmProfileSet::SelectHorizon(int* number, KxProject* project, int allowNewProject, const QPoint* position,
                                          kxw::Wnd* parent) const
{
    return SelectLine(KxHorizonUsage::kHorizons, number, project, allowNewProject, position, parent);
}

KxProject* KxDtmProfileSet::SelectEllingPos(int* number, KxProject* project, int allowNewProject,
                                            const QPoint* position, kxw::Wnd* parent) const
{
    return SelectLine(KxHorizonUsage::kEllingPositions, number, project, allowNewProject, position, parent);
}

// Variant for callers that hold a KxCoorBase: the project is converted on the way in, the chosen
// one on the way out, and the choice itself is left to the const overload.
KxCoorBase* KxDtmProfileSet::SelectHorizon(int* number, KxCoorBase* project, int allowNewProject,
                                           const QPoint* position, kxw::Wnd* parent)
{
    const KxDtmProfileSet& plan = *this;
    return KxCoorBaseOf(plan.SelectHorizon(number, KxProjectOf(project), allowNewProject, position, parent));
}

KxCoorBase* KxDtmProfileSet::SelectEllingPos(int* number, KxCoorBase* project, int allowNewProject,
                                             const QPoint* position, kxw::Wnd* parent)
{
    const KxDtmProfileSet& plan = *this;
    return KxCoorBaseOf(plan.SelectEllingPos(number, KxProjectOf(project), allowNewProject, position, parent));
}
