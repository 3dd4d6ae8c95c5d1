#pragma once
// The scale typed into the scale dialog of a drawing window, read into zoom factors. Site plans and plan frames
// take one denominator (decimal comma allowed); other sheets take "horizontal,vertical" split at the first comma
// between the second and the next-to-last character, or one denominator for both.

#include "utilities/KxFeedback.h"

#include <QString>

namespace kxscaleinput
{
struct KxScaleInputResult
{
    unsigned message = 0; ///< 0, or the string of the rejection (10041 scale, 10042 horizontal, 10043 vertical)
    double xZoom = 0.0;
    double yZoom = 0.0;
};

/// The zoom factors for the text. scale: the sheet's scale, hzScale and vtScale its horizontal and vertical scale,
/// each times the focus scale of its axis. Denominators below 0.001 are rejected; a scale at or below 1e-20 gives
/// no result (message 0, zooms 0).
KxScaleInputResult ParseScaleInput(const QString& text, unsigned sheetKind, double scale, double hzScale,
                                   double vtScale);
/// ParseScaleInput, and a rejection is shown (module "DrawCore", help id the dialog's title string, picture 1050).
/// 1 with zoom factors, else 0.
int ReadScaleInput(const QString& text, unsigned sheetKind, double scale, double hzScale, double vtScale,
                   KxFeedback& feedback, double* xZoom, double* yZoom);
/// The dialog's title string: 10038 "Maßstab" on site plans, else 10040 "Maßstab (hor,vert)".
unsigned ScaleDialogTitle(unsigned sheetKind);
} // namespace kxscaleinput
