// KxCoorView: fitting, zooming, scrolling and panning of a project plan view.

#include "project/ui/KxCoorView.h"

#include "app/KxCoreServices.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawBase.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCursor.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"
#include "project/KxCoorViewPick.h"
#include "project/KxCoorViewTexts.h"
#include "api/KxDatum.h"

#include <QCursor>
#include <QWidget>

#include <cmath>

// Keeps the view's scale and scroll position in step with the plan's extent and with the user's
// mouse. Zooming and fitting change the scale, SetScrollSizes then lays out the workspace for it,
// and ScrollToPosition moves the window within that workspace. The mouse handlers share a few
// modes: panning with the middle button, dragging a zoom rectangle, and otherwise selecting,
// snapping and feeding the running task. The text methods turn the same mapping into the scale and
// position shown to the user.
int KxCoorView::FitEntireArea(int flags)
{
    if (m_rcClient.width() < 1 || m_rcClient.height() < 1) return 0;
    KxRect area;
    KxRect points;
    if (!GetMinMaxBox(&area, 1, flags, 0)) return 0;
    // The result is not checked, as the points' box only supplements the area, without which the
    // method has already returned.
    GetMinMaxBox(&points, 1, flags, 1);
    const long long count = m_pBase ? m_pBase->GetPointCount() : 0;
    const double symbol = m_pBase ? m_pBase->GetAveSymbolSize() : 0.0;
    if (!Fit(area, points, count, symbol)) return 0;
    m_bRealInvalid = 1;
    return 1;
}

// The order matters: the fit sets the scale, the scroll sizes are laid out from it, and only then
// can the window go to the workspace's origin.
void KxCoorView::ZoomAll(int flags, long hint)
{
    FitEntireArea(flags);
    SetScrollSizes();
    ScrollToPosition(QPoint(0, 0), 0);
    RefreshView(hint, 1, nullptr);
}

void KxCoorView::ZoomIn()
{
    if (m_bScrollBars) SetZooming(!m_bZooming);
}

void KxCoorView::SetZooming(int zooming)
{
    m_bZooming = zooming;
    // Leaving the mode also drops a half-drawn rectangle. m_ptZoom is kept, and OnLButtonUp relies
    // on that.
    if (!zooming) {
        m_bZoomDragging = 0;
        m_rcZoom = QRect();
    }
}

void KxCoorView::SetScrollSizes()
{
    if (!m_pBase || std::fabs(m_dPixelX) < 1e-10 || std::fabs(m_dPixelY) < 1e-10) return;
    KxRect area;
    GetMinMaxBox(&area, 1, 0, 0);
    if (!LayoutWorkspace(area)) return;
    kxw::Trace(QStringLiteral("CoorView.SetScrollSizes: m_BarScale=%1").arg(m_BarScale));
    // The new workspace may be smaller than the old one, so the old position is brought back into
    // range.
    m_ptScroll = ClampScroll(m_ptScroll);
    // The first successful layout refreshes the view once; later calls leave that to their
    // callers.
    if (!m_bSizesSet) {
        m_bSizesSet = 1;
        RefreshView(4, 0, nullptr);
    }
}

void KxCoorView::ScrollToPosition(const QPoint& position, int scrollWindow)
{
    // PrintTiles sets m_ptScroll itself for each page, and a scroll in between would shift the
    // printed tile.
    if (m_bPrinting) return;
    kxw::Trace(QStringLiteral("KxCoorView.ScrollToPosition(): Point x= %1 y=%2").arg(position.x()).arg(position.y()));
    ScrollTo(position);
    // Takes the position actually reached, not the one asked for.
    m_ptTrack = m_ptScroll;
    if (scrollWindow && GetWidget()) Invalidate(false);
}

void KxCoorView::UpdateScroll(int atCursor)
{
    // The point that is to stay in place: the window's centre, or the mouse cursor on request.
    QPoint fixed(m_rcClient.width() / 2, m_rcClient.height() / 2);
    if (atCursor && GetWidget()) fixed = GetWidget()->mapFromGlobal(QCursor::pos());
    KxRect area;
    if (!GetMinMaxBox(&area, 1, 0, 0)) return;
    Recenter(fixed, area);
}

