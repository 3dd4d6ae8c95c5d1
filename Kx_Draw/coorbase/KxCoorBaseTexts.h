#pragma once
// Strings of the project database: their ids in the string table; the texts are in the library's strings.txt.

#include "utilities/KxFrameworkText.h"

#include <QString>

namespace kxcoorbase
{
inline const QString kModule = QStringLiteral("CoorBase");

inline constexpr unsigned kRangeQuestion = 11367;   ///< a point outside the allowed coordinate range
inline constexpr unsigned kModifiedFirst = 11376;   ///< "Punkte / Linien"; 11377 ... 11384 the other parts
inline constexpr unsigned kModifiedIntro = 11385;   ///< the text before the list of changed parts
inline constexpr unsigned kSaveQuestion = 11386;    ///< save, for a project without a file
inline constexpr unsigned kSaveQuestionFile = 11387; ///< save, with the project file's name
inline constexpr unsigned kSaveButtons = 11388;     ///< "|&Ja|&Nein|&Abbrechen"
inline constexpr unsigned kProjectFilter = 11394;   ///< the file filter of project files
inline constexpr unsigned kPrecisionMessage = 11412; ///< coordinates too large for high precision
inline constexpr unsigned kBackSceneOutside = 11415; ///< loaded back scenes lie outside the project
inline constexpr unsigned kActivePatterns = 11420;  ///< "Punkt: %s|Linie: %s|..." by active kind

inline constexpr unsigned kSaveHelp = 11350;
inline constexpr unsigned kSavePicture = 1100;
inline constexpr unsigned kRangePicture = 1095;
inline constexpr unsigned kInformationPicture = 1050;

/// String `id` of the string table (the library's strings.txt).
inline QString Text(unsigned id)
{
    return kxframework::Text(id);
}
} // namespace kxcoorbase
