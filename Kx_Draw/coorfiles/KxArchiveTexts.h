#pragma once
// Strings of the hand-over archive dialogs: their ids in the string table and the system's own texts used while
// the table does not hold them. Texts that differ by the kind of archive hold one part per kind ("project|plans").

#include <QString>

namespace kxarchive
{
inline constexpr unsigned kSaveCaption = 10580;
inline constexpr unsigned kItemNames = 10581;
inline constexpr unsigned kSaveColumns = 10582;
inline constexpr unsigned kLoadCaption = 10590;
inline constexpr unsigned kLoadColumns = 10591;
inline constexpr unsigned kTargetLabel = 10592;
inline constexpr unsigned kOverwriteQuestion = 10593;
inline constexpr unsigned kUndoLostQuestion = 10594;
inline constexpr unsigned kUndoLostPlaces = 10595;
/// Module tag of the questions of the file and archive dialogs.
inline constexpr const char* kModule = "ImExDlg";
inline constexpr unsigned kQuestionPicture = 1090;

/// String `id`, else the system's own text for it (empty for an unknown id).
QString Text(unsigned id);
/// Part `part` of the '|'-separated string `id`.
QString TextPart(unsigned id, int part);
} // namespace kxarchive
