// KxCircleDefDialog: one circle of six kinds for a task of its own or for an intersection.

#include "linecons/ui/KxCircleDefDialog.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "framework/ui/KxWinApp.h"
#include "linecons/KxLineDefReduction.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptcalc/ui/KxAddPointDialog.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <QPen>
#include <QPolygon>
#include <cmath>

namespace kxcircledefdialog
{
// The position in this list is the kind number: 0 for three points in space up to 5 for centre and
// radius. The label lists, kTemplates, RowMeaning and the cast to KxCircleDef::Kind rely on the
// same numbers, and the chosen one is kept as TASK, so a new kind has to be put in at all of these
// places.
const QStringList kKinds = {QStringLiteral("Durch 3 Raumpunkte"),         QStringLiteral("Durch 3 Punkte"),
                            QStringLiteral("2 Punkte und Radius"),        QStringLiteral("2 Punkte und Tangente"),
                            QStringLiteral("Punkt, Tangente und Radius"), QStringLiteral("Mittelpunkt und Radius")};
const QStringList kRow1Labels = {QStringLiteral("Punkt &1"), QStringLiteral("Punkt &1"),
                                 QStringLiteral("Punkt &1"), QStringLiteral("Punkt &1"),
                                 QStringLiteral("&Punkt"),   QStringLiteral("&Mittelpunkt")};
const QStringList kRow2Labels = {QStringLiteral("Punkt &2"), QStringLiteral("Punkt &2"), QStringLiteral("Punkt &2"),
                                 QStringLiteral("&RiWi"),    QStringLiteral("Ri&Wi"),    QStringLiteral("&Radius")};
const QStringList kRow3Labels = {QStringLiteral("Punkt &3"), QStringLiteral("Punkt &3"), QStringLiteral("&Radius"),
                                 QStringLiteral("Punkt &2"), QStringLiteral("&Radius"),  QString()};
// Report template by kind. Kind 5 has none, so WriteReport returns early for it and EnableReport
// disables the check box.
const char* const kTemplates[] = {"Geo.DefineCircle1", "Geo.DefineCircle2", "Geo.DefineCircle3",
                                  "Geo.DefineCircle4", "Geo.DefineCircle5", nullptr};
// 200 gon are half a turn, so 100 gon become about 1.5708 rad. The shortened pi is enough here
// because the factor serves the screen polygon, which is rounded to whole pixels.
constexpr double kGonToRad = 3.141592653 / 200.0;

// Holds the one sink shared by all dialogs of this class. As a local static it is constructed on
// first use, so SetAlignmentSink works even when it is called during static initialisation
// elsewhere.
KxCircleDefDialog::AlignmentSink& Sink()
{
    static KxCircleDefDialog::AlignmentSink sink;
    return sink;
}

/// What a row holds in a kind: 0 nothing, 1 a point name, 2 a radius, 3 the tangent.
int RowMeaning(int kind, int row)
{
    // Row 0 is a point in every kind, for kind 5 the centre. Kind 4 as an example: row 0 gives 1
    // (point), row 1 gives 3 (tangent), row 2 gives 2 (radius). Kind 5 gives 1, 2 and 0.
    if (row == 0) return 1;
    if (row == 1) return kind <= 2 ? 1 : kind == 5 ? 2 : 3;
    if (kind == 5) return 0;
    return kind == 2 || kind == 4 ? 2 : 1;
}

// True for the kinds whose input holds no radius, just points and perhaps a tangent. OnModeChanged
// uses it to caption the check box "Korrektion" instead of "Reduktion"; the value passed on as
// input.reduce is the same flag for both captions.
bool UsesCorrection(int kind)
{
    return kind == 0 || kind == 1 || kind == 3;
}
} // namespace kxcircledefdialog

