// The point constructions of a cross-section plan: points beside a start point against data/profileedit/lr_points.py
// (numpy vectors of the construction rules, run with /usr/bin/python3), the vertical slope on horizons and Elling
// lines, the points from a reference point, the gradient and the lines against lr_line_points.py (numpy, and
// GDAL/ogr for the crossing with another line), the points by offset and height reference (from the axis, the road
// surface's gradient line or a reference point), and the additions with their warnings and undo.

#include "KxProfileEditFixture.h"

#include "profile_plans/KxDtmProfileSet.h"
#include "tests/KxRecordingReports.h"

#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "api/KxStandardSections.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

using kxprofileedittest::EditFixture;
using kxprofileedittest::ExpectUndoRedo;
using kxprofileedittest::PlanPoints;
using kxprofileedittest::PointsOf;
using kxprofileedittest::PointState;

namespace kxprofilesetpointstest
{
// Stands in values[3] for "no second slope". With it the first slope has to reach the target by
// itself; the shifted-line test expects no point once this value replaces -0.5.
constexpr double kNone = 1e100;

/// One construction beside a start point.
struct LRCase
{
    // Shown through SCOPED_TRACE when a case fails, so each name should tell the geometry of its
    // case.
    const char* name;
    double x0, y0;
    // side is 1 for right and -1 for left. mode 0 builds from a distance and a height, mode 1 from
    // a slope. kinds0 and kinds1 say how v0 and v1 are measured, and the meaning of kinds1 changes
    // with the mode: 1 is an absolute elevation in mode 0 but a horizontal distance in mode 1.
    int side, mode, kinds0, kinds1;
    // These go to values[0], values[1] and values[3]. Slot 2, the shift of a reference line, has
    // no field because no case here has such a line; both the oracle input and the call fill it
    // with 0.
    double v0, v1, v3;
};

// A slope is signed along the chosen side, not along the offset axis: -0.5 to the left over a
// slope distance of root 5 runs 2 m left and 1 m down, from (0, 0) to (-2, -1). The results are
// not listed here, since the oracle computes them from the same rows.
std::vector<LRCase> LRCases()
{
    // The first row is a right triangle: slope distance 5 and height 3 leave 4 m horizontally, so
    // (10, 100) leads to (14, 103). In the second the distance 2 is shorter than the height 3, so
    // no horizontal leg exists. In the second-slope row +0.5 moves away from 98, while -0.5 falls
    // 2 m over 4 m and meets it at (4, 98).
    return {
        {"slope distance 5, height 3", 10, 100, 1, 0, 0, 0, 5, 3, kNone},
        {"slope distance 2 below height 3", 10, 100, 1, 0, 0, 0, 2, 3, kNone},
        {"slope distance left, absolute elevation", 10, 100, -1, 0, 0, 1, 5, 96, kNone},
        {"horizontal distance, height", 10, 100, -1, 0, 1, 0, 2.5, -1.25, kNone},
        {"horizontal distance, absolute elevation", 0, 100, 1, 0, 1, 1, 3, 104, kNone},
        {"slope -0.5 and slope distance root 5 left", 0, 0, -1, 1, 0, 0, -0.5, std::sqrt(5.0), kNone},
        {"slope 1:1.5 slope distance right", 2, 101, 1, 1, 0, 0, -1.0 / 1.5, 3.6055512754639891, kNone},
        {"slope and horizontal distance", 2, 101, -1, 1, 0, 1, 0.04, 3.5, kNone},
        {"slope to axis distance", 2, 101, 1, 1, 0, 2, -0.5, 6, kNone},
        {"slope to axis distance on the wrong side", 2, 101, -1, 1, 0, 2, -0.5, 6, kNone},
        {"slope and height difference", 0, 0, 1, 1, 0, 3, 0.25, -1, kNone},
        {"rising slope to a lower elevation, second slope", 0, 100, 1, 1, 0, 4, 0.5, 98, -0.5},
        {"rising slope to a lower elevation, no second slope", 0, 100, 1, 1, 0, 4, 0.5, 98, kNone},
        {"falling slope left to a lower elevation", 5, 100, -1, 1, 0, 4, -0.25, 99, kNone},
        {"vertical slope on a horizon", 3, 100, 1, 1, 0, 0, 1e20, 2, kNone},
    };
}

// Writes one object per case in the order of the cases. The test pairs output line i with case i,
// so nothing may be skipped or sorted here.
QJsonArray LROracleInput(const std::vector<LRCase>& cases)
{
    QJsonArray list;
    for (const LRCase& c : cases) {
        QJsonObject o;
        o[QStringLiteral("start")] = QJsonArray{c.x0, c.y0};
        o[QStringLiteral("side")] = c.side;
        o[QStringLiteral("mode")] = c.mode;
        o[QStringLiteral("kinds")] = QJsonArray{c.kinds0, c.kinds1};
        // Must match the values array built in the test loop slot by slot; a shift would make the
        // oracle solve another construction than the plan. The missing second slope travels as the
        // plain number 1e100, which JSON can carry.
        o[QStringLiteral("values")] = QJsonArray{c.v0, c.v1, 0.0, c.v3};
        // The start points lie on a horizon, and this matters for the vertical-slope row: on a
        // horizon such a point steps aside instead of standing exactly above its start.
        o[QStringLiteral("horizon")] = true;
        list.append(o);
    }
    return list;
}

/// The point of a construction against the oracle's line: "x y" within 1e-6 m, or "none" when none may be made.
void ExpectOraclePoint(const QString& expected, int made, const KxPoint& point)
{
    // When no point may be made the coordinates are not looked at, so only the returned count
    // decides.
    if (expected == QStringLiteral("none")) {
        EXPECT_EQ(made, 0);
        return;
    }
    // Ends this helper before the coordinates are compared, as the point means nothing if none was
    // made. The caller's loop goes on with its next case.
    ASSERT_EQ(made, 1);
    const QStringList xy = expected.split(u' ');
    EXPECT_NEAR(point.x, xy[0].toDouble(), 1e-6);
    EXPECT_NEAR(point.y, xy[1].toDouble(), 1e-6);
}

// A roof over the axis at station 100, falling 1 m over 6 m to both sides. The columns are name,
// offset, station, elevation and code. Other tests rely on its right end (6, 99) as point R1.
std::vector<kxprofileplantest::Point> Horizon1()
{
    return {{"1", -6.0, 100.0, 99.0, "HZ01"}, {"2", 0.0, 100.0, 100.0, "HZ01"}, {"3", 6.0, 100.0, 99.0, "HZ01"}};
}

/// A closed Elling ring of position 2 (the last point on the first).
std::vector<kxprofileplantest::Point> ClosedRing()
{
    // The ring is 4 m wide and 2 m high. The fifth point repeats the coordinates of the first, and
    // this is what makes the line closed; without it the line would end at (-2, 96) and stay open.
    return {{"1", -2.0, 100.0, 98.0, "EP02"},
            {"2", 2.0, 100.0, 98.0, "EP02"},
            {"3", 2.0, 100.0, 96.0, "EP02"},
            {"4", -2.0, 100.0, 96.0, "EP02"},
            {"5", -2.0, 100.0, 98.0, "EP02"}};
}
} // namespace kxprofilesetpointstest

