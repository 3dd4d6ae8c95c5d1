#pragma once
// KxCoorPrintLayout: the page arithmetic of printing a project view: page tiles at the current scale or one page
// fitted, the position of a one-page print on the paper (the seven positions of the print dialog, "Links oben" to
// "Rechts unten") and the paper cut to the plot.
//
// Lengths on paper are centimetres, plan lengths metres; a scale s maps a plan metre to s x 100 cm.
//
// Plain computations, no printer.

#include <QSizeF>

#include <vector>

class KxCoorPrintLayout
{
public:
    /// What is printed.
    enum Extent { kWholeProject = 0, kVisibleWindow = 1 };
    /// How it is scaled.
    enum ScaleMode { kCurrentScale = 1, kFitted = 2 };
    /// Paper cut to the plot is the plot plus this many millimetres in width and in height.
    static constexpr double kAdaptMarginMm = 2.0;
    /// Number of alignments: 0 "Links oben", 1 "Links mittig", 2 "Links unten", 3 "Zentriert", 4 "Rechts oben",
    /// 5 "Rechts mittig", 6 "Rechts unten".
    static constexpr int kAlignments = 7;

    struct Input
    {
        int extent = kWholeProject;
        int scaleMode = kCurrentScale;
        int align = 0;
        double scale = 0.0;          ///< the current scale factor
        double areaWidth = 0.0;      ///< project extent, m
        double areaHeight = 0.0;
        double windowWidthCm = 0.0;  ///< visible window on the screen, cm
        double windowHeightCm = 0.0;
        double pageWidthCm = 0.0;    ///< printable page in the print's orientation, cm
        double pageHeightCm = 0.0;
    };

    struct Result
    {
        int pagesX = 1;
        int pagesY = 1;
        double scale = 0.0;       ///< the scale printed with
        double printWidth = 0.0;  ///< printed extent, m
        double printHeight = 0.0;
        double offX = 0.0;        ///< alignment offsets, m (x moves the plot right, y down)
        double offY = 0.0;
    };

    /// Tiles, scale, printed extent and alignment offsets.
    static Result Compute(const Input& input);
    /// The paper (mm, width x height as seen) cut to the printed extent at the scale: the plot plus
    /// kAdaptMarginMm. False when the scale or the extent is not positive or the paper exceeds maxMm.
    static bool AdaptedPaperMm(const Result& layout, const QSizeF& maxMm, QSizeF* paper);
    /// The pages (1-based) of a job of `count` pages from the page `from` to the page `to`, each held within 1 and
    /// count; downwards when `to` is below `from`. Empty without pages.
    static std::vector<int> PageSequence(int from, int to, int count);
};
