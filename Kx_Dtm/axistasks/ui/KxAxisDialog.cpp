/*
 * Runs the shared part of a task dialog that works on a project's alignments: one box chooses the
 * reference alignment and a second, switched on by a check box, chooses a station alignment. Both
 * boxes keep the alignment's pointer as item data, and ItemAxis is the one place that reads it
 * back. A choice from a box or a pick in the view ends in SetAxis or SetStationAxis, which also
 * activate the alignment in the project, and NotifyChanged then reports it. FillAxisLists has to
 * run before the other methods can find an entry. Draw shows the station alignment in the view.
 */
#include "axistasks/ui/KxAxisDialog.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"

#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace kxaxisdialog
{
/// Pixels between two sampled points of a drawn alignment.
constexpr double kSamplePixels = 3.0;
// Upper limit of the intervals per curve. At 3 pixels each it is reached at about 60000 pixels;
// longer curves are sampled more coarsely.
constexpr int kMaxSamples = 20000;
} // namespace kxaxisdialog

KXW_MAP(KxAxisDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxAxisDialog::kDatum, &KxAxisDialog::OnDatum)
    .onControl(kxm::BN_CLICKED, KxAxisDialog::kReduce, &KxAxisDialog::OnReduce)
    .onControl(kxm::BN_CLICKED, KxAxisDialog::kWriteAttributes, &KxAxisDialog::OnWriteAttributes)
    .onControl(kxm::BN_CLICKED, KxAxisDialog::kAttributes, &KxAxisDialog::OnAttributes)
    .onControl(kxm::BN_CLICKED, KxAxisDialog::kStationSwitch, &KxAxisDialog::OnStationSwitch)
    .onControl(kxm::BN_CLICKED, KxAxisDialog::kFootMode, &KxAxisDialog::OnStationMode)
    .onControl(kxm::BN_CLICKED, KxAxisDialog::kDirectMode, &KxAxisDialog::OnStationMode)
    .onControl(kxm::CBN_SELENDOK, KxAxisDialog::kAxisBox, &KxAxisDialog::OnAxisSelected)
    .onControl(kxm::CBN_SELENDOK, KxAxisDialog::kStationAxisBox, &KxAxisDialog::OnStationAxisSelected)
    .onControl(kxm::CBN_SETFOCUS, KxAxisDialog::kAxisBox, &KxAxisDialog::OnAxisBoxFocus)
    .onControl(kxm::CBN_SETFOCUS, KxAxisDialog::kStationAxisBox, &KxAxisDialog::OnStationBoxFocus);

// `axis` may be null; FillAxisLists then proposes the first entry of the box as the reference.
KxAxisDialog::KxAxisDialog(unsigned templateId, KxCoorBase* project, KxAxesFacade* axes, KxAxis* axis, kxw::Wnd* parent)
    : KxTaskDialog(templateId, parent), m_pAxes(axes), m_pAxis(axis)
{
    m_pBase = project;
}

KxAxisDialog::~KxAxisDialog() = default;

void KxAxisDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kStationSwitch, m_bStationAxis);
    kxw::DDX_Radio(dx, kFootMode, m_nStationMode);
    kxw::DDX_Check(dx, kReduce, m_bReduce);
    kxw::DDX_Check(dx, kWriteAttributes, m_bWriteAttributes);
}

// A control that the template doesn't have is passed over.
void KxAxisDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void KxAxisDialog::WriteControls()
{
    // The flag is 0 while the members are written to the controls. Its old value is put back
    // rather than 1, so a call during start-up doesn't mark the dialog as initialised.
    const int initialised = KxDialog::m_nInitialised;
    KxDialog::m_nInitialised = 0;
    UpdateData(false);
    KxDialog::m_nInitialised = initialised;
}

// ---- The two lists ----------------------------------------------------------------------------------------------

KxAxis* KxAxisDialog::ItemAxis(int id, int item) const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    // The range check also takes the -1 of a box without a selection, which gives null.
    if (!box || item < 0 || item >= box->GetCount()) return nullptr;
    return reinterpret_cast<KxAxis*>(std::intptr_t(box->GetItemData(item)));
}

// Compares pointers, not names, so alignments with equal names stay distinct. Returns -1 if the
// alignment isn't listed.
int KxAxisDialog::FindItem(int id, const KxAxis* axis) const
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(id);
    int found = -1;
    for (int item = 0; box && item < box->GetCount(); ++item)
        if (ItemAxis(id, item) == axis) found = item;
    return found;
}

