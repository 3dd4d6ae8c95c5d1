// The point store: fast loading, the name and key orders and the extent; the check after loading is
// KxPointLoadCheck's.

#include "points/KxPointArray.h"

#include "app/KxCoreServices.h"
#include "platform/KxTrace.h"
#include "points/KxNameKeySort.h"
#include "points/KxPointLoadCheck.h"
#include "utilities/KxLargeMemory.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace
{
bool HasFullPositionPointArrayLoad(std::uint32_t validity)
{
    return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
}

/// Orders a value pair by a tolerance: the first value decides outside ±tolerance.
int CompareWithin(double a, double b, double tolerance)
{
    const double difference = a - b;
    if (difference < -tolerance)
        return -1;
    if (difference > tolerance)
        return 1;
    return 0;
}
} // namespace

// ---- Appending ------------------------------------------------------------------------------------

void KxPointArray::InitFastLoad()
{
    Compress();
}

std::int64_t KxPointArray::AddPoint(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                                    const tag_OBJINFO* info, const std::uint64_t* userSlots)
{
    return AppendLoaded(name, validity, x, y, z, info, userSlots);
}

std::int64_t KxPointArray::AddPoint(const KxCoorRecord& record)
{
    return AppendLoaded(record.name, record.validity, record.x, record.y, record.z, &record.info, nullptr);
}

std::int64_t KxPointArray::AppendLoaded(const char16_t* name, std::uint32_t validity, double x, double y, double z,
                                        const tag_OBJINFO* info, const std::uint64_t* userSlots)
{
    const Place place = PlaceForInsert(-1);
    // Built where it stays: the record is written to its memory once.
    Point& point = m_blocks[place.block]->points.emplace_back();
    NormaliseName(name, point.name);
    AssignPoint(point, validity, x, y, z, info, userSlots);
    const std::int64_t realIndex = m_count++;
    m_nameOrder.Append(realIndex);
    NameKeysChanged();
    m_dtmSubset.ResetCount();
    m_netSubset.ResetCount();
    InvalidateCaches();
    return realIndex;
}

// ---- Merge of equal names after a fast load ---------------------------------------------------------

namespace
{
/// Folds the points of one run of equal names as the pairwise walk does (each point absorbs every
/// later mergeable one, its values changing as it goes), without comparing every pair: the later
/// points are kept by class (with or without position and height) and searched through windows of
/// x or z, so that a run of many distinct points (thousands of "NN") stays near n log n.
///
/// The windows search keys taken when the run starts. Only an absorbing point changes afterwards, and
/// it stands before every point still sought, so its old key is never a result; searching its current
/// key instead would break the sorted order and hide later points. Coordinates that are not finite
/// stay outside the sorted keys and are always tried, as the pairwise rule would.
template <class PointT>
class RunMerger
{
public:
    RunMerger(std::vector<PointT*>& run, double positionTolerance, double heightTolerance)
        : m_run(run), m_posTol(positionTolerance), m_hTol(heightTolerance), m_dead(run.size(), false)
    {
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (run[i]->validity == 0) {
                m_dead[i] = true;
                continue;
            }
            const int c = ClassOf(run[i]->validity);
            m_alive[c].insert(static_cast<int>(i));
            if (c & 2)
                m_byX[c].Add(run[i]->x, static_cast<int>(i));
            if (c & 1)
                m_byZ[c].Add(run[i]->z, static_cast<int>(i));
        }
        for (int c = 0; c < 4; ++c) {
            m_byX[c].Sort();
            m_byZ[c].Sort();
        }
    }

    /// Merges the whole run; the number of points folded.
    template <class Fold>
    int Merge(Fold fold)
    {
        int merged = 0;
        for (int a = 0; a < static_cast<int>(m_run.size()); ++a) {
            if (m_dead[a])
                continue;
            for (int cursor = a, b; (b = NextMergeable(*m_run[a], cursor)) >= 0; cursor = b) {
                const int classOfB = ClassOf(m_run[b]->validity);
                fold(*m_run[a], *m_run[b]);
                m_dead[b] = true;
                m_alive[classOfB].erase(b);
                ++merged;
            }
        }
        return merged;
    }

private:
    /// The points of one class by one coordinate: finite keys sorted, the others apart.
    struct KeyList
    {
        std::vector<std::pair<double, int>> sorted;
        std::vector<int> unsorted;

