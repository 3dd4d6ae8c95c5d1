#pragma once
// KxObsLevelLoad: puts the stations made from the parts of levelling data into the observation store. The new
// stations are first checked among themselves (the held stations set aside), then added after the held ones with
// the identity check, so that levelling loaded twice adds nothing and names every refused station in the error
// file. Afterwards only the levelled stations (every target a levelled distance and height difference) are
// selected, and when any station was refused the user is told to read the error file (21295).
//
// Not part of it: making the stations from the levelling data, the reduction and check of the new stations and
// their positioning.

#include <QList>

class KxFeedback;
class KxObsData;
struct KxObsStationRecord;

class KxObsLevelLoad
{
public:
    /// 1 when the parts were processed (also when none was added), 0 when there are none.
    static int AddLevelStations(KxObsData& store, const QList<KxObsStationRecord>& parts, KxFeedback& feedback);
};
