/*
 * Runs the fit of a line or circle through project points as a task whose ids, texts and shape
 * come from m_kind. FillList puts the points into the list, Rows turns the list back into input
 * for KxAxisBestFit, and OnCompute, ShowDeviations and Draw work on those rows by position. The
 * fit object holds the single result; a change of points, offsets or reduction goes through
 * DropResult, so that a shown result matches its input. RefreshControls derives the enabled
 * controls from whether there is a result. OK reports and stores only an existing result.
 */
#include "axistasks/ui/KxAxisBestFitDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "geometry/KxPoint3D.h"
#include "list/ui/KxListCtrl.h"
#include "objects/ui/KxListExchangeRows.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "utilities/KxNumbers.h"

#include <QBrush>
#include <QObject>
#include <QPen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kxaxisbestfitdialog
{
/// The program's tolerances of a fit.
KxAxisBestFit::Tolerances Tolerances()
{
    KxCoreServices& services = KxCoreServices::Get();
    return {services.GetTolerance(0, 0), services.GetTolerance(2, 0)};
}

// Both bits of kPositionBits must be set for a point to enter the list; kHeightBit is tested
// separately and only marks the row as having a height.
constexpr std::uint32_t kPositionBits = 3;
constexpr std::uint32_t kHeightBit = 4;
constexpr int kOffsetColumn = 1;
constexpr int kDeviationColumn = 2;
constexpr int kNameLength = 16;
constexpr int kCircleSteps = 72;
/// The attribute type "Abstand" of the object types.
constexpr int kDistanceAttribute = 8;
/// The exchange's answer when only the list took values.
constexpr int kListChanged = 1;

// An empty or blank cell counts as 0.0, so a point without an entered offset is expected on the
// fitted element itself.
double ReadNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? 0.0 : GetDouble(trimmed, 0, 0, 1);
}
} // namespace kxaxisbestfitdialog

KXW_MAP(KxAxisBestFitDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxAxisBestFitDialog::kCompute, &KxAxisBestFitDialog::OnCompute)
    .onControl(kxm::BN_CLICKED, KxAxisBestFitDialog::kReduction, &KxAxisBestFitDialog::OnReduction)
    .onControl(kxm::BN_CLICKED, KxAxisBestFitDialog::kDefinition, &KxAxisBestFitDialog::OnDefinition)
    .onControl(kxm::BN_CLICKED, KxAxisBestFitDialog::kOffsets, &KxAxisBestFitDialog::OnOffsets)
    .onControl(kxm::BN_CLICKED, KxAxisBestFitDialog::kReport, &KxAxisBestFitDialog::OnSwitch)
    .on(kxm::ListClick, &KxAxisBestFitDialog::OnListClick)
    .on(kxm::ListCheck, &KxAxisBestFitDialog::OnListCheck)
    .on(kxm::ListChanged, &KxAxisBestFitDialog::OnListChanged);

// Only prepares the task; the window is not created here, so m_pList stays null until OnInitDialog
// has run.
KxAxisBestFitDialog::KxAxisBestFitDialog(const Kind& kind, KxCoorBase* project, kxw::Wnd* parent)
    : KxTaskDialog(kind.templateId, parent), m_kind(kind)
{
    m_pBase = project;
    m_nWanted = kWantPoint;
    m_pFit = std::make_unique<KxAxisBestFit>(kind.shape, kxaxisbestfitdialog::Tolerances(), Feedback());
}

KxAxisBestFitDialog::~KxAxisBestFitDialog() = default;

void KxAxisBestFitDialog::SetFeedback(KxFeedback& feedback)
{
    KxDialog::SetFeedback(feedback);
    // The fit is bound to its feedback and is rebuilt with it, which discards any result. An open
    // window must then clear its deviations and buttons too.
    m_pFit = std::make_unique<KxAxisBestFit>(m_kind.shape, kxaxisbestfitdialog::Tolerances(), feedback);
    if (IsWindow()) DropResult();
}