// Fills both boxes and proposes the alignments, but selects nothing. The station alignment is the
// one called `stationName`, the last one if several share the name, otherwise the first entry.
// Without any alignment `*station` is null, and `*reference` is m_pAxis.
void KxAxisDialog::FillAxisLists(const QString& stationName, KxAxis** reference, KxAxis** station)
{
    *station = nullptr;
    for (const int id : {int(kAxisBox), int(kStationAxisBox)}) {
        auto* box = GetDlgItemAs<kxw::ComboBox>(id);
        if (!box || !m_pAxes) continue;
        box->ResetContent();
        for (std::int64_t i = 0; i < m_pAxes->GetCount(); ++i) {
            KxAxis* axis = m_pAxes->GetAxis(i);
            const int item = box->AddString(axis->GetName());
            if (item < 0) break;
            // Stored under the index AddString returned, which needn't be `i` if the box sorts its
            // entries.
            box->SetItemData(item, std::int64_t(reinterpret_cast<std::intptr_t>(axis)));
            if (id == kStationAxisBox && axis->GetName() == stationName) *station = axis;
        }
    }
    KxAxis* first = ItemAxis(kAxisBox, 0);
    if (!*station) *station = first;
    *reference = m_pAxis ? m_pAxis : first;
}

void KxAxisDialog::SetAxis(KxAxis* axis)
{
    KxProject* project = GetProject();
    if (project && m_pAxes && axis) project->ActivateAxis(m_pAxes->GetAxis(axis));
    // FindItem's -1 for an alignment that isn't listed becomes 0, the first entry.
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox); box && box->GetCount() > 0)
        box->SetCurSel(std::max(FindItem(kAxisBox, axis), 0));
    m_pAxis = axis;
}

// Reads the box and not m_pAxis, so a handler gets the new selection before SetAxis has stored it.
KxAxis* KxAxisDialog::GetAxis()
{
    if (!IsReady()) return nullptr;
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    return box ? ItemAxis(kAxisBox, box->GetCurSel()) : nullptr;
}

void KxAxisDialog::SetStationAxis(KxAxis* axis)
{
    // Null only clears m_pStationAxis. The box keeps its selection, so switching the station
    // alignment on again brings back the same entry.
    if (axis) {
        KxProject* project = GetProject();
        if (project && m_pAxes) project->ActivateAxis(m_pAxes->GetAxis(axis));
        if (auto* box = GetDlgItemAs<kxw::ComboBox>(kStationAxisBox); box && box->GetCount() > 0)
            box->SetCurSel(std::max(FindItem(kStationAxisBox, axis), 0));
    }
    m_pStationAxis = axis;
}

KxAxis* KxAxisDialog::GetStationAxis()
{
    if (!IsReady()) return nullptr;
    // Fetches the current switch state. This overwrites the other exchanged members as well, so
    // values set in code must have gone through WriteControls before.
    UpdateData(true);
    if (!m_bStationAxis) return nullptr;
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kStationAxisBox);
    if (!box) return nullptr;
    return ItemAxis(kStationAxisBox, std::max(box->GetCurSel(), 0));
}

void KxAxisDialog::EnableStationAxis()
{
    UpdateData(true);
    // Relies on the control ids from kStationAxisBox to kDirectMode being consecutive.
    for (int id = kStationAxisBox; id <= kDirectMode; ++id)
        EnableCtrl(id, m_bStationAxis != 0);
    if (m_bStationAxis) MoveFocus(kStationAxisBox, 0, 0, 0);
    OnStationAxisSelected();
    NotifyChanged(0, nullptr);
}

void KxAxisDialog::UpdateControls()
{
    if (!IsReady()) return;
    KxProject* project = GetProject();
    if (!project || !project->CanReduceObs()) {
        // Member and check box are cleared together; otherwise the next UpdateData(true) would
        // bring the tick back.
        m_bReduce = 0;
        CheckDlgButton(kReduce, 0);
        EnableCtrl(kReduce, false);
        return;
    }
    EnableCtrl(kReduce, true);
    m_pDatum = project->GetDatum();
}

// ---- Handlers ---------------------------------------------------------------------------------------------------

void KxAxisDialog::OnDatum()
{
    KxProject* project = GetProject();
    kxw::Wnd* button = GetDlgItem(kDatum);
    if (!project || !button) return;
    const QPoint at = button->GetWindowRect().topLeft() + QPoint(2, 1);
    if (project->QueryDatumPages(&at, 7, 4, Feedback())) UpdateControls();
}

void KxAxisDialog::OnReduce()
{
    m_bReduce = GetCheckOf(kReduce);
    UpdateControls();
}

void KxAxisDialog::OnWriteAttributes()
{
    if (!IsReady()) return;
    UpdateData(true);
    EnableCtrl(kAttributes, m_bWriteAttributes != 0);
    UpdateControls();
}

void KxAxisDialog::OnAttributes()
{
    if (!IsReady()) return;
    KxObjectTypes::EditAttributeAssignment(m_attributes, Feedback());
    UpdateControls();
}

