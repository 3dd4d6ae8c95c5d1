#pragma once
// The GNSS traverse: the coordinate differences of GNSS baselines (already in the project's plane system and in
// height) chained from point to point and tied to given points at one or both ends. A missing start is derived from
// the given end; tied at both ends, the chain is closed on the given end by a rotation and scale about the start (a
// two-point similarity), or, where the ends coincide (a ring), by sharing the misclosure over the legs by horizontal
// length. Heights are closed by horizontal length. Misclosures beyond 0.2 mm (position) and 0.3 mm (height) per
// metre of horizontal chain length are noted in the error file.

#include "traverse/KxTraverseArrays.h"

class KxFeedback;
class KxReports;

/// Slots of the misclosure record (seven doubles) of a GNSS traverse.
enum KxGpsTraverseMisclosure : int {
    kGpsEast = 0,         ///< fE, given minus computed (m)
    kGpsNorth = 1,        ///< fN (m)
    kGpsLinear = 2,       ///< fs (m)
    kGpsHeight = 3,       ///< fh (m)
    kGpsLongitudinal = 4, ///< fL along the chord (m)
    kGpsLateral = 5,      ///< fQ across the chord (m)
    kGpsHeightAgain = 6,  ///< fh (m)
};

/// Component masks of the GNSS traverse.
enum KxGpsTraverseMask : unsigned {
    kGpsPositions = 3,
    kGpsHeights = 4,
};

/// The mask of a traverse kind: 1 heights, 2 positions, 3 both, anything else nothing.
unsigned GpsTraverseMask(int kind);

/// The similarity that closes the chain: E' = a·dE + b·dN, N' = -b·dE + a·dN on the summed differences.
struct KxGpsTraverseFit
{
    double a = 1, b = 0;
    bool fitted = false; ///< false for a ring (chord 0.1 m or less) or without a position closure
};

/// Computes the n ≥ 2 points from the baseline components dE, dN, dH of leg i (point i to i + 1, m) for the
/// components `mask` asks for. Returns -1 when no end is known for an asked component (nothing written), 1 when
/// fs exceeds ten times its limit, 2 when |fh| exceeds ten times its limit (decided after 1), else 0. The notes
/// 24005 and 24006 go to `feedback` (module "TravDlgs"); `fit` (may be null) receives the closing similarity.
/// With `reports` the walk ("Gps.Traverse2") and the closures ("Gps.Traverse3", for a fitted chain also
/// "Gps.Traverse4" with the scale and rotation) are written into the current list.
int CalcGpsTraverse(KxTraversePoints& points, const QList<double>& dE, const QList<double>& dN,
                    const QList<double>& dH, unsigned mask, KxFeedback& feedback, double misclosures[7],
                    KxGpsTraverseFit* fit = nullptr, KxReports* reports = nullptr);
