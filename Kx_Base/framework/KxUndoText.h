#pragma once
// Strings of the undo memory, the wait pane and the progress bar: their ids in the string table, whose texts are
// in Kx_Base/strings.txt (internal to framework/).

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxundo
{
inline constexpr unsigned kUndoTitle = 2640;       ///< "Rückgängig machen": wait pane of Undo, help id
inline constexpr unsigned kRedoTitle = 2641;       ///< "Wiederherstellen": wait pane of Redo
inline constexpr unsigned kConfirmStart = 2642;    ///< the question before a very large operation
inline constexpr unsigned kOverflow = 2643;        ///< too many operations to undo
inline constexpr unsigned kClearNotice = 2644;     ///< the history was dropped after an error
inline constexpr unsigned kEstimateMinutes = 1370; ///< remaining time in minutes
inline constexpr unsigned kEstimateSeconds = 1371; ///< remaining time in seconds

/// String `id` of the string table (the library's strings.txt).
inline QString Text(unsigned id)
{
    switch (id) {
    case kUndoTitle:
        return kxframework::Text(id);
    case kRedoTitle:
        return kxframework::Text(id);
    case kConfirmStart:
        return kxframework::Text(id);
    case kOverflow:
        return kxframework::Text(id);
    case kClearNotice:
        return kxframework::Text(id);
    case kEstimateMinutes:
        return kxframework::Text(id);
    case kEstimateSeconds:
        return kxframework::Text(id);
    default:
        return kxframework::Text(id);
    }
}
} // namespace kxundo
