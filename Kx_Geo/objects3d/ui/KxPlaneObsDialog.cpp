// KxPlaneObsDialog: a shifted plane met by the sight rays of one station, the points stored and listed; the
// geodetic part's choice of the station.

#include "objects3d/ui/KxPlaneObsDialog.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "app/ui/KxSelectDialog.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxObjects3DFacade.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "objects/KxLayers.h"
#include "objects3d/KxO3DSightStations.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "obsmodel/KxObsPainter.h"
#include "obsmodel/KxObsStation.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxImageStrip.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace
{
constexpr unsigned kPlaneObsTitles = 24690;
constexpr unsigned kPlaneObsStationTitle = 21259;
constexpr unsigned kPlaneObsStationInfo = 21260;
constexpr unsigned kPlaneObsError = 1105;
constexpr double kPlaneObsOrientationLimit = 10.0;
constexpr double kPlaneObsFactor = 1.3;
/// KxObsStation::Draw modes: the sights dotted, then sights and symbols of every kind (without names).
constexpr int kPlaneObsAllKinds = 31;
// Differs from 31 by the bit 16 alone. DrawStation takes it when the text size is 0.
constexpr int kPlaneObsKindsNoNames = 15;
// Five columns, in the order in which FillList joins its text; a change here needs the same change
// there.
const char* const kPlaneObsTitlesText = "Zielpunkt        |Richtung    |Zenitwinkel |ih-th  |k     ";
const char* const kPlaneObsPromptText = "Name des Schnittpunktes";
const char* const kPlaneObsNoStationText =
    "Es wurden keine Standpunkte mit folgenden Eigenschaften gefunden:\n\n- Bekannte 3D-Position\n- Zenitwinkel "
    "(ohne Strecke) gemessen\n- Orientierung bestimmbar.";
const char* const kPlaneObsCaptionText = "Wahl des Standpunktes";
const char* const kPlaneObsStationTitleText = "Standpunkte";
const char* const kPlaneObsStationInfoText = "Wählen Sie bitte den gewünschten Standpunkt und drücken Sie 'OK'";

/// The row of the chosen station among those that serve; -1 when cancelled.
int PlaneObsChooseStation(const KxObsData& obs, const std::vector<std::int64_t>& stations, kxw::Wnd* parent)
{
    // Fills the choice in the order of the given stations, so the selected position is an index
    // into that vector and not into the observation data. With stations 3, 8 and 12, choosing the
    // second returns 1, which Run turns into station 8.
    KxSelectDialog select(KxPlaneObsDialog::kChoiceCaption, parent);
    select.SetHelpID(KxPlaneObsDialog::kTemplate);
    select.SetListTitle(kPlaneObsStationTitle);
    select.SetInfoText(kPlaneObsStationInfo);
    select.ShowButtonBar();
    for (const std::int64_t index : stations) select.AddItem(obs.GetStation(index)->name.trimmed());
    // The first station is preselected, so OK has a valid row without a further click.
    select.SetSelIndex(0);
    return select.DoModal() == IDOK ? select.GetSelIndex() : -1;
}

QColor PlaneObsColour(std::uint32_t colour)
{
    return kxw::ColorFromRef(colour);
}
} // namespace

