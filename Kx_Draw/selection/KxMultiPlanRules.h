#pragma once
// KxMultiPlanRules: two rules that the drawing tasks on several plans share with other families - the undo group id
// of one action over several plans (or several record sets of the drawing document's profile operations), and the
// direction that halves the angle at an inner vertex of a polyline (dimension lines, line grades).
//
// Undo group ids: every undo record of one action over more than one plan carries the same id, so that undo and
// redo find the plans of that action again; an action on one plan uses 0, which the undo memory never looks up.
// The id is the wall-clock time in seconds since 1970 as long as that is larger than the last id given out, else the
// last id plus one: two actions within one second never share an id, and ids never repeat while the program runs.
//
// UI thread only (the last id is process state without a lock).

#include <cstdint>
#include <vector>

struct tagPOLYVERTEX;

class KxMultiPlanRules
{
public:
    /// The undo group id of an action over `count` plans: 0 for at most one, else a new id (see above).
    static std::uint64_t GetUndoGroupID(std::int64_t count);
    /// The last id given out (0 before the first).
    static std::uint64_t LastUndoGroupID();

    /// The direction in degrees counter-clockwise from the x axis (within half a turn of the first normal) that
    /// halves the angle at inner vertex `index` (1 <= index <= count - 2) between the normals of the segment that
    /// ends there and the segment that starts there; an arc segment's normal points from the vertex to its centre
    /// (away from it for a clockwise arc). Bulges of magnitude up to 1e-16 count as straight. kx::InvalidArgument
    /// for the first, the last or an index outside the list.
    static double GetVertexBisectorAngle(std::int64_t index, const std::vector<tagPOLYVERTEX>& vertices);

private:
    /// The normal at vertex `at` (an end of the segment from `start` to `end` with the bulge of `start`), in
    /// degrees: the chord's direction plus 90 for a straight segment, else the direction to the arc's centre
    /// (plus 180 for a clockwise arc).
    static double SegmentNormal(const tagPOLYVERTEX& start, const tagPOLYVERTEX& end, const tagPOLYVERTEX& at);
};
