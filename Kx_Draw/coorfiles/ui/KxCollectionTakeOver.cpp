// KxCollectionTakeOver: installing the data collections of a hand-over archive and binding their users.

#include "coorfiles/ui/KxCollectionTakeOver.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "data/KxDrawData.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "platform/KxTrace.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"

#include <algorithm>

namespace
{
// The item must lie from 0 to below kItemCount, as the array access does not check its range.
bool TakeOverHas(const KxCollectionTakeOver::Taken& taken, int item)
{
    return taken[std::size_t(item)];
}

/// Binds the sheet's elements to the tables that were replaced.
void TakeOverBindSheet(KxDrawSheet& sheet, const KxCollectionTakeOver::Taken& taken)
{
    // Object types are left out here, as BindUsers renews them for a whole project through its
    // base.
    KxCoreServices& core = KxCoreServices::Get();
    if (TakeOverHas(taken, KxArchiveItems::kLayers)) sheet.UpdateLayerPointers(core.GetLayers(), nullptr);
    if (TakeOverHas(taken, KxArchiveItems::kSymbols)) sheet.UpdateSymbolPointers(core.GetSymbols());
    if (TakeOverHas(taken, KxArchiveItems::kLineTypes)) sheet.UpdateLineTypePointers(core.GetLineTypes());
    if (TakeOverHas(taken, KxArchiveItems::kPatterns)) sheet.UpdatePatternPointers(core.GetPatterns());
}

/// The drawing document: its sheets, profile plans and the layer bar's table (the current layer kept by name).
void TakeOverBindDrawing(KxDrawDoc& doc, const KxCollectionTakeOver::Taken& taken)
{
    KxCoreServices& core = KxCoreServices::Get();
    if (TakeOverHas(taken, KxArchiveItems::kLayers)) {
        doc.UpdateLayerPointers(core.GetLayers(), KxFeedback::Default());
        if (KxDrawData* data = doc.GetData()) {
            // The name is read before the table is rebuilt and sorted, as both can change the
            // index of a layer; looking the name up afterwards finds its new place.
            const QString current = data->GetItemText(-1);
            data->UpdateLayerTable();
            data->SortItems(1);
            data->SetCurrentItem(data->GetItemIndex(current), 0, KxFeedback::Default());
        }
    }
    if (TakeOverHas(taken, KxArchiveItems::kSymbols)) doc.UpdateSymbolPointers(core.GetSymbols());
    if (TakeOverHas(taken, KxArchiveItems::kLineTypes)) doc.UpdateLineTypePointers(core.GetLineTypes());
    if (TakeOverHas(taken, KxArchiveItems::kPatterns)) doc.UpdatePatternPointers(core.GetPatterns());
    if (TakeOverHas(taken, KxArchiveItems::kObjectTypes)) doc.UpdateObjTypePointers();
    doc.UpdateAllViews(nullptr, KxDrawDoc::kHintRedraw);
}
} // namespace

KxCollectionTakeOver::KxCollectionTakeOver() = default;

