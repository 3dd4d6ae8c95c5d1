// The alignments the line constructions see: an alignment made from a straight project polyline gives the stations
// and signed offsets of shapely's project and distance (Kx_Geo/tests/data/linecons/offset/drop_points.py, on the
// polyline prolonged by 1000 m at both ends) also beyond its ends; its list of the points within a corridor leaves
// out the points outside and hands back their indexes; a polyline with heights gives a gradient; the model's station
// and mask texts come through the face; as a facade it gives shapely's crossings with its lengthened parallels, its
// box, element stations and the extremes of its gradient.

#include "axis/KxAxesFacade.h"

#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "objects/KxObjectType.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include "KxAxisListFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxesfacadelineaxistest
{
/// A plan point with its expected station and signed offset (positive to the right).
struct Dropped
{
    // The line runs in the direction (0.6, 0.8). For the last row, 76 m east and 93 m north of A,
    // the station is 76 * 0.6 + 93 * 0.8 = 120 and the offset 76 * 0.8 - 93 * 0.6 = 5. Negative
    // stations lie before A, those above 100 beyond B.
    double x, y, station, offset;
};

// drop_points.py: A (2000, 5000), M (2030, 5040), B (2060, 5080).
const Dropped kDropped[] = {
    {2008.305193933, 5045.601598643, 41.464395274, -20.716804039},
    {2113.077449358, 5074.439148755, 127.397788619, 45.798470233},
    {2047.605383779, 4984.993334594, 16.557897943, 47.088306267},
    {1982.538803483, 4988.356225764, -19.791737299, -6.982692672},
    {2005.728381760, 5024.194198571, 22.792387913, -9.933813734},
    {2065.220476176, 5066.199010166, 92.091493838, 12.456974841},
    {2080.456439096, 5068.112856804, 102.764148901, 23.497437195},
    {2047.517753778, 5041.335399833, 61.578972134, 13.212963122},
    {2076.000000000, 5093.000000000, 120.000000000, 5.000000000},
};

KxAxesFacade* AxesOf(KxTestProject& project)
{
    return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
}

/// The polyline A-M-B (heights when given) as line 0, then the points of kDropped named P1 ... in the project.
void AddLineAndPoints(KxTestProject& project, const double heights[3])
{
    // `heights` is either null or three values. With null the vertices get 0.0 and are added with
    // the same 3u as the dropped points, not with 7u.
    const KxPoint3D vertices[3] = {KxPoint3D(2000.0, 5000.0, heights ? heights[0] : 0.0),
                                   KxPoint3D(2030.0, 5040.0, heights ? heights[1] : 0.0),
                                   KxPoint3D(2060.0, 5080.0, heights ? heights[2] : 0.0)};
    // The polyline is built from point indexes, so its vertices must be in the project first and
    // their indexes kept.
    std::int64_t indexes[3];
    int mode = 0;
    project->StartUndoGroup(0, 0);
    for (int i = 0; i < 3; ++i)
        indexes[i] = project->AddTaskPoint(QStringLiteral("V%1").arg(i + 1), vertices[i], heights ? 7u : 3u,
                                           tag_OBJINFO(), &mode, KxFeedback::Silent());
    ASSERT_GE(project->AddPolyline(QStringLiteral("L1"), indexes, 3), 0);
    int n = 0;
    for (const Dropped& d : kDropped)
        project->AddTaskPoint(QStringLiteral("P%1").arg(++n), KxPoint3D(d.x, d.y, 0.0), 3u, tag_OBJINFO(), &mode,
                              KxFeedback::Silent());
    project->CloseUndoGroup();
}

TEST(KxAxesFacadeLineAxisTest, StationsAndOffsetsOfAStraightPolylineEqualShapelyAlsoBeyondItsEnds)
{
    KxTestProject project;
    AddLineAndPoints(project, nullptr);
    // The index 0 picks the polyline; the text only becomes the name of the alignment.
    std::unique_ptr<KxLineAxis> axis = AxesOf(project)->CreateLineAxis(0, 0, QStringLiteral("L1"));
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->GetName(), QStringLiteral("L1"));
    double first = 0.0, last = 0.0;
    ASSERT_EQ(axis->GetMinMaxStation(&first, &last, 1), 1);
    EXPECT_NEAR(first, 0.0, 1e-12);
    // A to B is 60 m east and 80 m north, so 100 m long, with M at station 50.
    EXPECT_NEAR(last, 100.0, 1e-9);
    EXPECT_EQ(axis->IsClosed(0.00001), 0);
    EXPECT_EQ(axis->GetVtElementCount(), 0) << "no heights, no gradient";
    for (const Dropped& d : kDropped) {
        double result[2] = {}, foot[2] = {};
        // The window of stations -200 to 300 and offsets -100 to 100 holds every row, also those
        // beyond the ends such as -19.79 and 127.40. A narrower one could turn them away.
        ASSERT_NE(axis->GetStation(d.x, d.y, -200.0, 300.0, -100.0, 100.0, result, foot), 0) << d.station;
        // The result holds the offset first and the station second, the reverse of the order in
        // the table.
        EXPECT_NEAR(result[1], d.station, 1e-9);
        EXPECT_NEAR(result[0], d.offset, 1e-9);
        double x = 0.0, y = 0.0;
        // The way back from station and offset must give the starting point again, which would
        // reveal a swapped sign of the offset.
        ASSERT_EQ(axis->GetPosition(d.station, d.offset, &x, &y), 1);
        EXPECT_NEAR(x, d.x, 1e-9);
        EXPECT_NEAR(y, d.y, 1e-9);
    }
}