// kRow2 and kTangent lie on the same rectangle; OnModeChanged shows one and hides the other.
// Moving or resizing one of them means doing the same to its twin.
KXW_REGISTER_RESOURCES(KxCircleDefDialog)
{
    using D = KxCircleDefDialog;
    kxw::Dlg d(D::kTemplate, u"Kreis definieren");
    d.font(u"Microsoft Sans Serif", 8).size(200, 168).style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    d.dropList(D::kKind).at(7, 7, 186, 100);
    d.label(D::kRow1Label, u"Punkt &1").at(7, 28, 50, 8);
    d.edit(D::kRow1).at(60, 26, 60, 12);
    d.label(D::kRow1X, u"").at(124, 28, 34, 8);
    d.label(D::kRow1Y, u"").at(160, 28, 34, 8);
    d.label(D::kRow2Label, u"Punkt &2").at(7, 46, 50, 8);
    d.edit(D::kRow2).at(60, 44, 60, 12);
    d.edit(D::kTangent).at(60, 44, 60, 12);
    d.label(D::kRow2X, u"").at(124, 46, 34, 8);
    d.label(D::kRow2Y, u"").at(160, 46, 34, 8);
    d.label(D::kRow3Label, u"Punkt &3").at(7, 64, 50, 8);
    d.edit(D::kRow3).at(60, 62, 60, 12);
    d.label(D::kRow3X, u"").at(124, 64, 34, 8);
    d.label(D::kRow3Y, u"").at(160, 64, 34, 8);
    d.check(D::kReduce, u"&Reduktion").at(7, 82, 80, 10);
    d.button(D::kDefinition, u"Definition...").at(133, 80, 60, 14);
    d.group(-1, u"Ergebnis").at(7, 98, 186, 42);
    d.label(-1, u"Radius").at(14, 110, 40, 8);
    d.label(D::kRadius, u"").at(60, 110, 60, 8);
    d.label(-1, u"Mittelpunkt").at(14, 124, 40, 8);
    d.label(D::kCentreX, u"").at(60, 124, 60, 8);
    d.label(D::kCentreY, u"").at(124, 124, 60, 8);
    d.end();
    d.check(D::kReport, u"&Protokoll").at(7, 150, 50, 10);
    d.button(D::kCompute, u"&Berechnen").at(60, 148, 44, 14);
    d.button(D::kAddCentre, u"&Mittelpunkt...").at(106, 148, 44, 14);
    d.defButton(IDOK, u"OK").at(152, 148, 41, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Each edit of an input drops the computed circle, so a result does not outlive the values it came
// from. Leaving a row looks its point up again; kTangent has no such entry because it holds an
// angle and not a point name. Selecting an entry from code raises no CBN_SELENDOK, which is why
// OnInitDialog calls OnModeChanged itself.
KXW_MAP(KxCircleDefDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxCircleDefDialog::kCompute, &KxCircleDefDialog::OnCompute)
    .onControl(kxm::BN_CLICKED, KxCircleDefDialog::kAddCentre, &KxCircleDefDialog::OnAddCentre)
    .onControl(kxm::BN_CLICKED, KxCircleDefDialog::kDefinition, &KxCircleDefDialog::OnDefineDatum)
    .onControl(kxm::BN_CLICKED, KxCircleDefDialog::kReduce, &KxCircleDefDialog::OnReductionClicked)
    .onControl(kxm::CBN_SELENDOK, KxCircleDefDialog::kKind, &KxCircleDefDialog::OnModeChanged)
    .onControl(kxm::EN_CHANGE, KxCircleDefDialog::kRow1, &KxCircleDefDialog::ClearResult)
    .onControl(kxm::EN_CHANGE, KxCircleDefDialog::kRow2, &KxCircleDefDialog::ClearResult)
    .onControl(kxm::EN_CHANGE, KxCircleDefDialog::kRow3, &KxCircleDefDialog::ClearResult)
    .onControl(kxm::EN_CHANGE, KxCircleDefDialog::kTangent, &KxCircleDefDialog::ClearResult)
    .onControl(kxm::EN_SETFOCUS, KxCircleDefDialog::kRow1, &KxCircleDefDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxCircleDefDialog::kRow2, &KxCircleDefDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxCircleDefDialog::kRow3, &KxCircleDefDialog::OnFocusField)
    .onControl(kxm::EN_SETFOCUS, KxCircleDefDialog::kTangent, &KxCircleDefDialog::OnFocusField)
    .onControl(kxm::EN_KILLFOCUS, KxCircleDefDialog::kRow1, &KxCircleDefDialog::RefreshPointInfo)
    .onControl(kxm::EN_KILLFOCUS, KxCircleDefDialog::kRow2, &KxCircleDefDialog::RefreshPointInfo)
    .onControl(kxm::EN_KILLFOCUS, KxCircleDefDialog::kRow3, &KxCircleDefDialog::RefreshPointInfo);

// Replaces the receiver of the alignments for the whole class. With an empty sink StoreAlignment
// does nothing, and the dialog still ends normally.
void KxCircleDefDialog::SetAlignmentSink(AlignmentSink sink)
{
    kxcircledefdialog::Sink() = std::move(sink);
}

// With ownReduction the dialog builds its reduction from the project's datum and ignores the last
// two arguments. Otherwise it works on the caller's reduction, which stays the caller's property
// and has to outlive the dialog. The members that OnInitDialog reads are set before Create.
KxCircleDefDialog::KxCircleDefDialog(kxw::Wnd* view, kxw::Wnd* owner, KxCoorBase* base, const QPoint& position,
                                     bool spaceOffered, bool listAllowed, int number, bool ownReduction,
                                     KxLineDefReduction* reduction, bool reduce)
    : KxTaskDialog(kTemplate, view), m_position(position), m_bSpaceOffered(spaceOffered), m_bListAllowed(listAllowed),
      m_nNumber(number), m_bOwnReduction(ownReduction), m_feedback(this)
{
    m_pBase = base;
    if (owner) SetOwnerWnd(owner);
    if (ownReduction) {
        KxProject* project = GetProject();
        m_pOwnReduction = std::make_unique<KxLineDefReduction>(project ? project->GetDatum() : nullptr);
        m_pReduction = m_pOwnReduction.get();
    } else {
        m_pReduction = reduction;
        m_bReduce = reduce;
    }
    // A caller may pass null. A reduction without datum then takes its place, because OnCompute
    // dereferences m_pReduction without a check.
    if (!m_pReduction) {
        m_pOwnReduction = std::make_unique<KxLineDefReduction>(nullptr);
        m_pReduction = m_pOwnReduction.get();
    }
    m_nWanted = kWantPoint;
    Create(kTemplate, view);
}

KxCircleDefDialog::~KxCircleDefDialog() = default;

// Returns the state of the circle, 0 while there is none; in that case the outputs are left
// untouched. Each pointer may be null if the value is not wanted.
int KxCircleDefDialog::GetCircle(double* x, double* y, double* z) const
{
    if (m_circle.state == KxCircleDef::kNone) return 0;
    if (x) *x = m_circle.x;
    if (y) *y = m_circle.y;
    if (z) *z = m_circle.z;
    return m_circle.state;
}

void KxCircleDefDialog::Enable(unsigned id, bool on)
{
    if (kxw::Wnd* ctrl = GetDlgItem(int(id))) ctrl->EnableWindow(on);
}

// Maps rows 0 to 2 to their edits. For the second row this is kRow2 even in the tangent kinds, so
// callers that mean the tangent have to address kTangent themselves.
unsigned KxCircleDefDialog::RowId(int row)
{
    return row == 0 ? kRow1 : row == 1 ? kRow2 : kRow3;
}

QString KxCircleDefDialog::RowText(int row) const
{
    return GetDlgItemText(int(RowId(row))).trimmed();
}

bool KxCircleDefDialog::OnInitDialog()
{
    using namespace kxcircledefdialog;
    m_nList = 0;
    m_nTask = 1;
    LoadINI(QStringLiteral("TASK"), &m_nTask);
    if (m_bListAllowed) LoadINI(QStringLiteral("LIST"), &m_nList);
    LoadINI(1, QStringLiteral("CircleDefDialog"));
    // The number later indexes the label lists and kTemplates, so a stored value outside 0 to 5
    // falls back to kind 1.
    if (m_nTask < 0 || m_nTask > 5) m_nTask = 1;
    // Kind 0 is missing from the list when it is not offered; keeping it would ask for selection 0
    // - 1 = -1, and OnModeChanged would then leave the dialog without a kind.
    if (m_nTask == 0 && !m_bSpaceOffered) m_nTask = 1;
    SetTopLeft(m_position.x(), m_position.y(), nullptr);
    KxTaskDialog::OnInitDialog();
    if (m_nNumber > 0) SetWindowText(QStringLiteral("Kreis %1 definieren").arg(m_nNumber));
    // Without kind 0 the list starts at kind 1, so selection and kind differ by one: kind 3 is
    // then entry 2. OnModeChanged adds the same offset back.
    if (auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKind)) {
        for (int kind = m_bSpaceOffered ? 0 : 1; kind <= 5; ++kind)
            kinds->AddString(kKinds.at(kind));
        kinds->SetCurSel(m_nTask - (m_bSpaceOffered ? 0 : 1));
    }
    CheckDlgButton(kReport, m_bListAllowed && m_nList ? 1 : 0);
    KxProject* project = GetProject();
    // With its own reduction the dialog starts from the preset, but only if the project can
    // reduce. With a borrowed one the flag given to the constructor stands, and both controls are
    // disabled so that the user cannot depart from the caller's setting.
    if (m_bOwnReduction) {
        const bool canReduce = project && project->CanReduceObs();
        Enable(kReduce, canReduce);
        m_bReduce = canReduce && KxDatum::PresetReduction();
    } else {
        Enable(kReduce, false);
        Enable(kDefinition, false);
    }
    CheckDlgButton(kReduce, m_bReduce ? 1 : 0);
    // The value -1 marks that no kind is set up yet. It keeps OnModeChanged from returning early
    // on an equal kind, makes it write the check box caption, and skips the clearing of row texts.
    m_nKind = -1;
    OnModeChanged();
    return true;
}

// Rebuilds the rows for the selected kind. Choosing the current kind again returns early, so the
// result and the caught points survive that.
void KxCircleDefDialog::OnModeChanged()
{
    using namespace kxcircledefdialog;
    const auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKind);
    const int selected = kinds ? kinds->GetCurSel() : -1;
    if (selected < 0) return;
    const int kind = selected + (m_bSpaceOffered ? 0 : 1);
    if (kind == m_nKind) return;
    const int previous = m_nKind;
    if (previous < 0 || UsesCorrection(previous) != UsesCorrection(kind))
        SetDlgItemText(kReduce, UsesCorrection(kind) ? QStringLiteral("Korrektion") : QStringLiteral("Reduktion"));
    // The remembered indexes belong to the old kind. RefreshPointInfo below finds the points of
    // the new one again from the names still standing in the rows.
    m_index = {-1, -1, -1};
    SetDlgItemText(kRow1Label, kRow1Labels.at(kind));
    SetDlgItemText(kRow2Label, kRow2Labels.at(kind));
    SetDlgItemText(kRow3Label, kRow3Labels.at(kind));
    ClearResult();
    const bool tangent = kind == 3 || kind == 4;
    if (kxw::Wnd* row2 = GetDlgItem(kRow2)) row2->ShowWindow(tangent ? kxm::SW_HIDE : kxm::SW_SHOW);
    if (kxw::Wnd* field = GetDlgItem(kTangent)) field->ShowWindow(tangent ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* row3 = GetDlgItem(kRow3)) row3->ShowWindow(kind == 5 ? kxm::SW_HIDE : kxm::SW_SHOW);
    // From kind 1 to kind 2 the second row stays a point and keeps its text, while the third turns
    // from a point (1) into a radius (2) and is emptied. From kind 2 to kind 4 the third row keeps
    // its radius.
    if (previous >= 0) {
        for (int row = 1; row < 3; ++row) {
            // The tangent keeps its own field; a row edit keeps its text only while it means the same.
            if (RowMeaning(previous, row) != RowMeaning(kind, row)) SetDlgItemText(int(RowId(row)), QString());
        }
    }
    // Has to be set before EnableReport and RefreshPointInfo, which both read it. m_nTask follows
    // along so that SaveINI in OnOK can store the last kind used.
    m_nKind = kind;
    m_nTask = kind;
    EnableReport();
    Enable(kAddCentre, false);
    RefreshPointInfo();
    if (kxw::Wnd* first = GetDlgItem(kRow1)) GotoDlgCtrl(first);
}

