#pragma once
// TaveroDocTemplate: the text template of the editor (document string 128). It makes, owns and closes the text
// documents in their order; the window of a new document (child frame and view) comes from the frame maker that
// the program installs, so that a document without one has no window (tests, batch work).
//
// UI thread only.

#include "framework/KxMultiDocTemplate.h"

#include <functional>
#include <memory>
#include <vector>

class TaveroDoc;

class TaveroDocTemplate : public KxMultiDocTemplate
{
public:
    using FrameMaker = std::function<void(TaveroDoc& doc)>;

    TaveroDocTemplate();
    ~TaveroDocTemplate() override;

    void SetFrameMaker(FrameMaker maker) { m_frameMaker = std::move(maker); }

    /// Only the text buffers' names count as open documents (see KxDocManagerTV).
    Confidence MatchDocType(const QString& path, int* openIndex) const override;
    int OpenDocumentFile(const QString& path) override;
    /// A new document (empty path: untitled) with its window; null when it could not be made.
    TaveroDoc* OpenDocument(const QString& path);

    int GetDocCount() const { return int(m_docs.size()); }
    TaveroDoc* GetDoc(int index) const;
    int IndexOf(const TaveroDoc* doc) const;
    /// The open document whose text buffer has exactly this name; null when none.
    TaveroDoc* FindDocument(const QString& name) const;

    /// Closes the document without asking (its window first).
    void CloseDocument(TaveroDoc* doc);
    /// The Close command: asks the document first; 1 when it closed.
    int OnCloseCommand(TaveroDoc* doc);
    /// Closes every document without asking.
    void CloseAllDocuments();

private:
    std::vector<std::unique_ptr<TaveroDoc>> m_docs;
    FrameMaker m_frameMaker;
};
