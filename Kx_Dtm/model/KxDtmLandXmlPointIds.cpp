/*
 * Keeps the position of each point id, in a table indexed by id while ids stay near the count
 * entered, otherwise in a map. Find tries the table first, then the map.
 */
#include "model/KxDtmLandXmlPointIds.h"

#include "utilities/KxLargeMemory.h"

#include <algorithm>

namespace kxdtmlandxmlpointids
{
/// The room of the plain table beyond twice the count entered.
constexpr std::int64_t kSpareIds = 1024;
} // namespace kxdtmlandxmlpointids

bool KxDtmLandXmlPointIds::Add(std::int64_t id, std::int64_t position)
{
    if (Contains(id))
        return false;
    ++m_count;
    if (id < static_cast<std::int64_t>(m_byId.size())) {
        m_byId[static_cast<std::size_t>(id)] = position;
        return true;
    }
    // The count already includes this id: the first one entered goes into the table up to 1025 (2
    // * 1 + 1024 - 1).
    if (!Dense(id)) {
        m_others.emplace(id, position);
        return true;
    }
    // Each larger table on large pages: it is filled from start to end.
    const std::size_t size = std::max(static_cast<std::size_t>(id) + 1, 2 * m_byId.size());
    if (size > m_byId.capacity())
        KxLargeMemory::Reserve(m_byId, size);
    // -1 marks an id not entered here; Find relies on it.
    m_byId.resize(size, -1);
    m_byId[static_cast<std::size_t>(id)] = position;
    return true;
}

std::int64_t KxDtmLandXmlPointIds::Find(std::int64_t id) const
{
    if (id >= 0 && id < static_cast<std::int64_t>(m_byId.size()) && m_byId[static_cast<std::size_t>(id)] >= 0)
        return m_byId[static_cast<std::size_t>(id)];
    // A table grown later can span ids already in the map; their slots stay -1, so the map must
    // still be asked.
    if (m_others.empty())
        return -1;
    const auto found = m_others.find(id);
    return found == m_others.end() ? -1 : found->second;
}

bool KxDtmLandXmlPointIds::Dense(std::int64_t id) const
{
    return id >= 0 && id < 2 * m_count + kxdtmlandxmlpointids::kSpareIds;
}
