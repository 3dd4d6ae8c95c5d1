#pragma once
// The file manager's own message texts and the numbers under which they are known: the questions and messages of
// the main frame's program starts, the panes, the launcher, the new-folder, application-button and print-format
// dialogs, the calculator and the print view.

#include <QString>

namespace nk
{
/// The text of one of the program's string numbers; empty for a number it does not have.
QString Text(unsigned id);

inline constexpr unsigned kNoSuchFolder = 31607;
inline constexpr unsigned kRemoveButton = 31655;
inline constexpr unsigned kRemoveGroup = 31656;
inline constexpr unsigned kStartWithFiles = 31657;
inline constexpr unsigned kCompareWithItself = 31664;
inline constexpr unsigned kNotStarted = 31665;
inline constexpr unsigned kSubFolderExists = 31703;
inline constexpr unsigned kNoExecutable = 31747;
inline constexpr unsigned kNoPrintPages = 31795;
inline constexpr unsigned kTurnStack = 31796;
inline constexpr unsigned kLineExpression = 31801;
inline constexpr unsigned kNoFormatLine = 31886;
} // namespace nk
