// Station densification in curves: cutting interval triples, the arc by its sagitta, the step modes, and the vertical
// roundings that are denser than the curves. Expected stations: tests/data/axistasks/stations/densify_oracle.py.

#include "axistasks/KxStationDensify.h"

#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxStationList.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxstationdensifytest
{
using Triples = std::vector<KxStationTriple>;

/// Straight 0..arcStart heading east, a right arc of R 100 m to arcStart + arcLength, straight to 200 m.
std::unique_ptr<KxAxis> ArcAxis(double arcStart, double arcLength)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("A"));
    axis->AddHzElement(0.0, 0.0, 100.0, 0.0, arcStart, 0.0, 0.0, 1);
    axis->AddHzElement(arcStart, 0.0, 100.0, arcStart, arcStart + arcLength, 0.01, 0.01, 1);
    KxPoint end;
    const double direction = axis->GetHzElement(std::int64_t(1))->GetEnd(&end);
    axis->AddHzElement(end.x, end.y, direction, arcStart + arcLength, 200.0, 0.0, 0.0, 1);
    return axis;
}

/// The stations the station list adds for the range 0..200 with step 20, densified with the options.
std::vector<double> Stations(const KxAxis& axis, const KxStationDensifyOptions& options)
{
    KxStationRequest request;
    request.range = request.hasStart = request.hasEnd = true;
    request.start = 0.0;
    request.end = 200.0;
    request.step = 20.0;
    request.densify = true;
    KxDoubleArray list(1);
    for (const double station : KxStationList::Collect(&axis, request, KxStationDensify::Densifier(axis, options)))
        KxStationList::Add(list, station, KxStationList::Tolerance(3));
    return std::vector<double>(list.begin(), list.end());
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << "station " << i;
}

TEST(KxStationDensify, AStretchIsCutOutOfTheGrids)
{
    struct Case
    {
        double from, to;
        Triples before, after;
    };
    const Case cases[] = {
        {50.0, 110.0, {{0, 200, 20}}, {{0, 40, 20}, {120, 200, 20}}}, // inside: split
        {50.0, 250.0, {{0, 200, 20}}, {{0, 40, 20}}},                 // over the end
        {50.0, 200.0, {{0, 200, 20}}, {{0, 40, 20}}},                 // up to the end
        {0.0, 200.0, {{0, 200, 20}}, {}},                             // the whole triple
        {-10.0, 50.0, {{0, 200, 20}}, {{60, 200, 20}}},               // over the start
        {-10.0, 250.0, {{0, 200, 20}}, {}},                           // over all
        {250.0, 300.0, {{0, 200, 20}}, {{0, 200, 20}}},               // beyond
        {30.0, 70.0, {{0, 40, 10}, {60, 100, 10}}, {{0, 30, 10}, {80, 100, 10}}},
    };
    for (const Case& c : cases) {
        Triples triples = c.before;
        KxStationDensify::CutStretch(c.from, c.to, triples);
        EXPECT_EQ(triples, c.after) << c.from << " .. " << c.to;
    }
}

TEST(KxStationDensify, ATripleIsCutAtAStationAndItsRestKept)
{
    struct Case
    {
        double at;
        Triples before, after;
    };
    const Case cases[] = {
        {50.0, {{0, 200, 20}}, {{0, 40, 20}, {60, 200, 20}}},
        {10.0, {{0, 200, 20}}, {{20, 200, 20}}}, // in the first step: the start goes
        {250.0, {{0, 200, 20}}, {{0, 200, 20}}}, // held by none
        // The rest keeps its grid station below the end (the grid resumes behind a curve).
        {66.0, {{60, 100, 20}}, {{80, 100, 20}}},
        {95.0, {{60, 100, 20}}, {{60, 80, 20}}},
    };
    for (const Case& c : cases) {
        Triples triples = c.before;
        KxStationDensify::CutAt(c.at, triples);
        EXPECT_EQ(triples, c.after) << c.at;
    }
    const Triples triples{{0, 10, 2}, {20, 30, 1}};
    EXPECT_EQ(KxStationDensify::StepAt(25.0, triples), 1.0);
    EXPECT_EQ(KxStationDensify::StepAt(10.0, triples), -1.0) << "open intervals";
}

TEST(KxStationDensify, AnArcGetsChordsOfTheSagittaAndTheGridStopsAroundIt)
{
    const auto axis = ArcAxis(50.0, 60.0);
    KxStationDensifyOptions options;
    options.horizontalValue = 0.1;
    const std::vector<double> stations = Stations(*axis, options);
    // densify_oracle.py: step 8.571429, chord sagittas at most 0.091823 m.
    std::vector<double> expected{0, 20, 40};
    for (int k = 0; k <= 7; ++k)
        expected.push_back(50.0 + k * 60.0 / 7.0);
    for (double s = 120; s <= 200; s += 20)
        expected.push_back(s);
    ExpectNear(stations, expected);
    for (std::size_t i = 3; i < 10; ++i) {
        const double chord = 2.0 * 100.0 * std::sin((stations[i + 1] - stations[i]) / 200.0);
        EXPECT_LE(100.0 - std::sqrt(100.0 * 100.0 - chord * chord / 4.0), 0.1);
    }
}

