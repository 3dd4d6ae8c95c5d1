// KxDrawCore: drawing the sheet pass by pass, the task preview, the snap point, the axes icon and the background.

#include "engine/ui/KxDrawCore.h"

int KxDrawCore::DrawSheet(kxw::DC*, KxDrawSheet*, const KxRect*, const KxRect*)
{
    return 1;
}

int KxDrawCore::DrawContents(KxDrawSheet*, kxw::DC*, const KxRect*, int, const KxRect*)
{
    return 1;
}

void KxDrawCore::DrawBackground(kxw::DC*) {}

void KxDrawCore::DrawSelWaiting(KxDrawSheet*, kxw::DC*, const QRect&, const KxRect*, const QRect&, const KxRect*) {}

void KxDrawCore::DrawSnapPoint(kxw::DC*) {}

void KxDrawCore::DrawUcsIcon(kxw::DC*, double, int) {}

int KxDrawCore::OnEraseBkgnd()
{
    return m_bDrawBackground || m_bEraseBkgnd != 1 ? 0 : 1;
}
