#pragma once
// KxSelectionEdit: how the transforms of the selection write into a sheet - in one undo group, with the sheet's
// edit lock released while they write, the selected slope hatchings recalculated inside the same group, so that one
// undo step gives everything back. Plain computation, no window.

#include <functional>

class KxDrawSheet;

class KxSelectionEdit
{
public:
    /// Runs `change` as one undo step; the lock state of the sheet is restored afterwards. 0 when the sheet has no
    /// undo memory or the group could not be opened: then nothing is written.
    static int InOneUndoStep(KxDrawSheet& sheet, const std::function<void()>& change);
};
