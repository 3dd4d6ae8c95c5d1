#pragma once
// KxRawKeyPool: the 17-character target keys of one load of raw stations, each text held once under a number of
// its own, and the target slot each key has in the station being read. The readings and target records of every
// station that reads through the pool share the text of a key instead of each holding a copy of its own (a file of
// a million readings names a few thousand points), and a reading finds its target by the key's number. Stations
// read through it one at a time. UI thread only.

#include <QHash>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

class KxRawKeyPool
{
public:
    /// The number of the key's text, -1 when the pool has none.
    int64_t Find(const QString& key) const;
    /// The number of the key's text; a new text enters as a copy, so that `key` may be reused for the next one.
    int64_t Enter(const QString& key);
    /// The pool's text of key number `id`, shared by every key of that text.
    const QString& Text(int64_t id) const { return m_texts[static_cast<size_t>(id)]; }

    /// The next station is read: no key has a slot in it yet.
    void BeginStation() { ++m_station; }
    /// The slot of key `id` in the station being read, -1 when it has none.
    int64_t Slot(int64_t id) const;
    void SetSlot(int64_t id, int64_t slot) { m_slots[static_cast<size_t>(id)] = {m_station, slot}; }

private:
    QHash<QString, int64_t> m_ids;
    std::vector<QString> m_texts;
    /// Per key: the station (counted from 1) its slot belongs to, and the slot.
    std::vector<std::pair<uint64_t, int64_t>> m_slots;
    uint64_t m_station = 0;
};
