// KxLineOffsetDialog: dropping the project's points onto a measurement line or a polyline.

#include "linecons/ui/KxLineOffsetDialog.h"

#include "api/KxAxes.h"
#include "api/KxDatum.h"
#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "linecons/KxAddNadir.h"
#include "linecons/KxLineOffset.h"
#include "linecons/ui/KxAddNadirDialog.h"
#include "linecons/ui/KxRefLineDialog.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <QPen>

#include <cmath>

// IDOK carries "Berechnen", so the default button computes and leaves the dialog open; closing
// goes through IDCANCEL. Only the first radio of each pair carries the Group flag. The controls
// placed between kPolyline and kRefLineKind therefore must not get it, or the two line kinds would
// stop excluding each other.
KXW_REGISTER_RESOURCES(KxLineOffsetDialog)
{
    using D = KxLineOffsetDialog;
    kxw::Dlg d(D::kTemplate, u"Lote Punkte auf Linie");
    d.font(u"Microsoft Sans Serif", 8).size(240, 206).style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    d.group(0, u"Punktauswahl").at(7, 4, 226, 26);
    d.radio(D::kAllPoints, u"&Alle Punkte", kxw::tpl::Group).at(14, 15, 90, 10);
    d.radio(D::kSelectedPoints, u"&Selektierte Punkte").at(110, 15, 110, 10);
    d.end();
    d.group(0, u"Linie").at(7, 34, 226, 62);
    d.radio(D::kPolyline, u"&Polylinie", kxw::tpl::Group).at(14, 46, 60, 10);
    d.check(D::kReduce, u"").at(80, 46, 12, 10);
    d.button(D::kDatum, u"Korrigieren...").at(160, 44, 66, 14);
    d.dropList(D::kPolylines).at(14, 60, 212, 100);
    d.radio(D::kRefLineKind, u"").at(14, 78, 12, 10);
    d.button(D::kRefLine, u"&Messungslinie...").at(28, 76, 70, 14);
    d.label(D::kLineLabel, u"").at(102, 79, 124, 9);
    d.end();
    d.label(0, u"Abstand (links / rechts) (m)").at(7, 104, 110, 9);
    d.edit(D::kLeft).at(120, 102, 54, 12);
    d.edit(D::kRight).at(179, 102, 54, 12);
    d.check(D::kWriteAttributes, u"Ergebnis").at(7, 122, 60, 10);
    d.button(D::kAttributes, u"In &Attribute...").at(70, 120, 70, 14);
    d.label(0, u"Sortierung").at(7, 142, 60, 9);
    d.dropList(D::kSort).at(70, 140, 90, 60);
    d.check(D::kPreview, u"&Vorschau zeigen").at(7, 160, 100, 10);
    d.defButton(IDOK, u"&Berechnen").at(7, 184, 52, 14);
    d.button(D::kResult, u"&Ergebnis...").at(64, 184, 52, 14);
    d.button(D::kFeet, u"&Fußpunkte...").at(121, 184, 56, 14);
    d.button(IDCANCEL, u"Schließen").at(182, 184, 51, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// EN_CHANGE also arrives when the program itself sets the text, so the edit fields go to OnStale,
// which ignores everything until OnInitDialog has set m_bReady. kReduce shares that handler.
// Choices that change which points are concerned, or their order, go through ResetResults instead,
// which also forgets the computation.
KXW_MAP(KxLineOffsetDialog, KxTaskDialog)
    .on(kxm::TaskEnded, &KxLineOffsetDialog::OnRefLineEnded)
    .onTimer(&KxLineOffsetDialog::OnTimer)
    .onControl(kxm::EN_CHANGE, KxLineOffsetDialog::kLeft, &KxLineOffsetDialog::OnStale)
    .onControl(kxm::EN_CHANGE, KxLineOffsetDialog::kRight, &KxLineOffsetDialog::OnStale)
    .onControl(kxm::BN_CLICKED, KxLineOffsetDialog::kRefLine, &KxLineOffsetDialog::OpenRefLine)
    .onControl(kxm::BN_CLICKED, KxLineOffsetDialog::kResult, &KxLineOffsetDialog::OnResult)
    .onControl(kxm::BN_CLICKED, KxLineOffsetDialog::kFeet, &KxLineOffsetDialog::StoreFeet)
    .onControl(kxm::BN_CLICKED, KxLineOffsetDialog::kAllPoints, &KxLineOffsetDialog::OnPointChoice)
    .onControl(kxm::BN_CLICKED, KxLineOffsetDialog::kSelectedPoints, &KxLineOffsetDialog::OnPointChoice)
    .onControl(kxm::BN_CLICKED, KxLineOffsetDialog::kWriteAttributes, &KxLineOffsetDialog::OnWriteAttributes)
    .onControl(kxm::BN_CLICKED, KxLineOffsetDialog::kAttributes, &KxLineOffsetDialog::OnAttributes)
    .onControl(kxm::BN_CLICKED, KxLineOffsetDialog::kPolyline, &KxLineOffsetDialog::OnKindClicked)
    .onControl(kxm::BN_CLICKED, KxLineOffsetDialog::kRefLineKind, &KxLineOffsetDialog::OnKindClicked)
    .onControl(kxm::BN_CLICKED, KxLineOffsetDialog::kDatum, &KxLineOffsetDialog::OnDatum)
    .onControl(kxm::BN_CLICKED, KxLineOffsetDialog::kReduce, &KxLineOffsetDialog::OnStale)
    .onControl(kxm::BN_CLICKED, KxLineOffsetDialog::kPreview, &KxLineOffsetDialog::OnPreview)
    .onControl(kxm::CBN_SELENDOK, KxLineOffsetDialog::kPolylines, &KxLineOffsetDialog::OnPolylineChanged)
    .onControl(kxm::CBN_SELENDOK, KxLineOffsetDialog::kSort, &KxLineOffsetDialog::OnSortChanged);

namespace kxlineoffsetdialog
{
/// 1 when every vertex of the polyline has a plan position.
bool IsFull2D(const KxProject& project, std::int64_t line)
{
    // A line with fewer than two vertices has no direction to drop a point onto, so it counts as
    // unusable even when its only vertex has a position.
    const std::int64_t n = project.GetLineVertexCount(line);
    if (n < 2) return false;
    for (std::int64_t k = 0; k < n; ++k) {
        const std::int64_t point = project.GetLineVertex(line, k);
        // The mask must match completely: a point that has only part of the kPosition bits is
        // rejected, as is a vertex whose point index is negative.
        if (point < 0 || (project.GetPointValidity(point) & KxPointArray::kPosition) != KxPointArray::kPosition)
            return false;
    }
    return true;
}
} // namespace kxlineoffsetdialog

// Everything OnInitDialog reads (base, line kind, attribute vector) is set before Create. From
// then on an axis (m_pAxis) or a measurement line (m_line) is the reference, OnOK drops the points
// onto it, and m_bComputed opens the way to the report and to StoreFeet.
KxLineOffsetDialog::KxLineOffsetDialog(kxw::Wnd* view, KxCoorBase* base)
    : KxTaskDialog(kTemplate, view)
{
    m_pBase = base;
    m_nWanted = kWantPoint | kWantLine;
    if (KxProject* project = GetProject()) {
        // Kind 0 is a polyline, kind 1 a measurement line. A project without lines starts with
        // kind 1, since there is nothing to offer in the polyline list.
        m_nKind = project->GetLineCount(0) > 0 ? 0 : 1;
        KxObjectTypes::BuildAttributeVector(kxw::LoadString(KxLineOffset::kAttributesText), m_attributes);
        // The undo group stays open for the life of the dialog, so that computations and stored
        // feet fall into one group. m_bGroupOpen records whether it was really opened; OnCancel
        // and the destructor close it only then.
        m_bGroupOpen = project->StartUndoGroup(0, 0) != 0;
    }
    Create(kTemplate, view);
}

// Covers the case where the dialog goes away without OnCancel: the flag is still set then and the
// undo group is closed here. After OnCancel it is false, so the group is not closed twice. The
// temporary lists are told whether a computation stands.
KxLineOffsetDialog::~KxLineOffsetDialog()
{
    KillTimer(kTimer);
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(m_bComputed ? 1 : 0);
    if (m_bGroupOpen)
        if (KxProject* project = GetProject()) project->CloseUndoGroup();
    // The child window was given a pointer to this dialog, so it is released while this object is
    // still whole.
    m_pRefLine.reset();
    m_pRetiredRefLine.reset();
}

void KxLineOffsetDialog::Enable(unsigned id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(on);
}

void KxLineOffsetDialog::Show(unsigned id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
}

bool KxLineOffsetDialog::OnInitDialog()
{
    m_bPreview = false;
    // These calls hand over the addresses of the members, and the call with the section name
    // follows them. The members are used only after it, which is why the sort order is checked
    // below and not before.
    LoadINI(QStringLiteral("SORT"), &m_nSort);
    LoadINI(QStringLiteral("LEFT"), &m_left);
    LoadINI(QStringLiteral("RIGHT"), &m_right);
    LoadINI(QStringLiteral("WRITEATT"), &m_nWriteAtt);
    LoadINI(QStringLiteral("ATTRIBS"), &m_attribs);
    LoadINI(1, QStringLiteral("LineOffset"));
    // The value is used as an index into a list of two entries, so anything other than 1 read from
    // the settings falls back to 0.
    if (m_nSort != 1) m_nSort = 0;
    KxObjectTypes::SetAttributeIndices(m_attribs, m_attributes);
    KxTaskDialog::OnInitDialog();
    // An existing selection is taken as the wish to work on it: with 3 selected points
    // "Selektierte Punkte" is preset, with none it is disabled and "Alle Punkte" is ticked. The
    // count is kept for comparison in OnTimer.
    m_nLastSelected = SelectedCount();
    CheckDlgButton(kAllPoints, m_nLastSelected > 0 ? 0 : 1);
    CheckDlgButton(kSelectedPoints, m_nLastSelected > 0 ? 1 : 0);
    Enable(kSelectedPoints, m_nLastSelected > 0);
    CheckDlgButton(kPolyline, m_nKind == 0 ? 1 : 0);
    CheckDlgButton(kRefLineKind, m_nKind == 1 ? 1 : 0);
    CheckDlgButton(kWriteAttributes, m_nWriteAtt ? 1 : 0);
    SetDlgItemText(kLeft, m_left);
    SetDlgItemText(kRight, m_right);
    if (auto* sort = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSort))) {
        // One string resource holds both entries, separated by "|". Their order fixes the meaning
        // of m_nSort, which is the index of the chosen entry.
        const QString items = kxw::LoadString(KxLineOffset::kSortText);
        sort->AddString(items.section(u'|', 0, 0));
        sort->AddString(items.section(u'|', 1, 1));
        sort->SetCurSel(m_nSort);
    }
    FillPolylines();
    ResetResults();
    // From here on change messages count as user input. Set any earlier, filling the edit fields
    // above would already have run the stale handling.
    m_bReady = true;
    SetKindControls();
    InitDraw(0);
    Enable(kAttributes, m_nWriteAtt != 0);
    if (m_nKind == 1) {
        // Kind 1 at this point means that the project had no lines on opening, so switching to
        // polylines is blocked.
        Enable(kPolyline, false);
    } else if (KxProject* project = GetProject()) {
        // Must come after SetKindControls, whose RefreshReduction only unticks the box and never
        // ticks it. The preset applies only if the project can reduce at all.
        CheckDlgButton(kReduce, project->CanReduceObs() && KxDatum::PresetReduction() ? 1 : 0);
    }
    // The selection is changed in the plan, outside this dialog, so it is polled by OnTimer.
    SetTimer(kTimer, 100);
    return true;
}

