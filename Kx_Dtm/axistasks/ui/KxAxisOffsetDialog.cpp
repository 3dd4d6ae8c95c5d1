/*
 * Drops points perpendicularly onto an alignment through KxAxisOffsetRun and keeps the dialog's
 * controls in step with the validity of the last result. Input changes end in UpdateControls,
 * which reads the fields, withdraws the result and offers "Berechnen" again; OnOK then checks the
 * input, runs the computation and opens the result buttons. m_stationFrom and m_stationTo hold the
 * range in the reference alignment's stations, while the texts may show those of the stationing
 * alignment; ShowRange and ReadRange convert between the two. Clicks in the view fill the range
 * field that last had the focus, and Draw shows the search window from the current fields.
 */
#include "axistasks/ui/KxAxisOffsetDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "axis/ui/KxStationsDialog.h"
#include "axistasks/ui/KxAddPointsDialog.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <cmath>

namespace kxaxisoffsetdialog
{
const QString kSection = QStringLiteral("AxisOffsetDialog");
// CatchCoords compares the whole flags value with this, so a press combined with other flags is
// ignored.
constexpr unsigned kLeftPress = 1;
/// Not set: what GetRefStation and GetStationFromRefStation give without a station.
constexpr double kNotSet = 1e99;
/// The window of a clicked point: the reference's stations widened at both ends (m), and the offsets (m).
constexpr double kClickWidening = 1000.0;
constexpr double kClickOffset = 2000.0;
// A parallel of up to 0.1 mm, this value included, counts as the alignment itself and leaves the
// choice in kMode open.
constexpr double kSmallParallel = 1e-4;
// Draw leaves out a line that lies within 1 mm of the alignment or of another line it draws.
constexpr double kDrawnOffset = 0.001;
} // namespace kxaxisoffsetdialog