KXW_REGISTER_RESOURCES(KxPlaneObsDialog)
{
    using D = KxPlaneObsDialog;
    using kxw::tpl::Style;
    // Each control placed here has an entry in the band table of OnInitDialog, the plain labels
    // 24682 and 24684 included; both lists have to be changed together.
    kxw::Dlg d(D::kTemplate, u"Ebene mit Zielstrahlen schneiden");
    d.font(u"Microsoft Sans Serif", 8).size(230, 159).style(kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(24682, u"Ebene:").at(7, 9, 30, 8);
    d.edit(D::kPlaneName, u"", Style(kxw::ws::EsReadOnly)).at(40, 7, 183, 12);
    d.label(24684, u"&Parallel verschieben um (m)").at(7, 25, 120, 8);
    d.edit(D::kPlaneShift).at(163, 23, 60, 12);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 40, 216, 80);
    d.check(D::kCorrection, u"&Zenitwinkel wegen Erdkrümmung und Refraktion korrigieren").at(7, 124, 216, 10);
    d.button(D::kCompute, u"&Berechnen").at(7, 138, 60, 14);
    d.button(D::kResult, u"&Ergebnis...").at(71, 138, 60, 14);
    d.defButton(D::kToProject, u"&Zum Projekt").at(163, 138, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(kPlaneObsTitles), QString::fromUtf8(kPlaneObsTitlesText));
    r.AddString(module, static_cast<int>(D::kNoStation), QString::fromUtf8(kPlaneObsNoStationText));
    r.AddString(module, static_cast<int>(D::kChoiceCaption), QString::fromUtf8(kPlaneObsCaptionText));
    r.AddString(module, static_cast<int>(kPlaneObsStationTitle), QString::fromUtf8(kPlaneObsStationTitleText));
    r.AddString(module, static_cast<int>(kPlaneObsStationInfo), QString::fromUtf8(kPlaneObsStationInfoText));
}

KXW_MAP(KxPlaneObsDialog, KxPlaneCutDialog)
    .onControl(kxm::BN_CLICKED, KxPlaneObsDialog::kCorrection, &KxPlaneObsDialog::OnCorrectionClicked);

// Checks the plane, finds the usable stations and lets the user choose if there are several. A
// null return means that no dialog was opened: no plane at the index, no station, or a cancelled
// choice. Otherwise the dialog comes from new and its window has already been requested by the
// constructor.
KxTaskDialog* KxPlaneObsDialog::Run(KxTaskCall& call, KxGeoFacade& geo)
{
    KxObjects3DFacade* objects = KxO3Ddialog::GetObjects3D(&geo.GetProject());
    if (!objects || call.index < 0 || call.index >= objects->GetCount() ||
        !dynamic_cast<const KxO3Dplane*>(objects->GetObject3D(call.index)))
        return nullptr;
    const KxObsData& obs = *geo.GetObsData(1);
    // Serves the search alone and ends with this call; the dialog builds its own m_points from the
    // same project.
    const KxProjectObsPoints points(geo.GetProject());
    const std::vector<std::int64_t> stations = KxO3DSightStations::Find(obs, points, geo.GetProject());
    auto* parent = static_cast<kxw::Wnd*>(call.view);
    if (stations.empty()) {
        KxFeedback& feedback = call.feedback ? *call.feedback : KxFeedback::Default();
        feedback.Ask(KxGeoFacade::Module(), kTemplate, kPlaneObsError, 0, kNoStation);
        return nullptr;
    }
    // A single station is taken without asking. A cancelled choice gives -1 and has to be caught
    // before it is used as an index below.
    const int chosen = stations.size() == 1 ? 0 : PlaneObsChooseStation(obs, stations, parent);
    if (chosen < 0) return nullptr;
    return new KxPlaneObsDialog(geo, *objects, parent, call.project, call.index, stations[std::size_t(chosen)]);
}

KxPlaneObsDialog::KxPlaneObsDialog(KxGeoFacade& geo, KxObjects3DFacade& objects, kxw::Wnd* parent,
                                   KxCoorBase* base, std::int64_t plane, std::int64_t station)
    : KxPlaneCutDialog(kTemplate, objects, parent, base, plane, 0), m_geo(geo), m_points(geo.GetProject())
{
    // Each step needs the one before: the oriented station, its zenith targets, then position and
    // drawing in PrepareStation. Create comes last because FillList, run from OnInitDialog, reads
    // m_targets.
    m_station = KxO3DSightStations::Oriented(*m_geo.GetObsData(1), m_points, station);
    m_targets = KxO3DSightStations::ZenithTargets(*m_station);
    PrepareStation();
    Create(kTemplate, parent);
}

KxPlaneObsDialog::~KxPlaneObsDialog()
{
    // Covers a dialog deleted without passing through PostNcDestroy; after PostNcDestroy the call
    // does nothing.
    RestoreView();
}

