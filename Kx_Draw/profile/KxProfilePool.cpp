#include "profile/KxProfilePool.h"

#include "sheet/KxProfileSet.h"

#include <algorithm>

KxProfilePool::KxProfilePool(KxDrawDoc* doc) : m_pDoc(doc) {}

KxProfilePool::~KxProfilePool() = default;

int KxProfilePool::AddProfileSet(KxProfileSet* set)
{
    if (!set) return 0;
    const auto held = [set](const std::unique_ptr<KxProfileSet>& own) { return own.get() == set; };
    if (std::any_of(m_sets.begin(), m_sets.end(), held)) return 0;
    m_sets.emplace_back(set);
    return 1;
}

int KxProfilePool::DeleteProfileSet(KxProfileSet* set)
{
    const auto held = [set](const std::unique_ptr<KxProfileSet>& own) { return own.get() == set; };
    const auto it = std::find_if(m_sets.begin(), m_sets.end(), held);
    if (!set || it == m_sets.end()) return 0;
    m_sets.erase(it);
    return 1;
}

void KxProfilePool::FreeTable()
{
    m_sets.clear();
}

void KxProfilePool::FreeParams() {}

void KxProfilePool::UpdateLayerPointers(KxLayers* /*layers*/) {}

void KxProfilePool::UpdateObjTypePointers() {}