using namespace kxprofilesetpointstest;

TEST(KxProfileSetPoints, PointsBesideAStartPointEqualNumpy)
{
    const std::vector<LRCase> cases = LRCases();
    QString missing, error;
    const QStringList out = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("profileedit/lr_points.py")),
        {QString::fromUtf8(QJsonDocument(LROracleInput(cases)).toJson(QJsonDocument::Compact))}, missing, error);
    // A missing Python environment skips the test, whereas an error of the script fails it. Both
    // are settled before the output is counted, so an empty output is not reported as a wrong
    // number of points.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(out.size(), static_cast<qsizetype>(cases.size()));
    EditFixture f(Horizon1());
    ASSERT_TRUE(f.plan);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const LRCase& c = cases[i];
        SCOPED_TRACE(c.name);
        // Built anew for each case from the const row, so nothing written to the arrays in one
        // call could reach the next.
        int kinds[3] = {c.kinds0, c.kinds1, 0};
        double values[4] = {c.v0, c.v1, 0.0, c.v3};
        const KxPoint start(c.x0, c.y0);
        KxPoint point;
        // The null profile with -100 and -1 means that there is no reference line, and both point
        // names are empty. The start comes from the coordinates alone, so it need not be a point
        // of the horizon: (10, 100) lies outside its -6 to 6.
        const int made = f.plan->CalcLRPoint(f.Profile(), 1, -1, nullptr, -100, -1, c.side, c.mode, 0, 0, kinds, values,
                                             &start, QString(), QString(), nullptr, nullptr, &point);
        ExpectOraclePoint(out[static_cast<qsizetype>(i)], made, point);
    }
}

