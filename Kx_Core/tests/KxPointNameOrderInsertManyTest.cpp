// The name order's insertion of many entries in one pass against the same entries inserted one by one: the same
// real indices and readings at every position, whether the order was flat or had pending pieces and shifts, with
// entries at the front, behind the end, several at one position and with readings not valid.

#include "points/KxPointNameOrder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace kxpointnameorderinsertmanytest
{
struct Entry
{
    std::int64_t position; ///< in the order before the insertions
    std::int64_t realIndex;
    double reading;
};

struct InsertCase
{
    const char* title;
    std::int64_t size;
    bool pending;  ///< edits (an insertion in the middle, a renumbering, an erasure) before the insertions
    bool readings; ///< readings valid
    std::vector<Entry> entries;
};

/// An order of `size` entries (real index k + 10 at position k, reading k / 2), with or without pending edits.
KxPointNameOrder MakeOrder(std::int64_t size, bool pending, bool readings)
{
    KxPointNameOrder order;
    std::vector<std::int64_t> indices;
    std::vector<double> values;
    for (std::int64_t k = 0; k < size; ++k) {
        indices.push_back(k + 10);
        values.push_back(static_cast<double>(k) / 2);
    }
    if (!readings) values.clear();
    order.Assign(indices, values);
    if (pending && size > 2) {
        order.PointInserted(12);
        order.Insert(size / 2, 12, -1.0);
        order.Erase(1);
    }
    return order;
}

std::vector<std::pair<std::int64_t, double>> Contents(const KxPointNameOrder& order)
{
    std::vector<std::pair<std::int64_t, double>> contents;
    for (std::int64_t k = 0; k < order.Size(); ++k)
        contents.emplace_back(order.RealIndex(k), order.ReadingsValid() ? order.Reading(k) : 0.0);
    return contents;
}

std::vector<InsertCase> Cases()
{
    std::vector<InsertCase> cases = {
        {"into an empty order", 0, false, true, {{0, 5, 1.0}, {0, 6, 2.0}}},
        {"at the front, between and behind the end", 6, false, true, {{0, 100, 9.0}, {3, 101, 8.0}, {6, 102, 7.0}}},
        {"several at one position keep their order", 6, false, true, {{2, 100, 1.0}, {2, 101, 2.0}, {2, 102, 3.0}}},
        {"over pending pieces and shifts",
         40,
         true,
         true,
         {{0, 200, 1.0}, {19, 201, 2.0}, {19, 202, 3.0}, {38, 203, 4.0}}},
        {"without valid readings", 8, false, false, {{1, 300, 1.0}, {8, 301, 2.0}}},
        {"none", 5, true, true, {}},
    };
    // A large order with many entries spread at random, so that folds of the single insertions come between.
    InsertCase large{"many entries into a large order", 5000, true, true, {}};
    std::mt19937 random(17);
    std::vector<std::int64_t> positions;
    for (int k = 0; k < 3000; ++k)
        positions.push_back(std::uniform_int_distribution<std::int64_t>(0, 4999)(random));
    std::sort(positions.begin(), positions.end());
    for (std::size_t k = 0; k < positions.size(); ++k)
        large.entries.push_back({positions[k], 10000 + static_cast<std::int64_t>(k), static_cast<double>(k)});
    cases.push_back(large);
    return cases;
}
} // namespace kxpointnameorderinsertmanytest

TEST(KxPointNameOrderInsertMany, LeavesTheOrderAsInsertingTheEntriesOneByOne)
{
    using namespace kxpointnameorderinsertmanytest;
    for (const InsertCase& c : Cases()) {
        KxPointNameOrder single = MakeOrder(c.size, c.pending, c.readings);
        KxPointNameOrder batch = MakeOrder(c.size, c.pending, c.readings);
        std::vector<std::int64_t> positions, indices;
        std::vector<double> readings;
        for (std::size_t k = 0; k < c.entries.size(); ++k) {
            // Entry k goes before what stood at its position, behind the k entries inserted before it.
            single.Insert(c.entries[k].position + static_cast<std::int64_t>(k), c.entries[k].realIndex,
                          c.entries[k].reading);
            positions.push_back(c.entries[k].position);
            indices.push_back(c.entries[k].realIndex);
            readings.push_back(c.entries[k].reading);
        }
        batch.InsertMany(positions, indices, readings);
        EXPECT_EQ(batch.Size(), single.Size()) << c.title;
        EXPECT_EQ(batch.ReadingsValid(), single.ReadingsValid()) << c.title;
        EXPECT_EQ(Contents(batch), Contents(single)) << c.title;
        // The order goes on taking single edits as before.
        single.Insert(0, 99999, 0.5);
        batch.Insert(0, 99999, 0.5);
        EXPECT_EQ(Contents(batch), Contents(single)) << c.title;
    }
}
