// KxObsTable: where the direction sets lie in the table, whether a block is in order (records by station, then
// target; direction sets by the station of their first direction, in any order inside), and the cleaning of
// observations of a point to itself and of direction sets that keep fewer than two directions.

#include "obs/KxObsTable.h"

#include <gtest/gtest.h>

namespace obstableordertest
{
KxNetObs OrderRecord(int kind, std::int64_t from, std::int64_t to, double value = 0)
{
    KxNetObs r;
    r.type = kind;
    r.from = from;
    r.to = to;
    r.value = value;
    r.sigma = 0.001;
    return r;
}

/// Adds one direction set of the station to the targets (opened as the next set).
void OrderAddSet(KxObsTable& table, std::int64_t station, const QList<std::int64_t>& targets)
{
    const int set = table.GetStationCount() + 1;
    for (qsizetype i = 0; i < targets.size(); ++i)
        table.Add(OrderRecord(kxNetDirection, station, targets[i], 10.0 * i), i == 0 ? set : -set);
}

QList<int> OrderSetSizes(const KxObsTable& table)
{
    QList<int> sizes;
    for (int set = 0; set < table.GetStationCount(); ++set)
        sizes.append(table.GetSetSize(set));
    return sizes;
}

QList<std::pair<std::int64_t, std::int64_t>> OrderPairs(const KxObsTable& table, int kind)
{
    QList<std::pair<std::int64_t, std::int64_t>> pairs;
    for (qsizetype i = table.GetStartOf(kind); i < table.GetStartOf(kind) + table.GetCountOf(kind); ++i)
        pairs.append({table.GetObs(i).from, table.GetObs(i).to});
    return pairs;
}
} // namespace obstableordertest

using obstableordertest::OrderAddSet;
using obstableordertest::OrderPairs;
using obstableordertest::OrderRecord;
using obstableordertest::OrderSetSizes;

// Two distances, direction sets of 2 and 3 directions, one levelled height difference.
TEST(KxObsTableOrder, StationStartAndIndexFollowTheSetSizes)
{
    KxObsTable table;
    table.Add(OrderRecord(kxNetDistance, 1, 2), 0);
    table.Add(OrderRecord(kxNetDistance, 1, 3), 0);
    OrderAddSet(table, 1, {2, 3});
    OrderAddSet(table, 4, {1, 2, 3});
    table.Add(OrderRecord(kxNetLevelled, 1, 2), 0);

    const struct
    {
        int set;
        qsizetype start;
        int size;
    } starts[] = {{0, 2, 2}, {1, 4, 3}, {2, -1, 0}, {-1, -1, 0}};
    for (const auto& c : starts) {
        int size = -7;
        EXPECT_EQ(table.GetStationStart(c.set, &size), c.start) << "set " << c.set;
        EXPECT_EQ(size, c.size) << "set " << c.set;
    }
    EXPECT_EQ(table.GetStationStart(1), 4) << "the size is optional";

    const int setOf[] = {-1, -1, 0, 0, 1, 1, 1, -1};
    for (qsizetype i = 0; i < table.GetCount(); ++i)
        EXPECT_EQ(table.GetStationIndex(i), setOf[i]) << "record " << i;

    table.DeleteStation(0);
    EXPECT_EQ(OrderSetSizes(table), QList<int>{3});
    EXPECT_EQ(table.GetCount(), 6);
    EXPECT_EQ(table.GetStationStart(0), 2);
    EXPECT_EQ(table.GetObs(2).from, 4);
}

TEST(KxObsTableOrder, BlocksAscendByStationThenTarget)
{
    using Pairs = QList<std::pair<std::int64_t, std::int64_t>>;
    const struct
    {
        const char* what;
        Pairs pairs;
        bool sorted;
    } cases[] = {
        {"ascending", {{1, 2}, {1, 3}, {2, 1}}, true},
        {"repeated pair", {{1, 2}, {1, 2}, {3, 1}}, true},
        {"targets descending", {{1, 3}, {1, 2}}, false},
        {"stations descending", {{2, 1}, {1, 5}}, false},
        {"one record", {{7, 1}}, true},
    };
    for (const auto& c : cases) {
        KxObsTable table;
        table.Add(OrderRecord(kxNetFixed, 9, 1), 0); // a lower block of another order does not count
        table.Add(OrderRecord(kxNetFixed, 2, 1), 0);
        for (const auto& [from, to] : c.pairs)
            table.Add(OrderRecord(kxNetDistance, from, to), 0);
        EXPECT_EQ(table.IsSorted(kxNetDistance), c.sorted) << c.what;
        EXPECT_FALSE(table.IsSorted(0)) << c.what << ": the fixed block is out of order";
        table.Sort(0);
        EXPECT_TRUE(table.IsSorted(kxNetDistance)) << c.what;
        EXPECT_TRUE(table.IsSorted(0)) << c.what;
    }
    KxObsTable empty;
    EXPECT_TRUE(empty.IsSorted(0));
}

