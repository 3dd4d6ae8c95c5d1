/*
 * Computes index permutations from keys and applies them in place to parallel arrays. The key
 * sorts share a quicksort that gathers equal keys and orders them by index value; large tables of
 * doubles take a radix sort with the same result. The apply functions share one routine that only
 * reads the index, so a single index can reorder several arrays in turn. The whole-array sorts
 * near the end build a temporary index and then either apply it or refill the array from a copy of
 * its values.
 */
#include "utilities/KxIndexSort.h"

#include "utilities/KxStrings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace
{
/// Sorts index[first..last]: middle entry as pivot, entries with a smaller key to its left, the run of
/// equal keys after it in ascending order of index values; the smaller remaining part recursively,
/// the larger one in the loop. less(a, b) and equal(a, b) compare the keys at index values a and b.
template <class Less, class Equal>
void KeySortRange(int64_t* index, int64_t first, int64_t last, const Less& less, const Equal& equal)
{
    while (first < last) {
        std::swap(index[(first + last) / 2], index[first]);
        // The pivot is held as an index value, not as a slot, so it names the same key while
        // entries are swapped around it. If that key is NaN, both tests fail for every entry; the
        // pivot then forms a run of its own and the range still shrinks by one.
        const int64_t pivot = index[first];
        int64_t leftEnd = first;
        int64_t equals = 0;
        for (int64_t i = first + 1; i <= last; ++i) {
            if (less(index[i], pivot))
                std::swap(index[++leftEnd], index[i]);
            else if (equal(index[i], pivot))
                ++equals;
        }
        std::swap(index[first], index[leftEnd]);
        int64_t runEnd = leftEnd;
        // The first pass could only count the equal entries, because its later swaps may move them
        // again. This pass collects them behind the pivot and stops as soon as the count is used
        // up.
        for (int64_t i = leftEnd + 1; equals > 0 && i <= last; ++i) {
            if (equal(index[i], pivot)) {
                std::swap(index[++runEnd], index[i]);
                --equals;
            }
        }
        // The swaps scramble the run, so its index values are sorted to restore the initial order:
        // keys {5, 3, 5} end as index {1, 0, 2}.
        std::sort(index + leftEnd, index + runEnd + 1);
        if (leftEnd - first < last - runEnd) {
            KeySortRange(index, first, leftEnd - 1, less, equal);
            first = runEnd + 1;
        } else {
            KeySortRange(index, runEnd + 1, last, less, equal);
            last = leftEnd - 1;
        }
    }
}

template <class Less, class Equal>
void KeySort(int64_t* index, int64_t count, const Less& less, const Equal& equal)
{
    if (count <= 0)
        return;
    std::iota(index, index + count, int64_t(0));
    KeySortRange(index, 0, count - 1, less, equal);
}

/// Element k becomes the element that stood at index[k], swapping in place.
template <class Swap>
void ApplyIndex(const int64_t* index, int64_t count, const Swap& swapAt)
{
    for (int64_t k = 0; k < count; ++k) {
        // Slots below k are final, and what first stood in one of them was swapped out to the slot
        // its index names, so the chain is followed until it leaves the finished part. With index
        // {2, 0, 1} and values a, b, c, k = 0 swaps slots 0 and 2; k = 1 goes from 0 on to 2 and
        // swaps slots 1 and 2, giving c, a, b. The index must be a permutation of 0..count-1.
        int64_t j = index[k];
        while (j < k)
            j = index[j];
        if (j > k)
            swapAt(k, j);
    }
}

/// The bits of a double whose unsigned order is the order of the values (-0 and +0 alike).
uint64_t OrderedBits(double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value == 0.0 ? 0.0 : value);
    // Inverting a negative value puts larger magnitudes first, and setting the top bit of the
    // others lifts them above every negative: -2.0, -1.0 and 1.0 get the leading hex digits 3FFF,
    // 400F and BFF0.
    return bits >> 63 ? ~bits : bits | (uint64_t(1) << 63);
}

