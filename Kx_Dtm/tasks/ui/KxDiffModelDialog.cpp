/*
 * Serves two tasks with one template: mode 1 computes volumes with a report, mode 0 builds the
 * difference model. OnInitDialog proposes values from the first other model, and OnChoice keeps
 * values and enabled controls consistent through ApplyEnablingRules. OnOK turns the controls into
 * a Choice, refuses models without overlap, asks for the REB file if wanted and hands over to
 * RunComputation. Draw works beside this path and takes most of its settings straight from the
 * controls. m_initialised blocks OnChoice while the dialog fills its own controls.
 */
#include "tasks/ui/KxDiffModelDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxDialogFeedback.h"
#include "model/KxDtmBase.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "tasks/KxDtmComputationBorder.h"
#include "tasks/KxDtmDiffModelRun.h"
#include "tasks/KxDtmOtherModels.h"
#include "tasks/KxDtmReb22013File.h"
#include "utilities/KxTime.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <cmath>

// Controls of the two modes share places: the report radio buttons lie where the check box for new
// points is (row 146), and the progress bar lies where the REB check box is (row 162).
// OnInitDialog and ShowRunning show one of each pair, so a control moved or added here has to be
// fitted into their lists.
KXW_REGISTER_RESOURCES(KxDiffModelDialog)
{
    using namespace kxw::tpl;
    using D = KxDiffModelDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kVolumeCaption, QStringLiteral("Volumenberechnung (REB-VB 22.013)"));
    r.AddString(module, D::kDifferenceCaption, QStringLiteral("Differenzmodell"));
    r.AddString(module, D::kAbortLabel, QStringLiteral("&Abbrechen"));
    // Question and button texts in one string, separated by "|"; RunComputation passes it to
    // StartProcess.
    r.AddString(module, D::kAbortQuestion,
                QStringLiteral("Soll die Erstellung des Differenzmodelles abgebrochen werden?|&Ja|&Nein"));
    kxw::Dlg d(D::kTemplateId, u"Diff / Volumen");
    d.font(u"Microsoft Sans Serif", 8).size(330, 196);
    d.group(-1, u"Voraufnahme").at(7, 7, 155, 132);
    d.radio(D::kPlane, u"&Horizontalebene (m)", Group | TabStop).at(14, 20, 80, 10);
    d.edit(D::kPlaneHeight, QString(), TabStop).at(98, 19, 56, 12);
    d.radio(D::kModel, u"&DGM mit Namen").at(14, 36, 80, 10);
    d.dropList(D::kOtherModels, TabStop).at(14, 49, 140, 80);
    d.check(D::kBorderEarlier, u"&Außengrenze berücksichtigen", Group | TabStop).at(14, 68, 140, 10);
    d.check(D::kHolesEarlier, u"Aussparungsflächen berücksichtigen", TabStop).at(14, 82, 140, 10);
    d.label(-1, u"&Höhenverschiebung (m)").at(14, 98, 80, 8);
    d.edit(D::kShiftEarlier, QString(), TabStop).at(98, 96, 56, 12);
    d.check(D::kShowEarlier, u"&Zeige Berechnungsgrenze", TabStop).at(14, 114, 140, 10);
    d.end();
    d.group(-1, u"Nachaufnahme").at(168, 7, 155, 132);
    d.check(D::kBorderLater, u"Au&ßengrenze berücksichtigen", Group | TabStop).at(175, 68, 140, 10);
    d.check(D::kHolesLater, u"Aussparungs&flächen berücksichtigen", TabStop).at(175, 82, 140, 10);
    d.label(-1, u"Höhen&verschiebung (m)").at(175, 98, 80, 8);
    d.edit(D::kShiftLater, QString(), TabStop).at(259, 96, 56, 12);
    d.check(D::kShowLater, u"Zeige &Berechnungsgrenze", TabStop).at(175, 114, 140, 10);
    d.end();
    d.radio(D::kStandardReport, u"&Standard-Report", Group | TabStop).at(7, 146, 80, 10);
    d.radio(D::kDetailedReport, u"A&usführlich").at(90, 146, 70, 10);
    d.check(D::kNewPoints, u"&Neue Schnittpunkte (DM) einbauen", Group | TabStop).at(7, 146, 150, 10);
    d.check(D::kCutLine, u"Schnittlinie hinzufügen", TabStop).at(175, 146, 140, 10);
    d.progress(D::kProgress).at(7, 162, 316, 10);
    d.check(D::kReb, u"Erzeuge &Datenarten nach REB 22.013", TabStop).at(7, 162, 200, 10);
    d.defButton(IDOK, u"OK", Group).at(193, 176, 60, 14).button(IDCANCEL, u"Abbrechen").at(263, 176, 60, 14);
    r.AddDialog(module, d);
}

