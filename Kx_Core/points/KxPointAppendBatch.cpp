// KxPointAppendBatch: the points of a batch appended to the store, their names looked up once and their entries
// written into the name order in one pass.

#include "points/KxPointAppendBatch.h"

#include "app/KxCoreServices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kxpointappendbatch
{
/// A batch smaller than this does not build a name index that the store lacks: the single look-ups cost less.
constexpr std::size_t kIndexFrom = 256;
} // namespace kxpointappendbatch

KxPointAppendBatch::KxPointAppendBatch(KxPointArray& store, std::size_t expected) : m_store(store)
{
    if (expected == 0 || (store.m_askUniqueNames && store.Setting(KxCoreServices::kUnique, 0) == 1)) return;
    store.EnsureNameOrder();
    store.EnsureNameKeys();
    if (!store.m_nameTableValid) {
        if (expected < kxpointappendbatch::kIndexFrom) return;
        store.BuildNameTable();
    }
    m_open = store.m_nameTableAnswers && store.m_nameOrder.Size() == store.m_count;
    m_names.reserve(expected);
    m_pending.reserve(expected);
}

KxPointAppendBatch::~KxPointAppendBatch()
{
    Flush();
}

bool KxPointAppendBatch::Accepts(const char16_t* name) const
{
    if (!m_open) return false;
    if (!m_store.m_nameOrderRule.numericFirst) return true;
    return std::isnan(KxPointArray::SoughtNameKey(name).value);
}

std::uint64_t KxPointAppendBatch::Hash(const KxPointArray::NameKey& key)
{
    // Names equal under any rule are the same text folded by ToUpper with as many leading blanks; a plain number
    // equals only itself.
    std::uint64_t hash = 14695981039346656037ull;
    if (key.plain) {
        hash = static_cast<std::uint64_t>(key.value);
    } else {
        int i = 0;
        while (i < KxPointArray::kNameLength && key.name[i] == u' ')
            ++i;
        for (; i < KxPointArray::kNameLength; ++i)
            hash = (hash ^ KxPointArray::FoldedCharacter(key.name[i])) * 1099511628211ull;
    }
    hash = (hash ^ (hash >> 33)) * 0xff51afd7ed558ccdull;
    return hash ^ (hash >> 33);
}

void KxPointAppendBatch::Enter(std::uint64_t hash, std::size_t name)
{
    if (2 * (m_names.size() + 1) > m_slots.size()) {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.assign(std::max<std::size_t>(64, 2 * old.size()), Slot{});
        for (const Slot& slot : old)
            if (slot.name != 0) Enter(slot.hash, slot.name - 1);
    }
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = hash & mask;
    while (m_slots[at].name != 0)
        at = (at + 1) & mask;
    m_slots[at] = {hash, name + 1};
}

bool KxPointAppendBatch::SortsBehindStore(const KxPointArray::NameKey& key) const
{
    return m_store.SortsBehindNameOrder(key, std::min(m_store.m_count, m_store.m_nameOrder.Size()));
}

std::size_t KxPointAppendBatch::NameOf(const KxPointArray::NameKey& key)
{
    return NameOf(key, Hash(key));
}

void KxPointAppendBatch::PrefetchName(std::uint64_t hash, int stage) const
{
    if (m_ascending || m_slots.empty()) return;
    const Slot& home = m_slots[hash & (m_slots.size() - 1)];
    if (stage == 0) {
        __builtin_prefetch(&home);
        return;
    }
    if (home.name != 0 && home.hash == hash) __builtin_prefetch(&m_names[home.name - 1].key);
}

std::size_t KxPointAppendBatch::NameOf(const KxPointArray::NameKey& key, std::uint64_t hash)
{
    // While the names come in ascending order, a name behind the last one is new and the last one is itself; the
    // first name before it puts the names so far into the hash table, which answers from then on. The batch takes
    // only names whose comparison is that of their text, so ascending names differ from all before the last.
    if (m_ascending && !m_names.empty()) {
        const int order = KxPointArray::CompareNameKeys(key, m_names.back().key, m_store.m_nameOrderRule);
        if (order == 0) return m_names.size() - 1;
        if (order < 0) {
            m_ascending = false;
            std::size_t slotCount = 64;
            while (slotCount < 2 * (m_names.size() + 1))
                slotCount *= 2;
            m_slots.assign(slotCount, Slot{});
            for (std::size_t n = 0; n < m_names.size(); ++n)
                Enter(Hash(m_names[n].key), n);
        }
    }
    if (!m_ascending && !m_slots.empty()) {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask; m_slots[at].name != 0; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.hash == hash &&
                KxPointArray::CompareNameKeys(m_names[slot.name - 1].key, key, m_store.m_nameOrderRule) == 0)
                return slot.name - 1;
        }
    }
    Name name;
    name.key = key;
    const std::int64_t last = m_store.m_count > 0 && !SortsBehindStore(key) ? m_store.FindLastOfName(key) : -1;
    if (last >= 0) {
        std::int64_t first = last;
        while (first > 0 && m_store.SameNameAt(first - 1, key))
            --first;
        for (std::int64_t k = first; k <= last; ++k)
            name.run.push_back(m_store.m_nameOrder.RealIndex(k));
        name.behind = last + 1;
    }
    m_names.push_back(std::move(name));
    if (!m_ascending) Enter(hash, m_names.size() - 1);
    return m_names.size() - 1;
}