TEST(KxProfileSetPoints, PointsFromTheReferenceTheGradientAndTheLinesEqualNumpyAndOgr)
{
    // HZ01 carries the start points, HZ02 is the other line (its right end R1 the reference point); an open Elling
    // line EP02 is closed by mode 3.
    const std::vector<KxPoint> horizon = {{-6.0, 99.0}, {0.0, 100.0}, {6.0, 99.0}};
    // The line rises 0.5 m over 16 m on purpose. Raising it by 0.5 and drawing its parallel at 0.5
    // then differ by about 0.00024 m in height, well above the tolerance of 1e-6; on a flat line
    // the two could not be told apart.
    const std::vector<KxPoint> other = {{-8.0, 97.0}, {8.0, 97.5}};
    // The first and last points differ, (-2, 98) against (2, 96), so there is still a gap for mode
    // 3 to close.
    const std::vector<KxPoint> elling = {{-2.0, 98.0}, {2.0, 98.0}, {2.0, 96.0}};
    struct Case
    {
        const char* name;
        int h, l;
        KxPoint start;
        // checkPos 1 refuses a result on the other side of the start than asked for. With the
        // start at 0 and the side right, an axis distance of -4 gives no point when checked and
        // (-4, 98) when unchecked.
        int side, mode, checkPos;
        int kinds[3];
        // Slot 2 shifts the other line, with kinds[2] choosing between raised (1) and parallel
        // (0). Slot 3 is the second slope, tried when the first misses.
        double values[4];
    };
    // Some rows by hand, with R1 at (8, 97.5): 3 m left of it and 0.5 below the start (0, 100) is
    // (5, 99.5). A slope of -0.5 from (6, 99) to 1 m left of R1 ends at (7, 98.5). For the height
    // 0.5 below R1, which is 97, the rising slope misses and -0.25 gets there after 8 m, at (14,
    // 97). Going 8 m left from (6, 99) passes the vertex at 0, so the walk must change segments.
    const Case cases[] = {
        {"horizontal distance from the reference point, height", 1, -1, {0, 100}, 1, 0, 0, {2, 0, 0}, {-3, -0.5, 0, kNone}},
        {"axis distance, absolute elevation", 1, -1, {0, 100}, -1, 0, 0, {3, 1, 0}, {-4, 98, 0, kNone}},
        {"axis distance on the wrong side refused", 1, -1, {0, 100}, 1, 0, 1, {3, 1, 0}, {-4, 98, 0, kNone}},
        {"axis distance on the wrong side unchecked", 1, -1, {0, 100}, 1, 0, 0, {3, 1, 0}, {-4, 98, 0, kNone}},
        {"horizontal distance, above the reference point", 1, -1, {6, 99}, 1, 0, 0, {1, 2, 0}, {2, 0.25, 0, kNone}},
        {"horizontal distance, above the gradient", 1, -1, {6, 99}, 1, 0, 0, {1, 3, 0}, {1.5, -0.5, 0, kNone}},
        {"from the reference point, above the line", 1, -1, {0, 100}, -1, 0, 0, {2, 4, 0}, {-11, 0.2, 0, kNone}},
        {"slope onto the other line", 1, -1, {6, 99}, 1, 1, 0, {0, 5, 1}, {-1, 0, 0, kNone}},
        {"slope onto the other line raised 0.5", 1, -1, {6, 99}, 1, 1, 0, {0, 5, 1}, {-1, 0, 0.5, kNone}},
        {"slope onto the other line's parallel 0.5 above", 1, -1, {6, 99}, 1, 1, 0, {0, 5, 0}, {-1, 0, 0.5, kNone}},
        {"rising slope misses, the second meets", 1, -1, {6, 99}, 1, 1, 0, {0, 5, 1}, {0.5, 0, 0, -0.8}},
        {"slope to a distance from the reference point", 1, -1, {6, 99}, 1, 1, 0, {0, 6, 0}, {-0.5, -1, 0, kNone}},
        {"slope to a height below the reference point", 1, -1, {6, 99}, 1, 1, 0, {0, 7, 0}, {-0.5, -0.5, 0, kNone}},
        {"rising slope to it misses, the second meets", 1, -1, {6, 99}, 1, 1, 0, {0, 7, 0}, {0.5, -0.5, 0, -0.25}},
        {"berm at the falling right end", 1, -1, {6, 99}, 1, 1, 0, {0, 8, 0}, {-0.04, 1.5, 0, 0.02}},
        {"along the line to the right", 1, -1, {0, 100}, 1, 2, 0, {0, 0, 0}, {3, 0, 0, kNone}},
        {"along the line to the left over a vertex", 1, -1, {6, 99}, -1, 2, 0, {0, 0, 0}, {-8, 0, 0, kNone}},
        {"closing the Elling line", -2, 1, {2, 96}, 1, 3, 0, {0, 0, 0}, {0, 0, 0, kNone}},
    };
    const auto json = [](const std::vector<KxPoint>& points) {
        QJsonArray list;
        for (const KxPoint& p : points)
            list.append(QJsonArray{p.x, p.y});
        return list;
    };
    QJsonArray input;
    for (const Case& c : cases) {
        QJsonObject o;
        o[QStringLiteral("start")] = QJsonArray{c.start.x, c.start.y};
        o[QStringLiteral("side")] = c.side;
        o[QStringLiteral("mode")] = c.mode;
        o[QStringLiteral("kinds")] = QJsonArray{c.kinds[0], c.kinds[1], c.kinds[2]};
        o[QStringLiteral("values")] = QJsonArray{c.values[0], c.values[1], c.values[2], c.values[3]};
        o[QStringLiteral("checkPos")] = c.checkPos;
        o[QStringLiteral("line")] = json(c.h < 0 ? elling : horizon);
        // The right end of the other line, the same point that the plan is given by the name R1.
        // The two agree as long as the last entry of this line has the largest offset.
        o[QStringLiteral("ref")] = QJsonArray{other.back().x, other.back().y};
        // Has to equal the fixture's gradient at station 100, which starts at 100 m and rises 1 %.
        // If the fixture's gradient or the station changes, this number must follow.
        o[QStringLiteral("gradient")] = 101.0;
        o[QStringLiteral("target")] = json(other);
        input.append(o);
    }
    QString missing, error;
    const QStringList out =
        kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("profileedit/lr_line_points.py")),
                                {QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact))}, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(out.size(), static_cast<qsizetype>(std::size(cases)));
    // The points hold bare character pointers for their names, so the strings are kept in names,
    // which has to live as long as the points are read.
    std::vector<kxprofileplantest::Point> points;
    std::vector<QByteArray> names;
    // Numbers the points through all three lines, 1 to 9, so that no name occurs twice in the
    // common profile.
    for (const auto& [line, code] : {std::pair(&horizon, "HZ01"), std::pair(&other, "HZ02"), std::pair(&elling, "EP02")})
        for (const KxPoint& p : *line) {
            names.push_back(QByteArray::number(int(names.size()) + 1));
            points.push_back({nullptr, p.x, 100.0, p.y, code});
        }
    // Done in a second pass, when names has stopped growing and its strings stay where they are.
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i].name = names[i].constData();
    EditFixture f(points);
    ASSERT_TRUE(f.plan);
    KxProfile* profile = f.Profile();
    ASSERT_EQ(profile->HasProfileLine(-2, 1), 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        int kinds[3] = {c.kinds[0], c.kinds[1], c.kinds[2]};
        double values[4] = {c.values[0], c.values[1], c.values[2], c.values[3]};
        KxPoint point;
        // The same profile serves as its own reference, with HZ02 as the reference line. The start
        // is given by coordinates, so E1 can stand in the call for the horizon cases too.
        const int made = f.plan->CalcLRPoint(profile, c.h, c.l, profile, 2, -1, c.side, c.mode, 1, c.checkPos, kinds,
                                             values, &c.start, QStringLiteral("E1"), QStringLiteral("R1"), nullptr,
                                             nullptr, &point);
        ExpectOraclePoint(out[static_cast<qsizetype>(i)], made, point);
    }
}

