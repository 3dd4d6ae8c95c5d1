// Pavement books and their lanes: values along a lane against numpy (tests/data/profile/lane-oracle.py), the
// roundings, the lane list, the records a book writes into the native profile file and the changes that follow an
// alignment.

#include "surface/KxSurface.h"
#include "surface/KxLane.h"

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxRect.h"
#include "stdfile/KxProfileFile.h"
#include "testsupport/KxRecordingDC.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
/// The lane of the oracle: widths 3, 3.5, 3.5 m and crossfalls -2.5, -2.5, 4 % at stations 0, 40 and 100.
KxLane OracleLane(int number)
{
    // AddPoint takes width, station, crossfall, point kind, width rounding and crossfall rounding,
    // so the station is the second value. Kind 7 carries both width and crossfall.
    KxLane lane(number);
    lane.AddPoint(3.0, 0.0, -2.5, 7, 0.0, 0.0);
    lane.AddPoint(3.5, 40.0, -2.5, 7, 0.0, 0.0);
    lane.AddPoint(3.5, 100.0, 4.0, 7, 0.0, 0.0);
    return lane;
}

/// The lane of the rounding oracle: 3.5 m wide, crossfalls -2.5, -2.5, 4 %, a crossfall radius at 40.
KxLane RoundedLane(double radius)
{
    KxLane lane(1);
    lane.AddPoint(3.5, 0.0, -2.5, 7, 0.0, 0.0);
    // The radius goes into the last argument, the crossfall rounding; the width rounding stays 0,
    // so only crossfall and rise are affected.
    lane.AddPoint(3.5, 40.0, -2.5, 7, 0.0, radius);
    lane.AddPoint(3.5, 100.0, 4.0, 7, 0.0, 0.0);
    return lane;
}

TEST(KxLane, WidthAndCrossfallAreLinearBetweenThePoints)
{
    // numpy.interp at the stations (lane-oracle.py).
    const struct
    {
        // The crossfalls are ratios here, while the points hold percent. Station 20 is halfway
        // from 3 to 3.5 m, giving 3.25; station 70 is halfway from -2.5 to 4 %, giving 0.75 % or
        // 0.0075.
        double station, width, crossfall;
    } cases[] = {
        {0.0, 3.0, -0.025}, {20.0, 3.25, -0.025}, {40.0, 3.5, -0.025}, {70.0, 3.5, 0.0075}, {100.0, 3.5, 0.04}};
    const KxLane right = OracleLane(1);
    const KxLane left = OracleLane(-1);
    for (const auto& c : cases) {
        // The second argument of GetWidth asks for the sign of the side: 1 makes left widths
        // negative, 0 gives the magnitude.
        EXPECT_NEAR(right.GetWidth(c.station, 1, 0), c.width, 1e-12) << c.station;
        EXPECT_NEAR(left.GetWidth(c.station, 1, 0), -c.width, 1e-12) << "signed: a left lane's width is negative";
        EXPECT_NEAR(left.GetWidth(c.station, 0, 0), c.width, 1e-12) << c.station;
        EXPECT_NEAR(right.GetCrossfall(c.station, 0, 0), c.crossfall, 1e-12) << c.station;
        // With 1 as second argument the crossfall comes back in percent, with 0 as a ratio. The
        // tolerance grows by the same factor of 100.
        EXPECT_NEAR(right.GetCrossfall(c.station, 1, 0), 100.0 * c.crossfall, 1e-10) << c.station;
        EXPECT_NEAR(right.GetRise(c.station, 0), c.width * c.crossfall, 1e-12) << c.station;
    }
    // The width changes by 0.0125 m per metre here, so 0.0009 m before the start shifts it by
    // about 0.00001 m at most. The tolerance of 1e-4 therefore admits a held as well as an
    // extended value.
    EXPECT_NEAR(right.GetWidth(-0.0009, 0, 0), 3.0, 1e-4) << "within 0.001 before the first point";
    // Half a metre is well past the 0.001 m allowance, and the answer has to be exactly 0, not the
    // value of the nearest end point.
    for (const double outside : {-0.5, 100.5}) {
        EXPECT_EQ(right.GetWidth(outside, 1, 0), 0.0) << outside;
        EXPECT_EQ(right.GetCrossfall(outside, 0, 0), 0.0) << outside;
    }
    KxLane single(2);
    single.AddPoint(3.0, 10.0, 1.0, 7, 0.0, 0.0);
    EXPECT_EQ(single.GetWidth(10.0, 0, 0), 0.0) << "one point gives no width anywhere";
}