KxReports* KxAxisBestFitDialog::Reports() const
{
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

// Returns null without a project or when the facade is of another type; callers check for it.
KxAxesFacade* KxAxisBestFitDialog::Axes() const
{
    KxProject* project = GetProject();
    return project ? dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

void KxAxisBestFitDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// Writes the members to the controls with both guards down, so that change handlers fired by the
// writing do not take it for user input and drop the result. The former m_nInitialised is put back
// instead of 1, because OnInitDialog calls this before the dialog counts as initialised.
void KxAxisBestFitDialog::WriteControls()
{
    m_bWriting = true;
    const int initialised = KxDialog::m_nInitialised;
    KxDialog::m_nInitialised = 0;
    UpdateData(false);
    KxDialog::m_nInitialised = initialised;
    m_bWriting = false;
}

// ---- Set-up ---------------------------------------------------------------------------------------------------

bool KxAxisBestFitDialog::OnInitDialog()
{
    LoadOwnSettings();
    // The current size is the default: it is in the members before the stored WIDTH and HEIGHT are
    // looked up.
    const QSize initial = GetDialogSizeForSave();
    m_width = initial.width();
    m_height = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_width);
    LoadINI(QStringLiteral("HEIGHT"), &m_height);
    LoadINI(1, m_kind.section);
    BuildBands();
    KxTaskDialog::OnInitDialog();
    SetWindowText(m_kind.caption);
    if (QWidget* widget = GetWidget()) widget->setMinimumSize(xPixel(m_kind.minWidth), yPixel(m_kind.minHeight));
    SetSize(m_width, m_height);
    m_name = ProposeName();
    if (auto* name = dynamic_cast<kxw::Edit*>(GetDlgItem(kName))) name->SetLimitText(kxaxisbestfitdialog::kNameLength);
    KxProject* project = GetProject();
    m_bReduction = KxDatum::PresetReduction() ? 1 : 0;
    OfferReduction();
    CreateList();
    // FillList also sets m_selected, which the start check below needs.
    FillList();
    WriteControls();
    // From here on the handlers react. Set earlier, filling the list could already trigger
    // DropResult.
    KxDialog::m_nInitialised = 1;
    Recount();
    RefreshControls();
    const std::int64_t points = project ? project->GetPointCount() : 0;
    const int rows = m_pList ? m_pList->GetItemCount() : 0;
    // The limit applies only when the whole project would be listed. FillList then leaves the list
    // empty, so rows is 0 in this case.
    const bool tooMany = !m_pFit->UsesSelection(m_selected) && points > KxAxisBestFit::kMaxUnselected;
    // The timer is tied to this object: deleting it, as OnCancel does, cancels a check still
    // pending, so the lambda cannot run on a closed task.
    if (tooMany || rows < m_pFit->MinimumPoints()) {
        // Told once the window is up; the task then closes.
        m_pPoster = std::make_unique<QObject>();
        QTimer::singleShot(0, m_pPoster.get(), [this, points, rows] {
            KxAxisBestFit check(m_kind.shape, kxaxisbestfitdialog::Tolerances(), Feedback());
            OnStartFailed(check.CheckStart(m_selected, points, rows));
        });
    } else {
        InitDraw(1);
    }
    return true;
}

void KxAxisBestFitDialog::BuildBands()
{
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, unsigned(kList), 2);
    for (const auto& row : ResizingRows()) {
        const int band = AddResizingBand(0);
        for (const auto& [id, mode] : row)
            AddResizingCtrl(band, unsigned(id), mode);
    }
}

void KxAxisBestFitDialog::SaveSize()
{
    const QSize size = GetDialogSizeForSave();
    m_width = size.width();
    m_height = size.height();
    SaveINI(1);
}

// Without a datum or reducible observations the switch is cleared as well as disabled, since
// OnCompute looks at m_bReduction and not at the control's state.
void KxAxisBestFitDialog::OfferReduction()
{
    KxProject* project = GetProject();
    const bool can = project && project->CanReduceObs() && project->GetDatum();
    if (!can) m_bReduction = 0;
    EnableCtrl(kReduction, can);
    if (auto* box = GetDlgItemAs<kxw::Button>(kReduction)) box->SetCheck(m_bReduction);
}

