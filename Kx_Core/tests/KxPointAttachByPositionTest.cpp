// Attaching the points of a second store by position (KxPointArray::AttachPoints, mode 2), which searches all
// partners at once over a grid, against a plain scan of the store's x-order followed by the linking point by
// point in the order of the second store: seeded random stores with copies at equal positions and mixed
// validity, a lattice whose points lie on the borders of the grid's cells and give ties at equal distance and
// partners exactly at both tolerances, a dense cluster and a wide tolerance (both left to the store's own search),
// and an x-order that steps back within the sort's tolerance. Both stores' user slots must come out the same, also
// after a stop part way through.

#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr std::uint64_t kAttachNoLink = ~std::uint64_t{0};
constexpr int kAttachSlot = 2;

struct AttachSpot
{
    double x;
    double y;
    double z;
    std::uint32_t validity;
};

void FillAttachStore(KxPointArray& store, const QString& prefix, const std::vector<AttachSpot>& spots)
{
    store.InitFastLoad();
    for (std::size_t k = 0; k < spots.size(); ++k) {
        const std::u16string name = (prefix + QString::number(k + 1)).toStdU16String();
        store.AddPoint(name.c_str(), spots[k].x, spots[k].y, spots[k].z, spots[k].validity, nullptr, nullptr);
    }
    store.FinishFastLoad(KxFeedback::Silent());
}

AttachSpot ReadAttachSpot(const KxPointArray& store, std::int64_t index)
{
    tagPTITEM item;
    store.GetPoint(index, &item);
    return {item.x, item.y, item.z, item.validity};
}

/// The nearest point as the plain scan of the x-order chooses it: every rank (x may step back behind a larger x), the
/// first nearest within maxDistance, one with position and height within maxHeightDifference preferred, stopping at
/// such a point within 1e-8 m.
std::int64_t ScanNearest(const std::vector<std::int64_t>& order, const std::vector<AttachSpot>& byRank, double x,
                         double y, double z, double maxDistance, double maxHeightDifference)
{
    const auto count = static_cast<std::int64_t>(order.size());
    const std::int64_t lo = 0;
    double bestWithHeight = 1e20, bestInPlan = 1e20;
    std::int64_t withHeight = -1, inPlan = -1;
    for (std::int64_t k = lo; k < count; ++k) {
        const AttachSpot& p = byRank[static_cast<std::size_t>(k)];
        const double t = std::hypot(p.x - x, p.y - y);
        if (t > maxDistance) continue;
        const double u = std::fabs(p.z - z);
        if ((p.validity & 0x7) == 0x7 && u <= maxHeightDifference && t < bestWithHeight) {
            bestWithHeight = t;
            withHeight = order[static_cast<std::size_t>(k)];
            if (t < 1e-8 && u < 1e-8) return withHeight;
        }
        if (t < bestInPlan) {
            bestInPlan = t;
            inPlan = order[static_cast<std::size_t>(k)];
        }
    }
    return withHeight >= 0 ? withHeight : inPlan;
}

/// The slots both stores should hold: every point there searched in turn and linked at once, a nearer one taking
/// the partner over, until the progress call that stops (0: none).
struct AttachLinks
{
    std::vector<std::uint64_t> mine;
    std::vector<std::uint64_t> theirs;
    std::int64_t pairs = 0;
};

AttachLinks PlainAttach(KxPointArray& mine, const KxPointArray& theirs, double hz, double vt, int stopAt)
{
    AttachLinks links;
    links.mine.assign(static_cast<std::size_t>(mine.GetCount()), kAttachNoLink);
    links.theirs.assign(static_cast<std::size_t>(theirs.GetCount()), kAttachNoLink);
    std::vector<std::int64_t> order;
    std::vector<AttachSpot> byRank;
    for (std::int64_t k = 0; k < mine.GetCount(); ++k) {
        order.push_back(mine.GetRealIndex(static_cast<std::uint64_t>(k), 1));
        byRank.push_back(ReadAttachSpot(mine, order.back()));
    }
    for (std::int64_t i = 0; i < theirs.GetCount(); ++i) {
        const AttachSpot q = ReadAttachSpot(theirs, i);
        const bool full = (q.validity & 0x7) == 0x7;
        const double z = full ? q.z : 0.0, heights = full ? vt : 1e20;
        const std::int64_t found = ScanNearest(order, byRank, q.x, q.y, z, hz, heights);
        // The reference itself agrees with the store's own search.
        EXPECT_EQ(found, mine.GetNearestPoint(q.x, q.y, z, hz, heights, true)) << "point " << i;
        if (found >= 0) {
            const AttachSpot p = ReadAttachSpot(mine, found);
            const std::uint64_t held = links.mine[static_cast<std::size_t>(found)];
            const AttachSpot h = held == kAttachNoLink ? AttachSpot{} : ReadAttachSpot(theirs, std::int64_t(held));
            if (held == kAttachNoLink || std::hypot(q.x - p.x, q.y - p.y) < std::hypot(h.x - p.x, h.y - p.y)) {
                if (held != kAttachNoLink) links.theirs[static_cast<std::size_t>(held)] = kAttachNoLink;
                links.mine[static_cast<std::size_t>(found)] = static_cast<std::uint64_t>(i);
                links.theirs[static_cast<std::size_t>(i)] = 1;
            }
        }
        if (stopAt > 0 && i + 1 == stopAt) break;
    }
    for (const std::uint64_t link : links.mine)
        links.pairs += link == kAttachNoLink ? 0 : 1;
    return links;
}

