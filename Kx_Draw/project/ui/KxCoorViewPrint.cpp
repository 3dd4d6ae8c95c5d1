// KxCoorView: printing the plan on a printer context, over page tiles or fitted onto one page.

#include "project/ui/KxCoorView.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxPrinterDC.h"
#include "platform/KxTrace.h"
#include "project/KxCoorPrintLayout.h"
#include "utilities/KxFeedback.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace
{
/// The screen mapping kept while the view prints.
struct KxCoorViewSavedMapping
{
    double orgX, orgY, scaleX, scaleY, pixelX, pixelY, devPixelX, devPixelY;
    QPoint scroll;
    QRect client;
};
} // namespace

int KxCoorView::PrintOn(kxw::PrinterDC& dc, int extent, int scaleMode, int align, int adaptPaper, KxFeedback& feedback)
{
    if (!m_pBase || !HasScale() || m_bPrinting) return 0;
    KxRect area;
    if (!GetMinMaxBox(&area, 1, 0, 0)) return 0;
    const double pixelPerCm = m_dScreenPixel / 100.0;

    KxCoorPrintLayout::Input in;
    in.extent = extent;
    in.scaleMode = scaleMode;
    in.align = align;
    in.scale = m_dScaleX;
    in.areaWidth = area.Width();
    in.areaHeight = area.Height();
    in.windowWidthCm = m_rcClient.width() / pixelPerCm;
    in.windowHeightCm = m_rcClient.height() / pixelPerCm;
    in.pageWidthCm = dc.Device()->widthMM() * 0.1;
    in.pageHeightCm = dc.Device()->heightMM() * 0.1;
    KxCoorPrintLayout::Result layout = KxCoorPrintLayout::Compute(in);

    QSizeF paper;
    if (adaptPaper) {
        if (!KxCoorPrintLayout::AdaptedPaperMm(layout, QSizeF(kMaxPaperMm, kMaxPaperMm), &paper)) {
            feedback.Note(QStringLiteral("CoorView"),
                          QStringLiteral("Das Papier für den Plan (%1 x %2 mm) ist größer als das größte Papier des "
                                         "Druckers (%3 x %3 mm).")
                              .arg(layout.printWidth * layout.scale * 1000.0, 0, 'f', 0)
                              .arg(layout.printHeight * layout.scale * 1000.0, 0, 'f', 0)
                              .arg(kMaxPaperMm, 0, 'f', 0));
            return 0;
        }
        // The paper is the plot: one page, nothing to align.
        layout.pagesX = layout.pagesY = 1;
        layout.offX = layout.offY = 0.0;
        dc.Device()->setPageLayout(
            QPageLayout(QPageSize(paper, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    }

    // The plan's top left: the extent's, or the screen window's for the visible window.
    double left = area.left, top = area.top;
    if (extent == KxCoorPrintLayout::kVisibleWindow) ClientToUtm(QPoint(0, 0), &left, &top);

    const KxCoorViewSavedMapping saved{m_dOrgX,      m_dOrgY,      m_dScaleX,   m_dScaleY, m_dPixelX,
                                       m_dPixelY,    m_dDevPixelX, m_dDevPixelY, m_ptScroll, m_rcClient};
    m_bPrinting = 1;
    const int pw = dc.GetDeviceCaps(kxw::HORZRES);
    const int ph = dc.GetDeviceCaps(kxw::VERTRES);
    m_dOrgX = left;
    m_dOrgY = top;
    m_dScaleX = m_dScaleY = layout.scale;
    m_dDevPixelX = pw * 100.0 / (dc.Device()->widthMM() * 0.1);
    m_dDevPixelY = ph * 100.0 / (dc.Device()->heightMM() * 0.1);
    m_dPixelX = m_dDevPixelX * layout.scale;
    m_dPixelY = m_dDevPixelY * layout.scale;
    m_rcClient = QRect(0, 0, pw, ph);
    const QPoint offset(ToDevice(m_dPixelX * layout.offX), ToDevice(m_dPixelY * layout.offY));

    int ok = dc.StartDoc(m_pBase->GetName(0)) > 0;
    for (int tile = 0; ok && tile < layout.pagesX * layout.pagesY; ++tile) {
        m_ptScroll = QPoint((tile % layout.pagesX) * pw, (tile / layout.pagesX) * ph) - offset;
        ok = dc.StartPage() > 0;
        if (!ok) break;
        QPainter& painter = *dc.Painter();
        painter.save();
        painter.setClipRect(m_rcClient);
        UpdateSizeFactors();
        const KxRect rect = ClientToUtmRect(m_rcClient);
        if (Draw(painter, rect, 0, nullptr)) {
            Draw(painter, rect, -1, nullptr);
            Draw(painter, rect, 1, nullptr);
        }
        painter.restore();
        ok = dc.EndPage() > 0;
    }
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
    m_bPrinting = 0;
    kxw::Trace(QStringLiteral("CoorView.PrintOn: pages=%1 ok=%2").arg(layout.pagesX * layout.pagesY).arg(ok));
    RefreshView(4, 1, nullptr);
    return ok;
}