void KxAxisBestFitDialog::OnReduction()
{
    if (m_bWriting || !KxDialog::m_nInitialised) return;
    DropResult();
}

void KxAxisBestFitDialog::OnDefinition()
{
    KxProject* project = GetProject();
    if (!project) return;
    kxw::Wnd* button = GetDlgItem(kDefinition);
    const QPoint corner = button ? button->GetWindowRect().topLeft() : QPoint();
    if (!project->QueryDatumPages(&corner, 7, 4, Feedback())) return;
    // Reads the switch as the user left it before OfferReduction writes m_bReduction back to the
    // button.
    UpdateData(true);
    OfferReduction();
    DropResult();
}

// Lets the project fill the offset column from the points' attribute. Results other than
// kListChanged leave the computed result in place, as the input of the fit is then taken as
// unchanged.
void KxAxisBestFitDialog::OnOffsets()
{
    KxProject* project = GetProject();
    if (!project || !m_pList) return;
    KxListExchangeRows rows(*m_pList, kxaxisbestfitdialog::kOffsetColumn);
    if (project->ExchangeAttribute(rows, kxaxisbestfitdialog::kDistanceAttribute, Feedback()) !=
        kxaxisbestfitdialog::kListChanged)
        return;
    SetHotPlace(0.0, 0.0, 0);
    Recount();
    DropResult();
}

// Message 0 means that the start check found nothing to object to, and the task stays open.
void KxAxisBestFitDialog::OnStartFailed(unsigned message)
{
    if (message != 0) OnCancel();
}

// Takes the first free number, so gaps are reused: with "Achse 1" and "Achse 3" in the project the
// proposal is "Achse 2". Without a facade it is "Achse 1".
QString KxAxisBestFitDialog::ProposeName() const
{
    KxAxesFacade* axes = Axes();
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Achse %1").arg(n);
        if (!axes || !axes->GetAxis(name)) return name;
    }
}

void KxAxisBestFitDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    // The two result texts are exchanged like input, so UpdateData(true) overwrites their members
    // with what the labels show. New texts must be set after such a call, as RefreshControls does.
    kxw::DDX_Text(dx, m_kind.firstLabel, m_firstResult);
    kxw::DDX_Text(dx, m_kind.secondLabel, m_secondResult);
    kxw::DDX_Check(dx, m_kind.toProject, m_bToProject);
    kxw::DDX_Text(dx, kName, m_name);
    kxw::DDX_Text(dx, kStart, m_startText);
    kxw::DDX_Check(dx, kReport, m_bReport);
    kxw::DDX_Check(dx, kReduction, m_bReduction);
}

void KxAxisBestFitDialog::CreateList()
{
    auto list = std::make_unique<KxListCtrl>();
    // On failure m_pList stays null; the methods that use the list test for that.
    if (!list->Create(unsigned(kList), this, nullptr)) return;
    m_pList = std::move(list);
    m_pList->SetTitle(m_kind.heads, 1.0);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(3, 1);
    m_pList->SetSortModus(0, 1, 1);
    m_pList->SetSortModus(kxaxisbestfitdialog::kOffsetColumn, 3, 1);
    m_pList->SetSortModus(kxaxisbestfitdialog::kDeviationColumn, 3, 1);
    m_pList->EnableEdit(QStringLiteral("|Punktabstand (m)|"), nullptr, 0, 1, 0);
}

