/*
 * Passes page starts and ends straight to the referenced document, where a page's end is its
 * EndSheet.
 */
#include "plangen/KxDocPlanPages.h"

#include "document/KxDrawDoc.h"
#include "sheet/KxDrawSheet.h"

KxDrawBase* KxDocPlanPages::StartPage(const QString& title, const QString& layer, KxRect* area, int page)
{
    return m_doc.StartPage(title, layer, area, page);
}

void KxDocPlanPages::EndPage()
{
    m_doc.EndSheet();
}
