#pragma once
// KxDrawPrintLayout: how a drawing sheet is laid out over printer pages - the page grid, the printed size, the
// position of a one-page print on the paper, the printer's cm-to-pixel factors - and the paper cut to the printed
// extent for printers with roll paper.
//
// Plan lengths are centimetres on the sheet; the page comes from the printer in millimetres (its printable area)
// and device pixels. A print scale of 1 prints the sheet at its true size.
//
// Plain computations, no printer.

#include <QSize>
#include <QSizeF>

class KxDrawPrintLayout
{
public:
    /// What is printed.
    enum Extent { kWholePlan = 0, kCurrentWindow = 1 };
    /// How it is scaled: the sheet's true size, the size shown on the screen, fitted onto one page.
    enum ScaleMode { kTrueScale = 0, kCurrentScale = 1, kFitted = 2 };
    /// Orientation: 1 portrait, 2 landscape, 0 the printer's.
    enum Orientation { kPrinterOrientation = 0, kPortrait = 1, kLandscape = 2 };
    /// Margin (plan cm) of a print over several pages or without alignment.
    static constexpr double kNoMargin = 0.01;
    /// Margin (plan cm) kept from the paper's edge by the alignments.
    static constexpr double kAlignMargin = 0.1;
    /// Adapted paper is the printed extent plus this many tenths of a millimetre in width and in height.
    static constexpr int kAdaptAddTenthsMm = 20;

    struct Input
    {
        int extent = kWholePlan;
        int scaleMode = kTrueScale;
        int orientation = kPortrait;
        /// One-page position: 0 "Links oben", 1 "Links mittig", 2 "Links unten", 3 "Zentriert", 4 "Rechts oben",
        /// 5 "Rechts mittig", 6 "Rechts unten".
        int align = 0;
        double planWidth = 0.0;  ///< sheet size, cm
        double planHeight = 0.0;
        double zoomX = 1.0;      ///< the screen's zoom factors
        double zoomY = 1.0;
        QSize client;            ///< the window's client, screen pixels
        double pixelPerCm = 0.0; ///< screen pixels per cm
        QSizeF pageMm;           ///< the printer's printable area, mm (HORZSIZE, VERTSIZE)
        QSize pagePixels;        ///< the same in device pixels (HORZRES, VERTRES)
    };

    struct Result
    {
        int pagesX = 1;
        int pagesY = 1;
        double scaleX = 1.0; ///< print scales
        double scaleY = 1.0;
        double printWidth = 0.0; ///< printed area, cm
        double printHeight = 0.0;
        double marginX = kNoMargin; ///< offset of the printed area from the page's left and top edge, plan cm
        double marginY = kNoMargin;
        double cmToPixelX = 0.0; ///< printer pixels per plan cm
        double cmToPixelY = 0.0;
        /// The page in cm and pixels turned to the orientation (the larger side the height for portrait).
        QSizeF pageCm;
        QSize pagePixels;
    };

    /// Grid, printed size, margins and factors. The grid is the print set-up's (KxDrawPrintSetup::PageCount): the
    /// smallest number of pages that covers the print, so a plan exactly one page wide gets one column.
    static Result Compute(const Input& input);
    /// The paper for the printed extent: printWidth x printHeight plus 2 mm each, in whole millimetres, as the
    /// page is seen (width across).
    static QSize AdaptedPaperMm(double printWidth, double printHeight);
    /// The page (any unit) turned so that the height is the larger side for portrait, the width for landscape;
    /// other orientations leave it.
    static QSizeF Oriented(const QSizeF& page, int orientation);

private:
    static void Align(const Input& input, double width, double height, Result& result);
};
