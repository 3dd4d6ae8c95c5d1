/*
 * Feeds two optional end bearings into the spline that the point-sequence base class collects and
 * builds. Tick boxes and angle edits reach the members through DoDataExchange, and
 * GivenStartBearing and GivenEndBearing turn them into values for Build, or into kNoBearing. A
 * click in the view goes from CatchCoords to CatchAxis or CatchLine, which compute a bearing and
 * write it into the edit that FocusedBearing names. Changes that affect the curve end in
 * ListChanged. Draw adds the bearing strokes on top of the base class's preview.
 */
#include "axistasks/ui/KxAxisSplineDialog.h"

#include "api/KxPolyArcs.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"

#include <QPen>
#include <QWidget>

#include <cmath>
#include <numbers>
#include <utility>

namespace kxaxissplinedialog
{
/// The share of the polyline's length that the stroke of a given bearing is long.
constexpr double kStrokeShare = 0.3;
// WriteBearing rounds a picked bearing to this many decimals of a gon, so the curve uses the
// rounded text of the edit, not the full double.
constexpr int kWrittenDecimals = 6;

/// The bearing (gon) of the direction of travel at `from` of the segment from `from` to `to` with its arc.
double StartBearing(const KxPoint& from, double radius, bool longArc, const KxPoint& to)
{
    // TangentBearing yields the bearing at the end of a segment, so the segment is run backwards:
    // the ends are swapped and the radius changes sign because the arc then bends the other way.
    const double back = KxPolyArcs::TangentBearing(to, KxPolyArcs::Arc{-radius, longArc}, from);
    if (back == 1e100) return back;
    // Half a turn restores the direction of travel, kept within one circle: 250 gon backwards
    // gives 450, hence 50. The marker 1e100 has to leave before this step, since fmod would make
    // an ordinary-looking bearing of it and CatchLine could no longer recognise the failure.
    return std::fmod(back + 200.0, 400.0);
}
} // namespace kxaxissplinedialog

KXW_REGISTER_RESOURCES(KxAxisSplineDialog)
{
    using D = KxAxisSplineDialog;
    kxw::Dlg d(D::kTemplateId, u"Biegestab");
    d.font(u"Microsoft Sans Serif", 8).size(200, 236);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kToolBar, u"Bar").at(4, 4, 16, 120);
    d.placeholder(D::kList, kxw::Kind::ListView).at(24, 4, 172, 120);
    d.check(D::kStartGiven, u"&Tangente im Anfangspunkt").at(4, 130, 110, 10);
    d.edit(D::kStartBearing).at(120, 129, 76, 12);
    d.check(D::kEndGiven, u"Tangente im Endpunkt").at(4, 146, 110, 10);
    d.edit(D::kEndBearing).at(120, 145, 76, 12);
    d.check(D::kWithGradient, u"&Mit Gradiente").at(4, 162, 110, 10);
    d.label(-1, u"&Achsname").at(4, 180, 50, 8).edit(D::kName).at(60, 178, 80, 12);
    d.label(-1, u"Anfangs&station").at(4, 196, 54, 8).edit(D::kStart).at(60, 194, 80, 12);
    d.button(D::kCompute, u"&Berechnen").at(4, 216, 60, 14);
    d.defButton(IDOK, u"OK").at(136, 216, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAxisSplineDialog, KxAxisPointSeqDialog)
    .onControl(kxm::BN_CLICKED, KxAxisSplineDialog::kStartGiven, &KxAxisSplineDialog::OnStartGiven)
    .onControl(kxm::BN_CLICKED, KxAxisSplineDialog::kEndGiven, &KxAxisSplineDialog::OnEndGiven)
    .onControl(kxm::EN_CHANGE, KxAxisSplineDialog::kStartBearing, &KxAxisSplineDialog::OnBearingChanged)
    .onControl(kxm::EN_CHANGE, KxAxisSplineDialog::kEndBearing, &KxAxisSplineDialog::OnBearingChanged);

