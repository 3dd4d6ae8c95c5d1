// KxSheetArea: the sheet's paper size, the extents of its content, its scales and the comparison of the
// content with the paper.

#include "sheet/KxSheetArea.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "objects/KxLayer.h"
#include "sheet/KxDrawSheetTexts.h"
#include "sheet/KxDrawUndo.h"
#include "api/KxProfileSet.h"
#include "sheet/KxSheetPeepholeLink.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace
{
/// The question before the paper is fitted to the content.
constexpr unsigned kSheetAreaFitQuestion = 12469;

/// Six doubles in a block that an undo record releases.
double* SheetAreaParamBlock(const double* values)
{
    auto* block = static_cast<double*>(::operator new(6 * sizeof(double)));
    std::copy(values, values + 6, block);
    return block;
}

} // namespace

KxSheetArea::KxSheetArea()
{
    // The replay callbacks capture this, so they act on the object built here and must not be
    // called once it is gone. Replaying a step goes through the same methods that made the change.
    m_undoReplays.transElements = [this](double* params) { TransElements(params); };
    m_undoReplays.swapTransParams = [this](const tagUNDORECORD* record, bool undo) {
        SwapTransParamsRecord(record, undo);
    };
    m_undoReplays.swapDatum = [this](const tagUNDORECORD* record, bool undo) { SwapDatumRecord(record, undo); };
}

// Defined here, where KxDatum is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
KxSheetArea::~KxSheetArea() = default;

int KxSheetArea::GetElementBox(const tagDRAWDESC* e, KxRect* box)
{
    // At view scale 1 a symbol of fixed device size counts 8 plan units.
    KxRect result;
    GetMinMaxOfElement(e, &result, 1.0);
    if (result.IsRectEmpty()) {
        // An image that is not loaded has no box of its own: its reference point stands for it.
        double x = 0.0, y = 0.0;
        if (KxDrawBase::GetElementCoords(e, &x, &y, nullptr) != 1) return 0;
        result.SetRect(x, y, x, y);
    }
    *box = result;
    return 1;
}

// A box of 100 x 50 gives 150 x 0.02 + 0.5 = 3.5 from 20 boxes on and 7 below that; 10 x 10 from
// 20 boxes gives 0.9, raised to 2.
double KxSheetArea::AreaMargin(double width, double height, std::int64_t boxes)
{
    double m = (width + height) * 0.02 + 0.5;
    if (boxes < 20) m *= 2.0;
    return std::max(m, 2.0);
}

std::int64_t KxSheetArea::CollectMinMaxBox(bool visibleOnly)
{
    KxRect box;
    std::int64_t count = 0;
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        // An element without a layer counts as visible; the viewports joined below are not
        // filtered at all.
        if (visibleOnly && e->pLayer && !e->pLayer->GetVisible()) continue;
        KxRect one;
        if (!GetElementBox(e, &one)) continue;
        // The first box is assigned, not joined, so the initial value of the empty rectangle
        // cannot pull the result towards it.
        if (count++ == 0)
            box = one;
        else
            box.AddRect(one);
    }
    for (const KxPeephole* peephole : m_arrPeepholes) {
        KxRect one;
        if (!peephole->GetMinMaxBox(&one, 1)) continue;
        if (count++ == 0)
            box = one;
        else
            box.AddRect(one);
    }
    m_rcMinMax = box;
    // The count doubles as the cache's validity flag: 0 makes GetMinMaxBox collect again, so an
    // empty sheet is scanned on each call.
    m_nMinMaxItems = count;
    return count;
}

int KxSheetArea::GetMinMaxBox(KxRect* box, int margin, bool visibleOnly)
{
    if (m_nMinMaxItems < 1 && CollectMinMaxBox(visibleOnly) == 0) return 0;
    *box = m_rcMinMax;
    double m = 0.0;
    if (margin)
        m = AreaMargin(box->Width(), box->Height(), m_nMinMaxItems);
    else if (m_nType <= 2)
        m = 0.5;
    // The caller's copy is enlarged, not the cache, so repeated calls do not add margin to margin.
    box->InflateRect(m, m);
    return 1;
}

int KxSheetArea::GetExtents(KxRect* box, int margin)
{
    KxRect area(0.0, 0.0, m_dWidth, m_dHeight);
    KxRect content;
    // The content is fetched with margin 0 because the margin is worked out below from the joined
    // box. The call also brings m_nMinMaxItems up to date; on an empty sheet it is 0, so a paper
    // of 100 x 50 gets the doubled margin of 7.
    if (GetMinMaxBox(&content, 0, true)) area.AddRect(content);
    if (margin) {
        const double m = AreaMargin(area.Width(), area.Height(), m_nMinMaxItems);
        area.InflateRect(m, m);
    }
    *box = area;
    return 1;
}

