// The whole-net sweep (TriangulateAll) gives the same line table as the point-by-point insertion into the
// sorted table (AddPoint without a working table, the plain method kept as the reference), and the same
// tables as before for seeded sets of every kind: uniform, gridded, clustered and collinear-heavy points
// (duplicates, points on the extension of hull edges, a collinear start), in every swap mode, also after
// breaklines were forced into the net. The sweep runs on the triangle mesh; small lattice sets near the
// coordinate tolerance also reach the builds that the mesh hands to the working line table (a swap to a
// diagonal that exists, failed insertions), with the same results, messages, progress and trace lines.

#include "KxDtmFixture.h"
#include "KxSweepReferenceDtm.h"

#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxRecordingTrace.h"

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
enum class SweepSetKind { Uniform, Gridded, Clustered, Collinear, Raster };

struct SweepSetCase
{
    const char* name;
    SweepSetKind kind;
    int count;
    unsigned seed;
};

// Positions of one seeded set; names are the running numbers. Each point draws its second coordinate first, as the
// recorded tables were built (the order in which a call's arguments are evaluated is the compiler's).
std::vector<KxPoint> SweepSetPositions(const SweepSetCase& set)
{
    std::mt19937_64 random(set.seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> spread(0.0, 1.0);
    std::vector<KxPoint> points;
    switch (set.kind) {
    case SweepSetKind::Uniform:
        while (static_cast<int>(points.size()) < set.count) {
            const double y = 1000.0 * unit(random);
            points.emplace_back(1000.0 * unit(random), y);
        }
        break;
    case SweepSetKind::Gridded: {
        // A 10 m grid with about one node in twelve missing and a few points jittered by millimetres.
        const int side = static_cast<int>(std::sqrt(set.count));
        for (int i = 0; i < side; ++i) {
            for (int j = 0; j < side; ++j) {
                const double r = unit(random);
                if (r < 0.08)
                    continue;
                const double jitter = r > 0.97 ? 0.002 * (unit(random) - 0.5) : 0.0;
                points.emplace_back(10.0 * i + jitter, 10.0 * j);
            }
        }
        break;
    }
    case SweepSetKind::Raster: {
        // A 5 m raster with a notched margin and single nodes missing apart from each other inside (holes
        // of the grid path).
        const int side = static_cast<int>(std::sqrt(set.count));
        for (int i = 0; i < side; ++i) {
            for (int j = 0; j < side; ++j) {
                const bool notch = i > side / 2 && j < side / 4;
                const bool gap = i % 7 == 3 && j % 9 == 4 && j < side - 2;
                if (!notch && !gap)
                    points.emplace_back(5.0 * i, 5.0 * j);
            }
        }
        break;
    }
    case SweepSetKind::Clustered: {
        // Tight clusters around a few centres, some of them within centimetres of each other.
        std::vector<KxPoint> centres;
        for (int c = 0; c < 12; ++c) {
            const double y = 500.0 * unit(random);
            centres.emplace_back(500.0 * unit(random), y);
        }
        while (static_cast<int>(points.size()) < set.count) {
            const KxPoint& centre = centres[static_cast<std::size_t>(random() % centres.size())];
            const double sigma = (points.size() % 7 == 0) ? 0.05 : 4.0;
            const double y = centre.y + sigma * spread(random);
            points.emplace_back(centre.x + sigma * spread(random), y);
        }
        break;
    }
    case SweepSetKind::Collinear: {
        // A collinear start column, points along few vertical, horizontal and diagonal lines, exact and
        // near duplicates.
        for (int k = 0; k < 20; ++k)
            points.emplace_back(0.0, 5.0 * k);
        while (static_cast<int>(points.size()) < set.count) {
            const double t = std::round(2000.0 * unit(random)) * 0.25;
            const double r = unit(random);
            if (r < 0.3)
                points.emplace_back(100.0 * std::floor(5.0 * unit(random)) + 50.0, t);
            else if (r < 0.6)
                points.emplace_back(t, 125.0 * std::floor(4.0 * unit(random)));
            else if (r < 0.85)
                points.emplace_back(t, t * 0.5 + 10.0);
            else if (r < 0.95 && !points.empty())
                points.push_back(points[static_cast<std::size_t>(random() % points.size())]);
            else
                points.emplace_back(t + 0.0004, t * 0.5 + 10.0);
        }
        break;
    }
    }
    return points;
}

void LoadSweepSet(KxPointArray& store, const std::vector<KxPoint>& points)
{
    store.InitFastLoad();
    int number = 0;
    for (const KxPoint& p : points) {
        const std::u16string name = QString::number(++number).toStdU16String();
        store.AddPoint(name.c_str(), p.x, p.y, 0.0, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
    }
    store.FinishFastLoad(KxFeedback::Default());
}

// A small set on a lattice: spacings from 1 m down to below the coordinate tolerance, every seventh set
// along oblique rows, a third of the points moved by up to the jitter. Points coincide, lie on hull edges
// or within the tolerance of them, and some insertions fail.
std::vector<KxPoint> LatticeSetPositions(unsigned seed)
{
    std::mt19937_64 random(seed);
    const int n = 3 + static_cast<int>(random() % 300);
    const int lattice = 2 + static_cast<int>(random() % 20);
    const double spacings[] = {1.0, 0.01, 0.002, 0.001, 0.0007, 0.0003};
    const double jitters[] = {0.0, 1e-4, 5e-4, 1e-3, 1e-9};
    const double spacing = spacings[seed % 6];
    const double jitter = jitters[(seed / 6) % 5];
    std::vector<KxPoint> points;
    for (int k = 0; k < n; ++k) {
        const double i = static_cast<double>(random() % lattice);
        double j = static_cast<double>(random() % lattice);
        if (seed % 7 == 0)
            j = i * 0.5 + static_cast<double>(random() % 3);
        double dx = 0.0;
        double dy = 0.0;
        if (random() % 3 == 0) {
            dx = jitter * (static_cast<double>(random() % 2001) / 1000.0 - 1.0);
            dy = jitter * (static_cast<double>(random() % 2001) / 1000.0 - 1.0);
        }
        points.emplace_back(i * spacing * 3.0 + dx, j * spacing * 2.0 + dy);
    }
    return points;
}

void SweepHashValue(std::uint64_t& hash, std::uint64_t value)
{
    hash ^= value;
    hash *= 1099511628211ull;
}

void SweepHashText(std::uint64_t& hash, const QString& text)
{
    for (const QChar c : text)
        SweepHashValue(hash, c.unicode());
    SweepHashValue(hash, 0xffff);
}

std::uint64_t SweepTableHash(const std::vector<std::array<std::int64_t, 5>>& lines)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const auto& line : lines) {
        for (const std::int64_t value : line) {
            hash ^= static_cast<std::uint64_t>(value);
            hash *= 1099511628211ull;
        }
    }
    return hash ^ lines.size();
}