// OnChoice gets the controls whose change can affect other controls. The two "Zeige" boxes need
// handlers of their own: ApplyEnablingRules sets m_showEarlier itself, so through OnChoice an
// unticked box would be ticked again at once. Holes, shifts, report and the remaining boxes have
// no entry and are read with the next UpdateData(true).
KXW_MAP(KxDiffModelDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxDiffModelDialog::kPlane, &KxDiffModelDialog::OnChoice)
    .onControl(kxm::BN_CLICKED, KxDiffModelDialog::kModel, &KxDiffModelDialog::OnChoice)
    .onControl(kxm::CBN_SELENDOK, KxDiffModelDialog::kOtherModels, &KxDiffModelDialog::OnChoice)
    .onControl(kxm::BN_CLICKED, KxDiffModelDialog::kBorderEarlier, &KxDiffModelDialog::OnChoice)
    .onControl(kxm::BN_CLICKED, KxDiffModelDialog::kBorderLater, &KxDiffModelDialog::OnChoice)
    .onControl(kxm::BN_CLICKED, KxDiffModelDialog::kShowEarlier, &KxDiffModelDialog::OnShowEarlier)
    .onControl(kxm::BN_CLICKED, KxDiffModelDialog::kShowLater, &KxDiffModelDialog::OnShowLater);

namespace kxdiffmodeldialog
{
const QString kModule = QStringLiteral("DtmDlgs");
constexpr unsigned kPicture = 1085;

// Three decimals with a point whatever the system's language: 12.5 becomes "12.500", which
// ReadMetres accepts again.
QString MetreText(double value)
{
    return QString::number(value, 'f', 3);
}

/// A number of the user's text (comma or point); false for anything else.
bool ReadMetres(const QString& text, double* value)
{
    // "12,5" gives 12.5. A thousands separator is not understood: "1.234,5" turns into "1.234.5"
    // and is refused, as is an empty text. The target is written in these cases too, so callers
    // must look at the result first.
    bool ok = false;
    *value = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(*value);
}

/// The view's colour word 0x00BBGGRR.
QColor DiffColour(std::uint32_t colour)
{
    // The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}
} // namespace kxdiffmodeldialog

// Any mode other than 1 counts as 0, the difference model, so the rest of the class can rely on
// these two values. The projects come as a function that is called when needed, not as a fixed
// list.
KxDiffModelDialog::KxDiffModelDialog(int mode, kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm,
                                     ProjectLister projects)
    : KxTaskDialog(kTemplateId, parent), m_dtm(dtm), m_mode(mode == 1 ? 1 : 0), m_projects(std::move(projects))
{
    // Set before Create, because the dialog is initialised while its window is created.
    m_pBase = base;
    Create(kTemplateId, parent);
}

// Null stands for the horizontal plane; it is also the answer before the combo box is attached.
// The method goes by m_reference, not by the radio button, so a caller has to bring that member up
// to date first, as OnChoice and OnOK do with UpdateData(true) and Draw does by asking the
// buttons.
KxDtmFacade* KxDiffModelDialog::ChosenOther() const
{
    if (m_reference != 1 || !m_combo.GetSafeHwnd()) return nullptr;
    return KxDtmOtherModels::GetComboDtm(m_combo.GetCurSel(), &m_dtm, m_projects());
}

bool KxDiffModelDialog::OnInitDialog()
{
    using namespace kxdiffmodeldialog;
    m_initialised = false;
    m_planeHeight = MetreText(KxDtmDiffModelRun::ProposedPlaneHeight(m_dtm));
    // One list serves both the lookup of the first model and the filling of the box, so that
    // "first" and entry 0 are the same model.
    const std::vector<KxProject*> projects = m_projects();
    KxDtmFacade* first = KxDtmOtherModels::GetOtherDtm(0, &m_dtm, projects);
    // With another model at hand the comparison with it is proposed, otherwise the plane. The
    // ticks for border and holes follow what the models really have.
    m_reference = first ? 1 : 0;
    m_borderEarlier = first && first->HasBorder() ? 1 : 0;
    m_holesEarlier = first && first->HasHoles() ? 1 : 0;
    m_borderLater = m_dtm.HasBorder() ? 1 : 0;
    m_holesLater = m_dtm.HasHoles() ? 1 : 0;
    KxTaskDialog::OnInitDialog();
    SetWindowText(kxw::LoadString(m_mode == 1 ? kVolumeCaption : kDifferenceCaption));
    SubclassDlgItem(kOtherModels, &m_combo);
    for (const QString& name : KxDtmOtherModels::FillOtherDtmCombo(&m_dtm, projects))
        m_combo.AddString(name);
    if (m_combo.GetCount() > 0) m_combo.SetCurSel(0);
    // Without another model this choice is blocked, and the reference stays at the plane set
    // above.
    Enable(kModel, first != nullptr);
    // Hides the controls of the other mode. In mode 1 the progress bar is hidden only for now;
    // ShowRunning brings it up during the computation.
    const std::vector<int> hidden = m_mode == 0 ? std::vector<int>{kStandardReport, kDetailedReport, kReb}
                                                : std::vector<int>{kNewPoints, kProgress};
    for (const int id : hidden)
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(kxm::SW_HIDE);
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetRange(0, 100);
    // Has to follow the selection in the box, since the rules ask ChosenOther. The UpdateData
    // after it is needed because the rules change values as well as enabled states.
    ApplyEnablingRules();
    UpdateData(false);
    m_initialised = true;
    InitDraw(0);
    return true;
}

void KxDiffModelDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    // The radio values are positions within their groups: m_reference is 0 for the plane and 1 for
    // a model, m_report further down is 0 for the standard and 1 for the detailed report.
    kxw::DDX_Radio(dx, kPlane, m_reference);
    kxw::DDX_Text(dx, kPlaneHeight, m_planeHeight);
    kxw::DDX_Check(dx, kBorderEarlier, m_borderEarlier);
    kxw::DDX_Check(dx, kBorderLater, m_borderLater);
    kxw::DDX_Check(dx, kHolesEarlier, m_holesEarlier);
    kxw::DDX_Check(dx, kHolesLater, m_holesLater);
    kxw::DDX_Text(dx, kShiftEarlier, m_shiftEarlier);
    kxw::DDX_Text(dx, kShiftLater, m_shiftLater);
    kxw::DDX_Check(dx, kShowEarlier, m_showEarlier);
    kxw::DDX_Check(dx, kShowLater, m_showLater);
    kxw::DDX_Check(dx, kCutLine, m_cutLine);
    kxw::DDX_Radio(dx, kStandardReport, m_report);
    kxw::DDX_Check(dx, kNewPoints, m_newPoints);
    kxw::DDX_Check(dx, kReb, m_reb);
}

