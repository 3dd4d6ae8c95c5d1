// KxDrawDialog: binding to a sheet and its coordinate mode, the sheet lock, the task bar record and the end
// notification of drawing task dialogs.

#include "engine/ui/KxDrawDialog.h"

#include "api/KxDatum.h"
#include "data/KxDrawData.h"
#include "data/KxOverFrameLink.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "engine/ui/KxDrawCtrl.h"
#include "engine/ui/KxDrawView.h"
#include "engine/ui/KxImportPropertiesDialog.h"
#include "engine/ui/KxPlanFrameLink.h"
#include "engine/ui/KxRightView.h"
#include "geometry/KxPoint.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kxdrawdialog
{
/// The pages of the reference-system sheet and the page it opens on.
constexpr unsigned kDatumPages = 15;
constexpr unsigned kDatumFirstPage = 1;
/// Segments shorter than this have no length for height interpolation.
constexpr double kNoLength = 1e-9;

// Running lengths, one station per vertex; they are computed anew on each call, so callers that
// look up several values keep the vector.
std::vector<double> Stations(const std::vector<tagPOLYVERTEX>& list)
{
    std::vector<double> stations;
    KxDrawBase::GetStationsOfVertices(list, stations);
    return stations;
}

/// The height at `distance` beyond vertex `from` along the segment from vertex `from` to vertex `to`.
double Continued(const std::vector<tagPOLYVERTEX>& list, const std::vector<double>& s, std::size_t from, std::size_t to,
                 double distance)
{
    // The absolute value lets `from` lie on either side of `to`, so one formula serves both ends.
    // Callers must pass vertices at least kNoLength apart, since this is the divisor. With
    // stations 0 and 10 and heights 1 and 2, going 5 beyond vertex 1 gives 2 + 5 * (2 - 1) / 10 =
    // 2.5.
    const double length = std::abs(s[to] - s[from]);
    return list[from].z + distance * (list[from].z - list[to].z) / length;
}

bool IsLength(int kind)
{
    return kind == KxDrawDialog::kLength || kind == KxDrawDialog::kFineLength;
}

/// Shifted by whole turns to the value nearest 180; within 0.00005 of a full turn it is 0.
double AngleInTurn(double angle)
{
    // Examples: 370 loses one turn and gives 10, -90 gains one and gives 270. round() takes halves
    // away from zero, so 0 first becomes 360; the upper test on the next line turns that back into
    // 0.
    angle -= 360.0 * std::round((angle - 180.0) / 360.0);
    return angle > 359.99995 || angle < 0.00005 ? 0.0 : angle;
}

/// Truncated toward zero after clamping to +-2^30, so that far-away and unset points stay representable.
int DevicePixel(double value)
{
    constexpr double kLimit = 1073741824.0;
    // clamp() would let NaN through, and converting NaN to int is undefined, so it is caught
    // first.
    if (std::isnan(value)) return 0;
    return int(std::clamp(value, -kLimit, kLimit));
}
} // namespace kxdrawdialog

// m_hHost is initialised from m_hOwner, so m_hOwner must stay declared ahead of it. The two can
// part later: SetOwnerWnd redirects the end message, while redraw requests keep going to the
// parent given here.
KxDrawDialog::KxDrawDialog(unsigned templateId, kxw::Wnd* parent)
    : KxDialog(templateId, parent), m_hOwner(parent ? parent->GetSafeHwnd() : kxw::Handle()), m_hHost(m_hOwner)
{
    // Editing is restricted as on the drawing window that hosts the task.
    auto* core = dynamic_cast<KxDrawCore*>(parent);
    // With a null parent, or one of another class, the casts give null and the member's default of
    // 0 stays.
    if (dynamic_cast<KxDrawView*>(parent) || dynamic_cast<KxDrawCtrl*>(parent)) m_bEditRestricted = core->IsEditRestricted();
    if (auto* control = dynamic_cast<KxDrawCtrl*>(parent)) m_bLineTypeByLayer = control->GetLineTypeByLayer();
}