/// Positions 0..count-1 ordered by their keys, equal keys by position, with a least-significant-digit radix
/// sort: linear in the count where the comparison sort is not. False (index untouched) when a key is NaN,
/// which has no place in this order.
bool RadixKeyOrder(const double* keys, int64_t* index, int64_t count)
{
    constexpr int kDigitBits = 11;
    constexpr uint64_t kDigitMask = (uint64_t(1) << kDigitBits) - 1;
    std::vector<std::pair<uint64_t, int64_t>> entries(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        if (std::isnan(keys[i]))
            return false;
        entries[size_t(i)] = {OrderedBits(keys[i]), i};
    }
    std::vector<std::pair<uint64_t, int64_t>> sorted(entries.size());
    std::vector<size_t> counts(size_t(1) << kDigitBits);
    // Six passes of 11 bits cover the 64; the last, from bit 55, sees only the 9 bits left. Each
    // pass has to keep the order of entries with the same digit, or the work of the lower digits
    // would be lost.
    for (int shift = 0; shift < 64; shift += kDigitBits) {
        std::fill(counts.begin(), counts.end(), size_t(0));
        for (const auto& entry : entries)
            ++counts[(entry.first >> shift) & kDigitMask];
        if (std::find(counts.begin(), counts.end(), entries.size()) != counts.end())
            continue;   // every key has this digit: the pass would keep the order
        // Turns the counts into the first output slot of each digit: {2, 0, 3} becomes {0, 2, 2}.
        // The scatter loop then advances a digit's slot with every entry it writes.
        size_t sum = 0;
        for (size_t& digitCount : counts)
            sum += std::exchange(digitCount, sum);
        for (const auto& entry : entries)
            sorted[counts[(entry.first >> shift) & kDigitMask]++] = entry;
        entries.swap(sorted);
    }
    for (int64_t i = 0; i < count; ++i)
        index[i] = entries[size_t(i)].second;
    return true;
}

int CompareTexts(const QString& a, const QString& b, int fileNameOrder)
{
    return fileNameOrder ? StrCompareFileNames(a, b) : StrCompare(a, b, 1, 0, 0);
}
} // namespace

void SortCI(const char16_t* table, int64_t width, int64_t* index, int64_t count)
{
    auto compare = [table, width](int64_t a, int64_t b) {
        return StrCompare(table + a * width, width, table + b * width, width, 1, 0, 0);
    };
    KeySort(
        index, count, [&](int64_t a, int64_t b) { return compare(a, b) < 0; },
        [&](int64_t a, int64_t b) { return compare(a, b) == 0; });
}

void SortUI(const uint64_t* keys, int64_t* index, int64_t count)
{
    KeySort(
        index, count, [keys](int64_t a, int64_t b) { return keys[a] < keys[b]; },
        [keys](int64_t a, int64_t b) { return keys[a] == keys[b]; });
}

void SortDI(const double* keys, int64_t* index, int64_t count)
{
    // Large tables take the radix order, which is the same: ascending keys, equal ones by position.
    constexpr int64_t kRadixFrom = 1024;
    // If a NaN makes the radix sort give up, the comparison sort below takes over and fills the
    // index from the start.
    if (count >= kRadixFrom && RadixKeyOrder(keys, index, count))
        return;
    KeySort(
        index, count, [keys](int64_t a, int64_t b) { return keys[a] < keys[b]; },
        [keys](int64_t a, int64_t b) { return keys[a] == keys[b]; });
}

void SortDM(const double* keys, int64_t* index, int64_t count, int64_t position)
{
    // The entry moves one slot at a time and stops at an equal neighbour; the other entries must
    // already be in order. With keys {4, 2, 5}, index {0, 1, 2} and position 0, key 4 passes 2 and
    // stops before 5, leaving {1, 0, 2}. A position outside the index changes nothing.
    int64_t p = position;
    while (p >= 0 && p < count) {
        const double key = keys[index[p]];
        const bool leftGreater = p > 0 && keys[index[p - 1]] > key;
        const bool rightSmaller = p + 1 < count && keys[index[p + 1]] < key;
        if (leftGreater == rightSmaller)
            return;
        const int64_t next = leftGreater ? p - 1 : p + 1;
        std::swap(index[p], index[next]);
        p = next;
    }
}

