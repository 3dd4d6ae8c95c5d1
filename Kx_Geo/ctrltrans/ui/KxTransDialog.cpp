/*
 * Keeps the pairs, weights, factors, list and preview of a control-point task in step with one
 * fitted transformation, then applies that fit to the project or hands it to a caller. A derived
 * task brings each fit in through StartWith or Recomputed, which show it, report it and run the
 * residual compensation. Edits to weights, factors or the scale go through MakeStale, which clears
 * m_bComputed and shuts OK and saving until the next fit. List rows find their pair by the row
 * key, because sorting moves rows but not pairs. OnOK checks the result, then ends a review or
 * changes the project's points.
 */
#include "ctrltrans/ui/KxTransDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "ctrltrans/KxCtrlTexts.h"
#include "ctrltrans/KxCtrlWeight.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <QBrush>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace
{
// The lowest byte is red, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255.
// QColor's own integer form has red and blue the other way round, so the value can't be passed on
// directly.
QColor TransDialogColour(std::uint32_t colour)
{
    return QColor::fromRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}
} // namespace

// The three list messages are mapped without a control id, so one handler serves both the pair
// list and the height list and tells them apart by the window handle in its LPARAM.
KXW_MAP(KxTransDialog, KxTaskDialog)
    .on(kxm::ListCheck, &KxTransDialog::OnListCheck)
    .on(kxm::ListChanged, &KxTransDialog::OnListEdited)
    .on(kxm::ListClick, &KxTransDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, KxTransDialog::kSave, &KxTransDialog::OnSave)
    .onControl(kxm::BN_CLICKED, KxTransDialog::kGrid, &KxTransDialog::OnGrid)
    .onControl(kxm::BN_CLICKED, KxTransDialog::kCompensate, &KxTransDialog::OnCompensate)
    .onControl(kxm::CBN_SELENDOK, KxTransDialog::kMethod, &KxTransDialog::OnMethod)
    .onControl(kxm::BN_CLICKED, KxTransDialog::kShowCorrections, &KxTransDialog::OnShowCorrections)
    .onControl(kxm::BN_CLICKED, KxTransDialog::kFreeScale, &KxTransDialog::OnFreeScale)
    .onControl(kxm::BN_CLICKED, KxTransDialog::kGivenScale, &KxTransDialog::OnGivenScale)
    .onControl(kxm::EN_CHANGE, KxTransDialog::kScaleEntered, &KxTransDialog::OnScaleEdited);

void KxTransDialog::AddParameters(kxw::Dlg& d, const char16_t* heading, int width, const char16_t* valueLabel,
                                  unsigned valueId)
{
    d.label(kHeading, heading).at(7, 6, width - 14, 8);
    d.group(22717, u"Parameter").at(7, 18, width - 14, 40);
    d.radio(kFreeScale, u"&Freier Maßstab").at(14, 28, 76, 10);
    d.radio(kGivenScale, u"&Maßstab gegeben").at(14, 42, 76, 10);
    d.end();
    d.label(22718, u"Maßstabszahl").at(93, 28, 54, 8);
    d.label(kScaleShown, u"").at(93, 42, 54, 8);
    // Lies over the static kScaleShown; SetScaleMode keeps exactly one of the two visible.
    d.edit(kScaleEntered).at(93, 40, 54, 12);
    d.label(22719, valueLabel).at(150, 28, width - 164, 8);
    d.label(int(valueId), u"").at(150, 42, width - 164, 8);
}

void KxTransDialog::AddCompensation(kxw::Dlg& d, int y)
{
    d.check(kGrid, u"&Gitter").at(7, y, 40, 10);
    d.check(kCompensate, u"&Restklaffen verteilen").at(50, y, 82, 10);
    d.dropList(kMethod).at(134, y - 2, 70, 80);
    d.check(kShowCorrections, u"&Zeigen").at(207, y, 38, 10);
}

// Each member gets its default before its address goes to LoadINI. Must run before
// InitCompensation, which selects m_nMethod in the combo box.
void KxTransDialog::LoadLayout(const QString& section, bool withSize)
{
    m_dFactor = 1.0;
    m_nMethod = 1;
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(QStringLiteral("METHOD"), &m_nMethod);
    m_bSizeKept = withSize;
    if (withSize) {
        // The client size: a window that is not shown yet has no frame to take off, so a kept window size would
        // grow by the frame at every opening.
        const QSize size = GetClientRect().size();
        m_nWidth = size.width();
        m_nHeight = size.height();
        LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
        LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    }
    LoadINI(1, section);
    // The method doubles as the index in the combo box, so a stored number outside 0 to 5 falls
    // back to 1.
    if (m_nMethod < 0 || m_nMethod > 5) m_nMethod = 1;
    // Until this is set SaveLayout writes nothing, so a dialog closed before its settings were
    // read does not overwrite them with defaults.
    m_bLayoutLoaded = true;
}

// Reads the factor from the list and the size from the window, so it must run while both still
// exist: OnCancel, EndReview and ApplyToProject call it before they end the dialog.
void KxTransDialog::SaveLayout()
{
    if (!m_bLayoutLoaded) return;
    if (m_pList) m_dFactor = m_pList->GetFactor();
    if (m_bSizeKept) {
        const QSize size = GetClientRect().size();
        m_nWidth = size.width();
        m_nHeight = size.height();
    }
    SaveINI(1);
}

void KxTransDialog::OnCancel()
{
    SaveLayout();
    // A modal review is ended by EndDialog with its own result code and does not reach the base
    // class's cancel.
    if (m_bModal) {
        EndDialog(IDCANCEL);
        return;
    }
    KxTaskDialog::OnCancel();
}

