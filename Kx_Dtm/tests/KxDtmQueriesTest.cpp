// KxDtmBase queries on a 3 x 3 grid 10 m apart (heights 100 + i + 2 j at column i, row j): height range,
// extent, x ranges, the nearest position on a line, slope and shade (hand calculations), hiding at a position.

#include "model/KxDtmBase.h"

#include "geometry/KxRect.h"
#include "points/KxPointArray.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
class KxDtmQueriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        int number = 0;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const std::u16string name = QString::number(++number).toStdU16String();
                // A slight shear keeps the points off the regular-grid path of the core.
                store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, 10.0 * i, 10.0 * j + 0.1 * i,
                               100.0 + i + 2.0 * j, nullptr, nullptr, -1, nullptr, 1);
            }
        }
        ASSERT_EQ(model.TriangulateAll(0, KxFeedback::Default(), 0.0, 0), 1);
    }

    KxPointArray store{100, 0};
    KxDtmBase model{nullptr, &store};
};

TEST_F(KxDtmQueriesTest, HeightRangeLeavesOutInvisiblePointsAndFollowsChanges)
{
    double low = 0.0;
    double high = 0.0;
    EXPECT_EQ(model.GetMinMaxElevation(&low, &high), 1);
    EXPECT_DOUBLE_EQ(low, 100.0);
    EXPECT_DOUBLE_EQ(high, 106.0);

    // Hide every line at the highest point (number 9): the range shrinks once the table changed.
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    for (std::int64_t r = 0; r < count; ++r) {
        if (table[5 * r] == 9 || table[5 * r + 1] == 9)
            model.SetLineInfo(r + 1, KxDtmBase::kOutside);
    }
    EXPECT_EQ(model.GetMinMaxElevation(&low, &high), 1);
    EXPECT_DOUBLE_EQ(high, 105.0);

    for (std::int64_t r = 1; r <= count; ++r)
        model.SetLineInfo(r, KxDtmBase::kOutside);
    EXPECT_EQ(model.GetMinMaxElevation(&low, &high), 1);
    EXPECT_EQ(low, 1e20);
    EXPECT_EQ(high, -1e20);
}

TEST_F(KxDtmQueriesTest, ExtentOfAllPointsOrOfTheBorder)
{
    KxRect rect;
    EXPECT_EQ(model.GetExtent(1, &rect), 1);
    EXPECT_DOUBLE_EQ(rect.left, 0.0);
    EXPECT_DOUBLE_EQ(rect.right, 20.0);
    EXPECT_DOUBLE_EQ(rect.bottom, 0.0);
    EXPECT_DOUBLE_EQ(rect.top, 20.2);

    // A border over the lines of the first column only (the build bordered the hull).
    for (std::int64_t r = 1; r <= model.GetLineCount(); ++r)
        model.SetLineInfo(r, 0);
    model.SetLineInfo(model.GetLineIndex(1, 2), KxDtmBase::kOuterBorder);
    model.SetLineInfo(model.GetLineIndex(2, 3), KxDtmBase::kOuterBorder);
    EXPECT_EQ(model.GetExtent(1, &rect), 1);
    EXPECT_DOUBLE_EQ(rect.right, 0.0);
    EXPECT_DOUBLE_EQ(rect.top, 20.0);
    EXPECT_EQ(model.GetExtent(0, &rect), 1);
    EXPECT_DOUBLE_EQ(rect.right, 20.0);

    model.ClearLines();
    EXPECT_EQ(model.GetExtent(0, &rect), 0);
}

TEST_F(KxDtmQueriesTest, PointRangeHasOnePointOfMargin)
{
    // Model indices run by x: 0..2 at x = 0, 3..5 at x = 10, 6..8 at x = 20.
    struct Case
    {
        double left, right;
        std::int64_t first, last;
    } const cases[] = {{5.0, 15.0, 2, 6}, {10.0, 10.0, 5, 3}, {-5.0, 25.0, 0, 9}, {0.0, 20.0, 2, 6}};
    for (const Case& c : cases) {
        std::int64_t first = -1;
        std::int64_t last = -1;
        EXPECT_EQ(model.GetPointRange(KxRect(c.left, 0.0, c.right, 1.0), &first, &last), 1);
        EXPECT_EQ(first, c.first) << c.left << " " << c.right;
        EXPECT_EQ(last, c.last) << c.left << " " << c.right;
    }
}

TEST_F(KxDtmQueriesTest, NearestPosIsSignedAndClamped)
{
    const std::int64_t row = model.GetLineIndex(1, 2) - 1; // (0, 0) -> (0, 10), north
    ASSERT_GE(row, 0);
    double fx = 0.0;
    double fy = 0.0;
    EXPECT_DOUBLE_EQ(model.GetNearestPos(row, 3.0, 4.0, &fx, &fy), 3.0) << "east is right of north";
    EXPECT_DOUBLE_EQ(fx, 0.0);
    EXPECT_DOUBLE_EQ(fy, 4.0);
    EXPECT_DOUBLE_EQ(model.GetNearestPos(row, -2.0, 15.0, &fx, &fy), -2.0);
    EXPECT_DOUBLE_EQ(fy, 10.0) << "clamped to the end";
    EXPECT_DOUBLE_EQ(model.GetNearestPos(row, 1.0, -5.0, &fx, &fy), 1.0);
    EXPECT_DOUBLE_EQ(fy, 0.0) << "clamped to the start";
}

