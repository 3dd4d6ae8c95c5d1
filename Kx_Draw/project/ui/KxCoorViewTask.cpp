// KxCoorView: the running task's share of clicks and moves, snapping to back scenes, the object pick list, the snap
// marker, cursors and the double click.

#include "project/ui/KxCoorView.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "data/KxDrawData.h"
#include "engine/ui/KxViewHyperlinksDialog.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "project/KxCoorPickList.h"
#include "project/KxCoorViewPick.h"
#include "project/KxSnapMarker.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxElementsDialog.h"
#include "api/ui/KxTaskDialog.h"
#include "sheet/KxDrawSheet.h"

#include <QFileInfo>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace
{
// Connects the mouse with the running task and draws what the two have to show over the plan. A
// client position is converted to plan coordinates, moved to a snap point where the task accepts
// one, and handed to the task's CatchCoords with 0 for a move, 1 for a press and 2 for a release.
// If the base asks for a choice among elements, a press opens the pick list instead, and
// InformTaskDialog later passes the outcome on. The current snap point and the open pick list are
// members, from which the overlay methods draw at the next paint. Cursor shapes and double clicks
// depend on the same task and zoom state.
QColor CoorViewTaskColour(std::uint32_t colour)
{
    return QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
}

bool CoorViewSameSnap(const KxSnapPoint& a, const KxSnapPoint& b)
{
    // Compares exactly, without a tolerance, so the smallest change of the snap point leads to a
    // repaint in FollowSnap.
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.z == b.z && a.text == b.text;
}

/// The snap kinds of the drawing document's settings; all kinds without a drawing document.
unsigned CoorViewSceneSnapTypes()
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    KxDrawDoc* doc = app ? app->GetDrawDoc(0) : nullptr;
    KxDrawData* data = doc ? doc->GetData() : nullptr;
    return data ? data->GetSnapType() : KxDrawData::kAllSnapKinds;
}
} // namespace

// ---- Snapping ---------------------------------------------------------------------------------------------------

KxSnapPoint KxCoorView::GetBackSceneSnap(double x, double y, double radius)
{
    KxSnapPoint result;
    // Hidden back scenes offer no snap points.
    if (!m_pBase || !m_pBase->GetShowOfItem(20)) return result;
    const unsigned types = CoorViewSceneSnapTypes();
    double r = radius;
    for (const std::unique_ptr<KxDrawSheet>& sheet : m_pBase->GetBackScene()) {
        const KxSnapPoint hit = sheet->GetSnapPoint(x, y, r, types, nullptr);
        if (hit.kind == kSnapNone) continue;
        // A later sheet must lie nearer than the hit so far.
        const double distance = std::hypot(hit.x - x, hit.y - y);
        // The first hit is taken as it comes; a later one has to be strictly nearer. After a hit
        // at distance 3, another at 3 is passed over and one at 2 replaces it, so equal distances
        // keep the earlier sheet.
        if (result.kind != kSnapNone && distance >= r) continue;
        result = hit;
        // Narrows the search radius for the sheets that follow.
        r = distance;
    }
    return result;
}

// Remembers the snap point for the marker and moves the given coordinates onto it. Without a snap
// they stay at the mouse position, but a marker left from before still goes, since the change to
// no snap is stored as well.
void KxCoorView::FollowSnap(const KxSnapPoint& snap, double* x, double* y)
{
    // Most moves leave the snap as it was, and comparing first saves a repaint for each of them.
    if (!CoorViewSameSnap(snap, m_snapPoint)) {
        m_snapPoint = snap;
        m_bRealInvalid = 0;
        if (GetWidget()) Invalidate(false);
    }
    kxw::Trace(QStringLiteral("CoorView.OnMouseMove: Mouse position x=%1 y=%2").arg(*x, 0, 'f', 5).arg(*y, 0, 'f', 5));
    if (snap.kind == kSnapNone) return;
    *x = snap.x;
    *y = snap.y;
    kxw::Trace(
        QStringLiteral("CoorView.OnMouseMove: Snapped position x=%1 y=%2").arg(*x, 0, 'f', 5).arg(*y, 0, 'f', 5));
}

// ---- The running task -------------------------------------------------------------------------------------------

void KxCoorView::MouseMoveForTask(double x, double y, double tol)
{
    if (!m_pTaskDialog) return;
    if (m_pTaskDialog->AcceptPointSnap()) FollowSnap(GetSnapPoint(tol, x, y, false), &x, &y);
    m_pTaskDialog->CatchCoords(x, y, tol, 0);
}

