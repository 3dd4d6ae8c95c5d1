#pragma once
// KxParallelSource: what the parallel lines take of the project's polylines beyond the project face: the vertices
// with their arcs as bulges, the exact parallel of the polyline model (there is no second offset routine here), its
// preview, the polyline's own checks and reductions, and the new polyline with its arcs. The project database
// implements it over its polylines (KxProject::MakeParallelSource); a project without one offers no parallels.
//
// Distances in metres, positive to the right of the polyline's direction. UI thread only.

#include "drawing/KxPolyVertex.h"
#include "geometry/KxPoint.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
struct tag_OBJINFO;
namespace kxw
{
class DC;
}

class KxParallelSource
{
public:
    KxParallelSource() = default;
    virtual ~KxParallelSource() = default;
    KxParallelSource(const KxParallelSource&) = delete;
    KxParallelSource& operator=(const KxParallelSource&) = delete;

    /// The parallel of a vertex list: its vertices (position, height, bulge of the arc starting there), the start
    /// index of each section, and per vertex the source vertex it comes from (-1 for one the construction added).
    struct Parallel
    {
        std::vector<tagPOLYVERTEX> vertices;
        std::vector<std::int64_t> starts;
        std::vector<std::int64_t> sources;
    };

    /// The vertices of the polyline with its arcs as bulges (heights 1e100 where not set) and the point index of
    /// each vertex; false for a polyline that is not there.
    virtual bool LineVertices(std::int64_t line, std::vector<tagPOLYVERTEX>& vertices,
                              std::vector<std::int64_t>& points) = 0;
    /// Whether the parallel of the polyline at the distance can be built.
    virtual bool CanParallel(std::int64_t line, double distance) = 0;
    /// The exact parallel of the vertices at the distance; false when none can be formed.
    virtual bool CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance, Parallel& parallel) = 0;
    /// Draws the parallel of the polyline with the pen of the context (device = (x - x0) * sx, (ytop - y) * sy),
    /// a failing vertex marked by a small circle; whether the parallel can be built.
    virtual bool DrawParallel(kxw::DC* dc, std::int64_t line, double sx, double x0, double sy, double ytop,
                              double distance) = 0;
    /// Puts a polyline that runs to a point and straight back to the user; true when it has such legs and the user
    /// did not choose to go on.
    virtual bool DeclinesReverseLegs(std::int64_t line, KxFeedback& feedback) = 0;
    /// The distance converted through the project's reference system at the polyline (direction 1 from the
    /// observation horizon to the grid, 0 back) at its mean height plus the offset, the sign kept.
    virtual double ReduceDist(std::int64_t line, double distance, int direction, double heightOffset) = 0;
    /// The mean height of the polyline's vertices that have one.
    virtual double MeanElevation(std::int64_t line) = 0;
    /// The foot of the plan point on the polyline or its extension: 1 on the line, -1 on an extension, -2 in the
    /// dead angle of a corner, 0 failure; the signed offset and the foot with a non-zero answer.
    virtual int OffsetPoint(std::int64_t line, double x, double y, double* offset, KxPoint* foot) = 0;
    /// Appends a copy of the source polyline (its attributes kept) under the name through the points, the bulge
    /// of each point giving the arc to the next, with the object type of `info` when given, recorded in the open
    /// undo group with the edit lock released meanwhile. The new index; -2 when the object type of `info` is not
    /// one of the project's, -1 when the polyline is refused.
    virtual std::int64_t AddLine(std::int64_t source, const QString& name, const tag_OBJINFO* info,
                                 const std::vector<std::int64_t>& points, const std::vector<double>& bulges) = 0;
    /// Whether the object type of `info` is one of the project's.
    virtual bool KnowsObjectType(const tag_OBJINFO& info) = 0;
    /// Undoes the project's last undo group, as the project window's undo does.
    virtual void UndoLastGroup() = 0;
};
