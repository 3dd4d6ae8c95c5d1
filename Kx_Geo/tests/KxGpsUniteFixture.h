#pragma once
// The uniting fixture of the GNSS tests: reference point P occupied twice, 1 m apart in X, and Q once, in the order
// Q, P, P. From P the rover A is measured three times - twice within 0.02 m of each other, once 0.2 m off - and B
// once without sigmas; from Q the rover C. The expected means come from numpy (tests/data/gps/unite/oracle.py).

#include "gps/KxGpsData.h"

#include <initializer_list>

namespace kxgpsunitefixture
{
inline KxGpsTarget Baseline(const char* rover, double dx, double dy, double dz, double sigma, double start = 0,
                            double duration = 0, double ratio = 0)
{
    KxGpsTarget t;
    t.name = QString::fromLatin1(rover);
    t.flags = kxGpsVector;
    t.d[0] = dx, t.d[1] = dy, t.d[2] = dz;
    if (sigma > 0) {
        t.flags |= kxGpsSigmas;
        t.s[0] = t.s[1] = t.s[2] = sigma;
    }
    if (start > 0) {
        t.flags |= kxGpsStart | kxGpsDuration;
        t.start = start;
        t.duration = duration;
    }
    if (ratio > 0) {
        t.flags |= kxGpsRatio;
        t.ratio = ratio;
    }
    return t;
}

inline void AddStation(KxGpsData& data, const KxGpsStationRecord& record, std::initializer_list<KxGpsTarget> targets)
{
    KxGpsStation station(data.GetPoints(), record);
    for (const KxGpsTarget& t : targets)
        station.InsertTarget(station.GetTargetCount(), t);
    data.ReplaceStation(-1, std::move(station), -1, false);
}

inline void AddUniteStations(KxGpsData& data)
{
    AddStation(data, {QStringLiteral("Q"), {}, 0, 0, 0, 0}, {Baseline("C", 10, 20, 30, 0.003)});
    AddStation(
        data, {QStringLiteral("P"), {}, 7, 3933923.171, 623072.220, 4965057.766},
        {Baseline("A", 100.000, 200.000, 300.000, 0.002, 27000.25, 0.0625, 12.5), Baseline("B", -50, 20, 10, 0)});
    AddStation(data, {QStringLiteral("P"), {}, 7, 3933924.171, 623072.220, 4965057.766},
               {Baseline("A", 100.010, 200.004, 299.996, 0.004, 27000.20, 0.05, 20.0),
                Baseline("A", 100.200, 200.000, 300.000, 0.002)});
    data.SelectAll(true);
}
} // namespace kxgpsunitefixture