// Does not set m_bComputed; the review counts as fitted only once StartWith is called with a
// non-zero value. The index arrays must be filled already, which the constructor does.
void KxTransDialog::MakeReview(KxPointArray* source, const std::vector<double>& weights, const KxTransformation& fit,
                               const KxCtrlFitRecord& record)
{
    m_bModal = true;
    m_pSource = source;
    m_weights = weights;
    // Other methods index the weights by pair number without a check, so there must be one for
    // each pair. With 5 pairs and 3 weights given, pairs 3 and 4 get 0 and count as unusable.
    m_weights.resize(std::size_t(m_sourceIndices.GetSize()), 0.0);
    m_transformation.SetTrans(fit);
    m_record = record;
}

void KxTransDialog::EndReview()
{
    SaveLayout();
    // GetParams and TakeParams refuse to hand anything over until this is 1, so a caller can read
    // the fit after the dialog has ended.
    m_nResultState = 1;
    EndDialog(IDOK);
}

void KxTransDialog::InitCompensation()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kMethod));
    if (!combo) return;
    // The order of the names in the "|"-separated text is the method number: OnMethod takes the
    // selected index as m_nMethod without translating it.
    for (const QString& method : kxctrltexts::CompensationMethods().split(u'|'))
        combo->AddString(method);
    combo->SetCurSel(m_nMethod);
    // The compensation starts switched off, so its method and display controls stay disabled until
    // OnCompensate enables them.
    combo->EnableWindow(false);
    if (kxw::Wnd* show = GetDlgItem(kShowCorrections)) show->EnableWindow(false);
}

void KxTransDialog::OnShowCorrections()
{
    m_bShowCorrections = IsDlgButtonChecked(kShowCorrections) ? 1 : 0;
    InitDraw(0);
}

// The corrections belong to the target system. Each point is carried forward, displaced there and
// carried back by the inverse, so that the line comes out in the project's coordinates even when
// the fit rotates or scales.
void KxTransDialog::DrawCorrections(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                   double size)
{
    KxProject* project = GetProject();
    KxTransformation back;
    back.SetTrans(m_transformation);
    if (!m_bShowCorrections || !m_bCompensate || m_corrections.Empty() || !project || !back.Invert()) return;
    std::vector<bool> control(std::size_t(project->GetPointCount()), false);
    for (std::int64_t i = 0; i < m_sourceIndices.GetSize(); ++i)
        if (m_sourceIndices[i] >= 0 && m_sourceIndices[i] < std::int64_t(control.size()))
            control[std::size_t(m_sourceIndices[i])] = true;
    const double tolerance = KxCoreServices::Get().GetTolerance(2, 0);
    const QPen previous = dc->SelectPen(QPen(QColor(255, 0, 0), 1));
    // The shortest of the three lengths bounds the loop, so corrections already detached, or made
    // for another number of points, cannot be read past their end.
    const std::size_t n = std::min({control.size(), m_corrections.east.size(), m_corrections.north.size()});
    for (std::size_t j = 0; j < n; ++j) {
        const double ce = m_corrections.east[j], cn = m_corrections.north[j];
        if (control[j] || std::hypot(ce, cn) <= tolerance) continue;
        const KxPoint3D p = project->GetPoint3D(std::int64_t(j));
        const KxPoint moved = m_transformation.TransPoint(p.x, p.y);
        // With size 1 a correction of 0.012 m becomes a line of 12 m in the target system before
        // it is carried back.
        const KxPoint end = back.TransPoint(moved.x + 1000.0 * size * ce, moved.y + 1000.0 * size * cn);
        dc->MoveTo(GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(end, pixelX, orgX, pixelY, orgY));
    }
    dc->SelectPen(previous);
}

// m_bCompensate is set first because the titles, the prompts and PlaneRow depend on it. Titles and
// prompts must change together, or the factor column would be shown without being editable, or the
// other way round.
void KxTransDialog::OnCompensate()
{
    m_bCompensate = IsDlgButtonChecked(kCompensate) ? 1 : 0;
    if (kxw::Wnd* combo = GetDlgItem(kMethod)) combo->EnableWindow(m_bCompensate != 0);
    if (kxw::Wnd* show = GetDlgItem(kShowCorrections)) show->EnableWindow(m_bCompensate != 0);
    if (m_pList) {
        // The factor column comes and goes with the compensation.
        m_pList->SetTitle(PlaneTitles() + (m_bCompensate ? QStringLiteral("|Faktor  ") : QString()),
                          m_pList->GetFactor());
        m_pList->EnableEdit(PlanePrompts() + (m_bCompensate ? QStringLiteral("|Faktor?") : QString()), nullptr, 2, 1, 0);
        // Rows hold residuals, so they are refilled only while there is a valid fit; otherwise the
        // next ShowResult has to bring them up to date.
        if (m_bComputed) FillList();
    }
    Compensate();
}

void KxTransDialog::OnMethod()
{
    const auto* combo = GetDlgItemAs<kxw::ComboBox>(int(kMethod));
    const int method = combo ? combo->GetCurSel() : -1;
    // Choosing the method already in use does not repeat the computation and its report. A missing
    // combo box counts as no selection.
    if (method < 0 || method == m_nMethod) return;
    m_nMethod = method;
    Compensate();
}

