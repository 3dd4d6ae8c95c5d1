#include "profile_plans/ui/KxProfEll3.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile_plans/ui/KxProfEllingDialog.h"
#include "profile_plans/ui/KxProfPage7.h"
#include "profile_plans/ui/KxProfPageBands.h"

#include <cmath>

KXW_REGISTER_RESOURCES(KxProfEll3)
{
    using P = KxProfEll3;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(P::kTemplateId, u"&Berechnen");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.label(-1, u"&Projektbezeichnung").at(6, 9, 70, 8);
    d.edit(P::kDesignation).at(78, 7, 135, 12);
    d.label(-1, u"Im ersten Durchlauf werden alle beteiligten Querprofile gezeichnet.").at(6, 28, 207, 18);
    d.label(-1, u"Danach wird die Mengenermittlung durchgeführt und in den Plänen dokumentiert.").at(6, 48, 207, 18);
    d.progress(P::kProgressBar).at(6, 74, 207, 10);
    d.label(P::kProgressText, u"").at(6, 90, 207, 8);
    KxProfPageBands::AddAnchors(d, 110);
    d.defButton(IDOK, u"&Start").at(163, 150, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(P::kAbortText), QStringLiteral("&Abbrechen"));
}

KXW_MAP(KxProfEll3, KxStepPage);

KxProfEll3::KxProfEll3(KxProfEllingDialog& wizard, QString& designation)
    : KxStepPage(kTemplateId), m_wizard(wizard), m_designation(designation)
{
}

KxProfEll3::~KxProfEll3() = default;

void KxProfEll3::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kDesignation, m_designation);
}

bool KxProfEll3::OnInitDialog()
{
    // The designation, the progress bar and its text take the change of width.
    KxProfPageBands::AddRow(m_sizeBands, {{kDesignation, 2}});
    KxProfPageBands::AddRow(m_sizeBands, {{kProgressBar, 2}});
    KxProfPageBands::AddRow(m_sizeBands, {{kProgressText, 2}});
    KxProfPageBands::AddGrowAndButton(m_sizeBands);
    return KxStepPage::OnInitDialog();
}

bool KxProfEll3::OnSetActive()
{
    const bool result = KxStepPage::OnSetActive();
    SetTextOf(IDOK, kxw::LoadString(KxProfPage7::kStartText));
    return result;
}

int KxProfEll3::ShowProcess(const QString& text)
{
    SetTextOf(kProgressText, text);
    return KxStepPage::ShowProcess(text);
}

int KxProfEll3::ShowProcess(double percent)
{
    if (auto* bar = dynamic_cast<kxw::ProgressCtrl*>(GetDlgItem(kProgressBar))) {
        bar->SetRange(0, 100);
        bar->SetPos(static_cast<int>(std::lround(percent)));
    }
    return KxStepPage::ShowProcess(percent);
}

void KxProfEll3::OnOK()
{
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true)) return;
    if (m_wizard.TakeUsedPositions() == 0) return;
    if (!m_wizard.GetElling() || !m_wizard.CheckEpCodes()) return;
    QString dataFile;
    if (m_wizard.OptionsPage().DataFile() && !m_wizard.ChooseDataFile(m_designation, &dataFile)) return;
    m_wizard.EndTaskAtFrame();
    SetTextOf(IDOK, kxw::LoadString(kAbortText));
    StartProcess(0u);
    m_wizard.SetPlanTitle(m_designation);
    if (!Run(dataFile)) {
        EndProcess();
        SetTextOf(IDOK, kxw::LoadString(KxProfPage7::kStartText));
        return;
    }
    EndProcess();
    KxStepPage::OnOK();
}

bool KxProfEll3::Run(const QString& dataFile)
{
    const double part = 100.0 / static_cast<double>(m_wizard.TakeUsedPositions() + 1);
    if (!m_wizard.CreatePlan(this, 0.0, part)) return false;
    if (!m_wizard.ComputeElling(this, part, 100.0 - part)) return false;
    if (m_wizard.WasCancelled()) {
        m_wizard.TellAborted();
        return true;
    }
    if (m_wizard.OptionsPage().Overview()) m_wizard.DrawResultSheet();
    if (!dataFile.isEmpty()) m_wizard.WriteRebFile(dataFile);
    return true;
}
