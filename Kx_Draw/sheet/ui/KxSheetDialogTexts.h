#pragma once
// Strings of the new-sheet and sheet-properties dialogs: their ids in the string table and the system's own
// texts used while the table does not hold them. The sheet type names are the sheet's (kxsheet::Text).

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxsheetdlg
{
inline constexpr unsigned kDefaultName = 12455;   ///< "Planname"
inline constexpr unsigned kNameMissing = 12456;   ///< the new sheet needs a name
inline constexpr unsigned kRotationModes = 12457; ///< the three rotation modes, "|"-separated
inline constexpr unsigned kScaleInvalid = 12458;  ///< no valid scale number
inline constexpr unsigned kSizeInvalid = 12459;   ///< no valid width and height
inline constexpr unsigned kRotationQuestion = 12460;
inline constexpr unsigned kLoadLayoutTitle = 12481;
inline constexpr unsigned kLoadLayoutFilter = 12482;
inline constexpr unsigned kLayoutMissing = 12483;
inline constexpr unsigned kLayoutTooFewBands = 12484;

/// String `id`, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kDefaultName:
        return kxframework::Text(id, QStringLiteral("Planname"));
    case kNameMissing:
        return kxframework::Text(id, QStringLiteral("Der neue Plan benötigt einen Namen als Titel."));
    case kRotationModes:
        return kxframework::Text(id, QStringLiteral("Winkel (Altgrad)|Winkel (gon)|Rechts unten (m)"));
    case kScaleInvalid:
        return kxframework::Text(id, QStringLiteral("Bitte geben Sie eine gültige Maßstabszahl (z.B. 100) ein."));
    case kSizeInvalid:
        return kxframework::Text(
            id, QStringLiteral("Bitte geben Sie eine gültige Breite und Höhe (z.B. 30 und 20 cm) für den Plan ein."));
    case kRotationQuestion:
        return kxframework::Text(
            id, QStringLiteral("Die Drehung des Planes gegenüber dem Koordinatengitter beträgt %s.|&OK|&Abbrechen"));
    case kLoadLayoutTitle:
        return kxframework::Text(id, QStringLiteral("Profilparameter laden"));
    case kLoadLayoutFilter:
        return kxframework::Text(id, QStringLiteral("Profilparameter (*.PRM)|*.PRM||"));
    case kLayoutMissing:
        return kxframework::Text(id, QStringLiteral("Bitte laden Sie ein Datei mit Profilparametern."));
    case kLayoutTooFewBands:
        return kxframework::Text(id, QStringLiteral("Das Profillayout %s enthält weniger Bänder, als für das "
                                                    "aktuelle Profil erforderlich sind.\n\nBitte wählen Sie ein "
                                                    "passendes Profillayout."));
    default:
        return kxframework::Text(id, QString());
    }
}
} // namespace kxsheetdlg
