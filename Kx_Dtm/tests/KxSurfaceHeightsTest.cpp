// Design heights of a pavement book at project points: a grid over a straight and an arc against numpy
// (tests/data/surface/heights-oracle.py, whose printed rows are the table), the extension beyond the outermost lane,
// the point choices and the height tolerance, and one undo step for a run.

#include "surface/KxSurface.h"

#include "KxDtmTargetProject.h"
#include "KxSurfaceLevelStraight.h"
#include "tests/KxRecordingReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "objects/KxObjectType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace kxsurfaceheightstest
{
/// A project whose points take heights and can be selected; it counts its undo groups.
struct HeightsProject : KxDtmTargetProject
{
    // The x and y are read back and written again with the new height, so the point moves in
    // height alone. Its validity gains bit 4, the mark of a point that has a height: 3 becomes 7.
    // A later run with WithoutHeight then passes the point over, which the choice test relies on.
    int SetTaskPointHeight(std::int64_t index, double height, KxFeedback&) override
    {
        double position[3] = {0.0, 0.0, height};
        points.GetPoint(index, &position[0], &position[1], nullptr);
        points.SetPointPos(index, position, points.GetValidity(index) | 4u);
        return 1;
    }
    int IsSelPoint(std::int64_t index) const override { return selected.count(index) ? 1 : 0; }
    // Groups are numbered from 1, and the last number doubles as the count that the grid test
    // compares with 1.
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return ++groups; }
    // A point is named by its place in the project, the first one "1", which is the name the
    // difference point in the check test carries. The returned index serves GetPoint3D,
    // GetPointValidity and the selection.
    std::int64_t Add(double x, double y, double z, std::uint32_t validity)
    {
        // The name needs a variable of its own: the pointer from c_str() must stay valid until
        // AddPoint returns.
        const std::u16string name = QString::number(points.GetCount() + 1).toStdU16String();
        return points.AddPoint(name.c_str(), x, y, z, validity, nullptr, nullptr);
    }
    // Holds point indices as Add returns them, not point names.
    std::set<std::int64_t> selected;
    int groups = 0;
};

/// The alignment and book of heights-oracle.py.
struct Road
{
    // The order of these three members matters. The facade is built with the address of the
    // project and the book with the address of the facade; members are constructed in the order of
    // declaration and destroyed in reverse, so each one outlives its user.
    HeightsProject project;
    KxAxesFacade axes{&project};
    KxSurface book{&axes, QStringLiteral("S1")};
    Road()
    {
        auto axis = std::make_unique<KxAxis>(QStringLiteral("S1"));
        axis->AddHzElement(1000.0, 2000.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1);
        // The curvature 0.01 at both ends is a radius of 100 m, bending right. At station 65, 15 m
        // into the arc, the axis is at x = 1050 + 100 sin 0.15 = 1064.9438 and y = 2000 - 100 (1 -
        // cos 0.15) = 1998.8771, as in the grid.
        axis->AddHzElement(1050.0, 2000.0, 100.0, 50.0, 110.0, 0.01, 0.01, 1);
        // From 100 m at station 0 to 111 m at station 110, a rise of 10 %: 100.5 m at station 5,
        // 102.5 m at station 25.
        axis->AddVtElement(100.0, 111.0, 0.0, 110.0, 0.0, 0.0);
        axes.AddAxis(std::move(axis), 0);
        book.SetLaneName(1, QString(), 1, 1, 0);
        // Arguments run lane, width, station, crossfall in percent, validity. Lane 1 changes in
        // both values between its two points, so heights test the interpolation of width and
        // crossfall together: at station 65 it is 3.825 m wide at -0.225 %.
        book.AddPoint(1, 3.5, 0.0, -2.5, 7, 0.0, 0.0);
        book.AddPoint(1, 4.0, 100.0, 1.0, 7, 0.0, 0.0);
        for (const double station : {0.0, 100.0}) {
            book.AddPoint(2, 0.5, station, 4.0, 7, 0.0, 0.0);
            book.AddPoint(-1, 3.0, station, -2.0, 7, 0.0, 0.0);
        }
    }
};

