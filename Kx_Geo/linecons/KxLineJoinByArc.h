#pragma once
// KxLineJoinByArc: the join of two lines by their tangent arc carried out in a project, in one undo group. The arc
// start becomes a point of line 1 (a vertex within the distance tolerance is taken as it is, else a new point is
// added and put into line 1 where it lies), the arc end likewise on line 2; the new polyline runs along line 1 up
// to the arc start (with the arc reversed: from the arc start on), along the arc, and along line 2 from the arc
// end on in the arc's direction; it keeps line 1's name and object type. With the delete option the source
// polylines are removed (a straight line 2 is no polyline and stays), and the result becomes the active polyline.
// A step that fails undoes everything done so far.
//
// Conventions: metres, x east, y north, bearings in gon; radii signed, positive clockwise; indices from 0.
// The arcs of the source lines are kept where their legs are kept; an arc leg that takes the new point keeps its
// centre and radius on both sides of it.
//
// No UI; the project's thread.

#include "linecons/KxJoinArcSolver.h"

#include <QString>
#include <cstdint>

class KxFeedback;
class KxLineDefLine;
class KxLineJoinTarget;
class KxProject;

class KxLineJoinByArc
{
public:
    struct Input
    {
        std::int64_t line1 = -1;              ///< the project polyline whose end is joined
        const KxLineDefLine* line2 = nullptr; ///< line 2 as defined
        std::int64_t line2Index = -1;         ///< its polyline index; negative: a straight, no polyline
        KxJoinArcSolver::Arc arc;
        QString startName;          ///< of a new arc start point
        QString endName;            ///< of a new arc end point
        bool reverse = false;       ///< "&Umkehren"
        bool deleteOld = false;     ///< "&Alte Linien löschen"
        bool interpolate = false;   ///< "&Höhe interpolieren"
        double tolerance = 0.00005; ///< the distance tolerance (m)
    };
    /// Why a run failed.
    enum class Fault
    {
        None,
        NoGroup, ///< the undo group could not be opened; nothing was done
        Point,   ///< a point could not be added
        Line,    ///< a line copy, the arc or a join could not be made
        Store,   ///< the project refused the new polyline or a removal
    };
    struct Result
    {
        Fault fault = Fault::None;
        std::int64_t line = -1;       ///< the new polyline
        std::int64_t startPoint = -1; ///< the point at the arc start
        std::int64_t endPoint = -1;   ///< the point at the arc end
    };

    /// Carries the join out; the lock of the running task is released meanwhile and restored.
    static Result Run(const KxProject& project, KxLineJoinTarget& target, const Input& input, KxFeedback& feedback);
};