// Lists the selected points in project order if the fit accepts the selection, otherwise all
// points sorted by name. Points without a full position are left out, so the list can be shorter
// than m_selected, which counts them.
void KxAxisBestFitDialog::FillList()
{
    KxProject* project = GetProject();
    if (!m_pList || !project) return;
    const std::int64_t count = project->GetPointCount();
    std::vector<std::int64_t> chosen;
    for (std::int64_t i = 0; i < count; ++i)
        if (project->IsSelPoint(i)) chosen.push_back(i);
    m_selected = std::int64_t(chosen.size());
    if (!m_pFit->UsesSelection(m_selected)) {
        chosen.clear();
        if (count > KxAxisBestFit::kMaxUnselected) return;
        for (std::int64_t i = 0; i < count; ++i)
            chosen.push_back(i);
        // The sort is stable, so points with equal trimmed names keep their project order.
        std::stable_sort(chosen.begin(), chosen.end(), [project](std::int64_t a, std::int64_t b) {
            return project->GetPointName(a, 0).trimmed() < project->GetPointName(b, 0).trimmed();
        });
    }
    for (const std::int64_t i : chosen) {
        if ((project->GetPointValidity(i) & kxaxisbestfitdialog::kPositionBits) != kxaxisbestfitdialog::kPositionBits)
            continue;
        // The row key is the point's project index; Rows, OnListClick and CatchPoint find the
        // point through it, whatever the sorting. The two bars leave offset and deviation empty.
        m_pList->InsertItem(m_pList->GetItemCount(), project->GetPointName(i, 0).trimmed() + QStringLiteral("||"),
                            std::uint64_t(i), 1);
    }
}

// Returns one entry for each list row, in list order and including unchecked rows. ShowDeviations
// and Draw rely on this to use the same index for row, entry and deviation, so nothing may be
// skipped here.
std::vector<KxBestFitRow> KxAxisBestFitDialog::Rows() const
{
    std::vector<KxBestFitRow> rows;
    KxProject* project = GetProject();
    if (!m_pList || !project) return rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const std::int64_t index = std::int64_t(m_pList->GetKey(row));
        const KxPoint3D p = project->GetPoint3D(index);
        KxBestFitRow r;
        r.name = m_pList->GetItemText(row, 0).trimmed();
        r.x = p.x;
        r.y = p.y;
        r.offset = kxaxisbestfitdialog::ReadNumber(m_pList->GetItemText(row, kxaxisbestfitdialog::kOffsetColumn));
        r.used = m_pList->GetCheck(row) != 0;
        r.hasHeight = (project->GetPointValidity(index) & kxaxisbestfitdialog::kHeightBit) != 0;
        r.z = p.z;
        rows.push_back(r);
    }
    return rows;
}

// ---- State ----------------------------------------------------------------------------------------------------

void KxAxisBestFitDialog::Recount()
{
    int used = 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) ++used;
    SetDlgItemText(kUsedCount, QStringLiteral("Ausgewählte Stützpunkte: %1").arg(used));
}

// Discards the fit after a change of its input and empties the deviation column, then lets
// RefreshControls offer the computation again. Calls made while WriteControls is writing are
// ignored.
void KxAxisBestFitDialog::DropResult()
{
    if (m_bWriting) return;
    UpdateData(true);
    m_pFit->DropResult();
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        m_pList->SetItemText(row, kxaxisbestfitdialog::kDeviationColumn, QString());
    RefreshControls();
}

void KxAxisBestFitDialog::OnSwitch()
{
    if (KxDialog::m_nInitialised && !m_bWriting) RefreshControls();
}

void KxAxisBestFitDialog::RefreshControls()
{
    // Must come first: it picks up the user's entries, which WriteControls would otherwise
    // overwrite with old values, and it also reads the old result labels, which are replaced just
    // below.
    UpdateData(true);
    const bool result = m_pFit->HasResult();
    m_firstResult = result ? FirstResultText() : QString();
    m_secondResult = result ? SecondResultText() : QString();
    WriteControls();
    EnableCtrl(kCompute, !result);
    EnableCtrl(kReport, result);
    EnableCtrl(IDOK, result);
    EnableCtrl(m_kind.toProject, result);
    // Name and start station matter only for a result that goes into the project, so they need
    // both the result and the switch.
    for (const int id : {int(kNameLabel), int(kName), int(kStartLabel), int(kStart)})
        EnableCtrl(id, result && m_bToProject);
    GotoDlgCtrl(result ? IDOK : kCompute, 0);
    InitDraw(1);
}

