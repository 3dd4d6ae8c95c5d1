// KxCutCircle: a line and a circle against shapely and numpy's closed form (data/linecons/circles/
// circles_reference.py): straights through and beyond the circle, a closed polyline, a line missing the circle, and
// the radial parallel with its reduction and its refusal.

#include "linecons/KxCutCircle.h"

#include "linecons/KxLineDefReduction.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kxcutcircletest
{
/// Records the reductions and scales typed distances by 1 + 1e-3.
class CircleReduction : public KxLineDefReduction
{
public:
    CircleReduction() : KxLineDefReduction(nullptr) {}
    double ReduceDist(const double point[3], double distance, double /*bearing*/, int direction) override
    {
        heights.push_back(point[2]);
        directions.push_back(direction);
        return direction == 1 ? distance * 1.001 : distance / 1.001;
    }
    std::vector<double> heights;
    std::vector<int> directions;
};

std::optional<KxLineDefLine> Line(std::vector<std::pair<double, double>> xy, bool closed = false)
{
    std::vector<KxLineDefLine::Vertex> vertices;
    for (const auto& [x, y] : xy) {
        KxLineDefLine::Vertex vertex;
        vertex.x = x;
        vertex.y = y;
        vertices.push_back(vertex);
    }
    return KxLineDefLine::FromVertices(
        vertices, closed, closed ? KxLineDefLine::Kind::Polyline : KxLineDefLine::Kind::Straight, QString());
}

const KxCutCircle::Circle kCircle{3, 50.0, 50.0, 10.0, 120.0};

class KxCutCircleTest : public ::testing::Test
{
protected:
    std::vector<KxCutCircle::Cut> Compute(const std::optional<KxLineDefLine>& line,
                                          const KxCutCircle::Circle& circle = kCircle, double parallel = 0.0,
                                          bool reduce = false)
    {
        KxCutCircle cut(reduction, feedback);
        auto cuts = cut.Compute(line, circle, parallel, reduce);
        failed = cut.FailedFigure();
        return cuts;
    }
    QStringList Messages() const
    {
        QStringList texts;
        for (const auto& asked : feedback.Questions()) {
            QString text = QString::number(asked.question.textId);
            for (const auto& arg : asked.question.args)
                text += u'/' + kxw::FormatV(QStringLiteral("%d"), QList<kxw::FormatArg>{arg});
            texts << text;
        }
        return texts;
    }

    CircleReduction reduction;
    KxRecordingFeedback feedback;
    int failed = -1;
};

TEST_F(KxCutCircleTest, AStraightThroughOrShortOfTheCircleMeetsItTwiceInStationOrder)
{
    // python3 circles_reference.py, "line and circle": shapely (59.2848, 53.7139), (40.7152, 46.2861), refined.
    const double expected[2][2] = {{40.7152330911, 46.2860932365}, {59.2847669089, 53.7139067635}};
    for (const auto& line : {Line({{35.0, 44.0}, {70.0, 58.0}}), Line({{35.0, 44.0}, {38.5, 45.4}})}) {
        const auto cuts = Compute(line);
        ASSERT_EQ(cuts.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(cuts[i].x, expected[i][0], 1e-6);
            EXPECT_NEAR(cuts[i].y, expected[i][1], 1e-6);
            EXPECT_NEAR(cuts[i].lineStation, std::hypot(cuts[i].x - 35.0, cuts[i].y - 44.0), 1e-9);
        }
    }
    // The short straight ends before the circle: both results lie on its extension beyond the end.
    const auto beyond = Compute(Line({{35.0, 44.0}, {38.5, 45.4}}));
    EXPECT_GT(beyond[0].lineStation, std::hypot(3.5, 1.4));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxCutCircleTest, AClosedPolylineIsNotExtended)
{
    // A square around the centre whose sides lie 8 m off: each side meets the circle twice.
    const auto square = Compute(Line({{42.0, 42.0}, {42.0, 58.0}, {58.0, 58.0}, {58.0, 42.0}}, true));
    ASSERT_EQ(square.size(), 8u);
    for (std::size_t i = 1; i < square.size(); ++i)
        EXPECT_GT(square[i].lineStation, square[i - 1].lineStation);
    for (const auto& cut : square)
        EXPECT_NEAR(std::hypot(cut.x - 50.0, cut.y - 50.0), 10.0, 1e-9);
    // A closed triangle inside the circle meets nothing, however far its sides would reach.
    EXPECT_TRUE(Compute(Line({{48.0, 48.0}, {52.0, 48.0}, {50.0, 52.0}}, true)).empty());
}

TEST_F(KxCutCircleTest, ALineMissingTheCircleGives22573AndATangentOnePoint)
{
    EXPECT_TRUE(Compute(Line({{0.0, 61.0}, {100.0, 61.0}})).empty());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("22573")});
    EXPECT_EQ(failed, 0);

    const auto touching = Compute(Line({{0.0, 60.0}, {100.0, 60.0}}));
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_NEAR(touching[0].x, 50.0, 1e-9);
    EXPECT_NEAR(touching[0].y, 60.0, 1e-9);
    // Station on the circle: from its westernmost point clockwise, here a quarter turn.
    EXPECT_NEAR(touching[0].circleStation, 10.0 * 6.283185306 / 4.0, 1e-9);
}

TEST_F(KxCutCircleTest, MissingFiguresAndANegativeRadiusAskForThemAgain)
{
    EXPECT_TRUE(Compute(std::nullopt).empty());
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(Compute(Line({{0.0, 50.0}, {100.0, 50.0}}), KxCutCircle::Circle{}).empty());
    EXPECT_EQ(failed, 2);
    EXPECT_TRUE(Compute(Line({{0.0, 50.0}, {100.0, 50.0}}), kCircle, -10.001).empty());
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(Messages(),
              (QStringList{QStringLiteral("22593/1"), QStringLiteral("22593/2"), QStringLiteral("22593/2")}));
}

TEST_F(KxCutCircleTest, TheRadialParallelIsReducedAtTheCircleHeight)
{
    const auto cuts = Compute(Line({{0.0, 50.0}, {100.0, 50.0}}), kCircle, 2.0, true);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_EQ(reduction.directions, std::vector<int>{1});
    EXPECT_EQ(reduction.heights, std::vector<double>{120.0});
    EXPECT_NEAR(cuts[0].x, 50.0 - 10.0 - 2.0 * 1.001, 1e-9);
    EXPECT_NEAR(cuts[1].x, 50.0 + 10.0 + 2.0 * 1.001, 1e-9);
}
} // namespace kxcutcircletest
