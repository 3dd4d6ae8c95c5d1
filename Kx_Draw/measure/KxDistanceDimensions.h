#pragma once
// KxDistanceDimensions: the dimensions between two clicked points of a sheet - the distance, the easting and
// northing differences (on the legs of the right-angle triangle through the points), the height difference and
// two gradients - each with its base line, an optional sideways offset with offset lines back to the points, the
// dimension line in the row's line type, end marks (oblique ticks or arrows) and a label with the row's value.
// The same construction serves the preview and the elements written into the sheet.

#include "measure/KxDimensionLabel.h"

#include <array>
#include <vector>

class KxDatum;
class KxDrawBase;
class KxLineType;
class KxSymbol;
struct tagDRAWDESC;

class KxDistanceDimensions
{
public:
    enum Row
    {
        kDistance = 0,
        kEasting = 1,
        kNorthing = 2,
        kHeight = 3,
        kGradeZ = 4,
        kGradeY = 5,
        kRows = 6
    };
    enum Layout
    {
        kLine = 0,
        kTicks = 1,
        kArrowsOut = 2,
        kArrowsIn = 3
    };

    /// The settings of one row.
    struct RowOptions
    {
        int enabled = 0;
        int layout = kLine;
        /// Millimetres, to the right of the direction from the row's first to its second point.
        double offsetMm = 0.0;
        int offsetLines = 1;
        int unitName = 0;
        /// The dimension line's line type; null: the layer's.
        KxLineType* lineType = nullptr;
    };

    struct Options
    {
        std::array<RowOptions, kRows> rows;
        double textSizeMm = 2.0;
        double arrowMm = 5.0;
        int decimals = 3;
        int gradeDecimals = 2;
        int hyphens = 0;
        int signedValues = 0;
        int spatial = 0;
        int upright = 0;
        /// Along the line: 0 start outside, 1 start inside, 2 centred, 3 end inside, 4 end outside.
        int horizontal = 2;
        /// Across the line: 0 above, 1 on, 2 below.
        int vertical = 1;
        /// Length unit code of FormatLength.
        int unit = 0;
        /// 0 to 2 the FormatGrade forms, 3 to 7 the angle units 0 to 4 of FormatAngleText.
        int gradeUnit = 0;
        /// Lengths reduced through the datum (needs `datum`).
        int corrected = 0;
        /// Line type of the offset lines and the oblique ticks.
        KxLineType* markLineType = nullptr;
        /// The arrow symbol of the arrow layouts; without one no arrows are drawn.
        KxSymbol* arrow = nullptr;
    };

    /// The clicked points: plan coordinates and heights.
    struct Points
    {
        KxDimensionLabel::Point p1;
        KxDimensionLabel::Point p2;
    };

    /// `base` converts between plan and world; `datum` reduces the lengths when corrected.
    KxDistanceDimensions(const KxDrawBase& base, KxDatum* datum, const Options& options);

    /// The row's two points (plan): the clicked points for rows 0, 3, 4, 5, a leg of the triangle for rows 1, 2.
    void RowPoints(int row, const Points& points, KxDimensionLabel::Point* a, KxDimensionLabel::Point* b) const;
    /// The value of a row: a length in metres (rows 0 to 3) or, for the gradients, `rise` and `run`.
    double Value(int row, const Points& points, double* rise, double* run) const;
    /// The offset in millimetres that puts the row's dimension line through the plan point (x, y): its signed
    /// distance from the row's base line, positive on the right; 0 for equal row points.
    double ClickOffsetMm(int row, const Points& points, double x, double y) const;
    /// The label text of a row (with a blank before and after).
    QString Text(int row, const Points& points) const;

    /// Appends the elements of one row to `out` (the caller owns them): offset lines, dimension line(s), end
    /// marks, label. Nothing for equal row points. The number appended.
    int BuildRow(int row, const Points& points, const KxDimensionLabel::Style& style,
                 std::vector<tagDRAWDESC*>& out) const;
    /// Appends the elements of every enabled row in row order. The number appended.
    int Build(const Points& points, const KxDimensionLabel::Style& style, std::vector<tagDRAWDESC*>& out) const;

private:
    struct Writer;
    void Differences(int row, const Points& points, double* dX, double* dY) const;

    const KxDrawBase& m_base;
    KxDatum* m_datum;
    Options m_options;
};
