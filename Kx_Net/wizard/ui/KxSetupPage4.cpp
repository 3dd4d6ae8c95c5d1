#include "wizard/ui/KxSetupPage4.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "wizard/ui/KxSetupDialog.h"
#include "wizard/ui/KxSetupPageBands.h"

KXW_REGISTER_RESOURCES(KxSetupPage4)
{
    using Page = KxSetupPage4;
    kxw::Dlg d(Page::kTemplate, u"&Netzaufbau");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.check(Page::kWriteReport, u"&Protokoll schreiben").at(7, 7, 120, 10);
    d.label(Page::kIntroText, u"Mit 'OK' wird das Netz aus den bisherigen Angaben aufgebaut.").at(7, 24, 203, 20);
    d.label(Page::kProgressLabel, u"Fortschritt...").at(7, 60, 203, 8);
    d.label(Page::kProgressText, u"").at(7, 72, 203, 8);
    d.progress(Page::kProgress).at(7, 84, 203, 10);
    KxSetupPageBands::AddMarker(d, Page::kGrowMarker, 150);
    KxSetupPageBands::AddMarker(d, Page::kButtonMarker, 170);
    d.defButton(IDOK, u"OK").at(150, 168, 60, 14);
    r.AddString(QStringLiteral(KXW_MODULE_NAME), Page::kCancelText, QStringLiteral("Abbrechen"));
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxSetupPage4, KxStepPage);

KxSetupPage4::KxSetupPage4(KxSetupDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard)
{
    // One band a row; the texts and the progress bar take the change of width, the marker above the button the
    // change of height.
    using Bands = KxSetupPageBands;
    Bands::AddRow(m_sizeBands, Bands::kFixed, {{kWriteReport, Bands::kFixed}});
    for (const unsigned text : {kIntroText, kProgressLabel, kProgressText, kProgress})
        Bands::AddRow(m_sizeBands, Bands::kFixed, {{text, Bands::kStretching}});
    Bands::AddRow(m_sizeBands, Bands::kStretching, {{kGrowMarker, Bands::kStretching}});
    Bands::AddRow(m_sizeBands, Bands::kFixed, {{kButtonMarker, Bands::kStretching}, {IDOK, Bands::kFixed}});
}

int KxSetupPage4::WriteReport() const
{
    return m_wizard.m_writeReport;
}

void KxSetupPage4::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kWriteReport, m_wizard.m_writeReport);
}

int KxSetupPage4::ShowProcess(const QString& text)
{
    SetDlgItemText(kProgressText, text);
    return KxStepPage::ShowProcess(text);
}

int KxSetupPage4::ShowProcess(double percent)
{
    if (auto* bar = dynamic_cast<kxw::ProgressCtrl*>(GetDlgItem(kProgress)))
        bar->SetPos(static_cast<int>(percent + 0.5));
    return KxStepPage::ShowProcess(percent);
}

void KxSetupPage4::OnOK()
{
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true)) return;
    SetDlgItemText(IDOK, kxw::LoadString(kCancelText));
    StartProcess(0u);
    m_wizard.BuildNetwork();
    EndProcess();
    m_wizard.Finish();
}
