// KxCoorBase: the plane and spatial transformations that the task dialogs of the upper libraries apply through the
// project's face.

#include "coorbase/KxCoorBase.h"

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
