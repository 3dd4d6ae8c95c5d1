#pragma once
// KxNominalPoint: the nominal coordinates of a staked point - the project's point of the same name, in the
// project's coordinate formats with "." as decimal mark - and the differences nominal minus measured that the
// field reports compute from them (seven decimals, empty when either side is missing).

#include <QString>
#include <cstdint>

class KxProject;
class KxReports;

struct KxNominalPoint
{
    QString east, north, height;  ///< texts for "TRUEE", "TRUEN", "TRUEH"; empty without a project point
    double x = 0, y = 0, z = 0;   ///< the point's coordinates (m)
    uint32_t validity = 0;        ///< the point's validity word; 0 without a project point

    /// The project's point named `name` when `use` is set and the project holds one, else an empty nominal.
    static KxNominalPoint Find(const KxProject* project, const QString& name, int use);
    /// Nominal easting minus `measured` (a text, empty: none) when the point has a position; else empty.
    QString EastDifference(const QString& measured) const;
    QString NorthDifference(const QString& measured) const;
    /// Nominal height minus `measured` when the point has a height; else empty.
    QString HeightDifference(const QString& measured) const;
    /// Sets "DIFFE1", "DIFFN1", "DIFFH1" (the recorded differences east, north, height), "DIFFE2", "DIFFN2",
    /// "DIFFH2" (nominal minus the measured east, north, height) and "DIFFE", "DIFFN", "DIFFH" (the recorded one
    /// where given, else the computed one); the height difference that "DIFFH" shows.
    QString SetDifferences(KxReports& reports, const QString (&measured)[3], const QString (&recorded)[3]) const;
};
