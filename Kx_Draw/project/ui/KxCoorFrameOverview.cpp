// The overview of the project window: its link to the main view and the command that fixes it.

#include "project/ui/KxCoorFrame.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxCmdUI.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverView.h"

void KxCoorFrame::LinkOverView()
{
    m_pMainView->SetPeerView(m_pOverView.get());
    m_pOverView->SetPeerView(m_pMainView.get());
    m_pOverView->OnInitialUpdate();
}

bool KxCoorFrame::OnFixOverview()
{
    if (!m_pBase) return false;
    const int wasFixed = m_pBase->IsFixedOverview();
    m_pBase->FixOverview(wasFixed ? 0 : 1);
    if (wasFixed) RefreshMainView(4, 1);
    return true;
}

void KxCoorFrame::OnUpdateFixOverview(kxw::CmdUI* ui)
{
    ui->Enable(true);
    ui->SetCheck(m_pBase && m_pBase->IsFixedOverview() ? 1 : 0);
}
