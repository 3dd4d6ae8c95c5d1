// KxRawStation::ProcessAzimuths: the horizontal directions of a station reduced to one direction per target in
// one orientation; the working values and the steps live in KxRawDirectionSets.

#include "tachy/KxRawStation.h"

#include "tachy/KxRawDirectionSets.h"

int KxRawStation::ProcessAzimuths(int list, double start, double range)
{
    if (!Progress(start))
        return 0;
    KxRawDirectionSets sets(*this);
    sets.GatherTargets();
    if (!sets.FindCircles(start, range))
        return 0;
    if (!sets.HasDirections())
        return 1;
    sets.CheckRotations();
    sets.ReduceCircles(list);
    sets.StoreDirections();
    return 1;
}
