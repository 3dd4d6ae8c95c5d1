// KxRightView: the peephole commands, the edit operations and the menu states of the plan view.

#include "engine/ui/KxRightView.h"

#include "data/KxDrawData.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "engine/KxDrawViewTexts.h"
#include "engine/KxWmsTaskLink.h"
#include "engine/ui/KxSheetTasks.h"
#include "engine/ui/KxSheetView.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCmdUI.h"
#include "platform/KxTrace.h"
#include "selection/ui/KxMultiPlanEditTasks.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "sheet/ui/KxProFrameDialog.h"
#include "utilities/KxArrays.h"

#include <QWidget>

namespace
{
/// Questions answered with the first button.
constexpr std::int64_t kRightViewYes = 1;
/// Command marks of the drawing settings.
constexpr unsigned kResetLayersCommand = 34443;
} // namespace

// ---- Peephole commands -----------------------------------------------------------------------------------------

void KxRightView::OnNextPeephole()
{
    KxPeephole* focus = m_pFocusPeephole;
    KxDrawSheet* frame = focus ? FrameSheetOf(focus) : m_pSheet;
    if (!frame) return;
    const std::int64_t count = frame->GetPeepholeCount();
    if (focus) {
        const std::int64_t next = frame->GetPeepholeIndex(focus) + 1;
        EndPeepholeFocus();
        if (next < count) StartPeepholeFocus(frame->GetPeephole(next));
    } else if (count > 0) {
        StartPeepholeFocus(frame->GetPeephole(0));
    } else {
        return;
    }
    RefreshLayers(0);
}

void KxRightView::OnFixPeephole()
{
    KxPeephole* peephole = GetPeephole(0);
    if (!peephole) return;
    KxDialogFeedback feedback;
    const int fixed = peephole->IsFixed();
    if (fixed && !peephole->NotifyGridFlag(feedback)) return;
    if (!peephole->SetFixed(fixed ? 0 : 1, feedback)) return;
    RefreshView(kHintContents, 0, nullptr);
    UpdateScrollSizes();
}

void KxRightView::OnRemovePeephole()
{
    KxPeephole* peephole = GetPeephole(0);
    KxDrawSheet* frame = FrameSheetOf(peephole);
    const int index = PeepholeIndex(peephole);
    if (!GetDrawData() || !frame || index < 0) return;
    EndPeepholeFocus();
    RefreshLayers(0);
    // The undo record holds the peephole from now on; without undo memory it is the caller's.
    KxDrawUndo* undo = frame->GetUndo(1);
    KxPeephole* removed = frame->DeletePeephole(index, frame->GetLastElement(), undo);
    if (removed && !undo) delete removed;
    RefreshView(kHintContents, 0, nullptr);
}

void KxRightView::OnEditPeephole()
{
    EditPeephole();
}

void KxRightView::EditPeephole()
{
    KxPeephole* peephole = GetPeephole(0);
    if (!FrameSheetOf(peephole)) return;
    if (InFrameDesign(peephole)) {
        QueryBox(kxdrawview::kModule, kxdrawview::kPeepholeEditHelp, kxdrawview::kNotePicture, 0,
                 kxdrawview::Text(kxdrawview::kFrameDesignEdit));
        return;
    }
    if (!EndRunningTask()) return;
    if (peephole->IsFixed() && QueryBox(kxdrawview::kModule, kxdrawview::kPeepholeEditHelp, kxdrawview::kNotePicture, 0,
                                        kxdrawview::Text(kxdrawview::kUnfixForEditing)) != kRightViewYes)
        return;
    KxDialogFeedback feedback;
    if (!peephole->NotifyGridFlag(feedback)) return;
    // The peephole editing task belongs to the element-editing family; the view leaves the focus for it.
    EndPeepholeFocus();
    RefreshLayers(1);
    KxSheetTaskCall call;
    call.view = this;
    call.sheet = FrameSheetOf(peephole);
    call.feedback = &TaskFeedback();
    call.viewport = peephole;
    m_pTaskDialog = KxSheetTasks::Start(33081, call);
}

void KxRightView::OnNewPeephole()
{
    if (CanNewPeephole(1)) StartSheetTask(33084);
}

int KxRightView::CanNewPeephole(int ask)
{
    KxDrawDoc* doc = GetDocument();
    if (m_pFocusPeephole || !m_pSheet || !doc || doc->GetSheetCount(-1) < 2) return 0;
    tagDRAWDESC* focus = m_pSheet->GetFocusElement();
    if (!focus || focus->nType != kDrawPolyline || doc->PeepholeAtSheet(m_pSheet)) return 0;
    // A border encloses an area: the drawing reads no viewport back whose border has fewer than three vertices.
    if (KxDrawDesc::VertexCount(focus) < 3) return 0;
    KxPeephole* reference = GetPeephole(0);
    if (!reference || !ask) return 1;
    if (InFrameDesign(reference)) {
        QueryBox(kxdrawview::kModule, kxdrawview::kPeepholeHelp, kxdrawview::kQuestionPicture, 0,
                 kxdrawview::Text(kxdrawview::kFrameDesignNew));
        return 0;
    }
    KxDrawSheet* frame = FrameSheetOf(reference);
    if (frame && frame->GetType() == kSheetPlanFrame) return 1;
    return QueryBox(kxdrawview::kModule, kxdrawview::kPeepholeHelp, kxdrawview::kQuestionPicture, 0,
                    kxdrawview::Text(kxdrawview::kPeepholeNotFrame)) == kRightViewYes
               ? 1
               : 0;
}

