// KxPlane2SectDialog: the line in which two shifted planes meet, adjusted along itself, listed and stored.

#include "objects3d/ui/KxPlane2SectDialog.h"

#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "controls/ui/KxHexEdit.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxLayers.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3DPick.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <cmath>

namespace
{
// Intersects a fixed first plane with a chosen second one, each shifted parallel by its offset,
// and keeps the line in m_result, on which the rest depends. A new second plane or offset runs
// Clear, since the old line no longer fits; Compute builds a new one. Typing a start, end or
// length changes the line itself, and Refresh then rewrites the fields from it. Showing the result
// and storing both pass through WriteList, which checks name and length first. Storing moves the
// line into the container and ends the dialog.
constexpr unsigned kPlane2SectNoLength = 24572;
constexpr unsigned kPlane2SectWarning = 1090;
constexpr unsigned kPlane2SectObjectsItem = 15;
// In metres: a line shorter than 1 mm is neither listed nor stored.
constexpr double kPlane2SectShortest = 0.001;
// Serves three tests: the vertical part of a plane's normal, an offset worth drawing and a typed
// length worth applying.
constexpr double kPlane2SectTiny = 1e-4;
const char* const kPlane2SectParallelText =
    "Die Ebenen konnten nicht geschnitten werden. Vermutlich sind die Ebenen parallel.";
} // namespace

KXW_REGISTER_RESOURCES(KxPlane2SectDialog)
{
    using D = KxPlane2SectDialog;
    using kxw::tpl::Style;
    kxw::Dlg d(D::kTemplate, u"Ebenen schneiden");
    d.font(u"Microsoft Sans Serif", 8).size(266, 163).style(kxw::ws::DsSetFont);
    d.label(-1, u"Ebene 1").at(7, 9, 50, 8);
    // Read-only, as the first plane is fixed by the constructor's index.
    d.edit(D::kPlane1, u"", Style(kxw::ws::EsReadOnly)).at(60, 7, 120, 12);
    d.label(-1, u"Parallele (m)").at(186, 9, 44, 8);
    d.edit(D::kOffset1).at(230, 7, 29, 12);
    d.label(-1, u"Ebene 2").at(7, 25, 50, 8);
    // The height of 80 includes the opened list, as usual for a drop-down box; closed, it takes
    // one row.
    d.dropList(D::kPlane2).at(60, 23, 120, 80);
    d.label(-1, u"Parallele (m)").at(186, 25, 44, 8);
    d.edit(D::kOffset2).at(230, 23, 29, 12);
    d.group(-1, u"Schnittgerade").at(7, 40, 252, 98);
    d.label(-1, u"&Rechtswert").at(14, 53, 44, 8);
    d.edit(D::kStartEast).at(60, 51, 70, 12);
    d.label(-1, u"&Hochwert").at(14, 69, 44, 8);
    d.edit(D::kStartNorth).at(60, 67, 70, 12);
    d.label(-1, u"Höhe").at(14, 85, 44, 8);
    d.edit(D::kStartHeight).at(60, 83, 70, 12);
    // Spans the three coordinate rows between start and end: 51 + 44 = 95, the lower edge of the
    // height fields (83 + 12).
    d.button(D::kReverse, u"]").at(134, 51, 10, 44);
    d.edit(D::kEndEast).at(148, 51, 70, 12);
    d.edit(D::kEndNorth).at(148, 67, 70, 12);
    d.edit(D::kEndHeight).at(148, 83, 70, 12);
    d.label(-1, u"&Hz-Richtung").at(14, 103, 44, 8);
    // Bearing and zenith are read-only because they follow from the two planes; moving an end
    // along the line cannot change them.
    d.edit(D::kBearing, u"", Style(kxw::ws::EsReadOnly)).at(60, 101, 70, 12);
    d.label(-1, u"&Zenitwinkel").at(14, 119, 44, 8);
    d.edit(D::kZenith, u"", Style(kxw::ws::EsReadOnly)).at(60, 117, 70, 12);
    d.label(-1, u"&Länge (3D)").at(148, 103, 44, 8);
    d.edit(D::kLength).at(194, 101, 58, 12);
    d.label(-1, u"&Name").at(148, 119, 44, 8);
    d.edit(D::kLineName).at(194, 117, 58, 12);
    d.end();
    d.button(D::kCompute, u"&Berechnen").at(7, 143, 60, 14);
    d.button(D::kResult, u"&Ergebnis...").at(71, 143, 60, 14);
    d.defButton(D::kToProject, u"&Zum Projekt").at(135, 143, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    // Registered as a string so that the warning in Compute can name it by its id, kParallel.
    r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(KxPlane2SectDialog::kParallel),
                QString::fromUtf8(kPlane2SectParallelText));
}

