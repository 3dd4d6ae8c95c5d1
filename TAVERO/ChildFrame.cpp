/*
 * Builds a document's child window, shows it and takes it down again. Make creates the frame first
 * and then the view inside it, because the view needs the frame as its parent. ActivateFrame picks
 * the show state and gives the view the focus. Closing goes through the document's template, and
 * the destroyed window finally deletes the frame in PostNcDestroy.
 */
#include "ChildFrame.h"

#include "CMainFrame.h"
#include "Tavero.h"
#include "TaveroDoc.h"
#include "TaveroDocTemplate.h"
#include "TaveroView.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace ChildFrameNs
{
constexpr unsigned kChildHelp = 30000;
constexpr int kViewId = 59648; // the first pane of a frame
} // namespace ChildFrameNs
using namespace ChildFrameNs;

ChildFrame::ChildFrame()
{
    kxw::Trace(QStringLiteral("ChildFrm.ChildFrm: Constructor this=%p"), static_cast<const void*>(this));
}

ChildFrame::~ChildFrame()
{
    kxw::Trace(QStringLiteral("ChildFrm.~ChildFrame: Destructor"));
    Tavero* app = Tavero::GetTavero();
    if (app && app->GetMainFrameWnd() && app->GetTextDocCount() <= 2)
        app->GetMainFrameWnd()->ClearCoupling();
}

ChildFrame* ChildFrame::Make(tavero::CMainFrame& mainFrame, TaveroDoc& doc)
{
    auto* frame = new ChildFrame;
    frame->m_pDoc = &doc;
    frame->m_pView = std::make_unique<TaveroView>(doc);
    if (!frame->CreateChild(&mainFrame, nullptr, doc.GetTitle())) {
        // No window exists yet, so PostNcDestroy will not run and the object is deleted by hand.
        delete frame;
        return nullptr;
    }
    auto* child = qobject_cast<QMdiSubWindow*>(frame->GetWidget());
    if (!frame->m_pView->CreateView(frame, kViewId)) {
        // Here the window exists: destroying it leads to PostNcDestroy, which deletes the frame. A
        // delete as well would free it twice.
        frame->DestroyWindow();
        return nullptr;
    }
    child->setWidget(frame->m_pView->GetWnd()->GetWidget());
    // Keeps Qt from deleting the widget by itself on close.
    child->setAttribute(Qt::WA_DeleteOnClose, false);
    const QSize area = mainFrame.GetMdiArea()->size();
    child->resize(area.width() * 2 / 3, area.height() * 2 / 3);
    return frame;
}

int ChildFrame::ChooseShowState(bool firstActivation, bool multiLoad, int docCount, int asked)
{
    // The load flag outranks the document count: a first activation during a multiple load is
    // normal even with one document.
    if (!firstActivation)
        return asked;
    if (multiLoad)
        return kxm::SW_SHOWNORMAL;
    return docCount == 1 ? kxm::SW_SHOWMAXIMIZED : asked;
}

void ChildFrame::ActivateFrame(int showState)
{
    Tavero* app = Tavero::GetTavero();
    tavero::CMainFrame* mainFrame = app ? app->GetMainFrameWnd() : nullptr;
    if (m_bNotActivated)
        SetHelpID(kChildHelp);
    const int state = ChooseShowState(m_bNotActivated, mainFrame && mainFrame->IsMultiLoad(),
                                      app ? app->GetTextDocCount() : 1, showState);
    auto* child = qobject_cast<QMdiSubWindow*>(GetWidget());
    if (child) {
        if (state == kxm::SW_SHOWMAXIMIZED)
            child->showMaximized();
        else if (state == kxm::SW_SHOWNORMAL)
            child->showNormal();
        else
            child->show();
        if (QMdiArea* area = child->mdiArea())
            area->setActiveSubWindow(child);
    }
    if (m_pView)
        m_pView->setFocus();
    m_bNotActivated = false;
}

void ChildFrame::OnClose()
{
    // Without a document or a text template, only the window goes.
    auto* docTemplate = m_pDoc ? dynamic_cast<TaveroDocTemplate*>(m_pDoc->GetDocTemplate()) : nullptr;
    if (!docTemplate) {
        DestroyWindow();
        return;
    }
    // The template destroys this window with its document.
    docTemplate->OnCloseCommand(m_pDoc);
}

void ChildFrame::PostNcDestroy()
{
    // Requires a frame made with new; no member may be touched afterwards.
    delete this;
}

KXW_MAP(ChildFrame, KxMDIChildWnd)
    .on(kxm::WM_CLOSE, &ChildFrame::OnClose);
