// KxCoorLine checks: doubled legs, spikes, self-intersections (against OGR's IsSimple, tests/data/coorbase/
// checks_oracle.py with python3-gdal), repeated points and the largest fillet radius. Plan: A (0, 0), B (10, 0),
// C (10, 10), D (0, 10), named "1" to "4"; the figure eight A-C-B-D crosses itself at (5, 5). The radius of a right
// angle between legs of 10 m is a hand calculation: tangent length R tan(50 gon) = R may take 2/3 of 10 m.

#include "coorbase/KxCoorLine.h"

#include "KxCoorLineTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <string>
#include <vector>

// The names of this file stay apart from those of the other test sources compiled in its batch.
namespace kxcoorlinecheckstest
{
using kxcoorlinetest::Arc;
using kxcoorlinetest::At;
using kxcoorlinetest::MakeLine;
using kxcoorlinetest::MakeStore;
using kxcoorlinetest::Step;
using kxcoorlinetest::StorePoint;

namespace
{
// The values are indexes into kPlan and must keep its order. They count from 0 while the point
// names in the messages count from 1, so C is index 2 and appears as "3".
enum CheckPoint : std::int64_t
{
    A,
    B,
    C,
    D
};

const std::vector<StorePoint> kPlan = {{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}};

// Shared by two suites that number differently: the doubled-leg check pushes pairs of leg numbers
// counted from 1, the spike check pushes vertex indexes counted from 0.
struct LegCase
{
    std::string name;
    std::vector<Step> steps;
    std::vector<int> found; ///< the numbers the check pushes; empty: nothing found
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LegCase& c)
{
    return out << c.name;
}

class KxCoorLineDoubledLegsTest : public ::testing::TestWithParam<LegCase>
{
};

TEST_P(KxCoorLineDoubledLegsTest, PairsOfLegs)
{
    auto store = MakeStore(kPlan);
    auto line = MakeLine(store.get(), GetParam().steps);
    std::vector<int> legs;
    // The return value follows from the list: 0 when nothing is expected in it, otherwise 1.
    EXPECT_EQ(line->HasDoubledLegs(0, &legs, KxFeedback::Default()), GetParam().found.empty() ? 0 : 1);
    EXPECT_EQ(legs, GetParam().found);
}

// In ThereAndBack the legs are 1 A-B, 2 B-C, 3 C-B and 4 B-A, so 1 pairs with 4 and 2 with 3:
// direction does not matter. The shape does: an arc and a straight leg between the same points are
// no pair, while radius 10 one way and -10 back trace the same curve and are one.
INSTANTIATE_TEST_SUITE_P(
    Cases, KxCoorLineDoubledLegsTest,
    ::testing::Values(LegCase{"SameWayTwice", {At(A), At(B), At(C), At(A), At(B)}, {1, 4}},
                      LegCase{"ThereAndBack", {At(A), At(B), At(C), At(B), At(A)}, {1, 4, 2, 3}},
                      LegCase{"ArcAndStraightBetweenTheSamePoints", {At(A), Arc(10.0), At(B), At(A)}, {}},
                      LegCase{"ArcBackWithTheOppositeRadius", {At(A), Arc(10.0), At(B), Arc(-10.0), At(A)}, {1, 2}},
                      LegCase{"Square", {At(A), At(B), At(C), At(D), At(A)}, {}}),
    [](const auto& info) { return info.param.name; });

class KxCoorLineReverseLegsTest : public ::testing::TestWithParam<LegCase>
{
};

// A spike is a vertex at which the line returns along the straight leg it came by. The list names
// the turning vertex, not the legs.
TEST_P(KxCoorLineReverseLegsTest, SpikeVertices)
{
    auto store = MakeStore(kPlan);
    auto line = MakeLine(store.get(), GetParam().steps);
    std::vector<int> vertices;
    EXPECT_EQ(line->HasReverseLegs(0, &vertices, KxFeedback::Default()), GetParam().found.empty() ? 0 : 1);
    EXPECT_EQ(vertices, GetParam().found);
}

// A-B-A turns at vertex 1 and A-B-C-B at vertex 2. An arc on either side of the turn encloses an
// area with the straight leg, so it is no spike.
INSTANTIATE_TEST_SUITE_P(Cases, KxCoorLineReverseLegsTest,
                         ::testing::Values(LegCase{"ToAPointAndBack", {At(A), At(B), At(A)}, {1}},
                                           LegCase{"BackOverAnArc", {At(A), At(B), Arc(10.0), At(A)}, {}},
                                           LegCase{"ThereOverAnArc", {At(A), Arc(10.0), At(B), At(A)}, {}},
                                           LegCase{"AtTheThirdVertex", {At(A), At(B), At(C), At(B)}, {2}},
                                           LegCase{"NoSpike", {At(A), At(B), At(C)}, {}}),
                         [](const auto& info) { return info.param.name; });

// When asked, the result reports the user's decision and not just the finding: the same doubled
// line gives 0 after answer 1 and 1 after answer -2.
TEST(KxCoorLineLegChecksTest, AskedUserMayTakeTheLineAnyway)
{
    auto store = MakeStore(kPlan);
    auto line = MakeLine(store.get(), {At(A), At(B), At(C), At(B), At(A)});
    KxRecordingFeedback feedback;
    // Answers have to be queued before the call that asks for them, one for each question.
    feedback.AnswerNext(1); // "&Weiter"
    EXPECT_EQ(line->HasDoubledLegs(1, nullptr, feedback), 0);
    feedback.AnswerNext(-2); // "&Zurück"
    EXPECT_EQ(line->HasDoubledLegs(1, nullptr, feedback), 1);
    // Two questions for two calls: accepting the line once is not remembered for the next check.
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("CoorLine"));
    // The text counts pairs, not pushed numbers: the four legs of this line form 2 doubled
    // segments, and each is listed once in its first direction by point names.
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("In dieser Polylinie sind 2 Segmente mehrfach definiert (bis zu 20 "
                             "Segmente sind angegeben).\n1 -> 2\n2 -> 3\n\nWollen Sie die "
                             "Polylinie trotzdem übernehmen?"));
    auto spike = MakeLine(store.get(), {At(A), At(B), At(A)});
    feedback.AnswerNext(1);
    EXPECT_EQ(spike->HasReverseLegs(1, nullptr, feedback), 0);
    // The recorder keeps collecting across lines, so index 2 is the spike message after the two
    // about doubled legs.
    EXPECT_TRUE(feedback.Messages()[2].startsWith(QStringLiteral("Die Polylinie führt in 1 Segmenten zu einem Punkt")));
}