// An edit control sends EN_CHANGE for texts set by the program as well as for typing, so the
// change handlers test m_nReady. The focus notices are mapped because the meaning of a click
// depends on the field that has the focus.
KXW_MAP(KxPlane2SectDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxPlane2SectDialog::kPlane2, &KxPlane2SectDialog::OnPlane2Chosen)
    .onControl(kxm::EN_CHANGE, KxPlane2SectDialog::kOffset1, &KxPlane2SectDialog::OnOffsetChanged)
    .onControl(kxm::EN_CHANGE, KxPlane2SectDialog::kOffset2, &KxPlane2SectDialog::OnOffsetChanged)
    .onControl(kxm::EN_CHANGE, KxPlane2SectDialog::kStartEast, &KxPlane2SectDialog::OnStartChanged)
    .onControl(kxm::EN_CHANGE, KxPlane2SectDialog::kStartNorth, &KxPlane2SectDialog::OnStartChanged)
    .onControl(kxm::EN_CHANGE, KxPlane2SectDialog::kStartHeight, &KxPlane2SectDialog::OnStartChanged)
    .onControl(kxm::EN_CHANGE, KxPlane2SectDialog::kEndEast, &KxPlane2SectDialog::OnEndChanged)
    .onControl(kxm::EN_CHANGE, KxPlane2SectDialog::kEndNorth, &KxPlane2SectDialog::OnEndChanged)
    .onControl(kxm::EN_CHANGE, KxPlane2SectDialog::kEndHeight, &KxPlane2SectDialog::OnEndChanged)
    .onControl(kxm::EN_CHANGE, KxPlane2SectDialog::kLength, &KxPlane2SectDialog::OnLengthChanged)
    .onControl(kxm::BN_CLICKED, KxPlane2SectDialog::kReverse, &KxPlane2SectDialog::OnReverse)
    .onControl(kxm::BN_CLICKED, KxPlane2SectDialog::kCompute, &KxPlane2SectDialog::OnCompute)
    .onControl(kxm::BN_CLICKED, KxPlane2SectDialog::kResult, &KxPlane2SectDialog::OnResult)
    .onControl(kxm::BN_CLICKED, KxPlane2SectDialog::kToProject, &KxPlane2SectDialog::OnToProject)
    .onControl(kxm::EN_SETFOCUS, KxPlane2SectDialog::kOffset1, &KxPlane2SectDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxPlane2SectDialog::kOffset2, &KxPlane2SectDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxPlane2SectDialog::kStartEast, &KxPlane2SectDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxPlane2SectDialog::kStartNorth, &KxPlane2SectDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxPlane2SectDialog::kStartHeight, &KxPlane2SectDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxPlane2SectDialog::kEndEast, &KxPlane2SectDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxPlane2SectDialog::kEndNorth, &KxPlane2SectDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxPlane2SectDialog::kEndHeight, &KxPlane2SectDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxPlane2SectDialog::kLength, &KxPlane2SectDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxPlane2SectDialog::kLineName, &KxPlane2SectDialog::OnFocusField)
    .onControl(kxm::CBN_SETFOCUS, KxPlane2SectDialog::kPlane2, &KxPlane2SectDialog::OnFocusField);

// The first plane, the precision and the reports are in place before Create, since OnInitDialog
// and Compute use them. An index that is out of range or names no plane leaves m_plane1 null; the
// dialog then opens but computes nothing.
KxPlane2SectDialog::KxPlane2SectDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base,
                                       std::int64_t index)
    : KxTaskDialog(kTemplate, parent), m_objects(objects), m_plane1(PlaneAt(index)),
      m_precision(objects.GetPrecision()), m_pFeedback(&KxFeedback::Default())
{
    m_pBase = base;
    if (m_plane1) m_strPlane1 = m_plane1->GetName();
    SetReports(m_objects.GetServices().GetReports(1));
    Create(kTemplate, parent);
    m_nWanted = kWantPoint | kWantObject3D;
}

KxPlane2SectDialog::~KxPlane2SectDialog()
{
    if (m_pReports) m_pReports->CloseAllTmpLists(0);
}

