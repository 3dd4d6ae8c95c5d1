#pragma once
// Strings of the point selections by criterion and of the mean of equally named points: their ids in the string
// table and the system's own texts used while the table does not hold them.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxpointseltexts
{
inline const QString kModule = QStringLiteral("CoorEdit");

inline constexpr unsigned kNoDateNorTime = 11012;         ///< neither a date nor a time attribute
inline constexpr unsigned kDateTimeSameAttribute = 11013; ///< date and time in one attribute
inline constexpr unsigned kStartAfterEnd = 11014;         ///< the window ends before it starts
inline constexpr unsigned kTimePicture = 1085;

/// String `id` of the table, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kNoDateNorTime:
        return kxframework::Text(
            id, QString::fromUtf8("Es muss entweder das Datum oder die Uhrzeit als Info-Element verfügbar sein."));
    case kDateTimeSameAttribute:
        return kxframework::Text(id,
                                 QString::fromUtf8("Datum und Uhrzeit können nicht im gleichen Info-Element stehen."));
    case kStartAfterEnd:
        return kxframework::Text(id, QStringLiteral("Die Startzeit muss kleiner sein als die Ende-Zeit."));
    default:
        return QString();
    }
}
} // namespace kxpointseltexts
