#pragma once
// Strings of the drawing sheet: their ids in the string table and the system's own texts used while the table
// does not hold them.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxsheet
{
inline const QString kModule = QStringLiteral("DrwSheet");

inline constexpr unsigned kTypeSitePlan = 12450;      ///< "Lageplan"; 12451 ... 12454 the next sheet types
inline constexpr unsigned kClearUndoQuestion = 12466; ///< the question before the undo history is dropped
inline constexpr unsigned kFrameDesignNote = 12474;   ///< frame and grid elements change only through R-parameters
inline constexpr unsigned kFrameLayer = 12511;        ///< "RAHMEN"
inline constexpr unsigned kGridLayer = 12512;         ///< "GITTER"

inline constexpr unsigned kFrameDesignHelp = 12500;
inline constexpr unsigned kFrameDesignPicture = 1090;
inline constexpr unsigned kClearUndoPicture = 1050;

/// String `id` of the table, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kTypeSitePlan:
        return kxframework::Text(id, QStringLiteral("Lageplan"));
    case kTypeSitePlan + 1:
        return kxframework::Text(id, QStringLiteral("Profilplan"));
    case kTypeSitePlan + 2:
        return kxframework::Text(id, QStringLiteral("Querprofil"));
    case kTypeSitePlan + 3:
        return kxframework::Text(id, QStringLiteral("Zeichnung"));
    case kTypeSitePlan + 4:
        return kxframework::Text(id, QStringLiteral("Planrahmen"));
    case kClearUndoQuestion:
        return kxframework::Text(id, QStringLiteral("Die bisherigen Bearbeitungen können nicht mehr rückgängig "
                                                    "gemacht werden.|&Weiter|&Abbrechen"));
    case kFrameDesignNote:
        return kxframework::Text(
            id, QStringLiteral("In einem Rahmenentwurf werden Zeichenelemente teilweise durch R-Parameter "
                               "festgelegt. Eine Bearbeitung dieser Zeichenelemente ist daher nicht direkt sondern "
                               "nur über die R-Parameter möglich."));
    case kFrameLayer:
        return kxframework::Text(id, QStringLiteral("RAHMEN"));
    case kGridLayer:
        return kxframework::Text(id, QStringLiteral("GITTER"));
    default:
        return kxframework::Text(id, QString());
    }
}
} // namespace kxsheet
