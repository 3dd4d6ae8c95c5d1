// KxDrawDocTemplate: the one drawing document and its plan window.

#include "document/ui/KxDrawDocTemplate.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "document/ui/KxPlanDocument.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxOverFrame.h"

KxDrawDocTemplate::KxDrawDocTemplate(unsigned resourceId, const QString& docString)
    : KxMultiDocTemplate(resourceId, docString)
{}

KxDrawDocTemplate::~KxDrawDocTemplate()
{
    // Closing here, before the members are destroyed, lets the window go while the document it
    // points to still exists.
    CloseDocument();
}

int KxDrawDocTemplate::OpenDocumentFile(const QString& path)
{
    return OpenDocument(path) ? 1 : 0;
}

KxDrawDoc* KxDrawDocTemplate::OpenDocument(const QString& path)
{
    if (m_pDoc) {
        // An empty path skips both the save question and the load, so the call merely brings the
        // window forward. With a path, a refusal or a failed load returns null, yet the document
        // object stays.
        if (!path.isEmpty() && (!m_pDoc->SaveModified() || !m_pDoc->OnOpenDocument(path))) return nullptr;
        if (!path.isEmpty()) AddDocument(path);
        if (KxDrawFrame* frame = CreateFrame()) frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
        return m_pDoc.get();
    }
    m_pDoc = std::make_unique<KxPlanDocument>();
    m_pDoc->SetDocTemplate(this);
    const int opened = path.isEmpty() ? m_pDoc->OnNewDocument() : m_pDoc->OnOpenDocument(path);
    if (!opened) {
        // Dropping the failed document makes the next open start again with a new one.
        m_pDoc.reset();
        return nullptr;
    }
    m_pDoc->SetTitle(QString());
    if (!path.isEmpty()) AddDocument(path);
    CreateFrame();
    return m_pDoc.get();
}

KxDrawFrame* KxDrawDocTemplate::GetFrame() const
{
    return dynamic_cast<KxDrawFrame*>(m_hFrame.get());
}

KxDrawFrame* KxDrawDocTemplate::CreateFrame()
{
    // An existing window is reused, so repeated calls never make a second one.
    if (KxDrawFrame* frame = GetFrame()) return frame;
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    KxOverFrame* mainFrame = app ? app->GetOverFrame() : nullptr;
    if (!m_pDoc || !mainFrame) return nullptr;
    auto frame = std::make_unique<KxDrawFrame>();
    if (!frame->LoadFrame(mainFrame, m_pDoc.get())) {
        kxw::Trace(QStringLiteral("DrawDocTemplate.CreateFrame: no plan window"));
        return nullptr;
    }
    // From here the window deletes the object when it is destroyed.
    frame->SetAutoDelete();
    m_hFrame = frame->GetSafeHwnd();
    // The unique pointer owns the frame until loading has succeeded; after this the window does,
    // and the handle merely finds it.
    return frame.release();
}

void KxDrawDocTemplate::CloseDocument()
{
    // The frame and its views hold plain pointers to the document, so they must go before it.
    if (KxDrawFrame* frame = GetFrame()) frame->DestroyWindow();
    m_hFrame = kxw::Handle();
    if (!m_pDoc) return;
    m_pDoc->DeleteContents();
    // The loop runs over its own list, so removing entries does not disturb it.
    const QStringList paths = GetDocuments();
    for (const QString& path : paths)
        RemoveDocument(path);
    m_pDoc.reset();
}

int KxDrawDocTemplate::OnCloseCommand()
{
    // Returns 0 both when there is no document and when SaveModified refuses.
    if (!m_pDoc || !m_pDoc->SaveModified()) return 0;
    CloseDocument();
    return 1;
}
