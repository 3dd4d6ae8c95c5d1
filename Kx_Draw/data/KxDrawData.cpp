/*
 * Maps the items of the layer box to the sorted layers, keeps the current item on its layer while
 * the order changes, and holds the drawing settings and the list of scene layers. Item calls go
 * through ResolveItem and LayerCount, which fetches the layer table on first need. The current
 * item is kept twice, as an index and as a layer pointer, and SortItems brings the two together
 * again after a change of the table. Settings are read once by LoadSettings, and the destructor
 * writes them back through the services, which therefore have to outlive this object.
 */
#include "data/KxDrawData.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawSettingsDecision.h"
#include "data/KxOverFrameLink.h"
#include "drawing/KxDrawDesc.h"
#include "data/KxDrawEngineTexts.h"
#include "files/KxFileName.h"
#include "files/KxPersistence.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <algorithm>
#include <stdexcept>

KxDrawData::KxDrawData(KxCoreServices& services, KxLayers* layers) : m_services(services), m_pLayers(layers) {}

KxDrawData::~KxDrawData()
{
    // Written at the end with the settings store's own feedback (the program's in the application).
    if (KxPersistence* persist = m_services.ProgramServices().GetPersist()) SaveSettings(persist->Feedback());
}

KxLayers* KxDrawData::Layers()
{
    // While the services have no table yet, the pointer stays null and the next call asks again.
    if (!m_pLayers) m_pLayers = m_services.GetLayers();
    return m_pLayers;
}

int KxDrawData::LayerCount()
{
    KxLayers* layers = Layers();
    return layers ? layers->GetLayerCount(0) : 0;
}

// ---- Layer-box items ------------------------------------------------------------------------------------------

int KxDrawData::GetItemCount()
{
    // The extra item is counted even without a layer table, so the result is at least 1.
    return LayerCount() + 1;
}

KxLayer* KxDrawData::GetItemLayer(int item)
{
    item = ResolveItem(item);
    // Past this check m_pLayers is not null, because LayerCount is 0 without a table and then no
    // item is in range.
    if (item < 0 || item >= LayerCount()) return nullptr;
    return m_pLayers->GetSortLayer(item);
}

QString KxDrawData::GetItemText(int item)
{
    item = ResolveItem(item);
    const int count = LayerCount();
    QString text;
    // With 3 layers, item 3 takes section 0 of the extra text, "Verschiedene Layer", and item 4
    // takes section 1, which is empty. A negative item other than -1 also gives an empty text.
    if (KxLayer* layer = GetItemLayer(item))
        text = layer->GetName();
    else if (item >= count)
        text = kxdrawengine::Text(kxdrawengine::kExtraItem).section(u'|', item - count, item - count);
    kxw::Trace(QStringLiteral("DrawData.GetItemText: Index=%d Count=%d Text=%s"), item, count, text);
    return text;
}

int KxDrawData::GetItemVisible(int item)
{
    // Items outside the range have no layer either and so answer with the extra item's flag.
    if (KxLayer* layer = GetItemLayer(item)) return layer->GetVisible();
    return m_bExtraVisible;
}

KxLayer* KxDrawData::SetItemVisible(int visible, int item)
{
    KxLayer* layer = GetItemLayer(item);
    if (!layer) {
        m_bExtraVisible = 1;
        return nullptr;
    }
    layer->SetVisible(visible);
    return layer;
}

std::uint32_t KxDrawData::GetItemColor(int item)
{
    if (KxLayer* layer = GetItemLayer(item)) return layer->GetColor();
    return m_crExtraColor;
}

void KxDrawData::SetItemColor(std::uint32_t color, int item)
{
    if (KxLayer* layer = GetItemLayer(item))
        layer->SetColor(color);
    else
        m_crExtraColor = kExtraColor;
}

int KxDrawData::GetItemIndex(const QString& name)
{
    const int count = LayerCount();
    for (int i = 0; i < count; ++i) {
        // The table's own key comparison is used rather than ==, so names match here by the rule
        // the table applies.
        if (m_pLayers->CompareKeys(m_pLayers->GetSortLayer(i)->GetName(), name) == 0) return i;
    }
    return 0;
}

