// KxDrawCore: redraw requests of the sheet, the task and the element-selection dialog, and the print page mapping.

#include "engine/ui/KxDrawCore.h"

#include "data/KxDrawData.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDC.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"

#include <QCursor>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
/// Hints of RefreshView: the drawing styles were reloaded, the contents changed.
constexpr std::intptr_t kRedrawStylesHint = 3;
constexpr std::intptr_t kRedrawContentsHint = 4;
/// The page maximum of a print dialog that does not know its pages yet.
constexpr int kRedrawUnknownPages = 0xFFFF;

// Cuts toward zero, so the 0.5 that callers add rounds non-negative values to the nearest whole:
// 7.6 becomes 8.1 and gives 8, 7.4 becomes 7.9 and gives 7.
int RedrawWhole(double value)
{
    return static_cast<int>(std::trunc(value));
}
} // namespace

QRect KxDrawCore::PlanRectToClient(const KxRect& rect) const
{
    // Plan y grows upward and client y downward, so the y values of the two mapped corners are
    // crossed to give a top-left and a bottom-right point.
    const QPoint first = PlanToClient(rect.left, rect.bottom, 1);
    const QPoint second = PlanToClient(rect.right, rect.top, 1);
    return QRect(QPoint(first.x(), second.y()), QPoint(second.x(), first.y()));
}

// A null rect stands for the whole client area. Without updateNow the repaint is only queued, and
// Qt may merge several requests into one paint.
void KxDrawCore::InvalidateClient(const QRect* rect, int updateNow)
{
    if (!IsWindow()) return;
    if (rect)
        GetWidget()->update(rect->normalized());
    else
        Invalidate(true);
    if (updateNow) UpdateWindow();
}

// Does nothing while a job prints, which is why OnEndPrinting clears m_bPrinting before it calls
// here. Hints other than styles and contents are dropped, and the styles hint also needs both
// symbols and line types.
void KxDrawCore::RefreshView(std::intptr_t hint, int, const KxRect* rect)
{
    if (m_bPrinting) return;
    kxw::Trace(QStringLiteral("DrawCore.RefreshView: lHint=%1 m_bPrinting=%2").arg(hint).arg(m_bPrinting));
    if (hint == kRedrawStylesHint) {
        KxSymbols* symbols = GetSymbols();
        KxLineTypes* lineTypes = GetLineTypes();
        if (!symbols || !lineTypes) return;
    } else if (hint != kRedrawContentsHint) {
        return;
    }
    m_bEraseBkgnd = 1;
    if (rect) {
        const QRect client = PlanRectToClient(*rect);
        InvalidateClient(&client, 1);
        return;
    }
    InvalidateClient(nullptr, 1);
}

void KxDrawCore::PrepareTaskDraw(int bFull, const KxRect* rect)
{
    if (!m_pTaskDialog) return;
    double x = 0.0;
    double y = 0.0;
    if (m_pTaskDialog->GetHotPlace(&x, &y) == 1) GotoPlanPoint(x, y, 0);
    // Set after GotoPlanPoint, whose scroll can end in RefreshView and turn the flag on; in the
    // other order bFull = 0 would be lost.
    m_bEraseBkgnd = bFull ? 1 : 0;
    InvalidateRequested(rect);
    kxw::Trace(QStringLiteral("DrawCore.PrepareTaskDraw -> Invalidate"));
}

void KxDrawCore::PrepareElementsDraw(int bFull, const KxRect* rect)
{
    if (!m_pSelDialog) return;
    m_bEraseBkgnd = bFull ? 1 : 0;
    InvalidateRequested(rect);
    kxw::Trace(QStringLiteral("DrawCore.PrepareElementsDraw -> Invalidate"));
}

void KxDrawCore::InvalidateRequested(const KxRect* rect)
{
    if (!rect) {
        InvalidateClient(nullptr, 0);
        return;
    }
    const QRect client = PlanRectToClient(*rect);
    InvalidateClient(&client, 0);
}

