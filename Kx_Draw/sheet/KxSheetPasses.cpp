// KxSheetPasses: the drawing passes - layers grouped into passes of one pen, the selection drawn last.

#include "sheet/KxSheetPasses.h"

#include "data/KxDrawData.h"
#include "drawing/KxDrawResources.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Layer flag of a hidden layer.
constexpr unsigned kPassHiddenLayer = 2;
/// Drawing priorities run from 0 to 9.
constexpr int kPassPriorities = 10;
/// The paint grid: about four boxes per cell, at most 2048 cells a side; boxes over more than eight cells in
/// either direction are kept apart.
constexpr double kPaintGridSide = 2048.0;
constexpr double kPaintGridWideCells = 8.0;
/// The clipped walk asks for the header of the element this many places ahead of the one it examines (the mark is
/// written there), and for the rest that it reads of an element half as far ahead, whose header has come by then.
constexpr std::size_t kPaintPrefetchAhead = 8;

/// Asks for the measured outline of a text and the first characters that its box is taken from.
void PaintPrefetchText(const tagDRAWDESC* e)
{
    if (e->nType != kDrawText) return;
    const double* d = KxDrawDesc::Slots(e);
    __builtin_prefetch(d + KxDrawDesc::kTextOutline);
    __builtin_prefetch(d + KxDrawDesc::kTextOutline + 8);
    __builtin_prefetch(d + KxDrawDesc::kTextSlots);
}
} // namespace

int KxSheetPasses::PrepareOutput(const KxRect* clip, const KxRect* secondClip, int allLayers, int outputKind)
{
    m_bCovering = 0;
    // Nothing of an earlier preparation is handed out after a failed one: GetNextLayer gives null at once.
    m_nPassCount = 0;
    m_nCurrentPass = 0;
    // A profile sheet whose plan needs it is drawn again here (the selection cleared, the size taken over).
    if (!HasElements(0)) return 0;
    m_nCurrentPass = -1;
    if (outputKind == kOutputScreen && m_store.m_pWaitingElement) return 1;
    if (GetData()) m_nPassCount = AssignDrawIndices(allLayers, outputKind);
    m_nSelCursor = 0;
    m_bClipping = clip ? 1 : 0;
    m_bClipping2 = clip && secondClip ? 1 : 0;
    if (clip) m_rcClipRect = *clip;
    if (m_bClipping2) m_rcClipRect2 = *secondClip;
    FillPasses(outputKind);
    return 1;
}

int KxSheetPasses::IsLayerDrawn(const KxLayer* layer, int allLayers, int outputKind)
{
    if (allLayers) return (layer->GetFlags() & kPassHiddenLayer) == 0 || outputKind == kOutputFile ? 1 : 0;
    if (!layer->GetVisible()) return 0;
    return outputKind != kOutputPrint || layer->IsForPrint() ? 1 : 0;
}

int KxSheetPasses::IsSamePen(const KxLayer* a, const KxLayer* b, int outputKind) const
{
    const bool printing = outputKind == kOutputPrint;
    KxDrawData* data = GetData();
    if (!data->GetBlackOnly(printing) && a->GetColor() != b->GetColor()) return 0;
    if (data->GetLineWeightMode(printing) && a->GetWeight() != b->GetWeight()) return 0;
    return a->GetStyle() == b->GetStyle() && a->GetPriority() == b->GetPriority() ? 1 : 0;
}

int KxSheetPasses::AssignDrawIndices(int allLayers, int outputKind)
{
    if (!m_pLayers) return 0;
    const int count = m_pLayers->GetLayerCount(0);
    for (int i = 0; i < count; ++i)
        m_pLayers->GetLayer(i, 0)->SetDrawIndex(-1);
    int passes = 0;
    for (int priority = 0; priority < kPassPriorities; ++priority) {
        for (int i = 0; i < count; ++i) {
            KxLayer* layer = m_pLayers->GetLayer(i, 0);
            if (layer->GetPriority() != priority || layer->GetDrawIndex() != -1) continue;
            if (!IsLayerDrawn(layer, allLayers, outputKind)) continue;
            int index = -1;
            for (int j = 0; j < i && index < 0; ++j) {
                const KxLayer* earlier = m_pLayers->GetLayer(j, 0);
                if (earlier->GetDrawIndex() >= 0 && IsSamePen(layer, earlier, outputKind))
                    index = earlier->GetDrawIndex();
            }
            layer->SetDrawIndex(index >= 0 ? index : passes++);
        }
    }
    return passes;
}