// The window is created in this body and not by the base constructor, because virtual calls made
// while a base class is being constructed do not reach the overrides of this class.
KxAxisSplineDialog::KxAxisSplineDialog(KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent)
    : KxAxisPointSeqDialog(Kind{kTemplateId, QStringLiteral("AxisSplineDialog"), QStringLiteral("Punktfolge"),
                                QString::fromUtf8("Stützpunktname"), 1, kWantPoint | kWantLine | kWantAxis},
                           project, axes, parent)
{
    SetHelpID(kTemplateId);
    Create(kTemplateId, parent);
}

KxAxisSplineDialog::~KxAxisSplineDialog() = default;

void KxAxisSplineDialog::RegisterOwnSettings()
{
    // The address of the member is handed over, so the member itself holds the setting and
    // DoDataExchange shows it in the tick box.
    LoadINI(QStringLiteral("GRADI"), &m_bWithGradient);
}

void KxAxisSplineDialog::InitOwnControls()
{
    EnableBearings();
}

// Moves both ways: on saving, the texts of the edits are remembered; on loading, the remembered
// texts are written back. The flags are exchanged first, so callers can rely on them after
// UpdateData(true).
void KxAxisSplineDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxAxisPointSeqDialog::DoDataExchange(dx);
    kxw::DDX_Control(dx, kStartBearing, m_startEdit);
    kxw::DDX_Control(dx, kEndBearing, m_endEdit);
    kxw::DDX_Check(dx, kStartGiven, m_bStartGiven);
    kxw::DDX_Check(dx, kEndGiven, m_bEndGiven);
    kxw::DDX_Check(dx, kWithGradient, m_bWithGradient);
    if (dx.m_bSaveAndValidate) {
        m_startBearingText = m_startEdit.GetText();
        m_endBearingText = m_endEdit.GetText();
        return;
    }
    // Filling the edits is not input by the user. The flag makes OnBearingChanged ignore the
    // notifications, which would otherwise compare a half-loaded pair of edits and report a
    // change.
    m_bWriting = true;
    m_startEdit.SetAngle(m_startBearingText);
    m_endEdit.SetAngle(m_endBearingText);
    m_bWriting = false;
}

double KxAxisSplineDialog::GivenStartBearing() const
{
    // The angle is read from the edit at each call, so no stored number can lag behind the text. A
    // clear box gives kNoBearing even if the disabled edit still shows a value.
    return m_bStartGiven ? m_startEdit.GetAngle(2) : KxAxisFromPoints::kNoBearing;
}

double KxAxisSplineDialog::GivenEndBearing() const
{
    return m_bEndGiven ? m_endEdit.GetAngle(2) : KxAxisFromPoints::kNoBearing;
}

// ---- The given bearings ---------------------------------------------------------------------------------------

void KxAxisSplineDialog::EnableBearings()
{
    m_startEdit.EnableWindow(m_bStartGiven);
    m_endEdit.EnableWindow(m_bEndGiven);
}

// Common handler of both boxes; `box` tells which one was clicked.
void KxAxisSplineDialog::OnGivenClicked(int box)
{
    if (!KxDialog::m_nInitialised) return;
    // The flags must be fetched from the boxes first, as EnableBearings and `ticked` below read
    // the members and not the controls.
    UpdateData(true);
    EnableBearings();
    const bool ticked = box == kStartGiven ? m_bStartGiven : m_bEndGiven;
    // The focus moves to the edit just enabled, so that a click in the view right after ticking
    // already picks a bearing for it.
    if (ticked) GotoDlgCtrl(box == kStartGiven ? kStartBearing : kEndBearing, 0);
    ListChanged();
}

void KxAxisSplineDialog::OnBearingChanged()
{
    if (!KxDialog::m_nInitialised || m_bWriting) return;
    const QString start = m_startEdit.GetText(), end = m_endEdit.GetText();
    // Only a text that differs and whose box is ticked changes the curve. Both texts are
    // remembered in either case, so a later notification with the same text does not cause another
    // update.
    const bool changed = (m_bStartGiven && start != m_startBearingText) || (m_bEndGiven && end != m_endBearingText);
    m_startBearingText = start;
    m_endBearingText = end;
    if (changed) ListChanged();
}

