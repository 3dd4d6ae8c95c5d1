// KxListSortKeys: keys built once per cell answer every comparison exactly as comparing the cell texts does,
// and the stable sort on them gives the reference's row order for every column mode, callback and direction.

#include "KxListSortReference.h"

#include "list/KxListSortKeys.h"

#include <gtest/gtest.h>

#include <random>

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

KxListSortKeys ListSortKeysLastingOf(const std::vector<QString>& cells, int mode)
{
    KxListSortKeys keys(mode, kListSortKeysDatePattern, nullptr);
    for (const QString& cell : cells)
        keys.AddLasting(cell);
    return keys;
}

/// Texts whose primary keys agree beyond the first eight characters or end near them: expansions that
/// straddle the eighth character, characters beyond U+00FE (which the heads do not hold) before, at and after
/// it, a NUL inside, case and "_" against a blank late in the text.
std::vector<QString> ListSortKeysLongTexts(unsigned seed, int count)
{
    static const char16_t* const prefixes[] = {u"Punkt", u"PUNKT_", u"punkt ", u"Punkt_Nr", u"Punktnumm",
                                               u"Grenzstein", u"Grenzstäin", u"Łódź",
                                               u"Straße", u"Strasse", u"abcdefg", u"ABCDEFGH"};
    static const char16_t* const pieces[] = {u"a",      u"A",      u"ä", u"ae",     u"Ä", u"ß",
                                             u"ss",     u"sz",     u"_",      u" ",      u"ÿ", u"Ā",
                                             u"Ω", u"�", u"1",      u"9",      u"é", u"É",
                                             u"x",      u"X",      u"÷", u"×", u"þ", u"Þ"};
    std::mt19937 random(seed);
    const auto pick = [&random](size_t size) { return size_t(random() % size); };
    std::vector<QString> cells;
    while (int(cells.size()) < count) {
        QString cell = QString::fromUtf16(prefixes[pick(std::size(prefixes))]);
        for (size_t n = pick(5); n > 0; --n)
            cell += QString::fromUtf16(pieces[pick(std::size(pieces))]);
        if (pick(20) == 0)
            cell.insert(int(pick(size_t(cell.size()))), QChar(u'\0'));
        cells.push_back(cell.left(StrLen(cell)));
        if (pick(8) == 0)
            cells.push_back(cells.back()); // equal texts keep their order
    }
    cells.resize(size_t(count));
    return cells;
}

TEST(ListSortKeys, LongTextsCompareAsTheCellTextsCopiedOrLasting)
{
    const std::vector<QString> cells = ListSortKeysLongTexts(5, 300);
    for (const int mode : {1, 2}) {
        const KxListSortKeys copied = ListSortKeysOf(cells, mode, nullptr);
        const KxListSortKeys lasting = ListSortKeysLastingOf(cells, mode);
        int differences = 0;
        for (int a = 0; a < int(cells.size()); ++a) {
            for (int b = 0; b < int(cells.size()); ++b) {
                const int expected = StrCompare(cells[size_t(a)], cells[size_t(b)], mode == 1 ? 1 : 0, 1, 0);
                if ((copied.Compare(a, b) != expected || lasting.Compare(a, b) != expected) && ++differences <= 5)
                    ADD_FAILURE() << "mode " << mode << ": \"" << cells[size_t(a)].toStdString() << "\" vs \""
                                  << cells[size_t(b)].toStdString() << "\" gives " << copied.Compare(a, b) << " / "
                                  << lasting.Compare(a, b) << ", expected " << expected;
            }
        }
        EXPECT_EQ(differences, 0) << "mode " << mode;
    }
}

TEST(ListSortKeys, LastingCellsSortAsCopiedOnesInEveryMode)
{
    std::vector<QString> cells = kxtest::RandomSortCells(7, 3000);
    const std::vector<QString> longTexts = ListSortKeysLongTexts(8, 3000);
    cells.insert(cells.end(), longTexts.begin(), longTexts.end());
    for (const int mode : {0, 1, 2, 3, 4}) {
        const KxListSortKeys lasting = ListSortKeysLastingOf(cells, mode);
        for (const int sign : {1, -1}) {
            EXPECT_EQ(lasting.Order(sign), kxtest::ReferenceSortOrder(cells, mode, sign, nullptr, kListSortKeysDatePattern))
                << "mode " << mode << ", sign " << sign;
        }
    }
}

