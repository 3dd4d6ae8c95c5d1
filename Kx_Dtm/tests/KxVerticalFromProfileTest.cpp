// KxVerticalFromProfile: the gradient from the points of a longitudinal profile. Fitted grades and joints are those of
// tests/data/axistasks/gradient/profile_fit.py (numpy.polyfit per run, a run's last point starting the next):
//   collinear (0, 100), (50, 101), (100, 102): one grade of 2 %;
//   runs 2 % and -1 % with 3 mm noise: grades 1.9975 % and -1.0005 %, start 100.000833, joint 40.018901 / 100.800211,
//   end 100.200100.

#include "axistasks/KxVerticalFromProfile.h"

#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "axis/KxVtElement.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxverticalfromprofiletest
{
// The Build calls in these tests start from this same axis, so differences between the built
// gradients come from the rows and from the tolerance, radius and arc arguments.
KxAxis Straight()
{
    return KxAxis(QStringLiteral("A1"), 0.0, 0.0, 300.0, 0.0, 0.0, 0.0, 0);
}

std::vector<KxVerticalProfileRow> Rows(const std::vector<std::pair<double, double>>& points)
{
    std::vector<KxVerticalProfileRow> rows;
    for (const auto& [station, elevation] : points) {
        KxVerticalProfileRow row;
        row.station = station;
        row.elevation = elevation;
        // The key is the row's index: size() is read before push_back, so the first row gets 0.
        // The checked flag stays at its default here; the test of unchecked rows clears it itself.
        row.key = static_cast<std::int64_t>(rows.size());
        rows.push_back(row);
    }
    return rows;
}

// The ideal heights are 100, 100.4, 100.8, 100.6, 100.4 and 100.2, so the points are off by +2,
// -2, +1, -2, +3 and -1 mm. The point at 40 m belongs to both runs: it ends the 2 % run and starts
// the -1 % run.
const std::vector<std::pair<double, double>> kTwoRuns = {{0.0, 100.002},  {20.0, 100.398}, {40.0, 100.801},
                                                         {60.0, 100.598}, {80.0, 100.403}, {100.0, 100.199}};
} // namespace kxverticalfromprofiletest

TEST(KxVerticalFromProfile, DirectModePassesThroughEveryPointWithAndWithoutRounding)
{
    using namespace kxverticalfromprofiletest;
    const KxAxis axis = Straight();
    KxRecordingFeedback feedback;
    const KxVerticalFromProfile vertical(feedback, nullptr);
    for (const double radius : {0.0, 300.0}) {
        for (const int arc : {0, 1}) {
            std::vector<KxVerticalProfileRow> rows =
                Rows({{0.0, 100.0}, {50.0, 101.5}, {120.0, 99.0}, {200.0, 100.5}, {260.0, 100.0}});
            // 0.0009 lies just under the 0.001 with which the collinear points are fitted, so here
            // the gradient joins the points themselves: five points, four elements.
            const std::unique_ptr<KxAxis> built = vertical.Build(axis, rows, 0.0009, radius, arc);
            ASSERT_TRUE(built) << radius;
            EXPECT_EQ(built->GetVtElementCount(), 4);
            // Compare also writes axisElevation and evaluated into the rows, so it runs before the
            // loop below reads them. Its result is compared exactly: the leftovers under 1e-5 that
            // the loop allows must not come back as a deviation.
            EXPECT_EQ(KxVerticalFromProfile::Compare(*built, rows), 0.0) << radius << " " << arc;
            for (const KxVerticalProfileRow& row : rows) {
                EXPECT_TRUE(row.evaluated);
                // An unmoved rounding would miss its corner by T * T / (2 R), with T = R / 2 times
                // the change of grade. At 50 m the grade goes from 3 % to -2.083 %: for R 300, T
                // is 7.625 m and the miss 0.097 m, so the tangents have to move for the curve to
                // meet the points.
                EXPECT_LT(std::fabs(row.axisElevation - row.elevation), 1e-5) << row.station;
            }
            if (radius > 0.0) {
                EXPECT_NEAR(built->GetVtElement(std::int64_t{0})->GetEndRadius(), radius, 1e-9);
            }
        }
    }
    // No message up to here, so the single one counted further down belongs to the R 800 call.
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // With R 800 the rounded gradient cannot be moved through the points: the heights run away.
    std::vector<KxVerticalProfileRow> rows =
        Rows({{0.0, 100.0}, {50.0, 101.5}, {120.0, 99.0}, {200.0, 100.5}, {260.0, 100.0}});
    EXPECT_FALSE(vertical.Build(axis, rows, 0.0, 800.0, 0));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QString::fromUtf8("Die ausgerundete Gradiente lässt sich")));
}