void KxDiffModelDialog::Enable(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

// Derives the enabled controls from m_reference and the chosen model, and corrects members that no
// longer fit. It neither reads nor writes the controls' values: the caller makes the members
// current before and calls UpdateData(false) afterwards.
void KxDiffModelDialog::ApplyEnablingRules()
{
    const bool other = m_reference == 1;
    Enable(kOtherModels, other);
    Enable(kPlaneHeight, !other);
    const KxDtmFacade* chosen = ChosenOther();
    const bool border = chosen && chosen->HasBorder();
    const bool holes = chosen && chosen->HasHoles();
    Enable(kBorderEarlier, other && border);
    Enable(kHolesEarlier, other && holes);
    // A disabled box must not keep its tick, or the run would get a border or holes the model does
    // not have. Ticks are only removed here: after a change to the plane and back to a model, both
    // boxes are off until the user sets them.
    if (!border) m_borderEarlier = 0;
    if (!holes) m_holesEarlier = 0;
    Enable(kBorderLater, m_dtm.HasBorder() != 0);
    Enable(kHolesLater, m_dtm.HasHoles() != 0);
    Enable(kShiftEarlier, other);
    Enable(kShowEarlier, other);
    Enable(kDetailedReport, other);
    // The detailed report needs a second model; with the plane the choice falls back to the
    // standard report.
    if (!other) m_report = 0;
    // Set anew on each call, so a tick the user removed comes back with the next change that runs
    // through OnChoice.
    m_showEarlier = other ? 1 : 0;
}

void KxDiffModelDialog::OnChoice()
{
    if (!m_initialised) return;
    // Must come first: the rules work on the members, and the UpdateData(false) below would
    // otherwise overwrite the user's input with old values.
    UpdateData(true);
    NotifyChanged(0, nullptr);
    // Off while the controls are filled, so that notifications caused by this do not enter the
    // method again.
    m_initialised = false;
    ApplyEnablingRules();
    UpdateData(false);
    m_initialised = true;
}

void KxDiffModelDialog::OnShowEarlier()
{
    m_showEarlier = IsDlgButtonChecked(kShowEarlier);
    NotifyChanged(0, nullptr);
}

void KxDiffModelDialog::OnShowLater()
{
    // Stored before the notification, because Draw takes this setting from the member, while it
    // asks the control itself for the earlier model's box.
    m_showLater = IsDlgButtonChecked(kShowLater);
    NotifyChanged(1, nullptr);
}

int KxDiffModelDialog::ShowProcess(double percent)
{
    // The bar runs from 0 to 100 in whole steps, so 49.6 shows as 50. The result is that of the
    // base class.
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(static_cast<int>(std::lround(percent)));
    return KxTaskDialog::ShowProcess(percent);
}

QString KxDiffModelDialog::ChooseRebFile(KxFeedback& feedback)
{
    // Into the project's folder, not the program's working folder.
    const KxProject* project = m_dtm.GetProject();
    // Without a project just the extension is proposed. An empty result makes OnOK stop and leave
    // the dialog open.
    const QString path =
        project ? KxDtmReb22013File::PathFor(project->GetName(1), project->GetName(0)) : QStringLiteral(".10D");
    return KxDtmReb22013File::ChooseTarget(path, feedback);
}

// Works on the members alone, so UpdateData(true) must have run before. On false the choice is
// only partly filled and must not be used.
bool KxDiffModelDialog::ReadChoice(KxDtmDiffModelRun::Choice& choice, KxFeedback& feedback) const
{
    using namespace kxdiffmodeldialog;
    choice.mode = m_mode;
    choice.earlier = ChosenOther();
    // All three fields have to hold numbers, also one that is disabled at the moment: with the
    // plane chosen, a bad text left in the earlier model's shift still stops the run.
    if (!ReadMetres(m_planeHeight, &choice.planeHeight) || !ReadMetres(m_shiftEarlier, &choice.earlierShift) ||
        !ReadMetres(m_shiftLater, &choice.laterShift)) {
        feedback.Ask(kModule, 0, kPicture, 0, QStringLiteral("Bitte geben Sie die Höhen als Zahlen in Metern an."));
        return false;
    }
    choice.borderEarlier = m_borderEarlier != 0;
    choice.borderLater = m_borderLater != 0;
    choice.holesEarlier = m_holesEarlier != 0;
    choice.holesLater = m_holesLater != 0;
    choice.reportKind = m_report;
    choice.newPoints = m_newPoints != 0;
    choice.cutLine = m_cutLine != 0;
    // The box is hidden in mode 0, so the mode is checked here as well and not just the tick.
    choice.reb = m_mode == 1 && m_reb != 0;
    return true;
}

// In mode 1 the REB box and the progress bar swap their common place; in mode 0 the bar is visible
// throughout. The OK button becomes the abort button, and its click arrives in OnOK, which then
// asks for confirmation.
void KxDiffModelDialog::ShowRunning(bool running)
{
    if (m_mode == 1) {
        if (kxw::Wnd* box = GetDlgItem(kReb)) box->ShowWindow(running ? kxm::SW_HIDE : kxm::SW_SHOW);
        if (kxw::Wnd* bar = GetDlgItem(kProgress)) bar->ShowWindow(running ? kxm::SW_SHOW : kxm::SW_HIDE);
    }
    SetDlgItemText(IDOK, running ? kxw::LoadString(kAbortLabel) : QStringLiteral("OK"));
}

// The result tells OnOK whether to close the dialog. Just kNoOverlap gives false and keeps it
// open; the other outcomes, a failed run among them, end the task.
bool KxDiffModelDialog::RunComputation(const KxDtmDiffModelRun::Choice& choice, const QString& rebPath,
                                       KxFeedback& feedback)
{
    KxReports* reports = m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
    // Read once, so that date and time of the report belong to the same moment even around
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    KxTime time;
    time.SetTime(now.date().year(), now.date().month(), now.date().day(), now.time().hour(), now.time().minute(),
                 now.time().second());
    ShowRunning(true);
    StartProcess(kAbortQuestion, 0);
    const KxDtmDiffModelRun::Outcome outcome =
        KxDtmDiffModelRun::Run(m_dtm, choice, rebPath, time.FormatDate().trimmed(), time.FormatTime().trimmed(),
                               m_mode == 1 ? reports : nullptr, KxCoreServices::Get().GetStdType(), feedback);
    EndProcess(0);
    ShowRunning(false);
    if (outcome == KxDtmDiffModelRun::Outcome::kNoOverlap) return false;
    // The list is opened for the program's own reports. With m_pReports set, the results go there
    // and showing them is left to its owner.
    if (m_mode == 1 && reports && outcome != KxDtmDiffModelRun::Outcome::kFailed && !m_pReports)
        reports->ShowListReport();
    return true;
}

void KxDiffModelDialog::OnOK()
{
    // During a run the same button means abort, so this check has to stand before any reading of
    // the controls.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true)) return;
    KxDialogFeedback own(this);
    // The local feedback serves when none was set from outside; it lives until this method
    // returns, which covers the whole run.
    KxFeedback& feedback = m_pFeedback ? *m_pFeedback : own;
    KxDtmDiffModelRun::Choice choice;
    if (!ReadChoice(choice, feedback)) return;
    // Disjoint models are refused before the file of the REB output is asked for.
    if (!KxDtmDiffModelRun::Overlaps(m_dtm, choice)) {
        feedback.Ask(kxdiffmodeldialog::kModule, 0, kxdiffmodeldialog::kPicture, 0, KxDtmDiffModelRun::kNoOverlap);
        return;
    }
    QString rebPath;
    if (choice.reb) {
        rebPath = ChooseRebFile(feedback);
        if (rebPath.isEmpty()) return;
    }
    if (!RunComputation(choice, rebPath, feedback)) return;
    EndTask();
    KxTaskDialog::OnOK();
}

void KxDiffModelDialog::DrawRings(kxw::DC& dc, const std::vector<KxDtmPlanRing>& rings, const QColor& colour,
                                  double pixelX, double orgX, double pixelY, double orgY) const
{
    const QPen before = dc.SelectPen(QPen(colour, 2, Qt::SolidLine));
    for (const KxDtmPlanRing& ring : rings) {
        QPolygon polygon;
        for (std::size_t k = 0; k < ring.Size(); ++k)
            polygon << GetDrawPoint(ring.east[k], ring.north[k], pixelX, orgX, pixelY, orgY);
        // Closes the ring for the drawing by repeating its first point. The check is needed
        // because an empty polygon has no front.
        if (!polygon.isEmpty()) polygon << polygon.front();
        dc.Polyline(polygon);
    }
    dc.SelectPen(before);
}

void KxDiffModelDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                             double)
{
    if (!dc) return;
    // Refreshed before ChosenOther is asked, as that goes by m_reference; a redraw thus shows what
    // the controls say now.
    m_reference = GetCheckedRadioButton(kPlane, kModel) == kModel ? 1 : 0;
    m_showEarlier = IsDlgButtonChecked(kShowEarlier);
    m_borderEarlier = IsDlgButtonChecked(kBorderEarlier);
    m_borderLater = IsDlgButtonChecked(kBorderLater);
    KxDtmFacade* other = ChosenOther();
    std::vector<KxDtmPlanRing> earlier, later;
    if (other && m_showEarlier) {
        earlier = KxDtmComputationBorder::Rings(*other->GetDtmBase(), m_borderEarlier != 0);
        DrawRings(*dc, earlier, kxdiffmodeldialog::DiffColour(colour), pixelX, orgX, pixelY, orgY);
    }
    if (m_showLater && m_dtm.IsValid()) {
        later = KxDtmComputationBorder::Rings(*m_dtm.GetDtmBase(), m_borderLater != 0);
        DrawRings(*dc, later, QColor(255, 0, 0), pixelX, orgX, pixelY, orgY);
    }
    QPainter* painter = dc->GetPainter();
    // The common area needs rings of both models. With the plane as reference, or with one of the
    // two displays off, the method ends after the outlines.
    if (earlier.empty() || later.empty() || !painter) return;
    // Plan metres to device pixels as GetDrawPoint maps them.
    const QTransform toDevice(pixelX, 0.0, 0.0, -pixelY, -orgX * pixelX, orgY * pixelY);
    // The intersection is formed in plan metres and mapped once as a whole, so it does not suffer
    // from the rounding to whole pixels.
    const QPainterPath common = toDevice.map(KxDtmComputationBorder::CommonArea(earlier, later));
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->fillPath(common, QBrush(kxdiffmodeldialog::DiffColour(colour), Qt::DiagCrossPattern));
    painter->restore();
}
