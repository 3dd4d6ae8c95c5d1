#include "profile_plans/ui/KxProfPage1.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "drawing/KxDrawScales.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/ui/KxProfPageBands.h"
#include "profile_plans/ui/KxProfPlanDialog.h"
#include "profile_plans/ui/KxStationListCtrl.h"

#include <QPen>

namespace kxprofpage1
{
constexpr unsigned kWarning = 1085;
constexpr double kAxisValue = 0.5;
/// The Windows pen styles of the preview.
constexpr int kSolid = 0;
constexpr int kDotted = 2;

bool CtrlDown()
{
    return kxw::KeyState::Instance().IsDown(kxm::VK_CONTROL);
}

/// The index of the alignment among the project's alignments; -1 when none.
std::int64_t AxisIndex(const KxAxes* axes, const KxAxis* axis)
{
    for (std::int64_t i = 0; axes && i < axes->GetCount(); ++i)
        if (axes->GetAxis(i) == axis) return i;
    return -1;
}
} // namespace kxprofpage1

KXW_REGISTER_RESOURCES(KxProfPage1)
{
    using P = KxProfPage1;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(P::kTemplateId, u"S&tationen");
    d.font(u"Microsoft Sans Serif", 8).size(262, 170);
    d.label(-1, u"Auswahl &Bezugsachsen").at(6, 7, 84, 8);
    d.placeholder(P::kAxisList, kxw::Kind::ListView).at(6, 18, 76, 126);
    d.label(-1, u"&Auswahl Stationen").at(87, 7, 126, 8);
    d.placeholder(P::kStationList, kxw::Kind::ListView).at(87, 18, 126, 126);
    KxProfPageBands::AddAnchors(d, 0);
    d.defButton(IDOK, u"&Weiter >>").at(163, 150, 50, 14);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(P::kTooFewText),
                QString::fromUtf8("Es werden mindestens %d ausgewählte Querprofile (mit Häkchen) benötigt."));
    r.AddString(module, static_cast<int>(P::kAxisTitle), QStringLiteral("Achsname"));
    r.AddString(module, static_cast<int>(P::kStationTitles), QStringLiteral("Station    |HZ  |Achse"));
}

KXW_MAP(KxProfPage1, KxStepPage)
    .on(kxm::ListClick, &KxProfPage1::OnListClick)
    .on(kxm::ListCheck, &KxProfPage1::OnListCheck);

KxProfPage1::KxProfPage1(KxProfPlanDialog& wizard) : KxStepPage(kTemplateId), m_wizard(wizard) {}

KxProfPage1::~KxProfPage1() = default;

bool KxProfPage1::OnInitDialog()
{
    // The lists take the change of the page's size; "&Weiter >>" keeps its size at the right below them.
    const int lists = AddResizingBand(2);
    AddResizingCtrl(lists, kAxisList, 1);
    AddResizingCtrl(lists, kStationList, 1);
    KxProfPageBands::AddButton(m_sizeBands);
    KxStepPage::OnInitDialog();
    m_pAxisList = std::make_unique<KxListCtrl>();
    if (m_pAxisList->Create(kAxisList, this, nullptr)) {
        m_pAxisList->SetTitle(kAxisTitle, 1.2);
        m_pAxisList->SetListMode(1, 1);
        m_pAxisList->AllowSelMenu(1, nullptr);
        m_pAxisList->ShowTooltips(nullptr, 1);
    }
    m_pStationList = std::make_unique<KxStationListCtrl>();
    m_rows.SetList(m_pStationList.get());
    if (m_pStationList->Create(kStationList, this, nullptr)) {
        m_pStationList->SetTitle(kStationTitles, 1.5);
        m_pStationList->SetListMode(1, 0);
        m_pStationList->SetSortModus(0, 3, 1);
        m_pStationList->SetSortModus(1, 1, 1);
        m_pStationList->SetSortModus(2, 3, 1);
        m_pStationList->AllowSelMenu(1, nullptr);
        m_pStationList->ShowTooltips(nullptr, 1);
    }
    FillAxisList();
    FillStationList();
    m_wizard.NotifyChanged(0, nullptr);
    return false;
}

