// KxAxisConstruct: best-fit straights and circles, the elastic beam, tangent polygons with radii and alignments
// from cross lines. The best fits are checked against tests/data/axis/construct_reference.txt
// (tests/data/axis/construct_make_reference.py: numpy SVD for the principal-axis line, scipy.optimize.least_squares
// for the geometric circle, both weighted); the polygon, beam, polyline and cross-line cases are hand geometry (a
// quarter arc of radius 50, arcs of radius 100, straights). The golden list tests/data/axis/construct_crosslines.lst
// was checked by hand: an arc of radius 100 over 50 gon (78.540 m), a straight of 50 m between parallel lines, the
// station differences 0.040 and -1.460 m and sigma = sqrt((0.0398² + 1.4602²) / 3) = 0.8434 m.

#include "axis/KxAxisConstruct.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "controls/ui/KxHexEdit.h"

#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTargetProject.h"
#include "KxTestEnv.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace kxaxisconstructtest
{
// One named data set of the reference file. x, y and w run in parallel, and of line and circle
// only the one that applies is filled; the test tells the kind of fit by line being empty or not.
struct PointSet
{
    std::vector<double> x, y, w;
    // The bearing is in gon, and the last two values are distances along the line from (px, py),
    // at which the fitted element begins and ends.
    std::vector<double> line;   // px, py, bearing, smallest, largest
    std::vector<double> circle; // cx, cy, r
};

// Each row reads kind, set name, numbers, and rows of the same name are gathered in one set in any
// order of kinds. Comment rows and rows of fewer than two words are skipped. A file that cannot be
// opened gives an empty map, which the check for four sets then reports.
std::map<QString, PointSet> LoadReference()
{
    std::map<QString, PointSet> sets;
    QFile file(kxtest::DataFolder() + QStringLiteral("/axis/construct_reference.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return sets;
    while (!file.atEnd()) {
        const QStringList w = QString::fromLatin1(file.readLine()).simplified().split(u' ', Qt::SkipEmptyParts);
        if (w.size() < 2 || w[0].startsWith(u'#')) continue;
        PointSet& set = sets[w[1]];
        std::vector<double> values;
        for (qsizetype i = 2; i < w.size(); ++i)
            values.push_back(w[i].toDouble());
        if (w[0] == QLatin1String("point")) {
            // A point row must carry three numbers, x, y and weight, because the values are taken
            // by index.
            set.x.push_back(values[0]);
            set.y.push_back(values[1]);
            set.w.push_back(values[2]);
        } else if (w[0] == QLatin1String("line")) {
            set.line = values;
        } else if (w[0] == QLatin1String("circle")) {
            set.circle = values;
        }
    }
    return sets;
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

/// Every element starts at its predecessor's end station and point (within the tolerance, m).
void ExpectContinuous(const KxAxis& axis, double tolerance = 1e-6)
{
    // The first element has no predecessor, so an alignment of one element or none passes without
    // a check; the tests assert the number of elements themselves. Stations are held to 1e-9
    // whatever the tolerance for the points is.
    for (std::int64_t i = 1; i < axis.GetHzElementCount(); ++i) {
        EXPECT_NEAR(axis.GetHzElement(i)->GetStartStation(), axis.GetHzElement(i - 1)->GetEndStation(), 1e-9) << i;
        EXPECT_NEAR(StartOf(axis, i).DistTo(EndOf(axis, i - 1)), 0.0, tolerance) << i;
    }
}
/// A project of one polyline over the listed points (x, y, z; 1e100 unset), with arc markers in its entries.
class PolylineProject : public KxDtmTargetProject
{
public:
    // Takes vertex indices only; the negative markers in entries must not come here.
    KxPoint3D GetPoint3D(std::int64_t index) const override { return vertices[static_cast<std::size_t>(index)]; }
    std::int64_t GetLineCount(int) const override { return 1; }
    std::int64_t GetLineVertexCount(std::int64_t) const override
    {
        // Arc markers do not count as vertices: the entries {0, -1, 1, 2} give 3.
        return std::count_if(entries.begin(), entries.end(), [](std::int64_t e) { return e >= 0; });
    }
    void GetLineEntries(std::int64_t, std::vector<std::int64_t>& out, std::vector<double>& radii) const override
    {
        out = entries;
        radii = arcRadii;
    }
    std::vector<KxPoint3D> vertices;
    // Indices into vertices, with a negative number between two of them where an arc joins them.
    // The arc's radius stands in arcRadii, one for each marker in the cases below.
    std::vector<std::int64_t> entries;
    std::vector<double> arcRadii;
};

TEST(KxAxisConstruct, BestFitsEqualTheNumpyAndScipyReference)
{
    const auto sets = LoadReference();
    ASSERT_EQ(sets.size(), 4u);
    for (const auto& [name, set] : sets) {
        // The fits take the weights by a writable pointer and can set one to 0, so they get a copy
        // and the reference stays as read.
        std::vector<double> weights = set.w;
        const auto n = static_cast<std::int64_t>(set.x.size());
        KxAxis axis(QStringLiteral("A"));
        // The start value -1 makes the check for a positive value fail if the fit leaves the array
        // alone.
        double statistics[1] = {-1.0};
        if (!set.line.empty()) {
            ASSERT_EQ(axis.CreateLine(set.x.data(), set.y.data(), weights.data(), n, 100.0, statistics, 0.0), 1)
                << name.toStdString();
            // 200 gon are pi. Bearings count clockwise from the y axis, hence sine for x and
            // cosine for y.
            const double rho = set.line[2] * std::numbers::pi / 200.0;
            const KxPoint start(set.line[0] + set.line[3] * std::sin(rho), set.line[1] + set.line[3] * std::cos(rho));
            const KxPoint end(set.line[0] + set.line[4] * std::sin(rho), set.line[1] + set.line[4] * std::cos(rho));
            ASSERT_EQ(axis.GetHzElementCount(), 1);
            EXPECT_NEAR(StartOf(axis, 0).DistTo(start), 0.0, 1e-6) << name.toStdString();
            EXPECT_NEAR(EndOf(axis, 0).DistTo(end), 0.0, 1e-6) << name.toStdString();
            EXPECT_NEAR(axis.GetHzElement(std::int64_t{0})->GetDirection(100.0), set.line[2], 1e-7);
            EXPECT_NEAR(axis.GetHzElement(std::int64_t{0})->GetStartStation(), 100.0, 1e-12);
            EXPECT_NEAR(axis.GetHzElement(std::int64_t{0})->GetLength(), set.line[4] - set.line[3], 1e-6);
        } else {
            ASSERT_EQ(axis.CreateCircle(set.x.data(), set.y.data(), weights.data(), n, 10.0, QStringLiteral("Kreis"),
                                        statistics, 0.0),
                      1)
                << name.toStdString();
            double fit[3];
            // CreateCircle does not hand out centre and radius, so the same data goes through
            // FitCircle again with weights as they were read.
            std::vector<double> again = set.w;
            ASSERT_EQ(KxAxisConstruct::FitCircle(set.x.data(), set.y.data(), again.data(), n, fit, nullptr, 0.0), 1);
            EXPECT_NEAR(fit[0], set.circle[0], 1e-6) << name.toStdString();
            EXPECT_NEAR(fit[1], set.circle[1], 1e-6) << name.toStdString();
            EXPECT_NEAR(fit[2], set.circle[2], 1e-6) << name.toStdString();
            EXPECT_EQ(axis.GetName(), QStringLiteral("Kreis"));
            ASSERT_EQ(axis.GetHzElementCount(), 1);
            const KxHzElement* circle = axis.GetHzElement(std::int64_t{0});
            // The circle begins at its northernmost point heading east and turns right, which the
            // positive curvature says.
            EXPECT_NEAR(StartOf(axis, 0).DistTo(KxPoint(set.circle[0], set.circle[1] + set.circle[2])), 0.0, 1e-6);
            EXPECT_NEAR(circle->GetDirection(10.0), 100.0, 1e-9);
            EXPECT_NEAR(circle->GetStartCurvature(), 1.0 / fit[2], 1e-15);
            EXPECT_NEAR(circle->GetEndCurvature(), 1.0 / fit[2], 1e-15);
            // The length is built with 2 pi rounded to 6.28318531. That is 2.8e-9 m more per metre
            // of radius, so with the exact factor this check at 1e-9 would fail for radii above
            // about 0.36 m.
            EXPECT_NEAR(circle->GetLength(), 6.28318531 * fit[2], 1e-9);
            // The full circle closes on itself.
            EXPECT_NEAR(EndOf(axis, 0).DistTo(StartOf(axis, 0)), 0.0, 1e-5);
        }
        EXPECT_GT(statistics[0], 0.0);
        EXPECT_LT(statistics[0], 0.1);
    }
}

TEST(KxAxisConstruct, ToleranceRemovesTheOutlierAndDegenerateInputIsRefused)
{
    std::vector<double> x{0, 10, 20, 30, 40, 50}, y{0, 0.01, -0.01, 5.0, 0.0, 0.02}, w(6, 1.0);
    double withOutlier[5], withoutOutlier[5];
    ASSERT_EQ(KxAxisConstruct::FitLine(x.data(), y.data(), w.data(), 6, withOutlier, nullptr, 0.1), 1);
    // The fit drops the point at (30, 5) by setting its weight to 0 in the caller's array, so the
    // caller can see which points were left out.
    EXPECT_EQ(w, (std::vector<double>{1, 1, 1, 0, 1, 1}));
    std::vector<double> x5{0, 10, 20, 40, 50}, y5{0, 0.01, -0.01, 0.0, 0.02}, w5(5, 1.0);
    ASSERT_EQ(KxAxisConstruct::FitLine(x5.data(), y5.data(), w5.data(), 5, withoutOutlier, nullptr, 0.0), 1);
    // The same points without the fourth give the same line, so a dropped point leaves no trace in
    // the result. The tolerance 0.0 drops nothing.
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(withOutlier[k], withoutOutlier[k], 1e-9) << k;
    EXPECT_NEAR(withOutlier[4], 100.0, 0.1); // oriented from the first towards the last point: east

    struct Case
    {
        const char* what;
        std::vector<double> x, y, w;
    };
    // Collinear points are the mixed case: a line fits, but no circle of finite radius passes
    // through them. The others are refused by both fits.
    const Case cases[] = {
        {"one point", {1}, {1}, {1}},
        {"coinciding points", {1, 1, 1}, {2, 2, 2}, {1, 1, 1}},
        {"weights too small", {0, 10, 20}, {0, 5, 0}, {1e-6, 1e-7, 0}},
        {"collinear points", {0, 10, 20}, {0, 10, 20}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        KxAxis axis;
        std::vector<double> weights = c.w;
        const auto n = static_cast<std::int64_t>(c.x.size());
        const bool lineFits = std::string(c.what) == "collinear points";
        EXPECT_EQ(axis.CreateLine(c.x.data(), c.y.data(), weights.data(), n, 0.0, nullptr, 0.0), lineFits ? 1 : 0)
            << c.what;
        EXPECT_EQ(axis.CreateCircle(c.x.data(), c.y.data(), weights.data(), n, 0.0, QString(), nullptr, 0.0), 0)
            << c.what;
        // A refused CreateCircle leaves the alignment alone: the element from CreateLine is still
        // there for the collinear points.
        EXPECT_EQ(axis.GetHzElementCount(), lineFits ? 1 : 0) << c.what;
    }
}

TEST(KxAxisConstruct, TangentPolygonGivesStraightsAndArcsWithContinuousStations)
{
    // The corner at (100, 0) turns left by 100 gon. Its tangents are 50 * tan(50 gon) = 50 m long,
    // so each leg of 100 m keeps 50 m as a straight, and the arc is 50 * pi / 2 = 78.540 m.
    const double x[] = {0, 100, 100}, y[] = {0, 0, 100}, radii[] = {0, 50, 0};
    KxAxis axis;
    std::int64_t failed = -1;
    ASSERT_EQ(axis.CreateTangentLine(x, y, radii, 3, 1000.0, QStringLiteral("T1"), &failed), 1);
    EXPECT_EQ(axis.GetName(), QStringLiteral("T1"));
    ASSERT_EQ(axis.GetHzElementCount(), 3);
    const KxHzElement* first = axis.GetHzElement(std::int64_t{0});
    const KxHzElement* arc = axis.GetHzElement(std::int64_t{1});
    const KxHzElement* last = axis.GetHzElement(std::int64_t{2});
    EXPECT_NEAR(first->GetLength(), 50.0, 1e-9);
    EXPECT_NEAR(first->GetStartStation(), 1000.0, 1e-12);
    EXPECT_EQ(first->GetStartCurvature(), 0.0);
    // A left turn has negative curvature: -1/50 = -0.02.
    EXPECT_NEAR(arc->GetStartCurvature(), -0.02, 1e-12);
    EXPECT_NEAR(arc->GetEndCurvature(), -0.02, 1e-12);
    EXPECT_NEAR(arc->GetLength(), 78.54, 0.005);
    EXPECT_NEAR(arc->GetLength(), 25.0 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(last->GetLength(), 50.0, 1e-9);
    EXPECT_NEAR(EndOf(axis, 2).DistTo(KxPoint(100, 100)), 0.0, 1e-6);
    EXPECT_NEAR(last->GetDirection(last->GetEndStation()), 0.0, 1e-7);
    ExpectContinuous(axis);

    // A vertex repeated within 1 cm is skipped; two vertices give one straight.
    const double x2[] = {5, 5.004, 5, 65}, y2[] = {5, 5, 5.003, 85}, none[] = {0, 0, 0, 0};
    KxAxis straight;
    ASSERT_EQ(straight.CreateTangentLine(x2, y2, none, 4, 0.0, QString(), &failed), 1);
    // The second and third vertex lie 4 mm and 3 mm from the first and drop out, which leaves (5,
    // 5) to (65, 85), a length of hypot(60, 80) = 100.
    ASSERT_EQ(straight.GetHzElementCount(), 1);
    EXPECT_NEAR(straight.GetHzElement(std::int64_t{0})->GetLength(), 100.0, 1e-9);
}

TEST(KxAxisConstruct, ClosedTangentPolygonRoundsItsFirstVertex)
{
    // The last vertex repeats the first, which makes the polygon closed, and radii[0] then counts
    // as well: four straights and four arcs.
    const double x[] = {0, 100, 100, 0, 0}, y[] = {0, 0, 100, 100, 0}, radii[] = {20, 20, 20, 20, 0};
    KxAxis axis;
    std::int64_t failed = -1;
    ASSERT_EQ(axis.CreateTangentLine(x, y, radii, 5, 0.0, QString(), &failed), 1);
    ASSERT_EQ(axis.GetHzElementCount(), 8);
    const KxHzElement* first = axis.GetHzElement(std::int64_t{0});
    EXPECT_NEAR(StartOf(axis, 0).DistTo(KxPoint(20, 0)), 0.0, 1e-9);
    // The start station 0 belongs to the first vertex. The first straight begins 20 m after it, at
    // the end of that vertex's arc, and keeps 100 - 2 * 20 = 60 m.
    EXPECT_NEAR(first->GetStartStation(), 20.0, 1e-9);
    EXPECT_NEAR(first->GetLength(), 60.0, 1e-9);
    EXPECT_NEAR(EndOf(axis, 7).DistTo(StartOf(axis, 0)), 0.0, 1e-6);
    // The arcs are the odd elements; the last one, element 7, rounds the first vertex and leads
    // back to (20, 0).
    for (std::int64_t i = 1; i < 8; i += 2)
        EXPECT_NEAR(axis.GetHzElement(i)->GetStartCurvature(), -0.05, 1e-12) << i;
    ExpectContinuous(axis);
    EXPECT_EQ(axis.IsClosed(1e-5), 1);
}

TEST(KxAxisConstruct, TangentPolygonRefusesTangentsThatDoNotFit)
{
    struct Case
    {
        const char* what;
        std::vector<double> x, y, radii;
        std::int64_t failedVertex;
        std::int64_t kept;
    };
    // The corners turn by 100 gon, so the tangent is as long as the radius, 50 m, against a leg of
    // 30 m after it in the first case and 40 m before it in the second. In the third the two
    // tangents use up the whole 100 m leg, which is refused too; the straight and the arc of the
    // first corner already stand by then.
    const Case cases[] = {
        {"tangent beyond the next leg", {0, 100, 100}, {0, 0, 30}, {0, 50, 0}, 1, 0},
        {"tangent beyond the leg before", {0, 40, 40, 140}, {0, 0, 100, 100}, {0, 50, 0, 0}, 1, 0},
        {"tangents overlapping on a leg", {0, 100, 100, 0}, {0, 0, 100, 100}, {0, 50, 50, 0}, 2, 2},
        {"all vertices together", {3, 3.005, 3}, {4, 4, 4.009}, {0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        KxAxis axis;
        std::int64_t failed = -1;
        EXPECT_EQ(axis.CreateTangentLine(c.x.data(), c.y.data(), c.radii.data(), static_cast<std::int64_t>(c.x.size()),
                                         0.0, QString(), &failed),
                  0)
            << c.what;
        // The vertex is told by its index in the input, counted from 0, and failed is written as 0
        // for a polygon whose vertices coincide.
        EXPECT_EQ(failed, c.failedVertex) << c.what;
        // The elements appended before the failure stay.
        EXPECT_EQ(axis.GetHzElementCount(), c.kept) << c.what;
    }
}

TEST(KxAxisConstruct, BeamThroughCollinearPointsGivesStraights)
{
    const double x[] = {10, 40, 110}, y[] = {20, 60, 153.3333333333333};
    // Start station, then the directions at the first and last point; kFreeDirection leaves an end
    // without a given direction.
    const double parameters[3] = {5.0, KxAxisConstruct::kFreeDirection, KxAxisConstruct::kFreeDirection};
    KxAxis axis;
    KxRecordingFeedback feedback;
    axis.SetFeedback(&feedback);
    ASSERT_EQ(axis.CreateSpline(x, y, 3, parameters, 1), 1);
    ASSERT_EQ(axis.GetHzElementCount(), 2);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    for (std::int64_t i = 0; i < 2; ++i) {
        const KxHzElement* e = axis.GetHzElement(i);
        // Exactly 0 and not merely small: points in one line give true straights. No question is
        // asked either, although the last argument 1 allows it.
        EXPECT_EQ(e->GetStartCurvature(), 0.0) << i;
        EXPECT_EQ(e->GetEndCurvature(), 0.0) << i;
        EXPECT_NEAR(EndOf(axis, i).DistTo(KxPoint(x[i + 1], y[i + 1])), 0.0, 1e-9) << i;
    }
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{0})->GetLength(), 50.0, 1e-9);
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{1})->GetLength(), std::hypot(70.0, 93.3333333333333), 1e-9);
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{0})->GetStartStation(), 5.0, 1e-12);
    ExpectContinuous(axis);
}

TEST(KxAxisConstruct, BeamPassesThroughCurvedPointsAndMeetsGivenDirections)
{
    // Five points on a right-turning arc of radius 100 about (0, 0) from north to east.
    std::vector<double> x, y;
    for (int i = 0; i < 5; ++i) {
        const double a = i * std::numbers::pi / 8.0;
        x.push_back(100.0 * std::sin(a));
        y.push_back(100.0 * std::cos(a));
    }
    struct Case
    {
        double start, end;
    };
    // The given directions are the true tangents of the arc, 100 gon (east) at its first point and
    // 200 gon (south) at its last, so all three cases describe nearly the same curve.
    const Case cases[] = {
        {KxAxisConstruct::kFreeDirection, KxAxisConstruct::kFreeDirection},
        {100.0, KxAxisConstruct::kFreeDirection},
        {100.0, 200.0},
    };
    for (const Case& c : cases) {
        KxAxis axis;
        const double parameters[3] = {0.0, c.start, c.end};
        ASSERT_EQ(axis.CreateSpline(x.data(), y.data(), 5, parameters, 0), 1) << c.start << " " << c.end;
        ASSERT_EQ(axis.GetHzElementCount(), 4);
        for (std::int64_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(StartOf(axis, i).DistTo(KxPoint(x[i], y[i])), 0.0, 1e-9) << i;
            EXPECT_NEAR(EndOf(axis, i).DistTo(KxPoint(x[i + 1], y[i + 1])), 0.0, 1e-4) << i;
            // The first element is left out because its curvature is exactly 0 at a free start.
            if (i > 0) { // turns right
                EXPECT_GT(axis.GetHzElement(i)->GetStartCurvature(), 0.0) << i;
            }
            if (i > 0) {
                KxPoint p, before, after;
                axis.GetElementEnd(i - 1, &p, &before, nullptr);
                axis.GetElementStart(i, &p, &after, nullptr);
                EXPECT_NEAR(before.DistTo(after), 0.0, 1e-7) << i; // one tangent at the joint
            }
        }
        // kFreeDirection is compared with <=, so whatever lies at or below it means free and a
        // given direction must be greater. A free end carries no bending and therefore has
        // curvature 0.
        if (c.start <= KxAxisConstruct::kFreeDirection) {
            EXPECT_EQ(axis.GetHzElement(std::int64_t{0})->GetStartCurvature(), 0.0);
        }
        if (c.end <= KxAxisConstruct::kFreeDirection) {
            EXPECT_EQ(axis.GetHzElement(3)->GetEndCurvature(), 0.0);
        }
        const double startDirection = axis.GetHzElement(std::int64_t{0})->GetDirection(0.0);
        const double endDirection = axis.GetElementEnd(3, nullptr, nullptr, nullptr);
        if (c.start > KxAxisConstruct::kFreeDirection) {
            EXPECT_NEAR(startDirection, c.start, 2e-4);
        }
        if (c.end > KxAxisConstruct::kFreeDirection) {
            EXPECT_NEAR(endDirection, c.end, 2e-4);
        }
        // Each element starts at its given point: the joints close within the beam's acceptance.
        ExpectContinuous(axis, 3e-5);
    }
}

TEST(KxAxisConstruct, BeamRefusalsAreAskedThroughTheFeedback)
{
    struct Case
    {
        const char* what;
        std::vector<double> x, y;
        QString message;
    };
    // The first line ends 5 mm from its start and counts as closed; in the second, two points are
    // 0.5 mm apart. The message counts points from 1, so indices 1 and 2 read as 2 and 3.
    const Case cases[] = {
        {"closed",
         {0, 50, 0.005},
         {0, 30, 0},
         QStringLiteral("Es kann kein geschlossener Biegestab berechnet werden.\n\nÄndern Sie bitte die "
                        "Linienführung.")},
        {"too close",
         {0, 50, 50.0005, 100},
         {0, 10, 10, 0},
         QStringLiteral("Die Punkte 2 und 3 in der Linie liegen zu dicht beieinander.\n\nÄndern Sie bitte die "
                        "Linienführung.")},
    };
    const double parameters[3] = {0.0, KxAxisConstruct::kFreeDirection, KxAxisConstruct::kFreeDirection};
    for (const Case& c : cases) {
        const auto n = static_cast<std::int64_t>(c.x.size());
        KxAxis axis;
        KxRecordingFeedback feedback;
        axis.SetFeedback(&feedback);
        EXPECT_EQ(axis.CreateSpline(c.x.data(), c.y.data(), n, parameters, 1), 0) << c.what;
        ASSERT_EQ(feedback.Questions().size(), 1) << c.what;
        EXPECT_EQ(feedback.Messages()[0], c.message);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("Axis"));
        EXPECT_EQ(feedback.Questions()[0].question.helpId, 16810u);
        // Without ask the same refusal is silent.
        EXPECT_EQ(axis.CreateSpline(c.x.data(), c.y.data(), n, parameters, 0), 0) << c.what;
        // The feedback is still the same object, so an unchanged count proves that the second call
        // asked nothing.
        EXPECT_EQ(feedback.Questions().size(), 1) << c.what;
        EXPECT_EQ(axis.GetHzElementCount(), 0) << c.what;
    }

    // A sharp kink asks whether to go on; "Nein" stops.
    const double x[] = {0, 100, 10}, y[] = {0, 0, 20};
    KxAxis axis;
    KxRecordingFeedback feedback;
    // The answer has to be queued before CreateSpline, which asks while it computes. The line
    // nearly turns back on itself at (100, 0), and after the refusal no element stays.
    feedback.AnswerNext(-2);
    axis.SetFeedback(&feedback);
    EXPECT_EQ(axis.CreateSpline(x, y, 3, parameters, 1), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(
        QStringLiteral("Der Knick im Linienpunkt 2 (Rechtswert = 100.000, Hochwert = 0.000) erscheint mit")))
        << feedback.Messages()[0].toStdString();
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1080u);
    EXPECT_EQ(axis.GetHzElementCount(), 0);
}

