/*
 * Drives the task dialog that collects the settings for generating profiles along one alignment
 * and passes them to KxProfGenerate::Run. Registration supplies the template and the start
 * function, the constructor picks the alignment, and OnInitDialog loads stored settings and fills
 * the boxes. Afterwards the handlers keep members, controls and preview in step. Cross sections
 * take their stations from a sub-dialog, which has first call on picks, drawing and OK while it is
 * open. The preview reads the edit fields directly, whereas OK first transfers them to the members
 * and builds the request from those.
 */
#include "profile/ui/KxProfGenerateDialog.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/ui/KxStationsDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "profile/ui/KxProfPointTypeRow.h"
#include "utilities/KxNumbers.h"

#include <QFont>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace kxprofgeneratedialog
{
const QString kSection = QStringLiteral("ProfGenerateDialog");
constexpr unsigned kErrorPicture = 1095;
constexpr unsigned kInfoSignPicture = 1055;
// CatchCoords takes a pick only when its flags equal this value exactly; a value with further bits
// set is refused.
constexpr unsigned kLeftPress = 1;
// Limits closer to zero than this get no line in the range preview, and two limits closer to each
// other than this share one line.
constexpr double kSameOffset = 0.001;
constexpr double kDegreePerGon = 0.9;
constexpr double kNoAngle = 999.9;
/// Samples of an offset line of the alignment in the preview.
constexpr int kRangeSamples = 200;

QString NoSelection()
{
    return QString::fromUtf8("Momentan sind keine Punkte ausgewählt.\n\nEine Auswahl in der Punktliste ist jederzeit "
                             "möglich.");
}
QString NoStations()
{
    return QString::fromUtf8("Bitte geben Sie Stationen für die Querprofile an.");
}
QString BadOffsets()
{
    return QString::fromUtf8("Die vorgegebenen Achsabstände sind ungültig.");
}
QString BadRange()
{
    return QString::fromUtf8("Der vorgegebene Lösungsbereich (Station, Achsabstand) ist ungültig.");
}

// A negative index from the project means that no alignment is active; the result is then null and
// the facade is not asked.
KxAxis* ActiveAxis(KxProject& project, const KxAxesFacade& axes)
{
    const std::int64_t active = project.GetActiveAxis();
    return active >= 0 ? axes.GetAxis(active) : nullptr;
}

/// The task on the project's active alignment. The task table starts it only when the project has an alignment.
KxTaskDialog* Start(KxTaskCall& call)
{
    if (!call.project) return nullptr;
    // The null alignment makes the constructor look up the project's active one.
    return new KxProfGenerateDialog(call.project, static_cast<kxw::Wnd*>(call.view), nullptr);
}
} // namespace kxprofgeneratedialog

