/*
 * Lets the user tick the projects to compare and turns the ticked rows into the epochs that the
 * later pages work on. The rows, their ticks and the two pickers are handled by m_projects; the
 * page forwards notifications to it and questions it in OnOK. The epochs live in the wizard's set,
 * reached through m_wizard.Epochs(). OnInitDialog has to run before the handlers have an effect,
 * because it creates m_projects.
 */
#include "deformation/ui/KxCompEpochPage1.h"

#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxCompEpochDialog.h"
#include "deformation/ui/KxEpochProjectList.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"


KXW_REGISTER_RESOURCES(KxCompEpochPage1)
{
    using Page = KxCompEpochPage1;
    kxw::Dlg d(Page::kTemplate, u"Projects");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.label(-1, u"Analysis &title").at(7, 7, 60, 8);
    d.edit(Page::kTitle).at(70, 5, 140, 12);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 22, 203, 122);
    d.label(-1, u"Date / time").at(7, 151, 45, 8);
    d.placeholder(Page::kDate, kxw::Kind::DateTime).at(55, 149, 60, 12);
    d.placeholder(Page::kTime, kxw::Kind::DateTime).at(120, 149, 50, 12);
    d.button(Page::kLoad, u"&Load configuration...").at(7, 168, 90, 14);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The columns count from 0, so Date is 1 and Time is 2; OnDateChanged and OnTimeChanged pass
    // these numbers to StorePicker.
    r.AddString(module, Page::kColumns,
                QStringLiteral("Project                                 |Date        |Time     "));
    r.AddString(module, Page::kDefaultTitle, QStringLiteral("Subsidence of Mound A-Lane"));
    r.AddString(module, Page::kTooFew, QStringLiteral("At least two projects must be selected (with a check mark)."));
    r.AddString(module, Page::kSameDate,
                QStringLiteral("Projects with an identical date were found.\n\nPlease correct the dates."));
    // OnOK fills the two %s in this order: the differing projects, then the first project.
    r.AddString(module, Page::kOtherSystems,
                QStringLiteral("The coordinate system definitions in the projects\n\n%s\ndiffer from the definition "
                               "in the first project %s. Hence it is not suitable to compare the spatial "
                               "coordinates.\n\nPlease revise the coordinate system definitions in the projects "
                               "listed above."));
    r.AddDialog(module, d);
}

KXW_MAP(KxCompEpochPage1, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxCompEpochPage1::kLoad, &KxCompEpochPage1::OnLoad)
    .onNotify(KxCompEpochPage1::kDate, kxm::DTN_DATETIMECHANGE, &KxCompEpochPage1::OnDateChanged)
    .onNotify(KxCompEpochPage1::kTime, kxm::DTN_DATETIMECHANGE, &KxCompEpochPage1::OnTimeChanged)
    .on(kxm::ListClick, &KxCompEpochPage1::OnListClick);

KxCompEpochPage1::KxCompEpochPage1(KxCompEpochDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

// Defined here, where KxEpochProjectList is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
KxCompEpochPage1::~KxCompEpochPage1() = default;

KxListCtrl* KxCompEpochPage1::List() const
{
    return m_projects ? m_projects->List() : nullptr;
}

KxDateTimeCtrl* KxCompEpochPage1::DatePicker() const
{
    return m_projects ? m_projects->DatePicker() : nullptr;
}

KxDateTimeCtrl* KxCompEpochPage1::TimePicker() const
{
    return m_projects ? m_projects->TimePicker() : nullptr;
}

void KxCompEpochPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kTitle, m_title);
}

bool KxCompEpochPage1::OnInitDialog()
{
    const bool focus = KxStepPage::OnInitDialog();
    m_projects = std::make_unique<KxEpochProjectList>(m_wizard.Epochs());
    // On failure m_projects goes back to null; the handlers test for that, the getters return null
    // and OnOK does nothing.
    if (!m_projects->Create(this, kList, kDate, kTime, kColumns)) m_projects.reset();
    return focus;
}

void KxCompEpochPage1::OnDateChanged()
{
    if (m_projects) m_projects->StorePicker(1);
}

void KxCompEpochPage1::OnTimeChanged()
{
    if (m_projects) m_projects->StorePicker(2);
}

kxw::LRESULT KxCompEpochPage1::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    if (m_projects) m_projects->LoadPickers(click.row);
    return 0;
}

// Takes back the confirmation of the wizard's pages, as the choice of projects may now change;
// page 3 reads it with GetValid to decide whether to match its points anew.
bool KxCompEpochPage1::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    if (KxStepDialog* wizard = GetStepDialog())
        for (int page = 0; page < wizard->GetPageCount(); ++page)
            wizard->SetValid(page, 0, 0);
    return active;
}

void KxCompEpochPage1::OnOK()
{
    if (!m_projects || !UpdateData(true)) return;
    // The current project is always one of the epochs.
    if (m_projects->TickCurrent() < 2) {
        m_wizard.Tell(kTemplate, kTooFew);
        return;
    }
    // Epochs and title are stored before the two checks below, so a refusal there leaves both
    // already replaced.
    if (!m_wizard.Epochs().BuildEpochs(m_projects->Rows())) return;
    m_wizard.SetTitleText(m_title);
    QString first;
    const QString differing = m_projects->DifferingSystems(first);
    if (!differing.isEmpty()) {
        m_wizard.Tell(kTemplate, kOtherSystems, differing, first);
        return;
    }
    // The tolerance is one second as a fraction of a day, 1 / 86400 or about 0.0000116. Row 0 is a
    // valid hit, hence the test for >= 0; the row found is selected so that the user sees which
    // date to correct.
    if (const int row = m_projects->RowOfSameTime(1.0 / 86400.0); row >= 0) {
        m_projects->List()->SetCurSel(row);
        m_wizard.Tell(kTemplate, kSameDate);
        return;
    }
    KxStepPage::OnOK();
}

void KxCompEpochPage1::OnLoad()
{
    m_wizard.LoadConfiguration();
}
