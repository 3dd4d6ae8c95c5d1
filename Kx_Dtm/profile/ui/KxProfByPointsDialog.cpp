/*
 * Runs the task that lays a cross-section line through surveyed points, either fitted to the
 * selected points or given by two end points, and projects points onto it as a profile. The
 * controls hold the working state: handlers read the coordinate texts, rebuild the auxiliary
 * alignment m_auxAxis from them and announce the change, and Draw shows the result. Picks go to
 * the field that had the focus last (m_pickField). Because program writes into edits also raise
 * change messages, KxDialog::m_nInitialised gates the change handlers and is set to 0 around such
 * writes. OK transfers the fields, checks them, rebuilds the alignment and passes it with a
 * request to KxProfByPoints::Create; the settings are stored only when at least one point was
 * added.
 */
#include "profile/ui/KxProfByPointsDialog.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisDraw.h"
#include "axis/KxAxisDrawInfo.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxLine.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "points/KxPointArray.h"
#include "profile/KxProfByPoints.h"
#include "profile/ui/KxProfPointTypeRow.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <QPolygon>

#include <cmath>

namespace kxprofbypointsdialog
{
const QString kModule = QStringLiteral("ProfTran");
const QString kSection = QStringLiteral("ProfByPointsDialog");
constexpr unsigned kMissingPicture = 1085;
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
// CatchCoords compares the whole flags value with this, so a press that carries further flags is
// not taken.
constexpr unsigned kLeftPress = 1;
constexpr int kPickDecimals = 4;
constexpr int kTrimKeepPoint = 2;
/// The direction mark of the profile line: shown from this screen length on (pixels), its size.
constexpr double kMarkMinimum = 50.0;
constexpr double kMarkLength = 10.0;
constexpr double kMarkWidth = 5.0;
constexpr int kAxisPen = 2;
/// The chord tolerance (pixels) of the auxiliary alignment's drawing.
constexpr double kAxisTolerance = 0.5;

// The order counts: OnInitDialog adds the first entry only when a fitted line exists, and
// IsBestFit takes index 0 of two entries as the fit.
QString MethodsText()
{
    return QStringLiteral("Ausgleichende Gerade|Durch 2 freie Punkte");
}

// The text form of lengths written into the distance field: 12.5 becomes "12.500".
QString Fixed3(double value)
{
    return QString::asprintf("%.3f", value);
}

// The dialog's constructor already creates the window, so the caller receives a task that is on
// screen.
KxTaskDialog* Start(KxTaskCall& call)
{
    return new KxProfByPointsDialog(call.project, static_cast<kxw::Wnd*>(call.view));
}

// Null without a project or when the facade is of another class, so callers have to test the
// result.
KxAxesFacade* AxesOf(KxProject* project)
{
    return project ? dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

/// The rounded device point of an offset from a device point.
QPoint Offset(const QPointF& from, double dx, double dy)
{
    // The cast cuts off the fraction, so 0.5 is added first: 12.6 becomes 13 and 12.4 becomes 12.
    return QPoint(static_cast<int>(from.x() + dx + 0.5), static_cast<int>(from.y() + dy + 0.5));
}
} // namespace kxprofbypointsdialog

// Registers the texts and the template and hands Start to KxProfByPoints, which can then open the
// dialog through a function pointer without knowing this class. The control ids here must match
// those used in the message map, DoDataExchange and the GetTextOf calls.
KXW_REGISTER_RESOURCES(KxProfByPointsDialog)
{
    using D = KxProfByPointsDialog;
    using namespace kxw::tpl;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(D::kMethodsText), kxprofbypointsdialog::MethodsText());
    // UpdateLength formats the length with its own copy of this pattern, so a new wording has to
    // be entered in both places.
    r.AddString(module, int(D::kLengthText), QStringLiteral("(L=%.3f m)"));
    r.AddString(module, int(D::kMissingText), QStringLiteral("Bitte geben Sie die fehlenden Koordinaten ein."));
    r.AddString(module, int(D::kNameTakenText), QStringLiteral("Eine Achse mit dem Namen %s existiert bereits."));
    kxw::Dlg d(D::kTemplateId, u"Querprofil aus Aufnahmepunkten");
    d.font(u"Microsoft Sans Serif", 8).size(220, 306);
    d.group(-1, u"Lage des Querprofiles").at(7, 4, 206, 64);
    d.label(-1, u"&Methode").at(14, 18, 52, 10).dropList(D::kMethod, TabStop).at(70, 16, 124, 60);
    d.label(-1, u"&Anfangspunkt").at(14, 34, 52, 10);
    d.edit(D::kStartEast).at(70, 32, 60, 12).edit(D::kStartNorth).at(134, 32, 60, 12);
    d.button(D::kSwap, u"[").at(198, 32, 10, 28);
    d.label(-1, u"&Endpunkt").at(14, 50, 52, 10);
    d.edit(D::kEndEast).at(70, 48, 60, 12).edit(D::kEndNorth).at(134, 48, 60, 12);
    d.end();
    d.group(-1, u"Hilfsachse").at(7, 72, 206, 74);
    d.label(D::kLength, u"").at(14, 84, 120, 10);
    d.label(-1, u"Anfangs&punkt - Achse").at(14, 100, 116, 10).edit(D::kDistance).at(134, 98, 60, 12);
    d.label(-1, u"&Nennstation des Querprofils").at(14, 116, 116, 10).edit(D::kStation).at(134, 114, 60, 12);
    d.label(-1, u"Name der &Hilfsachse").at(14, 132, 116, 10).edit(D::kAxisName).at(134, 130, 72, 12);
    d.end();
    d.group(-1, u"Bereich der aufzulotenden Punkte").at(7, 150, 206, 78);
    d.label(-1, u"&Verlängerung (m)").at(14, 164, 90, 10);
    d.edit(D::kBefore).at(110, 162, 40, 12).edit(D::kAfter).at(154, 162, 40, 12);
    d.label(-1, u"Stations&differenz (m)").at(14, 180, 90, 10).edit(D::kStationDiff).at(154, 178, 40, 12);
    d.check(D::kOnlyHeight, u"Nur Punkte mit &gültiger Höhe", TabStop).at(14, 196, 180, 10);
    d.check(D::kOnlyVisible, u"Nur &sichtbare Punkte", TabStop).at(14, 210, 180, 10);
    d.end();
    d.group(17249, u"Profilpunkte").at(7, 232, 206, 48);
    d.label(-1, u"&Höhenverschiebung der Punkte (m)").at(14, 246, 136, 10).edit(D::kHeightShift).at(154, 244, 40, 12);
    d.check(D::kOwnType, u"", TabStop).at(14, 264, 9, 10);
    d.button(D::kPointType, KxProfPointTypeRow::ButtonText()).at(26, 262, 63, 14);
    d.label(D::kTypePreview, u"").at(94, 264, 112, 10);
    d.end();
    d.check(D::kReport, u"&Protokoll erstellen", TabStop).at(7, 288, 90, 10);
    d.defButton(IDOK, u"OK").at(102, 286, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(161, 286, 52, 14);
    r.AddDialog(module, d);
    KxProfByPoints::SetStarter(&kxprofbypointsdialog::Start);
}

// Each EN_SETFOCUS entry makes its field the target of picks. A field without one, such as the
// axis name, leaves the target at the field focused before. The coordinate fields share one change
// handler, since any of them alters the whole line.
KXW_MAP(KxProfByPointsDialog, KxTaskDialog)
    .onControl(kxm::EN_SETFOCUS, KxProfByPointsDialog::kStartEast, &KxProfByPointsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfByPointsDialog::kStartNorth, &KxProfByPointsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfByPointsDialog::kEndEast, &KxProfByPointsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfByPointsDialog::kEndNorth, &KxProfByPointsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfByPointsDialog::kStation, &KxProfByPointsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfByPointsDialog::kDistance, &KxProfByPointsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfByPointsDialog::kBefore, &KxProfByPointsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfByPointsDialog::kAfter, &KxProfByPointsDialog::OnFieldFocus)
    .onControl(kxm::EN_SETFOCUS, KxProfByPointsDialog::kStationDiff, &KxProfByPointsDialog::OnFieldFocus)
    .onControl(kxm::CBN_SELCHANGE, KxProfByPointsDialog::kMethod, &KxProfByPointsDialog::OnSelchangeMethod)
    .onControl(kxm::EN_CHANGE, KxProfByPointsDialog::kStartEast, &KxProfByPointsDialog::OnChangeCoords)
    .onControl(kxm::EN_CHANGE, KxProfByPointsDialog::kStartNorth, &KxProfByPointsDialog::OnChangeCoords)
    .onControl(kxm::EN_CHANGE, KxProfByPointsDialog::kEndEast, &KxProfByPointsDialog::OnChangeCoords)
    .onControl(kxm::EN_CHANGE, KxProfByPointsDialog::kEndNorth, &KxProfByPointsDialog::OnChangeCoords)
    .onControl(kxm::EN_CHANGE, KxProfByPointsDialog::kDistance, &KxProfByPointsDialog::OnChangeDistance)
    .onControl(kxm::EN_CHANGE, KxProfByPointsDialog::kBefore, &KxProfByPointsDialog::OnChangeRange)
    .onControl(kxm::EN_CHANGE, KxProfByPointsDialog::kAfter, &KxProfByPointsDialog::OnChangeRange)
    .onControl(kxm::EN_CHANGE, KxProfByPointsDialog::kStationDiff, &KxProfByPointsDialog::OnChangeRange)
    .onControl(kxm::EN_CHANGE, KxProfByPointsDialog::kStation, &KxProfByPointsDialog::OnChangeStation)
    .onControl(kxm::EN_CHANGE, KxProfByPointsDialog::kAxisName, &KxProfByPointsDialog::OnChangeAxisName)
    .onControl(kxm::BN_CLICKED, KxProfByPointsDialog::kPointType, &KxProfByPointsDialog::OnPointType)
    .onControl(kxm::BN_CLICKED, KxProfByPointsDialog::kOwnType, &KxProfByPointsDialog::OnPointTypeCheck)
    .onControl(kxm::BN_CLICKED, KxProfByPointsDialog::kSwap, &KxProfByPointsDialog::OnSwapPoints);

KxProfByPointsDialog::KxProfByPointsDialog(KxCoorBase* base, kxw::Wnd* parent) : KxTaskDialog(kTemplateId, parent)
{
    m_pBase = base;
    if (KxProject* project = GetProject()) {
        // The selection has to be read and fitted before Create, because OnInitDialog runs during
        // Create and offers the fit method only when m_fitAxis exists. A line needs two points, so
        // a selection of none or one is ignored and only the two-point method remains.
        const std::vector<std::int64_t> selected = KxProfByPoints::SelectedPoints(*project);
        if (selected.size() > 1) m_selected = selected;
        if (m_selected.size() > 1) BuildFitAxis();
    }
    Create(kTemplateId, parent);
    m_nWanted = kWantPoint;
}

KxProfByPointsDialog::~KxProfByPointsDialog() = default;

// m_fitAxis stays null without a project or axes facade. The rest of the dialog takes a null fit
// as "no best-fit method", so a failure here needs no message.
void KxProfByPointsDialog::BuildFitAxis()
{
    KxProject* project = GetProject();
    KxAxesFacade* axes = kxprofbypointsdialog::AxesOf(project);
    if (!project || !axes) return;
    m_fitAxis = KxProfByPoints::BuildFitAxis(axes->GetNextAxisName(), *project, m_selected);
}

bool KxProfByPointsDialog::OnInitDialog()
{
    using namespace kxprofbypointsdialog;
    // The defaults are set before the LoadINI calls so that stored values replace them and not the
    // other way round. The height shift has no key and therefore starts at 0.0 each time.
    m_before = m_after = m_stationDiff = QStringLiteral("0.5");
    m_station = QStringLiteral("0+000");
    m_prefix = QStringLiteral("A");
    m_heightShift = QStringLiteral("0.0");
    m_report = 1;
    m_onlyHeight = 1;
    m_onlyVisible = 0;
    m_ownType = 0;
    LoadINI(QStringLiteral("LIST"), &m_report);
    LoadINI(QStringLiteral("LEFT"), &m_before);
    LoadINI(QStringLiteral("RIGHT"), &m_after);
    LoadINI(QStringLiteral("FWBACK"), &m_stationDiff);
    LoadINI(QStringLiteral("STATION"), &m_station);
    // The prefix is stored, not the name: OnChangeStation builds the name anew from prefix and
    // station.
    LoadINI(QStringLiteral("AXPREFIX"), &m_prefix);
    LoadINI(QStringLiteral("ONLY3D"), &m_onlyHeight);
    LoadINI(QStringLiteral("ONLYVIS"), &m_onlyVisible);
    LoadINI(QStringLiteral("INFO"), &m_ownType);
    // The calls above pair keys with members, and this one names the section. SaveINI(1) in OnOK
    // names neither, so a new setting needs its pair above this line.
    LoadINI(1, kSection);
    KxTaskDialog::OnInitDialog();
    m_typeRow = std::make_unique<KxProfPointTypeRow>(*this, kOwnType, kPointType, kTypePreview);

    if (auto* methods = GetDlgItemAs<kxw::ComboBox>(kMethod)) {
        const QStringList entries = MethodsText().split(QLatin1Char('|'));
        // With a fit the list is 0 = fit, 1 = two points; without one, the two-point method moves
        // to index 0. Code that asks for the method must therefore look at the entry count as
        // well, as IsBestFit does.
        if (m_fitAxis) methods->AddString(entries.value(0));
        methods->AddString(entries.value(1));
        methods->SetCurSel(0);
    }
    // The handlers called next return at once while this is 0, so it has to be set before them.
    KxDialog::m_nInitialised = 1;
    OnSelchangeMethod();
    OnChangeStation();
    // Needed for the case without a fit: OnSelchangeMethod then returns early and does not reach
    // its own length update.
    UpdateLength();
    if (m_fitAxis) {
        double first = 0.0, last = 0.0;
        m_fitAxis->GetMinMaxStation(&first, &last, 1);
        // Puts the auxiliary alignment in the middle of the fitted line: a last station of 24
        // gives "12.000".
        SetTextOf(kDistance, Fixed3(last / 2.0));
    }
    // The build made by OnSelchangeMethod came before the axis name and the distance were filled
    // in; this one picks up both.
    RebuildAuxAxis();
    // OnSelchangeMethod has set this through OnChangeCoords. Clearing it makes the first change to
    // the two-point method keep the fitted ends as a starting line instead of restoring the blank
    // texts saved in m_saved.
    m_coordsEdited = 0;
    OnPointTypeCheck();
    m_typeRow->ShowPreview();
    InitDraw(0);
    auto* methods = GetDlgItemAs<kxw::ComboBox>(kMethod);
    // One entry means there is no fit, so the user begins with the start point; otherwise the ends
    // are known and the distance comes first.
    FocusField(methods && methods->GetCount() == 1 ? kStartEast : kDistance);
    if (auto* name = GetDlgItemAs<kxw::Edit>(kAxisName)) name->SetLimitText(KxProfByPoints::kNameLength);
    OnChangeStation();
    // False tells the dialog manager that the focus has been set here and must not be moved to the
    // first control.
    return false;
}

// Coordinates, distance and axis name are not exchanged; they are read from their controls
// whenever needed. The check boxes are used through their members, so these are current only after
// UpdateData(true).
void KxProfByPointsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kBefore, m_before);
    kxw::DDX_Text(dx, kAfter, m_after);
    kxw::DDX_Text(dx, kStationDiff, m_stationDiff);
    kxw::DDX_Text(dx, kStation, m_station);
    kxw::DDX_Text(dx, kHeightShift, m_heightShift);
    kxw::DDX_Check(dx, kReport, m_report);
    kxw::DDX_Check(dx, kOnlyHeight, m_onlyHeight);
    kxw::DDX_Check(dx, kOnlyVisible, m_onlyVisible);
    kxw::DDX_Check(dx, kOwnType, m_ownType);
}

