/*
 * Places paragraph texts by the baseline of their first line and prepares their plain, wrapped
 * text. The two steps are linked by the line count: MTextLines finds it, and MTextPlacement needs
 * it for the middle and bottom rows.
 */
#include "dxf/KxDxfText.h"

#include <cmath>

namespace
{
constexpr double kDxfTextDegree = 57.2957795;
constexpr double kDxfTextLineSpacing = 5.0 / 3.0;
} // namespace

KxDxfTextPlacement KxDxfText::MTextPlacement(int attachment, double x, double y, double height, double angle,
                                             int lines)
{
    KxDxfTextPlacement placement{x, y, 11};
    if (attachment < 1 || attachment > 9) return placement;
    // Attachment 8 gives column 1 and row 2, so alignment 12 and a shift up by all line spacings.
    placement.alignment = 10 + (attachment - 1) % 3 + 1;
    const double s = std::sin(angle / kDxfTextDegree);
    const double c = std::cos(angle / kDxfTextDegree);
    const int row = (attachment - 1) / 3;
    // Along "up", the direction (-sin a, cos a): the top row one height down, the others up to the first line.
    const double up = row == 0   ? -height
                      : row == 1 ? (lines - 1) / 2.0 * kDxfTextLineSpacing * height
                                 : (lines - 1) * kDxfTextLineSpacing * height;
    placement.x -= up * s;
    placement.y += up * c;
    return placement;
}

bool KxDxfText::MTextLines(QString& text, double height, double width, const KxDxfConversion::Measure& measure,
                           int* lines)
{
    const bool unshown = KxDxfConversion::ConvertDxfText(text);
    int n = 1;
    if (height < width) {
        // The wrap measures the converted text, so the conversion must come first. A negative
        // result keeps the count at 1.
        const int wrapped = KxDxfConversion::WrapTextToWidth(height, width, text, measure);
        if (wrapped >= 0) n = wrapped;
    }
    if (lines) *lines = n;
    return unshown;
}
