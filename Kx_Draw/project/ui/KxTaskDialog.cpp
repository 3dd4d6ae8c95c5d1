// KxTaskDialog: the task protocol of project task dialogs - start, hand-over of clicks and paints, repaint
// requests, the end notification and the release of the project.

#include "api/ui/KxTaskDialog.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "data/KxOverFrameLink.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxDC.h"
#include "platform/KxMessages.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxOverFrame.h"
#include "utilities/KxNumbers.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

KxTaskDialog::KxTaskDialog(unsigned templateId, kxw::Wnd* parent) : KxStepDialog(templateId, parent)
{
    Init(parent);
}

KxTaskDialog::KxTaskDialog(kxw::Wnd* parent) : KxStepDialog(parent)
{
    Init(parent);
}

void KxTaskDialog::Init(kxw::Wnd* parent)
{
    // The owner is kept as a window handle, and a dialog without a parent gets a null handle.
    m_hOwner = parent ? parent->GetSafeHwnd() : kxw::Handle();
    KxWinApp* app = KxWinApp::Current();
    m_dPixelPerCM = app ? app->GetPixelPerCMFactor() : 96.0 / 2.54;
    const int dpi = app ? app->GetScreenResolution(1) : 96;
    // Three points in pixels; adding 36, half of 72, rounds to the nearest: at 110 dpi (330 + 36)
    // / 72 gives 5, where plain division would give 4.
    m_nMarkRadius = int((3LL * dpi + 36) / 72);
    m_pObjectTypes = KxCoreServices::Get().GetObjectTypes();
}

KxTaskDialog::~KxTaskDialog()
{
    // After a normal end PostNcDestroy() has already released the project, and the cleared flag
    // makes this call do nothing. It matters for a dialog that is deleted without having ended.
    ReleaseProject();
    EndTask();
    // The window may still exist; its destruction must not report the end a second time.
    m_bEndSent = true;
    DestroyWindow();
}

KxProject* KxTaskDialog::GetProject() const
{
    return m_pBase;
}

void KxTaskDialog::SetOwnerWnd(kxw::Wnd* owner)
{
    m_hOwner = owner ? owner->GetSafeHwnd() : kxw::Handle();
}

bool KxTaskDialog::ParentIsOwner() const
{
    kxw::Wnd* parent = GetParent();
    // Without a parent the answer is false, even if there is no owner either.
    return parent && parent == GetOwnerWnd();
}

void KxTaskDialog::ReleaseProject()
{
    // Only while this dialog holds the project: a dialog deleted after its end must not free the next task's lock.
    if (!m_bHoldsProject || !m_pBase) return;
    // The flag goes down before the calls, so a nested call cannot release twice. The three calls
    // below undo those of OnInitDialog().
    m_bHoldsProject = false;
    m_pBase->LockEdit(0);
    m_pBase->WatchEdit(0);
    m_pBase->SetTaskDialog(0);
}

// ---- Identity ---------------------------------------------------------------------------------------------------

void KxTaskDialog::SetTaskID(unsigned id)
{
    m_nTaskID = id;
    // The bar is switched to the project tasks before the task starts: switching closes a running
    // task, so the reverse order would end the new one at once.
    if (auto* frame = dynamic_cast<KxOverFrame*>(KxOverFrameLink::Get())) frame->SwitchTaskBar(0);
    if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->StartTask(id);
    if (m_pBase) m_pBase->SetShowOfItem(kPreviewItem, 1);
}

void KxTaskDialog::EndTask()
{
    if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->CloseTask(m_nTaskID);
}

// ---- Host calls -------------------------------------------------------------------------------------------------

int KxTaskDialog::IsHidden()
{
    return IsWindowVisible() ? 0 : 1;
}

int KxTaskDialog::CatchCoords(double, double, double, unsigned)
{
    // The base dialog takes no clicks: this and the following Catch functions ignore their
    // arguments and return 0.
    return 0;
}

int KxTaskDialog::CatchPoint(std::int64_t)
{
    return 0;
}

int KxTaskDialog::CatchPoint(const QString&)
{
    return 0;
}

int KxTaskDialog::CatchLine(std::int64_t)
{
    return 0;
}

int KxTaskDialog::CatchAxis(std::int64_t)
{
    return 0;
}

int KxTaskDialog::CatchProf(std::int64_t)
{
    return 0;
}

