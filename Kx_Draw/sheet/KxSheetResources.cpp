// KxSheetResources: the references of the elements into the drawing resources - binding them anew by name after a
// table was reloaded or edited, and reporting which layers, line types, patterns and fonts are in use.

#include "sheet/KxSheetResources.h"

#include "drawing/KxDrawResources.h"
#include "drawing/KxPeephole.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "sheet/KxParams.h"
#include "api/KxProfParam.h"
#include "utilities/KxFeedback.h"

#include <unordered_map>
#include <unordered_set>

namespace
{
/// 1 for the element types whose resource word is a line type.
bool RebindHasLineType(const tagDRAWDESC* e)
{
    return e->nType == kDrawPolyline || e->nType == kDrawArea || e->nType == kDrawSlope;
}

/// Adds the value to the array unless it was seen already (the array's own values count as seen).
void RebindAddDistinct(KxIntArray* values, std::unordered_set<std::int64_t>& seen, std::int64_t value)
{
    // The set is filled from the array on the first call of a walk, since after that it holds at
    // least one value. Values left by an earlier call are therefore kept and not added twice: with
    // 5 already in the array, 5 is skipped and 7 is appended.
    if (seen.empty()) {
        for (std::int64_t i = 0; i < values->GetSize(); ++i)
            seen.insert(values->GetAt(i));
    }
    if (seen.insert(value).second) values->Add(value);
}
} // namespace

KxSheetResources::KxSheetResources() = default;

KxSheetResources::~KxSheetResources()
{
    // The two chains are plain pointers, so they need the explicit release below; the two layouts
    // are held by smart pointers and are merely let go first.
    m_store.m_pFrameLayout.reset();
    m_pProfLayout.reset();
    DeleteDrawItems(m_pLayoutChain1, 1);
    DeleteDrawItems(m_pLayoutChain2, 1);
}

void KxSheetResources::DropUndoForRebinding()
{
    ClearUndo(0, KxFeedback::Silent()); // asks nothing
}

int KxSheetResources::UpdateLayerPointers(KxLayers* layers, QStringList* added)
{
    // Remembers the result for each old layer, so that the name lookup, a possible copy into the
    // table and the entry in `added` happen once per layer, however many elements lie on it.
    std::unordered_map<KxLayer*, KxLayer*> bound;
    int changed = 0;
    auto rebind = [&](KxLayer* old) -> KxLayer* {
        if (!old) return nullptr;
        if (const auto found = bound.find(old); found != bound.end()) return found->second;
        int index = layers->GetLayerIndex(old->GetName(), 0);
        if (index < 0) {
            // The table gets a copy and the old layer stays as it is. If adding fails as well, the
            // index is still negative and the element keeps its old layer, which then does not
            // count as a change.
            index = layers->AddLayer(KxLayer::CopyLayer(*old), -1);
            if (added) added->append(old->GetName());
        }
        KxLayer* layer = index >= 0 ? layers->GetLayer(index, 0) : old;
        bound.emplace(old, layer);
        return layer;
    };
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        KxLayer* layer = rebind(e->pLayer);
        // A layer that the table already holds under its name comes back as the same pointer.
        // Without such a difference nothing is written and the undo history survives.
        if (layer == e->pLayer) continue;
        e->pLayer = layer;
        changed = 1;
    }
    for (KxPeephole* peephole : m_arrPeepholes) {
        KxLayer* old = peephole->GetLayerPtr();
        KxLayer* layer = rebind(old);
        if (layer == old) continue;
        peephole->SetLayerPtr(layer);
        changed = 1;
    }
    // Cleared once after both walks, because undo records hold element blocks that still point to
    // the old layers.
    if (changed) DropUndoForRebinding();
    return changed;
}

int KxSheetResources::UpdateLineTypePointers(KxLineTypes* lineTypes)
{
    int rebound = 0;
    // Unlike the layers, a reference counts as bound anew even when the lookup gives the same line
    // type back, so one element with a line type is enough to clear the undo history. The name is
    // read from the old object, which must still exist during this call.
    auto rebind = [&](tagDRAWDESC* e) {
        auto* old = static_cast<KxLineType*>(e->pResource);
        if (!old) return;
        e->pResource = KxDrawResources::GetLineType(lineTypes, KxDrawResources::LineTypeName(old));
        rebound = 1;
    };
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (RebindHasLineType(e)) rebind(e);
    }
    for (KxPeephole* peephole : m_arrPeepholes) {
        if (tagDRAWDESC* border = peephole->GetBorder(0)) rebind(border);
    }
    // The table is taken after the walks, which still read names from the line types bound before;
    // it is also taken when no element had a line type.
    SetLineTypes(lineTypes);
    if (rebound) DropUndoForRebinding();
    return rebound;
}

