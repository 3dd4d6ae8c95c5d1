// KxDrawBase polyline vertices and arcs: bulge and radius (hand calculations and ezdxf's ezdxf.math as the
// oracle), chord points, vertex lists of elements and back, the approximation of whole lines, the search
// for real vertices, tangent extensions, stations and lengths.
//
// Expected numbers: quarter and half circles worked by hand; the oracle table through
// tests/data/drawing/bulge_oracle.py (python3 with python3-ezdxf). Sign conventions: ezdxf's arcs run
// counter-clockwise from start to end angle (for a negative bulge from the end point); our signed radius
// is positive for a clockwise arc.

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxLine.h"
#include "KxRecordingApp.h"
#include "KxTestEnv.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "utilities/KxArrays.h"
#include "utilities/KxInvalidArgument.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
// Absolute tolerance for lengths and coordinates of small figures. Checks at survey coordinates or
// on large radii scale it or bring their own, since rounding grows with the size of the numbers.
constexpr double kArcTol = 1e-9;
/// The suite's 57.2957795 degrees per radian leaves a relative 1e-9 against exact angles.
constexpr double kDegreeTol = 1e-6;

// Deleter for elements. They come from KxDrawBase::AllocElement or from functions that return a
// new element, so they go back through FreeElement and not through delete.
struct ArcsRecordFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using ArcsRecord = std::unique_ptr<tagDRAWDESC, ArcsRecordFree>;

// One row of the arc table: the stored index of the vertex where the arc starts, the one where it
// ends, and the bulge. Chord points between the two belong to the arc, so {1, 3, b} has vertex 2
// as a chord point.
struct ArcTriple
{
    int first;
    int last;
    double bulge;
};

/// A polyline (or area) of the vertices (x, y, z, gap), the arc table and the text.
ArcsRecord MakeArcLine(unsigned type, const std::vector<std::array<double, 4>>& vertices,
                       const std::vector<ArcTriple>& arcs, const std::u16string& text = {})
{
    const auto v = static_cast<std::int64_t>(vertices.size());
    // Text length in char16_t units with the terminator, or 0 for no text at all. "Name|Code" has
    // 9 characters and gives 10.
    const std::int64_t t = text.empty() ? 0 : static_cast<std::int64_t>(text.size()) + 1;
    ArcsRecord e(KxDrawBase::AllocElement(type, v, static_cast<int>(arcs.size()), t));
    // The arc count is not written anywhere in this helper, so it has to come from the allocation;
    // tests that read it back with GetBulgeCount depend on that.
    KxDrawBase::SetVertexCount(e.get(), static_cast<int>(v));
    double* d = KxDrawDesc::Slots(e.get());
    // Each vertex takes four consecutive slots, x, y, z and gap, which are the 32 bytes copied
    // here. Vertex i therefore starts at slot 4 * i.
    for (std::int64_t i = 0; i < v; ++i)
        std::memcpy(d + 4 * i, vertices[static_cast<size_t>(i)].data(), 32);
    d[4 * v] = 1.5; // line factor
    // The triples start right behind the slot with the arc count. For a polyline of 7 vertices,
    // slots 0 to 27 hold the vertices, 28 the line factor and 29 the count, so the first triple is
    // at 30. An area has four more slots before the count, which is why the type is passed.
    const std::int64_t first = KxDrawDesc::BulgeCountSlot(type, v) + 1;
    for (size_t a = 0; a < arcs.size(); ++a) {
        d[first + 3 * a] = arcs[a].first;
        d[first + 3 * a + 1] = arcs[a].last;
        d[first + 3 * a + 2] = arcs[a].bulge;
    }
    // The text is copied with its terminator, which c_str() guarantees. Without text there is no
    // room for it in the element, so nothing may be written.
    if (t > 0)
        std::memcpy(KxDrawBase::GetPointersOfElement(e.get(), nullptr), text.c_str(), 2 * static_cast<size_t>(t));
    return e;
}

// Mind the order of the optional arguments: the bulge comes before z and gap, and the arc point
// flag is last. PolyVertex(3, 3, kQuarter, 0, 0, 1) is a chord point at height 0 without a gap.
tagPOLYVERTEX PolyVertex(double x, double y, double bulge = 0.0, double z = 0.0, double gap = 0.0, int arcPoint = 0)
{
    tagPOLYVERTEX v;
    v.x = x;
    v.y = y;
    v.z = z;
    v.bulge = bulge;
    v.gap = gap;
    v.arcPoint = arcPoint;
    return v;
}

/// A pointer list owning its entries.
struct PolyVertexPointers
{
    KxPolyVertexArray list;
    // Copies every value to the heap, so the vector passed in may be a temporary. Called without
    // values it gives an empty list for functions to fill.
    explicit PolyVertexPointers(const std::vector<tagPOLYVERTEX>& values = {})
    {
        for (const tagPOLYVERTEX& v : values)
            list.Add(new tagPOLYVERTEX(v));
    }
    // Also releases entries that the KxDrawBase functions have added, so output lists need no
    // clean-up of their own, even when an ASSERT leaves the test early.
    ~PolyVertexPointers() { KxDrawBase::FreePolyVertices(list); }
};

// All outputs of BulgeToRadius in one value. The large flag starts at 9, which is neither of its
// two results, so a call that leaves it unset fails the comparison.
struct ArcOfBulge
{
    double radius = 0;
    unsigned large = 9;
    double cx = 0, cy = 0, length = 0, start = 0, end = 0, sweep = 0;
};

// Runs BulgeToRadius from (x1, y1) to (x2, y2) with every output requested. Angles and sweep come
// back in degrees, the radius with its sign.
ArcOfBulge ArcOf(double x1, double y1, double x2, double y2, double b)
{
    ArcOfBulge r;
    KxDrawBase::BulgeToRadius(x1, y1, x2, y2, b, &r.radius, &r.large, &r.cx, &r.cy, &r.length, &r.start, &r.end,
                              &r.sweep);
    return r;
}

// A bulge is the tangent of a quarter of the included angle: 90 degrees give tan(22.5 degrees) =
// 0.41421356. The remaining 270 degrees of the same circle have the reciprocal, 2.41421356.
const double kQuarter = std::tan(std::numbers::pi / 8.0);

// ---- Bulge and radius ----------------------------------------------------------------------------------

TEST(KxDrawBaseArcs, quarterCircleBulgeGivesRadiusMinusTenCentreAndLength)
{
    // The second value is the bulge rounded to eight digits, as a file might carry it; it is the
    // reason for the wider tolerances in this loop.
    for (const double b : {kQuarter, 0.41421356}) {
        const ArcOfBulge r = ArcOf(0, 0, 10, 10, b);
        EXPECT_NEAR(r.radius, -10.0, 1e-6) << b;
        EXPECT_EQ(r.large, 0u);
        EXPECT_NEAR(r.cx, 0.0, 1e-6);
        EXPECT_NEAR(r.cy, 10.0, 1e-6);
        EXPECT_NEAR(r.length, 15.7079632679, 1e-6);
        EXPECT_NEAR(r.sweep, 90.0, 1e-5);
        EXPECT_NEAR(r.start, -90.0, 1e-5); // counter-clockwise from P1 below the centre
        EXPECT_NEAR(r.end, 0.0, 1e-5);
    }
}

// Changing the sign of the bulge moves the centre to the other side of the chord, from (0, 10) to
// (10, 0). The angles are still given counter-clockwise, so the start angle belongs to the second
// point.
TEST(KxDrawBaseArcs, clockwiseArcHasPositiveRadiusAndStartsAtTheSecondPoint)
{
    const ArcOfBulge r = ArcOf(0, 0, 10, 10, -kQuarter);
    EXPECT_NEAR(r.radius, 10.0, kArcTol);
    EXPECT_NEAR(r.cx, 10.0, kArcTol);
    EXPECT_NEAR(r.cy, 0.0, kArcTol);
    EXPECT_NEAR(r.start, 90.0, kDegreeTol);  // direction to P2 = (10, 10)
    EXPECT_NEAR(r.end, 180.0, kDegreeTol);   // direction to P1 = (0, 0)
}

