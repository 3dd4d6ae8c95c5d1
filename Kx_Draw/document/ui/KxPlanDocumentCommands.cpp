// KxPlanDocument: the commands of the plan window's menu that concern the whole drawing, and the update handlers that
// enable them. Back-scene loading and the view option dialogs are not part of this build: their commands tell the
// user so. "Profil > &Neu..." runs the new cross-section plans as the task of the plan view.

#include "document/KxDrawDoc.h"

#include "document/KxDrawDocOpenTexts.h"
#include "data/KxDrawData.h"
#include "document/ui/KxDrawDocViews.h"
#include "document/ui/KxPlanDocument.h"
#include "engine/ui/KxRightView.h"
#include "engine/ui/KxSheetView.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCmdUI.h"
#include "profile/ui/KxProfileNewDialog.h"
#include "platform/KxMessageMap.h"
#include "platform/KxStringTable.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxProfLayoutFile.h"
#include "sheet/ui/KxBackSceneLoader.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <vector>

namespace
{
// Names the module for the deletion question and for the NotYetImplemented notices, so the message
// boxes of this file share one name.
QString DrawCommandsModule()
{
    return QStringLiteral("DrawDoc");
}

// Commands of the profile plans whose update handlers the document holds.
constexpr unsigned kDrawCmdProfTransferId = 33194;
// These numbers are repeated as literals in the button tables of KxPlanBarTexts.cpp, for example
// 33167 here and there. Changing one side alone would leave a button whose update handler is never
// asked.
constexpr unsigned kDrawCmdProfNewLine = 33167;
constexpr unsigned kDrawCmdProfStation = 33169;
constexpr unsigned kDrawCmdProfLimits = 33171;
constexpr unsigned kDrawCmdProfInsert = 33174;
constexpr unsigned kDrawCmdProfScsLoad = 33199;
constexpr unsigned kDrawCmdProfScsSave = 33200;
constexpr unsigned kDrawCmdProfPtAppend = 33162;
constexpr unsigned kDrawCmdProfPtRound = 33177;
constexpr unsigned kDrawCmdProfPtDelete = 33196;
constexpr unsigned kDrawCmdProfPtEdit = 33165;
constexpr unsigned kDrawCmdProfPtStationDelete = 33166;
constexpr unsigned kDrawCmdProfCover = 33168;
constexpr unsigned kDrawCmdProfCut = 33172;
constexpr unsigned kDrawCmdProfLineDelete = 33173;
constexpr unsigned kDrawCmdProfSave = 33175;
constexpr unsigned kDrawCmdProfIntermediate = 33191;
constexpr unsigned kDrawCmdProfStationDelete = 33204;
constexpr unsigned kDrawCmdProfCouple = 33198;
constexpr unsigned kDrawCmdProfRename = 33197;
} // namespace