// Brings m_corrections in line with the switch, the fit, the factors and the method, and redraws
// the preview on either path. With the switch off a new method is only remembered.
void KxTransDialog::Compensate()
{
    if (!m_bCompensate || !m_bComputed) {
        // Old corrections have to go here, because ApplyToProject applies whatever m_corrections
        // holds without looking at m_bCompensate.
        m_corrections = KxCtrlCorrections();
        m_transformation.SetCollocation(0, 1, 1);
        InitDraw(0);
        return;
    }
    // One factor is needed for each weight; entries added here start at the neutral value 1, and
    // those already typed stay.
    m_factors.resize(m_weights.size(), 1.0);
    // A failed preparation keeps what an earlier computation left, after the message.
    KxResidualCompensation::Compensate(Pairs(), m_weights, m_factors, m_transformation, m_nMethod, m_corrections,
                                       *m_pFeedback);
    if (KxReports* reports = KxCoreServices::Get().GetReports(0))
        KxCtrlReports::WriteCompensation(*reports, ReportInput(), m_factors, m_nMethod, m_corrections);
    InitDraw(0);
}

// The indices are copied one by one, so the task does not depend on the caller's arrays
// afterwards; the target store is only pointed to and must outlive the dialog.
KxTransDialog::KxTransDialog(unsigned templateId, KxCtrlKind kind, int weightColumn, kxw::Wnd* parent,
                             KxCoorBase* base, KxPointArray* target, const KxIntArray& sourceIndices,
                             const KxIntArray& targetIndices)
    : KxTaskDialog(templateId, parent), m_pTarget(target), m_ownFeedback(this), m_pFeedback(&m_ownFeedback),
      m_kind(kind), m_nWeightColumn(weightColumn)
{
    m_pBase = base;
    m_nWanted = kWantPoint;
    // The longer array is cut to the shorter: 5 source and 4 target indices make 4 pairs.
    const std::int64_t n = std::min(sourceIndices.GetSize(), targetIndices.GetSize());
    for (std::int64_t i = 0; i < n; ++i) {
        m_sourceIndices.Add(sourceIndices[i]);
        m_targetIndices.Add(targetIndices[i]);
    }
    // Weight 0 means unusable, so no pair takes part in a fit until the derived task or MakeReview
    // supplies weights.
    m_weights.assign(std::size_t(n), 0.0);
    m_factors.assign(std::size_t(n), 1.0);
}

KxTransDialog::~KxTransDialog()
{
    // What OK did not commit to the list file is discarded with the task.
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
}

// The result points into this dialog's index arrays and to the point stores, so it must not
// outlive them. It is built anew at each call and so picks up the current project and tolerances.
KxCtrlPairs KxTransDialog::Pairs() const
{
    KxCtrlPairs pairs;
    // A review's own source comes before the project's points. Without either the source is null.
    pairs.source = m_pSource ? m_pSource : GetProject() ? GetProject()->GetPointArray() : nullptr;
    pairs.target = m_pTarget;
    pairs.sourceIndices = &m_sourceIndices;
    pairs.targetIndices = &m_targetIndices;
    pairs.tolerances = KxCtrlTolerances::Of(KxCoreServices::Get());
    return pairs;
}

void KxTransDialog::CreateList(const QString& titles, const QString& prompts, double factor)
{
    m_pList = MakeList(kList, titles, prompts, factor);
}

// Returns null when the control can't be created, which is why the methods that use a list test
// the pointer first.
std::unique_ptr<KxListCtrl> KxTransDialog::MakeList(unsigned id, const QString& titles, const QString& prompts,
                                                    double factor)
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(id, this, nullptr)) return nullptr;
    list->SetTitle(titles, factor);
    list->SetListMode(3, 0);
    list->EnableEdit(prompts, nullptr, 2, 1, 0);
    // Names sort in the point order; the values between the name and the first editable cell sort as numbers.
    list->SetSortModus(0, 2, 1, nullptr, [](const QString& a, const QString& b) {
        return KxPointArray::CompareName(a.trimmed(), b.trimmed());
    });
    // "|||Gewicht?" splits into three empty cells and a prompt, so columns 1 and 2 get numeric
    // sorting and the loop stops at the weight in column 3. "||Gewicht?" leaves only column 1
    // numeric.
    const QStringList cells = prompts.split(u'|');
    for (int column = 1; column < int(cells.size()) && cells[column].isEmpty(); ++column)
        list->SetSortModus(column, 3, 1);
    return list;
}

// Rebuilds all rows from the current weights and fit. The pair number goes in as the row's key,
// the only link back to the pair once the list is sorted.
void KxTransDialog::FillList()
{
    if (!m_pList) return;
    m_pList->DeleteAllItems();
    for (std::int64_t i = 0; i < Pairs().Count(); ++i)
        if (m_pList->InsertItem(int(i), FormatRow(i), std::uint64_t(i), KxCtrlActive(m_weights[std::size_t(i)])) < 0)
            break;
    SortAgain(m_pList.get());
}

void KxTransDialog::SortAgain(KxListCtrl* list)
{
    // A list the user sorted keeps its order when it is filled again.
    if (list && list->GetSortedColumn()) list->Sort(-1);
}

// Sets only the mode and the controls and leaves the fit valid, so it can also be used to set the
// dialog up; the two click handlers add MakeStale themselves.
void KxTransDialog::SetScaleMode(int mode)
{
    m_nScaleMode = mode;
    CheckRadioButton(kFreeScale, kGivenScale, mode ? kGivenScale : kFreeScale);
    if (kxw::Wnd* shown = GetDlgItem(kScaleShown)) shown->ShowWindow(mode ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* entered = GetDlgItem(kScaleEntered)) entered->ShowWindow(mode ? kxm::SW_SHOW : kxm::SW_HIDE);
}