TEST(KxProfileSetPoints, AVerticalSlopeStepsAsideOnAHorizonAndStaysVerticalOnAnEllingLine)
{
    std::vector<kxprofileplantest::Point> points = Horizon1();
    for (const kxprofileplantest::Point& p : ClosedRing())
        points.push_back(p);
    EditFixture f(points);
    ASSERT_TRUE(f.plan);
    int kinds[3] = {0, 0, 0};
    double values[4] = {1e20, 2.0, 0.0, kNone};
    // The third point of the ring, named S3 below. Both calls use the same start, slope and
    // distance, so the differing results come from the line they are built on.
    const KxPoint start(2.0, 96.0);
    const KxPoint onHorizon = f.plan->CalcLRPoint(f.Profile(), 1, -1, nullptr, -100, -1, -1, 1, 0, 0, kinds, values,
                                                  &start, QString(), QString(), nullptr, nullptr);
    // 2 m straight up from 96 gives 98, but the offset moves 1 mm towards the asked side, here
    // left. The tolerance is far below that millimetre, so a truly vertical result would fail.
    EXPECT_NEAR(onHorizon.x, 2.0 - 0.001, 1e-12);
    EXPECT_NEAR(onHorizon.y, 98.0, 1e-12);
    // Starts at -1, a value that is neither yes nor no, so the 0 expected below proves that the
    // call wrote it.
    int closed = -1;
    const KxPoint onElling = f.plan->CalcLRPoint(f.Profile(), -2, 1, nullptr, -100, -1, -1, 1, 1, 0, kinds, values,
                                                 &start, QStringLiteral("S3"), QString(), &closed, nullptr);
    EXPECT_EQ(closed, 0);
    EXPECT_NEAR(onElling.x, 2.0, 1e-12);
    EXPECT_NEAR(onElling.y, 98.0, 1e-12);
}

