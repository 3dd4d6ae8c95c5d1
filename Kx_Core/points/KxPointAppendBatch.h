#pragma once
// KxPointAppendBatch: many points added to a store one after the other, each appended or merged as AddPoint does
// it, with the name look-ups between them answered from one look-up per name and the new points' entries written
// into the name order in one pass (Flush, or when the batch ends) instead of one binary search and one insertion
// each. The store's name order lacks the batch's new points until then, so that only the batch may look names up
// while it is open.
//
// The batch opens only where the store's order of names is consistent (sorted, and its comparison transitive over
// the stored names), the store asks nothing on a name clash, and it is large enough to repay a name index; it
// takes names that do not read as numbers under the numeric rule (Accepts), so that the one pass puts every entry
// where the single insertions would.

#include "points/KxPointArray.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KxPointAppendBatch
{
public:
    /// A batch of about `expected` points for the store.
    KxPointAppendBatch(KxPointArray& store, std::size_t expected);
    /// Flushes.
    ~KxPointAppendBatch();
    KxPointAppendBatch(const KxPointAppendBatch&) = delete;
    KxPointAppendBatch& operator=(const KxPointAppendBatch&) = delete;

    /// Whether the batch took over the store's look-ups; when not, the store is used as usual.
    bool IsOpen() const { return m_open; }
    /// Whether the batch can take a point of that name (17 characters, as GetIndex takes them).
    bool Accepts(const char16_t* name) const;

    /// The real indices of the points of the name in name order, the batch's own included.
    const std::vector<std::int64_t>& Run(const char16_t* name);
    /// KxPointArray::GetIndex(name, x, y, z, validity) as it would answer with the batch's points in the order.
    std::int64_t GetIndex(const char16_t* name, double x, double y, double z, std::uint32_t validity);
    /// KxPointArray::GetIndex(name, range): the first point of the name, -1 when none.
    std::int64_t FirstOfName(const char16_t* name);
    /// KxPointArray::GetMergePoint.
    std::int64_t GetMergePoint(tagPTITEM* item, int* identical);
    /// KxPointArray::AddPoint(item, count, mode, noMerge): merged into a point of the name or appended.
    std::int64_t AddPoint(const tagPTITEM* item, int noMerge);

    /// Looks up the names of the points to come (17 characters each) in one pass whose memory reads overlap; the
    /// steps of the k-th point then ask for its name after Expect(k).
    void Prepare(const std::vector<const char16_t*>& names);
    /// The next steps are those of the k-th prepared name.
    void Expect(std::size_t k);
    /// The reads of a GetIndex of the k-th prepared name ahead of it: stage 0 the name's entry, 1 the last points
    /// of its run, 2 their positions. Changes nothing but the caches.
    void PrefetchPrepared(std::size_t k, int stage) const;

    /// Writes the new points' entries into the name order; the batch stays open.
    void Flush();

private:
    /// A name of the batch: its key, the points of the name and the position behind the name's run in the order
    /// as it was (-1 until known for a name the order did not hold).
    struct Name
    {
        KxPointArray::NameKey key;
        std::vector<std::int64_t> run;
        std::int64_t behind = -1;
    };
    struct Pending
    {
        std::int64_t realIndex;
        std::size_t name;
        double reading;
    };

    static std::uint64_t Hash(const KxPointArray::NameKey& key);
    /// Whether the name sorts behind every name of the store's order as it was: then the store holds no point of it.
    bool SortsBehindStore(const KxPointArray::NameKey& key) const;
    std::size_t NameOf(const KxPointArray::NameKey& key);
    /// NameOf with the key's Hash.
    std::size_t NameOf(const KxPointArray::NameKey& key, std::uint64_t hash);
    /// The reads of a look-up of the hash ahead of it while the hash table answers: stage 0 its home slot, 1 the
    /// name that slot holds when its hash is the one sought. Changes nothing but the caches.
    void PrefetchName(std::uint64_t hash, int stage) const;
    /// NameOf the name as a look-up takes it; the steps of one point ask for the same name again and again, so
    /// the last one is remembered.
    std::size_t NameOf(const char16_t* name);

    KxPointArray& m_store;
    bool m_open = false;
    std::vector<Name> m_names;
    /// Open addressing over the names by Hash: the name's place in m_names plus 1 (0 for a free slot).
    struct Slot
    {
        std::uint64_t hash = 0;
        std::size_t name = 0;
    };
    void Enter(std::uint64_t hash, std::size_t name);
    /// The insert positions of the names the order did not hold, as FindSortPosition finds them (`names` is
    /// put in name order).
    void FindPlaces(std::vector<std::size_t>& names);
    /// The places in m_pending in the order their entries go into the name order, given each name's rank among the
    /// names the order did not hold (0 for a name it held).
    std::vector<std::size_t> PendingInOrder(const std::vector<std::size_t>& rank) const;
    std::vector<Slot> m_slots;
    /// Whether the names so far came in ascending order; the hash table holds them only once they did not.
    bool m_ascending = true;
    std::vector<Pending> m_pending;
    std::u16string m_lastSought;
    std::size_t m_lastName = 0;
    /// The prepared names (16 characters each, up to the end of each) and their places in m_names.
    std::vector<std::u16string_view> m_preparedTexts;
    std::vector<char16_t> m_preparedChars;
    std::vector<std::size_t> m_prepared;
    /// The readings of the prepared names, and of the name expected now (NaN-safe by its bits: valid with the flag).
    std::vector<double> m_preparedReadings;
    double m_lastReading = 0.0;
    bool m_lastReadingValid = false;
};