        void Add(double key, int index)
        {
            if (std::isfinite(key))
                sorted.emplace_back(key, index);
            else
                unsorted.push_back(index);
        }
        void Sort() { std::sort(sorted.begin(), sorted.end()); }
    };

    static int ClassOf(std::uint32_t validity)
    {
        return (HasFullPositionPointArrayLoad(validity) ? 2 : 0) | ((validity & KxPointArray::kHeight) ? 1 : 0);
    }

    bool PlanFits(const PointT& a, const PointT& b) const
    {
        return !(std::fabs(a.x - b.x) > m_posTol) && !(std::fabs(a.y - b.y) > m_posTol);
    }
    bool HeightFits(const PointT& a, const PointT& b) const { return !(std::fabs(a.z - b.z) > m_hTol); }

    int FirstAlive(int c, int cursor) const
    {
        auto it = m_alive[c].upper_bound(cursor);
        return it == m_alive[c].end() ? -1 : *it;
    }

    /// The first live point behind the cursor whose key lies within the tolerance of the centre (with
    /// a little slack for rounding) and that fits.
    template <class Fits>
    int Window(const KeyList& keys, double centre, double tolerance, Fits fits, int cursor) const
    {
        int best = -1;
        auto consider = [&](int i) {
            if (i > cursor && !m_dead[i] && (best < 0 || i < best) && fits(*m_run[i]))
                best = i;
        };
        for (int i : keys.unsorted)
            consider(i);
        if (!std::isfinite(centre)) {
            for (const auto& [key, i] : keys.sorted)
                consider(i);
            return best;
        }
        const double reach = tolerance + tolerance * 1e-9 + 1e-12 + std::fabs(centre) * 1e-15;
        auto it = std::lower_bound(keys.sorted.begin(), keys.sorted.end(), centre - reach,
                                   [](const std::pair<double, int>& entry, double v) { return entry.first < v; });
        for (; it != keys.sorted.end() && it->first <= centre + reach; ++it)
            consider(it->second);
        return best;
    }

    int NextMergeable(const PointT& a, int cursor)
    {
        const bool full = HasFullPositionPointArrayLoad(a.validity);
        const bool height = (a.validity & KxPointArray::kHeight) != 0;
        std::array<int, 4> candidates{};
        candidates[0] = FirstAlive(0, cursor);
        candidates[2] = full ? Window(m_byX[2], a.x, m_posTol, [&](const PointT& b) { return PlanFits(a, b); }, cursor)
                             : FirstAlive(2, cursor);
        candidates[1] = height ? Window(m_byZ[1], a.z, m_hTol, [&](const PointT& b) { return HeightFits(a, b); },
                                        cursor)
                               : FirstAlive(1, cursor);
        if (full)
            candidates[3] = Window(m_byX[3], a.x, m_posTol,
                                   [&](const PointT& b) { return PlanFits(a, b) && (!height || HeightFits(a, b)); },
                                   cursor);
        else if (height)
            candidates[3] = Window(m_byZ[3], a.z, m_hTol, [&](const PointT& b) { return HeightFits(a, b); }, cursor);
        else
            candidates[3] = FirstAlive(3, cursor);
        int best = -1;
        for (int c = 0; c < 4; ++c)
            if (candidates[c] >= 0 && (best < 0 || candidates[c] < best))
                best = candidates[c];
        return best;
    }

    std::vector<PointT*>& m_run;
    double m_posTol;
    double m_hTol;
    std::vector<bool> m_dead;
    std::array<std::set<int>, 4> m_alive;
    std::array<KeyList, 4> m_byX;
    std::array<KeyList, 4> m_byZ;
};
} // namespace