// The caller must have made sure that a task is running, as the pointer is used unchecked. The
// result is true only when the task itself reports 1 for the press; a click used for the pick list
// or for activating a point gives false.
bool KxCoorView::LButtonDownForTask(double x, double y, double tol)
{
    if (m_pTaskDialog->AcceptPointSnap()) {
        const KxSnapPoint snap = GetSnapPoint(tol, x, y, false);
        if (snap.kind != kSnapNone) {
            x = snap.x;
            y = snap.y;
        }
    }
    const unsigned wanted = m_pTaskDialog->Wanted();
    if (wanted && m_pBase && m_pBase->GetElementsSel() == 1) {
        // The press does not reach the task now. The list searches three times the usual tolerance
        // to offer several candidates, and a list already open is kept.
        if (!m_pElementsDialog) OpenPickList(x, y, 3.0 * tol, wanted);
        return false;
    }
    // A point found within the wider radius is activated in the base, and the raw position is then
    // not sent.
    if ((wanted & KxTaskDialog::kWantPoint) && m_pBase && m_pBase->ActivatePoint(x, y, 3.0 * tol) >= 0) return false;
    return m_pTaskDialog->CatchCoords(x, y, tol, 1) == 1;
}

void KxCoorView::LButtonUpForTask(const QPoint& client)
{
    if (!m_pTaskDialog || !HasScale()) return;
    double x = 0.0;
    double y = 0.0;
    ClientToUtm(client, &x, &y);
    const double tol = KxCoorViewPick::Tolerance(m_nHitTolerance, m_dPixelX);
    if (m_pTaskDialog->AcceptPointSnap()) {
        const KxSnapPoint snap = GetSnapPoint(tol, x, y, false);
        if (snap.kind != kSnapNone) {
            x = snap.x;
            y = snap.y;
        }
    }
    // Code 2 marks the release; its position is snapped in the same way as that of the press, so
    // both ends of a drag can lie on snap points.
    m_pTaskDialog->CatchCoords(x, y, tol, 2);
}

// ---- Pick list --------------------------------------------------------------------------------------------------

void KxCoorView::OpenPickList(double x, double y, double radius, unsigned wanted)
{
    // One list at a time: replacing it would destroy a dialog that is still open.
    if (m_pElementsDialog) return;
    m_pElementsDialog = std::make_unique<KxElementsDialog>(m_pBase, this, x, y, radius, wanted);
}

void KxCoorView::PrepareElementsDraw(unsigned keep)
{
    if (!m_pBase || !m_pElementsDialog) return;
    if (!keep) m_bRealInvalid = 0;
    if (GetWidget()) Invalidate(false);
}

void KxCoorView::EndElementsDialog(int deleteIt)
{
    // Without deleteIt the caller has taken the dialog over.
    if (!deleteIt) (void)m_pElementsDialog.release();
    m_pElementsDialog.reset();
    if (GetWidget()) Invalidate(false);
}

void KxCoorView::InformTaskDialog()
{
    if (m_pTaskDialog && m_pElementsDialog) {
        unsigned kind = 0;
        const std::int64_t index = m_pElementsDialog->GetPicked(&kind);
        double x = 0.0;
        double y = 0.0;
        double v = 0.0;
        m_pElementsDialog->GetClickPos(&x, &y, &v);
        // With nothing picked, the click held back by LButtonDownForTask is delivered as an
        // ordinary press, at the position and tolerance stored in the list.
        if (index < 0) {
            m_pTaskDialog->CatchCoords(x, y, v, 1);
            return;
        }
        // A picked element gives the task its place first; the activation below then finds it set.
        m_pTaskDialog->SetHotPlace(x, y, 0);
    }
    UpdateActivated();
}

// ---- Overlays ---------------------------------------------------------------------------------------------------

void KxCoorView::DrawSnapPoint(QPainter& painter)
{
    if (!m_nSnapMode || m_snapPoint.kind == kSnapNone) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // Colours hold red in the lowest byte, so the fallback without layers is pure red.
    const std::uint32_t base = layers ? layers->GetActiveColor() : 0x0000FFu;
    const QColor colour = CoorViewTaskColour(m_pBase ? m_pBase->GetContrast(base) : base);
    kxw::DC dc(&painter);
    dc.SelectPen(QPen(colour, 0));
    const QPoint at = UtmToClient(m_snapPoint.x, m_snapPoint.y);
    const int dpi = GetWidget() ? GetWidget()->logicalDpiX() : 96;
    // Four points in pixels, rounded by the added 36, which is half of 72, and then doubled. At 96
    // dpi, 420 / 72 gives 5 and a size of 10; at 144 dpi it is 16.
    const int size = 2 * ((4 * dpi + 36) / 72);
    // Only project points carry their text to the marker.
    const QString* label = m_snapPoint.kind == KxCoorViewPick::kSnapProjectPoint ? &m_snapPoint.text : nullptr;
    DrawSnapMarker(dc, at, size, int(m_snapPoint.kind), colour, 1, label);
}

