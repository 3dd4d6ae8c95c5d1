/*
 * Runs the last step as a page with two states, ready and done, kept in m_done, and relabels,
 * shows and locks its controls to match. SetReady applies the first each time the page becomes
 * active, SetDone the second at the end of a run. The IDOK button drives both through OnOK: it
 * starts Execute, asks about stopping while a process runs, and ends the wizard once done. Execute
 * hands this page to the wizard as the receiver of progress, which comes back through ShowProcess.
 */
#include "deformation/ui/KxCompEpochPage5.h"

#include "deformation/KxEpochSheetTarget.h"
#include "deformation/ui/KxCompEpochDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <cmath>

// Control and string IDs are separate number ranges that overlap here: 29222 is both the control
// kGrouping and the string kReady, so an ID has its meaning only together with the call that takes
// it.
KXW_REGISTER_RESOURCES(KxCompEpochPage5)
{
    using Page = KxCompEpochPage5;
    kxw::Dlg d(Page::kTemplate, u"Result");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.label(-1, u"Report grouped by").at(7, 9, 70, 8);
    d.dropList(Page::kGrouping).at(80, 7, 80, 40);
    d.label(Page::kText, u"").at(7, 30, 203, 60);
    d.progress(Page::kProgress).at(7, 100, 203, 10);
    d.check(Page::kSwitch, u"&Switch to Plan Window").at(7, 118, 120, 10);
    d.button(Page::kSave, u"&Save configuration...").at(7, 168, 75, 14);
    d.button(Page::kResult, u"&Result...").at(85, 168, 60, 14);
    d.defButton(IDOK, u"&Execute").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order of the parts is the meaning of the index: 0 is "Points", 1 is "Projects", and that
    // index goes to WriteLists as grouping.
    r.AddString(module, Page::kGroupings, QStringLiteral("Points|Projects"));
    r.AddString(module, Page::kReady,
                QStringLiteral("Press the 'Execute' button in order to generate the desired diagrams and the report."));
    r.AddString(module, Page::kDone,
                QStringLiteral("Press the 'Result' button in order to view the report.\n\nThe desired diagrams are "
                               "created in the Plan Window."));
    r.AddString(module, Page::kExecute, QStringLiteral("&Execute"));
    r.AddString(module, Page::kClose, QStringLiteral("&Close"));
    r.AddString(module, Page::kCancel, QStringLiteral("Cancel"));
    r.AddDialog(module, d);
}

KXW_MAP(KxCompEpochPage5, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxCompEpochPage5::kResult, &KxCompEpochPage5::OnResult)
    .onControl(kxm::BN_CLICKED, KxCompEpochPage5::kSave, &KxCompEpochPage5::OnSave);

KxCompEpochPage5::KxCompEpochPage5(KxCompEpochDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

void KxCompEpochPage5::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_CBIndex(dx, kGrouping, grouping);
    kxw::DDX_Check(dx, kSwitch, switchToPlan);
}

bool KxCompEpochPage5::OnInitDialog()
{
    // Two entries exist, so any other index, such as 2 or -1, falls back to 0. DDX_CBIndex selects
    // by position and needs the entries in the box before it can show one.
    if (grouping < 0 || grouping > 1) grouping = 0;
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kGrouping))
        for (const QString& item : kxw::LoadString(kGroupings).split(u'|'))
            combo->AddString(item);
    return KxStepPage::OnInitDialog();
}

bool KxCompEpochPage5::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    SetReady();
    return active;
}

void KxCompEpochPage5::SetReady()
{
    m_done = 0;
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) {
        bar->SetPos(0);
        bar->ShowWindow(kxm::SW_SHOW);
    }
    if (kxw::Wnd* box = GetDlgItem(kSwitch)) box->ShowWindow(kxm::SW_HIDE);
    SetDlgItemText(IDOK, kxw::LoadString(kExecute));
    if (kxw::Wnd* combo = GetDlgItem(kGrouping)) combo->EnableWindow(true);
    if (kxw::Wnd* result = GetDlgItem(kResult)) result->EnableWindow(false);
    SetDlgItemText(kText, kxw::LoadString(kReady));
}

void KxCompEpochPage5::SetDone()
{
    // Unlike SetReady, this locks the grouping, since the report now exists with the grouping that
    // was chosen for it.
    m_done = 1;
    // The wish to switch starts ticked when there are diagrams and is unticked and disabled when
    // there are none. The UpdateData(false) at the end carries it to the check box.
    switchToPlan = m_wizard.HasDiagrams();
    if (kxw::Wnd* box = GetDlgItem(kSwitch)) {
        box->ShowWindow(kxm::SW_SHOW);
        box->EnableWindow(switchToPlan != 0);
    }
    if (kxw::Wnd* bar = GetDlgItem(kProgress)) bar->ShowWindow(kxm::SW_HIDE);
    SetDlgItemText(IDOK, kxw::LoadString(kClose));
    if (kxw::Wnd* combo = GetDlgItem(kGrouping)) combo->EnableWindow(false);
    if (kxw::Wnd* result = GetDlgItem(kResult)) result->EnableWindow(true);
    SetDlgItemText(kText, kxw::LoadString(kDone));
    UpdateData(false);
}

int KxCompEpochPage5::ShowProcess(double percent)
{
    // The bar takes whole steps, so 44.6 becomes 45; the base class gets the unrounded value and
    // its answer goes back to the caller.
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(static_cast<int>(std::lround(percent)));
    return KxStepPage::ShowProcess(percent);
}

void KxCompEpochPage5::Execute()
{
    // Fetches the grouping from the combo box before the run, as WriteLists takes it from the
    // member.
    UpdateData(true);
    SetDlgItemText(IDOK, kxw::LoadString(kCancel));
    StartProcess(0u);
    // The diagrams come first (0 to 90 %), then the lists; a failed or cancelled diagram writes no lists.
    if (m_wizard.CreateDiagrams(*this, 0, 90) && m_wizard.GetCompareMask() != 0) m_wizard.WriteLists(grouping, 90, 10);
    ShowProcess(0.0);
    EndProcess();
    SetDone();
}

void KxCompEpochPage5::OnOK()
{
    // The running process must be tested first: m_done is still 0 during a run, so a press of the
    // button would otherwise start a second Execute inside the first.
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    if (!m_done) {
        Execute();
        return;
    }
    // Reads the check box as the user left it after SetDone; the choice of sheets below depends on
    // it.
    UpdateData(true);
    m_wizard.OfferToSave();
    // The last diagram is shown in the plan window once the task has given the project window back (ending the task
    // brings that window to the front). The sheet target outlives the wizard; nothing of this page is touched after
    // the wizard ended.
    KxEpochSheetTarget* sheets = switchToPlan ? &m_wizard.Sheets() : nullptr;
    m_wizard.EndWizard();
    if (sheets) sheets->ShowLastSheet();
}

void KxCompEpochPage5::OnResult()
{
    if (m_done) m_wizard.ShowResult();
}

void KxCompEpochPage5::OnSave()
{
    m_wizard.SaveConfiguration();
}
