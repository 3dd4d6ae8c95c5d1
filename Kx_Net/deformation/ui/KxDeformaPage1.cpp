/*
 * Fills the list from the wizard's epoch set, keeps edited dates as cell text and turns the ticked
 * rows into epochs when Next is pressed. The pickers load from the cells of the chosen row and
 * write back into them; Rows collects the cells only in OnOK. A row's key is the index of its
 * project among the candidates, and both Rows and RowProject go by it instead of by the row's
 * position. OnOK runs its tests in a fixed order, because the later ones work on the epochs that
 * BuildEpochs was given, and calls the base class only when nothing refused.
 */
#include "deformation/ui/KxDeformaPage1.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "deformation/KxDeformation.h"
#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxDeformaDialog.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxTime.h"

#include <cmath>

KXW_REGISTER_RESOURCES(KxDeformaPage1)
{
    using Page = KxDeformaPage1;
    kxw::Dlg d(Page::kTemplate, u"&Projects");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 7, 203, 130);
    d.label(-1, u"Date / time").at(7, 145, 45, 8);
    d.placeholder(Page::kDate, kxw::Kind::DateTime).at(55, 143, 60, 12);
    d.placeholder(Page::kTime, kxw::Kind::DateTime).at(120, 143, 50, 12);
    d.label(Page::kHomologyLabel, u"Determine homologuous points by").at(7, 163, 110, 8);
    d.dropList(Page::kHomology).at(7, 172, 110, 40);
    d.defButton(IDOK, u"&Next >>").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kComparisonColumns,
                QStringLiteral("Project                                 |Date        |Time     "));
    // The date stands third here and second in the comparison titles, which is why DateColumn
    // returns 2 or 1. RowText has to build its cells in the same order.
    r.AddString(module, Page::kDeformationColumns,
                QStringLiteral("Network type  |Title                    |Date        |Time     "));
    r.AddString(module, Page::kNetworkTypes,
                QStringLiteral("Vertical control network|Plan control network|Spatial network"));
    r.AddString(module, Page::kHomologyModes, QStringLiteral("Name|Name+Coordinates"));
    r.AddString(module, Page::kTooFew, QStringLiteral("At least two projects must be selected (with a check mark)."));
    r.AddString(module, Page::kTooManyNetworks,
                QStringLiteral("A deformation analysis may only involve two control networks."));
    r.AddString(module, Page::kOtherNetworkTypes,
                QStringLiteral("Both control networks involved in the analysis must have the same type."));
    r.AddString(module, Page::kSameDate,
                QStringLiteral("Projects were found with an identical date.\n\nPlease correct the date."));
    r.AddString(module, Page::kOtherSystems,
                QStringLiteral("The coordinate system definitions in the projects\n\n%s\ndiffer from the definition "
                               "in the first project %s. Hence it is not suitable to compare the spatial "
                               "coordinates.\n\nPlease revise the coordinate system definitions in the projects "
                               "listed above."));
    r.AddDialog(module, d);
}

KXW_MAP(KxDeformaPage1, KxStepPage)
    .onNotify(KxDeformaPage1::kDate, kxm::DTN_DATETIMECHANGE, &KxDeformaPage1::OnDateChanged)
    .onNotify(KxDeformaPage1::kTime, kxm::DTN_DATETIMECHANGE, &KxDeformaPage1::OnTimeChanged)
    .on(kxm::ListClick, &KxDeformaPage1::OnListClick);