// The entry count is tested because index 0 means the two-point method when the list has a single
// entry.
bool KxProfByPointsDialog::IsBestFit() const
{
    const auto* methods = GetDlgItemAs<kxw::ComboBox>(kMethod);
    return methods && methods->GetCount() == 2 && methods->GetCurSel() == 0;
}

// Writes a field without waking its change handler. The former state is put back, not simply 1, so
// a call made while the handlers are already silenced does not switch them on too early.
void KxProfByPointsDialog::WriteQuietly(int id, const QString& text)
{
    const int live = KxDialog::m_nInitialised;
    KxDialog::m_nInitialised = 0;
    SetTextOf(id, text);
    KxDialog::m_nInitialised = live;
}

// The extension and station difference fields go with the coordinates: they bound the point range
// of the two-point method only, and Draw shows that range only there.
void KxProfByPointsDialog::SetCoordsReadOnly(bool readOnly)
{
    for (const int id : {kStartEast, kStartNorth, kEndEast, kEndNorth})
        if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetReadOnly(readOnly);
    for (const int id : {kBefore, kAfter, kStationDiff})
        if (kxw::Wnd* field = GetDlgItem(id)) field->EnableWindow(!readOnly);
}

// ---- Method, coordinates and the auxiliary alignment ------------------------------------------------------------

