// The sort of point names by packed character weights: the same order as a stable sort by the name comparison, for
// every name rule, with ties by case and by "_" against a blank, names that do and do not fill the packed key of one
// word, and the characters the weights cannot order left to the comparison sort.

#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "points/KxNameKeySort.h"
#include "points/KxPointArray.h"
#include "utilities/KxStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace
{
using Name = std::u16string; // 16 characters, right-justified as the store keeps them

Name RightJustified(const std::u16string& text)
{
    return Name(static_cast<std::size_t>(KxNameKeySort::kLength) - text.size(), u' ') + text;
}

/// count names of 1 to maxLength characters drawn from the alphabet, right-justified.
std::vector<Name> RandomNames(const std::u16string& alphabet, int maxLength, int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> length(1, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::vector<Name> names;
    for (int k = 0; k < count; ++k) {
        std::u16string text;
        for (int n = length(random); n > 0; --n)
            text += alphabet[pick(random)];
        names.push_back(RightJustified(text));
    }
    return names;
}

/// The oracle: a stable sort of the positions by the name comparison itself.
std::vector<std::int64_t> ComparisonOrder(const std::vector<Name>& names, int caseSensitive, int skip)
{
    std::vector<std::int64_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::int64_t a, std::int64_t b) {
        return StrCompare(names[a].data(), 16, names[b].data(), 16, caseSensitive, 0, skip) < 0;
    });
    return order;
}

std::vector<std::int64_t> KeyOrder(const std::vector<Name>& names, int caseSensitive, int skip)
{
    KxNameKeySort sort(skip != 0, names.size());
    for (const Name& name : names)
        EXPECT_TRUE(sort.Add(name.data()));
    return sort.Sort([&](std::int64_t a, std::int64_t b) {
        return StrCompare(names[a].data(), 16, names[b].data(), 16, caseSensitive, 0, skip) < 0;
    });
}

struct AlphabetCase
{
    const char* what;
    std::u16string alphabet;
    int maxLength;
};
} // namespace

TEST(KxNameKeySortTest, OrdersAsTheStableComparisonSortUnderEveryRule)
{
    // Short names of a small alphabet tie often (case, "_" against a blank, the same text); full names of a large
    // alphabet need more than one word of key.
    const AlphabetCase cases[] = {
        {"ties", u" _aAbB1\u00F7\u00D7\u00E9\u00C9", 4},
        {"mask names", u"P_0123456789", 10},
        {"two-word keys", u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-+#", 16},
    };
    for (const AlphabetCase& c : cases)
        for (int caseSensitive : {0, 1})
            for (int skip : {0, 1}) {
                const std::vector<Name> names = RandomNames(c.alphabet, c.maxLength, 3000, 7u + caseSensitive + 2u * skip);
                EXPECT_EQ(KeyOrder(names, caseSensitive, skip), ComparisonOrder(names, caseSensitive, skip))
                    << c.what << ", case sensitive " << caseSensitive << ", leading blanks skipped " << skip;
            }
}

TEST(KxNameKeySortTest, AShorterRestSortsFirstOnlyWhenLeadingBlanksAreSkipped)
{
    const std::vector<Name> names = {RightJustified(u"AB_"), RightJustified(u"AB"), RightJustified(u"B"),
                                     RightJustified(u"AB C")};
    // Skipped: "AB" < "AB_" < "AB C" < "B" (the rest of "AB" ends first; "_" reads as the blank of "AB C", whose
    // rest is longer). Kept: the right-justified blanks come first, so the shortest name sorts first.
    EXPECT_EQ(KeyOrder(names, 0, 1), (std::vector<std::int64_t>{1, 0, 3, 2}));
    EXPECT_EQ(KeyOrder(names, 0, 0), (std::vector<std::int64_t>{2, 1, 0, 3}));
}

TEST(KxNameKeySortTest, CharactersWithoutAWeightOfTheirOwnAreRefused)
{
    struct RefusedCase
    {
        char16_t c;
        bool weighed;
    };
    const RefusedCase cases[] = {
        {u'A', true},      {u'_', true},       {u'\u00FF', true},  {u'\u00C4', false}, {u'\u00E4', false},
        {u'\u00D6', false}, {u'\u00F6', false}, {u'\u00DC', false}, {u'\u00FC', false}, {u'\u00DF', false},
        {u'\u0100', false}, {u'\u20AC', false}, {u'\x1F', false},   {u'\0', false},
    };
    for (const RefusedCase& c : cases) {
        KxNameKeySort sort(false, 1);
        const Name name = RightJustified(std::u16string(1, c.c));
        EXPECT_EQ(sort.Add(name.data()), c.weighed) << int(c.c);
        EXPECT_EQ(KxNameKeySort::Weight(c.c) != 0, c.weighed) << int(c.c);
    }
    EXPECT_EQ(KxNameKeySort::Weight(u'_'), KxNameKeySort::Weight(u' '));
    EXPECT_EQ(KxNameKeySort::Weight(u'a'), KxNameKeySort::Weight(u'A'));
}

namespace
{
class KxNameKeySortStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { app.SetMainWnd(&mainWindow); }
    KxCoreApp app;
    kxw::Wnd mainWindow;
};

std::vector<Name> StoredNames(KxPointArray& store)
{
    std::vector<Name> stored;
    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
        char16_t name[17] = {};
        store.GetName(k, name);
        stored.emplace_back(name, 16);
    }
    return stored;
}

