// KxSymbols: building the draw items from the kept lines, and keeping the references of the draw items to
// the other drawing tables current.

#include "objects/KxSymbols.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "platform/KxTrace.h"

#include <utility>

namespace
{
constexpr unsigned kSymbolsExpandInfoId = 5354;
/// Sizes up to this are no symbol.
constexpr double kSymbolsItemNoSize = 0.0005;
/// The plan transformation of the scratch drawing on which the kept lines are read.
constexpr double kSymbolsScratchParams[6] = {0.0, 0.0, 0.25, 0.0, 0.25, 0.0};
} // namespace

int KxSymbols::ExpandGeometry()
{
    if (m_expanded) return 1;
    m_expanded = 1;
    KxCoreServices& core = KxCoreServices::Get();
    KxLayers* layers = core.GetLayers();
    KxLayer* defaultLayer = layers ? layers->GetLayer(KxLayer::GetDefaultName(0), 0) : nullptr;
    KxLineType* solid = core.GetLineTypes()->GetLineType(1, 0);
    SetInfoText(kSymbolsExpandInfoId);
    KxData::GetCount(1); // brings the visible marks up to date
    // The symbols are taken first: a kept line naming a symbol the table lacks adds a placeholder.
    std::vector<std::pair<KxSymbol*, int>> files;
    for (const auto& [key, set] : GetDataSets()) {
        auto* symbol = static_cast<KxSymbol*>(set.GetData());
        if (!symbol->IsInternal()) files.emplace_back(symbol, key.GetScope());
    }
    int result = 1;
    for (const auto& [symbol, scope] : files) {
        if (IsOldFormat(scope)) {
            if (!ExpandOldFormat(symbol)) {
                result = 0;
                break;
            }
        } else {
            KxDrawBase scratch;
            ExpandCurrent(symbol, scratch);
        }
        symbol->GetMetaString()->clear();
        KxResetTableItems(symbol->GetDrawItems(), defaultLayer, solid);
    }
    kxw::Trace(QStringLiteral("KxSymbols.ExpandGeometry: End"));
    SetInfoText(QString());
    return result;
}

void KxSymbols::ExpandCurrent(KxSymbol* symbol, KxDrawBase& scratch)
{
    scratch.Clear(1);
    scratch.SetTransParams(kSymbolsScratchParams);
    scratch.SetSymbols(this);
    // Layer records are not taken (insert): the items get the default layer afterwards. Unreadable lines are
    // noted and skipped.
    tagDRAWDESC* chain = scratch.LoadMetaString(symbol->GetKeptLines(), 1, Feedback());
    scratch.Clear(0);
    // A chain that would make the symbol refer to itself is refused (said so): the symbol keeps no items.
    if (chain && !symbol->AddDrawItem(chain, 1, &Feedback())) KxDrawBase::DeleteDrawItems(chain, 1);
}

int KxSymbols::ExpandOldFormat(KxSymbol* symbol)
{
    int first = 1;
    double penX = 0.0;
    double penY = 0.0;
    std::vector<double> pending;
    const auto flush = [&]() {
        if (pending.empty()) return 1;
        pending.push_back(penX);
        pending.push_back(penY);
        tagDRAWDESC* e = KxMakeTablePolyline(pending);
        pending.clear();
        if (!e) return 0;
        symbol->AddDrawItem(e, 0);
        return 1;
    };
    for (const QString& line : symbol->GetKeptLines()) {
        const KxOldLayoutRecord record = KxReadOldLayoutRecord(line);
        if (record.number != 0) {
            if (record.size <= kSymbolsItemNoSize) continue;
            // As in the drawing state, no item is made for a number the table lacks.
            KxSymbol* nested = GetSymbol(static_cast<int>(record.number));
            if (!nested) continue;
            tagDRAWDESC* e = KxMakeTableSymbolItem(nested, record.x, record.y, record.size, record.rotation);
            if (!e) return 0;
            // An item that would make the symbol refer to itself is refused (said so) and left out.
            if (!symbol->AddDrawItem(e, 1, &Feedback())) KxDrawBase::DeleteDrawItems(e, 1);
            continue; // the pen does not move
        }
        if (first || static_cast<long>(record.pen + 0.5) == 0) {
            first = 0;
            if (!flush()) return 0;
        } else {
            pending.push_back(penX);
            pending.push_back(penY);
        }
        penX = record.x;
        penY = record.y;
    }
    return flush();
}

// ---- Upkeep after another table was replaced --------------------------------------------------------------

void KxSymbols::UpdateLayerPointers(KxLayers* layers)
{
    if (!layers) return;
    for (KxSymbol* symbol : AllItems())
        for (tagDRAWDESC* e = symbol->GetDrawItems(); e; e = e->pNext)
            if (e->pLayer) e->pLayer = layers->GetLayer(e->pLayer->GetName(), 0);
}

void KxSymbols::UpdateLineTypePointers(KxLineTypes* lineTypes)
{
    if (!lineTypes) return;
    for (KxSymbol* symbol : AllItems())
        for (tagDRAWDESC* e = symbol->GetDrawItems(); e; e = e->pNext)
            if (KxDrawDesc::IsLine(e->nType))
                e->pResource = lineTypes->GetLineType(
                    KxDrawResources::LineTypeKey(KxDrawResources::LineTypeName(static_cast<KxLineType*>(e->pResource))),
                    1);
}

void KxSymbols::UpdatePatternPointers(KxPatterns*)
{
    for (KxSymbol* symbol : AllItems())
        for (tagDRAWDESC* e = symbol->GetDrawItems(); e; e = e->pNext)
            if (e->nType == kDrawArea)
                KxDrawBase::SetAreaPattern(
                    e, KxDrawResources::GetPattern(KxDrawResources::PatternName(KxDrawBase::GetAreaPattern(e)), -1), -1);
}

void KxSymbols::UpdateSymbolPointers()
{
    for (KxSymbol* symbol : AllItems()) {
        symbol->SetSymbolDC(m_pDC);
        for (tagDRAWDESC* e = symbol->GetDrawItems(); e; e = e->pNext)
            if (e->nType == kDrawSymbol && e->pResource)
                e->pResource = GetSymbol(static_cast<KxSymbol*>(e->pResource)->GetName(), 1);
    }
}
