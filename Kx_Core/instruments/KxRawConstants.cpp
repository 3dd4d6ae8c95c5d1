/*
 * Turns the bounding box of a point set into offsets of whole range widths and heights. The
 * version for points fetches the box and hands it to the version for a box, which does the
 * arithmetic and considers the message.
 */
#include "instruments/KxRawConstants.h"

#include "instruments/KxInstrumentTexts.h"

#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <cmath>

void KxRawConstants::ProposeConstants(KxPointArray& points, const KxRect& allowed, double& offsetEast,
                                      double& offsetNorth, int quiet, int* asked, KxFeedback& feedback)
{
    KxRect box;
    if (!points.GetMinMaxBox(&box, 0))
        return;
    ProposeConstantsForBox(box, allowed, offsetEast, offsetNorth, quiet, asked, feedback);
}

void KxRawConstants::ProposeConstantsForBox(const KxRect& box, const KxRect& allowed, double& offsetEast,
                                            double& offsetNorth, int quiet, int* asked, KxFeedback& feedback)
{
    KxRect range = allowed;
    range.left = std::max(range.left, 0.0);
    range.bottom = std::max(range.bottom, 0.0);
    // A range too narrow or too low for the extent keeps its given minimum.
    if (range.Width() < box.Width())
        range.left = allowed.left;
    if (range.Height() < box.Height())
        range.bottom = allowed.bottom;
    if (quiet == 0 && asked && *asked == 0) {
        if (range.Width() < box.Width() || range.Height() < box.Height())
            feedback.Ask(QStringLiteral("RawFile"), 0, 1055, 0, kxinstruments::Text(6368));
        *asked = 1;
    }
    // Rounding to whole metres keeps the offsets whole numbers; a size that rounds to 0 would
    // divide by zero, so that axis keeps the offset it came with. With range.left 0, width 1000
    // and box.left 5300, 5.3 is cut to 5 and offsetEast becomes 5000.
    const double width = std::floor(range.Width() + 0.5);
    const double height = std::floor(range.Height() + 0.5);
    if (width > 0.0)
        offsetEast = width * std::trunc((box.left - range.left) / width);
    if (height > 0.0)
        offsetNorth = height * std::trunc((box.bottom - range.bottom) / height);
}