// Only an element selected on the sheet gets the waiting mark, repainted without erasing the
// background; otherwise the contents are refreshed in full.
void KxDrawCore::MarkSelWaiting(tagDRAWDESC* element)
{
    if (!m_pSheet || !element || !m_pSheet->IsSelectedElement(element)) {
        RefreshView(kRedrawContentsHint, 0, nullptr);
        return;
    }
    m_pSheet->SetSelWaiting(element);
    m_bEraseBkgnd = 0;
    InvalidateClient(nullptr, 0);
}

void KxDrawCore::GotoPlanPoint(double x, double y, int moveCursor)
{
    const QPoint client = PlanToClient(x, y, 0);
    if (m_nZoomCount > 0 && !m_rcClient.contains(client)) {
        const QPoint device = PlanToPixel(x, y, 0);
        const int width = m_rcClient.right() - m_rcClient.left();
        const int height = m_rcClient.bottom() - m_rcClient.top();
        // Centres the point but never scrolls below zero: in a client 800 wide, device x 1000
        // scrolls to 600, while x 300 would give -100 and stays at 0.
        ScrollToPosition(QPoint(std::max(0, device.x() - width / 2), std::max(0, device.y() - height / 2)), 0, 1);
        RefreshView(kRedrawContentsHint, 0, nullptr);
    }
    // The point is mapped again because scrolling may have changed its client position.
    if (moveCursor && IsWindow()) QCursor::setPos(ClientToScreen(PlanToClient(x, y, 0)));
}

// PrintJob calls this twice per page: first without a painter, to set the page state and
// bContinuePrinting, then with the started page's painter, to set its transform as well. A null
// info leaves just the scroll translation for the screen.
void KxDrawCore::OnPrepareDC(kxw::DC* dc, KxPrintInfo* info)
{
    if (m_nPrnOrient != 0)
        if (KxWinApp* app = KxWinApp::Current()) app->SetPrintingOrientation(m_nPrnOrient);
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    if (painter) {
        const QPoint origin = dc->IsPrinting() ? QPoint() : -m_ptScrollPos;
        painter->setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
    }
    if (!info) return;
    // With the page maximum still unknown only page 1 may go on; PrintJob leaves its loop on 0.
    info->bContinuePrinting = info->nMaxPage != kRedrawUnknownPages || info->nCurPage == 1 ? 1 : 0;
    // The pages of the layout (the printer's printable area); without one the device's.
    int pageWidth = painter && painter->device() ? painter->device()->width() : 0;
    int pageHeight = painter && painter->device() ? painter->device()->height() : 0;
    if (!m_sizePrnPage.isEmpty()) {
        pageWidth = m_sizePrnPage.width();
        pageHeight = m_sizePrnPage.height();
    }
    // Orientation 1 is upright and 2 is landscape: for 2, a page of 2480 x 3508 pixels becomes
    // 3508 x 2480, so the grid offsets follow the print's orientation.
    if ((m_nPrnOrient == 1 && pageHeight < pageWidth) || (m_nPrnOrient == 2 && pageWidth < pageHeight))
        std::swap(pageWidth, pageHeight);
    MapPrintPage(dc, info->nCurPage, pageWidth, pageHeight);
}

// Returns the sheet index, or -1 when no page can be mapped. With 3 chosen pages per sheet, page 5
// has index 4, hence sheet 1 and chosen entry 1; if that entry is 4 in a grid of 3 columns, the
// page lies in column 1, row 1.
int KxDrawCore::MapPrintPage(kxw::DC* dc, int currentPage, int pageWidth, int pageHeight)
{
    m_PrnIndex = currentPage - 1;
    // Without chosen pages or columns there is no page to map (and nothing to divide by).
    if (m_nPrnPages <= 0 || m_nPagesX <= 0 || m_PrnIndex < 0) return -1;
    const int sheetIndex = m_PrnIndex / m_nPrnPages;
    const int pageIndex = m_PrnIndex % m_nPrnPages;
    kxw::Trace(QStringLiteral("DrawCore.OnPrepareDC: m_PrnIndex=%1 SheetIdx=%2 PageIdx=%3")
                   .arg(m_PrnIndex)
                   .arg(sheetIndex)
                   .arg(pageIndex));
    kxw::Trace(QStringLiteral("DrawCore.OnPrepareDC: m_xCmToPixelFact=%1").arg(m_xCmToPixelFact, 0, 'f', 3));
    if (pageIndex >= static_cast<int>(m_pPrnPages.size())) return -1;
    const int page = m_pPrnPages[static_cast<std::size_t>(pageIndex)];
    CalcWindowOrg(dc, page % m_nPagesX * pageWidth, page / m_nPagesX * pageHeight);
    return sheetIndex;
}

