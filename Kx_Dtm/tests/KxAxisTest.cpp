// KxAxis: the element table, its lookup by station, the checks after loading, the stationing corrections, the name
// fields and the calls of the terrain model's sections. Expected values by hand: an arc from (0, 0) to (100, 100)
// of radius 100 is a quarter circle starting north (length 50π), the long one three quarters starting west.

#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxRect.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxInvalidArgument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Builds alignments from points, polylines and single elements and checks what comes back:
// positions, bearings, stations, elevations and messages. Bearings are in gon clockwise from north
// (0 is +y, 100 is +x), positive offsets lie to the right of the direction of travel, and positive
// curvature bends right. Horizontal elements carry position and stationing, vertical ones
// elevations; both are reached through KxAxis. AxisTestNorth and AxisTestBend supply simple
// alignments with stations that can be worked out by hand. Where a call asks the user, recording
// feedback answers, so a particular answer is queued before the call.
constexpr double kAxisTestGon = 63.66197723;

TEST(KxAxis, LineOrArcFromTwoPoints)
{
    struct Case
    {
        double radius;
        int longArc, count;
        double phi1, length;
    };
    const double pi = 3.14159265358979;
    // A positive radius bends right, a negative one left: -100 starts east, at 100 gon, about (0,
    // 100). Radius 0 gives the straight. The chord is 100 · √2 = 141.42, so a radius of 50 can't
    // span it and becomes 70.71; that half circle starts 100 gon to the left of the chord's 50
    // gon, at 350.
    const Case cases[] = {
        {100.0, 0, 1, 0.0, 50.0 * pi},
        {100.0, 1, 1, 300.0, 150.0 * pi},
        {0.0, 0, 1, 50.0, 100.0 * std::sqrt(2.0)},
        {50.0, 0, 1, 350.0, 50.0 * std::sqrt(2.0) * pi}, // too small: the half circle over the chord
        {-100.0, 0, 1, 100.0, 50.0 * pi},
    };
    for (const Case& c : cases) {
        // The blanks around the name show that the constructor trims it.
        const KxAxis axis(QStringLiteral(" A1 "), 0.0, 0.0, 100.0, 100.0, 10.0, c.radius, c.longArc);
        EXPECT_EQ(axis.GetName(), QStringLiteral("A1"));
        ASSERT_EQ(axis.GetHzElementCount(), c.count) << c.radius;
        KxPoint end;
        EXPECT_NEAR(axis.GetElementStart(0, nullptr, nullptr, nullptr), c.phi1, 1e-6) << c.radius;
        axis.GetElementEnd(0, &end, nullptr, nullptr);
        EXPECT_NEAR(end.x, 100.0, 1e-5) << c.radius << " " << c.longArc;
        EXPECT_NEAR(end.y, 100.0, 1e-5) << c.radius << " " << c.longArc;
        double s1 = 0.0, s2 = 0.0;
        axis.GetElementMinMaxStation(0, &s1, &s2);
        // The start station is taken over as given and can be compared exactly; the end comes from
        // a computed length and needs a tolerance.
        EXPECT_EQ(s1, 10.0);
        EXPECT_NEAR(s2 - s1, c.length, 1e-6) << c.radius;
    }
    // Coinciding points give no element; the alignment keeps what it has.
    KxAxis axis(QStringLiteral("A2"), 5.0, 5.0, 5.0, 5.0, 0.0, 0.0, 0);
    EXPECT_EQ(axis.GetHzElementCount(), 0);
    EXPECT_EQ(axis.AddLineOrArc(0, 0, 0, 10, 0, 0, 0), 1);
    EXPECT_EQ(axis.AddLineOrArc(3, 3, 3, 3, 10, 50, 0), 0);
    EXPECT_EQ(axis.GetHzElementCount(), 1);
}

TEST(KxAxis, AlongADrawnPolylineWithItsElevations)
{
    // North 100 m, a quarter circle of radius 100 to the right (bulge -tan 22.5°), east 100 m; the vertex at the
    // end of the arc has elevation 0 and counts as without one.
    std::vector<tagPOLYVERTEX> vertices(4);
    const double xs[] = {0, 0, 100, 200}, ys[] = {0, 100, 200, 200}, zs[] = {100, 101, 0, 104};
    for (int i = 0; i < 4; ++i) {
        vertices[i].x = xs[i];
        vertices[i].y = ys[i];
        vertices[i].z = zs[i];
    }
    // A bulge is the tangent of a quarter of the arc's angle, 90° / 4 here, and negative for a
    // clockwise arc. It belongs to the segment beginning at its vertex, so the arc from vertex 1
    // to vertex 2 is set on vertex 1.
    vertices[1].bulge = -std::tan(3.14159265358979 / 8.0);
    tagDRAWDESC* polyline = KxDrawBase::CreateItemFromVertices(vertices, kDrawPolyline, 0);
    ASSERT_NE(polyline, nullptr);
    const KxAxis axis(polyline, QStringLiteral("P"), 1, 1000.0);
    // The drawing element is freed before anything is read, so the alignment must have taken over
    // the coordinates and may not point into it.
    KxDrawBase::FreeElement(polyline);
    ASSERT_EQ(axis.GetHzElementCount(), 3);
    const double arc = 50.0 * 3.14159265358979;
    struct Case
    {
        std::int64_t index;
        double phi1, s2, k;
    };
    // Stations count from 0 and add up the lengths: 100, then 100 + 50π = 257.08, then 357.08. The
    // curvature of the arc is 1 / 100.
    const Case cases[] = {{0, 0.0, 100.0, 0.0}, {1, 0.0, 100.0 + arc, 0.01}, {2, 100.0, 200.0 + arc, 0.0}};
    for (const Case& c : cases) {
        KxPoint start;
        double k = -1.0;
        const double phi1 = axis.GetElementStart(c.index, &start, nullptr, &k);
        // The remainder folds the difference into -200 to 200 gon, so a computed bearing just
        // below 400 still matches 0.
        EXPECT_NEAR(std::remainder(phi1 - c.phi1, 400.0), 0.0, 1e-6) << c.index;
        EXPECT_NEAR(axis.GetHzElement(c.index)->GetEndStation(), c.s2, 1e-6) << c.index;
        EXPECT_NEAR(k, c.k, 1e-12) << c.index;
    }
    KxPoint end;
    axis.GetElementEnd(1, &end, nullptr, nullptr);
    EXPECT_NEAR(end.x, 100.0, 1e-5);
    EXPECT_NEAR(end.y, 200.0, 1e-5);
    // Two grades: 100 -> 101 over 0..100 and 101 -> 104 over 100..(200 + arc).
    ASSERT_EQ(axis.GetVtElementCount(), 2);
    double elevation = 0.0;
    ASSERT_EQ(axis.GetElevation(50.0, &elevation), 1);
    EXPECT_NEAR(elevation, 100.5, 1e-9);
    ASSERT_EQ(axis.GetElevation(300.0, &elevation), 1);
    // The vertex without elevation is bridged: station 300 lies 200 m into a grade 257.08 m long
    // that rises 3 m, which gives 103.33.
    EXPECT_NEAR(elevation, 101.0 + 3.0 * 200.0 / (100.0 + arc), 1e-9);
    // The same vertices with 0 as third argument: the elevations are left aside, while the three
    // horizontal elements stay. The pointer is assigned inside the call so that it can be freed on
    // the next line.
    const KxAxis flat(polyline = KxDrawBase::CreateItemFromVertices(vertices, kDrawPolyline, 0), QStringLiteral("Q"), 0,
                      0.0);
    KxDrawBase::FreeElement(polyline);
    EXPECT_EQ(flat.GetVtElementCount(), 0);
    EXPECT_EQ(flat.GetHzElementCount(), 3);
}