void KxRightView::OnResetPeepholeLayers()
{
    KxPeephole* peephole = GetPeephole(0);
    KxDrawSheet* frame = FrameSheetOf(peephole);
    if (!frame) return;
    if (InFrameDesign(peephole)) {
        QueryBox(kxdrawview::kModule, kxdrawview::kPeepholeEditHelp, kxdrawview::kNotePicture, 0,
                 kxdrawview::Text(kxdrawview::kFrameDesignEdit));
        return;
    }
    if (!EndRunningTask()) return;
    const int focused = m_pFocusPeephole == peephole ? 1 : 0;
    EndPeepholeFocus();
    KxDrawData* data = GetDrawData();
    if (data) data->StartTask(kResetLayersCommand);
    KxPeephole* renewed = RenewPeepholeLayers(peephole, frame);
    if (focused && renewed) StartPeepholeFocus(renewed);
    RefreshView(kHintContents, 0, nullptr);
    if (data) data->CloseTask(kResetLayersCommand);
}

KxPeephole* KxRightView::RenewPeepholeLayers(KxPeephole* peephole, KxDrawSheet* frame)
{
    KxLayers* layers = frame->GetLayers();
    if (!layers) return peephole;
    KxUIntArray wanted;
    for (int i = 0; i < layers->GetLayerCount(0); ++i) {
        KxLayer* layer = layers->GetLayer(i, 0);
        wanted.Add(KxPeephole::ComposeLayerDisplay(layer ? layer->GetVisible() : 0, layer ? layer->GetColor() : 0));
    }
    KxUIntArray current;
    peephole->GetLayerDisplay(&current);
    bool differs = current.GetSize() < wanted.GetSize();
    for (std::int64_t i = 0; !differs && i < wanted.GetSize(); ++i)
        differs = current[i] != wanted[i];
    if (!differs) return peephole;

    // The peephole is made anew on its border, in one undo group of the frame sheet.
    const int index = PeepholeIndex(peephole);
    auto* child = dynamic_cast<KxDrawSheet*>(peephole->GetChildSheet());
    const int fixed = peephole->IsFixed();
    const int border = peephole->HasBorder();
    const int grid = peephole->GetGridFlag();
    double x0 = 0.0;
    double y0 = 0.0;
    double sx = 1.0;
    double sy = 1.0;
    double angle = 0.0;
    peephole->GetTransParams(&x0, &y0, &sx, &sy, &angle);
    KxDrawUndo* undo = frame->GetUndo(1);
    if (undo) undo->StartGroup(0, 0);
    const int locked = frame->LockEdit(0);
    frame->ClearSelection();
    KxPeephole* removed = frame->DeletePeephole(index, frame->GetLastElement(), undo);
    if (removed && !undo) delete removed;
    const int added = frame->AddPeephole(child, wanted, border, 1);
    KxPeephole* renewed = added >= 0 ? frame->GetPeephole(added) : nullptr;
    if (renewed) {
        KxFeedback& quiet = KxFeedback::Default();
        renewed->SetTransParams(x0, y0, sx, sy, angle);
        renewed->RememberTrans();
        renewed->SetGridFlag(grid);
        renewed->SetFixed(fixed, quiet);
    }
    frame->LockEdit(locked);
    if (undo) undo->CloseGroup();
    return renewed;
}

// ---- Edit operations ---------------------------------------------------------------------------------------------

void KxRightView::OnEditActiveElement()
{
    OnEditProperties();
}

void KxRightView::OnEditProperties()
{
    if (!m_pSheet) return;
    const std::int64_t selected = m_pSheet->GetSelectedCount(nullptr, 0, 0);
    if (selected == 0) {
        EditPeephole();
        return;
    }
    const std::int64_t unlocked = m_pSheet->GetSelectedCount(nullptr, 1, 0);
    const std::int64_t unlockedNoWms = m_pSheet->GetSelectedCount(nullptr, 1, kDrawWMS);
    KxDrawDoc* doc = GetDocument();
    std::int64_t inDocument = doc ? doc->GetSelectedElementCount(1) : unlocked;
    const std::int64_t wms = doc ? doc->GetSelectedElementTypeCount(kDrawWMS) : 0;
    std::int64_t editable = unlocked;
    tagDRAWDESC* focus = m_pSheet->GetFocusElement();
    if (focus && editable == 0 && m_pSheet->CanEdit(focus, 1, KxFeedback::Default())) {
        editable = 1;
        inDocument = 1;
    }
    if (inDocument == 0 || editable == 0) {
        QueryBox(kxdrawview::kModule, kxdrawview::kLockedHelp, kxdrawview::kLockedPicture, 0,
                 kxdrawview::Text(kxdrawview::kLockedElements));
        return;
    }
    const bool single = selected == 1 && editable == 1 && inDocument == 1;
    if (!single && wms > 0 && unlockedNoWms == 0) {
        QueryBox(kxdrawview::kModule, kxdrawview::kLockedHelp, kxdrawview::kLockedPicture, 0,
                 kxdrawview::Text(kxdrawview::kWmsWithOthers));
        return;
    }
    if (single && focus) {
        EditElement(focus, 0.0, 0.0, 0);
        return;
    }
    ChangeProperties();
}

