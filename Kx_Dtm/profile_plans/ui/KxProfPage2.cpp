#include "profile_plans/ui/KxProfPage2.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/ui/KxProfPageBands.h"
#include "profile_plans/ui/KxProfPlanDialog.h"
#include "utilities/KxNumbers.h"

#include <algorithm>

namespace kxprofpage2
{
constexpr unsigned kWarning = 1085;

std::int64_t AxisIndexOf(const KxAxes* axes, const KxAxis* axis)
{
    for (std::int64_t i = 0; axes && i < axes->GetCount(); ++i)
        if (axes->GetAxis(i) == axis) return i;
    return -1;
}
} // namespace kxprofpage2

KXW_REGISTER_RESOURCES(KxProfPage2)
{
    using P = KxProfPage2;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(P::kTemplateId, u"&Profil");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.label(-1, u"&Bezugsachse").at(6, 9, 59, 8);
    d.dropList(P::kAxisCombo).at(67, 7, 146, 80);
    d.label(-1, u"&Auswahl Längsprofil").at(6, 26, 59, 18);
    d.placeholder(P::kProfileList, kxw::Kind::ListView).at(67, 24, 146, 78);
    d.label(P::kFromLabel, u"&Von Station").at(6, 110, 59, 8);
    d.edit(P::kFromStation).at(67, 108, 67, 12);
    d.label(P::kFromRange, u"").at(139, 110, 74, 8);
    d.label(P::kToLabel, u"&Bis Station").at(6, 128, 59, 8);
    d.edit(P::kToStation).at(67, 126, 67, 12);
    d.label(P::kToRange, u"").at(139, 128, 74, 8);
    KxProfPageBands::AddAnchors(d, 0);
    d.defButton(IDOK, u"&Weiter >>").at(163, 150, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(P::kListTitle), QString::fromUtf8("Achsabstände"));
    r.AddString(module, static_cast<int>(P::kNotOneText),
                QString::fromUtf8("Es muss genau ein Längsprofil (mit Häkchen) ausgewählt werden."));
    r.AddString(module, static_cast<int>(P::kRangeText),
                QString::fromUtf8("Der Bereich zwischen minimaler und maximaler Station liegt außerhalb des "
                                  "Stationsbereiches des gewählten Längsprofils."));
}

KXW_MAP(KxProfPage2, KxStepPage)
    .onControl(kxm::CBN_SELENDOK, KxProfPage2::kAxisCombo, &KxProfPage2::OnAxisSelected)
    .on(kxm::ListClick, &KxProfPage2::OnListClick)
    .on(kxm::ListCheck, &KxProfPage2::OnListCheck);

KxProfPage2::KxProfPage2(KxProfPlanDialog& wizard) : KxStepPage(kTemplateId), m_wizard(wizard) {}

KxProfPage2::~KxProfPage2() = default;

void KxProfPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kFromStation, m_strFrom);
    kxw::DDX_Text(dx, kToStation, m_strTo);
}

bool KxProfPage2::OnInitDialog()
{
    // The list takes the change of height, the combo box and the list the change of width.
    KxProfPageBands::AddRow(m_sizeBands, {{kAxisCombo, 2}});
    AddResizingCtrl(AddResizingBand(2), kProfileList, 2);
    KxProfPageBands::AddRow(m_sizeBands, {{kFromLabel, 0}, {kFromStation, 0}, {kFromRange, 2}});
    KxProfPageBands::AddRow(m_sizeBands, {{kToLabel, 0}, {kToStation, 0}, {kToRange, 2}});
    KxProfPageBands::AddButton(m_sizeBands);
    KxStepPage::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    m_rows.SetList(m_pList.get());
    if (m_pList->Create(kProfileList, this, nullptr)) {
        m_pList->SetTitle(kListTitle, 1.0);
        m_pList->SetListMode(1, 1);
        m_pList->SetSortModus(0, 3, 1);
        m_pList->ShowTooltips(nullptr, 1);
    }
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kAxisCombo));
    KxProject* project = m_wizard.GetProject();
    KxAxes* axes = m_wizard.GetAxes();
    const std::int64_t activeIndex = project ? project->GetActiveAxis() : -1;
    const KxAxis* active = axes && activeIndex >= 0 ? axes->GetAxis(activeIndex) : nullptr;
    for (int n = 0; combo && n < m_wizard.GetProfAxisCount(); ++n) {
        KxAxis* axis = m_wizard.GetProfAxis(n);
        if (!axis) continue;
        const int index = combo->AddString(axis->GetName());
        combo->SetItemData(index, reinterpret_cast<std::int64_t>(axis));
    }
    if (KxProfPlanDialog::SelectComboAxis(combo, active) < 0 && combo && combo->GetCount() > 0) combo->SetCurSel(0);
    FillProfileList();
    OnAxisSelected();
    return false;
}

KxAxis* KxProfPage2::GetAxis() const
{
    return KxProfPlanDialog::GetComboAxis(GetDlgItem(kAxisCombo));
}