// Pairs closing and opening: the lists of the former reports are closed before a list is opened on
// the new ones, which WriteList then fills. With null, WriteList returns 0, so nothing can be
// listed or stored.
void KxPlane2SectDialog::SetReports(KxReports* reports)
{
    if (m_pReports) m_pReports->CloseAllTmpLists(0);
    m_pReports = reports;
    if (m_pReports) m_pReports->OpenTmpList(1, 0);
}

// Gives null both for an index out of range and for an object that is no plane, so callers need
// one test only. The plane stays the container's; the dialog must not delete it.
const KxO3Dplane* KxPlane2SectDialog::PlaneAt(std::int64_t index) const
{
    if (index < 0 || index >= m_objects.GetCount()) return nullptr;
    return dynamic_cast<const KxO3Dplane*>(m_objects.GetObject3D(index));
}

void KxPlane2SectDialog::DoDataExchange(kxw::DataExchange& dx)
{
    // Start, end, length and direction are not exchanged here: m_result holds them, PutText writes
    // them, and the handlers read the one control they need.
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kPlane1, m_strPlane1);
    kxw::DDX_Text(dx, kOffset1, m_strOffset1);
    kxw::DDX_Text(dx, kOffset2, m_strOffset2);
    kxw::DDX_Text(dx, kLineName, m_strLineName);
}

bool KxPlane2SectDialog::OnInitDialog()
{
    // Set before the base class initialises the dialog, so that its first exchange finds the zero
    // offsets.
    m_strOffset1 = m_strOffset2 = QStringLiteral("0.000");
    KxTaskDialog::OnInitDialog();
    if (auto* planes = GetDlgItemAs<kxw::ComboBox>(kPlane2)) {
        for (std::int64_t i = 0; i < m_objects.GetCount(); ++i) {
            const KxO3Dplane* plane = PlaneAt(i);
            // The first plane is left out by comparing addresses, so another plane with the same
            // name is still offered.
            if (!plane || plane == m_plane1) continue;
            if (planes->AddString(plane->GetName()) < 0) break;
            // m_choices translates a row into a container index and must run in step with the
            // rows. With objects 0 (first plane), 1 (no plane), 2 and 3 (planes), rows 0 and 1
            // stand for 2 and 3. The break above keeps both the same length when a row cannot be
            // added.
            m_choices.push_back(i);
        }
        if (!m_choices.empty()) planes->SetCurSel(0);
    }
    m_nReady = 1;
    OnPlane2Chosen();
    // The first try is silent: parallel planes at opening just leave the fields empty, and the
    // message waits for the button.
    if (Compute(false)) InitDraw(0);
    GotoCtrl(kPlane2, 0, 0, 0);
    OnFocus();
    // False, because the focus has been set here and the dialog must not move it to its first
    // control.
    return false;
}

void KxPlane2SectDialog::OnPlane2Chosen()
{
    auto* planes = GetDlgItemAs<kxw::ComboBox>(kPlane2);
    const int row = planes ? planes->GetCurSel() : -1;
    // No selection gives row -1 and thus a null plane, with which Compute stops at once.
    m_plane2 = row >= 0 && row < int(m_choices.size()) ? PlaneAt(m_choices[std::size_t(row)]) : nullptr;
    Clear();
}

void KxPlane2SectDialog::OnOffsetChanged()
{
    if (m_nReady) Clear();
}

int KxPlane2SectDialog::Compute(bool withMessage)
{
    // Reads the offsets as they stand in the controls; the change handler only clears the result
    // and does not fetch the texts.
    if (!m_plane1 || !m_plane2 || !UpdateData(true)) return 0;
    const double offset1 = GetDouble(m_strOffset1, 0, 0, 1), offset2 = GetDouble(m_strOffset2, 0, 0, 1);
    // The call also fills m_angle, which is not shown in the dialog but goes into the list.
    m_result = m_plane1->IntersectPlane(*m_plane2, offset1, offset2, &m_angle);
    if (!m_result) {
        // The focus moves to the second plane, the choice that can be changed when there is no
        // line.
        GotoCtrl(kPlane2, 0, 0, 0);
        if (withMessage) m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kPlane2SectWarning, 0, kParallel);
        return 0;
    }
    SetButtons();
    Refresh();
    return 1;
}

void KxPlane2SectDialog::OnCompute()
{
    Compute(true);
    OnFocus();
}

void KxPlane2SectDialog::Clear()
{
    // Dropped first, because SetButtons below decides by m_result which buttons to enable.
    m_result.reset();
    for (unsigned id : {kStartEast, kStartNorth, kStartHeight, kEndEast, kEndNorth, kEndHeight, kBearing, kZenith,
                        kLength})
        PutText(id, QString());
    SetButtons();
    NotifyChanged(0, nullptr);
}

