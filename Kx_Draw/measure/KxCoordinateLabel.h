#pragma once
// KxCoordinateLabel: the label that writes a point's map coordinates on a sheet - Rechtswert and Hochwert, the
// height, or all three on lines of their own - middle left beside the point, referring to it.

#include "measure/KxDimensionLabel.h"

#include <QString>

class KxDrawBase;
struct tagDRAWDESC;

class KxCoordinateLabel
{
public:
    struct Options
    {
        /// "Lage": Rechtswert and Hochwert.
        int position = 1;
        /// "Höhe": the height.
        int height = 0;
        int decimals = 3;
        int heightDecimals = 3;
        /// Length unit code (FormatLength).
        int unit = 0;
        /// Offsets of the text from its base position, millimetres.
        double deltaXMm = 0.0;
        double deltaYMm = 0.0;
    };

    /// The label's text for the point (plan x, y) with height z; empty when neither part is on.
    static QString Text(const KxDrawBase& base, const Options& options, double x, double y, double z);
    /// A new text element (the caller's; null for an empty text or short memory) at the base position plus the
    /// offsets, raised by one text height for two lines and by one and a half for three, anchored at the point.
    static tagDRAWDESC* Make(const KxDrawBase& base, const Options& options, const KxDimensionLabel::Style& style,
                             double baseX, double baseY, double x, double y, double z);
};
