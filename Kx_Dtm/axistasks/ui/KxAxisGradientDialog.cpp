/*
 * Builds a gradient for an axis from the points of a profile and lets the user tune it before the
 * axis is replaced. FillList turns the profile into m_rows; BuildGradient reads the fields and
 * check marks and makes a candidate, which ListDifferences compares with the rows and lists.
 * m_computed tells whether the listed result belongs to the present input: changes clear it
 * through ResetResult. The collection is changed only in OnOK. Clicks in the list and in the view
 * meet in SetHotStation, which marks the place on the axis.
 */
#include "axistasks/ui/KxAxisGradientDialog.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QWidget>

#include <cmath>
#include <utility>
#include <vector>

namespace kxaxisgradientdialog
{
const QString kSection = QStringLiteral("KxAxisGradientDialog");
// The bars separate five columns. FillList fills them in this order and ListDifferences writes
// columns 2, 3 and 4 by index, so the three places must change together.
const QString kTitles = QString::fromUtf8("Station         |Profilhöhe   |Achshöhe    |Differenz |Neigung   ");
constexpr int kMinWidth = 210;
constexpr int kMinHeight = 153;
constexpr unsigned kLeftPress = 1;
constexpr double kCross = 5.0;

QString Number(double value)
{
    return QString::number(value, 'f', 3);
}
} // namespace kxaxisgradientdialog

KXW_REGISTER_RESOURCES(KxAxisGradientDialog)
{
    using D = KxAxisGradientDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, QString::fromUtf8("Gradiente von Längsprofil"));
    d.font(u"Microsoft Sans Serif", 8).size(210, 153);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 196, 72);
    d.group(16783, u"Vorgaben").at(7, 82, 196, 48);
    d.label(16785, QString::fromUtf8("&Höhentoleranz (m)")).at(13, 94, 90, 8);
    d.edit(D::kTolerance).at(120, 92, 76, 12);
    d.label(16786, u"&Ausrunden mit Radius (m)").at(13, 108, 100, 8);
    d.edit(D::kRadius).at(120, 106, 76, 12);
    d.label(16787, u"&Verwende").at(13, 120, 50, 8);
    d.radio(D::kParabola, u"&Parabel", kxw::tpl::Group | kxw::tpl::TabStop).at(70, 119, 50, 10);
    d.radio(D::kCircle, u"&Kreisbogen").at(125, 119, 60, 10);
    d.end();
    d.button(D::kCompute, u"&Berechnen").at(7, 134, 60, 14);
    d.button(D::kResult, u"&Ergebnis...").at(75, 134, 60, 14);
    d.defButton(IDOK, QString::fromUtf8("Übernehmen")).at(143, 134, 60, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxAxisGradientDialog, KxTaskDialog)
    .onCommand(KxAxisGradientDialog::kCompute, &KxAxisGradientDialog::OnCompute)
    .onCommand(KxAxisGradientDialog::kResult, &KxAxisGradientDialog::OnShowResult)
    .onControl(kxm::BN_CLICKED, KxAxisGradientDialog::kParabola, &KxAxisGradientDialog::ResetResult)
    .onControl(kxm::BN_CLICKED, KxAxisGradientDialog::kCircle, &KxAxisGradientDialog::ResetResult)
    .onControl(kxm::EN_CHANGE, KxAxisGradientDialog::kRadius, &KxAxisGradientDialog::OnRadiusChanged)
    .onControl(kxm::EN_CHANGE, KxAxisGradientDialog::kTolerance, &KxAxisGradientDialog::OnToleranceChanged)
    .on(kxm::ListClick, &KxAxisGradientDialog::OnListSelect)
    .on(kxm::ListCheck, &KxAxisGradientDialog::OnListCheck);

KxAxisGradientDialog::KxAxisGradientDialog(KxCoorBase* base, KxAxesFacade& axes, KxAxis& axis, const KxProfile& profile,
                                           kxw::Wnd* parent)
    : KxTaskDialog(kTemplateId, parent), m_axes(axes), m_axis(axis), m_profile(profile)
{
    m_pBase = base;
}

KxAxisGradientDialog::~KxAxisGradientDialog()
{
    // Closes the temporary lists also for a task that is destroyed without passing through OnOK or
    // OnCancel.
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(0);
}

// The constructor makes no window; the controls and m_pList exist only once OnInitDialog has run.
void KxAxisGradientDialog::Start()
{
    Create(kTemplateId, GetParent());
}