/// Number cells: values apart by far more than the tolerance, with many equal ones (also 0 against -0 and
/// spellings of one value), negative and huge ones and empty cells.
std::vector<QString> ListSortKeysNumberCells(unsigned seed, int count)
{
    static const char16_t* const special[] = {u"0", u"-0", u"0.000", u"-12.5", u"12,5", u"12.50", u"1e3",
                                              u"0.001", u"-0.001", u"123456789012345", u"17-", u""};
    std::mt19937 random(seed);
    std::vector<QString> cells;
    while (int(cells.size()) < count) {
        switch (random() % 4) {
        case 0: cells.push_back(QString::fromUtf16(special[random() % std::size(special)])); break;
        case 1: cells.push_back(QString::number(int(random() % 40) - 20)); break;
        case 2: cells.push_back(QString::number(double(random() % 2000000) / 1000.0 - 1000.0, 'f', 3)); break;
        default: cells.push_back(QString(int(300 + random() % 3), random() % 2 ? u'9' : u'1')); break;
        }
    }
    return cells;
}

TEST(ListSortKeys, NumberColumnsWithValuesApartSortAsTheReference)
{
    for (const unsigned seed : {1u, 2u}) {
        const std::vector<QString> cells = ListSortKeysNumberCells(seed, 20000);
        for (const bool lasting : {false, true}) {
            const KxListSortKeys keys = lasting ? ListSortKeysLastingOf(cells, 3) : ListSortKeysOf(cells, 3, nullptr);
            for (const int sign : {1, -1})
                EXPECT_EQ(keys.Order(sign), kxtest::ReferenceSortOrder(cells, 3, sign))
                    << "seed " << seed << ", sign " << sign;
        }
    }
}

TEST(ListSortKeys, NumberColumnsWithValuesWithinTheToleranceSortAsTheReference)
{
    // Mostly values far apart, but a few within 1e-20 of each other (a chain that is not transitive) or of 0:
    // the order is still that of the stable sort on the rows in their present order.
    const std::vector<QString> close = {"0.000000000000000000006", "0.000000000000000000012", "0",
                                        "0.000000000000000000018", "-0.000000000000000000005", ""};
    for (const unsigned seed : {3u, 4u}) {
        std::vector<QString> cells = ListSortKeysNumberCells(seed, 5000);
        std::mt19937 random(seed);
        for (int i = 0; i < 40; ++i)
            cells.insert(cells.begin() + std::ptrdiff_t(random() % cells.size()), close[random() % close.size()]);
        for (const int mode : {3, 4}) {
            const KxListSortKeys keys = ListSortKeysOf(cells, mode, nullptr);
            for (const int sign : {1, -1}) {
                const std::vector<int> expected =
                    kxtest::ReferenceSortOrder(cells, mode, sign, nullptr, kListSortKeysDatePattern);
                EXPECT_EQ(keys.Order(sign), expected) << "seed " << seed << ", mode " << mode << ", sign " << sign;
                EXPECT_EQ(ListSortKeysOf(cells, mode, nullptr).Order(sign), expected) << "used up";
            }
        }
    }
}

TEST(ListSortKeys, DateColumnsWithManyEqualDaysSortAsTheReference)
{
    std::mt19937 random(9);
    std::vector<QString> cells;
    for (int i = 0; i < 8000; ++i)
        cells.push_back(i % 50 == 0 ? QString()
                                    : QStringLiteral("%1.%2.%3")
                                          .arg(1 + random() % 28, 2, 10, QChar(u'0'))
                                          .arg(1 + random() % 12, 2, 10, QChar(u'0'))
                                          .arg(1990 + random() % 3));
    const KxListSortKeys keys = ListSortKeysOf(cells, 4, nullptr);
    for (const int sign : {1, -1})
        EXPECT_EQ(keys.Order(sign), kxtest::ReferenceSortOrder(cells, 4, sign, nullptr, kListSortKeysDatePattern))
            << "sign " << sign;
}

TEST(ListSortKeys, TextColumnsWithExpansionsAndNoNumbersSortAsTheReference)
{
    // Without numbers only the expansions keep StrCompare from being a strict weak order: "A" and "\u00C4"
    // compare equal without case, yet "A" < "AE" < "\u00C4".
    std::vector<QString> cells = ListSortKeysLongTexts(6, 5000);
    for (const char* cell : {"A", "\u00C4", "AE", "a", "\u00E4", "ae", "Ae", "\u00C4x", "AEx", "Ax"})
        cells.insert(cells.begin() + std::ptrdiff_t(cells.size() / 3), 3, QString(cell));
    for (const int mode : {1, 2}) {
        for (const int sign : {1, -1})
            EXPECT_EQ(ListSortKeysOf(cells, mode, nullptr).Order(sign), kxtest::ReferenceSortOrder(cells, mode, sign))
                << "mode " << mode << ", sign " << sign;
    }
}

