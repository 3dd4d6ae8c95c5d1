// One real computation of each library in the program of the computation archives and Qt Core alone: a point-store
// load and a metafile read of the core, a projection and a project's point file of the drawing library, a station
// reduction of the geodetic library, a volume of the terrain model and a network adjustment. Each runs under the
// QCoreApplication of this program, with no display and no widget library loaded.
//
// The expected values are worked by hand from the input (a levelling loop shares its misclosure equally, planes give
// prism volumes in closed form) or taken from the PROJ fixture of the projection tests.

#include "adjust/KxNetAdjustment.h"
#include "api/KxDatum.h"
#include "coorbase/KxCoorBase.h"
#include "datum/KxDatumEllipsoids.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "files/KxFile.h"
#include "model/KxDtmVolumes.h"
#include "objects/KxLayers.h"
#include "points/KxPointArray.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>


namespace kxcomputationlibraries
{
/// A fixture of the libraries' own tests; the source folder comes from the test's environment.
QString SourceFixture(const QString& path)
{
    return qEnvironmentVariable("KX_SOURCE_DIR") + u'/' + path;
}

bool WriteLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString& line : lines)
        file.write((line + QStringLiteral("\r\n")).toLatin1());
    return true;
}

/// One record of a raw-data file (columns: line 0-3, code 5-6, code field 8-14, name 16-31, values 32-67, "|" at 70).
QString RawRecord(int line, int code, const QString& codeField, const QString& name, double d, double hz, double v)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7  |")
        .arg(line, 4)
        .arg(code, 2, 10, QChar(u'0'))
        .arg(codeField, 7)
        .arg(name, 16)
        .arg(QString::number(d, 'f', 4), 11)
        .arg(QString::number(hz, 'f', 5), 11)
        .arg(QString::number(v, 'f', 5), 11);
}

/// A triangulated model of its own store: the corners of a square and points inside, heights on the plane.
struct PlaneModel
{
    PlaneModel(double side, double (*height)(double, double), KxFeedback& feedback)
    {
        int number = 0;
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j) {
                const double x = side * i / 4.0 + (j % 2 ? 0.37 * (i % 4 != 0) : 0.0);
                const double y = side * j / 4.0;
                const std::u16string name = QString::number(++number).toStdU16String();
                store.AddPoint(name.c_str(), 0x7 | KxPointArray::kDtmPoint, x, y, height(x, y), nullptr, nullptr, -1,
                               nullptr, 1);
            }
        built = model.TriangulateAll(0, feedback, 0.0, 0) == 1;
    }
    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    bool built = false;
};

TEST(KxComputationLibrariesTest, CorePointStoreTakesPointsAndFindsThemByName)
{
    KxPointArray store(1000, 0);
    ASSERT_GE(store.AddPoint(u"1001", 7, 3512060.5, 5805930.25, 45.123, nullptr, nullptr, -1, nullptr, 0), 0);
    ASSERT_GE(store.AddPoint(u"1002", 3, 3512070.0, 5805940.0, 0.0, nullptr, nullptr, -1, nullptr, 0), 0);
    ASSERT_EQ(store.GetCount(), 2);
    const std::int64_t found = store.GetIndex(u"            1002");
    ASSERT_GE(found, 0);
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(store.GetPoint(found, &x, &y, &z), 3u);
    EXPECT_EQ(x, 3512070.0);
    EXPECT_EQ(y, 5805940.0);
}

