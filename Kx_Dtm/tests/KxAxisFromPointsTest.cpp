// The alignments built from point sequences: the bending beam and the tangent polygon against the numpy/scipy
// oracle (data/axistasks/pointseq/oracle.py: the clothoid spline solved with fsolve over quad-integrated elements,
// the fillets of the tangent polygon), the closed polygon's radius at its start, the gradient through the heights,
// the refusals with their messages and the one undo step of Store.

#include "axistasks/KxAxisFromPoints.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "geometry/KxPoint.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace kxaxisfrompointstest
{
using V = KxAxisFromPoints::Vertex;

/// oracle.py: the beam's points and, with free ends and with the bearings 80 and 10 gon given, the bearings at the
/// points (gon), the element lengths (m) and the curvatures at the points (1/m).
const std::vector<std::array<double, 2>> kBeam = {{0.0, 0.0}, {40.0, 10.0}, {80.0, 5.0}, {120.0, 30.0}, {150.0, 70.0}};
// Five entries belong to the points and four to the elements, so element i runs from entry i to
// entry i + 1 of the bearings and curvatures. The tests rely on this indexing.
struct BeamOracle
{
    // KxAxisFromPoints::kNoBearing leaves an end free. Any other value is the bearing in gon that
    // the beam must have there.
    double startBearing, endBearing;
    std::array<double, 5> bearings;
    std::array<double, 4> lengths;
    std::array<double, 5> curvatures;
};
const BeamOracle kFreeBeam = {KxAxisFromPoints::kNoBearing,
                              KxAxisFromPoints::kNoBearing,
                              {75.60536955, 102.04053186, 93.92620979, 46.07381315, 38.41339249},
                              {41.54858857, 40.43681404, 48.33460764, 50.03218935},
                              {0.0, 0.0199882871, -0.0262924174, -0.0048100876, 0.0}};
// Holding the end bearings bends the beam at its ends too, so the outer curvatures are no longer
// zero. First element: (-0.00612 + 0.02228) / 2 · 41.464 m = 0.335 rad = 21.326 gon, which leads
// from 80 to 101.326.
const BeamOracle kGivenBeam = {80.0,
                               10.0,
                               {80.0, 101.32569787, 92.38385529, 53.35293824, 10.0},
                               {41.46426493, 40.46628318, 47.99912433, 51.08511750},
                               {-0.0061191165, 0.0222768022, -0.0292187856, 0.0036726441, -0.0303334955}};

/// oracle.py: one element of a tangent polygon (start, length, curvature).
struct Element
{
    // One curvature is enough because a tangent polygon consists of lines (0) and arcs (±1/R,
    // negative for a left turn).
    double x, y, length, curvature;
};

// Builds vertices without heights. A radius list shorter than the plan leaves the remaining radii
// at 0, meaning no rounding at that corner.
std::vector<V> Vertices(const std::vector<std::array<double, 2>>& plan, const std::vector<double>& radii = {})
{
    std::vector<V> vertices;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        V v;
        // The point number is the row index, so two rows at the same place still count as
        // different points. A test that wants a closed polygon has to copy the first number to the
        // last row itself.
        v.point = std::int64_t(i);
        v.x = plan[i][0];
        v.y = plan[i][1];
        v.radius = i < radii.size() ? radii[i] : 0.0;
        vertices.push_back(v);
    }
    return vertices;
}

KxPoint StartOf(const KxAxis& axis, std::int64_t index)
{
    KxPoint point;
    axis.GetElementStart(index, &point, nullptr, nullptr);
    return point;
}
KxPoint EndOf(const KxAxis& axis, std::int64_t index)
{
    KxPoint point;
    axis.GetElementEnd(index, &point, nullptr, nullptr);
    return point;
}
// Wraps the difference into -200 to 200 gon, so that bearings on either side of the zero direction
// compare as close: 399.9999 against 0.0001 gives -0.0002, not 399.9998.
double GonDifference(double a, double b)
{
    return std::remainder(a - b, 400.0);
}

