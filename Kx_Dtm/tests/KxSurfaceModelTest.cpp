// The pavement book's model beyond the values along a lane: copies and mirrored copies, the point search, the width
// rounding and the radii from tangent lengths against numpy (tests/data/surface/rounding-oracle.py), the check of
// the roundings, steps of two points at one station, and the book's lane list, widths and station range.

#include "surface/KxSurface.h"

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
/// The lane of rounding-oracle.py: widths 3, 3.5, 3.5, 3 m at stations 0, 20, 60, 100, crossfall -2.5 %.
std::unique_ptr<KxLane> OracleWidthLane(double radiusAt20)
{
    // The arguments of AddPoint are width, station, crossfall, which values the point holds, width
    // radius and crossfall radius. The point at 20 m alone takes the caller's radius, so with 0
    // the lane consists of straight runs.
    auto lane = std::make_unique<KxLane>(1);
    lane->AddPoint(3.0, 0.0, -2.5, 7, 0.0, 0.0);
    lane->AddPoint(3.5, 20.0, -2.5, 7, radiusAt20, 0.0);
    lane->AddPoint(3.5, 60.0, -2.5, 7, 0.0, 0.0);
    lane->AddPoint(3.0, 100.0, -2.5, 7, 0.0, 0.0);
    return lane;
}

/// The right indices of the book in position order.
std::vector<int> RightIndices(const KxSurface& book)
{
    // GetRlane takes a position counted from 0, while GetIndex answers the lane's own number, so a
    // wrong order or a gap in the numbering shows up in the list.
    std::vector<int> indices;
    for (int p = 0; p < book.GetRlaneCount(); ++p)
        indices.push_back(book.GetRlane(p)->GetIndex());
    return indices;
}

TEST(KxLaneModel, MirroredCopyTurnsCrossfallsButKeepsAKerbsHeight)
{
    // A book without a project facade is enough here, since the lanes need it merely as the owner
    // to compare with.
    KxSurface owner(nullptr, QStringLiteral("A1"));
    // Mirroring turns the sign of the crossfalls and leaves the index at -2: the copy is not moved
    // to the other side of the axis by itself. The radius of 300 stays positive.
    KxLane lane(&owner, -2);
    lane.SetName(QStringLiteral("Fahrbahn"), 1, 1, KxLane::kNormal);
    lane.AddPoint(3.5, 0.0, -2.5, 7, 0.0, 300.0);
    lane.AddPoint(3.5, 50.0, 4.0, 7, 0.0, 0.0);
    KxLane kerb(&owner, 3);
    kerb.SetType(KxLane::kKerb);
    // For a kerb the crossfall field carries a height, 0.12 and 0.15 here. Turning its sign would
    // make a raised kerb a lowered one, which is why the mirror has to look at the type.
    kerb.AddPoint(0.0, 0.0, 0.12, 7, 0.0, 0.0);
    kerb.AddPoint(0.0, 50.0, 0.15, 7, 0.0, 0.0);

    const auto mirrored = KxLane::Copy(lane, nullptr, 1);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored->GetOwner(), &owner) << "no owner given: the copied lane's book";
    EXPECT_EQ(mirrored->GetIndex(), -2);
    EXPECT_EQ(mirrored->GetName(), QStringLiteral("Fahrbahn"));
    EXPECT_EQ(mirrored->GetVtAlignment(), 1);
    ASSERT_EQ(mirrored->GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(mirrored->GetPoint(0).crossfall, 2.5);
    EXPECT_DOUBLE_EQ(mirrored->GetPoint(1).crossfall, -4.0);
    EXPECT_DOUBLE_EQ(mirrored->GetPoint(0).crossfallRounding, 300.0);

    // An owner handed in replaces the copied lane's book, whereas nullptr above kept it.
    KxSurface other(nullptr, QStringLiteral("A2"));
    const auto kerbCopy = KxLane::Copy(kerb, &other, 1);
    EXPECT_EQ(kerbCopy->GetOwner(), &other);
    EXPECT_EQ(kerbCopy->GetType(), KxLane::kKerb);
    EXPECT_DOUBLE_EQ(kerbCopy->GetPoint(0).crossfall, 0.12) << "a kerb's height keeps its sign";
    EXPECT_TRUE(KxLane::Copy(lane, nullptr, 0)->IsEqual(lane)) << "without mirror: the same lane";
    EXPECT_EQ(kerb.GetTypeDescription(), QStringLiteral("Hochbord"));
    EXPECT_EQ(lane.GetTypeDescription(), QStringLiteral("Normal"));
}