TEST(KxAxisConstruct, TheKinkAngleIsWrittenInTheUsersUnit)
{
    KxDtmRegisterResources();
    EXPECT_EQ(KxAxisConstruct::GetAngleText(), &KxHexEdit::GonToUser) << "the user interface installs its writer";
    // The writer is one setting for the whole program, so it is kept here and put back at the end
    // for the tests that follow.
    const KxAxisConstruct::AngleText previous = KxAxisConstruct::GetAngleText();
    // The kink at (100, 0) turns by 186.0791 gon (numpy: atan2 of the chords).
    const double x[] = {0, 100, 10}, y[] = {0, 0, 20};
    const double parameters[3] = {0.0, KxAxisConstruct::kFreeDirection, KxAxisConstruct::kFreeDirection};
    // The first writer turns gon into degrees, 186.0791 * 0.9 = 167.4712, and prints the arguments
    // it was given, which shows that four decimals and the unit are asked for. Without a writer
    // the angle is written in gon, also with four decimals.
    const struct
    {
        KxAxisConstruct::AngleText writer;
        const char* angle;
    } cases[] = {
        {[](double gon, int decimals, int withUnit) {
             return QStringLiteral("%1° (%2, %3)").arg(gon * 0.9, 0, 'f', decimals).arg(decimals).arg(withUnit);
         },
         "mit 167.4712° (4, 1) zu groß"},
        {nullptr, "mit 186.0791 gon zu groß"},
    };
    for (const auto& c : cases) {
        KxAxisConstruct::SetAngleText(c.writer);
        KxAxis axis;
        KxRecordingFeedback feedback;
        feedback.AnswerNext(-2);
        axis.SetFeedback(&feedback);
        EXPECT_EQ(axis.CreateSpline(x, y, 3, parameters, 1), 0);
        ASSERT_EQ(feedback.Messages().size(), 1);
        EXPECT_TRUE(feedback.Messages()[0].contains(QString::fromUtf8(c.angle)))
            << feedback.Messages()[0].toStdString();
    }
    KxAxisConstruct::SetAngleText(previous);
}