void KxSheetPasses::FillPasses(int outputKind)
{
    m_arrPassElements.resize(static_cast<std::size_t>(m_nPassCount));
    for (std::vector<tagDRAWDESC*>& pass : m_arrPassElements)
        pass.clear();
    m_nPassPosition = 0;
    // One walk: every element is unmarked and goes to its pass, in list order (the box cache keeps that order).
    const auto place = [this](tagDRAWDESC* e, const BoxEntry* entry) {
        e->nMark = 0;
        const int index = e->pLayer ? e->pLayer->GetDrawIndex() : -1;
        if (index < 0 || index >= m_nPassCount) return;
        if (entry) {
            KxRect box;
            GetEntryBox(*entry, 0.0, &box);
            if (box.IsRectEmpty()) return;
            if (!box.IsOverlappedBy(m_rcClipRect) && !(m_bClipping2 && box.IsOverlappedBy(m_rcClipRect2))) return;
        }
        m_arrPassElements[static_cast<std::size_t>(index)].push_back(e);
    };
    if (m_bClipping) {
        FillClippedPasses(outputKind);
        return;
    }
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext)
        place(e, nullptr);
    if (outputKind != kOutputScreen) return;
    for (tagDRAWDESC* selected : m_setSelection)
        selected->nMark = 1;
}

void KxSheetPasses::FillClippedPasses(int outputKind)
{
    UpdateBoxCache();
    UpdatePaintGrid();
    // Only the elements that the paint grid finds for the clip rectangles are examined, in list order. Marks
    // count in the passes and the selection pass alone: those of the elements found and of the selection are set.
    std::vector<std::int32_t>& found = m_arrPaintFound;
    found.clear();
    GetPaintCandidates(m_rcClipRect, found);
    m_textGrid.Find(m_rcClipRect, found);
    if (m_bClipping2) {
        GetPaintCandidates(m_rcClipRect2, found);
        m_textGrid.Find(m_rcClipRect2, found);
    }
    found.insert(found.end(), m_paintGrid.live.begin(), m_paintGrid.live.end());
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (std::size_t i = 0; i < found.size(); ++i) {
        // The elements lie apart in memory: the ones a few places ahead are fetched while this one is examined.
        if (i + 2 * kPaintPrefetchAhead < found.size())
            __builtin_prefetch(m_arrBoxCache[static_cast<std::size_t>(found[i + 2 * kPaintPrefetchAhead])].element, 1);
        if (i + kPaintPrefetchAhead < found.size())
            PaintPrefetchText(m_arrBoxCache[static_cast<std::size_t>(found[i + kPaintPrefetchAhead])].element);
        const BoxEntry& entry = m_arrBoxCache[static_cast<std::size_t>(found[i])];
        tagDRAWDESC* e = entry.element;
        e->nMark = 0;
        const int index = e->pLayer ? e->pLayer->GetDrawIndex() : -1;
        if (index < 0 || index >= m_nPassCount) continue;
        KxRect box;
        GetEntryBox(entry, 0.0, &box);
        if (box.IsRectEmpty()) continue;
        if (!box.IsOverlappedBy(m_rcClipRect) && !(m_bClipping2 && box.IsOverlappedBy(m_rcClipRect2))) continue;
        m_arrPassElements[static_cast<std::size_t>(index)].push_back(e);
    }
    for (tagDRAWDESC* selected : m_setSelection)
        selected->nMark = outputKind == kOutputScreen ? 1 : 0;
}

KxLineType* KxSheetPasses::DefaultPassLineType() const
{
    if (KxLineType* lineType = KxDrawResources::GetLineType(m_pLineTypes, 1)) return lineType;
    static KxLineType solid(QStringLiteral("1"), 1.0);
    return &solid;
}

