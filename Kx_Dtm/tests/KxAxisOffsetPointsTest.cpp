// Offset points and stake-out points of an alignment. The station merge is checked against the stations by hand;
// the offset-point and stake-out lists through the program's templates are compared with golden text
// (tests/data/axis/offset_points.lst, offset_stakeout.lst), whose numbers tests/data/axis/offset_make_reference.py
// computes with numpy (plan by closed forms, feet by brentq, gradient by the parabola formulas) and checks against
// the golden files.

#include "axis/KxAxisOffsetPoints.h"
#include "api/KxDatum.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include "KxAxisListFixture.h"
#include "KxDtmListFileFixture.h"
#include "KxDtmTargetProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
/// Straight 0..60 from (1000, 2000) at 50 gon and a right arc of 200 m 60..120.
void OffsetTestPlan(KxAxis& axis)
{
    // The fifth and sixth arguments are the stations from and to, the next two the curvatures at
    // both ends: 0.0 for the straight, 0.005 = 1/200 for the arc, positive to the right. A failing
    // ASSERT leaves only this helper, so the calling test runs on with an incomplete plan.
    ASSERT_EQ(axis.AddHzElement(1000.0, 2000.0, 50.0, 0.0, 60.0, 0.0, 0.0, 1), 1);
    KxPoint end, tangent;
    // The arc starts at the computed end point and direction of the straight, so the two elements
    // join without a gap or kink. Element indexes count from 0.
    const double phi = axis.GetElementEnd(0, &end, &tangent, nullptr);
    ASSERT_EQ(axis.AddHzElement(end.x, end.y, phi, 60.0, 120.0, 0.005, 0.005, 1), 1);
}

/// Vertices (10, 100), (60.00002, 103), (110, 101) with a parabolic rounding of 1000 m.
void OffsetTestGradient(KxAxis& axis)
{
    // The arguments are the heights at both ends, the stations at both ends and the rounding at
    // both ends as 1/radius. The grades of about +6 % and -4 % give a tangent length of 1000 *
    // 0.10 / 2 = 50 m, so the parabola fills practically the whole gradient and the vertex
    // elevation is about 103 - 50² / 2000 = 101.75. The vertex lies 0.02 mm past the main point at
    // 60 on purpose, for the merge test.
    ASSERT_EQ(axis.AddVtElement(100.0, 103.0, 10.0, 60.00002, 0.0, 0.001), 1);
    ASSERT_EQ(axis.AddVtElement(103.0, 101.0, 60.00002, 110.0, 0.001, 0.0), 1);
}

/// Stations 0 to 130, offsets within 10 m either side.
KxOffsetPointsRequest Window()
{
    // The window ends 10 m past the end of the alignment at 120, so points beyond the end, such as
    // one at station 125, are still listed. A point 30 m to the side is left out.
    KxOffsetPointsRequest request;
    request.stationFrom = 0.0;
    request.stationTo = 130.0;
    request.offsetFrom = -10.0;
    request.offsetTo = 10.0;
    return request;
}

// Serves the tests that compare a written list with golden text. Each test gets its own fixture
// object and so a fresh axis; the other tests build theirs locally and record the fields in
// memory.
class KxAxisOffsetPointsTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only this override, so the base set-up has to be called here.
        dtmlistfile::Fixture::SetUp();
        OffsetTestPlan(axis);
        OffsetTestGradient(axis);
    }
    KxAxis axis{QStringLiteral("Achse 7")};
};