QString KxPlane2SectDialog::Format(double value, int quantity) const
{
    return FormatDouble(value, m_precision.decimals[quantity]);
}

void KxPlane2SectDialog::PutText(unsigned id, const QString& text)
{
    if (GetDlgItemText(int(id)) == text) return;
    const int ready = m_nReady;
    // Without this the written text would come back through the change handlers: a new start east
    // would call MoveEnd, which would move the line again in the middle of Refresh.
    m_nReady = 0;
    SetDlgItemText(int(id), text);
    m_nReady = ready;
}

void KxPlane2SectDialog::Refresh()
{
    if (!m_result) return;
    double start[3], end[3], base[5];
    m_result->GetStartingPoint(start);
    m_result->GetEndPoint(end);
    // Only the bearing (base[3]) and the zenith (base[4]), both in gon, are used from here; the
    // coordinates come from the two end points.
    m_result->GetBaseParameters(base);
    PutText(kStartEast, Format(start[0], 0));
    PutText(kStartNorth, Format(start[1], 0));
    PutText(kStartHeight, Format(start[2], 1));
    PutText(kEndEast, Format(end[0], 0));
    PutText(kEndNorth, Format(end[1], 0));
    PutText(kEndHeight, Format(end[2], 1));
    PutText(kLength, Format(m_result->GetLength(), 2));
    PutText(kBearing, KxHexEdit::GonToUser(base[3], m_precision.decimals[3], 0));
    PutText(kZenith, KxHexEdit::GonToUser(base[4], m_precision.decimals[3], 0));
    NotifyChanged(0, nullptr);
}

void KxPlane2SectDialog::SetButtons()
{
    const bool result = m_result != nullptr;
    // Computing and using the result exclude each other: Compute is enabled only without a line,
    // the list and the storing only with one.
    if (kxw::Wnd* compute = GetDlgItem(int(kCompute))) compute->EnableWindow(!result);
    if (kxw::Wnd* list = GetDlgItem(int(kResult))) list->EnableWindow(result);
    if (kxw::Wnd* store = GetDlgItem(int(kToProject))) store->EnableWindow(result);
    // A button that has just been disabled must not keep the focus, or the keyboard would go dead.
    // After computing it moves on to the list, or to storing when a name is already entered; after
    // clearing it returns to Compute. The buttons are switched first so that the target can take
    // it.
    if (result && HasFocus(kCompute))
        GotoCtrl(GetDlgItemText(int(kLineName)).isEmpty() ? kResult : kToProject, 0, 0, 0);
    else if (!result && (HasFocus(kResult) || HasFocus(kToProject)))
        GotoCtrl(kCompute, 0, 0, 0);
}

// Moves one end along the line to a typed coordinate. The three fields of an end share one
// handler, so the focus tells which was typed, and given becomes 1, 2 or 3 for east, north or
// height. Typing 1050 as the end's north gives given = 2, values {0, 1050, 0} and atEnd = 1; the
// zeros only fill the other places. Without the focus in one of the three fields nothing happens.
void KxPlane2SectDialog::MoveEnd(int atEnd)
{
    if (!m_nReady || !m_result) return;
    const unsigned ids[3] = {atEnd ? kEndEast : kStartEast, atEnd ? kEndNorth : kStartNorth,
                             atEnd ? kEndHeight : kStartHeight};
    int given = 0;
    for (int k = 0; k < 3 && !given; ++k)
        if (HasFocus(ids[k])) given = k + 1;
    if (!given) return;
    const double typed = GetDouble(GetDlgItemText(int(ids[given - 1])), 0, 0, 1);
    const double values[3] = {given == 1 ? typed : 0.0, given == 2 ? typed : 0.0, given == 3 ? typed : 0.0};
    if (!m_result->MovePoint(values[0], values[1], values[2], given, atEnd))
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
    // Runs after a refused move too, so the fields show the line as it is held and not a
    // coordinate that it did not take.
    Refresh();
}

void KxPlane2SectDialog::OnStartChanged()
{
    MoveEnd(0);
}

void KxPlane2SectDialog::OnEndChanged()
{
    MoveEnd(1);
}

void KxPlane2SectDialog::OnLengthChanged()
{
    if (!m_nReady || !m_result) return;
    const double length = GetDouble(GetDlgItemText(int(kLength)), 0, 0, 1);
    // Unfinished input must not collapse the line: on the way to "0.5" the texts "0" and "0." are
    // passed over. Negative lengths end here as well.
    if (length < kPlane2SectTiny) return;
    m_result->SetLength(length);
    Refresh();
}

