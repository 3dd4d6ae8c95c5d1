// KxCoorLine geometry: positions and heights at stations, nearest vertex and position, intersections, reversing,
// docking, joining, dividing and the redundancy test. Expected figures are hand calculations on a small plan
// (A (0,0), B (10,0), C (10,10), D (20,10)); lengths of arcs and distances to the cache polygon are checked
// against OGR (tests/data/coorbase/line_oracle.py, python3 with python3-gdal).

#include "coorbase/KxCoorLine.h"

#include "KxCoorLineTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "coorbase/KxCoorBase.h"
#include "objects/KxObjectTypes.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>

using kxcoorlinetest::Arc;
using kxcoorlinetest::At;
using kxcoorlinetest::Entries;
using kxcoorlinetest::MakeLine;
using kxcoorlinetest::MakeStore;
using kxcoorlinetest::Step;

namespace
{
using Ints = std::vector<std::int64_t>;

// Each value is the row of that point in GeometryTestStore, so the order here and the order of the
// rows there must stay the same. The tests compare these numbers directly with the entries of a
// line, where -2 marks an arc between two vertices.
enum GeometryTestPoint : std::int64_t
{
    A,
    B,
    C,
    D,
    E, ///< 0.5 mm east of B, beyond the coordinate tolerance
    F, ///< 0.01 mm east of B, within the coordinate tolerance
    G,
    H,
    I,
    J,
    M, ///< on the line A-B beyond B
};

// Heights rise by 10 from A to B and from B to C, a slope of 1 per metre that the elevation test
// relies on. E has the height of B, while F is 1 m higher, which lets the docking test separate
// the plan tolerance from the height tolerance.
std::unique_ptr<KxPointArray> GeometryTestStore()
{
    return MakeStore({
        {0.0, 0.0, 100.0},
        {10.0, 0.0, 110.0},
        {10.0, 10.0, 120.0},
        {20.0, 10.0, 0.0, 3},
        {10.0005, 0.0, 110.0},
        {10.00001, 0.0, 111.0},
        {5.0, -5.0},
        {5.0, 5.0},
        {5.0, 20.0},
        {5.0, 30.0},
        {20.0, 0.0},
    });
}

// Docking and joining refuse lines that are not selected, so their tests build lines through this
// helper. The store is passed as a plain pointer and stays owned by the test.
std::unique_ptr<KxCoorLine> Selected(KxPointArray* store, const std::vector<Step>& steps)
{
    auto line = MakeLine(store, steps);
    line->Select(1);
    return line;
}

// ---- Stations ----------------------------------------------------------------------------------------------------

TEST(KxCoorLineGeometryTest, PositionAtStation)
{
    struct Case
    {
        double station;
        double x;
        double y;
    };
    // The path A-B-C is 20 long with its corner at station 10, so station 15 uses up A-B and goes
    // 5 up B-C to (10, 5).
    const std::vector<Case> cases = {
        {0.0, 0.0, 0.0},   {5.0, 5.0, 0.0},    {10.0, 10.0, 0.0},
        {15.0, 10.0, 5.0}, {20.0, 10.0, 10.0}, {-2.0, -2.0, 0.0}, // before the start on the first segment's line
    };
    auto store = GeometryTestStore();
    auto line = MakeLine(store.get(), {At(A), At(B), At(C)});
    for (const Case& c : cases) {
        const KxPoint p = line->GetPosition(c.station);
        EXPECT_NEAR(p.x, c.x, 1e-12) << c.station;
        EXPECT_NEAR(p.y, c.y, 1e-12) << c.station;
    }
    // The two ends behave differently: a negative station is carried on along the first leg, but
    // one past the length 20 gives 1e100 as a mark for no position.
    EXPECT_EQ(line->GetPosition(20.5).x, 1e100) << "beyond the end";
}

TEST(KxCoorLineGeometryTest, ElevationAtStationInterpolatesAndExtrapolates)
{
    auto store = GeometryTestStore();
    auto line = MakeLine(store.get(), {At(A), At(B), At(C)});
    // Unlike positions, heights run on past both ends with the slope of the outer leg: station 25
    // is 5 behind C, giving 120 + 5 = 125, and station -5 gives 100 - 5 = 95.
    const std::vector<std::pair<double, double>> cases = {{5.0, 105.0}, {15.0, 115.0}, {25.0, 125.0}, {-5.0, 95.0}};
    for (const auto& [station, height] : cases)
        EXPECT_NEAR(line->GetElevation(station), height, 1e-9) << station;
    // With one vertex there is no leg to interpolate on, and the result is 0 rather than the
    // height 100 of A.
    EXPECT_DOUBLE_EQ(MakeLine(store.get(), {At(A)})->GetElevation(0.0), 0.0);
}

// ---- Nearest -------------------------------------------------------------------------------------------------------

TEST(KxCoorLineGeometryTest, NearestVertexAndPosition)
{
    auto store = GeometryTestStore();
    auto line = MakeLine(store.get(), {At(A), At(B), At(C)});
    std::int64_t entry = -1;
    EXPECT_EQ(line->GetNearestVertex(9.0, 1.0, &entry), B);
    EXPECT_EQ(entry, 1);
    // A and B are both 5 away, and the earlier entry wins. The click search further down settles
    // its ties the other way.
    EXPECT_EQ(line->GetNearestVertex(5.0, 0.0, &entry), A) << "the first of equal distances";

    struct Case
    {
        double x, y, distance, fx, fy;
    };
    // A foot counts only inside a leg. (11, -1) projects past B on A-B and in front of B on B-C,
    // so the corner itself is nearest, at the root of 1 + 1.
    const std::vector<Case> cases = {
        {5.0, 3.0, 3.0, 5.0, 0.0},               // foot on the first leg
        {12.0, 5.0, 2.0, 10.0, 5.0},             // foot on the second leg
        {-3.0, -4.0, 5.0, 0.0, 0.0},             // before the start: the end point
        {11.0, -1.0, std::sqrt(2.0), 10.0, 0.0}, // outside the corner
    };
    for (const Case& c : cases) {
        double fx = 0.0, fy = 0.0;
        EXPECT_NEAR(line->GetNearestPos(c.x, c.y, &fx, &fy), c.distance, 1e-12) << c.x << " " << c.y;
        EXPECT_NEAR(fx, c.fx, 1e-12);
        EXPECT_NEAR(fy, c.fy, 1e-12);
    }
    // 1e20 is the distance reported when nothing could be measured. The call also shows that the
    // foot pointers may be null.
    EXPECT_EQ(MakeLine(store.get(), {At(A)})->GetNearestPos(1.0, 1.0, nullptr, nullptr), 1e20)
        << "a single vertex has no segment";
}

// The search first takes the leg whose foot is nearest and then the end of that leg nearer to the
// foot; a vertex closer than the foot overrides this. From (12, 9) the foot on C-D is 1 away and
// the one on B-C 2 away, so C-D is taken, and its foot (12, 10) lies nearer to C.
TEST(KxCoorLineGeometryTest, VertexMeantByAClick)
{
    struct Case
    {
        const char* what;
        double x, y;
        std::int64_t vertex;
    };
    // In the third case the only foot is (10, 0.5) on B-C, 13 away, while A is about 3.04 away. In
    // the last case the foot (15, 10) is 5 from both C and D, and the later vertex is taken.
    const std::vector<Case> cases = {
        {"foot on A-B, A nearer", 2.0, 1.0, A},
        {"the nearer leg C-D, C nearer", 12.0, 9.0, C},
        {"off the start: a far foot on B-C loses against A", -3.0, 0.5, A},
        {"off the end", 23.0, 11.0, D},
        {"equal distances to both leg ends: the end", 15.0, 11.0, D},
    };
    auto store = GeometryTestStore();
    auto line = MakeLine(store.get(), {At(A), At(B), At(C), At(D)});
    for (const Case& c : cases)
        EXPECT_EQ(line->GetNearestVertexAlongLine(c.x, c.y, nullptr), c.vertex) << c.what;
    auto closed = MakeLine(store.get(), {At(B), At(C), At(D), At(B)});
    // (25, 15) projects outside all three legs, also past D on the closing leg. The answer is then
    // B, where the line starts and ends, although D is closer (about 7.07 against 21.2).
    EXPECT_EQ(closed->GetNearestVertexAlongLine(25.0, 15.0, nullptr), B) << "no foot on a closed polyline";
}

// ---- Intersections
// ----------------------------------------------------------------------------------------------------

TEST(KxCoorLineGeometryTest, IntersectionsWithLinesAndCircles)
{
    auto store = GeometryTestStore();
    auto line = MakeLine(store.get(), {At(A), At(B), At(C)});
    auto crossing = MakeLine(store.get(), {At(G), At(H)});
    KxDoubleArray xs, ys, stations, otherStations;
    // With 0, 0 this form reports only crossings within both lines. It takes the coordinate arrays
    // before the station arrays, while the shorter form used below takes the stations first. All
    // four have the same type, so a swap would compile unnoticed.
    ASSERT_EQ(line->IntersectLine(crossing.get(), &xs, &ys, 0, 0, &stations, &otherStations, 1e-6), 1);
    EXPECT_NEAR(xs[0], 5.0, 1e-9);
    EXPECT_NEAR(ys[0], 0.0, 1e-9);
    EXPECT_NEAR(stations[0], 5.0, 1e-9);
    EXPECT_NEAR(otherStations[0], 5.0, 1e-9);

    auto apart = MakeLine(store.get(), {At(I), At(J)});
    EXPECT_EQ(line->IntersectLine(apart.get(), &xs, &ys, 0, 0, &stations, &otherStations, 1e-6), 0);
    // Open polylines are extended both ways: the line x = 5 meets A-B.
    ASSERT_EQ(line->IntersectLine(apart.get(), &stations, &otherStations, &xs, &ys, 1e-6), 1);
    EXPECT_NEAR(xs[0], 5.0, 1e-9);
    EXPECT_NEAR(ys[0], 0.0, 1e-9);

    // The circle cuts A-B at x = 3 and x = 7 and stays clear of B-C, which is 5 from its centre.
    // The hits are sorted before comparing, so the test does not depend on the order in which they
    // are returned.
    ASSERT_EQ(line->IntersectCircle(5.0, 0.0, 2.0, &stations, &otherStations, &xs, &ys), 2);
    std::vector<double> found = {xs[0], xs[1]};
    std::sort(found.begin(), found.end());
    EXPECT_NEAR(found[0], 3.0, 1e-6);
    EXPECT_NEAR(found[1], 7.0, 1e-6);
}

// ---- Reversing, docking, joining, dividing
// ------------------------------------------------------------------------------

TEST(KxCoorLineGeometryTest, ReverseNegatesAndReordersArcs)
{
    auto store = GeometryTestStore();
    auto line = MakeLine(store.get(), {At(A), Arc(8.0, 1), At(B), At(C), Arc(-6.0), At(D)});
    const double length = line->GetLength();
    double fx = 0.0, fy = 0.0;
    // The distance is taken before reversing, so that the same query afterwards shows whether the
    // arcs still bulge to the same side. The length alone would not notice a wrong sign.
    const double probe = line->GetNearestPos(5.0, 7.0, &fx, &fy);
    line->Reverse();
    EXPECT_EQ(Entries(*line), (Ints{D, -2, C, B, -2, A}));
    // Starting from 9, a value no arc here uses, shows that a kind of 0 was really written by the
    // call.
    unsigned kind = 9;
    EXPECT_DOUBLE_EQ(line->GetRadius(0, &kind), 6.0);
    EXPECT_EQ(kind, 0u);
    // The index counts entries, and the radius comes from the next arc from there on: entry 2 is
    // C, and the arc with radius -8 follows at entry 4, behind B. Reversing flips the sign of a
    // radius but keeps its kind.
    EXPECT_DOUBLE_EQ(line->GetRadius(2, &kind), -8.0);
    EXPECT_EQ(kind, 1u);
    EXPECT_NEAR(line->GetLength(), length, 1e-9) << "the same path backwards";
    EXPECT_NEAR(line->GetNearestPos(5.0, 7.0, nullptr, nullptr), probe, 1e-6);

    // A line of one vertex can carry a bearing instead of a second point. The full circle has 400
    // units here, so turning round adds 200: 350 + 200 - 400 = 150.
    auto direction = MakeLine(store.get(), {At(A)});
    double bearing = 350.0;
    ASSERT_EQ(direction->EndLine(&bearing, 1, nullptr), 1);
    direction->Reverse();
    direction->GetAzimuth(&bearing);
    EXPECT_DOUBLE_EQ(bearing, 150.0);
}

// The answer names the ends that meet, this line's end first: 1 end at start, 2 end at end, 3
// start at start, 4 start at end, and 0 for no docking. JoinLine has to turn one of the lines for
// 2 and 3.
TEST(KxCoorLineGeometryTest, HowDockLine)
{
    struct Case
    {
        const char* what;
        std::vector<Step> mine;
        std::vector<Step> other;
        double tolerance;
        int how;
    };
    // In the last case the end B is 0.5 mm from E and 0.01 mm from F. Both lie within 0.001, so
    // the distance decides and not the order in which the pairs are listed. F is also 1 m higher
    // than B, which shows that a height tolerance of 0.0 switches the height comparison off.
    const std::vector<Case> cases = {
        {"end at start", {At(A), At(B)}, {At(B), At(C)}, 0.0, 1},
        {"end at end", {At(A), At(B)}, {At(C), At(B)}, 0.0, 2},
        {"start at start", {At(B), At(A)}, {At(B), At(C)}, 0.0, 3},
        {"start at end", {At(B), At(A)}, {At(C), At(B)}, 0.0, 4},
        {"apart", {At(A), At(B)}, {At(C), At(D)}, 0.0, 0},
        {"near point needs a tolerance", {At(A), At(B)}, {At(E), At(C)}, 0.0, 0},
        {"near point within the tolerance", {At(A), At(B)}, {At(E), At(C)}, 0.001, 1},
        {"the nearer pair wins over the earlier", {At(A), At(B)}, {At(E), At(F)}, 0.001, 2},
    };
    auto store = GeometryTestStore();
    for (const Case& c : cases) {
        auto mine = Selected(store.get(), c.mine);
        auto other = Selected(store.get(), c.other);
        EXPECT_EQ(mine->HowDockLine(other.get(), c.tolerance, 0.0, 0), c.how) << c.what;
    }
    auto mine = Selected(store.get(), {At(A), At(B)});
    auto other = MakeLine(store.get(), {At(B), At(C)});
    EXPECT_EQ(mine->HowDockLine(other.get(), 0.0, 0.0, 0), 0) << "both must be selected";
    other->Select(1);
    tag_OBJINFO code;
    code.attributes = QStringLiteral("x");
    other->SetCode(&code);
    // The last argument decides whether the codes must agree: with 1 the changed attributes
    // prevent docking, with 0 the same pair docks as before.
    EXPECT_EQ(mine->HowDockLine(other.get(), 0.0, 0.0, 1), 0) << "codes differ";
    EXPECT_EQ(mine->HowDockLine(other.get(), 0.0, 0.0, 0), 1);
    // B and F differ by 1 m in height.
    auto nearF = Selected(store.get(), {At(F), At(C)});
    // The height difference of 1 m exceeds 0.01 but not 2.0, so only the second call docks, with
    // the plan tolerance unchanged.
    EXPECT_EQ(mine->HowDockLine(nearF.get(), 0.001, 0.01, 0), 0);
    EXPECT_EQ(mine->HowDockLine(nearF.get(), 0.001, 2.0, 0), 1);
}

// JoinLine returns a new line that the caller owns, or null when the two do not dock. The result
// runs from the free end of this line to the free end of the other where this line's end docks.
TEST(KxCoorLineGeometryTest, JoinLine)
{
    struct Case
    {
        const char* what;
        std::vector<Step> mine;
        std::vector<Step> other;
        double tolerance;
        Ints joined;
    };
    // The docking tolerance decides whether lines join, the much smaller coordinate tolerance
    // whether two vertices merge. E, 0.5 mm from B, docks but stays as a vertex of its own; F,
    // 0.01 mm from B, merges with it, and the vertex that remains is the other line's F.
    const std::vector<Case> cases = {
        {"A-B with B-C", {At(A), At(B)}, {At(B), At(C)}, 0.0, {A, B, C}},
        {"A-B with C-B: the other backwards", {At(A), At(B)}, {At(C), Arc(5.0), At(B)}, 0.0, {A, B, -2, C}},
        {"B-A with B-C: this backwards", {At(B), Arc(7.0, 1), At(A)}, {At(B), At(C)}, 0.0, {A, -2, B, C}},
        {"near points both remain", {At(A), At(B)}, {At(E), At(C)}, 0.001, {A, B, E, C}},
        {"coinciding points: one remains", {At(A), At(B)}, {At(F), At(C)}, 0.001, {A, F, C}},
    };
    auto store = GeometryTestStore();
    for (const Case& c : cases) {
        auto mine = Selected(store.get(), c.mine);
        auto other = Selected(store.get(), c.other);
        std::unique_ptr<KxCoorLine> joined(mine->JoinLine(other.get(), c.tolerance, 0.0, 0));
        ASSERT_TRUE(joined) << c.what;
        EXPECT_EQ(Entries(*joined), c.joined) << c.what;
        EXPECT_EQ(joined->IsSelected(), 1);
    }
    auto mine = Selected(store.get(), {At(A), At(B)});
    auto backward = Selected(store.get(), {At(C), Arc(5.0, 1), At(B)});
    std::unique_ptr<KxCoorLine> joined(mine->JoinLine(backward.get(), 0.0, 0.0, 0));
    unsigned kind = 9;
    // The other line runs from C to B with radius 5, and the joined one passes that arc from B to
    // C. Only the sign changes; the kind stays 1.
    EXPECT_DOUBLE_EQ(joined->GetRadius(0, &kind), -5.0) << "a radius walked backwards changes its sign";
    EXPECT_EQ(kind, 1u);
    auto turned = Selected(store.get(), {At(B), Arc(7.0), At(A)});
    // The other line is a temporary that ends with this statement, while the joined line is still
    // read on the next one. The result therefore must not depend on its sources staying alive.
    joined.reset(turned->JoinLine(Selected(store.get(), {At(B), At(C)}).get(), 0.0, 0.0, 0));
    EXPECT_DOUBLE_EQ(joined->GetRadius(0, nullptr), -7.0);
    EXPECT_EQ(mine->JoinLine(Selected(store.get(), {At(C), At(D)}).get(), 0.0, 0.0, 0), nullptr);
}

// The cut is given as an entry index, with arcs counted: A 0, B 1, the arc 2, C 3, D 4. The second
// argument picks the part, 1 for the one before the cut and 0 for the one behind it, and the
// source line stays whole for the next call.
TEST(KxCoorLineGeometryTest, DivideLine)
{
    auto store = GeometryTestStore();
    auto line = MakeLine(store.get(), {At(A), At(B), Arc(9.0), At(C), At(D)});
    // Cutting at the first or last entry would leave a part without a leg, so both give null.
    EXPECT_EQ(line->DivideLine(0, 1), nullptr);
    EXPECT_EQ(line->DivideLine(4, 1), nullptr);
    std::unique_ptr<KxCoorLine> first(line->DivideLine(1, 1));
    std::unique_ptr<KxCoorLine> second(line->DivideLine(1, 0));
    ASSERT_TRUE(first && second);
    // The vertex at the cut belongs to both parts, so they still meet at B.
    EXPECT_EQ(Entries(*first), (Ints{A, B}));
    EXPECT_EQ(Entries(*second), (Ints{B, -2, C, D}));
    EXPECT_DOUBLE_EQ(second->GetRadius(0, nullptr), 9.0);
    std::unique_ptr<KxCoorLine> atArc(line->DivideLine(2, 1));
    ASSERT_TRUE(atArc);
    EXPECT_EQ(Entries(*atArc), (Ints{A, B})) << "an arc at the cut is dropped from the first part";
}

// ---- Redundancy
// ---------------------------------------------------------------------------------------------------------

TEST(KxCoorLineGeometryTest, RedundancyByVertexRuns)
{
    struct Case
    {
        const char* what;
        std::vector<Step> mine;
        std::vector<Step> other;
        unsigned answer;
    };
    // The answer 1 means that this line is covered by the other, 2 that the other is covered by
    // this one, and 0 neither. Matching vertices must follow one another in either direction, and
    // on a closed line the run may pass the start: B-C-A-B is found on A-B-C-A. Arcs inside the
    // run must agree too, with the sign turned when walked backwards.
    const std::vector<Case> cases = {
        {"A-B-C on A-B-C-D", {At(A), At(B), At(C)}, {At(A), At(B), At(C), At(D)}, 1},
        {"C-B backwards on A-B-C-D", {At(C), At(B)}, {At(A), At(B), At(C), At(D)}, 1},
        {"A-B-C-D beside B-C", {At(A), At(B), At(C), At(D)}, {At(B), At(C)}, 2},
        {"closed runs crossing the start", {At(A), At(B), At(C), At(A)}, {At(B), At(C), At(A), At(B)}, 2},
        {"closed, backwards across the start", {At(A), At(B), At(C), At(A)}, {At(C), At(B), At(A), At(C)}, 2},
        // Non-consecutive matches are no topological proof; without a project there is no geometric test.
        {"A-C beside A-B-C", {At(A), At(C)}, {At(A), At(B), At(C)}, 0},
        {"A-B-D beside A-B-C-D", {At(A), At(B), At(D)}, {At(A), At(B), At(C), At(D)}, 0},
        {"a point of the short one missing", {At(A), At(D)}, {At(A), At(B), At(C)}, 0},
        {"an arc beside a straight leg", {At(A), Arc(6.0), At(B)}, {At(A), At(B), At(C)}, 0},
        {"the same arc backwards", {At(B), Arc(-6.0), At(A)}, {At(A), Arc(6.0), At(B), At(C)}, 1},
        {"an arc after the run does not count", {At(A), At(B)}, {At(A), At(B), Arc(6.0), At(C)}, 1},
    };
    auto store = GeometryTestStore();
    for (const Case& c : cases) {
        auto mine = MakeLine(store.get(), c.mine);
        auto other = MakeLine(store.get(), c.other);
        EXPECT_EQ(mine->IsRedundantLine(other.get(), nullptr), c.answer) << c.what;
    }
}

// Passing a project adds a geometric test for lines whose vertices give no proof. Shared end
// points are not enough: A-C has both ends on A-B-C, but the leg itself passes the corner B at
// about 7.07.
TEST(KxCoorLineGeometryTest, RedundancyByGeometryNeedsEveryLegOnTheOther)
{
    struct Case
    {
        const char* what;
        std::vector<Step> mine;
        std::vector<Step> other;
        unsigned answer;
    };
    // A-M and A-B-M cover each other with length 20, and such a tie gives 2 whichever is asked.
    // The arc of radius 6 over the chord of 10 rises about 2.68 above it (6 minus the root of 36 -
    // 25), so it does not lie on the straight leg.
    const std::vector<Case> cases = {
        {"A-M on the straight A-B-M, equal lengths name the other", {At(A), At(M)}, {At(A), At(B), At(M)}, 2},
        {"A-B-M beside A-M", {At(A), At(B), At(M)}, {At(A), At(M)}, 2},
        {"A-C cuts the corner of A-B-C", {At(A), At(C)}, {At(A), At(B), At(C)}, 0},
        {"A-B-D cuts the corner of A-B-C-D", {At(A), At(B), At(D)}, {At(A), At(B), At(C), At(D)}, 0},
        {"E on A-B although not a vertex of it", {At(A), At(E)}, {At(A), At(M)}, 1},
        {"an arc does not lie on its chord", {At(A), Arc(6.0), At(B)}, {At(A), At(B), At(M)}, 0},
        {"the same arc", {At(A), Arc(6.0), At(B)}, {At(A), Arc(6.0), At(B), At(M)}, 1},
    };
    auto store = GeometryTestStore();
    KxCoorBase project;
    for (const Case& c : cases) {
        auto mine = MakeLine(store.get(), c.mine);
        auto other = MakeLine(store.get(), c.other);
        EXPECT_EQ(mine->IsRedundantLine(other.get(), &project), c.answer) << c.what;
    }
}

// ---- OGR oracle
// --------------------------------------------------------------------------------------------------------

QStringList GeometryRunOracle(const QStringList& arguments, QString& missing, QString& error)
{
    // A missing Python or GDAL is reported through missing and other failures through error. The
    // callers test missing first and skip, and fail only on error.
    return kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("coorbase/line_oracle.py")), arguments, missing,
                                   error);
}

