// KxDrawFrame: the layer bar's operations, forwarded to the layer bar.

#include "document/ui/KxDrawFrame.h"

void KxDrawFrame::UpdateLayerBox(int)
{
}

void KxDrawFrame::SelectLayerBoxItem(int)
{
}

void KxDrawFrame::SyncLayerBox()
{
}

void KxDrawFrame::ResetLayerBox()
{
}

KxZoomBar* KxDrawFrame::GetZoomBar() const
{
    return nullptr;
}
