// KxTaskPolygon: the selection inside the polygon of an ended selection task.

#include "project/KxTaskPolygon.h"

#include "coorbase/KxCoorBase.h"

// Turns the input of an ended selection task into a polygon and lets the project select the points
// inside it. Of picks the corners by task id, and SelectInside passes them on and answers with the
// refresh hint for the caller.
std::vector<KxPoint> KxTaskPolygon::Of(const KxCoorBase& project, unsigned taskId,
                                       const std::vector<std::int64_t>& pointIndices,
                                       const std::vector<KxPoint>& vertices)
{
    if (taskId == kFreePolygon) return vertices;
    std::vector<KxPoint> polygon;
    if (taskId != kPointPolygon || pointIndices.size() <= 2) return polygon;
    for (const std::int64_t index : pointIndices)
        if (index >= 0 && index < project.GetPointCount()) polygon.push_back(project.GetPoint(index));
    return polygon;
}

int KxTaskPolygon::SelectInside(KxCoorBase& project, unsigned taskId, const std::vector<std::int64_t>& pointIndices,
                                const std::vector<KxPoint>& vertices, KxFeedback& feedback)
{
    const std::vector<KxPoint> polygon = Of(project, taskId, pointIndices, vertices);
    // Of counts the indices before it drops invalid ones, so three indices with one out of range
    // arrive here as two corners and select nothing.
    if (polygon.size() < 3) return 0;
    project.SelectPoints(polygon, 0.001, nullptr, 1, feedback);
    return 5;
}
