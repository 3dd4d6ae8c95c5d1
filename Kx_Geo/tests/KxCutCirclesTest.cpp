// KxCutCircles: two circles with radial parallels against numpy's closed form (data/linecons/circles/
// circles_reference.py), the refusals with their messages, the reduction of typed parallels and the tangent bearings
// of the report.

#include "linecons/KxCutCircles.h"

#include "linecons/KxLineDefReduction.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxcutcirclestest
{
/// Records every reduction and scales typed distances by 1 + 1e-3 (direction 1), coordinate ones by its inverse.
class CirclesReduction : public KxLineDefReduction
{
public:
    struct Call
    {
        double x, y, height, distance;
        int direction;
    };
    CirclesReduction() : KxLineDefReduction(nullptr) {}
    double ReduceDist(const double point[3], double distance, double /*bearing*/, int direction) override
    {
        calls.push_back({point[0], point[1], point[2], distance, direction});
        return direction == 1 ? distance * kScale : distance / kScale;
    }
    static constexpr double kScale = 1.001;
    std::vector<Call> calls;
};

KxCutCircles::Circle Circle(double x, double y, double r, double height = 0.0)
{
    return {3, x, y, r, height};
}

class KxCutCirclesTest : public ::testing::Test
{
protected:
    std::vector<KxCutCircles::Point> Compute(const std::array<KxCutCircles::Circle, 2>& circles,
                                             std::array<double, 2> parallels = {0.0, 0.0}, bool reduce = false)
    {
        KxCutCircles cut(reduction, feedback);
        auto points = cut.Compute(circles, parallels, reduce);
        failed = cut.FailedCircle();
        return points;
    }
    /// "text id/argument" of each message given.
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& asked : feedback.Questions()) {
            EXPECT_EQ(asked.question.module, QStringLiteral("CutDlgs"));
            QString text = QString::number(asked.question.textId);
            for (const auto& arg : asked.question.args)
                text += u'/' + kxw::FormatV(QStringLiteral("%d"), QList<kxw::FormatArg>{arg});
            texts << text;
        }
        return texts;
    }

    CirclesReduction reduction;
    KxRecordingFeedback feedback;
    int failed = -1;
};

TEST_F(KxCutCirclesTest, CirclesTenMetresApartWithRadii6And8MeetTwiceFirstRightOfCentre1To2)
{
    // python3 circles_reference.py, "two circles": centres (100, 200) and (106, 208).
    const auto points = Compute({Circle(100.0, 200.0, 6.0), Circle(106.0, 208.0, 8.0)});
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, 106.0, 1e-6);
    EXPECT_NEAR(points[0].y, 200.0, 1e-6);
    EXPECT_NEAR(points[1].x, 98.32, 1e-6);
    EXPECT_NEAR(points[1].y, 205.76, 1e-6);
    EXPECT_GT(points[0].arc1, 0.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCutCirclesTest, TouchingFromOutsideGivesOnePointWithArcs0AndFromInsideNone)
{
    const auto touching = Compute({Circle(0.0, 0.0, 4.0), Circle(10.0, 0.0, 6.0)});
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_NEAR(touching[0].x, 4.0, 1e-6);
    EXPECT_NEAR(touching[0].y, 0.0, 1e-6);
    EXPECT_EQ(touching[0].arc1, 0.0);
    EXPECT_EQ(touching[0].arc2, 0.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    EXPECT_TRUE(Compute({Circle(0.0, 0.0, 2.0), Circle(10.0, 0.0, 12.0)}).empty());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("22573")});
    EXPECT_EQ(failed, 0);
}

TEST_F(KxCutCirclesTest, MissingCirclesAndNegativeRadiiAskForThatCircleAgain)
{
    struct Case
    {
        std::array<KxCutCircles::Circle, 2> circles;
        std::array<double, 2> parallels;
        QString message;
        int circle;
    };
    const Case cases[] = {
        {{KxCutCircles::Circle{}, Circle(10, 0, 6)}, {0.0, 0.0}, QStringLiteral("22593/1"), 1},
        {{Circle(0, 0, 6), KxCutCircles::Circle{}}, {0.0, 0.0}, QStringLiteral("22593/2"), 2},
        {{Circle(0, 0, 6), Circle(10, 0, 8)}, {-7.0, 0.0}, QStringLiteral("22593/1"), 1},
        {{Circle(0, 0, 8), Circle(10, 0, 6)}, {0.0, -7.0}, QStringLiteral("22593/2"), 2},
    };
    for (const Case& c : cases) {
        const qsizetype before = feedback.Questions().size();
        EXPECT_TRUE(Compute(c.circles, c.parallels).empty());
        EXPECT_EQ(Messages().mid(before), QStringList{c.message});
        EXPECT_EQ(failed, c.circle);
    }
}