// Disabling leaves the tick in the box as it is, so a disabled box can still read as checked;
// OnCompute therefore tests for kind 5 and for m_bListAllowed separately.
void KxCircleDefDialog::EnableReport()
{
    Enable(kReport, m_bListAllowed && m_nKind != 5);
}

// Returns at once when there is no circle, so typing into the fields notifies just once, at the
// first change after a result. The circle is reset before NotifyChanged, so whoever asks GetCircle
// in response already gets 0.
void KxCircleDefDialog::ClearResult()
{
    if (m_circle.state == KxCircleDef::kNone) return;
    m_circle = KxCircleDef::Circle();
    m_bReported = false;
    for (unsigned id : {kRadius, kCentreX, kCentreY})
        SetDlgItemText(int(id), QString());
    Enable(kAddCentre, false);
    NotifyChanged(0, nullptr);
}

void KxCircleDefDialog::OnFocusField()
{
    OnFocus();
}

// Finds the point of a row and remembers its index in m_index. The index is checked against the
// current point count, since points may have gone meanwhile. Keeping it while the name still
// matches matters for names used twice: if points 7 and 12 are both called "A" and 12 was caught
// on the screen, 12 stays selected instead of whatever a search for "A" yields.
std::optional<KxCircleDef::Point> KxCircleDefDialog::ResolvePoint(int row)
{
    KxProject* project = GetProject();
    if (!project) return std::nullopt;
    const QString text = RowText(row);
    std::int64_t& index = m_index[std::size_t(row)];
    const bool kept = index >= 0 && index < project->GetPointCount() &&
                      (m_nKind == 2 || KxPointArray::CompareName(project->GetPointName(index, 0).trimmed(), text) == 0);
    if (!kept) index = text.isEmpty() ? -1 : project->GetPointIndex(text, nullptr);
    std::optional<KxCircleDef::Point> point = KxCircleDef::PointOf(*project, index);
    if (point) point->name = text;
    return point;
}

