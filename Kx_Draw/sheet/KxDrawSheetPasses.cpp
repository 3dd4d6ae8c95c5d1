// KxDrawSheet: the drawing passes - layers grouped into passes of one pen, the selection drawn last.

#include "sheet/KxDrawSheet.h"

#include "drawing/KxDrawResources.h"
#include "engine/KxDrawData.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"

namespace
{
/// Layer flag of a hidden layer.
constexpr unsigned kPassHiddenLayer = 2;
/// Drawing priorities run from 0 to 9.
constexpr int kPassPriorities = 10;
} // namespace

// Must run before each output. After it, the caller takes a pen from GetNextLayer and then all
// elements of that pass from GetNextElement, starting with null, until GetNextLayer returns null
// too.
int KxDrawSheet::PrepareOutput(const KxRect* clip, const KxRect* secondClip, int allLayers, int outputKind)
{
    m_bCovering = 0;
    // Nothing of an earlier preparation is handed out after a failed one: GetNextLayer gives null at once.
    m_nPassCount = 0;
    // With 0 here and no passes, the next GetNextLayer steps to 1, already past the selection
    // pass, so not even that one is opened.
    m_nCurrentPass = 0;
    // A profile sheet whose plan needs it is drawn again here (the selection cleared, the size taken over).
    if (!HasElements(0)) return 0;
    // GetNextLayer steps forward before it looks, so -1 makes its first call open pass 0.
    m_nCurrentPass = -1;
    // A waiting element is drawn alone: with no layer passes, the first GetNextLayer opens the
    // selection pass at once, and GetNextElement hands out just this element there.
    if (outputKind == kOutputScreen && m_pWaitingElement) return 1;
    if (m_pData) m_nPassCount = AssignDrawIndices(allLayers, outputKind);
    m_nSelCursor = 0;
    m_bClipping = clip ? 1 : 0;
    // The second rectangle counts only together with a first one.
    m_bClipping2 = clip && secondClip ? 1 : 0;
    if (clip) m_rcClipRect = *clip;
    if (m_bClipping2) m_rcClipRect2 = *secondClip;
    // Comes last, as it needs the pass count, the draw indices of the layers and the clip
    // rectangles set above.
    FillPasses(outputKind);
    return 1;
}

int KxDrawSheet::IsLayerDrawn(const KxLayer* layer, int allLayers, int outputKind)
{
    // With all layers wanted, the visible and print settings are ignored. Only the hidden flag
    // still excludes a layer, and for file output not even that.
    if (allLayers) return (layer->GetFlags() & kPassHiddenLayer) == 0 || outputKind == kOutputFile ? 1 : 0;
    if (!layer->GetVisible()) return 0;
    return outputKind != kOutputPrint || layer->IsForPrint() ? 1 : 0;
}

int KxDrawSheet::IsSamePen(const KxLayer* a, const KxLayer* b, int outputKind) const
{
    const bool printing = outputKind == kOutputPrint;
    // Colours may differ when everything is drawn in black, and weights when line weights are off,
    // so more layers fit into one pass. The priority must match in any case, or the drawing order
    // would be lost.
    if (!m_pData->GetBlackOnly(printing) && a->GetColor() != b->GetColor()) return 0;
    if (m_pData->GetLineWeightMode(printing) && a->GetWeight() != b->GetWeight()) return 0;
    return a->GetStyle() == b->GetStyle() && a->GetPriority() == b->GetPriority() ? 1 : 0;
}

