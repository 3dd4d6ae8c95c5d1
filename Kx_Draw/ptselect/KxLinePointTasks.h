#pragma once
// KxLinePointTasks: the operations of the line-point tasks on the ticked polylines of a project:
//   - SelectOnLines: selects or deselects the vertex points (all, or without the first and the last vertex);
//   - SelectInLines: selects or deselects the visible points inside each line taken as a closed ring, a point
//     within 0.001 m of the ring counting as inside (lines of fewer than three vertices take nothing);
//   - CastLinePoints: gives the vertex points of each line the line's object type (their attributes stay), in
//     one undo group; a point on several lines ends with the type of the last of them.
// Messages (module tag "CoorEdit") through the feedback handed in: 11078 when SelectInLines has no line, "nothing
// done" (1004, picture 1050) when a selection changed nothing as told at each function.

#include <cstdint>
#include <vector>

class KxCoorBase;
class KxCoorLine;
class KxFeedback;

class KxLinePointTasks
{
public:
    /// A point this close (m) to the ring of a line counts as inside it.
    static constexpr double kRingTolerance = 0.001;

    /// `helpId` goes with the messages (the dialog's resource number).
    KxLinePointTasks(KxCoorBase& base, KxFeedback& feedback, unsigned helpId = 0);

    /// The point indices of the line's vertices in line order: all with withAll 1, else without the first and
    /// the last vertex (none for a line of two vertices).
    static std::vector<std::int64_t> VertexPoints(const KxCoorLine& line, int withAll);

    /// Sets (select 1) or clears the selection of the vertex points of every line. The number of lines; without a
    /// line "nothing done" and 0. Lines whose points already had the state count too.
    int SelectOnLines(const std::vector<KxCoorLine*>& lines, int withAll, int select);
    /// Sets or clears the selection of the points inside the lines. The sum of the project's selected-point counts
    /// after each line; 0 after message 11078 (no line) or "nothing done". Deselecting that cleared marks
    /// succeeds even when no selected point is left (the sum is then 0 but the result 1).
    std::int64_t SelectInLines(const std::vector<KxCoorLine*>& lines, int select);
    /// Gives the vertex points of each line the line's object type, recorded for undo in one group of the
    /// project; lines without points to change are passed over. The number of point changes made.
    std::int64_t CastLinePoints(const std::vector<KxCoorLine*>& lines, int withAll);

private:
    void NothingDone();

    KxCoorBase& m_base;
    KxFeedback& m_feedback;
    unsigned m_nHelpId;
};