// The field is read only in the given mode, so a number left in the hidden field has no effect
// once the scale is free again.
double KxTransDialog::GivenScale() const
{
    return m_nScaleMode ? GetDouble(GetDlgItemText(kScaleEntered)) : 0.0;
}

bool KxTransDialog::ScaleIsNumber(unsigned id)
{
    QString text;
    return KxNumberField::Take(*this, int(id), text, *m_pFeedback, 0, GetTemplateId());
}

void KxTransDialog::OnSave()
{
    kxw::Wnd* button = GetDlgItem(kSave);
    if (!m_bComputed || !button) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    // The save menu or dialog is placed 2 to the right of and 1 below the button's top left
    // corner.
    m_transformation.SaveParams(button->GetWindowRect().topLeft() + QPoint(2, 1), SaveType());
}

void KxTransDialog::OnGrid()
{
    m_bGrid = IsDlgButtonChecked(kGrid) ? 1 : 0;
    InitDraw(0);
}

void KxTransDialog::OnFreeScale()
{
    // A click on the choice already active must not throw away a valid fit.
    if (m_nScaleMode == 0) return;
    SetScaleMode(0);
    MakeStale();
}

void KxTransDialog::OnGivenScale()
{
    if (m_nScaleMode == 1) return;
    SetScaleMode(1);
    MakeStale();
}

// m_bFilling keeps text the task writes into the field itself from discarding the fit it has just
// shown.
void KxTransDialog::OnScaleEdited()
{
    if (m_nScaleMode == 1 && !m_bFilling) MakeStale();
}

// Only the flag and the buttons change: m_transformation stays, so DrawCtrlPoints can still place
// its markers by the last fit while arrows and grid disappear.
void KxTransDialog::MakeStale()
{
    const bool plane = m_kind == KxCtrlKind::Plane || m_kind == KxCtrlKind::Affine;
    if (kxw::Wnd* report = plane ? GetDlgItem(kShowReport) : nullptr) report->EnableWindow(false);
    // Must be cleared before InitDraw below, or the preview would still be drawn as that of a
    // valid fit.
    m_bComputed = false;
    if (kxw::Wnd* compute = GetDlgItem(kCompute)) compute->EnableWindow(true);
    // Comes after the compute button is enabled and before OK is disabled, so the default moves to
    // a button that can be pressed before the old one is shut.
    GotoCtrl(kCompute, IDOK, kSave, kShowReport);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(false);
    if (kxw::Wnd* save = GetDlgItem(kSave)) save->EnableWindow(false);
    InitDraw(0);
}

// The cells must keep the order of PlaneTitles, with the weight in column 3 and the factor, if
// shown, in column 4, because typed values are read back by column number.
QString KxTransDialog::PlaneRow(std::int64_t pair) const
{
    const KxCtrlPairs pairs = Pairs();
    const KxCtrlPoint3 s = pairs.Source(pair), t = pairs.Target(pair);
    const KxPoint moved = m_transformation.TransPoint(s.x, s.y);
    // With 3 coordinate decimals the residuals show 2, so 0.026 appears as 0.03; with 0 decimals
    // the lower bound keeps the count from turning negative.
    const int decimals = std::max(KxCoreServices::Get().GetDecimals(0) - 1, 0);
    QString row = m_pTarget->GetName(pairs.TargetIndex(pair)).trimmed() + u'|' +
                  QString::number(t.x - moved.x, 'f', decimals) + u'|' + QString::number(t.y - moved.y, 'f', decimals) +
                  u'|' + KxCtrlWeight::Format(m_weights[std::size_t(pair)]);
    if (m_bCompensate && std::size_t(pair) < m_factors.size())
        row += u'|' + KxCtrlWeight::Format(KxCtrlActive(m_weights[std::size_t(pair)]) ? m_factors[std::size_t(pair)] : 0.0);
    return row;
}

void KxTransDialog::ShowPlaneRms()
{
    SetDlgItemText(kRmsEast, KxStdFile::FormatDist(m_record.residuals[0], 1, u'.', 0));
    SetDlgItemText(kRmsNorth, KxStdFile::FormatDist(m_record.residuals[1], 1, u'.', 0));
}

void KxTransDialog::OnShowReport()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->ShowListReport();
}

// Inverts a copy, so the fit itself is untouched, and measures the residual in the source system,
// where the preview is drawn. With size 1 a residual of 0.02 m becomes an arrow of 20 m on the
// ground.
void KxTransDialog::DrawResidualArrows(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                       std::uint32_t colour, double size)
{
    KxTransformation inverse;
    inverse.SetTrans(m_transformation);
    if (!m_bComputed || !inverse.Invert()) return;
    const KxCtrlPairs pairs = Pairs();
    for (std::int64_t i = 0; i < pairs.Count(); ++i) {
        if (!KxCtrlActive(m_weights[std::size_t(i)])) continue;
        const KxCtrlPoint3 s = pairs.Source(i), t = pairs.Target(i);
        const KxPoint back = CarriedBack(inverse, t);
        const double k = 1000.0 * size;
        DrawArrow(dc, GetDrawPoint(s.x, s.y, pixelX, orgX, pixelY, orgY),
                  GetDrawPoint(s.x + (back.x - s.x) * k, s.y + (back.y - s.y) * k, pixelX, orgX, pixelY, orgY),
                  TransDialogColour(colour));
    }
}

// Expects a transformation the caller has already inverted. Only the spatial task needs the
// target's height, because there the plan position depends on it.
KxPoint KxTransDialog::CarriedBack(const KxTransformation& inverse, const KxCtrlPoint3& target) const
{
    if (m_kind != KxCtrlKind::Spatial) return inverse.TransPoint(target.x, target.y);
    double p[3] = {target.x, target.y, target.z};
    inverse.TransPoint(target.x, target.y, target.z, p, 7);
    return {p[0], p[1]};
}

