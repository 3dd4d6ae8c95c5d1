/*
 * Keeps the lines of a net as five-word records (two ends, two third points, an info word) that
 * can be found by their ends. Each point has a fan listing its lines, the first kInline entries in
 * the fan itself and the rest in a spill list taken from a common pool. m_places tells for each
 * end of a record where its entry stands in the fan, so Unlink needs no search. Link and Unlink
 * keep fans, spill lists and places in step, and Add, Remove and Rekey change a line's ends only
 * together with them. TakeSorted finally copies out the live lines.
 */
#include "dtm/KxDtmBuildTable.h"

#include <algorithm>

KxDtmBuildTable::KxDtmBuildTable(std::int64_t points)
{
    const std::int64_t n = std::max<std::int64_t>(points, 1);
    // One fan more than there are points, so that a point's number is its index; fan 0 stays
    // empty.
    m_fans.resize(static_cast<std::size_t>(n + 1));
    m_lines.reserve(static_cast<std::size_t>(3 * n) * 5);
    m_places.reserve(static_cast<std::size_t>(3 * n) * 2);
}

KxDtmBuildTable::Fan& KxDtmBuildTable::FanOf(std::int64_t point)
{
    // Growing may move all fans, so a Fan reference must not be held across another call of FanOf.
    if (point >= static_cast<std::int64_t>(m_fans.size()))
        m_fans.resize(static_cast<std::size_t>(point + 1));
    return m_fans[static_cast<std::size_t>(point)];
}

KxDtmBuildTable::SpillEntry& KxDtmBuildTable::EntryAt(Fan& fan, std::uint32_t place)
{
    // spill counts from 1, with 0 for no list, and the list begins with the entry at place
    // kInline.
    return m_spill[fan.spill - 1][place - kInline];
}

void KxDtmBuildTable::Link(std::int64_t point, std::int64_t other, std::int64_t record, int end)
{
    Fan& fan = FanOf(point);
    const std::uint32_t place = fan.count++;
    m_places[2 * static_cast<std::size_t>(record) + static_cast<std::size_t>(end)] = place;
    // Record and end in one number: record 7, end 1 gives 15. Shifting right by one gives the
    // record back, the low bit tells the end, and the number itself is the index into m_places.
    const auto entry = static_cast<std::uint32_t>(2 * record + end);
    if (place < kInline) {
        fan.other[place] = static_cast<std::uint32_t>(other);
        fan.record[place] = entry;
        return;
    }
    if (!fan.spill) {
        if (m_freeSpill.empty()) {
            m_spill.emplace_back();
            fan.spill = static_cast<std::uint32_t>(m_spill.size());
        } else {
            fan.spill = m_freeSpill.back();
            m_freeSpill.pop_back();
        }
    }
    m_spill[fan.spill - 1].push_back({static_cast<std::uint32_t>(other), entry});
}

void KxDtmBuildTable::Unlink(std::int64_t point, std::int64_t record, int end)
{
    Fan& fan = FanOf(point);
    const std::uint32_t place = m_places[2 * static_cast<std::size_t>(record) + static_cast<std::size_t>(end)];
    const std::uint32_t lastPlace = --fan.count;
    // The last entry fills the gap, so places stay without holes but a fan keeps no order. With 5
    // entries, removing place 1 moves the entry from place 4 there, and its own m_places value has
    // to follow.
    if (place != lastPlace) {
        const SpillEntry last = lastPlace < kInline ? SpillEntry{fan.other[lastPlace], fan.record[lastPlace]}
                                                    : EntryAt(fan, lastPlace);
        if (place < kInline) {
            fan.other[place] = last.other;
            fan.record[place] = last.record;
        } else {
            EntryAt(fan, place) = last;
        }
        m_places[static_cast<std::size_t>(last.record)] = place;
    }
    if (lastPlace < kInline)
        return;
    std::vector<SpillEntry>& spill = m_spill[fan.spill - 1];
    spill.pop_back();
    if (spill.empty()) {
        m_freeSpill.push_back(fan.spill);
        // Must be cleared: the list may next go to another point, and this fan would then show
        // that point's lines.
        fan.spill = 0;
    }
}

std::int64_t* KxDtmBuildTable::Find(std::int64_t a, std::int64_t b)
{
    const auto points = static_cast<std::int64_t>(m_fans.size());
    // Points outside the table simply have no line; Find never enlarges m_fans as FanOf does.
    if (a <= 0 || b <= 0 || a == b || a >= points || b >= points)
        return nullptr;
    // The fan of a when it fits its cache line, otherwise the shorter of the two.
    const Fan* fan = &m_fans[static_cast<std::size_t>(a)];
    auto wanted = static_cast<std::uint32_t>(b);
    if (fan->count > kInline) {
        const Fan& fanB = m_fans[static_cast<std::size_t>(b)];
        // Every line stands in the fans of both its ends, so either fan will do as long as the
        // opposite end is looked for.
        if (fanB.count < fan->count) {
            fan = &fanB;
            wanted = static_cast<std::uint32_t>(a);
        }
    }
    const int inlineCount = std::min<int>(static_cast<int>(fan->count), kInline);
    for (int k = 0; k < inlineCount; ++k) {
        if (fan->other[k] == wanted)
            return m_lines.data() + 5 * static_cast<std::size_t>(fan->record[k] >> 1);
    }
    if (!fan->spill)
        return nullptr;
    for (const SpillEntry& entry : m_spill[fan->spill - 1]) {
        if (entry.other == wanted)
            return m_lines.data() + 5 * static_cast<std::size_t>(entry.record >> 1);
    }
    return nullptr;
}

