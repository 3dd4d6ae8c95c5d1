// KxCoorView: printing the plan on a printer context, over page tiles or fitted onto one page.

#include "project/ui/KxCoorView.h"

#include "coorbase/KxCoorBase.h"
#include "engine/KxPrintInfo.h"
#include "platform/KxPrinterDC.h"
#include "platform/KxTrace.h"
#include "project/KxCoorPrintLayout.h"
#include "utilities/KxFeedback.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace
{
/// The screen mapping kept while the view prints.
struct KxCoorViewSavedMapping
{
    // The order of the members must match the brace initialisation in PrintTiles. As all eight are
    // doubles, a swapped pair would compile and restore the wrong values.
    double orgX, orgY, scaleX, scaleY, pixelX, pixelY, devPixelX, devPixelY;
    QPoint scroll;
    QRect client;
};
} // namespace

int KxCoorView::PrintOn(kxw::PrinterDC& dc, int extent, int scaleMode, int align, int adaptPaper, KxFeedback& feedback)
{
    m_nPrintExtent = extent;
    m_nPrintScale = scaleMode;
    m_nPrintAlign = align;
    m_bAdaptPaper = adaptPaper;
    // An empty list stands for all tiles, so a choice left from an earlier set-up does not limit
    // this job.
    m_pPages.clear();
    KxPrintInfo info;
    return PrintPages(dc, info, feedback);
}

int KxCoorView::PrintPages(kxw::PrinterDC& dc, const KxPrintInfo& info, KxFeedback& feedback)
{
    // A second call during printing must not get through: it would save the printer's mapping as
    // the screen's and restore that at the end.
    if (!m_pBase || !HasScale() || m_bPrinting) return 0;
    return PrintTiles(dc, info, feedback);
}

QSizeF KxCoorView::MaxPaperOf(const kxw::PrinterDC& dc)
{
    const QSizeF given = dc.GetMaxPaperMm();
    // A printer that names no largest paper gets a square of kMaxPaperMm, which is the same either
    // way round.
    return given.isEmpty() ? QSizeF(kMaxPaperMm, kMaxPaperMm) : given;
}