// ---- Map-service task --------------------------------------------------------------------------------------------

void KxRightView::OnNewWms()
{
    if (!m_pSheet || !EndRunningTask()) return;
    m_pTaskDialog = KxWmsTaskLink::Start(this, m_pSheet, nullptr, KxWmsTaskLink::kNewTaskId);
}

int KxRightView::NewWMSImage(tagDRAWDESC* element)
{
    if (!m_pSheet || !element || !EndRunningTask()) return 0;
    m_pTaskDialog = KxWmsTaskLink::Start(this, m_pSheet, element, KxWmsTaskLink::kEditTaskId);
    return m_pTaskDialog ? 1 : 0;
}

void KxRightView::OnEditDelete()
{
    KxMultiPlanEditTasks::StartDelete(this, TaskFeedback());
}

void KxRightView::OnUndoOverPlans()
{
    KxMultiPlanEditTasks::StartUndo(this, 1, TaskFeedback());
}

void KxRightView::OnRedoOverPlans()
{
    KxMultiPlanEditTasks::StartUndo(this, 0, TaskFeedback());
}

// ---- Sheets --------------------------------------------------------------------------------------------------

void KxRightView::OnPrevSheet()
{
    StepSheet(-1);
}

void KxRightView::OnNextSheet()
{
    StepSheet(1);
}

void KxRightView::StepSheet(int step)
{
    KxSheetView* list = GetSheetList();
    if (!list) return;
    EndRunningTask();
    const bool hadFocus = GetWidget() && GetWidget()->hasFocus();
    if (step < 0)
        list->SelectPrev();
    else
        list->SelectNext();
    if (hadFocus) SetFocus();
}

// ---- Menu states -------------------------------------------------------------------------------------------------

void KxRightView::OnUpdateActiveElement(kxw::CmdUI* ui)
{
    const bool focus = m_pSheet && m_pSheet->GetFocusElement();
    const bool peephole = m_pSheet && m_pSheet->GetSelectedCount(nullptr, 0, 0) == 0 && GetPeephole(0);
    ui->Enable(focus || peephole);
}

void KxRightView::OnUpdateNewFrame(kxw::CmdUI* ui)
{
    KxDrawDoc* doc = GetDocument();
    KxDrawSheet* sheet = doc ? doc->GetSheet(-1) : nullptr;
    ui->Enable(sheet && sheet->GetPeepholeCount() == 0 && sheet->GetType() != kSheetProfilePlan &&
               sheet->GetType() != kSheetCrossSection);
}

void KxRightView::OnUpdateNewPeephole(kxw::CmdUI* ui)
{
    ui->Enable(CanNewPeephole(0) != 0);
}

void KxRightView::OnUpdatePeepholeEdit(kxw::CmdUI* ui)
{
    KxPeephole* peephole = GetPeephole(0);
    ui->Enable(peephole && !InFrameDesign(peephole));
}

void KxRightView::OnUpdateFixPeephole(kxw::CmdUI* ui)
{
    KxPeephole* peephole = GetPeephole(0);
    ui->Enable(peephole != nullptr);
    ui->SetCheck(peephole && peephole->IsFixed() ? 1 : 0);
}

void KxRightView::OnUpdatePeepholeExists(kxw::CmdUI* ui)
{
    kxw::Trace(QStringLiteral("RightView::OnUpdateRotUI() ID=%1").arg(ui->m_nID));
    ui->Enable(GetPeephole(0) != nullptr);
}

void KxRightView::OnUpdatePeepholeScale(kxw::CmdUI* ui)
{
    KxPeephole* peephole = GetPeephole(0);
    ui->Enable(peephole && m_pSheet && peephole->GetChildSheet() == m_pSheet);
}

void KxRightView::OnUpdateSheetCuts(kxw::CmdUI* ui)
{
    KxDrawDoc* doc = GetDocument();
    KxDrawSheet* sheet = doc ? doc->GetSheet(-1) : nullptr;
    ui->Enable(sheet && (sheet->GetType() == kSheetSitePlan || sheet->GetType() == kSheetDrawing));
}

void KxRightView::OnUpdateProfileFrame(kxw::CmdUI* ui)
{
    KxDrawDoc* doc = GetDocument();
    ui->Enable(doc && !KxProFrameDialog::ProfileSheets(*doc).empty());
}

void KxRightView::OnUpdateAngleInPolyline(kxw::CmdUI* ui)
{
    tagDRAWDESC* focus = m_pSheet ? m_pSheet->GetFocusElement() : nullptr;
    ui->Enable(focus && focus->nType == kDrawPolyline && KxDrawDesc::VertexCount(focus) > 2);
}
