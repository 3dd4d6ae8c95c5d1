#pragma once
// Strings of the project lock and the hand-over archive: their ids in the string table; the texts are in the library's
// strings.txt.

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

/// String `id` of the string table (the library's strings.txt).
inline QString Text(unsigned id)
{
    return kxframework::Text(id);
}
} // namespace kxcoorarchive
