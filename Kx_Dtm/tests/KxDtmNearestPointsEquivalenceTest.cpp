// The copied nearest-point search against the model's own: on a store whose terrain-model order sorts x only
// within the position tolerance (columns of points a fraction of a millimetre apart in x, so that the order
// steps back in x), every query near the points, on the edges of the search distance and between them gives
// the model's own answer, also on a model large enough for a deep halving, as do an empty model and one of three
// points.

#include "model/KxDtmNearestPoints.h"

#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"

#include <QString>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kxdtmnearestpointstest
{
/// A model over a store of its own holding the positions as terrain-model points.
struct NearModel
{
    explicit NearModel(const std::vector<std::pair<double, double>>& positions)
    {
        for (const auto& [x, y] : positions) {
            const std::u16string name = QString::number(store.GetCount() + 1).toStdU16String();
            store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, x, y, 100.0, nullptr, nullptr, -1, nullptr, 1);
        }
    }
    /// Whether the model's order puts a point before one of smaller x.
    bool StepsBackInX()
    {
        for (std::int64_t i = 1; i < model.GetPointCount(0); ++i)
            if (model.GetPoint(i).x < model.GetPoint(i - 1).x) return true;
        return false;
    }

    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
};

/// Columns of points 0.3 mm apart in x and 0.7 mm in y, and scattered points around them.
std::vector<std::pair<double, double>> ClusteredPositions(int columns = 40, int scattered = 300)
{
    std::vector<std::pair<double, double>> positions;
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> coordinate(0.0, 50.0);
    std::uniform_int_distribution<int> step(0, 3);
    for (int column = 0; column < columns; ++column) {
        const double x0 = coordinate(random), y0 = coordinate(random);
        for (int k = 0; k < 12; ++k)
            positions.emplace_back(x0 + 0.0003 * step(random), y0 + 0.0007 * k);
    }
    for (int k = 0; k < scattered; ++k)
        positions.emplace_back(coordinate(random), coordinate(random));
    return positions;
}

/// Queries at each position and offset from it by the reach and about it in both axes.
std::vector<std::pair<double, double>> QueriesAround(NearModel& near)
{
    std::vector<std::pair<double, double>> queries;
    const double offsets[] = {0.0, 0.0004, -0.0004, 0.001, -0.001, 0.0011, -0.0011, 0.0019, -0.0019, 0.003};
    for (std::int64_t i = 0; i < near.model.GetPointCount(0); ++i) {
        const KxPoint p = near.model.GetPoint(i);
        for (const double dx : offsets)
            for (const double dy : {0.0, 0.0005, -0.0012})
                queries.emplace_back(p.x + dx, p.y + dy);
    }
    return queries;
}

TEST(KxDtmNearestPointsEquivalence, AnswersAsTheModelOnAnOrderSortedWithinTolerance)
{
    NearModel near(ClusteredPositions());
    ASSERT_GT(near.model.GetPointCount(0), 500);
    ASSERT_TRUE(near.StepsBackInX());
    const KxDtmNearestPoints points(near.model);
    std::int64_t found = 0;
    for (const double radius : {0.0, 0.001, 0.01})
        for (const auto& [x, y] : QueriesAround(near)) {
            const std::int64_t own = near.model.GetNearestPoint(x, y, radius);
            ASSERT_EQ(points.Nearest(x, y, radius), own) << "at " << x << " " << y << " radius " << radius;
            found += own >= 0 ? 1 : 0;
        }
    EXPECT_GT(found, 1000);
}

// A search over tens of thousands of points takes many of its halving's steps from a table before it reads the
// positions: every step taken either way still gives the model's answer.
TEST(KxDtmNearestPointsEquivalence, AnswersAsTheModelWhereTheHalvingIsDeep)
{
    NearModel near(ClusteredPositions(1500, 12000));
    ASSERT_GT(near.model.GetPointCount(0), 25000);
    ASSERT_TRUE(near.StepsBackInX());
    const KxDtmNearestPoints points(near.model);
    const std::vector<std::pair<double, double>> queries = QueriesAround(near);
    std::int64_t found = 0;
    for (std::size_t k = 0; k < queries.size(); k += 7) {
        const auto [x, y] = queries[k];
        const std::int64_t own = near.model.GetNearestPoint(x, y, 0.001);
        ASSERT_EQ(points.Nearest(x, y, 0.001), own) << "at " << x << " " << y;
        found += own >= 0 ? 1 : 0;
    }
    EXPECT_GT(found, 10000);
}

TEST(KxDtmNearestPointsEquivalence, EmptyAndThreePointModelsAnswerAsTheModel)
{
    NearModel empty({});
    const KxDtmNearestPoints none(empty.model);
    EXPECT_EQ(none.Nearest(1.0, 1.0, 0.001), -1);
    EXPECT_EQ(empty.model.GetNearestPoint(1.0, 1.0, 0.001), -1);

    NearModel three({{0.0, 0.0}, {5.0, 0.0}, {2.0, 3.0}});
    const KxDtmNearestPoints few(three.model);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0.0, 0.0}, {5.0005, 0.0}, {2.0, 3.001}, {9.0, 9.0}})
        EXPECT_EQ(few.Nearest(x, y, 0.001), three.model.GetNearestPoint(x, y, 0.001)) << x << " " << y;
}
} // namespace kxdtmnearestpointstest
