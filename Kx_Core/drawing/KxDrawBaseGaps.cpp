// KxDrawBase: the gaps that polylines and text reference lines leave around the symbols standing on
// their vertices. A gap value is the diameter of the gap in plan units (0 none); it is renewed from the
// size of the symbol found at the vertex, searched in the drawing's symbols sorted by x.
#include "drawing/KxDrawBase.h"

#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
/// The symbol sizes of a drawing that a line's x extent reaches, in x order.
struct DrawGapsCandidates
{
    std::vector<tagDRAWDESC*>::const_iterator first;
    std::vector<tagDRAWDESC*>::const_iterator last;
    double tolerance;

    /// The size of the first symbol closer than the tolerance to (x, y); false when there is none. Only the
    /// part of the run within the tolerance in x can hold it.
    bool SizeAt(double x, double y, double* size) const
    {
        const auto from = std::partition_point(
            first, last, [x, this](const tagDRAWDESC* s) { return KxDrawDesc::Slots(s)[0] <= x - tolerance; });
        for (auto it = from; it != last && KxDrawDesc::Slots(*it)[0] < x + tolerance; ++it) {
            const double* d = KxDrawDesc::Slots(*it);
            // The sort array may have been built for all types.
            if ((*it)->nType != kDrawSymbol || std::hypot(d[0] - x, d[1] - y) >= tolerance) continue;
            *size = d[3];
            return true;
        }
        return false;
    }
};

/// The x extent of a polyline's stored vertices or of a text's reference point.
void DrawGapsExtent(const tagDRAWDESC* e, double* left, double* right)
{
    using namespace KxDrawDesc;
    const double* d = Slots(e);
    if (e->nType == kDrawText) {
        *left = *right = d[kTextRefX];
        return;
    }
    *left = 1e100;
    *right = -1e100;
    for (std::int64_t i = 0, v = VertexCount(e); i < v; ++i) {
        *left = std::min(*left, d[4 * i]);
        *right = std::max(*right, d[4 * i]);
    }
}
} // namespace

void KxDrawBase::RegenGapsOfElement(tagDRAWDESC* e, KxDrawBase* drawing, int allVertices)
{
    using namespace KxDrawDesc;
    if (!e || !drawing || (e->nType != kDrawPolyline && e->nType != kDrawText)) return;
    if (drawing->SortSymbols(kDrawSymbol) == 0) return;
    double left = 0.0;
    double right = 0.0;
    DrawGapsExtent(e, &left, &right);
    if (right - left < 1e-5) {
        left -= 2e-5;
        right += 2e-5;
    }
    // 0.0001 in UTM units on the plan.
    const double tolerance = drawing->GetXScale() * 0.01;
    // The run of symbols from the left edge to the right edge, x values within 1e-5 counting as equal. The
    // edges widen by the tolerance: a symbol just beyond the outermost vertex still stands on it.
    left -= tolerance;
    right += tolerance;
    const std::vector<tagDRAWDESC*>& sorted = drawing->m_pSort;
    const auto first = std::partition_point(sorted.begin(), sorted.end(),
                                            [left](const tagDRAWDESC* s) { return Slots(s)[0] < left - 1e-5; });
    const auto last = std::partition_point(first, sorted.end(),
                                           [right](const tagDRAWDESC* s) { return Slots(s)[0] <= right + 1e-5; });
    const DrawGapsCandidates candidates{first, last, tolerance};
    double* d = Slots(e);
    if (e->nType == kDrawText) {
        if (d[kTextRefGap] > 0.0 || allVertices) candidates.SizeAt(d[kTextRefX], d[kTextRefX + 1], &d[kTextRefGap]);
        return;
    }
    for (std::int64_t i = 0, v = VertexCount(e); i < v; ++i) {
        double* vertex = d + 4 * i;
        if (vertex[3] > 0.0 || allVertices) candidates.SizeAt(vertex[0], vertex[1], &vertex[3]);
    }
}

void KxDrawBase::RegenGaps(KxDrawBase* drawing, KxFeedback* progress)
{
    if (!drawing) return;
    bool hasSymbols = false;
    std::vector<tagDRAWDESC*> withGaps;
    for (tagDRAWDESC* e = drawing->GetElements(); e; e = e->pNext) {
        hasSymbols = hasSymbols || e->nType == kDrawSymbol;
        if ((e->nType == kDrawPolyline || e->nType == kDrawText) && HasGaps(e)) withGaps.push_back(e);
    }
    if (!hasSymbols) return;
    if (progress) progress->Progress(0.0);
    const auto count = static_cast<double>(withGaps.size());
    for (std::size_t i = 0; i < withGaps.size(); ++i) {
        if (progress && !progress->Progress(static_cast<double>(i + 1) / count * 100.0)) break;
        RegenGapsOfElement(withGaps[i], drawing, 0);
    }
    if (progress) progress->EndProgress();
}