KxReports* KxAxisGradientDialog::Reports() const
{
    // A report object set on the dialog takes precedence over the application's; callers test the
    // result for null.
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

void KxAxisGradientDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    // The value is the position within the radio group that starts at kParabola: 0 is the
    // parabola, 1 the circular arc.
    kxw::DDX_Radio(dx, kParabola, m_arc);
}

bool KxAxisGradientDialog::OnInitDialog()
{
    using namespace kxaxisgradientdialog;
    m_computed = 0;
    m_arc = 0;
    // The present size goes in first, so it stands where the settings hold none.
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, kSection);
    // The list's band grows with the window; the labels widen.
    const std::vector<std::vector<std::pair<int, int>>> bands = {{{kList, 2}},
                                                                 {{16783, 2}},
                                                                 {{16785, 2}, {kTolerance, 0}},
                                                                 {{16786, 2}, {kRadius, 0}},
                                                                 {{16787, 2}, {kParabola, 0}, {kCircle, 0}},
                                                                 {{kCompute, 0}, {kResult, 0}, {IDOK, 0}}};
    for (const auto& controls : bands) {
        const int band = AddResizingBand(controls.front().first == kList ? 2 : 0);
        for (const auto& [id, mode] : controls)
            AddResizingCtrl(band, static_cast<unsigned>(id), mode);
    }
    KxTaskDialog::OnInitDialog();
    // The limits are dialog units, while the widget takes pixels.
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(kMinWidth), yPixel(kMinHeight));
    SetSize(m_width, m_height);
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(unsigned(kList), this, nullptr)) {
        m_pList->SetTitle(kTitles, 1.0);
        m_pList->SetListMode(1, 0);
        m_pList->AllowSelMenu(1, nullptr);
        m_pList->ShowTooltips(nullptr, 1);
    } else {
        // m_pList stays null when the list cannot be created. Its uses test for that, and the rows
        // then keep the checked flags they came with.
        m_pList.reset();
    }
    FillList();
    if (m_pList && m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
    // The first gradient: every point a TS point, no rounding; the fields' start values are this dialog's own
    // writes, so the result stays current and is listed once.
    const KxVerticalFromProfile vertical(Feedback(), Reports());
    if (std::unique_ptr<KxAxis> first = vertical.Build(m_axis, m_rows, 0.0, 0.0, 0)) {
        if (KxReports* reports = Reports()) reports->OpenTmpList(1, 0);
        ListDifferences(*first);
        WriteQuietly(kRadius, QStringLiteral("0.000"));
        WriteQuietly(kTolerance, QStringLiteral("0.0"));
        ShowComputed();
    }
    // From here on change notifications count as user input; until now the handlers dropped them.
    m_ready = true;
    InitDraw(0);
    // False keeps the framework from moving the focus, which ShowComputed has put on OK after a
    // successful build.
    return false;
}

// Until a gradient has been compared, both height columns show the profile's elevation, the
// difference is 0.000 and the grade is blank. The order of insertion ties list row i to m_rows[i];
// BuildGradient, ListDifferences and both click handlers rely on it.
void KxAxisGradientDialog::FillList()
{
    int skipped = 0;
    m_rows = KxVerticalFromProfile::RowsOf(m_profile, &skipped);
    if (m_pList) {
        using kxaxisgradientdialog::Number;
        for (const KxVerticalProfileRow& row : m_rows) {
            const int index = m_pList->GetItemCount();
            m_pList->InsertItem(
                index,
                QStringLiteral("%1|%2|%3|%4| ")
                    .arg(Number(row.station), Number(row.elevation), Number(row.elevation), Number(0.0)),
                static_cast<std::uint64_t>(row.key), 1);
        }
    }
    KxVerticalFromProfile(Feedback(), nullptr).TellSameStations(skipped);
}

// Writing a field raises the same change notification as typing; m_quiet makes the handlers ignore
// it. The former value is restored, so a nested call does not end the quiet of the outer one.
void KxAxisGradientDialog::WriteQuietly(int id, const QString& text)
{
    const bool quiet = m_quiet;
    m_quiet = true;
    SetTextOf(id, text);
    m_quiet = quiet;
}

void KxAxisGradientDialog::ShowComputed()
{
    if (kxw::Wnd* compute = GetDlgItem(kCompute)) compute->EnableWindow(false);
    if (kxw::Wnd* result = GetDlgItem(kResult)) result->EnableWindow(true);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(true);
    // The focus moves last: OK must be enabled to take it, and the compute button just disabled
    // may have held it.
    GotoDlgCtrl(IDOK, 0);
}

