#pragma once
// KxDataMark: the keys of the data sets a store (KxData) held at a moment, and the data sets entered since. A
// process that runs many inputs one after the other takes the stores of its application back to what they held
// before each input, so that none of them grows from one input to the next.
// Threads: the store's thread only.

#include "files/KxData.h"

#include <vector>

class KxDataMark
{
public:
    /// The keys `store` holds now (it stays the store of the mark).
    explicit KxDataMark(KxData& store);

    /// The data sets of the store whose key it did not hold at the mark, in key order.
    std::vector<const KxDataSet*> AddedSince() const;
    /// Deletes the data sets entered since the mark with their payloads (the store is then modified); how many
    /// went.
    int DeleteAddedSince() const;

private:
    KxData* m_store;
    /// In the store's key order.
    std::vector<KxDataKey> m_keys;
};