int KxSheetResources::UpdatePatternPointers(KxPatterns*)
{
    if (!m_pFirst) return 0;
    int areas = 0;
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (e->nType != kDrawArea) continue;
        // The name is read from the present pattern before the reference is replaced. The table
        // passed in is not consulted, and an area counts as bound anew even if the same pattern is
        // found again.
        const QString name = KxDrawResources::PatternName(GetAreaPattern(e));
        SetAreaPattern(e, KxDrawResources::GetPattern(name, -1), -1);
        areas = 1;
    }
    if (areas) DropUndoForRebinding();
    return areas;
}

int KxSheetResources::UpdateSymbolPointers(KxSymbols* symbols)
{
    int rebound = 0;
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        // A symbol element without a reference has no name to look up, so it stays unbound and
        // does not cause the undo history to be cleared.
        if (e->nType != kDrawSymbol || !e->pResource) continue;
        const QString name = KxDrawResources::SymbolName(static_cast<KxSymbol*>(e->pResource));
        e->pResource = KxDrawResources::GetSymbol(symbols, name);
        rebound = 1;
    }
    SetSymbols(symbols);
    if (rebound) DropUndoForRebinding();
    return rebound;
}

void KxSheetResources::UpdateLayers()
{
    // The base class replaces m_pLayers, so the old table has to be remembered before the call:
    // each viewport needs both tables to carry its layer display over.
    KxLayers* old = m_pLayers;
    KxDrawBase::UpdateLayers();
    for (KxPeephole* peephole : m_arrPeepholes)
        peephole->UpdateLayers(old, m_pLayers);
}

void KxSheetResources::GetUsedLayers(std::vector<std::int64_t>& counts, unsigned type, int namedOnly) const
{
    if (!m_pLayers) return;
    std::unordered_map<const KxLayer*, int> indices;
    auto count = [&](const KxLayer* layer) {
        if (!layer) return;
        auto found = indices.find(layer);
        // The index is looked up once per layer and kept even when negative, so a layer that is
        // not in the table costs one search and is then passed over without being counted.
        if (found == indices.end()) found = indices.emplace(layer, m_pLayers->GetLayerIndex(layer)).first;
        const int index = found->second;
        if (index < 0) return;
        // The array grows to the highest index met, not to the size of the layer table: an element
        // on layer 4 turns an empty array into five entries, 0 0 0 0 1. Counts already in it are
        // added to, so the caller clears them if it wants this sheet alone.
        if (counts.size() <= static_cast<std::size_t>(index)) counts.resize(static_cast<std::size_t>(index) + 1, 0);
        ++counts[static_cast<std::size_t>(index)];
    };
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (type != 0 && e->nType != type) continue;
        if (type == kDrawSymbol && namedOnly && !IsNamedSymbol(e)) continue;
        count(e->pLayer);
    }
    if (type != 0) return;
    for (const KxPeephole* peephole : m_arrPeepholes)
        count(peephole->GetLayerPtr());
}

std::int64_t KxSheetResources::GetUsedStyles(KxIntArray* styles) const
{
    std::unordered_set<std::int64_t> seen;
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        // The pointer itself serves as the number, so a value in the array can be used as a line
        // type just as long as that object exists.
        if (RebindHasLineType(e)) RebindAddDistinct(styles, seen, reinterpret_cast<std::int64_t>(e->pResource));
    }
    return styles->GetSize();
}

std::int64_t KxSheetResources::GetUsedPatterns(KxIntArray* patterns) const
{
    std::unordered_set<std::int64_t> seen;
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (e->nType == kDrawArea) RebindAddDistinct(patterns, seen, reinterpret_cast<std::int64_t>(GetAreaPattern(e)));
    }
    return patterns->GetSize();
}

std::int64_t KxSheetResources::GetUsedFonts(KxIntArray* fonts, int* kinds) const
{
    std::unordered_set<std::int64_t> seen;
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        int kind = 0;
        RebindAddDistinct(fonts, seen, GetFontOfText(e, &kind));
        // Bits are added to what the caller passed in and never cleared here: texts of font kinds
        // 0 and 1 turn a preset 0 into 1 | 2 = 3.
        if (kinds) *kinds |= 1 << kind;
    }
    return fonts->GetSize();
}

void KxSheetResources::SetInvisibleColor()
{
    if (!m_pLayers) return;
    KxLayer* hidden = nullptr;
    // The search ends at the first layer with the flag; elements on further hidden layers keep
    // their colour.
    for (int i = 0; i < m_pLayers->GetLayerCount(0) && !hidden; ++i) {
        KxLayer* layer = m_pLayers->GetLayer(i, 0);
        if (layer->GetFlags() & KxLayer::kInvisible) hidden = layer;
    }
    if (!hidden) return;
    for (tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        // The new pen is derived from the element's own pen word; the layer found above just
        // selects which elements change.
        if (e->pLayer == hidden) e->dwPen = KxLayer::GetPenOfLayer(e->dwPen);
    }
}