// Commands with the same condition share an update handler: OnUpdateHasPlanUI, for one, serves
// saving, hand-over, saving under a name and deleting the plan. The kDrawCmdProf ids have only
// update entries, so this map decides when they are enabled but does not carry them out.
KXW_MAP(KxPlanDocument, kxw::CmdTarget)
    .onCommand(KxDrawDoc::kCmdFileSave, &KxPlanDocument::OnFileSave)
    .onCommand(KxDrawDoc::kCmdFileTransfer, &KxPlanDocument::OnFileTransfer)
    .onCommand(KxDrawDoc::kCmdDeletePlan, &KxPlanDocument::OnDeletePlan)
    .onCommand(KxDrawDoc::kCmdDeleteSelected, &KxPlanDocument::OnDeleteSelected)
    .onCommand(KxDrawDoc::kCmdRemove, &KxPlanDocument::OnRemove)
    .onCommand(KxDrawDoc::kCmdLoadScene, &KxPlanDocument::OnLoadScene)
    .onCommand(KxDrawDoc::kCmdRemoveScene, &KxPlanDocument::OnRemoveScene)
    .onCommand(KxDrawDoc::kCmdSaveFrame, &KxPlanDocument::OnSaveFrame)
    .onCommand(KxDrawDoc::kCmdSaveLayout, &KxPlanDocument::OnSaveLayout)
    .onCommand(KxDrawDoc::kCmdProfileImpo, &KxPlanDocument::OnProfileImpo)
    .onCommand(KxDrawDoc::kCmdProfileExpo, &KxPlanDocument::OnProfileExpo)
    .onCommand(KxDrawDoc::kCmdProfileDisconnect, &KxPlanDocument::OnProfileDisconnect)
    .onCommand(KxDrawDoc::kCmdProfileNew, &KxPlanDocument::OnProfileNew)
    .onCommand(KxDrawDoc::kCmdViewSettings, &KxPlanDocument::OnViewSettings)
    .onCommand(KxDrawDoc::kCmdSnapType, &KxPlanDocument::OnSnapType)
    .onCommand(KxDrawDoc::kCmdViewExact, &KxPlanDocument::OnViewExact)
    .onCommand(KxDrawDoc::kCmdLayerDirect, &KxPlanDocument::OnLayerDirect)
    .onUpdateUI(KxDrawDoc::kCmdFileSave, &KxPlanDocument::OnUpdateHasPlanUI)
    .onUpdateUI(KxDrawDoc::kCmdFileTransfer, &KxPlanDocument::OnUpdateHasPlanUI)
    .onUpdateUI(KxDrawDoc::kCmdFileSaveAs, &KxPlanDocument::OnUpdateHasPlanUI)
    .onUpdateUI(KxDrawDoc::kCmdDeletePlan, &KxPlanDocument::OnUpdateHasPlanUI)
    .onUpdateUI(KxDrawDoc::kCmdRemove, &KxPlanDocument::OnUpdateRemoveUI)
    .onUpdateUI(KxDrawDoc::kCmdDeleteSelected, &KxPlanDocument::OnUpdateHasSelectedUI)
    .onUpdateUI(KxDrawDoc::kCmdViewExact, &KxPlanDocument::OnUpdateExactUI)
    .onUpdateUI(KxDrawDoc::kCmdLayerDirect, &KxPlanDocument::OnUpdateDirectUI)
    .onUpdateUI(KxDrawDoc::kCmdLoadScene, &KxPlanDocument::OnUpdateSceneUI)
    .onUpdateUI(KxDrawDoc::kCmdRemoveScene, &KxPlanDocument::OnUpdateRemSceneUI)
    .onUpdateUI(KxDrawDoc::kCmdSaveFrame, &KxPlanDocument::OnUpdateSaveFrameUI)
    .onUpdateUI(KxDrawDoc::kCmdSaveLayout, &KxPlanDocument::OnUpdateSaveLayoutUI)
    .onUpdateUI(KxDrawDoc::kCmdProfileImpo, &KxPlanDocument::OnUpdateProfOpenUI)
    .onUpdateUI(KxDrawDoc::kCmdProfileExpo, &KxPlanDocument::OnUpdateProfOpenUI)
    .onUpdateUI(kDrawCmdProfTransferId, &KxPlanDocument::OnUpdateProfNewUI)
    .onUpdateUI(KxDrawDoc::kCmdProfileDisconnect, &KxPlanDocument::OnUpdateProfNewUI)
    .onUpdateUI(kDrawCmdProfNewLine, &KxPlanDocument::OnUpdateProfNewUI)
    .onUpdateUI(kDrawCmdProfStation, &KxPlanDocument::OnUpdateProfNewUI)
    .onUpdateUI(kDrawCmdProfLimits, &KxPlanDocument::OnUpdateProfNewUI)
    .onUpdateUI(kDrawCmdProfInsert, &KxPlanDocument::OnUpdateProfNewUI)
    .onUpdateUI(kDrawCmdProfScsLoad, &KxPlanDocument::OnUpdateProfSCSLoadUI)
    .onUpdateUI(kDrawCmdProfScsSave, &KxPlanDocument::OnUpdateProfSCSSaveUI)
    .onUpdateUI(kDrawCmdProfPtAppend, &KxPlanDocument::OnUpdateProfSelPtUI)
    .onUpdateUI(kDrawCmdProfPtRound, &KxPlanDocument::OnUpdateProfSelPtUI)
    .onUpdateUI(kDrawCmdProfPtDelete, &KxPlanDocument::OnUpdateProfSelPtUI)
    .onUpdateUI(kDrawCmdProfPtEdit, &KxPlanDocument::OnUpdateProfPtUI)
    .onUpdateUI(kDrawCmdProfPtStationDelete, &KxPlanDocument::OnUpdateProfPtUI)
    .onUpdateUI(kDrawCmdProfCover, &KxPlanDocument::OnUpdateProfSelUI)
    .onUpdateUI(kDrawCmdProfCut, &KxPlanDocument::OnUpdateProfSelUI)
    .onUpdateUI(kDrawCmdProfLineDelete, &KxPlanDocument::OnUpdateProfSelUI)
    .onUpdateUI(kDrawCmdProfSave, &KxPlanDocument::OnUpdateProfSelUI)
    .onUpdateUI(kDrawCmdProfIntermediate, &KxPlanDocument::OnUpdateProfSelUI)
    .onUpdateUI(kDrawCmdProfStationDelete, &KxPlanDocument::OnUpdateProfSelUI)
    .onUpdateUI(kDrawCmdProfCouple, &KxPlanDocument::OnUpdateProfSelHZUI)
    .onUpdateUI(kDrawCmdProfRename, &KxPlanDocument::OnUpdateProfSelHZEllUI);

