/*
 * Finds the overview view by its run-time type; the first match among the views wins.
 */
#include "KxCompDoc.h"

#include "KxCompView.h"

KxCompDoc::KxCompDoc() = default;

KxCompDoc::~KxCompDoc() = default;

KxCompView* KxCompDoc::GetCompView() const
{
    for (KxDocView* view : GetViews())
        if (auto* compView = dynamic_cast<KxCompView*>(view))
            return compView;
    return nullptr;
}