KXW_REGISTER_RESOURCES(KxAxisOffsetDialog)
{
    using D = KxAxisOffsetDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, u"Punkte auf Achse loten");
    d.font(u"Microsoft Sans Serif", 8).size(250, 268);
    d.group(-1, u"Punktauswahl").at(7, 4, 236, 26);
    // Group on the first button of each pair starts a new radio group. kAllPoints has to stay
    // first, because DDX_Radio is given its id and m_nPointChoice counts from it: 0 for all
    // points, 1 for the selected ones.
    d.radio(D::kAllPoints, u"&Alle Punkte", Group | TabStop).at(14, 15, 90, 10);
    d.radio(D::kSelectedPoints, u"Selektierte &Punkte").at(120, 15, 110, 10);
    d.end();
    d.label(-1, u"&Bezugsachse").at(7, 38, 70, 8).dropList(D::kAxisBox).at(80, 36, 90, 100);
    d.label(D::kAxisRange, QString()).at(174, 38, 70, 8);
    d.check(D::kStationSwitch, u"&Stationierung von").at(7, 54, 72, 10);
    d.dropList(D::kStationAxisBox).at(80, 52, 90, 100);
    d.label(D::kStationAxisRange, QString()).at(174, 54, 70, 8);
    d.radio(D::kFootMode, u"&Fußpunkt", Group | TabStop).at(80, 68, 60, 10);
    d.radio(D::kDirectMode, u"&Direkt").at(144, 68, 60, 10);
    d.label(-1, u"&Stationsbereich (von / bis)").at(7, 86, 100, 8);
    d.edit(D::kStationFrom).at(110, 84, 64, 12).edit(D::kStationTo).at(179, 84, 64, 12);
    d.label(-1, u"Abstand (&links / rechts)").at(7, 102, 100, 8);
    d.edit(D::kLeft).at(110, 100, 64, 12).edit(D::kRight).at(179, 100, 64, 12);
    d.label(-1, u"Lote auf &Parallele (m)").at(7, 118, 100, 8).edit(D::kParallel).at(110, 116, 64, 12);
    d.check(D::kReduce, u"&Reduktion/Korrektion").at(7, 134, 100, 10);
    d.button(D::kDatum, u"&Definition...").at(110, 132, 64, 14);
    d.check(D::kPreview, u"&Vorschau zeigen").at(7, 150, 100, 10);
    d.label(-1, u"Sortierung").at(7, 166, 70, 8).dropList(D::kSort).at(110, 164, 80, 60);
    d.check(D::kWriteAttributes, u"Ergebnisse").at(7, 184, 70, 10);
    d.button(D::kAttributes, u"In &Attribute...").at(110, 182, 80, 14);
    d.dropList(D::kMode).at(110, 202, 80, 60);
    d.defButton(IDOK, u"&Berechnen").at(7, 230, 56, 14);
    d.button(D::kResult, u"&Ergebnis...").at(67, 230, 56, 14);
    d.button(D::kSave, u"&Speichern...").at(127, 230, 56, 14);
    d.button(D::kFootPoints, u"&Fußpunkte...").at(187, 230, 56, 14);
    d.button(IDCANCEL, u"&Schließen").at(187, 248, 56, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// EN_CHANGE also arrives when the dialog writes a field itself, which is why the handlers ask
// IsReady first. The four range edits have a focus handler each, since the handlers take no
// control id and have to note which field a later click in the view should fill.
KXW_MAP(KxAxisOffsetDialog, KxAxisDialog)
    .onTimer(&KxAxisOffsetDialog::OnTimer)
    .onControl(kxm::EN_CHANGE, KxAxisOffsetDialog::kStationFrom, &KxAxisOffsetDialog::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxAxisOffsetDialog::kStationTo, &KxAxisOffsetDialog::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxAxisOffsetDialog::kLeft, &KxAxisOffsetDialog::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxAxisOffsetDialog::kRight, &KxAxisOffsetDialog::OnInputChanged)
    .onControl(kxm::EN_SETFOCUS, KxAxisOffsetDialog::kStationFrom, &KxAxisOffsetDialog::OnFromFocus)
    .onControl(kxm::EN_SETFOCUS, KxAxisOffsetDialog::kStationTo, &KxAxisOffsetDialog::OnToFocus)
    .onControl(kxm::EN_SETFOCUS, KxAxisOffsetDialog::kLeft, &KxAxisOffsetDialog::OnLeftFocus)
    .onControl(kxm::EN_SETFOCUS, KxAxisOffsetDialog::kRight, &KxAxisOffsetDialog::OnRightFocus)
    .onControl(kxm::BN_CLICKED, KxAxisOffsetDialog::kAllPoints, &KxAxisOffsetDialog::OnInputChanged)
    .onControl(kxm::BN_CLICKED, KxAxisOffsetDialog::kSelectedPoints, &KxAxisOffsetDialog::OnInputChanged)
    .onControl(kxm::CBN_SELENDOK, KxAxisOffsetDialog::kMode, &KxAxisOffsetDialog::OnInputChanged)
    .onControl(kxm::CBN_SELENDOK, KxAxisOffsetDialog::kSort, &KxAxisOffsetDialog::OnInputChanged)
    .onControl(kxm::EN_CHANGE, KxAxisOffsetDialog::kParallel, &KxAxisOffsetDialog::OnParallelChanged)
    .onControl(kxm::BN_CLICKED, KxAxisOffsetDialog::kResult, &KxAxisOffsetDialog::OnShowResult)
    .onControl(kxm::BN_CLICKED, KxAxisOffsetDialog::kSave, &KxAxisOffsetDialog::OnSaveStations)
    .onControl(kxm::BN_CLICKED, KxAxisOffsetDialog::kFootPoints, &KxAxisOffsetDialog::OnFootPoints)
    .onControl(kxm::BN_CLICKED, KxAxisOffsetDialog::kPreview, &KxAxisOffsetDialog::OnPreview);

KxAxisOffsetDialog::KxAxisOffsetDialog(KxCoorBase* project, KxAxesFacade* axes, KxAxis* axis, kxw::Wnd* parent)
    : KxAxisDialog(kTemplateId, project, axes, axis, parent)
{
    m_nWanted = kWantPoint | kWantAxis;
    // The attribute vector is built before Create, because OnInitDialog applies the stored
    // attribute text to it.
    KxObjectTypes::BuildAttributeVector(KxAxisOffsetRun::Text(KxAxisOffsetRun::kAttributesText), m_attributes);
    if (KxProject* project = GetProject()) {
        m_pDatum = project->GetDatum();
        // Remembers whether a group was really opened, so CloseUndoGroup closes only a group that
        // this dialog started.
        m_bGroupOpen = project->StartUndoGroup(0, 0) != 0;
    }
    Create(kTemplateId, parent);
}

KxAxisOffsetDialog::~KxAxisOffsetDialog()
{
    KillTimer(kTimer);
    // m_bListWritten is still set only if no input change has followed the last computation that
    // wrote a list; UpdateControls clears it.
    if (KxReports* reports = Reports()) reports->CloseAllTmpLists(m_bListWritten ? 1 : 0);
    // Covers a window that ends without OnCancel. After OnCancel this call does nothing, because
    // the flag is already cleared.
    CloseUndoGroup();
}

KxReports* KxAxisOffsetDialog::Reports() const
{
    return m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
}

void KxAxisOffsetDialog::CloseUndoGroup()
{
    if (!m_bGroupOpen) return;
    // Cleared before the project is called, so the group is closed once even though both OnCancel
    // and the destructor come here.
    m_bGroupOpen = false;
    if (KxProject* project = GetProject()) project->CloseUndoGroup();
}

// Stations and offsets are exchanged as text and become numbers only in ReadRange and Number. Code
// that needs current values therefore calls UpdateData(true) first and ReadRange after it.
void KxAxisOffsetDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxAxisDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kAllPoints, m_nPointChoice);
    kxw::DDX_Text(dx, kStationFrom, m_fromText);
    kxw::DDX_Text(dx, kStationTo, m_toText);
    kxw::DDX_Text(dx, kLeft, m_left);
    kxw::DDX_Text(dx, kRight, m_right);
    kxw::DDX_Text(dx, kParallel, m_parallel);
    kxw::DDX_CBIndex(dx, kSort, m_nSort);
    kxw::DDX_CBIndex(dx, kMode, m_nMode);
    kxw::DDX_Check(dx, kPreview, m_bPreview);
}