// The order matters: the lock and the saved flag are given back through m_pSheet, so the sheet
// must still exist when the dialog is deleted.
KxDrawDialog::~KxDrawDialog()
{
    // A running child gives the sheet's lock back before this dialog does.
    m_pImportDialog.reset();
    m_pEndedImport.reset();
    ReleaseSheet();
    EndTask();
    RestoreSettings();
    // The window may still exist; its destruction must not report the end a second time.
    m_bEndSent = true;
    DestroyWindow();
}

// ---- Binding and settings ---------------------------------------------------------------------------------------

void KxDrawDialog::SetSheet(KxDrawSheet* sheet)
{
    m_pSheet = sheet;
    KxDrawData* data = GetData();
    if (!data) return;
    m_bPlanCor = data->GetPlanCoor();
    // Must follow the binding, since it reads the flag through GetData. A later SetSheet takes the
    // new flag into m_bPlanCor but leaves the first saved value alone.
    SaveSettings();
}

KxDrawData* KxDrawDialog::GetData() const
{
    return m_pSheet ? m_pSheet->GetData() : nullptr;
}

void KxDrawDialog::SelectLayerInBox(const KxLayer* layer, KxFeedback& feedback)
{
    KxDrawData* data = GetData();
    if (!data) return;
    // The layer box lists the layers sorted by name.
    data->SortItems(1);
    // The item index is a position in the sorted list, so the sort has to come first. A negative
    // result for a layer that is not found becomes item 0.
    const int item = std::max(0, data->GetItemOfLayer(layer));
    data->SetCurrentItem(item, 0, feedback);
    kxw::Wnd* view = GetParent();
    if (KxPlanFrameLink* frame = view ? KxPlanFrameLink::Of(view->GetWidget()) : nullptr) frame->UpdateLayerBox(item);
}

int KxDrawDialog::LoadINI(int scope, const QString& section)
{
    // The saved flag is the default that remains when the settings hold no PLANCOR. The member
    // must be registered before the section is read, and the drawing data gets the result only
    // after that.
    m_bPlanCor = m_nSavedPlanCor;
    KxDialog::LoadINI(QStringLiteral("PLANCOR"), &m_bPlanCor);
    const int result = KxDialog::LoadINI(scope, section);
    if (KxDrawData* data = GetData()) {
        m_nSnapMode = data->GetSnapMode();
        m_nObjectChoice = data->GetObjectChoice();
        data->SetPlanCoor(m_bPlanCor);
    }
    return result;
}

int KxDrawDialog::SaveINI(int scope)
{
    // The registered member is what gets written, so it is refreshed first; without a sheet it
    // keeps its own value.
    if (const KxDrawData* data = GetData()) m_bPlanCor = data->GetPlanCoor();
    return KxDialog::SaveINI(scope);
}

void KxDrawDialog::SaveSettings()
{
    const KxDrawData* data = GetData();
    // The guard keeps the value found first. Saving again after LoadINI has changed the drawing
    // data would make RestoreSettings bring back the task's flag instead of the user's.
    if (m_bSettingsSaved || !data) return;
    m_nSavedPlanCor = data->GetPlanCoor();
    m_bSettingsSaved = 1;
}

void KxDrawDialog::RestoreSettings()
{
    KxDrawData* data = GetData();
    if (!m_bSettingsSaved || !data) return;
    data->SetPlanCoor(m_nSavedPlanCor);
    // Clearing the mark makes a second call harmless and lets SaveSettings take a new value.
    m_bSettingsSaved = 0;
}

// ---- Identity ---------------------------------------------------------------------------------------------------

void KxDrawDialog::SetTaskID(unsigned id)
{
    m_nTaskID = id;
    if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->StartTask(id);
}

void KxDrawDialog::EndTask()
{
    if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->CloseTask(m_nTaskID);
}