// At a bulge of 1 or -1 the centre is the middle of the chord and the radius half its length.
// Rounding could push the sweep to either side of 180 degrees, and with it the large flag, so the
// comparisons here are exact.
TEST(KxDrawBaseArcs, halfCircleOfEitherSignIsExactlyOneHundredEightyDegrees)
{
    struct ArcChord
    {
        double x1, y1, x2, y2;
    };
    // Chords along both axes, a slanted one of length 5 and one at survey coordinates, where the
    // differences lose digits before the arc is computed.
    for (const ArcChord c :
         {ArcChord{0, 0, 2, 0}, ArcChord{0, 0, 0, 2}, ArcChord{3, 4, -1, 1}, ArcChord{5e5, 5e6, 5e5 + 7, 5e6 - 3}}) {
        const ArcOfBulge ccw = ArcOf(c.x1, c.y1, c.x2, c.y2, 1.0);
        const ArcOfBulge cw = ArcOf(c.x1, c.y1, c.x2, c.y2, -1.0);
        const double half = std::hypot(c.x2 - c.x1, c.y2 - c.y1) / 2.0;
        EXPECT_EQ(ccw.sweep, 180.0) << c.x2;
        EXPECT_EQ(cw.sweep, 180.0) << c.x2;
        // The half circle is the borderline of the large flag, and the two directions fall on
        // different sides: 1 for the counter-clockwise arc and 0 for the clockwise one.
        EXPECT_EQ(ccw.large, 1u);
        EXPECT_EQ(cw.large, 0u);
        EXPECT_DOUBLE_EQ(ccw.radius, -half);
        EXPECT_DOUBLE_EQ(cw.radius, half);
        EXPECT_EQ(ccw.length, cw.length);
        EXPECT_EQ(ccw.cx, cw.cx);
        EXPECT_EQ(ccw.cy, cw.cy);
        EXPECT_NEAR(ccw.end - ccw.start, 180.0, 1e-12);
        EXPECT_NEAR(cw.end - cw.start, 180.0, 1e-12);
    }
    const ArcOfBulge unit = ArcOf(0, 0, 2, 0, 1.0);
    EXPECT_EQ(unit.cx, 1.0);
    EXPECT_EQ(unit.cy, 0.0);
    // The tolerance is wider than the rounding of a double because the length is worked out with
    // the truncated full turn 6.283185306, which is about 1e-9 short.
    EXPECT_NEAR(unit.length, std::numbers::pi, 1e-8);
}

// Radius 0 is the sign for "no arc", so callers have to test for it before they divide by it. The
// length is then that of the chord, here 5 for the 3-4-5 triangle.
TEST(KxDrawBaseArcs, noArcGivesRadiusZeroAndTheChord)
{
    const ArcOfBulge straight = ArcOf(0, 0, 3, 4, 0.0);
    EXPECT_EQ(straight.radius, 0.0);
    EXPECT_EQ(straight.large, 0u);
    EXPECT_EQ(straight.length, 5.0);
    // Coincident points have no chord to put an arc over, so the bulge of 0.5 is ignored and the
    // length is 0.
    const ArcOfBulge point = ArcOf(1, 1, 1, 1, 0.5);
    EXPECT_EQ(point.radius, 0.0);
    EXPECT_EQ(point.length, 0.0);
    double radius = 7.0;
    KxDrawBase::BulgeToRadius(0, 0, 10, 10, kQuarter, &radius, nullptr); // other outputs may be null
    EXPECT_NEAR(radius, -10.0, kArcTol);
}

// A radius shorter than half the chord cannot reach both ends. RadiusToBulge then takes the half
// circle if the shortfall is within the tolerance and refuses it otherwise; a tolerance of 0 sets
// no limit. Over half a chord of 10, radius 9 is refused with 0.01 but accepted with 0.
TEST(KxDrawBaseArcs, radiusToBulgeCases)
{
    struct ArcCase
    {
        double radius;
        // Picks one of the two arcs that share a chord and a radius. With radius 14.142 over the
        // chord 20, flag 0 gives the 90 degree arc and flag 1 the 270 degree one. At a half circle
        // both are the same and the flag changes nothing.
        unsigned large;
        double tolerance;
        int ok;
        double bulge;
        double within = kArcTol; // the suite's truncated full turn shifts large arcs by up to 1e-9 rad
    };
    // Chord (0, 0) - (20, 0): radius 10 is a half circle.
    const ArcCase cases[] = {
        {10.0, 0, 0.0, 1, -1.0},   {-10.0, 0, 0.0, 1, 1.0},   {10.0, 1, 0.0, 1, -1.0},  {-10.0, 1, 0.0, 1, 1.0},
        {9.99, 0, 0.01, 1, -1.0},  {9.99, 0, 0.0, 1, -1.0},   {-9.99, 1, 0.01, 1, 1.0}, {9.0, 0, 0.01, 0, 0.0},
        {-9.0, 1, 0.01, 0, 0.0},   {9.0, 0, 0.0, 1, -1.0},
        // sagitta of radius 10 * sqrt(2) over the chord 20: a quarter circle
        {10.0 * std::numbers::sqrt2, 0, 0.0, 1, -kQuarter}, {-10.0 * std::numbers::sqrt2, 0, 0.0, 1, kQuarter},
        {10.0 * std::numbers::sqrt2, 1, 0.0, 1, -1.0 / kQuarter, 1e-8},
    };
    for (const ArcCase& c : cases) {
        // Preset to a value that no case expects, so the check below also proves that a refused
        // radius sets the bulge to 0 and does not leave it alone.
        double bulge = 99.0;
        EXPECT_EQ(KxDrawBase::RadiusToBulge(0, 0, 20, 0, c.radius, c.large, &bulge, c.tolerance), c.ok)
            << c.radius << " " << c.tolerance;
        EXPECT_NEAR(bulge, c.bulge, c.within) << c.radius << " " << c.large << " " << c.tolerance;
    }
    double bulge = 99.0;
    // Without a chord there is no direction to bulge towards: the call reports 0 and still writes
    // a bulge of 0.
    EXPECT_EQ(KxDrawBase::RadiusToBulge(1, 1, 1, 1, 5.0, 0, &bulge, 0.0), 0);
    EXPECT_EQ(bulge, 0.0);
}

// Radius and large flag have to go back together, because the radius alone fits two arcs. The
// bulges 0.999999 and 1.000001 have practically the same radius, so there only the flag tells them
// apart.
TEST(KxDrawBaseArcs, bulgeRadiusRoundTripsOverBothSignsAndAllSizes)
{
    // Up to 20: beyond, tan(beta / 4) magnifies the suite's truncated full turn (6.283185306) too much.
    const double bulges[] = {1e-4, 0.01, 0.2, kQuarter, 0.9, 0.999999, 1.0, 1.000001, 1.5, 3.0, 20.0};
    struct ArcChord
    {
        double x1, y1, x2, y2;
    };
    for (const ArcChord c :
         {ArcChord{0, 0, 10, 10}, ArcChord{-3, 7, 4, -2}, ArcChord{455000.1, 5400000.2, 455030.7, 5400012.9}}) {
        for (const double magnitude : bulges) {
            for (const double b : {magnitude, -magnitude}) {
                const ArcOfBulge r = ArcOf(c.x1, c.y1, c.x2, c.y2, b);
                double back = 0.0;
                ASSERT_EQ(KxDrawBase::RadiusToBulge(c.x1, c.y1, c.x2, c.y2, r.radius, r.large, &back, 0.0), 1) << b;
                // The error of an angle grows by about b * b when it passes through the tangent,
                // so the tolerance does too: 1e-7 up to a bulge of 1, but 4e-5 at 20.
                EXPECT_NEAR(back, b, 1e-7 * std::max(1.0, b * b)) << "chord " << c.x1 << " bulge " << b;
            }
        }
    }
}

// ---- The oracle ------------------------------------------------------------------------------------------

/// The interpreter that has ezdxf: Debian's python3 (where python3-ezdxf installs), else the first one
/// on the path.
QString PythonWithEzdxf()
{
    QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    return python;
}

