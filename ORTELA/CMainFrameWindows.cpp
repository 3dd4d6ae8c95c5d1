// CMainFrame: the switch between the project window and the plan window.

#include "CMainFrame.h"

#include "ORTELA.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMessages.h"
#include "project/ui/KxCoorFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace
{
bool MainFrameIsPlanFrame(const kxw::Wnd* frame)
{
    return dynamic_cast<const KxDrawFrame*>(frame) != nullptr;
}

/// The plan window of the document in the MDI area, or null.
KxDrawFrame* MainFramePlanFrameOf(const QMdiArea* area, const KxDrawDoc* doc)
{
    for (QMdiSubWindow* window : area->subWindowList()) {
        auto* frame = dynamic_cast<KxDrawFrame*>(kxw::Wnd::FromWidget(window));
        if (frame && frame->GetDrawDoc() == doc)
            return frame;
    }
    return nullptr;
}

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
    if (!app || MainFrameIsPlanFrame(app->GetActiveFrame()))
        return;
    KxDrawDoc* doc = app->GetDrawDoc(1);
    if (!doc)
        return;
    KxDrawFrame* frame = MainFramePlanFrameOf(GetMdiArea(), doc);
    if (!frame) {
        // The document lost its window (or the template made none): a new plan window shows it.
        auto made = std::make_unique<KxDrawFrame>();
        made->SetAutoDelete();
        if (!made->LoadFrame(this, doc))
            return;
        frame = made.release();
    }
    frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
    MainFrameActivateChild(GetMdiArea(), frame);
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
    ui->SetCheck(app && MainFrameIsPlanFrame(app->GetActiveFrame()) ? 1 : 0);
}