// ---- Deleting sheets ---------------------------------------------------------------------------------------------

std::vector<int> KxPlanDocument::IndicesOf(const std::vector<KxDrawSheet*>& sheets) const
{
    // Turns sheets into a clean index list: sheets at 4, 1 and 4 plus one the document does not
    // know give {1, 4}.
    std::vector<int> indices;
    for (const KxDrawSheet* sheet : sheets) {
        const int index = GetSheetIndex(sheet);
        // A negative index marks a sheet that is not in the document; it is dropped so that it
        // never reaches the deletion.
        if (index >= 0)
            indices.push_back(index);
    }
    // Sorting has to come first, because std::unique removes only neighbouring duplicates.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

void KxPlanDocument::DeleteSheetsAsked(const std::vector<KxDrawSheet*>& sheets, const QString& question, unsigned hintId)
{
    const std::vector<int> indices = IndicesOf(sheets);
    // Without a single known sheet the user is not asked at all.
    if (indices.empty())
        return;
    KxIntArray array;
    for (int index : indices)
        array.Add(index);
    // The message is put together in order: the question, the hint only when IsPeepedAt reports
    // one of the sheets, and last the button texts. The buttons must stay at the end of the
    // string.
    QString text = question;
    if (IsPeepedAt(array))
        text += kxw::StringTable::Load(hintId);
    text += kxw::StringTable::Load(kxdrawopen::kDeleteButtons);
    // Only answer 1 deletes. Any other result leaves before the sheets or the views are touched.
    if (QueryBoxFormatted(DrawCommandsModule(), kxdrawopen::kHelpCommands, 1090, 1, text) != 1)
        return;
    // The sheet list removes its rows and selects a neighbour; without one the document deletes alone.
    KxSheetView* list = KxDrawDocViews::SheetView(*this);
    if (list)
        list->DeleteSheets(array);
    else
        DeleteSheets(array);
    // Runs after either way of deleting. The list is passed as the sender, or null when there is
    // none.
    UpdateAllViews(list, kHintRedraw);
}

void KxPlanDocument::OnDeletePlan()
{
    // ClearTask can refuse, and the command then ends without a change. The sheet is fetched only
    // afterwards, so the pointer belongs to the state after the task was cleared.
    if (!KxDrawDocViews::ClearTask(*this))
        return;
    KxDrawSheet* sheet = GetSheet(-1); // the sheet list's selected row is the current sheet
    if (!sheet)
        return;
    DeleteSheetsAsked({sheet}, kxw::StringTable::Load(kxdrawopen::kDeletePlan), kxdrawopen::kDeletePlanPeeped);
}

void KxPlanDocument::OnDeleteSelected()
{
    if (!KxDrawDocViews::ClearTask(*this))
        return;
    std::vector<KxDrawSheet*> sheets;
    // With a sheet list the checked rows count, not the selected one; several sheets can go at
    // once. Without a list the current sheet stands in for them.
    if (KxSheetView* list = KxDrawDocViews::SheetView(*this)) {
        KxIntArray indices;
        list->GetCheckedSheets(&indices, 0, 0);
        // An index that yields no sheet is passed over, so the vector never holds a null pointer.
        for (std::int64_t i = 0; i < indices.GetSize(); ++i)
            if (KxDrawSheet* sheet = GetSheet(static_cast<int>(indices[i])))
                sheets.push_back(sheet);
    } else if (KxDrawSheet* current = GetSheet(-1)) {
        sheets.push_back(current);
    }
    if (sheets.empty())
        return;
    // The number in the question is that of the sheets collected, not of the checked rows: three
    // rows of which one has no sheet give 2.
    const QString question = kxw::Format(kxw::StringTable::Load(kxdrawopen::kDeleteSelected),
                                         static_cast<std::int64_t>(sheets.size()));
    DeleteSheetsAsked(sheets, question, kxdrawopen::kDeleteSelPeeped);
}

void KxPlanDocument::OnRemove()
{
    if (!KxDrawDocViews::ClearTask(*this)) return;
    // The question about unsaved changes must come before DeleteAllSheets; 0 means the user
    // stopped, and all sheets stay.
    if (!SaveModified()) return;
    DeleteAllSheets();
    UpdateAllViews(nullptr, kHintRedraw);
}

// ---- Back scenes, frames and layouts -----------------------------------------------------------------------------

void KxPlanDocument::OnLoadScene()
{
    if (!KxDrawDocViews::ClearTask(*this)) return;
    KxDrawSheet* sheet = GetSheet(-1);
    if (!sheet) return;
    // Every early return lies above this line, so a started task always reaches its CloseTask
    // below. Keep this pairing when adding exits.
    GetData()->StartTask(kCmdLoadScene);
    const std::vector<std::unique_ptr<KxDrawSheet>> scenes = KxBackSceneLoader::LoadBackScene(nullptr);
    // Only the first scene is put into the sheet; a scene without a layer is dropped.
    KxLayer* layer = scenes.empty() ? nullptr : GetData()->GetSceneLayer();
    if (layer) {
        // The scene gets its layer before it is added to the sheet. The views are redrawn only
        // when AddScene reports success.
        scenes.front()->SetSceneLayer(layer);
        if (sheet->AddScene(scenes.front().get(), KxFeedback::Default())) UpdateAllViews(nullptr, kHintRedraw);
    }
    GetData()->CloseTask(kCmdLoadScene);
}

void KxPlanDocument::OnRemoveScene()
{
    if (!KxDrawDocViews::ClearTask(*this)) return;
    KxDrawSheet* sheet = GetSheet(-1);
    // A sheet that is missing or whose scene was not removed causes no redraw.
    if (sheet && sheet->RemoveScene(KxFeedback::Default())) UpdateAllViews(nullptr, kHintRedraw);
}

void KxPlanDocument::OnSaveFrame()
{
    KxDrawSheet* sheet = GetSheet(-1);
    // Repeats the condition of OnUpdateSaveFrameUI, so the command does nothing even when it
    // arrives without the menu having been updated.
    if (!sheet || !sheet->HasFrameLayout()) return;
    GetData()->StartTask(kCmdSaveFrame);
    sheet->SaveFrameParams();
    GetData()->CloseTask(kCmdSaveFrame);
}

void KxPlanDocument::OnSaveLayout()
{
    KxDrawSheet* sheet = GetSheet(-1);
    if (!sheet || !sheet->CanSaveAsLayout()) return;
    GetData()->StartTask(kCmdSaveLayout);
    // The file keeps what is visible: the elements made from the parameters (layer "PROFILE") are hidden
    // meanwhile, every other layer is shown.
    std::vector<int> visibility;
    KxLayers* layers = sheet->GetLayers();
    // HideProfileLayer notes the earlier visibility in the vector, which RestoreLayerVisibility
    // needs after saving. Both must get the same layers and the same vector, or the user's layer
    // settings would not come back.
    const int changed = layers ? KxProfLayoutFile::HideProfileLayer(*layers, visibility) : 0;
    // Redraws only if a layer was really switched; the same test after restoring brings the views
    // back to the old state.
    if (changed) UpdateAllViews(nullptr, kHintRedraw);
    sheet->SaveLayoutParams();
    // Must follow SaveLayoutParams: restored earlier, the hidden layer would be visible again
    // while the file is written. Without layers nothing was hidden and nothing is restored.
    if (layers) KxProfLayoutFile::RestoreLayerVisibility(*layers, visibility);
    if (changed) UpdateAllViews(nullptr, kHintRedraw);
    GetData()->CloseTask(kCmdSaveLayout);
}

// ---- Profile plans -------------------------------------------------------------------------------------------------

void KxPlanDocument::OnProfileImpo()
{
    // The document does the import itself; the result is not used here, and the default feedback
    // is passed for its messages. Export and disconnecting work the same way.
    ProfileImport(KxFeedback::Default());
}

void KxPlanDocument::OnProfileExpo()
{
    ProfileExport(KxFeedback::Default());
}

void KxPlanDocument::OnProfileDisconnect()
{
    ProfileDisconnect(KxFeedback::Default());
}

void KxPlanDocument::OnProfileNew()
{
    KxRightView* view = KxDrawDocViews::RightView(*this);
    if (!view) return;
    // The view gets a factory instead of a finished dialog and supplies the parent view and the
    // feedback when it calls it. The lambda holds the document as a bare pointer, so the document
    // must still exist at that moment. The dialog is handed over as a unique_ptr and belongs to
    // the receiver.
    view->StartTask([this](KxDrawView& parent, KxFeedback& feedback) -> std::unique_ptr<KxDrawDialogLink> {
        return KxProfileNewDialog::Start(&parent, this, feedback);
    });
}

// ---- View settings -------------------------------------------------------------------------------------------------

void KxPlanDocument::OnViewSettings()
{
    // The command only shows the notice that it is not implemented, but still opens and closes its
    // task under the same id.
    GetData()->StartTask(kCmdViewSettings);
    NotYetImplemented(DrawCommandsModule());
    GetData()->CloseTask(kCmdViewSettings);
}

void KxPlanDocument::OnSnapType()
{
    GetData()->StartTask(kCmdSnapType);
    NotYetImplemented(DrawCommandsModule());
    GetData()->CloseTask(kCmdSnapType);
}

void KxPlanDocument::OnViewExact()
{
    KxDrawData* data = GetData();
    // Switches the state by reading and inverting it: 0 becomes 1, anything else 0. The views are
    // redrawn at once to show the new state.
    data->SetExact(data->GetExact(0) ? 0 : 1, 0);
    UpdateAllViews(nullptr, kHintRedraw);
}

void KxPlanDocument::OnLayerDirect()
{
    KxDrawData* data = GetData();
    // Inverts the setting like OnViewExact, but asks for no redraw; OnUpdateDirectUI shows the new
    // state as a check mark.
    data->SetLayerDirect(data->GetLayerDirect() ? 0 : 1);
}

// ---- Update handlers -----------------------------------------------------------------------------------------------

void KxPlanDocument::OnUpdateHasPlanUI(kxw::CmdUI* ui)
{
    // Tests for any sheet at all, not for a current one, so OnDeletePlan still has to check its
    // sheet for null.
    ui->Enable(GetSheetCount() > 0);
}

void KxPlanDocument::OnUpdateRemoveUI(kxw::CmdUI* ui)
{
    ui->Enable(GetSheetCount() > 0);
}

void KxPlanDocument::OnUpdateHasSelectedUI(kxw::CmdUI* ui)
{
    // Follows the count of selected sheets, whereas deleting the current plan needs only a sheet
    // to exist.
    ui->Enable(CountSelectedSheets() > 0);
}

void KxPlanDocument::OnUpdateExactUI(kxw::CmdUI* ui)
{
    // Sets only the check mark, never the enabled state, from the same value OnViewExact inverts.
    ui->SetCheck(GetData()->GetExact(0) ? 1 : 0);
}

void KxPlanDocument::OnUpdateDirectUI(kxw::CmdUI* ui)
{
    ui->SetCheck(GetData()->GetLayerDirect() ? 1 : 0);
}

void KxPlanDocument::OnUpdateSceneUI(kxw::CmdUI* ui)
{
    const KxDrawSheet* sheet = GetSheet(-1);
    // Sheets of type 4 and 5 take no back scene. OnLoadScene itself tests only for a current
    // sheet, so the rule about types is kept here. Without a sheet the test stops before GetType
    // is called.
    ui->Enable(sheet && sheet->GetType() != 4 && sheet->GetType() != 5);
}

void KxPlanDocument::OnUpdateRemSceneUI(kxw::CmdUI* ui)
{
    const KxDrawSheet* sheet = GetSheet(-1);
    ui->Enable(sheet && sheet->HasScene());
}

void KxPlanDocument::OnUpdateSaveFrameUI(kxw::CmdUI* ui)
{
    const KxDrawSheet* sheet = GetSheet(-1);
    ui->Enable(sheet && sheet->HasFrameLayout());
}

void KxPlanDocument::OnUpdateSaveLayoutUI(kxw::CmdUI* ui)
{
    const KxDrawSheet* sheet = GetSheet(-1);
    // The same test as at the start of OnSaveLayout; change both together, or the menu would offer
    // a command that returns at once.
    ui->Enable(sheet && sheet->CanSaveAsLayout());
}

// The profile bar belongs to the profile plans, which this build does not have: their commands stay disabled.

void KxPlanDocument::OnUpdateProfOpenUI(kxw::CmdUI* ui)
{
    ui->Enable(IsProfileBar() != 0);
    // Import and export share this handler, so both show the same check mark for an open profile,
    // independently of whether they are enabled.
    ui->SetCheck(IsProfileOpen());
}

void KxPlanDocument::OnUpdateProfNewUI(kxw::CmdUI* ui)
{
    ui->Enable(IsProfileBar() != 0);
}

void KxPlanDocument::OnUpdateProfSCSLoadUI(kxw::CmdUI* ui)
{
    ui->Enable(IsProfileBar() != 0);
}

void KxPlanDocument::OnUpdateProfSCSSaveUI(kxw::CmdUI* ui)
{
    // The bar is tested first here and in the handlers below; without it the searches behind the
    // && are not run.
    ui->Enable(IsProfileBar() && HasHZEP(0));
}

void KxPlanDocument::OnUpdateProfSelPtUI(kxw::CmdUI* ui)
{
    // The null pointers say that no details of the line are wanted; only whether one is identified
    // counts for the menu.
    ui->Enable(IsProfileBar() && IdentifyProfileLine(nullptr, nullptr, 0));
}

void KxPlanDocument::OnUpdateProfPtUI(kxw::CmdUI* ui)
{
    ui->Enable(IsProfileBar() && IdentifyProfPt(nullptr, nullptr, nullptr, 0));
}

void KxPlanDocument::OnUpdateProfSelUI(kxw::CmdUI* ui)
{
    // Either a horizon or an Elling is enough. The second search runs only when the first finds
    // nothing.
    ui->Enable(IsProfileBar() && (IdentifyHorizon(nullptr, 1) || IdentifyElling(nullptr, nullptr, 1)));
}

void KxPlanDocument::OnUpdateProfSelHZUI(kxw::CmdUI* ui)
{
    // Stricter than OnUpdateProfSelUI: an Elling alone does not enable the command, which is
    // kDrawCmdProfCouple in the map.
    ui->Enable(IsProfileBar() && IdentifyHorizon(nullptr, 1));
}

void KxPlanDocument::OnUpdateProfSelHZEllUI(kxw::CmdUI* ui)
{
    // Has the same condition as OnUpdateProfSelUI at present, but serves kDrawCmdProfRename alone,
    // so that command can be changed without touching the six others.
    ui->Enable(IsProfileBar() && (IdentifyHorizon(nullptr, 1) || IdentifyElling(nullptr, nullptr, 1)));
}

void KxPlanDocument::OnUpdateProfEllingUI(kxw::CmdUI* ui)
{
    ui->Enable(IsProfileBar() && IdentifyElling(nullptr, nullptr, 1));
}
