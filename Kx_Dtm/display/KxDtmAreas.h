#pragma once
// KxDtmAreas: the areas of a terrain model - plan and surface area of its triangles by visibility (visible, in a
// hole, outside the border) with the length of its border ring, and the part of the model inside a polygon of model
// points. Plan areas are half the vertical part of a triangle's cross product, surface areas half its length (m²);
// lengths in metres. UI thread only.

#include <cstdint>
#include <functional>

class KxDtmBase;
class KxFeedback;

/// The totals of the area list.
struct KxDtmAreaTotals
{
    /// Plan and surface area of the visible triangles, those hidden in a hole and those hidden outside the border.
    double visible[2] = {0, 0};
    double holes[2] = {0, 0};
    double outside[2] = {0, 0};
    /// Plan and surface length of the ring (outer-border lines, or the hull without a border) and the mean over its
    /// lines of their mean end heights (0 without a ring line).
    double ring[2] = {0, 0};
    double height = 0.0;
    std::int64_t triangles = 0;
};

/// The part of a model inside a polygon: ring plan length, plan area, ring surface length, surface area and the
/// number of triangles counted.
struct KxDtmPolygonArea
{
    double values[4] = {0, 0, 0, 0};
    std::int64_t triangles = 0;
};

/// One triangle counted inside a polygon: its point numbers (from 1), its running number in the model's order, its
/// plan and surface area and the plan and surface length of the polygon sides that are its sides.
struct KxDtmPolygonTriangle
{
    std::int64_t points[3] = {0, 0, 0};
    std::int64_t running = 0;
    double plan = 0.0;
    double surface = 0.0;
    double ring[2] = {0, 0};
};

class KxDtmAreas
{
public:
    /// Moves the plan position `to` (x, y) as reduced from the point `from` (x, y, z) at the height.
    using Reduce = std::function<void(const double from[3], double to[2], double height)>;

    /// Plan and surface area of the triangle of model indices.
    static void TriangleAreas(KxDtmBase& model, const std::int64_t tri[3], double* plan, double* surface);
    /// Plan and surface area of the triangle of the corners.
    static void CornerAreas(const double x[3], const double y[3], const double z[3], double* plan, double* surface);
    /// The totals over every triangle of the model.
    static KxDtmAreaTotals ListAreaTotals(KxDtmBase& model);
    /// Where the triangle of the point numbers (from 1) lies to the polygon of point numbers: 1 outside when a
    /// corner lies beyond the polygon's smallest or largest number (the points are ordered by x), else the position
    /// of its first corner not on the polygon (2 inside, 1 outside), and of its centroid when all three lie on it.
    static int GetTrianglePosToPolygon(KxDtmBase& model, const std::int64_t* polygon, std::int64_t count,
                                       double tolerance, const std::int64_t tri[3]);
    /// The triangles inside the polygon of point numbers (excludeHidden: the visible ones only) with their areas,
    /// and the polygon sides that are sides of those triangles as the ring; each counted triangle goes to `each`
    /// (may be empty). With `reduce` the plan positions are reduced: a triangle's second and third corner from its
    /// first, a ring side's second point from its first, each with the mean height of the two points (the heights
    /// stay). A stop through the feedback's progress ends the sum where it is.
    static KxDtmPolygonArea CalculateArea(KxDtmBase& model, const std::int64_t* polygon, std::int64_t count,
                                          bool excludeHidden, KxFeedback& feedback,
                                          const std::function<void(const KxDtmPolygonTriangle&)>& each = {},
                                          const Reduce& reduce = {});
};