void KxPlane2SectDialog::OnReverse()
{
    if (!m_result) return;
    m_result->Reverse();
    // Start and end change places and the direction turns round, so bearing and zenith need
    // rewriting along with the coordinates.
    Refresh();
    OnFocus();
}

void KxPlane2SectDialog::OnFocusField()
{
    OnFocus();
}

// Fills the temporary list and returns 1 only when both parts were written. Name and length are
// checked before the first output, so a refusal for either leaves nothing in the list and puts the
// focus on the field to correct.
int KxPlane2SectDialog::WriteList()
{
    if (!m_result || !UpdateData(true)) return 0;
    if (!KxObject3D::CheckName(m_strLineName, m_pFeedback)) {
        GotoCtrl(kLineName, 0, 0, 0);
        return 0;
    }
    // Tests the length as shown in the field: 0.0004 is refused, 0.002 passes.
    if (std::fabs(GetDouble(GetDlgItemText(int(kLength)), 0, 0, 1)) < kPlane2SectShortest) {
        GotoCtrl(kLength, 0, 0, 0);
        m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kPlane2SectWarning, 0, kPlane2SectNoLength);
        return 0;
    }
    if (!m_pReports || m_pReports->LoadTemplate(QStringLiteral("O3D.IntersectPlanePlane1"), 1) != 1) return 0;
    m_pReports->OutputList(1);
    // Both planes are set here: a result exists only after Compute had both, and choosing another
    // second plane drops it. They are reported between the two templates, so they stand above the
    // line's own values.
    m_plane1->Report(*m_pReports, 0, 0);
    m_plane2->Report(*m_pReports, 0, 0);
    if (m_pReports->LoadTemplate(QStringLiteral("O3D.IntersectPlanePlane2"), 0) != 1) return 0;
    double start[3], end[3], base[5];
    m_result->GetStartingPoint(start);
    m_result->GetEndPoint(end);
    m_result->GetBaseParameters(base);
    m_pReports->SetListValue(QStringLiteral("$LNAME"), m_strLineName);
    // Coordinates, direction and length come from the line itself and not from the rounded texts
    // on screen; only the offsets are read from their texts.
    const std::pair<const char*, double> values[] = {
        {"PARAL1", GetDouble(m_strOffset1, 0, 0, 1)}, {"PARAL2", GetDouble(m_strOffset2, 0, 0, 1)},
        {"EAST1", start[0]}, {"NORTH1", start[1]}, {"HEIGHT1", start[2]}, {"BEARING", base[3]},
        {"ZENITH", base[4]}, {"EAST2", end[0]}, {"NORTH2", end[1]}, {"HEIGHT2", end[2]},
        // The list's field keeps its historical spelling.
        {"LENGHT", m_result->GetLength()}, {"ANGLE", m_angle}};
    for (const auto& [name, value] : values) m_pReports->SetListValue(QString::fromLatin1(name), value);
    m_pReports->OutputList(1);
    return 1;
}

void KxPlane2SectDialog::OnResult()
{
    // m_pReports needs no test here, as WriteList returns 0 without it.
    if (WriteList()) m_pReports->ShowListReport();
    OnFocus();
}

void KxPlane2SectDialog::OnToProject()
{
    // A line is stored only together with its list, so a missing template stops the storing too.
    if (!WriteList()) return;
    m_pReports->CloseAllTmpLists(1);
    // Up to now the name existed only as text; the line gets it just before it is handed over.
    m_result->SetName(m_strLineName, m_pFeedback);
    KxProject* project = GetProject();
    // Remembered before the move leaves m_result empty; used below only to look the line up in the
    // container.
    const KxObject3D* stored = m_result.get();
    if (project) {
        project->LockEdit(0);
        project->StartUndoGroup(1, 0);
    }
    // Index -1 stands for no existing object, so nothing is replaced by the line. The call is made
    // without a project too, just outside an undo group.
    m_objects.ReplaceObject3D(-1, std::move(m_result), -1, 1);
    if (project) {
        project->CloseUndoGroup();
        if (m_objects.GetObject3DIndex(stored) >= 0) project->SetShowOfItem(kPlane2SectObjectsItem, 1);
    }
    EndTask();
    PostNcDestroy();
}

