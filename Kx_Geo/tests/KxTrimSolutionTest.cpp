// KxTrimSolution on the fixture lines of data/linecons/trim/trim_oracle.py (expected values from shapely and numpy
// in trim_oracle.out): the crossings of a line with a cutting line, the sides a click chooses in trim and extend
// mode, the crossings that do not count (on an end vertex, twice within 1 mm) and the heights at a crossing.

#include "linecons/KxTrimSolution.h"

#include "api/KxProject.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace kxtrimsolutiontest
{
using Line = KxTrimSolution::Line;
constexpr double kNo = KxTrimSolution::kNoValue;

/// A line of the positions (heights when given), its vertices numbered as points from `first` on.
Line MakeLine(std::int64_t index, std::initializer_list<std::pair<double, double>> xy,
              std::initializer_list<double> z = {}, std::int64_t first = 0)
{
    Line line;
    line.index = index;
    line.name = QStringLiteral("L%1").arg(index);
    std::int64_t point = first;
    auto height = z.begin();
    for (const auto& [x, y] : xy) {
        line.vertices.push_back({x, y, height != z.end() ? *height++ : kNo, point++});
    }
    return line;
}

// trim_oracle.py: K, L and their heights.
Line K(bool heights = false)
{
    if (heights) return MakeLine(9, {{47.3, -12.1}, {51.2, 10.4}, {55.6, 33.7}}, {50.0, 60.0, 80.0}, 100);
    return MakeLine(9, {{47.3, -12.1}, {51.2, 10.4}, {55.6, 33.7}}, {}, 100);
}
Line L(bool heights = true)
{
    if (heights) return MakeLine(0, {{0, 0}, {100, 3}, {104, 21}, {-2, 25}}, {100.0, 103.0, 110.0, 96.0});
    return MakeLine(0, {{0, 0}, {100, 3}, {104, 21}, {-2, 25}});
}

struct Expected
{
    double x, y, lineStation, cutStation, lineHeight, cutHeight;
};
// trim_oracle.out, "L x K".
const Expected kLK[2] = {
    {49.655542152526, 1.489666264576, 49.677882121133, 13.792302491422, 101.489666264576, 56.039851673145},
    {53.561148186862, 22.903352898609, 168.958830150480, 35.559839703699, 103.338264854869, 70.732491758463},
};
} // namespace kxtrimsolutiontest

using namespace kxtrimsolutiontest;

TEST(KxTrimSolution, CrossingsEqualShapely)
{
    const auto found = KxTrimSolution::Intersect(L(), K(), false);
    ASSERT_EQ(found.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(found[k].x, kLK[k].x, 1e-9);
        EXPECT_NEAR(found[k].y, kLK[k].y, 1e-9);
        EXPECT_NEAR(found[k].lineStation, kLK[k].lineStation, 1e-9);
        EXPECT_NEAR(found[k].cutStation, kLK[k].cutStation, 1e-9);
    }
}

TEST(KxTrimSolution, TrimChoosesTheCrossingsAroundTheClick)
{
    struct Case
    {
        const char* what;
        double x, y;
        std::int64_t start, end;
    } cases[] = {
        {"between the crossings (on B-C)", 103.0, 12.0, 0, 1},
        {"before the first crossing", 10.0, 0.3, -1, 0},
        {"after the second crossing", 10.0, 24.0, 1, -1},
    };
    for (const Case& c : cases) {
        KxTrimSolution s(L(), K(), c.x, c.y, KxTrimSolution::kTrim, 0, 1);
        EXPECT_EQ(s.Search(), 2) << c.what;
        EXPECT_EQ(s.GetStartSide(), c.start) << c.what;
        EXPECT_EQ(s.GetEndSide(), c.end) << c.what;
    }
}

TEST(KxTrimSolution, CrossingsOnAnEndVertexOrTwiceWithinAMillimetreDoNotCount)
{
    // A line starting on K's middle vertex and ending on K's last segment: both crossings lie on its end vertices.
    const Line ends = MakeLine(1, {{51.2, 10.4}, {80.0, 20.0}, {53.4, 22.05}});
    KxTrimSolution onEnds(ends, K(), 70.0, 18.0, KxTrimSolution::kTrim, 0, 1);
    EXPECT_EQ(onEnds.Search(), 0);
    EXPECT_EQ(onEnds.PointCount(), 0);
    // A line whose vertex lies on K: found on both of its segments, accepted once.
    const double px = (47.3 + 51.2) / 2.0, py = (-12.1 + 10.4) / 2.0;
    const Line vertex = MakeLine(2, {{30.0, 5.0}, {px, py}, {70.0, 20.0}});
    EXPECT_EQ(KxTrimSolution::Intersect(vertex, K(), false).size(), 2u);
    KxTrimSolution once(vertex, K(), 35.0, 3.5, KxTrimSolution::kTrim, 0, 1);
    ASSERT_EQ(once.Search(), 1);
    EXPECT_NEAR(once.Crossings()[0].x, px, 1e-9);
    EXPECT_EQ(once.GetEndSide(), 0);
    EXPECT_EQ(once.GetStartSide(), -1);
}