TEST(KxProfileSetPoints, AddingBeforeTheFirstPointOfAClosedEllingLineIsRefusedWith17312)
{
    EditFixture f(ClosedRing());
    ASSERT_TRUE(f.plan);
    const auto before = PointsOf(*f.plan);
    KxRecordingReports reports;
    int kinds[3] = {1, 0, 0};
    double values[4] = {1.0, 0.0, 0.0, kNone};
    KxPoint start(-2.0, 98.0);
    // The return value is 1 although nothing is added. A caller learns of the refusal from the
    // report and the unchanged points, not from this number.
    EXPECT_EQ(f.plan->AddPointLR(f.Profile(), -2, 1, QStringLiteral("S1"), nullptr, -100, -1, QString(), -1, 0, 0, 0,
                                 kinds, values, QStringLiteral("N"), nullptr, &start, &reports, 1),
              1);
    ASSERT_EQ(reports.log.size(), 1);
    EXPECT_EQ(reports.log[0], QStringLiteral("Error 2 ProfSet: In der Station 0+100.000 ist die Elling-Linie EP02 "
                                             "geschlossen. Es kann kein neuer Punkt vor dem ersten oder nach dem "
                                             "letzten Punkt eingefügt werden."));
    EXPECT_TRUE(PointsOf(*f.plan) == before);
    // A refused addition must not leave an empty step behind, or the user's next undo would appear
    // to do nothing.
    EXPECT_EQ(f.plan->CanUndo(), 0);
}

