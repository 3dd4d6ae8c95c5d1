// KxTrimSolution on the fixture lines of data/linecons/trim/trim_oracle.py (expected values from shapely and numpy
// in trim_oracle.out): the crossings of a line with a cutting line, the sides a click chooses in trim and extend
// mode, the crossings that do not count (on an end vertex, twice within 1 mm) and the heights at a crossing; lines
// with arcs on data/linecons/trim/trim_arcs_oracle.py (numpy closed forms in trim_arcs_oracle.out).

#include "linecons/KxTrimSolution.h"

#include "linecons/KxTrimLegs.h"

#include "api/KxProject.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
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

TEST(KxTrimSolution, AProjectLineIsReadWithItsPointsAndArcs)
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
    int arcVertices = 0;
    for (const auto& v : arcs->vertices)
        arcVertices += v.radius != 0.0 ? 1 : 0;
    EXPECT_GT(arcVertices, 0) << "an arc ends at a vertex with its radius";
    KxTrimSolution s(*arcs, K(), 103.0, 12.0, KxTrimSolution::kTrim, 0, 1);
    EXPECT_GT(s.Search(), 0) << "a line with arcs is trimmed too";

    // trim_arcs_oracle.py's M: a long clockwise arc of radius 12 between two straight legs, 91.755564886049 m.
    std::vector<std::int64_t> m;
    for (const auto& [x, y] : {std::pair{-30.0, 0.0}, {-10.0, 0.0}, {10.0, 0.0}, {30.0, 0.0}})
        m.push_back(project->AddTaskPoint(QStringLiteral("M%1").arg(m.size() + 1), KxPoint3D(x, y, 0.0), 3,
                                          tag_OBJINFO(), &mode, KxFeedback::Silent()));
    const std::int64_t withArc =
        project->AddTaskPolylineEntries(QStringLiteral("M"), {m[0], m[1], -2, m[2], m[3]}, {12.0}, tag_OBJINFO());
    ASSERT_GE(withArc, 0);
    const auto read2 = KxTrimSolution::ReadLine(*project, withArc);
    ASSERT_TRUE(read2);
    ASSERT_EQ(read2->vertices.size(), 4u);
    EXPECT_EQ(read2->vertices[2].radius, 12.0);
    EXPECT_TRUE(read2->vertices[2].longArc);
    EXPECT_EQ(read2->vertices[1].radius, 0.0);
    EXPECT_EQ(read2->vertices[3].radius, 0.0);
    EXPECT_NEAR(read2->Length(), 91.755564886049, 1e-9);
}

namespace kxtrimsolutiontest
{
/// trim_arcs_oracle.py: a line of (x, y, radius of the arc ending there, long arc).
Line ArcLine(std::int64_t index, std::initializer_list<std::tuple<double, double, double, bool>> vertices,
             std::initializer_list<double> z = {})
{
    Line line;
    line.index = index;
    std::int64_t point = 10 * index;
    auto height = z.begin();
    for (const auto& [x, y, radius, longArc] : vertices) {
        line.vertices.push_back({x, y, height != z.end() ? *height++ : kNo, point++, radius, longArc});
        line.hasArcs = line.hasArcs || radius != 0.0;
    }
    return line;
}
Line M(bool heights = false)
{
    if (heights)
        return ArcLine(1, {{-30, 0, 0, false}, {-10, 0, 0, false}, {10, 0, 12.0, true}, {30, 0, 0, false}},
                       {10.0, 20.0, 40.0, 50.0});
    return ArcLine(1, {{-30, 0, 0, false}, {-10, 0, 0, false}, {10, 0, 12.0, true}, {30, 0, 0, false}});
}
Line LineV()
{
    return ArcLine(2, {{-11.5, -20, 0, false}, {-11.5, 30, 0, false}});
}
Line LineR()
{
    return ArcLine(3, {{-30, 25, 0, false}, {-20, 12, 0, false}, {20, 12, -25.0, false}});
}
Line LineS()
{
    return ArcLine(4, {{-40, 15, 0, false}, {40, 16, 0, false}});
}
Line LineE()
{
    return ArcLine(5, {{0, 0, 0, false}, {10, 0, 0, false}, {20, 10, -10.0, false}});
}
Line LineER()
{
    return ArcLine(6, {{20, 10, 0, false}, {10, 0, 10.0, false}, {0, 0, 0, false}});
}
Line LineH()
{
    return ArcLine(7, {{-5, 30, 0, false}, {40, 30, 0, false}});
}

struct Cross
{
    double x, y, lineStation, cutStation;
};
} // namespace kxtrimsolutiontest