TEST(KxAxesFacadeLineAxisTest, TheListOfACorridorLeavesOutThePointsOutsideAndHandsBackTheListedOnes)
{
    KxTestProject project;
    AddLineAndPoints(project, nullptr);
    std::unique_ptr<KxLineAxis> axis = AxesOf(project)->CreateLineAxis(0, 0, QStringLiteral("L1"));
    ASSERT_TRUE(axis);
    KxLineAxisOffsetRequest request;
    request.stationFrom = -200.0;
    request.stationTo = 300.0;
    // Left is negative, matching the sign of the offsets, so the corridor runs from -15 to 20.
    request.left = -15.0;
    request.right = 20.0;
    // The 77 stands in the list beforehand to show that found indexes are appended and the list is
    // not cleared.
    std::vector<std::int64_t> indexes = {77};
    // The request only holds a pointer, so the vector has to outlive the call.
    request.indexes = &indexes;
    request.lineName = QStringLiteral("L1");
    request.stationOrder = 1;
    axislists::RecordingReports reports;
    ASSERT_EQ(axis->OffsetPoints(*project, request, reports), 1);
    EXPECT_EQ(reports.loaded, QStringList{QStringLiteral("Axis.OffsetPoints4")});
    // Within -15 .. 20: the vertices (offset 0), P4 (-6.98), P5 (-9.93), P6 (12.46), P8 (13.21) and P9 (5.00), by
    // station.
    QStringList names;
    // Starts behind the 77, which is no point index of this call and must not be looked up.
    for (std::size_t i = 1; i < indexes.size(); ++i)
        names << project->GetPointName(indexes[i], 0).trimmed();
    EXPECT_EQ(indexes.front(), 77) << "appended to what the list held";
    // The stations behind this order are -19.8, 0, 22.8, 50, 61.6, 92.1, 100 and 120. P1, P2, P3
    // and P7 are missing because their offsets, such as -20.7 or 23.5, lie outside.
    EXPECT_EQ(names, (QStringList{"P4", "V1", "P5", "V2", "P8", "P6", "V3", "P9"}));
}

TEST(KxAxesFacadeLineAxisTest, APolylineWithHeightsGivesAGradientAndAnAlignmentOfTheListIsWrapped)
{
    KxTestProject project;
    const double heights[3] = {100.0, 101.0, 102.0};
    AddLineAndPoints(project, heights);
    KxAxesFacade* axes = AxesOf(project);
    std::unique_ptr<KxLineAxis> axis = axes->CreateLineAxis(0, 1, QStringLiteral("L1"));
    ASSERT_TRUE(axis);
    EXPECT_GT(axis->GetVtElementCount(), 0);
    double height = 0.0;
    ASSERT_EQ(axis->GetElevation(75.0, &height), 1);
    // Station 75 lies halfway between M at 50 with height 101 and B at 100 with height 102, hence
    // 101.5.
    EXPECT_NEAR(height, 101.5, 1e-9);
    // An index without a polyline gives an empty pointer, so a caller has to check the result
    // before using it.
    EXPECT_FALSE(axes->CreateLineAxis(5, 0, QStringLiteral("X"))) << "no such polyline";

    // Making a line axis from a polyline adds nothing to the project's alignments; the list is
    // still empty here.
    EXPECT_FALSE(axes->GetLineAxis(0)) << "the project has no alignment yet";
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("A1"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(0.0, 50.0)}), 0);
    std::unique_ptr<KxLineAxis> listed = axes->GetLineAxis(0);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->GetName(), QStringLiteral("A1"));
    double result[2] = {}, foot[2] = {};
    // The alignment runs due north, so the point (3, 20) lies 3 m to the right at station 20.
    ASSERT_EQ(listed->GetStation(3.0, 20.0, 0.0, 50.0, -10.0, 10.0, result, foot), 1);
    EXPECT_NEAR(result[0], 3.0, 1e-12);
    EXPECT_NEAR(result[1], 20.0, 1e-12);
}

