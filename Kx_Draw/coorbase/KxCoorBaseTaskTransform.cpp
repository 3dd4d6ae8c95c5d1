// KxCoorBase: the plane and spatial transformations and the coordinate corrections that the task dialogs and the
// computations of the upper libraries apply through the project's face.

#include "coorbase/KxCoorBase.h"

#include "coorbase/KxCoorUndo.h"
#include "transform/KxTransformation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxcoorbasetasktransform
{
/// The points a corrected task transformation changes: the listed ones, or every point of the store.
std::vector<std::int64_t> CorrectedPoints(const std::vector<std::int64_t>* points, std::int64_t total)
{
    // A null list stands for the whole store, so a total of 4 yields 0, 1, 2, 3. The order
    // matters: correction k belongs to entry k of the result.
    if (points) return *points;
    std::vector<std::int64_t> all(static_cast<std::size_t>(total));
    for (std::int64_t i = 0; i < total; ++i)
        all[static_cast<std::size_t>(i)] = i;
    return all;
}

bool AllFinite(const std::vector<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}
} // namespace kxcoorbasetasktransform

int KxCoorBase::TransformTaskPoints(const double params[8], KxFeedback& feedback)
{
    // A running task holds the edit lock; the transformation is the task's own edit.
    const int locked = LockEdit(0);
    // The null list with count 0 addresses every point; the two ones after it ask for the forward
    // direction and an undo record.
    const int done = TransCoords(params, nullptr, 0, 1, 1, feedback);
    // Puts back the state that the first LockEdit call returned, whether the transformation
    // succeeded or not.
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

// Asks about arcs ahead of the transformation, so that TransformTaskPointList can be called with
// arcsAsked set and does not ask again. Unusable parameters and an empty list return 1, since
// there is nothing to ask; TransformTaskPointList itself refuses the same input with 0.
int KxCoorBase::CheckTaskArcs(const double* params, int paramCount, const std::vector<std::int64_t>* points,
                              KxFeedback& feedback)
{
    if (!params || (paramCount != 8 && paramCount != 12) || (points && points->empty())) return 1;
    KxTransformation transformation;
    transformation.SetParams(params, paramCount);
    const std::int64_t count = points ? std::int64_t(points->size()) : 0;
    return RemoveLineArcs(&transformation, points ? points->data() : nullptr, count, 0, feedback);
}

// Transforms the listed points (null for all) and then adds optional corrections to the
// transformed coordinates. All input is checked before the lock or the undo history is touched, so
// a refusal for bad input changes nothing.
int KxCoorBase::TransformTaskPointList(const double* params, int paramCount, const std::vector<std::int64_t>* points,
                                       const std::vector<double>& east, const std::vector<double>& north, int arcsAsked,
                                       KxFeedback& feedback)
{
    // An empty list must be refused here: further down a count of 0 means the whole store, so it
    // would move every point.
    if (!params || (paramCount != 8 && paramCount != 12) || (points && points->empty()) || !GetPointArray()) return 0;
    const std::int64_t total = GetPointCount();
    const std::int64_t count = points ? std::int64_t(points->size()) : 0;
    const std::size_t n = std::size_t(points ? count : total);
    if (points && std::any_of(points->begin(), points->end(), [total](std::int64_t i) { return i < 0 || i >= total; }))
        return 0;
    const bool corrected = !east.empty() || !north.empty();
    // One filled vector is enough to require both, each with one finite value per point: 3 listed
    // points need 3 east and 3 north values.
    if (corrected && (east.size() != n || north.size() != n || !kxcoorbasetasktransform::AllFinite(east) ||
                      !kxcoorbasetasktransform::AllFinite(north)))
        return 0;
    if (!arcsAsked && !CheckTaskArcs(params, paramCount, points, feedback)) return 0;
    // A running task holds the edit lock; the transformation is the task's own edit.
    const int locked = LockEdit(0);
    KxCoorUndo* memory = GetUndo();
    // This outer group spans the transformation and both corrections. When it cannot be opened,
    // the lock has to be restored before leaving.
    if (!memory || !memory->StartGroup(0, 0)) {
        LockEdit(locked);
        return 0;
    }
    std::int64_t removed = 0;
    // Passing a counter for the removed arcs leaves both the question and the clearing of the
    // history to this method.
    const int done = m_bulkChanges.TransformArcsAsked(params, paramCount == 12 ? 1 : 0,
                                                      points ? points->data() : nullptr, count, &removed, feedback);
    if (done && corrected) {
        const std::vector<std::int64_t> listed = kxcoorbasetasktransform::CorrectedPoints(points, total);
        CorrectValues(0, listed.data(), east.data(), std::int64_t(n), 1, 1);
        CorrectValues(1, listed.data(), north.data(), std::int64_t(n), 1, 1);
    }
    memory->CloseGroup();
    // Removed arcs cannot come back: the history before the transformation no longer fits (the user agreed).
    if (removed > 0) memory->Clear(0);
    LockEdit(locked);
    return done;
}

// Corrects points 0 to n - 1 without a transformation, n being the shorter length: 5 east and 4
// north values correct points 0 to 3. More values than points are refused.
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
    // Every index is checked before the first height changes, so one bad index rejects the whole
    // call instead of leaving it half applied.
    for (std::int64_t k = 0; k < count; ++k)
        if (points[k] < 0 || points[k] >= total) return 0;
    CorrectValues(2, points, corrections, count, apply, undo);
    return 1;
}