// Takes the page's pixel offset in the grid and moves the painter's origin back by it. It needs
// the print factors that CalcPrintLayout has set.
void KxDrawCore::CalcWindowOrg(kxw::DC* dc, int x, int y)
{
    const int window = m_nPrnExtent == 1 ? 1 : 0;
    const double width = m_rcClient.right() - m_rcClient.left();
    const double height = m_rcClient.bottom() - m_rcClient.top();
    // For the window extent the plan is centred in the client: 1000 pixels at factor 50 span 20
    // units, so a plan 16 wide starts at -2 and its edge lies 100 pixels in.
    const double planX = window ? (m_dPlanW - width / m_xCmToPixelFact) * 0.5 : m_dPlanLeft;
    const double planY = window ? (height / m_yCmToPixelFact + m_dPlanH) * 0.5 : m_dPlanTop;
    // The sheet's left and top edge at the first page's corner when the view's plan origin lies outside the sheet.
    const QPoint sheetEdge(planX < 0.0 ? RedrawWhole(-planX * m_xCmToPixelFact + 0.5) : 0,
                           planY > m_dPlanH ? RedrawWhole((planY - m_dPlanH) * m_yCmToPixelFact + 0.5) : 0);
    x += sheetEdge.x();
    y += sheetEdge.y();
    // The printed area (the clip of the page) begins there, the margins further in.
    m_ptPrnOrg = window ? QPoint(0, 0)
                        : sheetEdge + QPoint(RedrawWhole(m_xCmToPixelFact * m_dPrnMarginX + 0.5),
                                             RedrawWhole(m_yCmToPixelFact * m_dPrnMarginY + 0.5));
    // The scroll position is in screen pixels, so it goes through the saved screen factor to the
    // print factor: 200 pixels at 40 are 5 units, or 600 pixels at 120. The check also keeps the
    // divisors above zero.
    if (window && m_xSavedCmToPixel > 0.0 && m_ySavedCmToPixel > 0.0) {
        const double ax = m_ptScrollPos.x() / m_xSavedCmToPixel * m_xCmToPixelFact;
        const double ay = m_ptScrollPos.y() / m_ySavedCmToPixel * m_yCmToPixelFact;
        x += RedrawWhole(ax + 0.5);
        y += RedrawWhole(ay + 0.5);
        m_ptPrnOrg = QPoint(RedrawWhole(m_xCmToPixelFact * m_dPrnMarginX + ax + 0.5),
                            RedrawWhole(m_yCmToPixelFact * m_dPrnMarginY + ay + 0.5));
    }
    // This replaces the translation set in OnPrepareDC rather than adding to it; without a painter
    // m_ptPrnOrg is still updated.
    if (QPainter* painter = dc ? dc->GetPainter() : nullptr) painter->setTransform(QTransform::fromTranslate(-x, -y));
    kxw::Trace(QStringLiteral("DrawCore::CalcWindowOrg: xPos %1 yPos %2").arg(x, 8).arg(y, 8));
}

// Opens no dialog: it succeeds only with a sheet and a page count left from an earlier print.
bool KxDrawCore::PreparePrintPreview()
{
    KxPrintInfo info;
    info.bPreview = 1;
    return OnPreparePrinting(&info);
}

// Must run before the layout overwrites the factors, and once per job; a second save would store
// print factors as screen factors.
void KxDrawCore::SaveScreenFactors()
{
    m_xSavedCmToPixel = m_xCmToPixelFact;
    m_ySavedCmToPixel = m_yCmToPixelFact;
    m_bFactorsSaved = 1;
}

// The flag makes this a no-op when no layout was computed. OnEndPrinting calls it before the
// redraw, so the window is painted with its own factors.
void KxDrawCore::RestoreScreenFactors()
{
    if (!m_bFactorsSaved) return;
    m_xCmToPixelFact = m_xSavedCmToPixel;
    m_yCmToPixelFact = m_ySavedCmToPixel;
    m_bFactorsSaved = 0;
}