/// The oracle of a store's name order: a stable sort of the storage positions by the store's name comparison.
std::vector<std::int64_t> StoreComparisonOrder(const std::vector<Name>& stored)
{
    std::vector<std::int64_t> expected(stored.size());
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(), [&](std::int64_t a, std::int64_t b) {
        return KxPointArray::CompareName(stored[a].data(), stored[b].data(), 16) < 0;
    });
    return expected;
}

/// Loads the names as a reader does (one point each, x its position) and sorts the store by name.
void LoadAndSortNames(KxPointArray& store, const std::vector<Name>& names)
{
    store.InitFastLoad();
    for (std::size_t k = 0; k < names.size(); ++k)
        store.AddPoint(names[k].c_str(), double(k), 0.0, 0.0, 3, nullptr, nullptr);
    store.SortNames();
}

/// The storage positions in the store's name order.
std::vector<std::int64_t> StoreNameOrder(KxPointArray& store)
{
    std::vector<std::int64_t> order;
    for (std::int64_t k = 0; k < store.GetCount(); ++k)
        order.push_back(store.GetRealIndex(static_cast<std::uint64_t>(k), 0));
    return order;
}
} // namespace

TEST_F(KxNameKeySortStoreTest, TheStoreSortsRenamedPointsAsItsComparisonUnderEveryNameSetting)
{
    // Texts with ties, plain numbers (which a numbers-first rule sorts by value, so that the comparison sort
    // orders them) and an umlaut (which the weights leave to it).
    std::vector<Name> names = RandomNames(u"PP_ab12", 6, 2000, 11);
    names[100] = RightJustified(u"12");
    names[200] = RightJustified(u"M\u00FCller");
    for (int noCase : {0, 1})
        for (int compLeft : {0, 1})
            for (int compAlpha : {0, 1})
                for (bool withNumbers : {false, true}) {
                    app.SetSetting(noCase, KxCoreApp::kNoCase);
                    app.SetSetting(compLeft, KxCoreApp::kCompLeft);
                    app.SetSetting(compAlpha, KxCoreApp::kCompAlpha);
                    KxPointArray store(1000, 0);
                    store.InitFastLoad();
                    for (std::size_t k = 0; k < names.size(); ++k) {
                        const bool other = (k == 100 || k == 200) && !withNumbers;
                        const Name name = other ? RightJustified(u"PP_a") : names[k];
                        store.AddPoint(name.c_str(), double(k), 0.0, 0.0, 3, nullptr, nullptr);
                    }
                    store.SortNames();
                    std::vector<Name> stored;
                    for (std::int64_t k = 0; k < store.GetCount(); ++k) {
                        char16_t name[17] = {};
                        store.GetName(k, name);
                        stored.emplace_back(name, 16);
                    }
                    std::vector<std::int64_t> expected(stored.size());
                    std::iota(expected.begin(), expected.end(), 0);
                    std::stable_sort(expected.begin(), expected.end(), [&](std::int64_t a, std::int64_t b) {
                        return KxPointArray::CompareName(stored[a].data(), stored[b].data(), 16) < 0;
                    });
                    std::vector<std::int64_t> order;
                    for (std::int64_t k = 0; k < store.GetCount(); ++k)
                        order.push_back(store.GetRealIndex(static_cast<std::uint64_t>(k), 0));
                    EXPECT_EQ(order, expected) << noCase << compLeft << compAlpha << withNumbers;
                    const std::int64_t last = store.GetIndex(stored[1].c_str());
                    ASSERT_GE(last, 0);
                    EXPECT_EQ(KxPointArray::CompareName(stored[last].data(), stored[1].data(), 16), 0);
                }
}

