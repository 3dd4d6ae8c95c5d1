#pragma once
// KxObsUniteStations: unites the selected stations of one name into one (KxObsUnite orients their direction sets
// onto each other) and then, when a tolerance is positive, replaces in every selected station the targets of one
// name that agree within the tolerances by their means (KxObsStation::Merge). The whole change is one undo group.

class KxObsData;
class KxObsPoints;
class KxObsUndoLog;

class KxObsUniteStations
{
public:
    /// Tolerances of the averaging of targets: distances and height differences in metres, directions and zenith
    /// angles in gon; averaging is done only when one of them is positive.
    struct Tolerances
    {
        double distance = -1, direction = -1, height = -1, zenith = -1;
    };

    /// True when anything changed. The store must be sorted (namesakes next to each other).
    static bool Unite(KxObsData& data, const KxObsPoints* points, const Tolerances& tolerances, KxObsUndoLog* undo);
};
