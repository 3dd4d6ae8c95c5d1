/*
 * Builds the layout step of the profile plan wizards and keeps its answers in members that the
 * wizards register as settings. Radio buttons, plan height and gradient tick travel through
 * DoDataExchange, while the file field and the summary line are written directly with SetTextOf.
 * OnSetActive matches the gradient controls to the active alignment, and OnOK checks bands and
 * mirror before it invalidates the wizard's layout. The two detail dialogs are reached through
 * function pointers shared by all instances of the page. Layout files are read through
 * KxProfilePlanDrawing, and the page falls back to zero or to its present values when that is
 * absent.
 */
#include "profile_plans/ui/KxProfPage3.h"

#include "api/KxAxes.h"
#include "api/KxProfilePlanDrawing.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "files/ui/KxFileDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/ui/KxProfPageBands.h"
#include "profile_plans/ui/KxProfPlanDialog.h"
#include "surface/KxSurface.h"
#include "wizard/ui/KxStepDialog.h"

#include <QFileInfo>

namespace kxprofpage3
{
constexpr unsigned kWarning = 1085;
// Both runners stay null until their setters are called. OnDetails then does nothing, and
// OnAxisGradient stops after its mirror check.
KxProfPage3::DetailsRunner g_details = nullptr;
KxProfPage3::AxisGradientRunner g_axisGradient = nullptr;

// A type without an object gives an empty text, so the summary keeps its commas and the order of
// its values.
QString CodeOf(const tag_OBJINFO& info)
{
    return info.pObjType ? info.pObjType->GetCode() : QString();
}
} // namespace kxprofpage3

KXW_REGISTER_RESOURCES(KxProfPage3)
{
    using P = KxProfPage3;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(P::kTemplateId, u"&Layout");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.radio(P::kStandard, u"&Standardausgabe", kxw::tpl::Group | kxw::tpl::TabStop).at(6, 8, 101, 10);
    d.radio(P::kWithFile, u"&Ausgabe mit Steuerdatei").at(6, 22, 101, 10);
    d.end();
    d.button(P::kLoad, u"&Laden...").at(163, 20, 50, 14);
    d.edit(P::kFileField).at(6, 38, 207, 12);
    d.label(-1, u"&Planhöhe (cm)").at(6, 60, 59, 8);
    d.edit(P::kPlanHeight).at(67, 58, 42, 12);
    d.button(P::kDetails, u"Weitere &Details...").at(6, 80, 67, 14);
    d.label(P::kSummary, u"").at(77, 83, 136, 8);
    // The check box has no text of its own; the button beside it serves as its caption, so the two
    // must be moved, shown and enabled together.
    d.check(P::kGradient, u"").at(6, 104, 8, 10);
    d.button(P::kGradientDialog, u"&Achsgradiente...").at(17, 102, 67, 14);
    KxProfPageBands::AddAnchors(d, 125);
    d.defButton(IDOK, u"&Weiter >>").at(163, 150, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(P::kLoadTitle), QStringLiteral("Profilparameter laden"));
    r.AddString(module, static_cast<int>(P::kLoadFilter), QStringLiteral("Profilparameter (*.PRM)|*.PRM||"));
    r.AddString(module, static_cast<int>(P::kMirrorText),
                QString::fromUtf8("Achsgradiente und gespiegelte Längsschnitte können nicht gemeinsam dargestellt "
                                  "werden.\n\nDie Spiegelung wird aufgehoben."));
    // The two %d are filled in the order of the Warn call in OnOK: first the bands needed, then
    // the bands the file has. A reworded text must keep that order.
    r.AddString(module, static_cast<int>(P::kBandsText),
                QString::fromUtf8("Um die Profile zu zeichnen, werden %d Bänder benötigt. Die gewählten "
                                  "Profilparameter sind aber nur für %d Bänder vorbereitet.\n\nBitte wählen Sie "
                                  "eine passende PRM-Datei aus."));
}