std::uint32_t AttachValidity(std::mt19937_64& random)
{
    const std::uint32_t validities[] = {7, 7, 7, 7, 0x87, 3, 4, 1, 0};
    return validities[random() % std::size(validities)];
}

/// Copies of random spots, a few moved by at most spread in each axis, with another height and validity.
std::vector<AttachSpot> AttachCopies(std::mt19937_64& random, const std::vector<AttachSpot>& spots, std::size_t count,
                                     double spread)
{
    std::uniform_real_distribution<double> move(-spread, spread);
    std::vector<AttachSpot> copies;
    for (std::size_t k = 0; k < count; ++k) {
        AttachSpot p = spots[random() % spots.size()];
        if (random() % 3 == 0) {
            p.x += move(random);
            p.y += move(random);
        }
        p.z = static_cast<double>(random() % 4) * 0.25;
        p.validity = AttachValidity(random);
        copies.push_back(p);
    }
    return copies;
}

std::vector<AttachSpot> AttachUniform(std::mt19937_64& random, std::size_t count, double x0, double y0, double width,
                                      double height)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<AttachSpot> spots;
    for (std::size_t k = 0; k < count; ++k)
        spots.push_back({x0 + width * u(random), y0 + height * u(random), static_cast<double>(random() % 4) * 0.25,
                         AttachValidity(random)});
    return spots;
}

void AppendAttach(std::vector<AttachSpot>& to, const std::vector<AttachSpot>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

struct AttachStores
{
    std::vector<AttachSpot> mine;
    std::vector<AttachSpot> theirs;
};

/// Random points over 200 x 200 m with copies at equal positions; the second store holds moved copies of them
/// and points of its own.
AttachStores AttachRandom()
{
    std::mt19937_64 random(31);
    AttachStores stores;
    stores.mine = AttachUniform(random, 3000, 3500000.0, 5400000.0, 200.0, 200.0);
    AppendAttach(stores.mine, AttachCopies(random, stores.mine, 400, 0.0));
    stores.theirs = AttachCopies(random, stores.mine, 2000, 0.6);
    AppendAttach(stores.theirs, AttachUniform(random, 500, 3500000.0, 5400000.0, 200.0, 200.0));
    return stores;
}

/// A lattice of 33 x 33 points 2 m apart (0 to 64 m) with copies up to 2048 points: 2 points to a cell make 32 x
/// 32 cells 2 m wide, so every point lies on cell borders. The second store stands on lattice points, half-way
/// between two (a tie at 1 m) or in the middle of four (a tie at 1.41 m), with heights a whole metre apart: with the
/// tolerances 2 m and 1 m partners lie exactly at both.
AttachStores AttachLattice()
{
    std::mt19937_64 random(32);
    AttachStores stores;
    for (int i = 0; i <= 32; ++i)
        for (int j = 0; j <= 32; ++j)
            stores.mine.push_back({2.0 * i, 2.0 * j, static_cast<double>(random() % 3), AttachValidity(random)});
    while (stores.mine.size() < 2048) {
        AttachSpot p = stores.mine[random() % 1089];
        p.z = static_cast<double>(random() % 3);
        p.validity = AttachValidity(random);
        stores.mine.push_back(p);
    }
    const double shifts[] = {0.0, 1.0, 2.0, -1.0};
    for (int k = 0; k < 2500; ++k) {
        const AttachSpot& p = stores.mine[random() % stores.mine.size()];
        stores.theirs.push_back({p.x + shifts[random() % 4], p.y + shifts[random() % 4],
                                 static_cast<double>(random() % 4), AttachValidity(random)});
    }
    return stores;
}

/// 400 points within a millimetre of one spot among 600 others: a search there meets more points than the grid
/// takes and goes through the store's own search.
AttachStores AttachCluster()
{
    std::mt19937_64 random(33);
    AttachStores stores;
    stores.mine = AttachUniform(random, 600, 1000.0, 2000.0, 100.0, 100.0);
    AppendAttach(stores.mine, AttachUniform(random, 400, 1050.0, 2050.0, 0.001, 0.001));
    stores.theirs = AttachUniform(random, 300, 1049.999, 2049.999, 0.003, 0.003);
    AppendAttach(stores.theirs, AttachCopies(random, stores.mine, 300, 0.05));
    return stores;
}

/// An x-order that steps back: x in steps of 0.4 mm within a 5 cm band, so that many points lie within the sort's
/// tolerance of 1 mm of each other, y over 50 m.
AttachStores AttachSteppedOrder()
{
    std::mt19937_64 random(34);
    AttachStores stores;
    std::uniform_real_distribution<double> y(0.0, 50.0);
    for (int k = 0; k < 2000; ++k)
        stores.mine.push_back({500.0 + 0.0004 * static_cast<double>(random() % 125), y(random),
                               static_cast<double>(random() % 2), AttachValidity(random)});
    stores.theirs = AttachCopies(random, stores.mine, 1500, 0.002);
    return stores;
}

AttachStores AttachNothingHere()
{
    std::mt19937_64 random(35);
    return {{}, AttachUniform(random, 50, 0.0, 0.0, 10.0, 10.0)};
}

struct AttachCase
{
    const char* name;
    std::function<AttachStores()> make;
    double hz;
    double vt;
    std::int64_t minimumPairs; ///< the case must pair at least this many points
};

const AttachCase kAttachCases[] = {
    {"random with copies", AttachRandom, 0.5, 0.3, 1200},
    {"lattice on cell borders", AttachLattice, 2.0, 1.0, 900},
    {"dense cluster", AttachCluster, 0.02, 0.5, 200},
    {"wide tolerance", AttachRandom, 30.0, 1e20, 1000},
    {"x-order stepping back", AttachSteppedOrder, 0.003, 0.5, 600},
    {"zero tolerance: equal positions only", AttachRandom, 0.0, 0.0, 500},
    {"negative tolerance", AttachRandom, -1.0, 0.3, 0},
    {"empty store", AttachNothingHere, 1.0, 1.0, 0},
};

class KxPointAttachByPositionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(KxServices::IsInstalled()); }
};
} // namespace

