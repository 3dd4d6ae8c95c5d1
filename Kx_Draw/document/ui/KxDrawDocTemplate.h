#pragma once
// KxDrawDocTemplate: the drawing template (document string 10000). It makes and owns the one drawing document of
// the program and opens drawing files for the document manager: the first open makes the document (a new, empty
// one for an empty path) and its plan window (KxDrawFrame with its three views) in the main frame's MDI area when
// the main window is a KxOverFrame; later opens load into that document and bring its window forward. Without a
// main frame the document has no window (tests, batch work).
//
// UI thread only.

#include "framework/KxMultiDocTemplate.h"
#include "platform/KxHandle.h"

#include <memory>

class KxDrawDoc;
class KxDrawFrame;

class KxDrawDocTemplate : public KxMultiDocTemplate
{
public:
    explicit KxDrawDocTemplate(unsigned resourceId = 10000, const QString& docString = QString());
    ~KxDrawDocTemplate() override;

    /// Opens the file (see the class); 1 when the document exists afterwards and took the file.
    int OpenDocumentFile(const QString& path) override;
    /// The same; the document or null.
    KxDrawDoc* OpenDocument(const QString& path);

    KxDrawDoc* GetDoc() const { return m_pDoc.get(); }
    /// The plan window of the document; null when it has none (or it was closed).
    KxDrawFrame* GetFrame() const;
    /// Makes the plan window of the document when it has none and a main frame exists; the window or null.
    KxDrawFrame* CreateFrame();

    /// Closes the document without asking: its window goes first, then the document.
    void CloseDocument();
    /// The Close command of the plan window: asks the document first (SaveModified); 1 when it closed.
    int OnCloseCommand();

private:
    std::unique_ptr<KxDrawDoc> m_pDoc;
    kxw::Handle m_hFrame; ///< the plan window, found again only while it lives
};