namespace kxdeformapage1
{
/// Whether one of the two systems is valid and the other not: then they differ unless the valid one is local.
/// Two valid systems differ in their definition or geoid.
bool DatumsDiffer(const KxDatum* first, const KxDatum* other)
{
    // A missing system counts as an invalid one. A valid local system beside a missing one is
    // therefore accepted, a valid non-local one is not, and two invalid systems count as equal.
    const bool a = first && first->IsValid(1);
    const bool c = other && other->IsValid(1);
    if (a != c) return !(a ? first : other)->IsLocal();
    if (!a) return false;
    QString geoidFirst;
    QString geoidOther;
    first->GetDefinition(geoidFirst);
    other->GetDefinition(geoidOther);
    return first->Compare(*other) != 0 || geoidFirst != geoidOther;
}

/// The validity bits the network kind compares: 4 vertical, 3 plan, 7 otherwise.
int MaskOfKind(unsigned kind)
{
    // The masks are bit sets: 3 for plan and 4 for height add up to 7. Kind 0, which OnOK passes
    // for a project without a network, also gives 7 and so the strictest range check.
    return kind == KxNetwork::kVertical ? 4 : kind == KxNetwork::kPlan ? 3 : 7;
}
} // namespace kxdeformapage1

QString KxDeformaPage1::NetworkTypeName(unsigned kind)
{
    // The names stand in the order of the kind numbers, so kind 1 reads entry 0 and kind 3 entry
    // 2, while 0 or 4 gives an empty string. The Analysis page uses the same names.
    const QStringList names = kxw::LoadString(kNetworkTypes).split(u'|');
    return kind >= 1 && kind <= static_cast<unsigned>(names.size()) ? names[static_cast<int>(kind) - 1] : QString();
}

KxDeformaPage1::KxDeformaPage1(KxDeformaDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

KxDeformaPage1::~KxDeformaPage1()
{
    // The windows are destroyed while the control objects still exist; the members themselves are
    // deleted only after this body.
    if (m_list) m_list->DestroyWindow();
    for (const auto& picker : {m_date.get(), m_time.get()})
        if (picker) picker->DestroyWindow();
}

void KxDeformaPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    // The index is the position in kHomologyModes, and MatchNetworks compares it with 1 for
    // matching by coordinates too. Reordering that string would change the meaning of the stored
    // value.
    kxw::DDX_CBIndex(dx, kHomology, homologyMode);
}

bool KxDeformaPage1::OnInitDialog()
{
    // Set before anything else, since RowText, FillList and DateColumn all depend on it.
    m_deformationMode = m_wizard.IsDeformation();
    if (homologyMode < 0 || homologyMode > 1) homologyMode = 0;
    // The items go in before the base class initialises the page, so that a data exchange run
    // there finds the entry homologyMode selects.
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kHomology))
        for (const QString& item : kxw::LoadString(kHomologyModes).split(u'|'))
            combo->AddString(item);
    const bool focus = KxStepPage::OnInitDialog();
    for (unsigned id : {kHomologyLabel, kHomology})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(m_deformationMode ? kxm::SW_SHOW : kxm::SW_HIDE);
    m_date = std::make_unique<KxDateTimeCtrl>();
    m_date->Create(this, kDate, 1);
    m_time = std::make_unique<KxDateTimeCtrl>();
    m_time->Create(this, kTime, 0);
    m_list = std::make_unique<KxListCtrl>();
    // Without a list the page still opens, but OnOK, LoadPickers and StorePicker then return
    // without doing anything.
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return focus;
    }
    m_list->SetTitle(m_deformationMode ? kDeformationColumns : kComparisonColumns, 1.18);
    m_list->SetListMode(1, 1);
    m_list->AllowSelMenu(1, nullptr);
    FillList();
    return focus;
}

QString KxDeformaPage1::RowText(KxProject* project) const
{
    QString text;
    // Deformation rows have two cells before the date. A project without a network gets a single
    // bar, which makes both cells empty and keeps the date in column 2.
    if (KxNetwork* network = m_deformationMode ? m_wizard.NetworkOfProject(project) : nullptr)
        text = NetworkTypeName(network->GetType()) + u'|' + network->GetTitle();
    else if (m_deformationMode)
        text = QStringLiteral("|");
    else
        text = project->GetName(0);
    // A project without a date shows today (the picker's date) and no time.
    KxTime time;
    // The closing bar leaves the time cell empty. The date shown here is also what Rows hands on
    // if the user does not change it.
    if (project->GetTime() < 0.5) return text + u'|' + time.FormatDate() + u'|';
    time.SetTime(project->GetTime(), 0);
    return text + u'|' + time.FormatDate() + u'|' + time.FormatTime();
}

