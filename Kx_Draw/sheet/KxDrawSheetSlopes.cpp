// KxDrawSheet: the slopes of a sheet - recomputing its slope elements and hatching two polylines into separate
// lines, with undo.

#include "sheet/KxDrawSheet.h"

#include "sheet/KxDrawUndo.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <cstring>

void KxDrawSheet::ReCalcSlopes(int selectedOnly, int withUndo)
{
    for (tagDRAWDESC* e = m_pFirst; e;) {
        tagDRAWDESC* next = e->pNext;
        if (e->nType != kDrawSlope || (selectedOnly && !IsSelectedElement(e)) || IsLockedItem(e) ||
            !CanEdit(e, 0, KxFeedback::Silent())) {
            e = next;
            continue;
        }
        tagDRAWDESC* made = ReCalcSlope(e);
        if (!made) {
            e = next;
            continue;
        }
        // The new element takes the old one's place in the selection, whether it was selected or not.
        const int wasSelected = IsSelectedElement(e);
        EditReplace(e->pPrev, e, made, withUndo);
        if (!withUndo) {
            e->pNext = nullptr;
            DeleteDrawItems(e, 1);
        }
        if (!wasSelected) SelectElement(made);
        e = made->pNext;
    }
}

int KxDrawSheet::HatchSlope(const tagDRAWDESC* line1, const tagDRAWDESC* line2, double spacing, double ratio,
                            double minSpacing, KxLayer* layer, std::uint32_t pen, KxLineType* lineType,
                            double lineFactor, double position, int higherFirst, KxFeedback& feedback)
{
    if (!line1 || !line2) return 0;
    EdgeArrays edges(line1, line2);
    KxDoubleArray xs;
    KxDoubleArray ys;
    KxDoubleArray zs;
    const int result = HatchSlope(edges.x.data(), edges.y.data(), edges.z.data(), edges.Capacity(), edges.n1, edges.n2,
                                  spacing, &xs, &ys, &zs, ratio, minSpacing, position, higherFirst, feedback);
    // The group is sized by the lines it will hold, so that a hatching beyond the undo group size asks first;
    // a refused group adds nothing, and the caller learns that nothing was hatched.
    KxDrawUndo* undo = GetUndo(1);
    if (!undo) return 0;
    undo->SetFeedback(&feedback);
    const int go = undo->StartGroup(xs.GetSize() / 2, 0);
    undo->SetFeedback(nullptr);
    if (!go) return 0;
    for (std::int64_t i = 0; i + 1 < xs.GetSize(); i += 2) {
        if (std::hypot(xs[i + 1] - xs[i], ys[i + 1] - ys[i]) <= 0.01) continue;
        tagDRAWDESC* e = AllocElement(kDrawPolyline, 2, 0, 0);
        if (!e) break;
        SetVertexCount(e, 2);
        double* d = KxDrawDesc::Slots(e);
        const double values[8] = {xs[i], ys[i], zs[i], 0.0, xs[i + 1], ys[i + 1], zs[i + 1], 0.0};
        std::memcpy(d, values, sizeof values);
        SetLineFactor(e, lineFactor);
        e->pLayer = layer;
        e->dwPen = pen;
        e->pResource = lineType;
        EditReplace(GetLastElement(), nullptr, e, 1);
    }
    undo->CloseGroup();
    return result >= 0 ? 1 : 0;
}