// Offsets are positive to the right of the alignment. On the straight, which runs east, an offset
// of 1.7 therefore gives y = 2000 - 1.7 = 1998.3.
struct GridPoint
{
    double station, offset, x, y, height;
};
// heights-oracle.py
const GridPoint kGrid[] = {
    {5.0, -3.2, 1005.000000000000, 2003.200000000000, 100.617956250000},
    {5.0, -1.0, 1005.000000000000, 2001.000000000000, 100.661956250000},
    {5.0, 0.0, 1005.000000000000, 2000.000000000000, 100.681956250000},
    {5.0, 1.7, 1005.000000000000, 1998.300000000000, 100.642431250000},
    {5.0, 3.9, 1005.000000000000, 1996.100000000000, 100.615000000000},
    {5.0, 4.3, 1005.000000000000, 1995.700000000000, 100.631000000000},
    {25.0, -3.2, 1025.000000000000, 2003.200000000000, 102.594906250000},
    {25.0, 1.7, 1025.000000000000, 1998.300000000000, 102.631281250000},
    {45.0, 3.9, 1045.000000000000, 1996.100000000000, 104.607000000000},
    {65.0, -3.2, 1065.422015271276, 2002.041175243000, 106.544606250000},
    {65.0, -1.0, 1065.093251379833, 1999.865878871540, 106.588606250000},
    {65.0, 0.0, 1064.943813247360, 1998.877107793604, 106.608606250000},
    {65.0, 1.7, 1064.689768422155, 1997.196196961113, 106.604781250000},
    {65.0, 3.9, 1064.361004530713, 1995.020900589654, 106.603000000000},
    {65.0, 4.3, 1064.301229277723, 1994.625392158479, 106.619000000000},
    {85.0, -3.2, 1085.387053729403, 1996.943263965849, 108.517356250000},
    {85.0, -1.0, 1084.632678553001, 1994.876643997585, 108.561356250000},
    {85.0, 0.0, 1084.289780745545, 1993.937271284738, 108.581356250000},
    {85.0, 1.7, 1083.706854472871, 1992.340337672897, 108.589431250000},
    {85.0, 3.9, 1082.952479296469, 1990.273717704633, 108.599881250000},
    {85.0, 4.3, 1082.815320173487, 1989.897968619494, 108.615000000000},
};

// The gradient runs along the outer edge of lane 1, not along the alignment. At station 5 that
// edge is 3.525 m out at -2.325 %, so on the alignment the height is 100.5 + 0.081956 + 0.1 for
// the shift = 100.681956. At offset 3.9 it is 100.6 + 0.375 * 4 % = 100.615.
TEST(KxSurfaceHeights, DesignHeightsOnAStraightAndAnArcEqualNumpy)
{
    Road road;
    // Points go in by table order, so point i later belongs to row i. With validity 3 they have no
    // height, hence the run must change every one of them and return the size of the table.
    for (const GridPoint& p : kGrid)
        road.project.Add(p.x, p.y, 0.0, 3);
    KxRecordingFeedback feedback;
    // The numbers are the extension, the height shift and the tolerance. The extension of 0.5 m is
    // needed for the rows at -3.2 and 4.3, which lie outside the lanes: at station 5 the right
    // lanes end at 4.025 m.
    EXPECT_EQ(road.book.InterpolateElevations(KxSurface::PointChoice::All, 0.5, 0.1, 0.0005, nullptr, feedback),
              static_cast<std::int64_t>(std::size(kGrid)));
    EXPECT_EQ(road.project.groups, 1) << "one undo step for the run";
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(std::size(kGrid)); ++i) {
        const GridPoint& p = kGrid[i];
        EXPECT_NEAR(road.project.GetPoint3D(i).z, p.height, 1e-9) << p.station << " " << p.offset;
        EXPECT_EQ(road.project.GetPointValidity(i) & 4u, 4u);
    }
}

