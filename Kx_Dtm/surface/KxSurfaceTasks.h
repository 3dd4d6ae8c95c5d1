#pragma once
// KxSurfaceTasks: the starters of the pavement-book task dialogs, which the user interface installs; the profiles'
// task functions start a dialog through them once their precondition holds, and answer that the dialog is not
// available while none is installed. UI thread only.

struct KxTaskCall;
class KxTaskDialog;

class KxSurfaceTasks
{
public:
    using Starter = KxTaskDialog* (*)(KxTaskCall& call);

    /// The pavement-book dialog over all books of the project.
    static void SetEditStarter(Starter starter);
    static Starter GetEditStarter();
};
