/*
 * Decides what a new object may take from a stored one and reads the size it takes. Of looks the
 * pair of kinds up in constant tables; the size code in its answer is what Size expects, together
 * with the source object, to tell a cylinder's length from its radius.
 */
#include "objects3d/KxO3DFromObject.h"

#include "api/KxGeoO3Dline.h"
#include "objects3d/KxO3Dcircle.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/KxO3Dsphere.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rows: target kinds 1 to 4; columns: source kinds 1 to 5. Size: 0 none, 2 length, 3 radius.
constexpr int kFromOffered[4][5] = {{0, 1, 1, 1, 0}, {1, 0, 1, 1, 0}, {1, 1, 0, 1, 1}, {1, 1, 1, 0, 0}};
constexpr int kFromOriginShift[4][5] = {{0, 0, 0, 1, 0}, {1, 0, 0, 1, 0}, {1, 0, 0, 1, 0}, {1, 0, 0, 0, 0}};
constexpr int kFromEndShift[4][5] = {{0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}};
// Fourth row: a cylinder takes a length (2) from a line, but a radius (3) from a plane or circle.
constexpr int kFromSize[4][5] = {{0, 0, 0, 2, 0}, {0, 0, 3, 3, 0}, {0, 3, 0, 3, 3}, {2, 3, 3, 0, 0}};

/// The distance of (0, 0) from the segment a-b in the plane's (u, v) system.
double FromOriginToEdge(const double* a, const double* b)
{
    const double du = b[0] - a[0], dv = b[1] - a[1];
    const double length = std::hypot(du, dv);
    // Coinciding corners give no direction; the distance to that one point is returned instead of
    // dividing by zero.
    if (length <= 0.0) return std::hypot(a[0], a[1]);
    // The perpendicular distance of the origin from the edge's line.
    return std::fabs(a[0] * dv - a[1] * du) / length;
}

double FromPlaneSize(const KxO3Dplane& plane)
{
    // Only c[0] to c[7] are read, as four (u, v) pairs in outline order. An outline from −2 to 2
    // by −1 to 1 gives 1, the distance of its nearer edges.
    double c[9];
    plane.GetCorners(c);
    const double* corner[4] = {c, c + 2, c + 4, c + 6};
    double size = 1e100;
    const int edges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {0, 3}};
    for (const auto& e : edges)
        size = std::min(size, FromOriginToEdge(corner[e[0]], corner[e[1]]));
    return size;
}
} // namespace

kxo3dfromobject::Offer kxo3dfromobject::Of(int target, int source)
{
    Offer offer;
    // Must come before the look-ups, which index the tables with kind − 1; kinds out of range get
    // the empty offer.
    if (target < 1 || target > 4 || source < 1 || source > 5) return offer;
    offer.offered = kFromOffered[target - 1][source - 1] != 0;
    offer.originShift = kFromOriginShift[target - 1][source - 1] != 0;
    offer.endShift = kFromEndShift[target - 1][source - 1] != 0;
    offer.sizeCode = kFromSize[target - 1][source - 1];
    return offer;
}

double kxo3dfromobject::Size(const KxObject3D& source, int sizeCode)
{
    if (const auto* line = dynamic_cast<const KxO3Dline*>(&source)) return line->GetLength();
    if (const auto* plane = dynamic_cast<const KxO3Dplane*>(&source)) return FromPlaneSize(*plane);
    if (const auto* circle = dynamic_cast<const KxO3Dcircle*>(&source)) return circle->GetRadius();
    if (const auto* sphere = dynamic_cast<const KxO3Dsphere*>(&source)) return sphere->GetRadius();
    if (const auto* cylinder = dynamic_cast<const KxO3Dcylinder*>(&source))
        return sizeCode == 2 ? cylinder->GetLength() : cylinder->GetRadius();
    return 1e100;
}
