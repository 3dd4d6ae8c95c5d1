#pragma once
// KxGeoidSurface: the triangulated undulation surface of a geoid over its support points (positions in metres of
// the owning system, undulation as height). Points closer than 0.1 m to an earlier one are left out, so such pairs
// give one vertex. A lookup interpolates in the plane of the triangle that holds the position; outside the
// triangulated area it takes the value at the nearest point of the hull's edges, interpolated along that edge, so
// that the border values carry on beyond the support grid.
// After the build the net's vertices and triangles are kept as plain arrays with the neighbours of each triangle,
// and a lookup walks from the triangle the previous one found, so that neighbouring lookups cost a few steps; where
// the walk leaves the net (or cannot settle), the terrain model's own search gives the answer as before.

#include <cstdint>
#include <memory>
#include <vector>

class KxDtmSimple;
class KxFeedback;
class KxPointArray;

class KxGeoidSurface
{
public:
    KxGeoidSurface();
    ~KxGeoidSurface();
    KxGeoidSurface(const KxGeoidSurface&) = delete;
    KxGeoidSurface& operator=(const KxGeoidSurface&) = delete;

    /// Triangulates the points of the support-point array that have position and height (progress and a cancel
    /// through the feedback); 1 when a net of more than two points results, else 0 and no surface.
    int Build(KxPointArray& supportPoints, KxFeedback& feedback);
    /// Whether a net exists.
    bool IsBuilt() const { return m_dtm != nullptr; }
    /// The number of vertices of the net (0 without one).
    std::int64_t GetVertexCount() const;
    /// The undulation (m) at a position; false without a net. Starts the triangle walk at the triangle of the
    /// previous lookup (not safe for lookups from several threads at once).
    bool GetUndulation(double x, double y, double* undulation) const;
    /// The same undulation through the terrain model's search alone, without the walk.
    bool GetUndulationBySearch(double x, double y, double* undulation) const;
    /// The undulation (m) at a position inside the net (in a triangle, on an edge or a vertex); false outside it
    /// or without a net, where nothing is carried on from the border.
    bool GetUndulationInside(double x, double y, double* undulation) const;

private:
    struct Vertex
    {
        double x, y, z;
    };
    /// A triangle of the net: model indices ascending (as the terrain model hands them out), the triangle across
    /// the edge opposite each corner (-1 at the hull), the sign that makes its corners run counter-clockwise, the
    /// inverse length of the edge opposite each corner, and whether it is too slim for the quick inside test.
    struct Triangle
    {
        std::int64_t corner[3];
        std::int64_t across[3];
        double turn;
        double inverseLength[3];
        bool slim;
    };
    static Triangle MakeTriangle(std::int64_t a, std::int64_t b, std::int64_t c, const Vertex& pa, const Vertex& pb,
                                 const Vertex& pc);
    bool IsWellInside(const Triangle& t, double x, double y) const;
    void CopyNet();
    void LinkNeighbours();
    Vertex VertexAt(std::int64_t pointNumber) const;
    std::int64_t WalkTo(double x, double y) const;
    bool LocateByWalk(double x, double y, std::int64_t hit[3]) const;
    double FromHit(const std::int64_t hit[3], double x, double y) const;
    double InTriangle(const std::int64_t hit[3], double x, double y) const;
    double AlongEdge(const Vertex& a, const Vertex& b, double x, double y) const;
    double FromHull(double x, double y) const;

    std::unique_ptr<KxPointArray> m_vertices;
    std::unique_ptr<KxDtmSimple> m_dtm;
    /// The hull as point numbers of the net, closed (the first repeated at the end).
    std::vector<std::int64_t> m_hull;
    /// The net's vertices by model index.
    std::vector<Vertex> m_points;
    std::vector<Triangle> m_triangles;
    /// The triangle where the last walk ended.
    mutable std::int64_t m_lastTriangle = 0;
};