TEST(KxLaneModel, PointIndexAndStationRange)
{
    const auto lane = OracleWidthLane(0.0);
    // The stations show the tolerance of the search: 0.0009 m beside a point still finds it, 0.002
    // m does not. A miss answers -1, as does a station behind the last point.
    const struct
    {
        double station;
        int index;
    } cases[] = {{20.0, 1}, {19.9991, 1}, {20.0009, 1}, {20.002, -1}, {-0.0005, 0}, {100.0, 3}, {150.0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(lane->GetPointIndex(c.station), c.index) << c.station;
    // Both start at -1, which is no station of this lane, so the values checked below must come
    // from the call.
    double first = -1.0, last = -1.0;
    EXPECT_EQ(lane->GetMinMaxStation(first, last), 1);
    EXPECT_EQ(first, 0.0);
    EXPECT_EQ(last, 100.0);
    // The return tells whether there is a range; a lane without points answers 0.
    EXPECT_EQ(KxLane(1).GetMinMaxStation(first, last), 0);
    // With two point indices instead of a station, GetWidth answers the slope of the width between
    // the points: (3.5 - 3.0) / 20 = 0.025.
    EXPECT_NEAR(lane->GetWidth(0, 1), 0.025, 1e-15) << "the width slope of the first run";
    // The rise across the lane is crossfall times width: -0.0875 m at point 1 and -0.075 m at
    // point 0. The difference of -0.0125 m over 20 m gives -0.000625.
    EXPECT_NEAR(lane->GetGradient(0, 1), (-0.025 * 3.5 + 0.025 * 3.0) / 20.0, 1e-15) << "the slope of the rise";
    // Four points have the indices 0 to 3, so 4 is the first one refused.
    EXPECT_THROW(lane->GetWidth(0, 4), std::invalid_argument);
}

TEST(KxLaneModel, WidthRoundingIsTheArcTangentToBothRuns)
{
    // The width slope changes from 0.025 to 0 at 20 m. The tangent length is the radius times the
    // tangent of half the turning angle, about 400 * 0.0125 = 5 m.
    const auto lane = OracleWidthLane(400.0);
    double tangent = 0.0;
    // GetStart for the run 1..2 answers the rounding at point 1, the part that lies behind the
    // point.
    lane->GetStart(1, 2, nullptr, &tangent, nullptr, 0);
    EXPECT_NEAR(tangent, 4.999218994042032, 1e-9) << "rounding-oracle.py";
    // rounding-oracle.py: on the circle, and on the straight run behind it.
    const struct
    {
        double station, width;
    } cases[] = {{17.500390502978984, 3.42970328704223},
                 {20.0, 3.468758541776083},
                 {22.499609497021016, 3.4921898642052156},
                 {25.99921899404203, 3.5}};
    for (const auto& c : cases)
        EXPECT_NEAR(lane->GetWidth(c.station, 0, 0), c.width, 1e-9) << c.station;
    // The third argument 1 leaves the roundings out and answers the straight runs.
    EXPECT_NEAR(lane->GetWidth(20.0, 0, 1), 3.5, 1e-12) << "without rounding: the vertex";
}

TEST(KxLaneModel, TangentLengthsGiveTheRadiiThatReproduceThem)
{
    // The lane starts without radii, so what is found after ApplyTangents comes from the tangents
    // alone.
    auto lane = OracleWidthLane(0.0);
    KxDoubleArray widthTangents, crossfallTangents;
    // The arrays hold one entry for each of the four points. The first and last point have a run
    // on one side only and get 0.
    for (const double t : {0.0, 2.5, 3.0, 0.0})
        widthTangents.Add(t);
    for (int i = 0; i < 4; ++i)
        crossfallTangents.Add(0.0);
    double widthChange = -1.0, crossfallChange = -1.0;
    // The return 0 means that all tangents fit. The radius is the tangent over the tangent of half
    // the turning angle: 2.5 / 0.0125 is about 200. At point 2 the slope turns half as much, so
    // 3.0 needs about 480.
    EXPECT_EQ(lane->ApplyTangents(widthTangents, crossfallTangents, widthChange, crossfallChange), 0);
    EXPECT_NEAR(lane->GetPoint(1).widthRounding, 200.03124511888262, 1e-6) << "rounding-oracle.py";
    EXPECT_NEAR(lane->GetPoint(2).widthRounding, 480.0562492659616, 1e-6) << "rounding-oracle.py";
    // Starting from radii of 0, the change reported is the sum of the two new ones, about 680.09.
    EXPECT_NEAR(widthChange, 200.03124511888262 + 480.0562492659616, 1e-6);
    EXPECT_EQ(crossfallChange, 0.0);
    EXPECT_EQ(lane->GetPoint(1).crossfallRounding, 0.0) << "no crossfall tangent, no radius";
    double tangent = 0.0;
    // Asking the lane for the tangents again closes the circle: the radii must give back the 2.5
    // and 3.0 put in.
    lane->GetStart(1, 2, nullptr, &tangent, nullptr, 0);
    EXPECT_NEAR(tangent, 2.5, 1e-9);
    lane->GetStart(2, 3, nullptr, &tangent, nullptr, 0);
    EXPECT_NEAR(tangent, 3.0, 1e-9);

    // A fresh lane is needed, because the first one already has radii and could not show which
    // points were left alone.
    auto tooLong = OracleWidthLane(0.0);
    // The run before point 1 is 20 m long, so 30 cannot fit. The return is the index of the first
    // point that fails, and the work stops there.
    widthTangents.SetAt(1, 30.0);
    EXPECT_EQ(tooLong->ApplyTangents(widthTangents, crossfallTangents, widthChange, crossfallChange), 1)
        << "a tangent longer than the run before the point";
    EXPECT_EQ(tooLong->GetPoint(2).widthRounding, 0.0) << "nothing behind the point that does not fit";
    widthTangents.SetAt(1, 2.5);
    // 39 would fit into the 40 m between 20 and 60, but the 2.5 at point 1 leaves 37.5. Tangents
    // are therefore placed in point order, and the points before the failing one are already
    // changed.
    widthTangents.SetAt(2, 39.0);
    EXPECT_EQ(tooLong->ApplyTangents(widthTangents, crossfallTangents, widthChange, crossfallChange), 2)
        << "the run 20..60 shortened by the tangent already placed at its start";
    EXPECT_NEAR(tooLong->GetPoint(1).widthRounding, 200.03124511888262, 1e-6) << "the points before it keep theirs";
}

/// A lane whose width runs 0..2 and 2..40 bend at station 2 with the radius (the tangent reaches back over the
/// first run only); with inner, two more points at 10 and 12 make the inner run 10..12 too short for its arcs.
KxLane CheckedLane(bool inner)
{
    KxLane lane(1);
    lane.SetName(QStringLiteral("Fahrbahn"), 1, 0, 0);
    if (inner) {
        // The slope turns by 0.5 at 10 and again at 12, which makes a radius of 1000 reach about
        // 236 m to each side. That is longer than any of the three runs, hence three notes in the
        // check.
        lane.AddPoint(3.0, 0.0, -2.5, 7, 0.0, 0.0);
        lane.AddPoint(3.0, 10.0, -2.5, 7, 1000.0, 0.0);
        lane.AddPoint(4.0, 12.0, -2.5, 7, 1000.0, 0.0);
        lane.AddPoint(4.0, 40.0, -2.5, 7, 0.0, 0.0);
        return lane;
    }
    lane.AddPoint(3.0, 0.0, -2.5, 7, 0.0, 0.0);
    // The slope turns by 2 / 38 = 0.053, so the tangent is about 26 m: far more than the 2 m
    // before the point, but less than the 38 m behind it.
    lane.AddPoint(3.0, 2.0, -2.5, 7, 1000.0, 0.0);
    lane.AddPoint(5.0, 40.0, -2.5, 7, 0.0, 0.0);
    return lane;
}

TEST(KxLaneModel, CheckCountsOverlappingRoundings)
{
    // The notes are written whether or not the check is strict or asks; asking adds one question.
    // Strictness decides the result for the overlap inside the lane: 0 when strict, 1 when not.
    const struct
    {
        bool inner;
        int strict, ask, result, notes, questions;
    } cases[] = {
        {false, 1, 0, 1, 1, 0}, // an overlap in the first run alone passes a strict check
        {false, 0, 1, 1, 1, 1},
        {true, 1, 0, 0, 3, 0}, // the runs 10..12 and 12..40 overlap inside the lane
        {true, 0, 0, 1, 3, 0},
    };
    for (const auto& c : cases) {
        const KxLane lane = CheckedLane(c.inner);
        KxRecordingFeedback feedback;
        EXPECT_EQ(lane.CheckLane(c.strict, c.ask, feedback), c.result) << c.inner << c.strict << c.ask;
        // This must end the test on a wrong count, because front() on an empty list is undefined.
        ASSERT_EQ(feedback.Notes().size(), c.notes) << c.inner;
        EXPECT_TRUE(feedback.Notes().front().startsWith(QStringLiteral("Surface: Spur Fahrbahn: Überschneidende")));
        EXPECT_TRUE(feedback.Notes().front().contains(QStringLiteral("Ausrundung der Spurbreite")));
        EXPECT_EQ(feedback.Questions().size(), c.questions);
    }
    const KxLane lane = CheckedLane(false);
    KxRecordingFeedback feedback;
    // The crossfall is constant and has no radius, so the message counts one place for the width
    // and none for the crossfall.
    lane.CheckLane(0, 1, feedback);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxLane::kCheckQuestion);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("1 Stellen mit zu großer Ausrundung in der Spurbreite\n"
                                                                    "0 Stellen mit zu großer Ausrundung in der Querneigung")));
    KxRecordingFeedback quiet;
    // With no runs to compare there is nothing to note or ask, even with both flags set.
    EXPECT_EQ(KxLane(1).CheckLane(1, 1, quiet), 1) << "a lane without points passes";
    EXPECT_TRUE(quiet.Notes().isEmpty());
}

