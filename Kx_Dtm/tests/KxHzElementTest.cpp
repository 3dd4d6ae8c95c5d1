// KxHzElement: point, bearing and curvature along straights, arcs and the seven curvature laws, the result codes,
// the element's description and its construction from partial data. The geometry tables are those of
// tests/data/axis/hz_reference.txt (tests/data/axis/hz_make_reference.py: scipy.special.fresnel for clothoids from
// zero curvature, scipy.integrate.quad of the heading for the other laws, numpy closed forms of both cubic
// parabolas); the hand cases are the arc of radius 100 over a quarter circle, the S-shaped transition from
// -0.01 to 0.02 over 90 m (zero curvature 30 m after its start) and the clothoid A = sqrt(60 / 0.003).

#include "axis/KxHzElement.h"

#include "KxTestEnv.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace kxhzelementtest
{
struct ReferencePoint
{
    double station, x, y, bearing, curvature;
    int result;
};

struct ReferenceElement
{
    QString name;
    int type = 0;
    double x1 = 0, y1 = 0, phi1 = 0, s1 = 0, s2 = 0, k1 = 0, k2 = 0;
    std::vector<ReferencePoint> points;
};

std::vector<ReferenceElement> LoadReference()
{
    std::vector<ReferenceElement> elements;
    QFile file(kxtest::DataFolder() + QStringLiteral("/axis/hz_reference.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return elements;
    while (!file.atEnd()) {
        const QStringList w = QString::fromLatin1(file.readLine()).simplified().split(u' ', Qt::SkipEmptyParts);
        if (w.size() == 10 && w[0] == QLatin1String("element")) {
            ReferenceElement e;
            e.name = w[1];
            e.type = w[2].toInt();
            e.x1 = w[3].toDouble();
            e.y1 = w[4].toDouble();
            e.phi1 = w[5].toDouble();
            e.s1 = w[6].toDouble();
            e.s2 = w[7].toDouble();
            e.k1 = w[8].toDouble();
            e.k2 = w[9].toDouble();
            elements.push_back(e);
        } else if (w.size() == 8 && w[0] == QLatin1String("point") && !elements.empty()) {
            elements.back().points.push_back(
                {w[2].toDouble(), w[3].toDouble(), w[4].toDouble(), w[5].toDouble(), w[6].toDouble(), w[7].toInt()});
        }
    }
    return elements;
}

double GonDifference(double a, double b)
{
    return std::remainder(a - b, 400.0);
}

/// Keeps the trace lines written while it is installed.
class HzTraceLines : public kxw::TraceSink
{
public:
    bool IsTraceOn() const override { return true; }
    void WriteTrace(const QString& text) override { lines << text; }
    QStringList lines;
};

KxHzElement Make(double x1, double y1, double phi1, double s1, double s2, double k1, double k2, int type)
{
    KxHzElement element;
    EXPECT_EQ(element.SetParams(x1, y1, phi1, s1, s2, k1, k2, type), 1);
    return element;
}

TEST(KxHzElementTest, GeometryMatchesTheReferenceForEveryLaw)
{
    const std::vector<ReferenceElement> elements = LoadReference();
    ASSERT_EQ(elements.size(), 17u);
    for (const ReferenceElement& e : elements) {
        SCOPED_TRACE(e.name.toStdString());
        KxHzElement element;
        ASSERT_EQ(element.SetParams(e.x1, e.y1, e.phi1, e.s1, e.s2, e.k1, e.k2, e.type), 1);
        ASSERT_EQ(e.points.size(), 7u);
        for (const ReferencePoint& p : e.points) {
            SCOPED_TRACE(p.station);
            KxPoint point, tangent;
            double curvature = 1e100;
            EXPECT_EQ(element.GetPoint(p.station, point, tangent, &curvature), p.result);
            EXPECT_NEAR(point.x, p.x, 1e-5);
            EXPECT_NEAR(point.y, p.y, 1e-5);
            EXPECT_NEAR(std::hypot(tangent.x, tangent.y), 1.0, 1e-8);
            EXPECT_NEAR(GonDifference(element.GetDirection(p.station), p.bearing), 0.0, 1e-6);
            EXPECT_NEAR(curvature, p.curvature, 1e-9);
        }
    }
}

TEST(KxHzElementTest, StraightOnAndPastItsEnd)
{
    const KxHzElement straight = Make(0, 0, 100, 0, 100, 0, 0, kHzLinear);
    KxPoint point, tangent;
    double curvature = 1.0;
    EXPECT_EQ(straight.GetPoint(50, point, tangent, &curvature), kHzOnElement);
    EXPECT_NEAR(point.x, 50.0, 1e-7);
    EXPECT_NEAR(point.y, 0.0, 1e-7);
    EXPECT_NEAR(tangent.x, 1.0, 1e-9);
    EXPECT_NEAR(tangent.y, 0.0, 1e-9);
    EXPECT_EQ(straight.GetPoint(100.0005, point, tangent), kHzOnElement);
    EXPECT_EQ(straight.GetPoint(101, point, tangent, &curvature), kHzAfter);
    EXPECT_NEAR(point.x, 101.0, 1e-7);
    EXPECT_NEAR(point.y, 0.0, 1e-7);
    EXPECT_EQ(curvature, 0.0);
    // The offset point lies to the right of the direction of stationing (south of an eastward straight).
    EXPECT_EQ(straight.GetPosition(101, 2.5, point, tangent), kHzOnElement);
    EXPECT_NEAR(point.y, -2.5, 1e-7);
}

TEST(KxHzElementTest, QuarterArcEndsAtOneHundredGon)
{
    const KxHzElement arc = Make(0, 0, 0, 0, 157.0796327, 0.01, 0.01, kHzLinear);
    KxPoint end;
    const double phi2 = arc.GetEnd(&end);
    EXPECT_NEAR(phi2, 100.0, 1e-6);
    EXPECT_NEAR(end.x, 100.0, 1e-5);
    EXPECT_NEAR(end.y, 100.0, 1e-5);
    double out[3] = {};
    EXPECT_EQ(arc.GetKind(out), 2);
    EXPECT_NEAR(out[0], 100.0, 1e-9);
    EXPECT_NEAR(out[1], 100.0, 1e-9);
    EXPECT_NEAR(out[2], 0.0, 1e-9);
}

TEST(KxHzElementTest, SetParamsRefusesAnEmptyOrReversedRange)
{
    KxHzElement element = Make(1, 2, 50, 10, 20, 0, 0, kHzLinear);
    for (const double s2 : {10.0, 5.0}) {
        EXPECT_EQ(element.SetParams(7, 8, 150, 10, s2, 0.01, 0.01, kHzLinear), 0);
        KxPoint start;
        EXPECT_EQ(element.GetStart(&start), 50.0);
        EXPECT_EQ(start.x, 1.0);
        EXPECT_EQ(element.GetEndStation(), 20.0);
        EXPECT_EQ(element.GetStartCurvature(), 0.0);
    }
    // An end that cannot be evaluated (a cubic parabola between radii of opposite sign) is refused as well and
    // leaves the element as it was.
    EXPECT_EQ(element.SetParams(7, 8, 150, 10, 100, 0.01, -0.02, kHzCubicAbscissa), 0);
    EXPECT_EQ(element.GetType(), kHzLinear);
    EXPECT_EQ(element.GetEndStation(), 20.0);
}

TEST(KxHzElementTest, SetParamsRefusesANonFiniteParameterOrEnd)
{
    // A fuzzed file gave a start x of NaN and, in miles, stations of 1e308 × 1609.344: the elements were made
    // with ends of NaN or infinity. The series of a Bloss curve of 1e10 m overflows in the same way.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double x1, y1, phi1, s1, s2, k1, k2;
        int type;
    } cases[] = {
        {nan, 8, 150, 10, 100, 0, 0, kHzLinear},   {7, inf, 150, 10, 100, 0, 0, kHzLinear},
        {7, 8, nan, 10, 100, 0, 0, kHzLinear},     {7, 8, 150, -inf, 100, 0, 0, kHzLinear},
        {7, 8, 150, 10, inf, 0, 0, kHzLinear},     {7, 8, 150, 10, 100, nan, 0.01, kHzLinear},
        {7, 8, 150, 10, 100, 0, inf, kHzLinear},   {7, 8, 150, 0, 1e10, 0, 0.01, kHzBloss},
    };
    for (const auto& c : cases) {
        KxHzElement element = Make(1, 2, 50, 10, 20, 0, 0, kHzLinear);
        EXPECT_EQ(element.SetParams(c.x1, c.y1, c.phi1, c.s1, c.s2, c.k1, c.k2, c.type), 0)
            << c.x1 << " " << c.y1 << " " << c.phi1 << " " << c.s1 << " " << c.s2 << " " << c.k1 << " " << c.k2;
        KxPoint start, end;
        EXPECT_EQ(element.GetStart(&start), 50.0);
        EXPECT_EQ(start.x, 1.0);
        EXPECT_EQ(element.GetEnd(&end), 50.0);
        EXPECT_EQ(element.GetEndStation(), 20.0);
    }
}

TEST(KxHzElementTest, SetParamsTracesTypeAndStations)
{
    HzTraceLines trace;
    kxw::ScopedTraceSink scope(&trace);
    KxHzElement element;
    element.SetParams(0, 0, 0, 12.5, 40.123456, 0, 0.01, kHzBloss);
    element.SetParams(0, 0, 0, 40, 40, 0, 0.01, kHzLinear);
    EXPECT_EQ(trace.lines, (QStringList{QStringLiteral("HzElement.SetParams: type=5 sa=12.50000 se=40.12346"),
                                        QStringLiteral("HzElement.SetParams: type=1 sa=40.00000 se=40.00000")}));
}

TEST(KxHzElementTest, SShapeSplitsWhereTheCurvaturePassesZero)
{
    const KxHzElement s = Make(0, 0, 0, 100, 190, -0.01, 0.02, kHzSShape);
    EXPECT_NEAR(s.GetCurvature(130.0), 0.0, 1e-12);
    EXPECT_NEAR(s.GetCurvature(130.0 - 1e-7), s.GetCurvature(130.0 + 1e-7), 1e-9);
    const double h = 1e-3;
    const auto slope = [&](double station) {
        return (s.GetCurvature(station + h) - s.GetCurvature(station - h)) / (2 * h);
    };
    // Quadratic halves: no change of curvature at the two ends, a continuous one at the split.
    EXPECT_NEAR((s.GetCurvature(100.0 + h) - s.GetCurvature(100.0)) / h, 0.0, 1e-6);
    EXPECT_NEAR((s.GetCurvature(190.0) - s.GetCurvature(190.0 - h)) / h, 0.0, 1e-6);
    EXPECT_NEAR(slope(130.0 - 2e-3), slope(130.0 + 2e-3), 1e-7);
    EXPECT_NEAR(slope(130.0 - 2e-3), 0.03 / 45.0, 1e-7);
    EXPECT_NEAR(s.GetCurvature(100.0), -0.01, 1e-12);
    EXPECT_NEAR(s.GetCurvature(190.0), 0.02, 1e-12);
}

TEST(KxHzElementTest, CubicParabolaBetweenRadiiOfOppositeSignIsInvalid)
{
    // Built with the type set afterwards: SetParams would refuse it.
    KxHzElement element = Make(0, 0, 0, 0, 100, 0.01, -0.02, kHzLinear);
    element.SetType(kHzCubicAbscissa);
    KxPoint point, tangent;
    EXPECT_EQ(element.GetPoint(0.0, point, tangent), kHzOnElement);
    EXPECT_EQ(element.GetPoint(5e-6, point, tangent), kHzOnElement);
    for (const double s : {2e-5, 1.0, 50.0, 100.0})
        EXPECT_EQ(element.GetPoint(s, point, tangent), kHzInvalid) << s;
    EXPECT_EQ(element.GetCurvature(50.0), 0.0);
}

TEST(KxHzElementTest, CubicParabolaLaidFromItsEndLeavesTheStartTangent)
{
    // Curvature 0.004 at the start, 0 at the end: no kink at the start, the turn grows along the element.
    const KxHzElement element = Make(0, 0, 50, 0, 100, 0.004, 0.0, kHzCubicAbscissa);
    const double h = 1e-3;
    EXPECT_NEAR(GonDifference(element.GetDirection(h), 50.0), 0.0, 1e-3);
    EXPECT_GT(element.GetDirection(50), element.GetDirection(10));
    EXPECT_GT(element.GetDirection(100), element.GetDirection(50));
    // Its curvature is that of the parabola, 1/m, signed as it turns: 1/R·cos³ of the tangent angle at the start,
    // 0 at the end.
    const double a2 = 250.0 * 100.0;
    const double slope = 100.0 * 100.0 / (2 * a2);
    EXPECT_NEAR(element.GetCurvature(1e-4), (100.0 / a2) / std::pow(1 + slope * slope, 1.5), 1e-8);
    EXPECT_NEAR(element.GetCurvature(100.0), 0.0, 1e-12);
    const KxHzElement left = Make(0, 0, 50, 0, 100, -0.004, 0.0, kHzCubicAbscissa);
    EXPECT_LT(left.GetCurvature(20.0), 0.0);
    EXPECT_LT(left.GetDirection(100), 50.0);
}

TEST(KxHzElementTest, ClothoidParameterSignedAndUnsigned)
{
    const KxHzElement clothoid = Make(0, 0, 0, 0, 60, 0.004, 0.001, kHzLinear);
    EXPECT_NEAR(clothoid.GetClothoidParameter(false), 141.42136, 1e-5);
    EXPECT_NEAR(clothoid.GetClothoidParameter(true), -141.42136, 1e-5);
    const KxHzElement growing = Make(0, 0, 0, 0, 60, 0.001, 0.004, kHzLinear);
    EXPECT_NEAR(growing.GetClothoidParameter(true), 141.42136, 1e-5);
    EXPECT_EQ(Make(0, 0, 0, 0, 60, 0.004, 0.004, kHzLinear).GetClothoidParameter(false), 0.0);
    double out[3] = {};
    EXPECT_EQ(clothoid.GetKind(out), 3);
    EXPECT_NEAR(out[0], 141.42136, 1e-5);
}

TEST(KxHzElementTest, ResultCodes)
{
    KxPoint point, tangent;
    const KxHzElement straight = Make(0, 0, 0, 10, 20, 0, 0, kHzLinear);
    EXPECT_EQ(straight.GetPoint(9.998, point, tangent), kHzBefore);
    EXPECT_NEAR(point.y, -0.002, 1e-12);
    EXPECT_EQ(straight.GetPoint(20.002, point, tangent), kHzAfter);
    // Shorter than 1 mm: the series refuses it, and so does SetParams.
    KxHzElement tiny;
    EXPECT_EQ(tiny.SetParams(0, 0, 0, 0, 0.0005, 0.01, 0.01, kHzLinear), 0);
    // A clothoid turning thousands of radians: the series does not converge, and SetParams refuses the element
    // and keeps the earlier one.
    KxHzElement spiral = Make(0, 0, 0, 0, 100, 0.0, 0.001, kHzLinear);
    EXPECT_EQ(spiral.SetParams(0, 0, 0, 0, 100, 0.0, 40.0, kHzLinear), 0);
    EXPECT_EQ(spiral.GetEndCurvature(), 0.001);
    // A cubic parabola over the arc length whose start estimate leaves the range of its fit.
    KxHzElement cubic = Make(0, 0, 0, 0, 100, 0.0, 0.01, kHzLinear);
    cubic.SetType(kHzCubicArc);
    EXPECT_EQ(cubic.GetPoint(50, point, tangent), kHzInvalid);
    // One whose fit of vertex and coefficient does not converge.
    KxHzElement unfit = Make(0, 0, 0, 0, 300, 0.003, -0.004, kHzLinear);
    unfit.SetType(kHzCubicArc);
    EXPECT_EQ(unfit.GetPoint(50, point, tangent), kHzNoConvergence);
    EXPECT_EQ(unfit.GetCurvature(50), 0.0);
}

TEST(KxHzElementTest, KindsAndTexts)
{
    struct Case
    {
        double k1, k2;
        int type;
        int kind;
        const char* text;
    } cases[] = {
        {0, 0, kHzLinear, 1, "Gerade"},
        {0.01, 0.01, kHzLinear, 2, "Kreisbogen"},
        {0, 0.01, kHzLinear, 3, "Klothoide"},
        {0, 0.01, kHzSShape, 4, "ÜB S-Form"},
        {0, 0.01, kHzSFirstHalf, 5, "ÜB S-Form 1. Teil"},
        {0, 0.01, kHzSSecondHalf, 6, "ÜB S-Form 2. Teil"},
        {0, 0.01, kHzBloss, 7, "Blosskurve"},
        {0, 0.002, kHzCubicArc, 8, "Kubische Parabel (RIC)"},
        {0, 0.01, kHzCubicAbscissa, 9, "Kubische Parabel"},
    };
    for (const Case& c : cases) {
        const KxHzElement element = Make(0, 0, 0, 0, 60, c.k1, c.k2, c.type);
        EXPECT_EQ(element.GetKind(), c.kind) << c.text;
        QString clothoid = QStringLiteral("x");
        element.GetTypeText(&clothoid);
        EXPECT_EQ(clothoid.isEmpty(), c.kind != 3) << c.text;
    }
    QString clothoid;
    Make(0, 0, 0, 0, 60, 0.001, 0.004, kHzLinear).GetTypeText(&clothoid);
    EXPECT_EQ(clothoid, QStringLiteral("A = 141.4214"));
    // The texts come from the string table, which the library's resource list fills.
    if (kxw::LoadString(KxHzElement::TypeTextId(1)).isEmpty())
        GTEST_SKIP() << "the element texts are not registered: KxHzElement is missing from KxDtmResourceList.h";
    for (const Case& c : cases)
        EXPECT_EQ(Make(0, 0, 0, 0, 60, c.k1, c.k2, c.type).GetTypeText(), QString::fromUtf8(c.text));
}

TEST(KxHzElementTest, LinesAndArcsFromPartialData)
{
    KxHzElementParams line;
    line.x = 10;
    line.y = 20;
    line.station = 5;
    line.endX = 10;
    line.endY = 70;
    KxHzElement element;
    ASSERT_EQ(element.SetLine(line, 0), 1);
    EXPECT_NEAR(line.length, 50.0, 1e-10);
    EXPECT_NEAR(line.startDirection, 0.0, 1e-10);
    EXPECT_EQ(element.GetEndStation(), 55.0);
    line.length = 0.0005;
    EXPECT_EQ(element.SetLine(line, kHzGivenDirection), 0);

    struct ArcCase
    {
        unsigned flags;
        KxHzElementParams in;
    };
    // The quarter arc of radius 100 from (0, 0) heading north, to (100, 100), given three ways.
    const double quarter = 157.07963267948966;
    KxHzElementParams byCurvature;
    byCurvature.startCurvature = 0.01;
    byCurvature.length = quarter;
    KxHzElementParams byEndAndStart;
    byEndAndStart.endX = byEndAndStart.endY = 100.0;
    KxHzElementParams byEndAndEnd = byEndAndStart;
    byEndAndEnd.endDirection = 100.0;
    KxHzElementParams byDirections;
    byDirections.endDirection = 100.0;
    byDirections.length = quarter;
    KxHzElementParams byChord = byEndAndStart;
    byChord.startCurvature = 0.01;
    const ArcCase arcs[] = {{kHzGivenStartCurvature | kHzGivenLength, byCurvature},
                            {kHzGivenEndPoint | kHzGivenDirection, byEndAndStart},
                            {kHzGivenEndPoint, byEndAndEnd},
                            {0, byDirections},
                            {kHzGivenStartCurvature, byChord}};
    for (const ArcCase& c : arcs) {
        SCOPED_TRACE(c.flags);
        KxHzElementParams p = c.in;
        KxHzElement arc;
        ASSERT_EQ(arc.SetArc(p, c.flags), 1);
        EXPECT_NEAR(p.length, quarter, 1e-7);
        EXPECT_NEAR(p.startCurvature, 0.01, 1e-10);
        EXPECT_NEAR(p.endX, 100.0, 1e-7);
        EXPECT_NEAR(p.endY, 100.0, 1e-7);
        EXPECT_NEAR(GonDifference(p.startDirection, 0.0), 0.0, 1e-7);
        EXPECT_NEAR(p.endDirection, 100.0, 1e-7);
        KxPoint end;
        EXPECT_NEAR(arc.GetEnd(&end), 100.0, 1e-6);
        EXPECT_NEAR(end.x, 100.0, 1e-5);
    }
    // Refused: a vanishing curvature, a chord longer than the diameter, no turn between the directions.
    KxHzElementParams flat = byCurvature;
    flat.startCurvature = 1e-9;
    KxHzElementParams wide = byChord;
    wide.endX = 300.0;
    KxHzElementParams straight = byDirections;
    straight.endDirection = 0.0;
    KxHzElement arc;
    EXPECT_EQ(arc.SetArc(flat, kHzGivenStartCurvature | kHzGivenLength), 0);
    EXPECT_EQ(arc.SetArc(wide, kHzGivenStartCurvature), 0);
    EXPECT_EQ(arc.SetArc(straight, 0), 0);
    EXPECT_EQ(arc.GetType(), kHzNone);
}

TEST(KxHzElementTest, TransitionsFromPartialData)
{
    const KxHzElement target = Make(10, 20, 30, 100, 180, 0.002, 0.01, kHzBloss);
    KxPoint end;
    const double phi2 = target.GetEnd(&end);

    KxHzElementParams both;
    both.x = 10;
    both.y = 20;
    both.station = 100;
    both.startDirection = 30;
    both.length = 80;
    both.startCurvature = 0.002;
    both.endCurvature = 0.01;
    KxHzElement element;
    ASSERT_EQ(element.SetTransition(both, kHzGivenStartCurvature | kHzGivenEndCurvature, kHzBloss), 1);
    EXPECT_NEAR(both.endX, end.x, 1e-9);
    EXPECT_NEAR(both.endDirection, phi2, 1e-9);

    KxHzElementParams byEnd = both;
    byEnd.length = 0;
    byEnd.endCurvature = 0;
    byEnd.endX = end.x;
    byEnd.endY = end.y;
    ASSERT_EQ(element.SetTransition(byEnd, kHzGivenStartCurvature, kHzBloss), 1);
    EXPECT_NEAR(byEnd.length, 80.0, 1e-3);
    EXPECT_NEAR(byEnd.endCurvature, 0.01, 1e-6);
    EXPECT_NEAR(element.GetEnd(&end), phi2, 1e-3);

    KxHzElementParams byEndAndDirection = byEnd;
    byEndAndDirection.length = 0;
    byEndAndDirection.startCurvature = 0;
    byEndAndDirection.endCurvature = 0;
    byEndAndDirection.endDirection = phi2;
    ASSERT_EQ(element.SetTransition(byEndAndDirection, 0, kHzBloss), 1);
    EXPECT_NEAR(byEndAndDirection.length, 80.0, 1e-3);
    EXPECT_NEAR(byEndAndDirection.startCurvature, 0.002, 1e-6);
    EXPECT_NEAR(byEndAndDirection.endCurvature, 0.01, 1e-6);

    KxHzElementParams fullTurn = both;
    fullTurn.endCurvature = 0.2;
    fullTurn.startCurvature = 0.0;
    EXPECT_EQ(element.SetTransition(fullTurn, kHzGivenStartCurvature | kHzGivenEndCurvature, kHzLinear), 0);
    KxHzElementParams noChord = byEnd;
    noChord.endX = noChord.x;
    noChord.endY = noChord.y;
    EXPECT_EQ(element.SetTransition(noChord, kHzGivenStartCurvature, kHzLinear), 0);
    EXPECT_EQ(element.GetType(), kHzBloss);
}

TEST(KxHzElementTest, CopyCompareAndShift)
{
    const KxHzElement original = Make(10, 20, 30, 0, 90, 0.0, 0.004, kHzCubicArc);
    std::unique_ptr<KxHzElement> copy(original.Clone());
    EXPECT_EQ(copy->IsEqual(original, 1e-9, 1e-9, 1e-12), 1);
    KxHzElement other = Make(10, 20, 30, 0, 90, 0.0, 0.004, kHzLinear);
    EXPECT_EQ(other.IsEqual(original, 1.0, 1.0, 1.0), 0);
    other.CopyFrom(original);
    KxPoint a, ta, b, tb;
    original.GetPoint(40, a, ta);
    other.GetPoint(40, b, tb);
    EXPECT_NEAR(a.DistTo(b), 0.0, 1e-12);
    // Shifting the stations moves the parabola's vertex along: the geometry follows the station.
    copy->ShiftStations(100.0);
    EXPECT_EQ(copy->GetStartStation(), 100.0);
    copy->GetPoint(140, b, tb);
    EXPECT_NEAR(a.DistTo(b), 0.0, 1e-9);
    EXPECT_EQ(copy->IsEqual(original, 1e-3, 1e-9, 1e-12), 0);
    EXPECT_EQ(copy->IsEqual(original, 100.0, 1e-9, 1e-12), 1);
}
} // namespace kxhzelementtest

namespace kxhzelementtest
{
TEST(KxHzElementTest, ThePointCurvatureIsTheCurvatureOfThePointEvaluationToTheLastBit)
{
    // Every law of the reference, at stations before, along and after the element (within and beyond the 1 mm
    // that still count as on it), and a straight, an arc and an element too short for the series.
    std::vector<KxHzElement> elements;
    for (const ReferenceElement& e : LoadReference()) {
        elements.emplace_back();
        ASSERT_EQ(elements.back().SetParams(e.x1, e.y1, e.phi1, e.s1, e.s2, e.k1, e.k2, e.type), 1);
    }
    ASSERT_FALSE(elements.empty());
    elements.push_back(Make(0, 0, 50, 0, 100, 0.0, 0.0, kHzLinear));
    elements.push_back(Make(0, 0, 50, 0, 100, 1.0 / 300, 1.0 / 300, kHzLinear));
    elements.push_back(Make(0, 0, 50, 0, 100, 1.0 / 300, 1.0 / 300 + 5e-10, kHzSFirstHalf));
    for (const KxHzElement& element : elements) {
        const double s1 = element.GetStartStation(), s2 = element.GetEndStation();
        for (int k = -20; k <= 220; ++k) {
            const double s = s1 + (s2 - s1) * k / 200.0;
            for (const double at : {s, s1 - 0.0009, s1 - 0.0011, s2 + 0.0009, s2 + 0.0011}) {
                KxPoint point, tangent;
                double curvature = 1e100;
                element.GetPoint(at, point, tangent, &curvature);
                const double fast = element.GetPointCurvature(at);
                EXPECT_EQ(std::memcmp(&fast, &curvature, sizeof(double)), 0)
                    << "type " << element.GetType() << " at " << at << ": " << fast << " and " << curvature;
            }
        }
    }
}
} // namespace kxhzelementtest

namespace kxhzelementtest
{
/// Point and tangent of the element at stations along it and a little beyond, as their bits.
std::vector<double> BlossSamples(const KxHzElement& element)
{
    std::vector<double> samples;
    const double s1 = element.GetStartStation(), s2 = element.GetEndStation();
    for (int k = -2; k <= 12; ++k) {
        KxPoint point, tangent;
        double curvature = 0.0;
        samples.push_back(element.GetPoint(s1 + (s2 - s1) * k / 10.0, point, tangent, &curvature));
        samples.insert(samples.end(), {point.x, point.y, tangent.x, tangent.y, curvature});
    }
    return samples;
}

TEST(KxHzElementTest, ABlossCurveChangedAfterItWasEvaluatedGivesThePointsOfTheNewCurveToTheLastBit)
{
    // Each change of a curve already evaluated, against a curve made anew with the changed parameters; the copy
    // of an evaluated curve keeps the points of the curve it was copied from while that one changes.
    const struct
    {
        const char* change;
        double s1, s2, k1, k2;
    } cases[] = {
        {"end curvature", 100, 160, 0.0, 0.008},
        {"start curvature", 100, 160, 0.002, 0.004},
        {"length", 100, 175, 0.0, 0.004},
        {"reversed", 100, 160, 0.004, 0.0},
        {"both ends of the curvature", 100, 160, -0.003, 0.003},
    };
    for (const auto& c : cases) {
        KxHzElement element = Make(10, 20, 30, 100, 160, 0.0, 0.004, kHzBloss);
        const std::vector<double> before = BlossSamples(element);
        const KxHzElement copy = element;
        ASSERT_EQ(element.SetParams(10, 20, 30, c.s1, c.s2, c.k1, c.k2, kHzBloss), 1) << c.change;
        const std::vector<double> after = BlossSamples(element);
        const std::vector<double> fresh = BlossSamples(Make(10, 20, 30, c.s1, c.s2, c.k1, c.k2, kHzBloss));
        ASSERT_EQ(after.size(), fresh.size());
        EXPECT_EQ(std::memcmp(after.data(), fresh.data(), after.size() * sizeof(double)), 0) << c.change;
        EXPECT_NE(after, before) << c.change;
        const std::vector<double> copied = BlossSamples(copy);
        EXPECT_EQ(std::memcmp(copied.data(), before.data(), before.size() * sizeof(double)), 0) << c.change;
    }
}

TEST(KxHzElementTest, AnElementTakingABlossCurvesParametersByCopyGivesItsPointsToTheLastBit)
{
    KxHzElement target = Make(10, 20, 30, 100, 160, 0.0, 0.004, kHzBloss);
    BlossSamples(target);
    const KxHzElement source = Make(10, 20, 30, 100, 160, 0.001, 0.006, kHzBloss);
    target.CopyFrom(source);
    const std::vector<double> taken = BlossSamples(target), given = BlossSamples(source);
    ASSERT_EQ(taken.size(), given.size());
    EXPECT_EQ(std::memcmp(taken.data(), given.data(), taken.size() * sizeof(double)), 0);
}
} // namespace kxhzelementtest
