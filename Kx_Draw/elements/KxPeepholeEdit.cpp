// KxPeepholeEdit: sheet choice, layer display, border moves and fits, and the rebuild of a plan-frame viewport.

#include "elements/KxPeepholeEdit.h"

#include "drawing/KxDrawArcs.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxpeepholeedit
{
/// Comparison modes of the border: layer and line type are not compared.
constexpr int kBorderModes[4] = {2, 0, 2, 0};
/// The element box of a polyline does not depend on the view scale.
constexpr double kAnyViewScale = 1.0;
} // namespace kxpeepholeedit

// Sheets are compared by pointer. Null entries are dropped before their viewport count is read,
// and the list order is kept.
std::vector<KxDrawSheet*> KxPeepholeEdit::ChooserSheets(const std::vector<KxDrawSheet*>& sheets,
                                                        const KxDrawSheet* frame)
{
    std::vector<KxDrawSheet*> chosen;
    for (KxDrawSheet* sheet : sheets)
        if (sheet && sheet != frame && sheet->GetPeepholeCount() == 0) chosen.push_back(sheet);
    return chosen;
}

KxUIntArray KxPeepholeEdit::DisplayArray(KxLayers* layers, const std::vector<LayerRow>& rows)
{
    KxUIntArray display;
    // Without a layer table the count is 0 and every row gets index -1, so the result is an empty
    // array.
    const int count = layers ? layers->GetLayerCount(0) : 0;
    // All words must exist before the rows are entered, because the rows are written by layer
    // index and not in table order.
    for (int i = 0; i < count; ++i)
        display.Add(0);
    for (const LayerRow& row : rows) {
        const int index = layers ? layers->GetLayerIndex(row.layer) : -1;
        if (index < 0 || index >= count) continue;
        // Check 1 with colour 0x0000FF gives the word 0x010000FF. If two rows name the same layer,
        // the later one wins.
        display[index] = KxPeephole::ComposeLayerDisplay(row.check, row.colour);
    }
    return display;
}

KxRect KxPeepholeEdit::VertexBox(const tagDRAWDESC* border)
{
    KxRect box;
    if (!border) return box;
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawArcs::GetVerticesOfPolyline(border, vertices, 1);
    // The flag is 1 for the first vertex alone, so that the box begins there and the other
    // vertices widen it.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        box.AddPoint(vertices[i].x, vertices[i].y, i == 0 ? 1 : 0);
    return box;
}

void KxPeepholeEdit::MoveTo(tagDRAWDESC* border, double x, double y)
{
    const KxRect box = VertexBox(border);
    // Also covers a null border, for which VertexBox returns an empty box, so ShiftElement is not
    // reached with null.
    if (box.IsRectEmpty()) return;
    // The shift is relative: a box with its lower-left corner at (2, 3) sent to (10, 10) moves by
    // (8, 7).
    KxDrawBase::ShiftElement(border, x - box.left, y - box.bottom, 0.0, 0, 0);
}

bool KxPeepholeEdit::CanFit(const KxPoint& first, const KxPoint& second, const tagDRAWDESC* border, double tolerance)
{
    const KxRect target(first, second);
    const KxRect box = VertexBox(border);
    if (box.IsRectEmpty()) return false;
    // A rectangle without width or height would flatten the border beyond any later fit.
    return target.Diagonale() > tolerance && target.Width() > tolerance && target.Height() > tolerance &&
           box.Width() > tolerance && box.Height() > tolerance;
}

void KxPeepholeEdit::Fit(tagDRAWDESC* border, const KxPoint& first, const KxPoint& second)
{
    // Tolerance 0 still demands a width and height above zero, which the divisions below rely on.
    if (!CanFit(first, second, border, 0.0)) return;
    const KxRect target(first, second);
    const KxRect box = VertexBox(border);
    // Scaling about the origin moves the border as well: a box from x = 2 to 6 fitted to width 8
    // gets factor 2 and then spans 4 to 12. MoveTo therefore measures the box afresh and has to
    // run last.
    KxDrawBase::ScaleElement(border, target.Width() / box.Width(), target.Height() / box.Height(), 1.0, 0.0, 0.0, 0.0,
                             0, 0);
    MoveTo(border, target.left, target.bottom);
}

KxPeepholeEdit::Trans KxPeepholeEdit::TransOf(const KxPeephole& viewport)
{
    Trans t;
    viewport.GetTransParams(&t.x0, &t.y0, &t.sx, &t.sy, &t.angle);
    return t;
}

