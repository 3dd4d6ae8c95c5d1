#pragma once
// KxCompDocTemplate: the application's overview template (document string 128) over KxCompDoc, KxCompFrame and
// KxCompView. It is not registered with the document manager: it is never offered in the open dialogs and its
// documents do not count among the open documents. The file compare opens its overview window through it.
//
// UI thread only.
//
//     KxCompDoc* doc = app->GetCompareTemplate()->OpenOverview(mainFrame);
//     KxCompView* view = doc ? doc->GetCompView() : nullptr;

#include "framework/KxMultiDocTemplate.h"

#include <memory>
#include <vector>

class KxCompDoc;

namespace tavero
{
class CMainFrame;
}

class KxCompDocTemplate : public KxMultiDocTemplate
{
public:
    KxCompDocTemplate();
    ~KxCompDocTemplate() override;

    /// A new overview document with its frame and view in the main frame, the view's initial update done; null
    /// when the window could not be made.
    KxCompDoc* OpenOverview(tavero::CMainFrame& mainFrame);
    /// Closes the document, its window first; a document of another template changes nothing.
    void CloseDocument(KxCompDoc* doc);

    int GetDocCount() const { return int(m_docs.size()); }

private:
    int IndexOf(const KxCompDoc* doc) const;

    std::vector<std::unique_ptr<KxCompDoc>> m_docs;
};