// Works in the target system, where the grid is straight, and carries each line end back, so the
// crosses appear turned and scaled in the project's view.
void KxTransDialog::DrawGrid(kxw::DC* dc, const KxTransformation& grid, double pixelX, double orgX, double pixelY,
                             double orgY)
{
    const KxRect extent = ProjectExtent();
    KxTransformation back;
    back.SetTrans(grid);
    // The test on pixelX guards the division for the arm length and, written this way round, also
    // rejects NaN.
    if (extent.IsRectEmpty() || !back.Invert() || !(pixelX > 0)) return;
    KxRect box;
    // A rotated rectangle reaches beyond its transformed diagonal, so all four corners are needed
    // to enclose the extent.
    for (const KxPoint corner : {KxPoint(extent.left, extent.bottom), KxPoint(extent.right, extent.bottom),
                                 KxPoint(extent.left, extent.top), KxPoint(extent.right, extent.top)}) {
        const KxPoint p = grid.TransPoint(corner.x, corner.y);
        box.AddPoint(p.x, p.y, 1);
    }
    const double longer = std::max(box.Width(), box.Height());
    // The spacing grows by 5 until at most 20 fit: a longer side of 1000 m passes 15.625 m (64
    // spacings) and stops at 78.125 m (12.8 spacings).
    double spacing = 0.001;
    while (longer / spacing > 20) spacing *= 5;
    const double arm = 10.0 / pixelX;
    // Nodes lie on whole multiples of the spacing. With 78.125 a left edge of 400 starts at
    // 390.625 but one of 430 at 468.75, since rounding goes to the nearest node; the far ends get
    // one extra spacing.
    const double x0 = std::round(box.left / spacing) * spacing, y0 = std::round(box.bottom / spacing) * spacing;
    const double x1 = box.right + spacing, y1 = box.top + spacing;
    const auto line = [&](double ax, double ay, double bx, double by) {
        dc->MoveTo(GetDrawPoint(back.TransPoint(ax, ay), pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(back.TransPoint(bx, by), pixelX, orgX, pixelY, orgY));
    };
    for (double x = x0; x <= x1; x += spacing) {
        for (double y = y0; y <= y1; y += spacing) {
            line(x - arm, y, x + arm, y);
            line(x, y - arm, x, y + arm);
        }
    }
}

void KxTransDialog::DrawArrow(kxw::DC* dc, const QPoint& from, const QPoint& to, const QColor& colour) const
{
    dc->MoveTo(from);
    dc->LineTo(to);
    const double dx = to.x() - from.x(), dy = to.y() - from.y(), length = std::hypot(dx, dy);
    // Short arrows stay plain lines. The exit also keeps a length of 0 away from the divisions
    // below.
    if (length < 32.0) return;
    // The head: 5n back along the arrow and n to either side of it.
    const double n = std::clamp(length / 20.0, 2.0, 8.0), ux = dx / length, uy = dy / length;
    const QPointF tip(to), back = tip - QPointF(ux, uy) * 5.0 * n, side = QPointF(-uy, ux) * n;
    dc->FillPolygon(QPolygonF({tip, back + side, back, back - side}).toPolygon(), colour);
}

// The counterpart of MakeStale for the buttons. It does not set m_bComputed: StartWith and
// Recomputed do so before ShowResult, so the redraw here already sees a valid fit.
void KxTransDialog::ShowFitted()
{
    const bool plane = m_kind == KxCtrlKind::Plane || m_kind == KxCtrlKind::Affine;
    // A modal review keeps the report button disabled even though its fit is valid.
    if (kxw::Wnd* report = plane ? GetDlgItem(kShowReport) : nullptr) report->EnableWindow(!m_bModal);
    if (kxw::Wnd* compute = GetDlgItem(kCompute)) compute->EnableWindow(false);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(true);
    if (kxw::Wnd* save = GetDlgItem(kSave)) save->EnableWindow(true);
    GotoCtrl(IDOK, 0, 0, 0);
    InitDraw(0);
}

void KxTransDialog::StartWith(int fitted)
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(0);
    // Has to be set before the calls below, since Compensate drops the corrections when there is
    // no valid fit.
    m_bComputed = fitted != 0;
    if (m_bComputed) {
        ShowResult();
        WriteFitReport();
        Compensate();
    } else {
        MakeStale();
    }
    InitDraw(0);
}

// A failed fit shows a message and leaves m_bComputed as it was, so after an edit the result stays
// stale and OK stays shut.
void KxTransDialog::Recomputed(int fitted)
{
    if (!fitted) {
        m_pFeedback->Ask(kxctrltexts::Module(), 0, 1095, 0, kxctrltexts::TooFewPoints());
        return;
    }
    m_bComputed = true;
    ShowResult();
    WriteFitReport();
    Compensate();
}

void KxTransDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                         double size)
{
    if (!dc || Pairs().Count() == 0) return;
    // Must come before the escapement is changed, because it records the old one for EndDraw. A
    // gon is 0.9 degrees, so a rotation of 100 gon becomes an escapement of 900.
    const DrawState state = BeginDraw(dc, colour, size);
    // Over the grid the names turn with the fit's rotation (gon to tenths of a degree).
    if (m_bGrid) dc->SetTextEscapement(int(std::lround(m_transformation.GetAngle(2) * 9.0)));
    if (m_bGrid && m_bComputed) DrawGrid(dc, m_transformation, pixelX, orgX, pixelY, orgY);
    // The order of drawing is the order of layers: the grid lies lowest, then arrows and
    // corrections, with the markers and names on top.
    DrawResidualArrows(dc, pixelX, orgX, pixelY, orgY, colour, size);
    DrawCorrections(dc, pixelX, orgX, pixelY, orgY, size);
    DrawCtrlPoints(dc, pixelX, orgX, pixelY, orgY, colour);
    EndDraw(dc, state);
}