int KxTaskDialog::CatchObj3D(std::int64_t)
{
    return 0;
}

int KxTaskDialog::ShowCursor(double, double, double)
{
    return 0;
}

void KxTaskDialog::Draw(kxw::DC*, double, double, double, double, std::uint32_t, double) {}

int KxTaskDialog::GetHotPlace(double* x, double* y) const
{
    // A hot point chosen by index takes precedence over the free position; x and y are then left
    // unwritten, so callers must look at the return value first.
    if (m_nHotPoint >= 0) return 0;
    *x = m_dHotX;
    *y = m_dHotY;
    return m_bHotPlace;
}

int KxTaskDialog::GetMinMaxBox(KxRect* rect) const
{
    // With an empty box the caller's rectangle stays as it was.
    if (m_rcMinMax.IsRectEmpty()) return 0;
    *rect = m_rcMinMax;
    return 1;
}

// ---- For derived dialogs ----------------------------------------------------------------------------------------

void KxTaskDialog::SetHotPlace(double x, double y, int valid)
{
    m_dHotX = x;
    m_dHotY = y;
    m_bHotPlace = valid;
}

void KxTaskDialog::GotoPoint(std::int64_t index)
{
    // From index 0 upwards this switches off the position that SetHotPlace() stored, see
    // GetHotPlace().
    m_nHotPoint = index;
    if (m_pBase) {
        // Clearing first leaves the new point as the one activated, instead of adding it to
        // earlier ones.
        m_pBase->ClearActivated();
        m_pBase->ActivatePoint(index);
    }
    NotifyChanged(0, nullptr);
}

void KxTaskDialog::NotifyChanged(unsigned mode, KxRect* rect)
{
    // SendMessage returns only after the parent has handled the message, so rect may point to a
    // local variable of the caller.
    if (kxw::Wnd* parent = GetParent())
        parent->SendMessage(kxm::TaskDraw, kxw::WPARAM(mode), kxw::LPARAM(reinterpret_cast<quintptr>(rect)));
}

void KxTaskDialog::ActivateOwnProject()
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    if (app && m_pBase) app->ActivateDatabase(m_pBase);
}

void KxTaskDialog::InitDraw(int mode)
{
    // Posted, so the caller goes on before the repaint. Only the mode travels along; a rectangle's
    // pointer could be stale by the time the message is handled.
    if (kxw::Wnd* parent = GetParent()) parent->PostMessage(kxm::TaskDraw, kxw::WPARAM(mode), 0);
}

QPoint KxTaskDialog::GetDrawPoint(double x, double y, double pixelX, double orgX, double pixelY, double orgY)
{
    constexpr double limit = 1073741824.0; // device positions are kept within +-2^30
    // The clamp comes before the cast because converting a double outside the int range is
    // undefined. With x 12.5, orgX 10 and pixelX 4 the sum is 10.5 and the result 10.
    const double dx = std::clamp((x - orgX) * pixelX + 0.5, -limit, limit);
    // The y axis is turned over: project values grow upwards, device rows downwards.
    const double dy = std::clamp((orgY - y) * pixelY + 0.5, -limit, limit);
    return QPoint(int(dx), int(dy));
}

QPoint KxTaskDialog::GetDrawPoint(const KxPoint& p, double pixelX, double orgX, double pixelY, double orgY)
{
    return GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY);
}

std::vector<QPoint> KxTaskDialog::EllipsePoints(const QPoint& centre, double a, double b, double bearing,
                                                double scale) const
{
    int n = 8;
    double step = 0.78539816375;
    // Segments are added until a step along a is at most 4 pixels, or there are 400 of them. For a
    // = 1, scale 1 and 37.8 pixels per cm, 56 segments give 4.24 pixels and 60 give 3.96, so it
    // stops at 60. Steps of four keep the ends of both axes among the points.
    while (step * a * std::sqrt(scale) * m_dPixelPerCM > 4.0 && n < 400) {
        n += 4;
        step = 6.28318531 / n;
    }
    // Dividing by 200/pi turns gon into radians: 100 gon become pi/2.
    const double phi = bearing / 63.66197723;
    const double f = m_dPixelPerCM * scale;
    const double s = std::sin(phi) * f;
    const double c = std::cos(phi) * f;
    std::vector<QPoint> points;
    points.reserve(size_t(n) + 1);
    // The loop includes n, so the last point falls on the first again and closes the outline.
    for (int i = 0; i <= n; ++i) {
        // u runs along the axis a, v along b. At bearing 0 the first point lies a straight above
        // the centre, at 100 gon to its right, so bearings turn clockwise from the top.
        const double u = std::cos(i * step) * a;
        const double v = std::sin(i * step) * b;
        const auto dx = int(std::clamp<std::int64_t>(IntOfDouble(u * s - v * c), -(1LL << 30), 1LL << 30));
        const auto dy = int(std::clamp<std::int64_t>(IntOfDouble(-c * u - v * s), -(1LL << 30), 1LL << 30));
        points.emplace_back(centre.x() + dx, centre.y() + dy);
    }
    return points;
}

