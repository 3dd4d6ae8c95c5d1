#pragma once
// Test helper of the network tests in a real project: a station whose distances and directions are computed exactly
// from the given points (direction 0 to the first target), 3 mm and 0.5 mgon standard errors.

#include "obs/KxObsStationRecord.h"
#include "obs/KxObsTarget.h"

#include <cmath>
#include <initializer_list>
#include <span>

struct KxNetTestPoint
{
    const char16_t* name;
    double east;
    double north;
};

inline KxObsStationRecord KxNetTestStation(std::span<const KxNetTestPoint> points, std::size_t station,
                                           std::initializer_list<std::size_t> targets)
{
    KxObsStationRecord record{QString::fromUtf16(points[station].name), QString(), {}};
    double first = -1;
    for (const std::size_t t : targets) {
        const double de = points[t].east - points[station].east;
        const double dn = points[t].north - points[station].north;
        double bearing = std::atan2(de, dn) * 200.0 / M_PI;
        if (bearing < 0) bearing += 400;
        if (first < 0) first = bearing;
        KxObsTarget target;
        target.name = QString::fromUtf16(points[t].name);
        target.flags = kxObsDistance | kxObsDirection;
        target.e = std::hypot(de, dn);
        target.hz = std::fmod(bearing - first + 400, 400);
        target.sigmaE = 0.003;
        target.sigmaHz = 0.0005;
        record.targets.append(target);
    }
    return record;
}