bool KxPeepholeEdit::HasChanged(KxPeephole& viewport, const Choice& choice, const tagDRAWDESC* border)
{
    if (choice.child != viewport.GetChildSheet() || choice.borderFlag != viewport.HasBorder()) return true;
    KxUIntArray current;
    viewport.GetLayerDisplay(&current);
    // Equal sizes are a precondition of the word-by-word loop, which indexes both arrays with one
    // counter.
    if (current.GetSize() != choice.display.GetSize()) return true;
    for (std::int64_t i = 0; i < current.GetSize(); ++i)
        if (current[i] != choice.display[i]) return true;
    const tagDRAWDESC* own = viewport.GetBorder(0);
    return KxDrawBase::IsEqualElement(own, border, kxpeepholeedit::kBorderModes, kBorderTolerance) == 0;
}

bool KxPeepholeEdit::ExtentsOverlap(KxDrawSheet* a, KxDrawSheet* b)
{
    if (!a || !b) return false;
    KxRect boxA;
    KxRect boxB;
    // A sheet that yields no box counts as not overlapping, so Rebuild then leaves the new
    // viewport at its default placement.
    if (!a->GetMinMaxBox(&boxA, 0, false) || !b->GetMinMaxBox(&boxB, 0, false)) return false;
    return boxA.IsOverlappedBy(boxB) != 0;
}

KxPoint KxPeepholeEdit::BoxCentre(const tagDRAWDESC* element)
{
    KxRect box;
    KxDrawBase::GetMinMaxOfElement(element, &box, kxpeepholeedit::kAnyViewScale);
    return box.Center();
}

KxPeepholeEdit::Rebuilt KxPeepholeEdit::Rebuild(KxDrawSheet& frame, KxPeephole& old, const Choice& choice,
                                                tagDRAWDESC* border, bool follow)
{
    Rebuilt result;
    const std::int64_t index = frame.GetPeepholeIndex(&old);
    KxDrawUndo* undo = frame.GetUndo(1);
    // The border and the index are tested before the group is started, so none of these early
    // returns leaves a group open.
    if (!border || index < 0 || !undo || !undo->StartGroup(0, 0)) return result;
    auto* oldChild = dynamic_cast<KxDrawSheet*>(old.GetChildSheet());
    // Child, transformation, grid flag and fixing are read here because the old viewport passes to
    // the undo record when it is deleted.
    const Trans oldTrans = TransOf(old);
    const int oldGrid = old.GetGridFlag();
    const int oldFixed = old.IsFixed();

    const int lock = frame.LockEdit(0);
    frame.ClearSelection();
    frame.DeletePeephole(static_cast<int>(index), frame.GetLastElement(), undo);
    // The undo record holds the old viewport from now on; its border is back in the sheet and selected.
    tagDRAWDESC* oldBorder = frame.GetFocusElement();
    // Both centres are measured before the exchange, while the old border is still an element of
    // the sheet.
    const KxPoint oldCentre = BoxCentre(oldBorder);
    const KxPoint newCentre = BoxCentre(border);
    // The new border takes the old one's place in the element order; if no old border has the
    // focus, it goes behind the last element.
    frame.EditReplace(oldBorder ? oldBorder->pPrev : frame.GetLastElement(), oldBorder, border, 1);
    // AddPeephole receives no border as an argument and works from the selection, so the new
    // border must have the focus before the call.
    if (frame.GetFocusElement() != border) {
        frame.ClearSelection();
        frame.SelectElement(border);
    }
    const int added = frame.AddPeephole(choice.child, choice.display, choice.borderFlag, 1);
    result.viewport = added >= 0 ? frame.GetPeephole(added) : nullptr;
    if (result.viewport) result.viewport->SetFixed(oldFixed, KxFeedback::Silent());
    frame.LockEdit(lock);
    undo->CloseGroup();

    // Tested after the lock is given back and the group closed, so a failed AddPeephole leaves
    // neither in a changed state. The sheet has already taken the border by then.
    if (!result.viewport) return result;
    if (choice.child == oldChild || ExtentsOverlap(choice.child, oldChild)) {
        // A border centre that goes from (10, 5) to (12, 5) gives the move (2, 0) when following;
        // otherwise the shift stays as it was.
        const KxPoint move = follow ? KxPoint(newCentre.x - oldCentre.x, newCentre.y - oldCentre.y) : KxPoint(0, 0);
        CarryTransformation(*result.viewport, oldTrans, oldGrid, move, result);
    } else {
        // A loss is reported just when the old viewport had a grid.
        result.gridLost = oldGrid == 1;
    }
    return result;
}

void KxPeepholeEdit::CarryTransformation(KxPeephole& viewport, const Trans& old, int oldGrid, const KxPoint& move,
                                         Rebuilt& result)
{
    int grid = oldGrid;
    // The grid of the frame was drawn for the old shift; a shift that moved leaves it behind.
    if (grid && (std::abs(move.x) > kGridShiftTolerance || std::abs(move.y) > kGridShiftTolerance)) {
        grid = 0;
        result.gridLost = true;
    }
    viewport.SetTransParams(old.x0 + move.x, old.y0 + move.y, old.sx, old.sy, old.angle);
    viewport.RememberTrans();
    viewport.SetGridFlag(grid);
}