// ---- Self-intersections ------------------------------------------------------------------------------------------

TEST(KxCoorLineCheckIntersectTest, RingsAndCrossings)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        // 1 adds the leg from the last position back to the first for the check, without changing
        // the steps.
        int close;
        // The sense is opposite to that of the leg checks: 1 means no crossing and 0 means the
        // line crosses itself.
        int result;
        // Two numbers for each crossing. In A-C-B-D the first leg, A-C, and the third, B-D, meet
        // at (5, 5), which gives 1, 3.
        std::vector<int> vertices;
    };
    // The figure eight gives the same pair in all three forms, since the closing leg D-A crosses
    // nothing. In the closed square the first and last legs share A, which must not count as a
    // crossing. Three positions form a triangle at most, so they cannot cross.
    const std::vector<Case> cases = {
        {"open square closed by the flag", {At(A), At(B), At(C), At(D)}, 1, 1, {}},
        {"closed square", {At(A), At(B), At(C), At(D), At(A)}, 0, 1, {}},
        {"figure eight closed by the flag", {At(A), At(C), At(B), At(D)}, 1, 0, {1, 3}},
        {"figure eight closed", {At(A), At(C), At(B), At(D), At(A)}, 0, 0, {1, 3}},
        {"figure eight left open still crosses", {At(A), At(C), At(B), At(D)}, 0, 0, {1, 3}},
        {"bend left open", {At(A), At(B), At(C), At(D)}, 0, 1, {}},
        {"three positions", {At(A), At(C), At(B)}, 1, 1, {}},
    };
    auto store = MakeStore(kPlan);
    for (const Case& c : cases) {
        auto line = MakeLine(store.get(), c.steps);
        std::vector<int> vertices;
        EXPECT_EQ(line->CheckIntersect(c.close, 0, &vertices, KxFeedback::Default()), c.result) << c.name;
        EXPECT_EQ(vertices, c.vertices) << c.name;
    }
}

