#pragma once
// Strings of the point files of the project: their ids in the string table; the texts are in the library's strings.txt.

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

/// String `id` of the string table (the library's strings.txt).
inline QString Text(unsigned id)
{
    return kxframework::Text(id);
}
} // namespace kxcoorpoints
