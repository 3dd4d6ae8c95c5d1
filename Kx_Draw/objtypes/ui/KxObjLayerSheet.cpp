// KxObjLayerSheet: the three pages of the object types and layers dialog.

#include "objtypes/ui/KxObjLayerSheet.h"

void KxObjLayerSheet::SetDialog(KxObjLayerDialog* dialog)
{
    m_byType.SetDialog(dialog);
    m_byLayer.SetDialog(dialog);
    m_attributes.SetDialog(dialog);
    AddPage(&m_byType);
    AddPage(&m_byLayer);
    AddPage(&m_attributes);
}

void KxObjLayerSheet::TakeOverActivePage()
{
    kxw::PropertyPage* active = GetActivePage();
    if (active == &m_byType)
        m_byType.TakeOver();
    else if (active == &m_byLayer)
        m_byLayer.TakeOver();
}
