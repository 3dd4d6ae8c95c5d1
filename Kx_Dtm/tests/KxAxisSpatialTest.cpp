// Lengths in space, spatial perpendiculars and reduced stations of an alignment. The expected values come from
// tests/data/axis/spatial_reference.txt (tests/data/axis/spatial_make_reference.py: scipy.integrate.quad of
// sqrt(1 + z'^2) for the lengths, numpy frames and scipy brentq roots for the perpendiculars, PROJ's invproj and
// GeographicLib's GeodSolve for the ground length of a chord in UTM zone 32).

#include "axis/KxAxisSpatial.h"
#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"

#include "KxTestEnv.h"

#include <QMap>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
/// The plan of the reference script: straight, right arc of 200 m, straight, from (east, north) at 50 gon.
void SpatialTestPlan(KxAxis& axis, double east, double north)
{
    ASSERT_EQ(axis.AddHzElement(east, north, 50.0, 0.0, 100.0, 0.0, 0.0, 1), 1);
    KxPoint end, tangent;
    double phi = axis.GetElementEnd(0, &end, &tangent, nullptr);
    ASSERT_EQ(axis.AddHzElement(end.x, end.y, phi, 100.0, 250.0, 1.0 / 200.0, 1.0 / 200.0, 1), 1);
    phi = axis.GetElementEnd(1, &end, &tangent, nullptr);
    ASSERT_EQ(axis.AddHzElement(end.x, end.y, phi, 250.0, 400.0, 0.0, 0.0, 1), 1);
}

/// The rounded gradient of the reference script: vertices (0, 100), (120, 106), (260, 99), (300, 101), parabolic
/// roundings of 1500 m and 600 m.
void SpatialTestGradient(KxAxis& axis)
{
    ASSERT_EQ(axis.AddVtElement(100.0, 106.0, 0.0, 120.0, 0.0, 1.0 / 1500.0), 1);
    ASSERT_EQ(axis.AddVtElement(106.0, 99.0, 120.0, 260.0, 1.0 / 1500.0, 1.0 / 600.0), 1);
    ASSERT_EQ(axis.AddVtElement(99.0, 101.0, 260.0, 300.0, 1.0 / 600.0, 0.0), 1);
}

/// Reports that keep the values set, to read them back.
class SpatialTestReports : public KxReports
{
public:
    void SetListValue(const QString& name, const QString& text) override { values[name] = text; }
    QMap<QString, QString> values;
};

class KxAxisSpatialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SpatialTestPlan(axis, 1000.0, 2000.0);
        SpatialTestGradient(axis);
    }
    KxAxis axis{QStringLiteral("Raum")};
};