void KxProfPage2::ActivateSelectedAxis()
{
    const std::int64_t index = kxprofpage2::AxisIndexOf(m_wizard.GetAxes(), GetAxis());
    if (KxProject* project = m_wizard.GetProject(); project && index >= 0) project->ActivateAxis(index);
}

void KxProfPage2::OnAxisSelected()
{
    ActivateSelectedAxis();
    m_wizard.NotifyChanged(0, nullptr);
    FillProfileList();
}

void KxProfPage2::FillProfileList()
{
    std::vector<KxProfStationGroups::Group>& groups = m_rows.Groups();
    groups.clear();
    if (m_pList) m_pList->DeleteAllItems();
    const KxAxis* axis = GetAxis();
    if (!axis) return;
    groups = KxProfStationGroups::BuildLong(axis->GetName(), KxProject::GetOpenProjects());
    for (size_t i = 0; m_pList && i < groups.size(); ++i)
        m_pList->InsertItem(static_cast<int>(i), FormatDouble(groups[i].position, 3), i, i == 0 ? 1 : 0);
    if (!groups.empty()) ShowStationRange(groups.front(), true);
    m_rows.CollectProjects();
    UpdateData(false);
}

void KxProfPage2::ShowStationRange(const KxProfStationGroups::Group& group, bool fill)
{
    bool any = false;
    double from = 0.0;
    double to = 0.0;
    for (const KxProfile* profile : group.byProject) {
        double first = 0.0;
        double last = 0.0;
        if (!profile || !profile->GetMinMaxStation(first, last)) continue;
        from = any ? std::min(from, first) : first;
        to = any ? std::max(to, last) : last;
        any = true;
    }
    SetTextOf(kFromRange, u'(' + FormatDouble(from, 3) + u')');
    SetTextOf(kToRange, u'(' + FormatDouble(to, 3) + u')');
    if (!fill) return;
    m_strFrom = FormatDouble(from, 3);
    m_strTo = FormatDouble(to, 3);
}

void KxProfPage2::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_pList || lParam != m_pList->GetSafeHwnd().toLParam()) return;
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0) return;
    const auto group = static_cast<size_t>(m_pList->GetKey(click.row));
    const std::vector<KxProfStationGroups::Group>& groups = m_rows.Groups();
    if (group >= groups.size()) return;
    KxProject* project = m_wizard.GetProject();
    if (project) project->ClearActivated();
    ShowStationRange(groups[group], false);
    KxProfilesFacade* profiles = m_wizard.GetProfiles();
    if (KxProfile* own = KxProfStationGroups::ProfileOf(groups[group], project); own && profiles)
        project->ActivateProfile(profiles->GetProfileIndex(own));
    m_wizard.NotifyChanged(0, nullptr);
}

void KxProfPage2::OnListCheck(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (m_pList && lParam == m_pList->GetSafeHwnd().toLParam()) m_rows.CollectProjects();
}

int KxProfPage2::CatchAxis(std::int64_t index)
{
    KxAxes* axes = m_wizard.GetAxes();
    const KxAxis* axis = axes && index >= 0 && index < axes->GetCount() ? axes->GetAxis(index) : nullptr;
    const KxAxis* before = GetAxis();
    if (KxProfPlanDialog::SelectComboAxis(GetDlgItem(kAxisCombo), axis) >= 0 && axis != before) FillProfileList();
    return 1;
}

int KxProfPage2::CatchProf(std::int64_t index)
{
    KxProfilesFacade* profiles = m_wizard.GetProfiles();
    KxProfile* profile = profiles && index >= 0 && index < profiles->GetCount() ? profiles->GetProfile(index) : nullptr;
    const KxAxis* axis = GetAxis();
    if (!profile || !axis || profile->GetType() != KxProfile::kLongSection || profile->GetAxisName() != axis->GetName())
        return 0;
    return m_rows.PickRow(profile, kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL)) >= 0 ? 1 : 0;
}

int KxProfPage2::CatchCoords(double x, double y, double distance)
{
    KxProject* project = m_wizard.GetProject();
    const KxAxis* axis = GetAxis();
    return project && axis ? m_rows.CatchNearest(*project, m_wizard.GetAxes(), m_wizard.GetProfiles(), x, y, distance,
                                                 KxProfile::kLongSection, axis->GetName())
                           : 0;
}

void KxProfPage2::OnOK()
{
    if (!UpdateData(true)) return;
    if (m_rows.CountChecked() != 1) {
        m_wizard.Warn(kTemplateId, kxprofpage2::kWarning, kNotOneText);
        return;
    }
    m_rows.CollectProjects();
    const KxAxes* axes = m_wizard.GetAxes();
    const double from = axes ? axes->ReadStation(m_strFrom) : GetDouble(m_strFrom);
    const double to = axes ? axes->ReadStation(m_strTo) : GetDouble(m_strTo);
    if (!(from < to)) {
        m_wizard.Warn(kTemplateId, kxprofpage2::kWarning, kRangeText);
        return;
    }
    m_wizard.InvalidateLayout();
    m_wizard.SetValid(2, 0, 0);
    KxStepPage::OnOK();
}