namespace
{
/// Folds b into a; completeSlots(a, b) completes a's empty user slots from b's.
template <class PointT, class Slots>
void FoldLaterPoint(PointT& a, PointT& b, Slots completeSlots)
{
    if (HasFullPositionPointArrayLoad(b.validity)) {
        a.x = b.x;
        a.y = b.y;
        a.validity |= KxPointArray::kPosition;
    }
    if (b.validity & KxPointArray::kHeight) {
        a.z = b.z;
        a.validity |= KxPointArray::kHeight;
    }
    a.validity |= b.validity & (KxPointArray::kDtmPoint | KxPointArray::kNetPoint);
    KxObjectTypes::CompleteInfo(&a.info, b.info);
    completeSlots(a, b);
    b.validity = 0;
}
} // namespace

// One pass over the names in name order finds the runs of equal names to merge and gathers the runs of the hash
// table as BuildNameTable would, which the lookups after a load would otherwise find by a second pass over every
// name. Where nothing merges, the order stays as it is and the table is kept.
int KxPointArray::MergeEqualNames()
{
    const double positionTolerance = PositionTolerance(0) * 0.5;
    const double heightTolerance = HeightTolerance(0) * 0.5;
    int merged = 0;
    std::vector<Point*> run;
    const auto mergeRun = [&](std::int64_t first, std::int64_t end) {
        run.clear();
        for (std::int64_t i = first; i < end; ++i)
            run.push_back(&At(m_nameOrder.RealIndex(i)));
        RunMerger<Point> merger(run, positionTolerance, heightTolerance);
        merged += merger.Merge([this](Point& a, Point& b) {
            FoldLaterPoint(a, b, [this](Point& into, const Point& from) {
                for (int i = 0; i < 6; ++i)
                    if (SlotOf(from, i) != 0)
                        SetSlot(into, i, SlotOf(from, i));
            });
        });
    };
    if (m_count == 0)
        return 0;
    EnsureNameKeys();
    BuildPlaceTable();
    const NameRule rule = m_nameOrderRule;
    const std::vector<std::int64_t>& order = m_nameOrder.Indices();
    const bool gather = static_cast<std::int64_t>(order.size()) == m_count;
    NameRuns runs;
    if (gather)
        StartNameRuns(runs);
    // A run holds the names equal to its first one; the table's runs compare each name with the next one.
    std::int64_t first = 0;
    NameKey firstKey = PassNameKey(order, 0);
    NameKey previous = firstKey;
    for (std::int64_t k = 1; k < m_count; ++k) {
        const NameKey key = PassNameKey(order, static_cast<std::size_t>(k));
        const bool adjacent = gather && m_nameTableAnswers;
        const int withPrevious = adjacent || first == k - 1 ? CompareNameKeys(previous, key, rule) : 0;
        if (adjacent)
            AddToNameRuns(runs, static_cast<std::size_t>(k - 1), previous, withPrevious);
        const int withFirst = first == k - 1 ? withPrevious : CompareNameKeys(firstKey, key, rule);
        if (withFirst != 0) {
            if (k - first > 1)
                mergeRun(first, k);
            first = k;
            firstKey = key;
        }
        previous = key;
    }
    if (m_count - first > 1)
        mergeRun(first, m_count);
    if (!gather || merged > 0)
        return merged;
    if (m_nameTableAnswers)
        AddToNameRuns(runs, static_cast<std::size_t>(m_count - 1), previous, -1);
    m_nameTable = {};
    PlaceNameRuns(runs);
    m_nameTableValid = true;
    return merged;
}

void KxPointArray::FinishFastLoad(KxFeedback& feedback)
{
    if (m_count == 0)
        return;
    PlacesMoved();
    SortNames();
    if (MergeEqualNames() > 0) {
        RemoveGaps();
        SortNames();
    }
    KxPointLoadCheck(*this, feedback).EnforceUniqueNames();
    CountSubsets();
}