void KxProfPage1::FillAxisList()
{
    if (!m_pAxisList) return;
    m_pAxisList->DeleteAllItems();
    KxProject* project = m_wizard.GetProject();
    KxAxes* axes = m_wizard.GetAxes();
    const std::int64_t activeIndex = project ? project->GetActiveAxis() : -1;
    const KxAxis* active = axes && activeIndex >= 0 ? axes->GetAxis(activeIndex) : nullptr;
    int current = -1;
    const int count = m_wizard.GetProfAxisCount();
    for (int n = 0; n < count; ++n) {
        KxAxis* axis = m_wizard.GetProfAxis(n);
        if (!axis) continue;
        const int row =
            m_pAxisList->InsertItem(m_pAxisList->GetItemCount(), axis->GetName(), reinterpret_cast<std::uint64_t>(axis));
        if (axis == active) current = row;
    }
    if (current < 0 && m_pAxisList->GetItemCount() > 0) current = 0;
    if (current < 0) return;
    m_pAxisList->SetCheck(current, 1);
    m_pAxisList->SetCurSel(current);
}

void KxProfPage1::FillStationList()
{
    std::vector<KxProfStationGroups::Group>& groups = m_rows.Groups();
    if (m_pStationList) m_pStationList->DeleteAllItems();
    std::vector<QString> names;
    for (int row = 0; m_pAxisList && row < m_pAxisList->GetItemCount(); ++row)
        if (m_pAxisList->GetCheck(row))
            names.push_back(m_pAxisList->GetItemText(row, 0));
    groups = KxProfStationGroups::BuildCross(names, KxProject::GetOpenProjects());
    std::vector<unsigned> counts;
    counts.reserve(groups.size());
    const KxAxes* axes = m_wizard.GetAxes();
    for (size_t i = 0; i < groups.size(); ++i) {
        const KxProfStationGroups::Group& group = groups[i];
        counts.push_back(group.count);
        if (!m_pStationList) continue;
        const QString station = axes ? axes->FormatStation(group.position, 3, 0) : QString::number(group.position, 'f', 3);
        m_pStationList->InsertItem(static_cast<int>(i),
                                   station + u'|' + QString::number(group.count) + u'|' + group.axisName, i, 1);
    }
    m_rows.CollectProjects();
    if (m_pStationList) m_pStationList->SetCounts(&counts, m_rows.GetProjects(nullptr));
}

void KxProfPage1::ActivateGroup(int group)
{
    KxProject* project = m_wizard.GetProject();
    KxProfilesFacade* profiles = m_wizard.GetProfiles();
    const std::vector<KxProfStationGroups::Group>& groups = m_rows.Groups();
    if (!project || !profiles || group < 0 || group >= static_cast<int>(groups.size())) return;
    project->ClearActivated();
    for (KxProfile* profile : groups[static_cast<size_t>(group)].byProject) {
        if (!profile || profile->GetBase() != project) continue;
        const std::int64_t index = profiles->GetProfileIndex(profile);
        if (index >= 0) project->ActivateProfile(index);
    }
}

void KxProfPage1::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (m_pAxisList && lParam == m_pAxisList->GetSafeHwnd().toLParam()) {
        const KxAxis* axis = click.row >= 0 ? reinterpret_cast<const KxAxis*>(m_pAxisList->GetKey(click.row)) : nullptr;
        const std::int64_t index = kxprofpage1::AxisIndex(m_wizard.GetAxes(), axis);
        if (KxProject* project = m_wizard.GetProject(); project && index >= 0) project->ActivateAxis(index);
    } else if (m_pStationList && lParam == m_pStationList->GetSafeHwnd().toLParam()) {
        if (click.row < 0 || m_pStationList->GetItemCount() == 0) return;
        ActivateGroup(static_cast<int>(m_pStationList->GetKey(click.row)));
    } else {
        return;
    }
    m_wizard.NotifyChanged(0, nullptr);
}

