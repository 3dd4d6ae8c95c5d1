// KxCoorView: clicks, Ctrl-click selection, snapping, tool tips, hyperlinks, the zoom key and the keys of a
// running task dialog.

#include "project/ui/KxCoorView.h"

#include "coorbase/KxCoorBase.h"
#include "files/KxFileAPI.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "project/KxCoorPickList.h"
#include "project/KxCoorViewPick.h"
#include "project/KxCoorViewTips.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorList.h"
#include "api/ui/KxTaskDialog.h"
#include "utilities/KxFeedback.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

#include <cmath>
#include <vector>

// Hot spots, tips and clicks all take their reach from here, so what the cursor announces fits
// what a click can hit. Some callers widen it to three times the value.
double KxCoorView::PickTolerance() const
{
    return KxCoorViewPick::Tolerance(m_nHitTolerance, m_dPixelX);
}

// Returns the index of the nearest point strictly inside radius, or -1. For a point offset by 3
// and 4 the distance is 5: radius 5 rejects it, 5.1 accepts it. The outputs may already be written
// when -1 comes back, so callers must go by the index.
std::int64_t KxCoorView::NearestPointWithin(double x, double y, double radius, double* px, double* py, double* pz)
{
    if (!m_pBase || !m_pBase->GetPointArray()) return -1;
    // The store's index finds the candidate; the bound is checked on the exact distance.
    const std::int64_t index = m_pBase->GetNearestPoint(x, y, radius);
    if (index < 0) return -1;
    m_pBase->GetPointArray()->GetPoint(index, px, py, pz);
    return std::hypot(*px - x, *py - y) < radius ? index : -1;
}

// Brings the remembered snap up to date by searching at its old position. If a point is still
// there, its height and name are read anew; otherwise the snap is reset. Snaps of other kinds are
// left as they are.
void KxCoorView::RefreshSnappedPoint()
{
    if (m_snapPoint.kind != KxCoorViewPick::kSnapProjectPoint) return;
    // A renamed point keeps its place; a moved or deleted one leaves it.
    constexpr double samePlace = 1e-9;
    double px = 0.0;
    double py = 0.0;
    double pz = 0.0;
    const std::int64_t index = NearestPointWithin(m_snapPoint.x, m_snapPoint.y, samePlace, &px, &py, &pz);
    if (index < 0) {
        m_snapPoint = KxSnapPoint();
        return;
    }
    m_snapPoint.z = pz;
    m_snapPoint.text = m_pBase->GetPointName(index, 0);
}

// With snapping off the result is an empty snap. A project point inside the radius wins even if
// something in the background scene is nearer; the background is asked only when no point is found
// and pointsOnly is false.
KxSnapPoint KxCoorView::GetSnapPoint(double tol, double x, double y, bool pointsOnly)
{
    KxSnapPoint snap;
    if (!m_nSnapMode) return snap;
    double px = 0.0;
    double py = 0.0;
    double pz = 0.0;
    const double radius = KxCoorViewPick::SnapRadius(tol);
    const std::int64_t index = NearestPointWithin(x, y, radius, &px, &py, &pz);
    if (index < 0) return pointsOnly ? snap : GetBackSceneSnap(x, y, radius);
    snap.x = px;
    snap.y = py;
    snap.z = pz;
    snap.kind = static_cast<KxSnapType>(KxCoorViewPick::kSnapProjectPoint);
    snap.text = m_pBase->GetPointName(index, 0);
    kxw::Trace(QStringLiteral("CoorView.GetSnapPoint: Mouse position x=%1 y=%2 Snapped position x=%3 y=%4")
                   .arg(x, 0, 'f', 5)
                   .arg(y, 0, 'f', 5)
                   .arg(px, 0, 'f', 5)
                   .arg(py, 0, 'f', 5));
    return snap;
}

std::int64_t KxCoorView::ActivateItem(double x, double y, double tol)
{
    return m_pBase ? m_pBase->ActivateItem(x, y, tol, nullptr) : -1;
}

