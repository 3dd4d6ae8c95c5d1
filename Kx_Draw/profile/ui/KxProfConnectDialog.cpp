// KxProfConnectDialog: the template, the settings, the coupled horizon clicked on the sheet, the preview of the
// course and the course in the ticked stations.

#include "profile/ui/KxProfConnectDialog.h"

#include "api/KxProfile.h"
#include "api/KxProfileSet.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <vector>

namespace kxprofconnectdialog
{
constexpr unsigned kWarning = 1085;
constexpr int kLeftPress = 1;
/// The element type of the lines a click offers: polylines.
constexpr unsigned kPolylines = 1;
/// The preview slot of the course.
constexpr int kCourseSlot = 1;

// The shifts stay text in their members, as the edits and the settings hold them, and become
// numbers here at the moment of use. The preview and OnOK both convert through this function, so
// the same text yields the same shift in both.
double Number(const QString& text)
{
    return GetDouble(text, 0, 0, 1, nullptr);
}

void Enable(kxw::Wnd* dialog, unsigned id, bool enable)
{
    if (kxw::Wnd* control = dialog->GetDlgItem(int(id))) control->EnableWindow(enable);
}

void Show(kxw::Wnd* dialog, unsigned id, bool show)
{
    if (kxw::Wnd* control = dialog->GetDlgItem(int(id))) control->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

// Fills the '%s' of the label text with the horizon's code. The template leaves both shift labels
// empty because the codes are known only at run time, the second one only after a horizon has been
// clicked.
QString ShiftLabel(int horizon)
{
    return kxw::Format(kxw::LoadString(KxProfConnectDialog::kShiftLabelText), KxObjectTypes::GetHorizonCode(horizon, 1));
}
} // namespace kxprofconnectdialog

KXW_REGISTER_RESOURCES(KxProfConnectDialog)
{
    using D = KxProfConnectDialog;
    using B = KxEditProfDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kShiftLabelText, QStringLiteral("Vertikale Verschiebung '%s' (m)"));
    // OnInitDialog splits this text at '|' and uses m_iPriority as the index into the result, so
    // the order of the two entries has to match kUpper and kLower.
    r.AddString(module, D::kPriorityTexts, QStringLiteral("Oberen Horizont|Unteren Horizont"));
    r.AddString(module, D::kNoHorizonText,
                QStringLiteral("Bitte wählen Sie eine Horizont aus, mit dem die aktuelle Horizontlinie gekoppelt "
                               "werden soll."));
    r.AddDialog(module, kxw::Dlg(D::kDialogId, u"Horizonte koppeln")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(320, 222)
                            .group(int(D::kHorizonGroup), u"Horizont %s")
                            .at(7, 4, 190, 150)
                            .label(-1, u"&Koppeln mit Horizont")
                            .at(13, 20, 80, 8)
                            .label(-1, u"HZ")
                            .at(98, 20, 12, 8)
                            .edit(int(D::kCoupledEdit))
                            .at(112, 18, 30, 12)
                            .spin(int(D::kCoupledSpin))
                            .at(142, 18, 10, 12)
                            .label(-1, u"Vorrang für")
                            .at(13, 38, 80, 8)
                            .dropList(int(D::kPriorityCombo))
                            .at(98, 36, 92, 60)
                            .check(int(D::kNewHorizonCheck), u"Horizont neu anlegen")
                            .at(13, 56, 120, 10)
                            .button(int(D::kDefineButton), u"&Horizont-ID...")
                            .at(13, 70, 60, 14)
                            .edit(int(D::kNewHorizonText), {}, kxw::tpl::Style(kxw::ws::EsReadOnly))
                            .at(78, 71, 112, 12)
                            .label(int(D::kFirstShiftLabel), u"")
                            .at(13, 94, 177, 8)
                            .edit(int(D::kFirstShiftEdit))
                            .at(13, 104, 60, 12)
                            .label(int(D::kSecondShiftLabel), u"")
                            .at(13, 122, 177, 8)
                            .edit(int(D::kSecondShiftEdit))
                            .at(13, 132, 60, 12)
                            .end()
                            .label(int(B::kStationPlaceholder), u"")
                            .at(203, 8, 110, 172)
                            .label(int(B::kCheckedCountText), u"")
                            .at(203, 184, 110, 8)
                            .defButton(IDOK, u"OK")
                            .at(207, 202, 50, 14)
                            .button(IDCANCEL, u"Abbrechen")
                            .at(263, 202, 50, 14));
}

