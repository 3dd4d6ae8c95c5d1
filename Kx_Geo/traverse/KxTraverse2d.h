#pragma once
// The plane traverse: coordinates of the traverse points from the angles at the points and the horizontal
// distances of the legs, for every way a traverse is tied to given points - both ends with both orientations, both
// ends with one orientation, both ends without orientation (the traverse is turned onto the given end), the start
// only (an open traverse), the end only, and a ring (first and last name equal). The angular misclosure is shared
// equally over all angles, the coordinate misclosure over the legs by leg length or equally, and the misclosures are
// judged against the traverse tolerances (ptcalc/KxTolTrav*Rule).
//
// Angles in gon, ρ = 63.66197723; a leg of bearing t and length d moves d·sin(t/ρ) east and d·cos(t/ρ) north.

#include "traverse/KxTraverseArrays.h"

class KxPersistence;
class KxReports;

/// Result codes of the traverse computations.
enum KxTraverseResult : int {
    kTravNotComputable = -1,
    kTravWithinTolerance = 0,
    kTravAngleOutOfTolerance = 1,
    kTravLinearOutOfTolerance = 2,
};

/// Slots of the misclosure record (seven doubles) of a plane traverse.
enum KxTraverseMisclosure : int {
    kTravAngular = 0,      ///< angular misclosure w (gon), 0 when not formed
    kTravEast = 1,         ///< east misclosure, given minus computed (m)
    kTravNorth = 2,        ///< north misclosure, given minus computed (m)
    kTravLinear = 3,       ///< linear misclosure fs (m)
    kTravLongitudinal = 4, ///< fL along the chord first -> last (m)
    kTravLateral = 5,      ///< fQ across the chord (m)
    kTravHeight = 6,       ///< height misclosure of a spatial traverse (m), left to the height part
};

/// The allowed misclosures of a plane traverse with their rule texts.
struct KxTraverseTolerances
{
    double angular = 0;      ///< gon
    double longitudinal = 0; ///< m
    double lateral = 0;      ///< m
    double linear = 0;       ///< √(longitudinal² + lateral²), m
    QString angularRule, longitudinalRule, lateralRule;

    /// The tolerances of a traverse of `count` points, total length `length` and chord `chord` (m), by the rules in
    /// `settings` (null: the default rules).
    static KxTraverseTolerances For(qsizetype count, double length, double chord, KxPersistence* settings);
};

/// Reverses the traverse in place: names, given bits, coordinates and heights point by point, distances and
/// height differences leg by leg (height differences negated), angles point by point as 400 - β, the observation
/// flags with the points and legs they belong to, and the two orientations. Applying it twice gives the arrays back.
void ReverseTraverse(KxTraversePoints& points, KxTraverseObs& obs, double orientations[2]);

/// Computes the plane traverse (n ≥ 2 points). `method` 0 shares the coordinate misclosure by leg length, 1 equally.
/// orientations: the circle orientation (gon) at the first and the last point, -999.999 for none; the first is
/// replaced when the traverse without orientation is turned onto its given end. Writes the coordinates of every
/// point and sets its plane bits; `misclosures` (seven doubles) gets slots 0 to 5. Returns a KxTraverseResult;
/// on -1 nothing is written and the arrays come back in the caller's order. With `reports` the computation goes into
/// the current list through "Geo.Traverse4" (the legs, from the given end when reversed) and, tied at both ends,
/// "Geo.Traverse5" (the misclosures with their tolerances and rules). The tolerances follow the rules in `settings`
/// (null: the default rules).
int CalcTraverse2d(KxTraversePoints& points, KxTraverseObs& obs, double orientations[2], int method,
                   double misclosures[7], KxReports* reports = nullptr, KxPersistence* settings = nullptr);
