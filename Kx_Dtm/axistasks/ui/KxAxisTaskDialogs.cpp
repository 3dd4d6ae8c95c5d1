#include "axistasks/ui/KxAxisTaskDialogs.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axistasks/ui/KxAreasDialog.h"
#include "axistasks/ui/KxAxisAddDialog.h"
#include "axistasks/ui/KxAxisCircleDialog.h"
#include "axistasks/ui/KxAxisCutDialog.h"
#include "axistasks/ui/KxAxisDivDialog.h"
#include "axistasks/ui/KxAxisEditDialog.h"
#include "axistasks/ui/KxAxisGradientDialog.h"
#include "axistasks/ui/KxAxisLineDialog.h"
#include "axistasks/ui/KxAxisOffsetDialog.h"
#include "axistasks/ui/KxAxisOrthoDialog.h"
#include "axistasks/ui/KxAxisParallelDialog.h"
#include "axistasks/ui/KxAxisRiverDialog.h"
#include "axistasks/ui/KxAxisPointsDialog.h"
#include "axistasks/ui/KxAxisSetOutDialog.h"
#include "axistasks/ui/KxAxisShowVtDialog.h"
#include "axistasks/ui/KxAxisSplineDialog.h"
#include "axistasks/ui/KxAxisTableDialog.h"
#include "axistasks/ui/KxAxisTangentDialog.h"
#include "axistasks/ui/KxAxisTransDialog.h"
#include "axistasks/ui/KxAxisViewDialog.h"
#include "axistasks/ui/KxLinesToAxesDialog.h"
#include "axistasks/ui/KxPipeControlDialog.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "rail/ui/KxRailTrackDialog.h"

KXW_REGISTER_RESOURCES(KxAxisTaskDialogs)
{
    static_cast<void>(r);
    KxAxesFacade::SetDialogFamily(&KxAxisTaskDialogs::Run);
}

namespace kxaxistaskdialogs
{
/// The current alignment: the active one, or the only one; null when there is none.
KxAxis* CurrentAxis(KxAxesFacade& axes)
{
    KxProject* project = axes.GetCoorBase();
    std::int64_t current = project ? project->GetActiveAxis() : -1;
    if (current < 0 && axes.GetCount() == 1) current = 0;
    return axes.GetAxis(current);
}

/// The gradient from the current alignment's longitudinal profile; the facade has told the user when there is none.
KxTaskDialog* GradientFromProfile(KxTaskCall& call, KxAxesFacade& axes, kxw::Wnd* parent)
{
    KxAxis* axis = CurrentAxis(axes);
    auto* profiles = dynamic_cast<KxProfilesFacade*>(axes.GetProfiles());
    const KxProfile* profile =
        axis && profiles ? profiles->GetProfile(axis->GetName(), KxProfile::kLongSection, 0.0, 0) : nullptr;
    if (!axis || !profile) return nullptr;
    auto* dialog = new KxAxisGradientDialog(call.project, axes, *axis, *profile, parent);
    dialog->Start();
    return dialog;
}
/// The crossings with the current alignment ("Mit Achsen...") or with the active polyline ("Mit Polylinien...",
/// arg 1 or task 34444).
KxTaskDialog* Intersect(KxTaskCall& call, KxAxesFacade& axes, kxw::Wnd* parent)
{
    if (call.arg == 1 || call.taskId == 34444u) {
        const KxProject* project = axes.GetCoorBase();
        const std::int64_t line = project ? project->GetActiveLineIndex() : -1;
        return line >= 0 ? new KxAxisCutDialog(call.project, nullptr, line, parent) : nullptr;
    }
    KxAxis* axis = CurrentAxis(axes);
    return axis ? new KxAxisCutDialog(call.project, axis, -1, parent) : nullptr;
}
} // namespace kxaxistaskdialogs

