#include "obsanalysis/KxObsNameTable.h"

#include "obs/KxObsData.h"
#include "points/KxPointArray.h"

#include <algorithm>

void KxObsNameTable::Finish()
{
    std::stable_sort(m_names.begin(), m_names.end(),
                     [](const QString& a, const QString& b) { return KxPointArray::CompareName(a, b) < 0; });
    const auto last = std::unique(m_names.begin(), m_names.end(), [](const QString& a, const QString& b) {
        return KxPointArray::CompareName(a, b) == 0;
    });
    m_names.erase(last, m_names.end());
}

KxObsNameTable KxObsNameTable::OfStore(const KxObsData& store)
{
    KxObsNameTable table;
    for (const KxObsStationRecord& station : store.GetStations()) {
        table.Add(station.name);
        for (const KxObsTarget& target : station.targets)
            table.Add(target.name);
    }
    table.Finish();
    return table;
}

std::int64_t KxObsNameTable::Find(const QString& name) const
{
    const auto it = std::lower_bound(m_names.cbegin(), m_names.cend(), name, [](const QString& a, const QString& b) {
        return KxPointArray::CompareName(a, b) < 0;
    });
    if (it == m_names.cend() || KxPointArray::CompareName(*it, name) != 0)
        return -1;
    return it - m_names.cbegin();
}