std::int64_t KxLineOffsetDialog::SelectedCount() const
{
    const KxProject* project = GetProject();
    if (!project) return 0;
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i)
        if (project->IsSelPoint(i)) ++count;
    return count;
}

std::int64_t KxLineOffsetDialog::PointsConcerned() const
{
    const KxProject* project = GetProject();
    if (!project) return 0;
    // This is the number of candidates before the left and right limits are applied; ResetResults
    // compares it with kPreviewLimit.
    return IsDlgButtonChecked(kSelectedPoints) ? SelectedCount() : project->GetPointCount();
}

void KxLineOffsetDialog::FillPolylines()
{
    auto* list = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kPolylines));
    KxProject* project = GetProject();
    if (!list || !project) return;
    list->ResetContent();
    for (std::int64_t line = 0; line < project->GetLineCount(0); ++line) {
        if (!kxlineoffsetdialog::IsFull2D(*project, line)) continue;
        const int item = list->AddString(project->GetLineName(line).trimmed());
        if (item >= 0) list->SetItemData(item, line);
    }
    // The project's active line is preferred; if it is not in the list, the first entry is taken.
    // The axis is then built directly, without waiting for a selection message.
    if (!SelectPolyline(project->GetActiveLineIndex()) && list->GetCount() > 0) list->SetCurSel(0);
    BuildAxis();
}