TEST(KxProfileSetPoints, ASelfIntersectingEllingPointIsWarnedWith17310AndAddedAllTheSame)
{
    // An open line 0 -> 4 -> 4 down; a point 3 left of its end at the height of the first segment crosses it.
    EditFixture f({{"1", 0.0, 100.0, 100.0, "EP02"},
                   {"2", 4.0, 100.0, 100.0, "EP02"},
                   {"3", 4.0, 100.0, 97.0, "EP02"},
                   {"4", 2.0, 100.0, 97.0, "EP02"}});
    ASSERT_TRUE(f.plan);
    const auto before = PointsOf(*f.plan);
    KxRecordingReports reports;
    int kinds[3] = {1, 0, 0};
    double values[4] = {0.0, 4.0, 0.0, kNone};
    KxPoint start(2.0, 97.0);
    // Behind the last point: 0 m horizontally, 4 m up, crossing the first segment at (2, 100).
    EXPECT_EQ(f.plan->AddPointLR(f.Profile(), -2, 1, QStringLiteral("E1"), nullptr, -100, -1, QString(), 1, 0, 1, 0,
                                 kinds, values, QStringLiteral("N"), nullptr, &start, &reports, 1),
              1);
    ASSERT_EQ(reports.log.size(), 1);
    EXPECT_EQ(reports.log[0],
              QStringLiteral("Error 2 ProfSet: In der Station 0+100.000 schneidet sich die Elling-Linie EP02 selbst."));
    // Four points and the new one: the report is a warning here and does not stop the addition,
    // unlike the one for a closed line.
    ASSERT_EQ(f.Profile()->GetPointCount(), 5);
    const auto after = PointsOf(*f.plan);
    // Looks for the point by its coordinates, so the test does not depend on its place in the
    // profile. Comparing exactly is fine because 2 + 0 and 97 + 4 have no rounding.
    EXPECT_EQ(std::count_if(after[0].begin(), after[0].end(),
                            [](const PointState& p) { return p.offset == 2.0 && p.elevation == 101.0; }),
              1);
    ExpectUndoRedo(*f.plan, before, after);
}

TEST(KxProfileSetPoints, AHorizonPointIsAddedAndUndone)
{
    EditFixture f(Horizon1());
    ASSERT_TRUE(f.plan);
    const auto before = PointsOf(*f.plan);
    int kinds[3] = {0, 0, 0};
    double values[4] = {5.0, 3.0, 0.0, kNone};
    KxPoint start(6.0, 99.0);
    // Slope distance 5 and height 3 leave 4 m horizontally, so the right end (6, 99) leads to (10,
    // 102). No receiver for reports is given; this addition has to work without one.
    EXPECT_EQ(f.plan->AddPointLR(f.Profile(), 1, -1, QStringLiteral("R1"), nullptr, -100, -1, QString(), 1, 0, 0, 0,
                                 kinds, values, QStringLiteral("7"), nullptr, &start, nullptr, 1),
              1);
    const auto after = PointsOf(*f.plan);
    ASSERT_EQ(after[0].size(), 4u);
    EXPECT_NEAR(after[0][3].offset, 10.0, 1e-12);
    EXPECT_NEAR(after[0][3].elevation, 102.0, 1e-12);
    ExpectUndoRedo(*f.plan, before, after);
}

TEST(KxProfileSetPoints, NewPointsByOffsetAndHeightReference)
{
    EditFixture f(Horizon1());
    ASSERT_TRUE(f.plan);
    KxPoint point;
    // The fixture's gradient rises 1 % from 100 m: 101 m at station 100.
    ASSERT_EQ(f.plan->CalcNewPoint(2.5, 0.5, 0, 1, nullptr, -100, -1, QString(), nullptr, &point), 1);
    EXPECT_NEAR(point.x, 2.5, 1e-9);
    EXPECT_NEAR(point.y, 101.5, 1e-9);
    // With 2 for both, R1 at (6, 99) is the origin: 6 - 1 = 5 and 99 + 2 = 101.
    ASSERT_EQ(f.plan->CalcNewPoint(-1.0, 2.0, 2, 2, f.Profile(), 1, -1, QStringLiteral("R1"), nullptr, &point), 1);
    EXPECT_NEAR(point.x, 5.0, 1e-12);
    EXPECT_NEAR(point.y, 101.0, 1e-12);
    // Two names do not give one origin, so no point is made.
    EXPECT_EQ(f.plan->CalcNewPoint(-1.0, 2.0, 2, 2, f.Profile(), 1, -1, QStringLiteral("R1,L1"), nullptr, &point), 0);
}