void KxProfByPointsDialog::OnSelchangeMethod()
{
    const auto* methods = GetDlgItemAs<kxw::ComboBox>(kMethod);
    // With a single entry there is nothing to switch between, and the saved texts must stay
    // untouched.
    if (!KxDialog::m_nInitialised || !methods || methods->GetCount() != 2) return;
    const int fields[4] = {kStartEast, kStartNorth, kEndEast, kEndNorth};
    if (!IsBestFit()) {
        // Brings back the two-point texts that were saved on entering the fit. On the first change
        // after opening the flag is 0, so the fitted ends stay in the fields as editable values.
        if (m_coordsEdited)
            for (int i = 0; i < 4; ++i)
                WriteQuietly(fields[i], m_saved[i]);
        SetCoordsReadOnly(false);
        FocusField(kStartEast);
    } else {
        // The user's own texts have to be saved before the fitted ends overwrite them.
        for (int i = 0; i < 4; ++i)
            m_saved[i] = GetTextOf(fields[i]);
        KxPoint start, end;
        // m_fitReversed keeps a direction swapped earlier with OnSwapPoints when the user returns
        // to the fit. If no ends can be had, the fields keep their texts.
        if (m_fitAxis && KxProfByPoints::FitEnds(*m_fitAxis, m_fitReversed != 0, start, end)) {
            constexpr std::uint32_t valid = KxPointArray::kPosition;
            WriteQuietly(kStartEast, KxPointArray::FormatX(start.x, valid, 0, u'.', 1));
            WriteQuietly(kStartNorth, KxPointArray::FormatY(start.y, valid, 0, u'.', 1));
            WriteQuietly(kEndEast, KxPointArray::FormatX(end.x, valid, 0, u'.', 1));
            WriteQuietly(kEndNorth, KxPointArray::FormatY(end.y, valid, 0, u'.', 1));
        }
        SetCoordsReadOnly(true);
        FocusField(kDistance);
    }
    // The quiet writes above raised no handler, so length, alignment and preview are brought up to
    // date here, once for all four fields.
    OnChangeCoords();
}