/// Rows of numbers printed by the oracle for the arguments; fails the test with the reason when python3
/// or ezdxf is missing.
std::vector<std::vector<double>> RunEzdxfOracle(const QStringList& arguments, QString& error)
{
    // On failure the result is empty and the error says why. Callers check the error before the
    // number of rows, so that the log names the missing tool and not just a wrong count.
    const QString python = PythonWithEzdxf();
    if (python.isEmpty()) {
        error = QStringLiteral("python3 is not installed (tools/deps installs python3-ezdxf)");
        return {};
    }
    QProcess process;
    process.start(python, QStringList{kxtest::DataPath(QStringLiteral("drawing/bulge_oracle.py"))} + arguments);
    // A process that could not be started makes waitForFinished return false as well, so one
    // branch covers a failed start, a run over 30 seconds and an error in the script. The exit
    // code is read only after the process has ended.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        error = QStringLiteral("the ezdxf oracle failed (is python3-ezdxf installed? see tools/deps): ") +
                QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    std::vector<std::vector<double>> rows;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        std::vector<double> row;
        for (const QString& field : line.split(' ', Qt::SkipEmptyParts))
            row.push_back(field.toDouble());
        rows.push_back(row);
    }
    return rows;
}

/// a - b brought into -180 .. 180 degrees.
double ArcAngleDifference(double a, double b)
{
    // std::remainder rounds to the nearest multiple, so directions a full turn apart compare as
    // equal: 270 and -90 give 0. With fmod, 359.999999 against 0 would look like a large
    // difference.
    return std::remainder(a - b, 360.0);
}

// All cases go to the oracle in one run, as one flat list of five numbers per case, and come back
// as rows in the same order.
TEST(KxDrawBaseArcs, bulgeToRadiusAgreesWithEzdxf)
{
    struct ArcCase
    {
        double x1, y1, x2, y2, b;
    };
    // The bulges cover flat arcs, both sides of the half circle (0.999 and -1.001) and nearly full
    // circles, in both directions. None is exactly 1, where the large flag would depend on the
    // last digit of the oracle's angles.
    const ArcCase cases[] = {
        {0, 0, 10, 10, kQuarter},   {0, 0, 10, 10, -kQuarter}, {0, 0, 2, 0, 0.5},        {0, 0, 2, 0, -0.5},
        {1, 2, -3, 5, 0.999},       {1, 2, -3, 5, -1.001},     {-4, -4, 3, -9, 2.5},     {-4, -4, 3, -9, -2.5},
        {10, 0, 0, 10, 0.01},       {10, 0, 0, 10, -0.01},     {455000, 5400000, 455100, 5400050, 0.3},
        {455000, 5400000, 455100, 5400050, -7.0},
    };
    QStringList arguments{QStringLiteral("arc")};
    for (const ArcCase& c : cases)
        for (const double v : {c.x1, c.y1, c.x2, c.y2, c.b})
            arguments << QString::number(v, 'g', 17);
    // Seventeen significant digits bring a double back unchanged, so both sides compute with the
    // same numbers.
    QString error;
    const auto rows = RunEzdxfOracle(arguments, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        const ArcCase& c = cases[i];
        const std::vector<double>& o = rows[i]; // centre x, y, start, end (radians), radius, bulge_center x, y
        ASSERT_EQ(o.size(), 7u);
        const ArcOfBulge r = ArcOf(c.x1, c.y1, c.x2, c.y2, c.b);
        // Errors of the centre grow with the radius. The bulge 0.01 over a chord of 14.14 has a
        // radius of about 354, so its centre may differ by 3.5e-6 where a small arc gets 1e-8.
        const double scale = std::max(1.0, std::fabs(r.radius));
        EXPECT_NEAR(std::fabs(r.radius), o[4], 1e-9 * scale) << i;
        EXPECT_EQ(r.radius > 0, c.b < 0) << i; // ours: positive = clockwise
        EXPECT_NEAR(r.cx, o[0], 1e-8 * scale) << i;
        EXPECT_NEAR(r.cy, o[1], 1e-8 * scale) << i;
        // The oracle gives the centre twice, from its arc conversion and from its separate centre
        // function; both have to agree with ours.
        EXPECT_NEAR(r.cx, o[5], 1e-8 * scale) << i;
        EXPECT_NEAR(r.cy, o[6], 1e-8 * scale) << i;
        EXPECT_NEAR(ArcAngleDifference(r.start, o[2] * 180.0 / std::numbers::pi), 0.0, kDegreeTol) << i;
        EXPECT_NEAR(ArcAngleDifference(r.end, o[3] * 180.0 / std::numbers::pi), 0.0, kDegreeTol) << i;
        // Two full turns are added first because fmod keeps the sign of its argument. From start
        // 3/2 pi to end 0 the difference is -3/2 pi, which becomes 5/2 pi and then the sweep of pi
        // / 2.
        const double sweep = std::fmod(o[3] - o[2] + 4.0 * std::numbers::pi, 2.0 * std::numbers::pi);
        EXPECT_NEAR(r.sweep, sweep * 180.0 / std::numbers::pi, kDegreeTol) << i;
        EXPECT_EQ(r.large, sweep >= std::numbers::pi ? 1u : 0u) << i;
    }
}

TEST(KxDrawBaseArcs, radiusToBulgeAgreesWithEzdxfArcToBulge)
{
    struct ArcCase
    {
        double cx, cy, start, end, radius; // angles in degrees, counter-clockwise from start to end
    };
    // The arc from 270 to 60 degrees runs through zero, and the sweeps of 179.5 and 180.5 degrees
    // sit close to both sides of the half circle, where the large flag changes.
    const ArcCase cases[] = {
        {0, 10, -90, 0, 10},  {0, 0, 10, 100, 3},     {5, -5, 200, 350, 0.5},   {1, 1, 30, 300, 7},
        {-2, 3, 270, 60, 4},  {0, 0, 0, 179.5, 2},    {0, 0, 0, 180.5, 2},      {455000, 5400000, 12, 14, 850},
    };
    QStringList arguments{QStringLiteral("bulge")};
    for (const ArcCase& c : cases)
        for (const double v : {c.cx, c.cy, c.start * std::numbers::pi / 180.0, c.end * std::numbers::pi / 180.0,
                               c.radius})
            arguments << QString::number(v, 'g', 17);
    QString error;
    const auto rows = RunEzdxfOracle(arguments, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        const ArcCase& c = cases[i];
        const std::vector<double>& o = rows[i]; // start x, y, end x, y, bulge (counter-clockwise)
        ASSERT_EQ(o.size(), 5u);
        // The added 720 degrees keep the value positive when the arc passes zero: 60 - 270 + 720 =
        // 510 leaves a sweep of 150.
        const double sweep = std::fmod(c.end - c.start + 720.0, 360.0);
        const unsigned large = sweep >= 180.0 ? 1u : 0u;
        double bulge = 0.0;
        // The oracle's arcs run counter-clockwise, which in our convention is a negative radius.
        ASSERT_EQ(KxDrawBase::RadiusToBulge(o[0], o[1], o[2], o[3], -c.radius, large, &bulge, 0.0), 1) << i;
        EXPECT_NEAR(bulge, o[4], 1e-8 * std::max(1.0, o[4] * o[4])) << i;
        // The same arc run clockwise from its end to its start.
        ASSERT_EQ(KxDrawBase::RadiusToBulge(o[2], o[3], o[0], o[1], c.radius, large, &bulge, 0.0), 1) << i;
        // Swapping the ends and changing the sign of the radius describes the same curve, so only
        // the sign of the bulge changes. The large flag stays, since the sweep does not depend on
        // the direction.
        EXPECT_NEAR(bulge, -o[4], 1e-8 * std::max(1.0, o[4] * o[4])) << i;
    }
}

// ---- Chord points ----------------------------------------------------------------------------------------

