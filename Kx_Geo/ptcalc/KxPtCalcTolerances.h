#pragma once
// KxPtCalcTolerances: the tolerances of the precision level that the point computations compare against, one per
// quantity: positions (east/north), heights and distances in metres, directions in gon. Each is half a unit of the
// quantity's last decimal; the computations take multiples of them. The dialogs hand the program's (Of); a
// computation that is handed none compares against the standard level's.

class KxCoreServices;

struct KxPtCalcTolerances
{
    double position = 0.0;
    double height = 0.0;
    double distance = 0.0;
    double direction = 0.0;

    /// The tolerances of the current precision level of `core`.
    static KxPtCalcTolerances Of(KxCoreServices& core);
    /// The tolerances of the standard precision level.
    static KxPtCalcTolerances Standard();
};
