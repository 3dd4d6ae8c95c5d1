#pragma once
// KxDtmLineWalk: the lines of the terrain model's net that a straight segment crosses, found by walking along it from
// triangle to triangle, as a line walk does: from the triangle that holds the segment's start, each step leaves the
// triangle through the one side that the segment crosses ahead (the side of the triangle's third corner tells which)
// and reads the triangle beyond it from that side's line. The walk keeps its last triangle, so that the next segment
// along an alignment starts a few steps away.
//
// A corner that lies within the margin (m) of the segment's line may be met by the lines about it in any order, so
// every line at such a corner counts as well. A segment that leaves the net or meets a gap in it, or a net that the
// walk cannot follow, gives no answer; the caller then looks at the lines by other means. UI thread only.

#include "geometry/KxPoint.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class KxDtmBase;

class KxDtmLineWalk
{
public:
    explicit KxDtmLineWalk(KxDtmBase& model);

    /// A triangle the segment runs through: its point numbers and the share of the segment up to which it runs in
    /// it (above 1 for the last).
    struct Span
    {
        double until = 0.0;
        std::int64_t tri[3] = {0, 0, 0};
    };

    /// Adds the 0-based rows of the lines that the segment a-b crosses and of every line at a corner within the
    /// margin of its line (some more than once), and with spans the triangles it runs through in order; false when
    /// the walk cannot tell them all.
    bool Crossed(const KxPoint& a, const KxPoint& b, double margin, std::vector<std::int64_t>& rows,
                 std::vector<Span>* spans = nullptr);
    /// Whether the position lies inside the triangle (point numbers) farther than the clearance (m) from its sides,
    /// so that no other element of the net comes within the clearance of it; tri is then sorted ascending.
    bool HeldBy(const KxPoint& p, double clearance, std::int64_t tri[3]) const;

    /// The triangle (ascending point numbers) whose inside holds the position farther than the clearance (m) from
    /// its sides, so that no other element of the net comes within the clearance of it; false when the walk finds
    /// none such (a position near a line or a point, outside the net or beyond a gap, or a triangle too slim).
    bool Holding(const KxPoint& p, double clearance, std::int64_t tri[3]);

private:
    /// A corner of the current triangle: its point number, position and signed distance left of the segment.
    struct Corner
    {
        std::int64_t number = 0;
        KxPoint at;
        double side = 0.0;
    };
    /// Makes the walk's triangle one whose closed area holds the position; false when none is reached.
    bool Locate(const KxPoint& p);
    /// Some triangle of the net near the position to start from.
    bool FirstTriangle(const KxPoint& p);
    /// The third point of the triangle beyond the line u-v from the triangle with the third point own (0 none);
    /// row receives the line's row, -1 when the net has no such line.
    std::int64_t Beyond(std::int64_t u, std::int64_t v, std::int64_t own, std::int64_t* row) const;
    KxPoint At(std::int64_t number) const;
    /// Adds the rows of every line at the point; false when its lines cannot be read.
    bool AddLinesAt(std::int64_t number, std::vector<std::int64_t>& rows);

    KxDtmBase& m_model;
    std::int64_t m_tri[3] = {0, 0, 0};
    // The model points' positions side by side in model order, when the store has them current (count 0: none).
    const double* m_x = nullptr;
    const double* m_y = nullptr;
    std::size_t m_positions = 0;
};