const SweepSetCase kSweepSets[] = {
    {"uniform", SweepSetKind::Uniform, 3000, 11},
    {"gridded", SweepSetKind::Gridded, 2500, 12},
    {"clustered", SweepSetKind::Clustered, 3000, 13},
    {"collinear", SweepSetKind::Collinear, 2000, 14},
};

std::vector<std::array<std::int64_t, 5>> SweepTableOf(KxDtmCore& core)
{
    std::int64_t count = 0;
    const std::int64_t* table = core.GetLineTable(&count);
    std::vector<std::array<std::int64_t, 5>> lines;
    for (std::int64_t k = 0; k < count; ++k)
        lines.push_back({table[5 * k], table[5 * k + 1], table[5 * k + 2], table[5 * k + 3], table[5 * k + 4]});
    return lines;
}

// One set loaded into its own store, with the net over it.
struct SweepSetNet
{
    explicit SweepSetNet(const SweepSetCase& set) { LoadSweepSet(store, SweepSetPositions(set)); }

    KxPointArray store{1000, 0};
    KxTestDtm model{&store};
};

class KxDtmSweepEquivalenceTest : public KxDtmFixture
{
protected:
    // Forces segments between points some positions apart into the net; they cross the lines between.
    static void ForceBreaklines(KxDtmCore& net, std::int64_t n, unsigned seed)
    {
        std::mt19937_64 random(seed);
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(1);
        for (int k = 0; k < 8; ++k) {
            const std::int64_t a = 1 + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(n - 40));
            const std::int64_t b = a + 5 + static_cast<std::int64_t>(random() % 30);
            net.TriangulateLine(a, b, nullptr, 1, nullptr, feedback);
        }
    }
};
} // namespace

