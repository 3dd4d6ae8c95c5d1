#pragma once
// KxLineJoinTarget: what joining two lines by an arc writes into a project: new points, heights of points, the
// joined polyline with its arc, the removal of the source polylines, the active polyline, the edit lock and the
// undo group around it all. KxLineJoinProjectTarget answers it for a project through the project's face.
//
// Conventions: metres, x east, y north, heights in metres; indices from 0, -1 = none. Polyline entries are point
// indices in vertex order with an arc marker before the vertex that ends an arc (-1 the arc of at most a half
// circle, -2 the long arc); the radii (signed, positive clockwise) belong to the markers in order.
//
// No UI; the project's thread.

#include "geometry/KxPoint3D.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;
struct tag_OBJINFO;

class KxLineJoinTarget
{
public:
    virtual ~KxLineJoinTarget() = default;

    /// Adds a point in the open undo group (answer: the decision on an existing name shared over the run); its
    /// index, or -1 when refused or cancelled.
    virtual std::int64_t AddPoint(const QString& name, const KxPoint3D& point, std::uint32_t validity,
                                  const tag_OBJINFO& info, int* answer, KxFeedback& feedback) = 0;
    /// Gives the point the height (and its height bit); 1 when done.
    virtual int SetPointHeight(std::int64_t index, double height, KxFeedback& feedback) = 0;
    /// Appends the polyline of the entries and radii under the name with the object information; its index, or -1
    /// when refused.
    virtual std::int64_t AddLine(const QString& name, const std::vector<std::int64_t>& entries,
                                 const std::vector<double>& radii, const tag_OBJINFO& info) = 0;
    /// Removes the polyline; 1 when removed.
    virtual int DeleteLine(std::int64_t line) = 0;
    /// Makes the polyline the project's active item.
    virtual void ActivateLine(std::int64_t line) = 0;
    /// Opens the undo group; 0 when refused.
    virtual int StartGroup() = 0;
    virtual void CloseGroup() = 0;
    /// Undoes the group closed last.
    virtual void UndoGroup() = 0;
    /// Sets (1) or releases (0) the edit lock of the running task; the previous state.
    virtual int LockEdit(int lock) = 0;
};
