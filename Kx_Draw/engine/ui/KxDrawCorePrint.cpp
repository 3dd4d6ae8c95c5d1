// KxDrawCore: the print job of a drawing window - the page loop on a print target with progress and cancel, the
// switch to printer factors and back, the page layout of a sheet and the paper cut to the printed extent.

#include "engine/ui/KxDrawCore.h"

#include "data/KxDrawData.h"
#include "engine/KxDrawPrintLayout.h"
#include "engine/KxPdfPrintTarget.h"
#include "engine/KxPrintTarget.h"
#include "engine/ui/KxPrinterDCTarget.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "platform/KxPrinterDC.h"
#include "platform/KxTrace.h"
#include "plot/ui/KxDrawPrintDialog.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QPainter>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
/// The progress text of a print job.
const QString kDrawCorePrintingText = QStringLiteral("Drucke...");
/// Update hint of a redraw after printing: the contents.
constexpr std::intptr_t kDrawCorePrintRedrawHint = 4;
/// Resolution of a print to a file (dots per inch).
constexpr int kDrawCoreFileDpi = 300;
/// A page range end of this value means "to the last page".
constexpr int kDrawCoreUnknownPage = 0xFFFF;

/// The job gives each sheet the pages of its first sheet. When the first sheet lies on one page at true scale, a
/// further sheet larger than the paper is printed whole on its one page, fitted as the fit option fits it, rather
/// than cut to the part that lies on its first page.
bool DrawCorePrintsWholeOnItsPage(const std::vector<KxDrawSheet*>& sheets, int pagesPerSheet, KxDrawSheet* sheet,
                                  const KxDrawPrintLayout::Input& in, const KxDrawPrintLayout::Result& layout)
{
    if (sheets.size() < 2 || sheet == sheets.front() || pagesPerSheet != 1) return false;
    if (in.extent != KxDrawPrintLayout::kWholePlan || in.scaleMode != KxDrawPrintLayout::kTrueScale) return false;
    if (layout.pagesX * layout.pagesY <= 1) return false;
    KxDrawPrintLayout::Input first = in;
    sheets.front()->GetSize(&first.planWidth, &first.planHeight);
    const KxDrawPrintLayout::Result firstLayout = KxDrawPrintLayout::Compute(first);
    return firstLayout.pagesX * firstLayout.pagesY == 1;
}
} // namespace

bool KxDrawCore::OnPreparePrinting(KxPrintInfo* info)
{
    if (!m_pSheet || !info) return false;
    KxWinApp* app = KxWinApp::Current();
    if (!info->bPreview && app) {
        m_nSavedOrient = app->GetPrintingOrientation();
        m_strSavedPrinter = app->GetPrinterName();
    }
    if (m_pDrawData) m_pDrawData->LoadPrintSettings();
    if (info->nMaxPage < info->nMinPage) info->nMaxPage = info->nMinPage;
    info->nFromPage = info->nMinPage;
    info->nToPage = info->nMaxPage;
    // A preview keeps the choices of the last print (it has no printer of its own to ask).
    if (info->bPreview) return m_nPrnPages > 0;
    if (m_arrPrnSheets.empty()) m_arrPrnSheets.push_back(m_pSheet);
    KxDrawPrintDialog dialog(m_dPlanW, m_dPlanH, m_pSheet->GetHzScale(), m_xZoom, m_yZoom,
                             QSize(m_rcClient.right() - m_rcClient.left(), m_rcClient.bottom() - m_rcClient.top()),
                             info, 1, int(m_arrPrnSheets.size()), this);
    if (dialog.DoModal() != IDOK || dialog.GetPageCount() == 0) return false;
    m_pPrnPages = dialog.GetPageIndices();
    m_nPrnDialogColumns = dialog.GetGrid().columns;
    m_strPrnFile = dialog.GetOutputFile();
    m_sizePrnFileMm = dialog.GetPageSizeMm();
    m_nPrnExtent = dialog.GetExtent();
    m_nPrnScale = dialog.GetScale();
    m_nPrnAlign = dialog.GetAlign();
    m_nPrnOrient = short(dialog.GetOrientation());
    m_bPrnAdaptPaper = dialog.GetAdaptMode();
    m_nPrnPages = int(m_pPrnPages.size());
    return true;
}

int KxDrawCore::CalcPrintLayout(KxDrawSheet* sheet)
{
    if (!sheet || !m_pPrintTarget) return 0;
    sheet->GetSize(&m_dPlanW, &m_dPlanH);
    // A layout of a further sheet keeps the screen factors saved for the first one.
    if (!m_bFactorsSaved) SaveScreenFactors();
    KxDrawPrintLayout::Input in;
    in.extent = m_nPrnExtent;
    in.scaleMode = m_nPrnScale;
    in.orientation = m_nPrnOrient;
    in.align = m_nPrnAlign;
    in.planWidth = m_dPlanW;
    in.planHeight = m_dPlanH;
    in.zoomX = m_xZoom;
    in.zoomY = m_yZoom;
    in.client = QSize(m_rcClient.right() - m_rcClient.left(), m_rcClient.bottom() - m_rcClient.top());
    in.pixelPerCm = m_dPixelPerCm;
    in.pageMm = m_pPrintTarget->PageSizeMm();
    in.pagePixels = m_pPrintTarget->PageSizePixels();
    KxDrawPrintLayout::Result layout = KxDrawPrintLayout::Compute(in);
    if (!m_bPrnAdaptPaper && DrawCorePrintsWholeOnItsPage(m_arrPrnSheets, m_nPrnPages, sheet, in, layout)) {
        in.scaleMode = KxDrawPrintLayout::kFitted;
        layout = KxDrawPrintLayout::Compute(in);
    }
    m_nPagesX = layout.pagesX;
    m_nPagesY = layout.pagesY;
    m_dPrnW = layout.printWidth;
    m_dPrnH = layout.printHeight;
    m_dPrnMarginX = layout.marginX;
    m_dPrnMarginY = layout.marginY;
    m_xCmToPixelFact = layout.cmToPixelX;
    m_yCmToPixelFact = layout.cmToPixelY;
    m_sizePrnPage = layout.pagePixels;
    return 1;
}

