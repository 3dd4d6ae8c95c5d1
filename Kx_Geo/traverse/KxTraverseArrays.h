#pragma once
// The arrays of a traverse as its computations read and write them: one entry per traverse point, in traverse
// order. Points carry what is known of them (the given bits), legs the observations from a point to the next.
// Lengths in metres, angles in gon (400 to the circle), bearings clockwise from north, x east and y north.

#include <QList>
#include <QString>
#include <QStringList>

/// Given bits of a traverse point: what is known and held fixed (0 for a point to be computed).
enum KxTravGiven : int {
    kTravGivenEast = 1,
    kTravGivenNorth = 2,
    kTravGivenPlane = 3,
    kTravGivenHeight = 4,
};

/// Observation flags of a traverse point.
enum KxTravObsFlag : unsigned {
    kTravHasDistance = 1,   ///< the distance from this point to the next is present
    kTravHasAngle = 2,      ///< the angle at this point is present
    kTravHasHeightDiff = 4, ///< the height difference from this point to the next is present
};

/// An orientation or connection reading below this (gon) counts as none; -999.999 is the value used.
inline constexpr double kTravNoOrientation = -999.999;
inline constexpr double kTravOrientationLimit = -998;

struct KxTraversePoints
{
    QStringList names;     ///< point names, compared over 16 characters
    QList<int> given;      ///< KxTravGiven bits
    QList<double> east;    ///< m
    QList<double> north;   ///< m
    QList<double> height;  ///< m

    qsizetype Count() const { return names.size(); }
    /// n points named as given, nothing known, coordinates 0.
    static KxTraversePoints Named(const QStringList& names);
};

struct KxTraverseObs
{
    QList<unsigned> flags;      ///< KxTravObsFlag bits per point
    /// gon; at an inner point the angle clockwise from the previous to the next point, at the first point from the
    /// zero direction of the start orientation to the second point, at the last point from the second-last point to
    /// the zero direction of the end orientation.
    QList<double> angles;
    QList<double> distances;    ///< horizontal distance from point i to point i + 1 (m); the last entry is unused
    QList<double> heightDiffs;  ///< height difference from point i to point i + 1 (m); the last entry is unused

    /// n points without observations (angle 0.000003, distance 0, height difference -9999.9).
    static KxTraverseObs Empty(qsizetype n);
};
