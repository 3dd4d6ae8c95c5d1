/*
 * Turns a loose collection of names into a sorted list without doubles and looks names up in it.
 * Names are first gathered, then Finish builds list and hash together, and Find relies on both.
 */
#include "obsanalysis/KxObsNameTable.h"

#include "obs/KxObsData.h"
#include "points/KxPointArray.h"

#include <algorithm>

void KxObsNameTable::Finish()
{
    QStringList distinct;
    QHash<QString, std::int64_t> seen;
    for (const QString& name : std::as_const(m_names)) {
        if (!seen.contains(name)) {
            seen.insert(name, 0);
            distinct.append(name);
        }
    }
    // The sort is stable, so among spellings that compare equal the first one added comes first
    // and becomes the entry.
    std::stable_sort(distinct.begin(), distinct.end(),
                     [](const QString& a, const QString& b) { return KxPointArray::CompareName(a, b) < 0; });
    m_names.clear();
    m_index.clear();
    for (const QString& name : std::as_const(distinct)) {
        if (m_names.isEmpty() || KxPointArray::CompareName(m_names.last(), name) != 0)
            m_names.append(name);
        // A dropped spelling points to the entry just kept: B, A, B gives A at 0 and B at 1.
        m_index.insert(name, m_names.size() - 1);
    }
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
    const auto exact = m_index.constFind(name);
    if (exact != m_index.cend())
        return *exact;
    // Reached by spellings that were never added; the search needs the order made by Finish.
    const auto it = std::lower_bound(m_names.cbegin(), m_names.cend(), name, [](const QString& a, const QString& b) {
        return KxPointArray::CompareName(a, b) < 0;
    });
    if (it == m_names.cend() || KxPointArray::CompareName(*it, name) != 0)
        return -1;
    return it - m_names.cbegin();
}
