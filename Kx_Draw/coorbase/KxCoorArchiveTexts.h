#pragma once
// Strings of the project lock and the hand-over archive: their ids in the string table and the
// system's own texts used while the table does not hold them.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxcoorarchive
{
inline constexpr unsigned kReadOnlyQuestion = 11397;  ///< remove the write protection of the project file?
inline constexpr unsigned kImageNotFound = 12421;     ///< "nicht gefunden" in the image list
inline constexpr unsigned kImageCountMissing = 12422; ///< image count with the missing ones
inline constexpr unsigned kImagesMissing = 12434;     ///< message: images not found

inline constexpr unsigned kQuestionPicture = 1075;
inline constexpr unsigned kInformationPicture = 1050;

/// String `id` of the table, else the system's own text for it (empty for an unknown id).
inline QString Text(unsigned id)
{
    switch (id) {
    case kReadOnlyQuestion:
        return kxframework::Text(id, QStringLiteral("Die Datei %s hat den Nur-Lesen-Status.\n\n"
                                                    "Kann der Schreibschutz aufgehoben werden?|&Ja|&Nein"));
    case kImageNotFound:
        return kxframework::Text(id, QStringLiteral("nicht gefunden"));
    case kImageCountMissing:
        return kxframework::Text(id, QStringLiteral("%Id (%d nicht gefunden)"));
    case kImagesMissing:
        return kxframework::Text(id, QStringLiteral("Von %Id Bildern wurden %d nicht gefunden. Näheres im Protokoll."));
    default:
        return QString();
    }
}
} // namespace kxcoorarchive