void KxDrawDialog::SetOwnerWnd(kxw::Wnd* owner)
{
    // A null owner leaves an empty handle; PostNcDestroy then finds no window and sends no end
    // message.
    m_hOwner = owner ? owner->GetSafeHwnd() : kxw::Handle();
}

// ---- Called by the host -----------------------------------------------------------------------------------------

int KxDrawDialog::IsTaskVisible() const
{
    return IsWindowVisible() ? 1 : 0;
}

int KxDrawDialog::GetMinMaxBox(KxRect* box)
{
    // With an empty extent `box` is left untouched, so callers must test the result before reading
    // it.
    if (m_rcMinMax.IsRectEmpty()) return 0;
    *box = m_rcMinMax;
    return 1;
}

int KxDrawDialog::GetHotPlace(double* x, double* y)
{
    *x = m_dHotX;
    *y = m_dHotY;
    return m_bHotPlace;
}

// The base keeps its binding to the old sheet when the host changes sheets; a derived task that
// follows the host has to override this.
void KxDrawDialog::ChangeSheet(KxDrawSheet*) {}

// ---- Life cycle -------------------------------------------------------------------------------------------------

bool KxDrawDialog::OnInitDialog()
{
    if (m_pSheet && !m_bMultiDialog && !m_bHoldsLock) {
        // LockEdit returns the state it replaces. When an outer task finds 0 and an inner one
        // finds 1, the inner one puts 1 back and the outer one 0, which works only if they end in
        // reverse order. m_bMultiDialog has to be set before this point.
        m_nPreviousLock = m_pSheet->LockEdit(1);
        m_bHoldsLock = true;
    }
    KxDialog::OnInitDialog();
    WatchActivation();
    return true;
}

void KxDrawDialog::ReleaseSheet()
{
    if (!m_bHoldsLock || !m_pSheet) return;
    // Cleared before the call, so the lock is given back once however often this runs.
    m_bHoldsLock = false;
    m_pSheet->LockEdit(m_nPreviousLock);
}

void KxDrawDialog::OnOK()
{
    // The base handler isn't called: the window stays until the owner deletes the dialog.
    // GetResult and the other members therefore remain readable while the owner handles the
    // message.
    PostNcDestroy();
}

void KxDrawDialog::OnCancel()
{
    PostNcDestroy();
}

void KxDrawDialog::PostNcDestroy()
{
    kxw::Wnd* owner = GetOwnerWnd();
    if (m_bEndSent || !owner) return;
    // Set before sending, because SendMessage runs the owner's handler at once and that may lead
    // back here.
    m_bEndSent = true;
    // The owner deletes this dialog after the message: nothing of it is touched afterwards.
    owner->SendMessage(kxm::TaskEnded, 0, 0);
}

// ---- Values in edit fields ---------------------------------------------------------------------------------------

double KxDrawDialog::ConvertValue(int kind, double value) const
{
    if (m_bPlanCor || !m_pSheet) return value;
    // Converting the origin as well removes the offset of the world system. If plan 0 maps to
    // (500, 800) and plan 200 to (502, 800), the length is 2. Only kLength goes from plan to
    // world; kFineLength would take the other direction.
    const KxPoint a = kind == kLength ? m_pSheet->PlanToUtm(0.0, 0.0) : m_pSheet->UtmToPlan(0.0, 0.0);
    const KxPoint b = kind == kLength ? m_pSheet->PlanToUtm(value, 0.0) : m_pSheet->UtmToPlan(value, 0.0);
    // The distance holds however the sheet is turned against the world axes, but it loses the
    // sign, which ValueText and ValueOfCtrl put back.
    return std::hypot(b.x - a.x, b.y - a.y);
}