// Searches by item data, not by position. It returns false for a negative index and for a line
// that FillPolylines left out, and the current choice then stays as it was.
bool KxLineOffsetDialog::SelectPolyline(std::int64_t line)
{
    auto* list = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kPolylines));
    if (!list || line < 0) return false;
    for (int item = 0; item < list->GetCount(); ++item) {
        if (list->GetItemData(item) != line) continue;
        list->SetCurSel(item);
        return true;
    }
    return false;
}

std::int64_t KxLineOffsetDialog::SelectedPolyline() const
{
    const auto* list = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kPolylines));
    const int item = list ? list->GetCurSel() : -1;
    return item < 0 ? -1 : list->GetItemData(item);
}

// The old axis and its name are dropped first, so after any early return m_pAxis is null and never
// belongs to a previously chosen line. ComputeAxis then returns 0 and OnOK reports that nothing
// was computed. Building also makes the line the active one in the project.
void KxLineOffsetDialog::BuildAxis()
{
    m_pAxis.reset();
    m_axisName.clear();
    KxProject* project = GetProject();
    const std::int64_t line = SelectedPolyline();
    if (!project || line < 0) return;
    project->ActivateLineAt(line);
    const auto* axes = dynamic_cast<const KxAxes*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    if (!axes) return;
    m_axisName = project->GetLineName(line).trimmed();
    m_pAxis = axes->CreateLineAxis(line, project->IsLineFull3D(line), project->GetLineName(line));
}

