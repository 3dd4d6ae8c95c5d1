#include "engine/KxScaleInput.h"

#include "engine/KxDrawEngineTexts.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

namespace
{
constexpr double kScaleInputSmallest = 0.001;
constexpr double kScaleInputNoScale = 1e-20;

/// The denominator of the text (decimal comma allowed); 0 for an empty text.
double ScaleInputNumber(const QString& text)
{
    return text.isEmpty() ? 0.0 : GetDouble(text, 0, 0, 1);
}

/// Index of the first comma from the second to the next-to-last character, -1 when there is none.
qsizetype ScaleInputSplit(const QString& text)
{
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == u',') return i;
    }
    return -1;
}
} // namespace

namespace kxscaleinput
{
KxScaleInputResult ParseScaleInput(const QString& text, unsigned sheetKind, double scale, double hzScale,
                                   double vtScale)
{
    KxScaleInputResult result;
    if (scale <= kScaleInputNoScale) return result;
    if (sheetKind == kSheetSitePlan || sheetKind == kSheetPlanFrame) {
        const double n = ScaleInputNumber(text);
        if (n < kScaleInputSmallest) {
            result.message = kxdrawengine::kScaleNotRecognised;
            return result;
        }
        result.xZoom = result.yZoom = 1.0 / scale / n;
        return result;
    }
    if (hzScale <= kScaleInputNoScale || vtScale <= kScaleInputNoScale) return result;
    const qsizetype comma = ScaleInputSplit(text);
    const double n = ScaleInputNumber(comma < 0 ? text : text.left(comma));
    if (n < kScaleInputSmallest) {
        result.message = kxdrawengine::kHzScaleNotRecognised;
        return result;
    }
    const double xZoom = 1.0 / hzScale / n;
    double yZoom = xZoom;
    if (comma >= 0) {
        const double m = ScaleInputNumber(text.mid(comma + 1));
        if (m < kScaleInputSmallest) {
            result.message = kxdrawengine::kVtScaleNotRecognised;
            return result;
        }
        yZoom = 1.0 / (vtScale * m);
    }
    result.xZoom = xZoom;
    result.yZoom = yZoom;
    return result;
}

int ReadScaleInput(const QString& text, unsigned sheetKind, double scale, double hzScale, double vtScale,
                   KxFeedback& feedback, double* xZoom, double* yZoom)
{
    const KxScaleInputResult result = ParseScaleInput(text, sheetKind, scale, hzScale, vtScale);
    if (result.message) {
        feedback.Ask(kxdrawengine::kCoreModule, ScaleDialogTitle(sheetKind), kxdrawengine::kScalePicture, 0,
                     kxdrawengine::Text(result.message));
        return 0;
    }
    if (result.xZoom <= 0.0) return 0;
    *xZoom = result.xZoom;
    *yZoom = result.yZoom;
    return 1;
}

unsigned ScaleDialogTitle(unsigned sheetKind)
{
    return sheetKind == kSheetSitePlan ? kxdrawengine::kScaleTitle : kxdrawengine::kScaleTitleHV;
}
} // namespace kxscaleinput
