// KxTaskDispatch: the course of the project window's commands and the main view's task functions.

#include "project/KxTaskDispatch.h"

#include "api/KxAxes.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxUser.h"
#include "project/KxCommandTable.h"
#include "project/KxDtmPointCommands.h"
#include "project/KxGeoFileCommands.h"
#include "project/KxProjectFacts.h"
#include "project/KxProjectFileCommands.h"
#include "project/KxTaskFunctions.h"
#include "project/KxTaskHost.h"
#include "project/KxTaskTexts.h"
#include "utilities/KxFeedback.h"

namespace
{
KxCoorFacade* g_taskDialogFamily = nullptr;
/// The command of the change of zone ("&Streifenwechsel..."); its twin changes the reference system.
constexpr int kDispatchZoneChange = 34264;

QString DispatchPartName(KxCoorFacadeKind part, bool dialogs)
{
    if (dialogs) return QStringLiteral("der Dialog der Aufgabe");
    switch (part) {
    case KxCoorFacadeKind::Dtm:
        return QStringLiteral("das Digitale Geländemodell");
    case KxCoorFacadeKind::Profiles:
        return QStringLiteral("die Profilverwaltung");
    case KxCoorFacadeKind::Axes:
        return QStringLiteral("die Achsverwaltung");
    case KxCoorFacadeKind::Objects3D:
        return QStringLiteral("die Verwaltung der 3D-Objekte");
    case KxCoorFacadeKind::Geo:
        return QStringLiteral("die geodätische Berechnung");
    case KxCoorFacadeKind::Net:
        return QStringLiteral("die Netzausgleichung");
    case KxCoorFacadeKind::User:
        return QStringLiteral("die Benutzererweiterung");
    }
    return QString();
}

KxCoorFacade* DispatchFacadeOf(KxCoorBase& project, KxCoorFacadeKind part, int create)
{
    switch (part) {
    case KxCoorFacadeKind::Dtm:
        return project.GetDtm(create);
    case KxCoorFacadeKind::Profiles:
        return project.GetProfiles(create);
    case KxCoorFacadeKind::Axes:
        return project.GetAxes(create);
    case KxCoorFacadeKind::Objects3D:
        return project.GetObjects3D(create);
    case KxCoorFacadeKind::Geo:
        return project.GetGeo(create);
    case KxCoorFacadeKind::Net:
        return project.GetNet(create);
    case KxCoorFacadeKind::User:
        return project.GetUser(create);
    }
    return nullptr;
}

/// The part of the call, made when asked; null when it is not there. A part that this program cannot make at
/// all is told to the user; one that merely was not made yet stops silently.
KxCoorFacade* DispatchPart(KxCoorBase& project, KxCoorFacadeKind part, int create, KxFeedback& feedback)
{
    if (KxCoorFacade* facade = DispatchFacadeOf(project, part, create)) return facade;
    if (!KxCoorBase::HasFacadeMaker(part)) KxTaskDispatch::TellNotAvailable(part, false, feedback);
    return nullptr;
}

/// Whether a toggling function found its own task running and ended it.
bool DispatchToggled(const KxTaskFunction& fn, unsigned taskId, KxTaskHost& host)
{
    if (!(fn.flags & (KxTaskFunction::kToggleAsk | KxTaskFunction::kToggleEnd)) || !host.IsRunningTask(taskId))
        return false;
    if (fn.flags & KxTaskFunction::kToggleAsk)
        host.ClearTask();
    else
        host.EndTaskDialog();
    return true;
}

/// A function without a dialog: the work between the task's start and end, the views repainted on a change.
void DispatchWork(const KxTaskFunction& fn, KxTaskCall& call, KxTaskHost& host)
{
    KxCoorBase& project = *call.project;
    KxCoorFacade* facade = DispatchPart(project, fn.part, fn.create, host.GetFeedback());
    if (!facade) return;
    host.StartTask(call.taskId);
    call.feedback = &host.GetFeedback();
    facade->RunTask(call);
    if (!call.available) KxTaskDispatch::TellNotAvailable(fn.part, false, host.GetFeedback());
    if (call.available && call.result) host.Refresh(4, 0);
    host.EndTask(call.taskId);
}

/// The project's own work: the reversal of the active polyline, and the change of the reference system or zone,
/// whose dialog the geodetic part offers (without it the command says it is not available).
void DispatchProjectWork(const KxTaskFunction& fn, KxTaskCall& call, KxTaskHost& host)
{
    if (call.function == QLatin1String("TransDatum")) {
        const KxGeo* geo = call.project->GetGeo(1);
        if (!geo || !geo->HasTransDatumDialog()) {
            KxTaskDispatch::TellNotAvailable(fn.part, true, host.GetFeedback());
            return;
        }
        // One command changes the zone, the other the whole reference system; both redraw whatever came of it.
        host.StartTask(call.taskId);
        const int changed = call.project->TransDatum(call.arg == kDispatchZoneChange ? 1 : 0, 1, host.GetFeedback());
        host.Refresh(changed ? 4 : 5, 0);
        host.EndTask(call.taskId);
        return;
    }
    if (call.function != QLatin1String("ReverseLine")) {
        KxTaskDispatch::TellNotAvailable(fn.part, false, host.GetFeedback());
        return;
    }
    host.StartTask(call.taskId);
    if (call.project->ReverseLine(1)) host.Refresh(4, 0);
    host.EndTask(call.taskId);
}

/// The item the call works on by its part: the terrain-model line, the 3D object or the point that is active.
std::int64_t DispatchIndex(KxCoorFacadeKind part, const KxProjectFacts& facts)
{
    if (part == KxCoorFacadeKind::Dtm) return facts.activeDtmLine;
    if (part == KxCoorFacadeKind::Objects3D) return facts.activeObject3D;
    return facts.activePointIndex;
}

/// The operations of the window that the dispatch does itself.
bool DispatchIsBuiltIn(const KxCommandRow& row)
{
    if (KxProjectFileCommands::Handles(row.id) || KxGeoFileCommands::Handles(row.id)) return true;
    const char* function = row.function;
    const QLatin1String name(function);
    return name == QLatin1String("AddSelectedPointsToDtm") || name == QLatin1String("RemoveSelectedPointsFromDtm") ||
           name == QLatin1String("ClearPointSel") || name == QLatin1String("ListCriticalPoints") ||
           name == QLatin1String("ListDtmArea") || name == QLatin1String("ListDtmSlopes") ||
           name == QLatin1String("ListDtm") || name == QLatin1String("ListEqualNames") ||
           name == QLatin1String("ListEqualPos");
}

/// The operations of the window that work on the project alone; false for another name.
bool DispatchBuiltIn(const KxCommandRow& row, KxTaskHost& host)
{
    if (KxProjectFileCommands::Handles(row.id)) {
        KxProjectFileCommands::Run(row.id, host);
        return true;
    }
    if (KxGeoFileCommands::Handles(row.id)) {
        KxGeoFileCommands::Run(row.id, host);
        return true;
    }
    const QLatin1String name(row.function);
    if (name == QLatin1String("AddSelectedPointsToDtm")) {
        KxDtmPointCommands::AddSelectedPoints(host);
        return true;
    }
    if (name == QLatin1String("RemoveSelectedPointsFromDtm")) {
        KxDtmPointCommands::RemoveSelectedPoints(host);
        return true;
    }
    if (name == QLatin1String("ListDtmSlopes") || name == QLatin1String("ListDtmArea") ||
        name == QLatin1String("ListDtm")) {
        KxCoorBase* project = host.GetProject();
        if (!project->IsValidDtm()) return true;
        host.StartTask(row.id);
        if (name == QLatin1String("ListDtmSlopes")) project->ListDtmSlopes(host.GetFeedback());
        else if (name == QLatin1String("ListDtmArea")) project->ListDtmArea();
        else project->ListDtm(host.GetFeedback());
        host.EndTask(row.id);
        return true;
    }
    if (name == QLatin1String("ListCriticalPoints")) {
        if (host.GetProject()->GetPointCount() < 2) return true;
        host.StartTask(row.id);
        host.GetProject()->ListCriticalPoints(1, 1, 1, 1, host.GetFeedback());
        host.EndTask(row.id);
        return true;
    }
    if (name == QLatin1String("ListEqualNames") || name == QLatin1String("ListEqualPos")) {
        KxCoorBase* project = host.GetProject();
        if (project->GetPointCount() < 2) return true;
        host.StartTask(row.id);
        if (name == QLatin1String("ListEqualNames")) project->ListEqualNames(host.GetFeedback());
        else project->ListEqualPos(host.GetFeedback());
        host.EndTask(row.id);
        return true;
    }
    if (name != QLatin1String("ClearPointSel")) return false;
    if (host.GetProject()->ClearPointSel()) {
        host.ActivateMainView();
        host.Refresh(row.hint, row.hintFlag);
    }
    return true;
}

/// The dialog of the function by its family; call.available false when the family lacks it.
KxTaskDialog* DispatchDialog(const KxTaskFunction& fn, KxTaskCall& call, KxTaskHost& host, bool* missing)
{
    if (fn.family == KxTaskFamily::View) return host.StartViewTask(call);
    if (fn.family == KxTaskFamily::Dialogs) {
        if (KxCoorFacade* family = KxTaskDispatch::GetDialogFamily()) return family->RunTask(call);
        call.available = false;
        return nullptr;
    }
    KxCoorFacade* facade = DispatchFacadeOf(*call.project, fn.part, fn.create);
    // Without a user library the user tasks are not offered at all: nothing to tell.
    if (!facade) {
        *missing = fn.part != KxCoorFacadeKind::User && !KxCoorBase::HasFacadeMaker(fn.part);
        return nullptr;
    }
    if (auto* user = dynamic_cast<KxUser*>(facade)) return user->ExecuteTask(call.taskId, host.GetView());
    return facade->RunTask(call);
}
} // namespace

