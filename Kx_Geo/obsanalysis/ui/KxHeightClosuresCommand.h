#pragma once
// KxHeightClosuresCommand: the command that lists the closures of the height differences - it asks for the
// options in the loops dialog (KxObsLoopsDialog), writes the closure list (KxHeightClosuresList) into the
// program's list and shows it, or says that nothing was done. With the normal-height switch the reduction takes the
// parameters its dialog stored (KxOrthoStoredParams) and the gravity attribute the dialog would select on opening
// (the stored name, else the older version's place in the attribute list).

class KxGeoFacade;

namespace kxw
{
class Wnd;
}

class KxHeightClosuresCommand
{
public:
    /// 1 when a loop was listed; 0 without stations, on Cancel and when no loop was found.
    static int Run(KxGeoFacade& geo, kxw::Wnd* parent);
};
