#pragma once
// KxProfVolumeStarter: the entry of the volume wizard (the project function "RunVolumeDialog", "Pr&ofile >
// &Volumen..."). The user interface installs the starter; without it the task answers that it is not available.

struct KxTaskCall;
class KxTaskDialog;

class KxProfVolumeStarter
{
public:
    using Starter = KxTaskDialog* (*)(KxTaskCall& call);
    static void SetStarter(Starter starter);
    static Starter GetStarter();
};