KxLineType* KxSheetPasses::GetNextLayer(std::uint32_t* colour, int* weight, int* selectionPass)
{
    ++m_nCurrentPass;
    if (m_nCurrentPass < m_nPassCount) {
        const int count = m_pLayers->GetLayerCount(0);
        for (int i = 0; i < count; ++i) {
            const KxLayer* layer = m_pLayers->GetLayer(i, 0);
            if (layer->GetDrawIndex() != m_nCurrentPass) continue;
            if (colour) *colour = layer->GetColor();
            if (weight) *weight = layer->GetWeight();
            if (selectionPass) *selectionPass = 0;
            return layer->GetStyle() ? layer->GetStyle() : DefaultPassLineType();
        }
    }
    if (m_nCurrentPass != m_nPassCount) return nullptr;
    if (colour) *colour = m_pLayers ? m_pLayers->GetSelColor() : 0u;
    if (weight) *weight = 0;
    if (selectionPass) *selectionPass = 1;
    return DefaultPassLineType();
}

std::size_t KxSheetPasses::PassPositionAfter(const std::vector<tagDRAWDESC*>& pass, const tagDRAWDESC* previous) const
{
    if (!previous) return 0;
    if (m_nPassPosition > 0 && m_nPassPosition <= pass.size() && pass[m_nPassPosition - 1] == previous)
        return m_nPassPosition;
    for (std::size_t i = 0; i < pass.size(); ++i) {
        if (pass[i] == previous) return i + 1;
    }
    return pass.size();
}

tagDRAWDESC* KxSheetPasses::GetNextElement(tagDRAWDESC* previous)
{
    if (previous && m_bCovering && IsCoveringElement(previous)) {
        previous->nMark = 1;
        m_bCovering = 0;
    }
    if (m_nCurrentPass < 0 || m_nCurrentPass > m_nPassCount) return nullptr;
    if (m_nCurrentPass < m_nPassCount) {
        const std::vector<tagDRAWDESC*>& pass = m_arrPassElements[static_cast<std::size_t>(m_nCurrentPass)];
        for (std::size_t i = PassPositionAfter(pass, previous); i < pass.size(); ++i) {
            tagDRAWDESC* e = pass[i];
            const int covering = IsCoveringElement(e);
            if (e->nMark != 0 && !covering) continue;
            m_nPassPosition = i + 1;
            // A held-back covering element is drawn here and marked again for the selection pass by the next
            // call. Only a marked one: an unmarked covering element marked there would be drawn in the selection
            // pass too (when printing, where nothing is held back).
            if (covering && e->nMark != 0) {
                e->nMark = 0;
                m_bCovering = 1;
            }
            return e;
        }
        m_nPassPosition = pass.size();
        return nullptr;
    }
    // The selection pass.
    const std::int64_t count = GetSelectedCount(nullptr, 0, 0);
    if (m_store.m_pWaitingElement) {
        tagDRAWDESC* waiting = m_store.m_pWaitingElement;
        m_store.m_pWaitingElement = nullptr;
        m_nSelCursor = count;
        return waiting;
    }
    if (m_nSelCursor >= count) return nullptr;
    tagDRAWDESC* e = GetSelectedElement(m_nSelCursor++);
    if (!e || e->nMark == 0) return nullptr;
    e->nMark = 0;
    return e;
}

tagDRAWDESC* KxSheetPasses::GetNextText(const tagDRAWDESC* previous) const
{
    for (tagDRAWDESC* e = previous ? previous->pNext : m_pFirst; e; e = e->pNext) {
        if (e->nType == kDrawText) return e;
    }
    return nullptr;
}

int KxSheetPasses::IsVisibleElement(const tagDRAWDESC* e)
{
    return IsOnVisibleLayer(e);
}

int KxSheetPasses::IsCoveringElement(const tagDRAWDESC* e)
{
    if (KxDrawDesc::IsImage(e->nType)) return 1;
    return e->nType == kDrawArea && KxDrawResources::HasSolidStyle(GetAreaPattern(e)) ? 1 : 0;
}

