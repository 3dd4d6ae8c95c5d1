/*
 * Remembers a store's keys at construction and later finds or deletes the sets whose keys are not
 * among them.
 */
#include "files/KxDataMark.h"

KxDataMark::KxDataMark(KxData& store) : m_store(&store)
{
    m_keys.reserve(store.GetDataSets().size());
    for (const auto& entry : store.GetDataSets())
        m_keys.push_back(entry.first);
}

std::vector<const KxDataSet*> KxDataMark::AddedSince() const
{
    // Both lists are in the store's key order: one walk over each.
    std::vector<const KxDataSet*> added;
    auto kept = m_keys.begin();
    for (const auto& [key, set] : m_store->GetDataSets()) {
        // Skips remembered keys the store has since lost. Marked A, C and now B, C, D: B and D are
        // reported.
        while (kept != m_keys.end() && *kept < key)
            ++kept;
        if (kept != m_keys.end() && *kept == key) continue;
        added.push_back(&set);
    }
    return added;
}

int KxDataMark::DeleteAddedSince() const
{
    int deleted = 0;
    // The list is complete before the first deletion, so no walk over the store is under way while
    // it shrinks.
    for (const KxDataSet* set : AddedSince())
        deleted += m_store->DeleteDataSet(set, 1);
    return deleted;
}
