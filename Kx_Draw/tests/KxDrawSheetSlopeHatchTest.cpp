// KxDrawSheet slope hatching: the vertex-parameter helpers on an L-shaped line, and the hatch lines between two
// parallel edges (worked out by hand: 100 long, 10 apart, spacing at most 2), with line 2 reversed, repeated
// vertices, a degenerate line, the higher end first and a ring that does not fit its arrays.

#include "sheet/KxDrawSheet.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
/// The hatch lines of two edges given as (x, y, z) lists, as {ax, ay, az, bx, by, bz} per line.
std::vector<std::array<double, 6>> SlopeHatch(const std::vector<std::array<double, 3>>& line1,
                                              const std::vector<std::array<double, 3>>& line2, double spacing,
                                              int higherFirst, int* result = nullptr, int capacity = 0)
{
    const int n1 = static_cast<int>(line1.size());
    const int n2 = static_cast<int>(line2.size());
    const int c = capacity > 0 ? capacity : n1 + n2 + 10;
    std::vector<double> x(c), y(c), z(c);
    for (int i = 0; i < n1 + n2; ++i) {
        const auto& p = i < n1 ? line1[i] : line2[i - n1];
        x[i] = p[0];
        y[i] = p[1];
        z[i] = p[2];
    }
    KxDoubleArray ox;
    KxDoubleArray oy;
    KxDoubleArray oz;
    KxRecordingFeedback feedback;
    const int r = KxDrawSheet::HatchSlope(x.data(), y.data(), z.data(), c, n1, n2, spacing, &ox, &oy, &oz, 0.5, 0.5,
                                          0.5, higherFirst, feedback);
    if (result) *result = r;
    std::vector<std::array<double, 6>> lines;
    for (std::int64_t i = 0; i + 1 < ox.GetSize(); i += 2)
        lines.push_back({ox[i], oy[i], oz[i], ox[i + 1], oy[i + 1], oz[i + 1]});
    return lines;
}

const std::vector<std::array<double, 3>> kUpper = {{0, 10, 10}, {100, 10, 10}};
const std::vector<std::array<double, 3>> kLower = {{0, 0, 0}, {100, 0, 0}};
} // namespace

TEST(KxDrawSheetSlopeHatch, ParametersWalkAlongTheLine)
{
    // An L: (0, 0) - (10, 0) - (10, 5).
    const double x[3] = {0, 10, 10};
    const double y[3] = {0, 0, 5};
    double px = 0.0;
    double py = 0.0;
    EXPECT_EQ(KxDrawSheet::ParamToPos(x, y, 3, 1.5, &px, &py), 1);
    EXPECT_DOUBLE_EQ(px, 5.0);
    EXPECT_EQ(KxDrawSheet::ParamToPos(x, y, 3, 3.0, &px, &py), 2);
    EXPECT_DOUBLE_EQ(py, 5.0);
    EXPECT_DOUBLE_EQ(KxDrawSheet::LenToParam(x, y, 3, 1.5, 7.5), 2.5);
    EXPECT_DOUBLE_EQ(KxDrawSheet::LenToParam(x, y, 3, 1.0, 100.0), 3.0) << "never past the end";
    EXPECT_DOUBLE_EQ(KxDrawSheet::ParamToLen(x, y, 3, 1.5, 2.5), 7.5);
    EXPECT_DOUBLE_EQ(KxDrawSheet::ParamToLen(x, y, 3, 2.5, 1.5), std::hypot(5.0, 2.5)) << "backward: straight";
    double t = 0.0;
    double fx = 0.0;
    double fy = 0.0;
    EXPECT_EQ(KxDrawSheet::Perpendicular(x, y, 3, 4.0, -1.0, 1.0, &t, &fx, &fy), 1) << "right of the first leg";
    EXPECT_DOUBLE_EQ(t, 1.4);
    EXPECT_EQ(KxDrawSheet::Perpendicular(x, y, 3, 12.0, 9.0, 1.0, &t, &fx, &fy), 5) << "beyond the end";
    double ix = 0.0;
    double iy = 0.0;
    double distance = 0.0;
    EXPECT_DOUBLE_EQ(KxDrawSheet::IntersectSlope(x, y, 3, 0.0, 2.0, 1.0, 0.0, 1.0, &ix, &iy, &distance), 2.4);
    EXPECT_DOUBLE_EQ(distance, 10.0);
}