void KxProfByPointsDialog::OnChangeCoords()
{
    if (!KxDialog::m_nInitialised) return;
    m_coordsEdited = 1;
    UpdateLength();
    RebuildAuxAxis();
    NotifyChanged(0, nullptr);
}

// Tests only that each field has some text besides blanks, not that it is a number.
bool KxProfByPointsDialog::HasCoords() const
{
    for (const int id : {kStartEast, kStartNorth, kEndEast, kEndNorth})
        if (GetTextOf(id).trimmed().isEmpty()) return false;
    return true;
}

double KxProfByPointsDialog::LineLength() const
{
    return std::hypot(GetDoubleOf(kEndEast) - GetDoubleOf(kStartEast),
                      GetDoubleOf(kEndNorth) - GetDoubleOf(kStartNorth));
}

// For a start of 100/200 and an end of 103/204 the label shows "(L=5.000 m)"; with a coordinate
// missing it is cleared.
void KxProfByPointsDialog::UpdateLength()
{
    SetTextOf(kLength, HasCoords() ? QString::asprintf("(L=%.3f m)", LineLength()) : QString());
}

// Drops the old alignment first, so m_auxAxis is null whenever a coordinate is missing and users
// of it must test for that. Edits of the station or the name do not come through here; OnOK
// rebuilds before creating so that both are taken over.
void KxProfByPointsDialog::RebuildAuxAxis()
{
    m_auxAxis.reset();
    if (!HasCoords()) return;
    const KxPoint start(GetDoubleOf(kStartEast), GetDoubleOf(kStartNorth));
    const KxPoint end(GetDoubleOf(kEndEast), GetDoubleOf(kEndNorth));
    m_auxAxis = KxProfByPoints::MakeAuxAxis(GetTextOf(kAxisName).trimmed(), start, end, GetDoubleOf(kDistance),
                                            KxAxisTexts::ReadStation(GetTextOf(kStation)));
}

