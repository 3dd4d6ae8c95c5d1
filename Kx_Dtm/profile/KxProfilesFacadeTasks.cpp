// KxProfilesFacade: the task functions of the project window that start the profile, plan, volume and
// pavement-book tasks. Each checks its precondition first (telling the user where the task says why it cannot
// start); a task whose precondition holds starts its dialog when the user interface installed one (the profile
// overview), else it answers that its dialog is not available.

#include "profile/KxProfilesFacade.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfByLines.h"
#include "profile/KxProfByPoints.h"
#include "profile/KxProfEllingStarter.h"
#include "profile/KxProfGenerate.h"
#include "profile/KxProfLineMove.h"
#include "profile/KxProfOverview.h"
#include "profile/KxProfPlanStarter.h"
#include "profile/KxProfTransform.h"
#include "profile/KxProfTrim.h"
#include "profile/KxProfsEditStarter.h"
#include "profile/KxProfVolumeStarter.h"
#include "surface/KxSurfaceTasks.h"
#include "utilities/KxFeedback.h"

namespace kxprofilesfacadetasks
{
/// Horizons cannot be moved while profile plans are edited.
constexpr unsigned kPlansEditedText = 18366;
constexpr unsigned kPlansEditedPicture = 1100;
/// No alignment with a gradient and cross sections with horizons.
constexpr unsigned kNoSurfaceSourceText = 18767;
constexpr unsigned kNoSurfaceSourceHelp = 18760;
constexpr unsigned kSurfacePicture = 1105;
/// The item kinds of an active alignment and an active profile (KxProject::GetActiveItem).
constexpr unsigned kActiveAxisKind = 3;
/// The type filter of cross sections (GetHorizons).
constexpr int kCrossSections = 3;

/// The precondition of a task: true when the task may go on to its dialog.
using Check = bool (*)(const KxProfilesFacade&, KxFeedback&);

/// The starter of a task's dialog as the user interface installs it (null: none yet).
using Starter = KxTaskDialog* (*)(KxTaskCall&);

struct Task
{
    const char* function;
    Check check;
    Starter (*starter)() = nullptr;
};

/// The active alignment of the project, or null.
const KxAxis* ActiveAxis(const KxProfilesFacade& profiles)
{
    KxProject* project = profiles.GetCoorBase();
    auto* axes = dynamic_cast<KxAxesFacade*>(profiles.GetAxes());
    if (!project || !axes) return nullptr;
    unsigned kind = 0;
    const std::int64_t index = project->GetActiveItem(&kind);
    return kind == kActiveAxisKind ? axes->GetAxis(index) : nullptr;
}

bool HasAxes(const KxProfilesFacade& profiles, KxFeedback&)
{
    const KxAxes* axes = profiles.GetAxes();
    return axes && axes->GetCount() > 0;
}

bool CanMakeAxes(const KxProfilesFacade& profiles, KxFeedback&)
{
    KxProject* project = profiles.GetCoorBase();
    return project && project->MakeFacade(KxCoorFacadeKind::Axes);
}

bool NoPlansEdited(const KxProfilesFacade&, KxFeedback& feedback)
{
    const KxProfilesDocLink* link = KxProfiles::GetDocLink();
    if (!link || link->GetProfileSetCount() <= 0) return true;
    feedback.Ask(KxProfilesFacade::Module(), 0, kPlansEditedPicture, 1, kPlansEditedText);
    return false;
}

bool HasSurfaceAxis(const KxProfilesFacade& profiles, KxFeedback& feedback)
{
    return profiles.GetSurfaceAxis(profiles.GetAxes(), ActiveAxis(profiles), feedback) != nullptr;
}

bool HasSurfaceSource(const KxProfilesFacade& profiles, KxFeedback& feedback)
{
    if (profiles.GetSurfaceSourceAxis() != nullptr) return true;
    feedback.Ask(KxProfilesFacade::SurfaceModule(), kNoSurfaceSourceHelp, kSurfacePicture, 0, kNoSurfaceSourceText);
    return false;
}

bool Always(const KxProfilesFacade&, KxFeedback&)
{
    return true;
}

const Task kTasks[] = {
    {"RunEditDialog", Always, &KxProfsEditStarter::GetStarter},
    {"RunTrimDialog", Always, &KxProfTrim::GetStarter},
    {"RunGenerateDialog", HasAxes, &KxProfGenerate::GetStarter},
    {"RunByLinesDialog", HasAxes, &KxProfByLines::GetStarter},
    {"RunByPointsDialog", CanMakeAxes, &KxProfByPoints::GetStarter},
    {"RunTransDialog", Always, &KxProfTransform::GetStarter},
    {"RunPlanDialog", Always, &KxProfPlanStarter::GetStarter},
    {"RunVolumeDialog", Always, &KxProfVolumeStarter::GetStarter},
    {"RunEllingDialog", Always, &KxProfEllingStarter::GetStarter},
    {"RunEllingSurfDialog", Always, &KxProfEllingStarter::GetStarter},
    {"RunOverviewDialog", Always, &KxProfOverview::GetStarter},
    {"RunMoveHorizonsDialog", NoPlansEdited, &KxProfLineMove::GetStarter},
    {"RunSurfaceEditDialog", Always, &KxSurfaceTasks::StarterOf<KxSurfaceTasks::kEdit>},
    {"RunSurfaceProfDialog", HasSurfaceAxis, &KxSurfaceTasks::StarterOf<KxSurfaceTasks::kProfiles>},
    {"RunSurfaceSetoutDialog", HasSurfaceAxis, &KxSurfaceTasks::StarterOf<KxSurfaceTasks::kSetout>},
    {"RunSurfaceSetoutAllDialog", HasSurfaceAxis, &KxSurfaceTasks::StarterOf<KxSurfaceTasks::kSetoutAll>},
    {"RunSurfaceCheckDialog", HasSurfaceAxis, &KxSurfaceTasks::StarterOf<KxSurfaceTasks::kCheck>},
    {"RunSurfaceLevelDialog", HasSurfaceAxis, &KxSurfaceTasks::StarterOf<KxSurfaceTasks::kLevel>},
    {"RunSurfaceFromProfDialog", HasSurfaceSource, &KxSurfaceTasks::StarterOf<KxSurfaceTasks::kFromSections>},
};
} // namespace kxprofilesfacadetasks

