/*
 * Lists the stations as checkable rows and writes the checks back as the selection. Each row
 * carries its station's index as key, so the stations must keep their order between Fill and
 * TakeSelection.
 */
#include "obstasks/ui/KxObsStationChecks.h"

#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"

void KxObsStationChecks::Fill(KxListCtrl& list, const KxObsData& data)
{
    list.SetTitle(QStringLiteral("Standpunkte"), 1.0);
    list.SetListMode(1, 0);
    list.AllowSelMenu(1, nullptr);
    const QList<KxObsStationRecord>& stations = data.GetStations();
    for (qsizetype i = 0; i < stations.size(); ++i)
        list.InsertItem(int(i), stations[i].name.trimmed(), std::uint64_t(i), stations[i].selected ? 1 : 0);
}

std::unique_ptr<KxListCtrl> KxObsStationChecks::Create(unsigned id, kxw::Wnd& dialog, const KxObsData& data)
{
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(id, &dialog, nullptr, 1)) return nullptr;
    Fill(*list, data);
    return list;
}

void KxObsStationChecks::TakeSelection(KxListCtrl& list, KxObsData& data)
{
    // Starting from the present selection leaves a station without a row as it was; the key, not
    // the row number, picks the station.
    QList<bool> selection = data.GetSelection();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const std::uint64_t station = list.GetKey(row);
        if (station < std::uint64_t(selection.size())) selection[qsizetype(station)] = list.GetCheck(row) != 0;
    }
    data.SetSelection(selection);
}
