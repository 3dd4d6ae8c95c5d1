#pragma once
// KxCoorDocTemplate: the project template (document string 10010). It makes, owns and closes the project
// documents in their order and opens files for the document manager: a project file ".KX" or an archive
// ".KXZ" becomes a new document, an empty path a new, empty project, and a collection ".KXM" is handed to the
// collection opener. The windows of a document (frame and views) are made by the frame maker that the program
// installs; without one a document has no window (tests, batch work).
//
// UI thread only.

#include "framework/KxMultiDocTemplate.h"

#include <functional>
#include <memory>
#include <vector>

class KxCoorDoc;
class KxDocument;

class KxCoorDocTemplate : public KxMultiDocTemplate
{
public:
    using FrameMaker = std::function<void(KxCoorDoc& doc)>;
    using CollectionOpener = std::function<KxDocument*(const QString& path)>;

    explicit KxCoorDocTemplate(unsigned resourceId = 10010, const QString& docString = QString());
    ~KxCoorDocTemplate() override;

    void SetFrameMaker(FrameMaker maker) { m_frameMaker = std::move(maker); }
    void SetCollectionOpener(CollectionOpener opener) { m_collectionOpener = std::move(opener); }

    /// A document of this path is open (compared as the files' clean absolute paths): yesAlreadyOpen.
    Confidence MatchDocType(const QString& path, int* openIndex) const override;
    /// Opens the file (see the class); 1 when a document came of it.
    int OpenDocumentFile(const QString& path) override;
    /// Opens the file or, with an empty path, makes a new project; the document or null. A collection
    /// answers the last project it opened.
    KxDocument* OpenDocument(const QString& path);
    /// The document that the last OpenDocumentFile gave (null when it failed).
    KxDocument* GetLastOpened() const { return m_pLastOpened; }

    int GetDocCount() const { return int(m_docs.size()); }
    KxCoorDoc* GetDoc(int index) const;
    /// The position of the document; -1 when it is none of this template's.
    int IndexOf(const KxCoorDoc* doc) const;
    /// The open project whose path names the file; null when none.
    KxCoorDoc* FindDocument(const QString& path) const;

    /// Closes the document without asking: emptied, removed and destroyed (its backups go with it).
    void CloseDocument(KxCoorDoc* doc);
    /// The Close command: asks the document first (SaveModified); 1 when it closed.
    int OnCloseCommand(KxCoorDoc* doc);

private:
    KxCoorDoc* AddNewDoc();
    void RemoveDoc(KxCoorDoc* doc);

    std::vector<std::unique_ptr<KxCoorDoc>> m_docs;
    FrameMaker m_frameMaker;
    CollectionOpener m_collectionOpener;
    KxDocument* m_pLastOpened = nullptr;
};
