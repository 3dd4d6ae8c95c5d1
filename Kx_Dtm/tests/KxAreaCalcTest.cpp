// The areas of the area list on a project near (650000, 5500000) with three polylines: P1 open with a short
// counter-clockwise arc (radius -50) and closed by its chord, heights 400; P2 closed with a long clockwise arc
// (radius 40); X a bow tie whose legs cross. Areas, centroids and perimeters equal the shoelace sums of the outlines
// densified to 1e-6 m sagitta (data/axistasks/areas/areas_reference.py, values in areas_reference.txt); the
// alignment C (straight, clothoid, arc, clothoid, straight) closed by its chord equals the outline values of
// data/axis/intersect_values.txt. On ETRS89 / UTM zone 32 the ellipsoid level takes off the square of PROJ's point
// scale factor at the centroid, the terrain level adds ((R + h) / R)^2 for the mean height h. A crossing outline, a
// straight and a polyline with a vertex without position give message 17403; the list is the golden list file.

#include "axistasks/KxAreaCalc.h"
#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace kxareacalctest
{
// Added to the small offsets of the test points. At this distance from the origin a product x * y
// is about 3.6e12, where neighbouring doubles lie about 0.0005 apart, so an area summed from raw
// coordinates would already lose digits.
constexpr double kX0 = 650000.0, kY0 = 5500000.0;
/// PROJ 9.1.1, proj -V at the centroid of P1 (areas_reference.txt).
constexpr double kUtmScale = 0.99987657;

// Reference values of one outline. The perimeter includes the closing chord: for C the elements
// are 250 m long and the chord adds 145.335 m.
struct Expected
{
    const char* name;
    double area, east, north, perimeter;
};
// areas_reference.txt
const Expected kP1{"P1", 6408.752729096, 650053.446462397, 5500030.000000000, 324.350110450};
// Check by hand: the long arc over the 60 m chord E-F cuts off a segment of about 4463.37, and the
// triangle E-F-G of 1500 lies inside it, which leaves 2963.37. The figure is symmetric about x =
// 230, hence the round east value.
const Expected kP2{"P2", 2963.374190376, 650230.000000000, 5500037.487597725, 300.101482337};
// data/axis/intersect_values.txt, "C closed by its chord", offset 0
const Expected kC{"C", 8873.178669, 578.228758, 456.783623, 395.335424};

// An alignment element: its length and the curvature (1 / radius) at its start and end. Two zeros
// make a straight, two equal values an arc, two different ones a clothoid.
struct Part
{
    double length, k1, k2;
};

// Builds an alignment from lengths and curvatures alone: position, bearing and station of each
// element are where the one before it ended, so there are no gaps or kinks. Bearings are in gon,
// 100 being east.
std::unique_ptr<KxAxis> Chain(const QString& name, double x, double y, double bearing, const std::vector<Part>& parts)
{
    auto axis = std::make_unique<KxAxis>(name);
    double station = 0.0;
    for (const Part& part : parts) {
        EXPECT_EQ(axis->AddHzElement(x, y, bearing, station, station + part.length, part.k1, part.k2, kHzLinear), 1);
        KxPoint end;
        // The index is that of the element just added. The call returns the bearing at its end and
        // writes the position there to "end".
        bearing = axis->GetElementEnd(axis->GetHzElementCount() - 1, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
        station += part.length;
    }
    return axis;
}

std::unique_ptr<KxAxis> AxisC()
{
    return Chain(
        QStringLiteral("C"), 500.0, 500.0, 100.0,
        {{80.0, 0.0, 0.0}, {30.0, 0.0, 1 / 40.0}, {60.0, 1 / 40.0, 1 / 40.0}, {30.0, 1 / 40.0, 0.0}, {50.0, 0.0, 0.0}});
}

KxDatum Utm32()
{
    KxDatum datum;
    datum.SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    datum.SetUtmZone(32, 0);
    return datum;
}

// The centroid's tolerance comes from the side of a square of equal area. For P1 that is about 80
// m, so 1e-6 allows 0.08 mm; taken from the north coordinate itself it would allow 5.5 m and check
// nothing.
void ExpectValues(const KxAreaResult& r, const Expected& e, double relative)
{
    EXPECT_NEAR(r.area, e.area, e.area * relative) << e.name;
    EXPECT_NEAR(r.perimeter, e.perimeter, e.perimeter * relative) << e.name;
    // The centroid relative to the size of the figure.
    EXPECT_NEAR(r.east, e.east, std::sqrt(e.area) * relative) << e.name;
    EXPECT_NEAR(r.north, e.north, std::sqrt(e.area) * relative) << e.name;
}

// Every test gets the three polylines and their points anew. Results depend on the object handed
// to the calculation, which is either a line index or the address of an alignment.
class KxAreaCalcTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        Point("A", 0, 0, 400.0);
        Point("B", 100, 0, 400.0);
        Point("C", 100, 60, 400.0);
        Point("D", 0, 60, 400.0);
        Point("E", 200, 0);
        Point("F", 260, 0);
        Point("G", 230, 50);
        // The legs X1-X2 and X3-X4 cross at the offset (320, 20).
        Point("X1", 300, 0);
        Point("X2", 340, 40);
        Point("X3", 340, 0);
        Point("X4", 300, 40);
        project->StartUndoGroup(3, 0);
        // A negative entry between two vertices turns that leg into an arc with the next radius of
        // the list: -1 is the short arc, -2 the long one. P1 is the rectangle of 6000 plus the
        // arc's segment of 408.75; its line D-A is not drawn and is supplied by the chord.
        p1 = Line("P1", {P("A"), P("B"), -1, P("C"), P("D")}, {-50.0});
        // The first vertex is repeated at the end, so this one is closed by itself.
        p2 = Line("P2", {P("E"), -2, P("F"), P("G"), P("E")}, {40.0});
        x = Line("X", {P("X1"), P("X2"), P("X3"), P("X4")}, {});
        project->CloseUndoGroup();
    }
    // A height of 0 stands for "no height" here and gives validity 3; any other one gives 7.
    void Point(const char* name, double dx, double dy, double z = 0.0)
    {
        // Names are stored right-justified in 16 characters, though P() finds them by the bare
        // name.
        const std::u16string stored = QString::fromLatin1(name).rightJustified(16, u' ').toStdU16String();
        project->GetPointArray()->AddPoint(stored.c_str(), z != 0.0 ? 7 : 3, kX0 + dx, kY0 + dy, z, nullptr, nullptr,
                                           -1, nullptr, 1);
    }
    // The name has to exist. A missing point gives -1, and in a list of entries that would be read
    // as a short arc.
    std::int64_t P(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    std::int64_t Line(const char* name, const std::vector<std::int64_t>& entries, const std::vector<double>& radii)
    {
        const std::int64_t line = project->AddTaskPolylineEntries(QString::fromLatin1(name), entries, radii, info);
        EXPECT_GE(line, 0) << name;
        return line;
    }
    static KxAreaObject LineObject(std::int64_t line) { return {KxAreaObject::kLine, line, nullptr}; }
    // The object refers to the alignment without owning it, so the alignment has to live until the
    // calculation is done.
    static KxAreaObject AxisObject(const KxAxis& axis) { return {KxAreaObject::kAxis, -1, &axis}; }

    KxTestProject project;
    tag_OBJINFO info;
    KxRecordingFeedback feedback;
    std::int64_t p1 = -1, p2 = -1, x = -1;
};

TEST_F(KxAreaCalcTest, PolylinesWithArcsAndAnAlignmentClosedByItsChordEqualTheDensifiedOutlines)
{
    const auto c = AxisC();
    const struct
    {
        KxAreaObject object;
        Expected expected;
    } cases[] = {{LineObject(p1), kP1}, {LineObject(p2), kP2}, {AxisObject(*c), kC}};
    KxAreaCalc calc(KxCoreServices::Get().GetTolerance(2, 1), feedback);
    for (const auto& k : cases) {
        KxAreaResult result;
        ASSERT_TRUE(calc.Compute(*project, k.object, nullptr, KxAreaCalc::kPlane, result)) << k.expected.name;
        ExpectValues(result, k.expected, 1e-6);
    }
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

// The loop's arc has radius 30 and turns by 270 degrees. It starts at (100, 0) and ends 30 m
// beside the first straight at x = 70, heading back towards it, so the last straight crosses the
// first one at (70, 0).
TEST_F(KxAreaCalcTest, ACrossingOutlineAStraightAndAVertexWithoutPositionHaveNoArea)
{
    // A straight and its chord coincide, so nothing is enclosed.
    const auto straight = Chain(QStringLiteral("S"), 0.0, 0.0, 100.0, {{100.0, 0.0, 0.0}});
    // A loop: the arc of 300 gon brings the alignment back across its first straight.
    const auto loop =
        Chain(QStringLiteral("O"), 0.0, 0.0, 100.0,
              {{100.0, 0.0, 0.0}, {30.0 * 1.5 * std::numbers::pi, -1 / 30.0, -1 / 30.0}, {100.0, 0.0, 0.0}});
    KxPointArray* points = project->GetPointArray();
    const std::u16string name = QStringLiteral("N").rightJustified(16, u' ').toStdU16String();
    // Validity 4 is a height without a position: the coordinates 0, 0 passed here don't count.
    const std::int64_t unplaced = points->AddPoint(name.c_str(), 4, 0.0, 0.0, 10.0, nullptr, nullptr, -1, nullptr, 1);
    ASSERT_GE(unplaced, 0);
    project->StartUndoGroup(1, 0);
    const std::int64_t gap = Line("N", {P("A"), P("B"), unplaced, P("A")}, {});
    project->CloseUndoGroup();
    const struct
    {
        const char* why;
        KxAreaObject object;
    } cases[] = {{"bow tie", LineObject(x)},
                 {"straight", AxisObject(*straight)},
                 {"loop", AxisObject(*loop)},
                 {"vertex without position", LineObject(gap)}};
    for (const auto& k : cases) {
        // A recorder of its own for each case, so that exactly one message can be demanded each
        // time.
        KxRecordingFeedback told;
        KxAreaCalc calc(KxCoreServices::Get().GetTolerance(2, 1), told);
        KxAreaResult result;
        EXPECT_FALSE(calc.Compute(*project, k.object, nullptr, KxAreaCalc::kPlane, result)) << k.why;
        // A refused object leaves the result at zero, so no partial sum can reach a list.
        EXPECT_EQ(result.area, 0.0) << k.why;
        ASSERT_EQ(told.Questions().size(), 1) << k.why;
        EXPECT_EQ(told.Questions()[0].question.textId, KxAreaCalc::kNoArea) << k.why;
        EXPECT_EQ(told.Questions()[0].question.module, QStringLiteral("AreaDlg")) << k.why;
        EXPECT_EQ(told.Messages().value(0),
                  QString::fromUtf8("Linie / Achse hat keine Fläche oder der Umring schneidet sich selbst."))
            << k.why;
    }
}

// Lengths change by the factor and areas by its square. On the ellipsoid P1 grows by 1 /
// 0.99987657^2 = 1.000247, about 1.58 m2, while the tolerance is 0.064 m2, so a missing or
// unsquared factor is noticed. The centroid stays in plane coordinates.
TEST_F(KxAreaCalcTest, TheReductionLevelsTakeOffTheScaleFactorAndAddTheHeight)
{
    KxDatum datum = Utm32();
    const double r = datum.GetEarthRadius();
    ASSERT_GT(r, 6.3e6);
    const double terrain = (r + 400.0 - datum.GetZeroLevel()) / r;
    const struct
    {
        int level;
        double factor;
    } cases[] = {{KxAreaCalc::kEllipsoid, 1.0 / kUtmScale}, {KxAreaCalc::kTerrain, terrain / kUtmScale}};
    KxAreaCalc calc(KxCoreServices::Get().GetTolerance(2, 1), feedback);
    // All four vertices of P1 have the height 400, so their mean is exact.
    EXPECT_DOUBLE_EQ(KxAreaCalc::MeanElevation(*project, LineObject(p1)), 400.0);
    for (const auto& k : cases) {
        KxAreaResult result;
        ASSERT_TRUE(calc.Compute(*project, LineObject(p1), &datum, k.level, result)) << k.level;
        EXPECT_NEAR(result.area, kP1.area * k.factor * k.factor, kP1.area * 1e-5) << k.level;
        EXPECT_NEAR(result.perimeter, kP1.perimeter * k.factor, kP1.perimeter * 1e-5) << k.level;
        EXPECT_NEAR(result.east, kP1.east, 1e-6) << k.level;
    }
}

TEST_F(KxAreaCalcTest, TheRowHoldsTheSixColumnsWithTheApplicationsDecimals)
{
    // The struct holds the perimeter last, but the row shows it third. It has two decimals, while
    // area and coordinates have three: 324.35011 becomes "324.35" and 6408.75273 becomes
    // "6408.753".
    KxAreaResult result{6408.75273, 650053.44646, 5500030.0, 324.35011};
    EXPECT_EQ(KxAreaCalc::FormatRow(QStringLiteral("P1"), result, QStringLiteral("Hof"), KxCoreServices::Get()),
              QStringLiteral("P1|6408.753|324.35|650053.446|5500030.000|Hof"));
    const auto c = AxisC();
    EXPECT_EQ(KxAreaCalc::NameOf(*project, LineObject(p2)), QStringLiteral("P2"));
    EXPECT_EQ(KxAreaCalc::NameOf(*project, AxisObject(*c)), QStringLiteral("C"));
}

TEST_F(KxAreaCalcTest, TheListWritesEachObjectsOwnListAndThePlainAndReducedSums)
{
    const auto c = AxisC();
    KxDatum datum = Utm32();
    const std::vector<KxAreaListEntry> entries{
        {LineObject(p1), QStringLiteral("Hof")}, {AxisObject(*c), QStringLiteral("Parkplatz")}, {LineObject(p2), {}}};
    KxAreaCalc calc(KxCoreServices::Get().GetTolerance(2, 1), feedback);
    ASSERT_EQ(calc.WriteList(*project, entries, &datum, KxAreaCalc::kEllipsoid, *app.GetReports(1)), 1);
    // 6408.753 + 8873.179 + 2963.374 = 18245.306, summed in the plane although the list itself is
    // reduced to the ellipsoid.
    EXPECT_NEAR(calc.PlainAreaSum(), kP1.area + kC.area + kP2.area, 1e-3);
    EXPECT_NEAR(calc.PlainPerimeterSum(), kP1.perimeter + kC.perimeter + kP2.perimeter, 1e-4);
    // P1 alone would grow, as its scale factor is below 1. C decides the sign: at east 578 it lies
    // almost 500 km west of the central meridian, where the factor is about 1.0027, and loses more
    // than 40 m2.
    EXPECT_LT(calc.ReducedAreaSum(), calc.PlainAreaSum());
    EXPECT_EQ(Written(QStringLiteral("areas-list-ellipsoid.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("axistasks/areas/areas-list-ellipsoid.lst"))).toStdString());
}

TEST_F(KxAreaCalcTest, AnEmptyListWritesNothing)
{
    KxAreaCalc calc(KxCoreServices::Get().GetTolerance(2, 1), feedback);
    // With no entries the return value is 0 and not even the heading is written.
    EXPECT_EQ(calc.WriteList(*project, {}, nullptr, KxAreaCalc::kPlane, *app.GetReports(1)), 0);
    EXPECT_FALSE(Written(QStringLiteral("areas-list-empty.lst")).contains(QString::fromUtf8("Flächenberechnung")));
}
} // namespace kxareacalctest
