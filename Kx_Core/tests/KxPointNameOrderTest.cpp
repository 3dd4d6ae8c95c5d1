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
#include <tuple>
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
            ASSERT_EQ(order.Find(realIndex),
                      std::find(model.indices.begin(), model.indices.end(), realIndex) - model.indices.begin());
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

TEST_F(KxPointNameOrderTest, DeletesUndoneInReverseOrderLeaveTheOrderFlatAgain)
{
    // Deletes of the first, the last or random entries, undone last first, and renames undone (a move there and
    // back); without readings the real index alone tells the entry; one delete with its undo over and over, more
    // often than a fold's bound of renumberings. Once all is undone nothing is pending: the order hands out its
    // list's address again.
    struct Case
    {
        const char* what;
        int deletes;
        int where; // 0 first, 1 last, 2 random
        bool readings;
        int rounds;
    };
    const Case cases[] = {
        {"one random", 1, 2, true, 1}, {"forty random", 40, 2, true, 1},      {"first", 5, 0, true, 1},
        {"last", 5, 1, true, 1},       {"without readings", 12, 2, false, 1}, {"over and over", 1, 2, true, 1000}};
    for (const Case& c : cases) {
        Sorted(3000);
        if (!c.readings) {
            order.Append(3000);
            model.indices.push_back(3000);
            model.readingsValid = false;
        }
        struct Deleted
        {
            std::int64_t position, realIndex;
            double reading;
        };
        for (int round = 0; round < c.rounds; ++round) {
            std::vector<Deleted> deleted;
            for (int k = 0; k < c.deletes; ++k) {
                const auto n = static_cast<std::int64_t>(model.indices.size());
                const std::int64_t position = c.where == 0 ? 0 : c.where == 1 ? n - 1 : Below(n);
                const std::int64_t realIndex = model.indices[static_cast<std::size_t>(position)];
                const double reading = c.readings ? model.readings[static_cast<std::size_t>(position)] : 0.0;
                order.Erase(position);
                order.PointRemoved(realIndex);
                model.Remove(position, realIndex);
                deleted.push_back({position, realIndex, reading});
                ExpectSame(c.what, k);
            }
            ASSERT_EQ(order.IndexAddress(0), nullptr) << c.what;
            for (auto d = deleted.rbegin(); d != deleted.rend(); ++d) {
                order.PointInserted(d->realIndex);
                order.Insert(d->position, d->realIndex, d->reading);
                model.Insert(d->position, d->realIndex, d->reading, true);
                ExpectSame(c.what, static_cast<int>(deleted.rend() - d));
            }
        }
        const std::int64_t from = Below(3000);
        const std::int64_t to = Below(3000);
        const double reading = c.readings ? model.readings[static_cast<std::size_t>(from)] : 0.0;
        for (const auto& [a, b, value] : {std::tuple{from, to, 1000.5}, std::tuple{to, from, reading}}) {
            order.Move(a, b, value);
            model.Move(a, b, value);
            ExpectSame(c.what, 0);
        }
        EXPECT_NE(order.IndexAddress(0), nullptr) << c.what;
    }
}

TEST_F(KxPointNameOrderTest, AnotherEntryWhereOneWasErasedIsAddedNotRestored)
{
    // The gap of an erased entry takes a new point (another real index) or the same point with another reading:
    // each is a new entry, and the order stays pending.
    for (const int variant : {0, 1}) {
        Sorted(500);
        const std::int64_t position = 250;
        const std::int64_t realIndex = model.indices[position];
        const double reading = model.readings[position];
        order.Erase(position);
        order.PointRemoved(realIndex);
        model.Remove(position, realIndex);
        const std::int64_t inserted = variant == 0 ? (realIndex + 1) % 500 : realIndex;
        const double value = variant == 0 ? reading : reading + 0.25;
        order.PointInserted(inserted);
        order.Insert(position, inserted, value);
        model.Insert(position, inserted, value, true);
        ExpectSame(variant == 0 ? "new point" : "new reading", 0);
        EXPECT_EQ(order.IndexAddress(0), nullptr) << variant;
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