class KxAxisFromPointsTest : public ::testing::Test
{
protected:
    void SetUp() override { KxDtmRegisterResources(); }
    KxAxesFacade& Axes() { return *dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes)); }
    // A failed ASSERT in here leaves only this helper, and the calling test goes on. The count is
    // asserted first because the loop reads an element for every expected entry.
    void ExpectElements(const KxAxis& axis, const std::vector<Element>& expected)
    {
        ASSERT_EQ(axis.GetHzElementCount(), std::int64_t(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const std::int64_t e = std::int64_t(i);
            EXPECT_NEAR(StartOf(axis, e).DistTo(KxPoint(expected[i].x, expected[i].y)), 0.0, 1e-6) << i;
            EXPECT_NEAR(axis.GetHzElement(e)->GetLength(), expected[i].length, 1e-6) << i;
            // Start and end curvature are held against the same value, which also proves that the
            // element is a line or an arc and no transition curve.
            EXPECT_NEAR(axis.GetHzElement(e)->GetStartCurvature(), expected[i].curvature, 1e-12) << i;
            EXPECT_NEAR(axis.GetHzElement(e)->GetEndCurvature(), expected[i].curvature, 1e-12) << i;
            // Tangential joints: every element starts where the one before it ends.
            if (i > 0) {
                EXPECT_NEAR(EndOf(axis, e - 1).DistTo(StartOf(axis, e)), 0.0, 1e-6) << i;
            }
        }
    }

    // Must stay declared before the construction, which receives it in its initializer; members
    // are initialized in the order of declaration. Tests clear it by assigning a fresh object, so
    // the construction goes on reporting to the same one.
    KxRecordingFeedback feedback;
    KxTestProject project;
    // The number comes back as the help id of the messages, which the test of the refused
    // positions checks.
    KxAxisFromPoints construction{feedback, 16810};
};

TEST_F(KxAxisFromPointsTest, TheBeamMatchesTheClothoidSplineOfTheOracleWithFreeAndGivenEnds)
{
    // Loops over pointers, not copies, so that the given beam can be recognised by its address
    // further down.
    for (const BeamOracle* oracle : {&kFreeBeam, &kGivenBeam}) {
        const std::unique_ptr<KxAxis> axis = construction.Spline(QStringLiteral("B"), Vertices(kBeam), 100.0,
                                                                 oracle->startBearing, oracle->endBearing, 1);
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->GetName(), QStringLiteral("B"));
        ASSERT_EQ(axis->GetHzElementCount(), 4);
        // Carries the end station of each element over to the next pass, starting from the 100.0
        // handed to Spline.
        double station = 100.0;
        for (std::int64_t i = 0; i < 4; ++i) {
            const KxHzElement* element = axis->GetHzElement(i);
            KxPoint start, end;
            const double phi1 = element->GetStart(&start), phi2 = element->GetEnd(&end);
            // Through every point, with the oracle's bearings, lengths and curvatures. Each element starts on its
            // point; its end meets the next one as closely as the beam's iteration goes (it stops once the misses
            // add up to sqrt(n)·1e-5 m: about 1e-6 m each here).
            EXPECT_NEAR(start.DistTo(kBeam[i][0], kBeam[i][1]), 0.0, 1e-9) << i;
            EXPECT_NEAR(end.DistTo(kBeam[i + 1][0], kBeam[i + 1][1]), 0.0, 5e-6) << i;
            EXPECT_NEAR(GonDifference(phi1, oracle->bearings[i]), 0.0, 1e-5) << i;
            // Entry i + 1 is compared here as the end of element i and in the next pass as the
            // start of element i + 1. Together with the curvature checks this shows that neither
            // bearing nor curvature jumps at a point.
            EXPECT_NEAR(GonDifference(phi2, oracle->bearings[i + 1]), 0.0, 1e-5) << i;
            EXPECT_NEAR(element->GetLength(), oracle->lengths[i], 1e-5) << i;
            EXPECT_NEAR(element->GetStartCurvature(), oracle->curvatures[i], 1e-8) << i;
            EXPECT_NEAR(element->GetEndCurvature(), oracle->curvatures[i + 1], 1e-8) << i;
            EXPECT_NEAR(element->GetStartStation(), station, 1e-9) << "continuous stations from the start station";
            station = element->GetEndStation();
        }
        // The end bearings are also checked directly against the 80 and 10 gon asked for,
        // independently of the oracle's table.
        if (oracle == &kGivenBeam) {
            EXPECT_NEAR(GonDifference(axis->GetHzElement(std::int64_t{0})->GetStart(nullptr), 80.0), 0.0, 1e-4);
            EXPECT_NEAR(GonDifference(axis->GetHzElement(std::int64_t{3})->GetEnd(nullptr), 10.0), 0.0, 1e-4);
        }
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxAxisFromPointsTest, TheBeamsMessagesShowOnlyWithTheReportFlag)
{
    // A closed sequence cannot give a beam: 16027 of the alignment model with the flag, nothing without it.
    const std::vector<std::array<double, 2>> closed = {{0.0, 0.0}, {50.0, 0.0}, {50.0, 50.0}, {0.0, 0.0}};
    // The flag doubles as the number of questions expected: one with it, none without. The result
    // is null either way, so a caller without the flag learns of the refusal from the null pointer
    // alone.
    for (const int report : {1, 0}) {
        feedback = KxRecordingFeedback();
        // First and last row share only their coordinates here, their point numbers being 0 and 3.
        // That is enough for the beam to be refused as closed, whereas TangentRadii goes by the
        // point number.
        EXPECT_EQ(construction.Spline(QStringLiteral("B"), Vertices(closed), 0.0, KxAxisFromPoints::kNoBearing,
                                      KxAxisFromPoints::kNoBearing, report),
                  nullptr);
        ASSERT_EQ(feedback.Questions().size(), report) << report;
        if (report) {
            EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("Axis"));
            EXPECT_TRUE(feedback.Messages()[0].startsWith(
                QStringLiteral("Es kann kein geschlossener Biegestab berechnet werden.")));
        }
    }
}