TEST(KxDrawBaseArcs, approxBulgeOfTheQuarterCircleGivesFiftyEightPointsOnTheArc)
{
    // The expected 58 points are 57 equal chords with both end points included. The rounded bulge
    // has to give the same number as the precise one.
    int count = 0;
    EXPECT_EQ(KxDrawBase::ApproxBulge(0, 0, 1, 10, 10, 4, 0.41421356, &count, 0.0).size(), 3u * 58u);
    EXPECT_EQ(count, 58);
    const std::vector<double> xyz = KxDrawBase::ApproxBulge(0, 0, 1, 10, 10, 4, kQuarter, &count, 0.0);
    ASSERT_EQ(count, 58);
    ASSERT_EQ(xyz.size(), 3u * 58u);
    // The result is not a list of points but three blocks of count values each: all x, then all y,
    // then all z.
    const double* xs = xyz.data();
    const double* ys = xs + count;
    const double* zs = ys + count;
    EXPECT_NEAR(xs[0], 0.0, kArcTol);
    EXPECT_NEAR(ys[0], 0.0, kArcTol);
    EXPECT_NEAR(xs[57], 10.0, kArcTol);
    EXPECT_NEAR(ys[57], 10.0, kArcTol);
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(std::hypot(xs[i], ys[i] - 10.0), 10.0, kArcTol) << i;
        // The height rises evenly from the first end to the second, by point and not by any curve.
        // Point 19 of 57 is a third of the way: 1 + 3 * 19 / 57 = 2.
        EXPECT_NEAR(zs[i], 1.0 + 3.0 * i / 57.0, kArcTol) << i;
        if (i > 0) {
            EXPECT_GT(xs[i], xs[i - 1]) << i; // monotone along the arc
        }
    }
}

// BulgeToRadius reports a clockwise arc from its second point, so the points have to be turned
// round again. Here xyz[0] and xyz[count] are x and y of the first point, xyz[count - 1] and xyz[2
// * count - 1] those of the last.
TEST(KxDrawBaseArcs, approxBulgeRunsFromTheFirstPointAlsoForClockwiseArcs)
{
    int count = 0;
    const std::vector<double> xyz = KxDrawBase::ApproxBulge(0, 0, 0, 10, 10, 0, -kQuarter, &count, 0.0);
    ASSERT_EQ(count, 58);
    EXPECT_NEAR(xyz[0], 0.0, kArcTol);
    EXPECT_NEAR(xyz[count], 0.0, kArcTol);
    EXPECT_NEAR(xyz[count - 1], 10.0, kArcTol);
    EXPECT_NEAR(xyz[2 * count - 1], 10.0, kArcTol);
    EXPECT_NEAR(std::hypot(xyz[1] - 10.0, xyz[count + 1]), 10.0, kArcTol); // centre (10, 0)
    EXPECT_GT(xyz[count + 1], 0.0); // clockwise from (0, 0): upwards first
}

// Chords of zero or tiny length and a bulge of 0 give an empty result instead of the two end
// points. Callers must handle count 0, as ApproxPolyline does by going straight on. The preset 7
// shows that the count is written.
TEST(KxDrawBaseArcs, approxBulgeGivesNothingForDegenerateArcs)
{
    struct ArcCase
    {
        double x2, y2, b;
    };
    for (const ArcCase c : {ArcCase{0, 0, 0.5}, ArcCase{1e-11, 0, 0.5}, ArcCase{1e-6, 0, 0.5}, ArcCase{5, 5, 0.0}}) {
        int count = 7;
        EXPECT_TRUE(KxDrawBase::ApproxBulge(0, 0, 0, c.x2, c.y2, 0, c.b, &count, 0.0).empty()) << c.x2;
        EXPECT_EQ(count, 0);
    }
}

// ---- Elements and vertex lists --------------------------------------------------------------------------

/// Seven vertices: 0, arc 1 -> 3 (chord point 2), arc 3 -> 5 (chord point 4), 6.
ArcsRecord TwoArcLine(unsigned type = kDrawPolyline)
{
    // The gaps of 9 on the chord points 2 and 4 are markers: they lie in the element but must not
    // show up in any vertex list. Vertex 3 is shared, as the end of the first arc and the start of
    // the second.
    return MakeArcLine(type,
                    {{0, 0, 1, 0.5}, {10, 0, 2, 0.25}, {11, 1, 0, 9}, {10, 2, 3, 0.75}, {9, 3, 0, 9}, {10, 4, 4, 0},
                     {20, 4, 5, 1}},
                    {{1, 3, 0.4}, {3, 5, -0.4}}, u"Name|Code");
}

// In the list, a bulge stands on the vertex where the arc starts and on its chord points, not on
// its end. Vertex 3 therefore carries the -0.4 of the arc that begins there, and vertex 5, where
// only an arc ends, carries 0.
TEST(KxDrawBaseArcs, verticesOfAnElementWithMeetingArcs)
{
    ArcsRecord e = TwoArcLine();
    std::vector<tagPOLYVERTEX> all;
    KxDrawBase::GetVerticesOfPolyline(e.get(), all, 0);
    ASSERT_EQ(all.size(), 7u);
    const double bulges[] = {0, 0.4, 0.4, -0.4, -0.4, 0, 0};
    const int arcPoints[] = {0, 0, 1, 0, 1, 0, 0};
    const double gaps[] = {0.5, 0.25, 0, 0.75, 0, 0, 1};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].bulge, bulges[i]) << i;
        EXPECT_EQ(all[i].arcPoint, arcPoints[i]) << i;
        EXPECT_EQ(all[i].gap, gaps[i]) << i;
    }
    EXPECT_EQ(all[3].z, 3.0);

    // With the last argument 1 the chord points are left out, so entry 2 of this list is the
    // stored vertex 3. The bulge on each start vertex is enough to describe the arc.
    PolyVertexPointers real;
    KxDrawBase::GetVerticesOfPolyline(e.get(), real.list, 1);
    ASSERT_EQ(real.list.GetSize(), 5);
    EXPECT_EQ(real.list[2]->x, 10.0);
    EXPECT_EQ(real.list[2]->y, 2.0);
    EXPECT_EQ(real.list[2]->bulge, -0.4);
    EXPECT_EQ(real.list[4]->x, 20.0);
}

// An area gives its vertices like a polyline. A symbol has none, and the call then leaves the list
// as it was, which is why it still holds three entries at the end.
TEST(KxDrawBaseArcs, verticesOfLinesWithoutArcsAndOfOtherTypes)
{
    ArcsRecord e = MakeArcLine(kDrawArea, {{0, 0, 0, 0.1}, {1, 0, 0, 0.2}, {1, 1, 0, 0.3}}, {});
    std::vector<tagPOLYVERTEX> list;
    KxDrawBase::GetVerticesOfPolyline(e.get(), list, 0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].gap, 0.3);
    EXPECT_EQ(list[2].bulge, 0.0);
    ArcsRecord symbol(KxDrawBase::AllocElement(kDrawSymbol, 0));
    KxDrawBase::GetVerticesOfPolyline(symbol.get(), list, 0);
    EXPECT_EQ(list.size(), 3u);
}

