#pragma once
// KxGeoidSurface: the triangulated undulation surface of a geoid over its support points (positions in metres of
// the owning system, undulation as height). Points closer than 0.1 m to an earlier one are left out, so such pairs
// give one vertex. A lookup interpolates in the plane of the triangle that holds the position; outside the
// triangulated area it takes the value at the nearest point of the hull's edges, interpolated along that edge, so
// that the border values carry on beyond the support grid.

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
    /// The undulation (m) at a position; false without a net.
    bool GetUndulation(double x, double y, double* undulation) const;

private:
    struct Vertex
    {
        double x, y, z;
    };
    Vertex VertexAt(std::int64_t pointNumber) const;
    double InTriangle(const std::int64_t hit[3], double x, double y) const;
    double AlongEdge(const Vertex& a, const Vertex& b, double x, double y) const;
    double FromHull(double x, double y) const;

    std::unique_ptr<KxPointArray> m_vertices;
    std::unique_ptr<KxDtmSimple> m_dtm;
    /// The hull as point numbers of the net, closed (the first repeated at the end).
    std::vector<std::int64_t> m_hull;
};
