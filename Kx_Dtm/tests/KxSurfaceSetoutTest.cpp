// Set-out points from a pavement book: the edges of one lane with their distances, height offsets and elevation
// modes, every lane edge across the road with names from a mask, the polylines and the list keys, and a run whose
// point is refused.

#include "surface/KxSurface.h"

#include "KxDtmTargetProject.h"
#include "KxSurfaceListFixture.h"
#include "tests/KxRecordingReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxsurfacesetouttest
{
/// A project that stores the task points and records the polylines and undo groups; it refuses the point of the
/// number given (from 1).
struct SetoutProject : KxDtmTargetProject
{
    std::int64_t AddTaskPoint(const QString& pointName, const KxPoint3D& point, std::uint32_t validity,
                              const tag_OBJINFO&, int*, KxFeedback&) override
    {
        // The count goes up before the comparison, so the first point is number 1 and a refuse of
        // 0 never matches. A refused point is neither named nor stored, which keeps names and
        // points in step.
        if (++tried == refuse) return -1;
        names << pointName;
        // The copy holds the characters that the pointer in the next call refers to.
        const std::u16string text = pointName.toStdU16String();
        return points.AddPoint(text.c_str(), point.x, point.y, point.z, validity, nullptr, nullptr);
    }
    std::int64_t AddNamedTaskPolyline(const QString& lineName, const std::int64_t*, std::int64_t count,
                                      const tag_OBJINFO&) override
    {
        // A line is kept as its name and number of points, such as AX:2, and the result is its
        // position in the list.
        lines << QStringLiteral("%1:%2").arg(lineName).arg(count);
        return lines.size() - 1;
    }
    // Counts the groups opened, so that a test can tell one undo step from several.
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return ++groups; }
    int SetTaskPointHeight(std::int64_t index, double height, KxFeedback&) override
    {
        double position[3] = {0.0, 0.0, height};
        // Only x and y are read back; the null for z leaves the new height in position[2].
        points.GetPoint(index, &position[0], &position[1], nullptr);
        // The 4 marks the height as valid and the other bits stay: a point with validity 3 gets 7.
        points.SetPointPos(index, position, points.GetValidity(index) | 4u);
        return 1;
    }
    QStringList names, lines;
    int tried = 0, refuse = 0, groups = 0;
};

/// Straight alignment east from (0, 0) over 0..100, gradient 100 m rising 1 %. Right lane 1 3.5 m at -2.5 % (it
/// carries the gradient), left lane 1 3.0 m at -2.5 %.
struct Road
{
    // The order of the members matters: the facade is built with the address of the project and
    // the book with that of the facade, so each has to stand before its user.
    SetoutProject project;
    KxAxesFacade axes{&project};
    KxSurface book{&axes, QStringLiteral("B7")};
    tag_OBJINFO info;
    Road()
    {
        auto axis = std::make_unique<KxAxis>(QStringLiteral("B7"), 0.0, 0.0, 100.0, 0.0, 0.0, 0.0, 0);
        axis->AddVtElement(100.0, 101.0, 0.0, 100.0, 0.0, 0.0);
        axes.AddAxis(std::move(axis), 0);
        // With the gradient on lane 1, its outer edge lies at the gradient height and the
        // alignment 3.5 * 0.025 = 0.0875 m above it. The heights expected below rest on this.
        book.SetLaneName(1, QString(), 1, 1, 0);
        for (const double station : {0.0, 100.0}) {
            book.AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
            book.AddPoint(-1, 3.0, station, -2.5, 7, 0.0, 0.0);
        }
    }
    // The index counts the stored points from 0 in the order they came, just as in names.
    KxPoint3D Point(int i) const { return project.GetPoint3D(i); }
};

KxDoubleArray Stations(std::initializer_list<double> values)
{
    KxDoubleArray array;
    for (const double value : values)
        array.Add(value);
    return array;
}

