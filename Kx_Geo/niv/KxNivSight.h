#pragma once
// NIVSIGHT: one sight of a levelling section as read from the native levelling file or entered in an editor,
// fields in this order. Names are 16-character fields, blank-padded. Lengths in metres, temperature degrees
// Celsius, pressure hectopascal.

#include <QString>
#include <cstdint>

struct NIVSIGHT
{
    /// Sight kinds.
    enum Kind : std::int32_t
    {
        kBack = 25,
        kFore = 26,
        kSide = 27,    ///< side shot: an intermediate sight on a named point
        kProfile = 28, ///< profile point: an intermediate sight given by axis, station and offset
    };
    /// Temperatures not above this and pressures not above kValidPressure are unknown.
    static constexpr double kValidTemperature = -200.0;
    static constexpr double kValidPressure = 0.5;

    QString name;                ///< point name, 16 characters; blanks and "0" only for a change point
    std::int32_t kind = kBack;   ///< 25 back, 26 fore, 27 side shot, 28 profile point
    std::int32_t staff = 0;      ///< staff number (0: the standard staff)
    std::int32_t twoScale = 0;   ///< 1 when the reading belongs to a staff with two scales
    double distance = 0;         ///< sight distance; kind 28: station along the axis
    double reading = 0;          ///< staff reading (left scale of a two-scale staff)
    double reading2 = 0;         ///< reading of the right scale, 0 when none; kind 28: offset from the axis
    double temperature = -999.0; ///< air temperature of the last weather record; -999 unknown
    double pressure = 0;         ///< air pressure of the last weather record; 0 unknown
    QString axis;                ///< kind 28: the axis name, 16 characters; blanks otherwise
    double time = 0;             ///< KxTime day number of the last date record; 0 none
    double distanceSum = 0;      ///< running sum of the section's back and fore sight distances up to this sight
    std::int64_t line = 0;       ///< line of the levelling file (from 1); 0 for a sight entered in an editor
    QString info;                ///< point code and attributes, in the object-type text form

    bool HasTemperature() const { return temperature > kValidTemperature; }
    bool HasPressure() const { return pressure > kValidPressure; }
};