TEST(KxSurfaceHeights, ExtensionChoiceAndTolerance)
{
    // On the straight at station 25: lane 1 is 3.625 m wide, lane 2 0.5 m; the left lane 3 m.
    const struct
    {
        // Each side has a point 0.3 m beyond its last lane. An extension of 0.5 m reaches it, one
        // of 0.2 m does not, and the point then stays without a height.
        double offset, extension;
        bool changed;
    } cases[] = {{4.125 + 0.3, 0.5, true}, {4.125 + 0.3, 0.2, false}, {-3.3, 0.5, true}, {-3.3, 0.2, false}};
    for (const auto& c : cases) {
        // A new road for each case, so that a height written in one case cannot make the next one
        // count no change.
        Road road;
        road.project.Add(1025.0, 2000.0 - c.offset, 0.0, 3);
        KxRecordingFeedback feedback;
        EXPECT_EQ(road.book.InterpolateElevations(KxSurface::PointChoice::All, c.extension, 0.0, 0.0005, nullptr, feedback),
                  c.changed ? 1 : 0)
            << c.offset << " " << c.extension;
    }
    Road road;
    // On the alignment at station 0 the gradient lane's edge lies 3.5 * 2.5 % lower: the point 0.0875 m higher.
    const std::int64_t onAxis = road.project.Add(1000.0, 2000.0, 0.0, 3);
    // 1 m and 2 m right of it: 0.025 m and 0.05 m lower.
    const std::int64_t matching = road.project.Add(1000.0, 1999.0, 100.0625 - 0.0001, 7);
    const std::int64_t high = road.project.Add(1000.0, 1998.0, 150.0, 7);
    // This point is the one selected. It gets its height in the first run and so drops out of the
    // WithoutHeight run that follows.
    const std::int64_t chosen = road.project.Add(1030.0, 2000.0, 0.0, 3);
    road.project.selected = {chosen};
    KxRecordingFeedback feedback;
    // The runs from here on build on each other: each one leaves heights that the next one's count
    // depends on, so their order must not change.
    EXPECT_EQ(road.book.InterpolateElevations(KxSurface::PointChoice::Selected, 0.0, 0.0, 0.0005, nullptr, feedback), 1);
    EXPECT_EQ(road.project.GetPointValidity(onAxis) & 4u, 0u) << "not selected";
    EXPECT_EQ(road.book.InterpolateElevations(KxSurface::PointChoice::WithoutHeight, 0.0, 0.0, 0.0005, nullptr, feedback), 1)
        << "the point on the alignment alone: the chosen one has a height now";
    EXPECT_NEAR(road.project.GetPoint3D(onAxis).z, 100.0875, 1e-12);
    // Compared exactly, since a point that is left alone keeps the very number it was given.
    EXPECT_EQ(road.project.GetPoint3D(high).z, 150.0) << "points with heights are left";
    // Of the four points, two already carry their design heights from the runs before and one is
    // 0.0001 m off, below the tolerance of 0.0005 m. That leaves the one at 150 m.
    EXPECT_EQ(road.book.InterpolateElevations(KxSurface::PointChoice::All, 0.0, 0.0, 0.0005, nullptr, feedback), 1)
        << "the matching point keeps its height within the tolerance";
    // The bound of 1e-12 tells the kept 100.0624 from the design height 100.0625, so a rewritten
    // point would show.
    EXPECT_NEAR(road.project.GetPoint3D(matching).z, 100.0625 - 0.0001, 1e-12);
    EXPECT_NEAR(road.project.GetPoint3D(high).z, 100.0375, 1e-12);

    KxRecordingReports reports;
    // All earlier points have heights by now. A fresh one without a height gives the reported run
    // exactly one point to write out.
    road.project.Add(1040.0, 2000.0, 0.0, 3);
    EXPECT_EQ(road.book.InterpolateElevations(KxSurface::PointChoice::WithoutHeight, 0.0, 0.0, 0.0005, &reports,
                                              feedback),
              1);
    QStringList keys;
    // Log lines read KEY=value, and the part before the first equals sign is kept. A line without
    // one, such as "Output 1", stays whole.
    for (const QString& line : reports.log)
        keys << line.section(u'=', 0, 0);
    EXPECT_EQ(keys, (QStringList{"Load Surface.Interpolate 1", "$AXIS", "$AXISDESC", "SHIFT", "EXTEND", "$VTLANE",
                                 "$NAME", "EAST", "NORTH", "HEIGHT", "STATION", "OFFSET", "OLDHGT", "NEWHGT", "$LANE",
                                 "$TYPE", "$REMARK", "Output 1"}));
    // The list is searched for a whole line, so this matches an empty value and not a HEIGHT
    // followed by a number.
    EXPECT_TRUE(reports.log.contains(QStringLiteral("HEIGHT="))) << "no old height";

    // No alignment S9 was added to the facade, so the run has nothing to relate the points to and
    // changes none.
    KxSurface orphan(&road.axes, QStringLiteral("S9"));
    EXPECT_EQ(orphan.InterpolateElevations(KxSurface::PointChoice::All, 0.0, 0.0, 0.0005, nullptr, feedback), 0)
        << "no alignment";
}
/// A project that takes the difference points and records them.
struct DifferenceProject : KxDtmTargetProject
{
    // Records the name and the height, rounded to four decimals, in place of adding a point. The
    // result is the index of the new entry, so the first success returns 0 and a refusal must be
    // the negative -1.
    std::int64_t AddTaskPoint(const QString& pointName, const KxPoint3D& point, std::uint32_t, const tag_OBJINFO&,
                              int*, KxFeedback&) override
    {
        // Leaves before anything is recorded, so a refused point does not appear in made.
        if (refuse) return -1;
        made << QStringLiteral("%1 %2").arg(pointName).arg(point.z, 0, 'f', 4);
        return made.size() - 1;
    }
    QStringList made;
    bool refuse = false;
};