int KxDrawData::GetItemOfLayer(const KxLayer* layer)
{
    const int count = layer ? LayerCount() : 0;
    for (int i = 0; i < count; ++i) {
        // Compares addresses only and never looks into the layer passed in, so a pointer whose
        // layer has left the table just yields -1.
        if (m_pLayers->GetSortLayer(i) == layer) return i;
    }
    return -1;
}

int KxDrawData::GetItemOfLayerIndex(int index)
{
    if (index < 0 || index >= LayerCount()) return -1;
    return GetItemOfLayer(m_pLayers->GetLayer(index, 0));
}

// The warning does not stop the change: its answer is ignored and the item becomes current in any
// case. On a new object item 0 counts as current already, so selecting it returns at once and
// leaves m_bCurLayerKnown at 0.
void KxDrawData::SetCurrentItem(int item, int warn, KxFeedback& feedback)
{
    if (item == m_nCurItem) return;
    KxLayer* layer = GetItemLayer(item);
    if (warn && layer && !layer->GetVisible())
        feedback.Ask(kxdrawengine::kDataModule, kxdrawengine::kLayerSwitchedOffHelp,
                     kxdrawengine::kLayerSwitchedOffPicture, 0, kxdrawengine::Text(kxdrawengine::kLayerSwitchedOff),
                     layer->GetName());
    m_nCurItem = item;
    m_pCurLayer = layer;
    m_bCurLayerKnown = 1;
}

void KxDrawData::SelectFirstItem(KxFeedback& feedback)
{
    SetCurrentItem(0, 1, feedback);
}

int KxDrawData::SortItems(int invalidate)
{
    if (!Layers()) return 0;
    // A null m_pCurLayer can mean the extra item or a layer not looked up yet; the flag tells them
    // apart. The lookup has to come before the invalidation and sorting, while the index still
    // belongs to the old order.
    if (!m_bCurLayerKnown) m_pCurLayer = GetItemLayer(m_nCurItem);
    m_bCurLayerKnown = 1;
    if (invalidate) m_pLayers->Invalidate();
    m_pLayers->SortLayers(m_pCurLayer);
    const int item = GetItemOfLayer(m_pCurLayer);
    // With the order A, C and C current as item 1, adding B moves C to item 2. If the extra item
    // was current, its index follows the count, from 2 to 3.
    m_nCurItem = item >= 0 ? item : LayerCount();
    if (item < 0) m_pCurLayer = nullptr;
    return 1;
}

void KxDrawData::UpdateLayerTable()
{
    // Replaces only the table pointer; the current item and its layer stay as they are until
    // SortItems or SetCurrentItem runs.
    m_pLayers = m_services.GetLayers();
}

int KxDrawData::AddTempLayer(int makeCurrent, KxLayer* base, KxFeedback& feedback)
{
    if (!Layers()) return 0;
    std::unique_ptr<KxLayer> created = m_pLayers->CreateNewTempLayer(base, feedback);
    if (!created) return 0;
    // Remembered as a pointer before the table grows, because the item index may mean another
    // layer afterwards.
    KxLayer* before = GetItemLayer(-1);
    const int index = m_pLayers->AddLayer(std::move(created), -1);
    KxLayer* added = index >= 0 ? m_pLayers->GetLayer(index, 0) : nullptr;
    // Needed before SetCurrentItem. With A, C and C current as item 1, a new B becomes item 1;
    // without this step the current index would still be 1, and SetCurrentItem(1) would return
    // early with C kept as the current layer.
    SortItems(1);
    const int item = GetItemOfLayer(makeCurrent ? added : before);
    SetCurrentItem(item >= 0 ? item : LayerCount(), makeCurrent, feedback);
    return 1;
}

// ---- Modes, exact drawing and print options -------------------------------------------------------------------

int KxDrawData::GetLayerDirect()
{
    LoadSettings();
    return m_bLayerDirect;
}

int KxDrawData::GetExact(int printing)
{
    LoadSettings();
    return printing ? m_bDrawExact : m_bExact;
}

// Does not load first, so a later first load replaces the value when its key is stored. Only the
// screen flag is written by SaveSettings; the paper flag belongs to the print section.
void KxDrawData::SetExact(int value, int printing)
{
    (printing ? m_bDrawExact : m_bExact) = value;
}

int KxDrawData::GetBlackOnly(int printing)
{
    // Answered before loading, so drawing on the screen does not trigger a read of the settings.
    if (!printing) return 0;
    LoadSettings();
    return m_bBlackOnly;
}

