// The set-out against a base polygon (the side list of every polygon side with the set-out points near it), the
// heights from the road surface and the object types of the stored points. Expected values:
// tests/data/axistasks/setout/stakeout_oracle.py (closed form checked by a scipy foot-point search).

#include "axistasks/KxSetoutPoints.h"
#include "axistasks/KxStakeOutLine.h"

#include "KxAxisListFixture.h"
#include "KxDtmRegisterComputationResources.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "surface/KxSurface.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxstakeouttest
{
/// Straight east 0..50, right arc R 100 m 50..110; gradient 100 m at 0 rising 10 %.
std::unique_ptr<KxAxis> StakeOutAxis()
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("S1"));
    // Directions are in gon, so 100 is due east. The arc takes over at (50, 0), where the straight
    // ends, in the same direction; its curvature 0.01 is 1 / 100 m, positive for a right turn.
    axis->AddHzElement(0.0, 0.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1);
    axis->AddHzElement(50.0, 0.0, 100.0, 50.0, 110.0, 0.01, 0.01, 1);
    // The height goes from 100 m to 111 m over the stations 0 to 110, which puts station 80 at 108
    // m.
    axis->AddVtElement(100.0, 111.0, 0.0, 110.0, 0.0, 0.0);
    return axis;
}

/// The polygon B1 (10, -10), B2 (60, -10), B3 (100, -40) of the project; its index.
std::int64_t AddPolygon(KxTestProject& project)
{
    // The first side runs 50 m due east. The second goes 40 m east and 30 m south, so it is 50 m
    // long too, with the azimuth 140.966553 gon.
    const KxPoint3D vertices[3] = {KxPoint3D(10.0, -10.0, 0.0), KxPoint3D(60.0, -10.0, 0.0),
                                   KxPoint3D(100.0, -40.0, 0.0)};
    std::int64_t indexes[3];
    int mode = 0;
    project->StartUndoGroup(0, 0);
    // The points come before the polyline, which is built from their indexes. Validity 3 gives the
    // position only: the height bit 4 stays clear, so the 0.0 is not taken as a height.
    for (int i = 0; i < 3; ++i)
        indexes[i] = project->AddTaskPoint(QStringLiteral("B%1").arg(i + 1), vertices[i], 3u, tag_OBJINFO(), &mode,
                                           KxFeedback::Silent());
    const std::int64_t line = project->AddPolyline(QStringLiteral("Basis"), indexes, 3);
    project->CloseUndoGroup();
    return line;
}

// A field collects its values in the order of output, over all the lists of a run. A row past the
// end reads as 0.0 instead of failing, so the number of rows has to be checked separately.
double At(const axislists::RecordingReports& reports, const char* field, int row)
{
    return reports.Field(QString::fromLatin1(field)).value(row).toDouble();
}

TEST(KxStakeOutLine, TheBasePolygonTakesThePointsOfThePolyline)
{
    KxTestProject project;
    const std::int64_t line = AddPolygon(project);
    ASSERT_GE(line, 0);
    const KxStakeOutLine polygon = KxStakeOutLine::FromProject(*project, line);
    ASSERT_EQ(polygon.Vertices().size(), 3u);
    EXPECT_EQ(polygon.Name(), QStringLiteral("Basis"));
    EXPECT_EQ(polygon.Info(), QStringLiteral("Polygon Basis (3 Punkte)"));
    EXPECT_EQ(polygon.Vertices()[2].name, QStringLiteral("B3"));
    EXPECT_DOUBLE_EQ(polygon.Vertices()[2].x, 100.0);
    EXPECT_DOUBLE_EQ(polygon.Vertices()[2].y, -40.0);
    // An index behind the only polyline and a negative one both give an empty polygon.
    EXPECT_TRUE(KxStakeOutLine::FromProject(*project, line + 1).IsEmpty());
    EXPECT_TRUE(KxStakeOutLine::FromProject(*project, -1).IsEmpty());
}

