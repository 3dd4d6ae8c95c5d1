#pragma once
// KxAxisStandardFile: the lines of the native alignment file ("*.A", format code 2000). Each alignment is a run of
// fixed-column lines that begin with its name: an optional description line (kind 0), one line per horizontal
// element (kind 3, subtype = element type 1..7) and one per gradient element (kind 4, subtype 1 parabolic or 2
// circular roundings). Lines beginning with "!" are comments; the writer may put a six-line header before the first
// alignment.
//
// Layouts. Written lines have a 16-character name field (columns 1-16, column 17 blank, kind in 18, subtype in 19)
// and the values from column 20: first value 14 ("#########.####"), second value 14, direction 12 ("####.#######",
// gon), start station 12 ("#####.######"), start and end curvature × 1000 14 each ("###.##########", 1/km), length
// 10 ("#####.####"). A gradient line holds start and end elevation, 0 as direction and the rounding curvatures.
// The reader decides the layout of every line on its own: a line without the 16-character field (IsNewFormat16)
// has an 8-character name (kind in column 10, subtype in 11); such a line whose column 62 is blank or "-" has the
// old number layout (columns 12, 26, 40 (10 wide), 50, 62, 76, 90: curvatures in 1/m and the end station in place
// of the length); every other line the current one shifted by width − 16. "," is read as decimal point, a blank
// field reads 0.
//
// Reading is one pass: the lines are grouped by their name through a hash (in the order of first appearance; a
// name in several separate runs gives one group with the lines of all runs), each line parsed once into its kind,
// subtype and values, so that a file of many alignments is read in linear time. The reader takes at most 128
// characters of a line; a description runs from column width + 5 to column 128 (so that the 108 characters the
// writer puts there come back whole).
//
// Units: metres, gon (clockwise from north), curvatures 1/m (positive: curving to the right). UI thread only.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

class KxAxis;
class KxFile;

class KxAxisStandardFile
{
public:
    /// Characters of a line the reader takes.
    static constexpr int kLineWidth = 128;
    /// Characters of the description the writer puts into its line.
    static constexpr int kDescriptionWidth = 108;
    /// The record kinds (column width + 2).
    static constexpr int kDescription = 0;
    static constexpr int kHorizontal = 3;
    static constexpr int kGradient = 4;

    /// One element line as read: its kind (3 or 4), subtype and values - start x (or elevation), end y (or end
    /// elevation), direction (gon), start station, end station (m) and start and end curvature (1/m).
    struct Element
    {
        int kind = 0;
        int subtype = 0;
        double first = 0.0;
        double second = 0.0;
        double direction = 0.0;
        double startStation = 0.0;
        double endStation = 0.0;
        double startCurvature = 0.0;
        double endCurvature = 0.0;
    };

    /// The lines of one alignment name in file order: its element lines and its last description.
    struct Group
    {
        QString name;
        bool hasDescription = false;
        QString description;
        std::vector<Element> elements;
    };

    /// Reads the file once and groups its lines by name, in the order of first appearance; with a name given only
    /// the lines of that name are kept. Lines beginning with "!" and lines with a blank name field are skipped.
    /// False when the file cannot be opened.
    static bool Read(const QString& path, std::vector<Group>& groups, const QString* onlyName = nullptr);
    /// Adds the description and the elements of the group to the alignment (horizontal elements only with
    /// withHorizontal): elements whose SetParams refuses them are dropped without message; a gradient subtype
    /// above 1 makes the roundings circular.
    static void Fill(const Group& group, KxAxis& axis, int withHorizontal);

    /// Writes the lines of the alignment at the file's end (nothing for one without horizontal element); 1, or 0
    /// when a value does not fit its column (Fits; then nothing of the alignment is written) or a line could not be
    /// written.
    static int WriteAxis(const KxAxis& axis, KxFile& file);
    /// Whether every value of the alignment's element lines fits its column as the reader takes it back: a value
    /// too wide even without decimals does not, nor a positive first value of all 14 characters (an easting of a
    /// billion metres), which leaves column 20 without the blank by which the reader knows the layout.
    static bool Fits(const KxAxis& axis);
    /// The six lines of the comment header: separators, the saving program (with its build month and year), date
    /// and time, and the two column titles.
    static QStringList HeaderLines(const QString& program, const QString& date, const QString& time);
    /// The program as the header names it: the application's name given and its build month and year (" %2m/%y").
    static QString HeaderProgram(const QString& appName);

    /// Whether the line has the 16-character name field: column 17 blank, columns 18-19 "00", "31" to "37", "41"
    /// or "42", column 20 blank or "-".
    static bool IsNewFormat16(QStringView line);
    /// The name width of the line: 16 or 8.
    static int NameWidth(QStringView line) { return IsNewFormat16(line) ? 16 : 8; }

private:
    /// Parses the line (blank-padded to kLineWidth characters) into the group.
    static void ParseLine(const char16_t* line, int width, Group& group);
    static void ParseElement(const char16_t* line, int width, int kind, int subtype, Group& group);
};
