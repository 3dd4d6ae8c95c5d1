// Polyline reports: the enclosed area, centroid and perimeter against OGR (tests/data/coorbase/area_oracle.py,
// python3 with python3-gdal) and for arcs against the circle, the rows of the area list, and the heights
// interpolated and extrapolated along a polyline with their list.

#include "KxCoorLineTestSupport.h"
#include "KxLineReportsRecorder.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
using kxcoorlinetest::Arc;
using kxcoorlinetest::At;
using kxcoorlinetest::MakeLine;
using kxcoorlinetest::MakeStore;
using kxcoorlinetest::Step;
using kxcoorlinetest::StorePoint;

// A polyline for the area oracle. With close set, the test ends the line with a second step onto
// vertex 0, so the points list must not repeat the first point itself.
struct KxAreaFixture
{
    const char* name;
    std::vector<StorePoint> points;
    bool close;
};
} // namespace

// All fixtures go to the oracle in a single run, one argument each, and its rows are matched to
// them by position. A row holds the area, the two centroid coordinates and the perimeter, in the
// order in which CalculateArea returns the area and fills result.
TEST(KxCoorLineReportsTest, AreaCentroidAndPerimeterAgreeWithOgr)
{
    const std::vector<KxAreaFixture> fixtures = {
        {"open triangle", {{0, 0}, {10, 0}, {10, 10}}, false},
        {"closed square", {{100, 100}, {100, 120}, {120, 120}, {120, 100}}, true},
        {"concave, counter-clockwise", {{0, 0}, {30, 0}, {30, 20}, {15, 5}, {0, 20}}, true},
        {"survey scale",
         {{385210.125, 5712310.5}, {385690.75, 5712330.25}, {385650.5, 5712740.125}, {385230.25, 5712700.0}},
         false},
    };
    QStringList arguments{QStringLiteral("area")};
    for (const KxAreaFixture& f : fixtures) {
        QStringList coordinates;
        // 17 significant digits bring a double back exactly, so the oracle computes with the same
        // coordinates even at survey scale.
        for (const StorePoint& p : f.points)
            coordinates << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
        // One argument per polyline, x and y alternating: the open triangle becomes "0 0 10 0 10
        // 10".
        arguments << coordinates.join(u' ');
    }
    QString missing, error;
    const QStringList rows =
        kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("coorbase/area_oracle.py")), arguments, missing, error);
    // Without the oracle's prerequisites the test is skipped; an oracle that runs but reports an
    // error fails it.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The rows are indexed by fixture below, so a short answer has to stop the test here.
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(fixtures.size()));
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        SCOPED_TRACE(fixtures[i].name);
        auto store = MakeStore(fixtures[i].points);
        std::vector<Step> steps;
        for (std::size_t k = 0; k < fixtures[i].points.size(); ++k)
            steps.push_back(At(static_cast<std::int64_t>(k)));
        // The closing step reuses store index 0: the closed square has four stored points but five
        // steps.
        if (fixtures[i].close) steps.push_back(At(0));
        auto line = MakeLine(store.get(), steps);
        double result[3] = {};
        const double area = line->CalculateArea(result, nullptr, -1, nullptr, KxFeedback::Default());
        const QStringList oracle = rows[static_cast<qsizetype>(i)].split(u' ');
        EXPECT_NEAR(area, oracle[0].toDouble(), 1e-6);
        EXPECT_NEAR(result[0], oracle[1].toDouble(), 1e-6);
        EXPECT_NEAR(result[1], oracle[2].toDouble(), 1e-6);
        EXPECT_NEAR(result[2], oracle[3].toDouble(), 1e-6);
    }
}