// Runs at start and on each change of kind. Reduction controls exist only for polylines, so they
// are hidden for a measurement line, while the list and the line button are merely disabled for
// the other kind.
void KxLineOffsetDialog::SetKindControls()
{
    Enable(IDOK, true);
    Enable(kResult, false);
    Enable(kFeet, false);
    const bool refLine = m_nKind == 1;
    Show(kReduce, !refLine);
    Show(kDatum, !refLine);
    Enable(kPolylines, !refLine);
    Enable(kLineLabel, refLine);
    Enable(kRefLine, refLine);
    if (refLine) {
        if (KxProject* project = GetProject()) project->ClearActivated();
        // m_line survives a switch to polylines and back, so the line dialog opens by itself only
        // as long as no line has been defined.
        if (!m_line) OpenRefLine();
        RefreshLabel();
        ResetResults();
    } else {
        SetDlgItemText(kLineLabel, QString());
        if (KxProject* project = GetProject()) project->ActivateLineAt(SelectedPolyline());
        RefreshReduction();
    }
    NotifyChanged(0, nullptr);
}

// The stronger of the two resets: besides the buttons it clears m_bComputed, so StoreFeet refuses
// to run, and it decides anew whether a preview is allowed. Use it when the point set, the order
// or the measurement line changes.
void KxLineOffsetDialog::ResetResults()
{
    Enable(IDOK, true);
    Enable(kResult, false);
    Enable(kFeet, false);
    // The preview visits every point on each redraw, so above the limit it is switched off and its
    // box locked. A smaller point set unlocks the box but does not tick it again.
    const bool many = PointsConcerned() > kPreviewLimit;
    if (many) {
        m_bPreview = false;
        CheckDlgButton(kPreview, 0);
    }
    Enable(kPreview, !many);
    m_bComputed = false;
    if (m_bReady) NotifyChanged(0, nullptr);
}

// Only the buttons change: computing is offered again and the result buttons are locked. Unlike
// ResetResults it leaves m_bComputed and the preview alone and sends no notification, so callers
// that need a redraw call NotifyChanged themselves.
void KxLineOffsetDialog::ResultsStale()
{
    Enable(IDOK, true);
    Enable(kResult, false);
    Enable(kFeet, false);
}

void KxLineOffsetDialog::RefreshLabel()
{
    if (m_nKind != 1 || !m_line) {
        SetDlgItemText(kLineLabel, QString());
        return;
    }
    const KxProject* project = GetProject();
    if (!project) return;
    SetDlgItemText(kLineLabel,
                   kxw::Format(kxw::LoadString(kLineLabelText), project->GetPointName(m_values.point1, 0).trimmed(),
                               project->GetPointName(m_values.point2, 0).trimmed(), m_line->Scale()));
}

void KxLineOffsetDialog::RefreshReduction()
{
    const KxProject* project = GetProject();
    const bool canReduce = project && project->CanReduceObs();
    // The box is unticked as well as disabled, because ComputeAxis looks only at the tick when it
    // decides whether to pass a datum.
    if (!canReduce) CheckDlgButton(kReduce, 0);
    Enable(kReduce, canReduce);
}