void KxPointAppendBatch::Prepare(const std::vector<const char16_t*>& names)
{
    m_prepared.clear();
    m_preparedReadings.clear();
    m_preparedTexts.clear();
    m_preparedChars.clear();
    if (!m_open) return;
    // The texts first, so that the views into them stay valid; the lists are made as large as they become at
    // once, so that the texts of a million names are not copied at every doubling.
    std::vector<std::size_t> lengths;
    lengths.reserve(names.size());
    std::size_t total = 0;
    for (const char16_t* name : names) {
        std::size_t length = 0;
        while (name && length < static_cast<std::size_t>(KxPointArray::kNameLength) && name[length] != 0)
            ++length;
        lengths.push_back(length);
        total += length;
    }
    m_preparedChars.reserve(total);
    for (std::size_t k = 0; k < names.size(); ++k)
        m_preparedChars.insert(m_preparedChars.end(), names[k], names[k] + lengths[k]);
    m_preparedTexts.reserve(names.size());
    m_preparedReadings.reserve(names.size());
    std::size_t offset = 0;
    for (const std::size_t length : lengths) {
        m_preparedTexts.emplace_back(m_preparedChars.data() + offset, length);
        offset += length;
    }
    // As GetIndices: look-up k + kAhead[s] goes through stage s of its reads while look-up k is made.
    constexpr std::size_t kAhead[] = {16, 8, 4};
    constexpr std::size_t kRing = 32;
    // A name that sorts behind the store's names is looked up by none (the common case of names that go on from
    // the store's), and its reads are not started.
    // The batch's own names are looked up by their hash, whose slot and name are fetched early as well once the
    // names no longer come in ascending order (a name of the store's is looked up there by the batch first, too).
    std::array<KxPointArray::LookupAhead, kRing> ring;
    std::array<bool, kRing> behind{};
    std::array<std::uint64_t, kRing> hashes{};
    const auto enter = [&](std::size_t k) {
        ring[k % kRing] = {KxPointArray::SoughtNameKey(names[k])};
        behind[k % kRing] = SortsBehindStore(ring[k % kRing].sought);
        hashes[k % kRing] = Hash(ring[k % kRing].sought);
    };
    const std::size_t n = names.size();
    for (std::size_t k = 0; k < std::min(n, kAhead[0]); ++k)
        enter(k);
    m_prepared.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        if (k + kAhead[0] < n) enter(k + kAhead[0]);
        for (int stage = 0; stage < 3; ++stage)
            if (k + kAhead[stage] < n && !behind[(k + kAhead[stage]) % kRing])
                m_store.PrefetchLookup(ring[(k + kAhead[stage]) % kRing], stage);
        for (int stage = 0; stage < 2; ++stage)
            if (k + kAhead[stage + 1] < n) PrefetchName(hashes[(k + kAhead[stage + 1]) % kRing], stage);
        m_prepared.push_back(NameOf(ring[k % kRing].sought, hashes[k % kRing]));
        m_preparedReadings.push_back(ring[k % kRing].sought.value);
    }
}

void KxPointAppendBatch::Expect(std::size_t k)
{
    if (k >= m_prepared.size()) return;
    m_lastName = m_prepared[k];
    m_lastSought.assign(m_preparedTexts[k]);
    m_lastReading = m_preparedReadings[k];
    m_lastReadingValid = true;
}

void KxPointAppendBatch::PrefetchPrepared(std::size_t k, int stage) const
{
    if (k >= m_prepared.size()) return;
    const Name& name = m_names[m_prepared[k]];
    if (stage == 0) {
        __builtin_prefetch(&name.run);
        return;
    }
    if (name.run.empty()) return;
    // The points are compared from the last of the run on; a run longer than this has its first ones read late.
    constexpr std::size_t kRunFetched = 8;
    const std::size_t fetched = std::min(name.run.size(), kRunFetched);
    const std::int64_t* last = name.run.data() + name.run.size() - 1;
    if (stage == 1) {
        __builtin_prefetch(last);
        __builtin_prefetch(last - (fetched - 1));
        return;
    }
    for (std::size_t k = 0; k < fetched; ++k) {
        const KxPointArray::Point& p = m_store.At(*(last - k));
        __builtin_prefetch(&p.x);
        __builtin_prefetch(&p.validity);
    }
}