TEST(KxAxisConstruct, AlignmentFromCrossLines)
{
    // Parallel lines 20 m apart, pointing south: the alignment runs east.
    {
        KxAxis axis;
        // Each cross line runs from its left end to its right end as seen along the alignment, and
        // the alignment passes through the middles, (0, 0) and (20, 0).
        const std::vector<KxLine> lines{KxLine(0, 10, 0, -10), KxLine(20, 10, 20, -10)};
        int check = -1;
        EXPECT_NEAR(axis.CreateFromCrossLines(lines, {0.0, 20.0}, 0.0, 10.0, &check, nullptr), 0.0, 1e-9);
        EXPECT_EQ(check, 0);
        ASSERT_EQ(axis.GetHzElementCount(), 1);
        EXPECT_NEAR(axis.GetHzElement(std::int64_t{0})->GetLength(), 20.0, 1e-9);
        EXPECT_NEAR(axis.GetHzElement(std::int64_t{0})->GetDirection(0.0), 100.0, 1e-7);
        EXPECT_NEAR(EndOf(axis, 0).DistTo(KxPoint(20, 0)), 0.0, 1e-7);
    }
    // Radial lines 50 gon apart through (0, 0): a right-turning arc of radius 100 over an eighth of the circle.
    {
        KxAxis axis;
        const double a = std::numbers::pi / 4.0;
        // Both lines point at the origin and have their middles 100 m from it, so the arc is 100 *
        // pi / 4 = 78.540 m long.
        const std::vector<KxLine> lines{
            KxLine(0, 110, 0, 90), KxLine(110 * std::sin(a), 110 * std::cos(a), 90 * std::sin(a), 90 * std::cos(a))};
        const double eighth = 25.0 * std::numbers::pi;
        int check = -1;
        EXPECT_NEAR(axis.CreateFromCrossLines(lines, {100.0, 100.0 + eighth}, 100.0, 10.0, &check, nullptr), 0.0, 1e-6);
        EXPECT_EQ(check, 0);
        ASSERT_EQ(axis.GetHzElementCount(), 1);
        EXPECT_NEAR(axis.GetHzElement(std::int64_t{0})->GetStartCurvature(), 0.01, 1e-12);
        EXPECT_NEAR(axis.GetHzElement(std::int64_t{0})->GetLength(), eighth, 1e-6);
        EXPECT_NEAR(EndOf(axis, 0).DistTo(KxPoint(100 * std::sin(a), 100 * std::cos(a))), 0.0, 1e-6);
    }
    // The check reports the first pair that fails; the alignment and σ are computed all the same.
    {
        KxAxis axis;
        const std::vector<KxLine> lines{KxLine(0, 10, 0, -10), KxLine(20, 10, 20, -10), KxLine(40, 10, 40, -10)};
        int check = -1;
        // The given stations 0, 20 and 100 meet 0, 20 and 40 on the alignment. The one difference
        // of 60 gives sigma = sqrt(3600 / 3) = 34.641.
        const double sigma = axis.CreateFromCrossLines(lines, {0.0, 20.0, 100.0}, 0.0, 10.0, &check, nullptr);
        EXPECT_EQ(check, 1);
        EXPECT_NEAR(sigma, std::sqrt(60.0 * 60.0 / 3.0), 1e-9);
        EXPECT_EQ(axis.GetHzElementCount(), 2);
        // Lines pointing to the left of the line through their centres.
        const std::vector<KxLine> leftward{KxLine(0, -10, 0, 10), KxLine(20, -10, 20, 10)};
        axis.CreateFromCrossLines(leftward, {0.0, 20.0}, 0.0, 10.0, &check, nullptr);
        EXPECT_EQ(check, 2);
        EXPECT_EQ(axis.GetHzElementCount(), 1); // the table was emptied first
    }
}