KXW_REGISTER_RESOURCES(KxProfilesFacadeTasks)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, static_cast<int>(kxprofilesfacadetasks::kPlansEditedText),
                QString::fromUtf8("Horizonte und Elling-Positionen können nicht umorganisiert werden, solange "
                                  "Profilpläne bearbeitet werden.\n\nLöschen sie die Profilpläne oder trennen Sie "
                                  "die Pläne im Planfenster von den Projekten."));
    r.AddString(module, static_cast<int>(kxprofilesfacadetasks::kNoSurfaceSourceText),
                QString::fromUtf8("Es wurde keine Achse gefunden, die sowohl eine Gradiente besitzt als auch "
                                  "Querprofile mit Horizonten."));
}

KxTaskDialog* KxProfilesFacade::RunTask(KxTaskCall& call)
{
    KxFeedback& feedback = call.feedback ? *call.feedback : KxFeedback::Silent();
    for (const kxprofilesfacadetasks::Task& task : kxprofilesfacadetasks::kTasks) {
        if (call.function != QLatin1String(task.function)) continue;
        // A task that cannot start answers null; one that could starts its dialog when the program has one.
        if (!task.check(*this, feedback)) return nullptr;
        if (task.starter && task.starter()) return task.starter()(call);
        call.available = false;
        return nullptr;
    }
    call.available = false;
    return nullptr;
}

const KxAxis* KxProfilesFacade::GetSurfaceSourceAxis() const
{
    const auto* axes = dynamic_cast<const KxAxesFacade*>(GetAxes());
    if (!axes) return nullptr;
    const KxAxis* active = kxprofilesfacadetasks::ActiveAxis(*this);
    const KxAxis* chosen = nullptr;
    for (std::int64_t i = 0; i < axes->GetCount(); ++i) {
        const KxAxis* axis = axes->GetAxis(i);
        if (axis->GetVtElementCount() <= 0) continue;
        int counts[100] = {};
        if (GetHorizons(axis->GetName(), counts, kxprofilesfacadetasks::kCrossSections, nullptr) <= 0) continue;
        if (axis == active) return axis;
        if (!chosen) chosen = axis;
    }
    return chosen;
}
