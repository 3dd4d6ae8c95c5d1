// KxNetwork: the replay of the undo records of the table edits (kinds 41 to 44), which the project's undo memory
// hands back through the facade. A replay logs nothing.

#include "network/KxNetwork.h"

#include "framework/KxUndoMemory.h"

bool KxNetwork::ReplayUndo(tagUNDORECORD& record, bool undo)
{
    const auto pos = static_cast<std::int64_t>(record.nPos);
    switch (record.nType) {
    case kUndoObs: {
        auto* obs = static_cast<KxNetObs*>(record.pData);
        if (!obs)
            return false;
        if (record.nBefore == 0)
            return ReplaceObs(pos, *obs, nullptr, false);
        // An insertion is undone by deleting, a deletion by inserting; redo repeats the operation.
        const bool insert = (record.nBefore > 0) != undo;
        return insert ? InsertObs(pos, *obs, record.nAfter, nullptr) : DeleteObs(pos, record.nAfter, nullptr);
    }
    case kUndoIndices:
        if (undo)
            ShiftIndices(pos, record.nAfter, record.nBefore, nullptr);
        else
            ShiftIndices(pos, record.nBefore, record.nAfter, nullptr);
        return true;
    case kUndoFactor:
        FactorSigmas(static_cast<int>(pos), static_cast<int>(record.nBefore),
                     static_cast<int>(undo ? -record.nAfter : record.nAfter), nullptr);
        return true;
    case kUndoSwap: {
        const int type = static_cast<int>(pos);
        // Sets of different sizes: the set that stood first now ends where the second one ended.
        const std::int64_t partner =
            undo && type == kxNetDirection ? UndoSwapPartner(record.nBefore, record.nAfter) : record.nAfter;
        SwapObs(type, record.nBefore, partner, nullptr);
        return true;
    }
    default:
        return false;
    }
}

void KxNetwork::FreeUndoData(tagUNDORECORD& record)
{
    if (record.nType == kUndoObs)
        delete static_cast<KxNetObs*>(record.pData);
    // The facade's set-up (40) and distance scaling (45) keep arrays of words, as the project's undo frees them.
    else if (record.nType == kUndoSetup || record.nType == kUndoScale)
        delete[] static_cast<std::uint64_t*>(record.pData);
    record.pData = nullptr;
}