KxCollectionTakeOver::~KxCollectionTakeOver()
{
    // The users go before what they use: symbols, layers, line types, patterns, object types.
    std::stable_sort(m_retired.begin(), m_retired.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Each table is released explicitly, in rank order: symbols 0, layers 1, line types 2,
    // patterns 3, object types 4. A full run retires them as 0, 2, 3, 1, 4 and Adopt appends
    // further runs, so the order of insertion is not the order of release.
    for (auto& [rank, table] : m_retired)
        table.reset();
}

// Takes ownership of the table that a setter of the core services handed back; a null pointer adds
// no entry.
void KxCollectionTakeOver::Retire(std::unique_ptr<KxData> table, int rank)
{
    if (!table) return;
    // Its files now hold the collection taken over: a replaced table that saves when it goes (layers, object
    // types) must not write its own data sets back over them.
    table->SetWrite(0);
    m_retired.emplace_back(rank, std::move(table));
}

void KxCollectionTakeOver::Adopt(KxCollectionTakeOver& other)
{
    for (auto& table : other.m_retired)
        m_retired.push_back(std::move(table));
    // The moved entries are left with null pointers; clearing them keeps GetRetiredCount of the
    // other object right.
    other.m_retired.clear();
}

// Each flagged collection is installed and its predecessor retired before the next one starts;
// users are bound only when all are in. With just symbols and layers taken, two tables are retired
// with the ranks 0 and 1 and the answer is 2. The settings item has no branch here and adds
// nothing to the count.
int KxCollectionTakeOver::Run(const Taken& taken)
{
    KxCoreServices& core = KxCoreServices::Get();
    int replaced = 0;
    if (TakeOverHas(taken, KxArchiveItems::kSymbols)) {
        auto symbols = std::make_unique<KxSymbols>(1);
        symbols->GetNextDataSet(1, -1);
        // SetSymbols takes a raw pointer, so the unique_ptr gives up ownership here; the other
        // setters take the unique_ptr itself.
        Retire(core.SetSymbols(symbols.release()), 0);
        ++replaced;
    }
    if (TakeOverHas(taken, KxArchiveItems::kLineTypes)) {
        auto lineTypes = std::make_unique<KxLineTypes>(1);
        lineTypes->GetNextDataSet(1, -1);
        Retire(core.SetLineTypes(std::move(lineTypes)), 2);
        ++replaced;
    }
    if (TakeOverHas(taken, KxArchiveItems::kPatterns)) {
        Retire(core.SetPatterns(std::make_unique<KxPatterns>(1)), 3);
        ++replaced;
    }
    if (TakeOverHas(taken, KxArchiveItems::kLayers)) {
        Retire(core.SetLayers(std::make_unique<KxLayers>(1)), 1);
        ++replaced;
    }
    if (TakeOverHas(taken, KxArchiveItems::kObjectTypes)) {
        Retire(core.SetObjectTypes(std::make_unique<KxObjectTypes>(1)), 4);
        ++replaced;
    }
    if (replaced == 0) return 0;
    // The geometry of new line types and symbols takes the installed layers and line types.
    if (TakeOverHas(taken, KxArchiveItems::kLineTypes)) core.GetLineTypes()->ExpandGeometry();
    if (TakeOverHas(taken, KxArchiveItems::kSymbols)) core.GetSymbols()->ExpandGeometry();
    BindUsers(taken);
    kxw::Trace(QStringLiteral("ImExDlg.TakeOver: %d collections replaced"), replaced);
    return replaced;
}

void KxCollectionTakeOver::BindUsers(const Taken& taken)
{
    KxCoreServices& core = KxCoreServices::Get();
    // One replaced table is enough to renew the links among all four: when only patterns were
    // replaced, line types and symbols still point to the old pattern table.
    const bool resources = TakeOverHas(taken, KxArchiveItems::kSymbols) ||
                           TakeOverHas(taken, KxArchiveItems::kLineTypes) ||
                           TakeOverHas(taken, KxArchiveItems::kPatterns) || TakeOverHas(taken, KxArchiveItems::kLayers);
    if (resources) {
        KxLayers* layers = core.GetLayers();
        KxLineTypes* lineTypes = core.GetLineTypes();
        KxPatterns* patterns = core.GetPatterns();
        KxSymbols* symbols = core.GetSymbols();
        layers->UpdateLineTypePointers(lineTypes);
        lineTypes->UpdateLayerPointers(layers);
        lineTypes->UpdateSymbolPointers(symbols);
        lineTypes->UpdatePatternPointers(patterns);
        symbols->UpdateLayerPointers(layers);
        symbols->UpdateLineTypePointers(lineTypes);
        symbols->UpdatePatternPointers(patterns);
        symbols->UpdateSymbolPointers();
    }
    // Object types refer to layers, so a new table on either side makes the link stale.
    if (TakeOverHas(taken, KxArchiveItems::kLayers) || TakeOverHas(taken, KxArchiveItems::kObjectTypes))
        core.GetObjectTypes()->UpdateLayerPointers(core.GetLayers());
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    // The links among the collections are already renewed at this point; what follows needs the
    // application to reach the open documents.
    if (!app) return;
    if (KxDrawDoc* doc = app->GetDrawDoc(0)) TakeOverBindDrawing(*doc, taken);
    for (int i = 0; i < app->GetCoorDocCount(); ++i) {
        KxCoorBase* base = app->GetCoorDoc(i) ? app->GetCoorDoc(i)->GetBase() : nullptr;
        if (!base) continue;
        for (const auto& scene : base->GetBackScene()) {
            if (scene) TakeOverBindSheet(*scene, taken);
        }
        if (TakeOverHas(taken, KxArchiveItems::kObjectTypes)) base->UpdateObjTypePointers();
    }
    app->UpdateAllDocuments();
}