// Without a scale, client positions cannot be turned into project coordinates, so nothing counts
// as hot.
int KxCoorView::IsHotSpot(const QPoint& client)
{
    if (!m_pBase || !HasScale()) return 0;
    double x = 0.0;
    double y = 0.0;
    ClientToUtm(client, &x, &y);
    return m_pBase->IsHotItem(x, y, PickTolerance()) >= 0 ? 1 : 0;
}

// Spreads a changed activation: first to the running task, then to the picture, and for points to
// the coordinate list. The flags are reset and the plan redrawn even if nothing is active, so that
// an old highlight disappears.
void KxCoorView::UpdateActivated()
{
    unsigned kind = 0;
    const std::int64_t active = m_pBase ? m_pBase->GetActiveItem(&kind) : -1;
    if (m_pTaskDialog && active >= 0) OfferActiveToTask(kind, active);
    // The active item is part of the picture: it is drawn anew.
    m_bMenuShown = 0;
    m_bActivated = 0;
    InvalidatePlan();
    if (active < 0 || kind != KxCoorBase::kActivePoint) return;
    // The cast gives null for another document type or none, and the list may be absent; the list
    // is then skipped.
    auto* doc = dynamic_cast<KxCoorDoc*>(GetDocument());
    if (KxCoorList* list = doc ? doc->GetCoorList() : nullptr) list->GotoPoint(active);
}

// Needs both m_pTaskDialog and an active item, which UpdateActivated() has tested.
void KxCoorView::OfferActiveToTask(unsigned kind, std::int64_t index)
{
    switch (kind) {
    case KxCoorBase::kActivePoint:
        // The point is offered by index first; a task that does not take it gets the name instead.
        if (!m_pTaskDialog->CatchPoint(index)) m_pTaskDialog->CatchPoint(m_pBase->GetPointName(index, 0));
        break;
    case KxCoorBase::kActiveLine:
        m_pTaskDialog->CatchLine(index);
        break;
    case KxCoorBase::kActiveAxis:
        m_pTaskDialog->CatchAxis(index);
        break;
    case KxCoorBase::kActiveProfile:
        m_pTaskDialog->CatchProf(index);
        break;
    case KxCoorBase::kActiveObject3D:
        m_pTaskDialog->CatchObj3D(index);
        break;
    default:
        break;
    }
}

// Flips the selection of the point near the click. Only a snap to a project point replaces the
// mouse position here, while ActivateAt() accepts a snap of any kind.
void KxCoorView::ToggleSelectionAt(const QPoint& client)
{
    if (!m_pBase) return;
    double x = 0.0;
    double y = 0.0;
    ClientToUtm(client, &x, &y);
    if (m_snapPoint.kind == KxCoorViewPick::kSnapProjectPoint) {
        x = m_snapPoint.x;
        y = m_snapPoint.y;
    }
    double px = 0.0;
    double py = 0.0;
    double pz = 0.0;
    // The reach is three times the pick tolerance: a tolerance of 0.5 finds points closer than
    // 1.5.
    const std::int64_t index = NearestPointWithin(x, y, 3.0 * PickTolerance(), &px, &py, &pz);
    if (index < 0) return;
    // Read before the change, because it decides both the new mark and whether the activation is
    // dropped at the end.
    const int wasSelected = m_pBase->IsSelPoint(index);
    m_pBase->SetPointSel(index, wasSelected ? 0 : 1);
    m_pBase->ActivatePoint(index);
    RefreshView(5, 0, nullptr);
    UpdateActivated();
    // A deselected point does not stay active. This has to come last, as UpdateActivated() passes
    // the active point to the task and the list.
    if (wasSelected) m_pBase->ClearActivated();
}

// A click goes to one of three receivers: the running task, the pick list when object selection is
// on, or plain activation. The snapped position replaces the mouse position for all of them.
void KxCoorView::ActivateAt(const QPoint& client)
{
    double x = 0.0;
    double y = 0.0;
    ClientToUtm(client, &x, &y);
    if (m_snapPoint.kind != kSnapNone) {
        x = m_snapPoint.x;
        y = m_snapPoint.y;
    }
    const double tol = PickTolerance();
    if (m_pTaskDialog) {
        // Nonzero means that the task has used up the click. Otherwise UpdateActivated() below
        // still offers it the active item.
        if (LButtonDownForTask(x, y, tol)) return;
    } else if (m_pBase && m_pBase->GetElementsSel() == 1) {
        // An open pick list is not opened a second time; the click then has no effect.
        if (!m_pElementsDialog) OpenPickList(x, y, 3.0 * tol, KxCoorPickList::kAllKinds);
    } else {
        ActivateItem(x, y, tol);
    }
    // While the pick list is open the choice is still pending, so there is no activation to spread
    // yet.
    if (!m_pElementsDialog) UpdateActivated();
}

