// A project whose definition names a grid-file geoid (GCG2016), opened by the program's start: the points get the
// grid's undulations through the project's system and in the spatial network's geoid heights. The small grid of
// the geodetic library's tests (Kx_Geo/tests/data/geoid/gcg_small.gcg, 50°00'-50°06' N, 8°00'-8°12' E) stands in
// for the file "GCG2016" of an installation and lies in the program folder, where the grid lookup finds it.

#include "OrtelaLibraryFixtures.h"
#include "OrtelaTestSupport.h"
#include "api/KxDatum.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxNetFacade.h"
#include "geoid/KxGeoidLoader.h"
#include "network/KxNetwork.h"
#include "network/KxNetwork3.h"
#include "project/ui/KxCoorDoc.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ortelageoidprojecttest
{
/// ETRS89 / UTM zone 32 (false easting 500000 without the zone).
const QByteArray kUtm32 = "ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                          "0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|";
/// GCG2016 over 430000/5540000 - 440000/5548000 with 2000 m: the area lies inside the small grid.
const QByteArray kGcg2016 = "7|ETRS89|14|0.000|0.000|0.000|0.000|0.0000|0.0000|0.0000| |"
                            "430000.0|5540000.0|440000.0|5548000.0|2000.0|";

struct NetPoint
{
    const char* name;
    double east, north, undulation;
};

// The points lie on inner nodes of the geoid's support grid (on the area's edge they would widen it), where its
// undulation is the grid's value by its cell rule. Their positions by PROJ, the values by the fixture's oracle:
//   printf '432000 5542000\n436000 5546000\n438000 5542000\n434000 5546000\n' |
//     proj -I +proj=utm +zone=32 +ellps=GRS80 -f %.10f
//   8.0506403005 50.0264204427 / 8.1058095195 50.0628353613 / 8.1343967201 50.0270754194 /
//   8.0778698427 50.0626167589
//   python3 Kx_Geo/tests/data/geoid/grid_oracle.py cell gcg gcg_small.gcg 6378137.000 <the four pairs>
//   47.030294392 / 46.980776816 / 47.056042522 / 47.001402067
const NetPoint kPoints[] = {
    {"G1", 432000.0, 5542000.0, 47.030294392},
    {"G2", 436000.0, 5546000.0, 46.980776816},
    {"G3", 438000.0, 5542000.0, 47.056042522},
    {"G4", 434000.0, 5546000.0, 47.001402067},
};

/// A spatial network file over the points, with two distances.
QByteArray NetworkFile()
{
    QByteArray text = "!     Punkt-Name W    Rechtswert      Hochwert         H\xf6he |Objektart|Attribute...\r\n";
    for (const NetPoint& p : kPoints)
        text += QStringLiteral("%1 7 %2 %3 %4 |\r\n")
                    .arg(QString::fromLatin1(p.name), 16)
                    .arg(p.east, 13, 'f', 4)
                    .arg(p.north, 13, 'f', 4)
                    .arg(150.0, 12, 'f', 5)
                    .toLatin1();
    text += "\r\nT\r\nGeoidnetz\r\n\r\nD\r\n"
            "              G1              G2   5656.8542   0.00200\r\n"
            "              G2              G3   4472.1360   0.00200\r\n";
    return text;
}

/// The project's points are the network's: the geoid's area takes the project's points in, so points elsewhere
/// would widen it beyond the small grid.
bool WritePoints(const QString& projectFile)
{
    QFile file(projectFile.chopped(3) + QStringLiteral(".L"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray text;
    for (const NetPoint& p : kPoints)
        text += QStringLiteral("%1 7 %2 %3 %4 |\r\n")
                    .arg(QString::fromLatin1(p.name), 16)
                    .arg(p.east, 13, 'f', 4)
                    .arg(p.north, 13, 'f', 4)
                    .arg(150.0, 12, 'f', 5)
                    .toLatin1();
    return file.write(text) == text.size();
}

/// Adds the system and its geoid to the project file.
bool AddDefinition(const QString& projectFile)
{
    QFile file(projectFile);
    if (!file.open(QIODevice::Append)) return false;
    return file.write("DATUM=" + kUtm32 + "\r\nGEOID=" + kGcg2016 + "\r\n") > 0;
}
} // namespace ortelageoidprojecttest

TEST(OrtelaGeoidProjectTest, TheProjectsPointsAndNetworkGetTheGridsUndulations)
{
    using ortelageoidprojecttest::kPoints;
    KxGeoidLoader::Uninstall();
    QTemporaryDir dir;
    const QString projectFile = ortelatest::CopyProject(dir.path(), QStringLiteral("geoid"));
    ASSERT_TRUE(ortelageoidprojecttest::WritePoints(projectFile));
    ASSERT_TRUE(ortelageoidprojecttest::AddDefinition(projectFile));
    const QString networkFile =
        ortelatest::WriteFile(dir.path(), QStringLiteral("geoid.N"), ortelageoidprojecttest::NetworkFile());

    ortelatest::TempDataHome data;
    ortelatest::TestOrtela app;
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    ASSERT_TRUE(
        QFile::copy(ortelatest::LibraryDataPath(QStringLiteral("Kx_Geo"), QStringLiteral("geoid/gcg_small.gcg")),
                    app.GetFolders()->GetExeFolder(1) + QStringLiteral("GCG2016")));
    ASSERT_TRUE(app.InitInstance({projectFile}));
    ASSERT_EQ(app.GetCoorDocCount(), 1);
    KxCoorBase& project = *app.GetCoorDoc(0)->GetBase();
    KxDatum* datum = project.GetDatum();
    ASSERT_NE(datum, nullptr);
    ASSERT_TRUE(datum->IsValidGeoid());

    auto* facade = dynamic_cast<KxNetFacade*>(project.GetNet(1));
    ASSERT_NE(facade, nullptr);
    KxRecordingFeedback netFeedback;
    ASSERT_EQ(facade->LoadFile(networkFile, KxNetwork::kSpatial, netFeedback), 1)
        << netFeedback.Messages().join(u'\n').toStdString();
    auto& network = dynamic_cast<KxNetwork3&>(*facade->GetNetwork());
    ASSERT_EQ(network.GetNetPointCount(), std::int64_t(std::size(kPoints)));

    // Through the project's system, at the stored positions of the network's points.
    ASSERT_TRUE(datum->HasGeoidModel()) << app.feedback.Messages().join(u'\n').toStdString();
    for (std::int64_t i = 0; i < network.GetNetPointCount(); ++i) {
        double east = 0, north = 0, height = 0;
        network.GetNetPointCoords(i, &east, &north, &height);
        const auto& p = kPoints[i];
        ASSERT_NEAR(east, p.east, 1e-6) << p.name;
        ASSERT_NEAR(north, p.north, 1e-6) << p.name;
        EXPECT_NEAR(datum->GetGeoidHeight(east, north), p.undulation, 1e-3) << p.name;
    }

    // The network's geoid heights.
    network.SetUseGeoid(true);
    ASSERT_EQ(network.LoadGeoidHeights(), 1);
    const std::vector<double>& undulations = network.GeoidUndulations();
    ASSERT_EQ(undulations.size(), std::size(kPoints));
    for (std::size_t i = 0; i < undulations.size(); ++i)
        EXPECT_NEAR(undulations[i], kPoints[i].undulation, 1e-3) << kPoints[i].name;
    EXPECT_TRUE(app.feedback.Questions().isEmpty()) << app.feedback.Messages().join(u'\n').toStdString();
    KxGeoidLoader::Uninstall();
}
