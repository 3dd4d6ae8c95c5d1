// KxCoorFrameTaskHost: the project window's side of the command dispatch.

#include "project/ui/KxCoorFrameTaskHost.h"

#include "api/KxTaskCall.h"
#include "api/ui/KxTaskDialog.h"
#include "coorbase/KxCoorBase.h"
#include "coorfiles/ui/KxCoorFileChooser.h"
#include "data/KxOverFrameLink.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxIds.h"
#include "project/KxCommandTable.h"
#include "project/KxProjectFacts.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxCoorTaskStarter.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxPrjViewSettingsDialog.h"
#include "project/ui/KxProjectOverlayDialog.h"
#include "ptcompare/ui/KxChangedPtDialog.h"
#include "utilities/KxFeedback.h"

#include <cstring>

namespace
{
/// The commands "Laden > WGS..." and "Speichern > WGS..."; their neighbours "Lokal..." load and save in the
/// coordinates of the local ellipsoid.
constexpr unsigned kWgsLoadCommand = 34043;
constexpr unsigned kWgsSaveCommand = 34083;
/// The definition sheet of "&Koordinatensystem...": all its pages, opened on the definition.
constexpr unsigned kFrameDatumPages = 15;
constexpr unsigned kFrameDatumFirstPage = 1;
} // namespace

KxCoorBase* KxCoorFrameTaskHost::GetProject()
{
    return m_frame.GetMainView() ? m_frame.GetBase() : nullptr;
}

kxw::Wnd* KxCoorFrameTaskHost::GetView()
{
    return m_frame.GetMainView();
}

std::vector<KxCoorBase*> KxCoorFrameTaskHost::GetProjects()
{
    std::vector<KxCoorBase*> projects;
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    for (int i = 0; app && i < app->GetCoorDocCount(); ++i)
        if (KxCoorDoc* doc = app->GetCoorDoc(i)) projects.push_back(doc->GetBase());
    if (projects.empty() && m_frame.GetBase()) projects.push_back(m_frame.GetBase());
    return projects;
}

KxFeedback& KxCoorFrameTaskHost::GetFeedback()
{
    return m_frame.GetMainView() ? m_frame.GetMainView()->GetTaskFeedback() : KxFeedback::Default();
}

KxProjectFacts KxCoorFrameTaskHost::GetFacts()
{
    KxProjectFacts facts = KxProjectFacts::Of(m_frame.GetBase());
    const std::vector<KxCoorBase*> projects = GetProjects();
    facts.projectCount = int(projects.size());
    for (KxCoorBase* project : projects)
        facts.dtmProjectCount += KxProjectFacts::Of(project).validDtm ? 1 : 0;
    const KxMainView* view = m_frame.GetMainView();
    const KxTaskDialog* task = view ? view->GetTaskDialog() : nullptr;
    facts.runningTask = task ? task->GetTaskID() : 0;
    return facts;
}

int KxCoorFrameTaskHost::ClearTask()
{
    return m_frame.GetMainView() ? m_frame.GetMainView()->ClearTask() : 0;
}

int KxCoorFrameTaskHost::IsRunningTask(unsigned id)
{
    return m_frame.GetMainView() ? m_frame.GetMainView()->IsRunningTask(id) : 0;
}

void KxCoorFrameTaskHost::EndTaskDialog()
{
    if (m_frame.GetMainView()) m_frame.GetMainView()->EndTaskDialog(1);
}

void KxCoorFrameTaskHost::SetRunningTask(KxTaskDialog* dialog, unsigned taskId)
{
    if (m_frame.GetMainView()) m_frame.GetMainView()->SetRunningTask(dialog, taskId);
}

bool KxCoorFrameTaskHost::CanEdit()
{
    return m_frame.CanEdit();
}

void KxCoorFrameTaskHost::ActivateMainView()
{
    m_frame.ActivateMainView();
}

void KxCoorFrameTaskHost::StartTask(unsigned id)
{
    if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->StartTask(id);
}

void KxCoorFrameTaskHost::EndTask(unsigned id)
{
    if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->CloseTask(id);
}

void KxCoorFrameTaskHost::Refresh(int hint, int flag)
{
    m_frame.RefreshMainView(hint, flag);
}

QString KxCoorFrameTaskHost::AskFile(unsigned, bool save)
{
    const unsigned flags = save ? KxFileDialog::kOverwritePrompt : KxFileDialog::kFileMustExist;
    KxFileDialog dialog(save ? 0 : 1, QString(), QString(), flags, QString(), &m_frame);
    return dialog.DoModal() == 1 ? dialog.GetPathName() : QString();
}

bool KxCoorFrameTaskHost::AskCoorFile(unsigned, bool save, KxCoorFileChoice& choice)
{
    KxCoorBase* project = GetProject();
    if (!project) return false;
    return KxCoorFileChooser::Ask(save, choice, *project, GetFeedback(), &m_frame);
}

bool KxCoorFrameTaskHost::HasOperation(const char* name)
{
    if (HasPointOperation(name)) return true;
    static const char* const operations[] = {
        "DeleteSelected",     "SelectAllVisiblePoints", "Undo",           "Redo",
        "SetPanDirect",       "ToggleShowLL",           "ShowProfile",    "PurgeEqualNames",
        "Trans2Point",        "LoadWgsCorFile",         "SaveWgsCorFile", "DeleteAxis",
        "DeleteAxisGradient", "EditAxisGradient",       "ReverseAxis",    "ListPoints",
        "ManageBackScene",    "ComparePoints",          "SetDatum",       "KxChangedPtDialog",
        "KxPrjViewSettingsDialog", "OverlayProjects"};
    for (const char* operation : operations)
        if (std::strcmp(operation, name) == 0) return true;
    return false;
}