KXW_MAP(KxProfPage3, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxProfPage3::kStandard, &KxProfPage3::OnStandard)
    .onControl(kxm::BN_CLICKED, KxProfPage3::kWithFile, &KxProfPage3::OnWithFile)
    .onCommand(KxProfPage3::kLoad, &KxProfPage3::OnLoad)
    .onCommand(KxProfPage3::kDetails, &KxProfPage3::OnDetails)
    .onCommand(KxProfPage3::kGradientDialog, &KxProfPage3::OnAxisGradient);

void KxProfPage3::SetDetailsRunner(DetailsRunner runner)
{
    kxprofpage3::g_details = runner;
}

void KxProfPage3::SetAxisGradientRunner(AxisGradientRunner runner)
{
    kxprofpage3::g_axisGradient = runner;
}

KxProfPage3::KxProfPage3(KxProfPlanDialog& wizard) : KxStepPage(kTemplateId), m_wizard(wizard) {}

KxProfPage3::~KxProfPage3() = default;

// The radio pair gives m_nOutput 0 for the standard output and 1 for output with a file, the value
// tested throughout the page. The control file isn't exchanged; it changes only in OnLoad or
// through the ControlFile() reference.
void KxProfPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kStandard, m_nOutput);
    kxw::DDX_Text(dx, kPlanHeight, m_strPlanHeight);
    kxw::DDX_Check(dx, kGradient, m_nGradient);
}

void KxProfPage3::Show(int id, bool on)
{
    if (kxw::Wnd* w = GetDlgItem(id)) w->ShowWindow(on ? kxm::SW_SHOW : kxm::SW_HIDE);
}

// m_strControlFile may still hold a path while standard output is chosen, so code that wants the
// file in effect has to ask here and not read the member.
QString KxProfPage3::ChosenFile() const
{
    return m_nOutput == 1 ? m_strControlFile : QString();
}

bool KxProfPage3::OnInitDialog()
{
    // "&Laden..." keeps to the right edge; the file field and the summary take the change of width.
    KxProfPageBands::AddRow(m_sizeBands, {{kWithFile, 2}, {kLoad, 0}});
    KxProfPageBands::AddRow(m_sizeBands, {{kFileField, 2}});
    KxProfPageBands::AddRow(m_sizeBands, {{kDetails, 0}, {kSummary, 2}});
    KxProfPageBands::AddGrowAndButton(m_sizeBands);
    KxStepPage::OnInitDialog();
    if (auto* field = dynamic_cast<kxw::Edit*>(GetDlgItem(kFileField))) field->SetReadOnly(true);
    // The axis gradient belongs to longitudinal plans only. In other plans both controls are
    // hidden and the switches of the layout aren't loaded.
    const bool longPlan = m_wizard.GetPlanType() == KxProfPlanDialog::kLongPlan;
    Show(kGradient, longPlan);
    Show(kGradientDialog, longPlan);
    Show(kLoad, m_nOutput == 1);
    SetTextOf(kFileField, m_nOutput == 1 ? m_strControlFile : QString());
    if (longPlan) LoadAxisOptions(ChosenFile());
    return false;
}

// Replaces the gradient tick and the band switches with those of the layout; an empty name is
// passed on when no file is chosen. Without the drawing service the present values stay.
void KxProfPage3::LoadAxisOptions(const QString& file)
{
    KxProfilePlanDrawing* drawing = KxProfilePlanDrawing::Get();
    if (!drawing) return;
    // Zeroed first, so a switch the call doesn't write counts as off.
    int switches[6] = {};
    drawing->GetAxisOptions(file, switches);
    // The controls are read before the members are set. Without this the closing UpdateData(false)
    // would overwrite a typed plan height with the old one, and if it came after the assignments
    // it would undo the new gradient value.
    UpdateData(true);
    m_nGradient = switches[0];
    m_axis.intermediate = switches[1];
    m_axis.gradientBand = switches[2];
    m_axis.curvatureBand = switches[3];
    m_axis.crossfallBand = switches[4];
    m_axis.widthBand = switches[5];
    UpdateData(false);
}

// A missing project is treated like a project without an active alignment: the index becomes -1
// and the result is null.
const KxAxis* KxProfPage3::ActiveAxis() const
{
    KxProject* project = m_wizard.GetProject();
    KxAxes* axes = m_wizard.GetAxes();
    const std::int64_t index = project ? project->GetActiveAxis() : -1;
    return axes && index >= 0 ? axes->GetAxis(index) : nullptr;
}