int KxCoorView::PrintTiles(kxw::PrinterDC& dc, const KxPrintInfo& info, KxFeedback& feedback)
{
    KxRect area;
    if (!GetMinMaxBox(&area, 1, 0, 0)) return 0;
    // m_dScreenPixel counts pixels per metre. At 4000 this is 40 per centimetre, and a window 1200
    // pixels wide measures 30 cm.
    const double pixelPerCm = m_dScreenPixel / 100.0;

    KxCoorPrintLayout::Input in;
    in.extent = m_nPrintExtent;
    in.scaleMode = m_nPrintScale;
    in.align = m_nPrintAlign;
    in.scale = m_dScaleX;
    in.areaWidth = area.Width();
    in.areaHeight = area.Height();
    in.windowWidthCm = m_rcClient.width() / pixelPerCm;
    in.windowHeightCm = m_rcClient.height() / pixelPerCm;
    in.pageWidthCm = dc.Device()->widthMM() * 0.1;
    in.pageHeightCm = dc.Device()->heightMM() * 0.1;
    KxCoorPrintLayout::Result layout = KxCoorPrintLayout::Compute(in);

    if (m_bAdaptPaper) {
        // The paper may be fed either way round (a plot longer than wide on a roll).
        const QSizeF largest = MaxPaperOf(dc);
        // Filled by the attempt that succeeds; the turned paper is tried only when the upright one
        // is too small.
        QSizeF paper;
        if (!KxCoorPrintLayout::AdaptedPaperMm(layout, largest, &paper) &&
            !KxCoorPrintLayout::AdaptedPaperMm(layout, largest.transposed(), &paper)) {
            feedback.Note(QStringLiteral("CoorView"),
                          QStringLiteral("Das Papier für den Plan (%1 x %2 mm) ist größer als das größte Papier des "
                                         "Druckers (%3 x %4 mm).")
                              .arg(layout.printWidth * layout.scale * 1000.0, 0, 'f', 0)
                              .arg(layout.printHeight * layout.scale * 1000.0, 0, 'f', 0)
                              .arg(largest.width(), 0, 'f', 0)
                              .arg(largest.height(), 0, 'f', 0));
            return 0;
        }
        // The paper is the plot: one page, nothing to align.
        layout.pagesX = layout.pagesY = 1;
        layout.offX = layout.offY = 0.0;
        // Has to happen before the device's size and resolution are read below, since these then
        // describe the new paper.
        dc.Device()->setPageLayout(
            QPageLayout(QPageSize(paper, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    }

    // The job's pages are the chosen tiles (all of them when none was chosen); the page range picks among them.
    const int tileCount = layout.pagesX * layout.pagesY;
    std::vector<int> job;
    for (int tile = 0; tile < tileCount; ++tile)
        if (m_pPages.empty() || std::find(m_pPages.begin(), m_pPages.end(), tile) != m_pPages.end()) job.push_back(tile);
    // Pages count from 1 within the job, not within the whole grid. If tiles 2 and 5 are chosen,
    // page 2 prints tile 5.
    std::vector<int> tiles;
    for (int page : KxCoorPrintLayout::PageSequence(info.nFromPage, info.nToPage, int(job.size())))
        tiles.push_back(job[std::size_t(page - 1)]);
    if (tiles.empty()) return 0;

    // The plan's top left: the extent's, or the screen window's for the visible window.
    double left = area.left, top = area.top;
    // Must run while the screen mapping is still in force, because it converts the window's corner
    // with it.
    if (m_nPrintExtent == KxCoorPrintLayout::kVisibleWindow) ClientToUtm(QPoint(0, 0), &left, &top);

    // From here to the restoring at the end there must be no early return, or the view would keep
    // the printer's mapping; failures leave the loop by break.
    const KxCoorViewSavedMapping saved{m_dOrgX,      m_dOrgY,      m_dScaleX,   m_dScaleY, m_dPixelX,
                                       m_dPixelY,    m_dDevPixelX, m_dDevPixelY, m_ptScroll, m_rcClient};
    m_bPrinting = 1;
    const int pw = dc.GetDeviceCaps(kxw::HORZRES);
    const int ph = dc.GetDeviceCaps(kxw::VERTRES);
    m_dOrgX = left;
    m_dOrgY = top;
    m_dScaleX = m_dScaleY = layout.scale;
    // Device pixels per metre of paper: 2480 pixels over 210 mm give about 11810. Multiplied by a
    // scale of 0.001, that is 11.8 pixels per metre of the plan.
    m_dDevPixelX = pw * 100.0 / (dc.Device()->widthMM() * 0.1);
    m_dDevPixelY = ph * 100.0 / (dc.Device()->heightMM() * 0.1);
    m_dPixelX = m_dDevPixelX * layout.scale;
    m_dPixelY = m_dDevPixelY * layout.scale;
    m_rcClient = QRect(0, 0, pw, ph);
    // The layout's offset in device pixels. Subtracted from the scroll position, it moves the plan
    // right and down on the paper.
    const QPoint offset(ToDevice(m_dPixelX * layout.offX), ToDevice(m_dPixelY * layout.offY));

    int ok = dc.StartDoc(m_pBase->GetName(0)) > 0;
    int printed = 0;
    for (int tile : tiles) {
        if (!ok) break;
        // A stop asked for at the progress drops the whole document.
        if (!feedback.Progress(100.0 * printed / double(tiles.size()))) {
            ok = 0;
            break;
        }
        // Tiles run row by row. With three pages across, tile 4 is column 1 of row 1, so the page
        // shows the plan from one page width and one page height on.
        m_ptScroll = QPoint((tile % layout.pagesX) * pw, (tile / layout.pagesX) * ph) - offset;
        ok = dc.StartPage() > 0;
        if (!ok) break;
        QPainter& painter = *dc.Painter();
        painter.save();
        painter.setClipRect(m_rcClient);
        // Runs with the printer's mapping already set, and before the drawing that uses the
        // factors.
        UpdateSizeFactors();
        const KxRect rect = ClientToUtmRect(m_rcClient);
        // The further passes, -1 and then 1, follow only if the first one succeeded.
        if (Draw(painter, rect, 0, nullptr)) {
            Draw(painter, rect, -1, nullptr);
            Draw(painter, rect, 1, nullptr);
        }
        painter.restore();
        ok = dc.EndPage() > 0;
        // ok is 0 or 1 here, so only completed pages count towards the progress and the trace.
        printed += ok;
    }
    // The document is closed only if every page went through; a failure or a stop aborts it as a
    // whole.
    if (ok)
        ok = dc.EndDoc() > 0;
    else
        dc.AbortDoc();

    m_dOrgX = saved.orgX;
    m_dOrgY = saved.orgY;
    m_dScaleX = saved.scaleX;
    m_dScaleY = saved.scaleY;
    m_dPixelX = saved.pixelX;
    m_dPixelY = saved.pixelY;
    m_dDevPixelX = saved.devPixelX;
    m_dDevPixelY = saved.devPixelY;
    m_ptScroll = saved.scroll;
    m_rcClient = saved.client;
    // Cleared only after the mapping is back, and before the refresh, which is to work on the
    // screen again.
    m_bPrinting = 0;
    kxw::Trace(QStringLiteral("CoorView.PrintTiles: pages=%1 ok=%2").arg(printed).arg(ok));
    RefreshView(4, 1, nullptr);
    return ok;
}