TEST(KxDrawSheetSlopeHatch, ParallelEdgesGetShortAndLongLinesAtMostTheSpacingApart)
{
    int result = -2;
    const std::vector<std::array<double, 6>> lines = SlopeHatch(kUpper, kLower, 2.0, 0, &result);
    EXPECT_EQ(result, 0);
    // The mean length 100 in whole steps of at most 2: 51 steps of 100 / 51, 52 lines from 0 to 100.
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_NEAR(lines.back()[0], 100.0, 1e-9);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        EXPECT_DOUBLE_EQ(l[0], l[3]) << i << ": across the slope";
        if (i % 2 == 0) {
            EXPECT_NEAR(l[1], 10.0, 1e-9) << i << ": a short line starts on line 1";
            EXPECT_NEAR(l[4], 5.0, 1e-9) << i << ": and runs half way";
            EXPECT_NEAR(l[5], 5.0, 1e-9) << i;
        } else {
            EXPECT_NEAR(l[1], 0.0, 1e-9) << i << ": a long line runs from line 2";
            EXPECT_NEAR(l[4], 10.0, 1e-9) << i << ": to line 1";
        }
        if (i > 0) {
            const double gap = l[0] - lines[i - 1][0];
            EXPECT_GT(gap, 0.0) << i;
            EXPECT_LE(gap, 2.0 + 1e-9) << i;
            EXPECT_NEAR(gap, 100.0 / 51.0, 1e-9) << i << ": evenly spaced";
        }
        EXPECT_GE(l[0], -1e-9);
        EXPECT_LE(l[0], 100.0 + 1e-9);
    }
}

TEST(KxDrawSheetSlopeHatch, ReversedAndRepeatedInputGivesTheSameLines)
{
    const std::vector<std::array<double, 6>> plain = SlopeHatch(kUpper, kLower, 2.0, 0);
    const std::vector<std::array<double, 3>> reversed = {{100, 0, 0}, {0, 0, 0}};
    const std::vector<std::array<double, 3>> repeated = {{0, 10, 10}, {0.00005, 10, 10}, {100, 10, 10}};
    for (const auto& lines : {SlopeHatch(kUpper, reversed, 2.0, 0), SlopeHatch(repeated, kLower, 2.0, 0)}) {
        ASSERT_EQ(lines.size(), plain.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (int k = 0; k < 6; ++k)
                EXPECT_NEAR(lines[i][k], plain[i][k], 1e-9) << i << " " << k;
    }
}

TEST(KxDrawSheetSlopeHatch, TheHigherEndComesFirstWhenAsked)
{
    const std::vector<std::array<double, 3>> highLower = {{0, 0, 20}, {100, 0, 20}};
    const std::vector<std::array<double, 6>> lines = SlopeHatch(kUpper, highLower, 2.0, 1);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_NEAR(lines[0][1], 0.0, 1e-9) << "the short line starts on the higher line 2";
    EXPECT_NEAR(lines[1][4], 0.0, 1e-9) << "the long line ends on it";
}

TEST(KxDrawSheetSlopeHatch, DegenerateLinesAndFullArraysGiveNoLines)
{
    EXPECT_TRUE(SlopeHatch({{0, 10, 0}, {0.00001, 10, 0}}, kLower, 2.0, 0).empty()) << "one vertex left";
    // Two open squares whose ends lie within the minimum spacing are rings; closing them needs room.
    const std::vector<std::array<double, 3>> outer = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0.3, 0}};
    const std::vector<std::array<double, 3>> inner = {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 8, 0}, {2, 2.3, 0}};
    int result = 0;
    EXPECT_TRUE(SlopeHatch(outer, inner, 1.0, 0, &result, 10).empty());
    EXPECT_EQ(result, -1);
    const std::vector<std::array<double, 6>> ring = SlopeHatch(outer, inner, 1.0, 0, &result);
    EXPECT_EQ(result, 0);
    EXPECT_GT(ring.size(), 10u) << "the hatching runs around the ring";
}

TEST(KxDrawSheetSlopeHatch, DynamicSpacingFollowsTheWidening)
{
    // The slope widens from 2 to 20 over 100: the steps grow with half the width, never below 0.5.
    const std::vector<std::array<double, 3>> upper = {{0, 2, 10}, {100, 20, 10}};
    const std::vector<std::array<double, 6>> lines = SlopeHatch(upper, kLower, 0.0, 0);
    ASSERT_GT(lines.size(), 10u);
    double firstGap = 0.0;
    double lastGap = 0.0;
    // The end on line 1: the start of a short line, the end of a long one.
    const auto onUpper = [&lines](std::size_t i) { return i % 2 == 0 ? lines[i][0] : lines[i][3]; };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const double gap = std::fabs(onUpper(i) - onUpper(i - 1));
        EXPECT_GE(gap, 0.5 - 1e-9) << i;
        if (i == 1) firstGap = gap;
        lastGap = gap;
    }
    EXPECT_GT(lastGap, 3.0 * firstGap);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_GE(lines[i][0], -1e-9) << i;
        EXPECT_LE(lines[i][0], 100.0 + 1e-9) << i;
    }
}