/// Cells without umlauts, ß and "_": texts with case, long common prefixes, characters beyond U+00FE before,
/// at and after the eighth, Latin-1 letters that ToUpper maps, a NUL inside, numbers in several spellings
/// (apart by far more than 1e-7, some equal), equal texts and empty cells.
std::vector<QString> ListSortKeysSimpleCells(unsigned seed, int count)
{
    static const char16_t* const prefixes[] = {u"",         u"P",       u"p",     u"Punkt",   u"PUNKT",
                                               u"punkt n",  u"Grenzst", u"ABCDEFG", u"abcdefgh", u"\u0141od",
                                               u"\u00E9t\u00E9", u"\u00C9T\u00C9"};
    static const char16_t* const pieces[] = {u"a",      u"A",      u"b",      u"B",      u" ",      u"-",
                                             u"1",      u"9",      u"0",      u".",      u"\u00FF", u"\u0100",
                                             u"\u03A9", u"\uFFFD", u"\u00E9", u"\u00C9", u"\u00F7", u"\u00D7",
                                             u"\u00FE", u"\u00DE", u"x",      u"X",      u"e",      u"E"};
    static const char16_t* const numberForms[] = {u"%1", u"%1.0", u"0%1", u" %1", u"%1,5", u"%1.5", u"-%1", u"%1-",
                                                  u"%1.125"};
    std::mt19937 random(seed);
    const auto pick = [&random](size_t size) { return size_t(random() % size); };
    std::vector<QString> cells;
    while (int(cells.size()) < count) {
        QString cell;
        switch (pick(5)) {
        case 0: break;
        case 1: cell = QString::fromUtf16(numberForms[pick(std::size(numberForms))]).arg(pick(50)); break;
        default:
            cell = QString::fromUtf16(prefixes[pick(std::size(prefixes))]);
            for (size_t n = pick(7); n > 0; --n)
                cell += QString::fromUtf16(pieces[pick(std::size(pieces))]);
            if (!cell.isEmpty() && pick(30) == 0)
                cell.insert(int(pick(size_t(cell.size()))), QChar(u'\0'));
            break;
        }
        cells.push_back(cell.left(StrLen(cell)));
        if (pick(6) == 0)
            cells.push_back(cells.back());
    }
    cells.resize(size_t(count));
    return cells;
}

TEST(ListSortKeys, TextColumnsWithoutExpansionsSortAsTheReference)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        const std::vector<QString> cells = ListSortKeysSimpleCells(seed, 6000);
        for (const int mode : {1, 2}) {
            for (const int sign : {1, -1}) {
                const std::vector<int> expected = kxtest::ReferenceSortOrder(cells, mode, sign);
                EXPECT_EQ(ListSortKeysOf(cells, mode, nullptr).Order(sign), expected)
                    << "seed " << seed << ", mode " << mode << ", sign " << sign;
                EXPECT_EQ(ListSortKeysLastingOf(cells, mode).Order(sign), expected) << "lasting";
            }
        }
    }
}

TEST(ListSortKeys, TextColumnsWithoutExpansionsWithNumbersWithinTheToleranceSortAsTheReference)
{
    // Numbers within 1e-7 of each other make chains that are not transitive: the stable sort decides.
    const std::vector<QString> close = {"1.00000006", "1.00000012", "0.99999994", "1.0000001", "01.0000003", "1"};
    for (const unsigned seed : {4u, 5u}) {
        std::vector<QString> cells = ListSortKeysSimpleCells(seed, 4000);
        std::mt19937 random(seed);
        for (int i = 0; i < 60; ++i)
            cells.insert(cells.begin() + std::ptrdiff_t(random() % cells.size()), close[random() % close.size()]);
        for (const int mode : {1, 2}) {
            const KxListSortKeys keys = ListSortKeysOf(cells, mode, nullptr);
            for (const int sign : {1, -1}) {
                const std::vector<int> expected = kxtest::ReferenceSortOrder(cells, mode, sign);
                EXPECT_EQ(keys.Order(sign), expected) << "seed " << seed << ", mode " << mode << ", sign " << sign;
                EXPECT_EQ(ListSortKeysOf(cells, mode, nullptr).Order(sign), expected) << "used up";
            }
        }
    }
}

TEST(ListSortKeys, NoRowsGiveAnEmptyOrder)
{
    EXPECT_TRUE(ListSortKeysOf({}, 2, nullptr).Order(1).empty());
    EXPECT_EQ(ListSortKeysOf({"b", "a"}, 0, nullptr).Order(-1), std::vector<int>({0, 1}));
}
} // namespace
