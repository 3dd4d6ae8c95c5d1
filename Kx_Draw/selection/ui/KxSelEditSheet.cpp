// KxSelEditSheet: the two pages of the selection property editor.

#include "selection/ui/KxSelEditSheet.h"

KxSelEditSheet::KxSelEditSheet() = default;

void KxSelEditSheet::SetOwner(KxSelEditDialog* owner)
{
    m_manual.SetOwner(owner);
    m_source.SetOwner(owner);
    AddPage(&m_manual);
    AddPage(&m_source);
}

int KxSelEditSheet::GetActivePageNo() const
{
    return GetActivePage() == &m_source ? kSource : kManual;
}

void KxSelEditSheet::SetActivePageNo(int number)
{
    SetActivePage(number == kSource ? 1 : 0);
}