TEST(KxCoorLineCheckIntersectTest, ReportListsTheFourNamesAndTakesTheAnswer)
{
    auto store = MakeStore(kPlan);
    auto line = MakeLine(store.get(), {At(A), At(C), At(B), At(D)});
    KxRecordingFeedback feedback;
    feedback.AnswerNext(1); // "&Ja"
    // The crossing is still there, yet answer 1 turns the result into 1, the value of a line
    // without crossings. Answer -2 leaves it at 0.
    EXPECT_EQ(line->CheckIntersect(1, 1, nullptr, feedback), 1);
    feedback.AnswerNext(-2); // "&Zurück"
    EXPECT_EQ(line->CheckIntersect(1, 1, nullptr, feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 2);
    // The names follow the order of the line, not of the plan: A-C is 1 -> 3 and B-D is 2 -> 4.
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Die Polylinie schneidet sich 1 mal selbst (bis zu 20 Schnitte "
                                                     "sind angegeben).\n1 -> 3 mit 2 -> 4\n\nWollen Sie die Polylinie "
                                                     "trotzdem übernehmen?"));
}

/// A leg from (0, 0) to (100, 0) and a zigzag back over it: 24 of its legs cross the first one.
std::vector<StorePoint> ZigzagPoints()
{
    // The leg from (100, 0) to the first zigzag point (98, 5) only touches the first leg at its
    // end. The 24 legs between the 25 zigzag points then change sides of y = 0, at x = 97, 95 and
    // so on down to 51, all within the first leg.
    std::vector<StorePoint> points = {{0.0, 0.0}, {100.0, 0.0}};
    for (int j = 1; j <= 25; ++j)
        points.push_back({100.0 - 2.0 * j, j % 2 ? 5.0 : -5.0});
    return points;
}

TEST(KxCoorLineCheckIntersectTest, MoreThanTwentyCrossingsListTwentyAndCountAll)
{
    const std::vector<StorePoint> points = ZigzagPoints();
    auto store = MakeStore(points);
    std::vector<Step> steps;
    for (std::size_t i = 0; i < points.size(); ++i)
        steps.push_back(At(static_cast<std::int64_t>(i)));
    auto line = MakeLine(store.get(), steps);
    KxRecordingFeedback feedback;
    std::vector<int> vertices;
    EXPECT_EQ(line->CheckIntersect(0, 1, &vertices, feedback), 0);
    // 24 crossings with two numbers each. The limit of 20 applies to the message alone, not to the
    // list or to the total it states.
    EXPECT_EQ(vertices.size(), 48u) << "every crossing is pushed";
    ASSERT_EQ(feedback.Messages().size(), 1);
    const QString message = feedback.Messages()[0];
    EXPECT_TRUE(message.startsWith(QStringLiteral("Die Polylinie schneidet sich 24 mal selbst (bis zu 20")));
    // Each listed crossing contains the word "mit" once, so counting it counts the listed rows.
    EXPECT_EQ(message.count(QStringLiteral(" mit ")), 20);
}

TEST(KxCoorLineCheckIntersectTest, AgreesWithOgrIsSimple)
{
    struct Fixture
    {
        std::vector<StorePoint> points;
        // Must be applied to both sides alike: as repeated coordinates for OGR and as a further
        // At(0) for the line.
        bool closeIt; ///< the fixture repeats its first point at the end
    };
    // The third and fourth fixtures cross once away from their vertices: the leg from (10, 10) to
    // (5, -5) cuts the first one at x = 6.67, and the leg to (20, 5) cuts the second at (10, 5).
    // The fifth stops 2 m before its start, so it stays simple.
    const std::vector<Fixture> fixtures = {
        {kPlan, true},
        {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true},
        {{{0, 0}, {10, 0}, {10, 10}, {5, -5}}, false},
        {{{0, 0}, {10, 0}, {10, 10}, {5, 5}, {20, 5}}, false},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 2}}, false},
        {ZigzagPoints(), false},
    };
    QStringList arguments{QStringLiteral("simple")};
    for (const Fixture& f : fixtures) {
        QStringList coordinates;
        // 17 significant digits carry a double through text unchanged, so both sides judge the
        // same geometry.
        for (const StorePoint& p : f.points)
            coordinates << QString::number(p.x, 'g', 17) << QString::number(p.y, 'g', 17);
        if (f.closeIt) coordinates << QString::number(f.points[0].x) << QString::number(f.points[0].y);
        // One argument for each fixture, and the oracle answers with one row for each in the same
        // order; the loop below matches them by index.
        arguments << coordinates.join(u' ');
    }
    QString missing, error;
    const QStringList rows = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("coorbase/checks_oracle.py")),
                                                     arguments, missing, error);
    // Has to come before the other checks: an absent prerequisite skips the test, while an error
    // from the oracle itself fails it.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(fixtures.size()));
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        auto store = MakeStore(fixtures[i].points);
        std::vector<Step> steps;
        for (std::size_t k = 0; k < fixtures[i].points.size(); ++k)
            steps.push_back(At(static_cast<std::int64_t>(k)));
        if (fixtures[i].closeIt) steps.push_back(At(0));
        auto line = MakeLine(store.get(), steps);
        // OGR's "1" for simple has the same sense as the result here. The close flag stays 0
        // because closed fixtures already end on their first point.
        EXPECT_EQ(line->CheckIntersect(0, 0, nullptr, KxFeedback::Default()),
                  rows[static_cast<qsizetype>(i)] == QStringLiteral("1") ? 1 : 0)
            << i;
    }
}

