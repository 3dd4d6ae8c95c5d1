#pragma once
// KxDxfGeometry: the world geometry of the DXF entities that the import turns into polylines: ARC, CIRCLE,
// ELLIPSE, POLYLINE / LWPOLYLINE and the faces of polyface meshes, as points with bulges, before any scale.
//
// The drawing keeps circular arcs only as bulges in the horizontal plane: an arc or circle of extrusion (0, 0, 1)
// keeps its bulges, one of exactly (0, 0, -1) is mirrored with negated bulges (a circle is approximated then),
// every other extrusion gives the chain of TessellateArc's points (steps of at most 0.1 rad) in world coordinates
// with bulges 0; ellipses are always chains. Polylines of another extrusion than (0, 0, 1) or (0, 0, -1) are
// flattened unless they are 3D polylines. Coordinates in DXF units, angles of ARC in degrees, of ELLIPSE in
// radians. Pure functions; any thread.

#include "dxf/KxDxfConversion.h"

#include <vector>

/// Points with the bulge of the segment that starts at each (tan of a quarter of its sweep, positive
/// counter-clockwise), in world coordinates.
struct KxDxfPath
{
    std::vector<double> xs, ys, zs, bulges;
    bool approximated = false; ///< an arc or circle that had to become a chain of straight segments
    bool flattened = false;    ///< a polyline turned out of its plane, its bulges dropped
    int arcVertices = 0;       ///< points with a bulge beyond 1e-16 (polylines, before flattening)

    void Add(double x, double y, double z, double bulge)
    {
        xs.push_back(x);
        ys.push_back(y);
        zs.push_back(z);
        bulges.push_back(bulge);
    }
    std::size_t Size() const { return xs.size(); }
};

/// A vertex record of a POLYLINE: object coordinates (world for 3D polylines and meshes), its bulge, its flags
/// (group 70: 16 frame control point of a fitted polyline, 64 mesh vertex, 128 polyface record) and the face
/// indices 71 to 74 of a polyface record (from 1; 0 none, negative an invisible edge).
struct KxDxfVertex
{
    double x = 0.0, y = 0.0, z = 0.0;
    double bulge = 0.0;
    int flags = 0;
    int faces[4] = {0, 0, 0, 0};

    /// A vertex of a polyline, spline or multiline given by its point alone.
    static KxDxfVertex At(double x, double y, double z, double bulge = 0.0)
    {
        KxDxfVertex v;
        v.x = x;
        v.y = y;
        v.z = z;
        v.bulge = bulge;
        return v;
    }
};

class KxDxfGeometry
{
public:
    /// Every component within 1e-10 of (0, 0, 1).
    static bool IsUp(const KxDxfExtrusion& n);
    /// Exactly (0, 0, -1).
    static bool IsDown(const KxDxfExtrusion& n);

    /// The ARC around (cx, cy, cz) (object coordinates) of radius r from a1 to a2 (degrees, counter-clockwise;
    /// a1 ≥ a2 runs through 0): start and end with the bulge; with `chord` the bulge is 0.
    static KxDxfPath Arc(double cx, double cy, double cz, double r, double a1, double a2, const KxDxfExtrusion& n,
                         bool chord);
    /// The CIRCLE: the two half circles (cx - r, cy), (cx + r, cy), (cx - r, cy) with bulges 1, 1, 0, or, for an
    /// extrusion other than (0, 0, 1), the 65 points of a full turn.
    static KxDxfPath Circle(double cx, double cy, double cz, double r, const KxDxfExtrusion& n);
    /// The ELLIPSE of centre (cx, cy, cz) and major-axis end (mx, my, mz) relative to it (world coordinates),
    /// ratio q, from parameter t1 to t2 (radians; t1 > t2 runs through 0).
    static KxDxfPath Ellipse(double cx, double cy, double cz, double mx, double my, double mz, double q, double t1,
                             double t2, const KxDxfExtrusion& n);
    /// An ordinary POLYLINE or LWPOLYLINE (flags 1 closed, 2 / 4 fitted, 8 3D): frame control points of fitted
    /// polylines dropped after the first vertex, a vertex within 1e-5 of the previous point replaces it, a closed
    /// one ends at its first vertex again.
    static KxDxfPath Polyline(int flags, const std::vector<KxDxfVertex>& vertices, const KxDxfExtrusion& n);
    /// The closed outline of a SOLID from its corners p1 to p4 (object coordinates): p1, p2, p4, p3, p1 (the
    /// format's corner order), p4 left out where it equals p3 or p1 (a triangle); turned into world coordinates
    /// for an extrusion other than (0, 0, 1).
    static KxDxfPath SolidOutline(const double x[4], const double y[4], const double z[4], const KxDxfExtrusion& n);
    /// The polyline of a SPLINE through its control points (the curve itself is not computed): a point within
    /// 1e-5 of the last one taken is left out; with `closed` the first control point ends it again. Bulges 0,
    /// no extrusion.
    static KxDxfPath SplinePoints(const std::vector<KxDxfVertex>& controlPoints, bool closed);
    /// The faces of a polyface mesh, each closed (its first point repeated), bulges 0. False (faces as far as
    /// built) at a face index beyond the vertex records: the mesh cannot be drawn.
    static bool PolyfaceFaces(const std::vector<KxDxfVertex>& vertices, std::vector<KxDxfPath>& faces);
};
