#pragma once
// KxTrimTarget: what carrying out trims and extensions needs of a project: its polylines and points, new points,
// replaced, added and removed polylines with their arcs, deleted points and the undo group around them.
// KxTrimProjectTarget answers it for a project through the project's face; tests answer it with a project of their own.
//
// Conventions: metres, x east, y north, 1e100 = not set; indices from 0, -1 = none.
//
// No UI; the project's thread.

#include "geometry/KxPoint3D.h"
#include "linecons/KxTrimSolution.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class KxFeedback;
struct tag_OBJINFO;

class KxTrimTarget
{
public:
    virtual ~KxTrimTarget() = default;

    virtual std::int64_t LineCount() const = 0;
    /// The polyline (none for a missing one or one without positions).
    virtual std::optional<KxTrimSolution::Line> ReadLine(std::int64_t index) const = 0;
    /// The point indices of the polyline's vertices (also of a polyline that ReadLine cannot give).
    virtual std::vector<std::int64_t> LinePoints(std::int64_t index) const = 0;
    /// The point of the name (trimmed comparison as the project names points); -1 when none.
    virtual std::int64_t FindPoint(const QString& name) const = 0;
    /// The nearest point within the distance (m); -1 when none.
    virtual std::int64_t NearestPoint(double x, double y, double distance) const = 0;
    /// The point's coordinates; those its validity does not give are 1e100.
    virtual KxPoint3D Point(std::int64_t index) const = 0;
    /// The trimmed name of the point.
    virtual QString PointName(std::int64_t index) const = 0;
    virtual tag_OBJINFO PointInfo(std::int64_t index) const = 0;

    /// Adds a point (validity 3 or 7) in the open undo group; `answer` carries the decision on equal names over
    /// the run. Its index, or the existing point's when that one is reused; negative when refused.
    virtual std::int64_t AddPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity,
                                  const tag_OBJINFO& info, int* answer, KxFeedback& feedback) = 0;
    /// Gives the polyline the entries (point indices, the marker -1 or -2 before the vertex that ends an arc of at
    /// most or more than a half circle) and the signed radii of the markers in order (its name and object type
    /// kept); 1 when done.
    virtual int ReplaceLine(std::int64_t line, const std::vector<std::int64_t>& entries,
                            const std::vector<double>& radii) = 0;
    /// Appends a polyline of the entries and radii (as ReplaceLine takes them) with the name and object type; its
    /// index, -1 when refused.
    virtual std::int64_t AddLine(const QString& name, const std::vector<std::int64_t>& entries,
                                 const std::vector<double>& radii, const tag_OBJINFO& info) = 0;
    /// Deletes the point; 1 when done.
    virtual int DeletePoint(std::int64_t index) = 0;

    /// Opens the undo group of the run; 0 when it could not be opened.
    virtual int StartGroup() = 0;
    virtual void CloseGroup() = 0;
    /// Undoes the group just closed (a run that failed part-way).
    virtual void UndoGroup() = 0;
    /// Locks the project against the user's edits (1) or releases it (0); the previous state.
    virtual int LockEdit(int lock) = 0;
};
