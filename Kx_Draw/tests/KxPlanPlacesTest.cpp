// The profile pool's index of plans by cells of positions: over random inserts and erases it answers every cell
// as a list per cell does, also when erasing moves entries of other cells back along their probe and when a plan
// is taken out of every cell.

#include "api/KxPlanPlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace kxplanplacestest
{
/// Plan addresses for the entries: the index only compares them, it never reads a plan.
KxProfileSet* PlacesPlanNumber(std::size_t index)
{
    static std::vector<std::max_align_t> storage(4096);
    return reinterpret_cast<KxProfileSet*>(&storage[index]);
}

/// The orders of the cell's entries, sorted.
std::vector<std::uint64_t> PlacesOrders(const KxPlanPlaces& index, std::int64_t cell)
{
    std::vector<KxPlanPlaces::Entry> found;
    index.CollectCell(cell, found);
    std::vector<std::uint64_t> orders;
    for (const KxPlanPlaces::Entry& entry : found) {
        EXPECT_EQ(entry.cell, cell);
        orders.push_back(entry.order);
    }
    std::sort(orders.begin(), orders.end());
    return orders;
}
} // namespace kxplanplacestest

using kxplanplacestest::PlacesOrders;
using kxplanplacestest::PlacesPlanNumber;

TEST(KxPlanPlacesTest, AnswersEveryCellAsAListPerCellOverRandomInsertsAndErases)
{
    // Few cells (several plans in one, neighbouring cells, the cell of far positions) for many plans.
    for (const std::int64_t cells : {std::int64_t{3}, std::int64_t{50}, std::int64_t{2000}}) {
        SCOPED_TRACE(cells);
        std::mt19937 random(static_cast<unsigned>(cells));
        KxPlanPlaces index;
        std::map<std::int64_t, std::map<std::uint64_t, KxProfileSet*>> expected;
        std::map<KxProfileSet*, std::int64_t> cellOf;
        std::uint64_t order = 0;
        for (int step = 0; step < 20000; ++step) {
            KxProfileSet* set = PlacesPlanNumber(random() % 1500);
            const auto known = cellOf.find(set);
            if (known == cellOf.end()) {
                const std::int64_t cell = random() % 16 == 0 ? std::numeric_limits<std::int64_t>::min()
                                                              : static_cast<std::int64_t>(random() % cells) - cells / 2;
                index.Insert({cell, 0.001 * static_cast<double>(cell), order, set});
                expected[cell][order++] = set;
                cellOf[set] = cell;
            } else if (random() % 2) {
                ASSERT_TRUE(index.Erase(known->second, set)) << step;
                EXPECT_FALSE(index.Erase(known->second + 1, set)) << "not in another cell";
                std::erase_if(expected[known->second], [set](const auto& entry) { return entry.second == set; });
                cellOf.erase(known);
            } else {
                index.EraseEverywhere(set);
                std::erase_if(expected[known->second], [set](const auto& entry) { return entry.second == set; });
                cellOf.erase(known);
            }
            ASSERT_EQ(index.Count(), cellOf.size()) << step;
        }
        for (const auto& [cell, entries] : expected) {
            std::vector<std::uint64_t> orders;
            for (const auto& entry : entries) orders.push_back(entry.first);
            EXPECT_EQ(PlacesOrders(index, cell), orders) << cell;
        }
        index.Clear();
        EXPECT_EQ(index.Count(), 0u);
        EXPECT_TRUE(PlacesOrders(index, 0).empty());
    }
}

TEST(KxPlanPlacesTest, AnEmptyIndexFindsNothingAndErasesNothing)
{
    KxPlanPlaces index;
    index.Prefetch(5);
    EXPECT_TRUE(PlacesOrders(index, 5).empty());
    EXPECT_FALSE(index.Erase(5, PlacesPlanNumber(1)));
    index.EraseEverywhere(PlacesPlanNumber(1));
    index.Insert({5, 0.005, 7, PlacesPlanNumber(1)});
    EXPECT_FALSE(index.Erase(5, PlacesPlanNumber(2))) << "another plan in the same cell";
    EXPECT_EQ(PlacesOrders(index, 5), std::vector<std::uint64_t>{7});
}
