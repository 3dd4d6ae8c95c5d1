#pragma once
// The GNSS records as plain values: a reference station and one baseline from it to a rover, with the bits of
// their flags. The baseline file's codec (KxGpsDataFile) reads and writes them; the project's stations
// (gps/KxGpsStation) keep them.

#include <QString>
#include <cmath>
#include <cstdint>

/// Bits of KxGpsTarget::flags and KxGpsStationRecord::flags.
enum KxGpsFlag : std::uint32_t
{
    kxGpsX = 0x1,          ///< dX usable
    kxGpsY = 0x2,          ///< dY usable
    kxGpsZ = 0x4,          ///< dZ usable
    kxGpsVector = 0x7,     ///< a full three-dimensional vector (a station: WGS position known)
    kxGpsRefLine = 0x20,   ///< marks a reference-point line of the 8-file; never stored
    kxGpsSigmas = 0x40,    ///< sX, sY, sZ present
    kxGpsHeights = 0x80,   ///< both antenna heights present
    kxGpsStart = 0x100,    ///< start present
    kxGpsDuration = 0x200, ///< duration present
    kxGpsRatio = 0x400,    ///< ambiguity ratio present
};

/// A reference station as a plain value (the exchange record of KxGpsStation).
struct KxGpsStationRecord
{
    QString name;            ///< reference point name, at most 16 characters
    QString objInfo;         ///< object type and attributes, in the object-type text form
    std::uint32_t flags = 0; ///< 7 when the WGS position is known, else 0
    double x = 0;            ///< WGS 84 geocentric X (m)
    double y = 0;            ///< WGS 84 geocentric Y (m)
    double z = 0;            ///< WGS 84 geocentric Z (m)

    bool operator==(const KxGpsStationRecord&) const = default;
};

/// One baseline from the reference point to a rover. A value whose flag bit is clear is 0 and not used.
struct KxGpsTarget
{
    QString name;                 ///< rover point name, at most 16 characters
    std::int64_t pointIndex = -1; ///< index of the rover's project point, -1 when none
    std::int32_t flags = 0;       ///< KxGpsFlag bits
    double d[3] = {0, 0, 0};      ///< dX, dY, dZ: reference point to rover, WGS 84 geocentric (m)
    double s[3] = {0, 0, 0};      ///< sX, sY, sZ: their standard deviations (m)
    double ratio = 0;             ///< ambiguity ratio of the processing
    double start = 0;             ///< start of the observation (days on the suite's day base, 1.1.1950 = 1.0)
    double duration = 0;          ///< length of the observation (days)
    double heights[2] = {0, 0};   ///< antenna heights on the reference point and on the rover (m)
    QString objInfo;              ///< object type and attributes of the rover point

    /// The vector's length √(dX²+dY²+dZ²) (m).
    double Length() const { return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]); }
    bool operator==(const KxGpsTarget&) const = default;
};