// Target of the radio buttons and, through their handlers, of the edits and check marks. The focus
// is moved after the compute button is enabled and before OK and the result button are locked, so
// that it does not stay on a disabled control.
void KxAxisGradientDialog::ResetResult()
{
    if (!m_ready || m_quiet) return;
    m_computed = 0;
    if (kxw::Wnd* compute = GetDlgItem(kCompute)) compute->EnableWindow(true);
    GotoCtrl(kCompute, kCompute, kResult, IDOK);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(false);
    if (kxw::Wnd* result = GetDlgItem(kResult)) result->EnableWindow(false);
}

// A rounding radius and a fitting tolerance exclude each other: while one is in force, the other's
// field is locked. The listed result is dropped first, whatever the new value is.
void KxAxisGradientDialog::OnRadiusChanged()
{
    if (!m_ready || m_quiet) return;
    ResetResult();
    const bool rounding = KxVerticalFromProfile::IsRounding(GetDoubleOf(kRadius));
    if (kxw::Wnd* tolerance = GetDlgItem(kTolerance)) tolerance->EnableWindow(!rounding);
}

void KxAxisGradientDialog::OnToleranceChanged()
{
    if (!m_ready || m_quiet) return;
    ResetResult();
    const bool fit = KxVerticalFromProfile::IsFitMode(GetDoubleOf(kTolerance));
    // Leaving fit mode opens the radius field again with the text it had before.
    if (kxw::Wnd* radius = GetDlgItem(kRadius)) radius->EnableWindow(!fit);
}

void KxAxisGradientDialog::OnListCheck(kxw::WPARAM, kxw::LPARAM)
{
    // The check marks enter the build, so the listed result no longer matches them.
    ResetResult();
}

// Null means that the data exchange or the build failed; both callers then stop and the dialog
// stays open.
std::unique_ptr<KxAxis> KxAxisGradientDialog::BuildGradient()
{
    if (!UpdateData(true)) return nullptr;
    // The marks are copied just before the build, so no handler has to keep m_rows up to date on
    // each click.
    for (std::size_t i = 0; m_pList && i < m_rows.size(); ++i)
        m_rows[i].checked = m_pList->GetCheck(static_cast<int>(i)) != 0;
    const double tolerance = GetDoubleOf(kTolerance);
    // In fit mode the radius counts as 0: a 500 left in the locked field does not reach Build.
    const double radius = KxVerticalFromProfile::IsFitMode(tolerance) ? 0.0 : GetDoubleOf(kRadius);
    return KxVerticalFromProfile(Feedback(), Reports()).Build(m_axis, m_rows, tolerance, radius, m_arc);
}

void KxAxisGradientDialog::ListDifferences(const KxAxis& axis)
{
    using kxaxisgradientdialog::Number;
    // Compare has to run before the loop, which shows the values it leaves in the rows.
    const double largest = KxVerticalFromProfile::Compare(axis, m_rows);
    for (std::size_t i = 0; m_pList && i < m_rows.size(); ++i) {
        const KxVerticalProfileRow& row = m_rows[i];
        // A row without a comparison keeps the text it had.
        if (!row.evaluated) continue;
        const int index = static_cast<int>(i);
        const QString v = Number(row.axisElevation);
        const QString d = Number(row.difference);
        // Unchecked points stand in parentheses: 102.5 reads 102.500 when checked and (102.500)
        // when not.
        m_pList->SetItemText(index, 2, row.checked ? v : QStringLiteral("(%1)").arg(v));
        m_pList->SetItemText(index, 3, row.checked ? d : QStringLiteral("(%1)").arg(d));
        m_pList->SetItemText(index, 4, row.grade);
    }
    const double radius = GetDoubleOf(kRadius);
    KxVerticalFromProfile(Feedback(), Reports()).List(axis, m_rows, radius, GetTextOf(kTolerance), m_arc, largest);
    m_computed = 1;
    ShowComputed();
}

void KxAxisGradientDialog::OnCompute()
{
    // Opened before the build, so that the build and the listing find the new temporary list.
    if (KxReports* reports = Reports()) reports->OpenTmpList(1, 0);
    const std::unique_ptr<KxAxis> axis = BuildGradient();
    if (!axis) return;
    ListDifferences(*axis);
}