TEST_F(KxAxisFromPointsTest, TheTangentPolygonsArcsTouchBothLegsAsTheOracleSays)
{
    // Four vertices give three legs and two arcs. At (100, 0) the polygon turns left by 57.99
    // gon-free degrees, so R 50 needs a tangent of 50 · tan(28.997°) = 27.712 m: the arc starts at
    // 100 - 27.712 = 72.288 and is 50 · 1.0122 = 50.610 m long. The second corner turns right,
    // hence +1/80 = 0.0125.
    const std::vector<Element> expected = {{0.0, 0.0, 72.2876179246, 0.0},
                                           {72.2876179246, 0.0, 50.6098505726, -0.02},
                                           {114.6875331249, 23.5000529998, 11.3313334528, 0.0},
                                           {120.6931278437, 33.1090045499, 96.7674057041, 0.0125},
                                           {204.2222829752, 69.1555434050, 46.6842944795, 0.0}};
    // The sign of a typed radius does not matter: the arc turns with the polygon.
    const std::unique_ptr<KxAxis> axis = construction.Tangent(
        QStringLiteral("T"), Vertices({{0, 0}, {100, 0}, {150, 80}, {250, 60}}, {0.0, -50.0, 80.0, 0.0}), 0.0);
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->GetName(), QStringLiteral("T"));
    ExpectElements(*axis, expected);
    EXPECT_NEAR(EndOf(*axis, 4).DistTo(KxPoint(250.0, 60.0)), 0.0, 1e-6);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxAxisFromPointsTest, AClosedPolygonTakesTheLastRowsRadiusAtItsStart)
{
    // The square closed on its first point: the first row has no radius of its own and takes the last row's 20 m.
    std::vector<V> ring = Vertices({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, {0.0, 20.0, 20.0, 20.0, 20.0});
    // Sharing the point number is what closes the ring; equal coordinates alone do not.
    ring.back().point = ring.front().point;
    const std::vector<double> radii = KxAxisFromPoints::TangentRadii(ring);
    EXPECT_EQ(radii.front(), 20.0);
    EXPECT_EQ(radii.back(), 20.0);
    const std::unique_ptr<KxAxis> axis = construction.Tangent(QStringLiteral("Ring"), ring, 0.0);
    ASSERT_NE(axis, nullptr);
    // A quarter circle of radius 20: 20 · π / 2.
    const double arc = 31.4159265359;
    // At a right angle the tangent is as long as the radius, so each leg keeps 100 - 2 · 20 = 60
    // m. The axis begins behind the rounded start corner at (20, 0), and that corner's arc comes
    // last, giving four legs and four arcs.
    ExpectElements(*axis, {{20, 0, 60, 0},
                           {80, 0, arc, -0.05},
                           {100, 20, 60, 0},
                           {100, 80, arc, -0.05},
                           {80, 100, 60, 0},
                           {20, 100, arc, -0.05},
                           {0, 80, 60, 0},
                           {0, 20, arc, -0.05}});
    // ExpectElements looks only at the joints between neighbours in the list, so the joint from
    // the last element back to the first needs its own check.
    EXPECT_NEAR(EndOf(*axis, 7).DistTo(StartOf(*axis, 0)), 0.0, 1e-6) << "the ring closes";

    // Not closed when the last vertex is another point at the same place, nor with two vertices.
    std::vector<V> open = ring;
    open.back().point = 99;
    EXPECT_EQ(KxAxisFromPoints::TangentRadii(open).front(), 0.0);
    // With two vertices the first keeps its own 5.0 although both carry the same point number; the
    // 7.0 of the last row is not taken over.
    std::vector<V> two = Vertices({{0, 0}, {0, 0}}, {5.0, 7.0});
    two.back().point = two.front().point;
    EXPECT_EQ(KxAxisFromPoints::TangentRadii(two).front(), 5.0);
}

TEST_F(KxAxisFromPointsTest, ARadiusTooLargeOrTooFewPointsAreRefusedWithTheirMessages)
{
    // All corners here are right angles, where the tangent equals the radius: 200 m does not fit
    // on 100 m, nor do 60 + 60 on a shared leg. The 150 of the closed square stands in the last
    // row and is reported for the start corner. The last case has its points only 5 mm apart.
    const struct
    {
        std::vector<std::array<double, 2>> plan;
        std::vector<double> radii;
        bool closed;
        QString message;
    } cases[] = {
        // The legs of 100 m leave no room for a tangent of 200 m at the corner.
        {{{0, 0}, {100, 0}, {100, 100}},
         {0.0, 200.0, 0.0},
         false,
         QString::fromUtf8("Der Radius 200.000 zur Ausrundung des Tangentenpolygons ist zu groß.")},
        // Two tangents of 60 m on a leg of 100 m.
        {{{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         {0.0, 60.0, 60.0, 0.0},
         false,
         QString::fromUtf8("Der Radius 60.000 zur Ausrundung des Tangentenpolygons ist zu groß.")},
        // The start corner of a closed square with a radius that does not fit there.
        {{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
         {0.0, 0.0, 0.0, 0.0, 150.0},
         true,
         QString::fromUtf8("Der Radius 150.000 zur Ausrundung des Tangentenpolygons ist zu groß.")},
        {{{0, 0}, {0.005, 0}},
         {0.0, 0.0},
         false,
         QString::fromUtf8("Zu wenige oder ungeeignete Stützpunkte für eine Gerade.")},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of exactly one message below belongs to this
        // case alone.
        feedback = KxRecordingFeedback();
        std::vector<V> vertices = Vertices(c.plan, c.radii);
        if (c.closed) vertices.back().point = vertices.front().point;
        EXPECT_EQ(construction.Tangent(QStringLiteral("T"), vertices, 0.0), nullptr) << c.message.toStdString();
        ASSERT_EQ(feedback.Messages().size(), 1) << c.message.toStdString();
        EXPECT_EQ(feedback.Messages()[0], c.message);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("AxisDlg"));
        EXPECT_EQ(feedback.Questions()[0].question.picture, 1085u);
    }
}

TEST_F(KxAxisFromPointsTest, TheGradientRunsBetweenThePointHeightsOnlyWhenEveryPointHasOne)
{
    std::vector<V> vertices = Vertices(kBeam);
    const double heights[5] = {100.0, 101.5, 101.0, 103.2, 102.0};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].z = heights[i];
        vertices[i].hasHeight = true;
    }
    std::unique_ptr<KxAxis> axis = construction.Spline(QStringLiteral("B"), vertices, 0.0, KxAxisFromPoints::kNoBearing,
                                                       KxAxisFromPoints::kNoBearing, 1);
    ASSERT_NE(axis, nullptr);
    // Takes the same vertices the axis was built from, since gradient element i spans horizontal
    // element i, from vertex i to vertex i + 1.
    ASSERT_TRUE(KxAxisFromPoints::AddGradient(*axis, vertices));
    ASSERT_EQ(axis->GetVtElementCount(), 4);
    for (std::int64_t i = 0; i < 4; ++i) {
        const KxVtElement* element = axis->GetVtElement(i);
        double s1 = 0.0, s2 = 0.0;
        element->GetStations(&s1, &s2);
        EXPECT_NEAR(s1, axis->GetHzElement(i)->GetStartStation(), 1e-9) << i;
        EXPECT_NEAR(s2, axis->GetHzElement(i)->GetEndStation(), 1e-9) << i;
        EXPECT_NEAR(s2 - s1, kFreeBeam.lengths[std::size_t(i)], 1e-4) << i;
        // The grade is in percent over the length along the curve, not over the chord: 1.5 m of
        // rise on the first 41.549 m gives about 3.61 %.
        EXPECT_NEAR(element->GetGrade(), 100.0 * (heights[i + 1] - heights[i]) / (s2 - s1), 1e-9) << "in %";
        EXPECT_EQ(element->GetStartCurvature(), 0.0) << "no vertical curve";
    }

    // A single missing height in the middle drops the whole gradient. It is neither bridged nor
    // built in part, while the horizontal alignment still comes out.
    vertices[2].hasHeight = false;
    std::unique_ptr<KxAxis> without = construction.Spline(
        QStringLiteral("B"), vertices, 0.0, KxAxisFromPoints::kNoBearing, KxAxisFromPoints::kNoBearing, 1);
    ASSERT_NE(without, nullptr);
    EXPECT_FALSE(KxAxisFromPoints::AddGradient(*without, vertices));
    EXPECT_EQ(without->GetVtElementCount(), 0);
}

TEST_F(KxAxisFromPointsTest, PointsWithoutPositionAndBadNamesAreRefusedWithTheirMessages)
{
    const std::u16string a = QStringLiteral("A").rightJustified(16, u' ').toStdU16String();
    const std::u16string b = QStringLiteral("B").rightJustified(16, u' ').toStdU16String();
    // The flag value decides what counts as given, not the coordinates: with 3 the point has a
    // position and no height despite its z of 0.0, with 4 a height and no position despite its x
    // and y.
    const std::int64_t placed =
        project->GetPointArray()->AddPoint(a.c_str(), 3u, 1.0, 2.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
    const std::int64_t heightOnly =
        project->GetPointArray()->AddPoint(b.c_str(), 4u, 0.0, 0.0, 7.0, nullptr, nullptr, -1, nullptr, 1);
    project->LockView(0);
    EXPECT_TRUE(construction.CheckPositions(*project, {placed}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // One point without a position is enough to refuse the whole list, and it gives one message.
    EXPECT_FALSE(construction.CheckPositions(*project, {placed, heightOnly}));
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QString::fromUtf8("Nicht alle Stützpunkte weisen eine gültige Lage auf."));
    EXPECT_EQ(feedback.Questions()[0].question.helpId, 16810u);

    // The -1 ends the list, so the valid point after it is dropped as well. The point without a
    // position is kept: Vertices does not repeat the test of CheckPositions.
    const std::vector<V> vertices = KxAxisFromPoints::Vertices(*project, {placed, heightOnly, -1, placed});
    ASSERT_EQ(vertices.size(), 2u) << "up to the first vertex without a point";
    EXPECT_EQ(vertices[0].x, 1.0);
    EXPECT_FALSE(vertices[0].hasHeight);
    EXPECT_TRUE(vertices[1].hasHeight);

    // A blank name, a comma and an asterisk are each refused with one message. A space inside a
    // name is allowed, as "Achse 7" shows below.
    for (const QString& name : {QStringLiteral(" "), QStringLiteral("A,1"), QStringLiteral("A*")}) {
        feedback = KxRecordingFeedback();
        EXPECT_FALSE(construction.CheckName(name)) << name.toStdString();
        ASSERT_EQ(feedback.Messages().size(), 1) << name.toStdString();
        EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Der Achsname"))) << name.toStdString();
    }
    EXPECT_TRUE(construction.CheckName(QStringLiteral("Achse 7")));
}

TEST_F(KxAxisFromPointsTest, StoreAppendsTheActiveAlignmentInOneUndoStep)
{
    std::unique_ptr<KxAxis> axis = construction.Tangent(QStringLiteral("T"), Vertices({{0, 0}, {100, 0}}), 0.0);
    ASSERT_NE(axis, nullptr);
    // Ownership passes to Store, and the local pointer is empty afterwards. The returned index is
    // 0 because the project had no alignment before.
    const std::int64_t index = construction.Store(*project, Axes(), std::move(axis));
    ASSERT_EQ(index, 0);
    EXPECT_EQ(Axes().GetCount(), 1);
    EXPECT_EQ(project->GetActiveAxis(), 0);
    EXPECT_EQ(Axes().GetAxis(std::int64_t{0})->GetName(), QStringLiteral("T"));
    // One Undo has to take the alignment away completely; if Store needed several steps, the count
    // would show it here.
    project.Undo();
    EXPECT_EQ(Axes().GetCount(), 0);
    project.Redo();
    ASSERT_EQ(Axes().GetCount(), 1);
    // Redo must bring back the geometry, not just an entry in the list, so the length of the line
    // is measured again.
    EXPECT_NEAR(Axes().GetAxis(std::int64_t{0})->GetHzElement(std::int64_t{0})->GetLength(), 100.0, 1e-9);
    // A null axis, as a refused construction returns it, gives -1 instead of an index.
    EXPECT_EQ(construction.Store(*project, Axes(), nullptr), -1);
}
} // namespace kxaxisfrompointstest
