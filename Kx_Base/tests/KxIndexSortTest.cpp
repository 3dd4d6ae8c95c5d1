// Index sorts: key sorts, apply functions, string sorts with progress and cancel, and the stack depth of
// a million sorted and reversed entries.

#include "utilities/KxIndexSort.h"
#include "utilities/KxStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace
{
// The -1 is no valid position, so a place that a sort fails to write shows up in the comparison.
// The key sorts fill the index themselves and don't read what it held.
std::vector<int64_t> Index(size_t count)
{
    return std::vector<int64_t>(count, -1);
}

// Lets the sort go on until the given number of calls is reached and then answers 0, which cancels
// it. With 2, the first call returns 1 and the second returns 0.
class CancelAfterIndexSort : public KxSortProgress
{
public:
    explicit CancelAfterIndexSort(int calls) : m_left(calls) {}
    double GetPercent() const override { return m_percent; }
    int ShowProcess(double percent) override
    {
        m_percent = percent;
        ++shown;
        return --m_left > 0 ? 1 : 0;
    }
    int shown = 0;

private:
    int m_left;
    // Starting near the end makes the first step of 5 pass 100, so the restart of the percentage
    // is covered as well.
    double m_percent = 98;
};

KxStringArray Strings(const QStringList& texts)
{
    KxStringArray array;
    for (const QString& text : texts)
        array.Add(text);
    return array;
}
} // namespace

TEST(KxIndexSort, DoubleKeysKeepTheOrderOfEqualKeys)
{
    const double keys[] = {3, 1, 3, 2};
    auto index = Index(4);
    SortDI(keys, index.data(), 4);
    // Entry k of the index is the position of the k-th smallest key: 1 is at position 1, 2 at
    // position 3, and the two 3s at 0 and 2 keep their order.
    EXPECT_EQ(index, (std::vector<int64_t>{1, 3, 0, 2}));

    const double many[] = {5, 5, 1, 5, 1, 5, 0, 5};
    auto index8 = Index(8);
    SortDI(many, index8.data(), 8);
    EXPECT_EQ(index8, (std::vector<int64_t>{6, 2, 4, 0, 1, 3, 5, 7}));

    const uint64_t one[] = {42};
    auto index1 = Index(1);
    SortUI(one, index1.data(), 1);
    EXPECT_EQ(index1, (std::vector<int64_t>{0}));
}

TEST(KxIndexSort, FixedWidthTextsInStrCompareOrder)
{
    const std::u16string table = u"b   A   a   ";
    auto index = Index(3);
    // The table is one run of characters without separators; the width 4 cuts it into the three
    // entries b, A and a, each padded with blanks.
    SortCI(table.data(), 4, index.data(), 3);
    EXPECT_EQ(index, (std::vector<int64_t>{1, 2, 0}));

    std::u16string sorted = table;
    SortIC(sorted.data(), 4, index.data(), 3, 0);
    EXPECT_EQ(sorted, u"A   a   b   ");
}

TEST(KxIndexSort, ApplyAndMove)
{
    double values[] = {1, 2, 3};  // a, b, c
    // Place k receives the old value at index[k], so {2, 0, 1} turns 1, 2, 3 into 3, 1, 2.
    const int64_t index[] = {2, 0, 1};
    SortID(values, index, 3, 0);
    EXPECT_EQ(std::vector<double>(values, values + 3), (std::vector<double>{3, 1, 2}));

    QString texts[] = {"a", "b", "c", "d", "e"};
    // This permutation has two separate cycles, 0-3-2 and 1-4. An in-place exchange that followed
    // only the cycle from place 0 would leave b and e where they were.
    const int64_t rotate[] = {3, 4, 0, 2, 1};
    SortIS(texts, rotate, 5, 0);
    EXPECT_EQ(QStringList(texts, texts + 5), QStringList({"d", "e", "a", "c", "b"}));

    double keys[] = {1, 2, 3, 4};
    auto order = Index(4);
    SortDI(keys, order.data(), 4);
    // Only one key changes after the sort. SortDM repairs the existing order by moving that entry,
    // here from the front to the end, as 10 is now the largest.
    keys[0] = 10;
    SortDM(keys, order.data(), 4, 0);
    EXPECT_EQ(order, (std::vector<int64_t>{1, 2, 3, 0}));
}