struct OracleLine
{
    // The steps refer to these points by their row, not to the named points of the shared store.
    std::vector<kxcoorlinetest::StorePoint> points;
    std::vector<Step> steps;
    const char* wkt; ///< the same curve with exact arcs (their middle points by hand)
};

std::vector<OracleLine> OracleLines()
{
    // A positive radius turns clockwise, and kind 1 takes the long way round. Over the chord of
    // 12, radius 10 has its centre 8 from the chord: the short arc rises 10 - 8 = 2 to (6, 2), the
    // long one with the opposite sign reaches down 8 + 10 = 18 to (6, -18). Radius 4 over the
    // chord of 8 is a half circle through (24, 4).
    return {
        {{{0, 0}, {12, 0}, {12, -5}},
         {At(0), Arc(10.0), At(1), At(2)},
         "COMPOUNDCURVE(CIRCULARSTRING(0 0,6 2,12 0),(12 0,12 -5))"},
        {{{0, 0}, {12, 0}}, {At(0), Arc(-10.0, 1), At(1)}, "CIRCULARSTRING(0 0,6 -18,12 0)"},
        {{{0, 0}, {20, 0}, {20, 8}},
         {At(0), At(1), Arc(-4.0), At(2)},
         "COMPOUNDCURVE((0 0,20 0),CIRCULARSTRING(20 0,24 4,20 8))"},
        {{{0, 0}, {3, 4}, {6, 0}}, {At(0), At(1), At(2)}, "LINESTRING(0 0,3 4,6 0)"},
    };
}