void KxAxisBestFitDialog::ShowDeviations()
{
    const std::vector<KxBestFitRow> rows = Rows();
    const std::vector<double> deviations = m_pFit->Deviations(rows);
    // One decimal less than the setting, but never negative: a setting of 3 gives 2 decimals, a
    // setting of 0 stays at 0.
    const int decimals = std::max(0, KxCoreServices::Get().GetDecimals(2) - 1);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // NaN marks a row without a deviation and is shown as "?".
        const double d = deviations[row];
        m_pList->SetItemText(int(row), kxaxisbestfitdialog::kDeviationColumn,
                             std::isnan(d) ? QStringLiteral("?") : QString::number(d, 'f', decimals));
    }
}

// ---- Computing and storing ------------------------------------------------------------------------------------

void KxAxisBestFitDialog::OnCompute()
{
    if (!UpdateData(true)) return;
    // The hook runs before the test for a result, so what it does can still decide whether a
    // computation is needed.
    PrepareComputation();
    if (m_pFit->HasResult()) return;
    KxProject* project = GetProject();
    // The datum is set anew for each computation; null switches off a reduction left from an
    // earlier one.
    m_pFit->SetReduction(m_bReduction && project ? project->GetDatum() : nullptr);
    if (!m_pFit->Compute(Rows(), m_name)) {
        RefreshControls();
        return;
    }
    ShowDeviations();
    RefreshControls();
}

void KxAxisBestFitDialog::OnOK()
{
    UpdateData(true);
    // Return can arrive here although the OK button is disabled. For a line the focus moves to the
    // compute button with a beep; other shapes just stay open.
    if (!m_pFit->HasResult()) {
        if (m_kind.shape == KxAxisBestFit::kLine) {
            GotoDlgCtrl(kCompute, 0);
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        }
        return;
    }
    // The name is checked only if the axis is to be stored; a failed check returns to the name
    // field and keeps the dialog and its result.
    if (m_bToProject && !m_pFit->Result()->CheckName(m_name, 1)) {
        GotoDlgCtrl(kName, 0);
        return;
    }
    if (!CheckOwnNames()) return;
    const double start = KxAxisTexts::ReadStation(m_startText);
    if (m_bReport)
        if (KxReports* reports = Reports())
            m_pFit->WriteReport(*reports, Rows(), start, m_name, CentreName(), m_bReduction != 0);
    KxProject* project = GetProject();
    KxAxesFacade* axes = Axes();
    // Called even when the axis itself is not wanted, since the flags also tell whether the centre
    // is to be stored.
    if (project && axes) m_pFit->Store(*project, *axes, m_name, start, m_bToProject != 0, StoresCentre(), CentreName());
    SaveSize();
    EndTask();
    KxTaskDialog::OnOK();
}

void KxAxisBestFitDialog::OnCancel()
{
    // Drops a start check still waiting in the event queue.
    m_pPoster.reset();
    SaveSize();
    KxTaskDialog::OnCancel();
}

// ---- The list -------------------------------------------------------------------------------------------------

void KxAxisBestFitDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    // Only a left click on the name column marks the point in the view; the other columns hold
    // numbers.
    if (click.row < 0 || click.column != 0 || click.kind != kxw::ListClick::Left) return;
    const KxPoint3D p = GetProject() ? GetProject()->GetPoint3D(std::int64_t(m_pList->GetKey(click.row))) : KxPoint3D();
    SetHotPlace(p.x, p.y, 1);
    InitDraw(1);
}

void KxAxisBestFitDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam() || !KxDialog::m_nInitialised) return;
    // While a range of rows is being checked, the notifications before its end are skipped, so the
    // count and the reset run once for the whole range.
    if (!kxw::ListCheck::decode(wParam).single && !kxw::ListCheck::decode(wParam).rangeEnd) return;
    Recount();
    DropResult();
}

void KxAxisBestFitDialog::OnListChanged(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam() || !KxDialog::m_nInitialised) return;
    Recount();
    DropResult();
}

