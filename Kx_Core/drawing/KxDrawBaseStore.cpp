// KxDrawBase: the layer handling of a drawing (current, pending and temporary layers) and the element
// list operations that read layers.
#include "drawing/KxDrawBase.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxDrawTexts.h"
#include "files/KxData.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "utilities/KxArrays.h"
#include "utilities/KxIndexSort.h"

#include <cstdlib>
#include <unordered_map>

namespace
{
// Keeps the element list of a drawing and decides which layer each new element gets. SetLayer
// makes a layer of the shared table current or creates a pending one, which the drawing owns
// through m_pLayer; AddElement first has AddPendingLayer enter that layer into the table, then
// links the element at the tail of the list. While m_pTmpLayers exists, index lookups by name or
// kind answer with the default layer, and SetLayer consults the temporary set only for visibility.
// The counting and collecting methods walk the list in order and change no element.
QString DrawStoreDefaultLayer()
{
    return KxLayer::GetDefaultName(KxLayer::kPlain);
}

// An element without a layer counts as hidden, and so does any visibility value other than 1.
bool DrawStoreOnVisibleLayer(const tagDRAWDESC* e)
{
    return e->pLayer && e->pLayer->GetVisible() == 1;
}

/// The resource part of a count key: the font code of a text, "VONLAYER" for a polyline without a line
/// type. Line types, symbols and patterns give their names once their tables exist; until then no
/// element points to one and the part stays empty.
/// The resource part of a counted key, as the OKSTRA writer looks it up: symbol name, line type name ("VONLAYER"
/// without one), pattern name, font number.
QString DrawStoreResourceName(const tagDRAWDESC* e)
{
    if (e->nType == kDrawText) return kxw::Format(QStringLiteral("%d"), KxDrawDesc::FontCode(e));
    if (e->nType == kDrawSymbol) return KxDrawResources::SymbolName(static_cast<const KxSymbol*>(e->pResource));
    if (e->nType == kDrawArea) return KxDrawResources::PatternName(KxDrawBase::GetAreaPattern(e));
    // This test has to come before the next one, which would otherwise ask for the name of a null
    // line type.
    if (e->nType == kDrawPolyline && !e->pResource) return kxdraw::Text(5207);
    if (e->nType == kDrawPolyline) return KxDrawResources::LineTypeName(static_cast<const KxLineType*>(e->pResource));
    return QString();
}

/// The layer part of a count key: the layer's name, empty without a layer.
QString DrawStoreLayerName(const tagDRAWDESC* e)
{
    return e->pLayer ? e->pLayer->GetName() : QString();
}

/// Whether a count key per resource carries the resource of elements of the type.
bool DrawStoreCountsResource(unsigned type)
{
    return type == kDrawPolyline || type == kDrawSymbol || type == kDrawText || type == kDrawArea;
}
} // namespace

void KxOwnedLayerDelete::operator()(KxLayer* layer) const
{
    delete layer;
}

// The lookup caches need no reset here, because a cached layer is used only after the table has
// returned the same pointer and name for its index.
void KxDrawBase::UpdateLayers()
{
    m_pLayers = Services().GetLayers();
}

void KxDrawBase::DeletePendingLayer()
{
    // The current layer may be the pending object itself, so it is cleared before the object is
    // destroyed; otherwise m_pCurLayer would dangle.
    if (m_pCurLayer && m_pCurLayer == m_pLayer.get()) m_pCurLayer = nullptr;
    m_pLayer.reset();
}

KxLayer* KxDrawBase::FindTmpLayer(const QString& name) const
{
    if (!m_pTmpLayers) return nullptr;
    const QString key = KxLayer::MakeDxfName(name.trimmed());
    for (const OwnedLayer& layer : *m_pTmpLayers)
        if (layer->GetName() == key) return layer.get();
    return nullptr;
}

KxLayer* KxDrawBase::GetLayer(int index) const
{
    return m_pLayers ? m_pLayers->GetLayer(index, 0) : nullptr;
}

