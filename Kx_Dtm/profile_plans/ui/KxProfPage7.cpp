/*
 * Makes the plans from one button whose caption and meaning switch between start and stop. OnOK
 * reads the title, starts the process and hands this page to the wizard's CreatePlan, with 0 to
 * 100 as the range for the progress. StartProcess and EndProcess bracket that call, and
 * IsProcessStarted tells a second press from the first. The ShowProcess overloads show text and
 * percentage here, then pass them to the base class.
 */
#include "profile_plans/ui/KxProfPage7.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile_plans/ui/KxProfPageBands.h"
#include "profile_plans/ui/KxProfPlanDialog.h"

#include <cmath>

KXW_REGISTER_RESOURCES(KxProfPage7)
{
    using P = KxProfPage7;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(P::kTemplateId, u"&Erzeugen");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.label(-1, u"&Titel").at(6, 9, 34, 8);
    d.edit(P::kTitle).at(42, 7, 171, 12);
    d.label(-1, u"Drücken Sie auf 'Start' um die Planerstellung nach den vorausgegangenen Angaben vorzunehmen.")
        .at(6, 30, 207, 18);
    d.label(-1, u"Fortschritt der Planerstellung...").at(6, 62, 168, 8);
    d.progress(P::kProgressBar).at(6, 74, 207, 10);
    d.label(P::kProgressText, u"").at(6, 90, 207, 8);
    // The growing anchor at 110 lies below the progress text, which ends at 98, and above the
    // button row at 150.
    KxProfPageBands::AddAnchors(d, 110);
    d.defButton(IDOK, u"&Weiter >>").at(163, 150, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(P::kStartText), QStringLiteral("&Start"));
    r.AddString(module, static_cast<int>(P::kAbortText), QStringLiteral("&Abbrechen"));
}

KXW_MAP(KxProfPage7, KxStepPage);

KxProfPage7::KxProfPage7(KxProfPlanDialog& wizard) : KxStepPage(kTemplateId), m_wizard(wizard) {}

KxProfPage7::~KxProfPage7() = default;

void KxProfPage7::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kTitle, m_strTitle);
}

bool KxProfPage7::OnInitDialog()
{
    // The title, the progress bar and its text take the change of width.
    KxProfPageBands::AddRow(m_sizeBands, {{kTitle, 2}});
    KxProfPageBands::AddRow(m_sizeBands, {{kProgressBar, 2}});
    KxProfPageBands::AddRow(m_sizeBands, {{kProgressText, 2}});
    KxProfPageBands::AddGrowAndButton(m_sizeBands);
    return KxStepPage::OnInitDialog();
}

// The template says "&Weiter >>" and a successful run leaves the abort caption behind, so each
// showing sets the start caption again.
bool KxProfPage7::OnSetActive()
{
    const bool result = KxStepPage::OnSetActive();
    SetTextOf(IDOK, kxw::LoadString(kStartText));
    return result;
}

int KxProfPage7::ShowProcess(const QString& text)
{
    SetTextOf(kProgressText, text);
    return KxStepPage::ShowProcess(text);
}

int KxProfPage7::ShowProcess(double percent)
{
    // Halves round away from zero: 12.5 shows as 13. Without the bar the base class still gets the
    // exact value.
    if (auto* bar = dynamic_cast<kxw::ProgressCtrl*>(GetDlgItem(kProgressBar))) {
        bar->SetRange(0, 100);
        bar->SetPos(static_cast<int>(std::lround(percent)));
    }
    return KxStepPage::ShowProcess(percent);
}

void KxProfPage7::OnOK()
{
    // A press during the run only asks; the OnOK that started the run still does the clean-up
    // after CreatePlan.
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    // Fills m_strTitle for SetPlanTitle below; on failure nothing has been started and the caption
    // is unchanged.
    if (!UpdateData(true)) return;
    SetTextOf(IDOK, kxw::LoadString(kAbortText));
    StartProcess(0u);
    m_wizard.EndTaskAtFrame();
    m_wizard.SetPlanTitle(m_strTitle);
    const int made = m_wizard.CreatePlan(this, 0.0, 100.0);
    EndProcess();
    if (!made) {
        // Nothing was made: the page stays, so that the user can change the settings or cancel.
        SetTextOf(IDOK, kxw::LoadString(kStartText));
        m_wizard.Feedback().Ask(KxProfPlanDialog::Module(), 0, 1050, 0, 1004u);
        return;
    }
    KxStepPage::OnOK();
}
