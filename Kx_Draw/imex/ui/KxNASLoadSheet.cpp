// KxNASLoadSheet: the five pages of the NAS import.

#include "imex/ui/KxNASLoadSheet.h"

#include "platform/KxIds.h"
#include "platform/KxMessages.h"

KxNASLoadSheet::KxNASLoadSheet()
{
    AddPage(&m_plan);
    AddPage(&m_points);
    AddPage(&m_lines);
    AddPage(&m_texts);
    AddPage(&m_owners);
    m_points.SetPlanPage(&m_plan);
    m_lines.SetPlanPage(&m_plan);
    m_texts.SetPlanPage(&m_plan);
    m_owners.SetPlanPage(&m_plan);
}

bool KxNASLoadSheet::CheckPages()
{
    if (kxw::PropertyPage* active = GetActivePage(); active && !active->OnKillActive()) return false;
    // One after the other: a page that fails stops the checks, so that only its message shows.
    const int failed = !m_plan.CheckInput()     ? 0
                       : !m_points.CheckInput() ? 1
                       : !m_lines.CheckInput()  ? 2
                       : !m_texts.CheckInput()  ? 3
                                                : -1;
    if (failed < 0) return true;
    SetActivePage(failed);
    return false;
}

bool KxNASLoadSheet::OnInitDialog()
{
    const bool focus = KxPropertySheet::OnInitDialog();
    for (const int id : {int(IDOK), int(IDCANCEL), int(ID_APPLY_NOW), int(IDHELP)})
        if (kxw::Ctrl* button = GetDlgItem(id)) button->ShowWindow(kxm::SW_HIDE);
    return focus;
}
