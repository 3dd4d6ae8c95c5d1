/*
 * Lets the user tick the projects to compare and correct their dates and times, then checks the
 * choice before the wizard moves on. A KxEpochProjectList works directly on the wizard's point
 * data and ties the list to the two pickers: a click loads a row into them, and a change in them
 * is stored back. OnOK runs the checks in order and stays on the page at the first one that fails.
 */
#include "pipecomp/ui/KxComparePipesPage1.h"

#include "deformation/ui/KxEpochProjectList.h"
#include "list/ui/KxListCtrl.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/ui/KxComparePipesDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"

KXW_REGISTER_RESOURCES(KxComparePipesPage1)
{
    using Page = KxComparePipesPage1;
    kxw::Dlg d(Page::kTemplate, u"&Projects");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 7, 203, 137);
    d.label(-1, u"Date / time").at(7, 151, 45, 8);
    d.placeholder(Page::kDate, kxw::Kind::DateTime).at(55, 149, 60, 12);
    d.placeholder(Page::kTime, kxw::Kind::DateTime).at(120, 149, 50, 12);
    // The button carries IDOK, so pressing it runs OnOK with its checks.
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kColumns,
                QStringLiteral("Project                                 |Date        |Time     "));
    r.AddString(module, Page::kTooFew, QStringLiteral("At least two projects must be selected (with a check mark)."));
    r.AddString(module, Page::kSameDate,
                QStringLiteral("Projects were found with an identical date.\n\nPlease correct the date."));
    r.AddDialog(module, d);
}

KXW_MAP(KxComparePipesPage1, KxStepPage)
    .onNotify(KxComparePipesPage1::kDate, kxm::DTN_DATETIMECHANGE, &KxComparePipesPage1::OnDateChanged)
    .onNotify(KxComparePipesPage1::kTime, kxm::DTN_DATETIMECHANGE, &KxComparePipesPage1::OnTimeChanged)
    .on(kxm::ListClick, &KxComparePipesPage1::OnListClick);

KxComparePipesPage1::KxComparePipesPage1(KxComparePipesDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

KxComparePipesPage1::~KxComparePipesPage1() = default;

bool KxComparePipesPage1::OnInitDialog()
{
    const bool focus = KxStepPage::OnInitDialog();
    kxw::TraceLine(QStringLiteral("ComparePipesPage1.OnInitDialog"));
    // Built after the base initialisation, because it attaches to controls of this page. If that
    // fails the pointer is null again: the handlers then do nothing and OnOK does not leave the
    // page.
    m_projects = std::make_unique<KxEpochProjectList>(m_wizard.Data().Points());
    if (!m_projects->Create(this, kList, kDate, kTime, kColumns)) m_projects.reset();
    return focus;
}

void KxComparePipesPage1::OnDateChanged()
{
    // The argument tells the list which picker changed: 1 for the date, 2 for the time.
    if (m_projects) m_projects->StorePicker(1);
}

void KxComparePipesPage1::OnTimeChanged()
{
    if (m_projects) m_projects->StorePicker(2);
}

kxw::LRESULT KxComparePipesPage1::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (m_projects) m_projects->LoadPickers(click.row);
    return 0;
}

bool KxComparePipesPage1::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    kxw::TraceLine(QStringLiteral("ComparePipesPage1.OnSetActive"));
    // Each return to this page resets the state of all pages, this one included, since the later
    // ones depend on the epochs chosen here.
    if (KxStepDialog* wizard = GetStepDialog())
        for (int page = 0; page < wizard->GetPageCount(); ++page)
            wizard->SetValid(page, 0, 0);
    return active;
}

void KxComparePipesPage1::OnOK()
{
    if (!m_projects || !UpdateData(true)) return;
    // The current project is always one of the epochs.
    if (m_projects->TickCurrent() < 2) {
        // The current project is ticked before counting, so a count of 1 means that no other
        // project was chosen.
        m_wizard.Tell(kTemplate, kTooFew);
        return;
    }
    QString first;
    // Fills first as well; both texts go into the message.
    const QString differing = m_projects->DifferingSystems(first);
    if (!differing.isEmpty()) {
        m_wizard.Tell(kTemplate, kOtherSystems, differing, first);
        return;
    }
    // Comes after the checks on number and system, but before the one on equal times. A refusal
    // keeps the page open without a message from here.
    if (!m_wizard.Data().TakeEpochs(m_projects->Rows())) return;
    // One second apart is the same date; two are not (the times keep their rounding from the pickers' texts).
    if (const int row = m_projects->RowOfSameTime(1.5 / 86400.0); row >= 0) {
        // The tolerance is given in days, 1.5 seconds being 1.5 / 86400. Selecting the row found
        // shows the user which date to correct.
        m_projects->List()->SetCurSel(row);
        m_wizard.Tell(kTemplate, kSameDate);
        return;
    }
    // Reached only when every check has passed; the base class then carries out the step to the
    // next page.
    KxStepPage::OnOK();
}