// Checks the station merge on its own. The returned bits add up where sources coincide: 1 for a
// given station, 2 for a main point of the plan, 4 for a gradient point. A return of 0 ends the
// sequence.
TEST(KxAxisStationMergeTest, MergedStationsCarryTheirSourceBits)
{
    KxAxis axis(QStringLiteral("M"));
    OffsetTestPlan(axis);
    const std::vector<double> given = {0.0, 50.0, 100.0};
    KxAxisOffsetPoints merge(axis);
    // The last argument 1 starts a new pass and 0 continues it. The merge object carries the
    // position between calls, so two passes on one object must not be interleaved.
    auto run = [&](const int wanted[2]) {
        std::vector<std::pair<double, int>> out;
        double t = 0.0;
        for (int bits = merge.GetNextStation(given, wanted, &t, 1); bits;
             bits = merge.GetNextStation(given, wanted, &t, 0))
            out.emplace_back(t, bits);
        return out;
    };
    // The first switch asks for the given stations, the second for the main points.
    const int both[2] = {1, 1};
    using Row = std::vector<std::pair<double, int>>;
    // There is no gradient yet. Station 0 is both given and the start of the plan, hence 1 + 2 =
    // 3; 60 and 120 are element ends only.
    EXPECT_EQ(run(both), (Row{{0.0, 3}, {50.0, 1}, {60.0, 2}, {100.0, 1}, {120.0, 2}}));
    // The gradient is added after the merge object was built, and the next pass must already see
    // it: the object may not keep a copy of the stations from its construction.
    OffsetTestGradient(axis);
    EXPECT_EQ(run(both), (Row{{0.0, 3}, {10.0, 4}, {50.0, 1}, {60.00002, 6}, {100.0, 1}, {110.0, 4}, {120.0, 2}}))
        << "a gradient point 0.02 mm away joins the main point and gives its own station";
    // The gradient points follow the switch for the main points. The given 50 and 100 drop out,
    // and station 0 falls from 3 to 2 because the given bit is no longer set.
    const int mainOnly[2] = {0, 1};
    EXPECT_EQ(run(mainOnly), (Row{{0.0, 2}, {10.0, 4}, {60.00002, 6}, {110.0, 4}, {120.0, 2}}));
    // With the main points switched off nothing is sorted or joined: 80, 20, 80 must come back in
    // this order, the duplicate included. The loop is written out because the lambda is bound to
    // the other station list.
    const std::vector<double> unordered = {80.0, 20.0, 80.0};
    const int givenOnly[2] = {1, 0};
    double t = 0.0;
    std::vector<double> seen;
    for (int bits = merge.GetNextStation(unordered, givenOnly, &t, 1); bits;
         bits = merge.GetNextStation(unordered, givenOnly, &t, 0)) {
        EXPECT_EQ(bits, 1);
        seen.push_back(t);
    }
    EXPECT_EQ(seen, unordered) << "given stations alone come one by one as given";
}