TEST_F(KxDtmQueriesTest, NearestLineOfTheShownKinds)
{
    // Beside the line 1-2 ((0, 0) -> (0, 10)) at 0.3 m; the line 4-5 lies 10 m away.
    const std::int64_t left = model.GetLineIndex(1, 2) - 1;
    EXPECT_EQ(model.GetNearestLine(0.3, 4.0, 1.0, 2, -1, 0), left);
    EXPECT_EQ(model.GetNearestLine(1.5, 4.0, 1.0, 2, -1, 0), -1) << "beyond the tolerance";
    EXPECT_EQ(model.GetNearestLine(0.3, 4.0, 1.0, 0, -1, 0), -1) << "nothing shown";
    // The hull line carries the border bit: shown with borders, not as an ordinary line.
    EXPECT_EQ(model.GetNearestLine(0.3, 4.0, 1.0, 0, -1, KxDtmBase::kShowOther), -1);
    EXPECT_EQ(model.GetNearestLine(0.3, 4.0, 1.0, 0, -1, KxDtmBase::kShowBorder), left);
    model.SetLineInfo(left + 1, KxDtmBase::kOutside);
    EXPECT_EQ(model.GetNearestLine(0.3, 4.0, 1.0, 3, -1, KxDtmBase::kShowAll), -1) << "type 3 drops hidden lines";
    EXPECT_EQ(model.GetNearestLine(0.3, 4.0, 1.0, 0, -1, KxDtmBase::kShowHidden), left);
    // On a model point no line's interior holds the foot but those passing through it.
    EXPECT_EQ(model.GetNearestLine(0.0, 0.0, 0.5, 2, -1, 0), -1);
}

TEST_F(KxDtmQueriesTest, NearestLineWalkFromStartReturnsTheFirstEachTime)
{
    const std::int64_t nearest = model.GetNearestLine(5.0, 4.0, 6.0, 2, -1, 0);
    ASSERT_GE(nearest, 0);
    std::vector<std::int64_t> walked;
    for (std::int64_t r = model.GetNearestLine(5.0, 4.0, 6.0, 2, 0, 0); r >= 0;
         r = model.GetNearestLine(5.0, 4.0, 6.0, 2, r + 1, 0))
        walked.push_back(r);
    ASSERT_GE(walked.size(), 2u) << "several lines lie within 6 m";
    EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end()));
    EXPECT_NE(std::find(walked.begin(), walked.end(), nearest), walked.end());
    EXPECT_EQ(model.GetNearestLine(5.0, 4.0, 6.0, 2, 0, 0), walked.front());
    // The line 1-4 lies 4 m below: within the tolerance, though beyond half of it.
    EXPECT_NE(std::find(walked.begin(), walked.end(), model.GetLineIndex(1, 4) - 1), walked.end());
}

TEST(KxDtmSlope, HandCalculatedSlopesAndShades)
{
    // Horizontal: slope 0, shade 0.5 - 0.5 * 0.7071.
    EXPECT_DOUBLE_EQ(KxDtmBase::GetPlaneSlope(0, 0, 5, 1, 0, 5, 0, 1, 5, nullptr, 0), 0.0);
    EXPECT_DOUBLE_EQ(KxDtmBase::GetPlaneSlope(0, 0, 5, 1, 0, 5, 0, 1, 5, nullptr, 2), 0.5 - 0.5 * 0.7071);
    // z = x: inclination 45 degrees, sine 1/sqrt(2), either orientation of the corners.
    EXPECT_NEAR(KxDtmBase::GetPlaneSlope(0, 0, 0, 1, 0, 1, 0, 1, 0, nullptr, 0), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(KxDtmBase::GetPlaneSlope(0, 0, 0, 0, 1, 0, 1, 0, 1, nullptr, 0), std::sqrt(0.5), 1e-15);
    // Upward normal of z = x is (-1, 0, 1)/sqrt(2): shade 0.5 - 0.5 (0.5 + 0.7071) / sqrt(2).
    double normal[3];
    EXPECT_NEAR(KxDtmBase::GetPlaneSlope(0, 0, 0, 1, 0, 1, 0, 1, 0, normal, 2),
                0.5 - 0.5 * (0.5 + 0.7071) / std::sqrt(2.0), 1e-15);
    EXPECT_DOUBLE_EQ(normal[0], -1.0);
    EXPECT_DOUBLE_EQ(normal[1], 0.0);
    EXPECT_DOUBLE_EQ(normal[2], 1.0);
    // Degenerate: all on one line.
    EXPECT_EQ(KxDtmBase::GetPlaneSlope(0, 0, 0, 1, 1, 1, 2, 2, 2, nullptr, 2), 0.0);
}

TEST_F(KxDtmQueriesTest, TriangleSlopeReadsTheModelPoints)
{
    double normal[3];
    const double expected = KxDtmBase::GetPlaneSlope(0, 0, 100, 0, 10, 102, 10, 0.1, 101, nullptr, 0);
    EXPECT_DOUBLE_EQ(model.GetTriangleSlope(0, 1, 3, normal, 0), expected);
}

TEST_F(KxDtmQueriesTest, HiddenAtPointsLinesAndTriangles)
{
    EXPECT_EQ(model.IsHiddenAt(5.0, 5.0, 0.001), 0);
    EXPECT_EQ(model.IsHiddenAt(-5.0, 5.0, 0.001), -1);
    const std::int64_t line = model.GetLineIndex(1, 2);
    model.SetLineInfo(line, KxDtmBase::kInHole);
    EXPECT_EQ(model.IsHiddenAt(0.0, 5.0, 0.001), 2) << "on the line";
    EXPECT_EQ(model.IsHiddenAt(0.0, 0.0, 0.001), 0) << "point 1 keeps visible lines";
    model.SetLineInfo(line, KxDtmBase::kOutside);
    EXPECT_EQ(model.IsHiddenAt(0.0, 5.0, 0.001), 1);
}
} // namespace