// ---- Repeated points and the fillet radius ------------------------------------------------------------------------

TEST(KxCoorLineDoubledPointsTest, PointRepeatedOverAHole)
{
    auto store = MakeStore(kPlan);
    auto line = MakeLine(store.get(), {At(A), At(B), At(A), At(C)});
    // After the deletion the two entries for A are separated only by a hole. The check must look
    // across it to see them as consecutive.
    ASSERT_EQ(line->UpdatePoints(B, -1), 1); // B deleted: A, hole, A, C (C renumbered to 1)
    std::vector<int> entries;
    KxRecordingFeedback feedback;
    EXPECT_EQ(line->HasDoubledPoints(1, &entries, feedback), 1);
    // The repetition is reported once, not once for each of its two entries.
    EXPECT_EQ(entries, std::vector<int>{0});
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("1 Punkte sind mehrfach hintereinander vorhanden (bis zu 20 Punkte angegeben).\n1"));
    auto plain = MakeLine(store.get(), {At(A), At(B), At(C)});
    // Asking is switched on here as well, but without a finding there is no message, so the count
    // below stays at 1.
    EXPECT_EQ(plain->HasDoubledPoints(1, nullptr, feedback), 0);
    EXPECT_EQ(feedback.Messages().size(), 1) << "nothing to tell";
}

TEST(KxCoorLineMaxHzRadiusTest, CornersLimitTheRadius)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        int result;
        double radius;
    };
    // In A-B-C-D the middle leg serves the corners at B and C, so each may use half of its 2/3: R
    // = 10 / 3. With an arc beside it the corner at B limits nothing, and with no limiting corner
    // left the result is 0 and the radius 1e20.
    const std::vector<Case> cases = {
        {"right angle of two 10 m legs", {At(A), At(B), At(C)}, 1, 20.0 / 3.0},
        {"two vertices", {At(A), At(B)}, 0, 1e20},
        {"a curved neighbour limits nothing", {At(A), At(B), Arc(10.0), At(C)}, 0, 1e20},
        {"a square's middle leg has two corners", {At(A), At(B), At(C), At(D)}, 1, 10.0 / 3.0},
    };
    auto store = MakeStore(kPlan);
    for (const Case& c : cases) {
        auto line = MakeLine(store.get(), c.steps);
        // Starting from 0 shows that the call writes the radius even when it returns 0; an
        // untouched value would fail against 1e20.
        double radius = 0.0;
        EXPECT_EQ(line->GetMaxHzRadius(&radius), c.result) << c.name;
        EXPECT_NEAR(radius, c.radius, 1e-9) << c.name;
    }
}
} // namespace