TEST_F(KxAxisOffsetPointsTest, OffsetPointListMatchesTheGoldenText)
{
    KxDtmTargetProject project;
    // Each point covers a case: P2 sits on the element boundary at 60, P3 lies beyond the end at
    // 120, P4 has no height, P5 is too far to the side, and P6 has a height but lies before the
    // gradient starts at 10.
    const struct
    {
        const char* name;
        double station, offset, height; // height 0: none
    } points[] = {
        {"P1", 30.0, 5.0, 104.5}, {"P2", 60.0, -3.0, 106.0}, {"P3", 125.0, 2.0, 103.0},
        {"P4", 90.0, -7.0, 0.0},  {"P5", 40.0, 30.0, 0.0},   {"P6", 5.0, 1.5, 100.25},
    };
    for (const auto& p : points) {
        // The coordinates are computed from a known station and offset, so the list has to find
        // these same values again from the coordinates alone.
        double at[2] = {}, direction[4] = {};
        axis.GetPosition(p.station, p.offset, at, direction, 1);
        const std::u16string name = QString::fromLatin1(p.name).toStdU16String();
        // Flags 7 mark a point with position and height, 3 one with position only.
        project.points.AddPoint(name.c_str(), p.height != 0.0 ? 7u : 3u, at[0], at[1], p.height, nullptr, nullptr, -1,
                                nullptr, 1);
    }
    KxOffsetPointsRequest request = Window();
    request.parallel = 2.0;
    // The points were added as 30, 60, 125, 90, 40, 5; with this switch the results come back by
    // ascending station.
    request.stationOrder = 1;
    std::vector<double> stations;
    std::vector<std::int64_t> indexes;
    // The request holds only pointers to the two result vectors, so they must outlive the call.
    request.stations = &stations;
    request.indexes = &indexes;
    KxReports* reports = app.GetReports(1);
    EXPECT_EQ(KxAxisOffsetPoints(axis).OffsetPoints(project, request, *reports), 1);
    EXPECT_EQ(Written(QStringLiteral("offset_points.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("axis/offset_points.lst"))).toStdString());
    // This has to be an ASSERT: the loop below indexes the five expected values by the size of the
    // result.
    ASSERT_EQ(stations.size(), 5u) << "P5 lies outside the offset window";
    const double expected[] = {5.0, 30.0, 60.0, 90.0, 125.0};
    for (std::size_t i = 0; i < stations.size(); ++i)
        EXPECT_NEAR(stations[i], expected[i], 1e-6);
    EXPECT_EQ(indexes.size(), 5u);
}

// Reads single fields from a recording report instead of comparing text. Station order is not
// requested, so the rows keep the order in which the points were added: B, C, D, although D has
// the smallest station.
TEST(KxAxisOffsetPointsRowsTest, RowFieldsAtBoundariesBeyondTheEndAndExtremes)
{
    KxAxis axis(QStringLiteral("R"));
    OffsetTestPlan(axis);
    OffsetTestGradient(axis);
    KxDtmTargetProject project;
    for (const auto& [name, station, offset] : {std::tuple{"B", 60.0, 1.0}, {"C", 125.0, -2.0}, {"D", 30.0, 4.0}}) {
        double at[2] = {}, direction[4] = {};
        axis.GetPosition(station, offset, at, direction, 1);
        const std::u16string text = QString::fromLatin1(name).toStdU16String();
        // Every point 5 m above the gradient: every height difference is negative.
        double z = 0.0;
        // The gradient ends at 110, so C at station 125 borrows the elevation from there. It thus
        // has a height of its own while the list finds no gradient at its station.
        axis.GetElevation(std::min(station, 110.0), &z);
        project.points.AddPoint(text.c_str(), 7u, at[0], at[1], z + 5.0, nullptr, nullptr, -1, nullptr, 1);
    }
    KxOffsetPointsRequest request = Window();
    axislists::RecordingReports reports;
    ASSERT_EQ(KxAxisOffsetPoints(axis).OffsetPoints(project, request, reports), 1);
    EXPECT_EQ(reports.loaded, QStringList{QStringLiteral("Axis.OffsetPoints1")});
    const QStringList names = reports.Field(QStringLiteral("$NAME"));
    ASSERT_EQ(names, (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    const QStringList elements = reports.Field(QStringLiteral("$ELEMENT"));
    const QStringList numbers = reports.Field(QStringLiteral("ELEMNO"));
    EXPECT_EQ(elements.value(0), QStringLiteral("<---------------")) << "a point at an element boundary";
    EXPECT_EQ(numbers.value(1), QStringLiteral("3")) << "beyond the end: the number after the last element";
    // Beyond the end the distance counts from the end of the last element: 125 - 120 = 5.
    EXPECT_EQ(reports.Field(QStringLiteral("ELEMSTATCOOR")).value(1).toDouble(), 5.0);
    EXPECT_EQ(reports.Field(QStringLiteral("$REMARK")).value(1), QStringLiteral("üS"));
    EXPECT_EQ(reports.Field(QStringLiteral("HAXIS")).value(1), QString()) << "no gradient beyond 110";
    // Height differences are gradient minus point, so 5 m above gives -5. Only B and D count, as C
    // has no gradient. With negative values alone, a maximum that started from 0 would wrongly
    // show 0 here.
    EXPECT_EQ(reports.Field(QStringLiteral("MINH")), QStringList{QStringLiteral("-5.00000000")});
    EXPECT_EQ(reports.Field(QStringLiteral("MAXH")), QStringList{QStringLiteral("-5.00000000")});
    EXPECT_EQ(reports.Field(QStringLiteral("MINHSURF")), QStringList{QString()});

    reports.loadable = 0;
    // The rows recorded by the first run must go, or the check for an empty record could not tell
    // whether the second run wrote anything.
    reports.values.clear();
    EXPECT_EQ(KxAxisOffsetPoints(axis).OffsetPoints(project, request, reports), 0);
    EXPECT_TRUE(reports.values.isEmpty()) << "a missing template ends before anything is computed";
}

// Checks which attributes are overwritten, that the list shows the state before writing, and that
// a single undo restores all points.
TEST(KxAxisOffsetPointsRowsTest, WrittenAttributesGoIntoTheListedPointsInOneUndoStep)
{
    KxAxis axis(QStringLiteral("Achse 7"));
    OffsetTestPlan(axis);
    OffsetTestGradient(axis);
    KxTestProject project;
    // Creating the points is closed off as an undo step of its own. The later undo then takes back
    // only the written attributes and leaves the points in place.
    project->StartUndoGroup(3, 0);
    // W at station 30, offset 2.5, 1.25 m below the gradient; N without height at station 40; F outside the window.
    for (const auto& [name, station, offset, below] :
         {std::tuple{"W", 30.0, 2.5, 1.25}, {"N", 40.0, -1.0, -1.0}, {"F", 40.0, 30.0, 0.0}}) {
        double at[2] = {}, direction[4] = {};
        axis.GetPosition(station, offset, at, direction, 1);
        double elevation = 0.0;
        axis.GetElevation(station, &elevation);
        tag_OBJINFO info;
        info.attributes = QStringLiteral("alt1|alt2|alt3|alt4");
        int mode = 0;
        project->AddTaskPoint(QString::fromLatin1(name),
                              KxPoint3D(at[0], at[1], below >= 0.0 ? elevation - below : 0.0), below >= 0.0 ? 7u : 3u,
                              info, &mode, KxFeedback::Silent());
    }
    project->CloseUndoGroup();
    // The first number of a slot selects the value (1 axis name, 3 offset, 4 height difference),
    // the last one is the zero-based position of the attribute it goes to. So {4, dH, 1} fills the
    // second attribute. Position 3 is named by no slot, which is why "alt4" survives.
    std::vector<tag_ATTRIB> attributeSlots = {{1, QStringLiteral("Achse"), QString(), 0},
                                              {3, QStringLiteral("Abstand"), QString(), 2},
                                              {4, QStringLiteral("dH"), QString(), 1}};
    KxOffsetPointsRequest request = Window();
    request.writeAttributes = 1;
    request.attributes = &attributeSlots;
    axislists::RecordingReports reports;
    ASSERT_EQ(KxAxisOffsetPoints(axis).OffsetPoints(*project, request, reports), 1);

    const auto attributes = [&](const char* name) {
        const std::int64_t index = project->GetPointIndex(QString::fromLatin1(name), nullptr);
        return project->GetPointObjInfo(index).attributes.split(QLatin1Char('|')).mid(0, 4);
    };
    EXPECT_EQ(attributes("W"), (QStringList{"Achse 7", "1.25", "2.5", "alt4"}));
    // The missing height difference is written as an empty text, so the old "alt2" does not stay
    // behind.
    EXPECT_EQ(attributes("N"), (QStringList{"Achse 7", "", "-1", "alt4"})) << "no height: no height difference";
    EXPECT_EQ(attributes("F"), (QStringList{"alt1", "alt2", "alt3", "alt4"})) << "outside the window";
    EXPECT_EQ(reports.Field(QStringLiteral("$INFO2")).value(0), QStringLiteral("alt1"))
        << "the list shows the attributes as they were";

    project.Undo();
    EXPECT_EQ(attributes("W"), (QStringList{"alt1", "alt2", "alt3", "alt4"})) << "one undo step for all points";
    EXPECT_EQ(attributes("N"), (QStringList{"alt1", "alt2", "alt3", "alt4"}));
}

// Runs one point through three variants of the list, each switching on a single option, and checks
// the template chosen and the fields that the option changes.
TEST(KxAxisOffsetPointsRowsTest, SpatialReferenceAndReducedVariants)
{
    KxAxis axis(QStringLiteral("V"));
    OffsetTestPlan(axis);
    OffsetTestGradient(axis);
    KxDtmTargetProject project;
    double at[2] = {}, direction[4] = {}, z = 0.0;
    axis.GetPosition(40.0, 3.0, at, direction, 1);
    axis.GetElevation(40.0, &z);
    // Q lies exactly at gradient height, so its distance in space equals its plan offset of 3 m.
    project.points.AddPoint(u"Q", 7u, at[0], at[1], z, nullptr, nullptr, -1, nullptr, 1);
    // A reference alignment: a straight 20 m to the left of the first straight, stationed from 500.
    KxAxis reference(QStringLiteral("Bezug"));
    // Dividing by 200/pi turns gon into radians. The straight runs along (e, n), so its left
    // normal is (-n, e) and the start moves to about (985.86, 2014.14).
    const double e = std::sin(50.0 / 63.66197723), n = std::cos(50.0 / 63.66197723);
    ASSERT_EQ(reference.AddHzElement(1000.0 - 20.0 * n, 2000.0 + 20.0 * e, 50.0, 500.0, 600.0, 0.0, 0.0, 1), 1);
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                               "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|"),
                                QString()),
              1);
    const struct
    {
        int spatial, withReference, reduce;
        const char* templateName;
    } cases[] = {{1, 0, 0, "Axis.OffsetPoints3"}, {0, 1, 0, "Axis.OffsetPoints1Ref"}, {0, 0, 1, "Axis.OffsetPoints1"}};
    for (const auto& c : cases) {
        // A fresh request for each case keeps options from leaking into the next one. The station
        // limits stay at their defaults, and Q must be listed all the same.
        KxOffsetPointsRequest request;
        request.offsetFrom = -10.0;
        request.offsetTo = 10.0;
        request.spatial = c.spatial;
        request.reference = c.withReference ? &reference : nullptr;
        request.reduce = c.reduce;
        request.datum = c.reduce ? &utm : nullptr;
        axislists::RecordingReports reports;
        ASSERT_EQ(KxAxisOffsetPoints(axis).OffsetPoints(project, request, reports), 1) << c.templateName;
        EXPECT_EQ(reports.loaded, QStringList{QString::fromLatin1(c.templateName)});
        if (c.spatial) {
            EXPECT_NEAR(reports.Field(QStringLiteral("XOFFSET")).value(0).toDouble(), 3.0, 1e-4);
            EXPECT_NEAR(reports.Field(QStringLiteral("XMAX")).value(0).toDouble(), 3.0, 1e-4);
        }
        if (c.withReference) {
            // The reference runs parallel to the first straight and starts level with it, so
            // station 40 becomes 500 + 40 = 540.
            EXPECT_NEAR(reports.Field(QStringLiteral("AXREFSTAT")).value(0).toDouble(), 540.0, 1e-6);
            // Reference mode 0 takes the foot on the alignment, 20 m right of the reference (the point: 23 m).
            EXPECT_NEAR(reports.Field(QStringLiteral("AXREFDIST")).value(0).toDouble(), 20.0, 1e-6);
            EXPECT_EQ(reports.Field(QStringLiteral("$REFMODE")),
                      QStringList{QStringLiteral("Stationierung vom Fußpunkt")});
        }
        if (c.reduce) {
            // The expected value comes from the axis itself, so this checks that the list uses the
            // same reduction, not that the reduction is numerically right.
            EXPECT_NEAR(reports.Field(QStringLiteral("AXSTAT")).value(0).toDouble(),
                        axis.GetReducedStation(40.0, &utm, 0), 1e-6);
            EXPECT_NE(reports.Field(QStringLiteral("AXDIST")).value(0).toDouble(), 3.0) << "the offset is reduced";
            EXPECT_EQ(reports.Field(QStringLiteral("$REDUCE")).value(0).left(10), QStringLiteral("Korrektion"));
        }
    }
}

TEST_F(KxAxisOffsetPointsTest, StakeOutListsAndStoresThePointsAndTheBaseLine)
{
    KxPointArray target(100, 0);
    KxStakeOutRequest request;
    request.target = &target;
    // 0 coincides with a main point and 130 lies beyond the end, where no point may be stored.
    request.stations = {0.0, 50.0, 100.0, 130.0};
    request.offset = -2.5;
    request.heightSource = KxStakeOutRequest::kGradientPlus;
    request.heightOffset = 0.5;
    request.mask = QStringLiteral("P#");
    request.polylineName = QStringLiteral("Basis");
    request.polyline = {{QStringLiteral("B1"), 990.0, 1990.0},
                        {QStringLiteral("B2"), 1080.0, 2020.0},
                        {QStringLiteral("B3"), 1140.0, 2110.0}};
    request.extension = 5.0;
    KxReports* reports = app.GetReports(1);
    const int stored = KxAxisOffsetPoints(axis).StakeOut(request, reports);
    EXPECT_EQ(Written(QStringLiteral("offset_stakeout.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("axis/offset_stakeout.lst"))).toStdString());
    // 0 (given and main point: twice), 10, 50, 60.00002, 100, 110, 120; 130 lies beyond the end.
    EXPECT_EQ(stored, 8);
    EXPECT_EQ(target.GetCount(), 7) << "the two points at 0 share their name: the second one merges";
    double x = 0.0, y = 0.0, z = 0.0, gradient = 0.0;
    // In the order 0, 0, 10, 50 this is the fourth point, so the doubled station 0 uses up two
    // numbers although both points end up as P1.
    const std::int64_t at50 = target.GetIndex(u"P4");
    ASSERT_GE(at50, 0);
    EXPECT_EQ(target.GetPoint(at50, &x, &y, &z), 7u);
    axis.GetElevation(50.0, &gradient);
    EXPECT_DOUBLE_EQ(z, gradient + 0.5) << "the gradient elevation plus the height offset";
    const std::int64_t at0 = target.GetIndex(u"P1");
    ASSERT_GE(at0, 0);
    // A station outside the gradient is still staked out; it only loses its height, and the height
    // offset alone is not stored in its place.
    EXPECT_EQ(target.GetPoint(at0, &x, &y, &z), 3u) << "no gradient at station 0: position only";
}

TEST(KxAxisStakeOutTest, RefusalsMaskIncrementAndTheHeightSourceText)
{
    KxAxis empty(QStringLiteral("Leer"));
    KxStakeOutRequest request;
    // An axis without elements is refused with -1, which stays distinct from a count of stored
    // points.
    EXPECT_EQ(KxAxisOffsetPoints(empty).StakeOut(request, nullptr), -1);
    KxAxis axis(QStringLiteral("S"));
    OffsetTestPlan(axis);
    OffsetTestGradient(axis);
    // With neither given stations nor main points wanted there is nothing to stake out, and this
    // is refused too.
    request.wanted[0] = request.wanted[1] = 0;
    EXPECT_EQ(KxAxisOffsetPoints(axis).StakeOut(request, nullptr), -1);

    KxPointArray target(100, 0);
    // Resetting the whole request also restores the switches cleared above; only the main points
    // are switched off again below.
    request = KxStakeOutRequest();
    request.target = &target;
    request.stations = {20.0, 40.0};
    request.wanted[1] = 0;
    // This mask has no "#", so the number at its end is counted up by the increment. Two points
    // use K17 and K18, and the request is left at K19 for the next call.
    request.mask = QStringLiteral("K17");
    request.maskIncrement = 1;
    request.heightSource = KxStakeOutRequest::kGradientPlus;
    request.heightOffset = 0.5;
    axislists::RecordingReports reports;
    EXPECT_EQ(KxAxisOffsetPoints(axis).StakeOut(request, &reports), 2);
    EXPECT_EQ(reports.Field(QStringLiteral("$NAME")), (QStringList{QStringLiteral("K17"), QStringLiteral("K18")}));
    EXPECT_EQ(request.mask, QStringLiteral("K19")) << "the caller's mask is counted on";
    EXPECT_EQ(reports.Field(QStringLiteral("$ELEV")), QStringList{QStringLiteral("Höhe über (0.500 m) der Achse")});
    double z20 = 0.0;
    axis.GetElevation(20.0, &z20);
    // The field is compared as text, so the six decimals belong to the expectation. The gradient
    // is about 100.55 at station 20, which gives about 101.05 with the offset.
    EXPECT_EQ(reports.Field(QStringLiteral("ELEV")).value(0), QString::number(z20 + 0.5, 'f', 6));
}
} // namespace