KxCoorFacade* KxTaskDispatch::SetDialogFamily(KxCoorFacade* family)
{
    KxCoorFacade* previous = g_taskDialogFamily;
    g_taskDialogFamily = family;
    return previous;
}

KxCoorFacade* KxTaskDispatch::GetDialogFamily()
{
    return g_taskDialogFamily;
}

void KxTaskDispatch::TellNotAvailable(KxCoorFacadeKind part, bool dialogs, KxFeedback& feedback)
{
    feedback.Ask(kxtasktext::kModule, 0, kxtasktext::kPicture, 0, kxtasktext::kNotAvailable,
                 DispatchPartName(part, dialogs));
}

int KxTaskDispatch::RunTaskFunction(const char* name, int arg, unsigned commandId, KxTaskHost& host)
{
    const KxTaskFunction* fn = KxTaskFunction::Find(name);
    KxCoorBase* project = host.GetProject();
    if (!fn || !project) return 0;
    const KxProjectFacts facts = host.GetFacts();
    KxTaskContext context{*project, facts, host.GetFeedback(), host, arg};
    const unsigned taskId = fn->taskId ? fn->taskId(context, commandId) : commandId;
    if (DispatchToggled(*fn, taskId, host)) return 0;
    if (fn->before && !fn->before(context)) return 0;
    if (!(fn->flags & KxTaskFunction::kNoClear) && !host.ClearTask()) return 0;
    if (fn->after && !fn->after(context)) return 0;

    KxTaskCall call;
    call.function = QString::fromLatin1(fn->functionFor ? fn->functionFor(arg) : fn->function);
    call.taskId = taskId;
    call.arg = arg;
    call.project = project;
    call.view = host.GetView();
    call.index = fn->flags & KxTaskFunction::kObject3D ? facts.activeObject3D : DispatchIndex(fn->part, facts);
    call.feedback = &host.GetFeedback();
    if (fn->family == KxTaskFamily::Project) {
        DispatchProjectWork(*fn, call, host);
        return 0;
    }
    if (fn->family == KxTaskFamily::None) {
        DispatchWork(*fn, call, host);
        return 0;
    }
    if (fn->flags & KxTaskFunction::kStartFirst) host.StartTask(taskId);
    bool missing = false;
    KxTaskDialog* dialog = DispatchDialog(*fn, call, host, &missing);
    host.SetRunningTask(dialog, dialog && !(fn->flags & KxTaskFunction::kNoTaskId) ? taskId : 0);
    // A start reported before the dialog existed ends when none came, so the task bar is free again.
    if (!dialog && (fn->flags & KxTaskFunction::kStartFirst)) host.EndTask(taskId);
    // A part that exists but offers no dialog for the task lacks that dialog, not itself.
    if (missing || !call.available)
        TellNotAvailable(fn->part, !missing || fn->family != KxTaskFamily::Part, host.GetFeedback());
    if (!dialog && !missing && call.available && fn->noDialog) fn->noDialog(context, call.result);
    return dialog ? 1 : 0;
}