void KxTransDialog::OnOK()
{
    if (!AcceptPlaneResult()) return;
    if (m_bModal) EndReview();
    else ApplyToProject();
}

// A stale result is refused with a beep only while two or more pairs are active, when computing
// again can help. With fewer, a message gives the reason: here for a review, and from AcceptResult
// for a task on the project.
bool KxTransDialog::AcceptPlaneResult()
{
    if (!m_bComputed && KxCtrlActiveCount(m_weights) >= 2) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return false;
    }
    // A review asks nothing about the project: the caller applies the fit.
    if (m_bModal && KxCtrlActiveCount(m_weights) < 2) {
        m_pFeedback->Ask(kxctrltexts::Module(), 0, 1085, 0, kxctrltexts::TooFewPoints());
        return false;
    }
    if (m_bModal) return true;
    // Without a result here there are fewer than two active pairs: the check refuses with its message.
    return GetProject() && KxCtrlTaskChecks::AcceptResult(Pairs(), m_weights, ProjectExtent(), 2, true, *m_pFeedback);
}

// The pairs and weights are passed in because a task may weigh heights apart from the plan; the
// shorter of the two bounds the loop.
void KxTransDialog::DrawHeightBars(kxw::DC* dc, const KxCtrlPairs& pairs, const std::vector<double>& weights,
                                   double pixelX, double orgX, double pixelY, double orgY, double size)
{
    const double threshold = KxCoreServices::Get().GetTolerance(4, 0);
    for (std::int64_t i = 0; m_bComputed && i < pairs.Count() && i < std::int64_t(weights.size()); ++i) {
        if (!KxCtrlActive(weights[std::size_t(i)])) continue;
        const KxCtrlPoint3 s = pairs.Source(i);
        const double dh = pairs.Target(i).z - m_transformation.TransHeight(s.z);
        if (std::abs(dh) <= threshold) continue;
        const QPoint from = GetDrawPoint(s.x, s.y, pixelX, orgX, pixelY, orgY);
        // Dividing by pixelY takes the view's scale out again, so the bar keeps its length on
        // screen at any zoom: dh = 0.02 with size 1 gives about 20 pixels.
        const QPoint to = GetDrawPoint(s.x, s.y + 1000.0 * size * dh / pixelY, pixelX, orgX, pixelY, orgY);
        kxw::Trace(QStringLiteral("TransDlg.Draw(1D): Size=%.3f dh=%d"), size, to.y() - from.y());
        dc->MoveTo(from);
        dc->LineTo(to);
    }
}

KxCtrlTaskPairs KxTransDialog::NominalTask() const
{
    KxCtrlTaskPairs task;
    task.kind = m_kind;
    task.pairs = Pairs();
    task.weights = &m_weights;
    return task;
}

// The prompts make column 2 the editable weight, the column number OnListCheck and OnListEdited
// pass for this list.
void KxTransDialog::CreateHeightList(unsigned id)
{
    m_pHeightList = MakeList(id, QStringLiteral("Punktname    |Höhenklaffe      |Gewicht  "),
                             QStringLiteral("||Gewicht?"), 1.0);
}

// Any handle other than the height list's counts as the pair list; CatchPoint relies on this when
// it passes 0. A message marked rangeEnd changes no weight and does not call WeightsChanged.
kxw::LRESULT KxTransDialog::OnListCheck(kxw::ListCheck check, kxw::LPARAM list)
{
    const bool heights = m_pHeightList && m_pHeightList->GetSafeHwnd().toLParam() == list;
    if (heights) SwitchRow(*m_pHeightList, m_heightWeights, 2, check);
    else if (m_pList) SwitchRow(*m_pList, m_weights, m_nWeightColumn, check);
    if (!check.rangeEnd) WeightsChanged(heights);
    return 0;
}

// The row is turned into its pair by the key, and both are range-checked, before the weight, the
// cell and the state of the fit change together.
void KxTransDialog::SwitchRow(KxListCtrl& list, std::vector<double>& weights, int column, const kxw::ListCheck& check)
{
    if (check.rangeEnd || check.row < 0 || check.row >= list.GetItemCount()) return;
    const std::uint64_t pair = list.GetKey(check.row);
    if (pair >= weights.size()) return;
    weights[pair] = KxCtrlWeight::Switched(weights[pair], check.state != 0);
    list.SetItemText(check.row, column, KxCtrlWeight::Format(weights[pair]));
    MakeStale();
}

kxw::LRESULT KxTransDialog::OnListEdited(kxw::ListChange change, kxw::LPARAM list)
{
    if (change.code != kxw::ListChange::Changed) return 0;
    const bool heights = m_pHeightList && m_pHeightList->GetSafeHwnd().toLParam() == list;
    if (heights) TakeTypedWeights(*m_pHeightList, m_heightWeights, 2);
    else if (m_pList) TakeTypedWeights(*m_pList, m_weights, m_nWeightColumn);
    WeightsChanged(heights);
    return 0;
}