// The priority, both shifts and the coupled number share one handler, which rereads the controls
// and rebuilds the preview whichever of them changed.
KXW_MAP(KxProfConnectDialog, KxEditProfDialog)
    .onControl(kxm::CBN_SELENDOK, KxProfConnectDialog::kPriorityCombo, &KxProfConnectDialog::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxProfConnectDialog::kFirstShiftEdit, &KxProfConnectDialog::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxProfConnectDialog::kSecondShiftEdit, &KxProfConnectDialog::OnParamChanged)
    .onControl(kxm::EN_CHANGE, KxProfConnectDialog::kCoupledEdit, &KxProfConnectDialog::OnParamChanged)
    .onCommand(KxProfConnectDialog::kNewHorizonCheck, &KxProfConnectDialog::OnNewHorizon)
    .onCommand(KxProfConnectDialog::kDefineButton, &KxProfConnectDialog::OnDefine);

KxProfConnectDialog::KxProfConnectDialog(kxw::Wnd* parent, KxDrawSheet* sheet, KxDrawDoc* doc, KxProfile* profile,
                                         int horizon)
    : KxEditProfDialog(parent, sheet, kDialogId, doc)
{
    m_pProfile = profile;
    m_iHorizonArg = horizon;
    // The preview selects the edited horizon.
    m_iLineNo = horizon;
    m_iLineSub = -1;
    m_iElling = 0;
    m_nWanted = kxprofconnectdialog::kPolylines;
}

// Returns null before any window is made when the sheet, its profile set, the profile or the
// document is missing. The arguments after the feedback are handed on in the order of the
// constructor's parameters behind the parent.
std::unique_ptr<KxProfConnectDialog> KxProfConnectDialog::Start(kxw::Wnd* view, KxDrawSheet* sheet, KxDrawDoc* doc,
                                                                KxProfile* profile, int horizon, KxFeedback& feedback)
{
    if (!sheet || !sheet->GetProfileSet() || !profile || !doc) return nullptr;
    return StartTask<KxProfConnectDialog>(view, feedback, sheet, doc, profile, horizon);
}

QString KxProfConnectDialog::CoupledText(int horizon)
{
    // A valid horizon is shown as its plain number, for instance 3 as "3"; one that is not valid
    // is shown as "*".
    return KxObjectTypes::IsValidHorizon(horizon) ? kxw::Format(QStringLiteral("%d"), horizon) : QStringLiteral("*");
}

void KxProfConnectDialog::LoadSettings()
{
    // The members get their defaults before their addresses go to LoadINI, so none of them is read
    // uninitialised.
    m_bNewHorizon = 0;
    m_iPriority = kUpper;
    m_strShift1 = QStringLiteral("0.000");
    m_strShift2 = QStringLiteral("0.000");
    m_iHorNo = 0;
    m_strHorProject.clear();
    KxDialog::LoadINI(QStringLiteral("CONPREF"), &m_iPriority);
    KxDialog::LoadINI(QStringLiteral("CONPAR1"), &m_strShift1);
    KxDialog::LoadINI(QStringLiteral("CONPAR2"), &m_strShift2);
    KxDialog::LoadINI(QStringLiteral("CONHORNO"), &m_iHorNo);
    KxDialog::LoadINI(QStringLiteral("DNAMEHZ"), &m_strHorProject);
    LoadINI(1, Section());
}

bool KxProfConnectDialog::OnInitDialog()
{
    using namespace kxprofconnectdialog;
    // Must come before the base's initialisation, so that a transfer to the controls made there
    // already finds the loaded values.
    LoadSettings();
    if (!KxEditProfDialog::OnInitDialog()) return false;
    // While this is 0 the handlers return at once, so filling the combo and the edits does not
    // start a preview from half-filled controls.
    m_bReady = 0;
    // The settings keep the project by name, and the pointer is looked up anew for each dialog. It
    // stays null without a name, and OnNewHorizon then opens the selection as soon as the box is
    // ticked.
    m_pProject = m_strHorProject.isEmpty() ? nullptr : FindProject(m_strHorProject);
    // The caption from the template serves as its own format string. This works once per window,
    // because the result no longer contains the '%s'.
    SetDlgItemText(int(kHorizonGroup),
                   kxw::Format(GetDlgItemText(int(kHorizonGroup)), KxObjectTypes::GetHorizonCode(m_iHorizonArg, 1)));
    // Any stored value other than kLower becomes kUpper, so SetCurSel below gets the index of an
    // existing entry.
    if (m_iPriority != kLower) m_iPriority = kUpper;
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kPriorityCombo)) {
        for (const QString& text : kxw::LoadString(kPriorityTexts).split(u'|'))
            combo->AddString(text);
        combo->SetCurSel(m_iPriority);
    }
    SetDlgItemText(int(kFirstShiftLabel), ShiftLabel(m_iHorizonArg));
    // The second shift belongs to the coupled horizon and stays hidden until UpdateHorizonTexts
    // finds one.
    Show(this, kSecondShiftLabel, false);
    Show(this, kSecondShiftEdit, false);
    UpdateData(false);
    // Has to be set before OnNewHorizon, which would otherwise return without enabling the
    // controls or drawing the first state.
    m_bReady = 1;
    OnNewHorizon();
    return true;
}

void KxProfConnectDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxEditProfDialog::DoDataExchange(dx);
    // Writing an edit's text raises EN_CHANGE, and OnParamChanged would answer it with
    // UpdateData(true), reading fields back in the middle of the exchange. The hold on m_bReady
    // lasts until the end of this function.
    const ReadyHold hold(m_bReady);
    kxw::DDX_Check(dx, kNewHorizonCheck, m_bNewHorizon);
    kxw::DDX_Text(dx, kCoupledEdit, m_strCoupled);
    kxw::DDX_Text(dx, kFirstShiftEdit, m_strShift1);
    kxw::DDX_Text(dx, kSecondShiftEdit, m_strShift2);
}

void KxProfConnectDialog::CatchCoords(double x, double y, double tolerance, int flags, const QString*, double,
                                      tagDRAWDESC* element)
{
    using namespace kxprofconnectdialog;
    if (!m_bReady || flags != kLeftPress || !m_pSheet) return;
    // An element supplied by the caller takes precedence; the search around the clicked position
    // runs only without one.
    tagDRAWDESC* hit = element ? element : m_pSheet->IdentifyElement(x, y, tolerance, nullptr, 0, 1.0, nullptr, 0, 0);
    if (!hit) return;
    // IdentifyHorizon is not given the element, so the hit has to be the sheet's selection before
    // that call. OnProfileChanged later selects the edited horizon again.
    m_pSheet->ClearSelection();
    m_pSheet->SelectElement(hit);
    int horizon = -1;
    KxProfile* profile = m_pSheet->IdentifyHorizon(&horizon, 1);
    // A hit that belongs to no horizon leaves the previously coupled profile and number in force.
    if (!profile) return;
    m_pRefProfile = profile;
    m_iHorizonArg2 = horizon;
    m_strCoupled = CoupledText(horizon);
    // Writes the shifts back along with the number. Nothing typed is lost, since OnParamChanged
    // has already taken each edit change into the members.
    UpdateData(false);
    UpdateHorizonTexts();
}

void KxProfConnectDialog::UpdateHorizonTexts()
{
    using namespace kxprofconnectdialog;
    const QString project = m_pProject ? m_pProject->GetName(0) : QString();
    // Shows the project name followed by the horizon code in brackets; without a project only the
    // bracketed code remains.
    SetDlgItemText(int(kNewHorizonText),
                   project + QStringLiteral(" (") + KxObjectTypes::GetHorizonCode(m_iHorNo, 1) + QLatin1Char(')'));
    if (!m_pRefProfile) return;
    Show(this, kSecondShiftLabel, true);
    Show(this, kSecondShiftEdit, true);
    SetDlgItemText(int(kSecondShiftLabel), ShiftLabel(m_iHorizonArg2));
    // Ends in a new preview, because the callers have just changed the coupled horizon or the
    // target of the new one.
    OnParamChanged();
}

void KxProfConnectDialog::OnParamChanged()
{
    if (!m_bReady) return;
    // The combo is not part of DoDataExchange and is read by hand. No selection counts as kUpper.
    if (const auto* combo = GetDlgItemAs<kxw::ComboBox>(kPriorityCombo))
        m_iPriority = combo->GetCurSel() == kLower ? kLower : kUpper;
    UpdateData(true);
    OnProfileChanged();
}

void KxProfConnectDialog::OnNewHorizon()
{
    using kxprofconnectdialog::Enable;
    if (!m_bReady) return;
    if (const auto* check = GetDlgItemAs<kxw::Button>(kNewHorizonCheck)) m_bNewHorizon = check->GetCheck() ? 1 : 0;
    Enable(this, kDefineButton, m_bNewHorizon != 0);
    Enable(this, kNewHorizonText, m_bNewHorizon != 0);
    // Without a new horizon the focus goes to OK. With one it goes to the button if a project is
    // known, otherwise the selection opens immediately.
    if (!m_bNewHorizon)
        GotoCtrl(IDOK);
    else if (m_pProject)
        GotoCtrl(kDefineButton);
    else
        OnDefine();
    OnProfileChanged();
}

