/*
 * Runs the comparison's output and shows its state. The page moves through three states: ready,
 * running and done. SetReady and SetDone set up the controls for the two resting states, and
 * Execute leads from one to the other by drawing the plots and then writing the lists. The default
 * button serves all three, so OnOK decides by the state whether a click starts, aborts or closes.
 * Each activation returns the page to ready.
 */
#include "pipecomp/ui/KxComparePipesPage6.h"

#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/ui/KxComparePipesDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <cmath>

KXW_REGISTER_RESOURCES(KxComparePipesPage6)
{
    using Page = KxComparePipesPage6;
    kxw::Dlg d(Page::kTemplate, u"&Result");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.label(-1, u"Analysis &title").at(7, 7, 60, 8);
    d.edit(Page::kTitle).at(70, 5, 140, 12);
    d.group(-1, u"Report").at(7, 22, 203, 30);
    d.check(Page::kPlan, u"&Plan").at(12, 34, 50, 10);
    d.check(Page::kVertical, u"&Vertical").at(65, 34, 50, 10);
    d.label(-1, u"Group by").at(118, 35, 32, 8);
    d.dropList(Page::kGrouping).at(150, 33, 55, 40);
    d.end();
    d.group(-1, u"Diagrams").at(7, 56, 203, 22);
    d.check(Page::kPlanTitles, u"Display title text in the plans created").at(12, 66, 190, 10);
    d.end();
    d.label(Page::kText, u"").at(7, 84, 203, 50);
    d.progress(Page::kProgress).at(7, 140, 203, 10);
    // The box lies on the same spot as the progress bar, so only one of the two may be visible;
    // SetReady shows the bar and SetDone the box.
    d.check(Page::kSwitch, u"&Switch to Plan Window").at(7, 140, 120, 10);
    d.button(Page::kResult, u"&Result...").at(85, 168, 60, 14);
    d.defButton(IDOK, u"Execute").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kGroupings, QStringLiteral("Points|Projects"));
    r.AddString(module, Page::kReady,
                QStringLiteral("Press the 'Execute' button in order to generate the desired diagrams and the protocol."));
    r.AddString(module, Page::kDone,
                QStringLiteral("Press the 'Result' button in order to view the protocol.\n\nThe desired diagrams are "
                               "created in the Plan window."));
    r.AddString(module, Page::kExecute, QStringLiteral("Execute"));
    r.AddString(module, Page::kClose, QStringLiteral("Close"));
    r.AddString(module, Page::kCancel, QStringLiteral("Cancel"));
    r.AddDialog(module, d);
}

KXW_MAP(KxComparePipesPage6, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxComparePipesPage6::kResult, &KxComparePipesPage6::OnResult);

KxComparePipesPage6::KxComparePipesPage6(KxComparePipesDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

void KxComparePipesPage6::DoDataExchange(kxw::DataExchange& dx)
{
    // These values are members of the page itself, unlike the scales of the diagram pages, which
    // go into the wizard's keys.
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kTitle, title);
    kxw::DDX_Check(dx, kPlan, planReport);
    kxw::DDX_Check(dx, kVertical, verticalReport);
    kxw::DDX_CBIndex(dx, kGrouping, grouping);
    kxw::DDX_Check(dx, kPlanTitles, planTitles);
    kxw::DDX_Check(dx, kSwitch, switchToPlan);
}

bool KxComparePipesPage6::OnInitDialog()
{
    // The drop list has two entries, so any index outside 0 and 1 falls back to 0, Points. The
    // entries are added before the base class runs, since an index can be selected only once its
    // entry exists.
    if (grouping < 0 || grouping > 1) grouping = 0;
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kGrouping))
        for (const QString& item : kxw::LoadString(kGroupings).split(u'|'))
            combo->AddString(item);
    return KxStepPage::OnInitDialog();
}

bool KxComparePipesPage6::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    SetReady();
    return active;
}