void KxPointArray::CountSubsets()
{
    m_dtmSubset.ResetCount();
    m_netSubset.ResetCount();
    for (const auto& block : m_blocks)
        for (const Point& p : block->points) {
            m_dtmSubset.PointAdded(p.validity);
            m_netSubset.PointAdded(p.validity);
        }
}

std::int64_t KxPointArray::CheckAfterLoad(int report, int chooseZone, std::vector<std::int64_t>* removed,
                                          unsigned helpId, KxFeedback& feedback, double progressStart,
                                          double progressSpan)
{
    return KxPointLoadCheck(*this, feedback).Check(report, chooseZone, removed, helpId, progressStart, progressSpan);
}

// ---- Sorting ----------------------------------------------------------------------------------------

int KxPointArray::ComparePoints(const Point& a, const Point& b, int key)
{
    return key == 4 ? KxObjectTypes::CompareObjInfo(a.info, b.info) : 0;
}

bool KxPointArray::StoredInNameOrder(const NameRule& rule, std::vector<std::int64_t>& order,
                                     std::vector<double>* values) const
{
    // Every name a number, and each next one either the same text or more than the tolerance above the one before
    // (both ways round, as CompareNameNumbers tests): then every later name compares greater than or equal to every
    // earlier one, the comparison is a strict weak order on these names, and the stable sort leaves them as they
    // stand. Files written in name order are read so.
    if (!rule.numericFirst)
        return false;
    order.clear();
    order.reserve(static_cast<std::size_t>(m_count));
    KxLargeMemory::Advise(order.data(), order.capacity() * sizeof(std::int64_t));
    std::vector<double> readings;
    readings.reserve(static_cast<std::size_t>(m_count));
    KxLargeMemory::Advise(readings.data(), readings.capacity() * sizeof(double));
    const char16_t* previous = nullptr;
    for (const auto& block : m_blocks)
        for (const Point& p : block->points) {
            const double value = ReadNameNumber(p.name, nullptr);
            if (std::isnan(value))
                return false;
            if (previous) {
                const double before = readings.back();
                const bool above = before < value - 0.0000001 && value > before + 0.0000001;
                if (!above && !std::equal(p.name, p.name + kNameLength, previous))
                    return false;
            }
            previous = p.name;
            order.push_back(static_cast<std::int64_t>(readings.size()));
            readings.push_back(value);
        }
    if (values)
        *values = std::move(readings);
    return true;
}

