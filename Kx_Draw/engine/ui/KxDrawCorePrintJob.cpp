#include "engine/ui/KxDrawCorePrintJob.h"

#include "engine/KxDrawPrintLayout.h"
#include "engine/KxPrintTarget.h"
#include "platform/KxTrace.h"

void KxDrawCorePrintJob::TakeDialogPages()
{
    // The dialog counts a started page only from half a page on; its columns are the first ones of the grid.
    if (m_nPrnDialogColumns <= 0) return;
    std::vector<int> pages;
    for (int page : m_pPrnPages) {
        const int row = page / m_nPrnDialogColumns;
        const int column = page % m_nPrnDialogColumns;
        if (column < m_nPagesX && row < m_nPagesY) pages.push_back(row * m_nPagesX + column);
    }
    m_pPrnPages = pages;
    m_nPrnDialogColumns = 0;
}

QSize KxDrawCorePrintJob::AdaptedPaperMm() const
{
    return KxDrawPrintLayout::AdaptedPaperMm(m_dPrnW, m_dPrnH);
}

int KxDrawCorePrintJob::AdaptPaper(KxPrintTarget& target, int page)
{
    m_PrnIndex = page - 1;
    // A page beyond the chosen sheets has no extent to cut the paper to.
    if (m_nPrnPages <= 0 || m_PrnIndex < 0 || m_PrnIndex / m_nPrnPages >= int(m_arrPrnSheets.size())) return 0;
    const QSize paper = AdaptedPaperMm();
    kxw::Trace(QStringLiteral("DrawCore.DoPrint: paper %1 x %2 mm").arg(paper.width()).arg(paper.height()));
    return target.SetPaperSizeMm(QSizeF(paper)) ? 1 : 0;
}