KXW_REGISTER_RESOURCES(KxProfGenerateDialog)
{
    using D = KxProfGenerateDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, u"Profile generieren");
    d.font(u"Microsoft Sans Serif", 8).size(200, 252);
    d.label(-1, u"&Erzeuge").at(12, 9, 74, 8).dropList(D::kTypeBox).at(93, 7, 100, 80);
    d.group(-1, u"Punktauswahl").at(6, 24, 188, 56);
    d.radio(D::kAllPoints, u"&Alle Punkte", Group | TabStop).at(12, 36, 77, 10);
    d.radio(D::kSelectedPoints, u"Selektierte &Punkte").at(93, 36, 90, 10);
    d.check(D::kOnly3D, QString::fromUtf8("&Nur Punkte mit gültiger Höhe")).at(12, 49, 176, 10);
    d.check(D::kOnlyVisible, u"Nur &sichtbare Punkte").at(12, 65, 176, 10);
    d.end();
    d.group(-1, QString::fromUtf8("Achse mit Lösungsbereich")).at(6, 83, 188, 94);
    d.label(-1, u"&Bezugsachse").at(14, 98, 74, 8).dropList(D::kAxisBox).at(94, 95, 94, 80);
    d.label(D::kAxisRange, QString()).at(95, 111, 93, 8);
    d.label(D::kRangeLabel, u"Stationsbereich (von/bis)").at(12, 126, 80, 8);
    // These two fields share their place with the stations button and its info label below.
    // OnTypeChanged shows one set and hides the other.
    d.edit(D::kFrom).at(93, 123, 46, 14).edit(D::kTo).at(142, 123, 46, 14);
    d.button(D::kStations, u"&Stationen...").at(12, 123, 78, 14);
    d.label(D::kStationsInfo, QString()).at(93, 123, 95, 14);
    d.label(-1, u"Abstand (links/rechts)").at(12, 144, 80, 8);
    d.edit(D::kMinL).at(93, 141, 46, 14).edit(D::kMaxL).at(142, 141, 46, 14);
    // Lies exactly over the kMinL/kMaxL pair. Cross sections have their own offset limits, so both
    // pairs keep separate values.
    d.edit(D::kMinC).at(93, 141, 46, 14).edit(D::kMaxC).at(142, 141, 46, 14);
    d.label(D::kStatTolLabel, u"Stations&differenz (m)").at(12, 160, 80, 8);
    d.edit(D::kStatTol).at(93, 157, 46, 14);
    d.end();
    d.group(17249, u"Profilpunkte").at(5, 180, 188, 48);
    d.label(17251, QString::fromUtf8("Höhen&verschiebung der Punkte (m)")).at(11, 194, 150, 8);
    d.edit(D::kHeightShift).at(142, 191, 46, 14);
    d.check(KxProfPointTypeRow::kCheckId, QString()).at(11, 210, 9, 10);
    d.button(KxProfPointTypeRow::kButtonId, KxProfPointTypeRow::ButtonText()).at(24, 208, 63, 14);
    d.label(KxProfPointTypeRow::kPreviewId, QString()).at(93, 208, 95, 14);
    d.end();
    d.check(D::kReport, u"&Protokoll erstellen").at(12, 235, 80, 10);
    d.defButton(IDOK, u"OK").at(143, 233, 46, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    KxProfGenerate::SetStarter(&kxprofgeneratedialog::Start);
}

// The seven edit fields that the preview reads share OnEditChanged. The height shift has no entry,
// because it does not affect the drawing.
KXW_MAP(KxProfGenerateDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxProfGenerateDialog::kTypeBox, &KxProfGenerateDialog::OnTypeChanged)
    .onControl(kxm::CBN_SELENDOK, KxProfGenerateDialog::kAxisBox, &KxProfGenerateDialog::OnAxisSelChange)
    .onControl(kxm::BN_CLICKED, KxProfGenerateDialog::kStations, &KxProfGenerateDialog::OnStations)
    .onControl(kxm::BN_CLICKED, KxProfPointTypeRow::kButtonId, &KxProfGenerateDialog::OnPointInfo)
    .onControl(kxm::BN_CLICKED, KxProfPointTypeRow::kCheckId, &KxProfGenerateDialog::OnInfoClicked)
    .onControl(kxm::EN_CHANGE, KxProfGenerateDialog::kFrom, &KxProfGenerateDialog::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxProfGenerateDialog::kTo, &KxProfGenerateDialog::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxProfGenerateDialog::kMinL, &KxProfGenerateDialog::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxProfGenerateDialog::kMaxL, &KxProfGenerateDialog::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxProfGenerateDialog::kMinC, &KxProfGenerateDialog::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxProfGenerateDialog::kMaxC, &KxProfGenerateDialog::OnEditChanged)
    .onControl(kxm::EN_CHANGE, KxProfGenerateDialog::kStatTol, &KxProfGenerateDialog::OnEditChanged)
    .on(kxm::TaskEnded, &KxProfGenerateDialog::OnEndTaskDialog);

