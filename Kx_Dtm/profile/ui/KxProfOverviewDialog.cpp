/*
 * Lets the user choose an alignment name, a station range, a scale and projects, and on OK draws
 * the chart of their cross sections on a new sheet. OnInitDialog fills the name box once; each
 * later choice, in the box or by a pick in the view, runs FillLists for a new proposal and
 * ActivateChosenAxis to carry the choice into the project. OnOK checks the fields, copies the
 * choice into members and ends the task; DrawChart then works from those members alone.
 */
#include "profile/ui/KxProfOverviewDialog.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "api/ui/KxSheetOutput.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfOverview.h"
#include "profile/KxProfilesFacade.h"

#include <QStringList>

namespace kxprofoverviewdialog
{
constexpr unsigned kListTitle = 18360;
constexpr unsigned kActiveAxisKind = 3;
constexpr unsigned kCrossSection = 3;
constexpr unsigned kLeftPress = 1;
constexpr unsigned kErrorPicture = 1085;

KxProfilesFacade* ProfilesOf(KxProject* project)
{
    return project ? dynamic_cast<KxProfilesFacade*>(project->GetFacade(KxCoorFacadeKind::Profiles)) : nullptr;
}

KxAxesFacade* AxesOf(KxProject* project)
{
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

QString Station(double station)
{
    return KxAxisTexts::FormatStation(station, 3, 0);
}

KxTaskDialog* Start(KxTaskCall& call)
{
    return new KxProfOverviewDialog(call.project, static_cast<kxw::Wnd*>(call.view));
}
} // namespace kxprofoverviewdialog

KXW_REGISTER_RESOURCES(KxProfOverviewDialog)
{
    using namespace kxw::tpl;
    using D = KxProfOverviewDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplateId, u"Profilübersicht");
    d.font(u"Microsoft Sans Serif", 8).size(191, 165);
    d.label(-1, u"&Bezugsachse").at(7, 9, 50, 10);
    d.dropList(D::kAxisBox).at(60, 7, 124, 80);
    // Only keeps the place in the layout; OnInitDialog creates the KxListCtrl under this id.
    d.placeholder(D::kProjects, kxw::Kind::ListView).at(7, 24, 177, 76);
    d.group(-1, u"Darstellung").at(7, 104, 177, 40);
    d.label(-1, u"&Von / bis Station").at(14, 116, 60, 10);
    d.edit(D::kFrom, u"", TabStop).at(80, 114, 48, 12).edit(D::kTo, u"", TabStop).at(131, 114, 48, 12);
    d.label(-1, u"&Maßstab        1:").at(14, 130, 60, 10).edit(D::kScale, u"", TabStop).at(80, 128, 48, 12);
    d.defButton(IDOK, u"OK").at(70, 148, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, kxprofoverviewdialog::kListTitle, QStringLiteral("Beteiligte Projekte"));
    KxProfOverview::SetStarter(&kxprofoverviewdialog::Start);
}

KXW_MAP(KxProfOverviewDialog, KxTaskDialog)
    .onControl(kxm::CBN_SELENDOK, KxProfOverviewDialog::kAxisBox, &KxProfOverviewDialog::OnAxisChosen);

KxProfOverviewDialog::KxProfOverviewDialog(KxCoorBase* base, kxw::Wnd* parent) : KxTaskDialog(kTemplateId, parent)
{
    // Both members are set before Create, as the window's initialisation already asks for the
    // project.
    m_pBase = base;
    m_nWanted = kWantedAxes;
    Create(kTemplateId, parent);
}

KxProfOverviewDialog::~KxProfOverviewDialog() = default;

bool KxProfOverviewDialog::OnInitDialog()
{
    using namespace kxprofoverviewdialog;
    KxTaskDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(unsigned(kProjects), this, nullptr)) {
        m_pList->SetTitle(kListTitle, 1.0);
        m_pList->SetListMode(1, 0);
    } else {
        // From here on a null m_pList means that there is no list; FillLists and OnOK test for it.
        m_pList.reset();
    }
    KxProject* project = GetProject();
    const KxProfilesFacade* profiles = ProfilesOf(project);
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (!box || !profiles) return true;
    QStringList names;
    for (std::int64_t i = 0; i < profiles->GetCount(); ++i) {
        const KxProfile* profile = profiles->GetProfile(i);
        // Each name goes in once, however many sections carry it: sections of A, B, A give the
        // entries A and B.
        if (profile->GetType() == kCrossSection && !names.contains(profile->GetAxisName()))
            names << profile->GetAxisName();
    }
    for (const QString& name : names)
        box->AddString(name);
    if (names.isEmpty()) return true;
    unsigned kind = 0;
    const std::int64_t active = project->GetActiveItem(&kind);
    const KxAxesFacade* axes = AxesOf(project);
    // The active item counts only when it is an alignment; the number of another kind of item
    // would be looked up among the wrong objects.
    const QString activeName = kind == kActiveAxisKind && axes ? axes->GetName(active) : QString();
    // The position in names serves as the entry number, so the box has to keep the order of
    // adding. With names A, B, C an active B selects 1; an active alignment without cross sections
    // is not among them and selects 0.
    box->SetCurSel(names.contains(activeName) ? static_cast<int>(names.indexOf(activeName)) : 0);
    FillLists();
    return true;
}

void KxProfOverviewDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFrom, m_from);
    kxw::DDX_Text(dx, kTo, m_to);
    kxw::DDX_Text(dx, kScale, m_scale);
}

