#include "deformation/ui/KxCompEpochPage1.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxCompEpochDialog.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxTime.h"

#include <cmath>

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
    r.AddString(module, Page::kColumns,
                QStringLiteral("Project                                 |Date        |Time     "));
    r.AddString(module, Page::kDefaultTitle, QStringLiteral("Subsidence of Mound A-Lane"));
    r.AddString(module, Page::kTooFew, QStringLiteral("At least two projects must be selected (with a check mark)."));
    r.AddString(module, Page::kSameDate,
                QStringLiteral("Projects with an identical date were found.\n\nPlease correct the dates."));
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

namespace kxcompepochpage1
{
/// Whether the project has a coordinate system that is no local one.
bool HasGlobalSystem(const KxDatum* datum)
{
    return datum && datum->IsValid(1) && !datum->IsLocal();
}

/// Whether both systems differ: one has a global system the other lacks, or both have one and they differ (with
/// the geoid).
bool SystemsDiffer(const KxDatum* a, const KxDatum* b)
{
    const bool validA = a && a->IsValid(1);
    const bool validB = b && b->IsValid(1);
    if (validA != validB) return validA ? HasGlobalSystem(a) : HasGlobalSystem(b);
    if (!validA) return false;
    QString geoidA;
    QString geoidB;
    a->GetDefinition(geoidA);
    b->GetDefinition(geoidB);
    return a->Compare(*b) != 0 || geoidA != geoidB;
}
} // namespace kxcompepochpage1

KxCompEpochPage1::KxCompEpochPage1(KxCompEpochDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

KxCompEpochPage1::~KxCompEpochPage1()
{
    if (m_list) m_list->DestroyWindow();
    for (const auto& picker : {m_date.get(), m_time.get()})
        if (picker) picker->DestroyWindow();
}

void KxCompEpochPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kTitle, m_title);
}

bool KxCompEpochPage1::OnInitDialog()
{
    const bool focus = KxStepPage::OnInitDialog();
    m_date = std::make_unique<KxDateTimeCtrl>();
    m_date->Create(this, kDate, 1);
    m_time = std::make_unique<KxDateTimeCtrl>();
    m_time->Create(this, kTime, 0);
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return focus;
    }
    m_list->SetTitle(kColumns, 1.18);
    m_list->SetListMode(1, 1);
    FillList();
    return focus;
}

void KxCompEpochPage1::FillList()
{
    KxEpochSet& set = m_wizard.Epochs();
    KxTime today;
    for (int i = 0; i < set.GetCount(0); ++i) {
        KxProject* project = set.GetProject(i, 0);
        QString date = today.FormatDate();
        QString time;
        if (project->GetTime() >= 0.5) {
            KxTime own;
            own.SetTime(project->GetTime(), 0);
            date = own.FormatDate();
            time = own.FormatTime();
        }
        m_list->InsertItem(i, project->GetName(0) + u'|' + date + u'|' + time, static_cast<std::uint64_t>(i), 1);
    }
    if (m_list->GetItemCount() <= 0) return;
    m_list->SetCurSel(0);
    LoadPickers(0);
}

void KxCompEpochPage1::LoadPickers(int row)
{
    if (!m_list || !m_date || !m_time || row < 0 || row >= m_list->GetItemCount()) return;
    KxTime time;
    time.SetUserTime(m_list->GetItemText(row, 1) + QStringLiteral(", ") + m_list->GetItemText(row, 2), 1);
    // The pickers' own notifications would write the values back into the row.
    m_loading = true;
    m_date->SetTime(std::floor(time.GetTime(0)));
    m_time->SetTime(time.GetTime(0));
    m_loading = false;
}

void KxCompEpochPage1::StorePicker(KxDateTimeCtrl* picker, int column)
{
    const int row = m_list ? m_list->GetCurSel() : -1;
    if (m_loading || !picker || row < 0) return;
    const double value = picker->GetTime(0, 0);
    if (value >= 1e99) return;
    KxTime time;
    time.SetTime(value, 0);
    m_list->SetItemText(row, column, column == 1 ? time.FormatDate() : time.FormatTime());
}

void KxCompEpochPage1::OnDateChanged()
{
    StorePicker(m_date.get(), 1);
}

void KxCompEpochPage1::OnTimeChanged()
{
    StorePicker(m_time.get(), 2);
}

kxw::LRESULT KxCompEpochPage1::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    LoadPickers(click.row);
    return 0;
}

bool KxCompEpochPage1::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    if (KxStepDialog* wizard = GetStepDialog())
        for (int page = 0; page < wizard->GetPageCount(); ++page)
            wizard->SetValid(page, 0, 0);
    return active;
}

std::vector<KxEpochRow> KxCompEpochPage1::Rows() const
{
    std::vector<KxEpochRow> rows(static_cast<std::size_t>(m_wizard.Epochs().GetCount(0)));
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const auto index = static_cast<std::size_t>(m_list->GetKey(row));
        if (index >= rows.size()) continue;
        rows[index] = {m_list->GetCheck(row) != 0, m_list->GetItemText(row, 1), m_list->GetItemText(row, 2)};
    }
    return rows;
}

QString KxCompEpochPage1::DifferingSystems(QString& first) const
{
    KxEpochSet& set = m_wizard.Epochs();
    const KxProject* reference = nullptr;
    QString list;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (!m_list->GetCheck(row)) continue;
        const KxProject* project = set.GetProject(static_cast<int>(m_list->GetKey(row)), 0);
        if (!reference) {
            reference = project;
            first = project->GetName(0);
            continue;
        }
        if (kxcompepochpage1::SystemsDiffer(reference->GetDatum(), project->GetDatum()))
            list += project->GetName(0) + u'\n';
    }
    return list;
}

int KxCompEpochPage1::RowOfSameTime() const
{
    constexpr double kOneSecond = 1.0 / 86400.0;
    KxEpochSet& set = m_wizard.Epochs();
    std::vector<double> earlier;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (!m_list->GetCheck(row)) continue;
        const double time = set.GetProject(static_cast<int>(m_list->GetKey(row)), 0)->GetTime();
        for (double t : earlier)
            if (std::abs(time - t) < kOneSecond) return row;
        earlier.push_back(time);
    }
    return -1;
}

void KxCompEpochPage1::OnOK()
{
    if (!m_list || !UpdateData(true)) return;
    // The current project is always one of the epochs.
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->GetKey(row) == 0) m_list->SetCheck(row, 1);
    int ticked = 0;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        ticked += m_list->GetCheck(row) ? 1 : 0;
    if (ticked < 2) {
        m_wizard.Tell(kTemplate, kTooFew);
        return;
    }
    if (!m_wizard.Epochs().BuildEpochs(Rows())) return;
    m_wizard.SetTitleText(m_title);
    QString first;
    const QString differing = DifferingSystems(first);
    if (!differing.isEmpty()) {
        m_wizard.Tell(kTemplate, kOtherSystems, differing, first);
        return;
    }
    if (const int row = RowOfSameTime(); row >= 0) {
        m_list->SetCurSel(row);
        m_wizard.Tell(kTemplate, kSameDate);
        return;
    }
    KxStepPage::OnOK();
}

void KxCompEpochPage1::OnLoad()
{
    m_wizard.LoadConfiguration();
}