void KxLineOffsetDialog::OpenRefLine()
{
    // At most one line dialog is open at a time; a second request brings the existing one to the
    // front.
    if (m_pRefLine) {
        m_pRefLine->SetForegroundWindow();
        return;
    }
    KxProject* project = GetProject();
    if (!project) return;
    KxRefLine::Values values = m_values;
    if (!m_line) {
        const std::int64_t active = project->GetActiveLineIndex();
        // For a first definition, an active line with exactly two vertices supplies the end points
        // as a proposal. Once a line exists its own values are shown again, whatever line is
        // active.
        if (active >= 0 && project->GetLineVertexCount(active) == 2) {
            values.point1 = project->GetLineVertex(active, 0);
            values.point2 = project->GetLineVertex(active, 1);
        }
    }
    const QPoint at = GetWindowRect().topRight() + QPoint(4, 0);
    m_pRefLine = std::make_unique<KxRefLineDialog>(GetParent(), this, at, m_pBase, values, KxDatum::PresetReduction());
}

kxw::LRESULT KxLineOffsetDialog::OnRefLineEnded(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_pRefLine) return 0;
    KxRefLine::Values values;
    const std::optional<KxRefLine> line = m_pRefLine->GetLine();
    // The values are taken over only if the child delivers both them and a line; otherwise the
    // previous measurement line stays valid.
    if (m_pRefLine->GetLineValues(&values) && line) SetLine(values, *line);
    // The child's handler is still on the stack: it is deleted later.
    m_pRetiredRefLine = std::move(m_pRefLine);
    // The retired dialog lives until the next one ends or this dialog is destroyed. With
    // m_pRefLine empty, OpenRefLine can create a new child, and Draw and Wanted answer for this
    // dialog again.
    SetFocus();
    NotifyChanged(1, nullptr);
    SetCursorPos(IDOK);
    return 0;
}

void KxLineOffsetDialog::SetLine(const KxRefLine::Values& values, const KxRefLine& line)
{
    m_values = values;
    m_line = line;
    // Results computed with the former line no longer fit. The label comes afterwards because it
    // reads the new m_values and m_line.
    ResetResults();
    RefreshLabel();
}

void KxLineOffsetDialog::GetFootRecords(double start[3], double end[3]) const
{
    start[0] = start[1] = end[0] = end[1] = 0.0;
    // kNotSet marks a height as absent; a plain 0.0 could not be told from a real height of zero.
    start[2] = end[2] = KxAddNadir::kNotSet;
    if (!m_line) return;
    start[0] = m_line->F1().x;
    start[1] = m_line->F1().y;
    end[0] = m_line->F2().x;
    end[1] = m_line->F2().y;
    // Both tie heights or none; without a measurement line of this task the alignment decides the heights alone.
    if (m_line->HasHeights()) {
        start[2] = m_line->Z1();
        end[2] = m_line->Z2();
    }
}

// Both outputs are filled even when the result is false. Equal limits count as invalid: -5 and 5
// pass, 3 and 3 do not.
bool KxLineOffsetDialog::ReadLimits(double* left, double* right) const
{
    *left = GetDouble(GetDlgItemText(kLeft), 0, 0, 0, nullptr);
    *right = GetDouble(GetDlgItemText(kRight), 0, 0, 0, nullptr);
    return *left < *right;
}

// No datum is passed here, in contrast to ComputeAxis; the measurement line brings its own scale.
// The dropped points are kept in m_dropped for StoreFeet.
int KxLineOffsetDialog::ComputeRefLine()
{
    KxProject* project = GetProject();
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!project || !reports || !m_line) return 0;
    KxLineOffset::Settings settings;
    ReadLimits(&settings.left, &settings.right);
    settings.selectedOnly = IsDlgButtonChecked(kSelectedPoints) ? 1 : 0;
    settings.sort = m_nSort;
    settings.writeAttributes = IsDlgButtonChecked(kWriteAttributes) ? 1 : 0;
    settings.attributes = &m_attributes;
    KxLineOffset offset(*project, Feedback());
    const int done = offset.ComputeRefLine(*m_line, m_values, settings, *reports);
    m_dropped = offset.Dropped();
    return done;
}

int KxLineOffsetDialog::ComputeAxis()
{
    KxProject* project = GetProject();
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!project || !reports || !m_pAxis) return 0;
    KxLineOffset::Settings settings;
    ReadLimits(&settings.left, &settings.right);
    settings.selectedOnly = IsDlgButtonChecked(kSelectedPoints) ? 1 : 0;
    settings.sort = m_nSort;
    settings.writeAttributes = IsDlgButtonChecked(kWriteAttributes) ? 1 : 0;
    settings.attributes = &m_attributes;
    // A null datum tells the computation to work without reduction; the tick alone decides, which
    // is why RefreshReduction has to keep it up to date.
    KxDatum* datum = IsDlgButtonChecked(kReduce) ? project->GetDatum() : nullptr;
    KxLineOffset offset(*project, Feedback());
    const int done = offset.ComputeAxis(*m_pAxis, m_axisName, settings, datum, *reports);
    m_dropped = offset.Dropped();
    return done;
}