// Overwrites the list and the three edits with the proposal for the name in the box, so values
// typed earlier are lost with each new choice.
void KxProfOverviewDialog::FillLists()
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    const QString name = box && box->GetCurSel() >= 0 ? box->GetLBText(box->GetCurSel()) : QString();
    const KxProfOverview::Proposal proposal = KxProfOverview::Propose(KxProject::GetOpenProjects(), name);
    if (m_pList) {
        m_pList->DeleteAllItems();
        for (const KxProfOverview::Row& row : proposal.rows)
            m_pList->InsertItem(m_pList->GetItemCount(), row.name, static_cast<std::uint64_t>(row.key), 1);
    }
    m_from = kxprofoverviewdialog::Station(proposal.from);
    // A proposed end below 0 is shown as 0: -1 becomes 0, while 250 stays 250.
    m_to = kxprofoverviewdialog::Station(std::max(proposal.to, 0.0));
    m_scale = QString::number(proposal.scale);
    UpdateData(false);
}

void KxProfOverviewDialog::OnAxisChosen()
{
    FillLists();
    ActivateChosenAxis();
    NotifyChanged(0, nullptr);
}

// The names in the box come from the profiles, so the axes need not hold an alignment of that
// name. A missing one gives index -1; that or a refused activation clears the active item, so the
// previous alignment does not stay active beside a new choice.
void KxProfOverviewDialog::ActivateChosenAxis()
{
    KxProject* project = GetProject();
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (!project || !box) return;
    const KxAxesFacade* axes = kxprofoverviewdialog::AxesOf(project);
    const KxAxis* axis = axes && box->GetCurSel() >= 0 ? axes->GetAxis(box->GetLBText(box->GetCurSel())) : nullptr;
    const std::int64_t index = axis ? axes->GetAxis(axis) : -1;
    if (index < 0 || !project->ActivateAxis(index)) project->ClearActivated();
}

// Takes the same steps as OnAxisChosen once the selection is moved, so a pick ends in the same
// state as a choice in the box. An unknown name changes nothing, and the pick handlers answer 0
// for it.
bool KxProfOverviewDialog::ChooseName(const QString& name)
{
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    if (!box) return false;
    for (int i = 0; i < box->GetCount(); ++i) {
        if (box->GetLBText(i) != name) continue;
        box->SetCurSel(i);
        FillLists();
        ActivateChosenAxis();
        NotifyChanged(0, nullptr);
        return true;
    }
    return false;
}

int KxProfOverviewDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    // The whole flag word has to match: 1 is taken, 1 together with another bit, such as 5, is
    // not.
    if (flags != kxprofoverviewdialog::kLeftPress) return 0;
    const KxAxesFacade* axes = kxprofoverviewdialog::AxesOf(GetProject());
    if (!axes) return 0;
    const std::int64_t index = axes->GetNearestAxis(x, y, tolerance, -1);
    return index >= 0 && ChooseName(axes->GetName(index)) ? 1 : 0;
}

int KxProfOverviewDialog::CatchAxis(std::int64_t index)
{
    const KxAxesFacade* axes = kxprofoverviewdialog::AxesOf(GetProject());
    return axes && index >= 0 && index < axes->GetCount() && ChooseName(axes->GetName(index)) ? 1 : 0;
}

void KxProfOverviewDialog::OnOK()
{
    if (!UpdateData(true)) return;
    bool scaleRead = false;
    const int scale = m_scale.trimmed().toInt(&scaleRead);
    // toInt reads whole numbers only, so 500 passes while 1:500, 2.5 and an empty field are
    // refused and the task stays open. Equal stations are accepted.
    if (!scaleRead || scale <= 0 || KxAxisTexts::ReadStation(m_to) < KxAxisTexts::ReadStation(m_from)) {
        m_feedback.Ask(QStringLiteral("Profiles"), kTemplateId, kxprofoverviewdialog::kErrorPicture, 0,
                       QString::fromUtf8("Bitte geben Sie einen Maßstab größer 0 und eine Bis-Station, die nicht "
                                         "vor der Von-Station liegt, ein.|OK"));
        return;
    }
    auto* box = GetDlgItemAs<kxw::ComboBox>(kAxisBox);
    m_axisName = box && box->GetCurSel() >= 0 ? box->GetLBText(box->GetCurSel()) : QString();
    m_chosen.clear();
    // Without a list or a checked row m_chosen stays empty, and the chart is still started.
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetCheck(row)) m_chosen.push_back(static_cast<unsigned>(m_pList->GetKey(row)));
    // Name and keys are copied out of the controls by now, so DrawChart needs none of them after
    // the end of the task.
    EndTask();
    DrawChart();
    KxTaskDialog::OnOK();
}

void KxProfOverviewDialog::DrawChart()
{
    const double from = KxAxisTexts::ReadStation(m_from);
    const double to = KxAxisTexts::ReadStation(m_to);
    const int scale = m_scale.trimmed().toInt();
    const std::vector<KxProject*> open = KxProject::GetOpenProjects();
    std::vector<KxProject*> chosen;
    // The keys are places in the list of open projects, which is fetched anew here. A key past its
    // end is skipped: with two projects open, 0 and 1 count and 2 is dropped.
    for (unsigned key : m_chosen)
        if (key < open.size()) chosen.push_back(open[key]);
    double params[8] = {};
    KxProfOverview::SheetParams(from, to, scale, params);
    KxDrawBase* sheet = KxSheetOutput::StartSheet(params, 1, 0, QString());
    // EndSheet belongs to a started sheet, so it is not reached when there is none.
    if (!sheet) return;
    KxProfOverview::Draw(*sheet, chosen, m_axisName, from, to, scale);
    KxSheetOutput::EndSheet();
}
