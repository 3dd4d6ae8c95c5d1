// KxFacadeOffsetDialog: project points dropped onto a facade polyline or alignment, listed, drawn as a control plan
// and stored.

#include "linecons/ui/KxFacadeOffsetDialog.h"

#include "api/KxAxes.h"
#include "api/KxDatum.h"
#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "linecons/KxFacadeAxes.h"
#include "linecons/KxFacadeDropReport.h"
#include "linecons/KxFacadePlan.h"
#include "linecons/KxFacadePlanDrawing.h"
#include "linecons/KxFacadeStore.h"
#include "linecons/ui/KxFacadePlanSheet.h"
#include "linecons/ui/KxLineDefDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <algorithm>
#include <cmath>

namespace kxfacadeoffsetdialog
{
// Handed to Feedback().Ask with the message numbers of OnOK, so both messages there come under the
// same module name.
const QString kModule = QStringLiteral("FacaDlg");
constexpr unsigned kNoSelection = 24314;
constexpr unsigned kNothingDone = 1004;
// Parallels of an alignment closer to it than this, or the second one closer than this to the
// first, are not drawn. An offset of 0.0005 draws no parallel, one of 0.5 does.
constexpr double kDrawnOffset = 0.001;

// Stops at the first selected point and yields false for a project without points. OnInitDialog
// presets the choice between "Alle Punkte" and "Selektiert" from it.
bool AnySelected(const KxProject& project)
{
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        if (project.IsSelPoint(i)) return true;
    return false;
}
} // namespace kxfacadeoffsetdialog

KXW_REGISTER_RESOURCES(KxFacadeOffsetDialog)
{
    using D = KxFacadeOffsetDialog;
    // Positions count from the dialog's corner, also for controls inside a group: the group at 7,
    // 38 holds the label at 14, 50. A group that is moved needs its controls moved by the same
    // amount.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(D::kTemplateId, u"Fassadenpunkte aufloten")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(220, 218)
                                                     .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont)
                                                     .group(0, u"Punktauswahl")
                                                     .at(7, 7, 206, 26)
                                                     .radio(D::kAll, u"&Alle Punkte")
                                                     .at(14, 18, 80, 10)
                                                     .radio(D::kSelected, u"&Selektiert")
                                                     .at(110, 18, 80, 10)
                                                     .end()
                                                     .group(0, u"Fassade mit Lösungsbereich")
                                                     .at(7, 38, 206, 70)
                                                     .label(D::kKind, u"")
                                                     .at(14, 50, 40, 9)
                                                     .label(D::kName, u"")
                                                     .at(56, 50, 80, 9)
                                                     .label(D::kRange, u"")
                                                     .at(138, 50, 70, 9)
                                                     .label(24317, u"Stationsbereich (von/bis)")
                                                     .at(14, 68, 90, 9)
                                                     .edit(D::kStationFrom)
                                                     .at(106, 66, 50, 12)
                                                     .edit(D::kStationTo)
                                                     .at(158, 66, 50, 12)
                                                     .label(24320, u"Abstand (links/rechts)")
                                                     .at(14, 86, 90, 9)
                                                     .edit(D::kOffsetFrom)
                                                     .at(106, 84, 50, 12)
                                                     .edit(D::kOffsetTo)
                                                     .at(158, 84, 50, 12)
                                                     .end()
                                                     .group(0, u"Ausgabe")
                                                     .at(7, 112, 206, 78)
                                                     .check(D::kReduce, u"Korrektion")
                                                     .at(14, 124, 80, 10)
                                                     .button(D::kDefinition, u"&Definition...")
                                                     .at(106, 122, 60, 14)
                                                     .label(0, u"&Speichern im Projekt")
                                                     .at(14, 142, 80, 9)
                                                     .combo(D::kStore)
                                                     .at(96, 140, 110, 60)
                                                     .check(D::kPlan, u"&Kontrollplan")
                                                     .at(14, 160, 80, 10)
                                                     .check(D::kReport, u"&Protokoll erstellen")
                                                     .at(14, 174, 90, 10)
                                                     .end()
                                                     .button(1, u"OK")
                                                     .at(100, 196, 50, 14)
                                                     .button(2, u"Abbrechen")
                                                     .at(160, 196, 50, 14));
}