TEST(KxDrawBaseArcs, elementToListAndBackReproducesVerticesAndArcTable)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // The new elements are compared with layer 0 further down, so a layer has to exist before the
    // first one is created.
    ASSERT_GE(layers->GetLayerIndex(QStringLiteral("LAYER0"), 1), 0);
    for (const unsigned type : {unsigned(kDrawPolyline), unsigned(kDrawArea)}) {
        ArcsRecord e = TwoArcLine(type);
        PolyVertexPointers all;
        KxDrawBase::GetVerticesOfPolyline(e.get(), all.list, 0);
        // Only what the vertex list carries can come back. Line factor, pen, layer, line type and
        // the contents of the text are not in it, so the new element gets defaults for them, and
        // 12 is the room to reserve for the text.
        ArcsRecord copy(KxDrawBase::CreateItemFromVertices(all.list, type, 12));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->nType, type);
        ASSERT_EQ(KxDrawDesc::VertexCount(copy.get()), 7);
        ASSERT_EQ(KxDrawBase::GetBulgeCount(copy.get()), 2);
        const double* a = KxDrawDesc::Slots(e.get());
        const double* b = KxDrawDesc::Slots(copy.get());
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(b[4 * i], a[4 * i]) << i;
            EXPECT_EQ(b[4 * i + 1], a[4 * i + 1]) << i;
            EXPECT_EQ(b[4 * i + 2], a[4 * i + 2]) << i;
            EXPECT_EQ(b[4 * i + 3], (i == 2 || i == 4) ? 0.0 : a[4 * i + 3]) << i; // arc points lose their gaps
        }
        EXPECT_EQ(b[28], 1.0); // line factor 1
        const std::int64_t ta = KxDrawBase::GetBulgeIndex(e.get());
        const std::int64_t tb = KxDrawBase::GetBulgeIndex(copy.get());
        // Seven vertices fill slots 0 to 27. A polyline continues with the line factor at 28 and
        // the arc count at 29; an area puts outline flag, pattern, pattern factor and pattern
        // angle at 29 to 32 and the count at 33.
        ASSERT_EQ(tb, type == kDrawArea ? 34 : 30);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(b[tb + k], a[ta + k]) << k;
        // The room of 12 is reserved, yet the text itself is empty and starts with its terminator.
        EXPECT_EQ(KxDrawBase::GetTextLenOfLine(copy.get()), 12);
        const char16_t* text = KxDrawBase::GetPointersOfElement(copy.get(), nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text[0], u'\0');
        EXPECT_EQ(copy->dwPen, 0x20000000u);
        EXPECT_EQ(copy->pLayer, layers->GetLayer(0, 0));
        const auto* lineType = static_cast<const KxLineType*>(copy->pResource);
        ASSERT_NE(lineType, nullptr) << "a new element has line type 1";
        EXPECT_EQ(lineType->GetNumber(), 1);
        if (type == kDrawArea) {
            EXPECT_EQ(*KxDrawDesc::IntSlot(copy.get(), 29), 1); // outline flag
            KxPattern* pattern = nullptr;
            // The slot holds the bytes of a pointer and not a number, so they are copied out
            // instead of being read as a double.
            std::memcpy(&pattern, b + 30, sizeof(pattern));
            EXPECT_EQ(KxDrawResources::PatternName(pattern), QStringLiteral("STANDARD"));
            EXPECT_EQ(b[31], 1.0);                             // pattern factor
            EXPECT_EQ(b[32], 0.0);                             // pattern angle
        }
    }
}

// A new bulge on an entry that is not a chord point closes the running arc and opens the next.
// Vertex 1 starts 0.3 and ends at 2, giving (1, 2, 0.3); vertex 2 starts 0.2 but nothing follows,
// giving (2, 0, 0.2). Readers of the table must expect an end index below the start.
TEST(KxDrawBaseArcs, createItemFromVerticesLeavesAnArcOpenAtTheEndWithLastIndexZero)
{
    const std::vector<tagPOLYVERTEX> list{PolyVertex(0, 0), PolyVertex(1, 0, 0.3), PolyVertex(2, 0, 0.2)};
    ArcsRecord e(KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0));
    ASSERT_TRUE(e);
    ASSERT_EQ(KxDrawBase::GetBulgeCount(e.get()), 2);
    const double* t = KxDrawDesc::Slots(e.get()) + KxDrawBase::GetBulgeIndex(e.get());
    EXPECT_EQ(t[0], 1.0);
    EXPECT_EQ(t[1], 2.0);
    EXPECT_EQ(t[2], 0.3);
    EXPECT_EQ(t[3], 2.0);
    EXPECT_EQ(t[4], 0.0);
    EXPECT_EQ(t[5], 0.2);
    EXPECT_EQ(KxDrawBase::CreateItemFromVertices(list, kDrawSymbol, 0), nullptr);
}

TEST(KxDrawBaseArcs, bulgeCountsAndIndexes)
{
    ArcsRecord line = TwoArcLine();
    EXPECT_EQ(KxDrawBase::GetBulgeCount(line.get()), 2);
    EXPECT_EQ(KxDrawBase::GetBulgeIndex(line.get()), 30);
    ArcsRecord straight = MakeArcLine(kDrawPolyline, {{0, 0, 0, 0}, {1, 0, 0, 0}}, {});
    // An element without arcs has no table, so the index is -1 and must not be used as an offset.
    EXPECT_EQ(KxDrawBase::GetBulgeIndex(straight.get()), -1);
    ArcsRecord symbol(KxDrawBase::AllocElement(kDrawSymbol, 0));
    EXPECT_EQ(KxDrawBase::GetBulgeCount(symbol.get()), 0);
    EXPECT_EQ(KxDrawBase::GetBulgeIndex(symbol.get()), -1);
    KxDrawBase::SetBulgeCount(line.get(), 1);
    EXPECT_EQ(KxDrawBase::GetBulgeCount(line.get()), 1);
}

// The slope keeps two arc tables, and one int returns both counts: 5 * 10000 + 2 = 50002. The
// first count therefore has to stay below 10000.
TEST(KxDrawBaseArcs, slopeBulgeCountsArePackedAsB2TimesTenThousandPlusB1)
{
    // Border line 1 of 3 vertices and 2 arcs, border line 2 of 4 vertices and 5 arcs, one hatch line.
    ArcsRecord slope(KxDrawBase::AllocElement(kDrawSlope, 3, 2, 4, 5, 1));
    ASSERT_TRUE(slope);
    slope->nInfo = 3;
    double* layout = KxDrawDesc::Slots(slope.get());
    // The test writes the layout by hand. The first border starts at slot 6, so its arc count is
    // at 6 + 3 * 3 = 15. The second starts at 7 + 9 + 6 = 22 with its vertex count; 12 slots of
    // vertices follow, which puts its arc count at 35.
    layout[4] = 22;           // I2 = 7 + 3 V1 + 3 B1
    layout[5] = 22 + 2 + 27;  // IH = I2 + 2 + 3 V2 + 3 B2
    layout[15] = 2;           // B1 behind the 3 vertices of border line 1
    layout[22] = 4;           // V2
    layout[35] = 5;           // B2 behind the 4 vertices of border line 2
    EXPECT_EQ(KxDrawBase::GetBulgeSlope(slope.get()), 50002);
    KxDrawBase::SetBulgeSlope(slope.get(), 10001);
    EXPECT_EQ(KxDrawBase::GetBulgeSlope(slope.get()), 10001);
    const double* d = KxDrawDesc::Slots(slope.get());
    // Checks the stored slot as well as the getter, so that setter and getter cannot agree on a
    // wrong place.
    EXPECT_EQ(d[6 + 9], 1.0);
    ArcsRecord line = TwoArcLine();
    EXPECT_EQ(KxDrawBase::GetBulgeSlope(line.get()), 0);
}

// ---- Approximation ---------------------------------------------------------------------------------------

TEST(KxDrawBaseArcs, approxPolylineInsertsFreshArcPoints)
{
    // The arc starts at entry 1 and ends at entry 3; entry 2 is a chord point from an earlier
    // approximation. Chord points are computed again from the two real ends, so old ones do not
    // pile up.
    PolyVertexPointers in({PolyVertex(-5, 0), PolyVertex(0, 0, kQuarter, 0, 0.3), PolyVertex(3, 3, kQuarter, 0, 0, 1),
                    PolyVertex(10, 10, 0, 2, 0.4)});
    PolyVertexPointers out;
    KxDrawBase::ApproxPolyline(in.list, out.list, 0.1);
    ASSERT_EQ(out.list.GetSize(), 2 + 56 + 1); // the old arc point is dropped, 56 inner points of 58
    EXPECT_EQ(out.list[1]->bulge, kQuarter);
    EXPECT_EQ(out.list[1]->gap, 0.3);
    for (int i = 2; i < 58; ++i) {
        EXPECT_EQ(out.list[i]->arcPoint, 1) << i;
        // The points of an approximated list carry the arc point flag but no bulge. Only the start
        // vertex keeps it, unlike in the lists that GetVerticesOfPolyline reads from an element.
        EXPECT_EQ(out.list[i]->bulge, 0.0) << i;
        EXPECT_NEAR(std::hypot(out.list[i]->x, out.list[i]->y - 10.0), 10.0, kArcTol) << i;
    }
    // Entry 29 is point 28 of the arc, because point 0 is entry 1. The height goes from 0 to 2
    // over 57 chords.
    EXPECT_NEAR(out.list[29]->z, 2.0 * 28 / 57, kArcTol);
    EXPECT_EQ(out.list[58]->x, 10.0);
    EXPECT_EQ(out.list[58]->arcPoint, 0);
    EXPECT_EQ(KxDrawBase::IsApproximated(out.list, 1), 1);
}

