// KxDtmSectionRun: alignments and long profiles of the section lines in every involved project, and their removal.

#include "tasks/KxDtmSectionRun.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "facade/KxDtmFacade.h"
#include "objects/KxObjectType.h"
#include "profile/KxProfilesFacade.h"

#include <memory>

namespace kxdtmsectionrun
{
/// A spacing below this (m) is taken as the smallest spacing.
constexpr double kSmallestStep = 0.001;
// Replaces a step below kSmallestStep: 0.0005 becomes 0.1, not 0.001. A step of zero would keep
// the loop in Stations from ending.
constexpr double kFallbackStep = 0.1;
/// InterpolateProfile: the profile along the alignment itself, hidden parts left out, stations off the
/// alignment extrapolated.
constexpr double kOnAxis = 0.0;
constexpr int kHiddenOut = 1;
constexpr int kExtend = 1;
/// MergeProfile: a new profile goes in as it is.
constexpr int kMergeAsIs = 0;
} // namespace kxdtmsectionrun

KxDtmSectionRun::KxDtmSectionRun(std::vector<KxDtmFacade*> models, const Options& options, KxFeedback& feedback)
    : m_models(std::move(models)), m_options(options), m_feedback(feedback)
{
}

// Ends the run when the caller has not, so the projects must still exist here. After an explicit
// Finish this does nothing.
KxDtmSectionRun::~KxDtmSectionRun()
{
    Finish();
}

// Gathers and checks every project before locking the first one, so a failure returns with no lock
// or undo group to take back. Must succeed before RunLine.
bool KxDtmSectionRun::Begin()
{
    std::vector<Member> members;
    for (KxDtmFacade* model : m_models) {
        Member member;
        member.project = model ? model->GetProject() : nullptr;
        if (!member.project) return false;
        member.axes = dynamic_cast<KxAxesFacade*>(member.project->MakeFacade(KxCoorFacadeKind::Axes));
        member.profiles = dynamic_cast<KxProfilesFacade*>(member.project->MakeFacade(KxCoorFacadeKind::Profiles));
        if (!member.axes || !member.profiles) return false;
        members.push_back(member);
    }
    for (Member& member : members) {
        // The returned value is handed back to LockEdit in Finish.
        member.lock = member.project->LockEdit(0);
        // A group is opened just for results that are kept; grouped remembers whether it started,
        // so that Finish closes no other.
        member.grouped = m_options.keep && member.project->StartUndoGroup(0, 0);
    }
    m_members = std::move(members);
    m_begun = true;
    return true;
}

QString KxDtmSectionRun::UniqueName(QString name) const
{
    // A new name may be taken in a project already checked, so each change starts another pass
    // over all of them. The loop ends when a full pass finds the name free everywhere.
    for (bool taken = true; taken;) {
        taken = false;
        for (const Member& member : m_members)
            taken = taken || member.axes->GetAxis(name) != nullptr;
        if (taken) KxAxesFacade::GetNextAxisName(name);
    }
    return name;
}

std::vector<double> KxDtmSectionRun::Stations(const KxAxis& axis) const
{
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 1);
    std::vector<double> stations{first};
    // Without this kind the line has just its two end stations. From 0 to 1 with step 0.3 the list
    // is 0, 0.3, 0.6, 0.9, 1; the strict comparison keeps the end from appearing twice.
    if (m_options.kinds[4]) {
        const double step =
            m_options.step < kxdtmsectionrun::kSmallestStep ? kxdtmsectionrun::kFallbackStep : m_options.step;
        // Counted, not summed: the stations keep their digits on long lines.
        for (std::int64_t k = 1; first + static_cast<double>(k) * step < last; ++k)
            stations.push_back(first + static_cast<double>(k) * step);
    }
    stations.push_back(last);
    return stations;
}

bool KxDtmSectionRun::RunLine(const Line& line, double start, double span, Section& section)
{
    if (!m_begun || m_finished) return false;
    section = Section();
    section.name = UniqueName(line.name);
    if (!CreateSectionAxes(section.name, line, section)) return false;
    const bool done = InterpolateSectionProfiles(start, span, section);
    // Recorded even when the interpolation failed, since its axes exist by then. A failure while
    // creating axes returns earlier, but those already added are in madeAxes for Finish.
    m_sections.push_back(section);
    return done;
}

bool KxDtmSectionRun::CreateSectionAxes(const QString& name, const Line& line, Section& section)
{
    const int undo = m_options.keep ? 1 : 0;
    for (Member& member : m_members) {
        auto axis = std::make_unique<KxAxis>(name, line.ax, line.ay, line.ex, line.ey, 0.0, 0.0, 0);
        if (axis->GetHzElementCount() < 1) return false;
        // Taken before the move, which leaves axis empty.
        KxAxis* made = axis.get();
        if (member.axes->AddAxis(std::move(axis), undo) < 0) return false;
        member.madeAxes.push_back(made);
        section.axes.push_back(made);
    }
    return true;
}

bool KxDtmSectionRun::InterpolateSectionProfiles(double start, double span, Section& section)
{
    // Each project gets an equal part of the span: start 20 and span 30 over three projects give
    // parts of 10 from 20, 30 and 40.
    const double share = m_members.empty() ? span : span / static_cast<double>(m_members.size());
    for (std::size_t k = 0; k < m_members.size(); ++k) {
        // Begin adds one member per model in order, and CreateSectionAxes one axis per member, so
        // k fits all three lists.
        Member& member = m_members[k];
        const KxAxis& axis = *section.axes[k];
        int success = 1;
        std::unique_ptr<KxProfile> profile = m_models[k]->InterpolateProfile(
            member.axes, axis, Stations(axis), kxdtmsectionrun::kOnAxis, m_options.kinds, kxdtmsectionrun::kHiddenOut,
            nullptr, 0.0, kxdtmsectionrun::kExtend, m_feedback, start + share * static_cast<double>(k), share,
            &success);
        if (!success) return false;
        KxProfile* filed = profile.get();
        if (profile) {
            profile->RenamePoints();
            if (member.profiles->MergeProfile(profile, kxdtmsectionrun::kMergeAsIs, m_options.keep ? 1 : 0,
                                              m_feedback) < 0)
                return false;
            member.madeProfiles.push_back(filed);
        }
        // A successful call may give no profile. The null is still added, so that profiles stay in
        // step with axes.
        section.profiles.push_back(filed);
    }
    return true;
}

void KxDtmSectionRun::RemoveMade(Member& member)
{
    // Profiles go before the axes they were made along. Both deletions pass 0 where the additions
    // pass the undo choice.
    for (const KxProfile* profile : member.madeProfiles)
        member.profiles->DeleteProfile(profile, 0, m_feedback);
    for (const KxAxis* axis : member.madeAxes)
        member.axes->DeleteAxis(member.axes->GetAxis(axis), 0, 0);
    member.madeProfiles.clear();
    member.madeAxes.clear();
}

void KxDtmSectionRun::Finish()
{
    if (!m_begun || m_finished) return;
    // Set first, so that a later call returns at once.
    m_finished = true;
    for (Member& member : m_members) {
        if (member.grouped) member.project->CloseUndoGroup();
        // Removal comes before the lock value is put back, while the state set by Begin still
        // holds.
        if (!m_options.keep) RemoveMade(member);
        member.project->LockEdit(member.lock);
    }
}
