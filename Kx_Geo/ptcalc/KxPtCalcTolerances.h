#pragma once
// KxPtCalcTolerances: the tolerances of the precision level that the point computations compare against, one per
// quantity: positions (east/north), heights and distances in metres, directions in gon. Each is half a unit of the
// quantity's last decimal; the computations take multiples of them.

struct KxPtCalcTolerances
{
    double position = 0.0;
    double height = 0.0;
    double distance = 0.0;
    double direction = 0.0;

    /// The tolerances of the core services' current precision level.
    static KxPtCalcTolerances Core();
};