// Remembers the last answer under the name exactly as asked. A hit is valid only if the table
// still holds the same object with the same name at that index; the pointers are compared before
// the name is read, so a stale pointer is never dereferenced. A miss goes through GetLayerIndex
// with create set to 1. The memory is bypassed while temporary layers exist, since the index then
// belongs to the default layer.
KxLayer* KxDrawBase::GetLayer(const QString& name)
{
    LayerByName& last = m_lastLayerByName;
    if (!m_pTmpLayers && last.layer && name == last.asked) {
        KxLayer* layer = GetLayer(last.index);
        if (layer == last.layer && layer->GetName() == last.name) return layer;
    }
    const int index = GetLayerIndex(name, 1);
    KxLayer* layer = index >= 0 ? GetLayer(index) : nullptr;
    last = layer ? LayerByName{name, index, layer, layer->GetName()} : LayerByName{};
    return layer;
}

// Returns -1 without a table. With temporary layers the given name is ignored and the default
// layer is looked up instead.
int KxDrawBase::GetLayerIndex(const QString& name, int create)
{
    if (!m_pLayers) return -1;
    if (m_pTmpLayers) return m_pLayers->GetLayerIndex(DrawStoreDefaultLayer(), create);
    return m_pLayers->GetLayerIndex(KxLayer::MakeDxfName(name), create);
}

int KxDrawBase::GetLayerIndex(unsigned kind)
{
    if (!m_pLayers) return -1;
    return m_pLayers->GetLayerIndex(m_pTmpLayers ? unsigned(kLayerDefault) : kind);
}

// Looks a name up without creating it, keeping the last few hits in m_recentLayers. Names that are
// not found are not remembered, so they are looked up again each time.
int KxDrawBase::FindRecentLayerIndex(const QString& name)
{
    LayerByName* slot = nullptr;
    for (LayerByName& recent : m_recentLayers) {
        if (!recent.layer || recent.asked != name) continue;
        KxLayer* layer = GetLayer(recent.index);
        if (layer == recent.layer && layer->GetName() == recent.name) return recent.index;
        slot = &recent; // gone or renamed: this entry makes room for the layer found now
        break;
    }
    const int index = GetLayerIndex(name, 0);
    KxLayer* layer = index >= 0 ? GetLayer(index) : nullptr;
    if (!layer) {
        if (slot) *slot = LayerByName{};
        return index;
    }
    // Without a stale entry to reuse, the entries are replaced in turn: with a size of 4, the
    // fifth new name would overwrite the first.
    if (!slot) slot = &m_recentLayers[m_nextRecentLayer++ % m_recentLayers.size()];
    *slot = LayerByName{name, index, layer, layer->GetName()};
    return index;
}

// Returns the newly chosen layer, but if nothing changes it returns the pending layer, which is
// null when the current layer comes from the table. A null result therefore does not by itself
// mean failure.
KxLayer* KxDrawBase::SetLayer(const QString& name, unsigned kind)
{
    const QString trimmed = name.trimmed();
    if (m_pTmpLayers) {
        KxLayer* found = FindTmpLayer(trimmed);
        // Runs while the old layer is still current, so that anything it adds does not land on the
        // new one.
        AddNewPolyLine();
        DeletePendingLayer();
        if (found && found->GetVisible() != 1) {
            // Elements drawn on an invisible temporary layer are dropped by AddElement.
            m_pCurLayer = nullptr;
            return nullptr;
        }
        const int index = m_pLayers ? m_pLayers->GetLayerIndex(DrawStoreDefaultLayer(), 1) : -1;
        m_pCurLayer = index >= 0 ? GetLayer(index) : nullptr;
        // The caller gets the temporary layer, while m_pCurLayer, which AddElement assigns, is the
        // default layer of the table.
        return found ? found : m_pCurLayer;
    }
    int index = -1;
    if (kind == kLayerDefault) {
        if (trimmed.isEmpty()) return m_pLayer.get();
        // The layer of the table that is current already: its own name finds it again.
        if (m_pCurLayer && m_pCurLayer != m_pLayer.get() && trimmed == m_pCurLayer->GetName()) return m_pLayer.get();
        index = FindRecentLayerIndex(trimmed);
    } else if (kind == kLayerInvisible) {
        index = GetLayerIndex(kind);
    }
    KxLayer* layer = index >= 0 ? GetLayer(index) : nullptr;
    // Choosing the current layer again returns before AddNewPolyLine, so a repeated call does not
    // interrupt the line being built.
    if (layer && layer == m_pCurLayer) return m_pLayer.get();
    AddNewPolyLine();
    if (layer) {
        DeletePendingLayer();
        m_pCurLayer = layer;
        return layer;
    }
    // Kinds other than default and invisible arrive here with index -1 and so get a fresh pending
    // layer even if the table knows the name; AddPendingLayer settles such a duplicate later.
    DeletePendingLayer();
    if (kind == kLayerDefault && m_pLayers)
        m_pLayer.reset(m_pLayers->CreateBestLayer(trimmed).release());
    else
        m_pLayer.reset(new KxLayer(trimmed, kind));
    kxw::Trace(QStringLiteral("DrawSheet.SetLayer: Name=%s m_pLayer=%p"), trimmed, m_pLayer.get());
    m_pCurLayer = m_pLayer.get();
    return m_pCurLayer;
}