TEST(KxComputationLibrariesTest, CoreMetafileReadGivesTheElementsOfTheFile)
{
    KxLayers layers(0);
    KxDrawBase draw;
    draw.SetLayers(&layers);
    KxRecordingFeedback feedback;
    KxFile file;
    ASSERT_EQ(file.Open(SourceFixture(QStringLiteral("Kx_Core/tests/data/meta/new_records.mf")), 1), 1);
    ASSERT_NE(draw.LoadMetaFile(&file, 1, 0, 0, nullptr, feedback), nullptr);
    file.Close();
    int count = 0;
    for (tagDRAWDESC* e = draw.GetElements(); e; e = e->pNext)
        ++count;
    // Two polylines, two texts and a slope, as the file's "p 0", "t" and slope records begin them.
    EXPECT_EQ(count, 5);
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(draw.GetElements(), vertices, 1);
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_DOUBLE_EQ(vertices[1].x, 110.0);
    EXPECT_DOUBLE_EQ(vertices[2].y, 210.0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(KxComputationLibrariesTest, DrawProjectionAgreesWithProj)
{
    // cct -d 6 +proj=tmerc +lon_0=9 +k=1 +x_0=3500000 +a=6377397.155 +es=0.006674372175388: 10.5 53.0 gives
    // 3600690.351408 5875067.455057 (the projection tests' fixture).
    KxDatumSystem system;
    system.name = QStringLiteral("GK3");
    system.ellipsoidName = QStringLiteral("1");
    ASSERT_TRUE(KxDatumEllipsoids::Find(system.ellipsoidName, &system.a, &system.secondEccSq));
    const double params[6] = {1.0, 9.0, 3.0, 3500000.0, 0.0, 0.0};
    KxDatum datum;
    ASSERT_EQ(datum.SetParams(system, 0, params), 1);
    double geo[3] = {10.5, 53.0, 0.0}, grid[3] = {};
    ASSERT_EQ(datum.TerrestrialToGeo(grid, geo, 0, 0, nullptr), 1);
    EXPECT_NEAR(grid[0], 3600690.351408, 1e-4);
    EXPECT_NEAR(grid[1], 5875067.455057, 1e-4);
}

TEST(KxComputationLibrariesTest, DrawProjectLoadsAPointFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("points.K"));
    ASSERT_TRUE(WriteLines(path, {QStringLiteral("            1001 7  3512060.5000  5805930.2500     45.12300 |"),
                                  QStringLiteral("            1002 3  3512070.0000  5805940.0000              |")}));
    KxCoorBase project;
    KxRecordingFeedback feedback;
    std::int64_t count = 0;
    ASSERT_EQ(project.LoadCoorFile(path, static_cast<unsigned>(-1), 0, 0, &count, 0, nullptr, 0, 0, feedback), 1);
    EXPECT_EQ(count, 2);
    const KxPoint3D first = project.GetPoint3D(0);
    EXPECT_EQ(first.x, 3512060.5);
    EXPECT_EQ(first.y, 5805930.25);
    EXPECT_EQ(first.z, 45.123);
    EXPECT_EQ(project.GetPointValidity(1), 3u);
}

TEST(KxComputationLibrariesTest, GeoStationReductionMeansBothFacesAndOrientsToTheFirstTarget)
{
    // P1 and P2 in both faces; the means of the faces are 10.0010 and 110.0005 gon, reduced to the first 0 and
    // 99.9995 gon. Both sights are horizontal (zenith 100 gon, no index error): the distances keep their ratio
    // under the scale of the weather reduction, which stays within a few ppm.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("station.z"));
    ASSERT_TRUE(WriteLines(path, {RawRecord(1, 10, QStringLiteral("0101550"), QStringLiteral("S1"), 0, 0, 0),
                                  RawRecord(2, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10.0, 100.0),
                                  RawRecord(3, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 60, 110.0, 100.0),
                                  RawRecord(4, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 210.002, 300.0),
                                  RawRecord(5, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 60, 310.001, 300.0)}));
    KxRecordingFeedback feedback;
    KxRawData data(feedback, nullptr);
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    data.UniteStations();
    KxRawParams params;
    params[KxRawParams::kAzNull] = 1;
    ASSERT_EQ(data.PostLoad(0, 0, 0, 100, &params, 0, nullptr), 1);
    KxRawStation* station = data.GetStation(0);
    ASSERT_NE(station, nullptr);
    ASSERT_EQ(station->Reduce(0, 0, 0, 0, 0, 100), 1);
    ASSERT_EQ(station->GetTargetCount(), 2);
    EXPECT_NEAR(station->GetTargetPtr(0)->hz, 0.0, 1e-9);
    EXPECT_NEAR(station->GetTargetPtr(1)->hz, 99.9995, 1e-9);
    EXPECT_NEAR(station->GetTargetPtr(0)->e, 50.0, 50.0 * 5e-6);
    EXPECT_NEAR(station->GetTargetPtr(1)->e / station->GetTargetPtr(0)->e, 1.2, 1e-9);
}

TEST(KxComputationLibrariesTest, DtmVolumeBetweenTwoPlanesIsTheirPrism)
{
    // Later 0.5 m above the earlier plane, which is tilted: the volume is 0.5 m over the 40 m square, all fill.
    KxRecordingFeedback feedback;
    PlaneModel earlier(40.0, [](double x, double) { return 10.0 + 0.02 * x; }, feedback);
    PlaneModel later(40.0, [](double x, double) { return 10.5 + 0.02 * x; }, feedback);
    ASSERT_TRUE(earlier.built && later.built);
    KxDtmVolumes volumes(later.model, &earlier.model, {});
    ASSERT_EQ(volumes.Run(feedback), 1);
    EXPECT_NEAR(volumes.Totals().plusVolume, 800.0, 1e-6);
    EXPECT_NEAR(volumes.Totals().minusVolume, 0.0, 1e-9);
    EXPECT_NEAR(volumes.Totals().plusArea, 1600.0, 1e-6);
}

TEST(KxComputationLibrariesTest, NetAdjustmentSharesTheMisclosureOfALevellingLoop)
{
    // A fixed; A-B 1.000 m, B-C 1.000 m, A-C 2.003 m, equal weights: each difference takes 1 mm of the 3 mm.
    KxNetInput in;
    in.dimension = 1;
    in.title = QStringLiteral("Schleife");
    for (const char* name : {"A", "B", "C"}) {
        in.names.push_back(QString::fromLatin1(name));
        in.east.push_back(0.0);
        in.north.push_back(0.0);
    }
    in.height = {100.0, 101.0, 102.0};
    in.obs = {{kxNetFixed, 0, 1, 3, 0, 0},
              {kxNetLevelled, 0, 1, 2, 1.0, 0.001},
              {kxNetLevelled, 0, 2, 3, 1.0, 0.001},
              {kxNetLevelled, 0, 1, 3, 2.003, 0.001}};
    in.CountKinds();
    KxNetAdjustment adjustment(in);
    KxRecordingFeedback feedback;
    ASSERT_EQ(adjustment.Adjust({}, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
    const KxNetCoordinates& adjusted = adjustment.Provisional();
    EXPECT_NEAR(adjusted.height[0], 100.0, 1e-9);
    EXPECT_NEAR(adjusted.height[1], 101.001, 1e-9);
    EXPECT_NEAR(adjusted.height[2], 102.002, 1e-9);
}
} // namespace kxcomputationlibraries