// ---- Set-up -----------------------------------------------------------------------------------------------------

bool KxAxisOffsetDialog::OnInitDialog()
{
    using namespace kxaxisoffsetdialog;
    // The preview is not among the settings and starts switched off each time.
    m_bPreview = 0;
    LoadINI(QStringLiteral("REFAXIS"), &m_bStationAxis);
    LoadINI(QStringLiteral("REFAXISNAME"), &m_stationAxisName);
    LoadINI(QStringLiteral("REFMODE"), &m_nStationMode);
    LoadINI(QStringLiteral("LEFT"), &m_left);
    LoadINI(QStringLiteral("RIGHT"), &m_right);
    LoadINI(QStringLiteral("3D"), &m_nMode);
    LoadINI(QStringLiteral("SORT"), &m_nSort);
    LoadINI(QStringLiteral("WRITEATT"), &m_bWriteAttributes);
    LoadINI(QStringLiteral("ATTRIBS"), &m_attributesText);
    LoadINI(2, kSection);
    // These three serve as indices with the values 0 and 1, so any other stored value, such as 5,
    // falls back to 0.
    if (m_nMode < 0 || m_nMode > 1) m_nMode = 0;
    if (m_nSort < 0 || m_nSort > 1) m_nSort = 0;
    if (m_nStationMode < 0 || m_nStationMode > 1) m_nStationMode = 0;
    const KxProject* project = GetProject();
    m_nLastSelected = project ? KxAxisOffsetRun::SelectedCount(*project) : 0;
    // A selection that exists at the start is taken as the wish to work on it. The count is also
    // what CheckSelection compares with later.
    m_nPointChoice = m_nLastSelected > 0 ? 1 : 0;
    KxObjectTypes::SetAttributeIndices(m_attributesText, m_attributes);
    KxTaskDialog::OnInitDialog();

    KxAxis* reference = nullptr;
    KxAxis* station = nullptr;
    FillAxisLists(m_stationAxisName, &reference, &station);
    for (const auto& [id, text] :
         {std::pair{int(kSort), KxAxisOffsetRun::kSortText}, std::pair{int(kMode), KxAxisOffsetRun::kModesText}}) {
        // The lists need their entries before WriteControls, since m_nSort and m_nMode are indices
        // into them.
        auto* box = GetDlgItemAs<kxw::ComboBox>(id);
        if (!box) continue;
        for (int part = 0; part < 2; ++part)
            box->AddString(KxAxisOffsetRun::Text(text, part));
    }
    WriteControls();
    // The reference alignment comes first: converting the range for a stationing alignment needs
    // m_pAxis.
    SetAxis(reference);
    SetStationAxis(station);
    EnableStationAxis();
    OnParallelChanged();
    InitDraw(0);
    OnWriteAttributes();
    m_pDatum = project ? project->GetDatum() : nullptr;
    // The reduction is switched on in advance only if the project can reduce and the preset asks
    // for it. Member and check box are set together, so a later read of the controls finds the
    // same state.
    if (project && project->CanReduceObs() && KxDatum::PresetReduction()) {
        m_bReduce = 1;
        CheckDlgButton(kReduce, 1);
    }
    UpdateControls();
    EnableCtrl(kSelectedPoints, m_nLastSelected > 0);
    SetTimer(kTimer, 100);
    return true;
}