void KxDrawCore::OnBeginPrinting(kxw::DC*, KxPrintInfo* info)
{
    m_bPrinting = 1;
    if (KxWinApp* app = KxWinApp::Current(); app && m_nPrnOrient > 0) app->SetPrintingOrientation(m_nPrnOrient);
    if (m_arrPrnSheets.empty() || !CalcPrintLayout(m_arrPrnSheets.front())) {
        m_nPrnPages = 0;
        if (info) info->nMaxPage = 0;
        return;
    }
    TakeDialogPages();
    // Without pages chosen in the print dialog every page of the grid is printed.
    if (m_pPrnPages.empty())
        for (int page = 0; page < m_nPagesX * m_nPagesY; ++page) m_pPrnPages.push_back(page);
    m_nPrnPages = int(m_pPrnPages.size());
    if (info) info->nMaxPage = m_nPrnPages * int(m_arrPrnSheets.size());
}

void KxDrawCore::OnEndPrinting(kxw::DC*, KxPrintInfo*)
{
    if (KxWinApp* app = KxWinApp::Current(); app && m_nSavedOrient > 0) {
        app->SetPrintingOrientation(m_nSavedOrient);
        if (!m_strSavedPrinter.isEmpty()) app->SetPrinterName(m_strSavedPrinter);
    }
    if (m_nSavedOrient > 0) m_nPrnOrient = m_nSavedOrient;
    RestoreScreenFactors();
    m_bPrinting = 0;
    RefreshView(kDrawCorePrintRedrawHint, 1, nullptr);
}

int KxDrawCore::PrintJob(KxPrintTarget& target, KxPrintInfo& info, KxFeedback& feedback)
{
    m_pPrintTarget = &target;
    kxw::DC setup(nullptr);
    OnBeginPrinting(&setup, &info);
    int ok = m_nPrnPages > 0 ? 1 : 0;
    const int total = m_nPrnPages * int(m_arrPrnSheets.size());
    const int minPage = std::max(1, info.nMinPage);
    const int maxPage = std::max(minPage, info.nMaxPage);
    const int first = std::clamp(info.nFromPage, minPage, maxPage);
    const int last = info.nToPage == kDrawCoreUnknownPage ? maxPage : std::clamp(info.nToPage, minPage, maxPage);
    const int step = last >= first ? 1 : -1;
    if (ok && !feedback.Progress(kDrawCorePrintingText)) ok = 0;
    const QString name = m_arrPrnSheets.empty() ? QString() : m_arrPrnSheets.front()->GetName();
    if (ok && target.StartDoc(name) <= 0) ok = 0;
    int printed = 0;
    for (int page = first; ok && page != last + step; page += step) {
        info.nCurPage = page;
        OnPrepareDC(&setup, &info);
        if (m_bPrnAdaptPaper) ok = AdaptPaper(target, page);
        if (!ok || !info.bContinuePrinting) break;
        if (!feedback.Progress(100.0 * printed / std::max(1, total)) || target.StartPage() <= 0) {
            ok = 0;
            break;
        }
        // Each page begins with the painter as the document began: the clip and mapping of the page before are
        // not carried over.
        QPainter* painter = target.Painter();
        if (painter) {
            painter->save();
            // Nothing is drawn beyond the page (a preview shows what a printer would cut off).
            painter->setClipRect(QRect(QPoint(0, 0), target.PageSizePixels()));
        }
        kxw::DC dc(painter);
        OnPrepareDC(&dc, &info);
        OnDraw(&dc);
        if (painter) painter->restore();
        if (target.EndPage() <= 0) ok = 0;
        ++printed;
    }
    const int done = ok && printed > 0 && target.EndDoc() > 0 ? 1 : 0;
    if (!done) target.AbortDoc();
    OnEndPrinting(&setup, &info);
    feedback.EndProgress();
    m_pPrintTarget = nullptr;
    return done;
}

int KxDrawCore::DoPrint()
{
    KxPeephole* focus = m_pFocusPeephole;
    if (focus) EndPeepholeFocus();
    KxDrawSheet* sheet = m_pSheet;
    KxPrintInfo info;
    KxWinApp* app = KxWinApp::Current();
    std::unique_ptr<kxw::PrinterDC> printer;
    m_strPrnFile.clear();
    const bool prepared = OnPreparePrinting(&info);
    KxDialogFeedback feedback;
    if (prepared && !m_strPrnFile.isEmpty()) {
        // Printed to a file: a PDF of the printer's pages.
        const QSizeF page = KxDrawPrintLayout::Oriented(m_sizePrnFileMm.isEmpty() ? QSizeF(210.0, 297.0)
                                                                                  : m_sizePrnFileMm,
                                                        m_nPrnOrient);
        KxPdfPrintTarget target(m_strPrnFile, page, kDrawCoreFileDpi);
        PrintJob(target, info, feedback);
    } else if (prepared && app) {
        app->GetPrinterDC(printer);
        if (printer) {
            KxPrinterDCTarget target(*printer);
            PrintJob(target, info, feedback);
        }
    }
    m_pSheet = sheet;
    if (focus) StartPeepholeFocus(focus);
    return 1;
}
