#pragma once
// The file manager's own message texts and the numbers under which they are known: the questions and messages of
// the main frame's program starts, the panes, the launcher, the new-folder, application-button and print-format
// dialogs, the calculator and the print view, the titles and captions of the panes, the launcher and the dialogs,
// and the tool tips of the print view's controls.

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

// The words of a pane's summary in the status bar and the lines of the calculator's report.
inline constexpr unsigned kFilterActive = 31605;
inline constexpr unsigned kFilesWord = 31608;
inline constexpr unsigned kDirsWord = 31609;
inline constexpr unsigned kAndWord = 31610;
inline constexpr unsigned kSelectedWord = 31611;
inline constexpr unsigned kReportTitle = 31802;
inline constexpr unsigned kReportNumber = 31804;
inline constexpr unsigned kReportInput = 31805;
inline constexpr unsigned kReportResult = 31806;

// Titles and captions.
inline constexpr unsigned kGotoFolderTitle = 31606;
inline constexpr unsigned kMainPrograms = 31653;
inline constexpr unsigned kGroupBoxTitle = 31654;
inline constexpr unsigned kConfigFolderTitle = 31702;
inline constexpr unsigned kNewFolderTitle = 31705;
inline constexpr unsigned kNewProjectFolderTitle = 31706;
inline constexpr unsigned kSearchApplication = 31741;
inline constexpr unsigned kSearchImage = 31742;
inline constexpr unsigned kFromExecutable = 31746;
inline constexpr unsigned kFormatDialogTitle = 31870;

// The print-format dialog's help text by the data-file type it edits.
inline constexpr unsigned kHelpCoordinateHeadings = 31882;
inline constexpr unsigned kHelpProfileHeadings = 31883;
inline constexpr unsigned kHelpStationHeadings = 31884;
inline constexpr unsigned kHelpReferencePointHeadings = 31885;

// The tool tips of the print view's controls.
inline constexpr unsigned kTipBackwards = 31780;
inline constexpr unsigned kTipForwards = 31781;
inline constexpr unsigned kTipStart = 31782;
inline constexpr unsigned kTipFileNames = 31783;
inline constexpr unsigned kTipTypes = 31784;
inline constexpr unsigned kTipFormat = 31785;
inline constexpr unsigned kTipFront = 31786;
inline constexpr unsigned kTipReverse = 31787;
inline constexpr unsigned kTipFrontNumber = 31788;
inline constexpr unsigned kTipReverseNumber = 31789;
inline constexpr unsigned kTipSheet = 31790;
inline constexpr unsigned kTipZoom = 31791;
inline constexpr unsigned kTipOptions = 31792;
inline constexpr unsigned kTipPrint = 31793;
} // namespace nk
