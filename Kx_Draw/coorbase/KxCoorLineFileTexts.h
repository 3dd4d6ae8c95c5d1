#pragma once
// Strings of the line and vertex files of a project: their ids in the string table and the system's own texts
// used while the table does not hold them.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxlinefiles
{
inline constexpr unsigned kNoLineLoaded = 11357;    ///< no polyline of a vertex file could be built
inline constexpr unsigned kSomeLinesLoaded = 11358; ///< only some polylines of a vertex file were built
inline constexpr unsigned kPartialLoad = 11360;     ///< the polylines can be loaded only in part
inline constexpr unsigned kMissingFirst = 11361;    ///< the first vertex name missing in the project
inline constexpr unsigned kRepeatedFirst = 11362;   ///< the first vertex name repeated in the project
inline constexpr unsigned kMissingVertex = 11363;   ///< error line: a vertex name missing in the project
inline constexpr unsigned kRepeatedVertex = 11364;  ///< error line: a vertex name repeated in the project
inline constexpr unsigned kEqualNamesAsLines = 11365; ///< equal names: a line file is written instead
inline constexpr unsigned kTransformFailed = 11405; ///< error line: a record the conversion rejects
inline constexpr unsigned kLoadErrors = 11414;      ///< the sum report of a load holds errors
inline constexpr unsigned kArcsLost = 11416;        ///< the format cannot hold arcs
inline constexpr unsigned kLoadPointsTitle = 10550; ///< "Punkte laden"

inline constexpr unsigned kVertexHelp = 10552;
inline constexpr unsigned kSaveHelp = 11350;

/// String `id` of the table, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kNoLineLoaded:
        return kxframework::Text(id, QString::fromUtf8("Es wurde keine Linie geladen.\n\nDie Namen der Linienpunkte "
                                                       "müssen mit den gegebenen (koordinierten) übereinstimmen."));
    case kSomeLinesLoaded:
        return kxframework::Text(id, QString::fromUtf8("Es konnten nur %Id Linien geladen werden (%Id Linien wurden "
                                                       "nicht geladen).\n\nAlle Linienpunkte müssen bereits "
                                                       "koordiniert im Projekt vorliegen."));
    case kPartialLoad:
        return kxframework::Text(id, QString::fromUtf8("Die Polylinien können nur teilweise geladen werden."));
    case kMissingFirst:
        return kxframework::Text(id, QString::fromUtf8("\n\nPunkt %s (und evtl. weitere) nicht gefunden."));
    case kRepeatedFirst:
        return kxframework::Text(id, QString::fromUtf8("\n\nPunkt %s (und evtl. weitere) mehrfach im Projekt. "
                                                       "Bereinigen Sie bitte zuerst die gleichen Punktnamen."));
    case kMissingVertex:
        return kxframework::Text(id, QString::fromUtf8("Linienstützpunkt %s im Projekt nicht gefunden."));
    case kRepeatedVertex:
        return kxframework::Text(id, QString::fromUtf8("Linienstützpunkt %s mehrfach im Projekt vorhanden."));
    case kEqualNamesAsLines:
        return kxframework::Text(id, QString::fromUtf8("Da im Projekt gleiche Punktnamen vorkommen wird die "
                                                       "Speicherung der Linien mit Koordinaten vorgenommen."));
    case kTransformFailed:
        return kxframework::Text(
            id, QString::fromUtf8("Datei %s, Zeile %Id: Transformation fehlerhaft beim Punktimport. Prüfen Sie die "
                                  "geographische Lage des Punktes (Länge und Breite), korrigieren Sie das "
                                  "Koordinatensystem und versuchen Sie den Import erneut."));
    case kLoadErrors:
        return kxframework::Text(
            id, QString::fromUtf8("Beim Laden der Koordinatendatei wurden Fehlermeldungen ausgegeben."));
    case kArcsLost:
        return kxframework::Text(id, QString::fromUtf8("Beim Export der Linien können keine Bögen gespeichert "
                                                       "werden. Möchten Sie trotzdem fortfahren?|&Ja|&Nein"));
    case kLoadPointsTitle:
        return kxframework::Text(id, QString::fromUtf8("Punkte laden"));
    default:
        return QString();
    }
}
} // namespace kxlinefiles
