/*
 * Loads background sheets from drawing, DXF and back-scene files and hands them to the caller in
 * world coordinates. LoadBackScene shows the file dialog and passes path and type to LoadFile,
 * which picks the reader, labels the sheets and converts them. KxDrawInstallBackSceneLoader hooks
 * this path and the plan choice dialog into the project and decision classes, which thus reach the
 * dialogs through installed functions.
 */
#include "sheet/ui/KxBackSceneLoader.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "imex/ui/KxDXFLoadDialog.h"
#include "imex/ui/KxDrawLoadDialog.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "sheet/KxBackSceneFile.h"
#include "sheet/KxBackScenePlanDecision.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include "app/ui/KxSelectDialog.h"

namespace
{
constexpr unsigned kSceneFilter = 10153;
constexpr unsigned kSceneLoaderPlanNumber = 12411;
constexpr unsigned kScenePlanTitle = 12413;
constexpr unsigned kScenePlanInfo = 12414;

QString SceneLoaderModule()
{
    return QStringLiteral("DrawDoc");
}

/// The drawing filter with the back-scene files inserted before its final "|".
QString SceneLoaderFilter(const QString& filter)
{
    const QString scenes = kxframework::Text(kSceneFilter, QStringLiteral("Hintergrund (*.X)|*.X|"));
    if (!filter.endsWith(u'|')) return filter + u'|' + scenes;
    // The last "|" is taken off and put back behind the new entry, so a filter "A|*.a||" keeps its
    // double end. Adding the entry last leaves the positions of the earlier ones unchanged.
    return filter.left(filter.size() - 1) + scenes + u'|';
}

bool SceneLoaderChoosePlan(KxBackScenePlanDecision& decision)
{
    KxSelectDialog dialog(kxframework::Text(KxBackScenePlanDecision::kDialogId, decision.GetText()));
    dialog.SetListTitle(kxframework::Text(kScenePlanTitle, QStringLiteral("Planname")));
    dialog.SetInfoText(kxframework::Text(
        kScenePlanInfo, QStringLiteral("Wählen Sie bitte den Plan aus, der als Hintergrundbild geladen werden soll.")));
    dialog.ShowButtonBar();
    dialog.SetSelIndex(0);
    for (const QString& name : decision.GetNames())
        dialog.AddItem(name);
    if (dialog.DoModal() != IDOK) return false;
    // The index counts in the order of GetNames. It is stored even when negative, so a caller must
    // go by the result and not by this field alone.
    decision.chosen = dialog.GetSelIndex();
    return decision.chosen >= 0;
}

// Fits LoadBackScene to the signature of the project's hook; the feedback passed in is not used,
// as LoadBackScene takes the default one.
std::vector<std::unique_ptr<KxDrawSheet>> SceneLoaderForProject(KxCoorBase& project, KxFeedback&)
{
    return KxBackSceneLoader::LoadBackScene(&project);
}
} // namespace

KXW_REGISTER_RESOURCES(KxBackSceneLoader)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The filter, title and info texts also stand as fallbacks in the functions above, so a new
    // wording belongs in both places.
    r.AddString(module, kSceneFilter, QStringLiteral("Hintergrund (*.X)|*.X|"));
    r.AddString(module, kSceneLoaderPlanNumber, QStringLiteral("Plan Nummer %Id"));
    r.AddString(module, KxBackScenePlanDecision::kDialogId, QString::fromUtf8("Plan auswählen"));
    r.AddString(module, kScenePlanTitle, QStringLiteral("Planname"));
    r.AddString(module, kScenePlanInfo,
                QString::fromUtf8("Wählen Sie bitte den Plan aus, der als Hintergrundbild geladen werden soll."));
}

std::vector<std::unique_ptr<KxDrawSheet>> KxBackSceneLoader::LoadBackScene(KxCoorBase*)
{
    KxDrawLoadDialog dialog(QString(), kDrawingFile, 0);
    // The filter must be extended before the dialog opens, or back-scene files could not be
    // chosen.
    dialog.m_pFilter = SceneLoaderFilter(dialog.m_pFilter);
    if (dialog.DoModal() != IDOK) return {};
    return LoadFile(dialog.GetPathName(), dialog.GetChosenFileType(), KxFeedback::Default());
}

std::vector<std::unique_ptr<KxDrawSheet>> KxBackSceneLoader::LoadFile(const QString& path, int type,
                                                                      KxFeedback& feedback)
{
    if (type != kDrawingFile && type != kSceneFile && type != kDxfFile) {
        NotYetImplemented(SceneLoaderModule());
        return {};
    }
    std::vector<std::unique_ptr<KxDrawSheet>> sheets;
    if (type == kDxfFile) {
        // A DXF file gives one sheet at most. A null result is not added, since the loop below
        // uses each pointer unchecked.
        if (std::unique_ptr<KxDrawSheet> sheet = KxDXFLoadDialog::ImportBackScene(path)) sheets.push_back(std::move(sheet));
    } else {
        sheets = KxBackSceneFile::Load(path, 0, KxCoreServices::Get(), feedback);
    }
    for (const std::unique_ptr<KxDrawSheet>& sheet : sheets) {
        if (type != kSceneFile) {
            // A sheet "Site" from "a.M" becomes "Site - a.M". Sheets of back-scene files keep the
            // name and source they were loaded with.
            sheet->SetName(sheet->GetName() + QStringLiteral(" - ") + path);
            sheet->SetSourceFilename(path);
        }
        // Done for sheets of each type, so callers get them already converted.
        sheet->PlanToUtm(1);
    }
    return sheets;
}

void KxDrawInstallBackSceneLoader()
{
    KxCoorBase::SetBackSceneLoader(SceneLoaderForProject);
    KxDecisionDialogs::Install<KxBackScenePlanDecision>(SceneLoaderChoosePlan);
}
