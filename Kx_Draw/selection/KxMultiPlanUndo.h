#pragma once
// KxMultiPlanUndo: what the drawing views ask before they undo, redo or delete over several plans. An action done
// over several plans gave all its undo records one nonzero undo id; the next undo (or redo) record of a sheet
// tells by its id whether the action reached other plans, and the distance of that id in another plan's history
// tells whether that plan can replay the same action now.
//
// A plan's undo records live in the sheet's own undo memory, or, while the sheet's next event belongs to its
// profile plan, in the undo memory of the sheet's profile set.
//
// UI thread only.

#include <cstdint>

class KxDrawDoc;
class KxDrawSheet;
class KxUndoMemory;

class KxMultiPlanUndo
{
public:
    /// The undo id of the sheet's next undo (undo 1) or redo (undo 0) record; 0 when there is none.
    static std::uint64_t GetUndoRecordID(KxDrawSheet* sheet, int undo);
    /// How many later actions stand before the one with the id in the sheet (0: it is the next one to undo or
    /// redo); -1 when the sheet has no such action, and for id 0. The profile set's memory is asked first.
    static std::int64_t GetActionDistance(KxDrawSheet* sheet, int undo, std::uint64_t id);
    /// The number of the document's sheets with at least one selected element.
    static int GetSheetsWithSelection(KxDrawDoc& doc);
    /// The undo memory of the sheet's next undo (redo) event: its profile set's or its own (null without one).
    static KxUndoMemory* GetEventMemory(KxDrawSheet* sheet, int undo);
};
