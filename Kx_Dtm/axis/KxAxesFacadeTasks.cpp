// KxAxesFacade: the task functions of the project window that the collection answers itself. The gradient command
// draws a new gradient sheet at once (KxAxisGradientStart) when the user interface installed the sheet output; the
// task dialogs of the alignments come from the dialog family that the user interface installs
// (KxAxisTaskDialogs); without it, or for a name it does not know, the function is not available. The gradient
// editor is installed the same way.

#include "axis/KxAxesFacade.h"

#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisGradientStart.h"
#include "axis/KxStationList.h"
#include "utilities/KxFeedback.h"

namespace kxaxesfacadetasks
{
constexpr unsigned kNoLongProfileText = 18416;
constexpr unsigned kNoLongProfileHelp = 16870;
/// The profile type of a longitudinal profile.
constexpr int kLongProfile = 2;

KxAxesFacade::DialogFamily g_dialogFamily = nullptr;
KxAxesFacade::GradientEditor g_gradientEditor = nullptr;
KxAxesFacade::StationsEditor g_stationsEditor = nullptr;
} // namespace kxaxesfacadetasks

void KxAxesFacade::SetDialogFamily(DialogFamily family)
{
    kxaxesfacadetasks::g_dialogFamily = family;
}

KxAxesFacade::DialogFamily KxAxesFacade::GetDialogFamily()
{
    return kxaxesfacadetasks::g_dialogFamily;
}

void KxAxesFacade::SetGradientEditor(GradientEditor editor)
{
    kxaxesfacadetasks::g_gradientEditor = editor;
}

int KxAxesFacade::EditGradient(std::int64_t index)
{
    KxAxis* axis = index >= 0 && index < GetCount() ? GetAxis(index) : nullptr;
    return axis && kxaxesfacadetasks::g_gradientEditor && kxaxesfacadetasks::g_gradientEditor(*this, *axis) ? 1 : 0;
}

void KxAxesFacade::SetStationsEditor(StationsEditor editor)
{
    kxaxesfacadetasks::g_stationsEditor = editor;
}

int KxAxesFacade::EditStations(KxCoorBase* project, std::int64_t index, std::vector<double>& stations,
                               kxw::Wnd* parent)
{
    KxAxis* axis = index >= 0 && index < GetCount() ? GetAxis(index) : nullptr;
    return axis ? EditStationsOf(project, *axis, stations, parent) : 0;
}

int KxAxesFacade::EditStationsOf(KxCoorBase* project, KxAxis& axis, std::vector<double>& stations, kxw::Wnd* parent)
{
    return kxaxesfacadetasks::g_stationsEditor && kxaxesfacadetasks::g_stationsEditor(project, axis, stations, parent)
               ? 1
               : 0;
}

QString KxAxesFacade::FormatStationsInfo(const std::vector<double>& stations) const
{
    KxDoubleArray list;
    for (double station : stations)
        list.InsertAt(list.GetSize(), station);
    return KxStationList::FormatInfo(list);
}

const KxAxis* KxAxesFacade::CurrentAxis() const
{
    if (const KxAxis* active = ActiveAxis()) return active;
    return GetCount() == 1 ? GetAxis(std::int64_t{0}) : nullptr;
}

KxTaskDialog* KxAxesFacade::RunTask(KxTaskCall& call)
{
    KxFeedback& feedback = call.feedback ? *call.feedback : KxFeedback::Silent();
    if (call.function == QLatin1String("RunGradientDialog") && !NeedsLongProfile(feedback)) return nullptr;
    // Without the task dialogs the gradient is drawn at once.
    if (call.function == QLatin1String("RunShowVerticalDialog") && KxAxisGradientStart::HasOutput() &&
        !kxaxesfacadetasks::g_dialogFamily)
        return ShowGradient();
    if (kxaxesfacadetasks::g_dialogFamily) return kxaxesfacadetasks::g_dialogFamily(call, *this);
    call.available = false;
    return nullptr;
}

bool KxAxesFacade::NeedsLongProfile(KxFeedback& feedback) const
{
    const KxAxis* axis = CurrentAxis();
    // Without a current alignment there is nothing to start.
    if (!axis) return false;
    const KxProfiles* profiles = GetProfiles();
    if (profiles && profiles->GetCountOfAxis(axis->GetName(), kxaxesfacadetasks::kLongProfile) > 0) return true;
    feedback.Ask(Module(), kxaxesfacadetasks::kNoLongProfileHelp, 1090, 0, kxaxesfacadetasks::kNoLongProfileText,
                 axis->GetName().left(16).trimmed());
    return false;
}

KxTaskDialog* KxAxesFacade::ShowGradient() const
{
    // The sheet is drawn at once; no task dialog stays open.
    if (const KxAxis* axis = GradientAxis()) KxAxisGradientStart::DrawGradient(*axis, m_pProject);
    return nullptr;
}

const KxAxis* KxAxesFacade::GradientAxis() const
{
    if (const KxAxis* active = ActiveAxis()) return active->GetVtElementCount() > 0 ? active : nullptr;
    for (const std::unique_ptr<KxAxesEntry>& entry : m_entries)
        if (entry->axis->GetVtElementCount() > 0) return entry->axis.get();
    return nullptr;
}