int KxCoorFrameTaskHost::RunAxisOperation(KxCoorBase& project, const QByteArray& name)
{
    if (name == "DeleteAxis") return project.DeleteAxis(1);
    if (name == "DeleteAxisGradient") return project.DeleteAxisGradient();
    if (name == "EditAxisGradient") return project.EditAxisGradient();
    return project.ReverseAxis(1);
}

bool KxCoorFrameTaskHost::RunOperation(const KxCommandRow& row)
{
    // Zooming, printing and the overview's fixed mode are in the window's message map, which comes first; here
    // are the main view's operations on the project. Every other operation is not in this program yet.
    KxMainView* view = m_frame.GetMainView();
    KxCoorBase* project = m_frame.GetBase();
    if (!view || !project) return false;
    if (!HasOperation(row.function)) return false;
    const QByteArray name(row.function);
    if (RunPointOperation(row, *view, *project)) return true;
    if (name == "DeleteSelected") {
        view->DeleteSelected(GetFeedback());
    } else if (name == "SelectAllVisiblePoints") {
        view->SelectAllVisiblePoints();
    } else if (name == "Undo") {
        view->Undo();
    } else if (name == "Redo") {
        view->Redo();
    } else if (name == "SetPanDirect") {
        view->SetPanDirect();
    } else if (name == "ToggleShowLL") {
        if (KxProjectFacts::Of(project).validDatum) project->SetShowLL(!project->GetShowLL());
    } else if (name == "PurgeEqualNames") {
        // The purge refreshes the views itself.
        StartTask(row.id);
        project->PurgeEqualNames(1, GetFeedback());
        EndTask(row.id);
    } else if (name == "LoadWgsCorFile" || name == "SaveWgsCorFile") {
        // The local command of each pair has the lower id; the other one means WGS coordinates.
        const int wgs = row.id == kWgsLoadCommand || row.id == kWgsSaveCommand ? 1 : 0;
        StartTask(row.id);
        if (name == "LoadWgsCorFile" ? project->LoadWgsCorFile(wgs, GetFeedback())
                                     : project->SaveWgsCorFile(wgs, GetFeedback()))
            Refresh(row.hint, row.hintFlag);
        EndTask(row.id);
    } else if (name == "DeleteAxis" || name == "DeleteAxisGradient" || name == "EditAxisGradient" ||
               name == "ReverseAxis") {
        if (RunAxisOperation(*project, name)) Refresh(row.hint, row.hintFlag);
    } else if (name == "ListPoints") {
        // The list dialog offers the selected points only itself.
        StartTask(row.id);
        project->ListPoints(0, 1);
        EndTask(row.id);
    } else if (name == "ManageBackScene") {
        if (project->IsEmpty()) return true;
        StartTask(row.id);
        if (project->ManageBackScene()) Refresh(row.hint, row.hintFlag);
        EndTask(row.id);
    } else if (name == "ComparePoints") {
        // The comparison announces its task itself; new names refresh the points, anything else the view.
        const int renamed = project->ComparePoints(1, GetFeedback());
        ActivateMainView();
        Refresh(renamed ? 6 : 4, 0);
    } else if (name == "KxChangedPtDialog") {
        // The list of changed points needs unique names in the project; a selection it made redraws the view.
        if (!project->NeedUniquePointNames(GetFeedback())) return true;
        StartTask(row.id);
        KxChangedPtDialog dialog(*project, &m_frame);
        if (dialog.DoModal() == IDOK) Refresh(4, 0);
        EndTask(row.id);
    } else if (name == "SetDatum") {
        // The definition sheet of the project's reference system; a defined system redraws the views.
        StartTask(row.id);
        if (project->QueryDatum(QString(), nullptr, kFrameDatumPages, kFrameDatumFirstPage, GetFeedback()))
            Refresh(4, 0);
        EndTask(row.id);
    } else if (name == "KxPrjViewSettingsDialog") {
        // The options hold for every project view; the dialog updates all documents itself.
        StartTask(row.id);
        KxPrjViewSettingsDialog dialog(&m_frame);
        if (dialog.DoModal() == IDOK) Refresh(4, 0);
        EndTask(row.id);
    } else if (name == "OverlayProjects") {
        // The overlays belong to the project's document; the main view draws them under the project.
        auto* doc = dynamic_cast<KxCoorDoc*>(m_frame.GetDocument());
        if (!doc) return true;
        KxProjectOverlayDialog dialog(doc, &m_frame);
        if (dialog.DoModal() == IDOK) Refresh(4, 0);
    } else if (name == "Trans2Point") {
        StartTask(row.id);
        if (project->Trans2Point(GetFeedback())) Refresh(row.hint, row.hintFlag);
        EndTask(row.id);
    } else {
        StartTask(row.id);
        view->ShowProfile();
        EndTask(row.id);
    }
    return true;
}

KxTaskDialog* KxCoorFrameTaskHost::StartViewTask(KxTaskCall& call)
{
    KxMainView* view = m_frame.GetMainView();
    KxCoorTaskStarter* starter = KxCoorTaskStarter::Get();
    if (!view || !starter || !starter->Offers(call.taskId)) {
        call.available = false;
        return nullptr;
    }
    const QByteArray name = call.function.toLatin1();
    int started = 0;
    if (name == "EditPoint")
        started = starter->EditPoint(*view, call.arg, 0.0, 0.0, 0, nullptr);
    else if (name == "EditPolyline")
        started = starter->EditPolyline(*view, call.arg, 0.0, 0.0, 0);
    else if (name == "DivideLine")
        started = starter->DivideLine(*view);
    else if (name == "JoinLine")
        started = starter->JoinLine(*view);
    else
        call.available = false;
    // The starter hands its dialog to the view, which then owns it as its running task.
    return started ? view->GetTaskDialog() : nullptr;
}
