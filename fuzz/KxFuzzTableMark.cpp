#include "KxFuzzTableMark.h"

namespace kxfuzz
{
TableMark::TableMark(KxData& table) : m_table(table)
{
    m_before.reserve(table.GetDataSets().size());
    for (const auto& entry : table.GetDataSets())
        m_before.push_back(&entry.second);
}

void TableMark::Restore()
{
    // An input only adds data sets: as many as before means none added, and those of the mark come in the same
    // order among the table's.
    if (m_table.GetDataSets().size() == m_before.size())
        return;
    std::vector<const KxDataSet*> added;
    auto kept = m_before.cbegin();
    for (const auto& entry : m_table.GetDataSets()) {
        if (kept != m_before.cend() && *kept == &entry.second) {
            ++kept;
            continue;
        }
        added.push_back(&entry.second);
    }
    for (const KxDataSet* set : added)
        m_table.DeleteDataSet(set, 1);
}
} // namespace kxfuzz
