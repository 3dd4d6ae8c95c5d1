// KxProfRunPage: the template, the designation, the resizing and the progress of the wizards' run step.

#include "profile_plans/ui/KxProfRunPage.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "profile_plans/ui/KxProfPageBands.h"

#include <cmath>

// Only the tops and the height of the two notes vary between the wizards. The progress bar is
// fixed at 74 and its text at 90, so the notes must end above 74 or they overlap the bar: a second
// note at 60 may be at most 14 high.
kxw::Dlg KxProfRunPage::Template(const Ids& ids, const Notes& notes)
{
    kxw::Dlg d(ids.templateId, u"&Berechnen");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.label(notes.captionId, u"&Projektbezeichnung").at(6, 9, 70, 8);
    d.edit(ids.designation).at(78, 7, 135, 12);
    d.label(notes.firstId, u"Im ersten Durchlauf werden alle beteiligten Querprofile gezeichnet.")
        .at(6, notes.firstY, 207, notes.height);
    d.label(notes.secondId, u"Danach wird die Mengenermittlung durchgeführt und in den Plänen dokumentiert.")
        .at(6, notes.secondY, 207, notes.height);
    d.progress(ids.progressBar).at(6, 74, 207, 10);
    d.label(ids.progressText, u"").at(6, 90, 207, 8);
    KxProfPageBands::AddAnchors(d, 110);
    d.defButton(IDOK, u"&Start").at(163, 150, 50, 14);
    return d;
}

// The designation is kept as a reference to the wizard's string, so the exchange writes straight
// into it and the string must outlive the page.
KxProfRunPage::KxProfRunPage(const Ids& ids, QString& designation)
    : KxStepPage(ids.templateId), m_designation(designation), m_ids(ids)
{}

KxProfRunPage::~KxProfRunPage() = default;

void KxProfRunPage::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, m_ids.designation, m_designation);
}

bool KxProfRunPage::OnInitDialog()
{
    // The designation, the progress bar and its text take the change of width.
    KxProfPageBands::AddRow(m_sizeBands, {{m_ids.designation, 2}});
    KxProfPageBands::AddRow(m_sizeBands, {{m_ids.progressBar, 2}});
    KxProfPageBands::AddRow(m_sizeBands, {{m_ids.progressText, 2}});
    KxProfPageBands::AddGrowAndButton(m_sizeBands);
    // The resizing bands are complete before the base class initialises the page.
    return KxStepPage::OnInitDialog();
}

// The base class gives the result, which tells the run whether to go on, so it must be passed
// back.
int KxProfRunPage::ShowProcess(const QString& text)
{
    SetTextOf(m_ids.progressText, text);
    return KxStepPage::ShowProcess(text);
}

int KxProfRunPage::ShowProcess(double percent)
{
    // The bar may be missing; the percentage still reaches the base class, unrounded. The bar
    // itself shows whole numbers, for example 34 for 33.5.
    if (auto* bar = dynamic_cast<kxw::ProgressCtrl*>(GetDlgItem(m_ids.progressBar))) {
        bar->SetRange(0, 100);
        bar->SetPos(static_cast<int>(std::lround(percent)));
    }
    return KxStepPage::ShowProcess(percent);
}