TEST(KxIndexSort, ArraysAndMembership)
{
    KxStringArray names = Strings({"Müller", "Muf", "Mueller"});
    SortStrArray(names);
    // The umlaut sorts like "ue": that puts Müller before Muf, while a comparison by character
    // code would put it last.
    EXPECT_EQ(QStringList(names.begin(), names.end()), QStringList({"Mueller", "Müller", "Muf"}));
    EXPECT_EQ(IsStrInArray("Muf", names), 1);
    // Membership respects case, although the text order used for sorting may treat the cases
    // alike.
    EXPECT_EQ(IsStrInArray("muf", names), 0);

    KxUIntArray values;
    for (uint64_t v : {7u, 3u, 9u, 3u})
        values.Add(v);
    SortUIntArray(values);
    // The duplicate 3 is kept; sorting does not make the values unique.
    EXPECT_EQ(std::vector<uint64_t>(values.begin(), values.end()), (std::vector<uint64_t>{3, 3, 7, 9}));
    EXPECT_EQ(IsUIntInArray(9, values), 1);
    EXPECT_EQ(IsUIntInArray(8, values), 0);
}

TEST(KxIndexSort, QsortCancelsThroughThePane)
{
    KxStringArray texts;
    for (int i = 3000; i > 0; --i)
        texts.Add(QString::number(i));
    std::vector<int64_t> index(3000);
    // Unlike the key sorts, qsort reorders the positions it is given, so the index must hold valid
    // positions beforehand.
    for (int64_t i = 0; i < 3000; ++i)
        index[size_t(i)] = i;
    CancelAfterIndexSort pane(2);
    // Both bounds are inclusive, hence 2999 for 3000 texts. The result is 0 after a cancel and 1
    // after a complete sort.
    EXPECT_EQ(qsort(index.data(), 0, 2999, texts, 0, &pane), 0);
    EXPECT_EQ(pane.shown, 2);
    EXPECT_EQ(pane.GetPercent(), 5);  // 98 + 5 is above 100 and restarts at 0, then 0 + 5

    CancelAfterIndexSort patient(1000000);
    // Starts from the index as the cancelled sort left it, with a limit high enough that no cancel
    // is expected.
    EXPECT_EQ(qsort(index.data(), 0, 2999, texts, 0, &patient), 1);
    for (size_t k = 1; k < index.size(); ++k)
        EXPECT_LE(StrCompare(texts[index[k - 1]], texts[index[k]], 1, 0, 0), 0) << k;

    // Position 5 lies outside the two texts and must be reported by an exception before it is used
    // to read one.
    int64_t bad[] = {0, 5};
    const KxStringArray two = Strings({"a", "b"});
    EXPECT_THROW(qsort(bad, 0, 1, two, 0, nullptr), kx::InvalidArgument);
}

TEST(KxIndexSort, QsortInFileNameOrder)
{
    // The two orders disagree on "_", "-" and "." (the text order reads "_" as a blank, the file-name order
    // puts "." first) and agree to ignore case here.
    const KxStringArray names = Strings({"a_b.dxf", "A-B.dxf", "a.b.dxf"});
    struct Case
    {
        int fileNameOrder;
        QStringList expected;
    };
    const Case cases[] = {
        {1, {"a.b.dxf", "A-B.dxf", "a_b.dxf"}},
        {0, {"a_b.dxf", "A-B.dxf", "a.b.dxf"}},
    };
    for (const Case& c : cases) {
        std::vector<int64_t> index = {0, 1, 2};
        ASSERT_EQ(qsort(index.data(), 0, 2, names, c.fileNameOrder, nullptr), 1);
        QStringList sorted;
        for (int64_t i : index)
            sorted.append(names[i]);
        EXPECT_EQ(sorted, c.expected) << "fileNameOrder " << c.fileNameOrder;
    }
}

