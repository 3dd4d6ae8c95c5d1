#pragma once
// Strings of the point edits and the undo memory of a project: their ids in the string table and the system's
// own texts used while the table does not hold them.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxcooredit
{
inline const QString kModule = QStringLiteral("CoorBase");

inline constexpr unsigned kDeleteLinesQuestion = 11350; ///< polylines change with the deleted points
inline constexpr unsigned kDeleteHiddenLines = 11351;   ///< how many of them are hidden
inline constexpr unsigned kHiddenLinesMoved = 11352;    ///< a moved point changes hidden polylines
inline constexpr unsigned kClearUndoQuestion = 11359;   ///< the question before the undo memory is emptied
inline constexpr unsigned kDeletingPoints = 11407;      ///< progress text of deleting the selected points

inline constexpr unsigned kDeleteHelp = 11510;
inline constexpr unsigned kLinesPicture = 1085;
inline constexpr unsigned kClearUndoPicture = 1050;

/// String `id` of the table, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kDeleteLinesQuestion:
        return kxframework::Text(id, QStringLiteral("Die Punktlöschung hat die Änderung von %Id Linien zur "
                                                    "Folge.%s|OK|Abbrechen"));
    case kDeleteHiddenLines:
        return kxframework::Text(id, QStringLiteral("\n\nDavon sind %Id Linien unsichtbar!"));
    case kHiddenLinesMoved:
        return kxframework::Text(id, QStringLiteral("Die Änderung des Punktes betrifft auch %Id unsichtbare "
                                                    "Linien.\n\nBitte überprüfen Sie das Ergebnis Ihrer Änderung."));
    case kClearUndoQuestion:
        return kxframework::Text(
            id, QStringLiteral("Die bisherigen Bearbeitungen können nicht mehr rückgängig gemacht werden.\n\nWenn "
                               "die Projektdaten momentan einen erhaltenswerten Zustand aufweisen, ist eine "
                               "Zwischensicherung vorteilhaft.|&Weiter|&Speichern|&Abbrechen"));
    case kDeletingPoints:
        return kxframework::Text(id, QStringLiteral("%Id Punkt(e) löschen..."));
    default:
        return QString();
    }
}
} // namespace kxcooredit
