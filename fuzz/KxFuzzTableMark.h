#pragma once
// kxfuzz::TableMark: the data sets a table that lives for the whole run holds before an input. Restore deletes,
// with their payloads, those the input added, so that nothing of the input outlives it: an input that leaves
// memory allocated makes libFuzzer run it again and scan the whole heap for leaks.

#include "files/KxData.h"

#include <vector>

namespace kxfuzz
{
class TableMark
{
public:
    explicit TableMark(KxData& table);
    /// Deletes the data sets added since the mark was made; call it once no object of the input points at them.
    void Restore();

private:
    KxData& m_table;
    /// The data sets by their place in the table's map, which stays while they are in it: comparing places costs
    /// nothing, comparing the keys of a few hundred data sets for every input cost a tenth of a small input's time.
    std::vector<const KxDataSet*> m_before;
};
} // namespace kxfuzz