QString KxDrawDialog::ValueText(double value, int kind) const
{
    const bool world = !m_bPlanCor && m_pSheet;
    const bool angle = kind == kSheetAngle || kind == kAngle;
    if (world && kxdrawdialog::IsLength(kind)) {
        // Passes kLength even for kFineLength, since ConvertValue picks its direction by that one
        // kind; the two kinds differ here only in decimals.
        const double length = ConvertValue(kLength, value);
        value = value < -1e-12 ? -length : length;
    }
    if (world && kind == kSheetAngle) value = m_pSheet->GetDxfAngle(value);
    // Comes after the sheet's own angle has been applied, since that can carry the value past a
    // full turn.
    if (angle) value = kxdrawdialog::AngleInTurn(value);
    int decimals = angle ? 3 : kind == kFineLength ? 8 : 3;
    // Plan lengths get one decimal more than world lengths; angles get it in both modes, so they
    // end at 4.
    if (!world || angle) ++decimals;
    return FormatDouble(value, decimals);
}

void KxDrawDialog::ValueToCtrl(double value, unsigned id, unsigned kind)
{
    if (!GetDlgItem(int(id))) return;
    SetDlgItemText(int(id), ValueText(value, int(kind)));
}

double KxDrawDialog::ValueOfCtrl(unsigned id, unsigned kind) const
{
    const double value = GetDoubleOf(int(id));
    if (m_bPlanCor || !m_pSheet) return value;
    if (kxdrawdialog::IsLength(int(kind))) {
        // Any kind but 1 converts a world length to a plan length.
        const double length = ConvertValue(0, value);
        return value < -1e-12 ? -length : length;
    }
    // Takes off the angle that the sheet gives to plan direction 0. The result isn't brought into
    // one turn: with 30 for that direction, an entry of 10 gives -20.
    if (kind == kSheetAngle) return value - m_pSheet->GetDxfAngle(0.0);
    return value;
}

// ---- Point fields -----------------------------------------------------------------------------------------------

void KxDrawDialog::SetStartPoint(double x, double y)
{
    m_dCurX = m_dStartX = x;
    m_dCurY = m_dStartY = y;
    // PrepareCorCtrls does nothing without a sheet, so the unbound dialog shows its members
    // through the ordinary data exchange.
    if (m_pSheet)
        PrepareCorCtrls();
    else
        UpdateData(false);
    m_bStartSet = 1;
}

void KxDrawDialog::PrepareCorCtrls()
{
    if (!m_pSheet || !GetDlgItem(int(kCurXField)) || !GetDlgItem(int(kCurYField))) return;
    const int initialised = m_nInitialised;
    // While this is 0 the fields' change handlers ignore the texts written below. The earlier
    // value is put back, not 1, so a call during initialisation doesn't mark the dialog as ready.
    m_nInitialised = 0;
    const KxPoint shown = m_bPlanCor ? KxPoint(m_dCurX, m_dCurY) : m_pSheet->PlanToUtm(m_dCurX, m_dCurY);
    const int decimals = m_bPlanCor ? 5 : 4;
    SetDlgItemText(int(kCurXField), FormatDouble(shown.x, decimals));
    SetDlgItemText(int(kCurYField), FormatDouble(shown.y, decimals));
    m_nInitialised = initialised;
}

void KxDrawDialog::GetCoordinates()
{
    // Both fields must exist; otherwise the current point stays as it was.
    if (!GetDlgItem(int(kCurXField)) || !GetDlgItem(int(kCurYField))) return;
    const double x = GetDoubleOf(int(kCurXField));
    const double y = GetDoubleOf(int(kCurYField));
    const KxPoint plan = m_bPlanCor || !m_pSheet ? KxPoint(x, y) : m_pSheet->UtmToPlan(x, y);
    m_dCurX = plan.x;
    m_dCurY = plan.y;
}

void KxDrawDialog::PointToCtrl(const KxPoint& point, unsigned xId, unsigned yId)
{
    // One invalid coordinate is enough to leave both fields alone, so they keep their earlier
    // text.
    if (!IsValidDouble(point.x) || !IsValidDouble(point.y)) return;
    const bool world = !m_bPlanCor && m_pSheet;
    const KxPoint shown = world ? m_pSheet->PlanToUtm(point.x, point.y) : point;
    const int decimals = world ? 3 : 5;
    if (GetDlgItem(int(xId))) SetDlgItemText(int(xId), FormatDouble(shown.x, decimals));
    if (GetDlgItem(int(yId))) SetDlgItemText(int(yId), FormatDouble(shown.y, decimals));
}