TEST(KxSurfaceHeights, CheckComparesPointsOnTheSurfaceWithTheirDesignHeights)
{
    Road road;
    // Station 25 on the straight: lane 1 3.625 m at -1.625 %, lane 2 0.5 m at 4 %; the point on the alignment lies
    // 3.625 * 1.625 % above the gradient (102.5 m).
    road.project.Add(1025.0, 2000.0, 102.5 + 0.058906250 + 0.01, 7);
    road.project.Add(1025.0, 2000.0 - 4.125 - 0.3, 102.0, 7);  // 0.3 m beyond the last lane
    road.project.Add(1025.0, 2000.0 - 1.0, 0.0, 3);             // no height: not compared
    const struct
    {
        // With an extension of 0.2 m the point 0.3 m beyond the last lane drops out, and one
        // comparison remains. The maximum is 0.01 in every row because differences are signed,
        // actual height minus design height, and the outer point lies far below its design height.
        double extension;
        int mode;
        std::int64_t compared;
        double maximum;
    } cases[] = {{0.5, 0, 2, 0.01}, {0.2, 0, 1, 0.01}, {0.5, 1, 2, 0.01}};
    for (const auto& c : cases) {
        KxRecordingFeedback feedback;
        KxSurface::CheckResult result;
        // The return value tells success and is 1 whether one or two points were compared; the
        // number of points is in the result.
        EXPECT_EQ(road.book.Check(1, c.extension, c.mode, 0.0, nullptr, nullptr, feedback, &result), 1);
        EXPECT_EQ(result.compared, c.compared) << c.extension << " " << c.mode;
        EXPECT_NEAR(result.maximum, c.maximum, 1e-9) << c.extension << " " << c.mode;
    }
    // Beyond the last lane: in its crossfall (-0.3 * 4 %) or level with its outer edge.
    const double edge = 102.5 + 0.058906250 - 3.625 * 0.01625 + 0.5 * 0.04;
    // The edge lies at 102.52 m. Mode 0 carries on the crossfall of the last lane to 102.532 m,
    // giving -0.532 for the point at 102 m; mode 1 stays level and gives -0.52.
    for (const int mode : {0, 1}) {
        KxRecordingFeedback feedback;
        KxSurface::CheckResult result;
        road.book.Check(1, 0.5, mode, 0.0, nullptr, nullptr, feedback, &result);
        EXPECT_NEAR(result.minimum, 102.0 - (edge + (mode == 0 ? 0.3 * 0.04 : 0.0)), 1e-9) << mode;
    }

    KxRecordingReports reports;
    DifferenceProject target;
    KxRecordingFeedback feedback;
    // At 0.2 m just the point on the alignment is compared, so one difference point is made and
    // the report holds one point.
    EXPECT_EQ(road.book.Check(1, 0.2, 0, 0.0, &reports, &target, feedback), 1);
    EXPECT_EQ(target.made, QStringList{QStringLiteral("1 0.0100")}) << "the difference as the height";
    QStringList keys;
    for (const QString& line : reports.log)
        keys << line.section(u'=', 0, 0);
    EXPECT_EQ(keys, (QStringList{"Load Surface.Check 1", "$AXIS", "$AXISDESC", "SHIFT", "EXTEND", "$EXTTYPE",
                                 "$VTLANE", "$NAME", "EAST", "NORTH", "HEIGHT", "STATION", "OFFSET", "SHEIGHT",
                                 "HDIFF", "OFFLANE", "$LANE", "$TYPE", "$REMARK", "MIN", "MAX", "Output 1"}));
    // With a single point compared, the smallest and the largest difference are the same 0.01.
    EXPECT_TRUE(reports.log.contains(QStringLiteral("MIN=0.01000000")));
    EXPECT_FALSE(reports.log.contains(QStringLiteral("$LANE=????"))) << "a point on the alignment lies in a lane";

    road.project.selected = {};
    // The first argument 0 restricts the check to selected points, while 1 takes all. With nothing
    // compared the check reports failure.
    EXPECT_EQ(road.book.Check(0, 0.5, 0, 0.0, nullptr, nullptr, feedback), 0) << "none selected, none compared";
    target.refuse = true;
    EXPECT_EQ(road.book.Check(1, 0.5, 0, 0.0, nullptr, &target, feedback), 0) << "a refused difference point";
}
} // namespace kxsurfaceheightstest