TEST_F(KxCutCirclesTest, ParallelsWidenAndNarrowTheCircles)
{
    // python3 circles_reference.py, "parallels": +1 on circle 1, -0.5 on circle 2.
    const auto points = Compute({Circle(100.0, 200.0, 6.0), Circle(106.0, 208.0, 8.0)}, {1.0, -0.5});
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, 106.9772467146, 1e-6);
    EXPECT_NEAR(points[0].y, 200.5639399640, 1e-6);
    EXPECT_NEAR(points[1].x, 98.5877532854, 1e-6);
    EXPECT_NEAR(points[1].y, 206.8560600360, 1e-6);
}

TEST_F(KxCutCirclesTest, TypedParallelsAreReducedWithDirection1AtEachCentreAndHeight)
{
    const std::array<KxCutCircles::Circle, 2> circles{Circle(100.0, 200.0, 6.0, 310.0),
                                                      Circle(106.0, 208.0, 8.0, 320.0)};
    const auto points = Compute(circles, {1.0, -0.5}, true);
    ASSERT_EQ(points.size(), 2u);
    ASSERT_EQ(reduction.calls.size(), 2u);
    EXPECT_EQ(reduction.calls[0].direction, 1);
    EXPECT_DOUBLE_EQ(reduction.calls[0].height, 310.0);
    EXPECT_DOUBLE_EQ(reduction.calls[0].x, 100.0);
    EXPECT_DOUBLE_EQ(reduction.calls[0].distance, 1.0);
    EXPECT_EQ(reduction.calls[1].direction, 1);
    EXPECT_DOUBLE_EQ(reduction.calls[1].height, 320.0);
    EXPECT_DOUBLE_EQ(reduction.calls[1].distance, 0.5);
    // The points lie on the circles of the reduced parallels.
    EXPECT_NEAR(std::hypot(points[0].x - 100.0, points[0].y - 200.0), 6.0 + 1.0 * CirclesReduction::kScale, 1e-9);
    EXPECT_NEAR(std::hypot(points[0].x - 106.0, points[0].y - 208.0), 8.0 - 0.5 * CirclesReduction::kScale, 1e-9);
}

TEST_F(KxCutCirclesTest, TangentBearingsAreTheRadialBearingsPlus100OnOneHorizon)
{
    const std::array<KxCutCircles::Circle, 2> circles{Circle(100.0, 200.0, 6.0, 310.0),
                                                      Circle(106.0, 208.0, 8.0, 320.0)};
    for (const bool reduce : {false, true}) {
        reduction.calls.clear();
        const std::array<double, 2> parallels{1.0, -0.5};
        const auto points = Compute(circles, parallels, reduce);
        ASSERT_EQ(points.size(), 2u);
        KxCutCircles cut(reduction, feedback);
        for (const auto& point : points) {
            const auto values = cut.ValuesOf(circles, parallels, reduce, point);
            for (int n = 0; n < 2; ++n) {
                // The radial bearing from the centre to the point, clockwise from north, plus a quarter turn.
                double expected = std::atan2(point.x - circles[n].x, point.y - circles[n].y) * 63.66197723 + 100.0;
                expected = std::fmod(expected + 800.0, 400.0);
                EXPECT_NEAR(values.tangent[n], expected, 1e-6) << reduce << n;
            }
            EXPECT_NEAR(values.angle,
                        values.tangent[1] - values.tangent[0] -
                            400.0 * std::round((values.tangent[1] - values.tangent[0]) / 400.0),
                        1e-9);
            EXPECT_LE(std::abs(values.angle), 200.0);
            if (!reduce) {
                EXPECT_EQ(values.radiusObs[0], 6.0);
                EXPECT_EQ(values.arcObs[1], point.arc2);
                continue;
            }
            EXPECT_DOUBLE_EQ(values.radiusObs[0], 6.0 / CirclesReduction::kScale);
            EXPECT_DOUBLE_EQ(values.parallelCoor[1], -0.5 * CirclesReduction::kScale);
            EXPECT_DOUBLE_EQ(values.arcObs[0], point.arc1 / CirclesReduction::kScale);
        }
    }
}
} // namespace kxcutcirclestest
