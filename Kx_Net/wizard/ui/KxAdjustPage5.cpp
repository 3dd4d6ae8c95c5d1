#include "wizard/ui/KxAdjustPage5.h"

#include "api/KxProject.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "objects/KxObjectType.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "wizard/ui/KxAdjustControls.h"
#include "wizard/ui/KxAdjustDialog.h"

#include <map>

KXW_REGISTER_RESOURCES(KxAdjustPage5)
{
    using Page = KxAdjustPage5;
    kxw::Dlg d(Page::kTemplate, u"&Genauigkeit");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.group(-1, u"").at(7, 3, 203, 143);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(12, 12, 193, 128);
    d.end();
    d.check(Page::kApply, u"Standardabweichungen &übernehmen").at(7, 152, 120, 10);
    d.defButton(IDOK, u"&Weiter >>").at(150, 167, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAdjustPage5, KxStepPage).onControl(kxm::BN_CLICKED, KxAdjustPage5::kApply, &KxAdjustPage5::OnApplyBox);

KxAdjustPage5::KxAdjustPage5(KxAdjustDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

KxAdjustPage5::~KxAdjustPage5()
{
    if (m_list) m_list->DestroyWindow();
}

bool KxAdjustPage5::OnInitDialog()
{
    m_apply = 0;
    KxStepPage::OnInitDialog();
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return false;
    }
    m_list->SetTitle(QStringLiteral("Punktname       |* |Alt   |Neu   "), 1.0);
    m_list->SetListMode(3, 1);
    m_list->SetSortModus(0, 2, 1);
    m_list->SetSortModus(1, 2, 1);
    m_list->SetSortModus(2, 3, 1);
    m_list->SetSortModus(3, 3, 1);
    // Only the new value can be edited.
    m_list->EnableEdit(QStringLiteral("|||Standardabweichung (mm)"), nullptr, 2, 1, 0);
    m_list->AllowSelMenu(1, nullptr);
    OnApplyBox();
    return false;
}

bool KxAdjustPage5::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    const KxNetwork& network = m_wizard.GetNetwork();
    if (!m_list || network.GetState() < KxNetwork::kAdjusted) return active;
    m_list->DeleteAllItems();
    for (const KxNetAccuracyRow& row : network.AccuracyRows(m_wizard.Feedback()))
        m_list->InsertItem(m_list->GetItemCount(),
                           row.name + u'|' + row.component + u'|' + row.oldValue + u'|' + row.newValue,
                           static_cast<std::uint64_t>(row.key));
    if (m_list->GetItemCount() == 0) KxAdjustControls::Enable(*this, {kApply}, false);
    return active;
}

void KxAdjustPage5::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kApply, m_apply);
}

void KxAdjustPage5::OnApplyBox()
{
    m_apply = IsDlgButtonChecked(kApply) == 1 ? 1 : 0;
    if (m_list) m_list->EnableWindow(m_apply != 0);
}

void KxAdjustPage5::OnOK()
{
    if (!UpdateData(true)) return;
    if (!m_wizard.CommitForPlan()) return;
    KxStepPage::OnOK();
}

void KxAdjustPage5::ApplyAccuracies()
{
    UpdateData(true);
    if (!m_apply || !m_list) return;
    KxNetwork& network = m_wizard.GetNetwork();
    const auto d = static_cast<std::uint64_t>(network.GetType());
    if (d == 0) return;
    KxProject& project = network.GetProject();
    // The ticked rows by network point, in list order: component and value.
    std::map<std::int64_t, std::map<int, QString>> values;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        if (m_list->GetCheck(row) != 1) continue;
        const std::uint64_t key = m_list->GetKey(row);
        const QString value = m_list->GetItemText(row, 3).trimmed();
        if (!value.isEmpty()) values[static_cast<std::int64_t>(key / d)][static_cast<int>(key % d)] = value;
    }
    for (const auto& [point, components] : values) {
        tag_OBJINFO info;
        const std::int64_t index = network.GetNetPoint(point, nullptr, nullptr, nullptr, nullptr, &info);
        if (index < 0 || !info.pObjType) continue;
        for (const auto& [component, value] : components) {
            const int position = info.pObjType->GetAttributePos(network.AccuracyAttributeType(component));
            if (position >= 0) project.SetTaskPointAttribute(index, position, value);
        }
    }
}
