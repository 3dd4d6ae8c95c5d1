#pragma once
// KxDtmContourMesh: the triangles of a terrain model in the walk's order, each with its neighbours across its three
// sides, so that the straight contour polylines of a list of levels are followed from triangle to triangle instead
// of being joined through a table of crossing keys.
//
// The polylines are the ones KxDtmContourJoiner builds from the level's segments in the walk's order: one per
// connected piece, in the order of the piece's first segment, in that segment's direction. Every crossing of a
// model line is computed from the line's lower model index to its higher one in both triangles, so that its
// coordinates do not depend on the triangle. A closed ring starts where the joiner closes it: where the last
// segment of the walk meets the ring's first piece, or where the piece the joiner takes last begins, reckoned in
// its own first segment's direction (see Seam). A piece with a segment shorter than 0.0001 m, whose two ends the
// joiner makes one, is handed to a joiner of its own in the walk's order. A level on which a model point lies is
// left to the caller's joiner (its segments end at the point, where many may meet). Levels and coordinates in
// metres; at most 65535 levels. The model must not change while a mesh lives.

#include <cstdint>
#include <vector>

class KxDtmBase;
class KxDtmTriangleWalk;

class KxDtmContourMesh
{
public:
    /// The triangles of the walk (its points and visibility) with their sides taken from the model's line table,
    /// and for each the levels of the ascending list within its heights.
    KxDtmContourMesh(KxDtmBase& model, const KxDtmTriangleWalk& walk, const std::vector<double>& levels);

    /// False when the line table is not one the mesh can follow (rows out of order, a side not found, a height
    /// or level that is not finite, levels out of order or too many); nothing can be traced then.
    bool Usable() const { return m_usable; }
    /// Follows the polylines of the levels k with k % parts == part into polylines[k], each as x, y, x, y ...
    /// (a closed ring repeats its first point at the end). A level left to the joiner gets left[k] = 1 and no
    /// polylines. Calls for different parts may run at the same time.
    void Trace(std::size_t part, std::size_t parts, std::vector<std::vector<std::vector<double>>>& polylines,
               std::vector<char>& left) const;

private:
    /// A triangle: its corners (model indices, ascending), the triangle beyond each side (1-2, 1-3, 2-3) as its
    /// number times four plus the number of that side there (-1 at the hull, beside a hidden triangle and on a
    /// triangle without levels), and its levels: count levels from `from`, whose marks start at `mark`.
    struct Face
    {
        std::int32_t corner[3];
        std::int32_t next[3];
        std::uint16_t from;
        std::uint16_t count;
        std::int32_t mark;
    };
    /// What one trace collects: the points ahead of the first segment's first point (that point, its second point
    /// and on) and behind it, each with the triangles passed and whether each was entered at the first point of its
    /// segment; and whether a segment was short.
    struct Path
    {
        std::vector<double> ahead;
        std::vector<std::int32_t> aheadFaces;
        std::vector<char> aheadForward;
        std::vector<double> behind;
        std::vector<std::int32_t> behindFaces;
        std::vector<char> behindForward;
        std::vector<std::size_t> lows;
        bool hasShort = false;
    };

    bool CheckRows();
    bool AddFaces();
    /// Claims the halves of the face's sides (its first side on the row) and links it to the faces beyond.
    /// Fetches early what the rows ahead of the row will read.
    void Prefetch(std::int64_t row, const std::vector<std::int32_t>& halves) const;
    bool ClaimSides(std::int32_t id, std::int64_t row, std::vector<std::int32_t>& halves);
    bool CheckHeights();
    /// The first level not below the height, or with above the first one above it.
    std::size_t FirstLevel(double z, bool above) const;
    /// The 0-based row of the line between the model indices (0-based, lo < hi); -1 when there is none.
    std::int64_t FindRow(std::int64_t lo, std::int64_t hi) const;

    /// The crossing of the level with the face's side into point; false when the side is not crossed.
    bool Crosses(const Face& face, int side, double level) const;
    void Crossing(const Face& face, int side, double level, double point[2]) const;
    /// Follows the piece of level k whose first segment lies in face first into out (empty when the joiner makes
    /// no polyline of it), with start the triangle where the joiner starts it; false when the level must be left to
    /// the joiner.
    bool Follow(std::int32_t first, std::size_t k, std::vector<std::uint64_t>& marks, Path& path,
                std::vector<double>& out, std::int32_t& start) const;
    /// Walks from the face out through its side (crossed at start), ahead or behind; 1 when it came back ahead into
    /// face `first` through side `closing` (a ring), 0 at an end, -1 when the level must be left to the joiner.
    int Walk(std::int32_t face, int side, const double start[2], std::size_t k, std::int32_t first, int closing,
             std::vector<std::uint64_t>& marks, Path& path, bool ahead) const;
    /// A piece with a short segment, whose ends the joiner joins into one: given to a joiner of its own.
    bool JoinPiece(const Path& path, bool ring, std::vector<double>& out, std::int32_t& start) const;
    /// Puts the polylines of a level in the order of the triangles where the joiner starts them.
    static void OrderByStart(const std::vector<std::int32_t>& starts, std::vector<std::vector<double>>& lines);
    /// The point of the ring (its segments in faces, in its direction) where the joiner's polyline starts.
    static std::size_t Seam(const std::vector<std::int32_t>& faces, const std::vector<char>& forward,
                            std::vector<std::size_t>& lows);
    /// The place of the latest triangle in faces[from, to).
    static std::size_t Highest(const std::vector<std::int32_t>& faces, std::size_t from, std::size_t to);

    const std::vector<double>& m_levels;
    const std::int64_t* m_lines = nullptr;
    std::int64_t m_lineCount = 0;
    const KxDtmTriangleWalk& m_walk;
    std::int64_t m_pointCount = 0;
    std::vector<std::int64_t> m_firstRow;
    std::vector<Face> m_faces;
    std::int64_t m_marks = 0;
    /// The number of level steps per metre, for the first guess of a height's level.
    double m_levelScale = 0.0;
    bool m_usable = false;
};
