#pragma once
// KxEditPrintPage: draws one printed page of an editor window's text: the page's header (PrintTop) and its text
// lines (PrintPage), from the page's record of the page table and the layout of the print parameters (margins,
// fonts, character widths and line heights in printer pixels, as the print sheet's layout step measured them).
//
// A page carries the header of the layout that gave it its lines: the first-page header on a first page laid out
// with it (the text printed from line 0 while EQUALTOP is off), else the following-page header. The header takes
// its configured number of lines (a text with fewer lines gets empty ones), each cut to the characters of a header
// line (two fewer with a frame), with the placeholders of "Seite:", "Datum:", "Zeit:" and "Datei:" filled; a file
// name broken into several lines adds lines, and the text below moves down by them. Back pages of double-sided
// output (DUPLEX above 1, even page numbers) start at the right margin when LEFTRI is set.
//
// The text lines start below the header (two lines more with a frame); each line shows the page's characters of
// it, or the columns of a printed column selection from the left margin on; a form feed prints as a blank. INDEX
// puts the line number and a blank into the left margin; BLOCK leaves a blank line after each block of lines.
// With COLORED the text is drawn in the window's text colour and the line numbers in editor parameter 38, else
// everything in black. The window's own font and metrics are left as they are: the page is drawn in the print
// parameters' fonts and cells.
//
// Coordinates: printer pixels, (0, 0) the printable area's top left. UI thread only.

#include <QString>
#include <cstdint>

class CPrintParams;
class KxEditCore;
class QPainter;
struct tagPAGETABLE;

class KxEditPrintPage
{
public:
    KxEditPrintPage(KxEditCore& window, CPrintParams& params) : m_window(window), m_params(params) {}

    /// Draws the header of page p (1-based); nothing without a page table, outside it, or for a page not in use.
    void PrintTop(QPainter& painter, std::int64_t page);
    /// Draws the text of page p (1-based); nothing without a page table, outside it, or for a blank page.
    void PrintPage(QPainter& painter, std::int64_t page);

    /// The left edge of the page with that index (0-based): the right margin on back pages when LEFTRI swaps them.
    static int LeftEdge(const CPrintParams& params, std::int64_t index);
    /// Which header a page uses: 0 the first-page header, 1 the following-page header; the header of the layout
    /// that gave the page its lines.
    static int HeaderOf(const CPrintParams& params, const tagPAGETABLE& record);
    /// Draws the header of page p (1-based) of the parameters' page table for a job of the document `docName` (the
    /// text of "Datei:"); nothing without a page table, outside it, or for a page not in use. Print jobs of other
    /// sources than an editor window share it.
    static void PrintHeader(QPainter& painter, CPrintParams& params, std::int64_t page, const QString& docName);
    /// The top of the page's first text line: below the header the page carries (two lines more with a frame).
    static int TextTop(const CPrintParams& params, const tagPAGETABLE& record);
    /// Draws one line of text in its cell from (x, y), `height` high; nothing for an empty text.
    static void DrawCells(QPainter& painter, int x, int y, int height, const QString& text);

private:
    /// The page's record, or null.
    static const tagPAGETABLE* Record(CPrintParams& params, std::int64_t page);
    /// The next line of the header text from `at` on (a CR with any LF behind it, or one LF, ends a line).
    static QString NextHeaderLine(const QString& text, qsizetype& at);
    /// Writes one header line (its parts broken by CR LF on lines of their own); the lines written.
    static std::int64_t WriteHeaderLine(QPainter& painter, const CPrintParams& params, const QString& line, int x,
                                        int& y);
    /// Draws the line's characters from column `from` to column `to` at (x, y).
    void WriteLine(QPainter& painter, std::int64_t line, std::int64_t from, std::int64_t to, int x, int y);
    void WriteLineNumber(QPainter& painter, std::int64_t line, int x, int y);

    KxEditCore& m_window;
    CPrintParams& m_params;
};