// ABSCI runs along the side from its start, ORDIN across it with right positive, DIREC is the
// azimuth from the start to the point and ANGLE is DIREC less the side's azimuth, kept within 0 to
// 400 gon. Station 20 at 2.5 m right is (20, -2.5). Seen from B1 (10, -10) it lies 10 m along and
// 7.5 m to the left, so the row has 10, -7.5 and the distance 12.5; 59.033447 - 100 + 400 gives
// the angle 359.033447.
TEST(KxStakeOut, EverySideListsTheSetOutPointsWithinItsLengthenedEnds)
{
    KxDtmRegisterComputationResources();
    KxTestProject project;
    const KxStakeOutLine polygon = KxStakeOutLine::FromProject(*project, AddPolygon(project));
    const auto axis = StakeOutAxis();
    struct Row
    {
        double station, absci, ordin, direc, angle, dist;
    };
    struct Case
    {
        bool backwards;
        // A side lists a point whose abscissa lies between -extension and its length plus
        // extension. With 10.5 the first side gains station 0 at -10, while station 50 at -12.5
        // stays off the second side. The second number is what the header shows.
        double extension, listed;
        const char* back;
        const char* first;
        // Backwards the sides run B3 to B2 and B2 to B1, each azimuth turned by 200 gon. An
        // abscissa becomes 50 minus its forward value and the ordinate changes sign: station 80
        // goes from 13.163392, -13.804178 to 36.836608, 13.804178.
        double azimuth[2];
        // Also the index of the second side's first row, as the rows of both sides follow each
        // other in the recorded fields.
        int rowsOfFirstSide;
        std::vector<Row> rows;
    };
    // stakeout_oracle.py: the main points 0, 50, 110 and the stations 20, 80 at 2.5 m right.
    const Case cases[] = {
        {false,
         -5.0,
         0.0,
         "vorwärts",
         "B1",
         {100.0, 140.966553},
         2,
         {{20.0, 10.0, -7.5, 59.033447, 359.033447, 12.5},
          {50.0, 40.0, -7.5, 88.200383, 388.200383, 40.697051},
          {80.0, 13.163392, -13.804178, 89.454141, 348.487588, 19.074334},
          {110.0, 41.759979, -19.407763, 113.270512, 372.303959, 46.049507}}},
        {false,
         10.5,
         10.5,
         "vorwärts",
         "B1",
         {100.0, 140.966553},
         3,
         {{0.0, -10.0, -7.5, 340.966553, 240.966553, 12.5},
          {20.0, 10.0, -7.5, 59.033447, 359.033447, 12.5},
          {50.0, 40.0, -7.5, 88.200383, 388.200383, 40.697051},
          {80.0, 13.163392, -13.804178, 89.454141, 348.487588, 19.074334},
          {110.0, 41.759979, -19.407763, 113.270512, 372.303959, 46.049507}}},
        {true,
         10.5,
         10.5,
         "rückwärts",
         "B3",
         {340.966553, 300.0},
         2,
         {{80.0, 36.836608, 13.804178, 363.792132, 22.825579, 39.338163},
          {110.0, 8.240021, 19.407763, 15.405678, 74.439125, 21.084572},
          {0.0, 60.0, 7.5, 307.916685, 7.916685, 60.466933},
          {20.0, 40.0, 7.5, 311.799617, 11.799617, 40.697051},
          {50.0, 10.0, 7.5, 340.966553, 40.966553, 12.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backwards ? "backwards" : "forwards");
        KxRecordingFeedback feedback;
        KxSetoutPoints setout(feedback);
        KxSetoutOptions options;
        options.offset = 2.5;
        options.stationPoints = true;
        options.protocol = false;
        options.line = &polygon;
        options.backwards = c.backwards;
        options.extension = c.extension;
        axislists::RecordingReports reports;
        // Run returns the number of points stored. No save option is set, so it is 0 although the
        // main points and stations are computed and listed.
        ASSERT_EQ(setout.Run(*axis, {20.0, 80.0}, options, &reports), 0) << "nothing is stored";
        EXPECT_EQ(reports.loaded, (QStringList{QStringLiteral("Axis.StakeOut2"), QStringLiteral("Axis.StakeOut3"),
                                               QStringLiteral("Axis.StakeOut3")}))
            << "the point list is off, the side list is not";
        EXPECT_EQ(reports.Field(QStringLiteral("$POLY")), QStringList{QStringLiteral("Basis")});
        EXPECT_EQ(reports.Field(QStringLiteral("$BACK")), QStringList{QString::fromUtf8(c.back)});
        EXPECT_DOUBLE_EQ(At(reports, "EXTEND", 0), c.listed) << "a negative extension counts as 0";
        EXPECT_EQ(reports.Field(QStringLiteral("$NAME1")).value(0), QString::fromLatin1(c.first));
        EXPECT_EQ(reports.Field(QStringLiteral("NO")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        for (int side = 0; side < 2; ++side) {
            EXPECT_NEAR(At(reports, "AZIMUTH", side), c.azimuth[side], 1e-6) << side;
            EXPECT_NEAR(At(reports, "LENGTH", side), 50.0, 1e-6) << side;
        }
        // This has to hold before the loop: one row too many or too few would shift every later
        // comparison.
        ASSERT_EQ(reports.Field(QStringLiteral("STATION")).size(), int(c.rows.size()));
        EXPECT_EQ(reports.outputs, 3) << "the header and both sides, each with its rows";
        for (int i = 0; i < int(c.rows.size()); ++i) {
            const Row& r = c.rows[std::size_t(i)];
            EXPECT_NEAR(At(reports, "STATION", i), r.station, 1e-6) << i;
            EXPECT_NEAR(At(reports, "ABSCI", i), r.absci, 1e-6) << r.station;
            EXPECT_NEAR(At(reports, "ORDIN", i), r.ordin, 1e-6) << r.station;
            EXPECT_NEAR(At(reports, "DIREC", i), r.direc, 1e-6) << r.station;
            EXPECT_NEAR(At(reports, "ANGLE", i), r.angle, 1e-6) << r.station;
            // DIST is the header's offset first, then the distance of every row.
            EXPECT_NEAR(At(reports, "DIST", i + 1), r.dist, 1e-6) << r.station;
        }
        EXPECT_NEAR(At(reports, "ABSCI", c.rowsOfFirstSide), c.rows[std::size_t(c.rowsOfFirstSide)].absci, 1e-6)
            << "the second side starts after the rows of the first";
    }
}

// With the protocol on, the point list writes its five names first and the two sides add four, all
// to the same field.
TEST(KxStakeOut, EachSideRowNamesThePointOfItsStation)
{
    KxDtmRegisterComputationResources();
    KxTestProject project;
    const KxStakeOutLine polygon = KxStakeOutLine::FromProject(*project, AddPolygon(project));
    const auto axis = StakeOutAxis();
    KxRecordingFeedback feedback;
    KxSetoutPoints setout(feedback);
    KxSetoutOptions options;
    options.offset = 2.5;
    options.stationPoints = true;
    options.protocol = true;
    options.line = &polygon;
    // With the increment the mask counts on by one per station: 0 is P100, 20 is P101, up to P104
    // for 110. Station 0 lies 10 m before B1, so P100 turns up in the point list only.
    options.mask = QStringLiteral("P100");
    options.increment = true;
    axislists::RecordingReports reports;
    setout.Run(*axis, {20.0, 80.0}, options, &reports);
    // The point list names the stations 0, 20, 50, 80 and 110 in turn; the sides hold 20 and 50, 80 and 110.
    EXPECT_EQ(reports.Field(QStringLiteral("$NAME")),
              (QStringList{QStringLiteral("P100"), QStringLiteral("P101"), QStringLiteral("P102"),
                           QStringLiteral("P103"), QStringLiteral("P104"), QStringLiteral("P101"),
                           QStringLiteral("P102"), QStringLiteral("P103"), QStringLiteral("P104")}));
}

TEST(KxStakeOut, WithoutPolygonOrReportsThereIsNoSideList)
{
    KxDtmRegisterComputationResources();
    const auto axis = StakeOutAxis();
    const KxStakeOutLine none;
    // A null pointer and an empty polygon must behave alike. The cast gives both entries one type,
    // without which the list in braces could not be deduced.
    for (const KxStakeOutLine* line : {static_cast<const KxStakeOutLine*>(nullptr), &none}) {
        KxRecordingFeedback feedback;
        KxSetoutPoints setout(feedback);
        KxSetoutOptions options;
        options.line = line;
        axislists::RecordingReports reports;
        ASSERT_EQ(setout.Run(*axis, {}, options, &reports), 0);
        // The point list is still written, as the protocol option keeps its default here.
        EXPECT_EQ(reports.loaded, QStringList{QStringLiteral("Axis.Points")});
    }
}

TEST(KxStakeOut, HeightsFromThePavementBookAndTheModesOffered)
{
    const auto axis = StakeOutAxis();
    KxSurface surface(nullptr, QStringLiteral("S1"));
    surface.SetLaneName(1, QStringLiteral("Fahrbahn"), 1, 0, 0);
    // The same crossfall of -2.5 % at both ends of the axis holds it constant in between, and the
    // offset of 2.5 m lies inside the 3.5 m of the lane.
    for (const double station : {0.0, 110.0})
        surface.AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
    struct Case
    {
        int mode;
        const KxSurface* surface;
        bool withHeight;
        double z80; // stakeout_oracle.py: station 80, 2.5 m right
    };
    // At station 80 the gradient gives 108 m, and 2.5 % of 2.5 m takes off 0.0625, which makes
    // 107.9375; the plus mode adds heightAbove, 0.5. Without a surface the point is still stored,
    // but its height bit is clear.
    const Case cases[] = {{KxStakeOutRequest::kPavement, &surface, true, 107.9375},
                          {KxStakeOutRequest::kPavementPlus, &surface, true, 108.4375},
                          {KxStakeOutRequest::kPavement, nullptr, false, 0.0}};
    for (const Case& c : cases) {
        KxRecordingFeedback feedback;
        KxSetoutPoints setout(feedback);
        KxSetoutOptions options;
        options.offset = 2.5;
        options.heightMode = c.mode;
        options.heightAbove = 0.5;
        // With the main points off, station 80 is the only point, so Run returns 1 and the point
        // has index 0.
        options.mainPoints = false;
        options.stationPoints = options.saveStationPoints = true;
        options.mask = QStringLiteral("#");
        options.protocol = false;
        options.surface = c.surface;
        ASSERT_EQ(setout.Run(*axis, {80.0}, options, nullptr), 1) << c.mode;
        double x = 0.0, y = 0.0, z = 0.0;
        const std::uint32_t validity = setout.Points()->GetPoint(0, &x, &y, &z);
        // Station 80 is 30 m into the arc, 0.3 rad at R 100 m. The offset to the right leads
        // towards the centre (50, -100) and leaves the radius 97.5, so x = 50 + 97.5 sin 0.3 and y
        // = -100 + 97.5 cos 0.3.
        EXPECT_NEAR(x, 78.813220149, 1e-6);
        EXPECT_NEAR(y, -6.854692310, 1e-6);
        EXPECT_EQ((validity & 4u) != 0, c.withHeight) << c.mode;
        if (c.withHeight) {
            EXPECT_NEAR(z, c.z80, 1e-9) << c.mode;
        }
    }

    // This axis has no vertical element and so no gradient to take a height from.
    KxAxis flat(QStringLiteral("F"));
    flat.AddHzElement(0.0, 0.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1);
    struct Offer
    {
        const KxAxis* axis;
        const KxSurface* surface;
        bool offered[5];
    };
    // Mode 0 is offered in every row. Modes 1 and 3 need an axis with a gradient, modes 2 and 4
    // the surface as well. A surface alone does not help: the flat axis is offered no more than no
    // axis at all.
    const Offer offers[] = {{axis.get(), &surface, {true, true, true, true, true}},
                            {axis.get(), nullptr, {true, true, false, true, false}},
                            {&flat, &surface, {true, false, false, false, false}},
                            {nullptr, nullptr, {true, false, false, false, false}}};
    for (const Offer& o : offers) {
        for (int mode = 0; mode < 5; ++mode)
            EXPECT_EQ(KxSetoutPoints::OffersHeight(mode, o.axis, o.surface), o.offered[mode]) << mode;
    }
    // 5 is the first value past the modes and is refused even with gradient and surface present.
    EXPECT_FALSE(KxSetoutPoints::OffersHeight(5, axis.get(), &surface));
}

TEST(KxStakeOut, StoredPointsCarryTheObjectTypeOfTheirKind)
{
    const auto axis = StakeOutAxis();
    // The types are told apart by their addresses alone, so they need no content. The options take
    // pointers to the infos, which therefore have to live at least until Run is done.
    KxObjectType mainType, stationType;
    tag_OBJINFO mainInfo, stationInfo;
    mainInfo.pObjType = &mainType;
    stationInfo.pObjType = &stationType;
    KxRecordingFeedback feedback;
    KxSetoutPoints setout(feedback);
    KxSetoutOptions options;
    options.stationPoints = options.saveStationPoints = options.saveMainPoints = true;
    options.mask = QStringLiteral("#");
    options.protocol = false;
    options.mainInfo = &mainInfo;
    options.stationInfo = &stationInfo;
    // Three main points and two stations are saved. They are stored in the order of their stations
    // and not kind by kind, which is why the expected types alternate.
    ASSERT_EQ(setout.Run(*axis, {20.0, 80.0}, options, nullptr), 5);
    // Stations 0 (main), 20, 50 (main), 80, 110 (main).
    const KxObjectType* expected[] = {&mainType, &stationType, &mainType, &stationType, &mainType};
    for (std::int64_t i = 0; i < 5; ++i) {
        tag_OBJINFO info;
        setout.Points()->GetInfo(i, &info);
        EXPECT_EQ(info.pObjType, expected[i]) << i;
    }
}
} // namespace kxstakeouttest
