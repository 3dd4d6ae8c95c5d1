#include "KxFuzzTableMark.h"

namespace kxfuzz
{
TableMark::TableMark(KxData& table) : m_table(table)
{
    m_before.reserve(table.GetDataSets().size());
    for (const auto& entry : table.GetDataSets())
        m_before.push_back(entry.first);
}

void TableMark::Restore()
{
    // An input only adds data sets: those of the mark come in the same order among the table's.
    std::vector<KxDataKey> added;
    auto kept = m_before.cbegin();
    for (const auto& entry : m_table.GetDataSets()) {
        if (kept != m_before.cend() && *kept == entry.first) {
            ++kept;
            continue;
        }
        added.push_back(entry.first);
    }
    for (const KxDataKey& key : added)
        m_table.DeleteDataSet(key.GetName(), key.GetScope(), 1);
}
} // namespace kxfuzz
