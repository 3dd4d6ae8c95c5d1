// Polyline lengths, stations and distances reduced into the observation horizon through a UTM zone 32 system near
// the zone's edge: against GeographicLib GeodSolve lengths and the PROJ areal scale (data/coorbase/
// line-reduction.txt, written by make-line-reduction-fixtures.py there); the height part is the datum's
// h / (h + R) of the grid length.

#include "KxCoorLineTestSupport.h"
#include "KxDatumTestSupport.h"
#include "KxLineReportsRecorder.h"
#include "KxTestEnv.h"

#include "api/KxDatum.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
using kxcoorlinetest::At;
using kxcoorlinetest::MakeLine;
using kxcoorlinetest::MakeStore;

struct LrLine
{
    double e1, n1, e2, n2, length;
    double Grid() const { return std::hypot(e2 - e1, n2 - n1); }
};

struct LrFixture
{
    QHash<QString, LrLine> lines;
    double arealScale = 0.0;
};

LrFixture LrRead()
{
    LrFixture fixture;
    QFile file(kxtest::DataPath(QStringLiteral("coorbase/line-reduction.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return fixture;
    while (!file.atEnd()) {
        const QStringList v = QString::fromUtf8(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        if (v.size() == 6 && !v[0].startsWith(u'#'))
            fixture.lines.insert(v[0], {v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble(),
                                        v[5].toDouble()});
        if (v.size() == 4 && v[0] == QStringLiteral("scale")) fixture.arealScale = v[3].toDouble();
    }
    return fixture;
}

/// The horizon length of a grid line at the height: the ellipsoidal length and the height part of the datum.
double LrHorizon(const LrLine& line, double height)
{
    return line.length + height / (height + 6371000.0) * line.Grid();
}

/// The three legs of the fixture as one polyline, all vertices at the height (none: validity 3).
std::unique_ptr<KxPointArray> LrStore(const LrFixture& f, double height, std::uint32_t validity)
{
    const LrLine& a = f.lines[QStringLiteral("leg1")];
    const LrLine& b = f.lines[QStringLiteral("leg3")];
    return MakeStore({{a.e1, a.n1, height, validity},
                      {a.e2, a.n2, height, validity},
                      {b.e1, b.n1, height, validity},
                      {b.e2, b.n2, height, validity}});
}

double LrLegSum(const LrFixture& f, double height)
{
    return LrHorizon(f.lines[QStringLiteral("leg1")], height) + LrHorizon(f.lines[QStringLiteral("leg2")], height) +
           LrHorizon(f.lines[QStringLiteral("leg3")], height);
}

class KxCoorLineReductionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fixture = LrRead();
        ASSERT_EQ(fixture.lines.size(), 5);
        ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    }
    LrFixture fixture;
    KxDatum utm;
};
} // namespace

// Each leg is reduced at its start vertex and its height: the vertices' heights, else the site level.
TEST_F(KxCoorLineReductionTest, ReducedLengthsAgainstGeodSolve)
{
    struct Case
    {
        const char* name;
        double vertexHeight;
        std::uint32_t validity;
        double siteLevel;
        double height;
    } cases[] = {
        {"no heights, site level 0", 0, 3, -9999.9, 0},
        {"no heights, site level 500", 0, 3, 500, 500},
        {"heights 350 win over the site level", 350, 7, 500, 350},
    };
    const double plane = fixture.lines[QStringLiteral("leg1")].Grid() + fixture.lines[QStringLiteral("leg2")].Grid() +
                         fixture.lines[QStringLiteral("leg3")].Grid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        utm.SetSiteLevel(c.siteLevel);
        auto store = LrStore(fixture, c.vertexHeight, c.validity);
        auto line = MakeLine(store.get(), {At(0), At(1), At(2), At(3)});
        double lengths[2] = {};
        int is3D = -1;
        KxLineReportsRecorder reports;
        ASSERT_EQ(line->CalculateLength(lengths, &is3D, 1, 0, 0.0, &reports, &utm), 1);
        const double expected = LrLegSum(fixture, c.height);
        EXPECT_NEAR(lengths[0], expected, 5e-4);
        EXPECT_NEAR(lengths[1], c.validity == 7 ? expected : 0.0, 5e-4);
        EXPECT_TRUE(reports.rows[0].contains(QStringLiteral("$REDUCE=Korrektion")));
        EXPECT_NEAR(reports.Value(2, QStringLiteral("HZDIST")),
                    LrHorizon(fixture.lines[QStringLiteral("leg1")], c.height), 2e-4);
        EXPECT_NEAR(reports.Value(2, QStringLiteral("HZDISTCOOR")), fixture.lines[QStringLiteral("leg1")].Grid(), 1e-4);
        const qsizetype total = reports.rows.size() - 1;
        EXPECT_NEAR(reports.Value(total, QStringLiteral("HZLEN")), expected, 5e-4);
        EXPECT_NEAR(reports.Value(total, QStringLiteral("HZLENCOOR")), plane, 1e-4);
    }
}

