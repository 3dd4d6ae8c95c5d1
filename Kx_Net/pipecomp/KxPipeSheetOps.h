#pragma once
// KxPipeSheetOps: the small operations of the pipe comparison's sheets that its diagrams share beside the epoch
// comparisons' (KxEpochDiagramOps): the step of a value axis from the largest value to show.
//
// Length units: 0 mm, 1 cm, 2 dm, 3 m, 4 km.

class KxPipeSheetOps
{
public:
    /// The first step of 0.1, 0.2, 0.25, 0.5, 1, 2, 2.5, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000 that is at
    /// least four times the value reduced by its unit (divided by 1, 10, 100, 1000 or 1000000 for units 0 to 4);
    /// 1000 when none is. decimals (may be null) gets the decimals of the step's labels.
    static double GetNiceStep(double value, int unit, int* decimals);
};
