// CMainFrame: the switch between the project window and the plan window.

#include "CMainFrame.h"

#include "ORTELA.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMessages.h"
#include "project/ui/KxCoorFrame.h"

void CMainFrame::OnProjectWindow()
{
    ORTELA* app = ORTELA::GetOrtela();
    if (!app || KxDrawApp::IsCoorFrame(app->GetActiveFrame()))
        return;
    if (auto* frame = dynamic_cast<KxCoorFrame*>(app->GetCoorFrame())) {
        frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
        return;
    }
    app->StartCoorView();
}

void CMainFrame::OnPlanWindow()
{
}

void CMainFrame::OnSwitchWindow()
{
}

void CMainFrame::OnUpdateProjectWindow(kxw::CmdUI* ui)
{
    ORTELA* app = ORTELA::GetOrtela();
    ui->SetCheck(app && KxDrawApp::IsCoorFrame(app->GetActiveFrame()) ? 1 : 0);
}

void CMainFrame::OnUpdatePlanWindow(kxw::CmdUI* ui)
{
    ui->SetCheck(0);
}