TEST(KxAxis, RefusedElementsAreNotAppended)
{
    KxAxis axis(QStringLiteral("A"));
    // The order of the values is start x, start y, bearing, start station, end station, curvature
    // at the start, curvature at the end and type. SetHzParams appends an element here, as the
    // count below shows.
    EXPECT_EQ(axis.SetHzParams(0, 0, 0, 0, 10, 0, 0, 1), 1);
    EXPECT_EQ(axis.SetHzParams(0, 10, 0, 10, 10, 0, 0, 1), 0);  // s1 = s2
    EXPECT_EQ(axis.AddHzElement(0, 10, 0, 20, 15, 0, 0, 1), 0); // s2 before s1
    EXPECT_EQ(axis.GetHzElementCount(), 1);
    // An empty pointer is refused with 0, like an element without length, and doesn't throw.
    EXPECT_EQ(axis.AddHzElement(std::unique_ptr<KxHzElement>()), 0);
    // Access by index throws outside 0 to count - 1, whereas GetElementInfo below answers such an
    // index with 0. Callers that can't be sure of the index need the latter.
    EXPECT_THROW(axis.GetHzElement(std::int64_t{1}), kx::InvalidArgument);
    EXPECT_THROW(axis.RemoveHzElement(-1), kx::InvalidArgument);
    EXPECT_EQ(axis.GetElementInfo(5, nullptr), 0);
    EXPECT_EQ(axis.GetElementInfo(0, nullptr), 1);
}

/// Straights along north from (0, 0) with the start stations and lengths given (positions continuous).
std::unique_ptr<KxAxis> AxisTestNorth(const std::vector<double>& starts, const std::vector<double>& lengths)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("N"));
    double y = 0.0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // The position advances by the length alone. A gap or overlap in the start stations
        // therefore makes a jump in the stationing but none in the position. The second list needs
        // at least as many entries as the first.
        axis->AddHzElement(0.0, y, 0.0, starts[i], starts[i] + lengths[i], 0.0, 0.0, 1);
        y += lengths[i];
    }
    return axis;
}