std::size_t KxPointAppendBatch::NameOf(const char16_t* name)
{
    // A look-up reads the name up to its end or its 16th character (SoughtNameKey).
    std::size_t length = 0;
    while (name && length < static_cast<std::size_t>(KxPointArray::kNameLength) && name[length] != 0)
        ++length;
    const std::u16string_view sought(name ? name : u"", length);
    if (!m_names.empty() && m_lastName < m_names.size() && sought == m_lastSought) return m_lastName;
    m_lastName = NameOf(KxPointArray::SoughtNameKey(name));
    m_lastSought.assign(sought);
    m_lastReadingValid = false;
    return m_lastName;
}

const std::vector<std::int64_t>& KxPointAppendBatch::Run(const char16_t* name)
{
    return m_names[NameOf(name)].run;
}

std::int64_t KxPointAppendBatch::GetIndex(const char16_t* name, double x, double y, double z, std::uint32_t validity)
{
    const std::vector<std::int64_t>& run = Run(name);
    for (auto k = run.rbegin(); k != run.rend(); ++k) {
        const KxPointArray::Point& p = m_store.At(*k);
        if (KxPointArray::IsEqualPos(p.x, p.y, p.z, p.validity, x, y, z, validity)) return *k;
    }
    return -1;
}

std::int64_t KxPointAppendBatch::FirstOfName(const char16_t* name)
{
    const std::vector<std::int64_t>& run = Run(name);
    return run.empty() ? -1 : run.front();
}

std::int64_t KxPointAppendBatch::GetMergePoint(tagPTITEM* item, int* identical)
{
    if (identical) *identical = 0;
    if (m_store.m_count == 0) return -1;
    const std::vector<std::int64_t>& run = Run(item->name);
    if (run.empty()) return -1;
    return m_store.MergePointOfRun(item, identical, run);
}

std::int64_t KxPointAppendBatch::AddPoint(const tagPTITEM* item, int noMerge)
{
    // KxPointArray::AddPoint at the end of the store, without a clash question (the batch does not open where
    // the store would ask).
    KxPointArray& s = m_store;
    char16_t adapted[KxPointArray::kNameLength + 1] = {};
    KxPointArray::NormaliseName(item->name, adapted);
    // The reading of a name that is its own normalised form is that of the prepared look-up of it.
    const std::u16string_view stored(adapted, KxPointArray::kNameLength);
    const bool prepared = m_lastReadingValid && stored == m_lastSought;
    const double reading = prepared ? m_lastReading : KxPointArray::MakeNameKey(adapted).value;
    const std::size_t at = NameOf(adapted);
    if (!noMerge) {
        const std::vector<std::int64_t>& run = m_names[at].run;
        for (auto k = run.rbegin(); k != run.rend(); ++k)
            if (s.MergeInto(s.At(*k), item->validity, item->x, item->y, item->z, &item->info, item->userSlots))
                return *k;
    }
    const std::int64_t realIndex =
        s.StoreNewPoint(adapted, item->validity, item->x, item->y, item->z, &item->info, item->userSlots, -1);
    m_names[at].run.push_back(realIndex);
    m_pending.push_back({realIndex, at, reading});
    return realIndex;
}