// Empties all six coordinate labels first, so a row whose name is unknown, or which holds a radius
// or tangent, shows nothing instead of the coordinates of an earlier point.
void KxCircleDefDialog::RefreshPointInfo()
{
    const unsigned labels[3][2] = {{kRow1X, kRow1Y}, {kRow2X, kRow2Y}, {kRow3X, kRow3Y}};
    for (const auto& pair : labels)
        for (unsigned id : pair)
            SetDlgItemText(int(id), QString());
    for (int row = 0; row < 3; ++row) {
        if (kxcircledefdialog::RowMeaning(m_nKind, row) != 1) continue;
        const std::optional<KxCircleDef::Point> point = ResolvePoint(row);
        if (!point) continue;
        SetDlgItemText(int(labels[row][0]), KxPointArray::FormatX(point->x, 3, 1, u'.', 0));
        SetDlgItemText(int(labels[row][1]), KxPointArray::FormatY(point->y, 3, 1, u'.', 0));
    }
}

// Rows that are not points stay nullopt in the input. The radius stands in the third row for kinds
// 2 and 4 but in the second for kind 5; the tangent comes from its own field. Resolving the points
// also brings m_index up to date.
KxCircleDef::Input KxCircleDefDialog::ReadInput()
{
    KxCircleDef::Input input;
    input.kind = KxCircleDef::Kind(m_nKind);
    input.reduce = m_bReduce;
    for (int row = 0; row < 3; ++row)
        if (kxcircledefdialog::RowMeaning(m_nKind, row) == 1) input.rows[std::size_t(row)] = ResolvePoint(row);
    if (m_nKind == 2 || m_nKind == 4) input.radius = GetDouble(RowText(2));
    if (m_nKind == 5) input.radius = GetDouble(RowText(1));
    if (m_nKind == 3 || m_nKind == 4) input.tangent = GetDouble(GetDlgItemText(kTangent).trimmed());
    return input;
}