TEST(KxLane, EachValueComesFromThePointsThatCarryIt)
{
    // The fourth argument says which values a point carries: 7 both, 6 only the crossfall, 3 only
    // the width. A search for one value has to skip the points that lack it.
    KxLane lane(1);
    lane.AddPoint(3.0, 0.0, 2.0, 7, 0.0, 0.0);
    lane.AddPoint(9.0, 50.0, 4.0, 6, 0.0, 0.0); // a crossfall point: its width field does not count
    lane.AddPoint(3.5, 50.0, 0.0, 3, 0.0, 0.0); // a width point at the same station
    lane.AddPoint(3.0, 100.0, 2.0, 7, 0.0, 0.0);
    // Halfway between 3 m at 0 and 3.5 m at 50. If the 9 m of the crossfall point counted, the
    // answer would be 6.
    EXPECT_NEAR(lane.GetWidth(25.0, 0, 0), 3.25, 1e-12);
    // Halfway between 2 % and 4 %. The 0 stored in the width point must not count, or the answer
    // would be 1 %.
    EXPECT_NEAR(lane.GetCrossfall(25.0, 1, 0), 3.0, 1e-12);
    // The run after station 50 also has to start at the width point: (3.5 + 3) / 2, not (9 + 3) /
    // 2.
    EXPECT_NEAR(lane.GetWidth(75.0, 0, 0), 3.25, 1e-12);
}

TEST(KxLane, KerbLaneAnswersItsHeightInMetres)
{
    KxLane kerb(-2);
    kerb.SetName(QStringLiteral("Bord"), 1, 0, KxLane::kKerb);
    EXPECT_EQ(kerb.GetCrossfallUnit(), 0) << "a kerb keeps heights";
    kerb.AddPoint(0.5, 0.0, 0.15, 7, 0.0, 0.0);
    kerb.AddPoint(0.5, 100.0, 0.12, 7, 0.0, 0.0);
    EXPECT_NEAR(kerb.GetCrossfall(50.0, 0, 0), 0.135, 1e-12);
    // For heights the rise is the stored value itself. Multiplying by the width of 0.5 m, as for a
    // crossfall, would give 0.0675.
    EXPECT_NEAR(kerb.GetRise(50.0, 0), 0.135, 1e-12);
    kerb.SetType(5);
    EXPECT_EQ(kerb.GetType(), KxLane::kNormal) << "other types become normal lanes";
}

TEST(KxLane, RoundingIsTheCircleTangentToBothRuns)
{
    const KxLane lane = RoundedLane(1000.0);
    double value = 0.0, tangent = -1.0, radius = -1.0;
    // The two indices name the points at the ends of a run, and the last argument picks the data:
    // 1 for crossfall, 0 for width. The value comes back in percent as stored.
    EXPECT_DOUBLE_EQ(lane.GetStart(1, 2, &value, &tangent, &radius, 1), 40.0);
    EXPECT_DOUBLE_EQ(value, -2.5);
    // The circle lies on the height of the edge, width times crossfall. Its slope changes by 3.5 *
    // 0.065 / 60 = 0.00379 at station 40, and half of that times the radius of 1000 m gives about
    // 1.896 m on each side.
    EXPECT_NEAR(tangent, 1.8958128916488661, 1e-9) << "lane-oracle.py";
    EXPECT_DOUBLE_EQ(radius, 1000.0);
    // On the circle of lane-oracle.py; the outer parts of the runs stay straight.
    const struct
    {
        // The first and third stations lie half a tangent length, 0.948 m, before and behind the
        // vertex. At the vertex the circle stands about 1.896² / 2000 = 0.0018 m above it; divided
        // by the width of 3.5 m this lifts -0.025 to about -0.0245.
        double station, crossfall;
    } cases[] = {{39.05209355417557, -0.02487163533315392},
                 {40.0, -0.024486548368388737},
                 {40.94790644582443, -0.0238447380676072},
                 {20.0, -0.025},
                 {70.0, 0.0075}};
    for (const auto& c : cases)
        EXPECT_NEAR(lane.GetCrossfall(c.station, 0, 0), c.crossfall, 1e-8) << c.station;
    // The third argument set to 1 leaves the rounding out and reads the straight runs only.
    EXPECT_NEAR(lane.GetCrossfall(40.0, 0, 1), -0.025, 1e-12) << "without the rounding: the vertex";
    // Tangent and radius still hold 1.896 and 1000 from the call above, so the zeros checked next
    // must have been written by this call.
    EXPECT_DOUBLE_EQ(lane.GetStart(0, 1, &value, &tangent, &radius, 1), 0.0);
    EXPECT_EQ(tangent, 0.0) << "the first point has no rounding";
    EXPECT_EQ(radius, 0.0);
    EXPECT_DOUBLE_EQ(lane.GetEnd(1, 2, &value, &tangent, &radius, 1), 100.0);
    EXPECT_EQ(tangent, 0.0) << "nor has the last";
    EXPECT_EQ(radius, 0.0);
    EXPECT_DOUBLE_EQ(lane.GetEnd(0, 1, &value, &tangent, &radius, 1), 40.0);
    // Measured along the stations, the tangents of one circle differ a little when the runs slope
    // differently: about 1.89583 on the level run before the vertex against 1.89581 on the rising
    // one. Hence the wider tolerance.
    EXPECT_NEAR(tangent, 1.8958128916488661, 1e-4) << "the same rounding seen from the run before it";
    // A null pointer is allowed for a result the caller does not need.
    EXPECT_DOUBLE_EQ(lane.GetEnd(0, 1, &value, nullptr, &radius, 0), 40.0);
    EXPECT_DOUBLE_EQ(value, 3.5) << "width data";
    EXPECT_EQ(radius, 0.0) << "no width rounding";
}