TEST(KxProfileSetPoints, FromTheGradientTheOffsetOfTheRoadSurfacesGradientLaneIsAdded)
{
    EditFixture f(Horizon1());
    ASSERT_TRUE(f.plan);
    KxPoint point;
    double offset = -1.0;
    // Without a road surface the call reports 0 and leaves the caller's variable as it was, which
    // the -1 shows.
    EXPECT_EQ(f.plan->GetGradientOffset(&offset), 0);
    EXPECT_EQ(offset, -1.0);
    EXPECT_EQ(f.plan->CalcNewPoint(1.0, 0.5, 1, 1, nullptr, -100, -1, QString(), nullptr, &point), 0)
        << "no road surface, no gradient line";
    KxSurface* book = f.projects.Profiles(0).GetSurface(QStringLiteral("A"), 1);
    ASSERT_NE(book, nullptr);
    book->SetLaneName(1, QStringLiteral("Fahrbahn"), 0, 1, 0);
    // The lanes are given at stations 0 and 1000, so that station 100 of the plan lies between two
    // known widths. Lane 2 adds another 0.5 m outside; the expected 3.5 instead of 4.0 shows that
    // it is not counted.
    for (const double station : {0.0, 1000.0}) {
        book->AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
        book->AddPoint(2, 0.5, station, 4.0, 7, 0.0, 0.0);
    }
    // The road surface and the plan must share the alignment, or the lane offset would be measured
    // from a different axis than the plan's points.
    ASSERT_EQ(book->GetAxis(), f.plan->GetBestAxis());
    ASSERT_EQ(f.plan->GetGradientOffset(&offset), 1);
    EXPECT_NEAR(offset, 3.5, 1e-12) << "the outer edge of the lane that carries the gradient";
    const struct
    {
        double dist, x;
    } cases[] = {{1.0, 4.5}, {-1.0, 2.5}, {-3.5, 0.0}};
    // The distance is added to the 3.5 m with its sign: 1 goes outwards to 4.5, and -3.5 leads
    // back to the axis.
    for (const auto& c : cases) {
        ASSERT_EQ(f.plan->CalcNewPoint(c.dist, 0.5, 1, 1, nullptr, -100, -1, QString(), nullptr, &point), 1) << c.dist;
        EXPECT_NEAR(point.x, c.x, 1e-12) << c.dist;
        EXPECT_NEAR(point.y, 101.5, 1e-9) << c.dist;
    }
}

TEST(KxProfileSetPoints, AboveTheGradientWithoutAGradientIsWarnedWith17309AndGivesNoPoint)
{
    EditFixture f(Horizon1());
    ASSERT_TRUE(f.plan);
    KxAxis* axis = f.projects.Axes(0).GetAxis(QStringLiteral("A"));
    ASSERT_NE(axis, nullptr);
    // Deletes at index 0 until none is left, as the count shrinks with each deletion. The axis
    // itself stays, so offsets can still be found while heights above the gradient cannot.
    while (axis->GetVtElementCount() > 0)
        axis->DeleteVtElement(0);
    KxRecordingReports reports;
    KxPoint point;
    EXPECT_EQ(f.plan->CalcNewPoint(1.0, 0.5, 0, 1, nullptr, -100, -1, QString(), &reports, &point), 0);
    ASSERT_EQ(reports.log.size(), 1);
    EXPECT_EQ(reports.log[0], QStringLiteral("Error 2 ProfSet: Station 0+100.000: Es wurde keine Gradiente gefunden. "
                                             "Somit konnte der Regelquerschnitt nicht eingefügt werden."));
    EXPECT_EQ(f.plan->CalcNewPoint(1.0, 100.5, 0, 0, nullptr, -100, -1, QString(), &reports, &point), 1)
        << "an absolute height needs no gradient";
}