void KxAxisGradientDialog::OnShowResult()
{
    if (KxReports* reports = Reports()) reports->ShowListReport();
}

void KxAxisGradientDialog::OnOK()
{
    // Built anew even after a compute, because OnCompute drops its candidate and ReplaceAxis needs
    // one to take over.
    std::unique_ptr<KxAxis> axis = BuildGradient();
    if (!axis) return;
    KxReports* reports = Reports();
    if (reports) reports->CloseAllTmpLists(1);
    if (!m_computed) ListDifferences(*axis);
    // A candidate equal to the present axis within these limits is not stored, and the task ends
    // as cancelled. The base's OnCancel is called directly, since the temporary lists have been
    // dealt with above.
    if (axis->IsEqual(m_axis, 0, 1e-4, 5e-6, 5e-7)) {
        KxTaskDialog::OnCancel();
        return;
    }
    KxProject* project = m_axes.GetCoorBase();
    if (project) project->LockEdit(0);
    // The axis is looked up by address, so m_axis must be the collection's own object and not a
    // copy. With a negative index nothing is replaced or activated.
    const std::int64_t index = m_axes.GetAxis(&m_axis);
    // The candidate is moved away here and m_axis may be replaced, so nothing below reads either
    // of them.
    if (index >= 0) m_axes.ReplaceAxis(index, std::move(axis), -1, 1, nullptr, nullptr, Feedback());
    if (project && index >= 0) project->ActivateAxis(index);
    SaveSize();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxAxisGradientDialog::OnCancel()
{
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(0);
    KxTaskDialog::OnCancel();
}

// SaveINI gets no values itself: the members named to LoadINI in OnInitDialog must hold the new
// size before the call.
void KxAxisGradientDialog::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
}

void KxAxisGradientDialog::SetHotStation(double station)
{
    double point[2] = {0.0, 0.0};
    double direction[4] = {0.0, 0.0, 0.0, 0.0};
    // When the axis gives no position for the station, the earlier mark stays. The offset 0.0 puts
    // the point on the axis itself.
    if (m_axis.GetPosition(station, 0.0, point, direction, 0) < 0) return;
    SetHotPlace(point[0], point[1], 1);
    InitDraw(0);
}

void KxAxisGradientDialog::OnListSelect(kxw::WPARAM wParam, kxw::LPARAM)
{
    const int row = kxw::ListClick::decode(wParam).row;
    // A click that hits no row must not index m_rows.
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
    SetHotStation(m_rows[static_cast<std::size_t>(row)].station);
}

int KxAxisGradientDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != kxaxisgradientdialog::kLeftPress || m_rows.empty()) return 0;
    double first = 0.0;
    double last = 0.0;
    if (!m_axis.GetMinMaxStation(&first, &last, 1)) return 0;
    double result[2] = {0.0, 0.0};
    // The search range is widened by the tolerance at both ends and to both sides: stations 0 to
    // 100 with tolerance 2 give -2 to 102 and offsets from -2 to 2.
    if (m_axis.GetStation(x, y, first - tolerance, last + tolerance, -tolerance, tolerance, result, nullptr) <= 0)
        return 0;
    // Takes the last row at or before the click, with the rows in ascending order: for stations 0,
    // 50 and 100 a click at 70 gives row 1. A click before the first row stays with row 0.
    int row = 0;
    for (std::size_t i = 1; i < m_rows.size(); ++i)
        if (m_rows[i].station <= result[1]) row = static_cast<int>(i);
    if (m_pList) m_pList->SetCurSel(row);
    // The mark goes to the row's station, not to the clicked one, just as after a click in the
    // list.
    SetHotStation(m_rows[static_cast<std::size_t>(row)].station);
    return 1;
}

void KxAxisGradientDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t,
                                double size)
{
    if (!dc || !m_bHotPlace) return;
    const QPoint centre = GetDrawPoint(m_dHotX, m_dHotY, pixelX, orgX, pixelY, orgY);
    // The reach depends on size and not on the view's scale, so zooming leaves the cross as large
    // as before. A size of 1.5 gives 7.5, rounded to 8 to each side.
    const int reach = static_cast<int>(std::lround(kxaxisgradientdialog::kCross * size));
    dc->MoveTo(centre.x() - reach, centre.y());
    dc->LineTo(centre.x() + reach, centre.y());
    dc->MoveTo(centre.x(), centre.y() - reach);
    dc->LineTo(centre.x(), centre.y() + reach);
}