// Computes without closing the dialog. The controls are first copied into the members, because the
// compute methods take the sort order from m_nSort. With no points, or no measurement line for
// kind 1, it returns without a message.
void KxLineOffsetDialog::OnOK()
{
    KxProject* project = GetProject();
    if (!project || project->GetPointCount() == 0) return;
    if (m_nKind == 1 && !m_line) return;
    if (auto* sort = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSort))) m_nSort = sort->GetCurSel() == 1 ? 1 : 0;
    m_left = GetDlgItemText(kLeft);
    m_right = GetDlgItemText(kRight);
    m_nWriteAtt = IsDlgButtonChecked(kWriteAttributes) ? 1 : 0;
    int done = 0;
    if (m_nKind == 1) {
        done = ComputeRefLine();
    } else {
        double left = 0.0, right = 0.0;
        // ComputeAxis reads the limits again but ignores whether they are in order, so the check
        // has to happen here. The focus goes back to the left field, and earlier results stay
        // untouched.
        if (!ReadLimits(&left, &right)) {
            Feedback().Ask(QString::fromLatin1(KxLineOffset::kModule), 0, 1055, 0, KxLineOffset::kLimitsText);
            GotoCtrl(kLeft, 0, 0, 0);
            return;
        }
        done = ComputeAxis();
    }
    m_bComputed = done != 0;
    if (!m_bComputed) Feedback().Ask(QString::fromLatin1(KxLineOffset::kModule), 0, 1050, 0, 1004u);
    Enable(kResult, m_bComputed);
    Enable(kFeet, m_bComputed);
    // The focus moves to the close button before "Berechnen" is disabled, since disabling the
    // button that holds the focus would leave the keyboard without a target. The button stays
    // disabled until an input changes.
    GotoCtrl(IDCANCEL, 0, 0, 0);
    Enable(IDOK, !m_bComputed);
}

void KxLineOffsetDialog::OnCancel()
{
    if (m_bGroupOpen)
        if (KxProject* project = GetProject()) project->CloseUndoGroup();
    // Cleared so that the destructor does not close the group a second time.
    m_bGroupOpen = false;
    // The attribute vector is turned back into its stored form first, because SaveINI writes
    // m_attribs and not the vector.
    KxObjectTypes::GetAttributeIndices(m_attributes, m_attribs);
    if (auto* sort = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSort))) m_nSort = sort->GetCurSel() == 1 ? 1 : 0;
    m_left = GetDlgItemText(kLeft);
    m_right = GetDlgItemText(kRight);
    m_nWriteAtt = IsDlgButtonChecked(kWriteAttributes) ? 1 : 0;
    SaveINI(1);
    KxTaskDialog::OnCancel();
}

void KxLineOffsetDialog::StoreFeet()
{
    KxProject* project = GetProject();
    if (!project || !m_bComputed) return;
    double start[3], end[3];
    GetFootRecords(start, end);
    // The axis is handed over only for polylines. m_pAxis may still exist after a switch to a
    // measurement line and must not take part then.
    const KxLineAxis* axis = m_nKind == 0 ? m_pAxis.get() : nullptr;
    KxAddNadirDialog dialog(project, {start[0], start[1], start[2]}, {end[0], end[1], end[2]}, 0, m_dropped, axis,
                            this);
    if (KxFeedback* feedback = GetSetFeedback()) dialog.SetFeedback(*feedback);
    // The dialog is modal, so the pointers to the axis and to this window remain valid while it
    // runs. Listeners are told only if it was confirmed.
    if (dialog.DoModal() == IDOK) NotifyChanged(2, nullptr);
}

void KxLineOffsetDialog::OnKindClicked()
{
    const int kind = IsDlgButtonChecked(kRefLineKind) ? 1 : 0;
    // A click on the kind already chosen changes nothing, so it does not discard results or open
    // the line dialog.
    if (kind == m_nKind) return;
    m_nKind = kind;
    SetKindControls();
}

void KxLineOffsetDialog::OnPointChoice()
{
    ResetResults();
}

void KxLineOffsetDialog::OnStale()
{
    if (m_bReady) ResultsStale();
}

