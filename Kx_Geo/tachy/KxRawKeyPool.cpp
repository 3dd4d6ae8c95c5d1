/*
 * Numbers key texts in order of entry, the number indexing both m_texts and m_slots, which
 * therefore grow together.
 */
#include "tachy/KxRawKeyPool.h"

int64_t KxRawKeyPool::Find(const QString& key) const
{
    const auto found = m_ids.constFind(key);
    return found == m_ids.cend() ? -1 : found.value();
}

int64_t KxRawKeyPool::Enter(const QString& key)
{
    const auto found = m_ids.constFind(key);
    if (found != m_ids.cend())
        return found.value();
    const auto id = static_cast<int64_t>(m_texts.size());
    m_texts.emplace_back(key.constData(), key.size());
    m_ids.insert(m_texts.back(), id);
    m_slots.emplace_back(0, -1);
    return id;
}

int64_t KxRawKeyPool::Slot(int64_t id) const
{
    const auto& [station, slot] = m_slots[static_cast<size_t>(id)];
    // A slot stamped by an earlier station counts as none, so nothing needs clearing between
    // stations.
    return station == m_station ? slot : -1;
}
