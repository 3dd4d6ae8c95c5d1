// KxOverFrameCrossHost: the main frame's side of its tasks over several projects.

#include "project/ui/KxOverFrameCrossHost.h"

#include "app/ui/KxSelectDialog.h"
#include "framework/ui/KxMDIChildWnd.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverFrame.h"
#include "api/ui/KxTaskDialog.h"
#include "utilities/KxFeedback.h"

// Carries out what a task over several projects asks of the main frame, by finding the window that
// shows the given project and passing the call to its main view. The window is searched anew on
// each call and no view is stored, so a project whose window has closed is simply not found. Calls
// for such a project do nothing or return a fixed value.
KxMainView* KxOverFrameCrossHost::ViewOf(const KxCoorBase& project) const
{
    for (KxCoorFrame* frame : m_frame.GetProjectFrames())
        if (frame->GetBase() == &project) return frame->GetMainView();
    return nullptr;
}

KxCoorBase* KxOverFrameCrossHost::GetActiveProject()
{
    // Null as well when the active child is another kind of window or its main view does not
    // exist.
    auto* frame = dynamic_cast<KxCoorFrame*>(m_frame.GetActiveChild());
    return frame && frame->GetMainView() ? frame->GetBase() : nullptr;
}

std::vector<KxCoorBase*> KxOverFrameCrossHost::GetProjects()
{
    std::vector<KxCoorBase*> projects;
    for (KxCoorFrame* frame : m_frame.GetProjectFrames())
        if (frame->GetBase()) projects.push_back(frame->GetBase());
    return projects;
}

KxFeedback& KxOverFrameCrossHost::GetFeedback()
{
    const KxCoorBase* active = GetActiveProject();
    const KxMainView* view = active ? ViewOf(*active) : nullptr;
    return view ? view->GetTaskFeedback() : KxFeedback::Default();
}

int KxOverFrameCrossHost::ChooseProject(const QStringList& names, const QString& question)
{
    KxSelectDialog dialog(QStringLiteral("Wahl des Projektes"), &m_frame);
    dialog.SetListTitle(QStringLiteral("Name des Projektes"));
    dialog.SetInfoText(question);
    dialog.ShowButtonBar();
    for (const QString& name : names)
        dialog.AddItem(name);
    // The index follows the order of names, in which the items were added; -1 means no choice.
    return dialog.DoModal() == 1 ? dialog.GetSelIndex() : -1;
}

void* KxOverFrameCrossHost::GetOwner()
{
    // KxOverFrame has two base classes, so the cast fixes which part the untyped pointer
    // addresses. A receiver has to cast it back to kxw::Wnd*.
    return static_cast<kxw::Wnd*>(&m_frame);
}

int KxOverFrameCrossHost::ClearTask(KxCoorBase& project)
{
    KxMainView* view = ViewOf(project);
    return view ? view->ClearTask() : 1;
}

void KxOverFrameCrossHost::SetTaskDialog(KxCoorBase& project, KxTaskDialog* dialog, unsigned taskId)
{
    if (KxMainView* view = ViewOf(project)) view->SetRunningTask(dialog, taskId);
}

void KxOverFrameCrossHost::EndTaskDialog(KxCoorBase& project)
{
    if (KxMainView* view = ViewOf(project)) view->TaskDialogEnded();
}

bool KxOverFrameCrossHost::RunsTaskDialog(KxCoorBase& project, const KxTaskDialog* dialog)
{
    const KxMainView* view = ViewOf(project);
    // The test for a null dialog keeps a view without a running task from matching a null
    // argument.
    return view && dialog && view->GetTaskDialog() == dialog;
}

void KxOverFrameCrossHost::PrepareTaskDraw(KxCoorBase& project, int mode)
{
    if (KxMainView* view = ViewOf(project)) view->PrepareTaskDraw(mode, nullptr);
}

void KxOverFrameCrossHost::CatchPoint(KxCoorBase& project, const QString& name)
{
    KxMainView* view = ViewOf(project);
    if (KxTaskDialog* dialog = view ? view->GetTaskDialog() : nullptr) dialog->CatchPoint(name);
}