TEST(KxLane, PointsStandInStationOrderOnceEach)
{
    KxLane lane(1);
    EXPECT_EQ(lane.AddPoint(3.0, 50.0, 1.0, 7, 0.0, 0.0), 0);
    // AddPoint returns the index at which the point stands. This one goes in front, so the point
    // at 50 moves from index 0 to 1; indices kept from earlier calls do not stay valid.
    EXPECT_EQ(lane.AddPoint(3.0, 10.0, 1.0, 7, -2.5, -4.0), 0);
    EXPECT_EQ(lane.AddPoint(3.0, 50.0, 2.0, 6, 0.0, 0.0), 2) << "behind the point of the same station";
    // The width differs by only 0.00004 m and the rest is equal, so the index of the stored point
    // comes back and the count stays at 3.
    EXPECT_EQ(lane.AddPoint(3.00004, 50.0, 1.0, 7, 0.0, 0.0), 1) << "an equal point is not stored again";
    // A width or station that is not finite is refused with -1 and leaves the list as it was.
    EXPECT_EQ(lane.AddPoint(std::numeric_limits<double>::quiet_NaN(), 20.0, 1.0, 7, 0.0, 0.0), -1);
    EXPECT_EQ(lane.AddPoint(3.0, std::numeric_limits<double>::infinity(), 1.0, 7, 0.0, 0.0), -1);
    ASSERT_EQ(lane.GetPointCount(), 3);
    PTSURF point;
    lane.GetPoint(0, point);
    EXPECT_DOUBLE_EQ(point.widthRounding, 2.5) << "the absolute value";
    EXPECT_DOUBLE_EQ(point.crossfallRounding, 4.0);
    // Valid indices run from 0 to the count less one, so the count itself already throws.
    EXPECT_THROW(lane.GetPoint(3, point), std::invalid_argument);
    EXPECT_THROW(lane.RemovePoint(-1), std::invalid_argument);
    lane.RemovePoint(0);
    EXPECT_EQ(lane.GetPointCount(), 2);
}

TEST(KxLane, UpdateCrossfallsTurnsHeightDifferencesIntoPercent)
{
    KxLane lane(-1);
    // The unit has to say heights, otherwise UpdateCrossfalls takes the values for percent and
    // leaves them alone.
    lane.SetCrossfallUnit(0);
    lane.AddPoint(3.0, 0.0, -0.075, 7, 0.0, 0.0);
    // A height over a width of 0 has no crossfall. The expected result here is -2.5, the same as
    // at the point before.
    lane.AddPoint(0.0, 50.0, 0.0, 7, 0.0, 0.0);
    // Height over width in percent: -0.06 / 3 * 100 = -2, and likewise -0.075 / 3 * 100 = -2.5 at
    // the first point.
    lane.AddPoint(3.0, 100.0, -0.06, 7, 0.0, 0.0);
    lane.UpdateCrossfalls();
    const double expected[] = {-2.5, -2.5, -2.0}; // lane-oracle.py
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(lane.GetPoint(i).crossfall, expected[i], 1e-12) << i;
    EXPECT_EQ(lane.GetCrossfallUnit(), 1);
    // The unit guards against a second conversion, which would turn -2 into -66.7.
    lane.UpdateCrossfalls();
    EXPECT_NEAR(lane.GetPoint(2).crossfall, -2.0, 1e-12) << "once in percent, nothing more happens";
}

TEST(KxLane, CodesAndNames)
{
    const struct
    {
        // A code has four characters, the side letter from the sign and then the number:
        // right-aligned in three columns in the long form, directly behind the letter and filled
        // up with blanks in the compact one.
        int index, compact;
        const char* code;
    } cases[] = {{1, 0, "R  1"}, {1, 1, "R1  "}, {-3, 0, "L  3"}, {-3, 1, "L3  "}, {12, 1, "R12 "}, {-12, 0, "L 12"}};
    for (const auto& c : cases)
        EXPECT_EQ(KxLane::GetCode(c.index, c.compact), QString::fromLatin1(c.code)) << c.index << " " << c.compact;
    KxLane lane(2);
    EXPECT_EQ(lane.GetName(), QStringLiteral("R  2")) << "a lane without a name answers its code";
    // Blanks around the name are cut off before it is stored.
    lane.SetName(QStringLiteral("  Standstreifen "), 1, 0, 0);
    EXPECT_EQ(lane.GetName(), QStringLiteral("Standstreifen"));
}

