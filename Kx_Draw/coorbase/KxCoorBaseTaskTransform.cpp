// KxCoorBase: the plane and spatial transformations and the coordinate corrections that the task dialogs and the
// computations of the upper libraries apply through the project's face.

#include "coorbase/KxCoorBase.h"

#include <algorithm>
#include <vector>

int KxCoorBase::TransformTaskPoints(const double params[8], KxFeedback& feedback)
{
    // A running task holds the edit lock; the transformation is the task's own edit.
    const int locked = LockEdit(0);
    const int done = TransCoords(params, nullptr, 0, 1, 1, feedback);
    LockEdit(locked);
    return done;
}

int KxCoorBase::TransformTaskPointsSpatial(const double params[12], KxFeedback& feedback)
{
    const int locked = LockEdit(0);
    const int done = TransSpatial(params, nullptr, 0, 1, 1, feedback);
    LockEdit(locked);
    return done;
}

int KxCoorBase::CorrectTaskPoints(const std::vector<double>& east, const std::vector<double>& north, KxFeedback&)
{
    const std::int64_t n = std::int64_t(std::min(east.size(), north.size()));
    if (n == 0 || n > GetPointCount()) return 0;
    std::vector<std::int64_t> points(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
        points[static_cast<std::size_t>(i)] = i;
    const int locked = LockEdit(0);
    CorrectValues(0, points.data(), east.data(), n, 1, 1);
    CorrectValues(1, points.data(), north.data(), n, 1, 1);
    LockEdit(locked);
    return 1;
}

int KxCoorBase::CorrectZvalues(const std::int64_t* points, const double* corrections, std::int64_t count, int apply,
                               int undo)
{
    if (!points || !corrections || count <= 0) return 0;
    const std::int64_t total = GetPointCount();
    for (std::int64_t k = 0; k < count; ++k)
        if (points[k] < 0 || points[k] >= total) return 0;
    CorrectValues(2, points, corrections, count, apply, undo);
    return 1;
}