TEST(KxSurfaceSetout, EdgesOfOneLaneWithDistancesAndHeightOffsets)
{
    Road road;
    KxRecordingFeedback feedback;
    KxSurface::SetoutDistances distances;
    distances.left = 0.5;
    distances.right = 1.0;
    distances.rightHeight = 0.2;
    ASSERT_EQ(road.book.Setout(*road.book.GetLane(1), Stations({20.0, 40.0, 150.0}), distances, 0, 1,
                               QStringLiteral("L#"), 1, QStringLiteral("R#"), 0.0, nullptr, &road.info, feedback),
              1);
    // Two of the three stations lie on the lane, and each gives a left and a right point. They
    // come station by station: L1 and R1 at 20, then the two at 40.
    ASSERT_EQ(road.project.names.size(), 4) << "station 150 lies beyond the lane";
    // Left of right lane 1 is the alignment: 0.5 m further left, 0.0875 m above the gradient (level from the edge).
    EXPECT_NEAR(road.Point(0).x, 20.0, 1e-9);
    // The alignment runs east, so left is positive y.
    EXPECT_NEAR(road.Point(0).y, 0.5, 1e-9);
    // The gradient at 20 is 100 + 20 * 0.01 = 100.2. Mode 0 keeps the height of the alignment over
    // the extra 0.5 m.
    EXPECT_NEAR(road.Point(0).z, 100.2 + 0.0875, 1e-9);
    // The right point 1 m beyond the lane's outer edge, on the edge's height plus 0.2.
    EXPECT_NEAR(road.Point(1).y, -4.5, 1e-9);
    // The edge itself is at 100.2, because this lane carries the gradient; 0.2 is the height
    // offset for the right side.
    EXPECT_NEAR(road.Point(1).z, 100.2 + 0.2, 1e-9);
    EXPECT_EQ(road.project.names.mid(0, 2), (QStringList{QStringLiteral("L1").leftJustified(16), QStringLiteral("R1").leftJustified(16)}))
        << "names of 16 characters";
    // Each edge is a polyline through its points at 20 and 40, and the lane's name is filled up
    // with blanks.
    EXPECT_EQ(road.project.lines, (QStringList{"L R1  :2", "R R1  :2"}));
    EXPECT_EQ(road.project.groups, 1) << "one undo step";

    // Names and lines pile up in a project, so the second run needs a new one. The right distances
    // are still set, but with the right switch at 0 they make no line.
    Road leftOnly;
    ASSERT_EQ(leftOnly.book.Setout(*leftOnly.book.GetLane(1), Stations({20.0, 40.0}), distances, 0, 1,
                                   QStringLiteral("L#"), 0, QStringLiteral("R#"), 0.0, nullptr, &leftOnly.info,
                                   feedback),
              1);
    EXPECT_EQ(leftOnly.project.lines, QStringList{"L R1  :2"}) << "with the left switch only";
}

TEST(KxSurfaceSetout, ElevationModeOneContinuesTheCrossfall)
{
    KxSurface::SetoutDistances distances;
    distances.left = 1.0;
    double heights[2] = {0.0, 0.0};
    for (int mode = 0; mode < 2; ++mode) {
        // A new road for each mode makes Point(0) the point of this pass.
        Road road;
        KxRecordingFeedback feedback;
        ASSERT_EQ(road.book.Setout(*road.book.GetLane(-1), Stations({50.0}), distances, mode, 1, QStringLiteral("L#"),
                                   0, QStringLiteral("R#"), 0.0, nullptr, &road.info, feedback),
                  1);
        ASSERT_EQ(road.project.names.size(), 1);
        // The left lane is 3 m wide, so its edge is at 3 and the point at 4.
        EXPECT_NEAR(road.Point(0).y, 4.0, 1e-9) << "1 m beyond the outer edge of left lane 1";
        heights[mode] = road.Point(0).z;
    }
    // Both modes start from the same edge, so the gradient cancels out and only -2.5 % of 1 m is
    // left.
    EXPECT_NEAR(heights[1] - heights[0], -0.025, 1e-12) << "the crossfall of -2.5 % over the distance of 1 m";
}

TEST(KxSurfaceSetout, EveryEdgeAcrossTheRoadWithTheListKeys)
{
    Road road;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    ASSERT_EQ(road.book.SetoutAll(Stations({10.0, 20.0}), QStringLiteral("NN.SSSSSS.sss"), 0.0, &reports, 0,
                                  &road.info, feedback),
              1);
    EXPECT_EQ(road.project.lines, (QStringList{"L1  :2", "AX:2", "R1  :2"}));
    // Three tracks at two stations. They come track by track here: 0 and 1 are L1, 2 and 3 the
    // alignment, 4 and 5 R1.
    ASSERT_EQ(road.project.names.size(), 6);
    for (const QString& name : road.project.names.mid(0, 2))
        EXPECT_TRUE(name.startsWith(QStringLiteral("L1."))) << name.toStdString();
    EXPECT_TRUE(road.project.names[2].startsWith(QStringLiteral("AX."))) << road.project.names[2].toStdString();
    EXPECT_NEAR(road.Point(4).y, -3.5, 1e-9) << "tracks outer: left lane, alignment, right lane";
    // The keys in their order: the header, then one row (by lanes).
    QStringList keys;
    // Seventeen lines are the Load line, 4 keys of the header, 11 of the first row and the STATION
    // that opens the next row. The Load line has no equals sign and so stays whole.
    for (const QString& line : reports.log.mid(0, 17))
        keys << line.section(u'=', 0, 0);
    EXPECT_EQ(keys, (QStringList{"Load Surface.SetoutAll 1", "$AXIS", "$AXISDESC", "SHIFT", "$VTLANE", "STATION",
                                 "OFFSET", "HEIGHT", "EASTING", "NORTHING", "$PNAME", "$LANE", "$NAME", "$TYPE",
                                 "TILTING", "$UNIT", "STATION"}));
    EXPECT_EQ(reports.log.back(), QStringLiteral("Output 1"));

    KxRecordingReports byStations;
    Road second;
    // The null in place of the object type gives a list without points; the run still counts as
    // done and returns 1.
    ASSERT_EQ(second.book.SetoutAll(Stations({10.0}), QStringLiteral("AAAA#"), 0.0, &byStations, 1, nullptr, feedback),
              1);
    EXPECT_TRUE(second.project.names.isEmpty()) << "no object type, no points";
    EXPECT_TRUE(byStations.log.contains(QStringLiteral("$LANE=AX"))) << "the alignment as a track";
    EXPECT_FALSE(byStations.log.contains(QStringLiteral("$TYPE=Normal"))) << "by stations: no type key";
    // The mask has four places for the axis name, and B7 fills the last two.
    EXPECT_EQ(second.book.MakePointName(QStringLiteral("AAAA#"), 10.0, 3, nullptr).left(4), QStringLiteral("  B7"))
        << "places before a short axis name stay blank";
}

