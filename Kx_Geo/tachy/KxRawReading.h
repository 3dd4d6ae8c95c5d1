#pragma once
// KxRawReading: one observation line of the native raw Z-file as a raw station keeps it, and KxRawParams, the
// fifteen reduction parameters of a station. Heights and eccentricities in millimetres (99999 = not given),
// distances in metres, angles in gon, times as KxTime day numbers (0 = none), temperature in degrees Celsius
// (-999 = none), pressure in hPa (0 = none).

#include "objects/KxObjectType.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxNumbers.h"

#include <QString>
#include <array>
#include <cmath>
#include <cstdint>

struct KxRawReading
{
    /// Kinds of observation (tens digit of the code).
    enum Kind : int {
        kSubtenseDistance = 1, ///< horizontal distance made from a subtense bar (in the file: heights only)
        kSlopeFull = 2,        ///< slope distance, direction, zenith angle
        kSlope = 3,            ///< slope distance
        kZenith = 4,           ///< zenith angle
        kHorizontalFull = 5,   ///< horizontal distance, direction, height difference
        kHorizontal = 6,       ///< horizontal distance
        kHeight = 7,           ///< height difference
        kDirection = 8,        ///< direction (85: a control direction)
        kSubtenseBar = 9,      ///< direction to a subtense bar mark
    };
    static constexpr int kControlDirection = 85;

    QString name;          ///< 16 name characters (right-aligned) and the set character: 17 characters
    uint32_t code = 0;     ///< record code: kind * 10 + eccentric position (1 front, 2 left, 3 behind, 4 right)
    int prism = 0;         ///< prism number 0-99
    int instr = 0;         ///< instrument number of the set-up
    int setup = 0;         ///< set-up of the station (from 1) the reading belongs to
    double th = kxtachy::kNotGiven;  ///< target height (mm)
    double ecc = 0;        ///< eccentricity of the target (mm)
    double dist = 0;       ///< slope distance (kinds 2, 3) or horizontal distance (1, 5, 6), m
    double hz = 0;         ///< horizontal direction (gon)
    double v = 0;          ///< zenith angle (gon; kinds 2, 4) or height difference (m; kinds 5, 7)
    double time = 0;       ///< measuring time (KxTime day number), 0 = none
    double temp = kxtachy::kNoTemperature; ///< degrees Celsius
    double press = kxtachy::kNoPressure;   ///< hPa
    double ih = kxtachy::kNotGiven;  ///< instrument height (mm)
    double k = 0;          ///< refraction coefficient at `time`
    double sdist = 0;      ///< a-priori sigma of `dist` (m)
    double shz = 0;        ///< a-priori sigma of `hz` (gon)
    double sv = 0;         ///< a-priori sigma of `v` (gon, or m for height differences)
    int64_t line = 0;      ///< line of the reading in the Z-file
    tag_LINEINFO lineinfo; ///< object type, attributes and line code of the target

    int Kind() const { return static_cast<int>(code / 10); }
    int Eccentric() const { return static_cast<int>(code % 10); }
    QString Name16() const { return name.left(16); }
    QChar SetChar() const { return name.size() > 16 ? name.at(16) : QChar(u'0'); }
    bool IsDirection() const { return Kind() == kSlopeFull || Kind() == kHorizontalFull || Kind() == kDirection; }
};

/// The reduction parameters of a station, by index (units in the comments).
struct KxRawParams
{
    enum Index : int {
        kEarthRadius = 0,      ///< m (0: the default earth radius)
        kTolDirection = 1,     ///< warning tolerance of directions (gon)
        kTolDistance = 2,      ///< warning tolerance of distances (m)
        kTolHeight = 3,        ///< warning tolerance of height differences (m)
        kTolAngle100 = 7,      ///< angular tolerance at 100 m (gon)
        kTolAngleDist = 8,     ///< its distance-dependent term (gon)
        kTolEqualDist = 9,     ///< distance equality (m)
        kTolEqualZenith = 10,  ///< zenith equality (gon)
        kNewTargetFaceI = 11,  ///< a direction to a new target: 0 continues the face, 1 is face I
        kTolSubtense = 12,     ///< equal directions with the subtense bar (gon)
        kRename = 13,          ///< rename targets to avoid a circle shift
        kAzNull = 14,          ///< reduce the directions to zero
    };
    std::array<double, 15> value = {0, 0.005, 0.05, 0.1, 0, 0, 0, 0.03, 0.01, 0.04, 0.1, 0, 0.005, 0, 0};

    double operator[](int i) const { return value.at(i); }
    double& operator[](int i) { return value.at(i); }
    /// The angular tolerance of a target at distance D (m): p7 + p8 * 100 / D.
    double AngularTolerance(double distance) const { return value[7] + value[8] * 100 / distance; }
};

namespace kxtachy
{
/// Moves `value` by whole periods next to `target`; true when it then lies within `tolerance` of it.
inline bool Fits(double target, double& value, double period, double tolerance)
{
    return AdaptCyclically(target, &value, period, tolerance) == 0;
}

/// An angle brought into [0, 400) gon.
inline double Into400(double value)
{
    const double v = std::fmod(value, 400.0);
    return v < 0 ? v + 400 : v;
}
} // namespace kxtachy
