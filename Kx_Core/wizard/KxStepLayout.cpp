/*
 * Computes the pixel geometry of a step window in one pass of the constructor: a column of buttons
 * on the left, optionally with arrows and icons, and the sheet beside it. The steps build on each
 * other, from the sheet's size to the column's height and width, then the totals and the
 * rectangles. The lists of buttons, arrows and icons are filled in parallel, so equal indexes
 * belong to the same step.
 */
#include "wizard/KxStepLayout.h"

#include "platform/KxDialogUnits.h"

#include <algorithm>

namespace
{
/// Points across and down in pixels.
struct PointsStepLayout
{
    int dpiX;
    int dpiY;
    // A point is 1/72 inch, so 12 points at 96 dpi are 16 pixels.
    int x(int points) const { return kxw::MulDiv(points, dpiX, 72); }
    int y(int points) const { return kxw::MulDiv(points, dpiY, 72); }
};
} // namespace

KxStepLayout::KxStepLayout(const Input& in)
{
    const PointsStepLayout pt{in.dpiX, in.dpiY};
    const int a2 = pt.x(2), a3 = pt.x(3), a4 = pt.x(4), a8 = pt.x(8), a12 = pt.x(12), a20 = pt.x(20);
    const int d2 = pt.y(2), d3 = pt.y(3), d4 = pt.y(4), d8 = pt.y(8), d16 = pt.y(16);
    const bool hasArrows = in.arrowStyle != 0;
    const bool hasIcons = in.iconStyle != 0;
    const int count = in.count;
    const int bh = in.buttonHeight;

    int sw = in.sheet.width();
    int sh = in.sheet.height();
    int ox = 0;
    int oy = d3;
    if (in.tabs) {
        sh += d4;
        oy = d4 + d3;
    }
    if (in.leftPane) {
        sw += 2 * a4;
        sh += 2 * d4;
        ox = a4;
        oy += d4;
    }

    int ph = (bh + d2) * count + d2;
    int top = d3;
    if (in.leftPane) {
        ph += 2 * d8;
        top = d8 + d3;
    }
    gap = d2;
    if (ph < sh) {
        // Spreads the spare height evenly above, between and below the buttons: with sh 200, bh 20
        // and four buttons the gap is (200 - 80) / 5 = 24. The + 1 also keeps the divisor above
        // zero without buttons.
        gap = (sh - bh * count) / (count + 1);
        top = gap + d3;
        ph = sh;
    }

    const int bw = in.charWidth * in.longestTitle;
    int pw = bw;
    int bx = a3;
    if (in.leftPane) {
        pw += hasArrows ? a8 + a2 : 2 * a8;
        bx += hasArrows ? a2 : a8;
    }
    // Each strip widens the column and moves the buttons right by the same amount, so their width
    // stays bw.
    if (hasArrows) {
        pw += a12 + a2;
        bx += a12 + a2;
    }
    if (hasIcons) {
        pw += a20 + a2;
        bx += a20 + a2;
    }

    sheetWidth = (in.leftPane && in.tabs) ? sw + 2 * a4 : sw;
    ox += 2 * a3 + pw;
    const int tw = pw + 3 * a3 + sheetWidth;
    int th = ph + 2 * d3;
    if (in.statusBar) {
        statusHeight = std::max(0, d16 + 2 * d2 - d3);
        th += statusHeight;
        // QRect takes its bottom right corner as inclusive, hence the one pixel less each way.
        statusRect = QRect(QPoint(a3, th - statusHeight - d3 + d2), QPoint(tw - a3, th - d2) - QPoint(1, 1));
    }
    clientSize = QSize(tw, th);
    paneWidth = pw;
    paneHeight = ph;

    if (in.leftPane) {
        leftFrame = QRect(a3, d3, pw, ph);
        rightFrame = QRect(2 * a3 + pw, d3, sheetWidth, ph);
    }
    if (hasArrows || hasIcons) {
        markerArea = QRect(a3, d3, pw - bw, ph);
        // The marker area takes the place of the left frame, which is left empty.
        leftFrame = QRect();
    }
    sheetRect = QRect(QPoint(ox, oy), in.sheet);

    const int arrowLeft = a3 + (in.leftPane ? a2 : 0);
    for (int i = 0, t = top; i < count; ++i, t += gap + bh) {
        buttons.emplace_back(bx, t, bw, bh);
        if (hasArrows)
            arrows.emplace_back(arrowLeft, t, a12, bh);
        // Icons are square, with the horizontal measure used for both sides, and centred on the
        // button; one taller than the button sticks out above and below.
        if (hasIcons)
            icons.emplace_back(bx - a20 - a2, t + bh / 2 - a20 / 2, a20, a20);
    }
}