void KxLineOffsetDialog::OnPolylineChanged()
{
    if (!m_bReady) return;
    BuildAxis();
    ResultsStale();
    NotifyChanged(0, nullptr);
}

void KxLineOffsetDialog::OnSortChanged()
{
    if (auto* sort = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kSort))) m_nSort = sort->GetCurSel() == 1 ? 1 : 0;
    ResetResults();
}

void KxLineOffsetDialog::OnWriteAttributes()
{
    Enable(kAttributes, IsDlgButtonChecked(kWriteAttributes) != 0);
}

void KxLineOffsetDialog::OnAttributes()
{
    KxObjectTypes::EditAttributeAssignment(m_attributes, Feedback());
}

void KxLineOffsetDialog::OnDatum()
{
    KxProject* project = GetProject();
    kxw::Wnd* button = GetDlgItem(kDatum);
    if (!project || !button) return;
    const QPoint at = button->GetWindowRect().topLeft() + QPoint(2, 1);
    // If the datum pages are not confirmed, results and buttons stay as they are. Otherwise the
    // ability to reduce may have changed, so the box is checked again and the results count as
    // stale.
    if (!project->QueryDatumPages(&at, 7, 4, Feedback())) return;
    RefreshReduction();
    ResultsStale();
}

void KxLineOffsetDialog::OnResult()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->ShowListReport();
}

void KxLineOffsetDialog::OnPreview()
{
    m_bPreview = IsDlgButtonChecked(kPreview) != 0;
    NotifyChanged(0, nullptr);
}

void KxLineOffsetDialog::OnTimer(unsigned id)
{
    if (id != kTimer) return;
    const std::int64_t selected = SelectedCount();
    // When the last selected point is deselected, the choice falls back to all points; otherwise
    // the dialog would go on with an empty set. This may also switch off the preview, as the
    // number of points grows.
    if (selected == 0 && IsDlgButtonChecked(kSelectedPoints)) {
        CheckDlgButton(kSelectedPoints, 0);
        CheckDlgButton(kAllPoints, 1);
        ResetResults();
    }
    Enable(kSelectedPoints, selected > 0);
    // A different number of selected points only makes computing possible again. Without this the
    // button would stay disabled after a successful run.
    if (selected != m_nLastSelected && IsDlgButtonChecked(kSelectedPoints)) Enable(IDOK, true);
    m_nLastSelected = selected;
}

// Returns 1 only if the line was taken. For kind 1, or a line that is not in the list, it returns
// 0 and changes nothing. The axis must be rebuilt before NotifyChanged, so that the redraw shows
// the new line.
int KxLineOffsetDialog::CatchLine(std::int64_t index)
{
    if (m_nKind != 0 || !SelectPolyline(index)) return 0;
    BuildAxis();
    ResultsStale();
    NotifyChanged(0, nullptr);
    return 1;
}

int KxLineOffsetDialog::CatchPoint(std::int64_t index)
{
    return m_pRefLine ? m_pRefLine->CatchPoint(index) : 0;
}

int KxLineOffsetDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // For a measurement line a click belongs to the open child, and only with flags 0. For
    // polylines only flags 1 is handled here: the nearest line within the tolerance goes through
    // CatchLine, which can still reject it.
    if (m_nKind == 1) return m_pRefLine && flags == 0 ? m_pRefLine->CatchCoords(x, y, tolerance, flags) : 0;
    KxProject* project = GetProject();
    if (flags != 1 || !project) return 0;
    const std::int64_t line = project->FindNearestLine(x, y, tolerance);
    return line >= 0 ? CatchLine(line) : 0;
}

unsigned KxLineOffsetDialog::Wanted()
{
    return m_pRefLine ? m_pRefLine->Wanted() : kWantPoint | kWantLine;
}