TEST(KxAxis, TheElementAtAStation)
{
    const auto axisTable = AxisTestNorth({0, 10, 20.5, 30}, {10, 10, 9.5, 10});
    const KxAxis& axis = *axisTable;
    struct Case
    {
        double station;
        int clamp;
        std::int64_t index;
    };
    // The elements cover 0 to 10, 10 to 20, 20.5 to 30 and 30 to 40, each widened by 0.0001. At a
    // joint the earlier element wins, so 10.0001 still gives 0 and 10.0002 gives 1. Clamping helps
    // beyond the two ends, where 41 gives 3, but not in a gap: 20.2 stays -1.
    const Case cases[] = {
        {5, 0, 0},     {10, 0, 0},      {10.0001, 0, 0}, {10.0002, 0, 1}, {20.2, 0, -1},
        {20.2, 1, -1}, {20.4999, 0, 2}, {-0.0001, 0, 0}, {-0.01, 0, -1},  {-0.01, 1, 0},
        {40.0, 0, 3},  {41.0, 0, -1},   {41.0, 1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(axis.GetHzElement(c.station, c.clamp), c.index) << c.station;
    // With no element there is nothing to clamp to, so the answer is -1 even when clamping is
    // asked for.
    EXPECT_EQ(KxAxis(QStringLiteral("leer")).GetHzElement(0.0, 1), -1);
}

TEST(KxAxis, TheSearchFindsWhatAScanFromTheFirstElementFinds)
{
    // Irregular sorted tables: overlapping elements, gaps and long elements hiding shorter ones.
    std::mt19937 random(25);
    std::uniform_real_distribution<double> step(0.0, 3.0), length(0.01, 8.0);
    for (int table = 0; table < 20; ++table) {
        KxAxis axis(QStringLiteral("T"));
        double start = 0.0;
        for (int i = 0; i < 40; ++i) {
            // Starts move on by 0 to 3 m and lengths reach 8 m, so an element can cover several
            // later ones. A step longer than the element leaves a gap. Starts don't decrease,
            // which keeps the table sorted.
            axis.AddHzElement(0, 0, 0, start, start + length(random), 0, 0, 1);
            start += step(random);
        }
        // The last element ends less than 8 m after the final value of start, so the stations run
        // past both ends of the table.
        for (double station = -1.0; station < start + 10.0; station += 0.01) {
            std::int64_t expected = -1;
            // The scan stops at the first hit, which defines the right answer where elements
            // overlap: the lowest index.
            for (std::int64_t i = 0; i < axis.GetHzElementCount() && expected < 0; ++i) {
                double s1 = 0.0, s2 = 0.0;
                axis.GetElementMinMaxStation(i, &s1, &s2);
                // The tolerance must equal that of the lookup, or stations near the joints would
                // give different elements.
                if (s1 - 1e-4 <= station && station <= s2 + 1e-4) expected = i;
            }
            ASSERT_EQ(axis.GetHzElement(station, 0), expected) << table << " " << station;
        }
    }
}

TEST(KxAxis, ReorderKeepsEqualStartsInOrderAndRenumbers)
{
    KxAxis axis(QStringLiteral("R"));
    // The start x serves as a label: 0 to 3 in the order of adding, so it still identifies an
    // element after its index has changed.
    axis.AddHzElement(0, 0, 0, 20, 30, 0, 0, 1);
    axis.AddHzElement(1, 0, 0, 0, 10, 0, 0, 1);
    axis.AddHzElement(2, 0, 0, 20, 25, 0, 0, 1);
    axis.AddHzElement(3, 0, 0, 10, 20, 0, 0, 1);
    // Unsorted, the lookup still finds the first element holding the station.
    EXPECT_EQ(axis.GetHzElement(22.0, 0), 0);
    EXPECT_EQ(axis.GetHzElement(5.0, 0), 1);
    axis.ReorderHz();
    // Sorted by start station 0, 10, 20, 20. The labels 0 and 2 share station 20 and keep their
    // order of adding, so the sort has to be stable.
    const double xs[] = {1, 3, 0, 2};
    for (std::int64_t i = 0; i < 4; ++i) {
        const KxHzElement* element = axis.GetHzElement(i);
        KxPoint start;
        element->GetStart(&start);
        EXPECT_EQ(start.x, xs[i]) << i;
        EXPECT_EQ(element->GetIndex(), i);
        EXPECT_EQ(element->GetOwner(), &axis);
    }
    // Station 22 lies in both elements starting at 20; the first of them, label 0, is now at index
    // 2.
    EXPECT_EQ(axis.GetHzElement(22.0, 0), 2);
    // Removing hands the element to the caller and cuts its ties, index and owner. The later ones
    // move up and are renumbered, so what was index 2 now answers 1. The removed element held 10
    // to 20, hence nothing is found at 15.
    std::unique_ptr<KxHzElement> removed = axis.RemoveHzElement(1);
    EXPECT_EQ(removed->GetIndex(), -1);
    EXPECT_EQ(removed->GetOwner(), nullptr);
    EXPECT_EQ(axis.GetHzElement(std::int64_t{1})->GetIndex(), 1);
    EXPECT_EQ(axis.GetHzElement(15.0, 0), -1);
    axis.DeleteHzElement(0);
    EXPECT_EQ(axis.GetHzElementCount(), 2);
    std::unique_ptr<KxHzElement> copy = axis.CopyHzElement(0);
    // With all tolerances at 0 the copy has to match exactly.
    EXPECT_EQ(copy->IsEqual(*axis.GetHzElement(std::int64_t{0}), 0, 0, 0), 1);
}

TEST(KxAxis, ChecksAfterLoadingWriteJumpsAndKinksWithTheLaterMinusTheEarlier)
{
    struct Case
    {
        double secondStart, secondX, secondBearing;
        QStringList log;
        std::int64_t questions;
    };
    // The limit for a station jump lies between 0.002 m, which passes silently, and 0.004 m, which
    // is logged and raises one question. Jumps are logged as error 2, a kink as error 1.
    const Case cases[] = {
        {100.002, 0.0, 0.0, {}, 0},
        {100.004,
         0.0,
         0.0,
         {QStringLiteral("Error 2 Axis: Achse K, Lageelement 2: Sprung in der Anfangsstation (Abweichung 0.004 m)")},
         1},
        {99.996,
         0.0,
         0.0,
         {QStringLiteral("Error 2 Axis: Achse K, Lageelement 2: Sprung in der Anfangsstation (Abweichung -0.004 m)")},
         1},
        {100.0,
         0.003,
         0.0,
         {QStringLiteral("Error 2 Axis: Achse K, Lageelement 2: Sprung in der Anfangsposition (Abweichung 0.003 m)")},
         1},
        {100.0,
         0.0,
         0.002,
         {QStringLiteral(
             "Error 1 Axis: Achse K, Lageelement 2: Knick in der Anfangstangente (Abweichung -0.0020 gon)")},
         1},
    };
    for (const Case& c : cases) {
        KxAxis axis(QStringLiteral("K"));
        KxRecordingReports reports;
        KxRecordingFeedback feedback;
        axis.SetReports(&reports);
        axis.SetFeedback(&feedback);
        // Appended out of order: the check sorts first.
        axis.AddHzElement(c.secondX, 100.0, c.secondBearing, c.secondStart, c.secondStart + 50.0, 0, 0, 1);
        // This element ends at (0, 100) with bearing 0 and station 100. A case departs from that
        // end in one value at most, so one finding at most can appear.
        axis.AddHzElement(0.0, 0.0, 0.0, 0.0, 100.0, 0, 0, 1);
        // Findings alone don't fail the check: it returns 1 for each case, with or without a
        // question.
        EXPECT_EQ(axis.CheckLoaded(1), 1);
        EXPECT_EQ(reports.log, c.log) << c.secondStart;
        EXPECT_EQ(feedback.Questions().size(), c.questions);
        EXPECT_EQ(axis.GetHzElement(std::int64_t{0})->GetStartStation(), 0.0);
    }
    // The elements cover 0 to 100, 100.5 to 200 and 200 to 210 without a break in position. That
    // makes one station jump and leaves the other two counts of the message at 0.
    const auto jumpsTable = AxisTestNorth({0, 100.5, 200}, {100, 99.5, 10});
    KxAxis& jumps = *jumpsTable;
    KxRecordingFeedback feedback;
    jumps.SetFeedback(&feedback);
    EXPECT_EQ(jumps.CheckLoaded(1), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Die gelesene Achse N zeigt folgende Besonderheiten (nähere "
                                                     "Hinweise in der ERR-Datei):\n\n0 Sprünge in der Lage\n0 "
                                                     "Tangentenknicke\n1 Stationsspünge"));
    KxAxis empty(QStringLiteral("Leer"));
    empty.SetFeedback(&feedback);
    // An alignment without elements fails, and the argument decides whether the user hears of it:
    // 1 shows the message, 0 below returns the same result silently.
    EXPECT_EQ(empty.CheckLoaded(1), 0);
    EXPECT_EQ(feedback.Messages()[1], QStringLiteral("Die Achse Leer konnte nicht geladen werden.\n\nWahrscheinlich "
                                                     "hat die Datei ein anderes Format."));
    EXPECT_EQ(empty.CheckLoaded(0), 0);
    // The feedback object is shared with the alignment before: one question from there and one
    // from the first check of the empty one.
    EXPECT_EQ(feedback.Questions().size(), 2);
}

TEST(KxAxis, StartStationAsksWhetherTheGradientMovesToo)
{
    struct Case
    {
        std::int64_t answer;
        int result;
        double hzStart, vtStart;
    };
    // Answer 1 moves both kinds of elements, -2 the horizontal ones alone, and both return 1.
    // Answer 2 cancels: the result is 0 and no station changes, so the cancel has to take effect
    // before anything is moved.
    const Case cases[] = {{1, 1, 1000.0, 1000.0}, {-2, 1, 1000.0, 0.0}, {2, 0, 0.0, 0.0}};
    for (const Case& c : cases) {
        const auto axisTable = AxisTestNorth({0, 50}, {50, 50});
        KxAxis& axis = *axisTable;
        // The gradient covers the same 0 to 100 as the two straights, so its first station alone
        // shows whether it was moved along.
        axis.AddVtElement(10.0, 11.0, 0.0, 100.0, 0.0, 0.0);
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        axis.SetFeedback(&feedback);
        EXPECT_EQ(axis.SetStartStation(1000.0), c.result);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_TRUE(feedback.Messages()[0].startsWith(
            QStringLiteral("Die Stationen der horizontalen Achselemente werden um 1000.000 m verschoben.")));
        double first = 0.0, last = 0.0;
        axis.GetMinMaxStation(&first, &last, 1);
        EXPECT_EQ(first, c.hzStart);
        EXPECT_EQ(last, c.hzStart + 100.0);
        // Station 50 after the start is the joint of both elements and goes to the earlier one, so
        // the lookup must work on the moved stations.
        EXPECT_EQ(axis.GetHzElement(50.0 + c.hzStart, 0), 0);
        axis.GetMinMaxStation(&first, &last, 0);
        EXPECT_EQ(first, c.vtStart);
    }
    // A shift of at most 1 mm moves both without a question.
    const auto axisTable = AxisTestNorth({0}, {50});
    KxAxis& axis = *axisTable;
    axis.AddVtElement(10.0, 11.0, 0.0, 50.0, 0.0, 0.0);
    KxRecordingFeedback feedback;
    axis.SetFeedback(&feedback);
    // The shift is 0.8 mm, just under the limit; the gradient's first station below shows that it
    // moved as well.
    EXPECT_EQ(axis.SetStartStation(0.0008), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    double first = 0.0, last = 0.0;
    axis.GetMinMaxStation(&first, &last, 0);
    EXPECT_DOUBLE_EQ(first, 0.0008);
}

TEST(KxAxis, AdjustStationsAsksOnlyAboveAMillimetre)
{
    // The stationing is off by 0.5 mm, below the limit, and is handled without a question.
    const auto smallTable = AxisTestNorth({0, 100.0005}, {100, 50});
    KxAxis& small = *smallTable;
    KxRecordingFeedback feedback;
    small.SetFeedback(&feedback);
    EXPECT_EQ(small.AdjustStations(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());

    struct Case
    {
        std::int64_t answer;
        int result;
        double secondStart;
    };
    // Answer 1 closes the gap, so the second element starts at 100. Answer -2 leaves the stations
    // but still returns 1, while 2 leaves them and returns 0. A caller can't tell from a 1 that
    // stations were changed.
    const Case cases[] = {{1, 1, 100.0}, {-2, 1, 100.5}, {2, 0, 100.5}};
    for (const Case& c : cases) {
        const auto axisTable = AxisTestNorth({0, 100.5, 150.5}, {100, 50, 10});
        KxAxis& axis = *axisTable;
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        axis.SetFeedback(&asked);
        EXPECT_EQ(axis.AdjustStations(), c.result);
        ASSERT_EQ(asked.Questions().size(), 1);
        EXPECT_TRUE(asked.Messages()[0].startsWith(
            QStringLiteral("Bei der Achse N weichen die aufaddierten Elementlängen bis zu 0.500 m")));
        EXPECT_EQ(axis.GetHzElement(std::int64_t{1})->GetStartStation(), c.secondStart);
        // After answer 1 no gap may be left anywhere, so the third element has to move along with
        // the second, from 150.5 to 150.
        EXPECT_EQ(axis.HasStationGap(), c.secondStart == 100.0 ? 0 : 1);
    }
}

TEST(KxAxis, SmoothCurveClosesMillimetreGapsOnly)
{
    struct Case
    {
        double gap, remaining;
    };
    // A gap of 2 mm is closed. One of 20 mm is too large to be taken for rounding and stays, and
    // one of 0.05 mm is left as it is.
    const Case cases[] = {{0.002, 0.0}, {0.02, 0.02}, {0.00005, 0.00005}};
    for (const Case& c : cases) {
        KxAxis axis(QStringLiteral("S"));
        axis.AddHzElement(0, 0, 0, 0, 100, 0, 0, 1);
        // The gap is sideways, in x, while the stations join at 100. Closing it must not open a
        // gap in the stationing, which the last check of the loop looks for.
        axis.AddHzElement(c.gap, 100, 0, 100, 200, 0, 0, 1);
        axis.SmoothCurve();
        KxPoint end, start;
        axis.GetElementEnd(0, &end, nullptr, nullptr);
        axis.GetElementStart(1, &start, nullptr, nullptr);
        EXPECT_NEAR(end.DistTo(start), c.remaining, 1e-6) << c.gap;
        EXPECT_EQ(axis.HasStationGap(), 0);
    }
}

TEST(KxAxis, TableFlagsClosureAndEquality)
{
    KxAxis axis(QStringLiteral("F"));
    axis.AddHzElement(0, 0, 0, 0, 100, 0, 0, 1);
    // The curvature grows from 0 to 0.01, so this transition joins the straight without a step and
    // no discontinuity is found yet.
    axis.AddHzElement(0, 100, 0, 100, 150, 0, 0.01, 1);
    EXPECT_EQ(axis.HasSpecialHzElements(), 0);
    EXPECT_EQ(axis.HasClothoideDisCont(), 0);
    KxPoint end;
    const double phi2 = axis.GetElementEnd(1, &end, nullptr, nullptr);
    // The element starts at the computed end point and bearing, so the break is in the curvature
    // alone: 0.01 before the joint and 0.005 after it.
    axis.AddHzElement(end.x, end.y, phi2, 150, 200, 0.005, 0.005, 1);
    EXPECT_EQ(axis.HasClothoideDisCont(), 1);
    // Type 5 counts as special, type 1 of the elements before doesn't.
    axis.AddHzElement(end.x, end.y, phi2, 200, 210, 0.005, 0.0, 5);
    EXPECT_EQ(axis.HasSpecialHzElements(), 1);
    // The element starts at station 100. A station 0.000005 beside an end still counts as that
    // end, one 0.0001 beside it no longer does, so this tolerance is finer than the one of the
    // lookup by station.
    EXPECT_EQ(axis.IsHzElementMinMax(1, 100.000005), 1);
    EXPECT_EQ(axis.IsHzElementMinMax(1, 100.0001), 0);
    EXPECT_EQ(axis.IsClosed(0.01), 0);

    // The long arc between two points 5 mm apart is nearly a full circle of radius 10. Its ends
    // are closer than the 0.01 asked for, so it counts as closed.
    const KxAxis circle(QStringLiteral("O"), 0, 0, 0.005, 0, 0, 10, 1);
    EXPECT_EQ(circle.IsClosed(0.01), 1);

    const auto aTable = AxisTestNorth({0, 100}, {100, 50});
    const KxAxis& a = *aTable;
    const auto bTable = AxisTestNorth({0, 100}, {100, 50});
    KxAxis& b = *bTable;
    b.SetName(QStringLiteral("M"));
    // The second argument decides whether names are compared: with 1 the names N and M make the
    // alignments differ, with 0 they are left aside.
    EXPECT_EQ(a.IsEqual(b, 1, 1e-6, 1e-6, 1e-9), 0); // names differ
    EXPECT_EQ(a.IsEqual(b, 0, 1e-6, 1e-6, 1e-9), 1);
    b.AddVtElement(1, 2, 0, 150, 0, 0);
    // The horizontal elements still agree; the gradient added to one side is enough to make them
    // unequal.
    EXPECT_EQ(a.IsEqual(b, 0, 1e-6, 1e-6, 1e-9), 0);
    EXPECT_EQ(a.IsEqual(a, 1, 0, 0, 0), 1);
}

TEST(KxAxis, TheGradientIsReachedThroughTheAlignment)
{
    const auto axisTable = AxisTestNorth({0}, {100});
    KxAxis& axis = *axisTable;
    double elevation = 0.0, grade = 0.0;
    // Without a vertical element the elevation call returns 0 and the mean is the marker
    // kNoElevation, so a caller must test for these before calculating.
    EXPECT_EQ(axis.GetElevation(50.0, &elevation), 0);
    EXPECT_EQ(axis.GetMeanElevation(), KxAxisGradient::kNoElevation);
    EXPECT_EQ(axis.AddVtElement(100.0, 102.0, 0.0, 100.0, 0.0, 0.0), 1);
    EXPECT_EQ(axis.GetElevation(50.0, &elevation), 1);
    EXPECT_NEAR(elevation, 101.0, 1e-9);
    EXPECT_EQ(axis.GetGradient(50.0, &grade), 1);
    // The grade is in percent: 2 m over 100 m gives 2.0, not 0.02.
    EXPECT_NEAR(grade, 2.0, 1e-9);
    double first = 0.0, last = 0.0;
    // The last argument chooses the elements whose range is read: 0 for the gradient, 1 for the
    // horizontal ones.
    EXPECT_EQ(axis.GetMinMaxStation(&first, &last, 0), 1);
    EXPECT_EQ(last, 100.0);
    EXPECT_EQ(axis.CheckGradient(0, 0), 1);
}

TEST(KxAxis, NameFieldsAndNameChecks)
{
    // The name field has 16 characters: leading blanks go and the end is filled up, here 7
    // characters and 9 blanks.
    EXPECT_EQ(KxAxis::GetName(QStringLiteral("  Achse 1"), 0), QStringLiteral("Achse 1         "));
    EXPECT_EQ(KxAxis::GetName(QStringLiteral("12345678901234567890"), 1), QStringLiteral("1234567890123456"));
    // The text is cut to 16 characters before it is trimmed. Three blanks and 13 digits remain,
    // and the blanks removed in front come back at the end. Trimming first would have kept 16
    // digits.
    EXPECT_EQ(KxAxis::GetName(QStringLiteral("   12345678901234567"), 1), QStringLiteral("1234567890123   "));

    KxAxis axis(QStringLiteral("A"));
    KxRecordingFeedback feedback;
    axis.SetFeedback(&feedback);
    // These are 17 characters, one more than the name field holds, and the name still passes.
    EXPECT_EQ(axis.CheckName(QStringLiteral("Achse 12345678901"), 1), 1);
    // A blank name is refused, and with 0 as second argument without a question.
    EXPECT_EQ(axis.CheckName(QStringLiteral("   "), 0), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(axis.CheckName(QStringLiteral("A;B"), 1), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Der Achsname 'A;B' ist ungültig.")));
    KxRecordingReports reports;
    // While a sum report is running, the refusal goes to the log instead of the user, so the
    // number of questions stays at 1 below. The error is the second entry of the log.
    reports.StartSumReport();
    axis.SetReports(&reports);
    EXPECT_EQ(axis.CheckName(QStringLiteral("B*"), 1), 0);
    EXPECT_EQ(feedback.Questions().size(), 1);
    ASSERT_EQ(reports.log.size(), 2);
    EXPECT_TRUE(reports.log[1].startsWith(QStringLiteral("Error 2 Axis: Der Achsname 'B*' ist ungültig.")));
}

TEST(KxAxis, NamesFromTheLinesOfAlignmentFiles)
{
    struct Case
    {
        const char* line;
        int format, nameRecord, result;
        const char* field;
    };
    // Names are cut from fixed columns. In format 2002 the two characters after the first three
    // give the number: 02112 becomes ANr 12. Format 2017 takes five there and wants 14 in front,
    // so 13012345 is refused. Format 2003 takes 16 characters from the 23rd on and drops the blank
    // at the end. The format 9999 reads no name but returns 1 and strips the field it was given.
    const Case cases[] = {
        {"Hauptachse 16    00 0.000", 2000, 0, 1, "Hauptachse 16"},
        {"ACHSE1  31 123.45", 2000, 0, 1, "ACHSE1"},
        {"! Kommentar", 2000, 0, 0, "vorher  "},
        {"040 7 irgendwas", 2002, 0, 1, "ANr  7"},
        {"02112 irgendwas", 2002, 0, 1, "ANr 12"},
        {"04012", 2101, 0, 0, "vorher  "},
        {"00                    Bundesstrasse B 27 neu", 2003, 0, 1, "Bundesstrasse B"},
        {"00", 2002, 1, 1, ""},
        {"01                  x", 2002, 1, 0, "vorher  "},
        {"14012345 rest", 2017, 0, 1, "ANr 12345"},
        {"13012345", 2017, 0, 0, "vorher  "},
        {"", 9999, 0, 1, "vorher"},
    };
    for (const Case& c : cases) {
        // The two blanks at the end show whether the field was touched: a refused line has to
        // leave it exactly as it was.
        QString field = QStringLiteral("vorher  ");
        EXPECT_EQ(KxAxis::ReadName(QString::fromUtf8(c.line), field, c.format, c.nameRecord), c.result) << c.line;
        EXPECT_EQ(field, QString::fromUtf8(c.field)) << c.line;
    }
    // The new format is recognised by a record code after the 16-character field and one more
    // character. A minus sign may stand directly behind the code. ACHSE1 below has its code after
    // 8 characters and is therefore not of this format.
    EXPECT_EQ(KxAxis::IsNewFormat16(QStringLiteral("Hauptachse 16    00 0.000")), 1);
    EXPECT_EQ(KxAxis::IsNewFormat16(QStringLiteral("Hauptachse 16    00-0.000")), 1);
    // The writer gives the cubic parabola (type 7) the record code 37: its lines have the 16-character field too.
    EXPECT_EQ(KxAxis::IsNewFormat16(QStringLiteral("Hauptachse 16    37 0.000")), 1);
    EXPECT_EQ(KxAxis::IsNewFormat16(QStringLiteral("Hauptachse 16    38 0.000")), 0);
    EXPECT_EQ(KxAxis::IsNewFormat16(QStringLiteral("ACHSE1  31 123.45")), 0);
}

// ---- The calls of the terrain model's sections -----------------------------------------------------------------

const KxAxis& AxisTestBend()
{
    // Built on the first call and shared by the tests from then on, which is why it is handed out
    // as const. It runs north over the stations 100 to 110 and then east to 120.
    static const KxAxis axis(QStringLiteral("Knick"), {KxPoint(0, 0), KxPoint(0, 10), KxPoint(10, 10)}, 100.0);
    return axis;
}

TEST(KxAxis, PositionsAlongAPolylineAtTheKinkAndBeyondTheEnds)
{
    struct Case
    {
        double station, offset;
        int mode, result;
        double x, y, bearing;
    };
    // At the vertex the two straights meet at 100 gon: the mean tangent (50 gon), the offset along its normal.
    const double h = std::sqrt(0.5);
    // Within the line the result is the element's index: station 113 lies 3 m into element 1, and
    // 1.5 to the right of east is y = 8.5. With mode 1 the end tangents are prolonged: 98 is 2 m
    // before the start, at y = -2, and 125 is 5 m past the end, at x = 15.
    const Case cases[] = {
        {104.0, 2.0, 0, 0, 2.0, 4.0, 0.0},
        {110.0, 1.0, 0, KxAxis::kKink, h, 10.0 - h, 50.0},
        {113.0, 1.5, 0, 1, 3.0, 8.5, 100.0},
        {98.0, -1.0, 1, KxAxis::kBeforeStart, -1.0, -2.0, 0.0},
        {125.0, 0.0, 1, KxAxis::kBeyondEnd, 15.0, 10.0, 100.0},
    };
    for (const Case& c : cases) {
        double x = -99.0, y = -99.0, direction[4] = {};
        EXPECT_EQ(AxisTestBend().GetPosition(c.station, c.offset, &x, &y, direction, c.mode), c.result) << c.station;
        EXPECT_NEAR(x, c.x, 1e-9) << c.station;
        EXPECT_NEAR(y, c.y, 1e-9) << c.station;
        EXPECT_NEAR(direction[2], c.bearing, 1e-7) << c.station;
    }
    double x = -99.0, y = -99.0, direction[4] = {};
    // With mode 0 a station before the start has no position, and x keeps the value it had.
    // Callers must look at the result before they use the coordinates.
    EXPECT_EQ(AxisTestBend().GetPosition(98.0, 0.0, &x, &y, direction, 0), KxAxis::kNoElement);
    EXPECT_EQ(x, -99.0);
    double first = 0.0, last = 0.0;
    ASSERT_EQ(AxisTestBend().GetMinMaxStation(&first, &last, 1), 1);
    EXPECT_EQ(first, 100.0);
    EXPECT_NEAR(last, 120.0, 1e-12);
}

TEST(KxAxis, CrossingsOfASegmentWithTheLineAtAnOffset)
{
    // The parallel at offset 1 is x = 1 along the first straight and y = 9 along the second. The segment
    // (2, 0) - (2, 20) runs beside x = 1 and meets y = 9 at (2, 9): station 112, 9 m from its start.
    std::vector<double> stations, distances;
    // The return value is the number of crossings. The stations from -1e100 to 1e100 set no limit
    // in practice.
    EXPECT_EQ(AxisTestBend().IntersectLine(2, 0, 2, 20, stations, distances, 1.0, -1e100, 1e100), 1);
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_NEAR(stations[0], 112.0, 1e-9);
    EXPECT_NEAR(distances[0], 9.0, 1e-9);
    // The segment (-3, 4) - (3, 4) meets the first parallel x = 1 at station 104, 4 m from its start.
    stations.clear();
    distances.clear();
    EXPECT_EQ(AxisTestBend().IntersectLine(-3, 4, 3, 4, stations, distances, 1.0, -1e100, 1e100), 1);
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_NEAR(stations[0], 104.0, 1e-9);
    EXPECT_NEAR(distances[0], 4.0, 1e-9);
    // Limited to stations from 105 on, that crossing is left out; a segment of no length fails.
    EXPECT_EQ(AxisTestBend().IntersectLine(-3, 4, 3, 4, stations, distances, 1.0, 105.0, 1e100), 0);
    EXPECT_EQ(AxisTestBend().IntersectLine(1, 1, 1, 1, stations, distances, 0.0, -1e100, 1e100), -1);
    // On an arc of radius 100 about (100, 0) from (0, 0) north: the segment along y = 50 meets the arc at
    // x = 100 - sqrt(100² - 50²), the station is 100 · asin(0.5).
    const KxAxis arc(QStringLiteral("B"), 0, 0, 100, 100, 0, 100, 0);
    stations.clear();
    distances.clear();
    EXPECT_EQ(arc.IntersectLine(-10, 50, 50, 50, stations, distances, 0.0, -1e100, 1e100), 1);
    ASSERT_EQ(stations.size(), 1u);
    // The station is the arc length, 100 · 0.5236 = 52.36. The crossing lies at x = 100 - 86.60 =
    // 13.40, which is 23.40 from the segment's start at x = -10.
    EXPECT_NEAR(stations[0], 100.0 * std::asin(0.5), 1e-5);
    EXPECT_NEAR(distances[0], 10.0 + 100.0 - std::sqrt(7500.0), 1e-5);
}

TEST(KxAxis, TheBoxHoldsTheElementsMeetingTheStations)
{
    KxRect box;
    // The second argument is a margin added on each side, the third the offset whose line is
    // included, and the last two limit the stations.
    AxisTestBend().GetMinMaxBox(box, 0.001, 1.0, 105.0, 115.0);
    // Both elements meet 105..115: their lines at offset 1 run from (1, 0) to (1, 10) and (0, 9) to (10, 9).
    EXPECT_NEAR(box.left, -0.001, 1e-9);
    EXPECT_NEAR(box.bottom, -0.001, 1e-9);
    EXPECT_NEAR(box.right, 10.001, 1e-9);
    EXPECT_NEAR(box.top, 10.001, 1e-9);
    // The first element alone meets 100 to 105, but it enters whole: the top is at its end, y =
    // 10, and not at 5. The right side shrinks from 10.001 to 0.001, so the call replaces the box
    // it is given and doesn't extend it.
    AxisTestBend().GetMinMaxBox(box, 0.001, 0.0, 100.0, 105.0);
    EXPECT_NEAR(box.right, 0.001, 1e-9);
    EXPECT_NEAR(box.top, 10.001, 1e-9);
}
TEST(KxAxis, PlacesAreThePositionsPointsBitForBit)
{
    // Bends of many angles, one vertex on the line x = 0, stations at the joints, between them and beyond the ends.
    const KxAxis axis(QStringLiteral("Orte"),
                      {KxPoint(-20.5, 3.25), KxPoint(0.0, 14.0), KxPoint(17.75, 15.5), KxPoint(30.0, -2.0),
                       KxPoint(4512.0, 5601.0), KxPoint(4520.5, 5612.25)},
                      1000.0);
    std::mt19937_64 random(5u);
    std::uniform_real_distribution<double> along(990.0, 1000.0 + 7200.0), offsets(-8.0, 8.0);
    std::vector<double> stations;
    for (std::int64_t k = 0; k < axis.GetHzElementCount(); ++k) {
        // An inner joint enters the list twice, as the end of one element and as the start of the
        // next, in case the two computed values differ in their last bits.
        stations.push_back(axis.GetHzElement(k)->GetStartStation());
        stations.push_back(axis.GetHzElement(k)->GetEndStation());
    }
    for (int k = 0; k < 400; ++k)
        stations.push_back(along(random));
    int kinks = 0;
    for (const double station : stations)
        for (const double offset : {0.0, 2.5, offsets(random)})
            for (const int mode : {0, 1}) {
                // Both pairs start from the same value, so they also compare equal when neither
                // call writes a position.
                double x = -1.0, y = -1.0, ownX = -1.0, ownY = -1.0, direction[4] = {};
                const int result = axis.GetPosition(station, offset, &x, &y, direction, mode);
                const int own = axis.GetPlace(station, offset, ownX, ownY, mode);
                // The bytes are compared instead of the values: no tolerance is granted, and even
                // 0.0 and -0.0 would count as different.
                EXPECT_EQ(std::memcmp(&ownX, &x, sizeof x), 0) << station << " " << offset;
                EXPECT_EQ(std::memcmp(&ownY, &y, sizeof y), 0) << station << " " << offset;
                // At a kink with offset 0 both calls give the same point but different results:
                // GetPosition reports the kink, GetPlace the element found there. If a coordinate
                // is exactly 0, as at the vertex on x = 0, both have to report the same, and the
                // other branch checks it.
                if (result == KxAxis::kKink && offset == 0.0 && x != 0.0 && y != 0.0) {
                    EXPECT_EQ(own, axis.GetHzElement(station, mode)) << station;
                    ++kinks;
                } else {
                    EXPECT_EQ(own, result) << station << " " << offset;
                }
            }
    // Guards against the kink branch passing unseen because it is not reached. Four inner
    // vertices, each listed twice and asked in two modes, give 16 chances.
    EXPECT_GE(kinks, 8);
}

TEST(KxAxis, StationsOfPointsInAWindowAreThoseOfTheirOwnRow)
{
    // A serpentine of rows 3 m apart, a vertex every 2 m: a box of ±5 m about a point meets three rows, and the
    // station window alone tells the point's own row from the others.
    std::vector<KxPoint> vertices;
    // Odd rows take their vertices backwards, 39 - k, so the line turns at the row's end and comes
    // back. Even rows run from x = 10 to 88, odd ones from 88 to 10.
    for (int row = 0; row < 9; ++row)
        for (int k = 0; k < 40; ++k)
            vertices.emplace_back(10.0 + 2.0 * (row % 2 ? 39 - k : k), 20.0 + 3.0 * row);
    const KxAxis axis(QStringLiteral("Schlange"), vertices, 500.0);
    // Along the polyline: 78 m per row and 3 m to the next; points stay farther from the rows' ends than from their
    // own row.
    const auto stationOf = [](int row, double along) { return 500.0 + 81.0 * row + along; };
    std::mt19937_64 random(9u);
    // An offset of at most 1.4 is less than half the row spacing, so the point's own row is the
    // nearest. Keeping 2 m from the row's ends puts the same x on a neighbouring row at least 2 +
    // 3 + 2 = 7 m away in station, outside the window of ±4 used below.
    std::uniform_real_distribution<double> along(2.0, 76.0), beside(-1.4, 1.4);
    for (int k = 0; k < 300; ++k) {
        const int row = k % 9;
        const double s = stationOf(row, along(random)), d = beside(random);
        double x = 0.0, y = 0.0, direction[4] = {};
        ASSERT_GE(axis.GetPosition(s, d, &x, &y, direction, 0), 0);
        double result[2] = {0.0, 0.0};
        ASSERT_EQ(axis.GetStation(x, y, s - 4.0, s + 4.0, -5.0, 5.0, result, nullptr), 1) << k;
        // The result holds the offset first and the station second; they must give back the values
        // the point was made from.
        EXPECT_NEAR(result[1], s, 1e-9) << k;
        EXPECT_NEAR(result[0], d, 1e-9) << k;
        // A window on the next row finds the point 3 m beside it there, one on no row nothing.
        if (row + 1 < 9) {
            // The next row runs the other way, so its distance along is mirrored: 30 m into row 0
            // is station 530, and the place beside it is 581 + 48 = 629.
            const double next = stationOf(row + 1, 78.0 - (s - stationOf(row, 0.0)));
            ASSERT_EQ(axis.GetStation(x, y, next - 1.0, next + 1.0, -5.0, 5.0, result, nullptr), 1) << k;
            // The next row lies to the north. An even row runs east with its right side to the
            // south, so a positive offset leads away from the next row and the distance is 3 + d;
            // on an odd row it leads towards it, 3 - d.
            EXPECT_NEAR(std::fabs(result[0]), 3.0 + d * (row % 2 ? -1.0 : 1.0), 1e-6) << k;
        }
        // The window lies far beyond the last station, so the call answers 0 although the point is
        // close to the line.
        EXPECT_EQ(axis.GetStation(x, y, 1e6, 1e6 + 10.0, -5.0, 5.0, result, nullptr), 0) << k;
    }
}

} // namespace