KxTaskDialog* KxAxisTaskDialogs::Run(KxTaskCall& call, KxAxesFacade& axes)
{
    auto* parent = static_cast<kxw::Wnd*>(call.view);
    // "Bearbeiten..." (arg 1) edits the current alignment, "Neu..." (arg 0) makes one.
    if (call.function == QLatin1String("RunEditDialog"))
        return new KxAxisEditDialog(call.project, axes, call.arg ? kxaxistaskdialogs::CurrentAxis(axes) : nullptr,
                                    parent);
    if (call.function == QLatin1String("RunGradientDialog"))
        return kxaxistaskdialogs::GradientFromProfile(call, axes, parent);
    if (call.function == QLatin1String("RunOffsetDialog"))
        return new KxAxisOffsetDialog(call.project, &axes, kxaxistaskdialogs::CurrentAxis(axes), parent);
    // "Stationspunkte..." (arg 0) sets out along the alignment, "Abstecken..." (arg 1) also against the active
    // polyline.
    if (call.function == QLatin1String("RunSetoutDialog")) {
        const KxProject* project = axes.GetCoorBase();
        const std::int64_t line = call.arg && project ? project->GetActiveLineIndex() : -1;
        return new KxAxisSetOutDialog(call.project, kxaxistaskdialogs::CurrentAxis(axes), parent, line);
    }
    // Alignments through collected points: the bending beam and the tangent polygon.
    if (call.function == QLatin1String("RunSplineDialog")) return new KxAxisSplineDialog(call.project, axes, parent);
    if (call.function == QLatin1String("RunRadiiDialog")) return new KxAxisTangentDialog(call.project, axes, parent);
    if (call.function == QLatin1String("RunIntersectDialog")) return kxaxistaskdialogs::Intersect(call, axes, parent);
    // The best-fit line and circle through the project's points, alignments from polylines, the area list.
    if (call.function == QLatin1String("RunLineDialog")) return new KxAxisLineDialog(call.project, parent);
    if (call.function == QLatin1String("RunCircleDialog")) return new KxAxisCircleDialog(call.project, parent);
    if (call.function == QLatin1String("RunLinesToAxesDialog"))
        return new KxLinesToAxesDialog(call.project, axes, parent);
    if (call.function == QLatin1String("RunAreasDialog")) return new KxAreasDialog(parent, call.project, &axes);
    // The view settings of every alignment; the argument is the project's alignment colour.
    if (call.function == QLatin1String("AskViewColors"))
        return new KxAxisViewDialog(call.project, axes, parent, static_cast<std::uint32_t>(call.arg));
    // The directory, the transformation, joining, dividing and the perpendicular distances start from the current
    // alignment.
    KxAxis* current = kxaxistaskdialogs::CurrentAxis(axes);
    if (call.function == QLatin1String("RunTableDialog")) {
        auto* table = new KxAxisTableDialog(call.project, axes, current, parent);
        if (KxProject* project = axes.GetCoorBase())
            table->SetClipboardWriter([project](const std::vector<std::pair<int, const void*>>& items) {
                return project->CopyPtrsToClipboard(items);
            });
        return table;
    }
    // The river alignment from the project's cross sections ("HM" points); no task with fewer than two (16851 told).
    if (call.function == QLatin1String("RunRiverDialog")) return KxAxisRiverDialog::Run(call.project, axes, parent);
    // The pipe control of the selected points against the current alignment (the first listed without one).
    if (call.function == QLatin1String("RunPipeControlDialog"))
        return axes.GetCount() > 0 ? new KxPipeControlDialog(call.project, axes, current, parent) : nullptr;
    if (call.function == QLatin1String("RunPointsDialog"))
        return current ? new KxAxisPointsDialog(parent, call.project, &axes, current) : nullptr;
    // The gradient plot of the current alignment when it has a gradient, else of the first one that has.
    if (call.function == QLatin1String("RunShowVerticalDialog"))
        return axes.HasGradient()
                   ? new KxAxisShowVtDialog(call.project, axes,
                                            current && current->GetVtElementCount() > 0 ? current : nullptr, parent)
                   : nullptr;
    if (call.function == QLatin1String("RunParallelDialog"))
        return current ? new KxAxisParallelDialog(call.project, axes, current, parent) : nullptr;
    if (call.function == QLatin1String("RunTransDialog"))
        return new KxAxisTransDialog(call.project, axes, current, parent);
    if (call.function == QLatin1String("RunAddDialog"))
        return current && axes.GetCount() > 1 ? new KxAxisAddDialog(call.project, axes, current, parent) : nullptr;
    if (call.function == QLatin1String("RunDivDialog"))
        return current ? new KxAxisDivDialog(parent, current, call.project) : nullptr;
    if (call.function == QLatin1String("RunOrthoSectDialog"))
        return current && axes.GetCount() > 1 ? new KxAxisOrthoDialog(call.project, current, parent) : nullptr;
    // The rail track axis from the track-staff profiles of the project's points.
    if (call.function == QLatin1String("RunRailtrackDialog")) return new KxRailTrackDialog(call.project, parent);
    call.available = false;
    return nullptr;
}