TEST(KxLaneModel, TwoPointsAtOneStationAtTheLanesEndGiveTheValueBehindTheStep)
{
    // The run between the two points at 100 m has no length and so no slope to interpolate with.
    // The last case has a step down to 2.0, which shows that the later point counts and not the
    // wider one.
    const struct
    {
        double last; // the width of the point behind the step at station 100
        double station, width;
    } cases[] = {{4.0, 100.0, 4.0}, {4.0, 99.0, 3.0}, {2.0, 100.0, 2.0}};
    for (const auto& c : cases) {
        KxLane lane(1);
        // The order of these calls matters: of two points at one station, the one added later lies
        // behind the step.
        lane.AddPoint(3.0, 0.0, -2.5, 7, 0.0, 0.0);
        lane.AddPoint(3.0, 100.0, -2.5, 7, 0.0, 0.0);
        lane.AddPoint(c.last, 100.0, -2.0, 7, 0.0, 0.0);
        EXPECT_NEAR(lane.GetWidth(c.station, 0, 0), c.width, 1e-12) << c.station << " " << c.last;
        if (c.station == 100.0) {
            EXPECT_NEAR(lane.GetCrossfall(100.0, 1, 0), -2.0, 1e-12) << "the same for crossfalls";
        }
    }
    // The same step with a further run behind it: 3 m up to station 50, then 4 m.
    KxLane inside(1);
    for (const double station : {0.0, 50.0})
        inside.AddPoint(3.0, station, -2.5, 7, 0.0, 0.0);
    for (const double station : {50.0, 100.0})
        inside.AddPoint(4.0, station, -2.5, 7, 0.0, 0.0);
    EXPECT_NEAR(inside.GetWidth(50.0, 0, 0), 4.0, 1e-12) << "inside a lane: behind the step as well";
}