// ---- Other fields -----------------------------------------------------------------------------------------------

void KxProfByPointsDialog::OnChangeStation()
{
    if (!KxDialog::m_nInitialised) return;
    // Written quietly, since OnChangeAxisName would otherwise derive the prefix again from the
    // name just generated from it.
    WriteQuietly(kAxisName, KxProfByPoints::MakeAxisName(m_prefix, KxAxisTexts::ReadStation(GetTextOf(kStation))));
}

// A typed name changes the prefix, which the next station change then uses for the new name and
// which OnOK stores.
void KxProfByPointsDialog::OnChangeAxisName()
{
    if (!KxDialog::m_nInitialised) return;
    m_prefix = KxProfByPoints::PrefixOfName(GetTextOf(kAxisName));
}

void KxProfByPointsDialog::OnChangeDistance()
{
    if (!KxDialog::m_nInitialised) return;
    RebuildAuxAxis();
    NotifyChanged(0, nullptr);
}

void KxProfByPointsDialog::OnChangeRange()
{
    // In the fit these fields are disabled and the range rectangle is not drawn, so there is
    // nothing to refresh.
    if (!KxDialog::m_nInitialised || IsBestFit()) return;
    NotifyChanged(0, nullptr);
}

void KxProfByPointsDialog::OnPointTypeCheck()
{
    // m_ownType has to be fetched from the check box before it decides whether the type row is
    // enabled.
    UpdateData(true);
    if (m_typeRow) m_typeRow->Enable(m_ownType != 0);
}