// Only selected rows are looked at, and a cell without a valid weight leaves the old value. The
// fit goes stale even when no weight differs, since typed factors also pass through here and need
// a new computation.
void KxTransDialog::TakeTypedWeights(KxListCtrl& list, std::vector<double>& weights, int column)
{
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const std::uint64_t pair = list.GetKey(row);
        if (!list.IsSelected(row) || pair >= weights.size()) continue;
        const QString text = list.GetItemText(row, column);
        if (!KxCtrlWeight::IsWeightText(text)) continue;
        const double weight = GetDouble(text);
        // Differences up to 1e-6 count as unchanged, so such a row keeps its stored weight, text
        // and check mark.
        if (std::abs(weight - weights[pair]) <= 1e-6) continue;
        weights[pair] = weight;
        list.SetItemText(row, column, KxCtrlWeight::Format(weight));
        // The box has to follow the typed number: typing 0 clears it, because the pair is then no
        // longer active.
        list.SetCheck(row, KxCtrlActive(weight));
    }
    if (&list == m_pList.get() && m_bCompensate) TakeTypedFactors();
    MakeStale();
}

// Needs the pair list to exist, which the caller ensures. The factor column is the one
// OnCompensate adds right after the weight.
void KxTransDialog::TakeTypedFactors()
{
    m_factors.resize(m_weights.size(), 1.0);
    const int column = m_nWeightColumn + 1;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const std::uint64_t pair = m_pList->GetKey(row);
        if (!m_pList->IsSelected(row) || pair >= m_factors.size()) continue;
        const QString text = m_pList->GetItemText(row, column);
        // PlaneRow leaves this cell empty for an inactive pair; skipping it keeps the stored
        // factor from being overwritten with nothing.
        if (!KxCtrlWeight::IsWeightText(text) || text.trimmed().isEmpty()) continue;
        const double factor = GetDouble(text);
        if (std::abs(factor - m_factors[pair]) <= 1e-6) continue;
        m_factors[pair] = factor;
        m_pList->SetItemText(row, column, KxCtrlWeight::Format(factor));
    }
}

kxw::LRESULT KxTransDialog::OnListClick(kxw::ListClick click, kxw::LPARAM list)
{
    const bool heights = m_pHeightList && m_pHeightList->GetSafeHwnd().toLParam() == list;
    KxListCtrl* from = heights ? m_pHeightList.get() : m_pList.get();
    if (click.kind != kxw::ListClick::Left || !from || click.row < 0 || click.row >= from->GetItemCount()) return 0;
    // The pairs are those of the clicked list, as a derived task may show other pairs in its
    // height list.
    const KxCtrlPairs pairs = ListPairs(heights);
    const std::uint64_t pair = from->GetKey(click.row);
    if (pair >= std::uint64_t(pairs.Count())) return 0;
    // CatchPoint returns at once while this is set. Otherwise going to the point could come back
    // as a click on it and, with Ctrl held, switch the pair.
    m_bInSelection = true;
    GotoPoint(pairs.SourceIndex(std::int64_t(pair)));
    m_bInSelection = false;
    return 0;
}

bool KxTransDialog::GetParams(double params[8]) const
{
    if (m_nResultState != 1) return false;
    m_transformation.GetParams(params, 8);
    return true;
}

// Either plan bit copies the whole set of plan parameters: masks 1, 2 and 3 do the same, 4 takes
// only the heights and 7 takes both.
bool KxTransDialog::TakeParams(KxTransformation& into, unsigned mask) const
{
    if (m_nResultState != 1) return false;
    double params[8] = {};
    m_transformation.GetParams(params, 8);
    if (mask & 3u) into.SetHzParams(params);
    if (mask & 4u) into.SetVtParams(params);
    return true;
}

// The cells are built before the vector is cleared, so a second call returns an empty result. East
// and north are handed over independently, and DrawCorrections draws nothing once either is gone.
std::vector<double> KxTransDialog::DetachEastCorrections()
{
    std::vector<double> cells = m_corrections.east.empty() ? std::vector<double>() : m_corrections.Slots(false);
    m_corrections.east.clear();
    return cells;
}

std::vector<double> KxTransDialog::DetachNorthCorrections()
{
    std::vector<double> cells = m_corrections.north.empty() ? std::vector<double>() : m_corrections.Slots(true);
    m_corrections.north.clear();
    return cells;
}

int KxTransDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!m_pList || !project || m_bInSelection) return 1;
    const QString name = project->GetPointName(index, 0);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        // The names are compared because the list may be sorted; the first row with the same name
        // is taken and the search ends there.
        if (m_pList->GetItemText(row, 0).trimmed() != name) continue;
        if (kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL)) {
            const int state = m_pList->GetCheck(row) ? 0 : 1;
            m_pList->SetCheck(row, state);
            // Called directly so that weight, cell and fit follow the new check mark; the 0 as
            // list handle selects the pair list.
            OnListCheck(kxw::ListCheck{row, state, 1, false}, 0);
        }
        m_pList->SetCurSel(row);
        break;
    }
    return 1;
}

