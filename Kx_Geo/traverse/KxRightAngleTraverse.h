#pragma once
// The right-angle traverse: tape-measured legs that run straight on (angle 200), turn left (100) or turn right
// (300), tied like the plane traverse (given start, optional start orientation, optional given end, or turned onto
// the given end without orientation). Its coordinate misclosure is split into a longitudinal part, along the main
// direction E in which the traverse leaves its start, and a lateral part across it; the longitudinal part goes only to
// the legs along E, the lateral part only to the legs across E, each by leg length. No angular misclosure, no
// tolerance test.

#include "traverse/KxTraverseArrays.h"

class KxReports;

/// Slots of the misclosure record (seven doubles) of a right-angle traverse; 5 and 6 stay unchanged.
enum KxRightAngleMisclosure : int {
    kRatEast = 0,         ///< fE, given minus computed (m)
    kRatNorth = 1,        ///< fN (m)
    kRatLinear = 2,       ///< fs (m)
    kRatLongitudinal = 3, ///< fL along E (m)
    kRatLateral = 4,      ///< fQ across E, positive to the left of E (m)
};

/// Whether bearing a runs along bearing b within 0.5 gon, the same way or (then `opposed`, when given, is set)
/// the opposite way. Both are brought into [0, 400] first.
int IsParallelBearing(double a, double b, int* opposed);
/// IsParallelBearing(a, b + 100): a leg at right angles to b; opposed 0 means to the right of b, 1 to the left.
int IsPerpendicularBearing(double a, double b, int* opposed);

/// Computes the right-angle traverse of n ≥ 2 points: writes the coordinates and plane bits of every point and
/// orientations[0] = E - 200, the orientation actually used. Returns 0, or -1 when it cannot be computed (the
/// cases of CalcTraverse2d; without orientation the given ends must lie at least 0.5 m apart). With `reports` the
/// legs with their longitudinal and lateral corrections ("Geo.RightAngleTrav3") and, tied at both ends, the
/// misclosures ("Geo.RightAngleTrav4") are written into the current list; `distanceDecimals`, the decimals of
/// distances in the lists, gives the split corrections as blanks (3) or as signed millimetres (4).
int CalcRightAngleTraverse(KxTraversePoints& points, KxTraverseObs& obs, double orientations[2], double misclosures[7],
                           KxReports* reports, int distanceDecimals);
/// The same without list.
int CalcRightAngleTraverse(KxTraversePoints& points, KxTraverseObs& obs, double orientations[2], double misclosures[7]);