/// The project's alignment of straights (0, 0) - (0, 50) - (50, 0) as a line axis.
std::unique_ptr<KxLineAxis> LambdaAxis(KxTestProject& project)
{
    // The first leg goes 50 m north and the second falls south-east with a length of 70.71 m. The
    // bend lets a parallel shift the two legs differently.
    KxAxesFacade* axes = AxesOf(project);
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("F1"),
                                 std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(0.0, 50.0), KxPoint(50.0, 0.0)}),
        0);
    // The last index is the alignment just added, whatever the list held before.
    return axes->GetLineAxis(axes->GetCount() - 1);
}

// facade_axis_oracle.py (Kx_Geo/tests/data/linecons/facade): shapely's crossings with the parallels of the
// alignment lengthened by 500 m, in the alignment's order.
TEST(KxAxesFacadeLineAxisTest, CrossingsOfASegmentWithAParallelComeInTheAlignmentsOrderAlsoOnTheLengthenedEnds)
{
    KxTestProject project;
    const std::unique_ptr<KxLineAxis> axis = LambdaAxis(project);
    ASSERT_TRUE(axis);
    const struct
    {
        // Distances count from (x1, y1) along the segment. In the first row the legs are crossed
        // at x = 0 and x = 30, seen from x = 100 as 100 and 70; the farther crossing comes first
        // because the alignment's order counts.
        double offset, extension, x1, y1, x2, y2;
        std::vector<double> distances;
    } cases[] = {
        {0.0, 500.0, 100.0, 20.0, -100.0, 20.0, {100.0, 70.0}},
        {3.0, 500.0, 100.0, 20.0, -100.0, 20.0, {97.0, 74.242640687}},
        {-2.0, 500.0, 100.0, 20.0, -100.0, 20.0, {102.0, 67.171572875}},
        {0.0, 500.0, -100.0, -100.0, 200.0, -100.0, {100.0, 250.0}},
        {0.0, 0.0, -100.0, -100.0, 200.0, -100.0, {}},
    };
    // With offset 3 the first leg moves to x = 3, giving 97, and the second to x + y = 50 - 3 *
    // 1.41421, which meets y = 20 at x = 25.757 and gives 74.243. In the fourth row y = -100 is
    // met only on the lengthened ends, so without extension nothing is found.
    for (const auto& c : cases) {
        // The -1 held beforehand shows that crossings are appended; the results are therefore read
        // from index 1.
        std::vector<double> distances{-1.0};
        const int count = axis->IntersectSegment(c.x1, c.y1, c.x2, c.y2, c.offset, c.extension, distances);
        // The sizes are asserted and not just expected, because the loop below indexes both lists
        // by them.
        ASSERT_EQ(count, static_cast<int>(c.distances.size())) << c.offset << " " << c.extension;
        ASSERT_EQ(distances.size(), c.distances.size() + 1) << "appended";
        for (std::size_t i = 0; i < c.distances.size(); ++i)
            EXPECT_NEAR(distances[i + 1], c.distances[i], 1e-6) << c.offset << " " << c.extension << " " << i;
    }
    std::vector<double> none;
    EXPECT_EQ(axis->IntersectSegment(10.0, 10.0, 10.0, 10.0, 0.0, 500.0, none), 0) << "a segment of no length";
    EXPECT_TRUE(none.empty());
}

