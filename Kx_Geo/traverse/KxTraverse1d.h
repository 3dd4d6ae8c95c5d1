#pragma once
// The height traverse: heights of the traverse points from the height differences and horizontal distances of the
// legs, hanging from a given start height, from a given end height, or tied to both; tied to both, the height
// misclosure is shared over the legs linearly with the leg lengths or with their squares and judged against the
// height tolerance (ptcalc/KxTolTravHRule). The spatial traverse is the plane traverse followed by the height
// traverse over the same legs.

#include "traverse/KxTraverseArrays.h"

class KxPersistence;
class KxReports;

/// Height distribution of the height traverse.
enum KxTravHeightMethod : int {
    kTravHeightLinear = 0,    ///< by leg length ("Linear (streckenproportional)"), the levelling rule
    kTravHeightQuadratic = 1, ///< by squared leg length ("Quadratisch"), the trigonometric rule
};

/// The height misclosure of a height traverse with its allowed value.
struct KxHeightClosure
{
    double misclosure = 0; ///< given minus computed end height (m), 0 unless tied at both ends
    double tolerance = 0;  ///< m
    QString rule;          ///< the rule's name, ": " and its formula
};

/// Computes the heights of the n ≥ 2 points: writes every height and sets every point's height bit. Returns -1
/// when neither end has a height or a leg lacks its height difference (nothing written), 1 when |misclosure|
/// exceeds the tolerance, else 0. `closure` (may be null) receives the misclosure and the tolerance. With `reports`
/// the walk goes into the current list through "Geo.Traverse8" and, tied at both ends, the closure through
/// "Geo.Traverse9" (a template that does not load writes nothing). The tolerance follows the rule in `settings`
/// (null: the default rule).
int CalcTraverse1d(KxTraversePoints& points, const KxTraverseObs& obs, int method, KxHeightClosure* closure,
                   KxReports* reports = nullptr, KxPersistence* settings = nullptr);

/// The spatial traverse: CalcTraverse2d, then, unless that failed, CalcTraverse1d over the same distances with the
/// height misclosure in slot 6 of `misclosures`. Returns -1 when either part cannot be computed, else the plane
/// result: a height misclosure beyond its tolerance shows only in slot 6. With `reports` both parts write their lists.
int CalcTraverse3d(KxTraversePoints& points, KxTraverseObs& obs, double orientations[2], int method,
                   int heightMethod, double misclosures[7], KxReports* reports = nullptr,
                   KxPersistence* settings = nullptr);
