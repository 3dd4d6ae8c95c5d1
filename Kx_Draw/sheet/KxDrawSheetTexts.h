#pragma once
// Strings of the drawing sheet: their ids in the string table and the system's own texts used while the table
// does not hold them.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxsheet
{
inline const QString kModule = QStringLiteral("DrwSheet");

inline constexpr unsigned kTypeSitePlan = 12450;      ///< "Lageplan"; 12451 ... 12454 the next sheet types
inline constexpr unsigned kLockedElementsNote = 12464; ///< nothing could be changed: the elements are locked
inline constexpr unsigned kLockedLinesQuestion = 12465; ///< some selected lines are locked: go on?
inline constexpr unsigned kArcLegsNote = 12475;         ///< a rounded vertex needs legs on both sides
inline constexpr unsigned kArcExistsQuestion = 12476;   ///< the vertex is rounded already
inline constexpr unsigned kClearUndoQuestion = 12466; ///< the question before the undo history is dropped
inline constexpr unsigned kPasteGlobalQuestion = 12470; ///< pasted world coordinates lie outside the sheet
inline constexpr unsigned kExactAreasQuestion = 12472;  ///< switch exact drawing on for area patterns?
inline constexpr unsigned kExactImagesQuestion = 12473; ///< switch exact drawing on for image contents?
inline constexpr unsigned kFrameDesignNote = 12474;   ///< frame and grid elements change only through R-parameters
inline constexpr unsigned kFrameLayer = 12511;        ///< "RAHMEN"
inline constexpr unsigned kGridLayer = 12512;         ///< "GITTER"
inline constexpr unsigned kParallelProgress = 10717;  ///< "Berechne Parallele"

inline constexpr unsigned kFrameDesignHelp = 12500;
inline constexpr unsigned kFrameDesignPicture = 1090;
inline constexpr unsigned kClearUndoPicture = 1050;
inline constexpr unsigned kEditHelp = 11900;
inline constexpr unsigned kPasteGlobalPicture = 1080;
inline constexpr unsigned kLockedElementsPicture = 1085;
inline constexpr unsigned kLockedLinesPicture = 1050;
inline constexpr unsigned kArcPicture = 1095;
inline constexpr unsigned kExactPicture = 1075;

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
    case kLockedElementsNote:
        return kxframework::Text(id, QStringLiteral("Gesperrte Zeichenelemente (auf gesperrten Layern oder aus "
                                                    "Querprofilen) können nicht verändert werden."));
    case kLockedLinesQuestion:
        return kxframework::Text(id, QStringLiteral("Von den %Id ausgewählten Zeichenelementen sind %Id Elemente "
                                                    "gesperrt (auf gesperrten Layern oder aus Querprofilen). Soll die "
                                                    "Aufgabe trotzdem durchgeführt werden?|&Ja|&Nein"));
    case kArcLegsNote:
        return kxframework::Text(id, QStringLiteral("Der auszurundene Scheitelpunkt braucht Linienschenkel auf "
                                                    "beiden Seiten."));
    case kArcExistsQuestion:
        return kxframework::Text(id, QStringLiteral("Es gibt bereits eine Ausrundung an dem Scheitelpunkt.\nMöchten "
                                                    "Sie die Ausrundung|&Ersetzen|Ent&fernen|&Abbrechen"));
    case kExactAreasQuestion:
        return kxframework::Text(id, QStringLiteral("Wollen Sie die Option 'Exakt darstellen' für die Planansicht "
                                                    "einstellen (sonst wird das Flächenmuster "
                                                    "unterdrückt)?|&Ja|&Nein|&Abbrechen"));
    case kExactImagesQuestion:
        return kxframework::Text(id, QStringLiteral("Wollen Sie die Option 'Exakt darstellen' für die Planansicht "
                                                    "einstellen (sonst wird der Bildinhalt "
                                                    "unterdrückt)?|&Ja|&Nein|&Abbrechen"));
    case kPasteGlobalQuestion:
        return kxframework::Text(
            id, QStringLiteral("Die neuen Zeichenelemente haben im Schwerpunkt die globalen Koordinaten %.3f und "
                               "%.3f (m) und liegen damit (teilweise) außerhalb der Planfläche.\n\nSollen die "
                               "globalen Koordinaten trotzdem angehalten werden?|&Ja|&Verschieben|&Abbrechen"));
    case kFrameDesignNote:
        return kxframework::Text(
            id, QStringLiteral("In einem Rahmenentwurf werden Zeichenelemente teilweise durch R-Parameter "
                               "festgelegt. Eine Bearbeitung dieser Zeichenelemente ist daher nicht direkt sondern "
                               "nur über die R-Parameter möglich."));
    case kFrameLayer:
        return kxframework::Text(id, QStringLiteral("RAHMEN"));
    case kGridLayer:
        return kxframework::Text(id, QStringLiteral("GITTER"));
    case kParallelProgress:
        return kxframework::Text(id, QStringLiteral("Berechne Parallele"));
    default:
        return kxframework::Text(id, QString());
    }
}
} // namespace kxsheet
