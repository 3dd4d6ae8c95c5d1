#pragma once
// KxDxfText: where and how the import places DXF texts. A paragraph text (MTEXT) is placed by the baseline of its
// first line: its attachment point (1 to 9: top, middle, bottom rows of left, centre, right) moves the insertion
// point down by one height (top row) or up by (n - 1) / 2 or n - 1 line spacings of 5/3 heights (middle and
// bottom rows of n lines), across the text's angle. The move uses the record's own height: the import scales the
// moved point once, so that a text at scale s keeps its baseline h·s below the scaled insertion point. A single-
// line text (TEXT) leans by its oblique angle; the paragraph's background setting gives the element's background.
// Units: drawing units, angles in degrees counter-clockwise. Pure; any thread.

#include "dxf/KxDxfConversion.h"

#include <QString>

#include <cstdint>

/// The point (still to be scaled) and the alignment code of a paragraph text's first baseline.
struct KxDxfTextPlacement
{
    double x = 0.0;
    double y = 0.0;
    int alignment = 11; ///< tens 1 bottom; units 1 left, 2 centre, 3 right
};

class KxDxfText
{
public:
    /// The baseline point of the first of `lines` lines of an MTEXT of `height` (the record's, unscaled) with
    /// the attachment point at (x, y) and the angle `angle`.
    static KxDxfTextPlacement MTextPlacement(int attachment, double x, double y, double height, double angle,
                                             int lines);
    /// The plain text of an MTEXT, wrapped for the reference width when the (scaled) height `height` is below the
    /// (scaled) width `width`; `lines` gets the number of lines (1 when it is not wrapped). True when the text held
    /// characters that cannot be shown.
    static bool MTextLines(QString& text, double height, double width, const KxDxfConversion::Measure& measure,
                           int* lines);
    /// The font style of a TEXT (2 leaning, 0 upright) and its slant (90 - oblique angle, degrees).
    static int FontStyle(double oblique) { return oblique > 1e-5 || oblique < -1e-5 ? 2 : 0; }
    static double Slant(double oblique) { return 90.0 - oblique; }
    /// The background mode of an MTEXT in a drawing (1 none, 2 the drawing's colour, 0 its own colour) and in a
    /// block (1 none, 3 the drawing's colour, 0 its own), from the background-fill setting.
    static int DrawingBackgroundMode(int fill) { return fill == 0 ? 1 : fill == 3 ? 2 : 0; }
    static int BlockBackgroundMode(int fill) { return fill == 0 ? 1 : fill == 3 ? 3 : 0; }
    /// The background colour of an MTEXT in a block: white where the setting is 0 or 2 and above, else the
    /// record's colour.
    static std::uint32_t BlockBackgroundColor(int fill, std::uint32_t colour)
    {
        return fill == 0 || fill >= 2 ? 0xFFFFFFu : colour;
    }
};
