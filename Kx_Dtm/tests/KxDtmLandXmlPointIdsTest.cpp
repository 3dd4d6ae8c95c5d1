// KxDtmLandXmlPointIds: ids entered in any order and of any size are found at their positions, an id entered twice
// is refused wherever it sits (plain table or hash map), and an id never entered has no position.

#include "model/KxDtmLandXmlPointIds.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

struct KxDtmPointIdsCase
{
    const char* label;
    /// The ids entered in turn at the positions 0, 1, 2, ...
    std::vector<std::int64_t> ids;
    /// Per entry whether Add takes it.
    std::vector<bool> taken;
    /// Ids and the position Find gives (-1 none).
    std::vector<std::pair<std::int64_t, std::int64_t>> found;
};

class KxDtmLandXmlPointIdsTable : public ::testing::TestWithParam<KxDtmPointIdsCase>
{
};

TEST_P(KxDtmLandXmlPointIdsTable, FindsEachIdAtItsFirstPositionAndRefusesRepeats)
{
    const KxDtmPointIdsCase& c = GetParam();
    KxDtmLandXmlPointIds table;
    for (std::size_t k = 0; k < c.ids.size(); ++k)
        EXPECT_EQ(table.Add(c.ids[k], static_cast<std::int64_t>(k)), c.taken[k]) << "entry " << k;
    for (const auto& [id, position] : c.found) {
        EXPECT_EQ(table.Find(id), position) << "id " << id;
        EXPECT_EQ(table.Contains(id), position >= 0) << "id " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, KxDtmLandXmlPointIdsTable,
    ::testing::Values(
        KxDtmPointIdsCase{"Ascending", {1, 2, 3, 4}, {true, true, true, true}, {{1, 0}, {4, 3}, {0, -1}, {5, -1}}},
        KxDtmPointIdsCase{"ZeroAndRepeat", {0, 7, 0, 7}, {true, true, false, false}, {{0, 0}, {7, 1}, {1, -1}}},
        // 10^12, 5000, 1500 and 3000 lie far beyond the few ids entered before them.
        KxDtmPointIdsCase{"LargeIdsBesideSmallOnes",
                          {1000000000000, 5000, 3, 1500, 3000, 5000, 1000000000000, 2},
                          {true, true, true, true, true, false, false, true},
                          {{1000000000000, 0}, {5000, 1}, {3, 2}, {1500, 3}, {3000, 4}, {2, 7}, {4999, -1},
                           {999999999999, -1}, {-1, -1}}},
        KxDtmPointIdsCase{"Descending", {2000, 1999, 3, 2000}, {true, true, true, false},
                          {{2000, 0}, {1999, 1}, {3, 2}, {1998, -1}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(KxDtmLandXmlPointIdsTest, ManyIdsInScrambledOrderKeepTheirPositions)
{
    constexpr std::int64_t kCount = 100000;
    KxDtmLandXmlPointIds table;
    // An odd multiplier runs through all ids below the power of two once.
    for (std::int64_t k = 0; k < kCount; ++k)
        ASSERT_TRUE(table.Add((k * 40503) % 131072 + 1, k)) << k;
    for (std::int64_t k = 0; k < kCount; ++k)
        ASSERT_EQ(table.Find((k * 40503) % 131072 + 1), k) << k;
    EXPECT_FALSE(table.Add(40504, 7));
    EXPECT_EQ(table.Find(40504), 1);
}

TEST(KxDtmLandXmlPointIdsTest, IdEnteredFarAheadIsFoundOnceTheIdsBelowReachIt)
{
    KxDtmLandXmlPointIds table;
    ASSERT_TRUE(table.Add(5000, 0));
    // The ids 1 to 4500 come after it: the plain table grows past 5000, which stays where it was entered.
    for (std::int64_t id = 1; id <= 4500; ++id)
        ASSERT_TRUE(table.Add(id, id)) << id;
    EXPECT_EQ(table.Find(5000), 0);
    EXPECT_FALSE(table.Add(5000, 9));
    EXPECT_EQ(table.Find(4999), -1);
    EXPECT_TRUE(table.Add(4999, 4501));
    EXPECT_EQ(table.Find(4999), 4501);
}