KxPoint KxDrawDialog::PointOfCtrl(unsigned xId, unsigned yId) const
{
    if (!GetDlgItem(int(xId)) || !GetDlgItem(int(yId))) return KxPoint();
    // An empty field has to be told apart from a typed 0, which is a valid coordinate; hence the
    // test on the text before the numbers are read.
    if (GetDlgItemText(int(xId)).trimmed().isEmpty() || GetDlgItemText(int(yId)).trimmed().isEmpty()) return KxPoint();
    const double x = GetDoubleOf(int(xId));
    const double y = GetDoubleOf(int(yId));
    return m_bPlanCor || !m_pSheet ? KxPoint(x, y) : m_pSheet->UtmToPlan(x, y);
}

void KxDrawDialog::OnCorTypeChanged()
{
    if (!GetDlgItem(int(kPlanCorCheck))) return;
    // Has to run before the flag changes: the fields still hold numbers of the old mode, and world
    // coordinates would otherwise be taken for plan centimetres.
    GetCoordinates();
    m_bPlanCor = GetCheckOf(int(kPlanCorCheck)) ? 1 : 0;
    if (KxDrawData* data = GetData()) data->SetPlanCoor(m_bPlanCor);
    PrepareCorCtrls();
}

// ---- Redraw requests --------------------------------------------------------------------------------------------

void KxDrawDialog::NotifyChanged(int mode, KxRect* rect)
{
    kxw::Wnd* host = kxw::Wnd::FromHandle(m_hHost);
    if (!host) return;
    kxw::Trace(QStringLiteral("DrawDlg.NotifyChanged -> Invalidate"));
    // SendMessage returns only after the host has handled the redraw, so `rect` may point to a
    // local variable of the caller.
    host->SendMessage(kxm::TaskDraw, kxw::WPARAM(mode), kxw::LPARAM(reinterpret_cast<quintptr>(rect)));
}

void KxDrawDialog::InitDraw(int mode)
{
    // The message is handled after this call has returned, so it carries no rectangle pointer that
    // could be gone by then.
    if (kxw::Wnd* host = kxw::Wnd::FromHandle(m_hHost)) host->PostMessage(kxm::TaskDraw, kxw::WPARAM(mode), 0);
}

// ---- Drawing ----------------------------------------------------------------------------------------------------

QPoint KxDrawDialog::GetDrawPoint(double x, double y, const double view[5])
{
    // Degrees to radians. Device y grows downwards, so dy is taken from view[1] down to the point.
    // With view {0, 100, 2, 2, 0} the point (10, 70) gives dx 10 and dy 30, hence pixel (20, 60);
    // adding 0.5 before the truncation rounds positive values.
    const double a = view[4] / 57.2957795;
    const double dx = x - view[0];
    const double dy = view[1] - y;
    const double deviceX = std::sin(a) * view[3] * dy + std::cos(a) * view[2] * dx + 0.5;
    const double deviceY = std::cos(a) * view[3] * dy - std::sin(a) * view[2] * dx + 0.5;
    return QPoint(kxdrawdialog::DevicePixel(deviceX), kxdrawdialog::DevicePixel(deviceY));
}

QPoint KxDrawDialog::GetDrawPoint(const KxPoint& point, const double view[5])
{
    return GetDrawPoint(point.x, point.y, view);
}

// ---- Focus and drag mode ------------------------------------------------------------------------------------------

int KxDrawDialog::GotoCtrl(unsigned id)
{
    kxw::Wnd* ctrl = GetDlgItem(int(id));
    if (!ctrl) return 0;
    GotoDlgCtrl(int(id), 0);
    // Records the control itself, whatever focus notification the move may have set off.
    m_hFocusCtrl = ctrl->GetSafeHwnd();
    return 1;
}

