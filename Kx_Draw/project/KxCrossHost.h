#pragma once
// KxCrossHost: what the main frame gives its tasks over several projects (KxCrossTasks): the open projects and the
// active one, the feedback, the choice among projects, the window that owns the tasks' dialogs, and the main view
// of each open project (ending its running task, taking over a dialog, repainting, handing a point name to its
// dialog). The main frame implements it over its project windows; tests implement it with a recording one.
//
// A project is named by its database; the host finds the project window that shows it. UI thread only.

#include <QString>
#include <QStringList>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxTaskDialog;

class KxCrossHost
{
public:
    virtual ~KxCrossHost() = default;

    /// The project of the active project window; null when none is active.
    virtual KxCoorBase* GetActiveProject() = 0;
    /// The projects of every open project window, in the order of the windows.
    virtual std::vector<KxCoorBase*> GetProjects() = 0;
    virtual KxFeedback& GetFeedback() = 0;
    /// The user chooses among the names (the question as information): the index, -1 when cancelled.
    virtual int ChooseProject(const QStringList& names, const QString& question) = 0;
    /// The window that owns the dialogs started here (it receives their redraw requests and their end); opaque.
    virtual void* GetOwner() = 0;

    /// The project's main view ends its running task (asking first when it is visible); 1 when none runs any more.
    virtual int ClearTask(KxCoorBase& project) = 0;
    /// The dialog becomes the running task of the project's main view under the task id; the view owns it.
    virtual void SetTaskDialog(KxCoorBase& project, KxTaskDialog* dialog, unsigned taskId) = 0;
    /// The project's main view forgets its running task and refreshes; its dialog is deleted once it is off the
    /// stack.
    virtual void EndTaskDialog(KxCoorBase& project) = 0;
    /// Whether the project's main view still runs the dialog.
    virtual bool RunsTaskDialog(KxCoorBase& project, const KxTaskDialog* dialog) = 0;
    /// A redraw request of the running task (mode 0 preview, 1 whole plan, 2 plan and point list) for the view.
    virtual void PrepareTaskDraw(KxCoorBase& project, int mode) = 0;
    /// Hands the point name to the running task of the project's main view.
    virtual void CatchPoint(KxCoorBase& project, const QString& name) = 0;
};
