#pragma once
// KxTaskHost: what the project window gives the command dispatch (KxTaskDispatch): the project, the feedback for
// questions, the main view's running task (ending it, with the question 11466 when it is visible; storing the
// new one with its task id), the edit check, the task bar bookkeeping, the refresh of the views and the window's
// own operations. The project frame implements it over its main view; tests implement it with a recording one.
//
// UI thread only.

#include "project/KxCoorFileChoice.h"

#include <QString>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxTaskDialog;
struct KxCommandRow;
struct KxProjectFacts;
struct KxTaskCall;
namespace kxw
{
class Wnd;
}

class KxTaskHost
{
public:
    virtual ~KxTaskHost() = default;

    virtual KxCoorBase* GetProject() = 0;
    /// The window that hosts the project's tasks (the main view); null when there is none.
    virtual kxw::Wnd* GetView() = 0;
    /// The projects of every open project window, the own one included.
    virtual std::vector<KxCoorBase*> GetProjects() = 0;
    virtual KxFeedback& GetFeedback() = 0;
    /// The facts of the project, with what the window knows (open projects, the running task).
    virtual KxProjectFacts GetFacts() = 0;
    /// Ends the running task (asking first when its dialog is visible); 1 when no task runs any more.
    virtual int ClearTask() = 0;
    /// 1 while the running task has the id.
    virtual int IsRunningTask(unsigned id) = 0;
    /// Ends the running task without a question.
    virtual void EndTaskDialog() = 0;
    /// The dialog becomes the running task (null: none runs); a dialog gets the task id (0: none).
    virtual void SetRunningTask(KxTaskDialog* dialog, unsigned taskId) = 0;
    /// The edit check: it ends the running task; false for a locked project (which beeps).
    virtual bool CanEdit() = 0;
    virtual void ActivateMainView() = 0;
    /// The task bar: the command runs, the command ended.
    virtual void StartTask(unsigned id) = 0;
    virtual void EndTask(unsigned id) = 0;
    /// Refreshes the views with the hint; flag 1 gives the overview the same hint.
    virtual void Refresh(int hint, int flag) = 0;
    /// Asks for the file of a loader (save false) or saver of the command; empty when the user cancelled.
    virtual QString AskFile(unsigned command, bool save) = 0;
    /// Asks for the point file to load and its type among the point-file types, `type` proposed and then the
    /// chosen one; empty when the user cancelled. By default the file of AskFile, the type as proposed.
    virtual QString AskPointFile(unsigned command, unsigned& type)
    {
        static_cast<void>(type);
        return AskFile(command, false);
    }
    /// Runs the file dialog of a load or save command of points, lines or vertex connections, `choice` holding the
    /// proposed name and type; on OK it holds the chosen path, type and options and the answer is true. By
    /// default the file of AskPointFile (loading points) or AskFile, the type as proposed and no options.
    virtual bool AskCoorFile(unsigned command, bool save, KxCoorFileChoice& choice)
    {
        const QString path = !save && choice.kind == 0 ? AskPointFile(command, choice.type) : AskFile(command, save);
        if (path.isEmpty()) return false;
        choice.path = path;
        return true;
    }
    /// Whether the window has the operation of the name.
    virtual bool HasOperation(const char* name) = 0;
    /// Runs an operation of the window (a modal dialog, zooming, a loader, ...); false when the window has none
    /// of that name.
    virtual bool RunOperation(const KxCommandRow& row) = 0;
    /// Starts an editing task of the view's own starters (points, polylines, alignments, line division and
    /// extension); sets call.available to false when none is installed.
    virtual KxTaskDialog* StartViewTask(KxTaskCall& call) = 0;
};