void KxProfByPointsDialog::OnPointType()
{
    if (m_typeRow) m_typeRow->Choose(Feedback());
}

void KxProfByPointsDialog::OnFieldFocus()
{
    OnFocus();
    if (const kxw::Ctrl* focus = GetFocusCtrl()) m_pickField = focus->GetDlgCtrlID();
}

// Sets m_pickField itself, so the next pick goes to this field without depending on the focus
// message.
void KxProfByPointsDialog::FocusField(int id)
{
    GotoDlgCtrl(id, 0);
    OnFocus();
    m_pickField = id;
}

// Reverses the line but leaves the auxiliary alignment where it is on the ground. The distance
// counts from the start point, so it becomes length minus distance: on a 20 m line, 8 turns into
// "12.000". The length label needs no update because the length is unchanged.
void KxProfByPointsDialog::OnSwapPoints()
{
    if (!KxDialog::m_nInitialised) return;
    if (IsBestFit()) m_fitReversed = !m_fitReversed;
    const double length = LineLength();
    const double distance = GetDoubleOf(kDistance);
    // All five fields are exchanged in silence; a handler running in between would build an
    // alignment from a mixture of old and new ends.
    KxDialog::m_nInitialised = 0;
    const QString east = GetTextOf(kStartEast), north = GetTextOf(kStartNorth);
    SetTextOf(kStartEast, GetTextOf(kEndEast));
    SetTextOf(kStartNorth, GetTextOf(kEndNorth));
    SetTextOf(kEndEast, east);
    SetTextOf(kEndNorth, north);
    SetTextOf(kDistance, kxprofbypointsdialog::Fixed3(length - distance));
    KxDialog::m_nInitialised = 1;
    RebuildAuxAxis();
    NotifyChanged(0, nullptr);
}

// ---- Picking ----------------------------------------------------------------------------------------------------

int KxProfByPointsDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != kxprofbypointsdialog::kLeftPress) return 0;
    KxProject* project = GetProject();
    KxPointArray* store = project ? project->GetPointArray() : nullptr;
    const std::int64_t nearest = store ? store->GetNearestPoint(x, y, tolerance, false) : -1;
    // Without a point inside the tolerance the clicked position itself is used, so the line's ends
    // may lie anywhere. Otherwise the point found becomes active and its exact coordinates are
    // taken.
    if (nearest < 0) return CatchPosition(KxPoint(x, y));
    project->ActivatePointAt(nearest);
    const KxPoint3D point = project->GetPoint3D(nearest);
    return CatchPosition(KxPoint(point.x, point.y));
}

int KxProfByPointsDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    // A point without a valid position would put meaningless coordinates into the fields, so it is
    // refused.
    if (!(project->GetPointValidity(index) & KxPointArray::kPosition)) return 0;
    const KxPoint3D point = project->GetPoint3D(index);
    return CatchPosition(KxPoint(point.x, point.y));
}