TEST_F(KxNameKeySortStoreTest, NumbersBesideTextsSortAsTheStoreComparisonUnderEveryNameSetting)
{
    // Numbered points of two surveys (every number twice) beside new points of texts, mixed in storage order; near
    // numbers of different texts ("7" and "07") and a character without a weight leave parts to the comparison.
    struct MixedCase
    {
        const char* what;
        std::u16string extraNumber;
        std::u16string extraText;
    };
    const MixedCase cases[] = {
        {"repeated numbers and texts", u"", u""},
        {"one value of two texts", u"07", u""},
        {"a text the weights cannot order", u"", u"M\u00FCller"},
        {"a fraction among the numbers", u"3.5", u"dm 3.5"},
    };
    for (const MixedCase& c : cases) {
        std::vector<Name> names = RandomNames(u"DM _xy12", 7, 1500, 5);
        std::mt19937 random(9);
        std::uniform_int_distribution<int> number(1, 400);
        for (std::size_t k = 0; k < names.size(); k += 2) {
            const std::string digits = std::to_string(number(random));
            names[k] = RightJustified(std::u16string(digits.begin(), digits.end()));
        }
        if (!c.extraNumber.empty())
            names[300] = RightJustified(c.extraNumber), names[301] = RightJustified(u"7");
        if (!c.extraText.empty())
            names[302] = RightJustified(c.extraText);
        for (int noCase : {0, 1})
            for (int compLeft : {0, 1})
                for (int compAlpha : {0, 1}) {
                    app.SetSetting(noCase, KxCoreApp::kNoCase);
                    app.SetSetting(compLeft, KxCoreApp::kCompLeft);
                    app.SetSetting(compAlpha, KxCoreApp::kCompAlpha);
                    KxPointArray store(1000, 0);
                    store.InitFastLoad();
                    for (std::size_t k = 0; k < names.size(); ++k)
                        store.AddPoint(names[k].c_str(), double(k), 0.0, 0.0, 3, nullptr, nullptr);
                    store.SortNames();
                    const std::vector<Name> stored = StoredNames(store);
                    ASSERT_EQ(stored.size(), names.size()) << c.what;
                    EXPECT_EQ(StoreNameOrder(store), StoreComparisonOrder(stored))
                        << c.what << noCase << compLeft << compAlpha;
                }
    }
}

// A store of texts alone sorts by the weights from a thousand names on and by the comparison below (where the weight
// sort's tables cost more): the order is the comparison's on either side, with ties by case and "_" against a blank.
TEST_F(KxNameKeySortStoreTest, TextNamesSortAsTheStoreComparisonBelowAndAboveTheWeightSortsThreshold)
{
    for (const int count : {40, 1023, 1024, 1100}) {
        const std::vector<Name> names = RandomNames(u"Pp_ ab", 5, count, 3u + static_cast<unsigned>(count));
        for (int setting = 0; setting < 8; ++setting) {
            // Every combination of the three name settings, one bit each.
            app.SetSetting(setting & 1, KxCoreApp::kNoCase);
            app.SetSetting((setting >> 1) & 1, KxCoreApp::kCompLeft);
            app.SetSetting((setting >> 2) & 1, KxCoreApp::kCompAlpha);
            KxPointArray store(1000, 0);
            LoadAndSortNames(store, names);
            const std::vector<Name> stored = StoredNames(store);
            ASSERT_GT(stored.size(), 1u);
            EXPECT_EQ(StoreNameOrder(store), StoreComparisonOrder(stored)) << count << " names, settings " << setting;
        }
    }
}