TEST(KxSurface, LanesByNumberOutwardOnTheirSide)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    // Adding a point to a number the book does not have yet creates the lane. The 0 returned is
    // the index of the point, not of the lane.
    EXPECT_EQ(book.AddPoint(2, 0.5, 0.0, 4.0, 7, 0.0, 0.0), 0);
    EXPECT_EQ(book.SetLaneName(-1, QStringLiteral("links"), 7, 2, 1), 1);
    EXPECT_EQ(book.SetLaneName(1, QStringLiteral("rechts"), 0, 0, 9), 1);
    // Number 0 is the axis and cannot be a lane: SetLaneName reports this with 0, AddPoint with
    // -1, since 0 is a valid point index there.
    EXPECT_EQ(book.SetLaneName(0, QStringLiteral("Achse"), 0, 0, 0), 0);
    EXPECT_EQ(book.AddPoint(0, 1.0, 0.0, 0.0, 7, 0.0, 0.0), -1);
    EXPECT_EQ(book.GetLane(3, 0), nullptr);
    ASSERT_EQ(book.GetRlaneCount(), 2);
    ASSERT_EQ(book.GetLlaneCount(), 1);
    // Lane 2 was created first, yet lane 1 comes before it: the position in the list follows the
    // number, not the order of creation.
    EXPECT_EQ(book.GetRlane(0)->GetIndex(), 1);
    EXPECT_EQ(book.GetRlane(1)->GetIndex(), 2);
    EXPECT_EQ(book.GetRlane(0)->GetType(), KxLane::kNormal);
    const KxLane& left = *book.GetLlane(0);
    EXPECT_EQ(left.GetCrossfallUnit(), 0) << "a kerb keeps heights";
    EXPECT_EQ(left.GetVtAlignment(), 2);
    EXPECT_EQ(left.GetType(), KxLane::kKerb);
    EXPECT_EQ(book.GetSelRlane(), book.GetRlane(0));
    EXPECT_THROW(book.GetLlane(1), std::invalid_argument);
    EXPECT_EQ(KxSurface::GetLaneDescription(&left, 1), QStringLiteral("L1   links"));
    // A null lane stands for the axis, so a list can show the axis line through the same call.
    EXPECT_EQ(KxSurface::GetLaneDescription(nullptr, 1), QStringLiteral("AX   Achse"));
}

TEST(KxSurface, SavesRightLanesThenLeftLanesWithRadiusRecords)
{
    KxSurface book(nullptr, QStringLiteral("B"));
    // Besides the lane without points, the lanes are created left before right, which lets the
    // written order show that Save sorts by side and not by creation.
    book.SetLaneName(-2, QStringLiteral("leer"), 1, 0, 0); // no points: no records
    book.AddPoint(-1, 3.0, 0.0, 0.05, 7, 0.0, 5.0);        // no name: the long code
    book.SetLaneName(-1, QString(), 0, 0, 0);
    book.SetLaneName(12, QStringLiteral("Rand"), 1, 0, 0);
    book.AddPoint(12, 1.25, 5.0, -3.0, 7, 0.0, 0.0);
    book.AddPoint(12, 2.0, 15.0, 0.0, 3, 10.0, 0.0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.6"));
    KxProfileFile file;
    file.SetShowDialog(0);
    ASSERT_EQ(file.Open(path, 4), 1);
    ASSERT_EQ(book.Save(file), 1);
    ASSERT_EQ(file.Close(), 1);
    QFile written(path);
    // Opened without text translation, so the carriage returns are compared as they stand in the
    // file.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A point with a radius is followed by a record of kind 0 at the same station, holding the
    // width radius and then the crossfall radius; a point without one gets no such record. A point
    // of kind 3 leaves its crossfall column blank.
    EXPECT_EQ(written.readAll(), QByteArray("B               -R12                    1.0000                  Rand\r\n"
                                            "                 7        1.2500        5.0000     -3.00000 |\r\n"
                                            "                 3        2.0000       15.0000              |\r\n"
                                            "                 0       10.0000       15.0000      0.00000 |\r\n"
                                            "B               -L1                                             L  1\r\n"
                                            "                 7        3.0000        0.0000      0.05000 |\r\n"
                                            "                 0        0.0000        0.0000      5.00000 |\r\n"));
}

TEST(KxSurface, CopiesCompareEqualUntilOneChanges)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    book.AddPoint(1, 3.5, 0.0, -2.5, 7, 0.0, 0.0);
    book.AddPoint(-1, 3.0, 0.0, -2.5, 7, 0.0, 12.0);
    const std::unique_ptr<KxSurface> copy = KxSurface::CopySurface(book);
    EXPECT_EQ(copy->IsEqual(&book), 1);
    // This changes a lane of the copy only; were the lanes shared, both books would change and
    // still compare equal.
    copy->GetLane(-1, 0)->AddPoint(3.0, 10.0, -2.5, 7, 0.0, 0.0);
    EXPECT_EQ(copy->IsEqual(&book), 0);
    EXPECT_EQ(book.GetLane(-1, 0)->GetPointCount(), 1) << "the copy has lanes of its own";
    EXPECT_EQ(book.IsEqual(nullptr), 0);
    copy->Invalidate(QStringLiteral("A2"));
    EXPECT_EQ(copy->GetAxisName(), QStringLiteral("A2"));
}

