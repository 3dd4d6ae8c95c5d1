// KxGradientTable: the TS point table of the gradient editor. Axis heights are those of
// tests/data/axistasks/gradient/rounded_heights.py (numpy: the parabola b^2 / 2R off the TS point, the exact circle
// touching both grade lines) for TS points (0, 100), (200, 104), (450, 101), (700, 103) with R 3000 and 2000:
//   parabola 103.616000000, 101.100000000 (tangents 48 and 20 m); circle 103.616033785, 101.099996900.

#include "axistasks/KxGradientTable.h"

#include "axis/KxAxis.h"
#include "axis/KxVtElement.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxgradientedittabletest
{
// Returns a fresh table on each call, so a test can change its copy and still compare with the
// untouched values. The fields are station, height, rounding and whether the row has a rounding;
// the first and last rows have none.
std::vector<KxGradientRow> Rows()
{
    return {{0.0, 100.0, 0.0, false},
            {200.0, 104.0, 3000.0, true},
            {450.0, 101.0, 2000.0, true},
            {700.0, 103.0, 0.0, false}};
}

// Supplies the alignment without a gradient of its own; the heights in these tests come from the
// rows alone.
KxAxis Straight()
{
    return KxAxis(QStringLiteral("A1"), 0.0, 0.0, 800.0, 0.0, 0.0, 0.0, 0);
}

// One arc kind, 0 for the parabola and 1 for the circle, with the axis heights expected at
// stations 200 and 450.
struct ArcCase
{
    int arc;
    double axis1;
    double axis2;
};
} // namespace kxgradientedittabletest

class KxGradientEditArc : public testing::TestWithParam<kxgradientedittabletest::ArcCase>
{
};

// Converts TS heights to heights on the rounded curve and back. The end points have no rounding
// and must keep their heights in both directions.
TEST_P(KxGradientEditArc, AxisHeightsAreTheRoundedGradientAndConvertBack)
{
    using namespace kxgradientedittabletest;
    const ArcCase c = GetParam();
    const KxAxis axis = Straight();
    KxRecordingFeedback feedback;
    const KxGradientTable table(feedback, nullptr);
    std::vector<KxGradientRow> rows = Rows();
    ASSERT_TRUE(table.ToAxisHeights(axis, rows, c.arc, KxGradientTable::kRadius, nullptr));
    EXPECT_NEAR(rows[0].height, 100.0, 1e-9);
    // The tolerance has to stay this small to tell the arcs apart: circle and parabola differ by
    // 0.000034 m at station 200 and by only 0.000003 m at station 450.
    EXPECT_NEAR(rows[1].height, c.axis1, 1e-6);
    EXPECT_NEAR(rows[2].height, c.axis2, 1e-6);
    EXPECT_NEAR(rows[3].height, 103.0, 1e-9);
    // The conversion back starts from the computed axis heights in the same rows, so it must be
    // given the same arc and definition as the way there.
    ASSERT_TRUE(table.ToTsHeights(axis, rows, c.arc, KxGradientTable::kRadius, nullptr));
    const std::vector<KxGradientRow> original = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_NEAR(rows[i].height, original[i].height, 1e-5) << i;
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// The circle values need their digits beyond the fourth decimal; rounded to four they would equal
// those of the parabola.
INSTANTIATE_TEST_SUITE_P(Roundings, KxGradientEditArc,
                         testing::Values(kxgradientedittabletest::ArcCase{0, 103.616, 101.1},
                                         kxgradientedittabletest::ArcCase{1, 103.616033785, 101.0999969}));

// Builds a gradient from rows, reads the rows back and builds again. This shows that RowsOf
// returns TS heights and radii, the form in which Create takes them here.
TEST(KxGradientEditTable, RowsOfAGradientReadBackIntoTheSameGradient)
{
    using namespace kxgradientedittabletest;
    const KxAxis axis = Straight();
    KxRecordingFeedback feedback;
    const KxGradientTable table(feedback, nullptr);
    const KxGradientTable::Result built = table.Create(axis, Rows(), 0, KxGradientTable::kTsHeights, 0, 1);
    ASSERT_TRUE(built.axis);
    const std::vector<KxGradientRow> rows = KxGradientTable::RowsOf(*built.axis);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows.front().hasRounding);
    EXPECT_FALSE(rows.back().hasRounding);
    EXPECT_NEAR(rows[1].rounding, 3000.0, 1e-9);
    EXPECT_NEAR(rows[2].rounding, 2000.0, 1e-9);
    const KxGradientTable::Result again = table.Create(axis, rows, 0, KxGradientTable::kTsHeights, 0, 1);
    ASSERT_TRUE(again.axis);
    EXPECT_TRUE(again.axis->IsEqual(*built.axis, 0, 1e-4, 5e-6, 5e-7));
}