// ---- Stations and the range texts --------------------------------------------------------------------------------

const KxAxis* KxAxisOffsetDialog::ShownStationAxis() const
{
    return m_bStationAxis ? m_pStationAxis : nullptr;
}

QString KxAxisOffsetDialog::RangeText(const KxAxis& axis) const
{
    double first = 0.0, last = 0.0;
    if (!axis.GetMinMaxStation(&first, &last, 1)) return QString();
    return QStringLiteral("(%1 ... %2)")
        .arg(KxAxisTexts::FormatStation(first, 0, 0), KxAxisTexts::FormatStation(last, 0, 0));
}

double KxAxisOffsetDialog::Number(const QString& text) const
{
    return GetDouble(text, 0, 0, 1);
}

// Converts each end on its own, and an end without a counterpart keeps the reference's station.
// With a range of 100 to 500, where 100 converts to 1100 and 500 gives 1e99, the texts show 1100
// and 500. Only the text members change, so the caller has to follow with WriteControls.
void KxAxisOffsetDialog::ShowRange()
{
    double from = m_stationFrom, to = m_stationTo;
    if (const KxAxis* station = ShownStationAxis(); station && m_pAxis) {
        const double a = m_pAxis->GetRefStation(station, from), b = m_pAxis->GetRefStation(station, to);
        if (a < kxaxisoffsetdialog::kNotSet) from = a;
        if (b < kxaxisoffsetdialog::kNotSet) to = b;
    }
    m_fromText = KxAxisTexts::FormatStation(from, 3, 0);
    m_toText = KxAxisTexts::FormatStation(to, 3, 0);
}

// The way back from ShowRange, working on the text members and not on the controls. An end that
// cannot be converted falls back to the matching end of the reference alignment: on one running
// from 0 to 800, typed ends that give 100 and 1e99 become 100 to 800. Without a shown stationing
// alignment the typed stations are taken as they are.
void KxAxisOffsetDialog::ReadRange()
{
    const double from = KxAxisTexts::ReadStation(m_fromText), to = KxAxisTexts::ReadStation(m_toText);
    const KxAxis* station = ShownStationAxis();
    if (!station || !m_pAxis) {
        m_stationFrom = from;
        m_stationTo = to;
        return;
    }
    double first = 0.0, last = 0.0;
    m_pAxis->GetMinMaxStation(&first, &last, 1);
    const double a = m_pAxis->GetStationFromRefStation(station, from);
    const double b = m_pAxis->GetStationFromRefStation(station, to);
    m_stationFrom = a < kxaxisoffsetdialog::kNotSet ? a : first;
    m_stationTo = b < kxaxisoffsetdialog::kNotSet ? b : last;
}

void KxAxisOffsetDialog::SetAxis(KxAxis* axis)
{
    KxAxisDialog::SetAxis(axis);
    if (!m_pAxis) return;
    // A new alignment starts with its full station range; the former range belonged to other
    // stations.
    m_pAxis->GetMinMaxStation(&m_stationFrom, &m_stationTo, 1);
    ShowRange();
    m_nMode = 0;
    // A parallel is allowed only if the tolerance exceeds ten times the largest inflection angle,
    // because a parallel tears open or overlaps at a bend. With a tolerance of 0.001, an angle of
    // 0.00002 passes (0.0002) and one of 0.0002 does not (0.002); the parallel is then set back to
    // 0.000 and its field disabled.
    const bool tolerant = KxCoreServices::Get().GetTolerance(0, 0) > 10.0 * m_pAxis->GetMaxInflectionAngle();
    if (!tolerant) m_parallel = QStringLiteral("0.000");
    WriteControls();
    SetDlgItemText(kAxisRange, RangeText(*m_pAxis));
    // The mode can be chosen only if the alignment has vertical elements, as mode 1 works in space
    // and needs heights.
    EnableCtrl(kMode, m_pAxis->GetVtElementCount() > 0);
    EnableCtrl(kParallel, tolerant);
}