TEST(KxStationDensify, TheStepModesDensifyOnlyBelowTheIntervalStep)
{
    const auto arc = ArcAxis(50.0, 60.0);
    KxStationDensifyOptions sections;
    sections.horizontalMode = 1;
    sections.horizontalValue = 2;
    EXPECT_EQ(Stations(*arc, sections), (std::vector<double>{0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200}))
        << "two sections of 30 m are not denser than 20 m";

    const auto curve = ArcAxis(50.0, 23.0);
    KxStationDensifyOptions step;
    step.horizontalMode = 2;
    step.horizontalValue = 5.0;
    ExpectNear(Stations(*curve, step), {0, 20, 40, 50, 54.6, 59.2, 63.8, 68.4, 73, 80, 100, 120, 140, 160, 180, 200});
}

TEST(KxStationDensify, ADenserRoundingDropsTheCurveStationsInsideIt)
{
    auto axis = ArcAxis(50.0, 60.0);
    // Grades +5 % and -5 % meeting at 80 m, parabola R 200 m: tangent 200 * 0.1 / 2 = 10 m, rounding 70 .. 90.
    ASSERT_TRUE(axis->AddVtElement(100.0, 104.0, 0.0, 80.0, 0.0, 1.0 / 200.0));
    ASSERT_TRUE(axis->AddVtElement(104.0, 98.0, 80.0, 200.0, 1.0 / 200.0, 0.0));
    KxStationDensifyOptions options;
    options.verticalMode = 2;
    options.verticalValue = 2.0;
    std::vector<double> expected{0, 20, 40, 50, 50 + 60.0 / 7, 50 + 120.0 / 7};
    for (double s = 70; s <= 90; s += 2)
        expected.push_back(s);
    for (int k = 5; k <= 7; ++k)
        expected.push_back(50.0 + k * 60.0 / 7.0);
    for (double s = 120; s <= 200; s += 20)
        expected.push_back(s);
    ExpectNear(Stations(*axis, options), expected);

    KxStationDensifyOptions coarse = options;
    coarse.verticalValue = 15.0; // two parts of 10 m: coarser than the arc's 8.571 m
    KxStationDensify densify(*axis, coarse);
    Triples intervals{{0, 200, 20}};
    densify.Run(0.0, 200.0, 20.0, intervals);
    EXPECT_EQ(densify.CurveStations().size(), 8u) << "every arc station is taken";
    EXPECT_TRUE(densify.DenseTriples().empty()) << "the rounding is cut at each arc station in it";
}

TEST(KxStationDensify, ARoundingBeforeTheRangeAndATransitionFromAStraightGiveWhatTheyShould)
{
    auto axis = ArcAxis(50.0, 60.0);
    ASSERT_TRUE(axis->AddVtElement(100.0, 104.0, -100.0, -20.0, 0.0, 1.0 / 200.0));
    ASSERT_TRUE(axis->AddVtElement(104.0, 98.0, -20.0, 200.0, 1.0 / 200.0, 0.0));
    KxStationDensify vertical(*axis, {0, 1, 0, 0.1, 2, 2.0});
    Triples intervals{{0, 200, 20}};
    vertical.Run(0.0, 200.0, 20.0, intervals);
    EXPECT_TRUE(vertical.DenseTriples().empty()) << "the rounding -30 .. -10 lies before the range";

    // A clothoid from curvature 0 to 1/20 over 40 m: the curvature 0 at its start is taken as 0.001.
    KxAxis clothoid(QStringLiteral("K"));
    clothoid.AddHzElement(0.0, 0.0, 100.0, 0.0, 40.0, 0.0, 0.05, 1);
    KxStationDensify horizontal(clothoid, {1, 0, 0, 0.1, 0, 0.1});
    Triples grid{{0, 40, 20}};
    horizontal.Run(0.0, 40.0, 20.0, grid);
    const std::vector<double>& curve = horizontal.CurveStations();
    ASSERT_GE(curve.size(), 3u);
    EXPECT_DOUBLE_EQ(curve.front(), 0.0) << "the start comes with the first step";
    EXPECT_DOUBLE_EQ(curve.back(), 40.0);
    for (std::size_t i = 1; i < curve.size(); ++i)
        EXPECT_GT(curve[i], curve[i - 1]);
}
} // namespace kxstationdensifytest