TEST(KxAxisConstruct, CrossLinesReportTheirRowsAndSigma)
{
    KxAxis axis(QStringLiteral("Q"));
    KxRecordingReports reports;
    const std::vector<KxLine> lines{KxLine(0, 10, 0, -10), KxLine(20, 10, 20, -10)};
    // The second station is given as 20.5 but lies at 20, so the difference, alignment minus
    // given, is -0.5 and sigma = sqrt(0.25 / 2) = 0.354.
    axis.CreateFromCrossLines(lines, {0.0, 20.5}, 0.0, 10.0, nullptr, &reports);
    struct Entry
    {
        QString name;
        double value; // the text entries: NaN
    };
    const double text = std::nan("");
    // The first cross line uses the first template, whose row also carries the element that
    // follows it: radius (empty for a straight), length and angle. The last line has no element
    // after it and uses the second template, which closes with sigma.
    const std::vector<Entry> expected{
        {QStringLiteral("Load Axis.CreateFromCrossLines1 1"), text},
        {QStringLiteral("$AXIS=Q"), text},
        {QStringLiteral("STATPR"), 0},
        {QStringLiteral("STATAX"), 0},
        {QStringLiteral("SDIFF"), 0},
        {QStringLiteral("EAST1"), 0},
        {QStringLiteral("NORTH1"), 10},
        {QStringLiteral("EAST2"), 0},
        {QStringLiteral("NORTH2"), -10},
        {QStringLiteral("DIST"), 10},
        {QStringLiteral("EAST"), 0},
        {QStringLiteral("NORTH"), 0},
        {QStringLiteral("$RADIUS="), text},
        {QStringLiteral("LENGTH"), 20},
        {QStringLiteral("AZIMUTH"), 100},
        {QStringLiteral("ANGLE"), 0},
        {QStringLiteral("Output 1"), text},
        {QStringLiteral("Load Axis.CreateFromCrossLines2 1"), text},
        {QStringLiteral("STATPR"), 20.5},
        {QStringLiteral("STATAX"), 20},
        {QStringLiteral("SDIFF"), -0.5},
        {QStringLiteral("EAST1"), 20},
        {QStringLiteral("NORTH1"), 10},
        {QStringLiteral("EAST2"), 20},
        {QStringLiteral("NORTH2"), -10},
        {QStringLiteral("DIST"), 10},
        {QStringLiteral("EAST"), 20},
        {QStringLiteral("NORTH"), 0},
        {QStringLiteral("AZIMUTH"), 100},
        {QStringLiteral("SIGMA"), std::sqrt(0.25 / 2.0)},
        {QStringLiteral("Output 1"), text},
    };
    ASSERT_EQ(reports.log.size(), static_cast<qsizetype>(expected.size())) << reports.log.join(u'|').toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QString& line = reports.log[static_cast<qsizetype>(i)];
        // isnan is needed because NaN never equals itself. A text entry is compared whole, as
        // "$AXIS=Q" contains the sign at which numbers are split.
        if (std::isnan(expected[i].value)) {
            EXPECT_EQ(line, expected[i].name);
            continue;
        }
        const QStringList parts = line.split(u'=');
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        EXPECT_EQ(parts[0], expected[i].name);
        EXPECT_NEAR(parts[1].toDouble(), expected[i].value, 1e-6) << line.toStdString();
    }

    // Without the first template nothing is written.
    KxRecordingReports missing;
    missing.failingTemplates << QStringLiteral("Axis.CreateFromCrossLines1");
    KxAxis other(QStringLiteral("Q"));
    other.CreateFromCrossLines(lines, {0.0, 20.0}, 0.0, 10.0, nullptr, &missing);
    EXPECT_EQ(missing.log, QStringList{QStringLiteral("Load Axis.CreateFromCrossLines1 1")});
    EXPECT_EQ(other.GetHzElementCount(), 1);
}

