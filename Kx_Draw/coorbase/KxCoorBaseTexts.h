#pragma once
// Strings of the project database: their ids in the string table and the system's own texts used while the
// table does not hold them.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxcoorbase
{
inline const QString kModule = QStringLiteral("CoorBase");

inline constexpr unsigned kRangeQuestion = 11367;   ///< a point outside the allowed coordinate range
inline constexpr unsigned kModifiedFirst = 11376;   ///< "Punkte / Linien"; 11377 ... 11384 the other parts
inline constexpr unsigned kModifiedIntro = 11385;   ///< the text before the list of changed parts
inline constexpr unsigned kSaveQuestion = 11386;    ///< save, for a project without a file
inline constexpr unsigned kSaveQuestionFile = 11387; ///< save, with the project file's name
inline constexpr unsigned kSaveButtons = 11388;     ///< "|&Ja|&Nein|&Abbrechen"
inline constexpr unsigned kProjectFilter = 11394;   ///< the file filter of project files
inline constexpr unsigned kPrecisionMessage = 11412; ///< coordinates too large for high precision
inline constexpr unsigned kBackSceneOutside = 11415; ///< loaded back scenes lie outside the project
inline constexpr unsigned kActivePatterns = 11420;  ///< "Punkt: %s|Linie: %s|..." by active kind

inline constexpr unsigned kSaveHelp = 11350;
inline constexpr unsigned kSavePicture = 1100;
inline constexpr unsigned kRangePicture = 1095;
inline constexpr unsigned kInformationPicture = 1050;

/// String `id` of the table, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kRangeQuestion:
        return kxframework::Text(id, QStringLiteral("Punkt %s hat unzulässige Lagekoordinaten. Erlaubt sind\n\n"
                                                    "Rechtswerte %.0f ... %.0f\nHochwerte %.0f ... %.0f\n"
                                                    "Höhen %.0f ... %.0f\n\n|&Abbrechen|&Weiter"));
    case kModifiedFirst:
        return kxframework::Text(id, QStringLiteral("Punkte / Linien"));
    case kModifiedFirst + 1:
        return kxframework::Text(id, QStringLiteral("DGM"));
    case kModifiedFirst + 2:
        return kxframework::Text(id, QStringLiteral("Netz"));
    case kModifiedFirst + 3:
        return kxframework::Text(id, QStringLiteral("Beobachtungen (polar,GNSS)"));
    case kModifiedFirst + 4:
        return kxframework::Text(id, QStringLiteral("Achsen"));
    case kModifiedFirst + 5:
        return kxframework::Text(id, QStringLiteral("Profile"));
    case kModifiedFirst + 6:
        return kxframework::Text(id, QStringLiteral("3D-Objekte"));
    case kModifiedFirst + 7:
        return kxframework::Text(id, QStringLiteral("Hintergrundbild"));
    case kModifiedFirst + 8:
        return kxframework::Text(id, QStringLiteral("Projektparameter (Zoom, Ansichtsebenen, Projektion, usw.)"));
    case kModifiedIntro:
        return kxframework::Text(id, QStringLiteral("Die folgenden Projektdaten wurden geändert oder neu erstellt:\n\n"));
    case kSaveQuestion:
        return kxframework::Text(id, QStringLiteral("\nMöchten Sie die geänderten Projektdaten speichern?"));
    case kSaveQuestionFile:
        return kxframework::Text(id, QStringLiteral("\nMöchten Sie die geänderten Projektdaten auf Datei %s speichern?"));
    case kSaveButtons:
        return kxframework::Text(id, QStringLiteral("|&Ja|&Nein|&Abbrechen"));
    case kProjectFilter:
        return kxframework::Text(id, QStringLiteral("ORTELA-Projekt (*.KX)|*.KX|Alle Dateien (*.*)|*.*||"));
    case kPrecisionMessage:
        return kxframework::Text(
            id, QStringLiteral("Die Koordinaten des Projekts sind für die eingestellte Genauigkeit zu groß. Empfohlen "
                               "sind\n\nRechtswerte %.0f ... %.0f\nHochwerte %.0f ... %.0f\nHöhen %.0f ... %.0f\n\n"
                               "Bitte setzen Sie die Genauigkeit herab oder passen Sie die Koordinaten entsprechend "
                               "an. Ansonsten werden die Koordinaten nicht korrekt mit allen Dezimalstellen "
                               "gespeichert."));
    case kBackSceneOutside:
        return kxframework::Text(
            id, QStringLiteral("Die geladenen Hintergrunddaten mit dem Koordinatenbereich \nlinks unten (%.3f, %.3f)\n"
                               "rechts oben (%.3f,%.3f)\nliegen außerhalb des Projekts.\n\n Bitte überprüfen Sie die "
                               "Koordinaten der Hintergrunddaten."));
    case kActivePatterns:
        return kxframework::Text(id, QStringLiteral("Punkt: %s|Linie: %s|DGM-Linie: %s|Achse: %s|%s|3D-Objekt: %s"));
    default:
        return QString();
    }
}
} // namespace kxcoorbase
