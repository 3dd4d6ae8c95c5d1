#pragma once
// KxMultiPlanEditTasks: how the plan view undoes, redoes and deletes. When the next undo (redo) record of the shown
// sheet carries a nonzero undo id (an action over several plans), the undo task over the plans is started; when at
// least two sheets of the document hold selected elements, the delete over the plans. Otherwise the view's
// ordinary single-plan undo, redo or delete runs. A running task is ended first (a visible one asks; when the
// user keeps it nothing happens). The new task becomes the view's running task under the command's id.
//
// UI thread only.

class KxDrawView;
class KxFeedback;

class KxMultiPlanEditTasks
{
public:
    /// Commands 33142 (undo 1) and 33100 (undo 0). 1 when the task over several plans was started.
    static int StartUndo(KxDrawView* view, int undo, KxFeedback& feedback);
    /// Command 33016. 1 when the task over several plans was started.
    static int StartDelete(KxDrawView* view, KxFeedback& feedback);
};