TEST(KxCoorLineGeometryTest, LengthsWithArcsMatchOgr)
{
    QStringList arguments{QStringLiteral("length")};
    for (const OracleLine& l : OracleLines())
        arguments << QString::fromLatin1(l.wkt);
    QString missing, error;
    const QStringList rows = GeometryRunOracle(arguments, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(OracleLines().size()));
    // Rows are matched to curves by position, which works because OracleLines builds the same list
    // in the same order on each call.
    for (std::size_t i = 0; i < OracleLines().size(); ++i) {
        auto store = MakeStore(OracleLines()[i].points);
        auto line = MakeLine(store.get(), OracleLines()[i].steps);
        // The bulge conversion works with pi to ten digits.
        EXPECT_NEAR(line->GetLength(), rows[static_cast<qsizetype>(i)].toDouble(), 1e-6) << i;
    }
}

TEST(KxCoorLineGeometryTest, NearestDistancesMatchOgrOnTheCachePolygon)
{
    const std::vector<std::pair<double, double>> queries = {{6, 3}, {6, -20}, {13, -2}, {-1, 1}, {17, 5}, {3, 1}};
    for (const OracleLine& l : OracleLines()) {
        auto store = MakeStore(l.points);
        auto line = MakeLine(store.get(), l.steps);
        // The cache polygon has to be built before its points are read below. Comparing with exact
        // arcs instead would show the error of the approximation rather than that of the distance
        // search.
        ASSERT_EQ(line->UpdatePoints(-1, 0), 1);
        // OGR gets the same approximation of the arcs as the polyline measures on.
        QStringList coordinates;
        for (std::int64_t i = 0; i < line->GetCoordCount(); ++i)
            coordinates << QString::number(line->GetCoordPoint(i).x, 'g', 17)
                        << QString::number(line->GetCoordPoint(i).y, 'g', 17);
        QStringList arguments{QStringLiteral("distance"), coordinates.join(u' ')};
        for (const auto& [x, y] : queries)
            arguments << QString::number(x) + u' ' + QString::number(y);
        QString missing, error;
        const QStringList rows = GeometryRunOracle(arguments, missing, error);
        // The skip leaves the whole test, not just this round of the loop.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(rows.size(), static_cast<qsizetype>(queries.size()));
        for (std::size_t q = 0; q < queries.size(); ++q) {
            double fx = 0.0, fy = 0.0;
            const double d = line->GetNearestPos(queries[q].first, queries[q].second, &fx, &fy);
            EXPECT_NEAR(d, rows[static_cast<qsizetype>(q)].toDouble(), 1e-9) << l.wkt << " query " << q;
            // The returned foot is checked against the distance as well, since a correct distance
            // could come with the foot of another leg.
            EXPECT_NEAR(std::hypot(fx - queries[q].first, fy - queries[q].second), d, 1e-9);
        }
    }
}
} // namespace
