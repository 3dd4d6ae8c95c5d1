#pragma once
// KxProfEllingStarter: the entry of the Elling wizard (the project functions "RunEllingDialog", volumes, and
// "RunEllingSurfDialog", surfaces; the call's function names the kind). The user interface installs the starter;
// without it both tasks answer that they are not available.

struct KxTaskCall;
class KxTaskDialog;

class KxProfEllingStarter
{
public:
    using Starter = KxTaskDialog* (*)(KxTaskCall& call);
    static void SetStarter(Starter starter);
    static Starter GetStarter();
};