void KxAxisOffsetDialog::SetStationAxis(KxAxis* axis)
{
    KxAxisDialog::SetStationAxis(axis);
    if (axis) {
        SetDlgItemText(kStationAxisRange, RangeText(*axis));
        double first = 0.0, last = 0.0;
        if (axis->GetMinMaxStation(&first, &last, 1)) {
            // The texts take the full range of the stationing alignment first, and ReadRange then
            // derives the member range from them.
            m_fromText = KxAxisTexts::FormatStation(first, 3, 0);
            m_toText = KxAxisTexts::FormatStation(last, 3, 0);
            ReadRange();
        }
    } else {
        ShowRange();
    }
    // Has to come before UpdateControls, which reads the fields back and would otherwise overwrite
    // the new texts with the old ones.
    WriteControls();
    UpdateControls();
}

void KxAxisOffsetDialog::EnableStationAxis()
{
    KxAxisDialog::EnableStationAxis();
    ShowRange();
    WriteControls();
}

std::int64_t KxAxisOffsetDialog::Candidates() const
{
    const KxProject* project = GetProject();
    if (!project) return 0;
    // An upper bound for the preview limit: points are counted without the validity test that
    // DrawPerpendiculars applies.
    return m_nPointChoice == 1 ? KxAxisOffsetRun::SelectedCount(*project) : project->GetPointCount();
}

void KxAxisOffsetDialog::UpdateControls()
{
    // Before the dialog is ready, reading the controls would overwrite loaded settings with the
    // contents of fields not yet filled.
    if (!IsReady()) return;
    UpdateData(true);
    if (ShownStationAxis()) {
        ReadRange();
    } else if (WasFocused(kAxisBox) && m_pAxis) {
        m_pAxis->GetMinMaxStation(&m_stationFrom, &m_stationTo, 1);
        ShowRange();
        WriteControls();
    } else {
        ReadRange();
    }
    KxAxisDialog::UpdateControls();
    EnableCtrl(IDOK, true);
    // The focus is dealt with before the result buttons are disabled, because a disabled button
    // holding it would leave the keyboard without a target.
    MoveFocus(IDOK, kResult, kSave, kFootPoints);
    for (const int id : {int(kResult), int(kSave), int(kFootPoints)})
        EnableCtrl(id, false);
    EnableCtrl(kPreview, true);
    // 1000 candidates still allow the preview, 1001 switch it off and lock the box. When the
    // number falls again the box is unlocked, but the preview stays off until it is clicked.
    if (Candidates() > kPreviewLimit) {
        m_bPreview = 0;
        CheckDlgButton(kPreview, 0);
        EnableCtrl(kPreview, false);
    }
    // The list no longer matches the inputs, so the destructor will close the temporary lists with
    // 0.
    m_bListWritten = 0;
    NotifyChanged(0, nullptr);
}

void KxAxisOffsetDialog::OnInputChanged()
{
    if (IsReady()) UpdateControls();
}

void KxAxisOffsetDialog::OnParallelChanged()
{
    if (!IsReady()) return;
    m_parallel = GetDlgItemText(kParallel);
    const double parallel = Number(m_parallel);
    // Mode 1 and a parallel exclude each other: 0.0001 still leaves the mode open, while 0.5 locks
    // the list and sets it back to its first entry.
    const bool small = std::fabs(parallel) <= kxaxisoffsetdialog::kSmallParallel;
    EnableCtrl(kMode, small && m_pAxis && m_pAxis->GetVtElementCount() > 0);
    if (!small && GetIndexOf(kMode) == 1) {
        m_nMode = 0;
        // The box is changed along with the member, because UpdateControls below reads m_nMode
        // back from it.
        if (auto* box = GetDlgItemAs<kxw::ComboBox>(kMode)) box->SetCurSel(0);
    }
    UpdateControls();
}

// ---- Computing ---------------------------------------------------------------------------------------------------