void KxSheetArea::GetSize(double* width, double* height)
{
    // Called for its side effect: a pending redraw replaces m_dWidth and m_dHeight, which are read
    // after it.
    if (HasProfile()) HasElements(0);
    *width = m_dWidth;
    *height = m_dHeight;
}

int KxSheetArea::HasElements(int countViewports)
{
    if (m_store.m_pProfileSet && m_store.m_pProfileSet->NeedRedraw()) {
        DropSelection();
        m_store.m_pProfileSet->Draw(&Sheet());
        m_store.m_pProfileSet->GetPlanSize(&m_dWidth, &m_dHeight);
    }
    if (m_pFirst) return 1;
    return countViewports && !m_arrPeepholes.empty() ? 1 : 0;
}

int KxSheetArea::HasFrameLayout() const
{
    return m_nType == kSheetPlanFrame && m_store.m_pFrameLayout ? 1 : 0;
}

void KxSheetArea::SetSize(double width, double height)
{
    m_dWidth = width;
    m_dHeight = height;
}

double KxSheetArea::GetScale() const
{
    return GetHzScale();
}

double KxSheetArea::GetHzScale() const
{
    // Callers must allow for 0 before dividing by a scale.
    return m_bStarted ? m_dXScale : 0.0;
}

double KxSheetArea::GetVtScale() const
{
    return m_bStarted ? m_dYScale : 0.0;
}

QString KxSheetArea::FormatScales(unsigned type, double* scales) const
{
    if (m_nType != type) return {};
    if (scales) {
        scales[0] = GetHzScale();
        scales[1] = GetVtScale();
    }
    return FormatScale(GetHzScale(), 1) + QStringLiteral(" / ") + FormatScale(GetVtScale(), 1);
}

QString KxSheetArea::FormatScaleLS(double* scales) const
{
    return FormatScales(kSheetProfilePlan, scales);
}

QString KxSheetArea::FormatScaleCS(double* scales) const
{
    return FormatScales(kSheetCrossSection, scales);
}

int KxSheetArea::ExceedArea(KxRect* box)
{
    // On the sheet types that get the 0.5 enlargement even without margin, content closer than
    // about 0.5 to a paper edge already counts as sticking out.
    if (!GetMinMaxBox(box, 0, false)) return 0;
    double x0 = 0.0, y0 = 0.0;
    // The paper's lower left corner is the world origin in m_dTrans, converted to plan
    // coordinates.
    UtmToPlan(m_dTrans[0], m_dTrans[1], &x0, &y0);
    const KxRect area(x0, y0, x0 + m_dWidth, y0 + m_dHeight);
    constexpr double tolerance = 2e-5;
    if (box->left < area.left - tolerance || box->bottom < area.bottom - tolerance ||
        box->right > area.right + tolerance || box->top > area.top + tolerance)
        return 1;
    return box->Width() < 0.9 * area.Width() || box->Height() < 0.9 * area.Height() ? 1 : 0;
}

int KxSheetArea::FitEntireArea(KxRect& area, int ask, int recordUndo, KxFeedback& feedback)
{
    const int frame = HasFrameLayout();
    // Done before the question, so that the size shown is the one set later: an area from 5 to 60
    // across counts as 60 wide, not 55.
    if (frame) {
        area.left = 0.0;
        area.bottom = 0.0;
    }
    if (ask) {
        const QString text = kxframework::Text(kSheetAreaFitQuestion);
        const std::int64_t answer =
            feedback.Ask(kxsheet::kModule, 0, 0, 0, text, m_dWidth, m_dHeight, area.Width(), area.Height());
        if (answer == -2) return 1;
        if (answer != 1) return 0;
    }
    if (frame) {
        SetSize(area.Width(), area.Height());
        InvalidateMinMax();
        return 1;
    }
    double x = 0.0, y = 0.0;
    // Converted before anything is changed, so a failure leaves the sheet as it was.
    if (!PlanToUtm(area.left, area.bottom, &x, &y)) return 0;
    double p[6] = {x, y, area.Width(), area.Height(), area.left, area.bottom};
    TransElements(p);
    KxDrawUndo* undo = recordUndo ? GetUndo(1) : nullptr;
    if (undo) {
        // Saved after TransElements, when p already holds the inverse change. Replaying the block
        // through TransElements undoes the step and turns the block into the redo values.
        undo->SaveRecord(0, 0, 0, SheetAreaParamBlock(p), kUndoTranslate);
        AddUndoEvent(kUndoEventSheet);
    }
    return 1;
}