// Fixes the eye point and orientation that computation, list and drawing share. The position is
// the project point with the station's trimmed name, so that point has to exist.
void KxPlaneObsDialog::PrepareStation()
{
    const KxProject& project = m_geo.GetProject();
    m_at = project.GetPoint3D(project.GetPointIndex(m_station->GetName().trimmed(), nullptr));
    m_orientation = m_station->GetOrientation(kPlaneObsOrientationLimit);
    // The targets must keep the order of m_targets: DrawnTargets applies indices from the list's
    // keys, which count in m_targets, to a copy of this station.
    m_drawing = KxO3DSightStations::Drawing(*m_targets, *m_working, m_at, m_orientation);
    const double position[3] = {m_at.x, m_at.y, m_at.z};
    // Both stations get the same position and orientation for plan and level, so that the
    // highlighted rays of one fall on the rays of the other.
    m_drawing->SetPosition(position, KxObsStation::kPlan | KxObsStation::kLevel, m_orientation);
    m_station->SetPosition(position, KxObsStation::kPlan | KxObsStation::kLevel, m_orientation);
}

bool KxPlaneObsDialog::OnInitDialog()
{
    // The plane's name and the list take the width, the list the height; the rows below keep their place.
    AddBands({0, 0, 2, 0, 0}, {{0, 24682, 0},
                               {0, kPlaneName, 2},
                               {1, 24684, 2},
                               {1, kPlaneShift, 0},
                               {2, kList, 2},
                               {3, kCorrection, 2},
                               {4, kCompute, 0},
                               {4, kResult, 0},
                               {4, kToProject, 0}});
    KxTaskDialog::OnInitDialog();
    SetDlgItemText(kPlaneName, m_plane->GetName());
    // The correction starts switched on. It is set while m_nReady is still 0, so
    // OnCorrectionClicked would ignore a click reported now.
    CheckDlgButton(int(kCorrection), 1);
    const int lengths[1] = {KxPointArray::GetNameMaxLen()};
    LoadSize("KxPlaneObsDialog", kPlaneObsFactor, QSize(230, 150));
    if (CreateList(kPlaneObsTitles, QString::fromUtf8(kPlaneObsPromptText), lengths)) FillList();
    // The observations' own kinds would hide the rays of the task; the GNSS baselines stay as they were.
    m_savedMaster = m_geo.GetViewShow(m_savedShow);
    // From here on RestoreView has something to put back; a dialog that ends earlier leaves the
    // view untouched.
    m_viewSaved = true;
    // The braces clear every flag, then the one at index 4 is carried over from the saved set.
    KxObsViewOptions::Flags shown{};
    shown[4] = m_savedShow[4];
    m_geo.SetViewShow(shown, 1);
    SetDlgItemText(kPlaneShift, QStringLiteral("0.000"));
    // Set after the fields have their text, so that filling them does not count as a change by the
    // user.
    m_nReady = 1;
    Reset();
    InitDraw(0);
    return true;
}

// One row per target, with the target's index as key. The name is cut to 16 characters, and column
// 0 also serves as the proposed name of the intersection point.
void KxPlaneObsDialog::FillList()
{
    for (qsizetype i = 0; i < m_targets->GetTargetCount(); ++i) {
        const KxObsTarget& t = m_targets->GetTarget(i);
        const bool direction = t.Has(kxObsDirection);
        // Without a direction the column stays empty but keeps its bar, otherwise the zenith angle
        // would move into the direction's column: "P1||" and then the angle. The member dH holds
        // that zenith angle and gets the same angle conversion as hz.
        const QString text = t.name.left(16) + u'|' + (direction ? KxHexEdit::GonToUser(t.hz, -1, 0) : QString()) +
                             u'|' + KxHexEdit::GonToUser(t.dH, -1, 0) + u'|' + FormatDouble(t.ih - t.th, 4) +
                             u'|' + FormatDouble(t.sigmaE, 2) + u'|';
        // A target without a direction passes 0 where the others pass 1.
        m_pList->InsertItem(m_pList->GetItemCount(), text, std::uint64_t(i), direction ? 1 : 0);
    }
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
}

// Rows are turned into targets through the key, so no code has to assume that row and target
// number agree.
qsizetype KxPlaneObsDialog::TargetOfRow(int row) const
{
    return qsizetype(m_pList->GetKey(row));
}

