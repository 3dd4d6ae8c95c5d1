#pragma once
// KxDtmLandXmlPointIds: the position of each point id of a LandXML surface. The ids of a file are mostly the
// numbers from 1 to the point count: an id below about twice the count of ids entered so far sits in a plain table
// indexed by the id (no heap node per point, no hashing), any other id in a hash map. Both give the same answers.

#include <cstdint>
#include <unordered_map>
#include <vector>

class KxDtmLandXmlPointIds
{
public:
    /// Enters the id (not negative) at the position; false when the id is entered already (nothing changes).
    bool Add(std::int64_t id, std::int64_t position);
    /// The position of the id; -1 when it was not entered.
    std::int64_t Find(std::int64_t id) const;
    bool Contains(std::int64_t id) const { return Find(id) >= 0; }

private:
    /// Whether an id not yet in the plain table goes there: below twice the count entered, with some room.
    bool Dense(std::int64_t id) const;

    /// The position by id, -1 where none; the ids beyond it.
    std::vector<std::int64_t> m_byId;
    std::unordered_map<std::int64_t, std::int64_t> m_others;
    std::int64_t m_count = 0;
};