// The feedback's default answer stands in for the user's reply to the self-intersection question.
// The question has to come exactly once for a crossing line and not at all for a line with too few
// positions.
TEST(KxCoorLineReportsTest, TooFewPositionsOrARefusedSelfIntersectionHaveNoArea)
{
    struct Case
    {
        const char* name;
        std::vector<StorePoint> points;
        std::vector<Step> steps;
        std::int64_t answer;
        double area;
    };
    // The first and third legs are the diagonals of a 10 m square and cross at (5, 5); the second
    // leg and the closing one are its right and left sides.
    const std::vector<StorePoint> bowTie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    // Both crossing cases expect area 0, so the area cannot tell refusal from acceptance; only the
    // report rows checked at the end do.
    const std::vector<Case> cases = {
        {"open, two positions", {{0, 0}, {10, 0}}, {At(0), At(1)}, 1, 0.0},
        {"closed, three positions", {{0, 0}, {10, 0}}, {At(0), At(1), At(0)}, 1, 0.0},
        {"crossing, refused", bowTie, {At(0), At(1), At(2), At(3), At(0)}, -2, 0.0},
        // Two triangles of 25 m² each, with opposite orientation: the signed sum is 0.
        {"crossing, accepted", bowTie, {At(0), At(1), At(2), At(3), At(0)}, 1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = MakeStore(c.points);
        auto line = MakeLine(store.get(), c.steps);
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(c.answer);
        KxLineReportsRecorder reports;
        double result[3] = {};
        EXPECT_NEAR(line->CalculateArea(result, nullptr, 1, &reports, feedback), c.area, 1e-9);
        // The bow tie is recognised by its four points alone. A new case with four points and no
        // crossing would need another criterion here.
        const bool crossing = c.points.size() == 4;
        EXPECT_EQ(feedback.Questions().size(), crossing ? 1 : 0);
        // Rows are expected only for the accepted crossing. The two short lines also carry the
        // answer 1 but must leave the report empty.
        EXPECT_EQ(reports.rows.isEmpty(), !(crossing && c.answer == 1));
    }
}

// Both signs of the radius must give the same positive area and perimeter. The sign only moves the
// half circle to the other side of the chord, which shows in the centroid's second coordinate and
// in the rise.
TEST(KxCoorLineReportsTest, AnArcLegAddsItsSegmentAndIsListed)
{
    // A half circle of radius 5 over the chord from (0, 0) to (10, 0), closed by the chord: πr²/2.
    auto store = MakeStore({{0, 0}, {10, 0}});
    for (const double radius : {5.0, -5.0}) {
        SCOPED_TRACE(radius);
        // The arc is a step of its own between the two vertices it joins. The line stays open, so
        // the area calculation adds the chord back to the start.
        auto line = MakeLine(store.get(), {At(0), Arc(radius), At(1)});
        KxLineReportsRecorder reports;
        double result[3] = {};
        // The blanks around the title are deliberate: the header row must show it trimmed.
        const QString title = QStringLiteral("  Halbkreis ");
        EXPECT_NEAR(line->CalculateArea(result, &title, 3, &reports, KxFeedback::Default()), std::numbers::pi * 12.5,
                    1e-3);
        // Arc and closing chord together: 15.708 + 10 = 25.708.
        EXPECT_NEAR(result[2], std::numbers::pi * 5.0 + 10.0, 1e-3);
        EXPECT_NEAR(result[0], 5.0, 1e-3);
        // The centroid of a half disc lies 4r / (3π) from its chord, here 2.122; the side depends
        // on the radius's sign, hence the absolute value.
        EXPECT_NEAR(std::abs(result[1]), 4.0 * 5.0 / (3.0 * std::numbers::pi), 1e-3);
        // Header, first vertex, arc, second vertex, closing vertex, total.
        ASSERT_EQ(reports.rows.size(), 6);
        EXPECT_EQ(reports.rows[0],
                  QStringLiteral("Line.CalculateArea1| $NO=3; $NAME=               L; $TITLE=Halbkreis;"));
        EXPECT_TRUE(reports.rows[1].startsWith(QStringLiteral("Line.CalculateArea2| NO=1; $NAME=")));
        EXPECT_TRUE(reports.rows[2].startsWith(QStringLiteral("Line.CalculateArea3| RADIUS=")));
        EXPECT_TRUE(reports.rows[2].contains(QStringLiteral("LENGTH=15.7080;")));
        // The rise has the opposite sign to the radius; for a half circle its size equals the
        // radius.
        EXPECT_TRUE(
            reports.rows[2].contains(radius > 0 ? QStringLiteral("RISE=-5.0000;") : QStringLiteral("RISE=5.0000;")))
            << reports.rows[2].toStdString();
        // The vertex that ends the arc has no distance; the closing vertex the straight leg back.
        EXPECT_TRUE(reports.rows[3].contains(QStringLiteral("DISTANCE=0.0000;")));
        EXPECT_TRUE(reports.rows[4].contains(QStringLiteral("NO=3;")) &&
                    reports.rows[4].contains(QStringLiteral("DISTANCE=10.0000;")));
        EXPECT_TRUE(reports.rows[5].startsWith(QStringLiteral("Line.CalculateArea4|")));
        EXPECT_TRUE(reports.rows[5].contains(QStringLiteral("AREA=39.2699;")));
    }
}

// The vertices lie 1 m apart on the x axis, so a vertex's index is also its station and the
// expected heights can be worked out by hand.
TEST(KxCoorLineReportsTest, HeightsAreInterpolatedAndExtrapolatedByStation)
{
    const double unset = KxCoorLine::kUnset;
    struct Case
    {
        const char* name;
        std::vector<double> heights; ///< at stations 0, 1, 2, ...
        int inner;
        int extrapolate;
        std::vector<double> expected;
        QStringList texts;
    };
    // Known heights rise by 2 per station in the cases that expect results. From 10 at station 0
    // and 16 at station 3 the gaps get 12 and 14; from 10 at station 1 and 14 at station 3 the
    // ends get 10 - 2 = 8 and 14 + 2 = 16.
    const std::vector<Case> cases = {
        {"inner", {10, unset, unset, 16}, 1, 0, {12, 14}, {"<====", "interpoliert", "interpoliert", "<===="}},
        {"extrapolated before", {unset, 10, 12}, 0, 1, {8}, {"extrapoliert", "<====", "<===="}},
        {"extrapolated after",
         {10, 12, unset, unset},
         0,
         1,
         {14, 16},
         {"<====", "<====", "extrapoliert", "extrapoliert"}},
        {"inner only leaves the ends",
         {unset, 10, unset, 14, unset},
         1,
         0,
         {12},
         {"", "<====", "interpoliert", "<====", ""}},
        {"both",
         {unset, 10, unset, 14, unset},
         1,
         1,
         {8, 12, 16},
         {"extrapoliert", "<====", "interpoliert", "<====", "extrapoliert"}},
        {"nothing asked", {10, unset, 16}, 0, 0, {}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<StorePoint> points;
        std::vector<Step> steps;
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            // The exact comparison is sound because the table holds kUnset itself, never a
            // computed value. Validity 7 includes the height bit 4, validity 3 lacks it.
            const bool has = c.heights[i] != unset;
            points.push_back({static_cast<double>(i), 0.0, has ? c.heights[i] : 0.0, has ? 7u : 3u});
            steps.push_back(At(static_cast<std::int64_t>(i)));
        }
        auto store = MakeStore(points);
        auto line = MakeLine(store.get(), steps);
        std::vector<std::int64_t> done;
        std::vector<double> heights;
        KxLineReportsRecorder reports;
        // The return value counts the heights determined; vertices that already had one are not
        // included.
        EXPECT_EQ(line->InterpolateElevations(c.inner, c.extrapolate, 1, &done, &heights, &reports),
                  static_cast<std::int64_t>(c.expected.size()));
        ASSERT_EQ(heights.size(), c.expected.size());
        for (std::size_t i = 0; i < heights.size(); ++i)
            EXPECT_NEAR(heights[i], c.expected[i], 1e-12);
        EXPECT_EQ(done.size(), c.expected.size());
        // The store keeps its heights.
        for (std::size_t i = 0; i < c.heights.size(); ++i)
            EXPECT_EQ((store->GetValidity(static_cast<std::int64_t>(i)) & 4u) != 0, c.heights[i] != unset);
        // The whole line is reported in a single row, so the text of each vertex is cut out of
        // that row: the piece before the first $TEXT is dropped and each remaining piece ends at
        // its semicolon.
        ASSERT_EQ(reports.rows.size(), 1);
        QStringList texts;
        for (const QString& part : reports.rows[0].split(QStringLiteral(" $TEXT=")).mid(1))
            texts << part.section(u';', 0, 0);
        // With nothing asked, even the vertices with known heights get an empty text instead of
        // the arrow.
        EXPECT_EQ(texts, c.texts);
    }
}

TEST(KxCoorLineReportsTest, APointAlreadyGivenAHeightIsMarkedAndGivenItAgain)
{
    auto store = MakeStore({{0, 0, 10, 7}, {1, 0, 0, 3}, {2, 0, 0, 3}, {3, 0, 16, 7}});
    auto line = MakeLine(store.get(), {At(0), At(1), At(2), At(3)});
    // Point 2 enters as already done, with a height of 99 that does not fit the line, so a reused
    // old value would show in the result.
    std::vector<std::int64_t> done{2};
    std::vector<double> heights{99.0};
    KxLineReportsRecorder reports;
    EXPECT_EQ(line->InterpolateElevations(1, 0, 1, &done, &heights, &reports), 2);
    // The lists are appended to, not cleared or searched for a replacement: point 2 now stands in
    // them twice, first with the old 99, then with the interpolated 10 + 2 · 2 = 14.
    EXPECT_EQ(done, (std::vector<std::int64_t>{2, 1, 2}));
    EXPECT_EQ(heights, (std::vector<double>{99.0, 12.0, 14.0}));
    ASSERT_EQ(reports.rows.size(), 1);
    EXPECT_TRUE(reports.rows[0].contains(QStringLiteral("HEIGHT=14.00000; LENGTH=2.0000; $TEXT=schon bestimmt ??;")))
        << reports.rows[0].toStdString();
    EXPECT_TRUE(reports.rows[0].endsWith(QStringLiteral("$LNAME=               L;")));
}

namespace
{
/// P1 (0, 0, 100) to P2 (30, 40, 110) straight (50 m, 10 m up), then a clockwise half circle of radius 5 to P3
/// (40, 40, 110); heightOfP3 false leaves P3 without height.
std::unique_ptr<KxCoorLine> LengthTestLine(std::unique_ptr<KxPointArray>& store, bool heightOfP3)
{
    // The line is built on a raw pointer to the points, so the store goes back to the caller, who
    // has to keep it while using the line.
    store = MakeStore({{0, 0, 100}, {30, 40, 110}, {40, 40, heightOfP3 ? 110.0 : 0.0, heightOfP3 ? 7u : 3u}});
    return MakeLine(store.get(), {At(0), At(1), Arc(5.0), At(2)});
}
} // namespace

// In the plane the line measures 50 + 15.708. In space the straight leg becomes √(50² + 10²) =
// 50.990, while the arc keeps its length because both its ends are at height 110.
TEST(KxCoorLineReportsTest, LengthsInThePlaneAndInSpaceTakeArcsByTheirLength)
{
    const double halfCircle = std::numbers::pi * 5.0;
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full);
        std::unique_ptr<KxPointArray> store;
        auto line = LengthTestLine(store, full);
        // Starting from -1 exposes an output that is never written, since 0 is a valid result for
        // both the space length and the flag.
        double lengths[2] = {-1, -1};
        int is3D = -1;
        KxLineReportsRecorder reports;
        ASSERT_EQ(line->CalculateLength(lengths, &is3D, 1, 0, 0.0, &reports), 1);
        // The suite computes arcs with the design's value of pi: a few nanometres off.
        EXPECT_NEAR(lengths[0], 50.0 + halfCircle, 1e-7);
        EXPECT_NEAR(lengths[1], full ? std::sqrt(2600.0) + halfCircle : 0.0, 1e-7);
        EXPECT_EQ(is3D, full ? 1 : 0);
        // Header, vertex, straight leg, vertex, arc leg, vertex, total.
        ASSERT_EQ(reports.rows.size(), 7);
        EXPECT_TRUE(
            reports.rows[0].startsWith(QStringLiteral("Geo.CalcLineLength1| $NAME=               L; $REDUCE=Keine")));
        // Bearings are in gon, clockwise from north: atan(30 / 40) = 36.870° = 40.9666 gon.
        EXPECT_TRUE(reports.rows[1].contains(QStringLiteral("AZIMUTH=40.96655")));
        EXPECT_TRUE(reports.rows[2].startsWith(QStringLiteral("Geo.CalcLineLength3| HZDIST=50.0000;")));
        // The straight leg has heights at both ends in either run, yet its space distance and
        // slope disappear when only P3 lacks one. The slope is in percent: 10 m over 50 m gives
        // 20.
        EXPECT_EQ(reports.rows[2].contains(QStringLiteral("SDIST=50.9902;")), full);
        EXPECT_EQ(reports.rows[2].contains(QStringLiteral("SLOPE=20.0000;")), full);
        // The tangent at the start of the clockwise arc points north; the arc row carries the chord's bearing.
        EXPECT_TRUE(reports.rows[3].contains(QStringLiteral("AZIMUTH=0.0000000"))) << reports.rows[3].toStdString();
        EXPECT_TRUE(reports.rows[4].startsWith(QStringLiteral("Geo.CalcLineLength4| RADIUS=5.00000000;")));
        EXPECT_TRUE(reports.rows[4].contains(QStringLiteral("HZDIST=15.7080;")));
        EXPECT_TRUE(reports.rows[4].contains(QStringLiteral("AZIMUTH=100.0000;")));
        // No leg leaves the last vertex, so its bearing is empty rather than 0, which would mean
        // north.
        EXPECT_TRUE(reports.rows[5].contains(QStringLiteral("AZIMUTH=;")));
        EXPECT_EQ(reports.rows[6].contains(QStringLiteral("SLEN=;")), !full);
        EXPECT_TRUE(reports.rows[6].startsWith(QStringLiteral("Geo.CalcLineLength5| HZLEN=65.7080;")));
    }
}

