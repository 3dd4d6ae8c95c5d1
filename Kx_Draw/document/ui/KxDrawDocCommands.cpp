// KxDrawDoc: the commands of the plan window's menu that concern the whole drawing, and the update handlers that
// enable them. Back-scene loading, the view option dialogs and the profile plans are not part of this build:
// their commands tell the user so, and the profile commands stay disabled.

#include "document/KxDrawDoc.h"

#include "document/KxDrawDocOpenTexts.h"
#include "data/KxDrawData.h"
#include "engine/ui/KxSheetView.h"
#include "framework/ui/KxQueryBox.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMessageMap.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace
{
// Connects the menu commands of the drawing document to their handlers and decides when they are
// enabled or checked. The message map routes a command id to an On... method that acts and to an
// OnUpdate... method that sets the state of the menu entry. The delete commands collect sheets and
// pass them to DeleteSheetsAsked, which asks once and then deletes through the sheet list or
// directly. The handlers that could disturb a running task call ClearTask first and stop when it
// fails, while frame, layout and view settings run between StartTask and CloseTask with their own
// command id. Most state comes from the current sheet, GetSheet(-1), which can be null.
QString DrawCommandsModule()
{
    return QStringLiteral("DrawDoc");
}

// Commands of the profile plans whose update handlers the document holds.
constexpr unsigned kDrawCmdProfTransferId = 33194;
// These ids appear only in the onUpdateUI part of the map below; this document has no command
// handler for them.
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

// Several ids share one update handler, so a change to such a handler affects all commands bound
// to it here. kCmdFileSaveAs has only an update entry in this map.
KXW_MAP(KxDrawDoc, kxw::CmdTarget)
    .onCommand(KxDrawDoc::kCmdFileSave, &KxDrawDoc::OnFileSave)
    .onCommand(KxDrawDoc::kCmdFileTransfer, &KxDrawDoc::OnFileTransfer)
    .onCommand(KxDrawDoc::kCmdDeletePlan, &KxDrawDoc::OnDeletePlan)
    .onCommand(KxDrawDoc::kCmdDeleteSelected, &KxDrawDoc::OnDeleteSelected)
    .onCommand(KxDrawDoc::kCmdRemove, &KxDrawDoc::OnRemove)
    .onCommand(KxDrawDoc::kCmdLoadScene, &KxDrawDoc::OnLoadScene)
    .onCommand(KxDrawDoc::kCmdRemoveScene, &KxDrawDoc::OnRemoveScene)
    .onCommand(KxDrawDoc::kCmdSaveFrame, &KxDrawDoc::OnSaveFrame)
    .onCommand(KxDrawDoc::kCmdSaveLayout, &KxDrawDoc::OnSaveLayout)
    .onCommand(KxDrawDoc::kCmdProfileImpo, &KxDrawDoc::OnProfileImpo)
    .onCommand(KxDrawDoc::kCmdProfileExpo, &KxDrawDoc::OnProfileExpo)
    .onCommand(KxDrawDoc::kCmdProfileDisconnect, &KxDrawDoc::OnProfileDisconnect)
    .onCommand(KxDrawDoc::kCmdProfileNew, &KxDrawDoc::OnProfileNew)
    .onCommand(KxDrawDoc::kCmdViewSettings, &KxDrawDoc::OnViewSettings)
    .onCommand(KxDrawDoc::kCmdSnapType, &KxDrawDoc::OnSnapType)
    .onCommand(KxDrawDoc::kCmdViewExact, &KxDrawDoc::OnViewExact)
    .onCommand(KxDrawDoc::kCmdLayerDirect, &KxDrawDoc::OnLayerDirect)
    .onUpdateUI(KxDrawDoc::kCmdFileSave, &KxDrawDoc::OnUpdateHasPlanUI)
    .onUpdateUI(KxDrawDoc::kCmdFileTransfer, &KxDrawDoc::OnUpdateHasPlanUI)
    .onUpdateUI(KxDrawDoc::kCmdFileSaveAs, &KxDrawDoc::OnUpdateHasPlanUI)
    .onUpdateUI(KxDrawDoc::kCmdDeletePlan, &KxDrawDoc::OnUpdateHasPlanUI)
    .onUpdateUI(KxDrawDoc::kCmdRemove, &KxDrawDoc::OnUpdateRemoveUI)
    .onUpdateUI(KxDrawDoc::kCmdDeleteSelected, &KxDrawDoc::OnUpdateHasSelectedUI)
    .onUpdateUI(KxDrawDoc::kCmdViewExact, &KxDrawDoc::OnUpdateExactUI)
    .onUpdateUI(KxDrawDoc::kCmdLayerDirect, &KxDrawDoc::OnUpdateDirectUI)
    .onUpdateUI(KxDrawDoc::kCmdLoadScene, &KxDrawDoc::OnUpdateSceneUI)
    .onUpdateUI(KxDrawDoc::kCmdRemoveScene, &KxDrawDoc::OnUpdateRemSceneUI)
    .onUpdateUI(KxDrawDoc::kCmdSaveFrame, &KxDrawDoc::OnUpdateSaveFrameUI)
    .onUpdateUI(KxDrawDoc::kCmdSaveLayout, &KxDrawDoc::OnUpdateSaveLayoutUI)
    .onUpdateUI(KxDrawDoc::kCmdProfileImpo, &KxDrawDoc::OnUpdateProfOpenUI)
    .onUpdateUI(KxDrawDoc::kCmdProfileExpo, &KxDrawDoc::OnUpdateProfOpenUI)
    .onUpdateUI(kDrawCmdProfTransferId, &KxDrawDoc::OnUpdateProfNewUI)
    .onUpdateUI(KxDrawDoc::kCmdProfileDisconnect, &KxDrawDoc::OnUpdateProfNewUI)
    .onUpdateUI(kDrawCmdProfNewLine, &KxDrawDoc::OnUpdateProfNewUI)
    .onUpdateUI(kDrawCmdProfStation, &KxDrawDoc::OnUpdateProfNewUI)
    .onUpdateUI(kDrawCmdProfLimits, &KxDrawDoc::OnUpdateProfNewUI)
    .onUpdateUI(kDrawCmdProfInsert, &KxDrawDoc::OnUpdateProfNewUI)
    .onUpdateUI(kDrawCmdProfScsLoad, &KxDrawDoc::OnUpdateProfSCSLoadUI)
    .onUpdateUI(kDrawCmdProfScsSave, &KxDrawDoc::OnUpdateProfSCSSaveUI)
    .onUpdateUI(kDrawCmdProfPtAppend, &KxDrawDoc::OnUpdateProfSelPtUI)
    .onUpdateUI(kDrawCmdProfPtRound, &KxDrawDoc::OnUpdateProfSelPtUI)
    .onUpdateUI(kDrawCmdProfPtDelete, &KxDrawDoc::OnUpdateProfSelPtUI)
    .onUpdateUI(kDrawCmdProfPtEdit, &KxDrawDoc::OnUpdateProfPtUI)
    .onUpdateUI(kDrawCmdProfPtStationDelete, &KxDrawDoc::OnUpdateProfPtUI)
    .onUpdateUI(kDrawCmdProfCover, &KxDrawDoc::OnUpdateProfSelUI)
    .onUpdateUI(kDrawCmdProfCut, &KxDrawDoc::OnUpdateProfSelUI)
    .onUpdateUI(kDrawCmdProfLineDelete, &KxDrawDoc::OnUpdateProfSelUI)
    .onUpdateUI(kDrawCmdProfSave, &KxDrawDoc::OnUpdateProfSelUI)
    .onUpdateUI(kDrawCmdProfIntermediate, &KxDrawDoc::OnUpdateProfSelUI)
    .onUpdateUI(kDrawCmdProfStationDelete, &KxDrawDoc::OnUpdateProfSelUI)
    .onUpdateUI(kDrawCmdProfCouple, &KxDrawDoc::OnUpdateProfSelHZUI)
    .onUpdateUI(kDrawCmdProfRename, &KxDrawDoc::OnUpdateProfSelHZEllUI);

// ---- Deleting sheets ---------------------------------------------------------------------------------------------

std::vector<int> KxDrawDoc::IndicesOf(const std::vector<KxDrawSheet*>& sheets) const
{
    std::vector<int> indices;
    for (const KxDrawSheet* sheet : sheets) {
        // A sheet the document does not know gives a negative index and is dropped, so the result
        // can be shorter than the input or empty.
        const int index = GetSheetIndex(sheet);
        if (index >= 0)
            indices.push_back(index);
    }
    // Sorting has to come first because std::unique removes only neighbouring duplicates:
    // positions 4, 1, 4 become 1, 4, 4 and then 1, 4.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

// The common path of both delete commands: it finds the indices, builds the question, asks,
// deletes and refreshes the views. The entries of `sheets` must not be null, since they are
// dereferenced for the viewport test. Nothing is changed until the user has agreed.
void KxDrawDoc::DeleteSheetsAsked(const std::vector<KxDrawSheet*>& sheets, const QString& question, unsigned hintId)
{
    const std::vector<int> indices = IndicesOf(sheets);
    if (indices.empty())
        return;
    // Whether a sheet is shown in a viewport can only be told by looking at the other sheets, so
    // the test gets the full list.
    std::vector<KxDrawSheet*> all;
    for (int i = 0; i < GetSheetCount(); ++i)
        all.push_back(GetSheet(i));
    QString text = question;
    // The hint is added once, however many of the sheets are in use in a viewport.
    if (std::any_of(sheets.begin(), sheets.end(), [&all](const KxDrawSheet* s) { return s->IsUsedInViewPort(all); }))
        text += kxw::StringTable::Load(hintId);
    // The button texts go last, after the question and the optional hint, because the whole string
    // is handed to the query box as one text.
    text += kxw::StringTable::Load(kxdrawopen::kDeleteButtons);
    // Only answer 1 deletes; every other result leaves the document as it is.
    if (QueryBoxFormatted(DrawCommandsModule(), kxdrawopen::kHelpCommands, 1090, 1, text) != 1)
        return;
    KxIntArray array;
    for (int index : indices)
        array.Add(index);
    // The sheet list removes its rows and selects a neighbour; without one the document deletes alone.
    KxSheetView* list = GetSheetView();
    if (list)
        list->DeleteSheets(array);
    else
        DeleteSheets(array);
    // Sent after either way of deleting, so that the views no longer show the removed sheets.
    // `list` is null here when the document deleted alone.
    UpdateAllViews(list, kHintRedraw);
}

// Deletes the current sheet alone, whatever is checked in the sheet list.
void KxDrawDoc::OnDeletePlan()
{
    // A running task could still work on the sheet, so it has to be ended first; if that fails,
    // the command is dropped without a message from here.
    if (!ClearTask())
        return;
    KxDrawSheet* sheet = GetSheet(-1); // the sheet list's selected row is the current sheet
    if (!sheet)
        return;
    DeleteSheetsAsked({sheet}, kxw::StringTable::Load(kxdrawopen::kDeletePlan), kxdrawopen::kDeletePlanPeeped);
}

// Works on the checked rows of the sheet list. The current sheet stands in only when there is no
// sheet list at all; a list with nothing checked deletes nothing.
void KxDrawDoc::OnDeleteSelected()
{
    if (!ClearTask())
        return;
    std::vector<KxDrawSheet*> sheets;
    if (KxSheetView* list = GetSheetView()) {
        KxIntArray indices;
        list->GetCheckedSheets(&indices, 0, 0);
        // The checked rows come as indices and are turned into sheet pointers here, which
        // DeleteSheetsAsked turns back into sorted indices. An index without a sheet is skipped.
        for (std::int64_t i = 0; i < indices.GetSize(); ++i)
            if (KxDrawSheet* sheet = GetSheet(static_cast<int>(indices[i])))
                sheets.push_back(sheet);
    } else if (KxDrawSheet* current = GetSheet(-1)) {
        sheets.push_back(current);
    }
    if (sheets.empty())
        return;
    // The number of sheets is formatted into the question, so the user sees how many would go, for
    // example 3 for three checked rows.
    const QString question = kxw::Format(kxw::StringTable::Load(kxdrawopen::kDeleteSelected),
                                         static_cast<std::int64_t>(sheets.size()));
    DeleteSheetsAsked(sheets, question, kxdrawopen::kDeleteSelPeeped);
}

// Empties the document without a question of its own. The user's chance to stop is SaveModified,
// so it must stay before DeleteAllSheets: when it returns false, all sheets remain.
void KxDrawDoc::OnRemove()
{
    if (!ClearTask()) return;
    if (!SaveModified()) return;
    DeleteAllSheets();
    UpdateAllViews(nullptr, kHintRedraw);
}

// ---- Back scenes, frames and layouts -----------------------------------------------------------------------------

void KxDrawDoc::OnLoadScene()
{
    // The task is ended even though only the notice follows; when it cannot be ended, the notice
    // is not shown either.
    if (ClearTask()) NotYetImplemented(DrawCommandsModule());
}

void KxDrawDoc::OnRemoveScene()
{
    if (!ClearTask()) return;
    KxDrawSheet* sheet = GetSheet(-1);
    // The views are redrawn only when RemoveScene reports success, so a refused removal leaves the
    // display alone.
    if (sheet && sheet->RemoveScene(KxFeedback::Default())) UpdateAllViews(nullptr, kHintRedraw);
}

void KxDrawDoc::OnSaveFrame()
{
    KxDrawSheet* sheet = GetSheet(-1);
    // The same condition as in OnUpdateSaveFrameUI, tested again so that the command does nothing
    // if it arrives while its menu entry should be disabled. It stands before StartTask, so
    // leaving early cannot leave a task open.
    if (!sheet || !sheet->HasFrameLayout()) return;
    GetData()->StartTask(kCmdSaveFrame);
    sheet->SaveFrameParams();
    // Must get the id that StartTask got; a return added between the two calls would leave the
    // task open.
    GetData()->CloseTask(kCmdSaveFrame);
}

void KxDrawDoc::OnSaveLayout()
{
    KxDrawSheet* sheet = GetSheet(-1);
    // Mirrors OnUpdateSaveLayoutUI, and like the frame command it leaves before a task is started.
    if (!sheet || !sheet->CanSaveAsLayout()) return;
    GetData()->StartTask(kCmdSaveLayout);
    sheet->SaveLayoutParams();
    GetData()->CloseTask(kCmdSaveLayout);
}

// ---- Profile plans -------------------------------------------------------------------------------------------------

void KxDrawDoc::OnProfileImpo()
{
    // Shows the notice only; no task is ended and the drawing is not touched, which also holds for
    // the other profile commands below.
    NotYetImplemented(DrawCommandsModule());
}

void KxDrawDoc::OnProfileExpo()
{
    NotYetImplemented(DrawCommandsModule());
}

void KxDrawDoc::OnProfileDisconnect()
{
    NotYetImplemented(DrawCommandsModule());
}

void KxDrawDoc::OnProfileNew()
{
    NotYetImplemented(DrawCommandsModule());
}

// ---- View settings -------------------------------------------------------------------------------------------------

void KxDrawDoc::OnViewSettings()
{
    // The notice is shown inside the task, so the start and end of the command are still
    // registered with the drawing data under its id.
    GetData()->StartTask(kCmdViewSettings);
    NotYetImplemented(DrawCommandsModule());
    GetData()->CloseTask(kCmdViewSettings);
}

void KxDrawDoc::OnSnapType()
{
    GetData()->StartTask(kCmdSnapType);
    NotYetImplemented(DrawCommandsModule());
    GetData()->CloseTask(kCmdSnapType);
}

void KxDrawDoc::OnViewExact()
{
    KxDrawData* data = GetData();
    // Turns any non-zero state into 0 and 0 into 1. The views are redrawn at once because the
    // setting changes how the plan is shown.
    data->SetExact(data->GetExact(0) ? 0 : 1, 0);
    UpdateAllViews(nullptr, kHintRedraw);
}

void KxDrawDoc::OnLayerDirect()
{
    KxDrawData* data = GetData();
    // Flips the setting without a redraw: it matters when a layer is chosen later, not for what is
    // on the screen now.
    data->SetLayerDirect(data->GetLayerDirect() ? 0 : 1);
}

// ---- Update handlers -----------------------------------------------------------------------------------------------

void KxDrawDoc::OnUpdateHasPlanUI(kxw::CmdUI* ui)
{
    // Shared by save, transfer, save as and delete plan: one sheet in the document is enough to
    // enable them.
    ui->Enable(GetSheetCount() > 0);
}

void KxDrawDoc::OnUpdateRemoveUI(kxw::CmdUI* ui)
{
    ui->Enable(GetSheetCount() > 0);
}

void KxDrawDoc::OnUpdateHasSelectedUI(kxw::CmdUI* ui)
{
    // Depends on the selected sheets, not on the sheet count, so the entry can be disabled while
    // the document has plans.
    ui->Enable(CountSelectedSheets() > 0);
}

void KxDrawDoc::OnUpdateExactUI(kxw::CmdUI* ui)
{
    // Reads the same value OnViewExact flips, so the check mark follows the setting without a copy
    // of its own.
    ui->SetCheck(GetData()->GetExact(0) ? 1 : 0);
}

void KxDrawDoc::OnUpdateDirectUI(kxw::CmdUI* ui)
{
    ui->SetCheck(GetData()->GetLayerDirect() ? 1 : 0);
}

void KxDrawDoc::OnUpdateSceneUI(kxw::CmdUI* ui)
{
    const KxDrawSheet* sheet = GetSheet(-1);
    // The null test comes first, so that no type is read without a current sheet. Sheets of type 4
    // and 5 do not offer the loading of a scene.
    ui->Enable(sheet && sheet->GetType() != 4 && sheet->GetType() != 5);
}

void KxDrawDoc::OnUpdateRemSceneUI(kxw::CmdUI* ui)
{
    const KxDrawSheet* sheet = GetSheet(-1);
    // Disabled without a current sheet as well as for a sheet that has no scene.
    ui->Enable(sheet && sheet->HasScene());
}

void KxDrawDoc::OnUpdateSaveFrameUI(kxw::CmdUI* ui)
{
    const KxDrawSheet* sheet = GetSheet(-1);
    // Keep this in step with the test at the start of OnSaveFrame, or an enabled entry would do
    // nothing when chosen.
    ui->Enable(sheet && sheet->HasFrameLayout());
}

void KxDrawDoc::OnUpdateSaveLayoutUI(kxw::CmdUI* ui)
{
    const KxDrawSheet* sheet = GetSheet(-1);
    // Belongs together with the test in OnSaveLayout in the same way.
    ui->Enable(sheet && sheet->CanSaveAsLayout());
}

// The profile bar belongs to the profile plans, which this build does not have: their commands stay disabled.

void KxDrawDoc::OnUpdateProfOpenUI(kxw::CmdUI* ui)
{
    ui->Enable(false);
    // Import and export also lose their check mark here; the other profile handlers only disable.
    ui->SetCheck(0);
}

void KxDrawDoc::OnUpdateProfNewUI(kxw::CmdUI* ui)
{
    // Bound to six ids in the map, among them transfer, disconnect and new line, so enabling it
    // would enable all six.
    ui->Enable(false);
}

void KxDrawDoc::OnUpdateProfSCSLoadUI(kxw::CmdUI* ui)
{
    ui->Enable(false);
}

void KxDrawDoc::OnUpdateProfSCSSaveUI(kxw::CmdUI* ui)
{
    ui->Enable(false);
}

void KxDrawDoc::OnUpdateProfSelPtUI(kxw::CmdUI* ui)
{
    // Covers appending, rounding and deleting points; editing a point goes through
    // OnUpdateProfPtUI instead.
    ui->Enable(false);
}

void KxDrawDoc::OnUpdateProfPtUI(kxw::CmdUI* ui)
{
    ui->Enable(false);
}

void KxDrawDoc::OnUpdateProfSelUI(kxw::CmdUI* ui)
{
    // Also stands for six ids: cover, cut, line delete, save, intermediate and station delete.
    ui->Enable(false);
}

void KxDrawDoc::OnUpdateProfSelHZUI(kxw::CmdUI* ui)
{
    // Bound to the couple command alone, while rename has the handler after it, so the two can be
    // enabled independently.
    ui->Enable(false);
}

void KxDrawDoc::OnUpdateProfSelHZEllUI(kxw::CmdUI* ui)
{
    ui->Enable(false);
}

void KxDrawDoc::OnUpdateProfEllingUI(kxw::CmdUI* ui)
{
    ui->Enable(false);
}
