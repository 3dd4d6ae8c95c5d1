/*
 * Keeps the open text documents in one owning vector and takes them through loading, registration,
 * window creation and closing. OpenDocument adds a document only after it has loaded, and IndexOf
 * and FindDocument answer from that vector. Closing ends in CloseDocument, which takes the windows
 * down before the document they show; OnCloseCommand is the path that asks about changes first.
 */
#include "TaveroDocTemplate.h"

#include "TaveroDoc.h"
#include "TaveroTexts.h"
#include "framework/KxDocView.h"
#include "platform/KxWnd.h"

#include <algorithm>

TaveroDocTemplate::TaveroDocTemplate() : KxMultiDocTemplate(tavero::kDocString, tavero::Text(tavero::kDocString))
{
}

TaveroDocTemplate::~TaveroDocTemplate()
{
    // Done here, while m_docs and the base class are still intact, since CloseDocument uses both.
    CloseAllDocuments();
}

KxMultiDocTemplate::Confidence TaveroDocTemplate::MatchDocType(const QString& path, int* openIndex) const
{
    if (openIndex)
        *openIndex = -1;
    const int index = IndexOf(FindDocument(path));
    if (index >= 0) {
        if (openIndex)
            *openIndex = index;
        return yesAlreadyOpen;
    }
    return yesAttemptNative;
}

int TaveroDocTemplate::OpenDocumentFile(const QString& path)
{
    return OpenDocument(path) ? 1 : 0;
}

TaveroDoc* TaveroDocTemplate::OpenDocument(const QString& path)
{
    auto owned = std::make_unique<TaveroDoc>();
    TaveroDoc* doc = owned.get();
    doc->SetDocTemplate(this);
    const int made = path.isEmpty() ? doc->OnNewDocument() : doc->OnOpenDocument(path);
    if (!made)
        return nullptr;
    // A document that failed to load is destroyed with owned; from here on the list owns it, so
    // the frame maker below can already look it up.
    m_docs.push_back(std::move(owned));
    if (path.isEmpty()) {
        doc->SetTitle(QStringLiteral("untitled"));
    } else {
        doc->SetPathName(path);
        AddDocument(doc->GetPathName());
    }
    if (m_frameMaker)
        m_frameMaker(*doc);
    return doc;
}

TaveroDoc* TaveroDocTemplate::GetDoc(int index) const
{
    return index >= 0 && index < GetDocCount() ? m_docs[size_t(index)].get() : nullptr;
}

int TaveroDocTemplate::IndexOf(const TaveroDoc* doc) const
{
    for (int i = 0; doc && i < GetDocCount(); ++i)
        if (m_docs[size_t(i)].get() == doc)
            return i;
    return -1;
}

TaveroDoc* TaveroDocTemplate::FindDocument(const QString& name) const
{
    for (const auto& doc : m_docs)
        if (!name.isEmpty() && doc->GetBase().GetDocName() == name)
            return doc.get();
    return nullptr;
}

void TaveroDocTemplate::CloseDocument(TaveroDoc* doc)
{
    const int index = IndexOf(doc);
    if (index < 0)
        return;
    // The windows go first; each view leaves the document as its window goes.
    while (!doc->GetViews().empty()) {
        KxDocView* view = doc->GetViews().front();
        kxw::Wnd* frame = view->GetParentFrame();
        // Detached before its frame goes, so the loop also ends for a view without a frame.
        doc->RemoveView(view);
        if (frame)
            frame->DestroyWindow();
    }
    doc->DeleteContents();
    RemoveDocument(doc->GetPathName());
    // Moved out first and destroyed at the end of the function, when the list no longer holds it.
    std::unique_ptr<TaveroDoc> closing = std::move(m_docs[size_t(index)]);
    m_docs.erase(m_docs.begin() + index);
}

int TaveroDocTemplate::OnCloseCommand(TaveroDoc* doc)
{
    // The list is asked first, so a null or foreign pointer is never dereferenced.
    if (IndexOf(doc) < 0 || !doc->SaveModified())
        return 0;
    CloseDocument(doc);
    return 1;
}

void TaveroDocTemplate::CloseAllDocuments()
{
    while (!m_docs.empty())
        CloseDocument(m_docs.back().get());
}
