/*
 * Drives one run from a single button. OnOK first goes through everything that can refuse the run,
 * then marks the process as started and hands over to Run, which gets plans, computation and
 * outputs by calling the wizard. While the process is on, a further OnOK only leads to the abort
 * question, so the button's text is swapped at the start and put back when Run fails.
 */
#include "profile_plans/ui/KxProfEll3.h"

#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "profile_plans/ui/KxProfEllingDialog.h"
#include "profile_plans/ui/KxProfPage7.h"

KXW_REGISTER_RESOURCES(KxProfEll3)
{
    using P = KxProfEll3;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, KxProfRunPage::Template({P::kTemplateId, P::kDesignation, P::kProgressBar, P::kProgressText},
                                                {-1, -1, -1, 28, 48, 18}));
    r.AddString(module, static_cast<int>(P::kAbortText), QStringLiteral("&Abbrechen"));
}

KxProfEll3::KxProfEll3(KxProfEllingDialog& wizard, QString& designation)
    : KxProfRunPage({kTemplateId, kDesignation, kProgressBar, kProgressText}, designation), m_wizard(wizard)
{
}

KxProfEll3::~KxProfEll3() = default;

bool KxProfEll3::OnSetActive()
{
    const bool result = KxStepPage::OnSetActive();
    SetTextOf(IDOK, kxw::LoadString(KxProfPage7::kStartText));
    return result;
}

void KxProfEll3::OnOK()
{
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true)) return;
    // The ticks are read into the positions first, because CheckEpCodes works on the used flags
    // set here.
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
    // With 3 used positions part is 25: the plans fill 0 to 25 and the computation 25 to 100.
    const double part = 100.0 / static_cast<double>(m_wizard.TakeUsedPositions() + 1);
    if (!m_wizard.CreatePlan(this, 0.0, part)) return false;
    if (!m_wizard.ComputeElling(this, part, 100.0 - part)) return false;
    if (m_wizard.WasCancelled()) {
        m_wizard.TellAborted();
        // A stopped run still returns true, so OnOK moves the wizard on, but the sheet and the
        // file are skipped.
        return true;
    }
    if (m_wizard.OptionsPage().Overview()) m_wizard.DrawResultSheet();
    if (!dataFile.isEmpty()) m_wizard.WriteRebFile(dataFile);
    return true;
}