// Switching the correction changes the zenith angles used, so points computed with the other
// setting are dropped.
void KxPlaneObsDialog::OnCorrectionClicked()
{
    if (!m_nReady) return;
    Reset();
    NotifyChanged(0, nullptr);
}

// Meets the ray to each ticked target with the shifted plane, all from the same eye point and
// orientation. Tick box and earth radius are read once before the loop, so all rows are computed
// under the same conditions.
void KxPlaneObsDialog::OnCompute()
{
    if (!m_pList) return;
    PrepareResults();
    const int correction = IsDlgButtonChecked(int(kCorrection)) ? 1 : 0;
    const double radius = m_geo.GetEarthRadius();
    int found = 0, failed = 0;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        const KxObsTarget& target = m_targets->GetTarget(TargetOfRow(row));
        // The null at the end means no report: this call just computes, while WriteList makes the
        // same call with the reports to get the printed block.
        const KxPoint met =
            m_working->IntersectObservation(target, m_at.x, m_at.y, m_at.z, m_orientation, correction, radius, nullptr);
        // The conditional picks the counter to raise. Five ticked rows of which two give no point
        // end with found 3 and failed 2.
        ++(SetResult(row, met) ? found : failed);
    }
    EndComputation(found, failed);
}

// Writes the head, the plane and the station, then computes each ticked ray anew, with
// IntersectObservation receiving the reports. Unlike the results of the computation, these blocks
// follow the ticks, so a ticked ray without a point is handed over too.
void KxPlaneObsDialog::WriteList()
{
    KxReports& reports = *m_pReports;
    // The plane is listed after the head; if BeginList fails, ListPlane is not called at all.
    if (!BeginList(QStringLiteral("O3D.IntersectPlaneObs1")) || !ListPlane()) return;
    if (reports.LoadTemplate(QStringLiteral("O3D.IntersectPlaneObs2"), 0) != 1) return;
    reports.SetListValue(QStringLiteral("$NAME"), m_station->GetName());
    const std::pair<const char*, double> values[] = {
        {"EAST", m_at.x}, {"NORTH", m_at.y}, {"HEIGHT", m_at.z}, {"ORIENT", m_orientation}};
    for (const auto& [name, value] : values) reports.SetListValue(QString::fromLatin1(name), value);
    reports.OutputList(1);
    // Read again from the tick box. It matches the computed points because a click on the box
    // resets them.
    const int correction = IsDlgButtonChecked(int(kCorrection)) ? 1 : 0;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->GetCheck(row)) continue;
        m_working->IntersectObservation(m_targets->GetTarget(TargetOfRow(row)), m_at.x, m_at.y, m_at.z,
                                        m_orientation, correction, m_geo.GetEarthRadius(), &reports);
    }
}

void KxPlaneObsDialog::RestoreView()
{
    // PostNcDestroy and the destructor both come here. The flag lets the first call through and
    // stops the second, which would otherwise overwrite view settings changed in the meantime.
    if (!m_viewSaved) return;
    m_viewSaved = false;
    m_geo.SetViewShow(m_savedShow, m_savedMaster);
}

void KxPlaneObsDialog::PostNcDestroy()
{
    // Before the end message: the owner may delete the dialog while it handles it.
    RestoreView();
    // Has to stay the last statement: the dialog may no longer exist when it returns, so no member
    // may be touched afterwards.
    KxTaskDialog::PostNcDestroy();
}

// Selects the row of the target nearest to the click. With flags 1 the call returns 1 even if
// nothing was close enough, and the selection then stays as it was.
int KxPlaneObsDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) return 0;
    // Starts far beyond any tolerance. The comparison below uses the absolute value, so the side
    // of the ray on which the click lies does not matter.
    double distance = 1e20;
    const qsizetype nearest = m_targets->GetNearestTarget(x, y, distance);
    if (nearest < 0 || std::fabs(distance) >= tolerance || !m_pList) return 1;
    const int row = m_pList->SeekIndexOfKey(std::uint64_t(nearest));
    if (row >= 0) m_pList->SetCurSel(row);
    NotifyChanged(0, nullptr);
    return 1;
}

