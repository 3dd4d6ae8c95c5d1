// KxFocusView: life, pairing, the paint of the simplified sheet and the refresh hints.

#include "engine/ui/KxFocusView.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxPeephole.h"
#include "data/KxDrawData.h"
#include "engine/ui/KxFocusViewInput.h"
#include "engine/ui/KxRightView.h"
#include "framework/KxDocument.h"
#include "framework/ui/KxPersMDIFrame.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbolDC.h"
#include "objects/KxSymbols.h"
#include "platform/KxCmdUI.h"
#include "platform/KxDC.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

// Switches the engine to overview mode and starts without a partner. OnInitialUpdate supplies the
// partner, and until then DrawFocusRect returns without drawing.
KxFocusView::KxFocusView()
{
    m_bOverview = 1;
    m_bScrollBars = 0;
    m_crBackground = 0xFFFFFF;
    m_pPartnerView = nullptr;
    ResetFocusRect();
}

KxFocusView::~KxFocusView() = default;

bool KxFocusView::CreateView(kxw::Wnd* parent, int id)
{
    auto* widget = new QWidget;
    // Tells Qt not to clear the widget before a paint, which avoids flicker. OnDraw covers the
    // client area with the stored picture instead.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    if (!Create(widget, parent, id)) return false;
    AttachInput();
    // Installed after the engine's filter, so it sees the events first.
    m_pFocusInput = new KxFocusViewInput(this, Context());
    widget->installEventFilter(m_pFocusInput);
    return true;
}

void KxFocusView::OnInitialUpdate()
{
    KxDrawView::OnInitialUpdate();
    // The drawing view's pairing looks for an overview, which finds this one: an overview never pairs with itself.
    if (m_pPartnerView == this) m_pPartnerView = nullptr;
    KxDocument* doc = KxDocView::GetDocument();
    if (!doc) return;
    // The first KxRightView in the document's list wins. When there is none, the partner found by
    // the drawing view stays, or null if that was this view.
    for (KxDocView* view : doc->GetViews()) {
        if (auto* plan = dynamic_cast<KxRightView*>(view)) {
            m_pPartnerView = plan;
            return;
        }
    }
}

void KxFocusView::OnUpdate(KxDocView* sender, long hint, void* hintObject)
{
    kxw::Trace(QStringLiteral("DrawView.OnUpdate: pSender=%p lHint=%d"), static_cast<void*>(sender), int(hint));
    // The hint object serves as a flag alone: its presence becomes the argument all, and the
    // pointer goes no further.
    RefreshView(hint, hintObject ? 1 : 0, nullptr);
}

void KxFocusView::RefreshView(std::intptr_t hint, int all, const KxRect* rect)
{
    kxw::Trace(QStringLiteral("DrawView.RefreshView: lHint=%d m_bPrinting=%d"), int(hint), m_bPrinting);
    if (m_bPrinting) return;
    if (hint == kHintContents) {
        KxDrawCore::RefreshView(hint, all, rect);
        // Two null arguments mean that the frame is computed from the plan view and drawn into the
        // stored picture.
        DrawFocusRect(nullptr, nullptr);
    } else if (hint == kHintOverviewOnly) {
        DrawFocusRect(nullptr, nullptr);
    }
}

void KxFocusView::InvalidateClient(const QRect* rect, int updateNow)
{
    // Set before the engine's call, so that a paint run from inside that call already finds the
    // full paint due.
    m_bNeedPicture = 1;
    KxDrawCore::InvalidateClient(rect, updateNow);
}

void KxFocusView::SetSheet(KxDrawSheet* sheet)
{
    // The frame state is dropped before the sheet changes, because the shown rectangle and a drag
    // in progress refer to the old sheet.
    ResetFocusRect();
    KxDrawCore::SetSheet(sheet);
    m_bNeedPicture = 1;
    if (IsWindow()) Invalidate(true);
}

void KxFocusView::ResetFocusRect()
{
    // m_rcShown keeps its old value, and this flag tells the drawing code not to erase it. The
    // emptied extents differ from those of a sheet with content, so the next DrawFocusRect fits
    // the overview again.
    m_bRectReset = 1;
    m_bBands = 0;
    m_bDragFocus = 0;
    m_rcExtents.SetRectEmpty();
}

// ---- Painting ----------------------------------------------------------------------------------------------

QRect KxFocusView::ClientRectUnreduced() const
{
    if (!IsWindow()) return m_rcClient;
    const QRect client = GetClientRect();
    // QRect's two-point constructor takes the right and bottom as included. A client of 200 by 100
    // pixels at the origin gives right() = 200 and bottom() = 100, but width() = 201. Sizes are
    // therefore taken as right minus left, not from width().
    return QRect(client.topLeft(), QPoint(client.left() + client.width(), client.top() + client.height()));
}

void KxFocusView::FitOverview()
{
    m_rcClient = ClientRectUnreduced();
    CalcZoomFactors();
    const QSize client(m_rcClient.right() - m_rcClient.left(), m_rcClient.bottom() - m_rcClient.top());
    // The scroll size equals the client size, so there is nothing to scroll.
    SetScrollSizes(client, QSize(0, 0), QSize(0, 0));
}

