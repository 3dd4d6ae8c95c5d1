#pragma once
// Strings of the point edits and the undo memory of a project: their ids in the string table; the texts are in the
// library's strings.txt.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxcooredit
{
inline const QString kModule = QStringLiteral("CoorBase");

inline constexpr unsigned kDeleteLinesQuestion = 11350; ///< polylines change with the deleted points
inline constexpr unsigned kDeleteHiddenLines = 11351;   ///< how many of them are hidden
inline constexpr unsigned kHiddenLinesMoved = 11352;    ///< a moved point changes hidden polylines
inline constexpr unsigned kClearUndoQuestion = 11359;   ///< the question before the undo memory is emptied
inline constexpr unsigned kDeletingPoints = 11407;      ///< progress text of deleting the selected points

inline constexpr unsigned kDeleteHelp = 11510;
inline constexpr unsigned kLinesPicture = 1085;
inline constexpr unsigned kClearUndoPicture = 1050;

/// String `id` of the string table (the library's strings.txt).
inline QString Text(unsigned id)
{
    return kxframework::Text(id);
}
} // namespace kxcooredit
