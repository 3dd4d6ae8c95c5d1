// KxSelStationDialog: the station list and its selection.

#include "ptselect/ui/KxSelStationDialog.h"

#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

namespace kxselstationdialog
{
constexpr unsigned kTitlesText = 11069;
const QString kTitles = QStringLiteral("Standpunkt     |Typ  |Ziele  ");
} // namespace kxselstationdialog

KXW_REGISTER_RESOURCES(KxSelStationDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxselstationdialog::kTitlesText, kxselstationdialog::kTitles);
    r.AddDialog(module,
                kxsellist::Template(KxSelStationDialog::kTemplateId, QStringLiteral("Auswahl nach Standpunkt")));
}

KxSelStationDialog::KxSelStationDialog(KxCoorBase& project, kxw::Wnd* parent, KxSelGeoData* geo)
    : KxSelListDialog(kTemplateId, QStringLiteral("SelStationDlg"), project, parent), m_pGeo(geo)
{
    if (!m_pGeo) {
        if (KxGeo* part = m_project.GetGeo(0)) {
            m_pOwnGeo = std::make_unique<KxSelGeoOfProject>(*part);
            m_pGeo = m_pOwnGeo.get();
        }
    }
}

KxSelStationDialog::~KxSelStationDialog() = default;

void KxSelStationDialog::FillList(KxListCtrl& list)
{
    list.SetTitle(kxselstationdialog::kTitles, m_dFactor);
    list.SetSortModus(0, 2, 1);
    list.SetSortModus(1, 2, 1);
    list.SetSortModus(2, 3, 1);
    m_rows = m_pGeo ? KxPointSelCriteria::StationRows(*m_pGeo) : std::vector<KxPointSelCriteria::StationRow>();
    const QString separator(QChar(list.GetSeparator()));
    for (std::size_t k = 0; k < m_rows.size(); ++k) {
        const KxPointSelCriteria::StationRow& row = m_rows[k];
        const QString text = QStringList{row.name, row.type, QString::number(row.targets)}.join(separator);
        // The row's key is its place in the station rows, which hold the kind and the station's own index.
        list.InsertItem(int(k), text, std::uint64_t(k));
    }
    list.Sort(0, 1);
}

int KxSelStationDialog::Apply(int select)
{
    if (!m_pGeo) return 0;
    std::vector<KxPointSelCriteria::StationRow> ticked;
    for (const std::uint64_t key : GetTickedKeys())
        if (key < m_rows.size()) ticked.push_back(m_rows[std::size_t(key)]);
    return KxPointSelCriteria::SelectByStations(*m_pGeo, ticked, select);
}