// Draws a segment from each accepted point to its foot with the pen the caller left selected. from
// and to matter only for an axis; Draw passes zeros for a measurement line and makes sure
// beforehand that m_line exists.
void KxLineOffsetDialog::DrawPreviewFeet(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                                         double left, double right, double from, double to) const
{
    const KxProject* project = GetProject();
    if (!project || !m_bPreview) return;
    const bool selectedOnly = IsDlgButtonChecked(kSelectedPoints) != 0;
    for (std::int64_t i = 0; i < project->GetPointCount(); ++i) {
        if (selectedOnly && !project->IsSelPoint(i)) continue;
        if ((project->GetPointValidity(i) & KxPointArray::kPosition) != KxPointArray::kPosition) continue;
        const KxPoint3D p = project->GetPoint3D(i);
        KxPoint foot;
        if (m_nKind == 1 || !m_pAxis) {
            double abscissa = 0.0, ordinate = 0.0;
            m_line->PlanToLine(KxPoint(p.x, p.y), &abscissa, &ordinate);
            // The ordinate is in the line's own units and becomes a plan distance through the
            // scale. With scale 1.25 and limits -5 to 5, an ordinate of 4.2 gives 5.25 and is
            // skipped, while 3.2 gives 4.0 and is drawn.
            const double d = ordinate * m_line->Scale();
            if (d < left || d > right) continue;
            foot = m_line->LineToPlan(abscissa, 0.0);
        } else {
            double result[2] = {}, at[2] = {};
            const int found = m_pAxis->GetStation(p.x, p.y, from, to, left, right, result, at);
            // Results of -1 and -2 are drawn just like positive ones; 0 and anything below -2 mean
            // there is no foot to draw.
            if (found == 0 || found < -2) continue;
            foot = KxPoint(at[0], at[1]);
        }
        dc->MoveTo(GetDrawPoint(KxPoint(p.x, p.y), pixelX, orgX, pixelY, orgY));
        dc->LineTo(GetDrawPoint(foot, pixelX, orgX, pixelY, orgY));
    }
}

void KxLineOffsetDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                              double /*size*/)
{
    if (!dc) return;
    // An open line dialog takes over the drawing. This comes before the limits are read, so its
    // line is visible even while the limits are invalid.
    if (m_pRefLine && (m_nKind == 1 || !m_pAxis)) {
        m_pRefLine->Draw(dc, pixelX, orgX, pixelY, orgY, colour, 1.0);
        return;
    }
    double left = 0.0, right = 0.0;
    if (!ReadLimits(&left, &right)) return;
    const QPen previous = dc->GetPen();
    QPen corridor(kxw::ColorFromRef(colour), 1);
    corridor.setStyle(Qt::DotLine);
    if (m_nKind == 1 || !m_pAxis) {
        if (!m_line) return;
        dc->SelectPen(QPen(kxw::ColorFromRef(colour), 1));
        KxRefLineDialog::DrawLineWithArrow(*m_line, dc, pixelX, orgX, pixelY, orgY, colour);
        dc->SelectPen(corridor);
        const double a1 = m_line->Abscissa1();
        // LineToPlan expects line units, so lengths are divided by the scale. With a first
        // abscissa of 100, a plan length of 50 and scale 1.25 the end is at 140, and a limit of 5
        // lies at ordinate 4.
        const double a2 = a1 + m_line->PlanLength() / m_line->Scale();
        for (const double d : {left, right}) {
            const double o = d / m_line->Scale();
            dc->MoveTo(GetDrawPoint(m_line->LineToPlan(a1, o), pixelX, orgX, pixelY, orgY));
            dc->LineTo(GetDrawPoint(m_line->LineToPlan(a2, o), pixelX, orgX, pixelY, orgY));
        }
        // The caller's pen is restored before the feet are drawn, so they are solid or dotted as
        // that pen is, not as the corridor.
        dc->SelectPen(previous);
        DrawPreviewFeet(dc, pixelX, orgX, pixelY, orgY, left, right, 0.0, 0.0);
        return;
    }
    double from = 0.0, to = 0.0;
    const KxProject* project = GetProject();
    if (!project || !m_pAxis->GetMinMaxStation(&from, &to, 1)) return;
    // The corridor is extended past the axis, but not without bound. For stations 0 to 100 and a
    // half diagonal of 150 it is min(500, 300) / 2 = 150; with a half diagonal of 1000 it is
    // min(500, 2000) / 2 = 250.
    const double widening = std::min(5.0 * (to - from), 2.0 * KxLineOffset::HalfDiagonal(*project)) / 2.0;
    KxLineOffset::StationRange(*m_pAxis, widening, &from, &to);
    const double transform[4] = {pixelX, orgX, pixelY, orgY};
    dc->SelectPen(corridor);
    // A limit within a millimetre of zero would fall on the axis itself and is left out, and a
    // right limit that close to the left one is not drawn twice. With limits 0 and 3 only the
    // right line appears.
    if (std::abs(left) > 0.001) m_pAxis->Draw(*dc, transform, left, from, to);
    if (std::abs(right) > 0.001 && std::abs(right - left) > 0.001) m_pAxis->Draw(*dc, transform, right, from, to);
    dc->SelectPen(previous);
    DrawPreviewFeet(dc, pixelX, orgX, pixelY, orgY, left, right, from, to);
}