TEST_F(KxDtmSweepEquivalenceTest, SweepEqualsInsertionIntoTheSortedTable)
{
    for (const SweepSetCase& set : kSweepSets) {
        for (const int mode : {0, 1, 2}) {
            SweepSetNet net(set);
            ASSERT_EQ(net.model.TriangulateAll(mode, KxFeedback::Default(), 0.0, 0), 1) << set.name << " " << mode;
            KxSweepReferenceDtm reference(&net.store);
            ASSERT_TRUE(reference.Build(mode)) << set.name << " mode " << mode;
            const Lines built = SweepTableOf(net.model);
            EXPECT_GT(built.size(), static_cast<std::size_t>(2 * set.count)) << set.name;
            EXPECT_EQ(built, SweepTableOf(reference)) << set.name << " mode " << mode;
            EXPECT_EQ(net.model.TableSweepFrom(), 0) << set.name << " mode " << mode << ": built on the triangle mesh";
        }
    }
}

TEST_F(KxDtmSweepEquivalenceTest, TablesStayAsBefore)
{
    // Hashes of the line tables after the build and after forcing breaklines, per set and mode 0, 1, 2.
    struct Golden
    {
        std::uint64_t built[3];
        std::uint64_t forced[3];
    };
    const Golden golden[] = {
        {{0xe504ba8220fd0e30ull, 0x067df7728a382354ull, 0x5cd5c29a8dc53da2ull},
         {0x0f1248ad28a3c1d0ull, 0xe7d8c2b43fd60676ull, 0x767b5870b354c1b0ull}},
        {{0xbe6683a5ab2fe4a3ull, 0xa64de3bbb4433a45ull, 0x94d1312c87e0abc5ull},
         {0x13378c51298f5e09ull, 0x12b49c81f46e3ff7ull, 0xfe896f9b18199753ull}},
        {{0x9838a945d6e3864full, 0x15b5a89ee224fd91ull, 0xcc0485f9e3b012a1ull},
         {0x5f1e6f5a46c3ec27ull, 0xa84266ea21cd0db7ull, 0x1e0bce974eeae6c1ull}},
        {{0x40c7bd32cb559ef7ull, 0xfe451db360d02b8bull, 0xb6eac96efb6057ddull},
         {0x9b1295421a302dd1ull, 0xcfd544b5eabfcc55ull, 0x40b1b0bb5232f9cfull}},
    };
    for (std::size_t s = 0; s < std::size(kSweepSets); ++s) {
        const SweepSetCase& set = kSweepSets[s];
        for (const int mode : {0, 1, 2}) {
            SweepSetNet net(set);
            ASSERT_EQ(net.model.TriangulateAll(mode, KxFeedback::Default(), 0.0, 0), 1) << set.name << " " << mode;
            const std::uint64_t built = SweepTableHash(SweepTableOf(net.model));
            ForceBreaklines(net.model, net.store.DtmSubset().GetCount(), set.seed + 100);
            const std::uint64_t forced = SweepTableHash(SweepTableOf(net.model));
            EXPECT_EQ(built, golden[s].built[mode]) << set.name << " mode " << mode << std::hex << " 0x" << built;
            EXPECT_EQ(forced, golden[s].forced[mode])
                << set.name << " mode " << mode << " with breaklines" << std::hex << " 0x" << forced;
        }
    }
}

