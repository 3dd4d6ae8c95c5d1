#pragma once
// KxObsUniteStations: unites the selected stations of one name into one (KxObsUnite orients their direction sets
// onto each other) and then, when a tolerance is positive, replaces in every selected station of the name the
// targets of one name that agree within the tolerances by their means (KxObsStation::Merge). The whole change is
// one undo group. With a list writer every name that changed is listed: the tolerances once ("Obs.Unite1", or
// "Obs.Unite1a" without any), the station ("Obs.Unite2"), the orientations of its united set-ups ("Obs.Unite3",
// six set-ups a block) and the targets of each merged station ("Obs.Unite4").

class KxObsData;
class KxObsPoints;
class KxObsUndoLog;
class KxReports;

class KxObsUniteStations
{
public:
    /// Tolerances of the averaging of targets: distances and height differences in metres, directions and zenith
    /// angles in gon; averaging is done only when one of them is positive.
    struct Tolerances
    {
        double distance = -1, direction = -1, height = -1, zenith = -1;
    };

    /// True when anything changed. The store must be sorted (namesakes next to each other). `list` may be null.
    static bool Unite(KxObsData& data, const KxObsPoints* points, const Tolerances& tolerances, KxObsUndoLog* undo,
                      KxReports* list = nullptr);
};
