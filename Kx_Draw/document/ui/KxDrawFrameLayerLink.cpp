// KxDrawFrameLayerLink: the layer bar's view of the plan window.

#include "document/ui/KxDrawFrameLayerLink.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "drawing/KxPeephole.h"
#include "engine/ui/KxRightView.h"
#include "sheet/KxDrawSheet.h"

// Answers the layer bar by asking the frame for its document or plan view on each call, so an
// absent document or view gives null, 0 or no update.
KxDrawSheet* KxDrawFrameLayerLink::GetCurrentSheet()
{
    KxDrawDoc* doc = m_frame.GetDrawDoc();
    return doc ? doc->GetSheet(-1) : nullptr;
}

KxDrawSheet* KxDrawFrameLayerLink::GetSelectionSheet()
{
    KxRightView* view = m_frame.GetPlanView();
    KxPeephole* peephole = view ? view->GetPeephole(1) : nullptr;
    // The child sheet of the peephole wins if it is a KxDrawSheet. With no view, no peephole or
    // another child type the current sheet is returned, which is null without a document.
    if (auto* child = peephole ? dynamic_cast<KxDrawSheet*>(peephole->GetChildSheet()) : nullptr) return child;
    return GetCurrentSheet();
}

void KxDrawFrameLayerLink::ActivatePlanView()
{
    m_frame.ActivatePlanView();
}

int KxDrawFrameLayerLink::IsPlanTaskRunning()
{
    KxRightView* view = m_frame.GetPlanView();
    return view && view->IsTaskRunning() ? 1 : 0;
}

void KxDrawFrameLayerLink::UsePlanLayer(KxLayer*) {}

void KxDrawFrameLayerLink::LayersSwitched()
{
    KxDrawDoc* doc = m_frame.GetDrawDoc();
    if (!doc) return;
    doc->UpdateSelection();
    doc->UpdateAllViews(nullptr, 4);
    doc->InvalidateSheetMinMax();
}