TEST(KxSurfaceSetout, ARefusedPointEndsTheRunWithoutPolylines)
{
    Road road;
    // The third point tried is refused, so two are stored before the run ends.
    road.project.refuse = 3;
    KxRecordingFeedback feedback;
    KxRecordingReports reports;
    EXPECT_EQ(road.book.SetoutAll(Stations({10.0, 20.0}), QStringLiteral("P#"), 0.0, &reports, 1, &road.info,
                                  feedback),
              0);
    EXPECT_EQ(road.project.names.size(), 2) << "the points before stay";
    // The two stored points get no line either, as the run ends before any polyline is made.
    EXPECT_TRUE(road.project.lines.isEmpty());
    EXPECT_EQ(reports.log.back(), QStringLiteral("Output 0")) << "the list without its rows";
    // No axis is called B9 and the book has no lanes, so there is nothing to set out; an empty
    // list of stations below likewise gives 0.
    KxSurface orphan(&road.axes, QStringLiteral("B9"));
    EXPECT_EQ(orphan.SetoutAll(Stations({10.0}), QStringLiteral("P#"), 0.0, nullptr, 1, &road.info, feedback), 0);
    EXPECT_EQ(road.book.SetoutAll(KxDoubleArray(), QStringLiteral("P#"), 0.0, nullptr, 1, &road.info, feedback), 0);
}
// Derived without additions, just to have a suite name for the tests of these lists.
class KxSurfaceListsTest : public KxSurfaceListFixture
{
};

// The program's own templates (data/ORTELA.GON) take every value the set-out and check lists set: the report writer
// notes nothing.
TEST_F(KxSurfaceListsTest, ProgramTemplatesTakeTheLists)
{
    KxReports* reports = ProgramReports();
    Road road;
    KxSurface::SetoutDistances distances;
    distances.left = 0.5;
    // Mode 1 carries the crossfall on past the alignment: 100.2 + 0.0875 + 0.5 * 0.025 = 100.3,
    // the height looked for in the list below. Mode 0 would give 100.2875.
    EXPECT_EQ(road.book.Setout(*road.book.GetLane(1), Stations({20.0}), distances, 1, 1, QStringLiteral("L#"), 1,
                               QStringLiteral("R#"), 0.0, reports, nullptr, complaints),
              1);
    EXPECT_EQ(road.book.SetoutAll(Stations({20.0}), QStringLiteral("P#"), 0.0, reports, 0, nullptr, complaints), 1);
    const std::u16string name = u"K1";
    // The point lies 1 m right of the alignment on lane 1. The design height there is 100.3 +
    // 0.0875 - 0.025 = 100.3625, so 100.4 is 0.0375 m above it.
    road.project.points.AddPoint(name.c_str(), 30.0, -1.0, 100.4, 7, nullptr, nullptr);
    // The set-out runs above had no object type and stored nothing, and K2 is not there yet, so K1
    // is the only point to check.
    EXPECT_EQ(road.book.Check(1, 0.0, 0, 0.0, reports, nullptr, complaints), 1);
    // Validity 3 means a position without a height, which is what WithoutHeight picks; K1 with 7
    // is passed over.
    road.project.points.AddPoint(u"K2", 40.0, -1.0, 0.0, 3, nullptr, nullptr);
    EXPECT_EQ(road.book.InterpolateElevations(KxSurface::PointChoice::WithoutHeight, 0.0, 0.0, 0.0005, reports,
                                              complaints),
              1);
    const QString list = ListWithoutNotes(reports);
    // The left point 0.5 m inside the alignment, 0.0875 m above the gradient plus 0.5 m of the crossfall inward.
    for (const char* text : {"In Verlängerung der Spur", "-0.50000000    100.30000000", "AX    Achse", "K1 ", "K2 "})
        EXPECT_TRUE(list.contains(QString::fromUtf8(text))) << text << "\n" << list.toStdString();
}
} // namespace kxsurfacesetouttest
