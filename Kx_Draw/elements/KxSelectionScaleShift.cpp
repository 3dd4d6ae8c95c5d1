// KxSelectionScaleShift: per-axis scaling and shifting of the selection.

#include "elements/KxSelectionScaleShift.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxPlacementTexts.h"
#include "elements/KxSelectionEdit.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxselectionscaleshift
{
// Turns one rule per axis into scale and move calls on a drawing sheet. Callers set the factors,
// constants and reference point, either directly or through MoveReferenceTo, then ask the Can...
// methods what is possible. Apply repeats those checks itself, asks about arcs if needed, converts
// the world constants into a plan shift and runs the sheet calls inside one undo step. The rules
// are public state that persists between calls until Reset.
constexpr double kTolerance = 1e-6;

bool Same(double a, double b)
{
    return std::fabs(a - b) <= kTolerance;
}

bool LineHasArcs(const tagDRAWDESC* e)
{
    return e && (e->nType == kDrawPolyline || e->nType == kDrawArea) && KxDrawDesc::BulgeCount(e) > 0;
}

bool SlopeHasArcs(const tagDRAWDESC* slope)
{
    // Both edges are examined. GetSlopeLine hands over a line that has to be freed here, so the
    // answer is stored before the line goes and the early return comes after the release.
    for (int which = 1; which <= 2; ++which) {
        tagDRAWDESC* line = KxDrawBase::GetSlopeLine(slope, which);
        const bool arcs = LineHasArcs(line);
        KxDrawBase::FreeElement(line);
        if (arcs) return true;
    }
    return false;
}
} // namespace kxselectionscaleshift

KxSelectionScaleShift::KxSelectionScaleShift(KxFeedback& feedback) : m_feedback(feedback) {}

void KxSelectionScaleShift::MoveReferenceTo(double targetEast, double targetNorth, double targetHeight)
{
    // The factors stay as they are; only the constants are solved for. Changing a factor
    // afterwards moves the reference point off the target again.
    east.constant = ConstantFor(targetEast, oldEast, east.factor);
    north.constant = ConstantFor(targetNorth, oldNorth, north.factor);
    height.constant = ConstantFor(targetHeight, oldHeight, height.factor);
}

void KxSelectionScaleShift::Reset()
{
    east = north = height = KxAxisRule{};
}

bool KxSelectionScaleShift::NothingToDo(bool mirroredHeightToo) const
{
    using namespace kxselectionscaleshift;
    // East and north are judged together as one plan distance at the reference point, not axis by
    // axis.
    if (std::hypot(NewEast() - oldEast, NewNorth() - oldNorth) >= kTolerance) return false;
    if (!Same(height.constant, 0.0)) return false;
    return Same(height.factor, 0.0) || Same(height.factor, 1.0) || (mirroredHeightToo && Same(height.factor, -1.0));
}

bool KxSelectionScaleShift::CanApply() const
{
    using namespace kxselectionscaleshift;
    // A plan factor of 0 would put all points on one coordinate, so it is refused. The height
    // factor is not tested for 0 here.
    return !Same(east.factor, 0.0) && !Same(north.factor, 0.0) && !NothingToDo();
}

bool KxSelectionScaleShift::CanScaleProperties() const
{
    using namespace kxselectionscaleshift;
    // Absolute values let mirrored axes pass: 2 and -2 qualify, while 1 and -1 do not because no
    // size changes.
    return Same(std::fabs(east.factor), std::fabs(north.factor)) && !Same(std::fabs(east.factor), 1.0);
}

bool KxSelectionScaleShift::CanAdjustViewports(bool sheetHasViewports) const
{
    using namespace kxselectionscaleshift;
    // With plan factors 1, no shift and height factor -1, CanApply is true but this is false,
    // since mirroring heights leaves the plan view in place.
    return sheetHasViewports && Same(east.factor, 1.0) && Same(north.factor, 1.0) && !NothingToDo(true);
}

bool KxSelectionScaleShift::IsFactorMarked(double factor)
{
    // The strict comparison complements Same, so a factor counts either as 1 or as marked. Apply
    // uses the same test to decide whether to scale at all.
    return std::fabs(factor - 1.0) > kxselectionscaleshift::kTolerance;
}

bool KxSelectionScaleShift::IsConstantMarked(double constant)
{
    return std::fabs(constant) > kxselectionscaleshift::kTolerance;
}

bool KxSelectionScaleShift::SelectionHasArcs(KxDrawSheet& sheet)
{
    const std::int64_t n = sheet.GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i) {
        const tagDRAWDESC* e = sheet.GetSelectedElement(i);
        if (kxselectionscaleshift::LineHasArcs(e)) return true;
        if (e && e->nType == kDrawSlope && kxselectionscaleshift::SlopeHasArcs(e)) return true;
    }
    return false;
}

int KxSelectionScaleShift::Apply(KxDrawSheet& sheet, int fixedImages, int scaleProperties, int adjustViewports)
{
    using namespace kxplacementtexts;
    if (!CanApply()) return 0;
    // The selection is searched only when the plan factors differ in size. Any answer other than 1
    // leaves before the undo step begins.
    if (!kxselectionscaleshift::Same(std::fabs(east.factor), std::fabs(north.factor)) && SelectionHasArcs(sheet) &&
        m_feedback.Ask(Module(), 0, kQuestionPicture, 0, kArcsLost) != 1)
        return 0;
    double t[6];
    sheet.GetTransParams(t);
    const double turn = std::atan2(t[3], t[2]);
    // The shift is the difference of two converted points, so the offset between the world and
    // plan origins cancels out. Converting the constants alone would add that offset to the move.
    const KxPoint origin = sheet.UtmToPlan(0.0, 0.0);
    const KxPoint shifted = sheet.UtmToPlan(east.constant, north.constant);
    const KxPoint shift(shifted.x - origin.x, shifted.y - origin.y);
    const int properties = scaleProperties && CanScaleProperties() ? 1 : 0;
    const int peepholes = adjustViewports && CanAdjustViewports(true) ? 1 : 0;
    // A pure shift scales nothing and a pure scale moves nothing (each would note locked elements again).
    const bool scales = IsFactorMarked(east.factor) || IsFactorMarked(north.factor) || IsFactorMarked(height.factor);
    const bool moves =
        IsConstantMarked(east.constant) || IsConstantMarked(north.constant) || IsConstantMarked(height.constant);
    // Scaling must precede moving, or the constant would be scaled too: 400 with factor 2 and
    // constant 200 gives 1000, but moving first would give 1200.
    return KxSelectionEdit::InOneUndoStep(sheet, [&] {
        if (scales)
            sheet.ScaleSelElements(east.factor, north.factor, height.factor, origin.x, origin.y, turn, fixedImages, 0,
                                   peepholes, m_feedback);
        if (moves) sheet.MoveSelElements(shift.x, shift.y, height.constant, fixedImages, peepholes, 0, m_feedback);
        if (properties) sheet.ScaleSelElements(fixedImages, east.factor, m_feedback);
    });
}