TEST(KxSurface, ReverseTurnsStationsAndSidesShiftMovesStations)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    book.SetLaneName(1, QStringLiteral("rechts"), 0, 1, 0);
    book.AddPoint(1, 3.0, 10.0, -2.5, 7, 0.0, 0.0);
    book.AddPoint(1, 3.5, 30.0, 2.0, 7, 5.0, 0.0);
    // Each station s becomes 10 + 30 - s, so the points change places to stay in ascending order.
    // The lane keeps its name but turns from 1 to -1.
    book.Reverse();
    ASSERT_EQ(book.GetRlaneCount(), 0);
    ASSERT_EQ(book.GetLlaneCount(), 1);
    const KxLane& lane = *book.GetLlane(0);
    EXPECT_EQ(lane.GetIndex(), -1);
    EXPECT_EQ(lane.GetName(), QStringLiteral("rechts"));
    ASSERT_EQ(lane.GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(lane.GetPoint(0).station, 10.0) << "without an alignment the book's own range 10..30";
    EXPECT_DOUBLE_EQ(lane.GetPoint(0).width, 3.5);
    // The rounding travels with its point, which stood at 30 before and stands at 10 now.
    EXPECT_DOUBLE_EQ(lane.GetPoint(0).widthRounding, 5.0);
    EXPECT_DOUBLE_EQ(lane.GetPoint(1).station, 30.0);
    book.ShiftStations(100.0);
    EXPECT_DOUBLE_EQ(book.GetLlane(0)->GetPoint(1).station, 130.0);
}

TEST(KxSurface, RiseOfThePavementAgainstTheGradientLane)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    // The fourth argument is the gradient alignment of the lane. With 1 the gradient runs along
    // the outer edge of lane 1, and that edge becomes the zero height of the rises below.
    book.SetLaneName(1, QStringLiteral("Fahrbahn"), 0, 1, 0);
    for (const double station : {0.0, 100.0}) {
        book.AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
        book.AddPoint(2, 0.5, station, 4.0, 7, 0.0, 0.0);
        book.AddPoint(-1, 3.0, station, -2.0, 7, 0.0, 0.0);
    }
    EXPECT_EQ(book.GetVtIndex(1), 1);
    EXPECT_NEAR(book.GetVtOffset(50.0, 1), 3.5, 1e-12) << "the outer edge of the lane that carries the gradient";
    EXPECT_NEAR(book.GetVtRise(50.0, 1), -0.0875, 1e-12);
    const struct
    {
        // The edge of lane 1 lies 3.5 * -0.025 = -0.0875 below the axis, so the axis stands at
        // 0.0875. At 3.75 lane 2 adds 0.25 * 0.04 = 0.01, and at -2 the left lane gives 0.0875 - 2
        // * 0.02 = 0.0475.
        double offset, rise;
    } cases[] = {{3.5, 0.0}, {0.0, 0.0875}, {3.75, 0.01}, {-2.0, 0.0475}};
    for (const auto& c : cases) {
        double rise = -1.0;
        EXPECT_EQ(book.GetRise(50.0, c.offset, rise, 0.0, 1, 0), 1) << c.offset;
        EXPECT_NEAR(rise, c.rise, 1e-12) << c.offset;
    }
    double rise = 0.0;
    EXPECT_EQ(book.GetRise(50.0, 4.5, rise, 0.0, 1, 0), 0) << "beyond the lanes";
    EXPECT_EQ(book.GetRise(150.0, 1.0, rise, 0.0, 1, 0), 0) << "beyond the points";
    // The lanes end at 3.5 + 0.5 = 4 m, and the fourth argument lets the outermost one reach 1 m
    // further. With 0 as fifth argument the rise counts from the axis instead of the gradient.
    EXPECT_EQ(book.GetRise(50.0, 4.5, rise, 1.0, 0, 0), 1) << "within the extension of the outermost lane";
    EXPECT_NEAR(rise, -0.0875 + 0.02 * 2.0, 1e-12) << "on in that lane's crossfall";
    EXPECT_EQ(book.GetRise(50.0, 4.5, rise, 1.0, 0, 1), 1);
    EXPECT_NEAR(rise, -0.0875 + 0.02, 1e-12) << "level beyond the edge";
    EXPECT_EQ(KxSurface(nullptr, QStringLiteral("A1")).GetVtOffset(50.0, 1), 0.0);
    KxSurface leftOnly(nullptr, QStringLiteral("A1"));
    leftOnly.AddPoint(-1, 3.0, 0.0, -2.0, 7, 0.0, 0.0);
    leftOnly.AddPoint(-1, 3.0, 100.0, -2.0, 7, 0.0, 0.0);
    // Set to a value that cannot result, so the 0 checked below proves that the call wrote it.
    rise = -1.0;
    EXPECT_EQ(leftOnly.GetRise(50.0, 1.0, rise, 0.0, 0, 0), 1) << "a right offset on a book of left lanes";
    EXPECT_EQ(rise, 0.0);
}
} // namespace

