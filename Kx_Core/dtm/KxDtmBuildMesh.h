#pragma once
// KxDtmBuildMesh: the working net of a whole-net sweep as a flat array of triangles. Each triangle holds
// its three point numbers and, per side, the side across it, so that a diagonal swap rewrites two
// triangles and the two sides that change triangles, all near each other in memory. A side is named
// 4·triangle + k: it runs from the triangle's point k to its point k + 1 (mod 3) and lies opposite the
// point k + 2, its third point (a shift and a mask find the triangle and the corner where a division by three sat
// on every step of the legalisation; the names keep the order of triangle and corner). All triangles run the same way round, so the two sides of an inner line
// run against each other.
//
// Across a hull side lies a hull mark instead of a side: a number that stays the same while swaps move the
// side from one triangle to another, so that the sweep's hull can keep it beside each hull edge. HullSide
// gives the side that a hull mark currently faces.
//
// The line table keeps the two third points of a line (t1, t2) in an order that the history of the build
// decides. Every side therefore carries the slot (0 for t1, 1 for t2) that its third point takes in the
// line, and each operation places the slots as the table-based build places the third points. Emit
// writes the lines as the table holds them, sorted by (p1, p2), once the build is done.
// A mesh holds up to kMaxPoints points (the sides of its triangles stay below 2^30).

#include <cstdint>
#include <vector>

class KxDtmBuildMesh
{
public:
    /// No side.
    static constexpr std::uint32_t kNone = 0x7fffffffu;
    /// The most points a mesh holds (their triangles' sides stay below the first hull mark).
    static constexpr std::int64_t kMaxPoints = 0x40000000 / 8 - 8;

    /// Room for the triangles of a net of `points` points without moving them.
    explicit KxDtmBuildMesh(std::int64_t points);
    /// Empties the mesh for a net of `points` points; the memory of the former net is used again (its pages are
    /// not faulted in anew).
    void Reset(std::int64_t points);

    std::int64_t From(std::uint32_t side) const { return Point(TriangleOf(side), CornerOf(side)); }
    std::int64_t To(std::uint32_t side) const { return Point(TriangleOf(side), (CornerOf(side) + 1) % 3); }
    std::int64_t Third(std::uint32_t side) const { return Point(TriangleOf(side), (CornerOf(side) + 2) % 3); }
    /// The side across, kNone at the hull.
    std::uint32_t Across(std::uint32_t side) const
    {
        const std::uint32_t twin = Twin(side);
        return twin < kMarkBase ? twin : kNone;
    }
    /// 0 when the side's third point is the line's t1, 1 when it is its t2.
    int Slot(std::uint32_t side) const { return static_cast<int>(m_triangles[TriangleOf(side)].twin[CornerOf(side)] >> 31); }
    /// Whether the side joins a and b (either way) and has the third point d; across receives the third
    /// point across the side (0 at the hull).
    bool IsSide(std::uint32_t side, std::int64_t a, std::int64_t b, std::int64_t d, std::int64_t* across) const
    {
        const Triangle& t = m_triangles[TriangleOf(side)];
        const std::uint32_t k = CornerOf(side);
        const std::int64_t from = t.point[k], to = t.point[kNext[k]];
        if (t.point[kNext[kNext[k]]] != d || !((from == a && to == b) || (from == b && to == a)))
            return false;
        const std::uint32_t twin = t.twin[k] & kNone;
        *across = twin < kMarkBase ? m_triangles[TriangleOf(twin)].point[kNext[kNext[CornerOf(twin)]]] : 0;
        return true;
    }
    /// The side that the hull mark faces.
    std::uint32_t HullSide(std::uint32_t mark) const { return m_marks[mark]; }

