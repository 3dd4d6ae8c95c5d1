// Parallels of project polylines: exact arcs on a point store of their own, the expanded form and the check.

#include "coorbase/KxCoorLine.h"

#include "KxCoorLineTestSupport.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "points/KxPointArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
class CoorLineParallelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = KxCoreServices::Install(&services);
        // (0, 0) to (10, 0), a half circle of radius 5 counter-clockwise to (10, 10), back to (0, 10).
        store = kxcoorlinetest::MakeStore({{0, 0, 1, 7}, {10, 0, 2, 7}, {10, 10, 3, 7}, {0, 10, 4, 7}});
        line = std::make_unique<KxCoorLine>(0, QStringLiteral("L1"), store.get(), nullptr, 0);
        line->AddPoint(0);
        line->AddPoint(1);
        line->AddRadius(-5.0, 0);
        line->AddPoint(2);
        line->AddPoint(3);
        ASSERT_EQ(line->EndLine(nullptr, 1, nullptr), 1);
    }
    void TearDown() override { KxCoreServices::Install(previous); }

    KxCoreServices services;
    KxCoreServices* previous = nullptr;
    std::unique_ptr<KxPointArray> store;
    std::unique_ptr<KxCoorLine> line;
};
} // namespace

TEST_F(CoorLineParallelTest, ParallelLineKeepsTheArcExactOnItsOwnStore)
{
    struct Case
    {
        double distance;
        double radius; // of the offset arc
    };
    const Case cases[] = {{-2.0, 3.0}, {1.5, 6.5}};
    for (const Case& c : cases) {
        std::vector<tagPOLYVERTEX> input;
        line->GetPolyVertices(input, nullptr, 1);
        ASSERT_EQ(input.size(), 4u);
        ASSERT_GT(input[1].bulge, 0.0) << "counter-clockwise";
        const std::unique_ptr<KxCoorLine> parallel(line->GetParallelLine(c.distance));
        ASSERT_TRUE(parallel) << c.distance;
        EXPECT_EQ(parallel->GetName(0), QStringLiteral("Parallel"));
        EXPECT_NE(parallel->GetPointArray(), store.get());
        std::vector<tagPOLYVERTEX> vertices;
        parallel->GetPolyVertices(vertices, nullptr, 1);
        ASSERT_EQ(vertices.size(), 4u) << c.distance;
        // Right of the direction is south on the first leg, outside the arc.
        EXPECT_NEAR(vertices[1].x, 10.0, 1e-9);
        EXPECT_NEAR(vertices[1].y, 5.0 - c.radius, 1e-9);
        EXPECT_NEAR(vertices[2].y, 5.0 + c.radius, 1e-9);
        double radius = 0.0;
        unsigned large = 0;
        KxDrawBase::BulgeToRadius(vertices[1].x, vertices[1].y, vertices[2].x, vertices[2].y, vertices[1].bulge,
                                  &radius, &large);
        EXPECT_NEAR(std::fabs(radius), c.radius, 1e-9) << c.distance;
    }
    EXPECT_EQ(line->GetParallelLine(0.0), nullptr);
}

TEST_F(CoorLineParallelTest, ExpandedParallelHasItsArcPointsOnTheOffsetCircle)
{
    std::vector<tagPOLYVERTEX> input;
    line->GetPolyVertices(input, nullptr, 1);
    std::vector<tagPOLYVERTEX> raw, expanded;
    ASSERT_EQ(KxCoorLine::CalcParallel(input, 1.0, &raw, nullptr, 1, nullptr, nullptr), 1);
    ASSERT_EQ(KxCoorLine::CalcParallel(input, 1.0, &expanded, nullptr, 0, nullptr, nullptr), 1);
    EXPECT_EQ(raw.size(), 4u);
    ASSERT_GT(expanded.size(), raw.size());
    // The arc points come from the polyline cache, which lays a half circle out within 4e-4 of its radius.
    int arcPoints = 0;
    for (const tagPOLYVERTEX& v : expanded) {
        if (v.x <= 10.0 + 1e-9) continue;
        ++arcPoints;
        EXPECT_NEAR(std::hypot(v.x - 10.0, v.y - 5.0), 6.0, 4e-4) << v.x << " " << v.y;
    }
    EXPECT_GT(arcPoints, 10);
    EXPECT_EQ(KxCoorLine::CalcParallel(std::vector<tagPOLYVERTEX>(1), 1.0, &raw, nullptr, 1, nullptr, nullptr), 0);
}

TEST_F(CoorLineParallelTest, CanParallelNamesTheArcThatShrinksToAPoint)
{
    std::int64_t problem = 7;
    EXPECT_EQ(line->CanParallel(-3.0, &problem), 1);
    EXPECT_EQ(problem, -1);
    EXPECT_EQ(line->CanParallel(-5.0, &problem), 0);
    EXPECT_EQ(problem, 1);
}

TEST_F(CoorLineParallelTest, ExpandedParallelThatFallsApartKeepsItsRunsAndMapInStepWithTheArcPoints)
{
    // A clockwise half circle around (5, 0) of radius 5 from (0, 0) to (10, 0), north to (10, 2), west to (-1, 2)
    // through the circle twice: 0.1 to the left the parallel falls into an open run and two loops that start at
    // the crossings of the offset arc with y = 1.9, x = 5 -+ sqrt(5.1^2 - 1.9^2).
    std::vector<tagPOLYVERTEX> input(4);
    const double xy[4][2] = {{0, 0}, {10, 0}, {10, 2}, {-1, 2}};
    for (std::size_t i = 0; i < 4; ++i) {
        input[i].x = xy[i][0];
        input[i].y = xy[i][1];
    }
    input[0].bulge = -1.0;
    const double half = std::sqrt(5.1 * 5.1 - 1.9 * 1.9);
    std::vector<tagPOLYVERTEX> raw, expanded;
    std::vector<std::int64_t> rawStarts, starts, rawMap, map;
    ASSERT_EQ(KxCoorLine::CalcParallel(input, -0.1, &raw, &rawStarts, 1, &rawMap, nullptr), 1);
    ASSERT_EQ(KxCoorLine::CalcParallel(input, -0.1, &expanded, &starts, 0, &map, nullptr), 1);
    ASSERT_EQ(rawStarts.size(), 3u);
    ASSERT_EQ(starts.size(), 3u);
    ASSERT_GT(expanded.size(), raw.size() + 10) << "the arcs laid out";
    EXPECT_EQ(map.size(), expanded.size());
    const double loopStarts[3][2] = {{-0.1, 0.0}, {5 - half, 1.9}, {5 + half, 1.9}};
    for (std::size_t r = 0; r < 3; ++r) {
        const auto at = static_cast<std::size_t>(starts[r]);
        EXPECT_NEAR(expanded[at].x, loopStarts[r][0], 1e-9) << r;
        EXPECT_NEAR(expanded[at].y, loopStarts[r][1], 1e-9) << r;
        EXPECT_EQ(map[at], rawMap[static_cast<std::size_t>(rawStarts[r])]) << r;
        const std::size_t end = r + 1 < 3 ? static_cast<std::size_t>(starts[r + 1]) : expanded.size();
        if (r > 0) {
            EXPECT_NEAR(expanded[end - 1].x, expanded[at].x, 1e-9) << r << ": the loop closes";
            EXPECT_NEAR(expanded[end - 1].y, expanded[at].y, 1e-9) << r;
        }
    }
    for (std::size_t k = 0; k < expanded.size(); ++k) {
        if (expanded[k].arcPoint) {
            EXPECT_EQ(map[k], 0) << k << ": arc points come from the arc of input vertex 0";
        }
    }
}
