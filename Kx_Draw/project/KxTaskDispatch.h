#pragma once
// KxTaskDispatch: runs the project window's commands by their rows (KxCommandTable) against a host window
// (KxTaskHost): the edit check, the main view made active, then the task function, the direct command of a part
// or the window's own operation. A task function checks its preconditions, ends the running task (or, toggling,
// ends its own and stops), asks the family of its dialog to start it and makes the dialog the running task
// under the command's task id.
//
// A task whose part or dialog family is not in this program answers with the message that it is not available
// (kxtasktext::kNotAvailable); it never starts half a task. The dialog families of the project's point,
// polyline and click dialogs are installed as one object (SetDialogFamily); none is installed by default.
//
// UI thread only.

#include "api/KxCoorFacade.h"

class KxFeedback;
class KxTaskHost;
struct KxCommandRow;
struct KxTaskFunction;

class KxTaskDispatch
{
public:
    /// Runs the command; false when no row handles it.
    static bool Execute(unsigned id, KxTaskHost& host);
    /// Runs the task function under the task id of the command with the argument; 1 when a dialog started.
    static int RunTaskFunction(const char* name, int arg, unsigned commandId, KxTaskHost& host);
    /// Whether the row can run here: a window operation needs the dispatch or the window to have it, or to be
    /// one this program knows it lacks (which answers that it is not available; the item of another that is not
    /// built yet stays greyed); every other row can.
    static bool CanRun(const KxCommandRow& row, KxTaskHost& host);
    /// Runs the row's handler after the lock and the activation.
    static void RunRow(const KxCommandRow& row, unsigned id, KxTaskHost& host);

    /// The dialog family of the project's own point, polyline and click dialogs (null: none); the previous one.
    static KxCoorFacade* SetDialogFamily(KxCoorFacade* family);
    static KxCoorFacade* GetDialogFamily();

    /// Tells the user that the task is not available because its part (or dialog family) is missing.
    static void TellNotAvailable(KxCoorFacadeKind part, bool dialogs, KxFeedback& feedback);
};
