// KxDXFLoadSheet: the three pages of the DXF import of drawings.

#include "imex/ui/KxDXFLoadSheet.h"

#include "platform/KxIds.h"
#include "platform/KxMessages.h"

KxDXFLoadSheet::KxDXFLoadSheet()
{
    // The order of these calls fixes the indices 0, 1 and 2 that CheckPages hands to
    // SetActivePage, so both must change together.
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
    // Leaving the active page comes before the checks, and if it refuses, no check runs and it
    // stays in front.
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

QSize KxDXFLoadSheet::GetShortfall() const
{
    QSize largest(0, 0);
    for (int i = 0; i < GetPageCount(); ++i)
        if (const kxw::PropertyPage* page = GetPage(i)) largest = largest.expandedTo(page->GetTemplateSize());
    // A largest page of 400 x 300 in a page area of 420 x 280 gives -20 x 20, which the lower
    // bound turns into 0 x 20.
    return (largest - GetPageRect().size()).expandedTo(QSize(0, 0));
}

bool KxDXFLoadSheet::OnInitDialog()
{
    const bool focus = KxPropertySheet::OnInitDialog();
    for (const int id : {int(IDOK), int(IDCANCEL), int(ID_APPLY_NOW), int(IDHELP)})
        if (kxw::Ctrl* button = GetDlgItem(id)) button->ShowWindow(kxm::SW_HIDE);
    return focus;
}