void KxCircleDefDialog::OnCompute()
{
    // The old result goes first, so a failed computation leaves no circle that GetCircle, Draw or
    // OnOK could still pick up.
    m_circle = KxCircleDef::Circle();
    m_bReported = false;
    const double tolerance = 10.0 * KxCoreServices::Get().GetTolerance(2, 0);
    const KxCircleDef::Input input = ReadInput();
    KxCircleDef def(*m_pReduction, tolerance, m_feedback);
    m_circle = def.Compute(input);
    if (m_circle.state == KxCircleDef::kNone) {
        Enable(kAddCentre, false);
        // The failed row counts from 1, with 0 for none. Row 2 in kinds 3 and 4 is the tangent
        // field, as kRow2 is hidden there; otherwise row 3, for example, leads to RowId(2), which
        // is kRow3.
        const int row = def.FailedRow();
        if (row > 0) {
            const unsigned field = row == 2 && (m_nKind == 3 || m_nKind == 4) ? kTangent : RowId(row - 1);
            if (kxw::Wnd* ctrl = GetDlgItem(int(field))) GotoDlgCtrl(ctrl);
        }
        return;
    }
    // True here means that no report is outstanding: the kind has none, lists are not allowed, or
    // the box is not ticked. Otherwise WriteReport sets it once the list is out.
    m_bReported = m_nKind == 5 || !m_bListAllowed || !IsDlgButtonChecked(kReport);
    if (!m_bReported) WriteReport(input);
    ShowResult();
}

// The centre button is enabled and the change notified only after m_circle and the labels are
// complete, so listeners find the finished circle.
void KxCircleDefDialog::ShowResult()
{
    SetDlgItemText(kRadius, KxStdFile::FormatDist(m_circle.radius, 1, u'.', 0));
    SetDlgItemText(kCentreX, KxPointArray::FormatX(m_circle.x, 3, 1, u'.', 0));
    SetDlgItemText(kCentreY, KxPointArray::FormatY(m_circle.y, 3, 1, u'.', 0));
    Enable(kAddCentre, true);
    NotifyChanged(0, nullptr);
}

