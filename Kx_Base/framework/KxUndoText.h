#pragma once
// Strings of the undo memory, the wait pane and the progress bar: their ids in the string table and
// the texts used while the table does not hold them (internal to framework/).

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

/// String `id` of the table, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kUndoTitle:
        return kxframework::Text(id, QStringLiteral("Rückgängig machen"));
    case kRedoTitle:
        return kxframework::Text(id, QStringLiteral("Wiederherstellen"));
    case kConfirmStart:
        return kxframework::Text(
            id, QStringLiteral("Ihre Operation umfasst sehr viele Einzelschritte. Soll diese Operation rückgängig "
                               "gemacht werden können, was etwas mehr Rechenzeit benötigt?|&Weiter mit "
                               "Rückgängig|Weiter &ohne Rückgängig|&Abbrechen"));
    case kOverflow:
        return kxframework::Text(id, QStringLiteral("Mitteilung:\n\nDie laufenden Operationen können nicht mehr "
                                                    "rückgängig gemacht werden (es wurden zu viele)."));
    case kClearNotice:
        return kxframework::Text(id, QStringLiteral("Mitteilung:\n\nEs ist ein Fehler aufgetreten, so dass die "
                                                    "laufende Operation nicht mehr rückgängig gemacht werden kann."));
    case kEstimateMinutes:
        return kxframework::Text(id, QStringLiteral("... %d Min "));
    case kEstimateSeconds:
        return kxframework::Text(id, QStringLiteral("... %d Sek "));
    default:
        return kxframework::Text(id, QString());
    }
}
} // namespace kxundo
