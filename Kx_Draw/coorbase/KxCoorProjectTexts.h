#pragma once
// Strings of the project file: their ids in the string table; the texts are in the library's strings.txt.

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

/// String `id` of the string table (the library's strings.txt).
inline QString Text(unsigned id)
{
    return kxframework::Text(id);
}
} // namespace kxcoorproject