namespace
{
/// A name's number and its storage index, as the name sorts move them.
struct NameSortEntry
{
    double value;
    std::int64_t index;
};

/// The storage indices of sorted entries; `values`, when not null, receives their numbers.
std::vector<std::int64_t> OrderOfNameSortEntries(const std::vector<NameSortEntry>& entries, std::vector<double>* values)
{
    std::vector<std::int64_t> order(entries.size());
    if (values)
        values->resize(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) {
        order[k] = entries[k].index;
        if (values)
            (*values)[k] = entries[k].value;
    }
    return order;
}

/// Sorts the entries by number and then by index; whether that is the order of the stable sort by name, which it is
/// when, in that order, each next number is either of the same text or more than the tolerance above the one before
/// (both ways round, as CompareNameNumbers tests): then any two names of different texts compare as their numbers
/// and equal texts compare equal, so the stable sort orders by number and keeps the storage order among equal texts.
template <typename NameOf>
bool SortAsNameNumbers(std::vector<NameSortEntry>& entries, const NameOf& nameOf)
{
    std::sort(entries.begin(), entries.end(), [](const NameSortEntry& a, const NameSortEntry& b) {
        return a.value < b.value || (a.value == b.value && a.index < b.index);
    });
    for (std::size_t k = 1; k < entries.size(); ++k) {
        const double before = entries[k - 1].value, value = entries[k].value;
        const bool above = before < value - 0.0000001 && value > before + 0.0000001;
        const char16_t* previous = nameOf(entries[k - 1].index);
        if (!above && !std::equal(previous, previous + KxPointArray::kNameLength, nameOf(entries[k].index)))
            return false;
    }
    return true;
}

/// Under a numbers-first rule every number sorts before every text, so the stable sort's order is that of the
/// numbers followed by that of the texts: the numbers in the order SortAsNameNumbers proves, the texts in the order
/// of their weights (KxNameKeySort), compared by textLess only in ties. A store of numbered points beside points
/// of new names (a model built from two surveys) sorts so in passes linear in its count but for the numbers' sort.
/// forEachName(visit) calls visit(name, reading) for each point in storage order until visit returns false, and
/// tells whether it reached the end; nameOf(index) is the name of a point. False where the names do not allow it.
/// Below kWeightSortFrom names the stable sort is the cheaper, here and for a store of texts alone (SortedByWeights):
/// the weight sort's tables cost more than its few comparisons (a file of a few dozen points paid half as much again
/// for its sort).
constexpr std::size_t kWeightSortFrom = 1024;
template <typename ForEachName, typename NameOf, typename TextLess>
bool NumbersBeforeTexts(std::size_t count, bool skipLeadingBlanks, const ForEachName& forEachName,
                        const NameOf& nameOf, const TextLess& textLess, std::vector<std::int64_t>& order,
                        std::vector<double>* values)
{
    std::vector<NameSortEntry> numbers;
    std::vector<std::int64_t> texts;
    std::vector<double> textReadings;
    KxLargeMemory::Reserve(numbers, count);
    KxNameKeySort sort(skipLeadingBlanks, count);
    std::int64_t index = 0;
    const bool gathered = forEachName([&](const char16_t* name, double reading) {
        if (!std::isnan(reading)) {
            numbers.push_back({reading, index++});
            return true;
        }
        texts.push_back(index++);
        textReadings.push_back(reading);
        return sort.Add(name);
    });
    if (!gathered || !SortAsNameNumbers(numbers, nameOf))
        return false;
    const std::vector<std::int64_t> textOrder = sort.Sort([&](std::int64_t a, std::int64_t b) {
        const auto first = static_cast<std::size_t>(a), second = static_cast<std::size_t>(b);
        return textLess(texts[first], textReadings[first], texts[second], textReadings[second]);
    });
    order = OrderOfNameSortEntries(numbers, values);
    for (const std::int64_t k : textOrder) {
        order.push_back(texts[static_cast<std::size_t>(k)]);
        if (values)
            values->push_back(textReadings[static_cast<std::size_t>(k)]);
    }
    return true;
}
} // namespace

bool KxPointArray::SortedByNumber(const NameRule& rule, std::vector<std::int64_t>& order,
                                  std::vector<double>* values) const
{
    // Every name a number, in an order SortAsNameNumbers proves to be the stable sort's. That order is found
    // without the names beside the keys and without the stable sort's buffer, whose fresh memory cost a large load
    // more than its comparisons. Near numbers of different texts leave the order to the stable sort.
    if (!rule.numericFirst)
        return false;
    std::vector<NameSortEntry> entries;
    KxLargeMemory::Reserve(entries, static_cast<std::size_t>(m_count));
    for (const auto& block : m_blocks)
        for (const Point& p : block->points) {
            const double value = ReadNameNumber(p.name, nullptr);
            if (std::isnan(value))
                return false;
            entries.push_back({value, static_cast<std::int64_t>(entries.size())});
        }
    if (!SortAsNameNumbers(entries, [this](std::int64_t index) { return At(index).name; }))
        return false;
    order = OrderOfNameSortEntries(entries, values);
    return true;
}