int KxDrawData::GetLineWeightMode(int printing)
{
    if (!printing) return 0;
    LoadSettings();
    return m_nLineWeight;
}

int KxDrawData::GetLineEndMode(int printing)
{
    if (!printing) return 0;
    LoadSettings();
    return m_nLineEnd;
}

// Not guarded by m_bLoaded, so each call reads the keys anew and replaces what the print setters
// stored. Without a settings store the members keep their values.
void KxDrawData::LoadPrintSettings()
{
    KxPersistence* persist = m_services.ProgramServices().GetPersist();
    if (!persist) return;
    const QString section = QString::fromUtf16(kPrintSection);
    persist->LoadKey(1, section, QStringLiteral("BLACKONLY"), &m_bBlackOnly);
    persist->LoadKey(1, section, QStringLiteral("DRAWEXACT"), &m_bDrawExact);
    persist->LoadKey(1, section, QStringLiteral("LINEWEIGHT"), &m_nLineWeight);
    persist->LoadKey(1, section, QStringLiteral("LINEEND"), &m_nLineEnd);
    // Brings a stored value such as 2 to 1, the same rule SetLineWeightMode applies.
    m_nLineWeight = m_nLineWeight ? 1 : 0;
}

int KxDrawData::EditViewSettings(KxFeedback& feedback)
{
    // The decision works on this object, so no values are copied back here.
    KxDrawSettingsDecision decision(KxDrawSettingsDecision::kViewSettings, *this);
    return feedback.Decide(decision) ? 1 : 0;
}

int KxDrawData::EditSnapSettings(KxFeedback& feedback)
{
    KxDrawSettingsDecision decision(KxDrawSettingsDecision::kSnapSettings, *this);
    return feedback.Decide(decision) ? 1 : 0;
}

// ---- Colours --------------------------------------------------------------------------------------------------

std::uint32_t KxDrawData::GetSnapColor()
{
    // Without a layer table the colour is 0.
    return Layers() ? m_pLayers->GetSnapColor() : 0;
}

std::uint32_t KxDrawData::GetPrevColor()
{
    return Layers() ? m_pLayers->GetPrevColor() : 0;
}

// ---- Background scenes ----------------------------------------------------------------------------------------

int KxDrawData::Choose(const QString& title, const QStringList& items, int preselected) const
{
    if (!m_listChooser) return -1;
    const int chosen = m_listChooser(title, items, preselected);
    // An index outside the list counts as cancelled, so callers can use a result of 0 or more as
    // an index directly.
    return chosen >= 0 && chosen < items.size() ? chosen : -1;
}

// Collects the names base, base_1 and so on up to the first free one, and offers them with an
// entry for a new layer at the end. With base and base_1 present, names has 2 entries, index 2 is
// the new layer and next is the free name it will get. That entry is also the preselected one.
KxLayer* KxDrawData::GetSceneLayer()
{
    KxLayers* layers = Layers();
    if (!layers) return nullptr;
    const QString base = KxLayer::GetDefaultName(4);
    if (layers->GetLayerIndex(base, 0) < 0) {
        const int index = layers->GetLayerIndex(base, 1);
        if (index < 0) return nullptr;
        KxLayer* layer = layers->GetLayer(index, 0);
        AddSceneLayer(layer);
        return layer;
    }
    QStringList names{base};
    QString next = base + QStringLiteral("_1");
    while (layers->GetLayerIndex(next, 0) >= 0) {
        names.append(next);
        IncrementName(next);
    }
    QStringList items = names;
    items.append(kxdrawengine::Text(kxdrawengine::kNewLayer));
    const int chosen = Choose(kxdrawengine::Text(kxdrawengine::kSceneLayerTitle), items, names.size());
    if (chosen < 0) return nullptr;
    const QString name = chosen < names.size() ? names[chosen] : next;
    int index = layers->GetLayerIndex(name, 0);
    if (index < 0) {
        // The new layer starts as a copy of the base layer and gets its own name before the table
        // takes ownership; the pointer is then fetched back by index.
        std::unique_ptr<KxLayer> copy = KxLayer::CopyLayer(*layers->GetLayer(layers->GetLayerIndex(base, 0), 0));
        copy->SetName(name);
        index = layers->AddLayer(std::move(copy), -1);
        if (index < 0) return nullptr;
        AddSceneLayer(layers->GetLayer(index, 0));
    }
    return layers->GetLayer(index, 0);
}

