#pragma once
// KxSection: the plane routines of the forward section (x east, y north, metres; bearings in gon clockwise from
// north; ρ = 63.66197723) - two bearings, a bearing with a direction-difference circle, a bearing with a distance
// circle - which the point stack computation shares, and the height of the new point from the two stations.

#include "geometry/KxPoint.h"

class KxFeedback;

class KxSection
{
public:
    /// Help id of the messages.
    static constexpr unsigned kHelpId = 22880;

    /// The point seen from A in the bearing tA and from B in tB (either side of A: the ray parameter is not
    /// restricted in sign). Invalid when |sin(tA - tB)| is below `minSine` (glancing): message 22860 through
    /// `messages` when not null.
    static KxPoint ForwardIntersect(const KxPoint& a, const KxPoint& b, double tA, double tB, double minSine,
                                    KxFeedback* messages);
    /// The points on the ray from P in the bearing tP that see A and B under the direction difference rB - rA
    /// (the arc of the circle through A and B that sees that difference, not the arc that sees its supplement):
    /// the far cut first, then the near one, each only ahead of P. `minTangent` refuses a difference of almost 0
    /// or 200 gon. Returns the count, 0 to 2.
    static int IntersectBearingCircle(const KxPoint& p, const KxPoint& a, const KxPoint& b, double tP, double rA,
                                      double rB, KxPoint& s1, KxPoint& s2, double minTangent);
    /// The points on the ray from P in the bearing tP at distance d (metres) from Q, only ahead of P (along the
    /// bearing): the far one first, then the near one. A ray that only grazes the circle (the chord is shorter
    /// than 2 · ratio · d) or misses it gives 0. Returns the count, 0 to 2.
    static int IntersectBearingDist(const KxPoint& p, const KxPoint& q, double tP, double d, KxPoint& s1, KxPoint& s2,
                                    double minRatio);

    /// One station's share in the height of the new point.
    struct HeightRow
    {
        double stationHeight = 0; ///< metres
        double heightDiff = 0;    ///< station to new point (metres)
        bool contributes = false; ///< the station has a height and a height difference was given
    };
    /// The height difference (metres) from a zenith angle Z (gon) over the horizontal distance s (metres) with the
    /// instrument minus target height ihth (metres); with `curvature`, (1 - k) s² / (2 R) is added for the
    /// refraction coefficient k and the earth radius R (metres).
    static double HeightDiffFromZenith(double s, double zenith, double ihth, bool curvature, double k, double radius);
    /// The zenith angle (gon) that gives the height difference dH over the horizontal distance s (metres) with the
    /// instrument minus target height ihth, without curvature: ArcTan(s, dH - ihth).
    static double ZenithFromHeightDiff(double s, double heightDiff, double ihth);
    /// The height of the new point: the mean of station height plus height difference over the contributing
    /// stations. 0 when none contributes, else 1 with `height`; `spread` receives the dialog's spread
    /// sqrt(((H - via L)² + (H - via R)²) / 2) and `reportSigma` the report's sqrt((H - via L)² + (H - via R)²),
    /// both 0 unless both stations contribute.
    static int Height(const HeightRow& left, const HeightRow& right, double& height, double& spread,
                      double& reportSigma);
};