// Expects the input from which m_circle was just computed. If the template cannot be loaded it
// returns with m_bReported still false, and OnOK will then compute and try once more before it
// goes on.
void KxCircleDefDialog::WriteReport(const KxCircleDef::Input& input)
{
    const char* name = kxcircledefdialog::kTemplates[m_nKind];
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!name || !reports || reports->LoadTemplate(QString::fromLatin1(name), 1) != 1) return;
    reports->SetListValue(QStringLiteral("$REDUCE"),
                          m_bReduce ? QStringLiteral("Korrektion (aus Koordinaten -> in den Beobachtungshorizont)")
                                    : QStringLiteral("Keine Korrektion (alle Strecken direkt aus Koordinaten)"));
    // Number of point rows: three for kinds 0 and 1, one for kind 4, two for kinds 2 and 3.
    const int points = m_nKind <= 1 ? 3 : m_nKind == 4 ? 1 : 2;
    for (int n = 0; n < points; ++n) {
        // In kind 3 the second point stands in the third row, as the tangent takes the second. For
        // n = 1 the row is therefore 2, while the report still numbers the point 2.
        const int row = m_nKind == 3 && n == 1 ? 2 : n;
        const KxCircleDef::Point point = input.rows[std::size_t(row)].value_or(KxCircleDef::Point());
        const QString k = QString::number(n + 1);
        reports->SetListValue(QStringLiteral("$NAME") + k, RowText(row));
        reports->SetListValue(QStringLiteral("EAST") + k, KxPointArray::FormatX(point.x, point.validity, 0, u'.', 0));
        reports->SetListValue(QStringLiteral("NORTH") + k, KxPointArray::FormatY(point.y, point.validity, 0, u'.', 0));
        reports->SetListValue(QStringLiteral("HEIGHT") + k, KxPointArray::FormatZ(point.z, point.validity, 0, u'.', 0));
    }
    if (m_nKind == 3 || m_nKind == 4) reports->SetListValue(QStringLiteral("TANGENT"), input.tangent);
    if (m_nKind == 2 || m_nKind == 4) reports->SetListValue(QStringLiteral("RADI"), m_circle.signedRadius);
    reports->SetListValue(QStringLiteral("EASTC"), m_circle.x);
    reports->SetListValue(QStringLiteral("NORTHC"), m_circle.y);
    if (m_nKind == 0) reports->SetListValue(QStringLiteral("HEIGHTC"), m_circle.z);
    reports->SetListValue(QStringLiteral("RADIUS"), m_circle.radius);
    reports->SetListValue(QStringLiteral("RADIUSOBS"), m_circle.radiusObs);
    // A circle in space is described by the direction of its axis angles, azimuth and zenith; the
    // other kinds list the tangent bearing at each of their points instead.
    if (m_nKind == 0) {
        reports->SetListValue(QStringLiteral("AZIMUTH"), m_circle.azimuth);
        reports->SetListValue(QStringLiteral("ZENITH"), m_circle.zenith);
    } else {
        for (int n = 0; n < points; ++n) {
            const int row = m_nKind == 3 && n == 1 ? 2 : n;
            const KxCircleDef::Point point = input.rows[std::size_t(row)].value_or(KxCircleDef::Point());
            reports->SetListValue(QStringLiteral("BEAR") + QString::number(n + 1),
                                  KxCircleDef::TangentBearing(m_circle, point.x, point.y));
        }
    }
    reports->OutputList(1);
    m_bReported = true;
}

// Computes first if there is no circle or a wanted report is still outstanding. Without a circle
// it beeps and stays open. As a task of its own it hands the alignment over before EndTask; as a
// sub-dialog it stores none, and the caller reads the circle through GetCircle. The list choice is
// taken from the box before SaveINI writes it.
void KxCircleDefDialog::OnOK()
{
    if (m_circle.state == KxCircleDef::kNone || (IsDlgButtonChecked(kReport) && !m_bReported)) OnCompute();
    if (m_circle.state == KxCircleDef::kNone) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    m_nList = IsDlgButtonChecked(kReport) ? 1 : 0;
    if (GetTaskID() > kSubDialogID) {
        StoreAlignment();
        EndTask();
    }
    SaveINI(1);
    KxTaskDialog::OnOK();
}