// An alignment passed in takes precedence over the active one. m_pAxis may still be null
// afterwards. Create comes last, so that project, wanted pick and alignment are set before the
// window is made.
KxProfGenerateDialog::KxProfGenerateDialog(KxCoorBase* project, kxw::Wnd* parent, KxAxis* axis)
    : KxTaskDialog(kTemplateId, parent), m_pAxis(axis)
{
    m_pBase = project;
    m_nWanted = kWantAxis;
    KxAxesFacade* axes = Axes();
    if (!m_pAxis && axes && GetProject()) m_pAxis = kxprofgeneratedialog::ActiveAxis(*GetProject(), *axes);
    Create(kTemplateId, parent);
}

// Defined here, where KxProfPointTypeRow is a complete type, as deleting the object behind
// m_pPointType requires.
KxProfGenerateDialog::~KxProfGenerateDialog() = default;

// Gives null without a project, or when the facade obtained is not a KxAxesFacade, so callers must
// test the result.
KxAxesFacade* KxProfGenerateDialog::Axes() const
{
    KxProject* project = GetProject();
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxProfGenerateDialog::OnInitDialog()
{
    KxProject* project = GetProject();
    // The point choice is not a stored setting: the dialog opens on the selected points (1) if
    // there is a selection, otherwise on all points (0).
    m_SelMode = project && project->GetPointArray() && project->GetPointArray()->GetSelCount() > 0 ? 1 : 0;
    // The station range and the height shift are not among the stored keys. UpdateAxis sets the
    // range from the alignment further down.
    LoadINI(QStringLiteral("TYPE"), &m_Type);
    LoadINI(QStringLiteral("ONLY3D"), &m_bOnly3D);
    LoadINI(QStringLiteral("ONLYVIS"), &m_bOnlyVisible);
    LoadINI(QStringLiteral("LIST"), &m_bReport);
    LoadINI(QStringLiteral("INFO"), &m_bInfo);
    LoadINI(QStringLiteral("MINL"), &m_MinL);
    LoadINI(QStringLiteral("MAXL"), &m_MaxL);
    LoadINI(QStringLiteral("MINC"), &m_MinC);
    LoadINI(QStringLiteral("MAXC"), &m_MaxC);
    LoadINI(QStringLiteral("STOL"), &m_StatTol);
    LoadINI(1, kxprofgeneratedialog::kSection);
    // A type outside the three kinds becomes cross sections, the kind the dialog starts with.
    if (m_Type < KxProfGenerate::kDetailPoints || m_Type > KxProfGenerate::kCrossSections)
        m_Type = KxProfGenerate::kCrossSections;
    // OnInfoClicked uses this row without a null check, so it has to exist before that handler can
    // run.
    m_pPointType = std::make_unique<KxProfPointTypeRow>(*this);
    KxTaskDialog::OnInitDialog();
    auto* types = GetDlgItemAs<kxw::ComboBox>(kTypeBox);
    if (types) {
        // The order of the entries must follow the type numbers, because the code converts between
        // them by adding or subtracting one.
        for (const QString& part : QString::fromUtf8("Kleinpunkte|Längsprofil|Querprofile").split(u'|'))
            types->AddString(part);
        // Type 3, cross sections, selects entry 2, the last of the three.
        types->SetCurSel(int(m_Type) - 1);
    }
    KxAxesFacade* axes = Axes();
    if (auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox); box && axes) {
        // The position in the box serves as the collection index throughout the dialog, so the box
        // must keep the order of insertion and must not be sorted.
        for (std::int64_t i = 0; i < axes->GetCount(); ++i)
            box->AddString(axes->GetName(i));
        // The overload taking a pointer returns the index. If the alignment is not in the
        // collection the result is negative and m_AxisIndex keeps its previous value.
        if (m_pAxis && axes->GetAxis(m_pAxis) >= 0) m_AxisIndex = axes->GetAxis(m_pAxis);
        box->SetCurSel(int(m_AxisIndex));
    }
    // Clearing the pointer makes UpdateAxis see a change, so it also activates the initial
    // alignment in the project.
    m_pAxis = nullptr;
    UpdateAxis();
    // Follows UpdateAxis, which has put the station range into m_StatFrom and m_StatTo; this
    // transfer would otherwise overwrite the fields with the old member texts.
    UpdateData(false);
    OnTypeChanged();
    // This handler reads the controls back into the members. Run before UpdateData(false), it
    // would replace the loaded settings with the initial content of the controls.
    OnInfoClicked();
    m_pPointType->ShowPreview();
    InitDraw(0);
    return true;
}

