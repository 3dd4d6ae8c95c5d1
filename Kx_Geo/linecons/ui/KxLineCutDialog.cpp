// KxLineCutDialog: the intersection of two lines with parallels, heights, storing and report.

#include "linecons/ui/KxLineCutDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "linecons/KxCutLinesReport.h"
#include "linecons/ui/KxLineDefDialog.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/ui/KxPtListCtrl.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <cmath>

namespace kxlinecutdialog
{
const QString kModule = QStringLiteral("CutDlgs");
const QString kNotDefined =
    QStringLiteral("Linie %d wurde noch nicht definiert oder der Parallelenabstand ist zu groß gewählt.");
const QString kNoCut = QStringLiteral("Es wurde kein Schnittpunkt gefunden");
const QStringList kHeightSources = {QStringLiteral("Höhe von Linie 1"), QStringLiteral("Höhe von Linie 2"),
                                    QStringLiteral("Mittelhöhe")};
/// Edit values above this are ignored until corrected.
constexpr double kEditLimit = 300.0;

double Tolerance()
{
    return KxCoreServices::Get().GetTolerance(2, 0);
}
} // namespace kxlinecutdialog

KXW_REGISTER_RESOURCES(KxLineCutDialog)
{
    using D = KxLineCutDialog;
    kxw::Dlg d = D::TaskTemplate(D::kTemplate, u"Schnitt von Linien und Geraden", 190);
    D::AddDefinitionRows(d, D::kLine1, u"Linie &1 ...", D::kLine2, u"Linie &2 ...");
    d.placeholder(D::kPointList, kxw::Kind::ListView).at(7, 62, 226, 84);
    d.check(D::kInterpolate, u"Höhe interpolieren").at(7, 152, 90, 10);
    d.dropList(D::kHeightSource).at(113, 150, 120, 60);
    D::AddCloseRow(d, 170);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxLineCutDialog, KxCutBaseDialog)
    .on(kxm::TaskEnded, &KxLineCutDialog::OnEndTaskDialog)
    .on(kxm::ListClick, &KxLineCutDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, KxLineCutDialog::kLine1, &KxLineCutDialog::OnLine1)
    .onControl(kxm::BN_CLICKED, KxLineCutDialog::kLine2, &KxLineCutDialog::OnLine2)
    .onControl(kxm::CBN_SETFOCUS, KxLineCutDialog::kHeightSource, &KxLineCutDialog::OnFocusField)
    .onControl(kxm::BN_CLICKED, KxLineCutDialog::kInterpolate, &KxLineCutDialog::OnInterpolate)
    .onControl(kxm::CBN_SELENDOK, KxLineCutDialog::kHeightSource, &KxLineCutDialog::OnHeightSource)
    .onControl(kxm::BN_CLICKED, KxLineCutDialog::kResults, &KxLineCutDialog::OnResults);

KxLineCutDialog::KxLineCutDialog(kxw::Wnd* parent, KxCoorBase* base)
    : KxCutBaseDialog(kTemplate, parent)
{
    AttachProject(base);
    m_source[0] = ActiveLine(&m_lineIndex[0]);
    Create(kTemplate, parent);
}

KxLineCutDialog::~KxLineCutDialog() = default;

bool KxLineCutDialog::OnInitDialog()
{
    m_parallelText[0] = m_parallelText[1] = KxStdFile::FormatDist(0.0, 1, u'.', 0);
    AddDefinitionBands(kLine1, kLine2);
    const int band5 = AddResizingBand(0);
    AddResizingCtrl(band5, kInterpolate, 0);
    AddResizingCtrl(band5, kHeightSource, 2);
    AddCloseBand();
    KxCutBaseDialog::OnInitDialog();
    ShowComputeState(false);
    if (kxw::Wnd* compute = GetDlgItem(IDOK)) GotoDlgCtrl(compute);
    PresetReductionBox();
    CreatePointList();
    UpdateData(false);
    // Set only after the fields are filled: until then OnParallelChanged returns at once, so the
    // set-up cannot trigger a rebuild.
    m_bReady = true;
    InitDraw(0);
    // False keeps the focus that was put on the compute button above; true would let the dialog
    // choose the first control.
    return false;
}

void KxLineCutDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxCutBaseDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kInterpolate, m_bInterpolate);
}

// Opens the definition of line n, which must be 1 or 2 because it indexes the arrays as n - 1.
// Only one sub-dialog can be open: a second request beeps and moves the focus to the open one.
void KxLineCutDialog::OpenLineDefinition(int n)
{
    if (GetSubDialog()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        if (kxw::Wnd* sub = GetSubDialog()) sub->SetFocus();
        return;
    }
    m_parallelText[n - 1] = GetDlgItemText(int(ParallelId(n)));
    kxw::Wnd* button = GetDlgItem(int(n == 1 ? kLine1 : kLine2));
    const QPoint at = button ? button->GetWindowRect().topRight() + QPoint(3, 0) : QPoint();
    // OnEndTaskDialog uses this number to find the slot for the finished line, and Draw leaves
    // that line out while its sub-dialog is open.
    m_nDefining = n;
    SetSubDialog(std::make_unique<KxLineDefDialog>(GetParent(), this, at, m_pBase, m_source[n - 1].get(),
                                                   m_lineIndex[n - 1], n, m_endPoint[n - 1], true, m_pReduction,
                                                   m_bReduce != 0, GetDouble(m_parallelText[n - 1], 0, 0, 1)));
}

kxw::LRESULT KxLineCutDialog::OnEndTaskDialog(kxw::WPARAM, kxw::LPARAM)
{
    auto* sub = dynamic_cast<KxLineDefDialog*>(GetSubDialog());
    if (!sub) return 0;
    const int n = m_nDefining;
    // Everything needed is taken from the sub-dialog before it is retired. TakeLine hands over
    // ownership of the line; with a null line the earlier definition stays in place.
    const double parallel = sub->GetParallel();
    std::int64_t index = -1, end = -1;
    std::unique_ptr<KxLineDefLine> line = sub->TakeLine(&index, &end);
    // The sub-dialog's handler is still on the stack: it is deleted later.
    RetireSubDialog();
    m_nDefining = 0;
    SetFocus();
    if (line && n > 0) {
        // While this is false OnParallelChanged does nothing, so writing the distance field below
        // cannot start a rebuild from half-replaced data.
        m_bReady = false;
        m_source[n - 1] = std::move(line);
        m_lineIndex[n - 1] = index;
        m_endPoint[n - 1] = end;
        m_parallelText[n - 1] = KxStdFile::FormatDist(parallel, 1, u'.', 0);
        SetDlgItemText(int(ParallelId(n)), m_parallelText[n - 1]);
        // BuildWorkingLine reads the distance from the field, not from a parameter, so the field
        // had to be written first.
        for (int k = 1; k <= 2; ++k)
            if (m_source[k - 1]) BuildWorkingLine(k);
        ClearResults();
        m_bReady = true;
        if (!m_source[0])
            OpenLineDefinition(1);
        else if (!m_source[1])
            OpenLineDefinition(2);
        if (m_working[0] && m_working[1]) {
            ShowComputeState(false);
            m_length[0] = m_working[0]->Length();
            m_length[1] = m_working[1]->Length();
            // The height choices belonged to the former pair of lines, so interpolation starts
            // again switched off and the options are built anew.
            m_bInterpolate = 0;
            CheckDlgButton(kInterpolate, 0);
            UpdateHeightOptions();
        }
        Enable(kDefinition, false);
        Enable(kReduce, false);
    }
    return FinishSubDialogEnd();
}

void KxLineCutDialog::OnParallelChanged()
{
    if (!m_bReady) return;
    // A distance beyond 300 either way, such as 350 or -350, leaves lines and results untouched
    // until it is edited again; exactly 300 is accepted.
    for (const unsigned id : {unsigned(kParallel1), unsigned(kParallel2)})
        if (std::abs(GetDouble(GetDlgItemText(int(id)), 0, 0, 1)) > kxlinecutdialog::kEditLimit) return;
    // The listed intersections belong to the old parallels and go even when one line is still
    // undefined and nothing can be rebuilt.
    ClearResults();
    if (m_source[0] && m_source[1]) {
        BuildWorkingLine(1);
        BuildWorkingLine(2);
        UpdateHeightOptions();
    }
    ShowComputeState(false);
    SetHotPlace(0.0, 0.0, 0);
    NotifyChanged(0, nullptr);
}