// Losing entries here would shorten the line without a word. Therefore the output has as many
// entries as the input, with the bulges set to 0, and the vertex behind the failed arc keeps its
// height of 7.
TEST(KxDrawBaseArcs, approxPolylineKeepsEveryEntryAfterAnUnresolvableArc)
{
    // An arc between coincident points and an arc on the last entry cannot be approximated: both become
    // straight segments and the walk goes on.
    const std::vector<tagPOLYVERTEX> in{PolyVertex(0, 0), PolyVertex(5, 0, 0.5), PolyVertex(5, 0),
                                        PolyVertex(8, 1, 0.0, 7.0), PolyVertex(9, 4, 0.3)};
    std::vector<tagPOLYVERTEX> out;
    KxDrawBase::ApproxPolyline(in, out, 0.0);
    ASSERT_EQ(out.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(out[i].x, in[i].x) << i;
        EXPECT_EQ(out[i].y, in[i].y) << i;
        EXPECT_EQ(out[i].bulge, 0.0) << i;
    }
    EXPECT_EQ(out[3].z, 7.0);
    PolyVertexPointers pointers(in);
    PolyVertexPointers pointersOut;
    KxDrawBase::ApproxPolyline(pointers.list, pointersOut.list, 0.0);
    EXPECT_EQ(pointersOut.list.GetSize(), 5);
}

// Arcs from files can have any radius, and the points of the plain step grow with its root: the ceiling of an arc
// and the shortest chord the tolerance allows bound them; arcs within both keep their plan.
TEST(KxDrawBaseArcs, approxBulgeKeepsEachArcWithinItsBounds)
{
    struct BoundCase
    {
        const char* what;
        double x2, y2, bulge, tolerance;
        int points;
        double endTolerance; ///< of the last point: the radius times a few units of the last place
    };
    // A tolerance sets the shortest chord to a hundredth of itself. With 100 that is 1, so the arc
    // of 15.7 gets 16 chords and 17 points; with 0.1 it is far below the planned chord and changes
    // nothing. In the last case neighbouring doubles near the radius are 0.5 apart, hence the end
    // tolerance of 10.
    const BoundCase cases[] = {
        {"quarter circle, no tolerance: the plan", 10, 10, kQuarter, 0.0, 58, kArcTol},
        {"quarter circle within the tolerance's chord: the plan", 10, 10, kQuarter, 0.1, 58, kArcTol},
        {"quarter circle, chords of a hundredth of 100", 10, 10, kQuarter, 100.0, 17, kArcTol},
        {"half circle of radius 1e8 (333219 planned): the ceiling", 2e8, 0, 1.0, 0.0, 24577, 1e-6},
        {"near full circle of radius 2.5e15 (planned beyond an int): the ceiling", 1e6, 0, 1e10, 0.0, 24577, 10.0},
    };
    for (const BoundCase& c : cases) {
        int count = 0;
        const std::vector<double> xyz = KxDrawBase::ApproxBulge(0, 0, 0, c.x2, c.y2, 0, c.bulge, &count, c.tolerance);
        // The count is an ASSERT because the lines below use it as an index into the result.
        ASSERT_EQ(count, c.points) << c.what;
        ASSERT_EQ(xyz.size(), 3u * static_cast<size_t>(count)) << c.what;
        EXPECT_NEAR(xyz[count - 1], c.x2, c.endTolerance) << c.what;
        EXPECT_NEAR(xyz[2 * count - 1], c.y2, c.endTolerance) << c.what;
    }
}

// A polyline of many large arcs keeps every real vertex, its arcs share the points up to the line's ceiling, and
// the cut is noted in the error file; a line within the bounds notes nothing.
TEST(KxDrawBaseArcs, approxPolylineBoundsTheLineAndNotesTheCut)
{
    // Has to exist before the first call, since it collects the notes that the checks read from
    // Log().
    KxRecordingApp app;
    std::vector<tagPOLYVERTEX> plain{PolyVertex(0, 0, kQuarter), PolyVertex(10, 10)};
    std::vector<tagPOLYVERTEX> out;
    KxDrawBase::ApproxPolyline(plain, out, 0.0);
    EXPECT_EQ(out.size(), 58u);
    EXPECT_TRUE(app.Log().isEmpty()) << app.Log().join(u'\n').toStdString();

    std::vector<tagPOLYVERTEX> in;
    // Forty half circles of radius 1e8 side by side, alternating in direction. The last vertex has
    // no bulge, because no arc can start there.
    for (int i = 0; i <= 40; ++i)
        in.push_back(PolyVertex(2e8 * i, 0, i < 40 ? (i % 2 ? -1.0 : 1.0) : 0.0));
    // The list still holds the 58 points of the first line, so the second starts from an empty
    // one.
    out.clear();
    KxDrawBase::ApproxPolyline(in, out, 0.0);
    EXPECT_LE(out.size(), 500000u);
    EXPECT_GT(out.size(), 490000u) << "the arcs share what the ceiling leaves";
    std::vector<double> real;
    for (const tagPOLYVERTEX& v : out)
        if (!v.arcPoint)
            real.push_back(v.x);
    ASSERT_EQ(real.size(), in.size());
    // Compared exactly: the real vertices have to be taken over from the input, not from the
    // computed arc ends, which are off by rounding at this radius.
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(real[i], in[i].x) << i;
    // One note for the whole line, not one per arc. The 499961 points are 40 arcs of 12499 chords
    // plus the first vertex; one more chord per arc would make 500001. Likewise the planned number
    // is 40 * 333219 + 1.
    ASSERT_EQ(app.Log().size(), 1);
    EXPECT_TRUE(app.Log().first().contains(QString::fromUtf8("Bogennäherung"))) << app.Log().first().toStdString();
    EXPECT_TRUE(app.Log().first().contains(QStringLiteral("499961 statt 13328761"))) << app.Log().first().toStdString();
}