    /// The first triangle a, b, c with every third point in slot 0; marks receives the hull marks across
    /// its sides a → b, b → c and c → a.
    void Start(std::int64_t a, std::int64_t b, std::int64_t c, std::uint32_t marks[3]);
    /// Removes the triangle at the hull mark. The inner sides across its two other sides come to the hull
    /// with their third points in slot 0; marks[0] receives the mark across the side after the removed one,
    /// marks[1] the one before. Where such a side lay on the hull already, its line is left without a
    /// triangle: its mark then faces no side (HullSide kNone) and stands for both hull edges of the line.
    void Split(std::uint32_t mark, std::uint32_t marks[2]);
    /// Joins the point to the chain of count + 1 points (a hull part) whose count edges have the hull
    /// marks `hull` across them: triangle k is chain[k], chain[k + 1], point. joined[k] receives the side
    /// chain[k] → chain[k + 1] of triangle k; ends[0] the mark across the new hull edge chain[0]–point,
    /// ends[1] the one across point–chain[count]. A line without a triangle takes the point as its t1 and
    /// keeps its mark (for its other hull edge).
    void Join(const std::int64_t* chain, const std::uint32_t* hull, std::int64_t count, std::int64_t point,
              std::uint32_t* joined, std::uint32_t ends[2]);
    /// Swaps the diagonal of the side u → w (third point d) with an inner side across (third point c): the
    /// triangles become u, c, d and c, w, d. The side u → c takes the number of `side`; the number of the
    /// side c → w (which stays where it was) is returned. The new diagonal takes the smaller of u, w as t1.
    std::uint32_t Flip(std::uint32_t side)
    {
        const std::uint32_t twin = Twin(side);
        const std::uint32_t t1 = TriangleOf(side), i = CornerOf(side), i1 = kNext[i];
        const std::uint32_t t2 = TriangleOf(twin), j = CornerOf(twin), j1 = kNext[j];
        Triangle& a = m_triangles[t1];   // u, w, d from i on
        Triangle& b = m_triangles[t2];   // w, u, c from j on
        const bool uFirst = a.point[i] < a.point[i1];
        const std::uint32_t uc = b.twin[j1];
        const std::uint32_t wd = a.twin[i1];
        // u, c, d from i on and w, d, c from j on: d → u and c → w stay where they are.
        a.point[i1] = b.point[kNext[j1]];
        b.point[j1] = a.point[kNext[i1]];
        a.twin[i] = uc;
        PointBack(side, uc & kNone);
        b.twin[j] = wd;
        PointBack(twin, wd & kNone);
        SetTwin(SideOf(t1, i1), SideOf(t2, j1), uFirst ? 0 : 1);
        SetTwin(SideOf(t2, j1), SideOf(t1, i1), uFirst ? 1 : 0);
        return SideOf(t2, kNext[j1]);
    }

    /// Takes the net of triangles given by their corners (three per triangle, turning the same way as the mesh's) and
    /// per side (3·triangle + k, from corner k to k + 1) the triangle across or a negative number at the hull. A hull
    /// line takes its third point as t1; an inner line the third point of its side with the smaller number. No hull
    /// marks are kept: the mesh serves Emit only.
    void Load(const std::vector<std::uint32_t>& corners, const std::vector<std::int32_t>& across);

    /// Counts the lines for Emit by their first point and gives their number. With names (one per point,
    /// names[p - 1] for the point p, a permutation; kept until Emit) the lines have the names in place of the points.
    std::int64_t CountLines(const std::int64_t* names = nullptr);
    /// Writes the lines counted (p1 < p2, t1, t2, word) sorted by (p1, p2) to out (room for their number): the word
    /// is hullWord for a line on the hull (a third point 0), 0 for the others.
    void Emit(std::int64_t* out, std::int64_t hullWord = 0);

private:
    static constexpr std::uint32_t kMarkBase = 0x40000000u;   // twins from here on are hull marks
    static constexpr std::uint32_t kNext[3] = {1, 2, 0};

    struct Triangle
    {
        std::uint32_t point[3];
        std::uint32_t twin[3];   // the side across or kMarkBase + hull mark, | slot << 31
    };

    static std::uint32_t TriangleOf(std::uint32_t side) { return side >> 2; }
    static std::uint32_t CornerOf(std::uint32_t side) { return side & 3u; }
    static std::uint32_t SideOf(std::uint32_t triangle, std::uint32_t k) { return triangle << 2 | k; }
    std::int64_t Point(std::uint32_t triangle, std::uint32_t k) const { return m_triangles[triangle].point[k]; }
    /// The point's name in the lines CountLines and Emit write.
    std::int64_t Name(std::int64_t point) const { return m_names && point > 0 ? m_names[point - 1] : point; }
    /// Calls visit(triangle, names of its points, k, side across or kNone) once per line, by the side k of a
    /// triangle that writes it.
    template <typename Visit> void ForEachLine(Visit&& visit, bool fetchAcross) const;
    std::uint32_t Twin(std::uint32_t side) const { return m_triangles[TriangleOf(side)].twin[CornerOf(side)] & kNone; }
    std::uint32_t NewTriangle(std::int64_t a, std::int64_t b, std::int64_t c);
    /// A hull mark facing the side (whose twin it becomes, in the given slot).
    std::uint32_t NewMark(std::uint32_t side, int slot);
    void SetTwin(std::uint32_t side, std::uint32_t twin, int slot)
    {
        m_triangles[TriangleOf(side)].twin[CornerOf(side)] = twin | (static_cast<std::uint32_t>(slot) << 31);
    }
    /// Points what lies across the side (a side or a hull mark) back at the side.
    void PointBack(std::uint32_t side, std::uint32_t twin)
    {
        if (twin < kMarkBase)
            SetTwin(twin, side, Slot(twin));
        else if (twin != kNone)
            m_marks[twin - kMarkBase] = side;
    }

    std::vector<Triangle> m_triangles;
    std::vector<std::uint32_t> m_marks;       // per hull mark: the side it faces
    std::vector<std::uint32_t> m_freeMarks;   // marks no hull edge uses
    std::uint32_t m_free = kNone;             // a removed triangle that the next new one takes
    std::int64_t m_points = 0;
    std::vector<std::uint32_t> m_place;       // Emit's counting sort
    const std::int64_t* m_names = nullptr;    // the names CountLines was given
};