void KxDrawBase::AddPendingLayer()
{
    if (!m_pLayer || !m_pLayers) return;
    const int index = m_pLayers->GetLayerIndex(m_pLayer->GetName(), 0);
    kxw::Trace(QStringLiteral("DrawBase.AddPendingLayer: m_pLayer=%p Name=%s Index=%d"), m_pLayer.get(),
               m_pLayer->GetName(), index);
    // A layer of this name has entered the table in the meantime: the pending object is dropped
    // and the table's one becomes current.
    if (index >= 0) {
        m_pLayer.reset();
        m_pCurLayer = GetLayer(index);
        return;
    }
    // The table takes the object; should it keep an earlier object of the name, that one is current.
    const int entered = m_pLayers->AddLayer(std::unique_ptr<KxLayer>(m_pLayer.release()), -1);
    m_pCurLayer = entered >= 0 ? GetLayer(entered) : nullptr;
}

// Takes ownership of the layer only when it returns 1; on 0 (null, no table or a name already
// present) the caller still owns it.
int KxDrawBase::AddNewLayer(KxLayer* layer)
{
    if (!layer) return 0;
    if (m_pTmpLayers) {
        for (const OwnedLayer& tmp : *m_pTmpLayers)
            if (KxData::CompareKeys(tmp->GetName(), layer->GetName(), 1) == 0) return 0;
        m_pTmpLayers->emplace_back(layer);
        m_pCurLayer = layer;
        return 1;
    }
    if (!m_pLayers || m_pLayers->GetLayerIndex(layer->GetName(), 0) >= 0) return 0;
    const int index = m_pLayers->AddLayer(std::unique_ptr<KxLayer>(layer), -1);
    m_pCurLayer = index >= 0 ? GetLayer(index) : nullptr;
    return 1;
}

// The other methods test whether the set exists, not its size, so even an empty set switches to
// temporary layers. Starting again destroys the layers of the previous set.
void KxDrawBase::CreateLayers(int remove)
{
    if (remove)
        m_pTmpLayers.reset();
    else
        m_pTmpLayers = std::make_unique<std::vector<OwnedLayer>>();
}

int KxDrawBase::AddTmpLayer(const QString& definition)
{
    if (!m_pTmpLayers) return 0;
    const QString name = definition.section(u'|', 0, 0);
    // The first definition of a name wins: a later one returns 1 without being read.
    if (FindTmpLayer(name)) return 1;
    OwnedLayer layer(new KxLayer(name, KxLayer::kPlain));
    if (!layer->SetDefinition(definition)) return 0;
    m_pTmpLayers->push_back(std::move(layer));
    return 1;
}

std::int64_t KxDrawBase::GetUsedLayers(KxIntArray* layers) const
{
    // Collected separately so that the result counts this drawing's layers alone, even if the
    // caller's array already has entries. An element without a layer enters as 0.
    KxIntArray found;
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext)
        found.Add(reinterpret_cast<std::int64_t>(e->pLayer), 1);
    if (layers)
        for (std::int64_t i = 0; i < found.GetCount(); ++i)
            layers->Add(found.GetAt(i), 1);
    return found.GetCount();
}

std::int64_t KxDrawBase::GetUsedSymbols(KxIntArray* symbols, KxStringArray* codes) const
{
    KxIntArray found;
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (e->nType != kDrawSymbol) continue;
        found.Add(reinterpret_cast<std::int64_t>(e->pResource), 1);
        const char16_t* text = e->nInfo ? KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots) : nullptr;
        if (!codes || !text || !text[0]) continue;
        // The code is the second field of the text: "a|B7|c" gives "B7", and a text without "|"
        // gives nothing.
        const QString code = QString::fromUtf16(text).section(u'|', 1, 1);
        if (!code.isEmpty()) codes->Add(code, 1);
    }
    if (symbols)
        for (std::int64_t i = 0; i < found.GetCount(); ++i)
            symbols->Add(found.GetAt(i), 1);
    return found.GetCount();
}