void KxComparePipesPage6::SetReady()
{
    // Clearing the flag makes the next click on the default button execute again, also after an
    // earlier run.
    m_done = 0;
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) {
        bar->SetPos(0);
        bar->ShowWindow(kxm::SW_SHOW);
    }
    if (kxw::Wnd* box = GetDlgItem(kSwitch)) box->ShowWindow(kxm::SW_HIDE);
    SetDlgItemText(IDOK, kxw::LoadString(kExecute));
    // The lists that the comparison allows, each checked.
    const int mask = m_wizard.Data().GetDimension();
    // Mask 3 ticks and enables the plan list only, mask 4 the vertical list only, mask 7 both. The
    // members are set here and reach the boxes with UpdateData(false) at the end, which replaces
    // ticks from an earlier visit.
    planReport = (mask & 3) != 0 ? 1 : 0;
    verticalReport = (mask & 4) != 0 ? 1 : 0;
    if (kxw::Wnd* plan = GetDlgItem(kPlan)) plan->EnableWindow(planReport != 0);
    if (kxw::Wnd* vertical = GetDlgItem(kVertical)) vertical->EnableWindow(verticalReport != 0);
    if (kxw::Wnd* combo = GetDlgItem(kGrouping)) combo->EnableWindow(true);
    if (kxw::Wnd* result = GetDlgItem(kResult)) result->EnableWindow(false);
    SetDlgItemText(kText, kxw::LoadString(kReady));
    UpdateData(false);
}

void KxComparePipesPage6::SetDone()
{
    m_done = 1;
    // Without a diagram there is no plan to switch to.
    const bool plans = m_wizard.Plots().GetPlansCreated();
    // Cleared before UpdateData(false) below, so the box loses its tick and OnOK will not ask for
    // the plans.
    if (!plans) switchToPlan = 0;
    if (kxw::Wnd* box = GetDlgItem(kSwitch)) {
        box->ShowWindow(kxm::SW_SHOW);
        box->EnableWindow(plans);
    }
    if (kxw::Wnd* bar = GetDlgItem(kProgress)) bar->ShowWindow(kxm::SW_HIDE);
    SetDlgItemText(IDOK, kxw::LoadString(kClose));
    // The report choices are locked because the run has already used them; SetReady unlocks them
    // again.
    for (unsigned id : {kPlan, kVertical, kGrouping})
        if (kxw::Wnd* ctrl = GetDlgItem(id)) ctrl->EnableWindow(false);
    if (kxw::Wnd* result = GetDlgItem(kResult)) result->EnableWindow(GetReportMask() != 0);
    SetDlgItemText(kText, kxw::LoadString(kDone));
    UpdateData(false);
}

int KxComparePipesPage6::ShowProcess(double percent)
{
    // Rounded, not cut off: 89.6 shows as 90. The base class's result is passed on to the caller.
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(static_cast<int>(std::lround(percent)));
    return KxStepPage::ShowProcess(percent);
}

void KxComparePipesPage6::Execute()
{
    // The title, report ticks and grouping are fetched from the controls first, since the calls
    // below work with the members.
    UpdateData(true);
    SetDlgItemText(IDOK, kxw::LoadString(kCancel));
    // From here until EndProcess, IsProcessStarted tells OnOK that a click on the button means
    // Cancel.
    StartProcess(0u);
    // The diagrams take nine tenths of the progress, the lists the last; a failed or stopped plot writes no list.
    const int plotted = m_wizard.DrawPlots(0, 90);
    // The last two arguments continue the progress where the plots ended: start at 90 and cover
    // 10. With no report ticked the mask is 0 and this step is skipped.
    if (const int mask = GetReportMask(); plotted && mask) m_wizard.WriteLists(mask, title, grouping, 90, 10);
    ShowProcess(0.0);
    // The process ends before SetDone, so that the button labelled Close is no longer taken for a
    // request to abort.
    EndProcess();
    SetDone();
}

void KxComparePipesPage6::OnOK()
{
    // This test must come first: m_done is still 0 during a run, so otherwise a click on Cancel
    // would start a second Execute.
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    if (!m_done) {
        Execute();
        return;
    }
    // The switch box appears only after the run, so its tick has to be fetched now. The plans are
    // shown before the wizard ends.
    UpdateData(true);
    if (switchToPlan) m_wizard.ShowPlans();
    m_wizard.EndWizard();
}

void KxComparePipesPage6::OnResult()
{
    if (m_done) m_wizard.ShowResult();
}
