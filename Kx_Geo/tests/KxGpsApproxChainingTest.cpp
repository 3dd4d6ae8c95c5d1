// Observation stations placed on the points the GNSS baselines give: a free station that sees a project point
// and a rover known only through its baseline is chained onto the rover's approximate position, through the
// chaining itself and through the geodetic part's repositioning of both stores; the GNSS stations are positioned
// by the part's repositioning of the GNSS data alone. The part's view and sheet drawings, showing the observations as
// observed, draw T's sights from the position the rover gives it, and nothing from T without the baselines.
//
// The geocentric positions and their ETRS89 / UTM 32 plan positions are PROJ's (tests/data/gps/drawing/rovers.txt,
// written by rovers.sh beside it: cs2cs -f %.4f EPSG:4936 EPSG:25832); the project's east carries 32 000 000 m of
// zone. The free station T stands at (32 505 000, 5 701 000) with its circle turned by 50 gon; its distances and
// directions to R1 and R3 are those the plan positions give.

#include "facade/KxGeoFacade.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsStation.h"
#include "obs/KxObsData.h"
#include "obsanalysis/KxStationChaining.h"

#include "KxGeoFacadeTestProject.h"
#include "KxObsTestPoints.h"
#include "KxObsTestSheet.h"
#include "KxUtmTestDatum.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace kxgpsapproxchainingtest
{
constexpr double kZone = 32000000.0;
/// The rovers' plan positions agree with PROJ within a millimetre; the fit of two points passes that on.
constexpr double kTolerance = 0.003;

struct OraclePoint
{
    std::array<double, 3> xyz;
    double east, north, height;
};

// cs2cs -f %.4f EPSG:4936 EPSG:25832 (rovers.txt)
const std::map<QString, OraclePoint> kOracle{
    {"S", {{3933923.1711, 623072.2197, 4965057.7664}, 500000.0000, 5700000.0000, 100.0000}},
    {"R1", {{3932614.3122, 625240.8291, 4965843.0498}, 502345.6780, 5701234.5670, 120.5000}},
    {"R2", {{3934204.9077, 627269.9251, 4964304.8839}, 504100.2500, 5698800.1250, 95.2501}},
    {"R3", {{3929950.5743, 631569.6096, 4967100.6537}, 509010.5000, 5703300.7500, 88.1250}},
};

const KxPoint kFree(kZone + 505000.0, 5701000.0);
constexpr double kOrientation = 50.0;

KxPoint Grid(const char* name)
{
    const OraclePoint& p = kOracle.at(QString::fromLatin1(name));
    return KxPoint(p.east + kZone, p.north);
}

/// The station S with its WGS position and full baselines to R1, R2 and R3.
KxGpsStation StationS(const KxObsPoints* points)
{
    KxGpsStationRecord record;
    record.name = QStringLiteral("S");
    record.flags = kxGpsVector;
    record.x = kOracle.at("S").xyz[0], record.y = kOracle.at("S").xyz[1], record.z = kOracle.at("S").xyz[2];
    KxGpsStation station(points, record);
    for (const char* rover : {"R1", "R2", "R3"}) {
        KxGpsTarget t;
        t.name = QString::fromLatin1(rover);
        t.flags = kxGpsVector;
        for (int k = 0; k < 3; ++k)
            t.d[k] = kOracle.at(t.name).xyz[k] - kOracle.at("S").xyz[k];
        station.AppendTarget(t);
    }
    station.AssignIndices();
    return station;
}

/// T, on no project point, sighting R1 and R3 with distance and direction.
KxObsStationRecord FreeStation()
{
    KxObsStationRecord record{QStringLiteral("T"), QString(), {}};
    for (const char* name : {"R1", "R3"}) {
        KxObsTarget t;
        t.name = QString::fromLatin1(name);
        t.flags = kxObsDistance | kxObsDirection;
        t.e = kFree.DistTo(Grid(name));
        t.hz = std::fmod(KxObsStation::BearingGon(kFree, Grid(name)) - kOrientation + 400, 400);
        t.sigmaE = 0.003;
        t.sigmaHz = 0.0003;
        record.targets.append(t);
    }
    return record;
}

void ExpectAtTheFreePoint(const KxObsStation& station)
{
    KxPoint at;
    ASSERT_TRUE(station.GetPos(at)) << "T is placed";
    EXPECT_NEAR(at.x, kFree.x, kTolerance);
    EXPECT_NEAR(at.y, kFree.y, kTolerance);
    const KxPoint seen = station.GetTargPoint(1);
    EXPECT_NEAR(seen.x, Grid("R3").x, kTolerance) << "oriented onto R3";
    EXPECT_NEAR(seen.y, Grid("R3").y, kTolerance) << "oriented onto R3";
}

/// Whether the part holds T with a position.
bool FreeStationPlaced(const KxGeoFacade& geo)
{
    KxPoint at;
    const std::vector<KxObsStation>& placed = geo.GetPositionedStations();
    return !placed.empty() && placed[0].GetPos(at);
}

/// The project: S and R1 at PROJ's positions in ETRS89 / UTM 32; R2 and R3 are reached by baselines only.
struct KxGpsApproxChainingTest : ::testing::Test
{
    void SetUp() override
    {
        SetUtmTestDatum(datum);
        points.datum = &datum;
        KxRecordingFeedback feedback;
        ASSERT_EQ(obs.AddStation(FreeStation(), true, feedback), 1);
    }
    KxDatum datum;
    KxObsTestPoints points{{{QStringLiteral("S"), -1, Grid("S").x, Grid("S").y, 100.0},
                            {QStringLiteral("R1"), -1, Grid("R1").x, Grid("R1").y, 120.5}}};
    KxObsData obs{&points};
};

/// The part of a project holding S and R1, with the free station T and, when `withGnss`, the station S with its
/// WGS position and baselines.
struct DrawnPart
{
    explicit DrawnPart(bool withGnss)
    {
        SetUtmTestDatum(datum);
        project.datum = &datum;
        project.Add("S", Grid("S").x, Grid("S").y, 100.0);
        project.Add("R1", Grid("R1").x, Grid("R1").y, 120.5);
        geo.ReplaceObsStation(-1, FreeStation(), -1, 0);
        if (withGnss) geo.ReplaceGpsStation(-1, StationS(geo.GetGpsData(1)->GetPoints()), -1, 0);
    }
    KxDatum datum;
    KxGeoFacadeTestProject project;
    KxGeoFacade geo{project};
};

/// The view at 50 m a pixel, its top left corner at (32 500 000, 5 705 000): T at pixel (100, 80).
constexpr double kViewScale = 0.02;
const KxPoint kViewCorner(kZone + 500000.0, 5705000.0);

/// The pixels in the colour within `radius` pixels of T.
int PixelsAroundFree(const QImage& image, QColor colour, int radius)
{
    const int cx = int(std::lround((kFree.x - kViewCorner.x) * kViewScale));
    const int cy = int(std::lround((kViewCorner.y - kFree.y) * kViewScale));
    int count = 0;
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

/// The sheet's lines that start or end within a centimetre of T.
int SheetLinesAtFree(const kxobstestsheet::Sheet& sheet)
{
    static const QRegularExpression vertex(QStringLiteral("(-?\\d+\\.\\d+) (-?\\d+\\.\\d+)"));
    int count = 0;
    for (const QString& element : sheet.Elements()) {
        if (!element.startsWith(QStringLiteral("line"))) continue;
        bool atFree = false;
        for (auto it = vertex.globalMatch(element); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            atFree = atFree || (std::abs(m.captured(1).toDouble() - kFree.x) < 0.01 &&
                                std::abs(m.captured(2).toDouble() - kFree.y) < 0.01);
        }
        count += atFree ? 1 : 0;
    }
    return count;
}
} // namespace kxgpsapproxchainingtest

using kxgpsapproxchainingtest::KxGpsApproxChainingTest;

TEST_F(KxGpsApproxChainingTest, AFreeStationIsChainedOntoTheRoverTheBaselinesPlace)
{
    using namespace kxgpsapproxchainingtest;
    QList<KxObsStation> alone = KxStationChaining::Stations(obs, &points);
    EXPECT_EQ(KxStationChaining::Reposition(alone, obs, points, KxObsStation::kPlan), 0)
        << "without the baselines T sees one known point";
    KxPoint unplaced;
    EXPECT_FALSE(alone[0].GetPos(unplaced));

    KxGpsData gps(&points);
    ASSERT_TRUE(gps.AddStation(StationS(&points)));
    QList<KxObsStation> stations = KxStationChaining::Stations(obs, &points);
    EXPECT_EQ(KxStationChaining::Reposition(stations, obs, points, KxObsStation::kPlan, &gps), 1);
    ExpectAtTheFreePoint(stations[0]);
    EXPECT_TRUE(gps.GetStation(0)->IsPositioned()) << "the GNSS stations were positioned for it";
    EXPECT_TRUE(gps.ArePositionsValid());
}

TEST_F(KxGpsApproxChainingTest, TheHeightsAndAStationWithoutPositionTakeNoApproximatePoints)
{
    using namespace kxgpsapproxchainingtest;
    KxGpsData gps(&points);
    ASSERT_TRUE(gps.AddStation(StationS(&points)));
    QList<KxObsStation> stations = KxStationChaining::Stations(obs, &points);
    EXPECT_EQ(KxStationChaining::Reposition(stations, obs, points, KxObsStation::kLevel, &gps), 0);
    EXPECT_FALSE(gps.ArePositionsValid()) << "the height run leaves the GNSS data alone";

    // S neither in the project nor with a WGS position, and no network to place it: nothing to chain onto.
    KxObsTestPoints far{{{QStringLiteral("R1"), -1, Grid("R1").x, Grid("R1").y, 120.5}}};
    far.datum = &datum;
    KxObsData farObs{&far};
    KxRecordingFeedback feedback;
    ASSERT_EQ(farObs.AddStation(FreeStation(), true, feedback), 1);
    KxGpsData unknown(&far);
    KxGpsStation s = StationS(&far);
    s.SetData(KxGpsStationRecord{QStringLiteral("S"), QString(), 0, 0, 0, 0});
    ASSERT_TRUE(unknown.AddStation(s));
    QList<KxObsStation> lone = KxStationChaining::Stations(farObs, &far);
    EXPECT_EQ(KxStationChaining::Reposition(lone, farObs, far, KxObsStation::kPlan, &unknown), 0);
    KxPoint unplaced;
    EXPECT_FALSE(lone[0].GetPos(unplaced));
}

TEST(KxGpsApproxChaining, ThePartRepositionsTheGnssDataAloneOrWithTheObservations)
{
    using namespace kxgpsapproxchainingtest;
    KxDatum datum;
    SetUtmTestDatum(datum);
    KxGeoFacadeTestProject project;
    project.datum = &datum;
    project.Add("S", Grid("S").x, Grid("S").y, 100.0);
    project.Add("R1", Grid("R1").x, Grid("R1").y, 120.5);
    KxGeoFacade geo(project);
    EXPECT_EQ(geo.Reposition(1, kxGeoPlaceGnss), 0) << "no GNSS data";
    geo.ReplaceObsStation(-1, FreeStation(), -1, 0);
    EXPECT_EQ(geo.Reposition(1, kxGeoPlaceObservations), 0) << "T sees one known point";

    KxGpsData& gps = *geo.GetGpsData(1);
    KxGpsStation s = StationS(gps.GetPoints());
    s.SetData(KxGpsStationRecord{QStringLiteral("S"), QString(), 0, 0, 0, 0});
    geo.ReplaceGpsStation(-1, s, -1, 0);
    ASSERT_FALSE(gps.GetStation(0)->IsPositioned());

    EXPECT_EQ(geo.Reposition(0, kxGeoPlaceGnss), 0) << "without a WGS position S cannot place itself";
    EXPECT_FALSE(gps.GetStation(0)->IsPositioned());
    EXPECT_EQ(geo.Reposition(1, kxGeoPlaceGnss), 1) << "the WGS network places S on its project point";
    EXPECT_TRUE(gps.GetStation(0)->IsPositioned());
    EXPECT_EQ(gps.GetStation(0)->GetStationIndex(), 0) << "bound to its project point";
    EXPECT_FALSE(FreeStationPlaced(geo)) << "the GNSS data alone leave the observations alone";

    EXPECT_EQ(geo.Reposition(1, 0), 1) << "both stores placed";
    ASSERT_EQ(geo.GetPositionedStations().size(), 1u);
    ExpectAtTheFreePoint(geo.GetPositionedStations()[0]);

    geo.InvalidatePos();
    EXPECT_FALSE(gps.GetStation(0)->IsPositioned()) << "the GNSS stations forget their positions too";
    EXPECT_FALSE(gps.ArePositionsValid());
    EXPECT_EQ(geo.Reposition(1, kxGeoPlaceObservations), 1) << "the chaining positions the GNSS stations it uses";
    ExpectAtTheFreePoint(geo.GetPositionedStations()[0]);
}

TEST(KxGpsApproxChaining, TheViewDrawsTheStationTheRoverPlacesAsObserved)
{
    using namespace kxgpsapproxchainingtest;
    // The observations in colour 1 (blue by default), as observed by default.
    for (const bool withGnss : {false, true}) {
        DrawnPart part(withGnss);
        QImage image(250, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        const KxRect update(kViewCorner.x, kViewCorner.y - 10000, kViewCorner.x + 12500, kViewCorner.y);
        {
            QPainter painter(&image);
            const KxGeo::ObsView view{painter, kViewScale, kViewCorner.x, kViewScale, kViewCorner.y,
                                      update,  1,          nullptr,       nullptr};
            EXPECT_EQ(part.geo.Draw(view), 1);
        }
        if (withGnss)
            EXPECT_GT(PixelsAroundFree(image, Qt::blue, 3), 2) << "T's sights start at its chained position";
        else
            EXPECT_EQ(PixelsAroundFree(image, Qt::blue, 3), 0) << "without the baselines T has no position";
    }
}

TEST(KxGpsApproxChaining, TheSheetDrawsTheStationTheRoverPlacesAsObserved)
{
    using namespace kxgpsapproxchainingtest;
    for (const bool withGnss : {false, true}) {
        DrawnPart part(withGnss);
        kxobstestsheet::Sheet sheet;
        KxRecordingFeedback feedback;
        ASSERT_EQ(part.geo.DrawObs(sheet, nullptr, 0, 100, feedback), 1);
        EXPECT_EQ(SheetLinesAtFree(sheet), withGnss ? 2 : 0)
            << (withGnss ? "T's two sights from its chained position" : "without the baselines T has no position");
    }
}