int KxDrawDialog::HasFocus(unsigned id) const
{
    const kxw::Wnd* ctrl = GetDlgItem(int(id));
    // Compares with the remembered control, not the actual focus, so the answer still holds after
    // a click into the drawing has moved the focus there.
    return ctrl && ctrl->GetSafeHwnd() == m_hFocusCtrl ? 1 : 0;
}

// ---- Reference system -------------------------------------------------------------------------------------------

void KxDrawDialog::OnDatum(KxFeedback& feedback)
{
    DefineDatum(kReduceCheck, kDatumButton, feedback);
}

void KxDrawDialog::OnDatumEdit(KxFeedback& feedback)
{
    DefineDatum(kReduceEditCheck, kDatumEditButton, feedback);
}

void KxDrawDialog::InitEditReduction()
{
    // No sheet counts as 0, the case in which the definition button is disabled too.
    const int can = m_pSheet ? m_pSheet->CanReduce() : 0;
    kxw::Wnd* check = GetDlgItem(int(kReduceEditCheck));
    kxw::Wnd* button = GetDlgItem(int(kDatumEditButton));
    if (can == 2) {
        m_bReduce = KxDatum::PresetReduction() ? 1 : 0;
        if (check) check->EnableWindow(true);
        return;
    }
    m_bReduce = 0;
    if (check) check->EnableWindow(false);
    if (can != 1 && button) button->EnableWindow(false);
}