// Returns a copy of the drawing station reduced to the targets whose rows pass the test. The test
// is a plain function pointer, so a lambda given here cannot capture and gets the dialog as an
// argument instead.
std::unique_ptr<KxObsStation> KxPlaneObsDialog::DrawnTargets(bool (*keep)(const KxPlaneObsDialog&, int row)) const
{
    std::unique_ptr<KxObsStation> copy = m_drawing->Copy(true);
    std::vector<bool> kept(std::size_t(copy->GetTargetCount()), false);
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        if (keep(*this, row)) kept[std::size_t(TargetOfRow(row))] = true;
    // Runs from the back so that the indices still to be visited stay valid. With four targets and
    // 0 and 2 kept, 3 goes first and then 1; from the front, removing 1 would move 3 to position 2
    // and the flags would no longer fit.
    for (qsizetype i = copy->GetTargetCount() - 1; i >= 0; --i)
        if (!kept[std::size_t(i)]) copy->RemoveTarget(i);
    return copy;
}

// Draws the station twice, first a dotted pass, then the rays and symbols in the given style on
// top. Save and restore keep pen and brush from leaking into the next drawing.
void KxPlaneObsDialog::DrawStation(kxw::DC& dc, const KxObsStation& station, const QColor& colour,
                                   Qt::PenStyle style, double pixelX, double orgX, double pixelY, double orgY,
                                   bool names, double size) const
{
    QPainter& painter = *dc.GetPainter();
    const KxObsStation::ViewMapping view{pixelX, orgX, pixelY, orgY};
    KxObsStation::DrawOptions options;
    options.textSize = size;
    options.names = names;
    painter.save();
    options.mode = KxObsPainter::kSecondPass;
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    station.Draw(painter, view, nullptr, options);
    // A text size of 0 means that no text is wanted, so the mode without names is taken.
    options.mode = size > 0 ? kPlaneObsAllKinds : kPlaneObsKindsNoNames;
    painter.setPen(QPen(colour, 1, style));
    painter.setBrush(colour);
    station.Draw(painter, view, nullptr, options);
    painter.restore();
}

// Draws from the general to the particular: the plane, the whole station in the normal colour, the
// ticked and current rays, the results, and the current ray last. Later passes cover earlier ones,
// so changing the order changes which colour is seen.
void KxPlaneObsDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                            std::uint32_t colour, double size)
{
    if (!dc || !dc->GetPainter() || !m_pList) return;
    KxLayers* layers = m_objects.GetServices().GetLayers();
    const QColor normal = PlaneObsColour(colour);
    const QColor active = PlaneObsColour(layers ? layers->GetActiveColor() : colour);
    const QColor selected = PlaneObsColour(layers ? layers->GetSelColor() : colour);
    DrawShiftedPlane(*dc, pixelX, orgX, pixelY, orgY, layers ? layers->GetActiveColor() : colour);
    const bool names = size > 0;
    DrawStation(*dc, *m_station, normal, Qt::SolidLine, pixelX, orgX, pixelY, orgY, names, size);
    // The current row is included even when unticked; its ray is drawn over in the active colour
    // at the end.
    const auto tickedOrCurrent = [](const KxPlaneObsDialog& d, int row) {
        return d.m_pList->GetCheck(row) != 0 || row == d.m_pList->GetCurSel();
    };
    // The reduced station is a temporary that lives until this call ends. Its names are left out
    // once results are drawn.
    DrawStation(*dc, *DrawnTargets(tickedOrCurrent), selected, Qt::SolidLine, pixelX, orgX, pixelY, orgY,
                names && !m_nComputed, size);
    if (m_nComputed) DrawResults(*dc, layers ? layers->GetSelColor() : colour, pixelX, orgX, pixelY, orgY, size);
    const int current = m_pList->GetCurSel();
    if (current < 0) return;
    const auto onlyCurrent = [](const KxPlaneObsDialog& d, int row) { return row == d.m_pList->GetCurSel(); };
    // The dotted style marks a current row that is not ticked and so takes no part in the
    // computation.
    DrawStation(*dc, *DrawnTargets(onlyCurrent), active, m_pList->GetCheck(current) ? Qt::SolidLine : Qt::DotLine,
                pixelX, orgX, pixelY, orgY, names, size);
}
