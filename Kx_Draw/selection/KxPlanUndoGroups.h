#pragma once
// KxPlanUndoGroups: one undo group on each of several plans under the shared id of an action over plans, opened
// all or none, so that a plan whose undo memory refuses its group (the user declined, memory was short) leaves every
// plan as it was; each group is closed as its plan is written. The undo memories ask their questions through the
// feedback from the opening to the closing of their group.
//
// UI thread only.

#include <cstdint>
#include <vector>

class KxDrawUndo;
class KxFeedback;

class KxPlanUndoGroups
{
public:
    struct Plan
    {
        KxDrawUndo* undo;
        /// The records the group is expected to hold.
        std::int64_t size;
    };

    /// Opens every plan's group; false, with the groups opened so far closed again and ids and feedback reset, when
    /// a plan has no undo memory or refuses its group.
    static bool OpenAll(const std::vector<Plan>& plans, std::uint64_t id, KxFeedback& feedback);
    /// Closes one plan's group and resets its id and feedback.
    static void Close(KxDrawUndo* undo);
};