// All conditions are tested before the lock is touched. LockEdit(0) returns the former state,
// which is put back after the sink has run, so a lock set by a caller is in force again
// afterwards.
void KxCircleDefDialog::StoreAlignment()
{
    KxProject* project = GetProject();
    const std::optional<KxCircleDef::Alignment> alignment = KxCircleDef::AlignmentOf(m_circle);
    if (!project || !alignment || !kxcircledefdialog::Sink()) return;
    const int previous = project->LockEdit(0);
    kxcircledefdialog::Sink()(*project, *alignment);
    project->LockEdit(previous);
}

// Drops the circle first, so GetCircle reports 0 after a cancel even if one had been computed.
void KxCircleDefDialog::OnCancel()
{
    m_circle = KxCircleDef::Circle();
    KxTaskDialog::OnCancel();
}

// Uses a point caught on the screen for the field that has the focus. The result is 1 only when
// the point itself became a row's point; it is 0 when nothing was taken and also when just a
// bearing or a radius was derived from it.
int KxCircleDefDialog::CatchPoint(std::int64_t index)
{
    KxProject* project = GetProject();
    if (!project || index < 0 || index >= project->GetPointCount()) return 0;
    // Bits 1 and 2 stand for the two plane coordinates, and both are needed. A point with height
    // only (4 & 3 = 0) is refused.
    if ((project->GetPointValidity(index) & 3u) != 3u) return 0;
    const QString name = project->GetPointName(index, 0).trimmed();
    // The index is set before the text, because changing the edit runs its change handler at once,
    // and again afterwards so that the caught point holds whatever happened in between. Moving the
    // focus on lets the user catch one point after the other.
    const auto take = [&](int row, unsigned next) {
        m_index[std::size_t(row)] = index;
        SetDlgItemText(int(RowId(row)), name);
        m_index[std::size_t(row)] = index;
        RefreshPointInfo();
        if (kxw::Wnd* ctrl = GetDlgItem(int(next))) GotoDlgCtrl(ctrl);
        OnFocus();
        return 1;
    };
    if (HasFocus(kRow1)) return take(0, m_nKind == 3 || m_nKind == 4 ? kTangent : kRow2);
    // The caught point only gives the direction: the bearing from the first point to it is written
    // as the tangent. Without a valid first point there is nothing to measure from.
    if (HasFocus(kTangent) && (m_nKind == 3 || m_nKind == 4)) {
        const std::optional<KxCircleDef::Point> first = ResolvePoint(0);
        if (!first) return 0;
        const KxPoint3D at = project->GetPoint3D(index);
        SetDlgItemText(kTangent,
                       KxStdFile::FormatAngle(KxPoint(first->x, first->y).BearingTo(at.x, at.y, 2, 1), 1, u'.', 0));
        RefreshPointInfo();
        if (kxw::Wnd* ctrl = GetDlgItem(kRow3)) GotoDlgCtrl(ctrl);
        OnFocus();
        return 0;
    }
    if (HasFocus(kRow2) && m_nKind == 5) {
        const std::optional<KxCircleDef::Point> centre = ResolvePoint(0);
        if (!centre) return 0;
        const KxPoint3D at = project->GetPoint3D(index);
        // Radius from centre to caught point in the plane: centre (100, 200) and point (103, 204)
        // give hypot(3, 4) = 5.
        double radius = std::hypot(at.x - centre->x, at.y - centre->y);
        if (m_bReduce) {
            const std::uint32_t validity = project->GetPointValidity(index);
            // Bit 4 tells whether the point has a height. If not, HeightOr gets nullopt and the
            // reduction supplies the height to work with.
            const double height = m_pReduction->HeightOr((validity & 4u) ? std::optional<double>(at.z) : std::nullopt);
            const double where[3] = {at.x, at.y, height};
            radius = m_pReduction->ReduceDist(where, radius, 0.0, 0);
        }
        SetDlgItemText(kRow2, KxStdFile::FormatDist(radius, 0, u'.', 0));
        return 0;
    }
    if (HasFocus(kRow2) && m_nKind <= 2) return take(1, kRow3);
    // Only in these kinds is the third row a point; in kinds 2 and 4 it is a radius, which has to
    // be typed.
    if (HasFocus(kRow3) && (m_nKind == 0 || m_nKind == 1 || m_nKind == 3)) return take(2, kCompute);
    return 0;
}