void KxCoorView::EnsureVisible(double x, double y, int moveCursor)
{
    const QPoint client = UtmToClient(x, y);
    if (!m_rcClient.contains(client)) {
        const QPoint workspace = UtmToWorkspace(x, y);
        // Centres the point but never asks for a negative position: in a window 800 wide, a point
        // at workspace x 300 gives -100 and so 0.
        ScrollToPosition(QPoint(std::max(0, workspace.x() - m_rcClient.width() / 2),
                                std::max(0, workspace.y() - m_rcClient.height() / 2)),
                         1);
        RefreshView(4, 0, nullptr);
    }
    // The client position is worked out again because the scroll above may have moved the point.
    if (moveCursor && GetWidget()) QCursor::setPos(GetWidget()->mapToGlobal(UtmToClient(x, y)));
}

QString KxCoorView::GetScaleText() const
{
    if (!HasScale()) return QString();
    // Screen pixels per plan metre over screen pixels per real metre: 4 over 4000 gives 0.001, a
    // plan at 1:1000.
    return kxcoorview::ScaleText(KxDrawBase::FormatScale(m_dPixelX / m_dScreenPixel, 1));
}

QString KxCoorView::GetPositionText(const QPoint& client) const
{
    if (!HasScale() || client.x() < 0 || client.y() < 0 || client.x() > m_rcClient.width() ||
        client.y() > m_rcClient.height())
        return QString();
    double x = 0.0, y = 0.0, x1 = 0.0, y1 = 0.0;
    ClientToUtm(client, &x, &y);
    ClientToUtm(client + QPoint(1, 1), &x1, &y1);
    // The plan distance across one pixel's diagonal, which decides how many decimals make sense.
    // At 4 pixels per metre it is about 0.35 m.
    const double pixel = std::hypot(x1 - x, y1 - y);
    const KxDatum* datum = m_pBase ? m_pBase->GetDatumPtr() : nullptr;
    // An invalid datum counts as none, which rules out both the geographic text and the suffix.
    if (datum && !datum->IsValid(1)) datum = nullptr;
    QString text = datum && m_pBase->GetShowLL() == 1 ? GeoPositionText(*datum, x, y, pixel) : QString();
    // Also reached when the geographic conversion fails, so that the plain coordinates appear
    // instead.
    if (text.isEmpty()) {
        KxCoreServices& services = KxCoreServices::Get();
        text = kxcoorview::PositionText(x, y,
                                        kxcoorview::PositionDecimals(pixel, services.GetPrecision(), services.GetDecimals(0)));
    }
    if (!datum) return text;
    // The reference system's transverse Mercator grids name their central meridian in degrees and minutes.
    return text + kxcoorview::DatumSuffix(datum->GetInfo(3), KxHexEdit::FormatAngle(datum->GetCentralMeridian(), 2, 2, 1));
}

void KxCoorView::OnUpdatePositionUI(kxw::CmdUI* ui)
{
    if (!ui || !HasScale() || !IsWindow()) return;
    ui->SetText(GetPositionText(ScreenToClient(kxw::Cursor::GetCursorPos())));
}

void KxCoorView::OnUpdateScaleUI(kxw::CmdUI* ui)
{
    if (ui && HasScale()) ui->SetText(GetScaleText());
}

void KxCoorView::UpdateZoomAllUI(kxw::CmdUI* ui)
{
    ui->Enable(m_pBase && m_pBase->HasToDraw() != 0);
}

void KxCoorView::UpdateZoomInUI(kxw::CmdUI* ui)
{
    const bool draw = m_pBase && m_pBase->HasToDraw() != 0;
    ui->Enable(draw);
    ui->SetCheck(draw && m_bZooming ? 1 : 0);
}

QString KxCoorView::GeoPositionText(const KxDatum& datum, double x, double y, double pixel)
{
    // Copies, since the conversion takes its input through pointers. Failure or a position outside
    // the datum's range gives an empty text, on which GetPositionText falls back to plan
    // coordinates.
    double east = x, north = y, height = 0.0, longitude = 0.0, latitude = 0.0, h = 0.0;
    int inside = 1;
    if (!datum.TerrestrialToGeo(&east, &north, &height, &longitude, &latitude, &h, 1, &inside) || !inside)
        return QString();
    const int decimals = kxcoorview::GeoPositionDecimals(pixel);
    return kxcoorview::GeoPositionText(KxHexEdit::FormatAngle(longitude, decimals, 3, 1),
                                       KxHexEdit::FormatAngle(latitude, decimals, 3, 1));
}