TEST_F(KxDtmSweepEquivalenceTest, LatticeSetsBuildAsBeforeWithTheirMessagesProgressAndTraces)
{
    // Per set and mode the result, the table, the progress values, the messages and the trace lines, hashed
    // together; the hash is the one of the build before the triangle mesh.
    std::vector<unsigned> seeds;
    for (unsigned seed = 1; seed <= 200; ++seed)
        seeds.push_back(seed);
    seeds.push_back(2736);   // a swap to a diagonal that exists already
    std::uint64_t hash = 1469598103934665603ull;
    int handedOver = 0;
    int handedOverAndBuilt = 0;
    int handedOverWithTraces = 0;
    for (const unsigned seed : seeds) {
        const std::vector<KxPoint> positions = LatticeSetPositions(seed);
        for (const int mode : {0, 1, 2}) {
            KxPointArray store(1000, 0);
            LoadSweepSet(store, positions);
            KxTestDtm model(&store);
            KxRecordingFeedback feedback;
            feedback.SetDefaultAnswer(1);
            KxRecordingTrace trace;
            const int built = model.TriangulateAll(mode, feedback, 0.0, 0);
            SweepHashValue(hash, static_cast<std::uint64_t>(built));
            SweepHashValue(hash, SweepTableHash(SweepTableOf(model)));
            SweepHashValue(hash, static_cast<std::uint64_t>(store.DtmSubset().GetCount()));
            for (const double percent : feedback.Percents())
                SweepHashValue(hash, static_cast<std::uint64_t>(std::llround(percent * 1e9)));
            for (const QString& message : feedback.Messages())
                SweepHashText(hash, message);
            for (const QString& line : trace.Lines())
                SweepHashText(hash, line);
            if (model.TableSweepFrom() > 0) {
                ++handedOver;
                handedOverAndBuilt += built;
                handedOverWithTraces += trace.Lines().isEmpty() ? 0 : 1;
            }
        }
    }
    // Changed once when points passed over as lying on a long hull edge, in line with its end and the
    // point behind it, were joined to the edge instead of splitting it into a triangle without area.
    EXPECT_EQ(hash, 0x8124b77c093eebb4ull) << std::hex << "0x" << hash;
    EXPECT_GT(handedOver, 0);
    EXPECT_GT(handedOverAndBuilt, 0);
    EXPECT_GT(handedOverWithTraces, 0);
}

TEST_F(KxDtmSweepEquivalenceTest, PointsInLineWithAHullEdgeEndMakeNoTriangleWithoutArea)
{
    // In these lattice sets points that lie within the tolerance outside a hull edge used to split it at
    // the triangle behind, in line with the edge's end: a triangle of area 0 overlapping its neighbours.
    for (const unsigned seed : {12u, 39u, 68u, 81u, 141u}) {
        for (const int mode : {0, 1, 2}) {
            KxPointArray store(1000, 0);
            LoadSweepSet(store, LatticeSetPositions(seed));
            KxTestDtm lattice(&store);
            ASSERT_EQ(lattice.TriangulateAll(mode, KxFeedback::Default(), 0.0, 0), 1) << seed << " " << mode;
            std::int64_t a, b, c;
            for (std::int64_t run = lattice.GetNextTriangle(&a, &b, &c, 1, nullptr); run;
                 run = lattice.GetNextTriangle(&a, &b, &c, 0, nullptr))
                EXPECT_GT(std::fabs(lattice.GetTriangleArea(a + 1, b + 1, c + 1)), 1e-9)
                    << "seed " << seed << " mode " << mode << ": " << a + 1 << " " << b + 1 << " " << c + 1;
        }
    }
}

TEST_F(KxDtmSweepEquivalenceTest, GridPathTablesStayAsBefore)
{
    const SweepSetCase raster{"raster", SweepSetKind::Raster, 3600, 15};
    SweepSetNet net(raster);
    KxRecordingFeedback feedback;
    ASSERT_EQ(net.model.TriangulateAll(0, feedback, 0.0, 1), 1);
    ASSERT_EQ(feedback.Questions().size(), 0) << "the sweep's recommendation: the grid path failed";
    std::int64_t stats[5];
    net.model.GetLineCount(stats);
    EXPECT_GT(stats[3], 0) << "hidden lines of the holes and the notch";
    const std::uint64_t built = SweepTableHash(SweepTableOf(net.model));
    EXPECT_EQ(built, 0x61eb3447225be6a9ull) << std::hex << "0x" << built;
}