// Fills the field pair belonging to m_pickField and moves on: start point, end point, distance. A
// pick while another field is the target changes nothing.
int KxProfByPointsDialog::CatchPosition(const KxPoint& position)
{
    using namespace kxprofbypointsdialog;
    int east = 0, north = 0, next = 0;
    const int field = m_pickField;
    if (field == kStartEast || field == kStartNorth) {
        east = kStartEast;
        north = kStartNorth;
        next = kEndEast;
    } else if (field == kEndEast || field == kEndNorth) {
        east = kEndEast;
        north = kEndNorth;
        next = kDistance;
    } else if (field == kDistance) {
        if (!HasCoords()) return 1;
        const KxLine line(KxPoint(GetDoubleOf(kStartEast), GetDoubleOf(kStartNorth)),
                          KxPoint(GetDoubleOf(kEndEast), GetDoubleOf(kEndNorth)));
        // The second component of the line's frame runs along the line from the start point. On a
        // line from 0/0 to 20/0, a pick at 8/3 gives "8.000"; the sideways 3 is dropped.
        const KxPoint frame = line.OffsetPoint(position, 1);
        if (frame.Valid()) SetTextOf(kDistance, Fixed3(frame.y));
        return 1;
    } else {
        return 1;
    }
    // This test stands after the distance branch on purpose: with the fit the ends are fixed, but
    // the distance can still be picked.
    if (IsBestFit()) return 1;
    // Both coordinates are written in silence, so no alignment is built from the new east with the
    // old north. OnChangeCoords at the end does the update once.
    KxDialog::m_nInitialised = 0;
    SetTextOf(east, FormatDouble(position.x, kPickDecimals, 0, kTrimKeepPoint));
    SetTextOf(north, FormatDouble(position.y, kPickDecimals, 0, kTrimKeepPoint));
    // As soon as the line is complete a blank distance gets the middle of it, 20 m giving
    // "10.000"; a value already entered is kept.
    if (HasCoords() && GetTextOf(kDistance).trimmed().isEmpty()) SetTextOf(kDistance, Fixed3(LineLength() / 2.0));
    KxDialog::m_nInitialised = 1;
    FocusField(next);
    OnChangeCoords();
    return 1;
}

// ---- Preview ----------------------------------------------------------------------------------------------------

void KxProfByPointsDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                std::uint32_t colour, double size)
{
    using namespace kxprofbypointsdialog;
    if (!dc || !HasCoords()) return;
    const QColor taskColour = kxw::ColorFromRef(colour);
    // The pen found on entry is remembered because several pens are selected below; the last line
    // puts it back for the caller.
    const QPen previous = dc->GetPen();
    const auto device = [&](const KxPoint& p) { return GetDrawPoint(p, pixelX, orgX, pixelY, orgY); };
    const auto segment = [&](const KxPoint& from, const KxPoint& to) {
        dc->MoveTo(device(from));
        dc->LineTo(device(to));
    };
    if (m_auxAxis) {
        KxAxisDraw::Options options;
        options.markSize = size;
        options.tolerance = kAxisTolerance;
        const QPen axisPen = dc->SelectPen(QPen(taskColour, kAxisPen));
        KxAxisDraw::Draw(*dc, *m_auxAxis, KxAxisViewParams(), KxAxisDraw::Transform{pixelX, orgX, pixelY, orgY},
                         options);
        dc->SelectPen(axisPen);
    }
    const KxPoint start(GetDoubleOf(kStartEast), GetDoubleOf(kStartNorth));
    const KxPoint end(GetDoubleOf(kEndEast), GetDoubleOf(kEndNorth));
    segment(start, end);
    // The direction mark at the end point, in screen coordinates (y downwards).
    const QPointF from((start.x - orgX) * pixelX, (orgY - start.y) * pixelY);
    const QPointF tip((end.x - orgX) * pixelX, (orgY - end.y) * pixelY);
    const double length = std::hypot(tip.x() - from.x(), tip.y() - from.y());
    // Short lines get no mark, which also keeps the divisions below away from a length of zero.
    if (length >= kMarkMinimum) {
        const double ux = (tip.x() - from.x()) / length, uy = (tip.y() - from.y()) / length;
        QPolygon mark;
        // A triangle with its tip at the end point, reaching 10 pixels back and 5 to either side.
        // For a line running right to the tip 200/100 the corners are 200/100, 190/105 and 190/95.
        mark << Offset(tip, 0.0, 0.0)
             << Offset(tip, -kMarkLength * ux - kMarkWidth * uy, kMarkWidth * ux - kMarkLength * uy)
             << Offset(tip, -kMarkLength * ux + kMarkWidth * uy, -kMarkWidth * ux - kMarkLength * uy);
        const QBrush brush = dc->SelectBrush(QBrush(taskColour));
        const QPen pen = dc->SelectPen(QPen(taskColour, 1));
        dc->Polygon(mark);
        dc->SelectPen(pen);
        dc->SelectBrush(brush);
    }
    if (!IsBestFit()) {
        const KxLine line(start, end);
        // The sign of the station difference does not matter for the rectangle, as it extends by
        // this amount to both sides of the line.
        const double w = std::fabs(GetDoubleOf(kStationDiff));
        const double e1 = GetDoubleOf(kBefore), e2 = GetDoubleOf(kAfter), total = line.Length();
        QPen dotted(taskColour, 1);
        dotted.setStyle(Qt::DotLine);
        dc->SelectPen(dotted);
        // The first argument is the offset across the line, the second the distance along it. A 20
        // m line with 0.5 in all three fields gives a rectangle 21 m long and 1 m wide, starting
        // 0.5 m before the start point.
        const KxPoint corners[4] = {line.CalcPoint(-w, -e1), line.CalcPoint(w, -e1), line.CalcPoint(w, total + e2),
                                    line.CalcPoint(-w, total + e2)};
        for (int i = 0; i < 4; ++i)
            segment(corners[i], corners[(i + 1) % 4]);
    }
    dc->SelectPen(previous);
}

