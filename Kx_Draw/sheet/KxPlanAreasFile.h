#pragma once
// KxPlanAreasFile: the sheet-cut table file (".PA", "Tabelle der Planausschnitte") - its writer, its reader into the
// rows of the sheet-cut table, and the scan of valid lines that every reader of such files shares (the table, the
// frames for sheet cuts and the plan section task).
//
// A table row is one text of 13 fields joined by "|": name, scale number N, easting and northing of the lower-left
// corner of the bounding rectangle (world m), rotation of the bottom edge (degrees counter-clockwise from east),
// width and height (cm on paper at 1 : N), the indentations LO, LU, RO, RU (cm on paper), frame parameters ("0",
// "1" or a ".FRM" path) and outer format ("0" or a paper format's name). The file holds the same fields with the
// rotation in gon; comment lines are empty or begin with "!". A record line is valid when each of its fields is
// non-empty after trimming; with exactly 12 "|" it is in the current layout, with any other count in the old layout
// of ten fields (name, x, y, rotation in gon, then width, height, LO, LU, RO, RU in world metres; missing fields
// read as 0).
//
// Mended: the scan bounds what it takes from a file it did not write - a line longer than kMaxLineLength characters
// counts as invalid, lines after kMaxRecords valid ones are not read, and the skipped lines are listed - so that an
// outside file can neither exhaust memory nor hang the table. Writing goes through KxFile's temporary file and
// rename, so that a failed save leaves the old file whole.
//
// Messages (module "FrameDlg") go through the feedback the caller hands in.

#include <QString>
#include <QStringList>
#include <vector>

class KxFeedback;

class KxPlanAreasFile
{
public:
    /// Fields of a row and of a current-layout line; a current-layout line has kFields - 1 "|".
    static constexpr int kFields = 13;
    /// Longest record line taken (characters), most valid lines taken, most skipped lines listed by name.
    static constexpr qsizetype kMaxLineLength = 4096;
    static constexpr qsizetype kMaxRecords = 1'000'000;
    static constexpr qsizetype kMaxListedErrors = 100;
    /// The question after a load that left out faulty cuts ("%s" the list of errors); every loader of cuts asks it.
    static constexpr unsigned kSkippedQuestion = 12618;

    /// One valid record line of a file.
    struct Record
    {
        qsizetype lineNumber = 0; ///< 1-based, every line of the file counted
        bool current = false;     ///< current layout (13 fields); else the old one (ten fields, metres)
        QString line;             ///< the line as written

        /// The fields as written (not trimmed).
        QStringList Fields() const { return line.split(u'|'); }
    };

    /// What a scan found: the valid lines in file order and the list of the others.
    struct Scan
    {
        bool opened = false;
        std::vector<Record> records;
        /// For each skipped non-comment line a new line, `lineWord`, a blank, the line number, ":  " and its field 0.
        QString errors;
        qsizetype skipped = 0;
    };

    /// What the table's load did.
    struct Load
    {
        int valid = 0;            ///< valid lines loaded (0: the table is unchanged)
        bool chooseAgain = false; ///< the user is to be offered the file choice again
        int current = -1;         ///< the row to make current (the last one loaded)
        int warnings = 0;         ///< warnings written to the error report
        bool showReport = false;  ///< the user asked to see the error report ("&Zeigen")
    };

    /// What the table's load needs to know of its surroundings.
    struct LoadContext
    {
        int sheetScaleNumber = 1000; ///< N of the current sheet, for old-layout lines
        QStringList formatNames;     ///< the paper formats of the format file, compared case-sensitively
    };

    /// Writes the three header lines and one line per complete row (RowToLine), in list order, through a
    /// temporary file renamed over `path`. The number of sheet cuts written; 0 when the file cannot be made (no
    /// message: the file layer has said why), and 0 without writing, said so, when a row's line is longer than
    /// kMaxLineLength characters (the load would skip it).
    static int SaveTable(const QString& path, const QStringList& rows, KxFeedback& feedback);
    /// Reads the file's valid lines as rows in front of `rows` (file order), with the questions and warnings of
    /// the table's load through `feedback`. A file that cannot be opened gives 0 without a message.
    static Load LoadTable(const QString& path, QStringList& rows, const LoadContext& context, KxFeedback& feedback);

    /// The file line of a table row: its fields joined by "|", the rotation (degrees) written as gon "%.4f"; a
    /// blank before a name that begins with "!", so that the line is no comment.
    static QString RowToLine(const QString& row);
    /// Whether the line with `bars` "|" in it is a valid record line (each of its bars + 1 fields non-empty after
    /// trimming).
    static bool IsCompleteLine(const QString& line, qsizetype bars);
    /// Whether a table row is complete: none of fields 0 to 11 is empty.
    static bool IsCompleteRow(const QString& row);
    /// Whether the line is a comment (empty or beginning with "!").
    static bool IsComment(const QString& line);

    /// Reads the file once: its valid lines and the list of the invalid ones (`lineWord` is "Zeile" in the
    /// callers' own strings). Opened with line end 13 and end-of-file code 26.
    static Scan ScanFile(const QString& path, const QString& lineWord);
    /// The table row of the valid record that is the `index`-th (from 0) of its file (field 12 checked against
    /// the formats; the warnings' texts appended).
    static QString RecordToRow(const Record& record, int index, const QString& path, const LoadContext& context,
                               QStringList& warnings);
    /// Gon (any turn) as the table's degrees text: brought into 0 to 400 gon first, "%.4f".
    static QString GonToDegreesText(double gon);
};
