// KxListSortKeys: keys built once per cell answer every comparison exactly as comparing the cell texts does,
// and the stable sort on them gives the reference's row order for every column mode, callback and direction.

#include "KxListSortReference.h"

#include "list/KxListSortKeys.h"

#include <gtest/gtest.h>

namespace
{
const QString kListSortKeysDatePattern = QStringLiteral("dmy");

int ListSortKeysByLength(const QString& a, const QString& b)
{
    return int(a.size() - b.size()) * 1000;
}

/// Neither transitive nor antisymmetric: the order still has to follow the same answers.
int ListSortKeysCrooked(const QString& a, const QString& b)
{
    return int((a.size() + 2 * b.size()) % 3) - 1;
}

KxListSortKeys ListSortKeysOf(const std::vector<QString>& cells, int mode, KxListSortKeys::CompareFn compare)
{
    KxListSortKeys keys(mode, kListSortKeysDatePattern, compare);
    keys.Reserve(cells.size());
    for (const QString& cell : cells)
        keys.Add(cell);
    return keys;
}

struct ListSortKeysCase
{
    int mode;
    KxListSortKeys::CompareFn compare;
};

const ListSortKeysCase kListSortKeysCases[] = {
    {0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {7, nullptr},
    {1, &ListSortKeysByLength}, {2, &ListSortKeysCrooked},
};

TEST(ListSortKeys, EveryPairComparesAsTheCellTexts)
{
    const std::vector<QString> cells = kxtest::RandomSortCells(11, 400);
    for (const ListSortKeysCase& c : kListSortKeysCases) {
        const KxListSortKeys keys = ListSortKeysOf(cells, c.mode, c.compare);
        std::vector<kxtest::ReferenceSortCell> reference;
        for (const QString& cell : cells)
            reference.push_back(kxtest::ReferenceSortCellOf(cell, c.mode, kListSortKeysDatePattern));
        int differences = 0;
        for (int a = 0; a < int(cells.size()); ++a) {
            for (int b = 0; b < int(cells.size()); ++b) {
                const int expected =
                    kxtest::ReferenceCompareSortCells(reference[size_t(a)], reference[size_t(b)], c.mode, c.compare);
                const int actual = keys.Compare(a, b);
                if (actual != expected && ++differences <= 5)
                    ADD_FAILURE() << "mode " << c.mode << ": \"" << cells[size_t(a)].toStdString() << "\" vs \""
                                  << cells[size_t(b)].toStdString() << "\" gives " << actual << ", expected "
                                  << expected;
            }
        }
        EXPECT_EQ(differences, 0) << "mode " << c.mode;
    }
}

TEST(ListSortKeys, OrderEqualsTheReferenceSortForEveryModeAndDirection)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        const std::vector<QString> cells = kxtest::RandomSortCells(seed, 5000);
        for (const ListSortKeysCase& c : kListSortKeysCases) {
            const KxListSortKeys keys = ListSortKeysOf(cells, c.mode, c.compare);
            for (const int sign : {1, -1}) {
                EXPECT_EQ(keys.Order(sign),
                          kxtest::ReferenceSortOrder(cells, c.mode, sign, c.compare, kListSortKeysDatePattern))
                    << "seed " << seed << ", mode " << c.mode << ", sign " << sign;
            }
        }
    }
}

TEST(ListSortKeys, OrderOfHandPickedTexts)
{
    // Worked out from the text order: numbers first by value (1 and 1.0 are equal numbers, the shorter text
    // first), then the expanded upper-case texts; "ae" and "AE" are equal without case and keep their order,
    // "ä" expands to the same but its own character sorts after "a".
    const std::vector<QString> cells = {"Strasse", "\u00E4", "1.0", "ae", "Stra\u00DFe", "1", "abcd", "AE", "", "abc"};
    const KxListSortKeys keys = ListSortKeysOf(cells, 2, nullptr);
    std::vector<QString> sorted;
    for (const int row : keys.Order(1))
        sorted.push_back(cells[size_t(row)]);
    EXPECT_EQ(sorted, std::vector<QString>({"", "1", "1.0", "abc", "abcd", "ae", "AE", "\u00E4", "Strasse",
                                            "Stra\u00DFe"}));
}

TEST(ListSortKeys, NoRowsGiveAnEmptyOrder)
{
    EXPECT_TRUE(ListSortKeysOf({}, 2, nullptr).Order(1).empty());
    EXPECT_EQ(ListSortKeysOf({"b", "a"}, 0, nullptr).Order(-1), std::vector<int>({0, 1}));
}
} // namespace
