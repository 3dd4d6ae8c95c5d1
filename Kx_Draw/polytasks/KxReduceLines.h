#pragma once
// KxReduceLines: the change of the task "Linien ausdünnen": thins project lines over the plan positions of their
// vertices (KxLineThinning) and, when asked to, deletes the dropped points that nothing in the project uses any
// more. A thinned line replaces its original under the same name and object information; the whole run is one
// undo group, and a run the user stops is rolled back completely.
//
// Before points are deleted every user is asked (KxPointUsers: lines, the terrain model, pipes): a point still
// used stays, and the user confirms the deletion of the others once ("&Löschen") or keeps them ("&Behalten").
//
//     KxReduceLines reduce(project, feedback);
//     const KxReduceLines::Result result = reduce.Run(lines, 0.05, true);
//
// UI thread only.

#include <cstdint>
#include <vector>

class KxCoorBase;
class KxCoorLine;
class KxFeedback;

class KxReduceLines
{
public:
    struct Result
    {
        /// Lines that lost vertices.
        std::int64_t changedLines = 0;
        /// Vertices removed from them.
        std::int64_t removedVertices = 0;
        /// Points deleted from the project.
        std::int64_t deletedPoints = 0;
        /// The run was stopped and rolled back: the project is unchanged.
        bool stopped = false;
    };

    KxReduceLines(KxCoorBase& project, KxFeedback& feedback);

    /// Thins the lines (project line indices, in that order) with the tolerance (m); lines with arcs and lines of
    /// two vertices stay as they are. With deletePoints the dropped points no user holds are deleted after the
    /// question.
    Result Run(const std::vector<std::int64_t>& lines, double tolerance, bool deletePoints);

    /// The vertices a thinning with the tolerance keeps, as vertex numbers in order; all of them when a vertex has
    /// no plan position (such a vertex splits the line, and both parts are thinned on their own).
    std::vector<std::int64_t> KeptVertices(const KxCoorLine& line, double tolerance) const;

private:
    /// Replaces the line at the index by its thinned copy; the dropped point indices are appended.
    void ThinLine(std::int64_t index, double tolerance, std::vector<std::int64_t>& dropped, Result& result);
    /// Asks once and deletes the dropped points no user holds; the number deleted, -1 when the user kept them.
    std::int64_t DeleteFreePoints(const std::vector<std::int64_t>& dropped);

    KxCoorBase& m_project;
    KxFeedback& m_feedback;
};
