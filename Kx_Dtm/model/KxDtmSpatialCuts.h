#pragma once
// KxDtmSpatialCuts: the cuts of the project's 3D objects with the terrain model - where a spatial line pierces the
// terrain and the polylines along which a (bounded) spatial plane cuts it.
//
// The line is reduced to a terrain profile in its vertical plane: every model line (hidden ones too) crossed by the
// line's plan trace gives a profile point, and the spatial line is cut with the profile's segments. The plane is
// cut with every triangle's three edges; a triangle with exactly two cut edges gives a segment, and segments that
// share an end (within 0.1 mm in x, y and z) are joined into polylines. Both test every line or triangle once.
//
// Angles in gon (bearing clockwise from north, zenith angle from straight up), lengths in metres, x east, y north.
// The height shift is added to every terrain height before cutting. UI thread only.

#include <cstdint>
#include <vector>

class KxDoubleArray;
class KxDtmBase;
class KxIntArray;

class KxDtmSpatialCuts
{
public:
    /// Hit kinds of a piercing point: 10 plus the hidden state of the triangle hit.
    static constexpr int kVisibleHit = 10;
    static constexpr int kOutsideHit = 11;
    static constexpr int kHoleHit = 12;
    /// The number of doubles of a plane's parameters: base point (3), U vector (3, horizontal), V vector (3), main
    /// vector (3, not used) and four boundary corners as (u, v) in the plane's own coordinates.
    static constexpr int kPlaneParameters = 20;

    explicit KxDtmSpatialCuts(KxDtmBase& model) : m_model(model) {}

    /// The piercing points of the line from (x, y, z) along the bearing and zenith angle (gon): distances along the
    /// line (m, negative behind the start) inserted in ascending order, their hit kinds at the same places; a
    /// distance within 1e-5 of one already in the list is not added again. Hidden parts give hits only with
    /// includeHidden. The arrays are appended to; the number of distances in the array.
    std::int64_t IntersectLine(double x, double y, double z, double bearing, double zenith, KxDoubleArray& distances,
                               KxIntArray& kinds, double shift, bool includeHidden);
    /// The cut polylines of the plane (kPlaneParameters values) with the model: their vertices appended to xs, ys,
    /// zs, after each polyline the total vertex count of the arrays appended to ends and a 1 to kinds. Hidden
    /// triangles are cut only with includeHidden; bounded keeps the segments with at least one end inside the
    /// plane's boundary. The number of entries in ends.
    std::int64_t IntersectPlane(const double plane[kPlaneParameters], KxDoubleArray& xs, KxDoubleArray& ys,
                                KxDoubleArray& zs, KxIntArray& ends, KxIntArray& kinds, double shift,
                                bool includeHidden, bool bounded);

    /// 0 within the tolerance of a side of the closed ring (u, v; first corner not repeated), 2 inside, 1 outside.
    static int PositionToRing(double u, double v, const double ringU[], const double ringV[], int corners,
                              double tolerance);

private:
    struct Vertex
    {
        double x, y, z;
    };
    struct Segment
    {
        Vertex start, end;
    };

    /// The hit of a vertical line at (x, y), when the terrain is found there.
    void AddVerticalHit(double x, double y, double z, double cosZenith, KxDoubleArray& distances, KxIntArray& kinds,
                        double shift, bool includeHidden);
    /// The hit kind at the plan position (10 on a line or a model point).
    int HitKindAt(double x, double y);
    /// Inserts the distance in order and the kind at the same place, unless a distance within 1e-5 is listed.
    static void InsertHit(double distance, int kind, KxDoubleArray& distances, KxIntArray& kinds);
    /// The segment of the triangle (model indices) with the plane, when exactly two of its edges are cut.
    bool CutTriangle(const std::int64_t corners[3], const double plane[kPlaneParameters], const double normal[3],
                     double shift, Segment& segment) const;
    /// Whether at least one end of the segment lies inside the plane's boundary.
    static bool TouchesBoundary(const Segment& segment, const double plane[kPlaneParameters]);
    /// Joins the segments into polylines appended to the output arrays.
    static void JoinSegments(std::vector<Segment>& segments, KxDoubleArray& xs, KxDoubleArray& ys, KxDoubleArray& zs,
                             KxIntArray& ends, KxIntArray& kinds);

    KxDtmBase& m_model;
};