void SortID(double* values, const int64_t* index, int64_t count, int)
{
    ApplyIndex(index, count, [values](int64_t a, int64_t b) { std::swap(values[a], values[b]); });
}

void SortIU(uint64_t* values, const int64_t* index, int64_t count, int)
{
    ApplyIndex(index, count, [values](int64_t a, int64_t b) { std::swap(values[a], values[b]); });
}

void SortIC(char16_t* table, int64_t width, const int64_t* index, int64_t count, int)
{
    ApplyIndex(index, count, [table, width](int64_t a, int64_t b) {
        std::swap_ranges(table + a * width, table + (a + 1) * width, table + b * width);
    });
}

void SortIS(QString* strings, const int64_t* index, int64_t count, int)
{
    ApplyIndex(index, count, [strings](int64_t a, int64_t b) { std::swap(strings[a], strings[b]); });
}

void SortStrArray(KxStringArray& strings)
{
    const int64_t count = strings.GetSize();
    if (count < 2)
        return;
    std::vector<int64_t> index(static_cast<size_t>(count));
    std::iota(index.begin(), index.end(), int64_t(0));
    // Without a pane nothing can cancel the sort, so its result needs no check before the index is
    // applied.
    qsort(index.data(), 0, count - 1, strings, 0, nullptr);
    SortIS(strings.GetData(), index.data(), count, 0);
}

void SortUIntArray(KxUIntArray& values)
{
    const int64_t count = values.GetSize();
    if (count < 2)
        return;
    // The values are copied out first because the array is emptied before it is refilled in sorted
    // order. Duplicates are kept.
    const std::vector<uint64_t> keys(values.begin(), values.end());
    std::vector<int64_t> index(static_cast<size_t>(count));
    SortUI(keys.data(), index.data(), count);
    values.RemoveAll();
    values.SetSize(count, 100);
    for (int64_t k = 0; k < count; ++k)
        values[k] = keys[size_t(index[size_t(k)])];
}

int IsStrInArray(const QString& text, const KxStringArray& strings)
{
    return std::find(strings.begin(), strings.end(), text) != strings.end() ? 1 : 0;
}

int IsUIntInArray(uint64_t value, const KxUIntArray& values)
{
    return std::find(values.begin(), values.end(), value) != values.end() ? 1 : 0;
}

int qsort(int64_t* index, int64_t first, int64_t last, const KxStringArray& strings, int fileNameOrder,
          KxSortProgress* pane)
{
    while (first < last) {
        std::swap(index[(first + last) / 2], index[first]);
        // The reference stays valid during the pass because only index entries are swapped, not
        // the texts.
        const QString& pivot = strings[index[first]];
        int64_t leftEnd = first;
        int comparisons = 0;
        for (int64_t i = first + 1; i <= last; ++i) {
            if (CompareTexts(strings[index[i]], pivot, fileNameOrder) < 0)
                std::swap(index[++leftEnd], index[i]);
            // The counter starts anew for each partition, so a range of fewer than 502 entries
            // reports nothing. The pane advances by 5 from where it stands and starts over past
            // the end: 95 leads to 100, and 100 leads to 0.
            if (pane && ++comparisons > 500) {
                comparisons = 0;
                const double percent = pane->GetPercent() + 5;
                if (!pane->ShowProcess(percent > 100 ? 0 : percent))
                    return 0;
            }
        }
        std::swap(index[first], index[leftEnd]);
        if (leftEnd - first < last - leftEnd) {
            // A cancel inside the recursion has to be passed up through every level, or the outer
            // loops would go on sorting after the user stopped.
            if (!qsort(index, first, leftEnd - 1, strings, fileNameOrder, pane))
                return 0;
            first = leftEnd + 1;
        } else {
            if (!qsort(index, leftEnd + 1, last, strings, fileNameOrder, pane))
                return 0;
            last = leftEnd - 1;
        }
    }
    return 1;
}