int KxCoorView::OnMouseWheel(int delta, const QPoint& client)
{
    if (m_bDrawing || m_bOverview || !m_pBase) return 0;
    KxRect area;
    if (!GetMinMaxBox(&area, 1, 0, 0)) return 0;
    if (!WheelStep(delta, client, area)) return 0;
    RefreshView(4, 0, nullptr);
    return 1;
}

void KxCoorView::OnMButtonDown(const QPoint& client)
{
    if (m_bOverview) return;
    // With the mouse grabbed, the button's release arrives even when it happens outside the
    // widget.
    if (QWidget* widget = GetWidget()) widget->grabMouse();
    m_bPanning = 1;
    m_ptPanLast = m_ptPanCur = client;
    // Lets OnMButtonUp see whether the view has been scrolled since the press.
    m_ptPanScroll = m_ptScroll;
}

void KxCoorView::OnMButtonUp(const QPoint& client)
{
    if (!m_bPanning) return;
    if (QWidget* widget = GetWidget()) widget->releaseMouse();
    m_bPanning = 0;
    // In the deferred mode nothing has moved yet, so the whole distance is applied now: pressed at
    // x 100 and released at 130, a scroll of 500 becomes 470. If something else scrolled the view
    // meanwhile, that position stands.
    if (m_ptScroll == m_ptPanScroll && !m_bPanDirect) {
        SetScrollSizes();
        ScrollToPosition(m_ptScroll + m_ptPanLast - client, 1);
    }
    RefreshView(4, 0, nullptr);
}

void KxCoorView::OnLButtonDown(unsigned flags, const QPoint& client)
{
    if (!HasScale()) return;
    // Control with a click selects only while no task runs; a task gets the click through
    // ActivateAt or the zoom drag below.
    if ((flags & kxm::MK_CONTROL) && !m_pTaskDialog) {
        ToggleSelectionAt(client);
        return;
    }
    if (!m_bZooming) {
        ActivateAt(client);
        return;
    }
    m_bZoomDragging = 1;
    m_ptZoom = client;
    m_rcZoom = QRect();
}

void KxCoorView::OnMouseMove(unsigned flags, const QPoint& client)
{
    if (m_bPanning) {
        if (m_bPanDirect) {
            ScrollToPosition(m_ptScroll + m_ptPanLast - client, 1);
            // Each move is measured from the previous one, so the starting point has to follow.
            m_ptPanLast = client;
        } else {
            m_ptPanCur = client;
        }
        RefreshView(2, 0, nullptr);
        return;
    }
    // The button is checked too, so a move without it does not stretch the rectangle.
    if (m_bZoomDragging && (flags & kxm::MK_LBUTTON)) {
        m_rcZoom = QRect(m_ptZoom, client).normalized();
        if (GetWidget()) Invalidate(false);
        return;
    }
    if (!HasScale()) return;
    double x = 0.0;
    double y = 0.0;
    ClientToUtm(client, &x, &y);
    const double tol = KxCoorViewPick::Tolerance(m_nHitTolerance, m_dPixelX);
    FollowSnap(GetSnapPoint(tol, x, y, true), &x, &y);
    if (m_pTaskDialog) MouseMoveForTask(x, y, tol);
}

void KxCoorView::OnLButtonUp(unsigned, const QPoint& client)
{
    if (!m_bZoomDragging) {
        LButtonUpForTask(client);
        return;
    }
    // Ends the mode before the rectangle is judged, so a drag that is too small ends it as well.
    SetZooming(0);
    KxRect area;
    GetMinMaxBox(&area, 1, 0, 0);
    const QPoint distance = client - m_ptZoom;
    // Both sides must reach the tolerance: with 5 pixels, a drag of 200 by 3 does not zoom, and
    // the repaint just removes the rectangle.
    if (std::abs(distance.x()) < m_nHitTolerance || std::abs(distance.y()) < m_nHitTolerance ||
        !ZoomToRect(m_ptZoom, client, m_nHitTolerance, area)) {
        if (GetWidget()) Invalidate(false);
        return;
    }
    m_ptTrack = m_ptScroll;
    RefreshView(4, 0, nullptr);
}

void KxCoorView::OnKillFocus()
{
    // Without the focus the drag may never see its end, so the mode and the rectangle are given
    // up.
    SetZooming(0);
}
