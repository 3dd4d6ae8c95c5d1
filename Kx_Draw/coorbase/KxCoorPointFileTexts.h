#pragma once
// Strings of the point files of the project: their ids in the string table and the system's own texts used while
// the table does not hold them.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxcoorpoints
{
inline constexpr unsigned kCommentCompleted = 11354;  ///< rewritten file, merge mode 1
inline constexpr unsigned kCommentChanged = 11355;    ///< rewritten file, merge modes 2 and 3
inline constexpr unsigned kCommentAdded = 11356;      ///< before the newly added points
inline constexpr unsigned kUniqueQuestion = 11370;    ///< a task needs unique names
inline constexpr unsigned kUniqueDtmQuestion = 11371; ///< unique names and the terrain model
inline constexpr unsigned kDatumQuestion = 11372;     ///< a task needs a reference system
inline constexpr unsigned kNothingLoaded = 11366;
inline constexpr unsigned kRebuilt = 11353; ///< the file is written anew
inline constexpr unsigned kCartesianComment = 11403;
inline constexpr unsigned kGeographicComment = 11404;
inline constexpr unsigned kTransformFailed = 11405;
inline constexpr unsigned kLoadErrors = 11414;
inline constexpr unsigned kLoadTitle = 10550;

/// String `id` of the table, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kCommentCompleted:
        return kxframework::Text(id, QStringLiteral("Die folgenden Punkte wurden teilweise (z.B. in Höhe) ergänzt."));
    case kCommentChanged:
        return kxframework::Text(id, QStringLiteral("Die folgenden Punkte wurden (teilweise) geändert."));
    case kCommentAdded:
        return kxframework::Text(id, QStringLiteral("Die folgenden Punkte wurden neu in die Datei eingetragen."));
    case kUniqueQuestion:
        return kxframework::Text(id, QStringLiteral("Die Aufgabe benötigt eindeutige Punktnamen.\n\nDas Projekt %s "
                                                    "enthält gleichnamige Punkte. Möchten Sie die Punkte automatisch "
                                                    "umbenennen?|&Ja|&Nein"));
    case kUniqueDtmQuestion:
        return kxframework::Text(
            id, QStringLiteral("ORTELA verlangt derzeit eindeutige Punktnamen (unter 'Einstellungen / Allgemein...' "
                               "im Register 'Namen/Attribute')! Durch den Import gleichnamiger Punkte mit "
                               "unterschiedlichen Koordinaten kann die DGM-Struktur verletzt werden.\n\nUm die Punkte "
                               "zu laden, können Sie entweder die eindeutigen Punktnamen ausschalten oder das "
                               "vorhandene DGM löschen.|&Eindeutige Punktnamen aus|&DGM löschen|&Abbrechen"));
    case kDatumQuestion:
        return kxframework::Text(id,
                                 QStringLiteral("Die anstehende Aufgabe setzt die Definition des Koordinatensystems "
                                                "(Ellipsoid, Abbildung) voraus.\n\nMöchten Sie das "
                                                "Koordinatensystem jetzt festlegen?|&Ja|&Nein"));
    case kNothingLoaded:
        return kxframework::Text(id, QStringLiteral("Es wurden keine Punkte von Datei %s geladen.\n\nBitte prüfen Sie, "
                                                    "ob es sich wirklich um eine Punktdatei handelt (Messwerte müssen "
                                                    "anders importiert werden). Im Zweifelsfall senden Sie die Datei "
                                                    "per eMail an den Programmhersteller."));
    case kRebuilt:
        return kxframework::Text(id, QStringLiteral("Die Datei %s wird neu aufgebaut. Kommentare können dabei "
                                                    "verändert oder entfernt werden."));
    case kCartesianComment:
        return kxframework::Text(id, QStringLiteral("Die rechtwinkligen Koordinaten X,Y,Z beziehen sich auf das "
                                                    "Achsensystem des Referenzsystems: %s"));
    case kGeographicComment:
        return kxframework::Text(id, QStringLiteral("Die Längen- und Breitenangaben sowie die Höhe beziehen sich auf "
                                                    "das Ellipsoid des Referenzsystems: %s\nAngabe von geogr. Länge "
                                                    "und Breite in GGG.MMSSDDDD"));
    case kTransformFailed:
        return kxframework::Text(id, QStringLiteral("Datei %s, Zeile %Id: Transformation fehlerhaft beim Punktimport. "
                                                    "Prüfen Sie die geographische Lage des Punktes (Länge und Breite), "
                                                    "korrigieren Sie das Koordinatensystem und versuchen Sie den "
                                                    "Import erneut."));
    case kLoadErrors:
        return kxframework::Text(id, QStringLiteral("Beim Laden der Koordinatendatei wurden Fehlermeldungen "
                                                    "ausgegeben."));
    case kLoadTitle:
        return kxframework::Text(id, QStringLiteral("Punkte laden"));
    default:
        return QString();
    }
}
} // namespace kxcoorpoints