// The four range fields share one handler. The point choice, the store list and the boxes for plan
// and report have no entry here because OnOK reads their state when it runs.
KXW_MAP(KxFacadeOffsetDialog, KxMultiPtDialog)
    .onControl(kxm::EN_CHANGE, KxFacadeOffsetDialog::kStationFrom, &KxFacadeOffsetDialog::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxFacadeOffsetDialog::kStationTo, &KxFacadeOffsetDialog::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxFacadeOffsetDialog::kOffsetFrom, &KxFacadeOffsetDialog::OnRangeChanged)
    .onControl(kxm::EN_CHANGE, KxFacadeOffsetDialog::kOffsetTo, &KxFacadeOffsetDialog::OnRangeChanged)
    .onControl(kxm::BN_CLICKED, KxFacadeOffsetDialog::kReduce, &KxFacadeOffsetDialog::OnReduce)
    .onControl(kxm::BN_CLICKED, KxFacadeOffsetDialog::kDefinition, &KxFacadeOffsetDialog::OnDefinition);

// The datum and the facade must be set before the window is created, since OnInitDialog fills the
// fields from them. Without a project both stay empty, and OnOK and Draw return at once.
KxFacadeOffsetDialog::KxFacadeOffsetDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxMultiPtDialog(kTemplateId, parent, base)
{
    if (KxProject* project = GetProject()) m_datum = project->GetDatum();
    ChooseFacade();
    Create(kTemplateId, parent);
}

KxFacadeOffsetDialog::~KxFacadeOffsetDialog() = default;

// The stored settings are loaded first because the controls are preset from the members further
// down. The two offsets are kept as text, exactly as typed in the last completed run.
bool KxFacadeOffsetDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("REPORT"), &m_nReport);
    LoadINI(QStringLiteral("PLAN"), &m_nPlan);
    LoadINI(QStringLiteral("MINL"), &m_minOffset);
    LoadINI(QStringLiteral("MAXL"), &m_maxOffset);
    LoadINI(1, QStringLiteral("FacadeOffsetDialog"));
    KxMultiPtDialog::OnInitDialog();
    KxProject* project = GetProject();
    const bool selected = project && kxfacadeoffsetdialog::AnySelected(*project);
    CheckDlgButton(kAll, selected ? 0 : 1);
    CheckDlgButton(kSelected, selected ? 1 : 0);
    CheckDlgButton(kReport, m_nReport);
    CheckDlgButton(kPlan, m_nPlan);
    SetDlgItemText(kOffsetFrom, m_minOffset);
    SetDlgItemText(kOffsetTo, m_maxOffset);
    // The order of the next three calls matters. ShowFacade writes the plane range end,
    // EnableReduction sets the correction box, and FollowCorrection takes the first as its
    // starting proposal and reads the second to decide whether to replace it.
    ShowFacade();
    EnableReduction();
    FollowCorrection();
    FillStoreChoice();
    // Setting the text of an edit field also sends EN_CHANGE. Until this flag is set
    // OnRangeChanged ignores the message, so filling the fields above does not report changes of
    // the user.
    m_initialised = true;
    InitDraw(1);
    return true;
}

// The project's active alignment, else its active polyline; else polyline 0 when the project has no alignments,
// otherwise alignment 0 (made active).
void KxFacadeOffsetDialog::ChooseFacade()
{
    // At most one of m_axis and m_facade is set here, and the other methods tell the kind of
    // facade by which one it is. If the project has neither polylines nor alignments, both stay
    // empty.
    KxProject* project = GetProject();
    if (!project) return;
    const auto* axes = dynamic_cast<const KxAxes*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    const std::int64_t axisCount = axes ? axes->GetCount() : 0;
    std::int64_t axis = project->GetActiveAxis();
    // The active polyline is asked for only without an active alignment, so axis and line are
    // never both valid.
    std::int64_t line = axis >= 0 ? -1 : project->GetActiveLineIndex();
    // Nothing is active, so a default is taken. With 3 polylines and no alignment it is polyline
    // 0; with 3 polylines and 2 alignments it is alignment 0. Either one is also activated in the
    // project.
    if (axis < 0 && line < 0) {
        if (axisCount == 0 && project->GetLineCount(0) > 0) {
            line = 0;
            project->ActivateLineAt(line);
        } else if (axisCount > 0) {
            axis = 0;
            project->ActivateAxis(axis);
        }
    }
    if (axis >= 0 && axes) {
        m_axis = axes->GetLineAxis(axis);
        m_axisIndex = axis;
        return;
    }
    // Also reached with an active alignment when the project gives no KxAxes. The line is -1 then,
    // and the dialog stays without a facade.
    if (line < 0) return;
    m_facade = KxLineDefLine::FromPolyline(*project, line);
    m_lineIndex = line;
}