bool KxPointArray::SortedByWeights(const NameRule& rule, std::vector<std::int64_t>& order,
                                   std::vector<double>* values) const
{
    // Without numbers the comparison is StrCompare's over the texts, which the weights decide but where the
    // names agree in them; a renaming to texts (a mask, a prefix) sorts so in passes linear in the count.
    std::vector<double> readings;
    KxLargeMemory::Reserve(readings, static_cast<std::size_t>(m_count));
    KxNameKeySort sort(rule.skipLeadingBlanks != 0, static_cast<std::size_t>(m_count));
    for (const auto& block : m_blocks)
        for (const Point& p : block->points) {
            const double value = ReadNameNumber(p.name, nullptr);
            if ((rule.numericFirst && !std::isnan(value)) || !sort.Add(p.name))
                return false;
            readings.push_back(value);
        }
    order = sort.Sort([&](std::int64_t a, std::int64_t b) {
        return CompareNames(At(a).name, readings[static_cast<std::size_t>(a)], At(b).name,
                            readings[static_cast<std::size_t>(b)], rule) < 0;
    });
    if (values) {
        values->resize(order.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            (*values)[k] = readings[static_cast<std::size_t>(order[k])];
    }
    return true;
}

std::vector<std::int64_t> KxPointArray::SortedByName(const NameRule& rule, std::vector<double>* values,
                                                     bool countComparisons)
{
    if (std::vector<std::int64_t> order; !countComparisons && StoredInNameOrder(rule, order, values))
        return order;
    if (std::vector<std::int64_t> order; !countComparisons && SortedByNumber(rule, order, values))
        return order;
    // Both weight sorts give the stable sort's order; below kWeightSortFrom names their tables cost more than it.
    const bool weighed = !countComparisons && static_cast<std::size_t>(m_count) >= kWeightSortFrom;
    if (std::vector<std::int64_t> order; weighed && SortedByWeights(rule, order, values))
        return order;
    const auto forEachName = [this](const auto& visit) {
        for (const auto& block : m_blocks)
            for (const Point& p : block->points)
                if (!visit(p.name, ReadNameNumber(p.name, nullptr)))
                    return false;
        return true;
    };
    const auto nameOf = [this](std::int64_t index) { return At(index).name; };
    const auto textLess = [&](std::int64_t a, double readingA, std::int64_t b, double readingB) {
        return CompareNames(At(a).name, readingA, At(b).name, readingB, rule) < 0;
    };
    if (std::vector<std::int64_t> order;
        weighed && rule.numericFirst &&
        NumbersBeforeTexts(static_cast<std::size_t>(m_count), rule.skipLeadingBlanks != 0, forEachName, nameOf,
                           textLess, order, values))
        return order;
    // The keys are gathered in storage order, so the stable sort meets the same input as over the indices.
    // The sort moves only the number value and the index; the names stay in one contiguous list beside it
    // and are read only when two numbers tie.
    using Name = std::array<char16_t, kNameLength>;
    std::vector<Name> names;
    std::vector<NameSortEntry> entries;
    names.reserve(static_cast<std::size_t>(m_count));
    entries.reserve(static_cast<std::size_t>(m_count));
    KxLargeMemory::Advise(names.data(), names.capacity() * sizeof(Name));
    KxLargeMemory::Advise(entries.data(), entries.capacity() * sizeof(NameSortEntry));
    for (const auto& block : m_blocks)
        for (const Point& p : block->points) {
            std::copy(p.name, p.name + kNameLength, names.emplace_back().begin());
            entries.push_back({ReadNameNumber(p.name, nullptr), static_cast<std::int64_t>(entries.size())});
        }
    std::stable_sort(entries.begin(), entries.end(), [&](const NameSortEntry& a, const NameSortEntry& b) {
        ++m_compareCount;
        return CompareNames(names[static_cast<std::size_t>(a.index)].data(), a.value,
                            names[static_cast<std::size_t>(b.index)].data(), b.value, rule) < 0;
    });
    return OrderOfNameSortEntries(entries, values);
}

std::vector<std::int64_t> KxPointArray::SortedByCoordinate(int key)
{
    // Key 1: x then y, key 2: y then x, key 3: z alone; the tolerance is read once for the whole sort.
    struct Entry
    {
        double first;
        double second;
        std::int64_t index;
    };
    const double tolerance = key == 3 ? HeightTolerance(1) : PositionTolerance(1);
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(m_count));
    KxLargeMemory::Advise(entries.data(), entries.capacity() * sizeof(Entry));
    for (const auto& block : m_blocks)
        for (const Point& p : block->points) {
            const auto index = static_cast<std::int64_t>(entries.size());
            entries.push_back(key == 1   ? Entry{p.x, p.y, index}
                              : key == 2 ? Entry{p.y, p.x, index}
                                         : Entry{p.z, 0.0, index});
        }
    const bool withSecond = key != 3;
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        ++m_compareCount;
        const int primary = CompareWithin(a.first, b.first, tolerance);
        if (primary != 0 || !withSecond)
            return primary < 0;
        return CompareWithin(a.second, b.second, tolerance) < 0;
    });
    std::vector<std::int64_t> order(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k)
        order[k] = entries[k].index;
    return order;
}