// Selects the row of a point picked in the view; with Ctrl held it also toggles the row's check
// mark, which drops the result. A point that is not in the list changes nothing, and the pick
// still counts as handled.
int KxAxisBestFitDialog::CatchPoint(std::int64_t index)
{
    if (!m_pList) return 1;
    const int row = m_pList->SeekIndexOfKey(std::uint64_t(index));
    if (row < 0) return 1;
    // A negative key state means that the key is down.
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0) {
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
        Recount();
        DropResult();
    }
    m_pList->SetCurSel(row);
    InitDraw(1);
    return 1;
}

// ---- The preview ----------------------------------------------------------------------------------------------

void KxAxisBestFitDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                               std::uint32_t colour, double)
{
    if (!dc || !m_pList) return;
    const QPen previousPen = dc->GetPen();
    const QBrush previousBrush = dc->GetBrush();
    const QColor pen = kxw::ColorFromRef(colour);
    dc->SelectPen(QPen(pen, 1));
    dc->SelectBrush(QBrush(pen));
    const std::vector<KxBestFitRow> rows = Rows();
    const int current = m_pList->GetCurSel();
    const int r = std::max(m_nMarkRadius, 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].used) continue;
        const QPoint at = GetDrawPoint(rows[i].x, rows[i].y, pixelX, orgX, pixelY, orgY);
        // The current row's mark is two pixels taller: with r = 2 it measures 5 by 7 instead of 5
        // by 5.
        dc->Ellipse(QRect(at.x() - r, at.y() - r, 2 * r + 1, 2 * r + (int(i) == current ? 3 : 1)));
    }
    if (const KxAxis* axis = m_pFit->Result()) {
        double first = 0.0, last = 0.0;
        axis->GetMinMaxStation(&first, &last, 1);
        const bool line = m_kind.shape == KxAxisBestFit::kLine;
        // A line needs only its two ends; other shapes are drawn as 72 chords of equal station
        // length, which is 5 degrees each on a full circle.
        const int steps = line ? 1 : kxaxisbestfitdialog::kCircleSteps;
        QPolygon path;
        for (int s = 0; s <= steps; ++s) {
            double x = 0.0, y = 0.0, direction[4];
            axis->GetPosition(first + (last - first) * s / steps, 0.0, &x, &y, direction, 1);
            path << GetDrawPoint(x, y, pixelX, orgX, pixelY, orgY);
        }
        path << path.last();
        dc->Polyline(path);
        const std::vector<double> deviations = m_pFit->Deviations(rows);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].used) continue;
            double fx = 0.0, fy = 0.0;
            if (line) {
                // The direction is in gon, clockwise from the y axis: 100 gon gives pi / 2 and
                // points along x.
                const double rho = m_pFit->Direction() * std::numbers::pi / 200.0;
                // The deviation is counted from the wanted offset, so the full distance from the
                // line is their sum: offset 2.00 and deviation 0.05 give 2.05, positive to the
                // right. Going back by it gives the foot point. At 100 gon a point with y = 3
                // above a line at y = 0 has -3, and 3 + (-3) * 1 is 0.
                const double lateral = deviations[i] + rows[i].offset;
                fx = rows[i].x - lateral * std::cos(rho);
                fy = rows[i].y + lateral * std::sin(rho);
            } else {
                const double dx = rows[i].x - m_pFit->CentreX(), dy = rows[i].y - m_pFit->CentreY();
                const double d = std::hypot(dx, dy);
                // A point exactly on the centre has no radial direction and would divide by zero,
                // so it gets no connecting line.
                if (d <= 0.0) continue;
                // Moves the point along its ray to the circle: with centre (0, 0) and radius 10,
                // the point (3, 4) has d = 5 and lands on (6, 8).
                fx = m_pFit->CentreX() + dx / d * m_pFit->Radius();
                fy = m_pFit->CentreY() + dy / d * m_pFit->Radius();
            }
            dc->MoveTo(GetDrawPoint(rows[i].x, rows[i].y, pixelX, orgX, pixelY, orgY));
            dc->LineTo(GetDrawPoint(fx, fy, pixelX, orgX, pixelY, orgY));
        }
    }
    // The device context belongs to the caller, so its brush and pen are put back.
    dc->SelectBrush(previousBrush);
    dc->SelectPen(previousPen);
}
