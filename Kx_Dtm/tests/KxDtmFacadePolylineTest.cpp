// Forcing a polyline into a 5 x 5 grid of 10 m (G1 at (0, 0), G25 at (40, 40)) whose outer border is the square
// ring through (10, 10), (30, 10), (30, 30) and (10, 30): the facade tells whether the forcing removed the borders.

#include "facade/KxDtmFacade.h"

#include "dtm/KxDtmCore.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxDtmSmallGrid.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxdtmfacadepolylinetest
{
// Forces the closed ring into the grid, makes it the outer border and then forces a two-point
// line, comparing the removed flag, HasBorder and the line index with the table row that the test
// parameter picks. The fixture supplies the grid and turns positions into the point numbers the
// polyline calls take. A separate test makes the same call on a facade without a model.
struct KxFacadePolylineCase
{
    const char* name;
    double fromX, fromY, toX, toY;
    // Serves as the expected flag and, as 1 - bordersRemoved, as the expected HasBorder, so it has
    // to be 0 or 1.
    int bordersRemoved;
};

/// From G8 (20, 10) to G19 (30, 30) inside the ring; from G6 (0, 10) to G13 (20, 20) across the ring's west leg.
const KxFacadePolylineCase kFacadePolylineCases[] = {
    {"inside", 20.0, 10.0, 30.0, 30.0, 0},
    {"acrossTheBorder", 0.0, 10.0, 20.0, 20.0, 1},
};

class KxDtmFacadePolyline : public ::testing::TestWithParam<int>
{
public:
    // GetNearestPoint counts from 0, the polyline calls from 1, hence the + 1.
    std::int64_t Number(double x, double y) { return grid.facade.GetDtmBase()->GetNearestPoint(x, y, 0.001) + 1; }

    KxDtmSmallGrid grid{5, 10.0, [](double x, double y) { return 100.0 + 0.01 * x + 0.02 * y; }};
};

TEST_P(KxDtmFacadePolyline, TheForcingTellsWhetherTheBordersWent)
{
    const KxFacadePolylineCase& c = kFacadePolylineCases[GetParam()];
    ASSERT_TRUE(grid.built);
    KxDtmFacade& facade = grid.facade;
    std::vector<std::int64_t> ring;
    for (const auto& [x, y] : {std::pair{10.0, 10.0}, {20.0, 10.0}, {30.0, 10.0}, {30.0, 20.0}, {30.0, 30.0},
                               {20.0, 30.0}, {10.0, 30.0}, {10.0, 20.0}, {10.0, 10.0}})
        ring.push_back(Number(x, y));
    int removed = -1;
    ASSERT_EQ(facade.TriangulatePolyline(ring.data(), std::int64_t(ring.size()), grid.feedback, 0.0, 100.0, 0,
                                         &removed),
              1);
    EXPECT_EQ(removed, 0) << "a model without border loses none";
    ASSERT_EQ(facade.SetPolylineInfo(ring.data(), std::int64_t(ring.size()), 0, grid.feedback, 0), 1);
    ASSERT_EQ(facade.HasBorder(), 1);

    const std::int64_t line[2] = {Number(c.fromX, c.fromY), Number(c.toX, c.toY)};
    // The ring's forcing left 0 here, which the inside case also expects; starting at -1 shows
    // that this call writes the flag.
    removed = -1;
    ASSERT_EQ(facade.TriangulatePolyline(line, 2, grid.feedback, 0.0, 100.0, 0, &removed), 1);
    EXPECT_EQ(removed, c.bordersRemoved);
    EXPECT_EQ(facade.HasBorder(), 1 - c.bordersRemoved);
    // No grid point lies between the ends (the midpoints are (25, 20) and (10, 15)), so a single
    // edge can join them.
    EXPECT_GT(facade.GetDtmBase()->GetLineIndex(line[0], line[1]), 0) << "the line is an edge of the model";
}

// The end of Range is exclusive: a third row in the table needs Range(0, 3).
INSTANTIATE_TEST_SUITE_P(Lines, KxDtmFacadePolyline, ::testing::Range(0, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kFacadePolylineCases[info.param].name);
                         });

TEST(KxDtmFacadePolylineWithoutModel, FailsAndRemovesNoBorder)
{
    KxPointArray empty{10, 0};
    KxDtmFacade facade(&empty);
    KxRecordingFeedback feedback;
    const std::int64_t line[2] = {1, 2};
    int removed = -1;
    EXPECT_EQ(facade.TriangulatePolyline(line, 2, feedback, 0.0, 100.0, 0, &removed), 0);
    EXPECT_EQ(removed, 0);
}
} // namespace kxdtmfacadepolylinetest