// Runs over rows rather than pairs because check mark, selection and name are read from the list.
// It does not ask for a valid fit, so markers remain visible while the result is stale.
void KxTransDialog::DrawCtrlPoints(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                   std::uint32_t colour)
{
    if (!m_pList) return;
    KxTransformation inverse;
    inverse.SetTrans(m_transformation);
    const bool atSource = m_kind == KxCtrlKind::Height;
    // The height task draws at the source points and needs no inverse; the others draw no markers
    // when the fit can't be inverted.
    if (!atSource && !inverse.Invert()) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const int r = m_nMarkRadius;
    const KxCtrlPairs pairs = Pairs();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const std::uint64_t pair = m_pList->GetKey(row);
        if (pair >= m_weights.size()) continue;
        const bool checked = m_pList->GetCheck(row) != 0;
        std::uint32_t rowColour = colour;
        // The selection takes precedence over the check mark: a selected row gets the active
        // colour whether its pair is in use or not.
        if (layers && m_pList->IsSelected(row)) rowColour = layers->GetActiveColor(colour);
        else if (layers && checked) rowColour = layers->GetSelColor();
        const KxCtrlPoint3 s = pairs.Source(std::int64_t(pair)), t = pairs.Target(std::int64_t(pair));
        const KxPoint position = atSource ? KxPoint(s.x, s.y) : CarriedBack(inverse, t);
        const QPoint at = GetDrawPoint(position, pixelX, orgX, pixelY, orgY);
        const QColor c = TransDialogColour(rowColour);
        if (checked) {
            const QPen previousPen = dc->SelectPen(QPen(c));
            const QBrush previousBrush = dc->SelectBrush(QBrush(c));
            dc->Ellipse(QRect(at - QPoint(r, r), at + QPoint(r, r)));
            dc->SelectBrush(previousBrush);
            dc->SelectPen(previousPen);
        } else {
            dc->MoveTo(at - QPoint(r, 0));
            dc->LineTo(at + QPoint(r, 0));
            dc->MoveTo(at - QPoint(0, r));
            dc->LineTo(at + QPoint(0, r));
        }
        dc->SetTextColor(c);
        dc->ExtTextOut(at.x() + r, at.y() - r, 0, QRect(), m_pList->GetItemText(row, 0));
    }
}

// Holds pointers to the weights, the fit and its record, not copies, so it must be used while the
// dialog lives and shows the values of that moment.
KxCtrlReportInput KxTransDialog::ReportInput() const
{
    KxCtrlReportInput input;
    input.sourceName = GetProject() ? GetProject()->GetName(0) : QString();
    input.targetName = m_targetName;
    input.pairs = Pairs();
    input.weights = &m_weights;
    input.transformation = &m_transformation;
    input.record = &m_record;
    return input;
}

KxTransDialog::DrawState KxTransDialog::BeginDraw(kxw::DC* dc, std::uint32_t colour, double size)
{
    QFont font(QStringLiteral("Arial"));
    // The height is cut to whole pixels: size 1 gives 9, size 2 gives 19, and a very small size
    // still gives 1.
    font.setPixelSize(std::max(1, int(9.5 * size)));
    DrawState state;
    state.font = dc->SelectFont(font);
    state.text = dc->SetTextColor(TransDialogColour(colour));
    state.escapement = dc->GetTextEscapement();
    return state;
}

void KxTransDialog::EndDraw(kxw::DC* dc, const DrawState& state)
{
    dc->SetTextColor(state.text);
    dc->SelectFont(state.font);
    dc->SetTextEscapement(state.escapement);
    m_bHotPlace = 0;
}

KxRect KxTransDialog::ProjectExtent() const
{
    KxRect extent;
    KxProject* project = GetProject();
    if (!project) return extent;
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
        if ((project->GetPointValidity(i) & 3u) == 3u) {
            const KxPoint3D p = project->GetPoint3D(i);
            extent.AddPoint(p.x, p.y, 1);
        }
    return extent;
}

// Changes the project first and ends the dialog only on success. On a refusal the fit and
// corrections stay as they are and the dialog remains open.
void KxTransDialog::ApplyToProject()
{
    KxProject* project = GetProject();
    if (!project) return;
    double params[12] = {};
    const bool spatial = m_transformation.IsType3D() != 0;
    m_transformation.GetParams(params, spatial ? 12 : 8);
    // Remembered now because m_corrections is emptied further down, while the choice about the
    // offer still depends on it.
    const bool corrected = !m_corrections.Empty();
    // The transformation and the corrections of the compensation are one undo step.
    if (corrected && !project->StartUndoGroup(0, 0)) return;
    const int done = spatial ? project->TransformTaskPointsSpatial(params, *m_pFeedback)
                             : project->TransformTaskPoints(params, *m_pFeedback);
    // The corrections follow only a successful transformation, since they are offsets in the
    // target system.
    if (done && corrected) project->CorrectTaskPoints(m_corrections.east, m_corrections.north, *m_pFeedback);
    // Also reached when the transformation failed, so the undo group that was opened is closed in
    // either case.
    if (corrected) project->CloseUndoGroup();
    if (!done) return;
    // The project has the corrections now; nobody takes them again.
    m_corrections = KxCtrlCorrections();
    m_nResultState = 1;
    // The 1 commits the temporary lists. It must come before the dialog is destroyed, as the
    // destructor closes them with 0 and so discards what is left.
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(1);
    SaveLayout();
    // With the residuals distributed the control points have their nominal coordinates already.
    if (!corrected) OfferReplace();
    KxTaskDialog::OnOK();
}

void KxTransDialog::OfferReplace()
{
    kxw::Wnd* parent = GetParent();
    // There is no offer unless a message number was set and a parent exists to receive it.
    if (!m_nReplaceMessage || !parent) return;
    const std::vector<std::int64_t> block = KxCtrlTaskChecks::OfferNominalCoordinates(NominalTask(), *m_pFeedback);
    if (block.empty()) return;
    auto indices = std::make_unique<KxIntArray>();
    for (const std::int64_t value : block)
        indices->Add(value);
    // Posting returns before the parent handles the message, so the array must live on the heap.
    // Ownership passes on only if the post succeeded; otherwise the unique_ptr frees it here. The
    // target store must still exist when the message arrives.
    if (parent->PostMessage(m_nReplaceMessage, kxw::WPARAM(indices.get()), kxw::LPARAM(m_pTarget)))
        indices.release();
}
