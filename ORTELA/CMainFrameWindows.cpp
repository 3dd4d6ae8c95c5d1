// CMainFrame: the switch between the project window and the plan window.

#include "CMainFrame.h"

#include "ORTELA.h"
#include "document/ui/KxDrawFrame.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMessages.h"
#include "project/ui/KxCoorFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace
{
/// Makes the child window the active one of the MDI area (showing it does not).
void MainFrameActivateChild(QMdiArea* area, const kxw::Wnd* frame)
{
    if (auto* window = qobject_cast<QMdiSubWindow*>(frame->GetWidget()))
        area->setActiveSubWindow(window);
}
} // namespace

void CMainFrame::OnProjectWindow()
{
    ORTELA* app = ORTELA::GetOrtela();
    if (!app || KxDrawApp::IsCoorFrame(app->GetActiveFrame()))
        return;
    if (auto* frame = dynamic_cast<KxCoorFrame*>(app->GetCoorFrame())) {
        frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
        MainFrameActivateChild(GetMdiArea(), frame);
        return;
    }
    app->StartCoorView();
}

void CMainFrame::OnPlanWindow()
{
    ORTELA* app = ORTELA::GetOrtela();
    if (!app || KxDrawApp::IsDrawFrame(app->GetActiveFrame()))
        return;
    // Makes the drawing document and its window when either is missing.
    if (KxDrawFrame* frame = app->GetDrawFrame(1)) {
        frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
        MainFrameActivateChild(GetMdiArea(), frame);
    }
}

void CMainFrame::OnSwitchWindow()
{
    ORTELA* app = ORTELA::GetOrtela();
    if (!app || app->GetCoorDocCount() == 0 || !app->GetDrawDoc(0))
        return;
    if (KxDrawApp::IsCoorFrame(app->GetActiveFrame()))
        OnPlanWindow();
    else
        OnProjectWindow();
}

void CMainFrame::OnUpdateProjectWindow(kxw::CmdUI* ui)
{
    ORTELA* app = ORTELA::GetOrtela();
    ui->SetCheck(app && KxDrawApp::IsCoorFrame(app->GetActiveFrame()) ? 1 : 0);
}

void CMainFrame::OnUpdatePlanWindow(kxw::CmdUI* ui)
{
    ORTELA* app = ORTELA::GetOrtela();
    ui->SetCheck(app && KxDrawApp::IsDrawFrame(app->GetActiveFrame()) ? 1 : 0);
}