QString KxCoorView::GetTipText(const QPoint& client)
{
    if (!m_pBase || !HasScale()) return {};
    // No tip while the task draws a rubber band.
    if (m_pTaskDialog && m_pTaskDialog->HasRubberBand()) return {};
    if (GetWidget() && !GetWidget()->rect().contains(client)) return {};
    double x = 0.0;
    double y = 0.0;
    ClientToUtm(client, &x, &y);
    std::vector<KxCoorViewTips::Overlay> overlays;
    if (auto* doc = dynamic_cast<KxCoorDoc*>(GetDocument()))
        for (int i = 0; i < doc->GetOverlayCount(); ++i)
            if (KxCoorDoc* other = doc->GetOverlay(i))
                overlays.push_back({other->GetBase()->GetName(0), other->GetBase()});
    return KxCoorViewTips::Compose(*m_pBase, x, y, PickTolerance(), KxCoorViewPick::TipLevel(m_dPixelX), overlays);
}

int KxCoorView::OpenHyperlink(const QString& link, KxFeedback& feedback)
{
    // Relative links start from the project's folder (none for a project not saved yet).
    const QFileInfo project(m_pBase ? m_pBase->GetName(1) : QString());
    // A name that is not an absolute path gives an empty folder, so the link is not completed from
    // the working directory.
    const QString folder = project.isAbsolute() ? project.absolutePath() : QString();
    const QString target = KxCoorViewPick::CompleteLink(link, folder);
    // The test runs on the completed target, the same string that is executed below, and not on
    // the link as entered.
    if (KxCoorViewPick::IsRefusedLink(target)) {
        // Attribute texts come from imported data: they must not start programs.
        feedback.Note(QStringLiteral("FileAPI"),
                      QStringLiteral("Der Link '%1' konnte nicht geöffnet werden.").arg(target));
        return 0;
    }
    return KxFileAPI::ExecuteHyperlink(target, 1, feedback);
}

// Acts on the press only. Auto-repeat sends further presses while the key is held; m_bZooming
// keeps them from starting the zoom again.
void KxCoorView::OnZoomKey(bool down)
{
    if (m_bOverview || !HasScale()) return;
    if (down && !m_bZooming) SetZooming(1);
}

// Returns true if the key is used up, false if the view may still act on it.
bool KxCoorView::ForwardKeyToTask(const QKeyEvent& event)
{
    // Kept for the comparison after sendEvent(), during which m_pTaskDialog may change. From then
    // on this pointer is only compared, not followed.
    KxTaskDialog* task = m_pTaskDialog;
    if (!task || !task->GetWidget()) return false;
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat(),
                   static_cast<quint16>(event.count()));
    // sendEvent() returns after the dialog has handled the key, so its effect on the task can be
    // tested at once.
    QCoreApplication::sendEvent(task->GetWidget(), &copy);
    // The key may have ended the task (Enter or Esc in its dialog): the view runs none now, the key is used.
    if (m_pTaskDialog != task) return true;
    // Releases reach the task but are not claimed, so the view gets them too.
    if (event.type() != QEvent::KeyPress) return false;
    kxw::Msg msg;
    msg.hwnd = m_pTaskDialog->GetSafeHwnd();
    msg.message = kxm::WM_KEYDOWN;
    msg.wParam = static_cast<kxw::WPARAM>(kxw::KeyState::VirtualKey(&event));
    // The message serves only for the lookup and is not sent. A key in the task's accelerator
    // table counts as used, which keeps the view from acting on it as well.
    return KxDialog::HasAccelerator(m_pTaskDialog->GetAcceleratorTable(), &msg) != 0;
}