// Hidden fields are exchanged as well, so the limits of one profile kind survive a switch to the
// other.
void KxProfGenerateDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kAllPoints, m_SelMode);
    kxw::DDX_Check(dx, kOnly3D, m_bOnly3D);
    kxw::DDX_Check(dx, kOnlyVisible, m_bOnlyVisible);
    kxw::DDX_Text(dx, kFrom, m_StatFrom);
    kxw::DDX_Text(dx, kTo, m_StatTo);
    kxw::DDX_Text(dx, kStationsInfo, m_StationsInfo);
    kxw::DDX_Text(dx, kMinL, m_MinL);
    kxw::DDX_Text(dx, kMaxL, m_MaxL);
    kxw::DDX_Text(dx, kMinC, m_MinC);
    kxw::DDX_Text(dx, kMaxC, m_MaxC);
    kxw::DDX_Text(dx, kStatTol, m_StatTol);
    kxw::DDX_Text(dx, kHeightShift, m_HeightShift);
    kxw::DDX_Check(dx, KxProfPointTypeRow::kCheckId, m_bInfo);
    kxw::DDX_Check(dx, kReport, m_bReport);
}

// Takes the selection in the box as the master and derives the index, the pointer, the project's
// active alignment and the station range from it. The two station fields are rewritten on each
// successful call, which discards stations typed there.
void KxProfGenerateDialog::UpdateAxis()
{
    KxAxesFacade* axes = Axes();
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (!axes || !box) return;
    // With nothing selected the box returns -1, which is treated as the first entry.
    m_AxisIndex = std::max(box->GetCurSel(), 0);
    KxAxis* axis = axes->GetAxis(m_AxisIndex);
    if (axis != m_pAxis) {
        m_pAxis = axis;
        if (KxProject* project = GetProject()) project->ActivateAxis(m_AxisIndex);
        if (IsInitialised()) NotifyChanged(0, nullptr);
    }
    double first = 0.0;
    double last = 0.0;
    // If the alignment is missing or has no station range, the fields and the range label keep
    // their previous text.
    if (!m_pAxis || !m_pAxis->GetMinMaxStation(&first, &last, 1)) return;
    m_StatFrom = KxAxisTexts::FormatStation(first, 3, 1);
    m_StatTo = KxAxisTexts::FormatStation(last, 3, 1);
    // Setting the text of an edit field raises EN_CHANGE. The flag makes OnEditChanged ignore it;
    // otherwise a change would be reported while kFrom is already new and kTo still old.
    m_bWriting = true;
    SetTextOf(kFrom, m_StatFrom);
    SetTextOf(kTo, m_StatTo);
    SetTextOf(kAxisRange, QStringLiteral("(%1 ... %2)").arg(m_StatFrom, m_StatTo));
    m_bWriting = false;
}

// ---- Handlers ---------------------------------------------------------------------------------------------------

