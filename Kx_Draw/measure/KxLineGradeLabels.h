#pragma once
// KxLineGradeLabels: the gradient or height-difference labels of one polyline or area on a sheet - per segment
// and for the whole line - as percentage, per mille, "1 : n", angle or height difference, with an optional slope
// symbol on the right of each label and division ticks at the vertices.
//
// Interpretations: 0 gradients in z (rise z2 - z1 over the horizontal world length, on profile sheets the world y
// difference), 1 dY / dX of the world coordinates, 2 height differences. Grade units 0 to 2 are the FormatGrade
// forms, 3 to 7 the angle units 0 to 4 of FormatAngleText. A closed element repeats its first vertex at the end.

#include "drawing/KxPolyVertex.h"
#include "measure/KxDimensionLabel.h"

#include <vector>

class KxDatum;
class KxDrawBase;
class KxSymbol;
struct tagDRAWDESC;

class KxLineGradeLabels
{
public:
    struct Options
    {
        int decimals = 5;
        int interpretation = 0;
        int gradeUnit = 0;
        /// Length unit code of the height differences (FormatLength).
        int heightUnit = 0;
        int eachSegment = 1;
        double lengthwiseMm = 0.0;
        double lateralMm = 0.0;
        int total = 1;
        int upright = 0;
        int ticks = 0;
        /// The slope symbol beside each label; none without a symbol.
        KxSymbol* symbol = nullptr;
        double symbolSizeMm = 2.0;
        double symbolRotation = 0.0;
    };

    /// The sheet's conversions: plan to world through `base`, the sheet's scale (paper over world); `profile` for
    /// sheet kinds whose y axis is the height; `datum` corrects the runs (null: no correction).
    struct Frame
    {
        const KxDrawBase* base = nullptr;
        double scale = 0.0;
        bool profile = false;
        KxDatum* datum = nullptr;
    };

    KxLineGradeLabels(const Frame& frame, const Options& options);

    /// Appends the labels, symbols and ticks of the element to `out` (the caller owns them; ticks and symbols are
    /// on the style's layer and pen, to be dressed by the caller). The number appended.
    int Build(const std::vector<tagPOLYVERTEX>& vertices, int closed, const KxDimensionLabel::Style& style,
              std::vector<tagDRAWDESC*>& out) const;

    /// The label text of a rise over a run.
    QString Text(double rise, double run, int corrected) const;

private:
    struct Segment;
    struct Writer;
    Segment Measure(const std::vector<tagPOLYVERTEX>& vertices, std::size_t i) const;
    /// The symbol's turn for a rise: 90 when level, 180 when rising, 0 when falling.
    static double SymbolTurn(double rise);

    Frame m_frame;
    Options m_options;
};
