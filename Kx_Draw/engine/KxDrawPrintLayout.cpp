// KxDrawPrintLayout: page grid, print scale, alignment and printer factors of a printed drawing sheet.

#include "engine/KxDrawPrintLayout.h"

#include "plot/KxDrawPrintSetup.h"

#include <algorithm>
#include <cmath>

QSizeF KxDrawPrintLayout::Oriented(const QSizeF& page, int orientation)
{
    // Both comparisons are strict, so a square page is never turned. A page of 29.7 x 21 becomes
    // 21 x 29.7 for portrait and stays as it is for landscape.
    const bool wide = page.width() > page.height();
    if ((orientation == kPortrait && wide) || (orientation == kLandscape && !wide && page.width() < page.height()))
        return page.transposed();
    return page;
}

KxDrawPrintLayout::Result KxDrawPrintLayout::Compute(const Input& input)
{
    Result result;
    // Millimetres divided (not multiplied by 0.1), so that 210 mm are exactly 21 cm.
    result.pageCm = Oriented(input.pageMm / 10.0, input.orientation);
    // The pixels are turned by the same rule as the centimetres, so that width means the same
    // paper edge in both when the factors are formed below.
    const QSizeF pixels = Oriented(QSizeF(input.pagePixels), input.orientation);
    result.pagePixels = pixels.toSize();
    const double pw = result.pageCm.width();
    const double ph = result.pageCm.height();
    double width = input.planWidth;
    double height = input.planHeight;
    // The plan length visible in the window: 1000 client pixels at 40 pixels per cm and zoom 2
    // show 12.5 plan cm. Without positive factors the sheet size stays, which avoids a division by
    // zero.
    if (input.extent == kCurrentWindow && input.pixelPerCm > 0.0 && input.zoomX > 0.0 && input.zoomY > 0.0) {
        width = input.client.width() / input.pixelPerCm / input.zoomX;
        height = input.client.height() / input.pixelPerCm / input.zoomY;
    }
    result.printWidth = width;
    result.printHeight = height;
    if (input.scaleMode == kFitted) {
        // The smaller ratio makes both sides fit: 42 x 29.7 cm on a 21 x 29.7 page gives min(1,
        // 0.5) = 0.5. The grid keeps its default of one page; an empty extent prints at scale 1.
        const double fit = width > 0.0 && height > 0.0 ? std::min(ph / height, pw / width) : 1.0;
        result.scaleX = result.scaleY = fit;
    } else if (input.scaleMode == kCurrentScale) {
        result.scaleX = input.zoomX;
        result.scaleY = input.zoomY;
        if (input.extent == kCurrentWindow) {
            // The window as large as on the screen.
            const double ppcm = input.pixelPerCm > 0.0 ? input.pixelPerCm : 1.0;
            // Client pixels already contain the zoom, so dividing by pixels per cm gives the size
            // on paper without multiplying by the zoom again.
            result.pagesX = KxDrawPrintSetup::PageCount(input.client.width() / ppcm, pw);
            result.pagesY = KxDrawPrintSetup::PageCount(input.client.height() / ppcm, ph);
        } else {
            result.printWidth = input.zoomX * width;
            result.printHeight = input.zoomY * height;
            result.pagesX = KxDrawPrintSetup::PageCount(result.printWidth, pw);
            result.pagesY = KxDrawPrintSetup::PageCount(result.printHeight, ph);
        }
    } else {
        result.pagesX = KxDrawPrintSetup::PageCount(width, pw);
        result.pagesY = KxDrawPrintSetup::PageCount(height, ph);
    }
    // Align gets the unscaled width and height, not printWidth and printHeight, because it applies
    // the scales itself. A print over several pages keeps kNoMargin.
    if (result.pagesX == 1 && result.pagesY == 1) Align(input, width, height, result);
    // For example, 2100 pixels over 21 cm at scale 0.5 give 50 pixels per plan cm.
    result.cmToPixelX = pw > 0.0 ? pixels.width() * result.scaleX / pw : 0.0;
    result.cmToPixelY = ph > 0.0 ? pixels.height() * result.scaleY / ph : 0.0;
    return result;
}

void KxDrawPrintLayout::Align(const Input& input, double width, double height, Result& result)
{
    const double m = kAlignMargin;
    const double pw = result.pageCm.width();
    const double ph = result.pageCm.height();
    const double sx = result.scaleX;
    const double sy = result.scaleY;
    const bool window = input.extent == kCurrentWindow;
    // Left, middle and right of the paper; top, middle and bottom (the window's middle keeps the margin in).
    const double left = m;
    // The free paper is divided by the scale because margins are plan cm. With a 21 cm page, width
    // 30 and scale 0.5 this is (21 - 15.05) / 0.5 = 11.9, and 11.9 + 30 + 0.1 fill the 42 plan cm
    // of the page.
    const double right = (pw - (width + m) * sx) / sx;
    const double middleX = window ? (pw - (width + m) * sx) / 2.0 / sx : (pw - width * sx) / 2.0 / sx;
    const double top = m;
    const double bottom = (ph - (height + m) * sy) / sy;
    const double middleY = window ? (ph - (height + m) * sy) / 2.0 / sy : (ph - height * sy) / 2.0 / sy;
    switch (input.align) {
    case 0: result.marginX = left; result.marginY = top; break;
    case 1: result.marginX = left; result.marginY = middleY; break;
    case 2: result.marginX = left; result.marginY = bottom; break;
    case 3: result.marginX = middleX; result.marginY = middleY; break;
    case 4: result.marginX = right; result.marginY = top; break;
    case 5: result.marginX = right; result.marginY = middleY; break;
    case 6: result.marginX = right; result.marginY = bottom; break;
    // Any other value leaves both margins at kNoMargin.
    default: break;
    }
}

QSize KxDrawPrintLayout::AdaptedPaperMm(double printWidth, double printHeight)
{
    // In tenths of a millimetre as the printer takes it (rounded: 84.1 cm are 8410, not 8409.99...), then whole
    // millimetres.
    const int width = int(std::lround(printWidth * 100.0)) + kAdaptAddTenthsMm;
    const int height = int(std::lround(printHeight * 100.0)) + kAdaptAddTenthsMm;
    // The integer division cuts off the remaining tenths: 10.07 cm become 1007 + 20 = 1027 tenths
    // and so 102 mm.
    return QSize(width / 10, height / 10);
}