namespace
{
TEST(KxCoorLineMaxVtRadiusTest, ChangesOfGradeLimitTheRadius)
{
    // Grades +10 % and -10 % over 100 m chords: tan of half the change is 0.1, so R = 2/3 * 100 / 0.1.
    auto store = MakeStore({{0.0, 0.0, 100.0}, {100.0, 0.0, 110.0}, {200.0, 0.0, 100.0}, {300.0, 0.0, 0.0, 3}});
    // The tangent length is R times 0.1, and here too it may take 2/3 of the 100 m chord, so R is
    // 666.67 m.
    auto crest = MakeLine(store.get(), {At(0), At(1), At(2)});
    double radius = 0.0;
    EXPECT_EQ(crest->GetMaxVtRadius(&radius), 1);
    EXPECT_NEAR(radius, 2000.0 / 3.0, 1e-9);
    auto even = MakeLine(store.get(), {At(0), At(1)});
    // Differs from the horizontal check, which returns 0 for a line of two vertices: a single
    // grade still counts as a valid result here, with 1e20 as its radius.
    EXPECT_EQ(even->GetMaxVtRadius(&radius), 1);
    EXPECT_EQ(radius, 1e20) << "one grade: nothing limits";
    // The last point carries an extra 3 that the others leave out. With it in the line the result
    // is 0 as a whole, so callers need the return value to tell this from the unlimited case,
    // where the radius is also 1e20.
    auto noHeight = MakeLine(store.get(), {At(1), At(2), At(3)});
    EXPECT_EQ(noHeight->GetMaxVtRadius(&radius), 0);
    EXPECT_EQ(radius, 1e20);
}

TEST(KxCoorLineIsEqualTest, CopyReversalAndChanges)
{
    auto store = MakeStore(kPlan);
    const std::vector<Step> steps = {At(A), At(B), Arc(10.0), At(C), At(D)};
    auto line = MakeLine(store.get(), steps);
    auto copy = MakeLine(store.get(), steps);
    ASSERT_EQ(copy->UpdatePoints(-1, 0), 1); // fills the copy's arc marker with its point count
    // One line has been updated and the other has not, so equality must ignore the point count in
    // the arc marker and compare what defines the line.
    EXPECT_EQ(KxCoorLine::IsEqual(line.get(), copy.get()), 1);
    EXPECT_EQ(KxCoorLine::IsEqual(line.get(), nullptr), 0);
    copy->Reverse();
    // Direction counts: the same points in reverse order make a different line here, unlike in the
    // doubled-leg check.
    EXPECT_EQ(KxCoorLine::IsEqual(line.get(), copy.get()), 0);
    // A change of 1 cm in a radius of 10 m is enough to make the lines differ, and below a changed
    // name alone does the same.
    auto otherRadius = MakeLine(store.get(), {At(A), At(B), Arc(10.01), At(C), At(D)});
    EXPECT_EQ(KxCoorLine::IsEqual(line.get(), otherRadius.get()), 0);
    auto otherName = MakeLine(store.get(), steps);
    otherName->SetName(QStringLiteral("M"));
    EXPECT_EQ(KxCoorLine::IsEqual(line.get(), otherName.get()), 0);
}
} // namespace

namespace
{
/// An L-shaped parcel, open (closed by the ring itself), and query points inside, outside within its extent,
/// outside it, on the border and just off the border; OGR (polygon_select_oracle.py) gives inside and the
/// distance from the border.
TEST(KxCoorLineIsPtInsideTest, AgreesWithOgrContainsAndBorderDistance)
{
    // The notch of the L spans x and y from 4 to 10, so (7, 7) lies within the extent yet outside
    // the parcel; a test of the box alone would accept it.
    const std::vector<StorePoint> parcel = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
    // Two queries bracket the border tolerance of 1 mm at the edge x = 4: 3.9995 is 0.5 mm away
    // and counts as border, 4.002 is 2 mm away and counts as outside.
    const std::vector<std::pair<double, double>> queries = {{2, 2},      {7, 7},     {15, 5}, {5, -1}, {4, 7},
                                                            {3.9995, 7}, {4.002, 7}, {10, 2}, {0, 0},  {9.9, 3.9}};
    QStringList ring, points;
    for (const StorePoint& p : parcel)
        ring << QString::number(p.x) << QString::number(p.y);
    for (const auto& [x, y] : queries)
        points << QString::number(x, 'g', 17) << QString::number(y, 'g', 17);
    QString missing, error;
    const QStringList rows =
        kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("coorbase/polygon_select_oracle.py")),
                                {ring.join(u' '), points.join(u' ')}, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(queries.size()));
    auto store = MakeStore(parcel);
    std::vector<Step> steps;
    for (std::size_t k = 0; k < parcel.size(); ++k)
        steps.push_back(At(static_cast<std::int64_t>(k)));
    auto line = MakeLine(store.get(), steps);
    for (std::size_t i = 0; i < queries.size(); ++i) {
        // Each row holds the inside flag and the distance from the border, in that order.
        const QStringList fields = rows[static_cast<qsizetype>(i)].split(u' ');
        ASSERT_EQ(fields.size(), 2);
        const bool onBorder = fields[1].toDouble() < 0.001;
        // Each query runs with both flags. Points on the border must follow the flag, and all
        // others must give the same answer either way.
        for (int borderInside : {0, 1}) {
            const int expected = onBorder ? borderInside : fields[0].toInt();
            EXPECT_EQ(line->IsPtInside(queries[i].first, queries[i].second, borderInside), expected)
                << queries[i].first << " " << queries[i].second << " border " << borderInside;
        }
    }
}