void KxProfGenerateDialog::OnTypeChanged()
{
    const auto* types = GetDlgItemAs<kxw::ComboBox>(kTypeBox);
    // Entry 1 gives type 2, for example. Without a selection m_Type keeps its value.
    if (types && types->GetCurSel() >= 0) m_Type = unsigned(types->GetCurSel()) + 1;
    const bool cross = m_Type == KxProfGenerate::kCrossSections;
    for (const int id : {int(kStations), int(kStationsInfo), int(kMinC), int(kMaxC), int(kStatTolLabel), int(kStatTol)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(cross ? kxm::SW_SHOW : kxm::SW_HIDE);
    for (const int id : {int(kRangeLabel), int(kFrom), int(kTo), int(kMinL), int(kMaxL)})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(cross ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (IsInitialised()) NotifyChanged(0, nullptr);
}

void KxProfGenerateDialog::OnAxisSelChange()
{
    if (!IsInitialised()) return;
    UpdateAxis();
    // UpdateAxis notifies before it rewrites the station fields; this call comes when they already
    // hold the range of the chosen alignment.
    NotifyChanged(0, nullptr);
}

void KxProfGenerateDialog::OnStations()
{
    // Only one stations dialog can be open at a time; a further click has no effect.
    if (m_stationsTask.Get()) return;
    KxAxesFacade* axes = Axes();
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    KxAxis* axis = axes && box ? axes->GetAxis(std::int64_t(std::max(box->GetCurSel(), 0))) : nullptr;
    if (!axis) return;
    // The sub-dialog receives the address of m_stations, so this dialog has to outlive it.
    // m_stationsTask takes over the ownership.
    m_stationsTask.Start(std::make_unique<KxStationsDialog>(m_pBase, axis, GetParent(), this, &m_stations));
}

void KxProfGenerateDialog::OnPointInfo()
{
    m_pPointType->Choose(Feedback());
}

// Transfers the whole dialog, not just the check box, so the members must not hold unsaved values
// that the controls do not show yet.
void KxProfGenerateDialog::OnInfoClicked()
{
    UpdateData(true);
    m_pPointType->Enable(m_bInfo != 0);
}

void KxProfGenerateDialog::OnEditChanged()
{
    if (IsInitialised() && !m_bWriting) NotifyChanged(0, nullptr);
}

kxw::LRESULT KxProfGenerateDialog::OnEndTaskDialog()
{
    if (!m_stationsTask.Get()) return 0;
    // Without an array from the sub-dialog, the stations held so far and their info text stay as
    // they are.
    if (const KxDoubleArray* stations = m_stationsTask.Get()->GetArray1()) {
        // Fetches what the user has typed meanwhile, because UpdateData(false) below writes the
        // members back into the controls and would undo it.
        UpdateData(true);
        m_stations.RemoveAll();
        for (const double station : *stations)
            m_stations.Add(station);
        m_StationsInfo = m_stationsTask.Get()->FormatInfo();
        m_bWriting = true;
        UpdateData(false);
        m_bWriting = false;
    }
    // Must come after the array and the info text have been read, since both are obtained through
    // the sub-dialog.
    m_stationsTask.Retire();
    SetHotPlace(0.0, 0.0, 0);
    NotifyChanged(1, nullptr);
    SetFocus();
    return 0;
}

// ---- Picks --------------------------------------------------------------------------------------------------------

unsigned KxProfGenerateDialog::Wanted()
{
    // While the stations dialog is open it decides what kind of pick is wanted; otherwise an
    // alignment is.
    return m_stationsTask.Get() ? m_stationsTask.Get()->Wanted() : unsigned(kWantAxis);
}

// Returns 1 for a pick that was taken, even if that alignment was already selected, and 0 for a
// negative index.
int KxProfGenerateDialog::CatchAxis(std::int64_t index)
{
    if (index < 0) return 0;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    // Picking the selected alignment again skips UpdateAxis, so stations already typed for it are
    // kept.
    if (box && box->GetCurSel() != int(index)) {
        box->SetCurSel(int(index));
        // Changing the selection from code sends no CBN_SELENDOK, so the update has to be called
        // directly.
        UpdateAxis();
    }
    return 1;
}

int KxProfGenerateDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (m_stationsTask.Get()) return m_stationsTask.Get()->CatchCoords(x, y, tolerance, flags);
    if (flags != kxprofgeneratedialog::kLeftPress) return 0;
    KxAxesFacade* axes = Axes();
    const std::int64_t nearest = axes ? axes->GetNearestAxis(x, y, tolerance, -1) : -1;
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    // No alignment within the tolerance: the pick is reported as not taken and the selection
    // stays.
    if (nearest < 0 || !box) return 0;
    box->SetCurSel(int(nearest));
    UpdateAxis();
    return 1;
}

// ---- The preview ------------------------------------------------------------------------------------------------

void KxProfGenerateDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                std::uint32_t colour, double size)
{
    if (m_stationsTask.Get()) {
        m_stationsTask.Get()->Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        return;
    }
    // DrawSections and DrawRange use m_pAxis without a check of their own and rely on this test.
    if (!dc || !m_pAxis) return;
    const QPen previousPen = dc->GetPen();
    QPen dotted(kxw::ColorFromRef(colour), 1);
    dotted.setStyle(Qt::DotLine);
    dc->SelectPen(dotted);
    if (m_Type == KxProfGenerate::kCrossSections)
        DrawSections(*dc, pixelX, orgX, pixelY, orgY, colour, size);
    else
        DrawRange(*dc, pixelX, orgX, pixelY, orgY, colour);
    // Gives the device context back with the pen that the caller had selected.
    dc->SelectPen(previousPen);
}

void KxProfGenerateDialog::DrawSections(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY,
                                        std::uint32_t colour, double size)
{
    const double a = GetDouble(GetTextOf(kMinC));
    const double b = GetDouble(GetTextOf(kMaxC));
    // The sign of the tolerance is ignored, as in MakeRequest, so -2 and 2 draw the same band.
    const double t = std::fabs(GetDouble(GetTextOf(kStatTol)));
    double first = 0.0;
    double last = 0.0;
    // The negated comparison refuses equal limits as well as reversed ones. GetMinMaxStation also
    // fills first and last for the loop below.
    if (m_stations.IsEmpty() || !(a < b) || !m_pAxis->GetMinMaxStation(&first, &last, 1)) return;
    const auto segment = [&](const KxPoint& from, const KxPoint& to) {
        dc.MoveTo(GetDrawPoint(from, pixelX, orgX, pixelY, orgY));
        dc.LineTo(GetDrawPoint(to, pixelX, orgX, pixelY, orgY));
    };
    KxWinApp* app = KxWinApp::Current();
    const int dpi = app ? app->GetScreenResolution(1) : 96;
    // Text of 8 points in pixels: at 96 dpi and size 1 this is 8 * 96 / 72 + 0.5 = 11.17, cut to
    // 11. A size of zero or less counts as 1.
    const int height = int(8.0 * dpi / 72.0 * (size > 0.0 ? size : 1.0) + 0.5);
    const QFont previousFont = dc.GetFont();
    QFont font(QStringLiteral("Arial"));
    // QFont needs a pixel size above zero, and a small scale can round the height down to 0.
    font.setPixelSize(std::max(height, 1));
    font.setWeight(QFont::Medium);
    dc.SelectFont(font);
    dc.SetTextColor(kxw::ColorFromRef(colour));
    dc.SetTextAlign(kxw::TA_BASELINE);
    double lastAngle = kxprofgeneratedialog::kNoAngle;
    for (const double m : m_stations) {
        // Stations beyond the ends are passed over, the ends themselves are drawn. With a range of
        // 0 to 500, station 520 is left out.
        if (m < first || m > last) continue;
        const KxLine line = KxProfGenerate::SectionLine(*m_pAxis, m, a, b);
        if (!line.IsValid()) continue;
        segment(line.Start(), line.End());
        // The parallels at -t and t form the long sides of the band. The four segments below run
        // round it in one direction and close it.
        const KxLine left = line.CalcParallel(-t);
        const KxLine right = line.CalcParallel(t);
        segment(left.Start(), left.End());
        segment(left.End(), right.End());
        segment(right.End(), right.Start());
        segment(right.Start(), left.Start());
        // The station at the right end, along the line, moved 0.4 font heights on and 6 pixels across it.
        const QPoint from = GetDrawPoint(line.Start(), pixelX, orgX, pixelY, orgY);
        // The text direction comes from the pixel points, so the label follows the line as it
        // appears on the screen.
        const QPoint to = GetDrawPoint(line.End(), pixelX, orgX, pixelY, orgY);
        const double dx = to.x() - from.x();
        const double dy = to.y() - from.y();
        const double length = std::hypot(dx, dy);
        // When both ends fall on the same pixel there is no direction and the division below would
        // fail. The lines are already drawn; only the label is omitted.
        if (length <= 0.0) continue;
        const double ux = dx / length;
        const double uy = dy / length;
        // Pixel y grows downwards while text angles count anticlockwise, hence the minus. A line
        // with dx 10 and dy -10 rises to the right and gives 45 degrees.
        const double angle = -std::atan2(dy, dx) * 180.0 / M_PI;
        if (std::fabs(std::remainder(angle - lastAngle, 180.0)) > 1.0) {
            // The escapement is given in tenths of a degree, so 45 degrees becomes 450.
            dc.SetTextEscapement(int(std::lround(angle * 10.0)));
            lastAngle = angle;
        }
        // For a horizontal line ending at (200, 100) and a height of 11, x is 200 + 4.4, rounded
        // to 204, and y is 100 - 6 = 94, so the text stands just above the line.
        const QPoint at(int(std::lround(to.x() + 0.4 * height * ux + 6.0 * uy)),
                        int(std::lround(to.y() + 0.4 * height * uy - 6.0 * ux)));
        dc.ExtTextOut(at.x(), at.y(), 0, QRect(), KxAxisTexts::FormatStation(m, 3, 1));
    }
    // Later text on this device context should be horizontal again and use the caller's font.
    dc.SetTextEscapement(0);
    dc.SelectFont(previousFont);
}

// Draws each offset limit as a polyline sampled along the alignment, so that it follows curves.
// Reversed or empty ranges draw nothing.
void KxProfGenerateDialog::DrawRange(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t)
{
    const double from = KxAxisTexts::ReadStation(GetTextOf(kFrom));
    const double to = KxAxisTexts::ReadStation(GetTextOf(kTo));
    const double minL = GetDouble(GetTextOf(kMinL));
    const double maxL = GetDouble(GetTextOf(kMaxL));
    if (!(from < to) || !(minL < maxL)) return;
    std::vector<double> offsets;
    // A limit at zero would run along the alignment itself and gets no line: limits of -5 and 0
    // give a single line at -5.
    if (std::fabs(minL) > kxprofgeneratedialog::kSameOffset) offsets.push_back(minL);
    if (std::fabs(maxL) > kxprofgeneratedialog::kSameOffset &&
        std::fabs(maxL - minL) > kxprofgeneratedialog::kSameOffset)
        offsets.push_back(maxL);
    for (const double offset : offsets) {
        bool started = false;
        for (int i = 0; i <= kxprofgeneratedialog::kRangeSamples; ++i) {
            // The loop includes both ends, giving 201 points and 200 segments. From 100 to 300 the
            // points are 1 apart.
            const double station = from + (to - from) * i / kxprofgeneratedialog::kRangeSamples;
            double x = 0.0;
            double y = 0.0;
            double direction[4] = {};
            // A sample without a usable position interrupts the line. The next usable one starts
            // with MoveTo, so no stroke bridges the gap.
            if (m_pAxis->GetPosition(station, offset, &x, &y, direction, 1) < KxAxis::kBeyondEnd) {
                started = false;
                continue;
            }
            const QPoint at = GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
            if (started)
                dc.LineTo(at);
            else
                dc.MoveTo(at);
            started = true;
        }
    }
}

// ---- OK -----------------------------------------------------------------------------------------------------------

bool KxProfGenerateDialog::MakeRequest(KxProfGenerate::Request& request)
{
    using namespace kxprofgeneratedialog;
    KxProject* project = GetProject();
    const QString module = KxProfGenerate::Module();
    // The selection is tested again here, because it can have changed since OnInitDialog set the
    // point choice.
    if (m_SelMode == 1 && !(project && project->GetPointArray() && project->GetPointArray()->GetSelCount() > 0)) {
        Feedback().Ask(module, GetHelpID(), kErrorPicture, 0, NoSelection());
        return false;
    }
    request.type = m_Type;
    request.onlySelected = m_SelMode == 1;
    request.onlyVisible = m_bOnlyVisible != 0;
    // A visibility test that has been set on the dialog takes precedence over the project's own.
    // The fallback uses project without a check, so GenerateProfiles tests it before calling.
    request.visible = m_visible ? m_visible : [project](std::int64_t i) { return project->IsPointShown(i) != 0; };
    request.only3D = m_bOnly3D != 0;
    request.ownType = m_bInfo != 0;
    request.pointType = m_pPointType->Info();
    request.report = m_bReport != 0;
    request.heightShift = GetDouble(m_HeightShift);
    if (m_Type == KxProfGenerate::kCrossSections) {
        if (m_stations.IsEmpty()) {
            Feedback().Ask(module, GetHelpID(), kErrorPicture, 0, NoStations());
            return false;
        }
        request.left = GetDouble(m_MinC);
        request.right = GetDouble(m_MaxC);
        // Equal limits are refused too: -10 and 10 pass, 5 and 5 do not.
        if (!(request.left < request.right)) {
            GotoCtrl(kMinC, 0, 0, 0);
            Feedback().Ask(module, GetHelpID(), kInfoSignPicture, 0, BadOffsets());
            return false;
        }
        // Copies the stations into the request, which therefore does not depend on m_stations
        // afterwards.
        request.stations.assign(m_stations.begin(), m_stations.end());
        request.band = std::fabs(GetDouble(m_StatTol));
        return true;
    }
    double first = 0.0;
    double last = 0.0;
    m_pAxis->GetMinMaxStation(&first, &last, 1);
    // The fields hold formatted text, so a station read back can differ slightly from the exact
    // end. SnapToEnds gets both exact ends along with the value.
    request.fromStation = KxProfGenerate::SnapToEnds(KxAxisTexts::ReadStation(m_StatFrom), first, last);
    request.toStation = KxProfGenerate::SnapToEnds(KxAxisTexts::ReadStation(m_StatTo), first, last);
    request.minOffset = GetDouble(m_MinL);
    request.maxOffset = GetDouble(m_MaxL);
    if (!(request.fromStation < request.toStation) || !(request.minOffset < request.maxOffset)) {
        GotoCtrl(request.fromStation > request.toStation ? kFrom : kMinL, 0, 0, 0);
        Feedback().Ask(module, GetHelpID(), kInfoSignPicture, 0, BadRange());
        return false;
    }
    return true;
}

// Returns true only if the run yielded at least one point. With false OnOK leaves early and the
// dialog stays open with its input.
bool KxProfGenerateDialog::GenerateProfiles()
{
    KxProject* project = GetProject();
    KxProfGenerate::Request request;
    if (!project || !MakeRequest(request)) return false;
    // A report collection set on the dialog is preferred to the one from the core services.
    KxReports* reports = m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
    const KxProfGenerate::Result result = KxProfGenerate::Run(*project, *m_pAxis, request, Feedback(), reports);
    if (result.points > 0) return true;
    // A stopped run ends without a message; the notice appears only when the run went through and
    // found no points.
    if (!result.stopped) Feedback().Ask(KxProfGenerate::Module(), 0, 1050, 0, 1004u);
    return false;
}

void KxProfGenerateDialog::OnOK()
{
    if (!UpdateData(true)) return;
    // While the stations dialog is open, OK is directed at it and no profiles are generated.
    if (m_stationsTask.Get()) {
        IsClearSubDialog(m_stationsTask.Get());
        return;
    }
    if (const auto* types = GetDlgItemAs<kxw::ComboBox>(kTypeBox); types && types->GetCurSel() >= 0)
        m_Type = unsigned(types->GetCurSel()) + 1;
    KxAxesFacade* axes = Axes();
    // Looks the alignment up again by its index instead of relying on the pointer kept since the
    // last selection. MakeRequest and GenerateProfiles then use it without a null check.
    m_pAxis = axes ? axes->GetAxis(m_AxisIndex) : nullptr;
    if (!m_pAxis) return;
    if (!GenerateProfiles()) return;
    // Reached only after a successful run, so settings that led to an error or an empty result are
    // not stored here.
    SaveINI(1);
    EndTask();
    KxTaskDialog::OnOK();
}