int KxDrawSheet::AssignDrawIndices(int allLayers, int outputKind)
{
    if (!m_pLayers) return 0;
    const int count = m_pLayers->GetLayerCount(0);
    // Indices of the last output must go first: -1 means not drawn, and the search below joins any
    // earlier layer with an index of 0 or more.
    for (int i = 0; i < count; ++i)
        m_pLayers->GetLayer(i, 0)->SetDrawIndex(-1);
    int passes = 0;
    // Passes are numbered by rising priority, so higher priorities are drawn later, on top. If
    // layers A, B and C share a pen but have priorities 1, 0 and 1, B gets pass 0, A opens pass 1
    // and C joins it: 2 passes.
    for (int priority = 0; priority < kPassPriorities; ++priority) {
        for (int i = 0; i < count; ++i) {
            KxLayer* layer = m_pLayers->GetLayer(i, 0);
            if (layer->GetPriority() != priority || layer->GetDrawIndex() != -1) continue;
            if (!IsLayerDrawn(layer, allLayers, outputKind)) continue;
            int index = -1;
            // Looking at earlier layers is enough: a matching pen implies the same priority, and
            // in this round those layers have already been handled.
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

void KxDrawSheet::FillPasses(int outputKind)
{
    m_arrPassElements.resize(static_cast<std::size_t>(m_nPassCount));
    for (std::vector<tagDRAWDESC*>& pass : m_arrPassElements)
        pass.clear();
    m_nPassPosition = 0;
    // One walk: every element is unmarked and goes to its pass, in list order (the box cache keeps that order).
    const auto place = [this](tagDRAWDESC* e, const BoxEntry* entry) {
        // Clears marks left by an earlier output. The selection is therefore marked only after the
        // walk, at the end.
        e->nMark = 0;
        const int index = e->pLayer ? e->pLayer->GetDrawIndex() : -1;
        // Leaves out elements without a layer and those whose layer is not drawn in this output.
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
        UpdateBoxCache();
        for (const BoxEntry& entry : m_arrBoxCache)
            place(entry.element, &entry);
    } else {
        for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext)
            place(e, nullptr);
    }
    // Marked elements are held back for the selection pass, on the screen only. In other outputs
    // they stay unmarked, come out in their normal passes, and the selection pass finds nothing to
    // draw.
    if (outputKind != kOutputScreen) return;
    for (tagDRAWDESC* selected : m_setSelection)
        selected->nMark = 1;
}

KxLineType* KxDrawSheet::DefaultPassLineType() const
{
    if (KxLineType* lineType = KxDrawResources::GetLineType(m_pLineTypes, 1)) return lineType;
    // One shared object for the whole program run, used when the sheet has no line type 1. Callers
    // must not free it.
    static KxLineType solid(QStringLiteral("1"), 1.0);
    return &solid;
}

KxLineType* KxDrawSheet::GetNextLayer(std::uint32_t* colour, int* weight, int* selectionPass)
{
    ++m_nCurrentPass;
    if (m_nCurrentPass < m_nPassCount) {
        const int count = m_pLayers->GetLayerCount(0);
        for (int i = 0; i < count; ++i) {
            // The first layer found stands for the whole pass, since all its layers share the pen
            // settings that matter for this output.
            const KxLayer* layer = m_pLayers->GetLayer(i, 0);
            if (layer->GetDrawIndex() != m_nCurrentPass) continue;
            if (colour) *colour = layer->GetColor();
            if (weight) *weight = layer->GetWeight();
            if (selectionPass) *selectionPass = 0;
            return layer->GetStyle() ? layer->GetStyle() : DefaultPassLineType();
        }
    }
    // One step past the layer passes is the selection pass; any step after that ends the output.
    if (m_nCurrentPass != m_nPassCount) return nullptr;
    if (colour) *colour = m_pLayers ? m_pLayers->GetSelColor() : 0u;
    if (weight) *weight = 0;
    if (selectionPass) *selectionPass = 1;
    return DefaultPassLineType();
}

std::size_t KxDrawSheet::PassPositionAfter(const std::vector<tagDRAWDESC*>& pass, const tagDRAWDESC* previous) const
{
    if (!previous) return 0;
    // In a normal walk the previous element is the one just handed out, so its place is known and
    // the pass need not be searched each time. The comparison also rejects a position left over
    // from another pass.
    if (m_nPassPosition > 0 && m_nPassPosition <= pass.size() && pass[m_nPassPosition - 1] == previous)
        return m_nPassPosition;
    for (std::size_t i = 0; i < pass.size(); ++i) {
        if (pass[i] == previous) return i + 1;
    }
    // An element that is not in this pass ends it, instead of starting it again.
    return pass.size();
}

tagDRAWDESC* KxDrawSheet::GetNextElement(tagDRAWDESC* previous)
{
    // The second half of the covering step below: the element has been drawn in its own pass by
    // now and gets its mark back, so that the selection pass draws it again.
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
            // Selected elements wait for the selection pass, except covering ones. Drawn only at
            // the end, these would hide everything that belongs on top of them.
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
    if (m_pWaitingElement) {
        tagDRAWDESC* waiting = m_pWaitingElement;
        m_pWaitingElement = nullptr;
        // Moves the cursor to the end, so the next call finishes the pass without going through
        // the selection.
        m_nSelCursor = count;
        return waiting;
    }
    if (m_nSelCursor >= count) return nullptr;
    tagDRAWDESC* e = GetSelectedElement(m_nSelCursor++);
    if (!e || e->nMark == 0) return nullptr;
    // The mark is used up here, so an element is handed out once in this pass.
    e->nMark = 0;
    return e;
}

tagDRAWDESC* KxDrawSheet::GetNextText(const tagDRAWDESC* previous) const
{
    for (tagDRAWDESC* e = previous ? previous->pNext : m_pFirst; e; e = e->pNext) {
        if (e->nType == kDrawText) return e;
    }
    return nullptr;
}

int KxDrawSheet::IsVisibleElement(const tagDRAWDESC* e)
{
    return IsOnVisibleLayer(e);
}

int KxDrawSheet::IsCoveringElement(const tagDRAWDESC* e)
{
    // Images and areas with a solid pattern hide what was drawn below them, which is why
    // GetNextElement treats them separately.
    if (KxDrawDesc::IsImage(e->nType)) return 1;
    return e->nType == kDrawArea && KxDrawResources::HasSolidStyle(GetAreaPattern(e)) ? 1 : 0;
}

// ---- Box cache ----------------------------------------------------------------------------------------------

void KxDrawSheet::UpdateBoxCache()
{
    // The cache holds as long as neither the edit stamp nor the first element of the list has
    // changed.
    if (m_nBoxStamp == GetEditStamp() && m_pBoxHead == m_pFirst) return;
    m_arrBoxCache.clear();
    m_arrLineEntries.clear();
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        BoxEntry entry{e, KxRect()};
        // Only lines and slopes get their box stored. For the others GetEntryBox works it out on
        // each request, because it depends on the symbol factor asked for.
        if (KxDrawDesc::IsLine(e->nType) || e->nType == kDrawSlope) {
            GetMinMaxOfElement(e, &entry.box, 0.0);
            // Records the position in the box cache, so it must be taken before the entry is
            // added.
            m_arrLineEntries.push_back(static_cast<std::int64_t>(m_arrBoxCache.size()));
        }
        m_arrBoxCache.push_back(entry);
    }
    m_nBoxStamp = GetEditStamp();
    m_pBoxHead = m_pFirst;
    m_lineGrid.stamp = ~std::uint64_t(0);
}

void KxDrawSheet::GetEntryBox(const BoxEntry& entry, double symbolFactor, KxRect* box)
{
    const tagDRAWDESC* e = entry.element;
    if (KxDrawDesc::IsLine(e->nType) || e->nType == kDrawSlope) {
        *box = entry.box;
        return;
    }
    box->SetRectEmpty();
    GetMinMaxOfElement(e, box, symbolFactor);
}