TEST(KxCoorLineIsPtInsideTest, ArcBulgesTheRing)
{
    // A negative radius runs counter-clockwise: from (0, 0) to (10, 0) about (5, 0) through (5, -5), so the ring
    // is the southern half disc.
    auto store = MakeStore({{0, 0}, {10, 0}});
    auto line = MakeLine(store.get(), {At(0), Arc(-5.0), At(1)});
    // The centre is (5, 0) and the radius 5, so (5, -4) lies 1 m within the arc and (5, -6) 1 m
    // beyond it, while (5, 4) is on the other side of the chord. Two vertices are enough for a
    // ring once one leg is curved.
    EXPECT_EQ(line->IsPtInside(5.0, -4.0, 0), 1);
    EXPECT_EQ(line->IsPtInside(5.0, 4.0, 0), 0);
    EXPECT_EQ(line->IsPtInside(5.0, -6.0, 0), 0);
}
} // namespace

namespace
{
TEST(KxCoorLineOverlappingLegsTest, FoldBackOntoALeg)
{
    struct Case
    {
        const char* name;
        std::vector<StorePoint> points;
        std::vector<Step> steps;
        // The index, counted from 0, of the vertex at which the overlapping leg ends: in the first
        // case the leg from 20 back to 15 ends at vertex 3.
        std::vector<int> found;
    };
    // The second and third cases bracket the tolerance: ending 5 mm beside the leg still overlaps
    // it, ending 5 m away does not. The square shows that legs which merely share a vertex are no
    // overlap. On the arc the way back needs the opposite radius to stay on the same circle.
    const std::vector<Case> cases = {
        {"collinear fold-back", {{0, 0}, {10, 0}, {20, 0}, {15, 0}}, {At(0), At(1), At(2), At(3)}, {3}},
        {"fold-back 5 mm beside the leg", {{0, 0}, {10, 0}, {20, 0}, {15, 0.005}}, {At(0), At(1), At(2), At(3)}, {3}},
        {"turning away", {{0, 0}, {10, 0}, {20, 0}, {15, 5}}, {At(0), At(1), At(2), At(3)}, {}},
        {"square", kPlan, {At(A), At(B), At(C), At(D), At(A)}, {}},
        // The quarter circle about (10, 0) from (0, 0) to (10, 10) holds (10 - 10 cos 45, 7.0711).
        {"back along an arc",
         {{0, 0}, {10, 10}, {10.0 - 50.0 / std::sqrt(50.0), 50.0 / std::sqrt(50.0)}},
         {At(0), Arc(10.0), At(1), Arc(-10.0), At(2)},
         {2}},
    };
    for (const Case& c : cases) {
        // The points differ from case to case, so each builds its own store instead of sharing
        // kPlan.
        auto store = MakeStore(c.points);
        auto line = MakeLine(store.get(), c.steps);
        std::vector<int> vertices;
        EXPECT_EQ(line->HasOverlappingLegs(0, &vertices, KxFeedback::Default()), c.found.empty() ? 0 : 1) << c.name;
        EXPECT_EQ(vertices, c.found) << c.name;
    }
}

TEST(KxCoorLineOverlappingLegsTest, ReportNamesThePoints)
{
    auto store = MakeStore({{0, 0}, {10, 0}, {20, 0}, {15, 0}});
    auto line = MakeLine(store.get(), {At(0), At(1), At(2), At(3)});
    KxRecordingFeedback feedback;
    feedback.AnswerNext(-2);
    EXPECT_EQ(line->HasOverlappingLegs(1, nullptr, feedback), 1);
    ASSERT_EQ(feedback.Messages().size(), 1);
    // The message gives the point's name, "4", where the list of the case above gives vertex 3.
    EXPECT_EQ(feedback.Messages()[0], QStringLiteral("Die Polylinie überlappt sich in 1 Punkten (bis zu 20 Punkte sind "
                                                     "angegeben).\n4\n\nDas kann zu Ungereimtheiten führen."));
}
} // namespace
} // namespace kxcoorlinecheckstest
