#pragma once
// KxCtrlTolerances: the tolerances the control-point fits compare against (m): positions (east/north), heights and
// distances, each half a unit of the quantity's last decimal at a precision level. The dialogs hand the program's
// (Of); a fit that is handed none compares against the standard level's.

class KxCoreServices;

struct KxCtrlTolerances
{
    double position = 0.0;
    double height = 0.0;
    double distance = 0.0;

    /// The tolerances of the current precision level of `core`.
    static KxCtrlTolerances Of(KxCoreServices& core);
    /// The tolerances of the standard precision level.
    static KxCtrlTolerances Standard();
};