void KxCoorView::DrawPickHighlight(QPainter& painter)
{
    if (!m_pElementsDialog || !m_pBase) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const std::uint32_t colour = m_pBase->GetContrast(layers ? layers->GetPrevColor() : 0x00FF00u);
    // The plan position of the window's top left corner: a scroll of 200 pixels at 4 pixels per
    // metre lies 50 m east of the origin. For y the scroll is subtracted, because client y grows
    // downwards and the plan's y upwards.
    const double orgX = m_dOrgX + m_ptScroll.x() / m_dPixelX;
    const double orgY = m_dOrgY - m_ptScroll.y() / m_dPixelY;
    m_pElementsDialog->DrawHighlight(painter, m_dPixelX, orgX, m_dPixelY, orgY, colour, 1.0);
}

void KxCoorView::DrawInteractionOverlays(QPainter& painter)
{
    // These marks belong to the screen and are kept off the paper. Of the three, the snap marker
    // comes last and so lies on top.
    if (!HasScale() || m_bPrinting) return;
    DrawTaskPreview(painter);
    DrawPickHighlight(painter);
    DrawSnapPoint(painter);
}

void KxCoorView::DrawTaskPreview(QPainter& painter)
{
    if (!m_pTaskDialog || !m_pBase || !m_pBase->GetShowOfItem(KxTaskDialog::kPreviewItem)) return;
    kxw::DC dc(&painter);
    // The plan position of the client's top left corner, as the elements are drawn.
    const double x0 = m_dOrgX + m_ptScroll.x() / m_dPixelX, y0 = m_dOrgY - m_ptScroll.y() / m_dPixelY;
    m_pTaskDialog->Draw(&dc, m_dPixelX, x0, m_dPixelY, y0, m_pBase->GetColor(KxTaskDialog::kPreviewItem),
                        m_dTextFactor);
}

// ---- Cursor and double click ------------------------------------------------------------------------------------

int KxCoorView::OnSetCursor(const QPoint& client)
{
    QWidget* widget = GetWidget();
    if (!widget) return 0;
    if (!widget->rect().contains(client)) {
        // Outside the widget its own cursor shape is dropped.
        widget->unsetCursor();
        return 1;
    }
    Qt::CursorShape shape = Qt::ArrowCursor;
    // The first state that applies wins: the zoom cross stays even over a hot spot, and the task
    // is asked only if none of the others holds.
    if (m_bZooming) {
        shape = Qt::CrossCursor;
    } else if (m_bPanning) {
        shape = Qt::ClosedHandCursor;
    } else if (IsHotSpot(client)) {
        shape = Qt::PointingHandCursor;
    } else if (m_pTaskDialog && HasScale()) {
        double x = 0.0;
        double y = 0.0;
        ClientToUtm(client, &x, &y);
        // A task that sets its own cursor keeps it.
        if (m_pTaskDialog->ShowCursor(x, y, KxCoorViewPick::Tolerance(m_nHitTolerance, m_dPixelX))) return 1;
    }
    widget->setCursor(shape);
    return 1;
}

void KxCoorView::OnLButtonDblClk(unsigned flags, const QPoint& client)
{
    // The overview edits nothing.
    if (m_pTaskDialog || m_bOverview) return;
    // If no profile was shown, the double click goes on to hyperlinks and editing.
    if ((flags & kxm::MK_CONTROL) && ShowProfile() == 1) return;
    if (OpenHyperlinkMarkAt(client)) return;
    double x = 0.0;
    double y = 0.0;
    if (HasScale()) ClientToUtm(client, &x, &y);
    // Without a scale x and y remain 0, and the last argument tells TryToEdit that they are not a
    // position.
    TryToEdit(x, y, HasScale() ? 1 : 0);
}

bool KxCoorView::OpenHyperlinkMarkAt(const QPoint& client)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    if (!m_pHyperlinks || !HasScale() || !layers || !layers->GetViewHyperlink()) return false;
    double x = 0.0;
    double y = 0.0;
    ClientToUtm(client, &x, &y);
    const std::int64_t mark =
        m_pHyperlinks->GetNearestPoint(x, y, KxCoorViewPick::Tolerance(m_nHitTolerance, m_dPixelX), false);
    // A negative index means that no hyperlink mark lies within the tolerance, and the double
    // click is left to the editing.
    if (mark < 0) return false;
    tag_OBJINFO info;
    m_pHyperlinks->GetInfo(mark, &info);
    KxViewHyperlinksDialog viewer(this, info.attributes, 0);
    // Relative links start from the project's folder, as the context menu opens them.
    const QFileInfo project(m_pBase ? m_pBase->GetName(1) : QString());
    // A project without an absolute path has no folder to start from, so none is set.
    if (project.isAbsolute()) viewer.SetLinkFolder(project.absolutePath());
    return viewer.DoModal() == IDOK;
}
