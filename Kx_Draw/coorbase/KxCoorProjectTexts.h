#pragma once
// Strings of the project file: their ids in the string table and the system's own texts used while the table does
// not hold them.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxcoorproject
{
inline constexpr unsigned kHeaderLine1 = 11374;  ///< the second comment line of the header
inline constexpr unsigned kHeaderLine2 = 11375;  ///< the third comment line, with the project's name
inline constexpr unsigned kKindFirst = 11376;    ///< "Punkte / Linien"; the kinds' progress texts follow
inline constexpr unsigned kLoadProgress = 11389; ///< "Projekt laden"
inline constexpr unsigned kSaveProgress = 11390; ///< "Projekt speichern"
inline constexpr unsigned kBadExtension = 11391; ///< a DATA= line with an extension of no kind
inline constexpr unsigned kMissingFiles = 11392; ///< listed data files not found
inline constexpr unsigned kNoData = 11393;       ///< the project holds no data
inline constexpr unsigned kFilesExist = 11395;   ///< data files exist or are read-only
inline constexpr unsigned kForeignFiles = 11398; ///< data files exist that are not part of the project
inline constexpr unsigned kBadDatum = 11418;     ///< the reference system of the file is invalid
inline constexpr unsigned kFailedFiles = 11422;  ///< data files that failed to load

inline constexpr unsigned kHelp = 11350;
inline constexpr unsigned kPicture = 1085;
inline constexpr unsigned kDatumPicture = 1095;

/// The progress and list text of the data kind (0 to 8).
inline unsigned KindText(int kind)
{
    static constexpr unsigned kTexts[] = {11376, 11377, 11378, 11379, 11379, 11380, 11381, 11382, 11383};
    return kTexts[kind];
}

/// String `id` of the table, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kHeaderLine1:
        return kxframework::Text(
            id, QStringLiteral("! Diese KX-Datei (ORTELA-Projekt-Datei) enthält die Standarddateien für das ORTELA-"));
    case kHeaderLine2:
        return kxframework::Text(id, QStringLiteral("! Projekt '%s' im gleichen Verzeichnis."));
    case 11376:
        return kxframework::Text(id, QStringLiteral("Punkte / Linien"));
    case 11377:
        return kxframework::Text(id, QStringLiteral("DGM"));
    case 11378:
        return kxframework::Text(id, QStringLiteral("Netz"));
    case 11379:
        return kxframework::Text(id, QStringLiteral("Beobachtungen (polar,GNSS)"));
    case 11380:
        return kxframework::Text(id, QStringLiteral("Achsen"));
    case 11381:
        return kxframework::Text(id, QStringLiteral("Profile"));
    case 11382:
        return kxframework::Text(id, QStringLiteral("3D-Objekte"));
    case 11383:
        return kxframework::Text(id, QStringLiteral("Hintergrundbild"));
    case kLoadProgress:
        return kxframework::Text(id, QStringLiteral("Projekt laden"));
    case kSaveProgress:
        return kxframework::Text(id, QStringLiteral("Projekt speichern"));
    case kBadExtension:
        return kxframework::Text(id,
                                 QStringLiteral("Die in der KX-Projektdatei angegebene Datei %s (Zeile %Id) kann "
                                                "nicht geladen werden, da die Namenserweiterung nicht zulässig ist."));
    case kMissingFiles:
        return kxframework::Text(
            id, QStringLiteral("Folgende in der KX-Projektdatei angegebene Dateien wurden nicht gefunden:\n\n%s"));
    case kNoData:
        return kxframework::Text(id, QStringLiteral("Das Projekt %s enthält keine Daten."));
    case kFilesExist:
        return kxframework::Text(
            id, QStringLiteral("Die folgenden Dateien gibt es bereits und sind evtl. schreibgeschützt:\n\n%s \nDürfen "
                               "alle Dateien überschrieben werden (wobei ein evtl. vorhandener Schreibschutz "
                               "aufgehoben wird)?|&Ja|&Nein"));
    case kForeignFiles:
        return kxframework::Text(id,
                                 QStringLiteral("Folgende Dateien sind bereits vorhanden aber nicht Bestandteil des "
                                                "aktuellen Projekts:\n\n%s\nWollen Sie diese Dateien überschreiben?"
                                                "|&Ja|&Nein"));
    case kBadDatum:
        return kxframework::Text(id,
                                 QStringLiteral("Das Koordinatensystem in der KX-Datei (%s) ist ungültig. Definieren "
                                                "Sie bitte das Koordinatensystem neu."));
    case kFailedFiles:
        return kxframework::Text(
            id,
            QStringLiteral("Die Dateien\n%s\n\nsind vermutlich fehlerhaft und konnten daher nicht geladen werden!"));
    default:
        return QString();
    }
}
} // namespace kxcoorproject
