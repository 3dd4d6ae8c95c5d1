// Point store: a batch of points added through KxPointAppendBatch against the same points added one by one with
// AddPoint at the end of the store - the same points in storage order, the same name order, the same answers of
// the look-ups between the additions (the point of a name at a position, the first of a name, the point to merge
// into) - on stores with names held once and several times, names equal but for case, new names twice, points
// that merge into a namesake and points kept apart from it.

#include "points/KxPointAppendBatch.h"
#include "points/KxPointArray.h"
#include "utilities/KxStrings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kxpointappendbatchtest
{
std::u16string Text(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

tagPTITEM Item(const std::u16string& name, double x, double y, double z, std::uint32_t validity)
{
    tagPTITEM item;
    std::fill(item.name, item.name + KxPointArray::kNameLength, u' ');
    const std::size_t n = std::min<std::size_t>(name.size(), KxPointArray::kNameLength);
    std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n),
              item.name + KxPointArray::kNameLength - static_cast<std::ptrdiff_t>(n));
    item.x = x;
    item.y = y;
    item.z = z;
    item.validity = validity;
    item.userSlots[0] = 3;
    return item;
}

/// A store of `size` points: "S<k>" at (k, 2k), every fifth name twice (the second 10 m away), one "a1" and "B7".
void Fill(KxPointArray& store, int size)
{
    for (int k = 0; k < size; ++k) {
        const std::u16string name = u"S" + Text(std::to_string(k));
        tagPTITEM item = Item(name, k, 2.0 * k, 100.0, 7);
        store.AddPoint(&item, -1, nullptr, 1);
        if (k % 5 == 0) {
            item.x += 10;
            store.AddPoint(&item, -1, nullptr, 1);
        }
    }
    tagPTITEM a1 = Item(u"a1", 5, 5, 0, 3), b7 = Item(u"B7", 6, 6, 1, 7);
    store.AddPoint(&a1, -1, nullptr, 1);
    store.AddPoint(&b7, -1, nullptr, 1);
}

struct Addition
{
    tagPTITEM item;
    int noMerge;
};

struct BatchCase
{
    const char* title;
    int size;
    std::vector<Addition> additions;
};

std::vector<BatchCase> Cases()
{
    std::vector<BatchCase> cases = {
        {"new names, a held name in place and apart, a new name twice",
         400,
         {{Item(u"N1", 1, 2, 3, 7), 0},
          {Item(u"S3", 3, 6, 100, 7), 0},
          {Item(u"S4", 50, 50, 100, 7), 0},
          {Item(u"N1", 1, 2, 3, 7), 0},
          {Item(u"N1", 9, 9, 3, 7), 0},
          {Item(u"S4", 50, 50, 100, 7), 0},
          {Item(u"M0", 4, 4, 4, 3), 0}}},
        {"names equal but for case, a name held twice, without merging",
         300,
         {{Item(u"A1", 5, 5, 0, 7), 0},
          {Item(u"s10", 20, 20, 100, 7), 0},
          {Item(u"S10", 10, 20, 100, 7), 0},
          {Item(u"b7", 6, 6, 1, 7), 1},
          {Item(u"ZZ", 0, 0, 0, 4), 0},
          {Item(u"zz", 0, 0, 0, 4), 0}}},
        {"ascending names behind the store's, the last one again, then one before it and the names go on",
         300,
         {{Item(u"T0001", 1, 1, 1, 7), 0},
          {Item(u"T0002", 2, 2, 2, 7), 0},
          {Item(u"T0003", 3, 3, 3, 7), 0},
          {Item(u"T0003", 3, 3, 3, 7), 0},
          {Item(u"t0003", 3, 3, 3, 3), 0},
          {Item(u"T0002", 2, 2, 2, 7), 0},
          {Item(u"T0001", 9, 9, 1, 7), 0},
          {Item(u"T0004", 4, 4, 4, 7), 0},
          {Item(u"S7", 7, 14, 100, 7), 0},
          {Item(u"T0002", 2, 2, 2, 7), 0}}},
        {"into an empty store",
         0,
         {{Item(u"Q", 1, 1, 1, 7), 0}, {Item(u"Q", 1, 1, 1, 7), 0}, {Item(u"P", 2, 2, 2, 7), 0}}},
    };
    // Many new and held names in random order.
    BatchCase many{"many names at random", 2000, {}};
    std::mt19937 random(5);
    for (int k = 0; k < 3000; ++k) {
        const int n = std::uniform_int_distribution<int>(0, 3999)(random);
        const bool apart = std::uniform_int_distribution<int>(0, 1)(random) == 1;
        const std::string text = "S" + std::to_string(n);
        many.additions.push_back({Item(Text(text), n + (apart ? 0.5 : 0.0), 2.0 * n, 100.0, 7), 0});
    }
    cases.push_back(many);
    return cases;
}