namespace kxsurfaceheightstest
{
/// A project with undo over a straight alignment east from (0, 0) to (500, 0) with a level gradient of 100 m and a
/// book of lane 1 (3.5 m at -2 %), lane 2 (2 m at -4 %) and lane -1 (3 m at -2.5 %); its points start with the
/// attributes "a" to "h".
struct AttributeRoad
{
    // Declared before the book, so the project is still there when the book is destroyed. The
    // facade is held as a plain pointer and is not deleted here.
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    std::unique_ptr<KxSurface> book;
    AttributeRoad()
    {
        axes = AddLevelStraight(*project, QStringLiteral("S1"));
        book = std::make_unique<KxSurface>(axes, QStringLiteral("S1"));
        // The same values at both ends keep widths and crossfalls constant, so the station of a
        // point does not influence its height.
        for (const double station : {0.0, 500.0}) {
            book->AddPoint(1, 3.5, station, -2.0, 7, 0.0, 0.0);
            book->AddPoint(2, 2.0, station, -4.0, 7, 0.0, 0.0);
            book->AddPoint(-1, 3.0, station, -2.5, 7, 0.0, 0.0);
        }
    }
    void Add(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        tag_OBJINFO info;
        // One letter for each slot: a slot that a run does not write still shows its letter
        // afterwards.
        info.attributes = QStringLiteral("a|b|c|d|e|f|g|h");
        int mode = 0;
        // Each point is added in a group of its own. One Undo after a check then takes back the
        // check alone and leaves the points in the project.
        project->StartUndoGroup(1, 0);
        project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z), validity, info, &mode,
                              KxFeedback::Silent());
        project->CloseUndoGroup();
    }
    QStringList Attributes(const char* name)
    {
        const std::int64_t index = project->GetPointIndex(QString::fromLatin1(name), nullptr);
        return project->GetPointObjInfo(index).attributes.split(u'|').mid(0, 8);
    }
    /// The items of all eight kinds in the slots 0 to 7.
    static std::vector<tag_ATTRIB> Items()
    {
        std::vector<tag_ATTRIB> items;
        // Kind 1 goes to slot 0 and kind 8 to slot 7, so the lists expected below read in the
        // order of the kinds.
        for (int kind = 1; kind <= 8; ++kind)
            items.push_back({kind, QStringLiteral("K%1").arg(kind), QString(), kind - 1});
        return items;
    }
};