TEST(KxAxisSpatialPlainTest, LengthInSpaceOfAPlainGradeAndItsInverse)
{
    KxAxis axis(QStringLiteral("Gerade"));
    ASSERT_EQ(axis.AddHzElement(0.0, 0.0, 0.0, 0.0, 200.0, 0.0, 0.0, 1), 1);
    ASSERT_EQ(axis.AddVtElement(100.0, 110.0, 0.0, 100.0, 0.0, 0.0), 1);
    // station, length in space (quad of sqrt(1.01), plus the horizontal rest beyond the end)
    const struct
    {
        double station, length;
    } cases[] = {{50.0, 50.2493781056}, {100.0, 100.4987562112}, {105.0, 105.4987562112}, {-5.0, -5.0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(axis.GetLength3D(c.station), c.length, 1e-9) << c.station;
        EXPECT_NEAR(axis.GetStation(c.length), c.station, 1e-4) << c.station;
    }
    EXPECT_NEAR(axis.GetLength3D(100.0), 100.4988, 5e-5);
    EXPECT_NEAR(axis.GetLength3D(50.0), 50.2494, 5e-5);
    EXPECT_NEAR(axis.GetLength3D(105.0), 105.4988, 5e-5);
}

TEST_F(KxAxisSpatialTest, LengthOnRoundedGradientEqualsTheIntegralAndInvertsToTheStation)
{
    const struct
    {
        double station, length;
    } cases[] = {{-5.0, -5.0},
                 {10.0, 10.0124921973},
                 {45.0, 45.0562148876},
                 {80.0, 80.0827129441},
                 {120.0, 120.0874531793},
                 {150.0, 150.0894530593},
                 {195.0, 195.1186914710},
                 {229.0, 229.1611649417},
                 {259.0, 259.1749090151},
                 {275.0, 275.1764718316},
                 {300.0, 300.1998969920},
                 {310.0, 310.1998969920}};
    for (const auto& c : cases) {
        EXPECT_NEAR(axis.GetLength3D(c.station), c.length, 1e-6) << c.station;
        EXPECT_NEAR(axis.GetStation(c.length), c.station, 1e-4) << c.station;
    }
}

TEST_F(KxAxisSpatialTest, TransSpatialEqualsThePerpendicularInTheVerticalPlane)
{
    // length in space, offset, height; station; alignment point; offset point; the point above it (numpy)
    const struct
    {
        double length, offset, height, station, point[9];
    } cases[] = {
        {60.0,
         0.0,
         1.0,
         59.928600148,
         {1042.375919552, 2042.375919552, 102.922142307, 1042.375919552, 2042.375919552, 102.922142307, 1042.347624303,
          2042.347624303, 103.921341365}},
        {170.0,
         -3.5,
         2.0,
         169.903342684,
         {1127.690114729, 2110.588969453, 103.294885463, 1126.212381136, 2113.761713286, 103.294885463, 1126.272664173,
          2113.789790646, 105.293779562}},
        {280.0,
         4.25,
         -1.5,
         279.821485700,
         {1234.856684126, 2130.219437350, 100.077409413, 1235.007094904, 2125.972099761, 100.077409413, 1235.056590574,
          2125.973852549, 98.578227267}},
    };
    for (const auto& c : cases) {
        double result[12] = {};
        ASSERT_EQ(axis.TransSpatial(c.length, c.offset, c.height, result, nullptr), 1);
        EXPECT_NEAR(result[3], c.station, 1e-4) << c.length;
        const int fields[9] = {0, 1, 2, 6, 7, 8, 9, 10, 11};
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(result[fields[i]], c.point[i], 1e-4) << c.length << " slot " << i;
    }
}

TEST(KxAxisSpatialPlainTest, TransSpatialOnALevelGradientLiftsByTheHeight)
{
    KxAxis axis(QStringLiteral("Eben"));
    ASSERT_EQ(axis.AddHzElement(10.0, 20.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1), 1);
    ASSERT_EQ(axis.AddVtElement(50.0, 50.0, 0.0, 50.0, 0.0, 0.0), 1);
    double result[12] = {};
    ASSERT_EQ(axis.TransSpatial(20.0, 0.0, 1.0, result, nullptr), 1);
    EXPECT_DOUBLE_EQ(result[9], result[0]);
    EXPECT_DOUBLE_EQ(result[10], result[1]);
    EXPECT_DOUBLE_EQ(result[11], result[2] + 1.0);
    EXPECT_NEAR(result[5], 100.0, 1e-7) << "the zenith of a level tangent (gon by 63.66197723)";
    EXPECT_EQ(axis.TransSpatial(80.0, 0.0, 1.0, result, nullptr), 0) << "beyond the alignment's end";
}

TEST_F(KxAxisSpatialTest, OffsetSpatialFindsTheFootOfTheNumpyConstruction)
{
    // point; station, offset, height above the tangent, distance (brentq root of the tangent component)
    const struct
    {
        double point[3], station, offset, height, distance;
    } cases[] = {
        {{1053.681222514, 2045.195941140, 105.790278934}, 70.0, 6.0, 2.5, 6.5},
        {{1133.901948191, 2122.017252436, 101.925799041}, 180.0, -8.0, -1.0, 8.062257748},
        {{1195.461810866, 2125.582779253, 104.081112961}, 240.0, 3.0, 4.0, 5.0},
    };
    double extremes[5] = {1e20, -1e20, 1e20, -1e20, -1e20};
    for (const auto& c : cases) {
        SpatialTestReports reports;
        double foot[3] = {};
        ASSERT_EQ(axis.OffsetSpatial(c.point, 7u, -50.0, 50.0, extremes, &reports, foot), 1) << c.station;
        // The search stops within 1 mm of the tangent component; offset and height move only to second order.
        EXPECT_NEAR(reports.values.value(QStringLiteral("XSTATHZ")).toDouble(), c.station, 1e-3);
        EXPECT_NEAR(reports.values.value(QStringLiteral("XOFFSET")).toDouble(), c.offset, 2e-5);
        EXPECT_NEAR(reports.values.value(QStringLiteral("XORTHO")).toDouble(), c.height, 2e-5);
        EXPECT_NEAR(reports.values.value(QStringLiteral("XDIST")).toDouble(), c.distance, 2e-5);
        double at[2] = {}, direction[4] = {};
        axis.GetPosition(reports.values.value(QStringLiteral("XSTATHZ")).toDouble(), 0.0, at, direction, 0);
        EXPECT_NEAR(foot[0], at[0], 1e-5);
        EXPECT_NEAR(foot[1], at[1], 1e-5);
        EXPECT_EQ(reports.values.value(QStringLiteral("XAZIMUT")).split(u'.').value(1).size(), 7);
    }
    EXPECT_NEAR(extremes[0], -8.0, 2e-5);
    EXPECT_NEAR(extremes[1], 6.0, 2e-5);
    EXPECT_NEAR(extremes[2], -1.0, 2e-5);
    EXPECT_NEAR(extremes[3], 4.0, 2e-5);
    EXPECT_NEAR(extremes[4], 8.062257748, 2e-5);
}

TEST_F(KxAxisSpatialTest, OffsetSpatialRefusesPointsWithoutHeightOrOutsideTheOffsetWindow)
{
    const double point[3] = {1053.681222514, 2045.195941140, 105.790278934}; // offset 6 m right at station 70
    SpatialTestReports reports;
    reports.values[QStringLiteral("XDIST")] = QStringLiteral("alt");
    EXPECT_EQ(axis.OffsetSpatial(point, 3u, -50.0, 50.0, nullptr, &reports, nullptr), 0);
    EXPECT_TRUE(reports.values.value(QStringLiteral("XDIST")).isEmpty()) << "fields of a failed search are emptied";
    EXPECT_EQ(axis.OffsetSpatial(point, 7u, -50.0, 5.0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(axis.OffsetSpatial(point, 7u, 6.0, 10.0, nullptr, nullptr, nullptr), 1) << "the window's own limit";
    KxAxis flat(QStringLiteral("Ohne"));
    SpatialTestPlan(flat, 1000.0, 2000.0);
    EXPECT_EQ(flat.OffsetSpatial(point, 7u, -50.0, 50.0, nullptr, nullptr, nullptr), 0) << "no gradient";
}

TEST(KxAxisSpatialReduceTest, ReducedStationIsTheSumOfTheDatumsChordReductionsAndInverts)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                               "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|"),
                                QString()),
              1);
    KxAxis axis(QStringLiteral("Reduziert"));
    SpatialTestPlan(axis, 32650000.0, 5500000.0);
    SpatialTestGradient(axis);
    // The first straight on the ground (GeodSolve on the unprojected ends, lifted to its mean elevation).
    EXPECT_NEAR(axis.GetReducedStation(100.0, &utm, 0), 100.013952337, 1e-4);

    // The gradient ends at 300: beyond it the element's elevation is the one at its start.
    auto elevation = [&](double s) {
        double z = 0.0;
        axis.GetElevation(s, &z);
        return z;
    };
    // The station difference of each element (or part) reduced at its start, along its chord.
    auto chord = [&](double s1, double s2) {
        double a[2] = {}, b[2] = {}, direction[4] = {};
        axis.GetPosition(s1 + 1e-9, 0.0, a, direction, 0);
        axis.GetPosition(s2, 0.0, b, direction, 0);
        const double at[3] = {a[0], a[1], s2 <= 300.0 ? 0.5 * (elevation(s1) + elevation(s2)) : elevation(s1)};
        double bearing = std::atan2(b[0] - a[0], b[1] - a[1]) * 63.66197723;
        if (bearing < 0.0) bearing += 400.0;
        return utm.ReduceDist(at, s2 - s1, bearing, 0);
    };
    const double inArc = chord(0.0, 100.0) + chord(100.0, 180.0);
    const double beyond = chord(0.0, 100.0) + chord(100.0, 250.0) + chord(250.0, 400.0);
    EXPECT_NEAR(axis.GetReducedStation(180.0, &utm, 0), inArc, 1e-7);
    EXPECT_NEAR(axis.GetReducedStation(400.0, &utm, 0), beyond, 1e-7);
    for (const double s : {-20.0, 0.0, 37.5, 100.0, 180.0, 250.0, 399.0, 430.0})
        EXPECT_NEAR(axis.GetReducedStation(axis.GetReducedStation(s, &utm, 0), &utm, 1), s, 1e-3) << s;
    EXPECT_EQ(axis.GetReducedStation(180.0, nullptr, 0), 180.0);
    EXPECT_EQ(axis.GetReducedDist(-12.5, nullptr, 1), -12.5);
    EXPECT_LT(axis.GetReducedDist(-12.5, &utm, 0), -12.5) << "the sign stays, the ground distance is longer";
}