// Unlike CreateItemFromVertices, this keeps pen, resource, layer, line factor, pattern values and
// text. The source stays as it is and the caller owns the new element.
TEST(KxDrawBaseArcs, approxItemRebuildsArcPointsAndKeepsTheElementsProperties)
{
    for (const unsigned type : {unsigned(kDrawPolyline), unsigned(kDrawArea)}) {
        // A quarter circle from vertex 1 to vertex 3 with one stale chord point.
        ArcsRecord e = MakeArcLine(type, {{-5, 0, 0, 0.2}, {0, 0, 0, 0.3}, {3, 3, 0, 0}, {10, 10, 0, 0.4}},
                                   {{1, 3, kQuarter}}, u"Weg|42");
        e->dwPen = 0x5000FF00u;
        // A made-up pointer that is compared and not followed here; it only has to arrive
        // unchanged.
        e->pResource = reinterpret_cast<void*>(std::uintptr_t{0x1234});
        double* d = KxDrawDesc::Slots(e.get());
        // Behind the 4 vertices come the line factor at slot 16, then for an area the outline flag
        // at 17, the pattern at 18, its factor at 19 and its angle at 20. The values differ from
        // the defaults, so a fresh area with defaults would be noticed.
        if (type == kDrawArea) {
            *KxDrawDesc::IntSlot(e.get(), 17) = 0;
            d[18] = 0.0;
            d[19] = 2.5;
            d[20] = 33.0;
        }
        const std::vector<unsigned char> before(reinterpret_cast<unsigned char*>(e.get()),
                                                reinterpret_cast<unsigned char*>(e.get()) +
                                                    KxDrawBase::GetElementSize(e.get()));
        ArcsRecord item(KxDrawBase::ApproxItem(e.get(), 0.01));
        ASSERT_TRUE(item);
        EXPECT_EQ(std::memcmp(before.data(), e.get(), before.size()), 0); // the source is unchanged
        // Three real vertices remain, the stale chord point is gone and 56 new ones lie between
        // the arc's ends. With the second argument true, GetVertexCount counts just the real ones.
        ASSERT_EQ(KxDrawDesc::VertexCount(item.get()), 3 + 56);
        EXPECT_EQ(KxDrawBase::GetVertexCount(item.get(), true), 3);
        EXPECT_EQ(item->dwPen, 0x5000FF00u);
        EXPECT_EQ(item->pResource, e->pResource);
        EXPECT_EQ(item->pLayer, e->pLayer);
        const double* n = KxDrawDesc::Slots(item.get());
        EXPECT_EQ(n[4 * 59], 1.5); // line factor
        if (type == kDrawArea) {
            EXPECT_EQ(*KxDrawDesc::IntSlot(item.get(), 4 * 59 + 1), 0);
            EXPECT_EQ(n[4 * 59 + 3], 2.5);
            EXPECT_EQ(n[4 * 59 + 4], 33.0);
        }
        const double* t = n + KxDrawBase::GetBulgeIndex(item.get());
        ASSERT_EQ(KxDrawBase::GetBulgeCount(item.get()), 1);
        EXPECT_EQ(t[0], 1.0);
        // The arc table has to follow the new numbering: the end moves from vertex 3 to 1 + 57 =
        // 58, while the start and the bulge stay.
        EXPECT_EQ(t[1], 58.0);
        EXPECT_EQ(t[2], kQuarter);
        const char16_t* text = KxDrawBase::GetPointersOfElement(item.get(), nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::u16string(text), u"Weg|42");
        EXPECT_EQ(n[4 * 58 + 3], 0.4); // the gap of the last vertex
    }
    ArcsRecord symbol(KxDrawBase::AllocElement(kDrawSymbol, 0));
    EXPECT_EQ(KxDrawBase::ApproxItem(symbol.get(), 0.01), nullptr);
}

// The second argument decides about lines without arcs: with 0 they count as approximated, with 1
// the line must contain an arc. An arc counts as approximated only when a chord point follows its
// start.
TEST(KxDrawBaseArcs, isApproximatedCases)
{
    const std::vector<tagPOLYVERTEX> plain{PolyVertex(0, 0), PolyVertex(1, 0)};
    const std::vector<tagPOLYVERTEX> arc{PolyVertex(0, 0, 0.5), PolyVertex(1, 0)};
    const std::vector<tagPOLYVERTEX> chords{PolyVertex(0, 0, 0.5), PolyVertex(0.5, 0.1, 0.5, 0, 0, 1),
                                            PolyVertex(1, 0)};
    EXPECT_EQ(KxDrawBase::IsApproximated(plain, 0), 1);
    EXPECT_EQ(KxDrawBase::IsApproximated(plain, 1), 0);
    EXPECT_EQ(KxDrawBase::IsApproximated(arc, 0), 0);
    EXPECT_EQ(KxDrawBase::IsApproximated(arc, 1), 0);
    EXPECT_EQ(KxDrawBase::IsApproximated(chords, 1), 1);
    PolyVertexPointers pointers(plain);
    EXPECT_EQ(KxDrawBase::IsApproximated(pointers.list, 1), 0);
}

// ---- Real vertices ---------------------------------------------------------------------------------------

TEST(KxDrawBaseArcs, seekPolyVerticesOfAnElement)
{
    ArcsRecord e = TwoArcLine();
    tagPOLYVERTEX first;
    tagPOLYVERTEX second;
    std::int64_t real = -1;
    // Position 2 is a chord point, so the search goes back to the real vertex before it (stored 1)
    // and on to the next real one (stored 3). The index returned counts real vertices only.
    ASSERT_EQ(KxDrawBase::SeekPolyVertices(e.get(), 2, &first, &second, &real), 1);
    EXPECT_EQ(first.x, 10.0);
    EXPECT_EQ(first.y, 0.0);
    EXPECT_EQ(second.y, 2.0);
    EXPECT_EQ(real, 1);
    ASSERT_EQ(KxDrawBase::SeekPolyVertices(e.get(), 4, &first, &second, &real), 1);
    EXPECT_EQ(first.y, 2.0);
    EXPECT_EQ(second.y, 4.0);
    EXPECT_EQ(first.arcPoint, 0);
    EXPECT_EQ(real, 2);
    ASSERT_EQ(KxDrawBase::SeekPolyVertices(e.get(), 6, &first, &second, &real), 1);
    EXPECT_EQ(first.x, 20.0);
    EXPECT_EQ(second.x, 20.0); // the last real vertex twice
    EXPECT_EQ(real, 4);
    // For an element, a position outside the vertices or a missing output gives 0. The forms for
    // lists throw InvalidArgument instead.
    EXPECT_EQ(KxDrawBase::SeekPolyVertices(e.get(), 7, &first, &second, &real), 0);
    EXPECT_EQ(KxDrawBase::SeekPolyVertices(e.get(), -1, &first, &second, &real), 0);
    EXPECT_EQ(KxDrawBase::SeekPolyVertices(e.get(), 1, &first, nullptr, &real), 0);
}

TEST(KxDrawBaseArcs, seekPolyVerticesInLists)
{
    const std::vector<tagPOLYVERTEX> values{PolyVertex(0, 0, 0.5, 0, 0, 1), PolyVertex(1, 0), PolyVertex(2, 0, 0.5),
                                            PolyVertex(2.5, 0.5, 0.5, 0, 0, 1), PolyVertex(3, 0)};
    PolyVertexPointers pointers(values);
    tagPOLYVERTEX first;
    tagPOLYVERTEX second;
    std::int64_t stored = -1;
    std::int64_t real = -1;
    // The list starts with a chord point, so there is no real vertex at or before position 0.
    EXPECT_EQ(KxDrawBase::SeekPolyVertices(values, 0, &first, &second, &stored, &real), 0); // no first
    EXPECT_EQ(stored, -1);
    // Both indexes belong to the first vertex found: it is entry 2 of the list, but real vertex 1,
    // because the chord point at the start is not counted.
    ASSERT_EQ(KxDrawBase::SeekPolyVertices(pointers.list, 3, &first, &second, &stored, &real), 1);
    EXPECT_EQ(first.x, 2.0);
    EXPECT_EQ(second.x, 3.0);
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(real, 1);
    first.x = -1;
    // At the end of a list nothing real follows and the result is 0, where the form for elements
    // returns the last vertex twice. The first vertex and its index are filled in all the same.
    EXPECT_EQ(KxDrawBase::SeekPolyVertices(values, 4, &first, &second, nullptr, &real), 0); // no second
    EXPECT_EQ(first.x, 3.0);
    EXPECT_EQ(real, 2);
    EXPECT_THROW(KxDrawBase::SeekPolyVertices(pointers.list, 5, &first, &second, nullptr, nullptr),
                 kx::InvalidArgument);
    EXPECT_THROW(KxDrawBase::SeekPolyVertices(values, -1, &first, &second, nullptr, nullptr), kx::InvalidArgument);
}

// The stored positions 2 and 4 are chord points and are skipped, so real vertex 2 is stored at 3.
// Anything that is not a real vertex of a line gives -1.
TEST(KxDrawBaseArcs, polyRepresentIndexMapsRealToStoredIndexes)
{
    ArcsRecord e = TwoArcLine();
    const std::int64_t expected[] = {0, 1, 3, 5, 6};
    for (std::int64_t real = 0; real < 5; ++real)
        EXPECT_EQ(KxDrawBase::GetPolyRepresentIndex(e.get(), real), expected[real]) << real;
    EXPECT_EQ(KxDrawBase::GetPolyRepresentIndex(e.get(), 5), -1);
    EXPECT_EQ(KxDrawBase::GetPolyRepresentIndex(e.get(), -1), -1);
    ArcsRecord symbol(KxDrawBase::AllocElement(kDrawSymbol, 0));
    EXPECT_EQ(KxDrawBase::GetPolyRepresentIndex(symbol.get(), 0), -1);
}

// ---- Tangents, stations and lengths ----------------------------------------------------------------------