bool KxProfPage3::ActiveAxisHasGradient() const
{
    const KxAxis* axis = ActiveAxis();
    return axis && axis->GetVtElementCount() >= 1;
}

// Lanes already chosen are left alone, and a side without lanes stays without a choice. The method
// is const because it changes the surface and not the page.
void KxProfPage3::ChooseLanesOfActiveAxis() const
{
    KxProject* project = m_wizard.GetProject();
    auto* profiles = project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
    KxSurface* surface = profiles ? profiles->GetSurface(ActiveAxis()) : nullptr;
    if (!surface) return;
    if (!surface->GetSelLlane() && surface->GetLlaneCount() > 0) surface->SetSelLlane(surface->GetLlane(0));
    if (!surface->GetSelRlane() && surface->GetRlaneCount() > 0) surface->SetSelRlane(surface->GetRlane(0));
}

// The alignment can change between visits to this step, so its gradient is looked up at each
// activation and not just once in OnInitDialog.
bool KxProfPage3::OnSetActive()
{
    const bool result = KxStepPage::OnSetActive();
    const bool enable = ActiveAxisHasGradient();
    for (const int id : {kGradient, kGradientDialog})
        if (kxw::Wnd* w = GetDlgItem(id)) w->EnableWindow(enable);
    // Member and check box are cleared together. If only the member were cleared, the next
    // UpdateData(true) would read the old tick back in.
    if (!enable && m_nGradient) {
        m_nGradient = 0;
        SetCheckOf(kGradient, 0);
    }
    UpdateLayoutText();
    return result;
}

// Input is taken over on leaving by any route, not only by "&Weiter >>", and leaving is never
// refused here. The step after this one is then reported through SetValid, provided the page knows
// its index.
bool KxProfPage3::OnKillActive()
{
    UpdateData(true);
    const int index = GetStepDialog() ? GetStepDialog()->GetPageIndex() : -1;
    if (GetStepDialog() && index >= 0) GetStepDialog()->SetValid(index + 1, 0, 1);
    return true;
}

// The field is emptied but m_strControlFile is kept, so OnWithFile can show the same file again.
// The focus is moved before "&Laden..." is hidden, so that it doesn't stay on an invisible button.
void KxProfPage3::OnStandard()
{
    m_nOutput = 0;
    GotoDlgCtrl(GetDlgItem(kStandard));
    Show(kLoad, false);
    SetTextOf(kFileField, QString());
}

void KxProfPage3::OnWithFile()
{
    m_nOutput = 1;
    Show(kLoad, true);
    GotoDlgCtrl(GetDlgItem(kLoad));
    SetTextOf(kFileField, m_strControlFile);
}

// Cancelling keeps the earlier file. Only the path is stored here; whether the file has enough
// bands is decided in OnOK.
void KxProfPage3::OnLoad()
{
    KxFileDialog dialog(1, QString(), m_strControlFile, KxFileDialog::kFileMustExist, kxw::LoadString(kLoadFilter),
                        this);
    dialog.m_pTitle = kxw::LoadString(kLoadTitle);
    if (dialog.DoModal() != IDOK) return;
    m_strControlFile = dialog.GetPathName();
    SetTextOf(kFileField, m_strControlFile);
}

// With gradient 1 and mirror 1 it warns, sets the mirror to 0 and returns true; a second call then
// finds 1 and 0 and returns false. OnOK relies on this to stop once and pass at the next click.
bool KxProfPage3::ClearMirrorForGradient()
{
    if (!(m_nGradient && m_nMirror)) return false;
    m_wizard.Warn(kTemplateId, kxprofpage3::kWarning, kMirrorText);
    m_nMirror = 0;
    UpdateLayoutText();
    return true;
}

