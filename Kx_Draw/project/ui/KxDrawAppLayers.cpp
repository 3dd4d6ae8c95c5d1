// KxDrawApp: the layer management of the settings menu ("&Layer...").

#include "project/ui/KxDrawApp.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "data/KxDrawData.h"
#include "document/KxDrawDoc.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxSymbols.h"
#include "project/ui/KxCoorDoc.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

namespace kxdrawapplayers
{
/// Binds the drawing, its layer box, the style tables and the projects' back scenes to the installed layers.
void BindLayerUsers(KxDrawApp& app, KxLayers* layers, KxFeedback& feedback)
{
    KxCoreServices& core = KxCoreServices::Get();
    if (KxDrawDoc* doc = app.GetDrawDoc(0)) {
        doc->UpdateLayerPointers(layers, feedback);
        if (KxDrawData* data = doc->GetData()) {
            const QString current = data->GetItemText(-1);
            data->UpdateLayerTable();
            data->SortItems(1);
            data->SetCurrentItem(data->GetItemIndex(current), 0, feedback);
        }
    }
    core.GetSymbols()->UpdateLayerPointers(layers);
    core.GetLineTypes()->UpdateLayerPointers(layers);
    core.GetObjectTypes()->UpdateLayerPointers(layers);
    for (int i = 0; i < app.GetCoorDocCount(); ++i) {
        KxCoorBase* base = app.GetCoorDoc(i) ? app.GetCoorDoc(i)->GetBase() : nullptr;
        if (!base) continue;
        for (const auto& scene : base->GetBackScene())
            if (scene) scene->UpdateLayerPointers(layers, nullptr);
    }
}
} // namespace kxdrawapplayers

void KxDrawApp::OnLayers()
{
    KxCoreServices& core = KxCoreServices::Get();
    KxLayers* layers = core.GetLayers();
    std::unique_ptr<KxLayers> copy = layers ? layers->CopyLayers() : nullptr;
    if (!copy) return;
    StartTask(kLayersCommand);
    KxFeedback& feedback = KxFeedback::Default();
    const KxDrawDoc* doc = GetDrawDoc(0);
    const int canUndo = doc && doc->GetSheetsCanUndo() > 0 ? 1 : 0;
    QString name;
    const int shown = layers->ShowTable(copy.get(), nullptr, name, canUndo, nullptr, feedback);
    if (shown) {
        KxLayers* installed = copy.get();
        std::unique_ptr<KxLayers> old = core.SetLayers(std::move(copy));
        kxdrawapplayers::BindLayerUsers(*this, installed, feedback);
        // The edited copy has saved what changed; the old table must not write its files when it goes.
        old->Reset();
        old->SetWrite(0);
    }
    EndTask(kLayersCommand);
    UpdateAllDocuments();
}