// A polyline is stationed from 0 to its length, an alignment from its own first to its own last
// station. If the alignment gives no station range, or there is no facade, the texts are left as
// they are.
void KxFacadeOffsetDialog::ShowFacade()
{
    KxProject* project = GetProject();
    if (m_facade) {
        // The range end is the rounded text: a length of 12.3456 shows as 12.346, and ReadLimits
        // later reads back that text, not the full length.
        const QString to = QString::number(m_facade->Length(), 'f', 3);
        SetDlgItemText(kKind, QStringLiteral("Linie"));
        // The project needs no check for null here, as ChooseFacade sets m_facade only when there
        // is one.
        SetDlgItemText(kName, project->GetLineName(m_lineIndex).trimmed());
        SetDlgItemText(kRange, QStringLiteral("(0.000...%1)").arg(to));
        SetDlgItemText(kStationFrom, QStringLiteral("0.000"));
        SetDlgItemText(kStationTo, to);
        return;
    }
    double first = 0.0, last = 0.0;
    if (!m_axis || !m_axis->GetMinMaxStation(&first, &last, 1)) return;
    SetDlgItemText(kKind, QStringLiteral("Achse"));
    SetDlgItemText(kName, m_axis->GetName().trimmed());
    SetDlgItemText(kRange, QStringLiteral("(%1...%2)").arg(StationText(first), StationText(last)));
    SetDlgItemText(kStationFrom, StationText(first));
    SetDlgItemText(kStationTo, StationText(last));
}

// Alignment stations are written by the project's own station format. A polyline, or an empty
// result of that format, falls back to three decimals, so 12.5 becomes 12.500.
QString KxFacadeOffsetDialog::StationText(double station) const
{
    KxProject* project = GetProject();
    const auto* axes =
        m_axis && project ? dynamic_cast<const KxAxes*>(project->MakeFacade(KxCoorFacadeKind::Axes)) : nullptr;
    const QString text = axes ? axes->FormatStation(station, 3, 0) : QString();
    return text.isEmpty() ? QString::number(station, 'f', 3) : text;
}

void KxFacadeOffsetDialog::EnableReduction()
{
    KxProject* project = GetProject();
    const bool canReduce = project && project->CanReduceObs();
    Enable(kReduce, canReduce);
    // The preset can only switch the correction on. If it is not set, m_nReduce keeps its value,
    // while a project that cannot reduce forces it to 0 in the next line.
    if (canReduce && KxDatum::PresetReduction()) m_nReduce = 1;
    if (!canReduce) m_nReduce = 0;
    CheckDlgButton(kReduce, m_nReduce);
}

void KxFacadeOffsetDialog::Enable(unsigned id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(on);
}

// The position in the list carries the meaning that StorePoints relies on: 0 stores nothing, 1
// makes a new project, and entry n from 2 on is m_others[n - 2]. Entries put in front or sorted
// would shift this mapping.
void KxFacadeOffsetDialog::FillStoreChoice()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kStore);
    if (!box) return;
    box->AddString(QStringLiteral("Keine Speicherung"));
    box->AddString(QStringLiteral("Fassade (Neu)"));
    for (KxProject* other : KxProject::GetOpenProjects()) {
        if (other == GetProject()) continue;
        // Appended in step with the list entry below it. The pointers are not owned, and a project
        // may be closed while the dialog is open, which is why StorePoints looks it up again.
        m_others.push_back(other);
        box->AddString(other->GetNameAlias());
    }
    box->SetCurSel(0);
}

