#pragma once
// KxObsOrtho: the reduction of a height difference to a difference of normal heights from the gravity
// information of its two points. The normal term f = (N2 - N1) * k1 * Hm / 10^6 corrects for the convergence of the
// level surfaces towards the pole (N northing in m, Hm the mean height in m); the gravity term e uses either
// Bouguer anomalies (method 0: e = (k3 * Hm + (g1 + g2) / 2 - k4) * dH * k2 / 1000) or gravity values from which
// the reference system's normal gravity is taken (method 1: e = ((g1 - gamma1) + (g2 - gamma2)) * dH * k2 / 2).
// The reduced height difference is dH + f + e. The gravity information is the numeric text of a point attribute.
//
// A missing value never stops the reduction: a point without height or gravity takes its partner's, both take the
// given means when neither has one, and f is 0 without both positions; a marker "?" says which value was assumed.

#include <QString>
#include <cstdint>

class KxObsPoints;

class KxObsOrtho
{
public:
    /// The parameters of the reduction.
    struct Params
    {
        QString attributeName;  ///< the point attribute holding the gravity information
        int method = 0;         ///< 0 Bouguer anomalies, 1 gravity values (any other: no reduction)
        double coeff[4] = {};   ///< k1 to k4
        double meanHeight = 0;  ///< m, assumed where neither point has a height
        double meanGravity = 1; ///< assumed where neither point has gravity information
    };
    /// What the reduction of one height difference used and gave.
    struct Result
    {
        double value = 0;       ///< the reduced height difference (m)
        double normalTerm = 0;  ///< f (m)
        double gravityTerm = 0; ///< e (m)
        double height[2] = {};  ///< the heights used at station and target (m)
        double gravity[2] = {}; ///< the gravity values used
        double dNorth = 0;      ///< N2 - N1 (m), 0 without both positions
        QString heightMark;     ///< "?" when the mean height was assumed
        QString gravityMark;    ///< "?" when the mean gravity was assumed
        QString northMark;      ///< "?" without both positions (f is 0 then)
    };

    /// The two terms of the formulas above for one height difference: method 0 or 1 (any other: both 0), dH and
    /// N2 - N1 (m), the mean height Hm (m), the gravity information of both points and, for method 1, their normal
    /// gravity; k1 to k4.
    static void Terms(int method, double dH, double dNorth, double meanHeight, const double gravity[2],
                      const double normalGravity[2], const double coeff[4], double* normalTerm, double* gravityTerm);
    /// The height difference dH (m) from the station's point to the target's point (project indices, -1 for none)
    /// reduced to normal heights.
    static Result Reduce(const KxObsPoints& points, std::int64_t station, std::int64_t target, double dH,
                         const Params& params);
};
