#pragma once
// KxSnapPoint: the result of snapping on a sheet - the point (plan coordinates and height), what was caught and,
// for a point symbol, its name.

#include <QString>

/// What a snap caught; the values are the snap kinds of the plan views (kind 1 is not produced by sheets).
enum KxSnapType : int
{
    kSnapNone = 0,
    kSnapSymbol = 2,   ///< a point symbol's insertion point (search flag 4)
    kSnapVertex = 3,   ///< a vertex of a line (flag 8)
    kSnapMiddle = 4,   ///< the middle of a straight segment or an arc (flag 16)
    kSnapCentre = 5,   ///< the centre of an arc (flag 32)
    kSnapFoot = 6,     ///< the foot of the perpendicular from a reference point (flag 64)
    kSnapCrossing = 7, ///< the crossing of two segments (flag 128)
};

/// The search flags of the snap kinds (the drawing settings' snap type bits).
enum KxSnapFlag : unsigned
{
    kSnapFlagSymbol = 4,
    kSnapFlagVertex = 8,
    kSnapFlagMiddle = 16,
    kSnapFlagCentre = 32,
    kSnapFlagFoot = 64,
    kSnapFlagCrossing = 128,
    kSnapFlagLines = 8 | 16 | 32 | 64 | 128,
};

struct KxSnapPoint
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    KxSnapType kind = kSnapNone;
    /// The point name of a symbol (kind 2); empty otherwise.
    QString text;
};