int KxAxisSplineDialog::FocusedBearing() const
{
    // The window's focus child stays the control that had the focus last while the view takes the clicks.
    const QWidget* window = GetWidget();
    const QWidget* last = window ? window->focusWidget() : nullptr;
    if (!last) return 0;
    for (const auto& [id, edit] : {std::pair<int, const KxHexEdit*>{kStartBearing, &m_startEdit},
                                   std::pair<int, const KxHexEdit*>{kEndBearing, &m_endEdit}}) {
        const QWidget* widget = edit->GetWidget();
        // The focus may sit on a child widget inside the edit, so descendants count as the edit
        // too.
        if (widget && (widget == last || widget->isAncestorOf(last))) return id;
    }
    return 0;
}

// The start edit belongs to the first vertex and the end edit to the last. Fewer than two vertices
// give no direction, and `vertex` then stays untouched.
bool KxAxisSplineDialog::ReferenceVertex(int edit, KxPoint* vertex) const
{
    const std::vector<KxPoint> plan = PlanVertices();
    if (plan.size() < 2) return false;
    *vertex = edit == kStartBearing ? plan.front() : plan.back();
    return true;
}

void KxAxisSplineDialog::WriteBearing(int edit, double gon)
{
    KxHexEdit& control = edit == kStartBearing ? m_startEdit : m_endEdit;
    // m_bWriting stays false here, so a change notification from a picked bearing is handled like
    // typed input.
    control.SetAngle(QString::number(gon, 'f', kxaxissplinedialog::kWrittenDecimals));
}

int KxAxisSplineDialog::CatchAxis(std::int64_t index)
{
    const int edit = FocusedBearing();
    const KxAxis* axis = Axes().GetAxis(index);
    KxPoint reference;
    // ListToLine has to come before ReferenceVertex, which looks at the vertices. A failed
    // condition returns 0 and leaves the edit as it was.
    if (!edit || !axis || !ListToLine(0) || !ReferenceVertex(edit, &reference)) return 0;
    double first = 0.0, last = 0.0;
    if (!axis->GetMinMaxStation(&first, &last, 1)) return 0;
    double start[2] = {0.0, 0.0}, end[2] = {0.0, 0.0}, startDirection[4] = {}, endDirection[4] = {};
    axis->GetPosition(first, 0.0, start, startDirection, 1);
    axis->GetPosition(last, 0.0, end, endDirection, 1);
    // At equal distance the start of the alignment wins.
    const bool nearerStart = reference.DistTo(start[0], start[1]) <= reference.DistTo(end[0], end[1]);
    const double bearing = nearerStart ? startDirection[2] : endDirection[2];
    // Negative bearings are raised by a full circle: -50 gon is written as 350.
    WriteBearing(edit, bearing < 0.0 ? bearing + 400.0 : bearing);
    return 1;
}

// Takes the bearing at one end of a polyline, including the bend of an arc there. The entry list
// is first unpacked into three parallel vectors, one element per vertex.
int KxAxisSplineDialog::CatchLine(std::int64_t index)
{
    const int edit = FocusedBearing();
    KxProject* project = GetProject();
    KxPoint reference;
    if (!edit || !project || index < 0 || !ListToLine(0) || !ReferenceVertex(edit, &reference)) return 0;
    std::vector<std::int64_t> entries;
    std::vector<double> radii;
    project->GetLineEntries(index, entries, radii);
    // The vertices with the arc of the segment that ends at each (0: straight).
    std::vector<std::int64_t> vertices;
    std::vector<double> arcs;
    std::vector<bool> longArcs;
    std::size_t radius = 0;
    double pendingArc = 0.0;
    bool pendingLong = false;
    for (const std::int64_t entry : entries) {
        if (entry < 0) {
            // A negative entry is no point but announces an arc to the next vertex and uses up one
            // radius; -2 marks the long arc. Entries 5, -1, 7, -2, 9 with radii 30 and -40 give
            // vertices 5, 7, 9 with arcs 0, 30, -40, the last one long. If the radii run out, the
            // segment counts as straight.
            pendingArc = radius < radii.size() ? radii[radius++] : 0.0;
            pendingLong = entry == -2;
            continue;
        }
        vertices.push_back(entry);
        arcs.push_back(pendingArc);
        longArcs.push_back(pendingLong);
        pendingArc = 0.0;
        pendingLong = false;
    }
    // From here on arcs[1] and vertices[n - 2] exist.
    if (vertices.size() < 2) return 0;
    const auto plan = [project](std::int64_t point) {
        const KxPoint3D p = project->GetPoint3D(point);
        return KxPoint(p.x, p.y);
    };
    const KxPoint first = plan(vertices.front()), last = plan(vertices.back());
    const std::size_t n = vertices.size();
    // The arc of a segment is stored at its end vertex, so the first segment uses index 1 and the
    // last one n - 1.
    const double bearing =
        reference.DistTo(first) <= reference.DistTo(last)
            ? kxaxissplinedialog::StartBearing(first, arcs[1], longArcs[1], plan(vertices[1]))
            : KxPolyArcs::TangentBearing(plan(vertices[n - 2]), KxPolyArcs::Arc{arcs[n - 1], longArcs[n - 1]}, last);
    if (bearing == 1e100) return 0;
    WriteBearing(edit, bearing);
    return 1;
}

int KxAxisSplineDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // The base class keeps the click while one of its helper dialogs is open, for other flags, or
    // when no bearing edit has the focus. Otherwise the click is meant for the bearing and is not
    // passed on, even if it hits nothing.
    if (GetLineSelDialog() || GetCoordsDialog() || GetAutoLineDialog() || GetPointEntryDialog() || flags != 1 ||
        !FocusedBearing())
        return KxAxisPointSeqDialog::CatchCoords(x, y, tolerance, flags);
    // An alignment within the tolerance takes precedence over a polyline, however near the latter
    // is.
    const std::int64_t axis = Axes().GetNearestAxis(x, y, tolerance, -1);
    if (axis >= 0) return CatchAxis(axis);
    KxProject* project = GetProject();
    const std::int64_t line = project ? project->FindNearestLine(x, y, tolerance) : -1;
    return line >= 0 ? CatchLine(line) : 0;
}

// ---- Computing ------------------------------------------------------------------------------------------------

std::unique_ptr<KxAxis> KxAxisSplineDialog::Build(const KxAxisFromPoints& construction,
                                                  std::vector<KxAxisFromPoints::Vertex>& vertices, double startStation)
{
    return construction.Spline(m_name, vertices, startStation, GivenStartBearing(), GivenEndBearing(), m_bReport);
}

void KxAxisSplineDialog::BeforeStore(KxAxis& axis, const std::vector<KxAxisFromPoints::Vertex>& vertices)
{
    // Build takes no account of the gradient box; the gradient is added to the finished alignment
    // at this later step.
    if (m_bWithGradient) KxAxisFromPoints::AddGradient(axis, vertices);
}

// ---- The preview ----------------------------------------------------------------------------------------------

void KxAxisSplineDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    KxAxisPointSeqDialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
    if (!dc || (!m_bStartGiven && !m_bEndGiven)) return;
    const std::vector<KxPoint> plan = PlanVertices();
    if (plan.size() < 2) return;
    double length = 0.0;
    for (std::size_t i = 1; i < plan.size(); ++i)
        length += plan[i - 1].DistTo(plan[i]);
    // The stroke is measured in ground units and grows with the figure: sides of 50 and 50 give a
    // length of 100 and a stroke of 30.
    const double stroke = kxaxissplinedialog::kStrokeShare * length;
    const QPen previous = dc->GetPen();
    dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1));
    const auto draw = [&](const KxPoint& from, double gon) {
        // Bearings count clockwise from the y axis, 400 gon to the circle, hence sine for x and
        // cosine for y: 100 gon gives pi/2 and points along positive x.
        const double rho = gon * std::numbers::pi / 200.0;
        dc->MoveTo(GetDrawPoint(from.x, from.y, pixelX, orgX, pixelY, orgY));
        dc->LineTo(
            GetDrawPoint(from.x + stroke * std::sin(rho), from.y + stroke * std::cos(rho), pixelX, orgX, pixelY, orgY));
    };
    if (m_bStartGiven) draw(plan.front(), m_startEdit.GetAngle(2));
    if (m_bEndGiven) draw(plan.back(), m_endEdit.GetAngle(2));
    // The device context belongs to the caller, so its pen is put back.
    dc->SelectPen(previous);
}
