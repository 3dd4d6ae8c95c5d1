// KxOverView: the overview pane: the cached project, the main view's rectangle and its dragging.

#include "project/ui/KxOverView.h"

#include "coorbase/KxCoorBase.h"
#include "framework/KxDocument.h"
#include "platform/KxBeep.h"
#include "platform/KxTrace.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxOverViewInput.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace
{
/// The shift along one axis that keeps [lo, hi) on the extent [extLo, extHi): inside a larger extent, covering a
/// smaller one.
int OverViewAxisShift(int lo, int hi, int extLo, int extHi)
{
    // The extent has room for the range, so it is pushed back inside: [90, 120) on [0, 100) gives
    // -20 and lands on [70, 100).
    if (extHi - extLo >= hi - lo) {
        if (lo < extLo) return extLo - lo;
        if (hi > extHi) return extHi - hi;
        return 0;
    }
    // The range is longer than the extent and must leave no gap at either end: [10, 80) on [0, 50)
    // gives -10, and [-40, 40) gives +10.
    if (lo > extLo) return extLo - lo;
    if (hi < extHi) return extHi - hi;
    return 0;
}

bool OverViewIsEmptyOrUnit(const QRect& rect)
{
    return rect.isEmpty() || rect == QRect(0, 0, 1, 1);
}
} // namespace

KxOverView::KxOverView()
{
    m_bOverview = 1;
    m_peerView = nullptr;
    m_bActivated = 0;
    m_bScrollBars = 0;
}

KxOverView::~KxOverView()
{
    // The event filter belongs to this view; Qt drops a destroyed filter object from the widget it
    // was installed on.
    delete m_pOverInput;
}

bool KxOverView::CreateView(kxw::Wnd* parent, int id, KxCoorBase* base)
{
    if (!KxCoorView::CreateView(parent, id, base)) return false;
    // Installed after the view's own filter, so it sees the events first.
    m_pOverInput = new KxOverViewInput(this, nullptr);
    GetWidget()->installEventFilter(m_pOverInput);
    return true;
}

void KxOverView::OnInitialUpdate()
{
    // The first main view of the document becomes the peer. Without one the project picture is
    // still drawn, but no rectangle, and dragging cannot start.
    if (KxDocument* doc = GetDocument()) {
        for (KxDocView* view : doc->GetViews()) {
            if (auto* main = dynamic_cast<KxMainView*>(view)) {
                m_peerView = main;
                break;
            }
        }
    }
    kxw::Trace(QStringLiteral("CoorView.OnInitialUpdate (OverView=%1 m_peerView=%2)")
                   .arg(quintptr(this), 0, 16)
                   .arg(quintptr(m_peerView), 0, 16));
    RefreshView(6, 0, nullptr);
}

int KxOverView::IsRedrawPending() const
{
    return m_pRedrawTimer && m_pRedrawTimer->isActive() ? 1 : 0;
}

void KxOverView::RefreshView(long hint, int, const KxRect*)
{
    if (!m_pBase || m_bPrinting) return;
    kxw::Trace(QStringLiteral("CoorView.RefreshView: lHint=%1").arg(hint));
    if (hint == 4 || hint == 6) {
        // Every edit sends a hint: the whole project is drawn once after the edits have paused.
        if (!m_pRedrawTimer) {
            m_pRedrawTimer = new QTimer(Context());
            m_pRedrawTimer->setSingleShot(true);
            QObject::connect(m_pRedrawTimer, &QTimer::timeout, Context(), [this] { RedrawNow(); });
        }
        // A running timer is not restarted, so a burst of hints leads to one redraw,
        // kRedrawDelayMs after the first of them. The view rectangle does not wait for it.
        if (!m_pRedrawTimer->isActive()) m_pRedrawTimer->start(kRedrawDelayMs);
        DrawViewRect(nullptr);
    } else if (hint == 2) {
        DrawViewRect(nullptr);
    }
}

void KxOverView::RedrawNow()
{
    // Marks the stored picture as stale; a repaint alone would show the old m_bmpCopy again.
    m_bRealInvalid = 1;
    if (GetWidget()) Invalidate(false);
}

int KxOverView::FitToExtent()
{
    KxRect area;
    GetMinMaxBox(&area, 1, 0, 0);
    // The fit is kept while the project's extent and the client size are unchanged, which makes it
    // cheap to call this on every paint and rectangle update.
    if (area.IsEqual(m_rcArea) && HasScale() && m_fitSize == m_rcClient.size()) return 1;
    if (!FitEntireArea(0)) return 0;
    m_fitSize = m_rcClient.size();
    SetScrollSizes();
    ScrollToPosition(QPoint(0, 0), 0);
    // The old rectangle was computed in the old scale, and so was the picture: m_bNewFit forces a
    // new picture even where IsFixed would keep the old one.
    m_bRectReset = 1;
    m_bNewFit = 1;
    return 1;
}