TEST(KxProfileSetPoints, WithoutAlignmentTheAxisOffsetGivesNoPoint)
{
    // Declared before the plan, which is given its address, so the plan is destroyed first and
    // does not outlive the profile.
    KxProfile loose(QStringLiteral("Z"));
    loose.SetType(3);
    loose.AddPoint(QStringLiteral("1"), 0.0, 0.0, 10.0, nullptr, 7);
    KxDtmProfileSet plan(nullptr, 0, 3);
    ASSERT_EQ(plan.AddProfile(&loose), 1);
    KxPoint point;
    // The height is absolute and would need nothing more, but an offset from the axis has no
    // origin without an alignment. The point stays invalid as constructed.
    EXPECT_EQ(plan.CalcNewPoint(2.0, 10.0, 0, 0, nullptr, -100, -1, QString(), nullptr, &point), 0);
    EXPECT_FALSE(point.Valid());
}

TEST(KxProfileSetPoints, ASlopeMeetsTheShiftedReferenceLineWithTheSecondSlope)
{
    EditFixture f({{"1", -10.0, 100.0, 98.0, "HZ01"},
                   {"2", 10.0, 100.0, 98.0, "HZ01"},
                   {"3", -1.0, 100.0, 100.0, "HZ02"},
                   {"4", 0.0, 100.0, 100.0, "HZ02"}});
    ASSERT_TRUE(f.plan);
    const KxPoint start(0.0, 100.0);
    // The first slope rises away from the line raised by 0.5; the second falls onto it at 3 m.
    int kinds[3] = {0, 5, 1};
    double values[4] = {0.5, 0.0, 0.5, -0.5};
    KxPoint point;
    // HZ02 carries the start and HZ01 is the target, raised from 98 to 98.5. From (0, 100) the
    // second slope must fall 1.5 m at 0.5 per metre, which takes 3 m.
    ASSERT_EQ(f.plan->CalcLRPoint(f.Profile(), 2, -1, f.Profile(), 1, -1, 1, 1, 0, 0, kinds, values, &start, QString(),
                                  QString(), nullptr, nullptr, &point),
              1);
    EXPECT_NEAR(point.x, 3.0, 1e-9);
    EXPECT_NEAR(point.y, 98.5, 1e-9);
    // In parallel above a flat line the same; without a second slope nothing.
    kinds[2] = 0;
    ASSERT_EQ(f.plan->CalcLRPoint(f.Profile(), 2, -1, f.Profile(), 1, -1, 1, 1, 0, 0, kinds, values, &start, QString(),
                                  QString(), nullptr, nullptr, &point),
              1);
    EXPECT_NEAR(point.x, 3.0, 1e-9);
    EXPECT_NEAR(point.y, 98.5, 1e-9);
    // Takes the second slope away; the first rises from 100 and cannot come down to 98.5. The
    // point still holds the earlier result, so only the return value is checked.
    values[3] = kNone;
    EXPECT_EQ(f.plan->CalcLRPoint(f.Profile(), 2, -1, f.Profile(), 1, -1, 1, 1, 0, 0, kinds, values, &start, QString(),
                                  QString(), nullptr, nullptr, &point),
              0);
}

TEST(KxProfileSetPoints, ThePlansReferenceElevationsAreTheGradientAndThePavementEdgeThatCarriesIt)
{
    EditFixture f(Horizon1());
    ASSERT_TRUE(f.plan);
    std::optional<double> axis;
    std::optional<double> gradient;
    KxStandardSections::GetPlanElevations(*f.plan, axis, gradient);
    ASSERT_TRUE(axis.has_value());
    EXPECT_NEAR(*axis, 101.0, 1e-9) << "the gradient rises 1 % from 100 m";
    EXPECT_FALSE(gradient.has_value()) << "no road surface";
    KxSurface* book = f.projects.Profiles(0).GetSurface(QStringLiteral("A"), 1);
    ASSERT_NE(book, nullptr);
    book->SetLaneName(1, QStringLiteral("Fahrbahn"), 0, 1, 0);
    for (const double station : {0.0, 1000.0})
        book->AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);
    // The same two optionals are passed again, and the second, empty before, is now filled: 3.5 m
    // at 2.5 % is 0.0875 m, so the edge lies at 100.9125.
    KxStandardSections::GetPlanElevations(*f.plan, axis, gradient);
    ASSERT_TRUE(gradient.has_value());
    EXPECT_NEAR(*gradient, 101.0 - 3.5 * 0.025, 1e-9) << "3.5 m of lane falling 2.5 % from the alignment";
}