void KxTaskDispatch::RunRow(const KxCommandRow& row, unsigned id, KxTaskHost& host)
{
    KxCoorBase* project = host.GetProject();
    if (!project) return;
    if (row.handler == KxCommandHandler::Task) {
        RunTaskFunction(row.function, row.arg, id, host);
        return;
    }
    if (row.handler == KxCommandHandler::Window) {
        if (DispatchBuiltIn(row, host) || host.RunOperation(row)) return;
        TellNotAvailable(row.part, true, host.GetFeedback());
        return;
    }
    KxCoorFacade* facade =
        DispatchPart(*project, row.part, row.flags & KxCommandRow::kCreate ? 1 : 0, host.GetFeedback());
    if (!facade) return;
    KxTaskCall call;
    call.function = QString::fromLatin1(row.function);
    call.taskId = id;
    call.project = project;
    call.view = host.GetView();
    call.index = project->GetActivePoint();
    call.feedback = &host.GetFeedback();
    const bool bookkeeping = !(row.flags & KxCommandRow::kNoTask);
    if (bookkeeping) host.StartTask(id);
    facade->RunTask(call);
    if (!call.available) TellNotAvailable(row.part, false, host.GetFeedback());
    if (call.available && call.result && row.hint) host.Refresh(row.hint, row.hintFlag);
    if (bookkeeping) host.EndTask(id);
}

bool KxTaskDispatch::CanRun(const KxCommandRow& row, KxTaskHost& host)
{
    return row.handler != KxCommandHandler::Window || DispatchIsBuiltIn(row) || host.HasOperation(row.function);
}

bool KxTaskDispatch::Execute(unsigned id, KxTaskHost& host)
{
    const KxCommandRow* row = KxCommandTable::Find(id);
    if (!row) return false;
    if ((row->flags & KxCommandRow::kLock) && !host.CanEdit()) return true;
    if (row->flags & KxCommandRow::kView) host.ActivateMainView();
    RunRow(*row, id, host);
    return true;
}