// ---- Box cache ----------------------------------------------------------------------------------------------

void KxSheetPasses::UpdateBoxCache()
{
    if (m_nBoxStamp == GetEditStamp() && m_pBoxHead == m_pFirst) return;
    m_arrBoxCache.clear();
    m_arrLineEntries.clear();
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        BoxEntry entry{e, KxRect()};
        if (KxDrawDesc::IsLine(e->nType) || e->nType == kDrawSlope) {
            GetMinMaxOfElement(e, &entry.box, 0.0);
            m_arrLineEntries.push_back(static_cast<std::int64_t>(m_arrBoxCache.size()));
        } else if (e->nType == kDrawSymbol) {
            // The box of the paint query (symbol factor 0); hit-tests read a symbol's box anew for their factor.
            GetMinMaxOfElement(e, &entry.box, 0.0);
        }
        m_arrBoxCache.push_back(entry);
    }
    m_nBoxStamp = GetEditStamp();
    m_pBoxHead = m_pFirst;
    ++m_nBoxGeneration;
    m_lineGrid.stamp = ~std::uint64_t(0);
}

void KxSheetPasses::GetEntryBox(const BoxEntry& entry, double symbolFactor, KxRect* box)
{
    const tagDRAWDESC* e = entry.element;
    if (KxDrawDesc::IsLine(e->nType) || e->nType == kDrawSlope) {
        *box = entry.box;
        return;
    }
    box->SetRectEmpty();
    GetMinMaxOfElement(e, box, symbolFactor);
}

// ---- Paint grid ---------------------------------------------------------------------------------------------

void KxSheetPasses::UpdatePaintGrid()
{
    PaintGrid& grid = m_paintGrid;
    if (grid.stamp == m_nBoxGeneration) return;
    grid = PaintGrid();
    grid.stamp = m_nBoxGeneration;
    KxRect extent;
    std::int64_t boxes = 0;
    std::vector<KxSheetTextGrid::Entry> texts;
    for (std::size_t k = 0; k < m_arrBoxCache.size(); ++k) {
        const BoxEntry& entry = m_arrBoxCache[k];
        const unsigned type = entry.element->nType;
        if (type == kDrawText) {
            KxSheetTextGrid::Entry text{static_cast<std::int32_t>(k), 0.0, 0.0, KxRect()};
            const double* d = KxDrawDesc::Slots(entry.element);
            text.x = d[0];
            text.y = d[1];
            GetEntryBox(entry, 0.0, &text.box);
            texts.push_back(text);
        } else if (KxDrawDesc::IsImage(type)) {
            grid.live.push_back(static_cast<std::int32_t>(k));
        } else if (!entry.box.IsRectEmpty()) {
            extent.AddRect(entry.box);
            ++boxes;
        }
    }
    m_textGrid.Build(texts);
    if (extent.IsRectEmpty()) return;
    const double side = std::clamp(std::sqrt(static_cast<double>(boxes) / 4.0), 1.0, kPaintGridSide);
    grid.x0 = extent.left;
    grid.y0 = extent.bottom;
    grid.cell = std::max({extent.Width() / side, extent.Height() / side, 1e-6});
    grid.nx = static_cast<std::int64_t>(extent.Width() / grid.cell) + 1;
    grid.ny = static_cast<std::int64_t>(extent.Height() / grid.cell) + 1;
    const double wide = kPaintGridWideCells * grid.cell;
    const auto cellOf = [&grid](const KxRect& box) {
        const auto cx =
            std::clamp<std::int64_t>(static_cast<std::int64_t>((box.left - grid.x0) / grid.cell), 0, grid.nx - 1);
        const auto cy =
            std::clamp<std::int64_t>(static_cast<std::int64_t>((box.bottom - grid.y0) / grid.cell), 0, grid.ny - 1);
        return static_cast<std::size_t>(cy * grid.nx + cx);
    };
    // Two rounds: count the items of each cell, then place them (in ascending order of position).
    grid.start.assign(static_cast<std::size_t>(grid.nx * grid.ny + 1), 0);
    std::vector<std::int64_t> fill;
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            for (std::size_t c = 1; c < grid.start.size(); ++c)
                grid.start[c] += grid.start[c - 1];
            grid.items.resize(static_cast<std::size_t>(grid.start.back()));
            fill.assign(grid.start.begin(), grid.start.end() - 1);
        }
        for (std::size_t k = 0; k < m_arrBoxCache.size(); ++k) {
            const BoxEntry& entry = m_arrBoxCache[k];
            const unsigned type = entry.element->nType;
            if (type == kDrawText || KxDrawDesc::IsImage(type) || entry.box.IsRectEmpty()) continue;
            const KxRect& box = entry.box;
            if (box.Width() > wide || box.Height() > wide) {
                if (round == 1) grid.wide.push_back(static_cast<std::int32_t>(k));
                continue;
            }
            const std::size_t c = cellOf(box);
            if (round == 0) {
                ++grid.start[c + 1];
                grid.reachX = std::max(grid.reachX, box.Width());
                grid.reachY = std::max(grid.reachY, box.Height());
            } else {
                grid.items[static_cast<std::size_t>(fill[c]++)] = static_cast<std::int32_t>(k);
            }
        }
    }
}