void KxDeformaPage1::FillList()
{
    KxEpochSet& set = m_wizard.Epochs();
    // The key i ties the row to candidate i. Key 0 is the current project, which OnOK looks for
    // when it forces the tick.
    for (int i = 0; i < set.GetCount(0); ++i)
        m_list->InsertItem(i, RowText(set.GetProject(i, 0)), static_cast<std::uint64_t>(i),
                           m_deformationMode ? 0 : 1);
    const int rows = m_list->GetItemCount();
    if (rows <= 0) return;
    // Two networks are the analysis' pair; of more the user picks the second one.
    if (m_deformationMode) {
        m_list->SetCheck(0, 1);
        if (rows == 2) m_list->SetCheck(1, 1);
    }
    m_list->SetCurSel(0);
    LoadPickers(0);
}

void KxDeformaPage1::LoadPickers(int row)
{
    // A row outside the list leaves the pickers as they are.
    if (!m_list || !m_date || !m_time || row < 0 || row >= m_list->GetItemCount()) return;
    const QString date = m_list->GetItemText(row, DateColumn());
    if (date.isEmpty()) return;
    KxTime time;
    time.SetUserTime(date + QStringLiteral(", ") + m_list->GetItemText(row, DateColumn() + 1), 1);
    // The pickers' own notifications would write the values back into the row.
    m_loading = true;
    // Times count in days, so the floor removes the time of day: 45000.75 gives the date picker
    // 45000 and the time picker the full value, 18:00 on that day.
    m_date->SetTime(std::floor(time.GetTime(0)));
    m_time->SetTime(time.GetTime(0));
    m_loading = false;
}

void KxDeformaPage1::StorePicker(KxDateTimeCtrl* picker, int column)
{
    // The value goes to the selected row, and only its text changes; the project is not touched
    // here.
    const int row = m_list ? m_list->GetCurSel() : -1;
    if (m_loading || !picker || row < 0) return;
    const double value = picker->GetTime(0, 0);
    // A value of 1e99 or more stands for no value, and the cell then keeps its text.
    if (value >= 1e99) return;
    KxTime time;
    time.SetTime(value, 0);
    m_list->SetItemText(row, column, column == DateColumn() ? time.FormatDate() : time.FormatTime());
}

void KxDeformaPage1::OnDateChanged()
{
    StorePicker(m_date.get(), DateColumn());
}

void KxDeformaPage1::OnTimeChanged()
{
    StorePicker(m_time.get(), DateColumn() + 1);
}

kxw::LRESULT KxDeformaPage1::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    // Loading from the cells instead of from the project brings back a date edited earlier when
    // the user returns to its row.
    LoadPickers(click.row);
    return 0;
}

bool KxDeformaPage1::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    // Showing the page again withdraws its valid mark. OnOK does not consult the mark and repeats
    // all its tests at every press.
    if (KxStepDialog* wizard = GetStepDialog()) wizard->SetValid(0, 0, 1);
    return active;
}

KxProject* KxDeformaPage1::RowProject(int row) const
{
    return m_wizard.Epochs().GetProject(static_cast<int>(m_list->GetKey(row)), 0);
}

std::vector<KxEpochRow> KxDeformaPage1::Rows() const
{
    // One entry per candidate, placed by key and not by row: a row with key 2 fills entry 2
    // wherever it stands in the list. Unticked rows are included with their tick false.
    std::vector<KxEpochRow> rows(static_cast<std::size_t>(m_wizard.Epochs().GetCount(0)));
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const auto index = static_cast<std::size_t>(m_list->GetKey(row));
        if (index >= rows.size()) continue;
        rows[index] = {m_list->GetCheck(row) != 0, m_list->GetItemText(row, DateColumn()),
                       m_list->GetItemText(row, DateColumn() + 1)};
    }
    return rows;
}