namespace
{
TEST(KxSurface, DrawsTheOuterEdgeOfEveryLaneAlongItsAlignment)
{
    // Declared before the book that is given its address, so it is destroyed after the book.
    KxAxesFacade axes(nullptr);
    // East from (100, 500) to (300, 500): the right side lies south.
    axes.AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("A1"), std::vector<KxPoint>{KxPoint(100, 500), KxPoint(300, 500)}, 0.0),
        0);
    KxSurface book(&axes, QStringLiteral("A1"));
    for (const double station : {0.0, 200.0}) {
        book.AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
        book.AddPoint(-1, 3.0, station, -2.5, 7, 0.0, 0.0);
    }
    ASSERT_NE(book.GetAxis(), nullptr);
    kxw::RecordingDC dc;
    // Pixel (2 (x - 0), 1010 - 2 (y - 0)).
    EXPECT_EQ(book.Draw(dc, 0.0, 1010.0, 2.0, 2.0, KxRect(0.0, 0.0, 400.0, 600.0), 40.0), 1);
    const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_FALSE(lines.isEmpty());
    int right = 0, left = 0, east = 0;
    for (const auto& line : lines) {
        // The right edge lies at y = 500 - 3.5, pixel 1010 - 2 * 496.5 = 17; the left one at y =
        // 503, pixel 1010 - 2 * 503 = 4. The comparison counts as 0 or 1.
        right += line.from.y() == 17 && line.to.y() == 17;
        left += line.from.y() == 4 && line.to.y() == 4;
        east = std::max({east, line.from.x(), line.to.x()});
        // The alignment runs from x = 100 to 300, which at two pixels a metre is 200 to 600.
        EXPECT_GE(std::min(line.from.x(), line.to.x()), 200);
        EXPECT_LE(std::max(line.from.x(), line.to.x()), 600);
    }
    EXPECT_GT(right, 0) << "the right lane's edge 3.5 m south of the alignment";
    EXPECT_GT(left, 0) << "the left lane's edge 3 m north of it";
    // With both edges level, every line has to fall into exactly one of the two counts; anything
    // else drawn would break the sum.
    EXPECT_EQ(right + left, lines.size());
    EXPECT_EQ(east, 600) << "up to the last lane point";
    EXPECT_EQ(KxSurface(nullptr, QStringLiteral("A1")).Draw(dc, 0.0, 0.0, 1.0, 1.0, KxRect(0, 0, 1, 1), 1.0), 0)
        << "no alignment, no drawing";
}
} // namespace

// The selected lane of each side: the innermost until one is chosen; a chosen lane of the side, none for null or a
// lane of the other side or of another book; a reversed book keeps its choices with the sides.
TEST(KxSurface, SelectedLanesAreTheInnermostUntilChosen)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    KxSurface other(nullptr, QStringLiteral("A2"));
    for (const int number : {-2, -1, 1, 2}) {
        ASSERT_EQ(book.SetLaneName(number, QString(), 1, 0, 0), 1);
        ASSERT_GE(book.AddPoint(number, 3.0, 0.0, -2.5, 7, 0.0, 0.0), 0);
        ASSERT_GE(book.AddPoint(number, 3.0, 100.0, -2.5, 7, 0.0, 0.0), 0);
    }
    ASSERT_EQ(other.SetLaneName(1, QString(), 1, 0, 0), 1);
    EXPECT_EQ(book.GetSelLlane(), book.GetLlane(0));
    EXPECT_EQ(book.GetSelRlane(), book.GetRlane(0));
    const struct
    {
        // The rows run one after the other on the same book, so the null of the second row has to
        // clear the choice of the first. A cleared side stays empty and does not fall back to the
        // innermost lane.
        const KxLane* chosen;
        const KxLane* expected;
    } right[] = {
        {book.GetRlane(1), book.GetRlane(1)}, {nullptr, nullptr},
        {book.GetLlane(1), nullptr},          {other.GetRlane(0), nullptr},
        {book.GetRlane(0), book.GetRlane(0)},
    };
    for (const auto& c : right) {
        book.SetSelRlane(c.chosen);
        EXPECT_EQ(book.GetSelRlane(), c.expected);
        EXPECT_EQ(book.GetSelLlane(), book.GetLlane(0)) << "the other side keeps its lane";
    }
    book.SetSelLlane(book.GetLlane(1));
    book.SetSelRlane(nullptr);
    // The address is compared after Reverse, so the lane object itself has to change sides instead
    // of being built anew.
    KxLane* outerLeft = book.GetLlane(1);
    book.Reverse();
    EXPECT_EQ(book.GetSelRlane(), outerLeft) << "the chosen left lane is now on the right";
    EXPECT_EQ(book.GetSelLlane(), nullptr);
}

