// KxDrawCore: redraw requests of the sheet, the task and the element-selection dialog, and the print page mapping.

#include "engine/ui/KxDrawCore.h"

void KxDrawCore::RefreshView(std::intptr_t, int, const KxRect*) {}

void KxDrawCore::PrepareTaskDraw(int, const KxRect*) {}

void KxDrawCore::PrepareElementsDraw(int, const KxRect*) {}

void KxDrawCore::MarkSelWaiting(tagDRAWDESC*) {}

QRect KxDrawCore::PlanRectToClient(const KxRect&) const
{
    return {};
}

void KxDrawCore::OnPrepareDC(kxw::DC*, KxPrintInfo*) {}

bool KxDrawCore::OnPreparePrinting(KxPrintInfo*)
{
    return false;
}

bool KxDrawCore::PreparePrintPreview()
{
    return false;
}

void KxDrawCore::SaveScreenFactors() {}

void KxDrawCore::RestoreScreenFactors() {}

void KxDrawCore::CalcWindowOrg(kxw::DC*, int, int) {}