TEST(KxVerticalFromProfile, FitModeGivesOneGradeForCollinearPoints)
{
    using namespace kxverticalfromprofiletest;
    const std::vector<KxPoint> tangents =
        KxVerticalFromProfile::FitTangentPolygon({{0.0, 100.0}, {50.0, 101.0}, {100.0, 102.0}}, 0.001);
    ASSERT_EQ(tangents.size(), 2u);
    EXPECT_NEAR(tangents[0].x, 0.0, 1e-9);
    EXPECT_NEAR(tangents[0].y, 100.0, 1e-9);
    EXPECT_NEAR(tangents[1].x, 100.0, 1e-9);
    EXPECT_NEAR(tangents[1].y, 102.0, 1e-9);
    const KxAxis axis = Straight();
    KxRecordingFeedback feedback;
    const KxVerticalFromProfile vertical(feedback, nullptr);
    std::vector<KxVerticalProfileRow> rows = Rows({{0.0, 100.0}, {50.0, 101.0}, {100.0, 102.0}});
    const std::unique_ptr<KxAxis> built = vertical.Build(axis, rows, 0.001, 0.0, 0);
    ASSERT_TRUE(built);
    ASSERT_EQ(built->GetVtElementCount(), 1);
    EXPECT_NEAR(built->GetVtElementGradient(0), 2.0, 1e-9);
    // Called for what it writes into the rows; the returned deviation is not needed. The row at 50
    // m gets a grade text too, although the gradient has no joint there.
    KxVerticalFromProfile::Compare(*built, rows);
    EXPECT_EQ(rows[1].grade, QStringLiteral("2.000 %"));
}

TEST(KxVerticalFromProfile, FitModeKeepsEveryPointWithinTheToleranceOfItsGrade)
{
    using namespace kxverticalfromprofiletest;
    std::vector<KxPoint> points;
    for (const auto& [station, elevation] : kTwoRuns)
        points.emplace_back(station, elevation);
    // With 0.01 the 3 mm of noise stay inside the tolerance, but the first grade carried on to 60
    // m would reach about 101.2 against a height of 100.598. That makes two runs and three tangent
    // points: start, joint and end.
    const std::vector<KxPoint> tangents = KxVerticalFromProfile::FitTangentPolygon(points, 0.01);
    ASSERT_EQ(tangents.size(), 3u);
    EXPECT_NEAR(tangents[0].y, 100.000833, 1e-6);
    // The joint is the intersection of the two fitted lines, not a profile point: 100.000833 +
    // 0.019975 x meets 101.2006 - 0.010005 x at x = 40.0189.
    EXPECT_NEAR(tangents[1].x, 40.018901, 1e-6);
    EXPECT_NEAR(tangents[1].y, 100.800211, 1e-6);
    EXPECT_NEAR(tangents[2].x, 100.0, 1e-9);
    EXPECT_NEAR(tangents[2].y, 100.200100, 1e-6);
    const KxAxis axis = Straight();
    KxRecordingFeedback feedback;
    const KxVerticalFromProfile vertical(feedback, nullptr);
    std::vector<KxVerticalProfileRow> rows = Rows(kTwoRuns);
    const std::unique_ptr<KxAxis> built = vertical.Build(axis, rows, 0.01, 0.0, 0);
    ASSERT_TRUE(built);
    EXPECT_NEAR(built->GetVtElementGradient(0), 1.9975, 1e-6);
    EXPECT_NEAR(built->GetVtElementGradient(1), -1.0005, 1e-6);
    const double largest = KxVerticalFromProfile::Compare(*built, rows);
    // Compare returns the deviation with its sign, hence the absolute value.
    EXPECT_LE(std::fabs(largest), 0.01);
    for (const KxVerticalProfileRow& row : rows)
        EXPECT_LE(std::fabs(row.axisElevation - row.elevation), 0.01) << row.station;
}