// The dialog works on a copy, so a cancelled dialog changes nothing. crossPlan only informs the
// dialog and isn't read back.
void KxProfPage3::OnDetails()
{
    if (!kxprofpage3::g_details) return;
    Details details;
    details.crossPlan = m_wizard.IsCrossPlan();
    details.tsType = m_tsType;
    details.thinning = m_dThinning;
    details.mirror = m_nMirror;
    details.zeroShift = m_nZeroShift;
    details.shiftTarget = m_nShiftTarget;
    details.zeroType = m_zeroType;
    if (!kxprofpage3::g_details(this, details)) return;
    m_tsType = details.tsType;
    m_dThinning = details.thinning;
    m_nMirror = details.mirror;
    m_nZeroShift = details.zeroShift;
    m_nShiftTarget = details.shiftTarget;
    m_zeroType = details.zeroType;
    // The gradient check box has no click handler, so its tick must be fetched before the mirror
    // is tested against it.
    UpdateData(true);
    ClearMirrorForGradient();
    UpdateLayoutText();
}

void KxProfPage3::OnAxisGradient()
{
    // The mirror is cleared before the dialog opens, and it stays cleared if that dialog is then
    // cancelled.
    if (m_nMirror) {
        m_wizard.Warn(kTemplateId, kxprofpage3::kWarning, kMirrorText);
        m_nMirror = 0;
        UpdateLayoutText();
    }
    if (!kxprofpage3::g_axisGradient) return;
    AxisOptions options = m_axis;
    if (!kxprofpage3::g_axisGradient(this, m_wizard, options)) return;
    UpdateData(true);
    m_axis = options;
    // Set after UpdateData(true), which would otherwise replace the 1 with the state of a still
    // unticked box. Confirming the dialog thus switches the gradient on by itself.
    m_nGradient = 1;
    SetCheckOf(kGradient, 1);
}

// Type code, mirror, zero shift, shift target and zero type are always listed. Thinning is
// appended only when m_dThinning unpacks: mode 1 with tolerance 0.05 adds ", 0.050 m", another
// mode with count 20 adds ", 20 Pts".
void KxProfPage3::UpdateLayoutText()
{
    QString text = kxw::Format(QStringLiteral("%s, %d, %d, %d, %s"), kxprofpage3::CodeOf(m_tsType), m_nMirror,
                               m_nZeroShift, m_nShiftTarget, kxprofpage3::CodeOf(m_zeroType));
    int mode = 0;
    int count = 0;
    double tolerance = 0.0;
    if (KxProfPlanDialog::UnpackThinning(m_dThinning, &mode, &count, &tolerance))
        text += mode == 1 ? kxw::Format(QStringLiteral(", %.3f m"), tolerance)
                          : kxw::Format(QStringLiteral(", %d Pts"), count);
    SetTextOf(kSummary, text);
}

// Returns 0 without the drawing service, so in OnOK a chosen file is then refused as soon as one
// profile is selected.
int KxProfPage3::GetBandCount() const
{
    KxProfilePlanDrawing* drawing = KxProfilePlanDrawing::Get();
    return drawing ? drawing->GetLayoutBands(ChosenFile()) : 0;
}

int KxProfPage3::HasWaterLevel() const
{
    KxProfilePlanDrawing* drawing = KxProfilePlanDrawing::Get();
    return drawing && m_nOutput == 1 ? drawing->HasWaterLine(m_strControlFile) : 0;
}

// The page is left only when all checks pass. Standard output skips the band check; with a file, 3
// needed and 3 present pass, while 4 needed and 3 present bring the warning and keep the page
// open.
void KxProfPage3::OnOK()
{
    if (!UpdateData(true)) return;
    if (m_nOutput == 1) {
        const int needed = m_wizard.GetSelectedProfiles(nullptr);
        const int bands = GetBandCount();
        if (needed > bands) {
            m_wizard.Warn(kTemplateId, kxprofpage3::kWarning, kBandsText, needed, bands);
            return;
        }
    }
    // Stops here so that the user sees the summary without the mirror before going on.
    if (ClearMirrorForGradient()) return;
    // The crossfall and width bands of the gradient draw the chosen lane of each side.
    if (m_nGradient) ChooseLanesOfActiveAxis();
    // Reached only after the checks, so refused input leaves the wizard's layout as it was.
    m_wizard.InvalidateLayout();
    KxStepPage::OnOK();
}
