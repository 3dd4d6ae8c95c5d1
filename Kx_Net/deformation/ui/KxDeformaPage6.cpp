/*
 * Runs the wizard's final step: it creates the diagrams, writes the lists and then offers the
 * result and the switch to the plan window. One button drives it all, and OnOK decides by state: a
 * running process leads to the abort question, a page not yet done to Execute, a finished one to
 * the end of the wizard. Reset prepares the state before a run and SetDone the state after it, and
 * m_done tells them apart. The options live in members that UpdateData exchanges with the
 * controls, so each method fetches them before use and writes them back after changing them.
 */
#include "deformation/ui/KxDeformaPage6.h"

#include "adjust/KxNetSheetTarget.h"
#include "deformation/KxDeformation.h"
#include "deformation/ui/KxDeformaDialog.h"
#include "wizard/ui/KxPageFeedback.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <cmath>

KXW_REGISTER_RESOURCES(KxDeformaPage6)
{
    using Page = KxDeformaPage6;
    kxw::Dlg d(Page::kTemplate, u"&Result");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.label(-1, u"Analysis &title").at(7, 9, 60, 8);
    d.edit(Page::kTitle).at(70, 7, 140, 12);
    d.group(-1, u"Report").at(7, 24, 95, 38);
    d.check(Page::kReportPlan, u"&Plan").at(14, 35, 80, 10);
    d.check(Page::kReportHeight, u"&Vertical").at(14, 48, 80, 10);
    d.end();
    d.label(-1, u"Group by").at(110, 30, 40, 8);
    d.dropList(Page::kGroupBy).at(110, 40, 100, 40);
    d.check(Page::kSignificant, u"Significantly displaced points -> Layer SIGNIFICANT").at(7, 68, 203, 10);
    d.check(Page::kTitleInPlans, u"Display title text in the plans created").at(7, 80, 203, 10);
    d.label(Page::kText, u"").at(7, 96, 203, 40);
    d.progress(Page::kProgress).at(7, 140, 203, 10);
    d.check(Page::kSwitch, u"&Switch to Plan Window").at(7, 154, 120, 10);
    d.button(Page::kResult, u"&Result...").at(85, 168, 60, 14);
    d.defButton(IDOK, u"Execute").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // OnInitDialog splits this text at the bar into the entries of the drop list, so the order
    // defines groupBy: 0 is Points, 1 is Projects.
    r.AddString(module, Page::kGroupings, QStringLiteral("Points|Projects"));
    r.AddString(module, Page::kReady,
                QStringLiteral("Press the 'Execute' button in order to generate the desired diagrams and the "
                               "protocol."));
    r.AddString(module, Page::kDone,
                QStringLiteral("Press the 'Result' button in order to view the protocol.\n\nThe desired diagrams are "
                               "created in the Plan window."));
    r.AddString(module, Page::kExecute, QStringLiteral("Execute"));
    r.AddString(module, Page::kClose, QStringLiteral("Close"));
    r.AddDialog(module, d);
}

KXW_MAP(KxDeformaPage6, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxDeformaPage6::kResult, &KxDeformaPage6::OnResult);

KxDeformaPage6::KxDeformaPage6(KxDeformaDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

void KxDeformaPage6::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kTitle, title);
    kxw::DDX_Check(dx, kReportPlan, reportPlan);
    kxw::DDX_Check(dx, kReportHeight, reportHeight);
    kxw::DDX_CBIndex(dx, kGroupBy, groupBy);
    kxw::DDX_Check(dx, kSignificant, significantLayer);
    kxw::DDX_Check(dx, kTitleInPlans, titleInPlans);
    kxw::DDX_Check(dx, kSwitch, switchToPlan);
}

bool KxDeformaPage6::OnInitDialog()
{
    reportPlan = reportHeight = 0;
    // The list has just two entries, so an index outside 0 and 1 falls back to the first.
    if (groupBy < 0 || groupBy > 1) groupBy = 0;
    // The entries are added before the base class call, because an index can only be selected
    // among entries that exist.
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kGroupBy))
        for (const QString& item : kxw::LoadString(kGroupings).split(u'|'))
            combo->AddString(item);
    return KxStepPage::OnInitDialog();
}

void KxDeformaPage6::Enable(unsigned id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

bool KxDeformaPage6::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    KxStepDialog* wizard = GetStepDialog();
    // The page starts afresh only while the wizard's last page is not valid; otherwise coming back
    // keeps the finished state and its result button.
    if (wizard && !wizard->GetValid(wizard->GetPageCount() - 1)) Reset();
    if (kxw::Wnd* box = GetDlgItem(kSignificant))
        box->ShowWindow(m_wizard.IsDeformation() ? kxm::SW_SHOW : kxm::SW_HIDE);
    return active;
}

