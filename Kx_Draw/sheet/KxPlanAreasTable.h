#pragma once
// KxPlanAreasTable: one sheet cut ("Blattschnitt") of the sheet-cut table and the computations of the table's
// editor that need no window - the row text of a cut and back, the names of appended and duplicated rows, the
// place of a duplicate, the corners of a cut, the checks of its indentations and the width adapted to whole folds.
//
// A cut is a rectangle, or a trapezoid with indented corners: lower-left point P of the bounding rectangle (world
// m, x east, y north), rotation r of the bottom edge (degrees counter-clockwise from east), width w and height h
// and the indentations LO, LU, RO, RU (cm on paper at 1 : N). With u = (cos r, sin r) and v = (-sin r, cos r)
// its corners, counter-clockwise, are P + LU u, P + (w - RU) u, P + (w - RO) u + h v and P + LO u + h v, the
// lengths converted into the coordinates in use (world m: cm x N / 100).
//
// The row is the table's text of 13 fields joined by "|" (KxPlanAreasFile's layout with the rotation in degrees).

#include "geometry/KxPoint.h"
#include "sheet/KxOuterFormats.h"

#include <QString>
#include <array>
#include <vector>

class KxPlanAreasTable
{
public:
    /// One sheet cut as the editor holds it.
    struct Cut
    {
        QString name;
        double scaleNumber = 1000.0; ///< N, the cut is plotted at 1 : N
        double x = 0.0;              ///< lower-left corner of the bounding rectangle, world m
        double y = 0.0;
        double rotation = 0.0;       ///< degrees counter-clockwise from east, 0 to 360
        double width = 0.0;          ///< cm on paper
        double height = 0.0;
        double lo = 0.0;             ///< indentations along the top (LO, RO) and bottom (LU, RU) edges, cm on paper
        double lu = 0.0;
        double ro = 0.0;
        double ru = 0.0;
        QString frame = QStringLiteral("0");  ///< "0" none, "1" automatic, else a frame parameter file
        QString format = QStringLiteral("0"); ///< "0" or the name of a paper format
    };

    /// The directions of AppendOrDuplicate: the next row, and duplicates above, left, right and below.
    enum Direction
    {
        kNext = 0,
        kUp = 1,
        kLeft = 2,
        kRight = 3,
        kDown = 4,
    };

    /// What the check of edited indentations found.
    struct IndentCheck
    {
        int negatives = 0;     ///< indentations below 0 that were set to 0 (one message each)
        bool overlap = false;  ///< LO + RO or LU + RU exceeded the width: width and indentations restored
    };

    /// The row of a cut: "%d" of N rounded, "%.3f" of x and y, "%.4f" of the rotation, "%.3f" of the lengths.
    static QString RowOf(const Cut& cut);
    /// An empty row: twelve "|".
    static QString EmptyRow();
    /// The cut of a complete row (KxPlanAreasFile::IsCompleteRow); false, and `cut` untouched, for another row.
    static bool CutOf(const QString& row, Cut& cut);
    /// The name of the row appended after `name`: the name right-aligned in 20 characters (its last 20 count),
    /// counted up (IncrementName) and read back without the leading blanks ("Blatt 9" gives "Blatt10").
    static QString NextName(const QString& name);
    /// The name of a duplicate: the name (its last 20 characters, trimmed), a blank and "(Kopie)".
    static QString CopyName(const QString& name);
    /// The lower-left point of the duplicate of `cut` in `direction` (kUp .. kDown): the cut moved by its height
    /// (up, down) or width (left, right) less the overlap (cm on paper), so that the two overlap by it.
    static KxPoint DuplicatePoint(const Cut& cut, Direction direction, double overlapCm);
    /// The four corners (counter-clockwise, see above) of the cut with lower-left point `p`, rotation `degrees`
    /// and each paper length multiplied by `lengthFactor` (N / 100 for world metres).
    static std::array<KxPoint, 4> Corners(const Cut& cut, const KxPoint& p, double degrees, double lengthFactor);
    /// The paper's margins around a cut (cm): R1 right, R2 left, R5 top, R6 bottom; R10 the corner marks' length.
    struct Margins
    {
        double right = 0.0;
        double left = 0.0;
        double top = 0.0;
        double bottom = 0.0;
        double mark = 0.0;
    };
    /// The marks of the paper's corners (the cut's rectangle enlarged by the margins), counter-clockwise from the
    /// lower left: each the end of the stroke along the bottom or top edge, the corner and the end of the stroke
    /// up or down the side, the strokes running into the paper. Placed as Corners places the cut.
    using Mark = std::array<KxPoint, 3>;
    static std::array<Mark, 4> PaperMarks(const Cut& cut, const Margins& margins, const KxPoint& p, double degrees,
                                          double lengthFactor);
    /// The corners in world metres.
    static std::array<KxPoint, 4> WorldCorners(const Cut& cut);
    /// Checks the edited cut against the width and indentations it had before (`before`): negative indentations
    /// become 0; then, when LO + RO or LU + RU exceed the width, width and indentations go back to `before`'s.
    static IndentCheck CheckIndentations(Cut& cut, const Cut& before);
    /// The width that makes the paper (R1 + width + R2) the punch margin R11 plus a whole number of fold lengths
    /// R8, at most 1 cm narrower than before (cm). False, and `width` unchanged, for a fold length of 0.01 or less.
    static bool FoldWidth(double r1, double r2, double r8, double r11, double& width);
    /// One paper format of the format file ("PLANFORM.DAT"): name, width and height (cm), as the plan frames read
    /// them (KxOuterFormats).
    using PaperFormat = KxOuterFormats::Format;
    static std::vector<PaperFormat> ReadFormats(const QString& path) { return KxOuterFormats::Load(path); }
    /// The net size of the cut on a paper format: W - R1 - R2 and H - R5 - R6; false when either is negative.
    static bool NetSize(const PaperFormat& format, double r1, double r2, double r5, double r6, double& width,
                        double& height);

    /// The cursor (resource 11900, 11902 to 11910) of a click mode of the table's editor for a cut whose bottom
    /// edge runs at `degrees` on the screen (its rotation plus the plan's turn); 0 leaves the view's cursor (free
    /// definition, fixed size and take-over). Position 11900, rotation 11902, the double arrows 11903 to 11906
    /// across the edge that a width or height drag moves, the corner arrows 11907 to 11910 for the indentations.
    static int CursorFor(int mode, double degrees);

    /// Whether the fold button can act with this fold length (above 0.01 cm).
    static bool CanFold(double r8) { return r8 > kLeastFold; }

    static constexpr double kLeastFold = 0.01;
};
