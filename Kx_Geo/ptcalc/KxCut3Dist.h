#pragma once
// KxCut3Dist: a new point in space from three reference points with position and height and the three spatial
// distances measured from it to them (3D arc section). The two mirror solutions lie on either side of the plane
// through the reference points; solution 0 lies on the side into which (P2 - P1) x (P3 - P1) points, i.e. above
// the plane when P1, P2, P3 run counter-clockwise seen from above.

#include "geometry/KxPoint3D.h"

class KxCut3Dist
{
public:
    /// x east, y north, z height (metres) of the three reference points; r1..r3 the distances (metres);
    /// solution 0 or 1; `tolerance` the coordinate tolerance (metres): points whose doubled triangle area is below
    /// 0.1 · tolerance count as collinear. 1 with `result`, 0 when the spheres do not meet or the points are
    /// collinear (result untouched).
    static int Intersect(const KxPoint3D& p1, const KxPoint3D& p2, const KxPoint3D& p3, double r1, double r2, double r3,
                         int solution, double tolerance, KxPoint3D& result);
};