void KxProfPage1::OnListCheck(kxw::WPARAM, kxw::LPARAM lParam)
{
    if (m_pAxisList && lParam == m_pAxisList->GetSafeHwnd().toLParam()) {
        FillStationList();
        m_wizard.NotifyChanged(0, nullptr);
        return;
    }
    if (m_pStationList && lParam == m_pStationList->GetSafeHwnd().toLParam()) {
        m_rows.CollectProjects();
        m_wizard.NotifyChanged(0, nullptr);
    }
}

int KxProfPage1::CatchAxis(std::int64_t index)
{
    KxAxes* axes = m_wizard.GetAxes();
    const KxAxis* axis = axes && index >= 0 && index < axes->GetCount() ? axes->GetAxis(index) : nullptr;
    const int row = m_pAxisList && axis ? m_pAxisList->SeekIndexOfKey(reinterpret_cast<std::uint64_t>(axis)) : -1;
    if (row >= 0) {
        if (kxprofpage1::CtrlDown()) m_pAxisList->SetCheck(row, m_pAxisList->GetCheck(row) ? 0 : 1);
        m_pAxisList->SetCurSel(row);
    }
    FillStationList();
    return 1;
}

int KxProfPage1::CatchProf(std::int64_t index)
{
    KxProfilesFacade* profiles = m_wizard.GetProfiles();
    KxProfile* profile = profiles && index >= 0 && index < profiles->GetCount() ? profiles->GetProfile(index) : nullptr;
    if (!profile || profile->GetType() != KxProfile::kCrossSection) return 0;
    return m_rows.PickRow(profile, kxprofpage1::CtrlDown()) >= 0 ? 1 : 0;
}

int KxProfPage1::CatchCoords(double x, double y, double distance)
{
    KxProject* project = m_wizard.GetProject();
    return project ? m_rows.CatchNearest(*project, m_wizard.GetAxes(), m_wizard.GetProfiles(), x, y, distance,
                                         KxProfile::kCrossSection, QString())
                   : 0;
}

KxProfPage1::PreviewPens KxProfPage1::MakePreviewPens()
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const std::uint32_t selection = layers ? layers->GetSelColor() : 0x0000FFu;
    const std::uint32_t active = layers ? layers->GetActiveColor() : 0xFF0000u;
    PreviewPens pens;
    KxDrawScales::CreatePen(&pens.ticked, selection, kxprofpage1::kSolid, 1);
    KxDrawScales::CreatePen(&pens.current, active, kxprofpage1::kSolid, 1);
    KxDrawScales::CreatePen(&pens.currentUnticked, active, kxprofpage1::kDotted, 1);
    return pens;
}

void KxProfPage1::DrawPreview(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY)
{
    if (!dc || !m_pStationList) return;
    const PreviewPens pens = MakePreviewPens();
    const QPen previous = dc->GetPen();
    const int current = m_pStationList->GetCurSel();
    KxProject* project = m_wizard.GetProject();
    for (int row = 0; row < m_pStationList->GetItemCount(); ++row) {
        const bool ticked = m_pStationList->GetCheck(row) != 0;
        if (!ticked && row != current) continue;
        const auto group = static_cast<size_t>(m_pStationList->GetKey(row));
        const std::vector<KxProfStationGroups::Group>& groups = m_rows.Groups();
        KxProfile* profile = group < groups.size() ? KxProfStationGroups::ProfileOf(groups[group], project) : nullptr;
        if (!profile) continue;
        dc->SelectPen(row != current ? pens.ticked : ticked ? pens.current : pens.currentUnticked);
        profile->Draw(*dc, pixelX, orgX, pixelY, orgY, nullptr, kxprofpage1::kAxisValue, 0, 0.0);
    }
    dc->SelectPen(previous);
}

void KxProfPage1::OnOK()
{
    if (m_rows.CountChecked() < m_nMinChecked) {
        m_wizard.Warn(kTemplateId, kxprofpage1::kWarning, kTooFewText, m_nMinChecked);
        return;
    }
    m_rows.CollectProjects();
    m_wizard.InvalidateLayout();
    m_wizard.SetValid(2, 0, 0);
    KxStepPage::OnOK();
}