// Takes one of three ways: postpones the full paint while the plan view draws, builds a new
// picture when one is due, or goes straight to showing the stored picture. When the conditions for
// a new picture fail, m_bNeedPicture stays set and a later paint makes up for it.
void KxFocusView::OnDraw(kxw::DC* dc)
{
    QPainter* target = dc ? dc->GetPainter() : nullptr;
    if (m_pPartnerView && m_pPartnerView->m_bInDraw) {
        // The plan view paints: it repaints the overview when it has finished.
        m_pPartnerView->m_bUpdatePartner = 1;
        m_bNeedPicture = 1;
    } else if (m_bNeedPicture && target && !dc->IsPrinting() && GetDrawData() && !m_pDrawData->IsOverviewFrozen()) {
        const QRect client = ClientRectUnreduced();
        // At least one pixel each way, because a QImage of zero size is null and cannot be painted
        // on.
        QImage picture(std::max(client.right() - client.left(), 1), std::max(client.bottom() - client.top(), 1),
                       QImage::Format_RGB32);
        // The background is a COLORREF with red in the lowest byte, so the channels are taken out
        // one by one.
        picture.fill(QColor(m_crBackground & 0xFF, (m_crBackground >> 8) & 0xFF, (m_crBackground >> 16) & 0xFF));
        {
            // This scope ends the painter before the picture is assigned to m_imgScreen. Copying a
            // QImage that is still being painted on would force a deep copy.
            QPainter painter(&picture);
            kxw::DC memDC(&painter);
            m_bEraseBkgnd = 1;
            DrawBackground(&memDC);
            // The new picture holds no frame and no bands.
            m_bRectReset = 1;
            m_bBands = 0;
            DrawOverviewSheet(&memDC);
        }
        m_imgScreen = picture;
        m_bNeedPicture = 0;
    }
    if (target && !m_imgScreen.isNull()) target->drawImage(QPoint(0, 0), m_imgScreen);
}

void KxFocusView::DrawOverviewSheet(kxw::DC* dc)
{
    KxDrawSheet* sheet = m_pSheet;
    if (!sheet || !sheet->HasElements(0)) return;
    // Plan size and scales are set before FitOverview, and the pixel factors are read after it, so
    // that the fit works with the values of this sheet.
    sheet->GetSize(&m_dPlanW, &m_dPlanH);
    if (sheet->GetType() == kSheetSitePlan) {
        m_xPlanScale = sheet->GetScale();
        m_yPlanScale = m_xPlanScale;
    } else {
        m_xPlanScale = sheet->GetHzScale();
        m_yPlanScale = sheet->GetVtScale();
    }
    FitOverview();
    KxSymbols* symbols = GetSymbols();
    KxLineTypes* lineTypes = GetLineTypes();
    // A factor this close to zero would collapse the drawing to a point. This is the last early
    // exit: once the shared tables hold the device context, the code runs through to the lines
    // that release it.
    if (m_xCmToPixelFact < 1e-20 || !symbols || !lineTypes) return;

    symbols->SetDC(dc, 0);
    if (KxSymbolDC* symbolDC = symbols->GetSymbolDC()) symbolDC->SelectBrush(0);
    lineTypes->SetDC(dc);
    KxLineTypeDC* lineDC = lineTypes->GetLineTypeDC();
    if (lineDC) lineDC->SelectPen(nullptr, 0, 0, 0.0, 0);
    // Built after the fit and passed unchanged to the elements and the viewports, so that both
    // land on the same pixels.
    const double view[5] = {m_dPlanLeft, m_dPlanTop, m_xCmToPixelFact, m_yCmToPixelFact, m_dFocusRotation};
    for (tagDRAWDESC* e = sheet->GetNextOf(nullptr); e; e = sheet->GetNextOf(e)) {
        switch (e->nType) {
        case kDrawPolyline:
            KxDrawBase::DrawPolyLine(e, lineTypes, view, 0, m_ptScrollPos, nullptr, 0, 0);
            break;
        case kDrawSymbol:
            KxDrawBase::DrawSymbol(e, symbols, view, 0, m_ptScrollPos, nullptr, dc);
            break;
        case kDrawArea:
            KxDrawBase::DrawArea(e, lineTypes, view, m_ptScrollPos, 0, 0, nullptr, nullptr, 0, 0, 0);
            break;
        case kDrawSlope:
            KxDrawBase::DrawSlope(e, lineTypes, view, 0, m_ptScrollPos, nullptr, 0, 0);
            break;
        // Elements of other types are left out of the simplified picture.
        default:
            break;
        }
    }
    // Drawn after the elements, so the viewport outlines lie on top.
    for (std::int64_t i = 0; i < sheet->GetPeepholeCount(); ++i)
        sheet->GetPeephole(i)->Draw(dc, view, 0, m_ptScrollPos, 1, nullptr);

    if (KxWinApp* app = KxWinApp::Current())
        if (auto* frame = dynamic_cast<KxPersMDIFrame*>(app->GetMainFrame())) frame->EndProcess();
    // Pen and brush are reset while the tables still have the device context.
    if (lineDC) {
        lineDC->ResetPen();
        lineDC->ResetBrush();
    }
    if (KxSymbolDC* symbolDC = symbols->GetSymbolDC()) symbolDC->ResetBrush();
    // The device context goes with this paint: the shared tables let go of it.
    lineTypes->SetDC(nullptr);
    symbols->SetDC(nullptr, 0);
    // Comes last, because the frame inverts what lies beneath it. It gets the device context of
    // the new picture, since m_imgScreen still holds the old one at this point.
    DrawFocusRect(nullptr, dc);
}

// ---- Commands ----------------------------------------------------------------------------------------------

void KxFocusView::OnRedraw()
{
    // The overridden InvalidateClient marks the full paint as due, so a redraw needs no more than
    // this call.
    InvalidateClient(nullptr, 0);
}

void KxFocusView::OnUpdateRedraw(kxw::CmdUI* ui)
{
    ui->Enable(m_pSheet && m_pSheet->HasElements(1));
}

KXW_MAP(KxFocusView, kxw::Wnd)
    .onCommand(KxFocusView::kRedrawCommand, &KxFocusView::OnRedraw)
    .onUpdateUI(KxFocusView::kRedrawCommand, &KxFocusView::OnUpdateRedraw);
