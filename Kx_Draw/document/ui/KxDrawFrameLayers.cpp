// KxDrawFrame: the layer bar's operations, forwarded to the layer bar.

#include "document/ui/KxDrawFrame.h"

#include "document/ui/KxZoomBar.h"
#include "engine/ui/KxRightView.h"

void KxDrawFrame::UpdateLayerBox(int index)
{
    KxZoomBar* bar = GetZoomBar();
    if (!bar) return;
    if (index < 0) {
        bar->FillLayerBox(0);
        return;
    }
    bar->FillLayerBox(1);
    bar->SelectItem(index);
    if (KxRightView* view = GetPlanView()) view->RefreshLayers(1);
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

KxZoomBar* KxDrawFrame::GetZoomBar() const
{
    return dynamic_cast<KxZoomBar*>(GetToolBar(kLayerBarIndex));
}
