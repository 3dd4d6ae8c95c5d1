#pragma once
// KxCompDoc: the document of the file compare's overview window. It holds nothing: what the overview shows comes
// from the running comparison (KxCompView::Setup). Made and closed by the overview template (KxCompDocTemplate);
// its modified flag is only stored, it changes no title.
//
// UI thread only.

#include "framework/KxDocument.h"

class KxCompView;

class KxCompDoc : public KxDocument
{
public:
    KxCompDoc();
    ~KxCompDoc() override;

    /// The overview view among the document's views; null when it has none.
    KxCompView* GetCompView() const;
};
