/*
 * Asks which height differences form the loops and how the loops are treated, and keeps the
 * answers in members that the getters hand out. The check boxes hold the current state:
 * ReadControls copies them all into the members, and the handlers call it before they decide what
 * to enable. The normal-height switch takes a detour, since OnDetails offers it only once its own
 * parameter dialog was confirmed. OnOK refuses contradictory choices and saves the settings only
 * when it accepts them.
 */
#include "obstasks/ui/KxObsLoopsDialog.h"

#include "api/KxProject.h"
#include "obs/KxObsData.h"
#include "obstasks/ui/KxOrthoReduceDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace
{
/// "Es können nicht gleichzeitig Schleifen aus Polylinien abgeleitet ..."
constexpr unsigned kLoopsBothSources = 21160;
/// "Es wurden weder nivellierte noch sonstige Höhenunterschiede ausgewählt."
constexpr unsigned kLoopsNoKind = 21161;
// Passed to Ask together with either of the two refusal texts.
constexpr unsigned kLoopsHelpId = 21160;
constexpr unsigned kLoopsPicture = 1085;
} // namespace

// `r` is supplied by the macro. The ids given here are those that ReadControls and Enable look up,
// so a control and its id must change together.
KXW_REGISTER_RESOURCES(KxObsLoopsDialog)
{
    using Dialog = KxObsLoopsDialog;
    kxw::Dlg d(Dialog::kTemplate, u"Höhenschleifen");
    d.font(u"Microsoft Sans Serif", 8).size(200, 130);
    d.check(Dialog::kLevelled, u"&Nivellierte Höhenunterschiede").at(7, 8, 150, 10);
    d.check(Dialog::kNormalHeights, u"&Normalhöhen-Reduktion").at(19, 22, 90, 10);
    d.button(Dialog::kDetails, u"&Details...").at(112, 20, 40, 14);
    d.button(Dialog::kReferenceSystem, u"&Koord.system...").at(154, 20, 42, 14);
    d.check(Dialog::kOthers, u"&Sonstige Höhenunterschiede").at(7, 38, 150, 10);
    d.check(Dialog::kVariances, u"&Varianzkomponenten schätzen").at(7, 56, 150, 10);
    d.check(Dialog::kClosedLines, u"&Schleifen = geschlossene Linien").at(7, 72, 150, 10);
    d.check(Dialog::kNewLines, u"&Polylinien aus Schleifen erzeugen").at(7, 88, 150, 10);
    d.defButton(IDOK, u"OK").at(80, 110, 54, 14);
    d.button(IDCANCEL, u"Abbrechen").at(140, 110, 54, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// The boxes without an entry here trigger nothing when clicked; their state is picked up by the
// next ReadControls.
KXW_MAP(KxObsLoopsDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxObsLoopsDialog::kVariances, &KxObsLoopsDialog::OnVariances)
    .onControl(kxm::BN_CLICKED, KxObsLoopsDialog::kLevelled, &KxObsLoopsDialog::OnLevelled)
    .onControl(kxm::BN_CLICKED, KxObsLoopsDialog::kDetails, &KxObsLoopsDialog::OnDetails)
    .onControl(kxm::BN_CLICKED, KxObsLoopsDialog::kReferenceSystem, &KxObsLoopsDialog::OnReferenceSystem);

// Each kind starts checked exactly when the observations hold it: with `levelled` true and
// `others` false, m_bLevelled is 1 and m_bOthers is 0. Messages go to the dialog's own feedback
// until SetFeedback replaces it.
KxObsLoopsDialog::KxObsLoopsDialog(bool polylines, bool levelled, bool others, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_bHasPolylines(polylines), m_bHasLevelled(levelled), m_bHasOthers(others),
      m_bLevelled(levelled ? 1 : 0), m_bOthers(others ? 1 : 0), m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{}

void KxObsLoopsDialog::Enable(unsigned id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(int(id))) control->EnableWindow(enable);
}

bool KxObsLoopsDialog::OnInitDialog()
{
    // m_bClosedLines is not among the loaded settings, so it is off whenever the dialog opens. The
    // other two get their start values before their addresses go to LoadINI.
    m_bClosedLines = 0;
    m_bNewLines = 0;
    m_bVariances = 1;
    LoadINI(QStringLiteral("VAR"), &m_bVariances);
    LoadINI(QStringLiteral("NEWLINES"), &m_bNewLines);
    LoadINI(1, QStringLiteral("ObsLoopsDialog"));
    KxDialog::OnInitDialog();
    // The checks must be set before OnLevelled and OnVariances run below: both call ReadControls,
    // which overwrites all these members with what the boxes show.
    const std::pair<unsigned, int> shown[] = {{kLevelled, m_bLevelled},       {kNormalHeights, m_bNormalHeights},
                                              {kOthers, m_bOthers},           {kVariances, m_bVariances},
                                              {kClosedLines, m_bClosedLines}, {kNewLines, m_bNewLines}};
    for (const auto& [id, state] : shown)
        CheckDlgButton(int(id), state ? 1 : 0);
    // The normal-height reduction is switched on only through its parameters ("&Details...").
    Enable(kNormalHeights, false);
    if (!m_bHasOthers) Enable(kOthers, false);
    if (m_bHasLevelled)
        OnLevelled();
    else
        for (unsigned id : {unsigned(kLevelled), unsigned(kDetails), unsigned(kReferenceSystem)})
            Enable(id, false);
    if (!m_bHasPolylines) Enable(kClosedLines, false);
    OnVariances();
    return true;
}

// Only check state 1 counts as on; any other state reads as 0.
void KxObsLoopsDialog::ReadControls()
{
    m_bLevelled = IsDlgButtonChecked(kLevelled) == 1 ? 1 : 0;
    // Offered once its parameters were confirmed; the user may switch it off again.
    m_bNormalHeights = IsDlgButtonChecked(kNormalHeights) == 1 ? 1 : 0;
    m_bOthers = IsDlgButtonChecked(kOthers) == 1 ? 1 : 0;
    m_bVariances = IsDlgButtonChecked(kVariances) == 1 ? 1 : 0;
    m_bClosedLines = IsDlgButtonChecked(kClosedLines) == 1 ? 1 : 0;
    m_bNewLines = IsDlgButtonChecked(kNewLines) == 1 ? 1 : 0;
}

void KxObsLoopsDialog::OnVariances()
{
    ReadControls();
    Enable(kLevelled, m_bVariances != 0);
    Enable(kOthers, m_bVariances != 0);
}

// The parameters need project and observations, the reference system only the project: with a
// project but null data, "Details" stays disabled while "Koord.system" is enabled.
void KxObsLoopsDialog::OnLevelled()
{
    ReadControls();
    // Both need the project (a dialog without one offers neither).
    Enable(kDetails, m_bLevelled != 0 && m_pProject && m_pData);
    Enable(kReferenceSystem, m_bLevelled != 0 && m_pProject);
}

// Indices are assigned before the names are checked, and a failed name check returns with the
// normal-height switch as it was. Leaving the parameter dialog without OK sets the switch to 0 and
// disables its box, even when it had been on before.
void KxObsLoopsDialog::OnDetails()
{
    ReadControls();
    if (!m_pProject || !m_pData) return;
    m_pData->AssignIndices();
    if (!m_pData->UpdateNames(true, *m_pFeedback)) return;
    KxOrthoReduceDialog parameters(*m_pProject, *m_pData, false, false, this);
    parameters.SetFeedback(*m_pFeedback);
    m_bNormalHeights = parameters.DoModal() == IDOK ? 1 : 0;
    Enable(kNormalHeights, m_bNormalHeights != 0);
    CheckDlgButton(kNormalHeights, m_bNormalHeights);
}

void KxObsLoopsDialog::OnReferenceSystem()
{
    if (m_pProject) m_pProject->QueryReductions(nullptr, *m_pFeedback);
}

// `normalHeights` is filled whatever the levelled switch says, so callers should look at the
// return value first.
bool KxObsLoopsDialog::GetLevelling(bool& variances, bool& normalHeights) const
{
    variances = m_bVariances != 0;
    normalHeights = m_bNormalHeights != 0;
    return m_bLevelled != 0;
}

bool KxObsLoopsDialog::GetOthers(bool& variances) const
{
    variances = m_bVariances != 0;
    return m_bOthers != 0;
}

// One message at most is shown, and the missing kind takes precedence: with no kind checked but
// both polyline options on, only kLoopsNoKind appears. `message` stays 0 when the choices agree,
// and only then does the dialog save and close.
void KxObsLoopsDialog::OnOK()
{
    ReadControls();
    unsigned message = 0;
    if (!m_bLevelled && !m_bOthers)
        message = kLoopsNoKind;
    else if (m_bClosedLines && m_bNewLines)
        message = kLoopsBothSources;
    if (message) {
        m_pFeedback->Ask(QStringLiteral("ObsDlgs"), kLoopsHelpId, kLoopsPicture, 0, message);
        return;
    }
    SaveINI(1);
    KxDialog::OnOK();
}