// Plane stations into the horizon and back: inside a leg, at the end, beyond it and before the start.
TEST_F(KxCoorLineReductionTest, StationsBetweenPlaneAndHorizon)
{
    auto store = LrStore(fixture, 0, 3);
    auto line = MakeLine(store.get(), {At(0), At(1), At(2), At(3)});
    const LrLine& leg1 = fixture.lines[QStringLiteral("leg1")];
    const LrLine& leg3 = fixture.lines[QStringLiteral("leg3")];
    const double plane = leg1.Grid() + fixture.lines[QStringLiteral("leg2")].Grid() + leg3.Grid();
    const double scaleAtEnd = leg3.length / leg3.Grid();
    struct Case
    {
        const char* name;
        double station;
        double horizon;
    } cases[] = {
        {"300 m into the second leg", leg1.Grid() + 300, leg1.length + fixture.lines[QStringLiteral("leg2part")].length},
        {"the whole line", plane, LrLegSum(fixture, 0)},
        {"100 m beyond the end", plane + 100, LrLegSum(fixture, 0) + 100 * scaleAtEnd},
        {"50 m before the start", -50, -50 * leg1.length / leg1.Grid()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double lengths[2] = {};
        int is3D = -1;
        ASSERT_EQ(line->CalculateLengthStation(c.station, lengths, &is3D, &utm, -1, 0), 1);
        EXPECT_NEAR(lengths[0], c.horizon, 1e-3);
        EXPECT_EQ(is3D, 0);
        ASSERT_EQ(line->CalculateLengthStation(lengths[0], lengths, nullptr, &utm, -1, 1), 1);
        EXPECT_NEAR(lengths[0], c.station, 1e-3);
    }
}

// Without datum the station comes back unchanged; the space length follows the heights, beyond the end with the
// last leg's height difference.
TEST_F(KxCoorLineReductionTest, WithoutDatumTheStationStays)
{
    auto store = MakeStore({{0, 0, 100}, {30, 40, 110}, {60, 80, 130}});
    auto line = MakeLine(store.get(), {At(0), At(1), At(2)});
    struct Case
    {
        double station, space;
    } cases[] = {{25, std::hypot(25, 5)}, {50, std::hypot(50, 10)}, {5000, std::hypot(50, 10) + std::hypot(50, 20) + std::hypot(4900, 20)},
                 {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.station);
        double lengths[2] = {-1, -1};
        int is3D = -1;
        ASSERT_EQ(line->CalculateLengthStation(c.station, lengths, &is3D, nullptr, -1, 0), 1);
        EXPECT_DOUBLE_EQ(lengths[0], c.station);
        EXPECT_NEAR(lengths[1], c.space, 1e-9);
        EXPECT_EQ(is3D, 1);
    }
}

// A distance reduced at the centre of the extent and the mean height plus the offset; the sign stays.
TEST_F(KxCoorLineReductionTest, ReducedDistanceAtTheCentre)
{
    const LrLine& centre = fixture.lines[QStringLiteral("centre")];
    struct Case
    {
        const char* name;
        double vertexHeight;
        std::uint32_t validity;
        double offset, distance, expected;
    } cases[] = {
        {"no heights", 0, 3, 0, 1000, centre.length},
        {"negative distance", 0, 3, 0, -1000, -centre.length},
        {"heights 350 taken back by the offset", 350, 7, -350, 1000, centre.length},
        {"heights 350", 350, 7, 0, 1000, LrHorizon(centre, 350)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = LrStore(fixture, c.vertexHeight, c.validity);
        auto line = MakeLine(store.get(), {At(0), At(1), At(2), At(3)});
        EXPECT_NEAR(line->GetReduceDist(c.distance, &utm, 0, c.offset), c.expected, 2e-4);
        EXPECT_EQ(line->GetReduceDist(c.distance, nullptr, 0, c.offset), c.distance);
    }
}

// The polyline list with reduce: lengths and the area in the horizon beside the coordinate values; without reduce
// both are the coordinate values.
TEST_F(KxCoorLineReductionTest, PolylineListWithReducedLengthAndArea)
{
    const double e = 32751000, n = 5301000;
    auto store = MakeStore({{e - 100, n - 100, 0, 3}, {e + 100, n - 100, 0, 3}, {e + 100, n + 100, 0, 3},
                            {e - 100, n + 100, 0, 3}});
    auto line = MakeLine(store.get(), {At(0), At(1), At(2), At(3), At(0)});
    for (const int reduce : {1, 0}) {
        SCOPED_TRACE(reduce);
        KxLineReportsRecorder reports;
        ASSERT_EQ(line->List(&reports, &utm, reduce), 1);
        EXPECT_NEAR(reports.Value(0, QStringLiteral("LENGTHCOOR")), 800.0, 1e-4);
        EXPECT_NEAR(reports.Value(0, QStringLiteral("AREACOOR")), 40000.0, 1e-4);
        EXPECT_NEAR(reports.Value(0, QStringLiteral("LENGTH")), reduce ? 800.0 / std::sqrt(fixture.arealScale) : 800.0,
                    2e-3);
        EXPECT_NEAR(reports.Value(0, QStringLiteral("AREA")), reduce ? 40000.0 / fixture.arealScale : 40000.0, 0.02);
    }
}

// The height limit: only the vertices before the given point's vertex decide whether the line counts as 3D.
TEST_F(KxCoorLineReductionTest, HeightLimitChoosesTheVerticesExamined)
{
    auto store = MakeStore({{0, 0, 100}, {30, 40, 110}, {60, 80, 0, 3}});
    auto line = MakeLine(store.get(), {At(0), At(1), At(2)});
    struct Case
    {
        std::int64_t limit;
        int is3D;
        double space;
    } cases[] = {{-1, 0, 0}, {2, 1, std::hypot(25, 5)}, {1, 1, std::hypot(25, 5)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        double lengths[2] = {-1, -1};
        int is3D = -1;
        ASSERT_EQ(line->CalculateLengthStation(25, lengths, &is3D, nullptr, c.limit, 0), 1);
        EXPECT_EQ(is3D, c.is3D);
        EXPECT_NEAR(lengths[1], c.space, 1e-9);
    }    // Counted as 3D by its first vertices, the line still has no height at its end: the legs and the part beyond
    // the end without height rise only where both ends have heights.
    double lengths[2] = {};
    ASSERT_EQ(line->CalculateLengthStation(200, lengths, nullptr, nullptr, 2, 0), 1);
    EXPECT_NEAR(lengths[1], std::hypot(50, 10) + 50 + 100, 1e-9);
}

// Arc radii reduced: in the polyline list at the middle of the chord with the radius's sign, in the length list at
// the centre, positive.
TEST_F(KxCoorLineReductionTest, ArcRadiiAreReduced)
{
    const double e = 32751000, n = 5301000, k = std::sqrt(fixture.arealScale);
    auto store = MakeStore({{e, n, 0, 3}, {e + 20, n, 0, 3}, {e + 20, n + 20, 0, 3}, {e, n + 20, 0, 3}});
    auto line = MakeLine(store.get(), {At(0), At(1), At(2), kxcoorlinetest::Arc(-10.0), At(3), At(0)});
    KxLineReportsRecorder list;
    ASSERT_EQ(line->List(&list, &utm, 1), 1);
    ASSERT_TRUE(list.rows[4].startsWith(QStringLiteral("CoorLine.List4|")));
    EXPECT_NEAR(list.Value(4, QStringLiteral("RADIUS")), -10.0 / k, 1e-4);
    EXPECT_NEAR(list.Value(4, QStringLiteral("RADIUSCOOR")), -10.0, 1e-9);
    KxLineReportsRecorder lengths;
    double total[2] = {};
    ASSERT_EQ(line->CalculateLength(total, nullptr, 1, 0, 0.0, &lengths, &utm), 1);
    qsizetype arcRow = 0;
    while (arcRow < lengths.rows.size() && !lengths.rows[arcRow].startsWith(QStringLiteral("Geo.CalcLineLength4|")))
        ++arcRow;
    ASSERT_LT(arcRow, lengths.rows.size());
    EXPECT_NEAR(lengths.Value(arcRow, QStringLiteral("RADIUS")), 10.0 / k, 1e-6);
    EXPECT_NEAR(lengths.Value(arcRow, QStringLiteral("RADIUSCOOR")), -10.0, 1e-9);
}
