// KxWheelScale: the factor and centre of wheel scaling and their application.

#include "elements/KxWheelScale.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawTransforms.h"
#include "elements/KxSelectionEdit.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxSlopeElements.h"

#include <cmath>

void KxWheelScale::Notch(double x, double y, double turn, bool alt)
{
    // Only the sign of the turn counts, not its size. Dividing on the way down makes a notch
    // reversible: 1.025 / 1.025 = 1, whereas 1.025 * 0.975 would give 0.999375.
    const double step = 1.0 + (alt ? kAltStep : kStep);
    m_factor = turn > 0.0 ? m_factor * step : m_factor / step;
    m_centre = KxPoint(x, y);
}

bool KxWheelScale::IsScaling() const
{
    // The tolerance absorbs the rounding left in the last digits after equal numbers of notches up
    // and down.
    return std::fabs(m_factor - 1.0) > 1e-12;
}

std::vector<tagDRAWDESC*> KxWheelScale::PreviewCopies(KxDrawSheet& sheet) const
{
    std::vector<tagDRAWDESC*> copies;
    const std::int64_t n = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* e = sheet.GetSelectedElement(i);
        if (!e || sheet.IsLockedItem(e)) continue;
        tagDRAWDESC* copy = KxDrawBase::CopyElement(e, 0);
        if (!copy) continue;
        if (copy->nType == kDrawSlope) {
            KxSlopeElements::ScaleSlope(copy, m_factor, m_factor, 1.0, m_centre.x, m_centre.y, 0.0, 1);
            // The hatched slope is a separate element, so the scaled copy is freed whether or not
            // the recalculation succeeds; a slope without a result is left out of the preview.
            tagDRAWDESC* hatched = KxSlopeElements::ReCalcSlope(copy);
            KxDrawBase::FreeElement(copy);
            copy = hatched;
            if (!copy) continue;
        } else {
            KxDrawTransforms::ScaleElement(copy, m_factor, m_factor, 1.0, m_centre.x, m_centre.y, 0.0, 0, 1);
        }
        copies.push_back(copy);
    }
    return copies;
}

int KxWheelScale::Apply(KxDrawSheet& sheet, KxFeedback& feedback) const
{
    // Leaves before an undo step is opened. The factor is not reset by applying it, so a second
    // call would scale the selection again.
    if (!IsScaling()) return 0;
    const double f = m_factor;
    const KxPoint c = m_centre;
    return KxSelectionEdit::InOneUndoStep(sheet,
                                          [&] { sheet.ScaleSelElements(f, f, 1.0, c.x, c.y, 0.0, 0, 1, 0, feedback); });
}