TEST(KxLaneModel, ValuesAskedAgainAtOneStationFollowTheLanesChanges)
{
    // Each step asks at the station before and after a change of the lane; the values are worked out by hand from
    // straight runs (and the oracle's rounding at 20 m).
    auto lane = OracleWidthLane(400.0);
    EXPECT_NEAR(lane->GetWidth(20.0, 0, 0), 3.468758541776083, 1e-9) << "rounding-oracle.py";
    KxDoubleArray none;
    // Tangents of 0 take the radius of 400 away, which lifts the width at 20 m from the arc to the
    // vertex at 3.5.
    for (int i = 0; i < 4; ++i)
        none.Add(0.0);
    double widthChange = 0.0, crossfallChange = 0.0;
    ASSERT_EQ(lane->ApplyTangents(none, none, widthChange, crossfallChange), 0);
    EXPECT_NEAR(lane->GetWidth(20.0, 0, 0), 3.5, 1e-12) << "the rounding taken away";

    EXPECT_EQ(lane->GetWidth(110.0, 0, 0), 0.0) << "beyond the lane";
    // The new last run goes from 3.0 at 100 to 5.0 at 120, so 110 lies halfway: 4.0 for the width
    // and -1.5 between the crossfalls -2.5 and -0.5.
    lane->AddPoint(5.0, 120.0, -0.5, 7, 0.0, 0.0);
    EXPECT_NEAR(lane->GetWidth(110.0, 0, 0), 4.0, 1e-12) << "a point appended behind the end";
    EXPECT_NEAR(lane->GetCrossfall(110.0, 1, 0), -1.5, 1e-12);

    EXPECT_NEAR(lane->GetWidth(30.0, 0, 0), 3.5, 1e-12);
    // The point lands between those at 20 and 60 and gets index 2, which RemovePoint uses below.
    // At 30 the width is halfway between 3.5 and 4.0, the crossfall between -2.5 and -1.5.
    lane->AddPoint(4.0, 40.0, -1.5, 7, 0.0, 0.0);
    EXPECT_NEAR(lane->GetWidth(30.0, 0, 0), 3.75, 1e-12) << "a point inserted between";
    EXPECT_NEAR(lane->GetCrossfall(30.0, 1, 0), -2.0, 1e-12);
    lane->RemovePoint(2);
    EXPECT_NEAR(lane->GetWidth(30.0, 0, 0), 3.5, 1e-12) << "the point removed again";
    EXPECT_NEAR(lane->GetWidth(15.0, 0, 0), 3.375, 1e-12);
    // What was at station 5 is now at 15: 3.0 + 0.025 * 5 = 3.125 instead of 3.375.
    lane->ShiftStations(10.0);
    EXPECT_NEAR(lane->GetWidth(15.0, 0, 0), 3.125, 1e-12) << "the stations shifted";
    lane->RemoveAll();
    EXPECT_EQ(lane->GetWidth(15.0, 0, 0), 0.0) << "no points left";
}