// A change of definition rewrites only how the rounding is expressed, so the gradient built from
// the rows before and after it must be the same within the tolerances.
TEST(KxGradientEditTable, RadiiAndTangentLengthsConvertBothWaysWithoutChangingTheGradient)
{
    using namespace kxgradientedittabletest;
    const KxAxis axis = Straight();
    KxRecordingFeedback feedback;
    const KxGradientTable table(feedback, nullptr);
    for (const int heights : {KxGradientTable::kTsHeights, KxGradientTable::kAxisHeights}) {
        // The same numbers mean different gradients in the two passes. Read as axis heights, 104
        // and 101 lie on the curve, so the TS point at 200 is higher and the one at 450 lower than
        // in the first pass.
        std::vector<KxGradientRow> rows = Rows();
        const KxGradientTable::Result before = table.Create(axis, rows, 0, heights, KxGradientTable::kRadius, 0);
        ASSERT_TRUE(before.axis);
        ASSERT_TRUE(table.ChangeDefinition(axis, rows, 0, heights, KxGradientTable::kRadius,
                                           KxGradientTable::kTangentLength, nullptr));
        // The lengths 48 and 20 m hold only for TS heights; as axis heights the rows give steeper
        // grades and therefore longer tangents, which are checked through the built gradient
        // instead.
        if (heights == KxGradientTable::kTsHeights) {
            EXPECT_NEAR(rows[1].rounding, 48.0, 1e-6);
            EXPECT_NEAR(rows[2].rounding, 20.0, 1e-6);
        }
        EXPECT_FALSE(rows[0].hasRounding);
        EXPECT_FALSE(rows[3].hasRounding);
        // The rows now hold tangent lengths, so Create has to be told so; read as radii, 48 and 20
        // would give a much sharper rounding.
        const KxGradientTable::Result byTangents =
            table.Create(axis, rows, 0, heights, KxGradientTable::kTangentLength, 0);
        ASSERT_TRUE(byTangents.axis);
        EXPECT_TRUE(byTangents.axis->IsEqual(*before.axis, 0, 1e-4, 5e-6, 5e-7)) << heights;
        ASSERT_TRUE(table.ChangeDefinition(axis, rows, 0, heights, KxGradientTable::kTangentLength,
                                           KxGradientTable::kRadius, nullptr));
        // With axis heights the tangent lengths are reached by the height iteration (1e-5 m).
        const double tolerance = heights == KxGradientTable::kTsHeights ? 1e-6 : 0.01;
        EXPECT_NEAR(rows[1].rounding, 3000.0, tolerance) << heights;
        EXPECT_NEAR(rows[2].rounding, 2000.0, tolerance) << heights;
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// The refusal must come before any row is touched: the rounding still reads 3000 and not 48.
TEST(KxGradientEditTable, TangentLengthsAreRefusedWithCircles)
{
    using namespace kxgradientedittabletest;
    const KxAxis axis = Straight();
    KxRecordingFeedback feedback;
    const KxGradientTable table(feedback, nullptr);
    std::vector<KxGradientRow> rows = Rows();
    EXPECT_FALSE(table.ChangeDefinition(axis, rows, KxGradientTable::kCircle, KxGradientTable::kTsHeights,
                                        KxGradientTable::kRadius, KxGradientTable::kTangentLength, nullptr));
    EXPECT_DOUBLE_EQ(rows[1].rounding, 3000.0);
}

TEST(KxGradientEditTable, TangentsLongerThanTheirElementsAskAndNameTheRow)
{
    using namespace kxgradientedittabletest;
    const KxAxis axis = Straight();
    KxRecordingFeedback feedback;
    const KxGradientTable table(feedback, nullptr);
    std::vector<KxGradientRow> rows = Rows();
    // The first tangent fits, since 48 m is less than both neighbouring elements of 200 and 250 m,
    // so the fault belongs to the next row.
    rows[1].rounding = 48.0;
    rows[2].rounding = 240.0; // the element 200 .. 450 keeps only 202 m beside the first tangent
    const KxGradientTable::Result result =
        table.Create(axis, rows, 0, KxGradientTable::kTsHeights, KxGradientTable::kTangentLength, 1);
    EXPECT_FALSE(result.axis);
    EXPECT_EQ(result.failure, KxGradientTable::Failure::TangentsTooLong);
    // Rows are counted from 0, so 2 is the point at station 450.
    EXPECT_EQ(result.failedRow, 2);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.module, QStringLiteral("AxisDlg"));
    EXPECT_EQ(feedback.Questions().front().question.picture, 1085u);
    EXPECT_EQ(feedback.Messages().front(), QString::fromUtf8("Die Tangenten sind länger als das Element erlaubt."));
}

// Covers three inputs: a single point, two points with one station, and points in mixed order that
// are sorted first.
TEST(KxGradientEditTable, FewRowsAndUnorderedStations)
{
    using namespace kxgradientedittabletest;
    const KxAxis axis = Straight();
    KxRecordingFeedback feedback;
    const KxGradientTable table(feedback, nullptr);
    std::vector<KxGradientRow> one = {Rows().front()};
    EXPECT_EQ(table.Create(axis, one, 0, 0, 0, 1).failure, KxGradientTable::Failure::TooFewRows);
    std::vector<KxGradientRow> twice = Rows();
    // Row 2 now shares station 200 with row 1, and the later of the two is reported as the failed
    // row.
    twice[2].station = 200.0;
    const KxGradientTable::Result refused = table.Create(axis, twice, 0, 0, 0, 1);
    EXPECT_EQ(refused.failure, KxGradientTable::Failure::Refused);
    EXPECT_EQ(refused.failedRow, 2);
    // The table with one row was refused on the same feedback object, so a count of 1 also shows
    // that too few rows fail without a question.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().front(),
              QStringLiteral("Zwei TS-Punkte haben dieselbe Station 200.0000. Bitte ändern oder löschen Sie einen von "
                             "ihnen."));
    // Sorting moves whole rows, so the two points without rounding return to the ends, and four
    // points give three elements.
    std::vector<KxGradientRow> unordered = {Rows()[2], Rows()[0], Rows()[3], Rows()[1]};
    KxGradientTable::Sort(unordered);
    const KxGradientTable::Result sorted = table.Create(axis, unordered, 0, 0, 0, 1);
    ASSERT_TRUE(sorted.axis);
    EXPECT_EQ(sorted.axis->GetVtElementCount(), 3);
}

