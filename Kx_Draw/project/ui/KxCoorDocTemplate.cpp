// KxCoorDocTemplate: making, finding and closing the project documents.

#include "project/ui/KxCoorDocTemplate.h"

#include "project/ui/KxCoorDoc.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace
{
// Brings two spellings of one file to the same text: on Windows "D:\p\x\..\a.KX" becomes
// "D:/p/a.KX", and a relative path is taken from the current folder. It works on the text alone,
// so the file need not exist and links are not resolved.
QString CoorTemplateCleanPath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}
} // namespace

KxCoorDocTemplate::KxCoorDocTemplate(unsigned resourceId, const QString& docString)
    : KxMultiDocTemplate(resourceId, docString)
{
}

KxCoorDocTemplate::~KxCoorDocTemplate()
{
    // CloseDocument takes the closed document out of m_docs, which is what ends this loop.
    while (!m_docs.empty())
        CloseDocument(m_docs.back().get());
}

KxMultiDocTemplate::Confidence KxCoorDocTemplate::MatchDocType(const QString& path, int* openIndex) const
{
    const KxCoorDoc* open = FindDocument(path);
    if (!open)
        return KxMultiDocTemplate::MatchDocType(path, openIndex);
    if (openIndex)
        *openIndex = IndexOf(open);
    return yesAlreadyOpen;
}

int KxCoorDocTemplate::OpenDocumentFile(const QString& path)
{
    return OpenDocument(path) ? 1 : 0;
}

KxDocument* KxCoorDocTemplate::OpenDocument(const QString& path)
{
    // Cleared first, so that every failure below leaves null.
    m_pLastOpened = nullptr;
    if (QFileInfo(path).suffix().compare(QStringLiteral("KXM"), Qt::CaseInsensitive) == 0) {
        KxDocument* last = m_collectionOpener ? m_collectionOpener(path) : nullptr;
        // Stored after the call, because an opener that opens its projects through this method
        // overwrites the member each time.
        m_pLastOpened = last;
        return last;
    }
    // The document is listed before it loads, since its title check and its search for open
    // projects go through this template. A failed load takes it out again.
    KxCoorDoc* doc = AddNewDoc();
    const int opened = path.isEmpty() ? doc->OnNewDocument() : doc->OnOpenDocument(path);
    if (!opened) {
        RemoveDoc(doc);
        return nullptr;
    }
    // SetTitle counts the name up if another project shows it already; an empty name changes
    // nothing.
    if (path.isEmpty())
        doc->SetTitle(GetDocString(docName), 0);
    // The windows come last, so the views start with a loaded project.
    if (m_frameMaker)
        m_frameMaker(*doc);
    m_pLastOpened = doc;
    return doc;
}

KxCoorDoc* KxCoorDocTemplate::GetDoc(int index) const
{
    return index >= 0 && index < GetDocCount() ? m_docs[std::size_t(index)].get() : nullptr;
}

// Compares addresses without touching the document, so it may be asked about a pointer whose
// document is already destroyed.
int KxCoorDocTemplate::IndexOf(const KxCoorDoc* doc) const
{
    const auto found =
        std::find_if(m_docs.begin(), m_docs.end(), [doc](const std::unique_ptr<KxCoorDoc>& d) { return d.get() == doc; });
    return found == m_docs.end() ? -1 : int(found - m_docs.begin());
}

KxCoorDoc* KxCoorDocTemplate::FindDocument(const QString& path) const
{
    if (path.isEmpty())
        return nullptr;
    const QString clean = CoorTemplateCleanPath(path);
    // Projects without a path are passed over: an unsaved project is never found here.
    for (const auto& doc : m_docs)
        if (!doc->GetPathName().isEmpty() && CoorTemplateCleanPath(doc->GetPathName()) == clean)
            return doc.get();
    return nullptr;
}

void KxCoorDocTemplate::CloseDocument(KxCoorDoc* doc)
{
    if (IndexOf(doc) < 0)
        return;
    // Must come before RemoveDoc: it saves the attributes under the document's path and needs the
    // document alive.
    doc->DeleteContents();
    RemoveDoc(doc);
}

int KxCoorDocTemplate::OnCloseCommand(KxCoorDoc* doc)
{
    // A 0 from SaveModified keeps the document open and unchanged in the list.
    if (IndexOf(doc) < 0 || !doc->SaveModified())
        return 0;
    CloseDocument(doc);
    return 1;
}

KxCoorDoc* KxCoorDocTemplate::AddNewDoc()
{
    m_docs.push_back(std::make_unique<KxCoorDoc>());
    m_docs.back()->SetDocTemplate(this);
    return m_docs.back().get();
}

void KxCoorDocTemplate::RemoveDoc(KxCoorDoc* doc)
{
    const int index = IndexOf(doc);
    if (index < 0)
        return;
    if (m_pLastOpened == doc)
        m_pLastOpened = nullptr;
    // Out of the list first, so that nothing finds the document while it is destroyed.
    std::unique_ptr<KxCoorDoc> owned = std::move(m_docs[std::size_t(index)]);
    // Later documents move down by one, so an index kept from before is no longer valid.
    m_docs.erase(m_docs.begin() + index);
    if (!owned->GetPathName().isEmpty())
        RemoveDocument(owned->GetPathName());
}