TEST(KxTrimSolution, CrossingsOnArcsEqualNumpy)
{
    // trim_arcs_oracle.out: an arc of the line with a straight cutting line, arcs of both lines, and a straight line
    // with the arcs on the cutting line.
    struct Case
    {
        const char* what;
        Line line, cut;
        double lineLength;
        std::vector<Cross> expected;
    };
    const Case cases[] = {
        {"M x V",
         M(),
         LineV(),
         91.755564886049,
         {{-11.5, 0.0, 18.5, 20.0},
          {-11.5, 3.205422280510, 23.551982593520, 23.205422280510},
          {-11.5, 10.061076880911, 30.504470449451, 30.061076880911}}},
        {"M x R",
         M(),
         LineR(),
         91.755564886049,
         {{-11.889453001162, 5.008162711288, 25.398130955195, 27.193072079547},
          {11.889453001162, 5.008162711288, 66.357433930854, 51.974127754247}}},
        {"S x M",
         LineS(),
         M(),
         80.006249755878,
         {{-8.196780413974, 15.397540244825, 31.805704115508, 36.854369659434},
          {7.975146283825, 15.599689328548, 47.978894195731, 54.601210850151}}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.line.Length(), c.lineLength, 1e-9) << c.what;
        KxTrimSolution s(c.line, c.cut, 0.0, 0.0, KxTrimSolution::kTrim, 0, 1);
        ASSERT_EQ(s.Search(), int(c.expected.size())) << c.what;
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            const KxTrimSolution::Crossing& got = s.Crossings()[k];
            EXPECT_NEAR(got.x, c.expected[k].x, 1e-9) << c.what << " " << k;
            EXPECT_NEAR(got.y, c.expected[k].y, 1e-9) << c.what << " " << k;
            EXPECT_NEAR(got.lineStation, c.expected[k].lineStation, 1e-9) << c.what << " " << k;
            EXPECT_NEAR(got.cutStation, c.expected[k].cutStation, 1e-9) << c.what << " " << k;
        }
    }
}

TEST(KxTrimSolution, AClickOnAnArcChoosesTheCrossingsAroundItAndHeightsFollowTheArcStations)
{
    // The click on M's arc at (-12, 6.63), between its crossings 2 and 3 with V.
    KxTrimSolution s(M(true), LineV(), -12.0, 6.63, KxTrimSolution::kTrim, 0, 1);
    ASSERT_EQ(s.Search(), 3);
    EXPECT_EQ(s.GetStartSide(), 1);
    EXPECT_EQ(s.GetEndSide(), 2);
    // trim_arcs_oracle.out: the heights along M (linear in the stations, the arc by its length).
    EXPECT_NEAR(s.HeightAt(true, 0), 19.25, 1e-9);
    EXPECT_NEAR(s.HeightAt(true, 1), 21.372599294913, 1e-9);
    EXPECT_NEAR(s.HeightAt(true, 2), 24.059262215601, 1e-9);
    // A click on the far side of the arc, beyond the last crossing: only the start side.
    KxTrimSolution far(M(), LineV(), 0.0, 18.6, KxTrimSolution::kTrim, 0, 1);
    ASSERT_EQ(far.Search(), 3);
    EXPECT_EQ(far.GetStartSide(), 2);
    EXPECT_EQ(far.GetEndSide(), -1);
}

TEST(KxTrimSolution, AnEndArcIsExtendedAlongItsTangent)
{
    // trim_arcs_oracle.out: E ends in a quarter circle heading north and meets y = 30 at (20, 30) 20 m beyond its end;
    // E reversed starts with that arc and meets it 20 m before its start.
    struct Case
    {
        const char* what;
        Line line;
        double clickX, clickY;
        std::int64_t startSide, endSide;
        double station;
    };
    const Case cases[] = {
        {"end arc", LineE(), 19.0, 9.0, -1, 0, 45.707963267949},
        {"start arc", LineER(), 19.0, 9.0, 0, -1, -20.0},
    };
    for (const Case& c : cases) {
        KxTrimSolution s(c.line, LineH(), c.clickX, c.clickY, KxTrimSolution::kExtend, 0, 1);
        ASSERT_EQ(s.Search(), 1) << c.what;
        EXPECT_EQ(s.GetStartSide(), c.startSide) << c.what;
        EXPECT_EQ(s.GetEndSide(), c.endSide) << c.what;
        EXPECT_NEAR(s.Crossings()[0].x, 20.0, 1e-9) << c.what;
        EXPECT_NEAR(s.Crossings()[0].y, 30.0, 1e-9) << c.what;
        EXPECT_NEAR(s.Crossings()[0].lineStation, c.station, 1e-9) << c.what;
        EXPECT_NEAR(s.Crossings()[0].cutStation, 25.0, 1e-9) << c.what;
    }
    // Trimmed instead, the arc's tangent counts for nothing: the line itself does not reach y = 30.
    KxTrimSolution trim(LineE(), LineH(), 19.0, 9.0, KxTrimSolution::kTrim, 0, 1);
    EXPECT_EQ(trim.Search(), 0);
}

TEST(KxTrimSolution, ThePartOfAnArcToRemoveIsTracedOnItsCircle)
{
    // trim_arcs_oracle.out: M's arc about (0, 6.633249580711) with radius 12, between its crossings 2 and 3 with V.
    const KxTrimLegs legs(M());
    const std::vector<std::pair<double, double>> part = legs.Trace(23.551982593520, 30.504470449451, 0.02);
    ASSERT_GE(part.size(), 3u) << "an arc in chords, not its chord";
    EXPECT_NEAR(part.front().first, -11.5, 1e-9);
    EXPECT_NEAR(part.front().second, 3.205422280510, 1e-9);
    EXPECT_NEAR(part.back().first, -11.5, 1e-9);
    EXPECT_NEAR(part.back().second, 10.061076880911, 1e-9);
    for (const auto& [x, y] : part)
        EXPECT_NEAR(std::hypot(x, y - 6.633249580711), 12.0, 1e-9);
    // Across the arc's start vertex A the trace passes through it.
    const std::vector<std::pair<double, double>> across = legs.Trace(18.5, 23.551982593520, 0.02);
    EXPECT_TRUE(std::any_of(across.begin(), across.end(),
                            [](const auto& p) { return std::hypot(p.first + 10.0, p.second) < 1e-12; }));
}