TEST(KxAxisConstruct, AlignmentAlongAPolylineRoundsKinksAndFollowsArcs)
{
    // Straight, kink rounded with radius 50, straight; a point repeated within 1 mm is skipped.
    PolylineProject project;
    // The third vertex lies 0.5 mm from the second and is dropped with its height of 150, so the
    // gradient has 102 at the kink.
    project.vertices = {KxPoint3D(0, 0, 100), KxPoint3D(100, 0, 102), KxPoint3D(100.0005, 0, 150),
                        KxPoint3D(100, 100, 101)};
    project.entries = {0, 1, 2, 3};
    KxAxis axis;
    ASSERT_EQ(axis.CreateFromLine(project, 0, 1, 50.0, 0.0), 1);
    ASSERT_EQ(axis.GetHzElementCount(), 3);
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{0})->GetLength(), 50.0, 1e-9);
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{1})->GetStartCurvature(), -0.02, 1e-12);
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{1})->GetLength(), 25.0 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(axis.GetHzElement(std::int64_t{2})->GetLength(), 50.0, 1e-9);
    EXPECT_NEAR(EndOf(axis, 2).DistTo(KxPoint(100, 100)), 0.0, 1e-6);
    ExpectContinuous(axis);
    // The gradient joins the kept vertices, the kink's at the middle of its arc.
    ASSERT_EQ(axis.GetVtElementCount(), 2);
    double s1 = 0, s2 = 0;
    axis.GetVtElementMinMaxStation(0, &s1, &s2);
    EXPECT_NEAR(s1, 0.0, 1e-9);
    // The middle of the arc is 50 m of straight plus half of 25 * pi, about 89.270 m.
    EXPECT_NEAR(s2, 50.0 + 12.5 * std::numbers::pi, 1e-9);
    double elevation = 0;
    ASSERT_EQ(axis.GetElevation(s2, &elevation), 1);
    EXPECT_NEAR(elevation, 102.0, 1e-9);
    axis.GetVtElementMinMaxStation(1, &s1, &s2);
    EXPECT_NEAR(s2, 100.0 + 25.0 * std::numbers::pi, 1e-9);

    // An arc of radius 50 over a chord of 100 (a half circle turning right), then a straight.
    PolylineProject arcs;
    arcs.vertices = {KxPoint3D(0, 0, 1e100), KxPoint3D(100, 0, 1e100), KxPoint3D(100, -50, 1e100)};
    // The marker -1 makes the part from vertex 0 to vertex 1 an arc. Over a chord of twice the
    // radius it starts due north and comes in due south, so the straight to (100, -50) joins
    // without a kink.
    arcs.entries = {0, -1, 1, 2};
    arcs.arcRadii = {50.0};
    KxAxis curved;
    ASSERT_EQ(curved.CreateFromLine(arcs, 0, 1, 0.0, 0.0), 1);
    ASSERT_EQ(curved.GetHzElementCount(), 2);
    const KxHzElement* arc = curved.GetHzElement(std::int64_t{0});
    EXPECT_NEAR(arc->GetDirection(0.0), 0.0, 1e-7);
    EXPECT_NEAR(arc->GetStartCurvature(), 0.02, 1e-12);
    EXPECT_NEAR(arc->GetLength(), 50.0 * std::numbers::pi, 1e-9);
    EXPECT_NEAR(EndOf(curved, 0).DistTo(KxPoint(100, 0)), 0.0, 1e-6);
    EXPECT_NEAR(EndOf(curved, 1).DistTo(KxPoint(100, -50)), 0.0, 1e-6);
    EXPECT_EQ(curved.GetVtElementCount(), 0); // no heights
    ExpectContinuous(curved);

    // The long arc over a chord of 60 with radius 50 and a vertex without position.
    PolylineProject longArc;
    longArc.vertices = {KxPoint3D(0, 0, 0), KxPoint3D(60, 0, 0)};
    longArc.entries = {0, -2, 1};
    longArc.arcRadii = {-50.0};
    KxAxis big;
    ASSERT_EQ(big.CreateFromLine(longArc, 0, 0, 0.0, 0.0), 1);
    ASSERT_EQ(big.GetHzElementCount(), 1);
    // Half the chord over the radius is 30 / 50 = 0.6. The long arc spans 2 * (pi - asin 0.6) =
    // 4.996 rad, 249.81 m, where the short one would have 64.35 m.
    EXPECT_NEAR(big.GetHzElement(std::int64_t{0})->GetLength(), 2.0 * (std::numbers::pi - std::asin(0.6)) * 50.0, 1e-9);
    EXPECT_NEAR(EndOf(big, 0).DistTo(KxPoint(60, 0)), 0.0, 1e-6);
    // 1e100 stands for unset in x and y as it does for the heights, and such a vertex makes the
    // whole call fail without leaving an element.
    longArc.vertices[1] = KxPoint3D(1e100, 1e100, 0);
    KxAxis none;
    EXPECT_EQ(none.CreateFromLine(longArc, 0, 0, 0.0, 0.0), 0);
    EXPECT_EQ(none.GetHzElementCount(), 0);
}

class KxAxisConstructListTest : public dtmlistfile::Fixture
{
};

TEST_F(KxAxisConstructListTest, CrossLinesListEqualsItsGoldenText)
{
    KxAxis axis(QStringLiteral("Q1"));
    const double a = std::numbers::pi / 4.0;
    // The third line's middle lies 50 m beyond the second's at 150 gon, the tangent at the end of
    // the arc, so the straight follows without a kink.
    const std::vector<KxLine> lines{
        KxLine(0, 110, 0, 90), KxLine(110 * std::sin(a), 110 * std::cos(a), 90 * std::sin(a), 90 * std::cos(a)),
        KxLine(160.0 * std::sin(a), 60.0 * std::sin(a), 140.0 * std::sin(a), 40.0 * std::sin(a))};
    // The list is written while the alignment is computed, so Written can be read only after this
    // call.
    axis.CreateFromCrossLines(lines, {100.0, 178.5, 230.0}, 100.0, 10.0, nullptr, app.GetReports(1));
    EXPECT_EQ(Written(QStringLiteral("construct_crosslines.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("axis/construct_crosslines.lst"))).toStdString());
}
} // namespace kxaxisconstructtest