void KxDrawData::AddSceneLayer(KxLayer* layer)
{
    // Null and repeated layers are dropped here, so the other methods can use the entries without
    // a null check and a choice lists each layer once.
    if (layer && !IsSceneLayer(layer)) m_arrSceneLayers.push_back(layer);
}

int KxDrawData::IsSceneLayer(const KxLayer* layer) const
{
    if (!layer) return 0;
    return std::find(m_arrSceneLayers.begin(), m_arrSceneLayers.end(), layer) != m_arrSceneLayers.end() ? 1 : 0;
}

int KxDrawData::IsSceneElement(const tagDRAWDESC* element) const
{
    return element ? IsSceneLayer(element->pLayer) : 0;
}

KxLayer* KxDrawData::ChooseSceneLayer(KxLayer* current) const
{
    if (m_arrSceneLayers.empty()) return nullptr;
    if (m_arrSceneLayers.size() == 1) return m_arrSceneLayers.front();
    QStringList names;
    int preselected = 0;
    for (const KxLayer* layer : m_arrSceneLayers) {
        // The size before the append is the index this layer's name is about to get. Names and
        // layers stay in the same order, so the chosen index fits m_arrSceneLayers.
        if (layer == current) preselected = names.size();
        names.append(layer->GetName());
    }
    const int chosen = Choose(kxdrawengine::Text(kxdrawengine::kSceneLayerTitle), names, preselected);
    return chosen < 0 ? nullptr : m_arrSceneLayers[chosen];
}

// ---- Tasks and persistence ------------------------------------------------------------------------------------

void KxDrawData::StartTask(unsigned commandId)
{
    if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->StartTask(commandId);
}

void KxDrawData::CloseTask(unsigned commandId)
{
    if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->CloseTask(commandId);
}

void KxDrawData::LoadSettings()
{
    if (m_bLoaded) return;
    if (KxPersistence* persist = m_services.ProgramServices().GetPersist()) {
        const QString section = QString::fromUtf16(kSection);
        persist->LoadKey(2, section, QStringLiteral("COORSYMB"), &m_bCoorSymbol);
        persist->LoadKey(2, section, QStringLiteral("EXACT"), &m_bExact);
        persist->LoadKey(2, section, QStringLiteral("LAYERDIRECT"), &m_bLayerDirect);
        persist->LoadKey(2, section, QStringLiteral("SHEETAREA"), &m_bSheetArea);
        persist->LoadKey(2, section, QStringLiteral("CONTRASTCOLOR"), &m_bContrastColor);
        persist->LoadKey(2, section, QStringLiteral("SNAPMODE"), &m_bSnap);
        persist->LoadKey(2, section, QStringLiteral("SNAPTYPE"), &m_nSnapType);
    }
    LoadPrintSettings();
    // Set even without a settings store, so the section is tried once only and the defaults then
    // stand.
    m_bLoaded = 1;
}

int KxDrawData::SaveSettings(KxFeedback& feedback)
{
    // When nothing was loaded the members may still be defaults, and writing them would replace
    // the stored values.
    if (!m_bLoaded) return 1;
    KxPersistence* persist = m_services.ProgramServices().GetPersist();
    if (!persist) return 0;
    const QString section = QString::fromUtf16(kSection);
    int ok = persist->SaveKey(2, section, QStringLiteral("COORSYMB"), &m_bCoorSymbol, feedback);
    // The &= keeps going after a failure: each remaining key is still written, and a single 0
    // makes the result 0. The print options are not written here.
    ok &= persist->SaveKey(2, section, QStringLiteral("EXACT"), &m_bExact, feedback);
    ok &= persist->SaveKey(2, section, QStringLiteral("LAYERDIRECT"), &m_bLayerDirect, feedback);
    ok &= persist->SaveKey(2, section, QStringLiteral("SHEETAREA"), &m_bSheetArea, feedback);
    ok &= persist->SaveKey(2, section, QStringLiteral("CONTRASTCOLOR"), &m_bContrastColor, feedback);
    ok &= persist->SaveKey(2, section, QStringLiteral("SNAPMODE"), &m_bSnap, feedback);
    ok &= persist->SaveKey(2, section, QStringLiteral("SNAPTYPE"), &m_nSnapType, feedback);
    return ok;
}
