#pragma once
// KxDocPlanPages: the program's pages (KxPlanPages) on one given drawing document - the legend dialog draws its
// point and object-type legends into the document it was handed, as the terrain model draws into the program's.

#include "api/KxPlanPages.h"

class KxDrawDoc;

class KxDocPlanPages : public KxPlanPages
{
public:
    /// The document is not owned and outlives the pages.
    explicit KxDocPlanPages(KxDrawDoc& doc) : m_doc(doc) {}

    KxDrawBase* StartPage(const QString& title, const QString& layer, KxRect* area, int page) override;
    void EndPage() override;

private:
    KxDrawDoc& m_doc;
};