TEST(KxCoorLineReportsTest, TheStationedLengthListCarriesStationsAndNoStraightLegRows)
{
    std::unique_ptr<KxPointArray> store;
    auto line = LengthTestLine(store, true);
    double lengths[2] = {};
    KxLineReportsRecorder reports;
    // The fourth argument switches to the stationed list and the fifth is the station of the first
    // vertex: 100, then 150, then 165.708 at the end of the arc. The space station runs separately
    // and reaches 150.990 at the second vertex.
    ASSERT_EQ(line->CalculateLength(lengths, nullptr, 1, 1, 100.0, &reports), 1);
    ASSERT_EQ(reports.rows.size(), 6);
    EXPECT_TRUE(reports.rows[0].startsWith(QStringLiteral("Geo.CalcLineLength6|")));
    EXPECT_TRUE(reports.rows[1].contains(QStringLiteral("HZSTAT=100.0000;")));
    EXPECT_TRUE(reports.rows[2].startsWith(QStringLiteral("Geo.CalcLineLength7|")));
    EXPECT_TRUE(reports.rows[2].contains(QStringLiteral("HZSTAT=150.0000;")));
    EXPECT_TRUE(reports.rows[2].contains(QStringLiteral("SSTAT=150.9902;")));
    EXPECT_TRUE(reports.rows[3].startsWith(QStringLiteral("Geo.CalcLineLength8|")));
    EXPECT_TRUE(reports.rows[4].contains(QStringLiteral("HZSTAT=165.7080;")));
    EXPECT_TRUE(reports.rows[5].startsWith(QStringLiteral("Geo.CalcLineLength9|")));

    // Without the vertex template the list ends with its total.
    KxLineReportsRecorder partial;
    // The recorder now acts as if this template did not exist. The calculation still succeeds, and
    // only the header and the total remain.
    partial.missing << QStringLiteral("Geo.CalcLineLength2");
    ASSERT_EQ(line->CalculateLength(lengths, nullptr, 1, 0, 0.0, &partial), 1);
    ASSERT_EQ(partial.rows.size(), 2);
    EXPECT_TRUE(partial.rows[1].startsWith(QStringLiteral("Geo.CalcLineLength5|")));
}