void KxPointAppendBatch::FindPlaces(std::vector<std::size_t>& names)
{
    KxPointArray& s = m_store;
    s.EnsureNameOrder();
    s.EnsureNameKeys();
    const KxPointArray::NameRule rule = s.m_nameOrderRule;
    const auto before = [&](std::size_t a, std::size_t b) {
        return KxPointArray::CompareNameKeys(m_names[a].key, m_names[b].key, rule) < 0;
    };
    // In name order (often they come so), each name's place is searched from the place of the one before it:
    // in an order whose comparison is consistent every entry before that place lies before the name too.
    if (!std::is_sorted(names.begin(), names.end(), before)) std::stable_sort(names.begin(), names.end(), before);
    const std::int64_t count = std::min(s.m_count, s.m_nameOrder.Size());
    std::int64_t from = 0;
    for (const std::size_t n : names) {
        Name& name = m_names[n];
        bool met = false;
        // Steps of 1, 2, 4, ... until an entry after the name, then the binary search between.
        std::int64_t lo = from, hi = count;
        for (std::int64_t step = 1; lo < count; step *= 2) {
            const std::int64_t probe = std::min(lo + step - 1, count - 1);
            const int order = s.CompareAt(probe, name.key);
            met = order == 0;
            if (order >= 0) {
                hi = probe;
                break;
            }
            lo = probe + 1;
        }
        while (!met && lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            const int order = s.CompareAt(mid, name.key);
            met = order == 0;
            if (order < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        // A name met by the search (not expected of a name the order did not hold) takes FindSortPosition's
        // answer and leaves the search of the next one where it was.
        if (met) {
            s.FindSortPosition(name.key, &name.behind);
            continue;
        }
        name.behind = lo;
        from = lo;
    }
}

std::vector<std::size_t> KxPointAppendBatch::PendingInOrder(const std::vector<std::size_t>& rank) const
{
    const auto key = [&](std::size_t name) { return std::pair(m_names[name].behind, rank[name]); };
    // Points that came in that order already (names that came in name order) stay as they are.
    std::vector<std::size_t> order;
    order.reserve(m_pending.size());
    const bool inOrder = std::is_sorted(m_pending.begin(), m_pending.end(), [&](const Pending& a, const Pending& b) {
        return key(a.name) < key(b.name);
    });
    if (inOrder) {
        for (std::size_t k = 0; k < m_pending.size(); ++k)
            order.push_back(k);
        return order;
    }
    // Else the pending points grouped by name (a counting pass: a million points of a few names sort no million
    // keys), the names with points ordered by position and rank.
    std::vector<std::size_t> first(m_names.size() + 1, 0);
    for (const Pending& p : m_pending)
        ++first[p.name + 1];
    std::vector<std::size_t> names;
    for (std::size_t n = 0; n < m_names.size(); ++n) {
        if (first[n + 1] > 0) names.push_back(n);
        first[n + 1] += first[n];
    }
    std::vector<std::size_t> grouped(m_pending.size());
    std::vector<std::size_t> next(first.begin(), first.end() - 1);
    for (std::size_t k = 0; k < m_pending.size(); ++k)
        grouped[next[m_pending[k].name]++] = k;
    const auto before = [&](std::size_t a, std::size_t b) { return key(a) < key(b); };
    if (!std::is_sorted(names.begin(), names.end(), before)) std::sort(names.begin(), names.end(), before);
    for (const std::size_t n : names)
        order.insert(order.end(), grouped.begin() + static_cast<std::ptrdiff_t>(first[n]),
                     grouped.begin() + static_cast<std::ptrdiff_t>(first[n + 1]));
    return order;
}

void KxPointAppendBatch::Flush()
{
    if (m_pending.empty()) return;
    KxPointArray& s = m_store;
    const auto pending = static_cast<std::int64_t>(m_pending.size());
    // Where the order was rebuilt meanwhile (a change of the name rule sorts every point), it holds them already.
    if (s.m_nameOrder.Size() + pending != s.m_count) {
        m_pending.clear();
        s.NameKeysChanged();
        return;
    }
    // A name the order did not hold goes where a binary search over the order as it was puts it; entries behind
    // one position stand in name order, points of one name in the order they were added.
    std::vector<std::size_t> unplaced;
    std::vector<bool> listed(m_names.size(), false);
    for (const Pending& p : m_pending) {
        if (m_names[p.name].behind >= 0 || listed[p.name]) continue;
        listed[p.name] = true;
        unplaced.push_back(p.name);
    }
    FindPlaces(unplaced);
    // By position; at one position the points of the name whose run ends there come first (every other name
    // there follows it), then the other names in name order; the points of one name in the order they came. No two
    // names share their position and rank, so the names are put in order and each name's points follow it.
    std::vector<std::size_t> rank(m_names.size(), 0);
    for (std::size_t k = 0; k < unplaced.size(); ++k)
        rank[unplaced[k]] = k + 1;
    const std::vector<std::size_t> order = PendingInOrder(rank);
    std::vector<std::int64_t> positions, indices;
    std::vector<double> readings;
    positions.reserve(order.size());
    indices.reserve(order.size());
    readings.reserve(order.size());
    for (const std::size_t k : order) {
        positions.push_back(m_names[m_pending[k].name].behind);
        indices.push_back(m_pending[k].realIndex);
        readings.push_back(m_pending[k].reading);
    }
    s.m_nameOrder.InsertMany(positions, indices, readings);
    s.NameKeysChanged();
    m_pending.clear();
    // The positions behind the runs moved with the entries; the names are looked up afresh from here on.
    m_names.clear();
    m_slots.clear();
    m_ascending = true;
    m_lastSought.clear();
    m_lastReadingValid = false;
    m_prepared.clear();
    m_preparedReadings.clear();
}