void KxDrawDialog::DefineDatum(unsigned checkId, unsigned buttonId, KxFeedback& feedback)
{
    KxDatum* datum = m_pSheet ? m_pSheet->GetDatum(1, 0) : nullptr;
    if (!datum) return;
    KxRect box;
    // Without an extent the reference system keeps the source rectangle it has.
    if (m_pSheet->GetMinMaxBox(&box, 0, true)) {
        const KxPoint a = m_pSheet->PlanToUtm(box.left, box.bottom);
        const KxPoint b = m_pSheet->PlanToUtm(box.right, box.top);
        // A turned sheet can swap the order of the converted corners, so minimum and maximum are
        // taken anew for each axis.
        datum->SetSourceRect({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    const kxw::Wnd* button = GetDlgItem(int(buttonId));
    const QPoint at = button ? button->GetWindowRect().topLeft() : QPoint();
    if (!datum->Query(GetWindowText(), button ? &at : nullptr, 0, kxdrawdialog::kDatumPages,
                      kxdrawdialog::kDatumFirstPage, feedback))
        return;
    kxw::Wnd* check = GetDlgItem(int(checkId));
    // Asked again after the dialog, since the confirmed definition can change the answer. At 2 the
    // box is only enabled; m_bReduce stays as it is.
    if (m_pSheet->CanReduce() == 2) {
        if (check) check->EnableWindow(true);
        return;
    }
    if (check) {
        SetCheckOf(int(checkId), 0);
        check->EnableWindow(false);
    }
    m_bReduce = 0;
}

void KxDrawDialog::OnFocus()
{
    // A combo box's edit line has no window object of its own: the focus window is the combo box.
    const kxw::Wnd* focus = kxw::Wnd::GetFocus();
    m_hFocusCtrl = focus ? focus->GetSafeHwnd() : kxw::Handle();
}

int KxDrawDialog::IsParentRedrawing() const
{
    // A host of another class, or one that is gone, gives a null cast and counts as not painting.
    const auto* view = dynamic_cast<const KxRightView*>(kxw::Wnd::FromHandle(m_hHost));
    return view ? view->m_bInDraw : 0;
}

int KxDrawDialog::CheckDragMode(double x, double y, double tolerance, unsigned flags)
{
    if (m_nDragMode < 10) return 0;
    // The tens name what is placed and the units the step: 20 is armed, 21 is pressed.
    const int units = m_nDragMode % 10;
    if (flags == 1 && units == 0) {
        // Only the start is stored; moving the mode from 20 to 21 is left to the derived dialog.
        m_dDragX = x;
        m_dDragY = y;
        return 0;
    }
    if (flags == 1 && units == 1) return EndDragMode();
    const bool away = std::abs(x - m_dDragX) > tolerance || std::abs(y - m_dDragY) > tolerance;
    // A release near the start keeps the mode, so the end can also be set by a second press. With
    // start (100, 100) and tolerance 5, a release at (103, 104) goes on and one at (106, 100) ends
    // it.
    if (flags == 2 && units == 1 && away) return EndDragMode();
    return 0;
}

int KxDrawDialog::EndDragMode()
{
    m_nDragMode = 0;
    // Control 1 is OK. Without it the focus stays where it is, yet the end is still reported.
    GotoCtrl(1);
    return 1;
}

// ---- Heights along a polyline -----------------------------------------------------------------------------------

KxPoint KxDrawDialog::GetVertexCoords(const std::vector<tagPOLYVERTEX>& list, std::int64_t index, double* z)
{
    if (index < 0 || std::uint64_t(index) >= list.size()) throw std::out_of_range("vertex index outside the polyline");
    const tagPOLYVERTEX& v = list[std::size_t(index)];
    if (z) *z = v.z;
    return KxPoint(v.x, v.y);
}

std::int64_t KxDrawDialog::GetVertexIndex(double station, const std::vector<tagPOLYVERTEX>& list)
{
    const std::vector<double> s = kxdrawdialog::Stations(list);
    // Written as i + 1 < size because size - 1 would wrap round for an empty list; lists of fewer
    // than two vertices give -1.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (std::abs(s[i] - station) < 1e-4) return std::int64_t(i);
        // An inner vertex belongs to the segment that ends there: with stations 0, 10 and 20,
        // station 10 gives 0, not 1. The margin also keeps 20.00005 in segment 1.
        if (s[i] < station && station < s[i + 1] + 1e-4) return std::int64_t(i);
    }
    return -1;
}

double KxDrawDialog::GetElevation(double station, const std::vector<tagPOLYVERTEX>& list)
{
    const std::int64_t index = GetVertexIndex(station, list);
    // 0 is also a possible height, so a caller who must know whether the station lies outside asks
    // GetVertexIndex.
    if (index < 0) return 0.0;
    const std::vector<double> s = kxdrawdialog::Stations(list);
    const auto i = std::size_t(index);
    const double length = s[i + 1] - s[i];
    // A duplicated vertex: no slope to interpolate along.
    if (length < kxdrawdialog::kNoLength) return list[i].z;
    // With stations 0 and 10 and heights 1 and 2, station 4 gives 1 + 1 * 4 / 10 = 1.4.
    return list[i].z + (list[i + 1].z - list[i].z) * std::abs(station - s[i]) / length;
}

double KxDrawDialog::GetExtElevation(double station, const std::vector<tagPOLYVERTEX>& list)
{
    const std::vector<double> s = kxdrawdialog::Stations(list);
    // The smaller size bounds both vectors, as the loops index them together.
    const std::size_t n = std::min(s.size(), list.size());
    if (n == 0) return 0.0;
    // Any station past the first vertex is measured from the last one, so an inner station gets a
    // negative distance and lies on the line of the last segment. Use GetElevation for those.
    if (station > s[0]) {
        // The last segment that has a length, continued beyond the end.
        for (std::size_t i = n - 1; i > 0; --i)
            if (s[n - 1] - s[i - 1] >= kxdrawdialog::kNoLength)
                return kxdrawdialog::Continued(list, s, n - 1, i - 1, station - s[n - 1]);
        return list[n - 1].z;
    }
    // The first segment that has a length, continued backwards before the start.
    for (std::size_t i = 1; i < n; ++i)
        if (s[i] - s[0] >= kxdrawdialog::kNoLength) return kxdrawdialog::Continued(list, s, 0, i, s[0] - station);
    return list[0].z;
}
