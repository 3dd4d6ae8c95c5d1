// KxMultiPlanUndo: undo ids and distances of the actions over several plans.

#include "selection/KxMultiPlanUndo.h"

#include "document/KxDrawDoc.h"
#include "framework/KxUndoMemory.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "api/KxProfileSet.h"

namespace kxmultiplanundo
{
// Both memories can be handed over unchecked: a missing one answers -1, just like an id that has
// no record.
std::int64_t DistanceIn(const KxUndoMemory* memory, int undo, std::uint64_t id)
{
    if (!memory) return -1;
    return undo ? memory->GetUndoPos(id) : memory->GetRedoPos(id);
}
} // namespace kxmultiplanundo

KxUndoMemory* KxMultiPlanUndo::GetEventMemory(KxDrawSheet* sheet, int undo)
{
    if (!sheet) return nullptr;
    // The next event decides the memory: a profile event is looked up in the profile set, and a
    // sheet without a set then yields null instead of falling back to its own memory.
    if (sheet->GetUndoType(undo ? 1 : 0) == kUndoEventProfile) {
        KxProfileSet* set = sheet->GetProfileSet();
        return set ? set->GetUndo() : nullptr;
    }
    return sheet->GetUndo(0);
}

std::uint64_t KxMultiPlanUndo::GetUndoRecordID(KxDrawSheet* sheet, int undo)
{
    const KxUndoMemory* memory = GetEventMemory(sheet, undo);
    if (!memory) return 0;
    // The position lies between done and undone records. With 5 records and position 3, undo reads
    // index 2 and redo index 3; undo at position 0 gives -1 and redo at position 5 gives 5, which
    // the range test turns into 0.
    const std::int64_t pos = undo ? memory->GetPos() - 1 : memory->GetPos();
    if (pos < 0 || pos >= memory->GetCount()) return 0;
    return memory->GetID(pos);
}

std::int64_t KxMultiPlanUndo::GetActionDistance(KxDrawSheet* sheet, int undo, std::uint64_t id)
{
    if (!sheet || id == 0) return -1;
    if (KxProfileSet* set = sheet->GetProfileSet()) {
        const std::int64_t distance = kxmultiplanundo::DistanceIn(set->GetUndo(), undo, id);
        if (distance >= 0) return distance;
    }
    return kxmultiplanundo::DistanceIn(sheet->GetUndo(0), undo, id);
}

int KxMultiPlanUndo::GetSheetsWithSelection(KxDrawDoc& doc)
{
    int count = 0;
    const int sheets = doc.GetSheetCount(-1);
    for (int i = 0; i < sheets; ++i) {
        const KxDrawSheet* sheet = doc.GetSheet(i);
        if (sheet && sheet->GetSelectedCount(nullptr, 0, 0) > 0) ++count;
    }
    return count;
}
