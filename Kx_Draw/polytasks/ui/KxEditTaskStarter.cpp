// KxEditTaskStarter: the point and polyline editing tasks of the project views.

#include "polytasks/ui/KxEditTaskStarter.h"

#include "clicktools/ui/KxLineAddDialog.h"
#include "clicktools/ui/KxLineDivDialog.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "polytasks/ui/KxEditPolyDialog.h"
#include "project/ui/KxCoorView.h"
#include "project/ui/KxMainView.h"
#include "ptedit/ui/KxEditPointDialog.h"

#include <QCursor>
#include <QWidget>

// Starts the point and line editing tasks of the project view. EditPoint, EditPolyline, DivideLine
// and JoinLine take the same path: ProjectToEdit accepts the view and ends its running task, the
// command checks what it needs, and HandOver makes the new dialog the running task. They return 1
// when a dialog was handed over and 0 when not. Since ProjectToEdit comes first, a 0 from a later
// check can mean that the former task has already ended.
KxCoorBase* KxEditTaskStarter::ProjectToEdit(KxCoorView& view)
{
    // Only the plan view of a project window runs tasks; the overview edits nothing.
    if (!dynamic_cast<KxMainView*>(&view) || !view.GetBase() || !view.ClearTask()) return nullptr;
    return view.GetBase();
}

int KxEditTaskStarter::HandOver(KxCoorView& view, KxTaskDialog* dialog, unsigned taskId)
{
    // The cast is unchecked. It holds because each caller got its project from ProjectToEdit,
    // which returns null for a view that is not a KxMainView.
    static_cast<KxMainView&>(view).SetRunningTask(dialog, taskId);
    return 1;
}

int KxEditTaskStarter::EditPoint(KxCoorView& view, int newPoint, double x, double y, int atPoint, const QPoint*)
{
    KxCoorBase* project = ProjectToEdit(view);
    if (!project) return 0;
    tagPTITEM record;
    std::int64_t index = -1;
    const tagPTITEM* given = nullptr;
    if (!newPoint) {
        index = project->GetActivePoint();
        if (index < 0 || !project->GetPointArray()->GetPoint(index, &record)) return 0;
        given = &record;
    } else if (atPoint) {
        // A record that carries only the clicked position.
        record.x = x;
        record.y = y;
        given = &record;
    }
    // A new point without a position passes null and index -1, one at a click passes the record
    // with -1, and an existing point passes its record and index.
    return HandOver(view, new KxEditPointDialog(&view, project, given, index), kEditPointTask);
}

void KxEditTaskStarter::ActivateNearestVertex(KxCoorView& view, KxCoorBase& project, double x, double y, int atPoint)
{
    // Without atPoint the given x and y are overwritten by the cursor position. That needs a
    // widget and a scale; if either is missing, the active point stays as it was.
    if (!atPoint) {
        QWidget* widget = view.GetWidget();
        if (!widget || !view.HasScale()) return;
        view.ClientToUtm(widget->mapFromGlobal(QCursor::pos()), &x, &y);
    }
    std::int64_t entry = -1;
    // The active line is used without a null check, so call this only after testing it, as
    // EditPolyline does.
    const std::int64_t vertex = project.GetActiveLine()->GetNearestVertex(x, y, &entry);
    if (vertex >= 0) project.ActivatePoint(vertex);
}

int KxEditTaskStarter::EditPolyline(KxCoorView& view, int newLine, double x, double y, int atPoint)
{
    KxCoorBase* project = ProjectToEdit(view);
    if (!project) return 0;
    KxCoorLine* line = nullptr;
    if (!newLine) {
        line = project->GetActiveLine();
        if (!line) return 0;
        // The list of the dialog opens on the vertex nearest to the click.
        ActivateNearestVertex(view, *project, x, y, atPoint);
    }
    return HandOver(view, new KxEditPolyDialog(&view, project, line), newLine ? kNewLineTask : kEditLineTask);
}

int KxEditTaskStarter::EditAxis(KxCoorView&, int)
{
    return 0;
}

int KxEditTaskStarter::DivideLine(KxCoorView& view)
{
    KxCoorBase* project = ProjectToEdit(view);
    // A null project gives a null line, so the one test below covers both.
    KxCoorLine* line = project ? project->GetActiveLine() : nullptr;
    if (!line) return 0;
    return HandOver(view, new KxLineDivDialog(&view, project, line), kDivideLineTask);
}

int KxEditTaskStarter::JoinLine(KxCoorView& view)
{
    KxCoorBase* project = ProjectToEdit(view);
    KxCoorLine* line = project ? project->GetActiveLine() : nullptr;
    if (!line || project->GetLineCount(0) < 2) return 0;
    return HandOver(view, new KxLineAddDialog(&view, project, line), kJoinLineTask);
}

int KxEditTaskStarter::Offers(unsigned command) const
{
    return command == kEditLineTask || command == kNewLineTask || command == kEditPointTask ||
                   command == kDivideLineTask || command == kJoinLineTask
               ? 1
               : 0;
}

void KxDrawInstallEditTaskStarter()
{
    // The static object lives until the program ends, so the installed pointer stays valid.
    static KxEditTaskStarter starter;
    KxCoorTaskStarter::Install(&starter);
}
