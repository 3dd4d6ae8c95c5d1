/*
 * Cuts terrain models along one alignment and files the resulting profiles in each model's own
 * project. Run gives every model an equal slice of the progress and hands it to CutModel, which
 * prepares the project for editing, gets the alignment through AxisIn and passes each finished cut
 * to Merge. CutModel sets m_stopped when the user stops; Run clears it at the start and ends its
 * loop on it. Check and NeedsExtension touch no state, so they can be called before a run.
 */
#include "tasks/KxDtmProfileRun.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "facade/KxDtmFacade.h"
#include "tasks/KxEditLockRelease.h"
#include "profile/KxProfilesFacade.h"

namespace kxdtmprofilerun
{
/// Stations this far (m) beyond an end of the alignment ask for its extension.
constexpr double kBeyondEnd = 0.001;
/// The tolerances of the comparison of alignments: position (m), direction and tangent.
constexpr double kSamePosition = 1e-4;
constexpr double kSameDirection = 5e-6;
constexpr double kSameTangent = 5e-7;
/// The display item of the profiles.
constexpr unsigned kProfilesItem = 13;

/// One undo group of the project while it lives.
class UndoGroup
{
public:
    // The result of StartUndoGroup is kept because only a group that really opened may be closed
    // again.
    explicit UndoGroup(KxProject& project, std::int64_t size) : m_project(project), m_open(project.StartUndoGroup(size, 0) != 0) {}
    ~UndoGroup()
    {
        if (m_open) m_project.CloseUndoGroup();
    }
    // A copy would close the same group a second time.
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;
    bool IsOpen() const { return m_open; }

private:
    KxProject& m_project;
    bool m_open;
};
} // namespace kxdtmprofilerun

unsigned KxDtmProfileRun::Check(const KxDtmProfileRequest& request)
{
    // Crossings with model lines give profile points of their own, so one chosen kind makes up for
    // too few offsets or stations. A cross request without offsets passes when kinds[3] is set,
    // but it still needs a station.
    const bool anyKind = request.kinds[0] || request.kinds[1] || request.kinds[2] || request.kinds[3];
    if (request.cross) {
        if (request.stations.empty()) return kNoStations;
        if (request.offsets.size() < 2 && !anyKind) return kNoCrossPoints;
        return 0;
    }
    return request.stations.size() < 2 && !anyKind ? kNoLongPoints : 0;
}

bool KxDtmProfileRun::NeedsExtension(const KxAxis& axis, const std::vector<double>& stations)
{
    double first = 0.0, last = 0.0;
    // Only the first and last station are compared, so the stations must ascend. On an alignment
    // from 0 to 500, a last station of 500.0005 needs no extension, one of 500.002 does.
    if (stations.empty() || !axis.GetMinMaxStation(&first, &last, 1)) return false;
    return stations.front() < first - kxdtmprofilerun::kBeyondEnd || stations.back() > last + kxdtmprofilerun::kBeyondEnd;
}

KxAxis* KxDtmProfileRun::AxisIn(KxProject& project, const KxAxis& axis)
{
    using namespace kxdtmprofilerun;
    auto* axes = dynamic_cast<KxAxesFacade*>(project.MakeFacade(KxCoorFacadeKind::Axes));
    if (!axes) return nullptr;
    KxAxis* there = axes->GetAxis(axis.GetName());
    if (there && there->IsEqual(axis, 0, kSamePosition, kSameDirection, kSameTangent)) return there;
    std::unique_ptr<KxAxis> copy = KxAxis::CopyAxis(axis, 1, 0.0);
    if (!copy) return nullptr;
    // Taken before the move below empties the unique_ptr; the facade owns the copy from then on.
    KxAxis* made = copy.get();
    if (there) {
        if (!axes->ReplaceAxis(axes->GetAxis(there), std::move(copy), 1)) return nullptr;
    } else
        axes->AddAxis(std::move(copy), 1);
    return made;
}

int KxDtmProfileRun::Merge(KxProfilesFacade& profiles, std::unique_ptr<KxProfile> profile, int* mode)
{
    profile->RenamePoints();
    bool filed = false;
    // The mode returned by one merge is the input of the next, so it carries over from station to
    // station; a negative result leaves it unchanged.
    const int next = profiles.MergeProfile(profile, *mode, 1, m_feedback, filed);
    if (next < 0) return -1;
    *mode = next;
    return filed ? 1 : 0;
}

int KxDtmProfileRun::CutModel(KxDtmFacade& model, const KxAxis& source, const KxDtmProfileRequest& request,
                              double start, double span)
{
    KxProject* project = model.GetProject();
    if (!project) return 0;
    const KxEditLockRelease unlocked(*project);
    // Declared after the lock release and therefore destroyed before it: the undo group closes
    // while the project is still unlocked.
    const kxdtmprofilerun::UndoGroup group(*project, std::int64_t(request.stations.size()) + 1);
    if (!group.IsOpen()) return 0;
    KxAxis* axis = AxisIn(*project, source);
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    if (!axis || !axes || !profiles) return 0;
    int merged = 0;
    int mode = 0;
    if (!request.cross) {
        int ok = 1;
        std::unique_ptr<KxProfile> profile =
            model.InterpolateProfile(axes, *axis, request.stations, request.distance, request.kinds, request.hidden,
                                     request.info, request.shift, request.extend, m_feedback, start, span, &ok);
        m_stopped = ok == 0;
        if (profile && Merge(*profiles, std::move(profile), &mode) > 0) ++merged;
        return merged;
    }
    // With a span of 25 from 50 and five stations, step is 5 and the third station covers 60 to
    // 65.
    const double step = span / double(request.stations.size());
    for (std::size_t k = 0; k < request.stations.size() && !m_stopped; ++k) {
        const double station = request.stations[k];
        const double second = k < request.second.size() ? request.second[k] : station;
        std::unique_ptr<KxProfile> profile = model.InterpolateCrossSection(
            axes, *axis, station, second, request.offsets, request.kinds, request.hidden, request.info, request.shift,
            request.extend, m_feedback, start + step * double(k), step);
        // Reported before the null check so that stations without a profile advance the progress
        // too. On a stop the profile already cut is still merged, then the loop ends.
        m_stopped = !m_feedback.Progress(start + step * double(k + 1));
        if (!profile) continue;
        const int filed = Merge(*profiles, std::move(profile), &mode);
        // Ends this model's stations only; m_stopped stays as it is, so Run goes on to the next
        // model.
        if (filed < 0) break;
        merged += filed;
    }
    return merged;
}

int KxDtmProfileRun::Run(const KxAxis& axis, const std::vector<KxDtmFacade*>& models,
                         const KxDtmProfileRequest& request)
{
    m_stopped = false;
    if (models.empty()) return 0;
    const double share = 100.0 / double(models.size());
    int merged = 0;
    for (std::size_t k = 0; k < models.size() && !m_stopped; ++k) {
        const int here = CutModel(*models[k], axis, request, share * double(k), share);
        if (here > 0 && models[k]->GetProject()) models[k]->GetProject()->SetShowOfItem(kxdtmprofilerun::kProfilesItem, 1);
        merged += here;
    }
    return merged;
}