// The plan drawing of a lane's outer edge: the stations a lane adds to its side's shared list (its first point and
// the steps through its width roundings, with chords within the tolerance of the vertical scale) and the lanes
// outside it drawn at them, the pixels placed from the left and top plan coordinates, and lanes that cannot draw.
namespace kxlanedrawtest
{
class KxLaneDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // East from (0, 0) to (200, 0): the right side lies south.
        axes.AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                              std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(200.0, 0.0)}, 0.0),
                     0);
        book = std::make_unique<KxSurface>(&axes, QStringLiteral("A1"));
        // Lane 1 widens from 3 m to 5 m between 50 and 150, both bends rounded with 500 m; lane 2 is 2 m wide.
        book->AddPoint(1, 3.0, 0.0, -2.5, 7, 0.0, 0.0);
        // The edge slope changes by 2 / 100 = 0.02 at each bend, so a radius of 500 m rounds about
        // 500 * 0.02 / 2 = 5 m on either side of it.
        book->AddPoint(1, 3.0, 50.0, -2.5, 7, 500.0, 0.0);
        book->AddPoint(1, 5.0, 150.0, -2.5, 7, 500.0, 0.0);
        book->AddPoint(1, 5.0, 200.0, -2.5, 7, 0.0, 0.0);
        book->AddPoint(2, 2.0, 0.0, -4.0, 7, 0.0, 0.0);
        book->AddPoint(2, 2.0, 200.0, -4.0, 7, 0.0, 0.0);
        ASSERT_NE(book->GetAxis(), nullptr);
    }
    /// The vertices of the drawn polylines in order.
    static std::vector<QPoint> Vertices(const kxw::RecordingDC& dc)
    {
        std::vector<QPoint> points;
        for (const auto& line : dc.OpsOf(kxw::RecordingDC::Op::Line)) {
            // Consecutive lines share a vertex, which is taken once. A line that starts elsewhere
            // adds its own start, so a gap would show up as an extra vertex.
            if (points.empty() || points.back() != line.from) points.push_back(line.from);
            points.push_back(line.to);
        }
        return points;
    }

    // The order matters: members are destroyed in reverse, so the book goes before the facade it
    // points to.
    KxAxesFacade axes{nullptr};
    std::unique_ptr<KxSurface> book;
};

TEST_F(KxLaneDrawTest, TheRoundingStepsKeepTheChordsWithinTheToleranceAndServeTheOuterLane)
{
    const double scale = 10.0;
    // A chord of length s strays from a circle by s² / (8 R). With 500 m and 0.00001 m this allows
    // steps of about 0.2 m, some 50 for each rounding of 10 m.
    const double tolerance = 0.0001 / scale;
    // The list starts with the ends of the drawn range; Draw inserts its own stations and has to
    // keep the list ascending.
    std::vector<double> stations{0.0, 200.0};
    KxLane* inner = book->GetLane(1, 0);
    KxLane* outer = book->GetLane(2, 0);
    kxw::RecordingDC innerDc, outerDc;
    ASSERT_EQ(inner->Draw(innerDc, scale, -10.0, scale, 10.0, *book->GetAxis(), 0.0, 200.0, stations), 1);
    ASSERT_TRUE(std::is_sorted(stations.begin(), stations.end()));
    // Between any two neighbouring stations the edge strays from the chord by no more than the tolerance.
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const double a = stations[i], b = stations[i + 1];
        const double chord = (inner->GetWidth(a, 0, 0) + inner->GetWidth(b, 0, 0)) / 2.0;
        // The midpoint is where an arc strays furthest from its chord. The factor 1.001 leaves
        // room for floating-point error at steps that use the tolerance in full.
        EXPECT_LE(std::fabs(inner->GetWidth((a + b) / 2.0, 0, 0) - chord), tolerance * 1.001) << a << " .. " << b;
    }
    EXPECT_GT(stations.size(), 20u) << "the roundings are stepped through";
    const std::vector<double> shared = stations;
    // The inner lane has to be drawn first: the outer edge follows its bends, but lane 2 has no
    // roundings from which it could derive these stations itself.
    ASSERT_EQ(outer->Draw(outerDc, scale, -10.0, scale, 10.0, *book->GetAxis(), 0.0, 200.0, stations), 1);
    EXPECT_EQ(stations, shared) << "the outer lane has nothing to add";
    const std::vector<QPoint> innerEdge = Vertices(innerDc), outerEdge = Vertices(outerDc);
    ASSERT_EQ(outerEdge.size(), stations.size()) << "the outer lane is drawn at every shared station";
    ASSERT_EQ(innerEdge.size(), stations.size());
    // Pixels from the left x = -10 and the top y = 10 at 10 a metre, half a pixel added: at station 0 the inner
    // edge lies 3 m south, the outer one 5 m; at 200 they lie 5 m and 7 m south.
    EXPECT_EQ(innerEdge.front(), QPoint(100, 130));
    EXPECT_EQ(outerEdge.front(), QPoint(100, 150));
    EXPECT_EQ(innerEdge.back(), QPoint(2100, 150));
    EXPECT_EQ(outerEdge.back(), QPoint(2100, 170));
    for (std::size_t i = 0; i < stations.size(); ++i)
        EXPECT_EQ(outerEdge[i].y() - innerEdge[i].y(), 20) << "2 m outside the inner edge at " << stations[i];
}

