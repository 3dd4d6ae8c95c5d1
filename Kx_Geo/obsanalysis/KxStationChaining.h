#pragma once
// KxStationChaining: the choices of the chaining that positions stations which neither stand on a known point nor
// see two - the known points of a run and the next station to place. Position parts as bits: 3 plan position,
// 4 height, 7 both. A point of the working set counts as known for plan when it has a position (validity 3) and for
// height when it has a height (4).

#include <cstdint>
#include <memory>

class KxObsData;
class KxObsPoints;
class KxPointArray;
struct KxObsStationRecord;

class KxStationChaining
{
public:
    /// The project points named by a station or target whose position shares a bit with `what`, with their
    /// coordinates and their validity reduced to the asked bits. Collected once per run: stations placed in a run
    /// do not become known points of that run.
    static std::unique_ptr<KxPointArray> GetKnownPoints(const KxObsData& store, const KxObsPoints& project,
                                                        unsigned what);
    /// The links of the station for one part: with a working set, for plan the station itself when known plus its
    /// known targets with distance and direction (or a direction alone when the station is known); for height the
    /// station when known plus known targets with a height difference. Without a working set the targets with
    /// distance and direction (plan) or with a height difference (height).
    static int GetLinkedCount(const KxObsStationRecord& station, KxPointArray* working, unsigned what);
    /// The selected station with the most links, ties to the earlier one; it needs 2 plan links (what 3), 1 height
    /// link (what 4), or for other values 2 plan links and 1 height link, compared by the plan count. -1 when none.
    static std::int64_t GetNextStation(const KxObsData& store, KxPointArray* working, unsigned what);
};
