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
    /// The tasks: the book dialog over all books, set-out of one lane and of all lanes, the height check, the
    /// elevations and the profiles from a book, and the book from cross sections.
    enum Task : int
    {
        kEdit = 0,
        kSetout = 1,
        kSetoutAll = 2,
        kCheck = 3,
        kLevel = 4,
        kProfiles = 5,
        kFromSections = 6,
        kTaskCount = 7,
    };

    static void SetStarter(Task task, Starter starter);
    static Starter GetStarter(Task task);
    /// GetStarter as a function without arguments, for the profiles' table of tasks.
    template <Task T>
    static Starter StarterOf()
    {
        return GetStarter(T);
    }
};