void KxAxisOffsetDialog::OnOK()
{
    // KxTaskDialog::OnOK is not called, so the window stays open for the result buttons and
    // further runs.
    if (!UpdateData(true)) return;
    ReadRange();
    KxProject* project = GetProject();
    KxAxis* axis = GetAxis();
    if (!project || !axis) return;
    // m_run took its feedback when the dialog was constructed, so the current one is handed over
    // before each run.
    m_run.SetFeedback(Feedback());
    KxAxisOffsetInput input;
    input.selectedOnly = m_nPointChoice;
    input.stationFrom = m_stationFrom;
    input.stationTo = m_stationTo;
    input.left = Number(m_left);
    input.right = Number(m_right);
    input.parallel = Number(m_parallel);
    input.spatial = m_nMode;
    input.stationSort = m_nSort;
    input.writeAttributes = m_bWriteAttributes;
    input.attributes = &m_attributes;
    input.reduce = m_bReduce;
    input.datum = m_bReduce ? m_pDatum : nullptr;
    input.stationAxis = GetStationAxis();
    input.stationMode = m_nStationMode;
    const KxAxisOffsetRun::Check check = m_run.CheckInput(*project, input);
    // On bad input the focus goes to the first field of the pair concerned, and the method returns
    // before a list is opened.
    if (check == KxAxisOffsetRun::kBadStations) MoveFocus(kStationFrom, 0, 0, 0);
    if (check == KxAxisOffsetRun::kBadOffsets) MoveFocus(kLeft, 0, 0, 0);
    if (check != KxAxisOffsetRun::kValid) return;
    KxReports* reports = Reports();
    if (!reports) return;
    reports->OpenTmpList(1, 1);
    m_bListWritten = m_run.Run(*axis, *project, input, *reports);
    const bool found = !m_run.Stations().IsEmpty();
    // Stays disabled until an input or the number of selected points changes, as the same inputs
    // need no second run.
    EnableCtrl(IDOK, false);
    // The result button depends on the list, the other two on stations found, so a run may enable
    // one without the others.
    EnableCtrl(kResult, m_bListWritten != 0);
    EnableCtrl(kSave, found);
    EnableCtrl(kFootPoints, found);
    if (m_bListWritten) MoveFocus(kResult, 0, 0, 0);
}

void KxAxisOffsetDialog::OnShowResult()
{
    if (KxReports* reports = Reports()) reports->ShowListReport();
    SetFocus();
}

void KxAxisOffsetDialog::OnSaveStations()
{
    if (m_run.Stations().IsEmpty()) return;
    KxStationsDialog::Save(&m_run.Stations(), m_stationFile, 4, nullptr);
}

void KxAxisOffsetDialog::OnFootPoints()
{
    KxProject* project = GetProject();
    KxAxis* axis = GetAxis();
    if (!project || !axis || m_run.Stations().IsEmpty()) return;
    UpdateData(true);
    // The foot points come from the last run, while the parallel, offsets and mode come from the
    // fields. They belong together because an input change disables this button. The dialog is
    // given addresses of the run's data, so m_run must not compute again while it is open.
    KxAddPointsDialog dialog(project, axis, &m_run.PointIndices(), &m_run.PointStations(*axis, *project),
                             Number(m_parallel), Number(m_left), Number(m_right), m_nMode, this,
                             m_bReduce ? m_pDatum : nullptr, GetStationAxis());
    dialog.SetFeedback(Feedback());
    if (dialog.DoModal() == IDOK) NotifyChanged(2, nullptr);
}

void KxAxisOffsetDialog::OnPreview()
{
    // Bypasses UpdateControls on purpose of keeping the result: the preview is no input of the
    // computation.
    m_bPreview = GetCheckOf(kPreview);
    NotifyChanged(0, nullptr);
}

void KxAxisOffsetDialog::OnTimer(unsigned id)
{
    if (id == kTimer) CheckSelection();
}

void KxAxisOffsetDialog::CheckSelection()
{
    const KxProject* project = GetProject();
    if (!project) return;
    const std::int64_t selected = KxAxisOffsetRun::SelectedCount(*project);
    const int choice = IsDlgButtonChecked(kSelectedPoints) ? 1 : 0;
    // The selection has vanished while it was chosen, so the choice moves to all points.
    // CheckDlgButton sends no click message, hence the member is set here as well.
    if (selected == 0 && choice == 1) {
        m_nPointChoice = 0;
        CheckDlgButton(kSelectedPoints, 0);
        CheckDlgButton(kAllPoints, 1);
    }
    EnableCtrl(kSelectedPoints, selected > 0);
    // A different number of selected points, say 7 after 5, makes a new computation possible
    // without any field being touched.
    if (selected != m_nLastSelected && choice == 1 && selected > 0) EnableCtrl(IDOK, true);
    m_nLastSelected = selected;
}