TEST(KxIndexSort, MillionSortedAndReversedEntriesStayShallow)
{
    const int64_t count = 1000000;
    for (int reversed = 0; reversed < 2; ++reversed) {
        std::vector<double> keys(static_cast<size_t>(count));
        // Reversed, position 0 has the largest key and the last position has key 1, so place k
        // must hold count - 1 - k. Ordered input is the case in which a quicksort with a poor
        // pivot recurses once per entry.
        for (int64_t i = 0; i < count; ++i)
            keys[size_t(i)] = double(reversed ? count - i : i);
        std::vector<int64_t> index(static_cast<size_t>(count));
        SortDI(keys.data(), index.data(), count);
        for (int64_t k = 0; k < count; ++k)
            ASSERT_EQ(index[size_t(k)], reversed ? count - 1 - k : k) << k;
    }
    // Equal keys everywhere: one run, ordered by index value.
    std::vector<uint64_t> same(size_t(count), 7);
    std::vector<int64_t> index(static_cast<size_t>(count));
    SortUI(same.data(), index.data(), count);
    for (int64_t k = 0; k < count; ++k)
        ASSERT_EQ(index[size_t(k)], k);
}

TEST(KxIndexSort, LargeDoubleKeysTakeTheStableAscendingOrder)
{
    // Duplicates, negatives, both zeros and infinities: the order of a stable sort of the positions by key.
    const int64_t count = 50000;
    std::vector<double> keys(static_cast<size_t>(count));
    // A fixed start value gives the same keys in each run, so a failure can be repeated.
    uint64_t state = 12345;
    for (auto& key : keys) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top four bits give 0 to 15. Four of these choose a zero or an infinity; the other
        // twelve give multiples of 0.25 from -250 to 249.75, at most 2000 different values, so
        // duplicates are plentiful among 50000 keys.
        const int pick = int(state >> 60);
        key = pick == 0 ? 0.0 : pick == 1 ? -0.0 : pick == 2 ? HUGE_VAL : pick == 3 ? -HUGE_VAL
            : double(int64_t(state >> 40) % 2000 - 1000) * 0.25;
    }
    std::vector<int64_t> expected(static_cast<size_t>(count));
    std::iota(expected.begin(), expected.end(), int64_t(0));
    // 0.0 and -0.0 compare as equal, so the expected order keeps them by position; SortDI must not
    // separate them by sign.
    std::stable_sort(expected.begin(), expected.end(),
                     [&keys](int64_t a, int64_t b) { return keys[size_t(a)] < keys[size_t(b)]; });
    std::vector<int64_t> index(static_cast<size_t>(count), -1);
    SortDI(keys.data(), index.data(), count);
    EXPECT_EQ(index, expected);
}

TEST(KxIndexSort, LargeDoubleKeysWithANaNStillGiveEveryPositionOnce)
{
    std::vector<double> keys(4000);
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = double((i * 7919) % 1000);
    // A NaN is neither less than, greater than nor equal to another key, so the comparisons no
    // longer form a consistent order. Losing or repeating a position is the danger tested here.
    keys[17] = std::nan("");
    std::vector<int64_t> index(keys.size());
    SortDI(keys.data(), index.data(), int64_t(keys.size()));
    std::vector<int64_t> seen = index;
    std::sort(seen.begin(), seen.end());
    for (size_t i = 0; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], int64_t(i));
    std::vector<double> ordered;
    // Where the NaN ends up is left open; the remaining keys must still be ascending.
    for (const int64_t i : index)
        if (i != 17)
            ordered.push_back(keys[size_t(i)]);
    EXPECT_TRUE(std::is_sorted(ordered.begin(), ordered.end()));
}
