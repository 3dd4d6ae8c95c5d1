#pragma once
// KxProfilePool: the profile sets of a drawing document's profile plans, owned by the pool. This is the least the
// drawing document needs of it: adopting and deleting sets, freeing them with the cached layout parameters, and
// re-binding after the style tables changed. Making, filling and exchanging sets with the projects comes with the
// profile plans.
//
// UI thread only.

#include <cstdint>
#include <memory>
#include <vector>

class KxDrawDoc;
class KxLayers;
class KxProfileSet;

class KxProfilePool
{
public:
    explicit KxProfilePool(KxDrawDoc* doc);
    ~KxProfilePool();
    KxProfilePool(const KxProfilePool&) = delete;
    KxProfilePool& operator=(const KxProfilePool&) = delete;

    KxDrawDoc* GetDocument() const { return m_pDoc; }
    /// Adopts the set (the pool deletes it); 0 for null or a set the pool holds already.
    int AddProfileSet(KxProfileSet* set);
    /// Deletes the set when the pool holds it; 1 then, else 0.
    int DeleteProfileSet(KxProfileSet* set);
    std::int64_t GetCount() const { return static_cast<std::int64_t>(m_sets.size()); }
    /// Deletes every set.
    void FreeTable();
    /// Forgets the cached layout parameters.
    void FreeParams();
    /// Re-binds the sets' layer references to the table.
    void UpdateLayerPointers(KxLayers* layers);
    /// Re-binds the sets' object types.
    void UpdateObjTypePointers();

private:
    KxDrawDoc* m_pDoc;
    std::vector<std::unique_ptr<KxProfileSet>> m_sets;
};