// Expected values: the length is three sides and the half circle, 60 + 10π = 91.416; the area is
// the square and the half disc, 400 + 50π = 557.080.
TEST(KxCoorLineReportsTest, ThePolylineListHasAHeaderARowPerVertexAndArcAndAFooter)
{
    // The closed square of side 20 whose top side is a half circle of radius 10 (outwards).
    auto store = MakeStore({{0, 0, 100}, {20, 0, 101}, {20, 20, 102}, {0, 20, 0, 3}});
    auto line = MakeLine(store.get(), {At(0), At(1), At(2), Arc(-10.0), At(3), At(0)});
    KxLineReportsRecorder reports;
    ASSERT_EQ(line->List(&reports), 1);
    ASSERT_EQ(reports.rows.size(), 8);
    const QString& head = reports.rows[0];
    EXPECT_TRUE(head.startsWith(QStringLiteral("CoorLine.List2|")));
    // The closing step onto the first vertex counts as a position, the arc does not. With one arc
    // row, the header and the footer this makes the eight rows.
    EXPECT_TRUE(head.contains(QStringLiteral("PCOUNT=5;")));
    EXPECT_TRUE(head.contains(QStringLiteral("LENGTHCOOR=91.4159;"))) << head.toStdString();
    // One vertex has no height: no space length.
    EXPECT_TRUE(head.contains(QStringLiteral("LEN3D=;")));
    EXPECT_TRUE(head.contains(QStringLiteral("AREA=557.079")));
    EXPECT_TRUE(head.contains(QStringLiteral("$CLOSED=x;")));
    EXPECT_TRUE(reports.rows[1].startsWith(QStringLiteral("CoorLine.List3| $PNAME=1; EAST=0.0000; NORTH=0.0000;")));
    EXPECT_TRUE(reports.rows[4].startsWith(QStringLiteral("CoorLine.List4|")));
    // The arc row carries the last of its interpolated positions, near the end vertex (0, 20), and its radius.
    EXPECT_TRUE(reports.rows[4].contains(QStringLiteral("RADIUS=-10.0000;")));
    EXPECT_TRUE(reports.rows[4].contains(QStringLiteral("NORTH=29.9997;")));
    EXPECT_TRUE(reports.rows[4].contains(QStringLiteral("EAST=0.0028; NORTH=20.2596; HEIGHT=; RADIUSCOOR=-10.0000;")));
    EXPECT_TRUE(reports.rows[5].contains(QStringLiteral("$PNAME=4;")));
    EXPECT_TRUE(reports.rows[5].contains(QStringLiteral("HEIGHT=;")));
    EXPECT_TRUE(reports.rows[7].startsWith(QStringLiteral("CoorLine.List4a|")));

    KxLineReportsRecorder partial;
    partial.missing << QStringLiteral("CoorLine.List4");
    // Unlike the length calculation, the list gives up at the first missing template: it returns 0
    // and writes neither the remaining vertices nor the footer.
    EXPECT_EQ(line->List(&partial), 0);
    EXPECT_EQ(partial.rows.size(), 4) << "header and the vertices before the arc";
}
