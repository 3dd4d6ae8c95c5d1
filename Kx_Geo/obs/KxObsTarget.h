#pragma once
// KxObsTarget: one target of an observation station as a plain value - what was measured from the station to
// one point (horizontal distance, direction, height difference or zenith angle), with standard deviations and
// instrument and target heights. Units: metres and gon; x east, y north. The flags say which values are present.

#include <QString>
#include <QTypeInfo>
#include <cstdint>

/// Bits of KxObsTarget::flags. Their numeric values are those of the observation file.
enum KxObsFlag : uint32_t
{
    kxObsDistance = 0x1,  ///< horizontal distance E present
    kxObsDirection = 0x2, ///< horizontal direction Hz present
    kxObsHeight = 0x4,    ///< height difference dH present
    kxObsZenith = 0x8,    ///< the third value is a zenith angle (gon) in place of a height difference
    kxObsStationLine = 0x20, ///< marks a station line of a file; never set on a stored target
    kxObsSigmas = 0x40,   ///< standard deviations set
    kxObsHeights = 0x80,  ///< instrument and target heights set
};

/// The value bits (distance, direction, height difference, zenith angle).
inline constexpr uint32_t kxObsValueFlags = kxObsDistance | kxObsDirection | kxObsHeight | kxObsZenith;

struct KxObsTarget
{
    QString name;            ///< target point name, at most 16 characters
    int64_t pointIndex = -1; ///< index of the project point of that name, -1 when none
    uint32_t flags = 0;      ///< KxObsFlag bits
    double e = 0;            ///< horizontal distance (m)
    double hz = 0;           ///< horizontal direction (gon)
    double dH = 0;           ///< height difference ground mark to ground mark (m), or the zenith angle (gon)
    /// Standard deviation of E (m); a levelled height difference holds the negative number of set-ups, a
    /// zenith target the refraction coefficient.
    double sigmaE = 0;
    double sigmaHz = 0;      ///< standard deviation of Hz (gon)
    double sigmaDH = 0;      ///< standard deviation of dH (m) or of the zenith angle (gon)
    double ih = 0;           ///< instrument height (m)
    double th = 0;           ///< target height (m)
    QString objInfo;         ///< object type and attributes of the target point, in the object-type text form

    bool Has(uint32_t flag) const { return (flags & flag) != 0; }
    /// True for a height difference from levelling: distance and height difference with a negative sigma E.
    bool IsLevelled() const { return Has(kxObsDistance) && Has(kxObsHeight) && sigmaE < 0; }
    bool operator==(const KxObsTarget&) const = default;
};
// Its members move as bytes: a growing list of targets moves them without copying each one.
Q_DECLARE_TYPEINFO(KxObsTarget, Q_RELOCATABLE_TYPE);