// Derives the line that is really intersected from the defined line and the typed distance. The
// defined line itself stays unchanged, so repeated edits do not add up.
void KxLineCutDialog::BuildWorkingLine(int n)
{
    // Emptied first, so a failure further down leaves null, which OnOK reports as a line not
    // defined or a distance too large.
    m_working[n - 1].reset();
    m_parallelText[n - 1] = GetDlgItemText(int(ParallelId(n)));
    const KxLineDefLine* source = m_source[n - 1].get();
    if (!source) return;
    double d = GetDouble(m_parallelText[n - 1], 0, 0, 1);
    // Mode 1 converts the typed distance for the calculation; CatchPoint uses mode 0 for the way
    // back to a typed value.
    if (m_bReduce) d = m_pReduction->ReduceAcross(*source, d, 1);
    std::optional<KxLineDefLine> working = source->Parallel(d, kxlinecutdialog::Tolerance());
    // With distance 0 the defined line itself can stand in when no parallel is returned. With 5.0
    // there is no such substitute and the working line stays empty.
    if (!working && d == 0.0) working = *source;
    if (working) m_working[n - 1] = std::make_unique<KxLineDefLine>(*working);
}

// Offers the height sources the working lines allow; a line counts with at least two heights. Both
// lines give three entries, one line gives one, and none switches interpolation off.
void KxLineCutDialog::UpdateHeightOptions()
{
    using kxlinecutdialog::kHeightSources;
    const bool heights1 = m_working[0] && m_working[0]->HeightCount() >= 2;
    const bool heights2 = m_working[1] && m_working[1]->HeightCount() >= 2;
    if (!heights1 && !heights2) {
        m_bInterpolate = 0;
        CheckDlgButton(kInterpolate, 0);
    }
    auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightSource);
    if (box) box->ResetContent();
    m_nHeightSource = 0;
    if (heights1 && heights2) {
        for (const QString& entry : kHeightSources)
            if (box) box->AddString(entry);
        m_nHeightSource = 1;
    } else if (heights1 || heights2) {
        if (box) box->AddString(kHeightSources.at(heights1 ? 0 : 1));
        m_nHeightSource = heights1 ? 1 : 2;
    }
    if (box && box->GetCount() > 0) box->SetCurSel(0);
    Enable(kInterpolate, m_nHeightSource != 0);
    Enable(kHeightSource, m_nHeightSource != 0 && m_bInterpolate);
}

void KxLineCutDialog::FillHeights()
{
    const auto* box = GetDlgItemAs<kxw::ComboBox>(kHeightSource);
    const int selection = box ? box->GetCurSel() : -1;
    if (selection < 0) return;
    const bool single = box->GetCount() == 1;
    const bool only1 = m_working[0] && m_working[0]->HeightCount() >= 2;
    // With three entries the position gives the source, so position 2 becomes 3, the mean. A
    // single entry says nothing by its position, so the line that has heights decides.
    const int source = single ? (only1 ? 1 : 2) : selection + 1;
    m_nHeightSource = source;
    // Heights show one decimal fewer than the configured number, but never a negative count: 3
    // gives 2, and 0 stays 0.
    const int decimals = std::max(0, KxCoreServices::Get().GetDecimals(1) - 1);
    for (std::size_t i = 0; i < ResultCount(); ++i) {
        if (!m_bInterpolate || !m_working[0] || !m_working[1]) {
            SetHeightCell(i, QString());
            continue;
        }
        // The station lists must match the results index by index; OnOK fills both together with
        // the points.
        const std::optional<double> h1 = KxCutLines::InterpolateHeight(*m_working[0], m_stations[0].at(i));
        const std::optional<double> h2 = KxCutLines::InterpolateHeight(*m_working[1], m_stations[1].at(i));
        std::optional<double> h = source == 1 ? h1 : source == 2 ? h2 : std::nullopt;
        // The mean needs a height from both lines: 100.0 and 102.0 give 101.0. If either is
        // missing the cell stays blank instead of showing the other line's height.
        if (source == 3 && h1 && h2) h = (*h1 + *h2) * 0.5;
        SetHeightCell(i, h ? QString::number(*h, 'f', decimals) : QString());
    }
}

