#pragma once
// KxDrawScales: scale numbers (ratios such as 1/500, their texts, steps and fits) and the pens of colours
// and Windows pen styles. It holds no state. KxDrawBase derives from it, so that callers keep writing
// KxDrawBase::FormatScale.

#include <QString>
#include <cstdint>

class KxFeedback;
class QPen;

class KxDrawScales
{
public:
    /// "500" for 0.002 ("1 : 500" with prefix); one decimal when 1/ratio is not whole within 0.1; two
    /// decimals of 1/ratio for ratios above 1.
    static QString FormatScale(double ratio, int prefix);
    /// 1 for ratios of 1/30000 and above; below, asks whether the accuracy suffices (1 continue, 0 not).
    static int CheckScale(double ratio, int dxfHint, KxFeedback& feedback);
    /// The power of ten c with c < x <= 10c; 0 below 1e-12.
    static double GetScaleCoeff(double x);
    /// x rounded up (or to the nearer) of the steps 1, 2, 2.5, 5, 7.5, 10 times a power of ten.
    static double AdaptScaleNo(double x, int nearest);
    /// 1, or 1/e for the smallest e of 2, 2.5, 5, 10, 20, ... with (width/e)(height/e) <= area.
    static double FitScale(double width, double height, double area);
    /// A pen of the colour (COLORREF 0x00BBGGRR), Windows pen style (0 solid ... 5 null) and width: a solid
    /// style of width 1 or less gives a geometric pen with round caps and joins; 1 done, 0 without a pen.
    static int CreatePen(QPen* pen, std::uint32_t colour, int style, int width);
};