// Returns 1 whenever the element has been taken over, which includes dropping it, so the caller
// must not use it afterwards without other proof that it is in the list. With onCurrentLayer 0 the
// element keeps the layer it came with.
int KxDrawBase::AddElement(tagDRAWDESC* e, int onCurrentLayer)
{
    if (!e) return 0;
    if (onCurrentLayer) {
        // Must precede the use of m_pCurLayer, because the pending object may be replaced by the
        // table's layer of the same name.
        AddPendingLayer();
        if (!m_pCurLayer) {
            if (m_pTmpLayers) {
                DeleteDrawItems(e, 1);
                return 1;
            }
            SetLayer(DrawStoreDefaultLayer(), kLayerDefault);
            // SetLayer may have left the default layer pending; it has to be in the table before
            // an element points to it.
            AddPendingLayer();
        }
        e->pLayer = m_pCurLayer;
    }
    e->pNext = nullptr;
    e->pPrev = m_pLast;
    (m_pLast ? m_pLast->pNext : m_pFirst) = e;
    m_pLast = e;
    ++m_nEditStamp;
    return 1;
}

// The counts array needs room for seven values, type 1 at index 0 up to type 7 at index 6. An
// element of another type raises only the total.
std::int64_t KxDrawBase::GetElementCount(std::int64_t* counts, int all) const
{
    if (counts) std::fill(counts, counts + 7, 0);
    std::int64_t total = 0;
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (!all && !DrawStoreOnVisibleLayer(e)) continue;
        ++total;
        if (counts && e->nType >= kDrawPolyline && e->nType <= kDrawSlope) ++counts[e->nType - 1];
    }
    return total;
}

// Returns the number of different keys, not of elements.
std::int64_t KxDrawBase::GetElementCount(unsigned type, std::map<QString, std::int64_t>& keys, int perResource,
                                         int includeHidden) const
{
    const ElementCountQuery query{type, perResource, &keys};
    GetElementCounts(std::span(&query, 1), includeHidden);
    return static_cast<std::int64_t>(keys.size());
}

// Answers all queries in one pass over the list. A symbol "S1" on layer "ROAD" is counted under
// "ROAD|S1" per resource and under "ROAD" otherwise; types without a resource part use the layer
// name even when perResource is set.
void KxDrawBase::GetElementCounts(std::span<const ElementCountQuery> queries, int includeHidden) const
{
    // Keys made of the layer name alone are tallied per layer first: the names go into the maps once a layer.
    std::vector<std::unordered_map<const KxLayer*, std::int64_t>> perLayer(queries.size());
    for (const ElementCountQuery& query : queries) query.keys->clear();
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        if (!includeHidden && !DrawStoreOnVisibleLayer(e)) continue;
        for (std::size_t q = 0; q < queries.size(); ++q) {
            if (e->nType != queries[q].type) continue;
            if (queries[q].perResource && DrawStoreCountsResource(e->nType))
                ++(*queries[q].keys)[DrawStoreLayerName(e) + u'|' + DrawStoreResourceName(e)];
            else
                ++perLayer[q][e->pLayer];
        }
    }
    // Adds rather than assigns, since different layer objects may share a name and elements
    // without a layer share the empty one.
    for (std::size_t q = 0; q < queries.size(); ++q)
        for (const auto& [layer, count] : perLayer[q])
            (*queries[q].keys)[layer ? layer->GetName() : QString()] += count;
}

// Starts at the given element, not at the head of the list. Sorting covers the whole array,
// including values it held before.
void KxDrawBase::GetPriorities(const tagDRAWDESC* e, KxUIntArray* priorities, int sort)
{
    if (!priorities) return;
    for (; e; e = e->pNext)
        if (e->pLayer) priorities->Add(static_cast<std::uint64_t>(e->pLayer->GetPriority()), 1);
    if (sort) SortUIntArray(*priorities);
}

// Elements on hidden layers count too. Empty boxes are left out, and a drawing without any other
// box leaves the result empty.
void KxDrawBase::GetBoundingBox(KxRect* box) const
{
    box->SetRectEmpty();
    for (const tagDRAWDESC* e = m_pFirst; e; e = e->pNext) {
        KxRect one;
        GetMinMaxOfElement(e, &one, 0.0);
        if (!one.IsRectEmpty()) box->AddRect(one);
    }
}
