// KxDrawApp: the symbol, line-type and hatch-pattern editors of the settings menu ("&Symbole...", "L&inienarten...",
// "Flächen&muster..."). Each editor works on a copy; on OK the copy takes the table's place and every holder of
// pointers into the old table (the drawing's sheets, the projects' back scenes, the other style tables, the object
// types) is bound to the new one before the old table goes.

#include "project/ui/KxDrawApp.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "engine/ui/KxLineDialog.h"
#include "engine/ui/KxSymbolDialog.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "objects/ui/KxPatternDialog.h"
#include "platform/KxIds.h"
#include "project/ui/KxCoorDoc.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <memory>

namespace kxdrawappstyleeditors
{
/// The undo warning of the editors: 1 while a sheet of the drawing can still undo.
int UndoWarning(KxDrawApp& app)
{
    const KxDrawDoc* doc = app.GetDrawDoc(0);
    return doc && doc->GetSheetsCanUndo() > 0 ? 1 : 0;
}

/// Object types keep the line type of their name as a pointer: each gets the installed table's type of that name.
void RebindObjectTypes(KxLineTypes& old, KxLineTypes& installed)
{
    KxObjectTypes* objectTypes = KxCoreServices::Get().GetObjectTypes();
    if (!objectTypes) return;
    for (const auto& [key, set] : old.GetDataSets()) {
        const auto* type = static_cast<const KxLineType*>(set.GetData());
        if (!type) continue;
        for (KxObjectType* objectType : objectTypes->GetTypesOfLineType(type)) {
            const QString name = objectType->GetLineTypeName();
            objectType->SetLineType(name, installed.GetLineType(name, 1));
        }
    }
}

/// Every sheet of the back scene of every open project: they draw with the style tables too.
template <class F>
void ForEachBackSceneSheet(KxDrawApp& app, F&& visit)
{
    for (int index = 0; index < app.GetCoorDocCount(); ++index)
        if (KxCoorDoc* doc = app.GetCoorDoc(index))
            for (const auto& sheet : doc->GetBase()->GetBackScene())
                if (sheet) visit(*sheet);
}

/// Hint 3 to the drawing's views while no project is active, else hint 4 to the active project's views.
void RefreshViews(KxDrawApp& app)
{
    const int active = app.GetCoorDocIndex();
    if (active >= 0) {
        if (KxCoorDoc* doc = app.GetCoorDoc(active)) doc->UpdateAllViews(nullptr, 4, nullptr);
        return;
    }
    if (KxDrawDoc* doc = app.GetDrawDoc(0)) doc->UpdateAllViews(nullptr, 3);
}
} // namespace kxdrawappstyleeditors

void KxDrawApp::OnSymbols()
{
    using namespace kxdrawappstyleeditors;
    StartTask(kSymbolsCommand);
    KxSymbolDialog dialog(nullptr, &KxFeedback::Default());
    dialog.SetUndoWarning(UndoWarning(*this));
    std::unique_ptr<KxSymbols> taken;
    if (dialog.DoModal() == IDOK) taken.reset(dialog.TakeSymbols(1));
    if (taken) {
        KxCoreServices& core = KxCoreServices::Get();
        KxSymbols* installed = taken.get();
        if (KxDrawDoc* doc = GetDrawDoc(0)) doc->UpdateSymbolPointers(installed);
        core.GetLineTypes()->UpdateSymbolPointers(installed);
        ForEachBackSceneSheet(*this, [installed](KxDrawSheet& sheet) { sheet.UpdateSymbolPointers(installed); });
        std::unique_ptr<KxSymbols> old = core.SetSymbols(taken.release());
        // The editor saved what changed; the old table must not write its files when it goes.
        if (old) old->SetWrite(0);
        RefreshViews(*this);
    }
    EndTask(kSymbolsCommand);
}

void KxDrawApp::OnLineTypes()
{
    using namespace kxdrawappstyleeditors;
    StartTask(kLineTypesCommand);
    KxLineDialog dialog(nullptr, &KxFeedback::Default());
    dialog.SetUndoWarning(UndoWarning(*this));
    std::unique_ptr<KxLineTypes> taken;
    if (dialog.DoModal() == IDOK) taken.reset(dialog.TakeLineTypes(1));
    if (taken) {
        KxCoreServices& core = KxCoreServices::Get();
        KxLineTypes* installed = taken.get();
        if (KxDrawDoc* doc = GetDrawDoc(0)) doc->UpdateLineTypePointers(installed);
        if (KxLayers* layers = core.FindLayers()) layers->UpdateLineTypePointers(installed);
        core.GetSymbols()->UpdateLineTypePointers(installed);
        ForEachBackSceneSheet(*this, [installed](KxDrawSheet& sheet) { sheet.UpdateLineTypePointers(installed); });
        std::unique_ptr<KxLineTypes> old = core.SetLineTypes(std::move(taken));
        if (old) {
            RebindObjectTypes(*old, *installed);
            // The editor saved what changed; the old table must not write its files when it goes.
            old->SetWrite(0);
        }
        RefreshViews(*this);
    }
    EndTask(kLineTypesCommand);
}

void KxDrawApp::OnPatterns()
{
    using namespace kxdrawappstyleeditors;
    StartTask(kPatternsCommand);
    KxPatternDialog dialog(nullptr, &KxFeedback::Default());
    dialog.SetUndoWarning(UndoWarning(*this));
    std::unique_ptr<KxPatterns> taken;
    if (dialog.DoModal() == IDOK) taken.reset(dialog.TakePatterns(1));
    if (taken) {
        KxCoreServices& core = KxCoreServices::Get();
        KxPatterns* installed = taken.get();
        if (KxDrawDoc* doc = GetDrawDoc(0)) {
            doc->UpdatePatternPointers(installed);
            doc->UpdateAllViews(nullptr, 4);
        }
        core.GetLineTypes()->UpdatePatternPointers(installed);
        core.GetSymbols()->UpdatePatternPointers(installed);
        ForEachBackSceneSheet(*this, [installed](KxDrawSheet& sheet) { sheet.UpdatePatternPointers(installed); });
        std::unique_ptr<KxPatterns> old = core.SetPatterns(std::move(taken));
        if (old) old->SetWrite(0);
    }
    EndTask(kPatternsCommand);
}
