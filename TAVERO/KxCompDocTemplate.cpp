/*
 * Owns the overview documents and ties each to its frame and view. OpenOverview builds the window
 * first and stores the document last; CloseDocument runs the other way, windows first, then the
 * document.
 */
#include "KxCompDocTemplate.h"

#include "KxCompDoc.h"
#include "KxCompFrame.h"
#include "KxCompView.h"
#include "platform/KxWnd.h"

namespace KxCompDocTemplateNs
{
constexpr unsigned kTemplateResource = 128;
} // namespace KxCompDocTemplateNs

KxCompDocTemplate::KxCompDocTemplate() : KxMultiDocTemplate(KxCompDocTemplateNs::kTemplateResource) {}

KxCompDocTemplate::~KxCompDocTemplate()
{
    // Each CloseDocument takes its entry out of m_docs, which is what ends this loop.
    while (!m_docs.empty())
        CloseDocument(m_docs.back().get());
}

KxCompDoc* KxCompDocTemplate::OpenOverview(tavero::CMainFrame& mainFrame)
{
    auto doc = std::make_unique<KxCompDoc>();
    doc->SetDocTemplate(this);
    KxCompFrame* frame = KxCompFrame::Make(mainFrame, *doc);
    if (!frame)
        return nullptr;
    frame->GetView()->OnInitialUpdate();
    m_docs.push_back(std::move(doc));
    return m_docs.back().get();
}

void KxCompDocTemplate::CloseDocument(KxCompDoc* doc)
{
    const int index = IndexOf(doc);
    if (index < 0)
        return;
    // The windows go first; each view leaves the document as its window goes.
    while (!doc->GetViews().empty()) {
        KxDocView* view = doc->GetViews().front();
        kxw::Wnd* frame = view->GetParentFrame();
        // Unlinking the view before its window goes shortens the list even when the view has no
        // frame, so the loop ends.
        doc->RemoveView(view);
        if (frame)
            frame->DestroyWindow();
    }
    // Moved out first, the document is destroyed at the end of the function, when m_docs no longer
    // lists it.
    std::unique_ptr<KxCompDoc> closing = std::move(m_docs[size_t(index)]);
    m_docs.erase(m_docs.begin() + index);
}

int KxCompDocTemplate::IndexOf(const KxCompDoc* doc) const
{
    for (size_t i = 0; i < m_docs.size(); ++i)
        if (m_docs[i].get() == doc)
            return int(i);
    return -1;
}
