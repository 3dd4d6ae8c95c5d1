// Sweeps that start on a column of equal x: every point of the column comes before the first triangle's third
// point and is inserted unordered. The whole-net build must give the table of the point-by-point insertion (the
// rotation to the nearest hull point and the search of the whole hull at every point), also where the column holds
// twins, lies within the tolerance of its own points or of the third point, or the third point lies beyond the
// column's end. A model built again over another subset of its store gives the net of a fresh model.

#include "KxDtmFixture.h"
#include "KxSweepReferenceDtm.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{
struct ColumnStartCase
{
    const char* name;
    int column;          // points on the column x = 0 from y = 0 upwards
    double spacing;      // their distance in y (m)
    int twinEvery;       // every so many column points a twin on the same spot and one 0.04 mm above (0: none)
    KxPoint third;       // the first point east of the column
    int scatter;         // further points east of the column
};

// The points in the store's order: x ascending, then y. The points east of the column lie on a 1 cm raster in x,
// so that the store's order (x within its tolerance) is the exact one that the sweep takes.
std::vector<KxPoint> ColumnStartPositions(const ColumnStartCase& set)
{
    std::vector<KxPoint> points;
    for (int k = 0; k < set.column; ++k) {
        const double y = set.spacing * k;
        points.emplace_back(0.0, y);
        if (set.twinEvery > 0 && k % set.twinEvery == 1) {
            points.emplace_back(0.0, y);
            points.emplace_back(0.0, y + 0.00004);
        }
    }
    points.push_back(set.third);
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> east(set.third.x + 0.01, set.third.x + 60.0);
    std::uniform_real_distribution<double> north(-5.0, set.spacing * set.column + 5.0);
    for (int k = 0; k < set.scatter; ++k) {
        const double x = std::round(east(random) * 100.0) / 100.0;
        points.emplace_back(x, north(random));
    }
    return points;
}

const ColumnStartCase kColumnStarts[] = {
    {"ColumnThenScatter", 400, 0.5, 0, {3.0, 40.0}, 600},
    {"ColumnWithTwins", 300, 0.5, 7, {3.0, 40.0}, 300},
    {"ThirdPointBeyondTheColumnsEnd", 300, 0.5, 0, {0.01, 400.0}, 300},
    {"ThirdPointCloseBesideTheColumn", 300, 0.5, 0, {0.01, 75.2}, 300},
    {"ColumnAtTwiceTheTolerance", 300, 0.0002, 0, {0.01, 0.03}, 200},
    {"ColumnAtTenTimesTheTolerance", 300, 0.001, 0, {0.01, 0.1}, 200},
    {"ShortColumn", 3, 1.0, 0, {2.0, 1.0}, 50},
};

class KxDtmColumnStartTest : public KxDtmFixture
{
protected:
    static void Load(KxPointArray& points, const std::vector<KxPoint>& positions)
    {
        int number = 0;
        for (const KxPoint& p : positions)
            AddDtmPoint(points, ++number, p.x, p.y);
    }

    /// The points of the net that have a line.
    static std::int64_t Joined(KxDtmCore& net, std::int64_t count)
    {
        std::int64_t joined = 0;
        for (std::int64_t p = 1; p <= count; ++p)
            joined += net.GetLineIndex(p) ? 1 : 0;
        return joined;
    }

};
} // namespace

TEST_F(KxDtmColumnStartTest, SweepEqualsThePointByPointInsertion)
{
    for (const ColumnStartCase& set : kColumnStarts) {
        KxPointArray points(1000, 0);
        Load(points, ColumnStartPositions(set));
        const std::int64_t count = points.DtmSubset().GetCount();
        for (const int mode : {0, 1, 2}) {
            KxTestDtm net(&points);
            ASSERT_EQ(net.TriangulateAll(mode, KxFeedback::Default(), 0.0, 0), 1) << set.name << " mode " << mode;
            ASSERT_EQ(net.TableSweepFrom(), 0) << set.name << " mode " << mode << ": built on the triangle mesh";
            KxSweepReferenceDtm reference(&points);
            ASSERT_TRUE(reference.Build(mode)) << set.name << " mode " << mode;
            EXPECT_EQ(TableOf(net), TableOf(reference)) << set.name << " mode " << mode;
            EXPECT_GT(Joined(net, count), set.column) << set.name << " mode " << mode;
            ExpectPlanarNetOf(net, Joined(net, count));
        }
    }
}

TEST_F(KxDtmColumnStartTest, ColumnIsJoinedPointToPointAlongTheBorder)
{
    const ColumnStartCase set = kColumnStarts[1];
    Load(store, ColumnStartPositions(set));
    ASSERT_EQ(model.TriangulateAll(1, KxFeedback::Default(), 0.0, 0), 1);
    // The column's points in order, each twin left out: the line to the next one is on the outer border.
    std::vector<std::int64_t> column;
    for (std::int64_t p = 1; p <= store.DtmSubset().GetCount(); ++p) {
        if (model.GetPoint(p - 1).x == 0.0 && model.GetLineIndex(p))
            column.push_back(p);
    }
    ASSERT_EQ(column.size(), static_cast<std::size_t>(set.column));
    for (std::size_t k = 0; k + 1 < column.size(); ++k) {
        const std::int64_t line = model.GetLineIndex(column[k], column[k + 1]);
        ASSERT_GT(line, 0) << "column point " << k;
        EXPECT_EQ(model.GetLineInfo(line), KxDtmCore::kOuterBorder) << "column point " << k;
    }
    // Both twins of each group (on the spot, 0.04 mm above it) stay out of the net.
    const std::int64_t groups = (set.column - 2) / set.twinEvery + 1;
    EXPECT_EQ(Joined(model, store.DtmSubset().GetCount()), store.DtmSubset().GetCount() - 2 * groups);
}

TEST_F(KxDtmColumnStartTest, RebuildsOverOtherSubsetsGiveTheNetsOfFreshModels)
{
    // Uniform points on a 1 mm raster; the model keeps its mesh and work arrays from one build to the next.
    std::mt19937_64 random(32);
    std::uniform_real_distribution<double> coordinate(0.0, 500.0);
    for (int k = 1; k <= 3000; ++k) {
        const double y = std::round(coordinate(random) * 1000.0) / 1000.0;
        AddDtmPoint(store, k, std::round(coordinate(random) * 1000.0) / 1000.0, y);
    }
    const auto expectTheNetOfAFreshModel = [this](int mode, const char* stage) {
        ASSERT_EQ(model.TriangulateAll(mode, KxFeedback::Default(), 0.0, 0), 1) << stage;
        KxTestDtm fresh(&store);
        ASSERT_EQ(fresh.TriangulateAll(mode, KxFeedback::Default(), 0.0, 0), 1) << stage;
        EXPECT_EQ(TableOf(), TableOf(fresh)) << stage;
        EXPECT_GT(TableOf().size(), static_cast<std::size_t>(2 * store.DtmSubset().GetCount())) << stage;
    };
    expectTheNetOfAFreshModel(0, "all points");
    for (std::int64_t index = 0; index < store.GetCount(); ++index)
        store.DtmSubset().SetFlag(index, index % 3 == 0);
    ASSERT_EQ(store.DtmSubset().GetCount(), 1000);
    expectTheNetOfAFreshModel(1, "a third of the points");
    for (std::int64_t index = 0; index < store.GetCount(); ++index)
        store.DtmSubset().SetFlag(index, 1);
    expectTheNetOfAFreshModel(2, "all points again");
}
