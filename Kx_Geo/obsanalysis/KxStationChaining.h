#pragma once
// KxStationChaining: the choices of the chaining that positions stations which neither stand on a known point nor
// see two - the known points of a run and the next station to place. Position parts as bits: 3 plan position,
// 4 height, 7 both. A point of the working set counts as known for plan when it has a position (validity 3) and for
// height when it has a height (4).
//
// The chaining (Reposition) works on a list of stations parallel to the store's and keeps its own selection, so
// the user's selection of stations stays as it was; every station is placed at most once per run. A station is
// transformed onto its working set with a free scale and without review (drawing asks no questions). When
// stations are chained to the local system of a station that sees no known points, each chained station's points
// that the local system lacks are added to it, so that the system reaches the known points seen from any of its
// stations before it is fitted onto them. The plan positioning takes the GNSS data of the project along: their
// stations are positioned and the approximate points of stations and rovers join the known points where the
// project holds no point of that name.

#include "ctrltrans/KxCtrlTolerances.h"
#include "obsmodel/KxObsStation.h"

#include <QList>
#include <cstdint>
#include <memory>

class KxGpsData;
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
    /// The same among the stations whose entry of `selected` is true.
    static std::int64_t GetNextStation(const KxObsData& store, const QList<bool>& selected, KxPointArray* working,
                                       unsigned what);

    /// The stations of the store in list order, bound to the project's points (`points` may be null).
    static QList<KxObsStation> Stations(const KxObsData& store, const KxObsPoints* points);
    /// Positions the stations (parallel to the store's list) for `what` (3 plan, 4 height, 7 both): each places
    /// itself where it can; when one cannot, the known points are collected once and passes run while a pass
    /// placed something - stations chained onto the known points take their fit as their position; then the
    /// station seeing most of its own targets starts a local system, further stations are chained to it, and the
    /// system fitted onto the known points places all of them. With the plan bits the GNSS data (when given)
    /// position their stations and add their approximate points to the known points. The number of stations
    /// placed by chaining.
    static int Reposition(QList<KxObsStation>& stations, const KxObsData& store, const KxObsPoints& points,
                          unsigned what, KxGpsData* gps = nullptr,
                          const KxCtrlTolerances& tolerances = KxCtrlTolerances::Standard());
    /// Stations() positioned for plan, then for height; without points only as each places itself. The local
    /// systems' fits compare against `tolerances` (the program's precision level, handed by the facade).
    static QList<KxObsStation> PlacedStations(const KxObsData& store, const KxObsPoints* points,
                                              KxGpsData* gps = nullptr,
                                              const KxCtrlTolerances& tolerances = KxCtrlTolerances::Standard());
};
