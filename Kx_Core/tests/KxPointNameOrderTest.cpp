// The name order of the point store against a plain model: two std::vectors (real indices and readings in
// order) edited as the store edited its flat name order - an insertion shifts the tail and, for a point inserted
// in the middle of the store, moves every real index from it on up by one; a deletion closes the gap and moves
// the real indices above it down; a move rotates the entries between its two places. Random sequences of every
// edit, with loads and sorts between them, are compared entry by entry after every step, long enough for the
// pending edits to be folded in many times and short enough between folds that reads see them pending.

#include "points/KxPointNameOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace
{
/// The flat name order as the store kept it.
struct FlatNameOrderModel
{
    std::vector<std::int64_t> indices;
    std::vector<double> readings;
    bool readingsValid = true;

    void Insert(std::int64_t position, std::int64_t realIndex, double reading, bool renumber)
    {
        if (renumber)
            for (std::int64_t& entry : indices)
                entry += entry >= realIndex ? 1 : 0;
        indices.insert(indices.begin() + position, realIndex);
        readings.insert(readings.begin() + position, reading);
    }
    void Remove(std::int64_t position, std::int64_t realIndex)
    {
        if (position >= 0) {
            indices.erase(indices.begin() + position);
            readings.erase(readings.begin() + position);
        }
        for (std::int64_t& entry : indices)
            entry -= entry > realIndex ? 1 : 0;
    }
    void Move(std::int64_t from, std::int64_t to, double reading)
    {
        const auto rotate = [from, to](auto& entries) {
            const auto first = entries.begin();
            if (to <= from)
                std::rotate(first + to, first + from, first + from + 1);
            else
                std::rotate(first + from, first + from + 1, first + to + 1);
        };
        rotate(indices);
        rotate(readings);
        readings[static_cast<std::size_t>(to)] = reading;
    }
};

class KxPointNameOrderTest : public ::testing::Test
{
protected:
    void ExpectSame(const char* step, int at)
    {
        ASSERT_EQ(order.Size(), static_cast<std::int64_t>(model.indices.size())) << step << " at step " << at;
        ASSERT_EQ(order.ReadingsValid(), model.readingsValid) << step << " at step " << at;
        for (std::size_t k = 0; k < model.indices.size(); ++k) {
            ASSERT_EQ(order.RealIndex(static_cast<std::int64_t>(k)), model.indices[k])
                << step << " at step " << at << ", position " << k;
            if (!model.readingsValid)
                continue;
            ASSERT_EQ(order.Reading(static_cast<std::int64_t>(k)), model.readings[k])
                << step << " at step " << at << ", position " << k;
        }
    }

    /// A store of n points in a random name order, as a sort leaves it.
    void Sorted(std::int64_t n)
    {
        model.indices.resize(static_cast<std::size_t>(n));
        std::iota(model.indices.begin(), model.indices.end(), 0);
        std::shuffle(model.indices.begin(), model.indices.end(), random);
        model.readings.resize(static_cast<std::size_t>(n));
        for (double& reading : model.readings)
            reading = Reading();
        model.readingsValid = true;
        order.Assign(model.indices, model.readings);
    }

    double Reading() { return std::uniform_int_distribution<int>(0, 1000)(random) * 0.5; }
    std::int64_t Below(std::int64_t n) { return std::uniform_int_distribution<std::int64_t>(0, n - 1)(random); }

    /// One random edit as the store makes it: a point added at a real index (renumbering unless appended) or
    /// deleted (its entry found or not), a rename moving an entry, a lookup of a real index, a load appending.
    void RandomStep(int at)
    {
        const auto n = static_cast<std::int64_t>(model.indices.size());
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        if (kind <= 2 || n == 0) {
            const std::int64_t realIndex = Below(n + 1);
            const std::int64_t position = Below(n + 1);
            const double reading = Reading();
            const bool renumber = realIndex < n;
            if (renumber)
                order.PointInserted(realIndex);
            order.Insert(position, realIndex, reading);
            model.Insert(position, realIndex, reading, renumber);
            ExpectSame("insert", at);
        } else if (kind <= 5) {
            const std::int64_t position = Below(n);
            const std::int64_t realIndex = model.indices[static_cast<std::size_t>(position)];
            ASSERT_EQ(order.Find(realIndex), std::find(model.indices.begin(), model.indices.end(), realIndex) -
                                                 model.indices.begin());
            order.Erase(position);
            order.PointRemoved(realIndex);
            model.Remove(position, realIndex);
            ExpectSame("delete", at);
        } else if (kind <= 7) {
            const std::int64_t from = Below(n);
            const std::int64_t to = Below(n);
            const double reading = Reading();
            order.Move(from, to, reading);
            model.Move(from, to, reading);
            ExpectSame("move", at);
        } else if (kind == 8) {
            // A point removed whose entry the order does not hold (the order was not consistent).
            const std::int64_t realIndex = Below(n + 1);
            order.PointRemoved(realIndex);
            model.Remove(-1, realIndex);
            ExpectSame("renumber", at);
        } else {
            const std::int64_t missing = n + 5;
            ASSERT_EQ(order.Find(missing), -1);
            ASSERT_EQ(order.Indices(), model.indices) << "at step " << at;
            ExpectSame("fold", at);
        }
    }

    std::mt19937 random{20260101};
    KxPointNameOrder order;
    FlatNameOrderModel model;
};

TEST_F(KxPointNameOrderTest, RandomEditsOfSmallAndLargeOrdersAgreeWithTheFlatOrder)
{
    for (const std::int64_t n : {0, 1, 7, 200, 5000}) {
        Sorted(n);
        ExpectSame("sort", 0);
        for (int step = 1; step <= 1500; ++step)
            RandomStep(step);
        ASSERT_EQ(order.Indices(), model.indices) << n << " points";
    }
}

TEST_F(KxPointNameOrderTest, EditAndItsUndoOverAndOverAgreeWithTheFlatOrder)
{
    // A point deleted and inserted again at the same real index and place, as an undo does, again and again:
    // the shifts of the base values pile up on neighbouring values until a fold.
    Sorted(3000);
    for (int step = 1; step <= 2000; ++step) {
        const std::int64_t position = Below(3000);
        const std::int64_t realIndex = model.indices[static_cast<std::size_t>(position)];
        const double reading = model.readings[static_cast<std::size_t>(position)];
        order.Erase(position);
        order.PointRemoved(realIndex);
        model.Remove(position, realIndex);
        ExpectSame("delete", step);
        order.PointInserted(realIndex);
        order.Insert(position, realIndex, reading);
        model.Insert(position, realIndex, reading, true);
        ExpectSame("undo", step);
    }
}

TEST_F(KxPointNameOrderTest, LoadAppendsWithoutReadingsUntilTheyAreFilledIn)
{
    Sorted(40);
    order.Move(3, 30, 1.5);
    model.Move(3, 30, 1.5);
    for (std::int64_t i = 40; i < 100; ++i) {
        order.Append(i);
        model.indices.push_back(i);
    }
    model.readingsValid = false;
    ExpectSame("load", 0);
    std::vector<double>& readings = order.ReadingsToFill();
    ASSERT_EQ(readings.size(), 100u);
    for (std::size_t k = 0; k < readings.size(); ++k)
        readings[k] = static_cast<double>(k);
    model.readings.resize(100);
    std::iota(model.readings.begin(), model.readings.end(), 0.0);
    model.readingsValid = true;
    ExpectSame("filled", 0);
    for (int step = 1; step <= 300; ++step)
        RandomStep(step);
}

TEST_F(KxPointNameOrderTest, ErasingTheLastEntryLeavesAnEmptyOrderThatTakesNewEntries)
{
    Sorted(1);
    order.Erase(0);
    order.PointRemoved(model.indices[0]);
    model.Remove(0, model.indices[0]);
    ExpectSame("emptied", 0);
    order.Insert(0, 0, 2.5);
    model.Insert(0, 0, 2.5, false);
    ExpectSame("refilled", 0);
    order.Clear();
    model = {};
    ExpectSame("cleared", 0);
}
} // namespace