// Reads the fields afresh on each call, so OnOK and Draw work with what is typed at that moment.
// The values are passed on in field order, without sorting from and to.
KxFacadeDrop::Limits KxFacadeOffsetDialog::ReadLimits() const
{
    return {GetDouble(GetDlgItemText(kStationFrom)), GetDouble(GetDlgItemText(kStationTo)),
            GetDouble(GetDlgItemText(kOffsetFrom)), GetDouble(GetDlgItemText(kOffsetTo))};
}

QString KxFacadeOffsetDialog::FacadeName() const
{
    if (m_axis) return m_axis->GetName().trimmed();
    KxProject* project = GetProject();
    return m_facade && project ? project->GetLineName(m_lineIndex).trimmed() : QString();
}

// ---- Messages -----------------------------------------------------------------------------------------------

void KxFacadeOffsetDialog::OnRangeChanged()
{
    // Changes count only once OnInitDialog is through.
    if (m_initialised) NotifyChanged(0, nullptr);
}

void KxFacadeOffsetDialog::OnReduce()
{
    m_nReduce = IsDlgButtonChecked(kReduce) ? 1 : 0;
    FollowCorrection();
}

// The stations are checked in the observation horizon when the correction is on: a range end left at the plane
// length would leave out the points at the facade's far end.
void KxFacadeOffsetDialog::FollowCorrection()
{
    // m_proposedEnd is the text this method last put in the field; on the first call it is the end
    // written by ShowFacade. If the field differs from it, the user has typed an end, and that one
    // is kept. With a proposal of 50.000, a typed 40.000 survives switching the correction on and
    // off.
    if (m_proposedEnd.isEmpty()) m_proposedEnd = GetDlgItemText(kStationTo);
    if (GetDlgItemText(kStationTo) != m_proposedEnd) return;
    // Without a datum the box alone has no effect, the same condition as in OnOK.
    m_proposedEnd = DefaultRangeEnd(IsDlgButtonChecked(kReduce) && m_datum);
    SetDlgItemText(kStationTo, m_proposedEnd);
}

// Gives the last station of the facade, converted to the observation horizon if reduced is set.
// Without a facade or station range it returns the field's present text, so FollowCorrection
// changes nothing. The caller sets reduced only when there is a datum.
QString KxFacadeOffsetDialog::DefaultRangeEnd(bool reduced) const
{
    double first = 0.0, last = 0.0;
    if (m_facade) last = m_facade->Length();
    if (m_axis && !m_axis->GetMinMaxStation(&first, &last, 1)) return GetDlgItemText(kStationTo);
    if (!m_facade && !m_axis) return GetDlgItemText(kStationTo);
    if (reduced) {
        // This drop object serves only to ask for ReducedStation; no points are dropped with it,
        // hence the zero offsets and, for a polyline, the zero tolerance.
        const KxFacadeDrop::Limits limits{first, last, 0.0, 0.0};
        std::optional<KxFacadeDrop> drop;
        if (m_axis)
            drop.emplace(*m_axis, limits, Feedback());
        else
            drop.emplace(*m_facade, limits, 0.0, Feedback());
        drop->SetDatum(m_datum);
        last = drop->ReducedStation(last);
    }
    return StationText(last);
}

// The reduction asked for at the button's upper left corner.
void KxFacadeOffsetDialog::OnDefinition()
{
    KxProject* project = GetProject();
    if (!project) return;
    kxw::Wnd* button = GetDlgItem(kDefinition);
    const QPoint at = button ? button->GetWindowRect().topLeft() + QPoint(2, 1) : QPoint();
    // If the pages return false, the box, the datum and m_nReduce remain as they were.
    if (!project->QueryDatumPages(button ? &at : nullptr, 7, 4, Feedback())) return;
    // A reduction that has become possible only enables the box. Ticking it is left to the user
    // and then goes through OnReduce. The datum is fetched again because the pages may have
    // changed it.
    if (project->CanReduceObs()) {
        Enable(kReduce, true);
        m_datum = project->GetDatum();
        return;
    }
    // Clearing the box matters as well as disabling it, since OnOK reads the tick and not whether
    // the control is enabled.
    CheckDlgButton(kReduce, 0);
    Enable(kReduce, false);
    m_nReduce = 0;
}

