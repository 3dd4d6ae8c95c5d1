/*
 * Passes the sheet's own page members to AddPage by address, in the order of the pages.
 */
#include "tachy/ui/KxZtoPolarSheet.h"

KxZtoPolarSheet::KxZtoPolarSheet(kxw::Wnd* parent)
    : KxPropertySheet(parent)
{
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    AddPage(&m_page4);
    AddPage(&m_page5);
    AddPage(&m_page6);
    AddPage(&m_page7);
}

KxZtoPolarSheet::~KxZtoPolarSheet() = default;