TEST(KxAxesFacadeLineAxisTest, BoxElementStationsAndElevationsOfTheAlignment)
{
    KxTestProject project;
    const std::unique_ptr<KxLineAxis> axis = LambdaAxis(project);
    ASSERT_TRUE(axis);
    double box[4] = {};
    // The box is filled as least x, least y, greatest x, greatest y. The station limits of -1e100
    // and 1e100 take in the whole alignment.
    ASSERT_EQ(axis->GetMinMaxBox(box, 0.001, 0.0, -1e100, 1e100), 1);
    const double lambdaBox[4] = {0.0, 0.0, 50.0, 50.0};
    // grown by the tolerance
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(box[i], lambdaBox[i] + (i < 2 ? -0.001 : 0.001), 1e-6) << i;
    ASSERT_EQ(axis->GetHzElementCount(), 2);
    // The second leg begins where the first ends and is 50 * 1.41421 = 70.71 long, so it ends at
    // 120.71.
    const double starts[2] = {0.0, 50.0}, ends[2] = {50.0, 120.710678119};
    for (std::int64_t i = 0; i < 2; ++i) {
        double s1 = -1.0, s2 = -1.0;
        axis->GetElementMinMaxStation(i, &s1, &s2);
        EXPECT_NEAR(s1, starts[i], 1e-6) << i;
        EXPECT_NEAR(s2, ends[i], 1e-6) << i;
    }
    double lowest = -1.0, highest = -1.0;
    // The return value 0 is what tells a caller that there are no heights.
    EXPECT_EQ(axis->GetMinMaxElevation(&lowest, &highest), 0) << "no gradient";
    EXPECT_DOUBLE_EQ(axis->GetReducedStation(77.5, nullptr, 0), 77.5) << "without datum";

    // The straight A-B at offset 5: shapely's parallel bounds; the polyline's heights give the gradient's extremes.
    const double heights[3] = {100.0, 101.0, 102.0};
    AddLineAndPoints(project, heights);
    const std::unique_ptr<KxLineAxis> line = AxesOf(project)->CreateLineAxis(0, 1, QStringLiteral("L1"));
    ASSERT_TRUE(line);
    ASSERT_EQ(line->GetMinMaxBox(box, 0.001, 5.0, -1e100, 1e100), 1);
    // Five metres to the right of the direction (0.6, 0.8) is a shift by (4, -3): the ends (2000,
    // 5000) and (2060, 5080) become (2004, 4997) and (2064, 5077).
    const double straightBox[4] = {2004.0, 4997.0, 2064.0, 5077.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(box[i], straightBox[i] + (i < 2 ? -0.001 : 0.001), 1e-6) << i;
    ASSERT_EQ(line->GetMinMaxElevation(&lowest, &highest), 1);
    EXPECT_NEAR(lowest, 100.0, 1e-9);
    EXPECT_NEAR(highest, 102.0, 1e-9);
}

TEST(KxAxesFacadeLineAxisTest, StationAndMaskTextsAreTheAlignmentModels)
{
    KxTestProject project;
    // The texts are asked through the KxAxes interface, and the project needs no alignment for
    // them.
    const KxAxes& axes = *AxesOf(project);
    // The plus sign parts the thousands from the rest, and the 3 sets the decimals, so 1234.5678
    // is rounded to 1+234.568.
    EXPECT_EQ(axes.FormatStation(1234.5678, 3, 0), QStringLiteral("1+234.568"));
    // Before station zero a minus takes the place of the plus sign: 0-012.5 reads as -12.5.
    EXPECT_DOUBLE_EQ(axes.ReadStation(QStringLiteral("0-012.5")), -12.5);
    const struct
    {
        const char* mask;
        int type;
        const char* name;
    } cases[] = {{"X-*", 1, "X-17"}, {"F#", 2, "F3"}, {"FP", 0, "FP"}};
    // The type tells which placeholder the mask has: the star takes the text 17, the # the number
    // 3, and a mask with neither comes back as it is.
    for (const auto& c : cases) {
        const QString mask = QString::fromLatin1(c.mask);
        EXPECT_EQ(axes.GetPointMaskType(mask), c.type) << c.mask;
        EXPECT_EQ(axes.ConvertPointMask(mask, QStringLiteral("17"), 1e100, 3, 0), QString::fromLatin1(c.name))
            << c.mask;
    }
    // With the last argument 1 instead of 0, a mask without placeholder is counted up, from FP1 to
    // FP2.
    EXPECT_EQ(axes.ConvertPointMask(QStringLiteral("FP1"), QString(), 1e100, 1, 1), QStringLiteral("FP2"));
}
} // namespace kxaxesfacadelineaxistest