TEST_F(KxDtmSweepEquivalenceTest, PositionsReadInBulkAreThoseReadOneByOne)
{
    // Terrain-model points among others, after deletions and flag changes, in more than one block.
    KxPointArray mixed(1000, 0);
    std::mt19937_64 random(21);
    std::uniform_real_distribution<double> coordinate(0.0, 500.0);
    mixed.InitFastLoad();
    for (int k = 1; k <= 5000; ++k) {
        const std::u16string name = QString::number(k).toStdU16String();
        const std::uint32_t validity = 0x7u | (k % 3 == 0 ? 0u : KxPointArray::kDtmPoint);
        const double y = coordinate(random);
        mixed.AddPoint(name.c_str(), coordinate(random) + 1e-5 * k, y, 0.0, validity, nullptr, nullptr);
    }
    mixed.FinishFastLoad(KxFeedback::Default());
    std::vector<KxPoint> positions;
    const auto expectSameAsOneByOne = [&](const char* stage) {
        mixed.DtmSubset().GetPositions(positions);
        ASSERT_EQ(static_cast<std::int64_t>(positions.size()), mixed.DtmSubset().GetCount()) << stage;
        for (std::int64_t k = 0; k < mixed.DtmSubset().GetCount(); ++k) {
            const KxPoint one = mixed.DtmSubset().GetPoint(k);
            const KxPoint& bulk = positions[static_cast<std::size_t>(k)];
            ASSERT_TRUE(std::memcmp(&one.x, &bulk.x, sizeof(double)) == 0 &&
                        std::memcmp(&one.y, &bulk.y, sizeof(double)) == 0)
                << stage << " at " << k;
        }
    };
    expectSameAsOneByOne("loaded");
    EXPECT_GT(positions.size(), 3000u);
    for (std::int64_t index = 4000; index > 0; index -= 37)
        mixed.DeletePoint(index);
    for (std::int64_t index = 1; index < 2000; index += 5)
        mixed.DtmSubset().SetFlag(index, index % 2);
    expectSameAsOneByOne("after deletions and flag changes");
    mixed.DtmSubset().ClearFlags();
    mixed.DtmSubset().GetPositions(positions);
    EXPECT_TRUE(positions.empty());
}

TEST_F(KxDtmSweepEquivalenceTest, CoordinatesReadInBulkAreThoseReadOneByOne)
{
    // Terrain-model points among others with heights of their own, after deletions and flag changes, in more than
    // one block: x, y and z bit for bit as GetPoint gives them.
    KxPointArray mixed(1000, 0);
    std::mt19937_64 random(22);
    std::uniform_real_distribution<double> coordinate(0.0, 500.0);
    mixed.InitFastLoad();
    for (int k = 1; k <= 5000; ++k) {
        const std::u16string name = QString::number(k).toStdU16String();
        const std::uint32_t validity = 0x7u | (k % 4 == 0 ? 0u : KxPointArray::kDtmPoint);
        const double y = coordinate(random);
        const double z = 0.1 * coordinate(random);
        mixed.AddPoint(name.c_str(), coordinate(random) + 1e-5 * k, y, z, validity, nullptr, nullptr);
    }
    mixed.FinishFastLoad(KxFeedback::Default());
    std::vector<double> x, y, z;
    const auto expectSameAsOneByOne = [&](const char* stage) {
        mixed.DtmSubset().GetCoordinates(x, y, z);
        const std::int64_t count = mixed.DtmSubset().GetCount();
        ASSERT_EQ(static_cast<std::int64_t>(x.size()), count) << stage;
        ASSERT_EQ(y.size(), x.size()) << stage;
        ASSERT_EQ(z.size(), x.size()) << stage;
        for (std::int64_t k = 0; k < count; ++k) {
            double one[3] = {0.0, 0.0, 0.0};
            mixed.DtmSubset().GetPoint(k, &one[0], &one[1], &one[2], nullptr, nullptr);
            const auto i = static_cast<std::size_t>(k);
            const double bulk[3] = {x[i], y[i], z[i]};
            ASSERT_EQ(std::memcmp(one, bulk, sizeof one), 0) << stage << " at " << k;
        }
    };
    expectSameAsOneByOne("loaded");
    EXPECT_GT(x.size(), 3000u);
    for (std::int64_t index = 4000; index > 0; index -= 41)
        mixed.DeletePoint(index);
    for (std::int64_t index = 1; index < 2000; index += 7)
        mixed.DtmSubset().SetFlag(index, index % 2);
    expectSameAsOneByOne("after deletions and flag changes");
    mixed.DtmSubset().ClearFlags();
    mixed.DtmSubset().GetCoordinates(x, y, z);
    EXPECT_TRUE(x.empty() && y.empty() && z.empty());
}