int KxPlane2SectDialog::CatchObj3D(std::int64_t index)
{
    const KxO3Dplane* plane = PlaneAt(index);
    if (!plane || plane == m_plane1) return 0;
    // Looks for the row by container index. A plane that was not listed when the dialog opened has
    // no row, and the pick is then refused with 0.
    for (std::size_t row = 0; row < m_choices.size(); ++row) {
        if (m_choices[row] != index) continue;
        // Selecting a row by program sends no selection notice, so OnPlane2Chosen has to be called
        // by hand.
        if (auto* planes = GetDlgItemAs<kxw::ComboBox>(kPlane2)) planes->SetCurSel(int(row));
        OnPlane2Chosen();
        return 1;
    }
    return 0;
}

void KxPlane2SectDialog::TakeOffsetAt(double x, double y)
{
    // The callers have made sure that one of the two offset fields has the focus, so "not the
    // first" means the second.
    const bool first = HasFocus(kOffset1) != 0;
    const KxO3Dplane* plane = first ? m_plane1 : m_plane2;
    if (!plane) return;
    double w[3];
    plane->GetMainVector(w);
    // Only a vertical plane has a plan distance from a clicked place; another plane uses the click up unchanged.
    if (std::fabs(w[2]) > kPlane2SectTiny) return;
    double base[5], u = 0.0, v = 0.0, distance = 0.0;
    plane->GetBaseParameters(base);
    // The plane's own base height serves as the missing height of the click; for a vertical plane
    // the height has no influence on the distance. With the plane through east 1000 and its normal
    // pointing east, a click at east 1012.5 gives 12.5.
    plane->GlobalToLocal(x, y, base[2], &u, &v, &distance);
    (first ? m_strOffset1 : m_strOffset2) = Format(distance, 2);
    UpdateData(false);
    Clear();
}

int KxPlane2SectDialog::CatchPoint(std::int64_t index)
{
    if (!HasFocus(kOffset1) && !HasFocus(kOffset2)) return 0;
    const KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    TakeOffsetAt(p.x, p.y);
    // Reports the point as used even when the plane is not vertical and the offset stays as it
    // was.
    return 1;
}

int KxPlane2SectDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) return 0;
    // An offset field with the focus takes the click before any plane is looked for; otherwise the
    // nearest plane, and no other kind of object, becomes the second one.
    if (HasFocus(kOffset1) || HasFocus(kOffset2)) {
        TakeOffsetAt(x, y);
        return 1;
    }
    const std::int64_t nearest = kxo3dpick::Nearest(m_objects, x, y, tolerance, KxObject3D::kPlane);
    return nearest < 0 ? 0 : CatchObj3D(nearest);
}

void KxPlane2SectDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                              std::uint32_t colour, double size)
{
    if (!dc) return;
    KxLayers* layers = m_objects.GetServices().GetLayers();
    const KxO3DView view{pixelX, orgX, pixelY, orgY, layers};
    // The planes are drawn in the selection colour so that they stand out from the result, which
    // keeps the colour handed in; without layers both use that one.
    const std::uint32_t selected = layers ? layers->GetSelColor() : colour;
    const auto drawPlane = [&](const KxO3Dplane& plane, Qt::PenStyle style) {
        QPen pen(kxw::ColorFromRef(selected));
        pen.setWidth(1);
        pen.setStyle(style);
        const QPen previous = dc->SelectPen(pen);
        plane.Draw(*dc, view, selected, nullptr, 1.0, -1);
        dc->SelectPen(previous);
    };
    const auto drawShifted = [&](const KxO3Dplane& plane, const QString& offsetText) {
        const double offset = GetDouble(offsetText, 0, 0, 1);
        // An offset of up to 0.1 mm would only draw the dotted plane on top of the plane itself.
        if (std::fabs(offset) <= kPlane2SectTiny) return;
        // The shift is applied to a local copy, since the original belongs to the container and
        // must not change through drawing.
        KxO3Dplane shifted(plane);
        shifted.SetParallel(offset);
        drawPlane(shifted, Qt::DotLine);
    };
    if (m_plane1) drawShifted(*m_plane1, m_strOffset1);
    if (m_plane2) {
        drawShifted(*m_plane2, m_strOffset2);
        // Only the second plane is drawn in its unshifted place; of the first, just the shifted
        // copy appears here.
        drawPlane(*m_plane2, Qt::SolidLine);
    }
    if (m_result) {
        // Drawn last, so the line and its direction arrow lie above the planes.
        m_result->Draw(*dc, view, colour, nullptr, 1.0, -1);
        m_result->DrawArrow(*dc, view, colour, size);
    }
}
