// KxCoorLine::IntegratePoints: points put into a copy of the polyline at their stations - between the vertices,
// in front of the first and behind the last - and an arc carried on through the points inserted in it, each piece
// with its kind. Stations by hand: the line runs along the east axis from (0, 0) over (10, 0) to (20, 0).

#include "coorbase/KxCoorLine.h"

#include "KxCoorLineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
using kxcoorlinetest::Arc;
using kxcoorlinetest::At;

/// Vertices 0 (0, 0), 1 (10, 0), 2 (20, 0); points 3 at station 5, 4 at 15, 5 at -4, 6 at 25 (0.5 m and less
/// beside the line), 7 at station 5 but 2000 m beside it, 8 at -8.
std::unique_ptr<KxPointArray> InsertStore()
{
    return kxcoorlinetest::MakeStore({{0, 0},
                                      {10, 0},
                                      {20, 0},
                                      {5, 0.5},
                                      {15, -0.3},
                                      {-4, 0.2},
                                      {25, 0},
                                      {5, 2000},
                                      {-8, 0}});
}

TEST(KxCoorLineInsertPointsTest, PointsGoBetweenBeforeAndBehindTheVerticesByTheirStations)
{
    struct Case
    {
        const char* what;
        std::vector<std::int64_t> points;
        std::vector<std::int64_t> entries; ///< empty: no copy
    };
    const Case cases[] = {
        {"one point in each leg", {3, 4}, {0, 3, 1, 4, 2}},
        {"before the first vertex, in their order", {8, 5, 3}, {8, 5, 0, 3, 1, 2}},
        {"beyond the last vertex", {3, 6}, {0, 3, 1, 2, 6}},
        {"against the direction the first leg stops at once and 3 is missed", {4, 3}, {0, 1, 4, 2}},
        {"too far beside the line", {7}, {}},
        {"a vertex itself is not inserted", {1}, {}},
    };
    auto store = InsertStore();
    auto line = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1), At(2)});
    for (const Case& c : cases) {
        const std::unique_ptr<KxCoorLine> result = line->IntegratePoints(c.points);
        if (c.entries.empty()) {
            EXPECT_EQ(result, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(result, nullptr) << c.what;
        EXPECT_EQ(kxcoorlinetest::Entries(*result), c.entries) << c.what;
    }
    EXPECT_EQ(kxcoorlinetest::Entries(*line), (std::vector<std::int64_t>{0, 1, 2})) << "the source stays";
}

TEST(KxCoorLineInsertPointsTest, NothingToInsertIntoOrWithGivesNoCopy)
{
    auto store = InsertStore();
    auto single = kxcoorlinetest::MakeLine(store.get(), {At(0)});
    EXPECT_EQ(single->IntegratePoints({3}), nullptr);
    auto line = kxcoorlinetest::MakeLine(store.get(), {At(0), At(1)});
    EXPECT_EQ(line->IntegratePoints({}), nullptr);
}

TEST(KxCoorLineInsertPointsTest, AnArcGoesOnThroughTheInsertedPointsWithTheKindOfEachPiece)
{
    // The clockwise arc of radius 10 from (0, 10) to (10, 0): the short one about the origin (kind 0), the long one
    // (270 degrees, kind 1) about (10, 10). A point 30 degrees along each splits it.
    const double c30 = std::cos(std::numbers::pi / 6.0) * 10.0;
    struct Case
    {
        const char* what;
        unsigned kind;
        double x, y;
        unsigned firstKind, secondKind;
    };
    const Case cases[] = {
        {"short arc: 30 and 60 degrees", 0, 5.0, c30, 0, 0},
        {"long arc: 30 and 240 degrees", 1, 10.0 - c30, 15.0, 0, 1},
    };
    for (const Case& c : cases) {
        auto store = kxcoorlinetest::MakeStore({{0, 10}, {10, 0}, {c.x, c.y}});
        auto line = kxcoorlinetest::MakeLine(store.get(), {At(0), Arc(10.0, c.kind), At(1)});
        const std::unique_ptr<KxCoorLine> result = line->IntegratePoints({2});
        ASSERT_NE(result, nullptr) << c.what;
        EXPECT_EQ(kxcoorlinetest::Entries(*result), (std::vector<std::int64_t>{0, -2, 2, -2, 1})) << c.what;
        unsigned kind = 9;
        EXPECT_DOUBLE_EQ(result->GetRadius(1, &kind), 10.0) << c.what;
        EXPECT_EQ(kind, c.firstKind) << c.what;
        EXPECT_DOUBLE_EQ(result->GetRadius(3, &kind), 10.0) << c.what;
        EXPECT_EQ(kind, c.secondKind) << c.what;
    }
}
} // namespace