/// The store: every point in storage order with its name, then the name order.
std::vector<std::u16string> State(KxPointArray& store)
{
    std::vector<std::u16string> state;
    for (std::int64_t i = 0; i < store.GetCount(); ++i) {
        tagPTITEM p;
        store.GetPoint(i, &p);
        state.push_back(std::u16string(p.name, KxPointArray::kNameLength) + u" " + Text(std::to_string(p.x)) + u" " +
                        Text(std::to_string(p.z)) + u" " + Text(std::to_string(p.validity)) + u" " +
                        Text(std::to_string(p.userSlots[0])));
    }
    for (std::int64_t k = 0; k < store.GetCount(); ++k)
        state.push_back(Text(std::to_string(store.GetRealIndex(static_cast<std::uint64_t>(k), 0))));
    return state;
}
} // namespace kxpointappendbatchtest

TEST(KxPointAppendBatch, LeavesTheStoreAsAddingThePointsOneByOne)
{
    using namespace kxpointappendbatchtest;
    for (const BatchCase& c : Cases()) {
        KxPointArray single(1000, 0), batched(1000, 0);
        Fill(single, c.size);
        Fill(batched, c.size);
        KxPointAppendBatch batch(batched, 1000);
        ASSERT_TRUE(batch.IsOpen()) << c.title;
        for (const Addition& a : c.additions) {
            tagPTITEM one = a.item, other = a.item;
            EXPECT_TRUE(batch.Accepts(a.item.name)) << c.title;
            // The look-ups before the addition answer as the store's own.
            int identicalSingle = -1, identicalBatch = -1;
            EXPECT_EQ(batch.GetMergePoint(&other, &identicalBatch), single.GetMergePoint(&one, &identicalSingle))
                << c.title;
            EXPECT_EQ(identicalBatch, identicalSingle) << c.title;
            EXPECT_EQ(other.validity, one.validity) << c.title;
            EXPECT_EQ(batch.GetIndex(a.item.name, a.item.x, a.item.y, a.item.z, a.item.validity),
                      single.GetIndex(a.item.name, a.item.x, a.item.y, a.item.z, a.item.validity))
                << c.title;
            std::int64_t range[2];
            EXPECT_EQ(batch.FirstOfName(a.item.name), single.GetIndex(a.item.name, range)) << c.title;
            EXPECT_EQ(batch.AddPoint(&a.item, a.noMerge),
                      single.AddPoint(&a.item, single.GetCount(), nullptr, a.noMerge))
                << c.title;
        }
        batch.Flush();
        EXPECT_EQ(State(batched), State(single)) << c.title;
        EXPECT_EQ(batched.GetMultipleNames(nullptr), single.GetMultipleNames(nullptr)) << c.title;
    }
}

TEST(KxPointAppendBatch, StaysClosedForASmallBatchWithoutIndexAndRefusesNumbers)
{
    using namespace kxpointappendbatchtest;
    KxPointArray store(1000, 0);
    Fill(store, 50);
    EXPECT_FALSE(KxPointAppendBatch(store, 10).IsOpen());
    EXPECT_FALSE(KxPointAppendBatch(store, 0).IsOpen());
    KxPointAppendBatch batch(store, 1000);
    ASSERT_TRUE(batch.IsOpen());
    const struct
    {
        const char16_t* name;
        bool accepted;
    } names[] = {{u"            1234", false},
                 {u"             1.5", false},
                 {u"            S1.5", true},
                 {u"              P1", true}};
    for (const auto& n : names)
        EXPECT_EQ(batch.Accepts(n.name), n.accepted) << std::string(n.name, n.name + 16);
}

TEST(KxPointAppendBatch, TheFoldOfTheNameHashesIsToUpperForEveryCharacter)
{
    // The hashes over names rely on it: names equal but for case must hash alike.
    int differing = 0;
    for (unsigned c = 0; c <= 0xFFFF; ++c)
        differing +=
            KxPointArray::FoldedCharacter(static_cast<char16_t>(c)) != ToUpper(static_cast<char16_t>(c)) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}
