#pragma once
// KxNivSelectDialog: answers KxNivSelectDecision from the user interface with the levelling file dialog and the
// preparation of the chosen file (KxNivPrepareDialog): device files run through their sheet and converter into the
// native levelling file, whose name becomes the answer.

class KxNivSelectDecision;

class KxNivSelectDialog
{
public:
    /// True when a native levelling file was prepared (the decision is then accepted).
    static bool Ask(KxNivSelectDecision& decision);
};