// ---- OK -----------------------------------------------------------------------------------------------------

void KxFacadeOffsetDialog::OnOK()
{
    using namespace kxfacadeoffsetdialog;
    KxProject* project = GetProject();
    if (!project || (!m_facade && !m_axis)) return;
    const bool selectedOnly = IsDlgButtonChecked(kSelected) != 0;
    std::vector<KxFacadeDrop::Point> points = KxFacadeStore::PointsOf(*project, selectedOnly);
    // Returning here, and again below when no point is left, skips KxTaskDialog::OnOK and the
    // saving of the settings, so the user can change the input and try again.
    if (selectedOnly && points.empty()) {
        Feedback().Ask(kModule, 0, 1095, 0, kNoSelection);
        return;
    }
    const KxFacadeDrop::Limits limits = ReadLimits();
    // Five times the project tolerance, so 0.001 would give 0.005. It goes only to the drop onto a
    // polyline; the one onto an alignment takes no tolerance.
    const double tolerance = 5.0 * KxCoreServices::Get().GetTolerance(2, 0);
    std::optional<KxFacadeDrop> drop;
    if (m_axis)
        drop.emplace(*m_axis, limits, Feedback());
    else
        drop.emplace(*m_facade, limits, tolerance, Feedback());
    // Tick and datum together decide. The result is kept in m_nReduce because WriteReport states
    // it in the header, which then agrees with what Drop was given.
    m_nReduce = IsDlgButtonChecked(kReduce) && m_datum ? 1 : 0;
    drop->SetDatum(m_nReduce ? m_datum : nullptr);
    // The report, the control plan and the storing all work from this one result, so it must be
    // filled before any of them runs.
    m_points = drop->Drop(points);
    if (m_points.empty()) {
        Feedback().Ask(kModule, 0, 1050, 0, kNothingDone);
        return;
    }
    m_nReport = IsDlgButtonChecked(kReport);
    m_nPlan = IsDlgButtonChecked(kPlan);
    if (m_nReport) WriteReport(limits);
    if (m_nPlan) DrawControlPlan();
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kStore);
    // A missing box counts as "Keine Speicherung", and so does a negative selection index.
    const int entry = box ? box->GetCurSel() : 0;
    if (entry > 0) StorePoints(entry);
    // Only the offsets are remembered for the next call. The stations belong to the chosen facade
    // and are proposed anew by ShowFacade. The members must be set before SaveINI.
    m_minOffset = GetDlgItemText(kOffsetFrom);
    m_maxOffset = GetDlgItemText(kOffsetTo);
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}

void KxFacadeOffsetDialog::WriteReport(const KxFacadeDrop::Limits& limits) const
{
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    KxFacadeDropReport::Header header;
    header.facade = FacadeName();
    if (m_axis) {
        m_axis->GetMinMaxStation(&header.facadeFrom, &header.facadeTo, 1);
    } else {
        // For a polyline only the end is set; the start keeps the header's initial value.
        header.facadeTo = m_facade->Length();
    }
    header.limits = limits;
    header.reduced = m_nReduce != 0;
    KxFacadeDropReport::Write(*reports, header, *GetProject(), m_points);
}