void KxAxisDialog::OnStationMode()
{
    UpdateData(true);
    UpdateControls();
    NotifyChanged(0, nullptr);
}

void KxAxisDialog::OnAxisSelected()
{
    if (!IsReady()) return;
    SetAxis(GetAxis());
    UpdateControls();
    EnableCtrl(IDOK, true);
    NotifyChanged(0, nullptr);
}

void KxAxisDialog::OnStationAxisSelected()
{
    if (!IsReady()) return;
    SetStationAxis(GetStationAxis());
    UpdateControls();
    NotifyChanged(0, nullptr);
}

void KxAxisDialog::NoteFocus(int id)
{
    OnFocus();
    m_nLastFocus = id;
}

// A tracked control that has the focus now decides; otherwise the last noted one does. A click in
// the view can thus still be assigned to the box used before it.
bool KxAxisDialog::WasFocused(int id) const
{
    const kxw::Ctrl* focus = GetFocusCtrl();
    const int focused = focus ? focus->GetDlgCtrlID() : 0;
    return (IsFocusTracked(focused) ? focused : m_nLastFocus) == id;
}

int KxAxisDialog::MoveFocus(unsigned id, unsigned from1, unsigned from2, unsigned from3)
{
    // `from1` = 0 moves the focus unconditionally; otherwise one of the three controls must have
    // been the last one used.
    if (from1 != 0 && !WasFocused(int(from1)) && !WasFocused(int(from2)) && !WasFocused(int(from3))) return 0;
    if (!GotoCtrl(id, 0, 0, 0)) return 0;
    m_nLastFocus = int(id);
    return 1;
}

// ---- The view ---------------------------------------------------------------------------------------------------

int KxAxisDialog::CatchAxis(std::int64_t index)
{
    KxAxis* axis = index >= 0 && m_pAxes ? m_pAxes->GetAxis(index) : nullptr;
    if (!axis) return 0;
    // The pick goes to the station box if that was used last, in all other cases to the reference.
    if (WasFocused(kStationAxisBox))
        SetStationAxis(axis);
    else
        SetAxis(axis);
    EnableCtrl(IDOK, true);
    SetFocus();
    NotifyChanged(0, nullptr);
    return 1;
}

void KxAxisDialog::DrawAlong(kxw::DC& dc, const KxAxis& axis, double offset, double from, double to, double pixelX,
                             double orgX, double pixelY, double orgY)
{
    // Written this way round so that NaN limits are rejected too.
    if (!(to > from)) return;
    const double pixels = (to - from) * std::fabs(pixelX);
    // Example: 100 m at 2 pixels per metre are 200 pixels, giving 66 + 1 = 67 intervals and 68
    // points.
    const int steps = std::clamp(int(pixels / kxaxisdialog::kSamplePixels) + 1, 1, kxaxisdialog::kMaxSamples);
    std::vector<double> stations;
    stations.reserve(std::size_t(steps) + 1);
    for (int i = 0; i <= steps; ++i)
        stations.push_back(from + (to - from) * i / steps);
    // Element starts are added as points so that the drawn line passes exactly through the joints
    // instead of cutting across them.
    for (std::int64_t e = 0; e < axis.GetHzElementCount(); ++e) {
        const double s = axis.GetHzElement(e)->GetStartStation();
        if (s > from && s < to) stations.push_back(s);
    }
    // The element starts were appended behind the samples; unsorted, the line would jump back to
    // them.
    std::sort(stations.begin(), stations.end());
    QPolygon line;
    for (const double s : stations) {
        double point[2] = {}, direction[4] = {};
        const int code = axis.GetPosition(s, offset, point, direction, 0);
        // The three named codes still supply a point to draw. Any other negative code ends the
        // current piece, and the next valid point starts a new one, leaving a gap.
        if (code < 0 && code != KxAxis::kKink && code != KxAxis::kBeforeStart && code != KxAxis::kBeyondEnd) {
            if (line.size() > 1) dc.Polyline(line << line.back());
            line.clear();
            continue;
        }
        line << GetDrawPoint(point[0], point[1], pixelX, orgX, pixelY, orgY);
    }
    // Polyline leaves the last point out: it is repeated.
    if (line.size() > 1) dc.Polyline(line << line.back());
}

void KxAxisDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                        double)
{
    // Null while the switch is off, so nothing is drawn then.
    const KxAxis* axis = GetStationAxis();
    double first = 0.0, last = 0.0;
    if (!dc || !axis || !axis->GetMinMaxStation(&first, &last, 1)) return;
    const QPen previous = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DashDotLine));
    DrawAlong(*dc, *axis, 0.0, first, last, pixelX, orgX, pixelY, orgY);
    // The device context belongs to the caller and gets its own pen back.
    dc->SelectPen(previous);
}
