// KxDrawFrame: the layer bar's operations and what the layer bar needs of the plan window.

#include "document/ui/KxDrawFrame.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxZoomBar.h"
#include "drawing/KxPeephole.h"
#include "engine/ui/KxRightView.h"
#include "sheet/KxDrawSheet.h"

// Passes layer requests on to the zoom bar, the plan view and the document. Each target is looked
// up when needed, and a missing one means no action, null or 0.
KxZoomBar* KxDrawFrame::GetZoomBar() const
{
    return dynamic_cast<KxZoomBar*>(GetToolBar(kLayerBarIndex));
}

void KxDrawFrame::UpdateLayerBox(int index)
{
    KxZoomBar* bar = GetZoomBar();
    if (!bar) return;
    // A negative index fills the box with 0 and stops: nothing is selected and the plan view is
    // not refreshed. Index 0 already takes the other path, which fills with 1, selects the item
    // and then refreshes.
    if (index < 0) {
        bar->FillLayerBox(0);
        return;
    }
    bar->FillLayerBox(1);
    bar->SelectItem(index);
    if (KxRightView* plan = GetPlanView()) plan->RefreshLayers(1);
}

void KxDrawFrame::SelectLayerBoxItem(int index)
{
    if (KxZoomBar* bar = GetZoomBar()) bar->SelectItem(index);
}

void KxDrawFrame::SyncLayerBox()
{
    if (KxZoomBar* bar = GetZoomBar()) bar->SyncWithSelection();
}

void KxDrawFrame::ResetLayerBox()
{
    if (KxZoomBar* bar = GetZoomBar()) bar->ResetSelection();
}

KxDrawSheet* KxDrawFrame::GetCurrentSheet()
{
    // The count is tested first so that GetSheet(-1) is not asked of a document without sheets;
    // GetSelectionSheet falls back on this result and can therefore return null too.
    if (!m_pDoc || m_pDoc->GetSheetCount() == 0) return nullptr;
    return m_pDoc->GetSheet(-1);
}

KxDrawSheet* KxDrawFrame::GetSelectionSheet()
{
    KxRightView* plan = GetPlanView();
    KxPeephole* focus = plan ? plan->GetPeephole(1) : nullptr;
    auto* child = focus ? dynamic_cast<KxDrawSheet*>(focus->GetChildSheet()) : nullptr;
    return child ? child : GetCurrentSheet();
}

int KxDrawFrame::IsPlanTaskRunning()
{
    KxRightView* plan = GetPlanView();
    return plan ? plan->IsTaskRunning() : 0;
}

void KxDrawFrame::UsePlanLayer(KxLayer* layer)
{
    if (KxRightView* plan = GetPlanView()) plan->UseLayer(layer);
}

void KxDrawFrame::LayersSwitched()
{
    if (!m_pDoc) return;
    m_pDoc->UpdateSelection();
    m_pDoc->UpdateAllViews(nullptr, KxDrawDoc::kHintRedraw);
    m_pDoc->InvalidateSheetMinMax();
}