void KxDeformaPage6::Reset()
{
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) {
        bar->SetPos(0);
        bar->ShowWindow(kxm::SW_SHOW);
    }
    if (kxw::Wnd* box = GetDlgItem(kSwitch)) box->ShowWindow(kxm::SW_HIDE);
    SetDlgItemText(IDOK, kxw::LoadString(kExecute));
    m_done = 0;
    // Fetches what the user has typed first; without it, the write-back below would overwrite the
    // title and the other options with older member values.
    UpdateData(true);
    const int mask = m_wizard.GetCompareMask();
    // Bits 1 and 2 are the plan components, bit 4 the height. A mask of 7 offers both reports, a
    // mask of 4 only the vertical one.
    const bool plan = (mask & 3) != 0;
    const bool height = (mask & 4) != 0;
    reportPlan = reportHeight = 0;
    // Outside deformation mode the possible reports are ticked in advance; in deformation mode
    // they start unticked and the user may add them.
    if (!m_wizard.IsDeformation()) {
        reportPlan = plan ? 1 : 0;
        reportHeight = height ? 1 : 0;
    }
    UpdateData(false);
    Enable(kReportPlan, plan);
    Enable(kReportHeight, height);
    Enable(kGroupBy, true);
    Enable(kResult, false);
    SetDlgItemText(kText, kxw::LoadString(kReady));
}

int KxDeformaPage6::ShowProcess(double percent)
{
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(static_cast<int>(std::lround(percent)));
    return KxStepPage::ShowProcess(percent);
}

void KxDeformaPage6::Execute()
{
    UpdateData(true);
    SetDlgItemText(IDOK, kxw::LoadString(kCancel));
    // From here on OnOK sees a started process, so a press of the button asks about stopping
    // instead of starting a second run.
    StartProcess(0u);
    KxPageFeedback progress(m_wizard.Feedback(), *this);
    // The diagrams take the first 90 %, the lists the rest.
    if (m_wizard.CreateDiagrams(&progress, 0, 90) == 1) {
        // Builds the same bits as the compare mask: plan alone gives 3, vertical alone 4, both 7.
        const int mask = (reportPlan ? 3 : 0) | (reportHeight ? 4 : 0);
        // Without a ticked report no lists are written, and an existing analysis is given the
        // title through ListTitle instead.
        if (mask != 0) m_wizard.WriteLists(mask, title, groupBy, &progress, 90, 10);
        else if (KxDeformation* analysis = m_wizard.Deformation()) analysis->ListTitle(title);
    }
    ShowProcess(0.0);
    EndProcess();
    SetDone();
}

void KxDeformaPage6::SetDone()
{
    m_done = 1;
    // The switch is preset to on when there are diagrams; without them its box is shown but
    // disabled. The box itself changes only with the UpdateData at the end.
    switchToPlan = m_wizard.HasDiagrams();
    if (kxw::Wnd* box = GetDlgItem(kSwitch)) {
        box->ShowWindow(kxm::SW_SHOW);
        box->EnableWindow(switchToPlan != 0);
    }
    if (kxw::Wnd* bar = GetDlgItem(kProgress)) bar->ShowWindow(kxm::SW_HIDE);
    SetDlgItemText(IDOK, kxw::LoadString(kClose));
    for (unsigned id : {kReportPlan, kReportHeight, kGroupBy})
        Enable(id, false);
    // There is something to view if a report was ticked or if this is a deformation analysis, even
    // one without ticked reports.
    Enable(kResult, reportPlan || reportHeight || m_wizard.IsDeformation());
    SetDlgItemText(kText, kxw::LoadString(kDone));
    UpdateData(false);
}

void KxDeformaPage6::OnOK()
{
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    if (!m_done) {
        Execute();
        return;
    }
    // Reads the switch box as the user left it, which has to happen while the page's controls
    // still exist.
    UpdateData(true);
    // The last diagram made is shown in the plan window once the task has given the project window back (ending
    // the task brings that window to the front). The sheet target outlives the wizard; nothing of this page is
    // touched after the wizard ended.
    KxNetSheetTarget* sheets = switchToPlan ? &m_wizard.Sheets() : nullptr;
    m_wizard.EndWizard();
    if (sheets) sheets->ShowLastSheet();
}

void KxDeformaPage6::OnResult()
{
    if (m_done) m_wizard.ShowResult();
}