TEST_F(KxPointAttachByPositionTest, LinksTheSamePartnersAsAPlainScanPointByPoint)
{
    for (const AttachCase& c : kAttachCases) {
        SCOPED_TRACE(c.name);
        const AttachStores stores = c.make();
        KxPointArray mine(1000, 0);
        KxPointArray theirs(1000, 0);
        FillAttachStore(mine, QStringLiteral("A"), stores.mine);
        FillAttachStore(theirs, QStringLiteral("B"), stores.theirs);
        ASSERT_EQ(mine.GetCount(), static_cast<std::int64_t>(stores.mine.size()));
        ASSERT_EQ(theirs.GetCount(), static_cast<std::int64_t>(stores.theirs.size()));
        KxRecordingFeedback feedback;
        ASSERT_EQ(mine.AttachPoints(&theirs, kAttachSlot, 2, c.hz, c.vt, feedback, 0, 100), 1);
        EXPECT_EQ(feedback.Percents().size(), theirs.GetCount());
        const AttachLinks expected = PlainAttach(mine, theirs, c.hz, c.vt, 0);
        EXPECT_GE(expected.pairs, c.minimumPairs);
        for (std::int64_t i = 0; i < mine.GetCount(); ++i)
            ASSERT_EQ(mine.GetUserData(i, kAttachSlot), expected.mine[static_cast<std::size_t>(i)]) << "here " << i;
        for (std::int64_t i = 0; i < theirs.GetCount(); ++i)
            ASSERT_EQ(theirs.GetUserData(i, kAttachSlot), expected.theirs[static_cast<std::size_t>(i)])
                << "there " << i;
    }
}

TEST_F(KxPointAttachByPositionTest, AStopLeavesTheLinksOfThePointsBeforeIt)
{
    const AttachStores stores = AttachLattice();
    for (const int stopAt : {1, 700, 2499}) {
        SCOPED_TRACE(stopAt);
        KxPointArray mine(1000, 0);
        KxPointArray theirs(1000, 0);
        FillAttachStore(mine, QStringLiteral("A"), stores.mine);
        FillAttachStore(theirs, QStringLiteral("B"), stores.theirs);
        KxRecordingFeedback feedback;
        feedback.StopAtProgress(stopAt);
        EXPECT_EQ(mine.AttachPoints(&theirs, kAttachSlot, 2, 2.0, 1.0, feedback, 20, 50), 0);
        ASSERT_EQ(feedback.Percents().size(), stopAt);
        const AttachLinks expected = PlainAttach(mine, theirs, 2.0, 1.0, stopAt);
        for (std::int64_t i = 0; i < mine.GetCount(); ++i)
            ASSERT_EQ(mine.GetUserData(i, kAttachSlot), expected.mine[static_cast<std::size_t>(i)]) << "here " << i;
        for (std::int64_t i = 0; i < theirs.GetCount(); ++i)
            ASSERT_EQ(theirs.GetUserData(i, kAttachSlot), expected.theirs[static_cast<std::size_t>(i)])
                << "there " << i;
    }
}
