// KxCoorPrintLayout: page arithmetic of project view printing.

#include "project/KxCoorPrintLayout.h"

#include "plot/KxDrawPrintSetup.h"

#include <algorithm>

namespace
{
/// Share of the free width and height left of and above a one-page print, by alignment.
constexpr double kCoorPrintAlignX[KxCoorPrintLayout::kAlignments] = {0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0};
// Read both tables at the same index: alignment 5 has 1.0 across and 0.5 down, so all free width
// lies to the left and half the free height above.
constexpr double kCoorPrintAlignY[KxCoorPrintLayout::kAlignments] = {0.0, 0.5, 1.0, 0.5, 0.0, 0.5, 1.0};

// The smaller of the two ratios wins so that both directions fit. A plot of 40 x 20 cm on a page
// of 20 x 25 cm has ratios 0.5 and 1.25, so scale 0.01 becomes 0.005. An empty plot keeps its
// scale, which also avoids dividing by zero.
double CoorPrintFitted(double scale, double widthCm, double heightCm, double pageWidthCm, double pageHeightCm)
{
    if (widthCm <= 0.0 || heightCm <= 0.0) return scale;
    return scale * std::min(pageHeightCm / heightCm, pageWidthCm / widthCm);
}
} // namespace

KxCoorPrintLayout::Result KxCoorPrintLayout::Compute(const Input& in)
{
    Result out;
    out.scale = in.scale;
    // Centimetres on paper per plan metre; scale 0.01 gives 1 cm.
    const double cm = in.scale * 100.0;
    double widthCm = 0.0, heightCm = 0.0;
    // The window is known in centimetres and the project in metres, so the two branches convert in
    // opposite directions. Without a positive scale the window's extent is 0.
    if (in.extent == kVisibleWindow) {
        widthCm = in.windowWidthCm;
        heightCm = in.windowHeightCm;
        out.printWidth = cm > 0.0 ? widthCm / cm : 0.0;
        out.printHeight = cm > 0.0 ? heightCm / cm : 0.0;
    } else {
        widthCm = in.areaWidth * cm;
        heightCm = in.areaHeight * cm;
        out.printWidth = in.areaWidth;
        out.printHeight = in.areaHeight;
    }
    // Fitting leaves the page counts at their default of 1; tiles are counted at the current scale
    // only.
    if (in.scaleMode == kFitted) {
        out.scale = CoorPrintFitted(in.scale, widthCm, heightCm, in.pageWidthCm, in.pageHeightCm);
    } else {
        out.pagesX = KxDrawPrintSetup::PageCount(widthCm, in.pageWidthCm);
        out.pagesY = KxDrawPrintSetup::PageCount(heightCm, in.pageHeightCm);
    }
    // Offsets apply to a single page. Leaving here also keeps a zero scale out of the divisions
    // below.
    if (out.pagesX != 1 || out.pagesY != 1 || out.scale <= 0.0) return out;
    const int align = in.align >= 0 && in.align < kAlignments ? in.align : 0;
    const double printedCm = out.scale * 100.0;
    const double freeWidth = in.pageWidthCm - printedCm * out.printWidth;
    const double freeHeight = in.pageHeightCm - printedCm * out.printHeight;
    // Free paper is turned back into plan metres. At 1 cm per metre, 10 m on a 20 cm page leave 10
    // cm, so centring gives an offset of 5 m.
    out.offX = kCoorPrintAlignX[align] * freeWidth / printedCm;
    out.offY = kCoorPrintAlignY[align] * freeHeight / printedCm;
    return out;
}

bool KxCoorPrintLayout::AdaptedPaperMm(const Result& layout, const QSizeF& maxMm, QSizeF* paper)
{
    if (layout.scale <= 0.0 || layout.printWidth <= 0.0 || layout.printHeight <= 0.0) return false;
    const double mm = layout.scale * 1000.0;
    const QSizeF size(layout.printWidth * mm + kAdaptMarginMm, layout.printHeight * mm + kAdaptMarginMm);
    // The margin counts towards the limit, and on failure *paper is left as it was.
    if (size.width() > maxMm.width() || size.height() > maxMm.height()) return false;
    *paper = size;
    return true;
}

std::vector<int> KxCoorPrintLayout::PageSequence(int from, int to, int count)
{
    std::vector<int> pages;
    if (count < 1) return pages;
    // std::clamp needs a lower bound not above the upper one, which the return for an empty job
    // ensures.
    from = std::clamp(from, 1, count);
    to = std::clamp(to, 1, count);
    const int step = to >= from ? 1 : -1;
    // The end is tested after the page is stored, so `to` is included and a single page works.
    // From 5 to 3 of 4 pages gives 4, 3.
    for (int page = from;; page += step) {
        pages.push_back(page);
        if (page == to) break;
    }
    return pages;
}