void ExpectExtensionLine(const KxLine& line, double x1, double y1, double x2, double y2, const char* what)
{
    EXPECT_NEAR(line.x1, x1, 1e-6) << what;
    EXPECT_NEAR(line.y1, y1, 1e-6) << what;
    EXPECT_NEAR(line.x2, x2, 1e-6) << what;
    EXPECT_NEAR(line.y2, y2, 1e-6) << what;
}

// Each extension starts at the end vertex and runs 10000 units outwards. At the start this is
// against the direction of the line: leaving (0, 0) eastwards gives a line to (-10000, 0).
TEST(KxDrawBaseArcs, tangentialExtensionsOfStraightAndArcEnds)
{
    KxLine start;
    KxLine end;
    // Straight: from (0, 0) east to (5, 0), then north to (5, 3).
    PolyVertexPointers straight({PolyVertex(0, 0), PolyVertex(5, 0), PolyVertex(5, 3)});
    ASSERT_EQ(KxDrawBase::GetTangentialExtensions(straight.list, &start, &end), 1);
    ExpectExtensionLine(start, 0, 0, -10000, 0, "straight start");
    ExpectExtensionLine(end, 5, 3, 5, 10003, "straight end");
    // A counter-clockwise quarter circle about (0, 10): leaves (0, 0) eastwards, reaches (10, 10) northwards.
    const std::vector<tagPOLYVERTEX> ccw{PolyVertex(0, 0, kQuarter), PolyVertex(10, 10)};
    ASSERT_EQ(KxDrawBase::GetTangentialExtensions(ccw, &start, &end), 1);
    ExpectExtensionLine(start, 0, 0, -10000, 0, "ccw start");
    ExpectExtensionLine(end, 10, 10, 10, 10010, "ccw end");
    // Clockwise about (10, 0): leaves (0, 0) northwards, reaches (10, 10) eastwards.
    PolyVertexPointers cw({PolyVertex(0, 0, -kQuarter), PolyVertex(5, 8.66, 0, 0, 0, 1), PolyVertex(10, 10)});
    // The form for pointer lists steps over the chord point and takes the real vertex (10, 10) as
    // the end of the arc.
    ASSERT_EQ(KxDrawBase::GetTangentialExtensions(cw.list, &start, &end), 1);
    ExpectExtensionLine(start, 0, 0, 0, -10000, "cw start");
    ExpectExtensionLine(end, 10, 10, 10010, 10, "cw end");
}

TEST(KxDrawBaseArcs, tangentialExtensionsRefuseShortListsAndArcPointsInTheValueForm)
{
    KxLine start;
    KxLine end;
    const std::vector<tagPOLYVERTEX> one{PolyVertex(0, 0)};
    EXPECT_EQ(KxDrawBase::GetTangentialExtensions(one, &start, &end), 0);
    const std::vector<tagPOLYVERTEX> chords{PolyVertex(0, 0, -kQuarter), PolyVertex(5, 8.66, 0, 0, 0, 1),
                                            PolyVertex(10, 10)};
    // The same vertices as in the clockwise case above, but the form for value lists refuses a
    // chord point next to either end.
    EXPECT_EQ(KxDrawBase::GetTangentialExtensions(chords, &start, &end), 0);
    const std::vector<tagPOLYVERTEX> lastChord{PolyVertex(-1, 0), PolyVertex(0, 0, -kQuarter),
                                               PolyVertex(5, 8.66, 0, 0, 0, 1), PolyVertex(10, 10)};
    // Here only the last segment is refused, after the start line has been written. A caller must
    // go by the return value and not by whether the lines were filled.
    EXPECT_EQ(KxDrawBase::GetTangentialExtensions(lastChord, &start, &end), 0);
    ExpectExtensionLine(start, -1, 0, -10001, 0, "the start line is set before the end is refused");
}

// Stations are running lengths at the real vertices. The chord point gets none, so five entries
// give four stations, and the quarter circle of radius 10 counts as 5 pi and not as its chord. An
// empty list still gives the single station 0.
TEST(KxDrawBaseArcs, stationsCountArcsByTheirLength)
{
    std::vector<double> stations;
    KxDrawBase::GetStationsOfVertices(std::vector<tagPOLYVERTEX>{}, stations);
    ASSERT_EQ(stations, std::vector<double>{0.0});
    PolyVertexPointers line({PolyVertex(-5, 0), PolyVertex(0, 0, kQuarter), PolyVertex(3, 3, kQuarter, 0, 0, 1),
                             PolyVertex(10, 10), PolyVertex(10, 20)});
    KxDoubleArray array;
    KxDrawBase::GetStationsOfVertices(line.list, &array);
    ASSERT_EQ(array.GetSize(), 4);
    EXPECT_EQ(array[0], 0.0);
    EXPECT_EQ(array[1], 5.0);
    EXPECT_NEAR(array[2], 5.0 + 5.0 * std::numbers::pi, 1e-7);
    EXPECT_NEAR(array[3], 15.0 + 5.0 * std::numbers::pi, 1e-7);
}

TEST(KxDrawBaseArcs, tangentDirectionAlongStraightAndArcSegments)
{
    // Five units straight, then a clockwise quarter circle of about 15.7, so the line ends near
    // station 20.7. Station 5 lies on the joint, where both parts have the direction 0.
    PolyVertexPointers line({PolyVertex(0, 0), PolyVertex(5, 0, -kQuarter), PolyVertex(15, -10)});
    double direction = 99.0;
    ASSERT_EQ(KxDrawBase::GetTangentDirection(line.list, 0.0, &direction, 0), 1);
    EXPECT_EQ(direction, 0.0);
    // Clockwise quarter circle about (5, -10), radius 10: the direction falls by 57.2957795 / 10 degrees per
    // unit of station.
    for (const double along : {0.0, 1.0, 7.5, 15.0}) {
        ASSERT_EQ(KxDrawBase::GetTangentDirection(line.list, 5.0 + along, &direction, 0), 1) << along;
        EXPECT_NEAR(direction, -along * 57.2957795 / 10.0, 1e-6) << along;
    }
    // Stations before the start or beyond the end are refused, not moved to the nearest end.
    EXPECT_EQ(KxDrawBase::GetTangentDirection(line.list, -0.1, &direction, 0), 0);
    EXPECT_EQ(KxDrawBase::GetTangentDirection(line.list, 30.0, &direction, 0), 0);
    PolyVertexPointers ccw({PolyVertex(0, 0, kQuarter), PolyVertex(10, 10)});
    // On a counter-clockwise arc the direction rises instead: 10 units along a radius of 10 are
    // one radian.
    ASSERT_EQ(KxDrawBase::GetTangentDirection(ccw.list, 10.0, &direction, 0), 1);
    EXPECT_NEAR(direction, 57.2957795, 1e-6);
}

// The two indexes count real vertices. Vertex 2 in storage is a chord point, so real index 3 is
// the last of five stored vertices and the whole length is 5 + 5 pi + 10.
TEST(KxDrawBaseArcs, lineLengthBetweenRealVertices)
{
    ArcsRecord e = MakeArcLine(
        kDrawPolyline, {{-5, 0, 0, 0}, {0, 0, 0, 0}, {3, 3, 0, 0}, {10, 10, 0, 0}, {10, 20, 0, 0}}, {{1, 3, kQuarter}});
    EXPECT_NEAR(KxDrawBase::GetLineLength(e.get(), 0, 3), 15.0 + 5.0 * std::numbers::pi, 1e-7);
    EXPECT_NEAR(KxDrawBase::GetLineLength(e.get(), 1, 2), 5.0 * std::numbers::pi, 1e-7);
    EXPECT_EQ(KxDrawBase::GetLineLength(e.get(), 2, 2), 0.0);
    // A reversed range gives 0, not a negative length and not an error.
    EXPECT_EQ(KxDrawBase::GetLineLength(e.get(), 3, 1), 0.0);
    // The element stores five vertices, but just four are real, so index 4 is already out of range
    // and throws.
    EXPECT_THROW(KxDrawBase::GetLineLength(e.get(), 0, 4), kx::InvalidArgument);
}
} // namespace
