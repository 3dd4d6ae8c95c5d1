// KxDXFLoadSheet: the three pages of the DXF import of drawings.

#include "imex/ui/KxDXFLoadSheet.h"

KxDXFLoadSheet::KxDXFLoadSheet()
{
    AddPage(&m_plan);
    AddPage(&m_filter);
    AddPage(&m_symbols);
}

void KxDXFLoadSheet::SetMode(int mode)
{
    m_plan.SetMode(mode);
    m_symbols.SetMode(mode);
}

bool KxDXFLoadSheet::CheckPages()
{
    if (kxw::PropertyPage* active = GetActivePage(); active && !active->OnKillActive()) return false;
    if (!m_plan.CheckInput()) {
        SetActivePage(0);
        return false;
    }
    if (!m_filter.CheckInput()) {
        SetActivePage(1);
        return false;
    }
    if (!m_symbols.CheckInput()) {
        SetActivePage(2);
        return false;
    }
    return true;
}
