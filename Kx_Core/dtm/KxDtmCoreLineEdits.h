#pragma once
// KxDtmCore::LineEdits: the line edits a forced segment gathers before they go into the sorted table in one pass
// (KxDtmCoreEdits.cpp has the edits and their application, KxDtmCoreForce.cpp the stages that gather them).

#include "dtm/KxDtmCore.h"
#include "geometry/KxPoint.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct KxDtmCore::LineEdits
{
    /// What an edit leaves in the undo memory: a line record, the swap record of a swap's deleted key, nothing for
    /// a swap's new key.
    enum class Record
    {
        kLine,
        kSwap,
        kNone
    };
    struct Edit
    {
        std::int64_t sign;                  // +1 added, -1 deleted
        std::array<std::int64_t, 5> values; // the line record as the undo memory keeps it
        Record record = Record::kLine;
        std::array<std::int64_t, 8> swap{}; // the swap record
    };
    std::vector<std::int64_t> deleted;                // 1-based table rows
    std::vector<std::array<std::int64_t, 5>> added;   // (lo, hi, t1, t2, word); changed through Add and EraseAdded
    std::vector<Edit> order;
    /// Values looked up by key, so that what the gathered edits keep asking for is read from the table or the store
    /// once: open addressing over a power of two of slots, at most half of them taken; key 0 is no key.
    template <class Value>
    class KeyMemo
    {
    public:
        /// The value of the key, entered as Value() when it is new (fresh then true).
        Value& Enter(std::uint64_t key, bool* fresh)
        {
            if (2 * (m_taken + 1) > m_slots.size())
                Grow();
            std::size_t at = Slot(key);
            for (; m_slots[at].first != 0 && m_slots[at].first != key; at = (at + 1) & (m_slots.size() - 1)) {
            }
            *fresh = m_slots[at].first == 0;
            if (*fresh) {
                m_slots[at] = {key, Value()};
                ++m_taken;
            }
            return m_slots[at].second;
        }

        /// The value of the key, nullptr when it was never entered.
        const Value* Find(std::uint64_t key) const
        {
            if (m_slots.empty())
                return nullptr;
            std::size_t at = Slot(key);
            for (; m_slots[at].first != 0; at = (at + 1) & (m_slots.size() - 1)) {
                if (m_slots[at].first == key)
                    return &m_slots[at].second;
            }
            return nullptr;
        }

        void Clear()
        {
            std::fill(m_slots.begin(), m_slots.end(), std::pair<std::uint64_t, Value>(0, Value()));
            m_taken = 0;
        }

    private:
        std::size_t Slot(std::uint64_t key) const
        {
            return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> 32) & (m_slots.size() - 1);
        }
        void Grow()
        {
            std::vector<std::pair<std::uint64_t, Value>> old(std::max<std::size_t>(64, 2 * m_slots.size()));
            old.swap(m_slots);
            for (const auto& [key, value] : old) {
                if (key == 0)
                    continue;
                std::size_t at = Slot(key);
                for (; m_slots[at].first != 0; at = (at + 1) & (m_slots.size() - 1)) {
                }
                m_slots[at] = {key, value};
            }
        }

        std::vector<std::pair<std::uint64_t, Value>> m_slots;
        std::size_t m_taken = 0;
    };
    using RowMemo = KeyMemo<std::int64_t>;
    /// The table rows looked up by key (RowKey): the row, its negative once deleted, 0 for none. The rows stay
    /// where they are until the edits are applied, so a key is searched in the table once.
    RowMemo rows;
    /// The positions of the points (by number) that the stages read, each read from the store once.
    KeyMemo<KxPoint> positions;
    /// Per key of an added line: 1 + the place in added of the first added line with that key.
    RowMemo addedAt;
    // Set when a swap onto a line that exists applied the edits and swapped in the table; keys may then be doubled.
    bool swappedInTable = false;
    /// Bits by the low bits of the first point of every line added and deleted and of every row deleted: where a
    /// point's or a row's bit is not set, the added lines need not be searched for it, nor the row looked up as
    /// deleted.
    using Bits = std::array<std::uint64_t, 16>;
    Bits addedPoints{};
    Bits deletedPoints{};
    /// Set when a line was added while an added line had its key (or when its key does not fit).
    bool addedTwice = false;
    Bits deletedRows{};
    /// The segment being forced while earlier segments' edits wait (KxDtmForceBatch): where its own edits begin in
    /// order, and the keys it has looked up since its own edits last went into the table. A single forcing keeps its
    /// noted rows when it applies no edits of its own, also across a swap in the table; with these keys the batch
    /// notes the same rows there. Kept when the edits are applied.
    struct Segment
    {
        bool batched = false;
        std::size_t from = 0;
        std::vector<std::uint64_t> keys;
    };
    Segment segment;
    /// Notes that the current segment looked the key up.
    void LookedUp(std::uint64_t key)
    {
        if (segment.batched && key)
            segment.keys.push_back(key);
    }
    /// Whether the current segment has gathered edits of its own.
    bool OwnEdits() const { return order.size() > segment.from; }
    static void SetBit(Bits& bits, std::int64_t value)
    {
        const auto v = static_cast<std::uint64_t>(value);
        bits[(v >> 6) & 15] |= std::uint64_t(1) << (v & 63);
    }
    static bool HasBit(const Bits& bits, std::int64_t value)
    {
        const auto v = static_cast<std::uint64_t>(value);
        return (bits[(v >> 6) & 15] >> (v & 63)) & 1;
    }

    /// The first added line lo-hi, nullptr when none was added.
    std::array<std::int64_t, 5>* FindAdded(std::int64_t lo, std::int64_t hi)
    {
        if (const std::uint64_t key = RowKey(lo, hi)) {
            const std::int64_t* at = addedAt.Find(key);
            return at ? &added[static_cast<std::size_t>(*at - 1)] : nullptr;
        }
        const auto line = std::find_if(added.begin(), added.end(),
                                       [&](const std::array<std::int64_t, 5>& u) { return u[0] == lo && u[1] == hi; });
        return line != added.end() ? &*line : nullptr;
    }

    void Add(const std::array<std::int64_t, 5>& line)
    {
        const std::uint64_t key = RowKey(line[0], line[1]);
        addedTwice = addedTwice || !key || addedAt.Find(key);
        SetBit(addedPoints, line[0]);
        added.push_back(line);
        EnterAdded(added.size() - 1);
    }

    void EraseAdded(std::size_t place)
    {
        added.erase(added.begin() + static_cast<std::ptrdiff_t>(place));
        addedAt.Clear();
        for (std::size_t k = 0; k < added.size(); ++k)
            EnterAdded(k);
    }

    /// The key of the line lo-hi in rows; 0 when its point numbers do not fit.
    static std::uint64_t RowKey(std::int64_t lo, std::int64_t hi)
    {
        constexpr std::int64_t kLimit = std::int64_t(1) << 32;
        if (lo <= 0 || hi >= kLimit)
            return 0;
        return (static_cast<std::uint64_t>(lo) << 32) | static_cast<std::uint64_t>(hi);
    }

private:
    /// Enters the added line at the place unless an earlier one has its key.
    void EnterAdded(std::size_t place)
    {
        const std::uint64_t key = RowKey(added[place][0], added[place][1]);
        if (!key || addedAt.Find(key))
            return;
        bool fresh = false;
        addedAt.Enter(key, &fresh) = static_cast<std::int64_t>(place) + 1;
    }
};
