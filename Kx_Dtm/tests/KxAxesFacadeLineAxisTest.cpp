// The alignments the line constructions see: an alignment made from a straight project polyline gives the stations
// and signed offsets of shapely's project and distance (Kx_Geo/tests/data/linecons/offset/drop_points.py, on the
// polyline prolonged by 1000 m at both ends) also beyond its ends; its list of the points within a corridor leaves
// out the points outside and hands back their indexes; a polyline with heights gives a gradient; the model's station
// and mask texts come through the face.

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
    const KxPoint3D vertices[3] = {KxPoint3D(2000.0, 5000.0, heights ? heights[0] : 0.0),
                                   KxPoint3D(2030.0, 5040.0, heights ? heights[1] : 0.0),
                                   KxPoint3D(2060.0, 5080.0, heights ? heights[2] : 0.0)};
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
    std::unique_ptr<KxLineAxis> axis = AxesOf(project)->CreateLineAxis(0, 0, QStringLiteral("L1"));
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->GetName(), QStringLiteral("L1"));
    double first = 0.0, last = 0.0;
    ASSERT_EQ(axis->GetMinMaxStation(&first, &last, 1), 1);
    EXPECT_NEAR(first, 0.0, 1e-12);
    EXPECT_NEAR(last, 100.0, 1e-9);
    EXPECT_EQ(axis->IsClosed(0.00001), 0);
    EXPECT_EQ(axis->GetVtElementCount(), 0) << "no heights, no gradient";
    for (const Dropped& d : kDropped) {
        double result[2] = {}, foot[2] = {};
        ASSERT_NE(axis->GetStation(d.x, d.y, -200.0, 300.0, -100.0, 100.0, result, foot), 0) << d.station;
        EXPECT_NEAR(result[1], d.station, 1e-9);
        EXPECT_NEAR(result[0], d.offset, 1e-9);
        double x = 0.0, y = 0.0;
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
    request.left = -15.0;
    request.right = 20.0;
    std::vector<std::int64_t> indexes = {77};
    request.indexes = &indexes;
    request.lineName = QStringLiteral("L1");
    request.stationOrder = 1;
    axislists::RecordingReports reports;
    ASSERT_EQ(axis->OffsetPoints(*project, request, reports), 1);
    EXPECT_EQ(reports.loaded, QStringList{QStringLiteral("Axis.OffsetPoints4")});
    // Within -15 .. 20: the vertices (offset 0), P4 (-6.98), P5 (-9.93), P6 (12.46), P8 (13.21) and P9 (5.00), by
    // station.
    QStringList names;
    for (std::size_t i = 1; i < indexes.size(); ++i)
        names << project->GetPointName(indexes[i], 0).trimmed();
    EXPECT_EQ(indexes.front(), 77) << "appended to what the list held";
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
    EXPECT_NEAR(height, 101.5, 1e-9);
    EXPECT_FALSE(axes->CreateLineAxis(5, 0, QStringLiteral("X"))) << "no such polyline";

    EXPECT_FALSE(axes->GetLineAxis(0)) << "the project has no alignment yet";
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("A1"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(0.0, 50.0)}), 0);
    std::unique_ptr<KxLineAxis> listed = axes->GetLineAxis(0);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->GetName(), QStringLiteral("A1"));
    double result[2] = {}, foot[2] = {};
    ASSERT_EQ(listed->GetStation(3.0, 20.0, 0.0, 50.0, -10.0, 10.0, result, foot), 1);
    EXPECT_NEAR(result[0], 3.0, 1e-12);
    EXPECT_NEAR(result[1], 20.0, 1e-12);
}

TEST(KxAxesFacadeLineAxisTest, StationAndMaskTextsAreTheAlignmentModels)
{
    KxTestProject project;
    const KxAxes& axes = *AxesOf(project);
    EXPECT_EQ(axes.FormatStation(1234.5678, 3, 0), QStringLiteral("1+234.568"));
    EXPECT_DOUBLE_EQ(axes.ReadStation(QStringLiteral("0-012.5")), -12.5);
    const struct
    {
        const char* mask;
        int type;
        const char* name;
    } cases[] = {{"X-*", 1, "X-17"}, {"F#", 2, "F3"}, {"FP", 0, "FP"}};
    for (const auto& c : cases) {
        const QString mask = QString::fromLatin1(c.mask);
        EXPECT_EQ(axes.GetPointMaskType(mask), c.type) << c.mask;
        EXPECT_EQ(axes.ConvertPointMask(mask, QStringLiteral("17"), 1e100, 3, 0), QString::fromLatin1(c.name))
            << c.mask;
    }
    EXPECT_EQ(axes.ConvertPointMask(QStringLiteral("FP1"), QString(), 1e100, 1, 1), QStringLiteral("FP2"));
}
} // namespace kxaxesfacadelineaxistest
