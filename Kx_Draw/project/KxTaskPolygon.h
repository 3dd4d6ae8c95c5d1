#pragma once
// KxTaskPolygon: what the view does with the polygon of a selection task when the task ends: the point polygon
// (task 34001, its corners named by point index) or the free polygon (task 34000, its vertices in plan metres)
// selects the points inside it. Other tasks and polygons of fewer than three corners select nothing.
//
// UI thread only (it changes the project's selection).

#include "geometry/KxPoint.h"

#include <cstdint>
#include <vector>

class KxCoorBase;
class KxFeedback;

class KxTaskPolygon
{
public:
    static constexpr unsigned kFreePolygon = 34000;
    static constexpr unsigned kPointPolygon = 34001;

    /// The polygon of the ended task: for the point polygon the positions of the valid indices when it has more
    /// than two entries, for the free polygon its vertices; empty for another task.
    static std::vector<KxPoint> Of(const KxCoorBase& project, unsigned taskId,
                                   const std::vector<std::int64_t>& pointIndices, const std::vector<KxPoint>& vertices);
    /// Selects the points inside the polygon of the ended task (boundary tolerance 1 mm); the refresh hint 5 when
    /// a polygon of at least three corners was used, else 0.
    static int SelectInside(KxCoorBase& project, unsigned taskId, const std::vector<std::int64_t>& pointIndices,
                            const std::vector<KxPoint>& vertices, KxFeedback& feedback);
};
