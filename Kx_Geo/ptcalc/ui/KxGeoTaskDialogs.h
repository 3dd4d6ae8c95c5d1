#pragma once
// KxGeoTaskDialogs: the task dialogs of the geodetic part by the name of their starter ("RunSectionDialog", ...).
// The user-interface registration of the library installs Run as the facade's dialog family; a name without a
// dialog here is reported as not available.

class KxGeoFacade;
class KxTaskDialog;
struct KxTaskCall;

class KxGeoTaskDialogs
{
public:
    /// The dialog of call.function on call.project, hosted by call.view; null with call.available false when this
    /// family has no such dialog.
    static KxTaskDialog* Run(KxTaskCall& call, KxGeoFacade& geo);
};