// ---- OK ---------------------------------------------------------------------------------------------------------

bool KxProfByPointsDialog::CheckInput()
{
    using namespace kxprofbypointsdialog;
    for (const int id : {kStartEast, kStartNorth, kEndEast, kEndNorth}) {
        if (!GetTextOf(id).trimmed().isEmpty()) continue;
        Feedback().Ask(kModule, GetHelpID(), kMissingPicture, 0, kMissingText);
        FocusField(id);
        return false;
    }
    const QString name = GetTextOf(kAxisName).trimmed();
    // A temporary alignment lends its name check; with the dialog's feedback set, its messages
    // take the same way as the others here.
    KxAxis checker;
    checker.SetFeedback(&Feedback());
    if (!checker.CheckName(name, 1)) {
        FocusField(kAxisName);
        return false;
    }
    const KxAxesFacade* axes = AxesOf(GetProject());
    // The name is trimmed just as in RebuildAuxAxis, so the one compared is the one the new
    // alignment will carry.
    if (axes && axes->GetAxis(name)) {
        Feedback().Ask(kModule, GetHelpID(), kMissingPicture, 0, kNameTakenText, name);
        FocusField(kAxisName);
        return false;
    }
    return true;
}

bool KxProfByPointsDialog::CreateProfile()
{
    KxProject* project = GetProject();
    // m_auxAxis is null while a coordinate is missing, hence the test before it is dereferenced
    // below.
    if (!project || !m_auxAxis) return false;
    KxProfByPoints::Request request;
    request.start = KxPoint(GetDoubleOf(kStartEast), GetDoubleOf(kStartNorth));
    request.end = KxPoint(GetDoubleOf(kEndEast), GetDoubleOf(kEndNorth));
    request.distance = GetDoubleOf(kDistance);
    request.before = GetDoubleOf(kBefore);
    request.after = GetDoubleOf(kAfter);
    request.stationDiff = GetDoubleOf(kStationDiff);
    request.station = KxAxisTexts::ReadStation(GetTextOf(kStation));
    request.heightShift = GetDoubleOf(kHeightShift);
    request.bestFit = IsBestFit();
    // The check box values come from the members, so OnOK must have called UpdateData(true)
    // before; the numbers are read straight from the fields.
    request.onlyHeight = m_onlyHeight != 0;
    request.onlyVisible = m_onlyVisible != 0;
    request.visible = [project](std::int64_t i) { return project->IsPointShown(i) != 0; };
    request.ownType = m_ownType != 0;
    request.report = m_report != 0;
    if (m_typeRow) request.pointType = m_typeRow->Info();
    // Reports set on the dialog take precedence over the program's own.
    KxReports* reports = m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
    const kxw::WaitCursor wait;
    // Success means that at least one point came into the profile; with none, OnOK keeps the task
    // open.
    return KxProfByPoints::Create(*project, *m_auxAxis, request, Feedback(), reports).added > 0;
}

void KxProfByPointsDialog::OnOK()
{
    using namespace kxprofbypointsdialog;
    if (!UpdateData(true) || !CheckInput()) return;
    RebuildAuxAxis();
    if (!CreateProfile()) {
        // Create has had the alignment in its hands, so a fresh one is built for the preview and
        // the next attempt.
        RebuildAuxAxis();
        Feedback().Ask(kModule, 0, kNothingDonePicture, 0, kNothingDoneText);
        return;
    }
    // Reached only after a profile was made, so neither a cancelled nor an unsuccessful attempt
    // changes the stored settings.
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}
