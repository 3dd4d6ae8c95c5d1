#pragma once
// Strings of the line and vertex files of a project: their ids in the string table; the texts are in the library's
// strings.txt.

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

/// String `id` of the string table (the library's strings.txt).
inline QString Text(unsigned id)
{
    return kxframework::Text(id);
}
} // namespace kxlinefiles