std::vector<std::int64_t> KxPointArray::SortedIndices(int key, std::vector<double>* nameValues)
{
    BuildPlaceTable();
    const NameRule rule = CurrentNameRule();
    const bool traced = CoreServices() != nullptr;
    if (traced)
        kxw::Trace(QStringLiteral("PtArray.SortVector: start key=%d count=%I64d"), key, static_cast<qint64>(m_count));
    m_compareCount = 0;
    std::vector<std::int64_t> order;
    if (key == 0) {
        // The comparisons are counted for the trace only; while it is on, the sort runs in full.
        order = SortedByName(rule, nameValues, traced && kxw::IsTraceOn());
    } else if (key >= 1 && key <= 3) {
        order = SortedByCoordinate(key);
    } else {
        order.resize(static_cast<std::size_t>(m_count));
        for (std::int64_t i = 0; i < m_count; ++i)
            order[static_cast<std::size_t>(i)] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
            ++m_compareCount;
            return ComparePoints(At(a), At(b), key) < 0;
        });
    }
    if (traced)
        kxw::Trace(QStringLiteral("PtArray.SortVector: end key=%d comparisons=%I64d"), key,
                   static_cast<qint64>(m_compareCount));
    return order;
}

std::int64_t KxPointArray::SortNames()
{
    m_nameOrderRule = CurrentNameRule();
    std::vector<double> readings;
    std::vector<std::int64_t> order = SortedIndices(0, &readings);
    m_nameOrder.Assign(std::move(order), std::move(readings));
    NameKeysChanged();
    m_multipleNames = -1;
    m_netSubset.Invalidate();
    return 1;
}

void KxPointArray::SortPoints(int key)
{
    if (key == m_keyCriterion)
        return;
    m_keyCriterion = key;
    m_keyOrder = SortedIndices(key, nullptr);
    m_nearestSearch.Drop();
}

// ---- Extent -----------------------------------------------------------------------------------------

int KxPointArray::GetMinMaxBox(KxRect* box, int recompute)
{
    if (recompute) {
        m_boxValid = 0;
        m_heightCount = -1;
    }
    if (!m_boxValid) {
        if (m_count == 0)
            return 0;
        const double tolerance = PositionTolerance(1);
        m_box.SetRectEmpty();
        for (const auto& block : m_blocks)
            for (const Point& p : block->points) {
                const bool located = (p.validity & kPosition) != 0;
                const bool heightBeside = (p.validity & kHeight) && std::fabs(p.x) + std::fabs(p.y) > tolerance;
                if (located || heightBeside)
                    m_box.AddPoint(p.x, p.y, 1);
            }
        if (m_box.IsRectEmpty())
            m_box.SetRect(0, 0, 0, 0);
        m_boxValid = 1;
    }
    *box = m_box;
    box->InflateRect(0.001, 0.001);
    return 1;
}

std::int64_t KxPointArray::GetMinMaxHeight(double* minimum, double* maximum)
{
    if (m_heightCount < 0) {
        m_minHeight = 1e20;
        m_maxHeight = -1e20;
        m_heightCount = 0;
        for (const auto& block : m_blocks)
            for (const Point& p : block->points)
                if (p.validity & kHeight) {
                    m_minHeight = std::min(m_minHeight, p.z);
                    m_maxHeight = std::max(m_maxHeight, p.z);
                    ++m_heightCount;
                }
    }
    *minimum = m_minHeight;
    *maximum = m_maxHeight;
    return m_heightCount;
}