TEST_F(KxLaneDrawTest, ALaneAddsItsFirstPointAndDrawsOnlyOverItsOwnStations)
{
    KxLane* outer = book->GetLane(2, 0);
    outer->RemoveAll();
    outer->AddPoint(2.0, 80.0, -4.0, 7, 0.0, 0.0);
    outer->AddPoint(2.0, 120.0, -4.0, 7, 0.0, 0.0);
    std::vector<double> stations{0.0, 79.9995, 100.0, 200.0};
    kxw::RecordingDC dc;
    ASSERT_EQ(outer->Draw(dc, 1.0, 0.0, 1.0, 0.0, *book->GetAxis(), 0.0, 200.0, stations), 1);
    // 80 lies within a millimetre of a listed station: not added; 120 is a new one.
    EXPECT_EQ(stations, (std::vector<double>{0.0, 79.9995, 100.0, 120.0, 200.0}));
    const std::vector<QPoint> edge = Vertices(dc);
    // Stations 0 and 200 stay in the list but give no vertex. 79.9995 still counts as inside the
    // lane, although it lies 0.0005 m before the first point.
    ASSERT_EQ(edge.size(), 3u) << "79.9995, 100 and 120 lie within the lane's points";
    // 79.9995 plus half a pixel is 80.4995, cut to 80.
    EXPECT_EQ(edge.front().x(), 80);
    EXPECT_EQ(edge.back().x(), 120);

    KxLane empty(3);
    kxw::RecordingDC none;
    EXPECT_EQ(empty.Draw(none, 1.0, 0.0, 1.0, 0.0, *book->GetAxis(), 0.0, 200.0, stations), 0);
    EXPECT_TRUE(none.OpsOf(kxw::RecordingDC::Op::Line).isEmpty());
    EXPECT_EQ(stations.size(), 5u) << "a lane that cannot draw adds nothing";
}
} // namespace kxlanedrawtest

namespace
{
TEST(KxLane, ValuesFollowTheStationsAfterTheyWereShifted)
{
    // Widths 3 m at 0 and 5 m at 100: by hand 4 m halfway, wherever the lane's stations have moved.
    KxLane lane(1);
    lane.AddPoint(3.0, 0.0, -2.0, 7, 0.0, 0.0);
    lane.AddPoint(5.0, 100.0, -4.0, 7, 0.0, 0.0);
    // Read once before the shift, so that anything the lane keeps from a search is already in
    // place when the stations move.
    EXPECT_DOUBLE_EQ(lane.GetWidth(50.0, 0, 0), 4.0);
    lane.ShiftStations(1000.0);
    EXPECT_DOUBLE_EQ(lane.GetWidth(1050.0, 0, 0), 4.0);
    EXPECT_DOUBLE_EQ(lane.GetCrossfall(1050.0, 1, 0), -3.0);
    EXPECT_EQ(lane.GetWidth(50.0, 0, 0), 0.0) << "the old stations lie outside the lane now";
}
} // namespace

namespace
{
TEST(KxLane, ValuesSeeEveryPointAddedAfterASearch)
{
    // By hand: widths 3, 5, 4 m at 0, 100, 200 and a crossfall-only point at 150; halfway values between them.
    KxLane lane(1);
    lane.AddPoint(3.0, 0.0, -2.0, 7, 0.0, 0.0);
    lane.AddPoint(5.0, 100.0, -4.0, 7, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(lane.GetWidth(50.0, 0, 0), 4.0);
    // A search has already run on two points; the new one must be found by the next search,
    // halfway between 5 and 4 m.
    lane.AddPoint(4.0, 200.0, -2.0, 7, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(lane.GetWidth(150.0, 0, 0), 4.5) << "appended behind the last point";
    lane.AddPoint(0.0, 150.0, 0.0, 6, 0.0, 0.0);
    // Halfway between -4 % at 100 and 0 % at 150. Without the new point the run would reach to 200
    // and give -3.5.
    EXPECT_DOUBLE_EQ(lane.GetCrossfall(125.0, 1, 0), -2.0) << "inserted between two points";
    EXPECT_DOUBLE_EQ(lane.GetWidth(150.0, 0, 0), 4.5) << "a crossfall-only point leaves the widths";
    // Going in front moves every stored point up by one index, so a position remembered from an
    // earlier search would no longer fit. Halfway between 1 and 3 m the width is 2.
    lane.AddPoint(1.0, -100.0, -1.0, 7, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(lane.GetWidth(-50.0, 0, 0), 2.0) << "inserted before the first point";
}
} // namespace