TEST(KxLaneModel, WidthsOnEvenAndUnevenStepsComeFromTheirOwnRun)
{
    // Stations at even steps are found where their place lies; stations at uneven steps, where that place is the
    // wrong run, must still give the run that holds the station. Values worked out by hand from straight runs.
    KxLane even(1), uneven(1);
    // The widths alternate between 3 and 4 m every 10 m, so a neighbouring run taken by mistake
    // gives another slope.
    for (int i = 0; i <= 10; ++i)
        even.AddPoint(3.0 + double(i % 2), 10.0 * i, -2.5, 7, 0.0, 0.0);
    // For station 26 a place in proportion, 26 / 100 of five runs, falls into the run 1..2. The
    // run that holds it is 2..50: 3.0 + 2.0 * 24 / 48 = 4.0.
    const double stations[] = {0.0, 1.0, 2.0, 50.0, 97.0, 100.0}, widths[] = {3.0, 3.0, 3.0, 5.0, 5.0, 4.0};
    for (int i = 0; i < 6; ++i)
        uneven.AddPoint(widths[i], stations[i], -2.5, 7, 0.0, 0.0);
    // The stations 0.0005 m behind a point must lie on the next run. The width does not snap to
    // the point, although GetPointIndex accepts such a distance. Outside the lane the width is 0.
    const struct
    {
        const KxLane* lane;
        double station, width;
    } cases[] = {{&even, 25.0, 3.5},       {&even, 30.0, 4.0},   {&even, 30.0005, 4.0 - 0.0005 / 10.0},
                 {&even, 0.0, 3.0},        {&even, 100.0, 3.0},  {&even, 95.0, 3.5},
                 {&even, 100.5, 0.0},      {&even, -0.5, 0.0},   {&uneven, 26.0, 4.0},
                 {&uneven, 1.5, 3.0},      {&uneven, 98.5, 4.5}, {&uneven, 73.5, 5.0},
                 {&uneven, 2.0005, 3.0 + 2.0 * 0.0005 / 48.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.lane->GetWidth(c.station, 0, 1), c.width, 1e-12)
            << (c.lane == &even ? "even " : "uneven ") << c.station;
}

TEST(KxLaneModel, WidthAndCrossfallPointsOfTheirOwnAtOneStation)
{
    // A width point at 50 m without crossfall and a crossfall point at 75 m without width: each kind interpolates
    // between its own points, whichever is asked first.
    const auto make = [] {
        auto lane = std::make_unique<KxLane>(-1);
        lane->AddPoint(3.0, 0.0, -2.5, 7, 0.0, 0.0);
        // The fourth argument chooses what the point holds: 1 the width alone, 4 the crossfall
        // alone. The 9.0 in the unused value of both points is far off, so reading it would spoil
        // the results.
        lane->AddPoint(4.0, 50.0, 9.0, 1, 0.0, 0.0);
        lane->AddPoint(9.0, 75.0, 1.5, 4, 0.0, 0.0);
        lane->AddPoint(3.0, 100.0, -0.5, 7, 0.0, 0.0);
        return lane;
    };
    // At 60 the width lies on the run 50..100, giving 3.8, while the crossfall still lies on the
    // run 0..75, giving 0.7.
    const struct
    {
        double station, width, crossfall;
    } cases[] = {{25.0, 3.5, -2.5 + 4.0 * 25.0 / 75.0}, {60.0, 4.0 - 1.0 * 10.0 / 50.0, -2.5 + 4.0 * 60.0 / 75.0},
                 {80.0, 4.0 - 1.0 * 30.0 / 50.0, 1.5 - 2.0 * 5.0 / 25.0}};
    for (const auto& c : cases) {
        // Each order of asking gets its own lane, so nothing found for the first order can help
        // the second.
        const auto widthFirst = make();
        EXPECT_NEAR(widthFirst->GetWidth(c.station, 0, 0), c.width, 1e-12) << c.station;
        EXPECT_NEAR(widthFirst->GetCrossfall(c.station, 1, 0), c.crossfall, 1e-12) << c.station;
        EXPECT_NEAR(widthFirst->GetWidth(c.station, 1, 0), -c.width, 1e-12) << "a left lane's signed width";
        const auto crossfallFirst = make();
        EXPECT_NEAR(crossfallFirst->GetCrossfall(c.station, 1, 0), c.crossfall, 1e-12) << c.station;
        EXPECT_NEAR(crossfallFirst->GetWidth(c.station, 0, 0), c.width, 1e-12) << c.station;
    }
    const auto lane = make();
    // EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign bit has to be tested separately. Turning
    // the sign of a left lane's zero width would give -0.0.
    const double outside = lane->GetWidth(120.0, 1, 0);
    EXPECT_EQ(outside, 0.0);
    EXPECT_FALSE(std::signbit(outside)) << "no run: zero, not a signed zero";
    EXPECT_FALSE(std::signbit(lane->GetWidth(120.0, 1, 0))) << "asked again";
}

TEST(KxSurfaceModel, LanesAddedInsertedAndRemovedKeepTheirOrder)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    // The lanes come in the order 1, 3, 2, and AddLane has to sort them by index.
    for (const int index : {1, 3, 2})
        book.AddLane(std::make_unique<KxLane>(index));
    EXPECT_EQ(RightIndices(book), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(book.GetRlane(0)->GetOwner(), &book) << "the book takes the lane over";
    // Pointers tell the lanes apart while their indices change.
    const KxLane* old2 = book.GetRlane(1);
    auto fresh = std::make_unique<KxLane>(2);
    // The pointer must be taken before the move, since fresh is empty afterwards.
    const KxLane* added = fresh.get();
    // InsertLane answers the index given and moves the lanes from there outward by one: 2 and 3
    // become 3 and 4. AddLane above gave no lane a new index.
    EXPECT_EQ(book.InsertLane(std::move(fresh)), 2);
    EXPECT_EQ(RightIndices(book), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(book.GetRlane(1), added);
    EXPECT_EQ(book.GetRlane(2), old2) << "the former lane 2 is now 3";
    EXPECT_EQ(book.GetLaneIndex(old2), 3);
    // The flag 1 closes the gap, so the former lane 2 gets its index back. With 0 below the
    // outermost lane goes, where no lane lies behind the gap.
    book.RemoveLane(added, 1);
    EXPECT_EQ(RightIndices(book), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(book.GetRlane(1), old2);
    book.RemoveLane(book.GetRlane(2), 0);
    EXPECT_EQ(RightIndices(book), (std::vector<int>{1, 2}));

    book.InsertLane(std::make_unique<KxLane>(-1));
    book.InsertLane(std::make_unique<KxLane>(-1));
    ASSERT_EQ(book.GetLlaneCount(), 2);
    EXPECT_EQ(book.GetLlane(1)->GetIndex(), -2) << "the left lanes move outward too";
    EXPECT_EQ(book.GetLaneIndex(book.GetLlane(1)), -2);
    KxLane stranger(1);
    // 0 can stand for "not in this book" because no lane has that index; a stranger with the index
    // 1 is not mistaken for the book's own lane 1.
    EXPECT_EQ(book.GetLaneIndex(&stranger), 0);
    EXPECT_EQ(book.GetLane(0, 1), nullptr) << "lane 0 is never created";
}

TEST(KxSurfaceModel, LaneAtAnOffsetAndTheWidestSide)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    // At station 60 the right edges lie at 3.5 and 4.0, and the left lane is 3.0 + 0.6 = 3.6 m
    // wide.
    for (const double station : {0.0, 100.0}) {
        book.AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
        book.AddPoint(2, 0.5, station, 4.0, 7, 0.0, 0.0);
    }
    book.AddPoint(-1, 3.0, 0.0, -2.0, 7, 0.0, 0.0);
    book.AddPoint(-1, 4.0, 100.0, -2.0, 7, 0.0, 0.0);
    // An offset on a common edge belongs to the inner lane, and 0 to the first right lane. The
    // outer edge has a tolerance: 4.0009 is still lane 2, 4.01 is outside.
    const struct
    {
        double offset;
        int lane; // 0: none
    } cases[] = {{0.0, 1}, {1.0, 1}, {3.5, 1}, {3.8, 2}, {4.0009, 2}, {4.01, 0}, {-2.0, -1}, {-3.6, -1}, {-3.7, 0}};
    for (const auto& c : cases) {
        const KxLane* lane = book.GetLane(60.0, c.offset);
        EXPECT_EQ(lane ? lane->GetIndex() : 0, c.lane) << c.offset;
    }
    EXPECT_NEAR(book.GetMaxRwidth(), 4.0, 1e-12);
    EXPECT_NEAR(book.GetMaxLwidth(), 4.0, 1e-12) << "the left lane widens to 4 m at the last station";

    // The range has no length here, and the step at 10 m gives the width behind it.
    KxSurface oneStation(nullptr, QStringLiteral("A1"));
    oneStation.AddPoint(1, 3.0, 10.0, -2.5, 7, 0.0, 0.0);
    oneStation.AddPoint(1, 3.5, 10.0, -2.5, 7, 0.0, 0.0);
    EXPECT_NEAR(oneStation.GetMaxRwidth(), 3.5, 1e-12) << "first = last: the width at that station";
    EXPECT_EQ(KxSurface(nullptr, QStringLiteral("A1")).GetMaxRwidth(), 0.0);
}

TEST(KxSurfaceModel, StationRangeEmptyTrimAndReadiness)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    double first = 0.0, last = 0.0;
    EXPECT_EQ(book.GetMinMaxStation(first, last), 0) << "no lane at all";
    // The second argument 1 makes the lane when it is missing, so the book now has lanes but no
    // points.
    book.GetLane(1, 1);
    book.GetLane(-1, 1);
    // The return says merely that there are lanes. Without points the range stays turned around,
    // from 1e20 to -1e20, so a caller must ask IsEmpty before using it.
    EXPECT_EQ(book.GetMinMaxStation(first, last), 1);
    EXPECT_EQ(first, 1e20);
    EXPECT_EQ(last, -1e20);
    EXPECT_EQ(book.IsEmpty(), 1);
    // AddPoint makes lanes 2 and -2. The range covers both sides: 5 comes from the left lane, 80
    // from the right one.
    book.AddPoint(2, 0.5, 10.0, 4.0, 7, 0.0, 0.0);
    book.AddPoint(2, 0.5, 80.0, 4.0, 7, 0.0, 0.0);
    book.AddPoint(-2, 3.0, 5.0, 4.0, 7, 0.0, 0.0);
    EXPECT_EQ(book.IsEmpty(), 0);
    EXPECT_EQ(book.GetMinMaxStation(first, last), 1);
    EXPECT_EQ(first, 5.0);
    EXPECT_EQ(last, 80.0);
    EXPECT_EQ(book.GetStations(1, 0, 0, 0), (std::vector<double>{5.0, 10.0, 80.0}));

    // Trim drops the empty lanes 1 and -1, and the lanes 2 and -2 take their indices.
    book.Trim();
    ASSERT_EQ(book.GetRlaneCount(), 1);
    EXPECT_EQ(book.GetRlane(0)->GetIndex(), 1) << "the lane with points moves inward";
    EXPECT_EQ(book.GetLlane(0)->GetIndex(), -1);
    book.GetLane(2, 1);
    // Empty removes the lanes with points on both sides; the lane 2 just made has none and stays
    // until Trim.
    book.Empty();
    EXPECT_EQ(book.GetRlaneCount(), 1) << "Empty keeps the lane without points";
    EXPECT_EQ(book.GetLlaneCount(), 0);
    book.Trim();
    EXPECT_EQ(book.GetRlaneCount(), 0);
    book.GetLane(3, 1);
    book.DeleteLanes();
    EXPECT_EQ(book.GetRlaneCount(), 0);

    // The facade is declared before the book that gets its address, so it is destroyed after it.
    KxAxesFacade axes(nullptr);
    KxSurface onAxis(&axes, QStringLiteral("A1"));
    EXPECT_EQ(onAxis.Init(), 0) << "no alignment yet";
    EXPECT_EQ(onAxis.GetAxisDesc(), QString());
    auto axis =
        std::make_unique<KxAxis>(QStringLiteral("A1"), std::vector<KxPoint>{KxPoint(0, 0), KxPoint(100, 0)}, 0.0);
    axis->SetDescription(QStringLiteral("Hauptachse"));
    // The alignment is added after a failed Init, and the book must still find it by its name.
    axes.AddAxis(std::move(axis), 0);
    EXPECT_EQ(onAxis.CanDraw(), 1);
    EXPECT_EQ(onAxis.GetAxisDesc(), QStringLiteral("Hauptachse"));
    // Changing the name must also drop the alignment found for A1; otherwise Init would go on with
    // the old one.
    onAxis.Invalidate(QStringLiteral("A2"));
    EXPECT_EQ(onAxis.GetAxisName(), QStringLiteral("A2"));
    EXPECT_EQ(onAxis.Init(), 0) << "the new name has no alignment";
    onAxis.Invalidate(QString());
    EXPECT_EQ(onAxis.GetAxisName(), QStringLiteral("A2")) << "an empty name keeps the old one";
}
} // namespace