void KxSheetPasses::GetPaintCandidates(const KxRect& rect, std::vector<std::int32_t>& positions) const
{
    const PaintGrid& grid = m_paintGrid;
    positions.insert(positions.end(), grid.wide.begin(), grid.wide.end());
    if (grid.nx == 0 || rect.IsRectEmpty()) return;
    // A box reaches at most reachX to the right of its cell's left edge and reachY above its bottom edge.
    const double left = (rect.left - grid.reachX - grid.x0) / grid.cell;
    const double right = (rect.right - grid.x0) / grid.cell;
    const double bottom = (rect.bottom - grid.reachY - grid.y0) / grid.cell;
    const double top = (rect.top - grid.y0) / grid.cell;
    if (right < 0.0 || top < 0.0 || left >= static_cast<double>(grid.nx) || bottom >= static_cast<double>(grid.ny))
        return;
    const auto x1 = static_cast<std::int64_t>(std::max(left - 1.0, 0.0));
    const auto x2 = std::min(static_cast<std::int64_t>(right), grid.nx - 1);
    const auto y1 = static_cast<std::int64_t>(std::max(bottom - 1.0, 0.0));
    const auto y2 = std::min(static_cast<std::int64_t>(top), grid.ny - 1);
    for (std::int64_t cy = y1; cy <= y2; ++cy) {
        const auto row = static_cast<std::size_t>(cy * grid.nx);
        const auto from = static_cast<std::size_t>(grid.start[row + static_cast<std::size_t>(x1)]);
        const auto to = static_cast<std::size_t>(grid.start[row + static_cast<std::size_t>(x2) + 1]);
        positions.insert(positions.end(), grid.items.begin() + static_cast<std::ptrdiff_t>(from),
                         grid.items.begin() + static_cast<std::ptrdiff_t>(to));
    }
}

// ---- Texts near a rectangle ---------------------------------------------------------------------------------

void KxSheetPasses::GetTextsNear(const KxRect& rect, std::vector<tagDRAWDESC*>& texts)
{
    UpdateBoxCache();
    UpdatePaintGrid();
    std::vector<std::int32_t> positions;
    m_textGrid.Find(rect, positions);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    texts.clear();
    for (const std::int32_t k : positions)
        texts.push_back(m_arrBoxCache[static_cast<std::size_t>(k)].element);
}

double KxSheetPasses::GetTextSpread()
{
    UpdateBoxCache();
    UpdatePaintGrid();
    return m_textGrid.Spread();
}

void KxSheetPasses::NoteTextOutline(const tagDRAWDESC* e)
{
    // A grid built after the next change of the elements reads every box anew.
    if (m_nBoxStamp != GetEditStamp() || m_pBoxHead != m_pFirst || m_paintGrid.stamp != m_nBoxGeneration) return;
    KxRect box;
    GetMinMaxOfElement(e, &box, 0.0);
    const double* d = KxDrawDesc::Slots(e);
    m_textGrid.Note(d[0], d[1], box);
}
