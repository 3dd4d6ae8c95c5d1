// KxCoorView: state, life, the project and the refresh of a project plan view.

#include "project/ui/KxCoorView.h"

#include "coorbase/KxCoorBase.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorList.h"
#include "project/ui/KxCoorViewInput.h"
#include "project/ui/KxElementsDialog.h"

#include <QWidget>

#include <cmath>

// Sets up a project plan view, ties it to its window and project, and turns changes into redraws.
// CreateView builds the widget, attaches the input filter and hands the project to SetBase; the
// destructor deletes the filter. Changes arrive through OnUpdate and go to RefreshView, which
// passes them to the point list and the peer view. Both RefreshView and OnSize set m_bRealInvalid
// to mark the cached plan as stale.
KxCoorView::KxCoorView()
{
    KxWinApp* app = KxWinApp::Current();
    const double pixelPerCm = app ? app->GetPixelPerCMFactor() : 96.0 / 2.54;
    m_dScreenPixel = 100.0 * pixelPerCm;
    m_dDevPixelX = m_dDevPixelY = m_dScreenPixel;
    const int dpi = app ? app->GetScreenResolution(1) : 96;
    // Three points in pixels, rounded by the added 36: at 96 dpi (288 + 36) / 72 gives 4.
    m_nHitTolerance = (3 * (dpi > 0 ? dpi : 96) + 36) / 72;
}

KxCoorView::~KxCoorView()
{
    kxw::Trace(QStringLiteral("CoorView.Destructor"));
    // The widget may outlive the view with events still posted to it: the deleted filter no longer sees them.
    delete m_pInput;
}

bool KxCoorView::CreateView(kxw::Wnd* parent, int id, KxCoorBase* base)
{
    auto* widget = new QWidget;
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setMouseTracking(true);
    widget->setFocusPolicy(Qt::StrongFocus);
    if (!Create(widget, parent, id)) return false;
    // The filter gets no Qt parent, so the destructor is what deletes it.
    m_pInput = new KxCoorViewInput(this, nullptr);
    widget->installEventFilter(m_pInput);
    SetBase(base);
    return true;
}

void KxCoorView::SetBase(KxCoorBase* base)
{
    const bool first = m_pBase == nullptr;
    m_pBase = base;
    // Only the step from no project to a project resets extent and workspace; exchanging one
    // project for another keeps them.
    if (first) {
        m_dSymbolFactor = 0.0;
        m_rcArea = KxRect();
        SetScrollSizes(QSize(100, 100), QSize(50, 50), QSize(0, 0));
    }
    if (QWidget* widget = GetWidget()) SetClientSize(widget->width(), widget->height());
    kxw::Trace(QStringLiteral("CoorView.Init"));
}

void KxCoorView::GetParameters(double* pixelX, double* orgX, double* pixelY, double* orgY, std::uint32_t* colour)
{
    *pixelX = m_dPixelX;
    *orgX = m_dOrgX;
    *pixelY = m_dPixelY;
    *orgY = m_dOrgY;
    if (colour) *colour = m_pBase ? m_pBase->GetContrast(m_pBase->GetColor(21)) : 0x808000u;
}

int KxCoorView::GetMinMaxBox(KxRect* rect, int grow, int flags, unsigned what)
{
    if (!m_pBase) {
        *rect = KxRect();
        return 0;
    }
    return m_pBase->GetMinMaxBox(rect, grow, flags, what);
}

QPoint KxCoorView::GetScrollBarPos() const
{
    const int scale = m_BarScale > 0 ? m_BarScale : 1;
    // Integer division rounds each coordinate to a multiple of the bar scale: 10 at scale 4 gives
    // 8.
    return QPoint(m_ptScroll.x() / scale * scale, m_ptScroll.y() / scale * scale);
}

void KxCoorView::InvalidatePlan()
{
    m_bRealInvalid = 1;
    if (GetWidget()) Invalidate(false);
}

void KxCoorView::OnUpdate(KxDocView*, long hint, void* hintObject)
{
    kxw::Trace(QStringLiteral("CoorView.OnUpdate: lHint=%1").arg(hint));
    RefreshView(hint, hintObject != nullptr, nullptr);
}

void KxCoorView::RefreshView(long hint, int flag, const KxRect* rect)
{
    // A refresh during printing is dropped, not queued.
    if (m_bPrinting) return;
    kxw::Trace(QStringLiteral("CoorView.RefreshView: lHint=%1").arg(hint));
    if (hint >= 3 && hint <= 6) {
        auto* doc = dynamic_cast<KxCoorDoc*>(GetDocument());
        if (KxCoorList* list = doc ? doc->GetCoorList() : nullptr) list->OnUpdate(this, hint, nullptr);
        RefreshSnappedPoint();
        m_bRealInvalid = 1;
        // With a rectangle given, the workspace layout stays as it is.
        if (!rect) UpdateScroll(0);
        if (GetWidget()) Invalidate(false);
        // Without the flag the peer gets only hint 2, whatever changed here.
        if (m_peerView) m_peerView->RefreshView(flag ? hint : 2, 0, nullptr);
    } else if (hint == 2) {
        if (m_peerView) m_peerView->RefreshView(2, 0, nullptr);
    } else if (hint == 7) {
        ZoomAll(0, 6);
    }
}

void KxCoorView::OnSize(int cx, int cy)
{
    if (!m_rcArea.IsRectEmpty() && m_rcArea.Width() >= 1e-8) {
        if (m_dPixelX < 1e-12) m_dPixelX = 1e-12;
        if (m_dPixelY < 1e-12) m_dPixelY = 1e-12;
        const KxPoint centre = m_rcArea.Center();
        // Keeps the area centred, but never starts right of its left edge. For an area from 0 to
        // 100 and a 400 pixel client, scale 2 gives -50; scale 8 would give 25, so 0 is taken.
        // Since y grows upwards, the next line uses the maximum with the top.
        m_dOrgX = std::min(m_rcArea.left, centre.x - cx * 0.5 / m_dPixelX);
        m_dOrgY = std::max(m_rcArea.top, centre.y + cy * 0.5 / m_dPixelY);
    }
    if (cx < 1 || cy < 1) return;
    SetClientSize(cx, cy);
    SetScrollSizes();
    m_bRealInvalid = 1;
}

int KxCoorView::GetTextLimit() const
{
    KxWinApp* app = KxWinApp::Current();
    const int dpi = app ? app->GetScreenResolution(2) : 96;
    return (25 * (dpi > 0 ? dpi : 96) + 36) / 72;
}
