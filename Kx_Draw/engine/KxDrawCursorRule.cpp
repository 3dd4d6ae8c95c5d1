// KxDrawCursorRule: the order of the cursor choice of a drawing window.

#include "engine/KxDrawCursorRule.h"

bool KxDrawCursorRule::CanMoveSelection(const State& state)
{
    return !state.layersLocked && !state.taskRunning && !state.ctrlHeld;
}

KxDrawCursorRule::Shape KxDrawCursorRule::Choose(const State& state)
{
    if (state.zoomMode) return kZoomCursor;
    if (state.dragging) return kMoveCursor;
    if (CanMoveSelection(state) && state.overSelected) return kMoveCursor;
    if (state.taskRunning && state.taskSetCursor) return kTaskCursor;
    return kDrawCursor;
}
