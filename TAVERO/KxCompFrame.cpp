/*
 * Builds the overview's child window and ties its end to the document's. The close box goes
 * through the template, which destroys this window in turn; OnDestroy then tells the compare mode,
 * and PostNcDestroy frees the object.
 */
#include "KxCompFrame.h"

#include "CMainFrame.h"
#include "KxCompDoc.h"
#include "KxCompDocTemplate.h"
#include "KxCompView.h"
#include "Tavero.h"
#include "TaveroCompareMode.h"
#include "TaveroTexts.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"

#include <QMdiSubWindow>

KxCompFrame::KxCompFrame()
{
    SetHelpID(kHelpId);
}

KxCompFrame* KxCompFrame::Make(tavero::CMainFrame& mainFrame, KxCompDoc& doc)
{
    kxw::Trace(QStringLiteral("CompFrame.PreCreateWindow"));
    auto* frame = new KxCompFrame;
    frame->m_pDoc = &doc;
    frame->m_pView = new KxCompView(frame);
    if (!frame->CreateChild(&mainFrame, frame->m_pView, tavero::Text(kTitle))) {
        delete frame;
        return nullptr;
    }
    doc.AddView(frame->m_pView);
    auto* child = qobject_cast<QMdiSubWindow*>(frame->GetWidget());
    child->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Qt must not delete the widget on close: the frame's life ends through DestroyWindow and
    // PostNcDestroy.
    child->setAttribute(Qt::WA_DeleteOnClose, false);
    child->show();
    return frame;
}

void KxCompFrame::OnClose()
{
    auto* docTemplate = m_pDoc ? dynamic_cast<KxCompDocTemplate*>(m_pDoc->GetDocTemplate()) : nullptr;
    // Without an overview template behind the document nobody else would destroy the window, so
    // the frame does it itself.
    if (!docTemplate) {
        DestroyWindow();
        return;
    }
    // The template destroys this window with its document.
    docTemplate->CloseDocument(m_pDoc);
}

void KxCompFrame::OnDestroy()
{
    Tavero* app = Tavero::GetTavero();
    tavero::TaveroCompareMode* mode = app && app->GetMainFrameWnd() ? app->GetMainFrameWnd()->GetCompareMode() : nullptr;
    if (mode) mode->CloseOverview(false, this);
    KxMDIChildWnd::OnDestroy();
}

void KxCompFrame::PostNcDestroy()
{
    delete this;
}

KXW_MAP(KxCompFrame, KxMDIChildWnd)
    .on(kxm::WM_CLOSE, &KxCompFrame::OnClose);