void KxAxisOffsetDialog::OnCancel()
{
    CloseUndoGroup();
    // The attribute text, the field values and the alignment name have to be in their members
    // before SaveINI, which is given none of them.
    KxObjectTypes::GetAttributeIndices(m_attributes, m_attributesText);
    UpdateData(true);
    const KxAxis* station = GetStationAxis();
    // With stationing switched off an empty name is stored, even if an alignment is still chosen
    // in the list.
    m_stationAxisName = m_bStationAxis && station ? station->GetName() : QString();
    SaveINI(1);
    KxTaskDialog::OnCancel();
}

// ---- Clicks and the preview ---------------------------------------------------------------------------------------

bool KxAxisOffsetDialog::IsFocusTracked(int id) const
{
    // Relies on the ids from kStationFrom to kRight (16767 to 16770) being consecutive and
    // belonging to the four range edits alone.
    return KxAxisDialog::IsFocusTracked(id) || (id >= kStationFrom && id <= kRight);
}

bool KxAxisOffsetDialog::IsRangeFocused() const
{
    for (const int id : {int(kStationFrom), int(kStationTo), int(kLeft), int(kRight)})
        if (WasFocused(id)) return true;
    return false;
}

int KxAxisOffsetDialog::CatchPoint(std::int64_t index)
{
    const KxProject* project = GetProject();
    if (index < 0 || !m_pAxis || !project || index >= project->GetPointCount()) return 0;
    // The point counts as caught even if no range field had the focus; it then changes nothing.
    if (!IsRangeFocused()) return 1;
    const KxPoint3D p = project->GetPoint3D(index);
    CatchPosition(p.x, p.y);
    return 1;
}

// Callers make sure that m_pAxis is set and that a range field had the focus last.
void KxAxisOffsetDialog::CatchPosition(double x, double y)
{
    using namespace kxaxisoffsetdialog;
    double first = 0.0, last = 0.0, result[2] = {};
    m_pAxis->GetMinMaxStation(&first, &last, 1);
    // The wide window lets a click beyond the ends still give a station: an alignment from 0 to
    // 500 is searched from -1000 to 1500. Zero means no foot was found, and the field keeps its
    // text.
    if (m_pAxis->GetStation(x, y, first - kClickWidening, last + kClickWidening, -kClickOffset, kClickOffset, result,
                            nullptr) == 0)
        return;
    double station = result[1];
    const bool stationEdit = WasFocused(kStationFrom) || WasFocused(kStationTo);
    if (const KxAxis* other = ShownStationAxis(); other && stationEdit) {
        const double converted = m_pAxis->GetRefStation(other, station);
        if (converted < kNotSet) station = converted;
    }
    // kRight needs no test of its own, as one of the four fields is known to have had the focus.
    const int edit = WasFocused(kStationFrom) ? kStationFrom
                     : WasFocused(kStationTo) ? kStationTo
                     : WasFocused(kLeft)      ? kLeft
                                              : kRight;
    const QString text = stationEdit ? KxAxisTexts::FormatStation(station, 3, 0) : FormatDouble(result[0], 3);
    const int initialised = KxDialog::m_nInitialised;
    // Writing the field raises EN_CHANGE. With the count at 0 the dialog passes as not initialised
    // for that moment, and the old value is back before UpdateControls runs once for the finished
    // text.
    KxDialog::m_nInitialised = 0;
    SetDlgItemText(edit, text);
    KxDialog::m_nInitialised = initialised;
    UpdateControls();
    SetFocus();
    NotifyChanged(0, nullptr);
}

int KxAxisOffsetDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != kxaxisoffsetdialog::kLeftPress) return 0;
    KxAxesFacade* axes = Axes();
    // An alignment near the click goes before a point, and a point before the bare position.
    const std::int64_t nearAxis = axes ? axes->GetNearestAxis(x, y, tolerance, -1) : -1;
    if (nearAxis >= 0) return CatchAxis(nearAxis);
    KxProject* project = GetProject();
    const std::int64_t nearPoint = project ? KxAxisOffsetRun::NearestShownPoint(*project, x, y, tolerance) : -1;
    if (nearPoint >= 0) return CatchPoint(nearPoint);
    // The click position stands for a point there.
    if (m_pAxis && IsRangeFocused()) CatchPosition(x, y);
    // Reached for a bare position too, so filling a range field this way still returns 0.
    return 0;
}

void KxAxisOffsetDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double size)
{
    using namespace kxaxisoffsetdialog;
    if (!dc || !m_pAxis || !IsReady()) return;
    // Reads the fields on each drawing, so the picture follows typed values without a computation.
    UpdateData(true);
    ReadRange();
    // An empty or reversed station range draws nothing at all, while reversed offsets further down
    // drop only the window and its border lines.
    if (!(m_stationFrom < m_stationTo)) return;
    const double parallel = Number(m_parallel), left = Number(m_left), right = Number(m_right);
    if (std::fabs(parallel) > kDrawnOffset)
        DrawAlong(*dc, *m_pAxis, parallel, m_stationFrom, m_stationTo, pixelX, orgX, pixelY, orgY);
    if (left < right) {
        KxAxisDialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        const QPen previous = dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1, Qt::DotLine));
        // Borders that coincide with the alignment or the parallel are left out. With -60, +60 and
        // a parallel of 0, both borders are drawn dotted and no parallel; with a parallel of 60
        // the right border is left to it.
        if (std::fabs(left) > kDrawnOffset && std::fabs(left - parallel) > kDrawnOffset)
            DrawAlong(*dc, *m_pAxis, left, m_stationFrom, m_stationTo, pixelX, orgX, pixelY, orgY);
        if (std::fabs(right) > kDrawnOffset && std::fabs(right - parallel) > kDrawnOffset &&
            std::fabs(right - left) > kDrawnOffset)
            DrawAlong(*dc, *m_pAxis, right, m_stationFrom, m_stationTo, pixelX, orgX, pixelY, orgY);
        // The device context belongs to the caller, so its pen is put back.
        dc->SelectPen(previous);
    }
    if (m_bPreview) DrawPerpendiculars(*dc, pixelX, orgX, pixelY, orgY);
}

void KxAxisOffsetDialog::DrawPerpendiculars(kxw::DC& dc, double pixelX, double orgX, double pixelY, double orgY)
{
    const KxProject* project = GetProject();
    if (!project) return;
    const double parallel = Number(m_parallel), left = Number(m_left), right = Number(m_right);
    const std::int64_t count = project->GetPointCount();
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint32_t validity = project->GetPointValidity(i);
        // Both low validity bits must be set, and with the choice on selected points the others
        // are passed over.
        if ((validity & 3u) != 3u || (m_nPointChoice == 1 && !project->IsSelPoint(i))) continue;
        const KxPoint3D p = project->GetPoint3D(i);
        double result[2] = {}, foot[3] = {};
        const int code = m_pAxis->GetStation(p.x, p.y, m_stationFrom, m_stationTo, left, right, result, foot);
        // Accepts -2, -1 and positive codes; 0 and anything below -2 give no perpendicular.
        if (code < -2 || code == 0) continue;
        double end[2] = {foot[0], foot[1]};
        if (m_nMode == 1) {
            const double point[3] = {p.x, p.y, p.z};
            // OffsetSpatial takes these along, but only the foot it writes is used here.
            double extremes[5] = {1e20, -1e20, 1e20, -1e20, -1e20};
            if (!m_pAxis->OffsetSpatial(point, validity, left, right, extremes, nullptr, foot)) continue;
            end[0] = foot[0];
            end[1] = foot[1];
        } else if (result[0] != 0.0) {
            // Shortens or extends the line so that it ends on the parallel. With an offset of 10
            // and a parallel of 4 the share is 0.6, which ends 4 m before the foot; with -4 it is
            // 1.4 and runs 4 m past it. The test above keeps a point on the alignment from
            // dividing by zero.
            const double share = (result[0] - parallel) / result[0];
            end[0] = p.x + (foot[0] - p.x) * share;
            end[1] = p.y + (foot[1] - p.y) * share;
        }
        dc.MoveTo(GetDrawPoint(p.x, p.y, pixelX, orgX, pixelY, orgY));
        dc.LineTo(GetDrawPoint(end[0], end[1], pixelX, orgX, pixelY, orgY));
    }
}