// Baselines are three records of one pair each; their order is that of their pairs.
TEST(KxObsTableOrder, BaselinesAreInOrderByTheirPairs)
{
    KxObsTable table;
    for (const std::int64_t from : {1, 3, 2})
        for (int component = 0; component < 3; ++component)
            table.Add(OrderRecord(kxNetBaseline, from, 4, component), 0);
    EXPECT_FALSE(table.IsSorted(kxNetBaseline));
    table.Sort(kxNetBaseline);
    EXPECT_TRUE(table.IsSorted(kxNetBaseline));
    EXPECT_TRUE(table.IsSorted(0));
}

TEST(KxObsTableOrder, DirectionSetsAscendByTheirFirstStation)
{
    KxObsTable table;
    table.Add(OrderRecord(kxNetDistance, 1, 2), 0);
    OrderAddSet(table, 1, {5, 2}); // the order inside a set is free
    OrderAddSet(table, 5, {1, 2, 3});
    OrderAddSet(table, 3, {1, 4});
    EXPECT_TRUE(table.IsSorted(kxNetDistance));
    EXPECT_FALSE(table.IsSorted(kxNetDirection)) << "stations 1, 5, 3";
    EXPECT_FALSE(table.IsSorted(0));
    table.Sort(kxNetDirection);
    EXPECT_TRUE(table.IsSorted(kxNetDirection));
    EXPECT_EQ(table.GetObs(table.GetStationStart(1)).from, 3);
    EXPECT_EQ(table.GetObs(table.GetStationStart(2)).from, 5);

    KxObsTable equal;
    OrderAddSet(equal, 3, {1, 2});
    OrderAddSet(equal, 3, {4, 2});
    OrderAddSet(equal, 6, {1, 2});
    EXPECT_TRUE(equal.IsSorted(kxNetDirection)) << "a set's station may equal the one before";
    EXPECT_TRUE(equal.IsSorted(0));
}

// A set of two directions, one of them from its station to itself, loses that direction and then itself; a set
// of three keeps the other two. Self-observations of the other kinds go, fixed coordinates (whose target number
// is their coordinate mark) stay.
TEST(KxObsTableOrder, CleanRemovesSelfObservationsAndSingleDirections)
{
    KxObsTable table;
    table.Add(OrderRecord(kxNetFixed, 1, 1), 0);
    table.Add(OrderRecord(kxNetFixed, 1, 2), 0);
    table.Add(OrderRecord(kxNetDistance, 2, 2), 0);
    table.Add(OrderRecord(kxNetDistance, 2, 3), 0);
    OrderAddSet(table, 1, {2, 1});
    OrderAddSet(table, 2, {3, 2, 1});
    OrderAddSet(table, 3, {1});
    OrderAddSet(table, 4, {1, 2});
    table.Add(OrderRecord(kxNetLevelled, 3, 3), 0);
    table.Add(OrderRecord(kxNetZenith, 1, 2), 0);
    for (int component = 0; component < 3; ++component)
        table.Add(OrderRecord(kxNetBaseline, 4, 4, component), 0);
    for (int component = 0; component < 3; ++component)
        table.Add(OrderRecord(kxNetBaseline, 4, 5, component), 0);

    table.Clean();

    using Pairs = QList<std::pair<std::int64_t, std::int64_t>>;
    EXPECT_EQ(OrderPairs(table, kxNetFixed), (Pairs{{1, 1}, {1, 2}}));
    EXPECT_EQ(OrderPairs(table, kxNetDistance), (Pairs{{2, 3}}));
    EXPECT_EQ(OrderPairs(table, kxNetDirection), (Pairs{{2, 3}, {2, 1}, {4, 1}, {4, 2}}));
    EXPECT_EQ(OrderSetSizes(table), (QList<int>{2, 2}));
    EXPECT_EQ(table.GetCountOf(kxNetLevelled), 0);
    EXPECT_EQ(OrderPairs(table, kxNetZenith), (Pairs{{1, 2}}));
    EXPECT_EQ(OrderPairs(table, kxNetBaseline), (Pairs{{4, 5}, {4, 5}, {4, 5}}));
    EXPECT_EQ(table.GetCount(), 2 + 1 + 4 + 1 + 3);
    EXPECT_EQ(table.GetObs(table.GetStationStart(0) + 1).value, 20.0) << "the direction behind the removed one";
}
