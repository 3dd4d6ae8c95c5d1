#pragma once
// KxDtmShuffledBuild: a whole net built by inserting the points in a shuffled order, the rounds of a growing sample
// each visited along a Hilbert curve, instead of in ascending x. The sweep in x order lets each new point of a long
// convex chain (a densified parcel outline or contour) take over the fan of long edges of the point before it, so
// that its swaps grow with the square of the points; in the shuffled order a new point changes a few triangles next
// to it. The core builds this way only where its sweep has passed a budget of swaps, so every other net is the
// sweep's.
//
// The points are located by a walk from the triangle of the point inserted before; a point inside the net splits
// its triangle (or the side it lies on), a point outside is joined to the hull edges it sees, as in the sweep. The
// sides opposite the new point are legalised by the caller's swap test, and a last pass over every side makes each
// one locally optimal under it: a side stays where the test would not exchange it, or where it would exchange the
// new diagonal back as well (a tie, as the two diagonals of a square under the shorter-diagonal rule). Points that
// coincide with a vertex within the tolerance are left out, as the sweep leaves them out.
//
// Triangles turn counter-clockwise; side k of a triangle runs from its corner k to corner k + 1 and lies opposite
// corner k + 2. UI-free; any thread.

#include "geometry/KxPoint.h"

#include <array>
#include <cstdint>
#include <vector>

class KxDtmShuffledBuild
{
public:
    /// Whether the diagonal a–b of the quadrilateral with the third points c and d is exchanged for c–d.
    using SwapTest = bool (*)(const KxPoint& a, const KxPoint& b, const KxPoint& c, const KxPoint& d, int mode,
                              double tol);
    /// No triangle across (a hull side).
    static constexpr std::int32_t kHull = -1;

    /// points[p - 1] is the position of the point p; minArea the least area of a triangle (as the sweep's).
    KxDtmShuffledBuild(const std::vector<KxPoint>& points, SwapTest test, int mode, double tol, double minArea);

    /// Builds the net; false when the points are collinear, a point could not be joined or more than maxSwaps
    /// swaps were made (the net is then incomplete). progress(done points) returns false to cancel (*cancelled).
    template <typename Progress> bool Build(std::int64_t maxSwaps, Progress&& progress, bool* cancelled);

    /// Three point numbers per triangle.
    const std::vector<std::uint32_t>& Corners() const { return m_corners; }
    /// Per side (3·triangle + k) the triangle across, kHull at the hull.
    const std::vector<std::int32_t>& Across() const { return m_across; }
    std::int64_t GetSwapCount() const { return m_swaps; }

private:
    bool Start();
    void ShuffleOrder();
    /// 1 inserted, 2 left out (coincides with a vertex), 0 failed.
    int Insert(std::uint32_t point);
    /// The triangle holding the point, or a hull side it lies outside of (*outside); -1 when the walk got lost.
    std::int64_t Locate(std::uint32_t point, bool* outside);
    int InsertInside(std::uint32_t point, std::int32_t triangle);
    int InsertOutside(std::uint32_t point, std::int64_t side);
    void SplitTriangle(std::uint32_t point, std::int32_t triangle);
    void SplitSide(std::uint32_t point, std::int64_t side);
    std::int64_t NextHullSide(std::int64_t side) const { return HullSideBeside(side, 1); }
    std::int64_t PreviousHullSide(std::int64_t side) const { return HullSideBeside(side, 2); }
    std::int64_t HullSideBeside(std::int64_t side, int turn) const;
    bool Legalise();
    bool SwapWanted(std::int64_t side) const;
    void Flip(std::int64_t side);
    bool FinalPass();
    std::int32_t NewTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// Writes the triangle's corners and the triangles across its sides.
    void Set(std::int32_t triangle, const std::array<std::uint32_t, 3>& corners, const std::array<std::int32_t, 3>& across);
    void Link(std::int64_t side, std::int32_t triangle);
    std::int64_t SideTo(std::int32_t triangle, std::int32_t across) const;

    /// Twice the signed area of a, b, p (positive when p lies left of a → b), the same for either order of a, b.
    double Orient(std::uint32_t a, std::uint32_t b, std::uint32_t p) const
    {
        const bool swapped = a > b;
        const KxPoint& u = m_local[(swapped ? b : a) - 1];
        const KxPoint& v = m_local[(swapped ? a : b) - 1];
        const KxPoint& w = m_local[p - 1];
        const double area = (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
        return swapped ? -area : area;
    }
    bool Coincide(std::uint32_t a, std::uint32_t b) const;
    std::uint32_t Corner(std::int64_t side, int k) const
    {
        const std::int64_t t = side / 3;
        return m_corners[static_cast<std::size_t>(3 * t + (side % 3 + k) % 3)];
    }

    const std::vector<KxPoint>& m_points;
    std::vector<KxPoint> m_local; // the positions less the first one's (exact for a project's coordinates)
    SwapTest m_test;
    int m_mode;
    double m_tol;
    double m_minArea;
    std::vector<std::uint32_t> m_order;
    std::vector<std::uint32_t> m_corners;
    std::vector<std::int32_t> m_across;
    std::vector<std::int64_t> m_stack; // sides opposite the new point still to legalise
    std::uint32_t m_point = 0;        // the point being inserted
    std::int32_t m_last = 0;          // a triangle of the point inserted last, where the next walk starts
    std::uint64_t m_random = 0x9e3779b97f4a7c15ull;
    std::int64_t m_swaps = 0;
    std::int64_t m_maxSwaps = 0;
    std::size_t m_started = 0; // the entries of m_order the first triangle took
};

template <typename Progress> bool KxDtmShuffledBuild::Build(std::int64_t maxSwaps, Progress&& progress, bool* cancelled)
{
    *cancelled = false;
    m_maxSwaps = maxSwaps;
    ShuffleOrder();
    if (!Start())
        return false;
    for (std::size_t k = m_started; k < m_order.size(); ++k) {
        if (m_order[k] == 0)
            continue;
        if (Insert(m_order[k]) == 0 || m_swaps > m_maxSwaps)
            return false;
        if ((k & 4095) == 0 && !progress(static_cast<std::int64_t>(k))) {
            *cancelled = true;
            return false;
        }
    }
    return FinalPass();
}