TEST_F(KxAxisSpatialTest, RefStationsFindTheFootAndTheCrossingWithin50Metres)
{
    KxAxis near(QStringLiteral("Nah")), far(QStringLiteral("Fern"));
    // Parallel straights 20 m and 60 m to the right of the first straight, stationed from 1000.
    const double e = std::sin(50.0 / 63.66197723), n = std::cos(50.0 / 63.66197723);
    ASSERT_EQ(near.AddHzElement(1000.0 + 20.0 * n, 2000.0 - 20.0 * e, 50.0, 1000.0, 1100.0, 0.0, 0.0, 1), 1);
    ASSERT_EQ(far.AddHzElement(1000.0 + 60.0 * n, 2000.0 - 60.0 * e, 50.0, 1000.0, 1100.0, 0.0, 0.0, 1), 1);
    EXPECT_NEAR(axis.GetRefStation(&near, 40.0), 1040.0, 1e-6);
    EXPECT_EQ(axis.GetRefStation(&far, 40.0), KxAxisSpatial::kNoStation);
    EXPECT_EQ(axis.GetRefStation(nullptr, 40.0), 40.0);
    EXPECT_NEAR(axis.GetStationFromRefStation(&near, 1040.0), 40.0, 1e-6);
    EXPECT_EQ(axis.GetStationFromRefStation(&far, 1040.0), KxAxisSpatial::kNoStation);
    EXPECT_EQ(axis.GetStationFromRefStation(nullptr, 1040.0), KxAxisSpatial::kNoStation);
}
} // namespace
