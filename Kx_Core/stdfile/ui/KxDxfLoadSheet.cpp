// KxDxfLoadSheet: the pages of the DXF coordinate file's load dialog and their OK check.

#include "stdfile/ui/KxDxfLoadSheet.h"

KxDxfLoadSheet::KxDxfLoadSheet(KxDxfFile& file, KxObjectTypes* types, int attributeCount, kxw::Wnd* parent)
    : KxPropertySheet(parent), m_page1(file, types), m_page3(attributeCount)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
}

KxDxfLoadSheet::~KxDxfLoadSheet() = default;

bool KxDxfLoadSheet::CheckPages()
{
    if (!m_page3.CheckInput()) {
        SetActivePage(&m_page3);
        return false;
    }
    if (!m_page1.ApplyLayers()) {
        SetActivePage(&m_page1);
        return false;
    }
    if (m_page2.IsWindow())
        m_page2.UpdateData(true);
    return true;
}