void KxTaskDialog::DrawEllipse(kxw::DC* dc, const QPoint& centre, double a, double b, double bearing,
                               double scale) const
{
    const std::vector<QPoint> points = EllipsePoints(centre, a, b, bearing, scale);
    // front() is valid because EllipsePoints() returns at least nine points.
    dc->MoveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        dc->LineTo(points[i]);
}

void KxTaskDialog::OnFocus()
{
    kxw::Wnd* focus = kxw::Wnd::GetFocus();
    // Remembers the control by its handle; HasFocus() compares with this stored handle and not
    // with the live focus.
    m_hFocusCtrl = focus ? focus->GetSafeHwnd() : kxw::Handle();
}

int KxTaskDialog::HasFocus(unsigned id) const
{
    const kxw::Wnd* ctrl = GetDlgItem(int(id));
    return ctrl && !m_hFocusCtrl.isNull() && ctrl->GetSafeHwnd() == m_hFocusCtrl ? 1 : 0;
}

int KxTaskDialog::GotoCtrl(unsigned id, unsigned from1, unsigned from2, unsigned from3)
{
    kxw::Wnd* ctrl = GetDlgItem(int(id));
    if (!ctrl) return 0;
    // from1 = 0 moves the focus unconditionally. Otherwise it moves only if it is now in one of
    // the three named controls, so a user who has gone elsewhere is not pulled away.
    if (from1 != 0) {
        const kxw::Wnd* focus = kxw::Wnd::GetFocus();
        const unsigned focusId = focus ? unsigned(focus->GetDlgCtrlID()) : 0u;
        if (focusId != from1 && focusId != from2 && focusId != from3) return 0;
    }
    GotoDlgCtrl(int(id), 0);
    // Stored here as well, so that HasFocus() answers for the new control without waiting for
    // OnFocus().
    m_hFocusCtrl = ctrl->GetSafeHwnd();
    return 1;
}

// ---- Life cycle -------------------------------------------------------------------------------------------------

bool KxTaskDialog::OnInitDialog()
{
    // A dialog whose parent is not its owner leaves the project unlocked. m_bHoldsProject then
    // stays unset, and ReleaseProject() has nothing to undo.
    if (ParentIsOwner() && m_pBase) {
        m_pBase->LockEdit(1);
        m_pBase->WatchEdit(1);
        m_pBase->SetTaskDialog(GetTemplateId());
        m_bHoldsProject = true;
    }
    KxStepDialog::OnInitDialog();
    return true;
}

void KxTaskDialog::OnOK()
{
    // While a process runs, OK only leads to the question whether to abort, and the dialog stays.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    PostNcDestroy();
}

void KxTaskDialog::OnCancel()
{
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    // Cancel ends the task the same way as OK; the message to the owner carries no result that
    // would tell them apart.
    PostNcDestroy();
}

void KxTaskDialog::PostNcDestroy()
{
    kxw::Wnd* owner = GetOwnerWnd();
    // The end is reported once, whether it comes from a button or from the window's destruction.
    // Without an owner nothing is released here; the destructor does that.
    if (m_bEndSent || !owner) return;
    m_bEndSent = true;
    // The project is released before the owner hears of the end, so a task that the owner starts
    // while handling the message finds it unlocked.
    ReleaseProject();
    // An owner may delete the ended dialog only later: it leaves the screen now, so that nobody works in it.
    ShowWindow(kxm::SW_HIDE);
    // The owner deletes this dialog while it handles the message: nothing of it is touched afterwards.
    owner->SendMessage(kxm::TaskEnded, 0, 0);
}
