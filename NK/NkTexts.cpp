/*
 * Holds the message texts in one table of number and UTF-8 string and looks a text up by its
 * number. The table is built on the first lookup and is not changed afterwards. Texts come back
 * exactly as stored, so filling in %s and %d and splitting at the bars is left to the caller.
 */
#include "NkTexts.h"

#include <utility>
#include <vector>

namespace NkTextsNs
{
const std::vector<std::pair<unsigned, const char*>>& NkStrings()
{
    // A new text needs a constant in the header and a row here; a constant without a row yields an
    // empty string. The rows follow no numeric order, which the linear search permits. Leading and
    // trailing blanks belong to the texts: the filter note starts with two because it follows the
    // pane's summary directly, as in "selected  (File filter: t*.txt)". The calculator test spells
    // out the report title, the number line and the input and result lines, so a change to one of
    // these, even in its blanks or asterisks, has to be made there too.
    static const std::vector<std::pair<unsigned, const char*>> strings{
        {nk::kNoSuchFolder, "The directory %s does not exist!\n\nPlease enter a valid directory name."},
        {nk::kRemoveButton, "Would you really like to remove the program button?|&Yes|&No"},
        {nk::kRemoveGroup, "Would you really like to remove the program group box?|&Yes|&No"},
        {nk::kStartWithFiles, "Wollen Sie %s mit %d Datei(en) starten?|&Ja|&Nein"},
        {nk::kCompareWithItself, "Unfortunately the file %s cannot be compared to itself."},
        {nk::kNotStarted, "Das Programm %s konnte nicht gestartet werden."},
        {nk::kSubFolderExists, "Sub-directory %s already exists"},
        {nk::kNoExecutable, "Please enter an executable file name (with the extension EXE, BAT, CMD etc.)."},
        {nk::kNoPrintPages, "No print pages selected"},
        {nk::kTurnStack,
         "After the printer has completed the front pages, remove all sheets and reinsert them in order to enable "
         "printing of the reverse pages.\n\nPress OK only when all preparations are complete.|&OK|&Cancel"},
        {nk::kLineExpression,
         "You cannot enter a line related expression as [LN] or [from-to].\n\nPlease correct your input and retry the "
         "calculation."},
        {nk::kFilterActive, "  (File filter: %s)"},
        {nk::kFilesWord, "file(s)"},
        {nk::kDirsWord, "dir(s)"},
        {nk::kAndWord, "and"},
        {nk::kSelectedWord, "selected"},
        {nk::kReportTitle, "* Calculations Report from the NK-Calculator *****************************************"},
        {nk::kReportNumber, "        %d"},
        {nk::kReportInput, "Input : "},
        {nk::kReportResult, "Result: %s"},
        {nk::kNoFormatLine, "At least one format line must be provided (last line is format defining line)."},
        {nk::kGotoFolderTitle, "Go to folder"},
        {nk::kMainPrograms, "Main Programs"},
        {nk::kGroupBoxTitle, "Group Box Title"},
        {nk::kConfigFolderTitle, "Configuration files from directory"},
        {nk::kNewFolderTitle, "New Directory"},
        {nk::kNewProjectFolderTitle, "New Project Directory"},
        {nk::kSearchApplication, "Search Application"},
        {nk::kSearchImage, "Search Image (BMP file)"},
        {nk::kFromExecutable, "From Executable"},
        {nk::kFormatDialogTitle, "Page Header and Output Format"},
        {nk::kHelpCoordinateHeadings,
         "The coordinate table headings will appear on each printed page, directly after the header lines."
         "\n\nThe last line serves as a format definition and will not be printed."},
        {nk::kHelpProfileHeadings,
         "The profile headings will appear on each printed page, directly after the header lines."
         "\n\nThe last line serves as a format definition and will not be printed."},
        {nk::kHelpStationHeadings,
         "The station headings will appear on each printed page, directly after the header lines."
         "\n\nThe last line serves as a format definition and will not be printed."},
        {nk::kHelpReferencePointHeadings,
         "The reference point headings will appear on each printed page, directly after the header lines."
         "\n\nThe last line serves as a format definition and will not be printed."},
        {nk::kTipBackwards, "Flip Backwards"},
        {nk::kTipForwards, "Flip Forwards"},
        {nk::kTipStart, "Prepare Selected Files"},
        {nk::kTipFileNames, "Files which were selected for printing"},
        {nk::kTipTypes, "Interpretation of the file(s)"},
        {nk::kTipFormat, "Title and printing format"},
        {nk::kTipFront, "Front Page"},
        {nk::kTipReverse, "Reverse Page"},
        {nk::kTipFrontNumber, "Front Page Number"},
        {nk::kTipReverseNumber, "Reverse Page Number"},
        {nk::kTipSheet, "Sheet Number"},
        {nk::kTipZoom, "Switch to normal print preview"},
        {nk::kTipOptions, "Print settings"},
        {nk::kTipPrint, "Start printing"},
    };
    return strings;
}
} // namespace NkTextsNs

// Compares the number with one row after the other and converts the first match from UTF-8. If a
// number stood in two rows, the earlier row would win. An unknown number gives a null QString,
// which also counts as empty, so a caller that shows the text directly shows nothing instead of
// failing.
QString nk::Text(unsigned id)
{
    for (const auto& [number, text] : NkTextsNs::NkStrings())
        if (number == id) return QString::fromUtf8(text);
    return QString();
}