QString KxDeformaPage1::DifferingSystems(QString& first) const
{
    // The topmost ticked row is the reference and supplies the name returned in first. Each name
    // in the result ends with a line break, so an empty result means that all ticked systems
    // agree.
    const KxProject* reference = nullptr;
    QString list;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (!m_list->GetCheck(row)) continue;
        const KxProject* project = RowProject(row);
        if (!reference) {
            reference = project;
            first = project->GetName(0);
        }
        if (kxdeformapage1::DatumsDiffer(reference->GetDatum(), project->GetDatum()))
            list += project->GetName(0) + u'\n';
    }
    return list;
}

int KxDeformaPage1::RowOfSameTime() const
{
    // One second as a fraction of a day, about 0.0000116. Epochs 0.4 s apart are reported, epochs
    // two seconds apart pass.
    constexpr double kOneSecond = 1.0 / 86400.0;
    std::vector<double> earlier;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (!m_list->GetCheck(row)) continue;
        // The time comes from the project and not from the cells, so this check belongs after
        // BuildEpochs has received the cells. Each time is compared with all earlier ones, as the
        // rows need not be in time order.
        const double time = RowProject(row)->GetTime();
        for (double t : earlier)
            if (std::abs(time - t) < kOneSecond) return row;
        earlier.push_back(time);
    }
    return -1;
}

bool KxDeformaPage1::MatchNetworks()
{
    KxEpochSet& set = m_wizard.Epochs();
    const KxNetwork* first = m_wizard.NetworkOfProject(set.GetProject(0, 1));
    const KxNetwork* second = m_wizard.NetworkOfProject(set.GetProject(1, 1));
    // A project without a network is refused with the same message as two networks of different
    // types.
    if (!first || !second || first->GetType() != second->GetType()) {
        m_wizard.Tell(kTemplate, kOtherNetworkTypes);
        return false;
    }
    KxDeformation& analysis = *m_wizard.Deformation();
    // The epoch set matches its pairs only after the analysis has found the homologous points; if
    // the first step does not return 1, the second is not run.
    return analysis.FindHomologousPoints(m_wizard.GetCompareMask(), homologyMode == 1) == 1 &&
           set.MatchDeformationPairs() == 1;
}

void KxDeformaPage1::OnOK()
{
    if (!m_list || !UpdateData(true)) return;
    // The current project always takes part.
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->GetKey(row) == 0) m_list->SetCheck(row, 1);
    int ticked = 0;
    KxProject* first = nullptr;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (!m_list->GetCheck(row)) continue;
        if (!first) first = RowProject(row);
        ++ticked;
    }
    if (ticked < 2) {
        m_wizard.Tell(kTemplate, kTooFew);
        return;
    }
    if (m_deformationMode && ticked > 2) {
        m_wizard.Tell(kTemplate, kTooManyNetworks);
        return;
    }
    KxEpochSet& set = m_wizard.Epochs();
    if (!set.BuildEpochs(Rows())) return;
    if (m_deformationMode) {
        // The mask comes from the first ticked network alone; whether the second has the same type
        // is tested later, in MatchNetworks.
        const KxNetwork* network = m_wizard.NetworkOfProject(first);
        if (!set.CheckRanges(kxdeformapage1::MaskOfKind(network ? network->GetType() : 0))) return;
    }
    QString firstName;
    const QString differing = DifferingSystems(firstName);
    if (!differing.isEmpty()) {
        m_wizard.Tell(kTemplate, kOtherSystems, differing, firstName);
        return;
    }
    if (m_deformationMode && !MatchNetworks()) return;
    // This test comes last, so after a refusal the next press builds the epochs and pairs the
    // points again.
    if (const int row = RowOfSameTime(); row >= 0) {
        m_list->SetCurSel(row);
        m_wizard.Tell(kTemplate, kSameDate);
        return;
    }
    KxStepPage::OnOK();
}