std::int64_t* KxDtmBuildTable::Add(std::int64_t a, std::int64_t b, std::int64_t t1, std::int64_t t2, std::int64_t info)
{
    const std::int64_t record = static_cast<std::int64_t>(m_lines.size() / 5);
    // Records are only ever appended, and growing may move them, so pointers from an earlier Find
    // or Add can become invalid here. The pair is not looked up first: the caller must know that
    // it is new.
    m_lines.resize(m_lines.size() + 5);
    std::int64_t* line = m_lines.data() + 5 * record;
    line[0] = std::min(a, b);
    line[1] = std::max(a, b);
    line[2] = t1;
    line[3] = t2;
    line[4] = info;
    // Link writes the places of both ends, so their room must exist beforehand.
    m_places.resize(m_places.size() + 2);
    Link(line[0], line[1], record, 0);
    Link(line[1], line[0], record, 1);
    ++m_live;
    return line;
}

void KxDtmBuildTable::Remove(std::int64_t* line)
{
    const std::int64_t record = (line - m_lines.data()) / 5;
    Unlink(line[0], record, 0);
    Unlink(line[1], record, 1);
    // Done after both Unlink calls, which need the old ends. The 0 marks the record as dead; it
    // stays where it is, so other line pointers remain valid.
    line[0] = 0;
    --m_live;
}

void KxDtmBuildTable::Rekey(std::int64_t* line, std::int64_t a, std::int64_t b)
{
    const std::int64_t record = (line - m_lines.data()) / 5;
    Unlink(line[0], record, 0);
    Unlink(line[1], record, 1);
    line[0] = std::min(a, b);
    line[1] = std::max(a, b);
    Link(line[0], line[1], record, 0);
    Link(line[1], line[0], record, 1);
}

void KxDtmBuildTable::Renumber(std::int64_t from, std::int64_t to)
{
    // Goes through all records, not just the fan of from, because from can be a third point of any
    // line. The new pairs are not checked, so from and to must not be joined by a line or have
    // lines to the same point.
    for (std::size_t r = 0; r < m_lines.size() / 5; ++r) {
        std::int64_t* line = m_lines.data() + 5 * r;
        // A removed record still holds its old second end, and Rekey would unlink it from fans it
        // has already left.
        if (line[0] == 0)
            continue;
        if (line[0] == from || line[1] == from)
            Rekey(line, line[0] == from ? to : line[0], line[1] == from ? to : line[1]);
        for (int slot = 2; slot <= 3; ++slot)
            line[slot] = line[slot] == from ? to : line[slot];
    }
}

// Each point's fan holds its live lines; those where the point is the first end are put in order of
// their second end, point by point, which is the (p1, p2) order (the pairs are unique). The records are
// then copied in that order, each fetched some steps ahead, as they lie scattered over the table.
void KxDtmBuildTable::TakeSorted(std::int64_t* out) const
{
    struct FirstEnd
    {
        std::uint32_t second;
        std::uint32_t record;
    };
    std::vector<FirstEnd> firsts;
    std::vector<std::uint32_t> order;
    order.reserve(static_cast<std::size_t>(m_live));
    for (const Fan& fan : m_fans) {
        firsts.clear();
        const std::uint32_t inlineCount = std::min<std::uint32_t>(fan.count, kInline);
        for (std::uint32_t k = 0; k < inlineCount; ++k) {
            if ((fan.record[k] & 1u) == 0)
                firsts.push_back({fan.other[k], fan.record[k] >> 1});
        }
        if (fan.spill) {
            for (const SpillEntry& entry : m_spill[fan.spill - 1]) {
                if ((entry.record & 1u) == 0)
                    firsts.push_back({entry.other, entry.record >> 1});
            }
        }
        std::sort(firsts.begin(), firsts.end(),
                  [](const FirstEnd& l, const FirstEnd& r) { return l.second < r.second; });
        for (const FirstEnd& entry : firsts)
            order.push_back(entry.record);
    }
    constexpr std::size_t kAhead = 16;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k + kAhead < order.size())
            __builtin_prefetch(m_lines.data() + 5 * static_cast<std::size_t>(order[k + kAhead]));
        const std::int64_t* line = m_lines.data() + 5 * static_cast<std::size_t>(order[k]);
        // out is advanced without a check and needs room for five words per live line.
        for (int slot = 0; slot < 5; ++slot)
            *out++ = line[slot];
    }
}