QRect KxOverView::MainViewRect() const
{
    // Callers must have checked m_peerView. The two views differ in scale, so the corners travel
    // from the main view's workspace through UTM into this view's.
    const QRect window = m_peerView->m_rcClient.translated(m_peerView->GetScrollPosition());
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    m_peerView->WorkspaceToUtm(window.topLeft(), &x1, &y1);
    // Adds the full size because QRect::bottomRight() lies one pixel short: a window 800 wide from
    // 0 ends at 800, not 799.
    m_peerView->WorkspaceToUtm(window.topLeft() + QPoint(window.width(), window.height()), &x2, &y2);
    const QPoint topLeft = UtmToWorkspace(x1, y1);
    const QPoint bottomRight = UtmToWorkspace(x2, y2);
    return QRect(topLeft, QSize(std::max(1, bottomRight.x() - topLeft.x()), std::max(1, bottomRight.y() - topLeft.y())));
}

void KxOverView::DrawViewRect(const QRect* rect)
{
    if (!m_peerView || m_peerView->IsPrinting() || !m_pBase) return;
    if (!FitToExtent()) return;
    const QRect shown = rect ? *rect : MainViewRect();
    DrawBands(shown);
    m_bRectReset = 0;
    // OnDraw comes through here too, so a repaint is requested just when the rectangle has
    // changed; otherwise each paint would ask for the next.
    if (shown != m_rcShown && GetWidget()) Invalidate(false);
    m_rcShown = shown;
}

void KxOverView::DrawBands(const QRect& rect)
{
    if (OverViewIsEmptyOrUnit(rect)) return;
    m_rcBands = QRect();
    m_bBands = 0;
    // A rectangle whose longer side exceeds kBandLimit gets no bands.
    if (std::max(rect.width(), rect.height()) > kBandLimit) return;
    m_rcBands = rect;
    m_bBands = 1;
}

int KxOverView::IsInViewRect(const QPoint& point) const
{
    // A small rectangle is widened for the hit test alone, so it can still be grabbed. If
    // kMinHitSize were 10, a width of 4 would grow by 3 on both sides to 10.
    QRect hit = m_rcShown;
    if (hit.width() <= kMinHitSize) {
        const int grow = (kMinHitSize - hit.width()) / 2;
        hit.adjust(-grow, 0, grow, 0);
    }
    if (hit.height() <= kMinHitSize) {
        const int grow = (kMinHitSize - hit.height()) / 2;
        hit.adjust(0, -grow, 0, grow);
    }
    return hit.contains(point) ? 1 : 0;
}

bool KxOverView::NeedsSimplePicture() const
{
    const QSize size(std::max(1, m_rcClient.width()), std::max(1, m_rcClient.height()));
    if (m_bmpCopy.size() != size || m_bNewFit) return true;
    return m_bRealInvalid && !IsFixed();
}

void KxOverView::OnDraw(QPainter& painter, const QRect& invalid)
{
    // A paint nested in the main view's drawing waits: the main view repaints the overview when it has finished.
    if (m_peerView && m_peerView->IsDrawing()) {
        m_peerView->SetOverviewPending(1);
        return;
    }
    if (!m_pBase || m_pBase->IsViewLocked() || !m_pBase->HasToDraw() || !FitToExtent()) {
        DrawBackground(painter, invalid);
        // The picture was not brought up to date, so the next paint that gets past this check has
        // to consider it stale.
        m_bRealInvalid = 1;
        return;
    }
    if (NeedsSimplePicture()) {
        DrawSimple();
        // The old rectangle and bands went with the old picture.
        m_bRectReset = 1;
        m_bBands = 0;
    }
    if (m_bRectReset) DrawViewRect(nullptr);
    painter.drawImage(0, 0, m_bmpCopy);
    if (!m_peerView) return;
    // The overlays invert what lies under them, as the bands and the drag frame always did.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    if (m_bBands) {
        // The colour holds red in its lowest byte: 0xFF8040 would give red 0x40, green 0x80 and
        // blue 0xFF.
        const QColor band(int(kBandColour & 0xFFu), int((kBandColour >> 8) & 0xFFu), int((kBandColour >> 16) & 0xFFu));
        const QRect client = m_rcClient;
        const QRect vertical(m_rcBands.left(), client.top(), m_rcBands.width(), client.height());
        const QRect horizontal(client.left(), m_rcBands.top(), client.width(), m_rcBands.height());
        painter.fillRect(vertical, band);
        // Where the bands cross, the second XOR cancels the first, so the picture inside the view
        // rectangle keeps its own colours.
        painter.fillRect(horizontal, band);
    }
    painter.setPen(QPen(Qt::white, 0));
    painter.setBrush(Qt::NoBrush);
    // The pen adds a pixel to the right and bottom of drawRect, hence the smaller size.
    if (!m_rcShown.isEmpty()) painter.drawRect(m_rcShown.adjusted(0, 0, -1, -1));
    // Drawn over the same place, a second XOR outline would erase the first, so an unmoved drag
    // frame is left out.
    if (m_bDragging && m_rcMoving != m_rcShown) painter.drawRect(m_rcMoving.adjusted(0, 0, -1, -1));
    painter.restore();
}

