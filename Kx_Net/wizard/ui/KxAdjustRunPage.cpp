#include "wizard/ui/KxAdjustRunPage.h"

#include "platform/KxCtrl.h"
#include "wizard/ui/KxAdjustControls.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxAdjustFeedback.h"

KxAdjustRunPage::KxAdjustRunPage(KxAdjustDialog& wizard, unsigned templateId)
    : KxStepPage(templateId), m_wizard(wizard)
{}

int KxAdjustRunPage::ShowProcess(double percent)
{
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(static_cast<int>(percent + 0.5));
    return KxStepPage::ShowProcess(percent);
}

int KxAdjustRunPage::ShowProcess(const QString& text)
{
    SetDlgItemText(kProgressText, text);
    return KxStepPage::ShowProcess(text);
}

void KxAdjustRunPage::OnOK() {}

bool KxAdjustRunPage::IsPageValid() const
{
    const int index = m_wizard.IndexOf(this);
    return index >= 0 && m_wizard.GetValid(index);
}

void KxAdjustRunPage::SetPageValid(bool valid)
{
    const int index = m_wizard.IndexOf(this);
    if (index >= 0) m_wizard.SetValid(index, valid ? 1 : 0, 0);
}

void KxAdjustRunPage::SetProgressShown(bool shown)
{
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) {
        bar->SetRange(0, 100);
        bar->SetPos(0);
    }
    KxAdjustControls::Show(*this, {kProgress}, shown);
}

void KxAdjustRunPage::ResetPage()
{
    SetPageValid(false);
    SetProgressShown(false);
    SetDlgItemText(kAction, QStringLiteral("Start"));
}

void KxAdjustRunPage::ShowComputing()
{
    SetDlgItemText(kStage, QStringLiteral("Bitte warten..."));
    SetProgressShown(true);
    SetDlgItemText(kProgressText, QString());
    KxAdjustControls::Show(*this, {kProgressText}, true);
    SetDlgItemText(kAction, QStringLiteral("&Abbrechen"));
}

void KxAdjustRunPage::OnStart()
{
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    if (IsPageValid()) {
        KxStepPage::OnOK();
        return;
    }
    if (!UpdateData(true) || !CheckStart()) return;
    ShowComputing();
    StartProcess(0u);
    KxAdjustFeedback feedback(m_wizard, *this);
    // A break asked for after the engine's last look at its progress still counts as a break.
    const bool done = Compute(feedback) && IsProcessContinuing();
    EndProcess();
    if (!done) {
        ResetPage();
        return;
    }
    ShowCompleted();
    SetDlgItemText(kStage, QStringLiteral("Fertig"));
    SetDlgItemText(kAction, QStringLiteral("&Weiter"));
    SetPageValid(true);
}