TEST(KxTrimSolution, ExtendTakesTheEndNearerTheClickOrElseTheOther)
{
    // trim_oracle.out: G extended before its start meets U at (0, 1.75), station -5.006246; beyond its end at
    // (30, 3.25), station 25.031230.
    const Line u = MakeLine(9, {{0, -10}, {0, 10}, {30, 10}, {30, -10}}, {}, 100);
    const Line g = MakeLine(0, {{5, 2}, {25, 3}});
    KxTrimSolution nearEnd(g, u, 24.0, 3.0, KxTrimSolution::kExtend, 0, 1);
    ASSERT_EQ(nearEnd.Search(), 2);
    EXPECT_EQ(nearEnd.GetStartSide(), -1);
    ASSERT_EQ(nearEnd.GetEndSide(), 1);
    EXPECT_NEAR(nearEnd.Crossings()[1].x, 30.0, 1e-9);
    EXPECT_NEAR(nearEnd.Crossings()[1].y, 3.25, 1e-9);
    EXPECT_NEAR(nearEnd.Crossings()[1].lineStation, 25.031230493126, 1e-9);
    KxTrimSolution nearStart(g, u, 6.0, 2.0, KxTrimSolution::kExtend, 0, 1);
    nearStart.Search();
    EXPECT_EQ(nearStart.GetStartSide(), 0);
    EXPECT_EQ(nearStart.GetEndSide(), -1);
    EXPECT_NEAR(nearStart.Crossings()[0].lineStation, -5.006246098625, 1e-9);
    // Only the prolongation before the start meets the cutting line: a click near the end extends the start.
    const Line left = MakeLine(9, {{0, -10}, {0, 10}}, {}, 100);
    KxTrimSolution other(g, left, 24.0, 3.0, KxTrimSolution::kExtend, 0, 1);
    ASSERT_EQ(other.Search(), 1);
    EXPECT_EQ(other.GetStartSide(), 0);
    EXPECT_EQ(other.GetEndSide(), -1);
    // A crossing on the line itself is no extension.
    KxTrimSolution inside(L(), K(), 100.0, 10.0, KxTrimSolution::kExtend, 0, 1);
    EXPECT_EQ(inside.Search(), 0);
}

TEST(KxTrimSolution, HeightsFollowTheModeAndThe3DCode)
{
    KxTrimSolution lineOnly(L(true), K(false), 103.0, 12.0, KxTrimSolution::kTrim, 0, 1);
    lineOnly.Search();
    EXPECT_EQ(lineOnly.Get3DCode(), 2);
    EXPECT_NEAR(lineOnly.PointHeight(KxTrimSolution::kLineHeight, true, 0), kLK[0].lineHeight, 1e-9);
    EXPECT_EQ(lineOnly.PointHeight(KxTrimSolution::kMeanHeight, true, 0), kNo) << "the cutting line has none";
    EXPECT_EQ(lineOnly.PointHeight(KxTrimSolution::kLineHeight, false, 0), kNo) << "interpolation off";
    KxTrimSolution both(L(true), K(true), 103.0, 12.0, KxTrimSolution::kTrim, 0, 1);
    both.Search();
    EXPECT_EQ(both.Get3DCode(), 3);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(both.PointHeight(KxTrimSolution::kCutHeight, true, k), kLK[k].cutHeight, 1e-9);
        EXPECT_NEAR(both.PointHeight(KxTrimSolution::kMeanHeight, true, k),
                    (kLK[k].cutHeight + kLK[k].lineHeight) / 2.0, 1e-9);
    }
    KxTrimSolution none(L(false), K(false), 103.0, 12.0, KxTrimSolution::kTrim, 0, 1);
    none.Search();
    EXPECT_EQ(none.Get3DCode(), 0);
}

TEST(KxTrimSolution, AProjectLineIsReadWithItsPointsAndALineWithArcsGivesNoSolution)
{
    KxTestProject project;
    int mode = 0;
    std::vector<std::int64_t> points;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 3.0}, {104.0, 21.0}, {-2.0, 25.0}})
        points.push_back(project->AddTaskPoint(QStringLiteral("P%1").arg(points.size() + 1), KxPoint3D(x, y, 0.0), 3,
                                               tag_OBJINFO(), &mode, KxFeedback::Silent()));
    const std::int64_t line = project->AddPolyline(QStringLiteral("Zaun"), points.data(), 4);
    ASSERT_GE(line, 0);
    const auto read = KxTrimSolution::ReadLine(*project, line);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, QStringLiteral("Zaun"));
    ASSERT_EQ(read->vertices.size(), 4u);
    EXPECT_EQ(read->vertices[2].point, points[2]);
    EXPECT_EQ(read->vertices[2].z, kNo) << "a point without height";
    EXPECT_FALSE(read->hasArcs);
    EXPECT_FALSE(KxTrimSolution::ReadLine(*project, line + 1));
    ASSERT_EQ(project.SetLineArc(line, 1), 1);
    const auto arcs = KxTrimSolution::ReadLine(*project, line);
    ASSERT_TRUE(arcs);
    EXPECT_TRUE(arcs->hasArcs);
    KxTrimSolution s(*arcs, K(), 103.0, 12.0, KxTrimSolution::kTrim, 0, 1);
    EXPECT_EQ(s.Search(), 0);
}