void KxOverView::OnLButtonDown(unsigned, const QPoint& client)
{
    if (!m_pBase || !m_peerView || m_peerView->IsPrinting() || !IsInViewRect(client)) return;
    kxw::Trace(QStringLiteral("OverView.OnLButtonDown"));
    m_rcMoving = m_rcShown;
    m_ptDrag = client;
    // With the mouse grabbed, moves and the release still arrive when the pointer is outside the
    // pane.
    if (QWidget* widget = GetWidget()) widget->grabMouse();
    m_bDragging = 1;
}

QPoint KxOverView::KeepOnExtent(const QRect& moving) const
{
    const QPoint a = UtmToWorkspace(m_rcArea.left, m_rcArea.top);
    const QPoint b = UtmToWorkspace(m_rcArea.right, m_rcArea.bottom);
    // The converted corners may come in either order on each axis, so they are sorted before use
    // as limits.
    const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
    return QPoint(OverViewAxisShift(moving.left(), moving.left() + moving.width(), left, right),
                  OverViewAxisShift(moving.top(), moving.top() + moving.height(), top, bottom));
}

void KxOverView::OnMouseMove(unsigned, const QPoint& client)
{
    if (!m_bDragging || client == m_ptDrag) return;
    const QPoint move = client - m_ptDrag;
    QRect moving = m_rcMoving.translated(move);
    kxw::Trace(QStringLiteral("OverView.OnMouseMove: ptDrag=%1 %2 point=%3 %4 ptMove=%5 %6")
                   .arg(m_ptDrag.x())
                   .arg(m_ptDrag.y())
                   .arg(client.x())
                   .arg(client.y())
                   .arg(move.x())
                   .arg(move.y()));
    const QPoint correction = KeepOnExtent(moving);
    moving.translate(correction);
    m_rcMoving = moving;
    // Advances by the distance the frame really moved, which keeps the pointer's hold on it. If
    // the pointer goes 30 right and the edge takes back 10, the drag point moves 20, and the frame
    // follows back only after the pointer has returned those 10.
    m_ptDrag += move + correction;
    if (GetWidget()) Invalidate(false);
}

void KxOverView::OnLButtonUp(unsigned, const QPoint&)
{
    if (!m_bDragging) return;
    m_bDragging = 0;
    if (QWidget* widget = GetWidget()) widget->releaseMouse();
    if (!m_peerView) return;
    double x = 0, y = 0;
    // The frame's corner goes through UTM into the main view's workspace, the reverse of the way
    // MainViewRect takes.
    WorkspaceToUtm(m_rcMoving.topLeft(), &x, &y);
    const QPoint target = m_peerView->UtmToWorkspace(x, y);
    kxw::Trace(QStringLiteral("OverView.OnLButtonUp"));
    const QRect moved = m_rcMoving;
    m_peerView->ScrollToPosition(target, 1);
    DrawBands(moved);
    // Set after the scroll, so the dropped position holds even if scrolling has updated m_rcShown
    // in between.
    m_rcShown = moved;
    if (GetWidget()) Invalidate(false);
}

void KxOverView::OnLButtonDblClk(unsigned, const QPoint&)
{
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
}

void KxOverView::OnRButtonDown(unsigned, const QPoint&)
{
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
}

int KxOverView::OnSetCursor(const QPoint& client)
{
    QWidget* widget = GetWidget();
    if (!widget) return 0;
    if (!GetBase())
        widget->unsetCursor();
    else
        widget->setCursor(GetCursorShape(client));
    return 1;
}

Qt::CursorShape KxOverView::GetCursorShape(const QPoint& client) const
{
    // During a drag the shape stays even when the pointer runs ahead of a frame stopped at the
    // edge.
    return m_bDragging || IsInViewRect(client) ? Qt::SizeAllCursor : Qt::ArrowCursor;
}
