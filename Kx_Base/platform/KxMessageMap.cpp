/*
 * Finds the handler entry for a message, command, notification or update request by scanning a
 * class's own entries in the order they were added, then each base map in turn. The first match
 * wins, so a derived entry hides a base one. Results point into the map's own vector, and base
 * maps are linked but not owned.
 */
#include "platform/KxMessageMap.h"

namespace kxw
{
MessageMap::MessageMap(const MessageMap* base, std::vector<Entry> entries)
    : m_base(base), m_entries(std::move(entries))
{
}

const MessageMap::Entry* MessageMap::FindMessage(uint message) const
{
    for (const MessageMap* map = this; map; map = map->m_base)
        for (const Entry& e : map->m_entries)
            if (e.kind == Kind::Message && e.message == message)
                return &e;
    return nullptr;
}

const MessageMap::Entry* MessageMap::FindCommand(uint id, int code) const
{
    // An anyCode entry matches code 0 only: onCommand(5, f) answers (5, 0) but not (5, 1), which
    // needs onControl(1, 5, f).
    for (const MessageMap* map = this; map; map = map->m_base)
        for (const Entry& e : map->m_entries)
            if (e.kind == Kind::Command && id >= e.first && id <= e.last && (e.code == code || (e.anyCode && code == 0)))
                return &e;
    return nullptr;
}

const MessageMap::Entry* MessageMap::FindNotify(uint id, int code) const
{
    for (const MessageMap* map = this; map; map = map->m_base)
        for (const Entry& e : map->m_entries)
            if (e.kind == Kind::Notify && e.code == code && id >= e.first && id <= e.last)
                return &e;
    return nullptr;
}

const MessageMap::Entry* MessageMap::FindUpdateUI(uint id) const
{
    for (const MessageMap* map = this; map; map = map->m_base)
        for (const Entry& e : map->m_entries)
            if (e.kind == Kind::UpdateUI && id >= e.first && id <= e.last)
                return &e;
    return nullptr;
}
} // namespace kxw