// Builds two lists from m_points in the same order: station and height for the layout, and the
// same with name and offset for the drawing. Both must be filled together to stay matched.
void KxFacadeOffsetDialog::DrawControlPlan() const
{
    KxProject* project = GetProject();
    std::vector<KxFacadePlan::Point> layoutPoints;
    std::vector<KxFacadePlanDrawing::Point> planPoints;
    for (const KxFacadeDrop::FacadePoint& p : m_points) {
        layoutPoints.push_back({p.station, p.height});
        planPoints.push_back({project->GetPointName(p.index, 0), QString(), p.station, p.height, p.offset});
    }
    const QString name = FacadeName();
    std::optional<KxFacadePlan::Layout> layout;
    // Set only for an alignment. For a polyline the drawing receives the empty optional.
    std::optional<double> lowest;
    if (m_axis) {
        double first = 0.0, last = 0.0;
        m_axis->GetMinMaxStation(&first, &last, 1);
        layout = KxFacadePlan::Lay(layoutPoints, first, last, KxFacadeAxes::Ticks(*m_axis));
        lowest = KxFacadeAxes::Lowest(*m_axis);
    } else {
        layout = KxFacadePlan::Lay(layoutPoints, 0.0, m_facade->Length(), KxFacadePlan::PolylineTicks(*m_facade));
    }
    // Without a layout no plan is put out, and OnOK still goes on to storing and closing.
    if (!layout) return;
    const KxFacadePlanDrawing plan(*layout, std::move(planPoints), name, lowest);
    KxFacadePlanSheet::Output(plan, name);
}

void KxFacadeOffsetDialog::StorePoints(int entry)
{
    KxProject* project = GetProject();
    if (entry == 1) {
        m_storedInto = KxFacadeStore::StoreIntoNew(*project, m_points, Feedback());
        return;
    }
    // Entry 2 is the first other project and gives index 0. Entry 1 has returned above and entry 0
    // is never passed in, so the subtraction does not go below zero.
    const std::size_t other = static_cast<std::size_t>(entry - 2);
    if (other >= m_others.size()) return;
    // The list was filled when the dialog opened. The remembered pointer is compared with the
    // projects open now before it is dereferenced; if its project has been closed, nothing is
    // stored.
    const std::vector<KxProject*> open = KxProject::GetOpenProjects();
    if (std::find(open.begin(), open.end(), m_others[other]) == open.end()) return;
    KxFacadeStore::Store(*project, *m_others[other], m_points, Feedback());
    m_storedInto = m_others[other];
}

// ---- Drawing --------------------------------------------------------------------------------------------------

void KxFacadeOffsetDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                std::uint32_t colour, double /*size*/)
{
    using namespace kxfacadeoffsetdialog;
    if (!dc || (!m_facade && !m_axis)) return;
    // Read from the fields at each drawing, so the parallels match the limits typed at present,
    // before any run.
    const KxFacadeDrop::Limits limits = ReadLimits();
    const QPen previous = dc->GetPen();
    QPen dotted(kxw::ColorFromRef(colour), 1);
    dotted.setStyle(Qt::DotLine);
    dc->SelectPen(dotted);
    if (m_axis) {
        const double transform[4] = {pixelX, orgX, pixelY, orgY};
        // The alignment itself is not drawn here, only its parallels within the station range.
        // Offsets of -0.5 and 0.5 give two lines, 0 and 3 give one, and 2 and 2 give one because
        // the second would cover the first.
        if (std::abs(limits.offsetFrom) > kDrawnOffset)
            m_axis->Draw(*dc, transform, limits.offsetFrom, limits.stationFrom, limits.stationTo);
        if (std::abs(limits.offsetTo) > kDrawnOffset && std::abs(limits.offsetTo - limits.offsetFrom) > kDrawnOffset)
            m_axis->Draw(*dc, transform, limits.offsetTo, limits.stationFrom, limits.stationTo);
    } else {
        const double tolerance = KxCoreServices::Get().GetTolerance(2, 0);
        // Unlike the alignment, a polyline is itself drawn for an offset near zero, and the
        // station limits play no part in what is drawn. An offset for which Parallel gives no line
        // is left out.
        for (const double offset : {limits.offsetFrom, limits.offsetTo}) {
            if (std::abs(offset) < tolerance) {
                KxLineDefDialog::DrawLine(*m_facade, dc, pixelX, orgX, pixelY, orgY);
                continue;
            }
            if (const std::optional<KxLineDefLine> parallel = m_facade->Parallel(offset, tolerance))
                KxLineDefDialog::DrawLine(*parallel, dc, pixelX, orgX, pixelY, orgY);
        }
    }
    // The caller gets the device context back with the pen it had.
    dc->SelectPen(previous);
}