void KxLineCutDialog::OnInterpolate()
{
    OnFocus();
    m_bInterpolate = IsDlgButtonChecked(kInterpolate);
    Enable(kHeightSource, m_bInterpolate != 0);
    FillHeights();
}

void KxLineCutDialog::OnHeightSource()
{
    FillHeights();
}

void KxLineCutDialog::OnOK()
{
    using namespace kxlinecutdialog;
    if (!UpdateData(true)) return;
    // With a sub-dialog open nothing is computed. The call ends in the branch that beeps and
    // focuses it, so no second one appears.
    if (GetSubDialog()) {
        OpenLineDefinition(m_nDefining);
        return;
    }
    // Rebuilt from the current fields, which also picks up a distance that OnParallelChanged
    // passed over for being above its limit.
    for (int n = 1; n <= 2; ++n)
        BuildWorkingLine(n);
    for (int n = 1; n <= 2; ++n) {
        if (m_working[n - 1]) continue;
        Feedback().Ask(kModule, kTemplate, 1055, 0, kNotDefined, n);
        OpenLineDefinition(n);
        return;
    }
    const std::vector<KxCutLines::Cut> cuts = KxCutLines::Intersect(*m_working[0], *m_working[1], Tolerance());
    if (cuts.empty()) {
        Feedback().Ask(kModule, kTemplate, 1050, 0, kNoCut);
        return;
    }
    std::vector<KxPoint> points;
    // Entry i of both lists belongs to result i, and FillHeights and Draw rely on that. Without
    // clearing, a second computation would append behind the old stations and shift the match.
    m_stations[0].clear();
    m_stations[1].clear();
    for (const KxCutLines::Cut& cut : cuts) {
        points.emplace_back(cut.x, cut.y);
        m_stations[0].push_back(cut.station1);
        m_stations[1].push_back(cut.station2);
    }
    FillResults(points);
    // Has to follow FillResults, because it writes one height cell for each result in the list.
    OnInterpolate();
    ShowComputeState(true);
    if (kxw::Wnd* close = GetDlgItem(IDCANCEL)) GotoDlgCtrl(close);
    OnFocus();
}

void KxLineCutDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    KxPtListCtrl* list = GetPointList();
    if (click.row < 0 || !list) return;
    // The controls are read into the members first, so that the UpdateData(false) below does not
    // overwrite the user's entries with older values.
    UpdateData(true);
    QString name;
    double x = 0.0, y = 0.0;
    tag_OBJINFO info;
    // The row's key, not its position, selects the result, so the two need not agree.
    const int valid = GetResultPoint(std::size_t(list->GetKey(click.row)), name, x, y, info, nullptr);
    SetHotPlace(x, y, valid);
    if (m_bInterpolate) Enable(kHeightSource, true);
    UpdateData(false);
    if (valid) NotifyChanged(0, nullptr);
    OnFocus();
}

int KxLineCutDialog::CatchLine(std::int64_t index)
{
    KxTaskDialog* sub = GetSubDialog();
    return sub ? sub->CatchLine(index) : 0;
}

// Lets a picked point set a parallel distance: the line whose distance field has the focus is
// moved so that it runs through the point. An open sub-dialog takes the point first.
int KxLineCutDialog::CatchPoint(std::int64_t index)
{
    if (KxTaskDialog* sub = GetSubDialog()) return sub->CatchPoint(index);
    KxProject* project = GetProject();
    const int n = HasFocus(kParallel1) && m_source[0] ? 1 : HasFocus(kParallel2) && m_source[1] ? 2 : 0;
    if (!project || n == 0 || index < 0 || index >= project->GetPointCount()) return 0;
    const KxPoint3D p = project->GetPoint3D(index);
    // Measured from the defined line, not from the current parallel, because the field holds the
    // whole distance from the definition.
    const std::optional<KxLineDefLine::Foot> foot = m_source[n - 1]->Refer(p.x, p.y);
    if (!foot) return 0;
    double offset = foot->offset;
    // The measured offset is turned back into a typed value, since BuildWorkingLine reduces the
    // field's content again.
    if (m_bReduce) offset = m_pReduction->ReduceAcross(*m_source[n - 1], offset, 0);
    SetDlgItemText(int(ParallelId(n)), KxStdFile::FormatDist(offset, 1, u'.', 0));
    OnParallelChanged();
    return 1;
}

void KxLineCutDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    if (!dc || !UpdateData(true)) return;
    const QPen previous = dc->GetPen();
    for (int n = 1; n <= 2; ++n) {
        const KxLineDefLine* source = m_source[n - 1].get();
        const KxLineDefLine* working = m_working[n - 1].get();
        if (!source || !working || m_nDefining == n) continue;
        const double d = GetDouble(m_parallelText[n - 1], 0, 0, 1);
        // The defined line is added dotted only if it has no project index and the parallel is
        // visibly apart: a distance of 2.0 draws two lines, 0.0005 only the working line.
        if (std::abs(d) > 0.001 && m_lineIndex[n - 1] < 0) {
            QPen dotted(kxw::ColorFromRef(colour), 1);
            dotted.setStyle(Qt::DotLine);
            dc->SelectPen(dotted);
            KxLineDefDialog::DrawLine(*source, dc, pixelX, orgX, pixelY, orgY);
        }
        dc->SelectPen(previous);
        KxLineDefDialog::DrawLine(*working, dc, pixelX, orgX, pixelY, orgY);
        KxLineDefDialog::DrawLineNumber(*working, n, dc, pixelX, orgX, pixelY, orgY, colour, size);
    }
    dc->SelectPen(previous);
    if (KxTaskDialog* sub = GetSubDialog()) {
        // While a definition is open its own drawing takes the place of the intersection results.
        sub->Draw(dc, pixelX, orgX, pixelY, orgY, colour, 1.0);
        return;
    }
    if (ResultCount() == 0) return;
    DrawResults(dc, pixelX, orgX, pixelY, orgY, colour, size, [&] {
        for (std::size_t i = 0; i < ResultCount(); ++i) {
            for (int n = 1; n <= 2; ++n) {
                const KxLineDefLine* working = m_working[n - 1].get();
                if (!working || i >= m_stations[n - 1].size()) continue;
                const double s = m_stations[n - 1][i];
                if (s < 0.0 || s > working->Length())
                    DrawExtension(dc, pixelX, orgX, pixelY, orgY, *working, s < 0.0, ResultX(i), ResultY(i));
            }
        }
    });
}

void KxLineCutDialog::StorePoints()
{
    if (!m_working[0] || !m_working[1]) return;
    StoreResults(0.0, IDCANCEL);
}

void KxLineCutDialog::WriteReport()
{
    ListResults();
}

void KxLineCutDialog::ListResults()
{
    KxProject* project = GetProject();
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (ResultCount() == 0 || !project || !reports || !m_source[0] || !m_source[1]) return;
    KxCutLinesReport::Input input;
    // The report receives the defined lines together with the typed distances and the reduction,
    // not the working lines already shifted by them.
    input.lines[0] = m_source[0].get();
    input.lines[1] = m_source[1].get();
    input.typed[0] = GetDoubleOf(kParallel1);
    input.typed[1] = GetDoubleOf(kParallel2);
    input.reduce = m_bReduce != 0;
    input.reduction = m_pReduction;
    // Source 3 reads entry 2, "Mittelhöhe". Without interpolation the text stays unset.
    if (m_bInterpolate && m_nHeightSource > 0)
        input.heightInfo = kxlinecutdialog::kHeightSources.value(m_nHeightSource - 1);
    std::vector<KxCutLinesReport::Row> rows;
    for (std::size_t i = 0; i < ResultCount(); ++i) {
        KxCutLinesReport::Row row;
        // Results that do not return 1 are left out, so a row's position can differ from its
        // result number; the height cell is therefore read with i.
        if (GetResultPoint(i, row.name, row.x, row.y, row.info, nullptr) != 1) continue;
        row.heightCell = HeightCell(i);
        rows.push_back(row);
    }
    KxCutLinesReport::Write(*reports, *project, input, rows);
}

// Unlike WriteReport, this also brings the list into view and then takes the focus back to the
// dialog.
void KxLineCutDialog::OnResults()
{
    ListResults();
    if (KxReports* reports = KxCoreServices::Get().GetReports(1)) reports->ShowListReport();
    SetFocus();
}