void KxProfConnectDialog::OnDefine()
{
    if (!m_bReady || !m_pProfileSet) return;
    QPoint anchor;
    if (const kxw::Wnd* button = GetDlgItem(int(kDefineButton)))
        anchor = button->ClientToScreen(QPoint(0, 0)) + QPoint(3, 2);
    // The selection works on a copy, so that leaving it without a project keeps the previous
    // number and project together.
    int number = m_iHorNo;
    KxCoorBase* project = m_pProfileSet->SelectHorizon(&number, nullptr, 1, &anchor, nullptr);
    kxw::Trace(QStringLiteral("ProfConnectDialog::OnDefine: HorNo=%d, pBase=%p"), number,
               static_cast<const void*>(project));
    if (!project) return;
    m_iHorNo = number;
    m_pProject = project;
    m_strHorProject = project->GetName(0);
    UpdateHorizonTexts();
    // UpdateHorizonTexts returns early while no horizon is coupled, so the redraw is requested
    // here as well.
    InitDraw(0);
}

void KxProfConnectDialog::OnProfileChanged()
{
    using namespace kxprofconnectdialog;
    SelectProfileLine(nullptr, nullptr, nullptr);
    // The old course goes first and its slot is cleared, so the early return below leaves neither
    // a stale course nor a dangling pointer.
    KxDrawBase::DeleteDrawItems(m_pPreview[kCourseSlot], 0);
    m_pPreview[kCourseSlot] = nullptr;
    m_bCourseFound = 0;
    // Both profiles must be found in the set by their axes. If one is not, m_bCourseFound stays 0
    // and the sheet is merely redrawn.
    if (!m_pProfile || !m_pRefProfile || !m_pProfileSet ||
        m_pProfileSet->GetProfileIndexOfAxes(m_pProfile->GetAxes()) < 0 ||
        m_pProfileSet->GetProfileIndexOfAxes(m_pRefProfile->GetAxes()) < 0) {
        InitDraw(0);
        return;
    }
    std::vector<PTPROF> course;
    m_bCourseFound = m_pProfileSet->GetConnection(m_pProfile, m_iHorizonArg, Number(m_strShift1), m_pRefProfile,
                                                  m_iHorizonArg2, Number(m_strShift2), m_iPriority, course, nullptr);
    if (m_bCourseFound) {
        std::vector<KxPoint> points;
        points.reserve(course.size());
        // The preview is drawn in profile coordinates: the offset from the axis becomes x and the
        // elevation y.
        for (const PTPROF& point : course)
            points.emplace_back(point.offset, point.elevation);
        m_pPreview[kCourseSlot] = BuildPolylinePreview(m_pSheet, points, 1);
    }
    InitDraw(0);
}

void KxProfConnectDialog::OnOK()
{
    using namespace kxprofconnectdialog;
    if (!m_bReady || !m_pDoc || !TakeNumberFields({kFirstShiftEdit, kSecondShiftEdit}, 1) || !UpdateData(true)) return;
    if (!m_pRefProfile) {
        Feedback().Ask(Module(), GetHelpID(), kWarning, 0, kNoHorizonText);
        GotoCtrl(kCoupledEdit);
        return;
    }
    const QString sheetName = m_pSheet ? m_pSheet->GetName() : QString();
    // A missing course in the preview does not forbid the command: the answer 1 continues, any
    // other keeps the dialog open.
    if (!m_bCourseFound && Feedback().Ask(Module(), GetHelpID(), kWarning, 0, kNoCourseText, sheetName) != 1) return;
    KxCoorBase* project = nullptr;
    int number = 0;
    // With the box off, the project stays null and the number 0, whatever was chosen earlier.
    if (m_bNewHorizon) {
        // The selection opens instead of the command running; OK has to be pressed again
        // afterwards.
        if (!m_pProject) {
            OnDefine();
            return;
        }
        project = m_pProject;
        number = m_iHorNo;
    }
    m_bCheckUsage = 0;
    // Without a station there is nothing to change, so the dialog stays open with the focus on the
    // list.
    if (CollectStations(-1, nullptr, nullptr, nullptr) == 0) {
        if (m_pStationList) m_pStationList->kxw::Wnd::SetFocus();
        return;
    }
    m_pDoc->ConnectProfiles(m_pProfile, m_iHorizonArg, Number(m_strShift1), m_pRefProfile, m_iHorizonArg2,
                            Number(m_strShift2), m_iPriority, project, number, m_arrSheets);
    // The plans hold new profiles now.
    m_pProfile = nullptr;
    // Cleared before the task ends, so that an OnProfileChanged arriving during the closing steps
    // stops at its null test instead of using replaced profiles.
    m_pRefProfile = nullptr;
    EndTask();
    // Reached only after the command has run; the early returns above save nothing.
    SaveINI(1);
    KxEditProfDialog::OnOK();
}