// Outline in pixels. The full radius r lies along the azimuth, clockwise from the top of the
// screen, and b, shortened by the cosine of the zenith, at right angles to it. Zenith 0 gives a
// true circle, 100 gon flattens it to a line.
QPolygon KxCircleDefDialog::CirclePolygon(double pixelX, double orgX, double pixelY, double orgY) const
{
    const double r = m_circle.radius;
    const double b = r * std::cos(m_circle.zenith * kxcircledefdialog::kGonToRad);
    const double az = m_circle.azimuth * kxcircledefdialog::kGonToRad;
    const double s = pixelX;
    int count = 8;
    double step = 0.78539816375;
    // Refines until a segment is at most 4 pixels long or 400 segments are reached. With r * s =
    // 10 the lengths are 7.85 for 8 segments, 5.24 for 12 and 3.93 for 16, so 16 are used. The cap
    // bounds the work when zoomed in closely.
    while (step * r * s > 4.0 && count < 400) {
        count += 4;
        step = 6.28318531 / count;
    }
    const QPoint centre = GetDrawPoint(m_circle.x, m_circle.y, pixelX, orgX, pixelY, orgY);
    QPolygon polygon;
    // Runs up to and including count, so the last point meets the first and Draw needs no closing
    // line.
    for (int i = 0; i <= count; ++i) {
        const double c = std::cos(i * step), n = std::sin(i * step);
        const int dx = int(IntOfDouble(c * r * std::sin(az) * s - n * b * std::cos(az) * s));
        const int dy = int(IntOfDouble(-std::cos(az) * s * c * r - n * b * std::sin(az) * s));
        polygon << centre + QPoint(dx, dy);
    }
    return polygon;
}

void KxCircleDefDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double /*size*/)
{
    if (!dc || m_circle.state == KxCircleDef::kNone) return;
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const std::uint32_t active = layers ? layers->GetActiveColor(colour) : colour;
    // The previous pen is kept and selected again at the end, so the caller gets its drawing
    // context back unchanged.
    const QPen previous = dc->SelectPen(QPen(kxw::ColorFromRef(active), 1));
    const QPoint centre = GetDrawPoint(m_circle.x, m_circle.y, pixelX, orgX, pixelY, orgY);
    dc->Ellipse(QRect(QPoint(centre.x() - 2, centre.y() - 2), QPoint(centre.x() + 2, centre.y() + 2)));
    const QPolygon polygon = CirclePolygon(pixelX, orgX, pixelY, orgY);
    dc->MoveTo(polygon.front());
    for (int i = 1; i < polygon.size(); ++i)
        dc->LineTo(polygon.at(i));
    dc->SelectPen(previous);
}

// Opens the dialog for a new point with the centre filled in; the circle's state goes along as the
// validity of its coordinates, and the name is left empty.
void KxCircleDefDialog::OnAddCentre()
{
    if (m_circle.state == KxCircleDef::kNone) return;
    KxAddPointDialog dialog(m_pBase, this);
    dialog.SetTitle(QStringLiteral("Kreis-Mittelpunkt"));
    dialog.SetPoint(m_circle.x, m_circle.y, m_circle.z, unsigned(m_circle.state), QString());
    dialog.DoModal();
}

// Works only on a reduction of the dialog's own, since a borrowed one is the caller's to change.
// If the user leaves the pages without confirming, nothing here changes.
void KxCircleDefDialog::OnDefineDatum()
{
    KxProject* project = GetProject();
    kxw::Wnd* button = GetDlgItem(kDefinition);
    if (!project || !button || !m_bOwnReduction) return;
    const QPoint at = button->GetWindowRect().topLeft() + QPoint(2, 1);
    if (!project->QueryDatumPages(&at, 7, 4, m_feedback)) return;
    // The reduction gets the project's datum anew, as it was built with the one valid when the
    // dialog opened. If the project can no longer reduce, tick, button state and m_bReduce are all
    // switched off together so that ReadInput agrees with what is shown.
    if (project->CanReduceObs()) {
        Enable(kReduce, true);
        m_pReduction->SetDatum(project->GetDatum());
        return;
    }
    CheckDlgButton(kReduce, 0);
    Enable(kReduce, false);
    m_bReduce = false;
}

// The flag enters the computation through ReadInput, so a circle computed with the other setting
// is dropped and has to be computed again.
void KxCircleDefDialog::OnReductionClicked()
{
    m_bReduce = IsDlgButtonChecked(kReduce) != 0;
    ClearResult();
    EnableReport();
    Enable(kAddCentre, false);
}
