// KxCoorView: clicks, Ctrl-click selection, snapping, tool tips, hyperlinks, the zoom key and the keys of a
// running task dialog.

#include "project/ui/KxCoorView.h"

#include "coorbase/KxCoorBase.h"
#include "files/KxFileAPI.h"
#include "geometry/KxPointArray.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxTrace.h"
#include "project/KxCoorViewPick.h"
#include "project/ui/KxTaskDialog.h"
#include "utilities/KxFeedback.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

#include <cmath>

double KxCoorView::PickTolerance() const
{
    return KxCoorViewPick::Tolerance(m_nHitTolerance, m_dPixelX);
}

std::int64_t KxCoorView::NearestPointWithin(double x, double y, double radius, double* px, double* py, double* pz)
{
    if (!m_pBase || !m_pBase->GetPointArray()) return -1;
    // The store's index finds the candidate; the bound is checked on the exact distance.
    const std::int64_t index = m_pBase->GetNearestPoint(x, y, radius);
    if (index < 0) return -1;
    m_pBase->GetPointArray()->GetPoint(index, px, py, pz);
    return std::hypot(*px - x, *py - y) < radius ? index : -1;
}

KxSnapPoint KxCoorView::GetSnapPoint(double tol, double x, double y, bool)
{
    KxSnapPoint snap;
    if (!m_nSnapMode) return snap;
    double px = 0.0;
    double py = 0.0;
    double pz = 0.0;
    const std::int64_t index = NearestPointWithin(x, y, KxCoorViewPick::SnapRadius(tol), &px, &py, &pz);
    if (index < 0) return snap;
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

int KxCoorView::IsHotSpot(const QPoint& client)
{
    if (!m_pBase || !HasScale()) return 0;
    double x = 0.0;
    double y = 0.0;
    ClientToUtm(client, &x, &y);
    return m_pBase->IsHotItem(x, y, PickTolerance()) >= 0 ? 1 : 0;
}

void KxCoorView::UpdateActivated()
{
    // The active item is part of the picture: it is drawn anew.
    m_bMenuShown = 0;
    m_bActivated = 0;
    InvalidatePlan();
}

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
    const std::int64_t index = NearestPointWithin(x, y, 3.0 * PickTolerance(), &px, &py, &pz);
    if (index < 0) return;
    const int wasSelected = m_pBase->IsSelPoint(index);
    m_pBase->SetPointSel(index, wasSelected ? 0 : 1);
    m_pBase->ActivatePoint(index);
    RefreshView(5, 0, nullptr);
    UpdateActivated();
    if (wasSelected) m_pBase->ClearActivated();
}

void KxCoorView::ActivateAt(const QPoint& client)
{
    double x = 0.0;
    double y = 0.0;
    ClientToUtm(client, &x, &y);
    if (m_snapPoint.kind != kSnapNone) {
        x = m_snapPoint.x;
        y = m_snapPoint.y;
    }
    ActivateItem(x, y, PickTolerance());
    UpdateActivated();
}

QString KxCoorView::GetTipText(const QPoint& client)
{
    if (!m_pBase || !HasScale() || !m_pBase->GetPointArray()) return {};
    if (GetWidget() && !GetWidget()->rect().contains(client)) return {};
    double x = 0.0;
    double y = 0.0;
    ClientToUtm(client, &x, &y);
    double px = 0.0;
    double py = 0.0;
    double pz = 0.0;
    const std::int64_t index = NearestPointWithin(x, y, PickTolerance(), &px, &py, &pz);
    if (index < 0) return {};
    return KxCoorViewPick::CutTipText(m_pBase->GetPointArray()->GetToolTip(index));
}

int KxCoorView::OpenHyperlink(const QString& link, KxFeedback& feedback)
{
    // Relative links start from the project's folder (none for a project not saved yet).
    const QFileInfo project(m_pBase ? m_pBase->GetName(1) : QString());
    const QString folder = project.isAbsolute() ? project.absolutePath() : QString();
    const QString target = KxCoorViewPick::CompleteLink(link, folder);
    if (KxCoorViewPick::IsRefusedLink(target)) {
        // Attribute texts come from imported data: they must not start programs.
        feedback.Note(QStringLiteral("FileAPI"),
                      QStringLiteral("Der Link '%1' konnte nicht geöffnet werden.").arg(target));
        return 0;
    }
    return KxFileAPI::ExecuteHyperlink(target, 1, feedback);
}

void KxCoorView::OnZoomKey(bool down)
{
    if (m_bOverview || !HasScale()) return;
    if (down && !m_bZooming) SetZooming(1);
}

bool KxCoorView::ForwardKeyToTask(const QKeyEvent& event)
{
    if (!m_pTaskDialog || !m_pTaskDialog->GetWidget()) return false;
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat(),
                   static_cast<quint16>(event.count()));
    QCoreApplication::sendEvent(m_pTaskDialog->GetWidget(), &copy);
    if (event.type() != QEvent::KeyPress) return false;
    kxw::Msg msg;
    msg.hwnd = m_pTaskDialog->GetSafeHwnd();
    msg.message = kxm::WM_KEYDOWN;
    msg.wParam = static_cast<kxw::WPARAM>(kxw::KeyState::VirtualKey(&event));
    return KxDialog::HasAccelerator(m_pTaskDialog->GetAcceleratorTable(), &msg) != 0;
}
