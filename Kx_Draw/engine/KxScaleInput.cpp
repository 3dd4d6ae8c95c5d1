/*
 * Turns typed scale denominators into zoom factors for a sheet. Parse sends the whole text through
 * one conversion for single-scale sheet types and through Split first for the others. The
 * conversion answers 0 for input it cannot use, and Parse maps that 0 to a message id.
 */
#include "engine/KxScaleInput.h"

#include "utilities/KxNumbers.h"

#include <cmath>

int KxScaleInput::IsSingleScale(unsigned sheetType)
{
    return sheetType == 0 || sheetType == 4 ? 1 : 0;
}

unsigned KxScaleInput::TitleId(unsigned sheetType)
{
    return sheetType == 0 ? kTitlePlan : kTitleSection;
}

bool KxScaleInput::Split(const QString& text, QString* horizontal, QString* vertical)
{
    // The search starts at index 1 and a comma in last place is refused, so neither part can be
    // empty: "1000,100" splits, while ",5" and "5," stay whole.
    const qsizetype comma = text.indexOf(u',', 1);
    if (comma < 1 || comma > text.size() - 2) {
        *horizontal = text;
        vertical->clear();
        return false;
    }
    *horizontal = text.left(comma);
    *vertical = text.mid(comma + 1);
    return true;
}

namespace
{
/// The zoom of a denominator at the scale; 0 when the denominator is too small or the zoom not finite.
double ScaleInputZoom(const QString& text, double scale)
{
    const double n = GetDouble(text, 0, 0, 1);
    if (n < KxScaleInput::kMinDenominator) return 0.0;
    const double zoom = 1.0 / (scale * n);
    // A scale of 0 gives an infinite zoom and a negative scale a negative one; both become 0.
    // Scale 0.002 with denominator 500 gives 1.
    return std::isfinite(zoom) && zoom > 0.0 ? zoom : 0.0;
}
} // namespace

KxScaleInput::Result KxScaleInput::Parse(const QString& text, unsigned sheetType, double scale, double hzScale,
                                         double vtScale)
{
    Result result;
    if (IsSingleScale(sheetType)) {
        result.xZoom = result.yZoom = ScaleInputZoom(text, scale);
        if (result.xZoom == 0.0) result.error = kErrorPlan;
        return result;
    }
    QString horizontal;
    QString vertical;
    const bool split = Split(text, &horizontal, &vertical);
    result.xZoom = ScaleInputZoom(horizontal, hzScale);
    if (result.xZoom == 0.0) return Result{kErrorHorizontal, 0.0, 0.0};
    result.yZoom = split ? ScaleInputZoom(vertical, vtScale) : result.xZoom;
    if (result.yZoom == 0.0) return Result{kErrorVertical, 0.0, 0.0};
    return result;
}
