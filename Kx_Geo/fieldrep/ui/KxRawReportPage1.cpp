#include "fieldrep/ui/KxRawReportPage1.h"

#include "fieldrep/KxFieldRepTexts.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxRawReportPage1)
{
    using P = KxRawReportPage1;
    Dlg d(P::kTemplateId, u"Protokoll");
    d.font(u"Microsoft Sans Serif", 8).size(262, 160);
    d.placeholder(P::kStationsId, Kind::ListView).at(7, 7, 120, 146);
    d.group(-1, u"Reihenfolge").at(134, 5, 121, 40)
        .radio(P::kObservedId, u"&Wie beobachtet", Group).at(140, 16, 110, 10)
        .radio(P::kSortedId, u"&Sortiert").at(140, 29, 110, 10).end();
    d.check(P::kBySetsId, u"&Satzweise listen").at(134, 52, 121, 10);
    d.label(-1, u"In welchem Format sind Datum und Zeit auf Z-Datei registriert?").at(134, 70, 121, 20);
    d.dropList(P::kDateFormatId).at(134, 94, 121, 60);
    d.dropList(P::kTimeFormatId).at(134, 112, 121, 60);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

namespace
{
/// A station name is listed with its 16 characters at most.
constexpr int kRawReportNameLength = 16;
} // namespace

KxRawReportPage1::KxRawReportPage1()
    : KxPropertyPage(kTemplateId)
{
}

KxRawReportPage1::~KxRawReportPage1() = default;

void KxRawReportPage1::FillFormats(int comboId, unsigned stringId, int selected)
{
    auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(comboId));
    if (!combo)
        return;
    const QStringList parts = kxfieldrep::Text(stringId).split(u'|');
    for (const QString& part : parts) {
        if (part.isEmpty())
            break;
        combo->AddString(part);
    }
    combo->SetCurSel(selected);
    combo->EnableWindow(m_bHasTime != 0);
}

bool KxRawReportPage1::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    FillFormats(kDateFormatId, 21963, m_nDateFormat);
    FillFormats(kTimeFormatId, 21964, m_nTimeFormat);
    m_pStationList = std::make_unique<KxListCtrl>();
    if (!m_pStationList->Create(unsigned(kStationsId), this, nullptr)) {
        m_pStationList.reset();
        return result;
    }
    m_pStationList->SetTitle(kxfieldrep::Text(21885), 1);
    m_pStationList->SetListMode(1, 0);
    m_pStationList->AllowSelMenu(1, nullptr);
    m_pStationList->SetSortModus(0, 1, 1);
    if (m_pRawData)
        for (int64_t i = 0; i < m_pRawData->GetStationCount(); ++i) {
            const QString name = m_pRawData->GetStation(i)->GetName().left(kRawReportNameLength).trimmed();
            m_pStationList->InsertItem(m_pStationList->GetItemCount(), name, std::uint64_t(i), 1);
        }
    m_pStationList->Sort(0, 1);
    return result;
}

void KxRawReportPage1::DoDataExchange(DataExchange& dx)
{
    DDX_Radio(dx, kObservedId, m_nOrder);
    DDX_Check(dx, kBySetsId, m_bBySets);
}

bool KxRawReportPage1::OnKillActive()
{
    if (auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(kDateFormatId)))
        m_nDateFormat = std::max(0, combo->GetCurSel());
    if (auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(kTimeFormatId)))
        m_nTimeFormat = std::max(0, combo->GetCurSel());
    return KxPropertyPage::OnKillActive();
}

std::vector<bool> KxRawReportPage1::TickedStations() const
{
    std::vector<bool> ticked(m_pRawData ? size_t(m_pRawData->GetStationCount()) : 0, false);
    if (!m_pStationList)
        return ticked;
    for (int row = 0; row < m_pStationList->GetItemCount(); ++row) {
        const std::uint64_t station = m_pStationList->GetKey(row);
        if (station < ticked.size())
            ticked[station] = m_pStationList->GetCheck(row) != 0;
    }
    return ticked;
}
