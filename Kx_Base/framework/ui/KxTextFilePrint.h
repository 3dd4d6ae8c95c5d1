#pragma once
// KxTextFilePrint: prints a text file at once, without a dialog, on the application's selected printer
// with the general print setup (CPrintParams, section "PrintDialog"): the print sheet's layout step on
// the printer, the page table of the file, then every page in use with its header (frame and
// placeholders filled per page) and its lines (line numbers and the blank line after each block as the
// setup says; form-feed lines never print). The output mode 1 sends the pages last to first; the other
// modes send them in page order in one run (a direct print cannot ask the user to turn the stack).
// Each copy of the setup repeats the pages. It is what the print commands of the shell do with a file
// given to the program (KxWinApp::ProcessShellCommand).
//
// Device pixels on the printer throughout. UI thread only.

#include <QString>
#include <cstdint>

class CPrintParams;
class KxFile;
class QPainter;
struct tagPAGETABLE;

class KxTextFilePrint
{
public:
    /// Prints the file; the number of pages sent to the printer, 0 when nothing was printed (the file
    /// cannot be read, no printer, no room for a text line, or the printer refused the job).
    static int Print(const QString& path);

    /// Draws the header of page `index` (0-based) at the page's top margin: nothing when its header is
    /// switched off. The lines below the header start at the returned y (device pixels).
    static int DrawHeader(QPainter& painter, CPrintParams& params, const tagPAGETABLE& page, std::int64_t index,
                          const QString& docName);
    /// Draws the page's lines of the file from y on.
    static void DrawBody(QPainter& painter, const CPrintParams& params, const tagPAGETABLE& page,
                         std::int64_t index, KxFile& source, int y);

private:
    /// The left edge of the page's text: the right margin on back pages when duplex swaps the margins.
    static int LeftEdge(const CPrintParams& params, std::int64_t index);
};