TEST(KxSurfaceHeights, TheCheckWritesItsResultsIntoThePointsAttributesInOneUndoStep)
{
    AttributeRoad road;
    // By hand: 4.5 m right lies 1 m into lane 2, 100 - 3.5 * 2 % - 1 * 4 % = 99.89 m; 6 m right lies 0.5 m beyond
    // it, 0.02 m lower in its crossfall (99.83 m); 2 m left lies in lane -1 at 100 - 2 * 2.5 % = 99.95 m.
    road.Add("IN", 100.0, -4.5, 99.9, 7);
    road.Add("OUT", 200.0, -6.0, 99.9, 7);
    road.Add("LEFT", 300.0, 2.0, 100.0, 7);
    std::vector<tag_ATTRIB> items = AttributeRoad::Items();
    KxRecordingFeedback feedback;
    // The extension of 1 m is needed for OUT, which lies 0.5 m beyond lane 2.
    ASSERT_EQ(road.book->Check(1, 1.0, 0, 0.0, nullptr, nullptr, feedback, nullptr, &items), 1);
    EXPECT_EQ(road.Attributes("IN"), (QStringList{"S1", KxAxisTexts::FormatStation(100.0, 3, 0), "4.500", "R2  ",
                                                  "-4.000 %", "0.010", "99.890", "1.000"}));
    EXPECT_EQ(road.Attributes("OUT"), (QStringList{"S1", KxAxisTexts::FormatStation(200.0, 3, 0), "6.000", "????",
                                                   "", "0.070", "99.830", "0.500"}));
    // Offset and distance are negative on the left. Lane -1 begins at the alignment, so both are
    // -2 here.
    EXPECT_EQ(road.Attributes("LEFT"), (QStringList{"S1", KxAxisTexts::FormatStation(300.0, 3, 0), "-2.000", "L1  ",
                                                    "-2.500 %", "0.050", "99.950", "-2.000"}));
    // A single step must bring back the attributes of all three points.
    road.project.Undo();
    for (const char* name : {"IN", "OUT", "LEFT"})
        EXPECT_EQ(road.Attributes(name), (QStringList{"a", "b", "c", "d", "e", "f", "g", "h"})) << name;
}

TEST(KxSurfaceHeights, TheInterpolationWritesItsResultsIntoTheAttributesOfThePointsItChanges)
{
    AttributeRoad road;
    road.Add("NONE", 100.0, -4.5, 0.0, 3);
    road.Add("HIGH", 200.0, -4.5, 99.9, 7);
    // Exactly the design height at 4.5 m right, so this point is neither counted nor given
    // attributes.
    road.Add("SAME", 300.0, -4.5, 99.89, 7);
    std::vector<tag_ATTRIB> items = AttributeRoad::Items();
    // An item without a slot is filled but written nowhere.
    items[0].index = -1;
    KxRecordingFeedback feedback;
    ASSERT_EQ(road.book->InterpolateElevations(KxSurface::PointChoice::All, 0.0, 0.0, 0.0005, nullptr, feedback,
                                               &items),
              2);
    EXPECT_EQ(road.Attributes("NONE"), (QStringList{"a", KxAxisTexts::FormatStation(100.0, 3, 0), "4.500", "R2  ",
                                                    "-4.000 %", "", "99.890", "h"}))
        << "no old height, no difference; the distance from the previous lane is the check's";
    // The difference is new height minus old, 99.89 - 99.9 = -0.010. The check gives +0.010 for
    // the same two heights.
    EXPECT_EQ(road.Attributes("HIGH"), (QStringList{"a", KxAxisTexts::FormatStation(200.0, 3, 0), "4.500", "R2  ",
                                                    "-4.000 %", "-0.010", "99.890", "h"}));
    EXPECT_EQ(road.Attributes("SAME"), (QStringList{"a", "b", "c", "d", "e", "f", "g", "h"}))
        << "a point whose height matches is not changed";
}
} // namespace kxsurfaceheightstest