TEST(KxVerticalFromProfile, UncheckedRowsAreComparedAndTooFewPointsAreRefused)
{
    using namespace kxverticalfromprofiletest;
    const KxAxis axis = Straight();
    KxRecordingFeedback feedback;
    const KxVerticalFromProfile vertical(feedback, nullptr);
    std::vector<KxVerticalProfileRow> rows = Rows({{0.0, 100.0}, {50.0, 101.5}, {100.0, 102.0}});
    rows[1].checked = false;
    const std::unique_ptr<KxAxis> built = vertical.Build(axis, rows, 0.0, 0.0, 0);
    ASSERT_TRUE(built);
    // The unchecked row takes no part in the gradient, which runs straight from 100 to 102 and is
    // 101 at 50 m. Compare still evaluates the row and gives axis minus profile: 101 - 101.5 =
    // -0.5.
    EXPECT_NEAR(KxVerticalFromProfile::Compare(*built, rows), -0.5, 1e-9);
    EXPECT_TRUE(rows[1].evaluated);
    rows[0].checked = false;
    // One checked row is left, so Build returns null and tells why. The first Build of this test
    // must have asked nothing, or the count below would be 2.
    EXPECT_FALSE(vertical.Build(axis, rows, 0.0, 0.0, 0));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.picture, 1090u);
    EXPECT_EQ(feedback.Messages().front(),
              QString::fromUtf8("Zur Berechnung einer Gradiente müssen mindestens 2 Profilpunkte ausgewählt werden."));
}

TEST(KxVerticalFromProfile, EqualStationsOfTheProfileAreListedOnce)
{
    KxProfile profile(nullptr, QStringLiteral("A1"), KxProfile::kLongSection, 0.0, nullptr);
    profile.AddPoint(QStringLiteral("1"), 0.0, 10.0, 100.0, nullptr, 7);
    // Half a millimetre after the first point: taken as the same station, so the first is kept and
    // this one counted in skipped.
    profile.AddPoint(QStringLiteral("2"), 0.0, 10.0005, 100.2, nullptr, 7);
    // This point differs from the others in its last argument, 3 instead of 7. It gets no row and
    // is not counted as skipped either.
    profile.AddPoint(QStringLiteral("3"), 0.0, 30.0, 101.0, nullptr, 3);
    profile.AddPoint(QStringLiteral("4"), 0.0, 50.0, 101.0, nullptr, 7);
    int skipped = 0;
    const std::vector<KxVerticalProfileRow> rows = KxVerticalFromProfile::RowsOf(profile, &skipped);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].station, 10.0);
    EXPECT_DOUBLE_EQ(rows[1].station, 50.0);
    EXPECT_EQ(skipped, 1);
    KxRecordingFeedback feedback;
    // One dropped station is told as 2 equal ones, since the text counts the kept station as well.
    KxVerticalFromProfile(feedback, nullptr).TellSameStations(skipped);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().front(),
              QString::fromUtf8("Im Längsprofil wurden 2 gleiche Stationen gefunden. Nur jeweils eine Station wird in "
                                "der Liste gezeigt."));
}