TEST(KxGradientEditTable, TangentPointValuesAndShifts)
{
    using namespace kxgradientedittabletest;
    const KxAxis axis = Straight();
    KxRecordingFeedback feedback;
    const KxGradientTable table(feedback, nullptr);
    const KxGradientTable::Result built = table.Create(axis, Rows(), 0, 0, 0, 1);
    ASSERT_TRUE(built.axis);
    double value = 0.0;
    // Points are counted from 1 here, unlike the rows: three elements have points 1 to 4, so 0 and
    // 5 are refused. The third argument picks the station with 0 and the height with 1.
    ASSERT_TRUE(KxGradientTable::TangentPointValue(*built.axis, 4, 0, &value));
    EXPECT_DOUBLE_EQ(value, 700.0);
    ASSERT_TRUE(KxGradientTable::TangentPointValue(*built.axis, 2, 1, &value));
    EXPECT_DOUBLE_EQ(value, 104.0);
    EXPECT_FALSE(KxGradientTable::TangentPointValue(*built.axis, 5, 0, &value));
    EXPECT_FALSE(KxGradientTable::TangentPointValue(*built.axis, 0, 0, &value));
    std::vector<KxGradientRow> rows = Rows();
    // With 1 as second argument the heights move and the stations stay: 103 - 0.5 = 102.5.
    KxGradientTable::Shift(rows, 1, -0.5);
    EXPECT_DOUBLE_EQ(rows[3].height, 102.5);
    EXPECT_DOUBLE_EQ(rows[3].station, 700.0);
    // The limit lies above 0.0005 and not above 0.001, and a negative shift counts by its size.
    EXPECT_FALSE(KxGradientTable::IsShift(0.0005));
    EXPECT_TRUE(KxGradientTable::IsShift(-0.001));
}

TEST(KxGradientEditTable, ATangentLoopThatDoesNotSettleAsksForOtherValues)
{
    using namespace kxgradientedittabletest;
    const KxAxis axis = Straight();
    KxRecordingFeedback feedback;
    // This table is not const because the limit of rounds is changed on it.
    KxGradientTable table(feedback, nullptr);
    std::vector<KxGradientRow> rows = Rows();
    // The roundings are tangent lengths from here on, matching kTangentLength in the calls to
    // Create.
    rows[1].rounding = 48.0;
    rows[2].rounding = 20.0;
    // Axis heights by tangent lengths take several rounds; one round is not enough.
    table.SetMaxRounds(1);
    const KxGradientTable::Result result =
        table.Create(axis, rows, 0, KxGradientTable::kAxisHeights, KxGradientTable::kTangentLength, 0);
    EXPECT_FALSE(result.axis);
    EXPECT_EQ(result.failure, KxGradientTable::Failure::NoConvergence);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.picture, 1105u);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QString::fromUtf8("Eine Umrechnung der Höhen ist zur Zeit")));
    // With the usual limit the same rows succeed, so the failure came from the number of rounds
    // and not from the values; the count stays at 1 because success asks nothing.
    table.SetMaxRounds(KxGradientTable::kMaxPasses);
    EXPECT_TRUE(table.Create(axis, rows, 0, KxGradientTable::kAxisHeights, KxGradientTable::kTangentLength, 0).axis);
    EXPECT_EQ(feedback.Questions().size(), 1);
}
