#pragma once
// Strings of the project documents, the application's templates and the project collection: their ids in the
// string table (registered by KxProjectTexts.cpp).

#include <QString>

namespace kxproject
{
inline constexpr unsigned kDrawTemplate = 10000;      ///< the drawing template's document string
inline constexpr unsigned kCoorTemplate = 10010;      ///< the project template's document string
inline constexpr unsigned kNoRelativePath = 10901;    ///< a project written with its absolute path
inline constexpr unsigned kCollectionHeader = 10915;  ///< "! ORTELA-Projektsammlung erstellt am %s"
inline constexpr unsigned kUnsavedProjects = 10916;   ///< projects not saved before writing a collection
inline constexpr unsigned kProjectWithoutFile = 10917; ///< a project without a file left out
inline constexpr unsigned kCollectionTitles = 10918;  ///< "Projektsammlung speichern|...laden|Projektsammlung"
inline constexpr unsigned kCollectionFilter = 10919;  ///< "Projektsammlung (*.KXM)|*.KXM||"
inline constexpr unsigned kNameChanged = 11250;       ///< the name of an unsaved project made unique
inline constexpr unsigned kArchiveProjectOpen = 11253; ///< an archive whose project is open
inline constexpr unsigned kProVISaveAs = 11255;       ///< Save As refused for a ProVI project
inline constexpr unsigned kOpenWarnings = 32825;      ///< closing text of a summary with warnings
inline constexpr unsigned kProjectNotFound = 32826;   ///< a listed project not found

inline constexpr unsigned kHelp = 11350;

/// Part `index` (0-based) of the string `id`, parts separated by "|".
QString TextPart(unsigned id, int index);
} // namespace kxproject