void KxSheetArea::TransElements(double p[6])
{
    // Referring a plan point to another origin at the same rotation and scales is a shift.
    double shift[2] = {0.0, 0.0};
    // Shift and viewport borders are worked out before the swaps, while p still holds the new
    // origin and m_dTrans the old one.
    PlanToPlan(shift, p);
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext)
        ShiftElement(e, shift[0], shift[1], 0.0, 1, 0);
    for (KxPeephole* peephole : m_arrPeepholes)
        peephole->TransBorder(p);
    // With p = (1010, 2005, 50, 40, 10, 5) on a sheet at (1000, 2000) sized 80 x 60, p ends as
    // (1000, 2000, 80, 60, -10, -5).
    std::swap(p[0], m_dTrans[0]);
    std::swap(p[1], m_dTrans[1]);
    std::swap(p[2], m_dWidth);
    std::swap(p[3], m_dHeight);
    // Must come before p[4] and p[5] change sign: coordinates drop by the old position of the new
    // origin.
    FollowPeepholes(-p[4], -p[5]);
    p[4] = -p[4];
    p[5] = -p[5];
    FreeSymbolSort();
    InvalidateMinMax();
}

void KxSheetArea::SetTransParameters(const double params[6], int recordUndo)
{
    const double hzScale = m_dXScale, vtScale = m_dYScale;
    KxDrawUndo* undo = recordUndo ? GetUndo(1) : nullptr;
    if (undo) {
        // Copied before SetTransParams overwrites m_dTrans. The record refers to this one block
        // twice, as nBefore and as its data pointer, so it is a single allocation to release.
        double* previous = SheetAreaParamBlock(m_dTrans);
        undo->SaveRecord(0, reinterpret_cast<std::int64_t>(previous),
                         reinterpret_cast<std::int64_t>(SheetAreaParamBlock(params)), previous, kUndoTransParams);
        AddUndoEvent(kUndoEventSheet);
    }
    SetTransParams(params);
    // Paper follows scale so that it covers the same ground: 80 wide at 0.01 becomes 160 at 0.02.
    // An old scale of 0 gives no ratio, and the size stays.
    if (hzScale > 0.0) m_dWidth *= m_dXScale / hzScale;
    if (vtScale > 0.0) m_dHeight *= m_dYScale / vtScale;
}

void KxSheetArea::SwapTransParamsRecord(const tagUNDORECORD* record, bool undo)
{
    const auto* params = reinterpret_cast<const double*>(undo ? record->nBefore : record->nAfter);
    // The order matters: the drawing goes to world coordinates under the old parameters and
    // returns under the new ones, which keeps its place in the world. Recording is off because
    // this is itself a replay.
    PlanToUtm(0);
    SetTransParameters(params, 0);
    UtmToPlan(0);
}

std::int64_t KxSheetArea::ScaleTextPositions(double factorX, double factorY, int recordUndo)
{
    using namespace KxDrawDesc;
    if (IsLocked()) return 0;
    std::int64_t replaced = 0;
    for (tagDRAWDESC* e = m_pFirst; e;) {
        // Taken first, since e may be replaced and deleted before the loop moves on.
        tagDRAWDESC* next = e->pNext;
        const double* d = Slots(e);
        const double dx = d[kTextX] - d[kTextRefX], dy = d[kTextX + 1] - d[kTextRefX + 1];
        tagDRAWDESC* copy =
            e->nType == kDrawText && (std::fabs(dx) > 1e-7 || std::fabs(dy) > 1e-7) ? CopyElement(e, 1) : nullptr;
        if (copy) {
            double* c = Slots(copy);
            // An anchor at (10, 10) with its text at (14, 12) and factors 2 and 0.5 puts the text
            // at (18, 11).
            c[kTextX] = d[kTextRefX] + dx * factorX;
            c[kTextX + 1] = d[kTextRefX + 1] + dy * factorY;
            // The copied outline belongs to the old position, so its twelve values are marked as
            // not computed.
            std::fill(c + kTextOutline, c + kTextOutline + 12, kNotComputed);
            EditReplace(e->pPrev, e, copy, recordUndo);
            // Without a record nothing holds the text taken out.
            if (!recordUndo) {
                // Cutting the link keeps the deletion to this one element; its former successors
                // are still in the sheet.
                e->pNext = nullptr;
                DeleteDrawItems(e, 0);
            }
            ++replaced;
        }
        e = next;
    }
    return replaced;
}

void KxSheetArea::FollowPeepholes(double dx, double dy) const
{
    if (m_pPeepholeLink) m_pPeepholeLink->AdaptPeepholes(&Sheet(), dx, dy, 0.0, 0.0);
}
