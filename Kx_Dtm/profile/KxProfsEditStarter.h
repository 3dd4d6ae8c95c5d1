#pragma once
// KxProfsEditStarter: how the task function "RunEditDialog" of the profiles reaches the profiles editing dialog.
// The user-interface target installs the starter when it registers its resources; the task table of the profiles
// asks for it, so the computation side names no dialog.

struct KxTaskCall;
class KxTaskDialog;

class KxProfsEditStarter
{
public:
    /// Makes the running task "Profile bearbeiten" of the call's project, with the call's index as the profile to
    /// select (-1: none); null when it cannot start.
    using Starter = KxTaskDialog* (*)(KxTaskCall& call);
    static void SetStarter(Starter starter);
    /// The installed starter, or null.
    static Starter GetStarter();
};
