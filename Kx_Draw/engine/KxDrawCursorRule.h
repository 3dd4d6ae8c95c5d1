#pragma once
// KxDrawCursorRule: which mouse cursor a drawing window shows in its client area - the zoom cursor in the
// zoom-rectangle mode, the move cursor while dragging or over a selected element that may be moved, the running
// task's own cursor when it sets one, else the drawing cross.
//
// Plain computation, no window.

class KxDrawCursorRule
{
public:
    enum Shape { kTaskCursor = 0, kZoomCursor = 1, kMoveCursor = 2, kDrawCursor = 3 };

    /// What decides the cursor, in the order it is asked.
    struct State
    {
        int zoomMode = 0;
        int dragging = 0;
        /// The layer table is locked as a whole: nothing may be moved.
        int layersLocked = 0;
        int taskRunning = 0;
        /// A selected element lies under the cursor.
        int overSelected = 0;
        /// Ctrl held: a click adds to the selection instead of moving it.
        int ctrlHeld = 0;
        /// The running task has set a cursor of its own at the cursor's point.
        int taskSetCursor = 0;
    };

    static Shape Choose(const State& state);
    /// Whether the move cursor over the selection is possible at all (so that the element test can be left out).
    static bool CanMoveSelection(const State& state);
};
