// A project whose definition names a grid-file geoid (GCG2016), opened by the program's start: the points get the
// grid's undulations through the project's system, in the spatial network's geoid heights and in the geoid's slope
// of the zenith reduction, and the geoid's report names the grid. The small grid of the geodetic library's tests
// (Kx_Geo/tests/data/geoid/gcg_small.gcg, 50°00'-50°06' N, 8°00'-8°12' E) stands in for the file "GCG2016" of an
// installation and lies in the program folder, where the grid lookup finds it. Without the file the start says so
// once, and neither the reduction nor the network passes an undulation of 0 on. The view draws the grid's surface
// and tips its undulation.

#include "OrtelaLibraryFixtures.h"
#include "OrtelaTestSupport.h"
#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxNetFacade.h"
#include "geoid/KxGeoidLoader.h"
#include "network/KxNetwork.h"
#include "network/KxNetwork3.h"
#include "obs/KxObsData.h"
#include "project/ui/KxCoorDoc.h"
#include "testsupport/KxRecordingDC.h"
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

/// The undulation of the support node east of G1 (434000, 5542000): PROJ's position and the fixture's oracle
///   printf '434000 5542000\n' | proj -I +proj=utm +zone=32 +ellps=GRS80 -f %.10f
///   8.0785587630 50.0266454838
///   python3 Kx_Geo/tests/data/geoid/grid_oracle.py cell gcg gcg_small.gcg 6378137.000 8.0785587630 50.0266454838
///   47.039986136
constexpr double kEastOfG1 = 47.039986136;
constexpr double kRhoGon = 63.66197723;

/// A device context that also counts the filled areas of a colour gradient.
class GradientRecorder : public kxw::RecordingDC
{
public:
    int fills = 0;

protected:
    void DrawPolygon(const QPolygon&, const QColor&, Qt::FillRule) override { ++fills; }
};

/// The program started on the geoid project, with the grid "GCG2016" in its program folder when asked.
class GeoidProject : public ::testing::Test
{
protected:
    void SetUp() override { KxGeoidLoader::Uninstall(); }
    void TearDown() override { KxGeoidLoader::Uninstall(); }

    /// Writes the project and the network file and starts the program on the project.
    void Open(bool withGrid)
    {
        projectFile = ortelatest::CopyProject(dir.path(), QStringLiteral("geoid"));
        ASSERT_TRUE(WritePoints(projectFile));
        ASSERT_TRUE(AddDefinition(projectFile));
        networkFile = ortelatest::WriteFile(dir.path(), QStringLiteral("geoid.N"), NetworkFile());
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        if (withGrid) {
            ASSERT_TRUE(QFile::copy(
                ortelatest::LibraryDataPath(QStringLiteral("Kx_Geo"), QStringLiteral("geoid/gcg_small.gcg")),
                app.GetFolders()->GetExeFolder(1) + QStringLiteral("GCG2016")));
        }
        ASSERT_TRUE(app.InitInstance({projectFile}));
        ASSERT_EQ(app.GetCoorDocCount(), 1);
        project = app.GetCoorDoc(0)->GetBase();
        datum = project->GetDatum();
        ASSERT_NE(datum, nullptr);
        ASSERT_TRUE(datum->IsValidGeoid());
    }
    /// The zenith reduction's geoid part (gon) of the sight from G1 east to G3.
    double SlopeG1ToG3()
    {
        auto* geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(1));
        if (!geo || !geo->GetObsData(1)) return -1;
        double corr[4] = {9, 9, 9, 9};
        geo->GetObsData(1)->ReduceZenith(kPoints[0].east, kPoints[0].north, kPoints[2].east, kPoints[2].north, 0, 98.5,
                                         0.13, corr);
        return corr[3];
    }
    /// The spatial network of the network file.
    KxNetwork3* LoadNetwork()
    {
        auto* facade = dynamic_cast<KxNetFacade*>(project->GetNet(1));
        KxRecordingFeedback netFeedback;
        if (!facade || facade->LoadFile(networkFile, KxNetwork::kSpatial, netFeedback) != 1) return nullptr;
        return dynamic_cast<KxNetwork3*>(facade->GetNetwork());
    }
    /// The list file's text after the geoid's report of the project's system.
    QString GeoidReport()
    {
        KxReports* reports = KxCoreServices::Get().GetReports(1);
        if (!reports) return QString();
        const QString path = reports->GetListName();
        reports->CloseFiles();
        QFile::remove(path);
        // The definition report of the system, which ends with the part its geoid writes.
        if (!datum->Report(*reports, QString(), 1)) return QString();
        reports->CloseFiles();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF));
    }

    QTemporaryDir dir;
    QString projectFile, networkFile;
    ortelatest::TempDataHome data;
    ortelatest::TestOrtela app;
    KxCoorBase* project = nullptr;
    KxDatum* datum = nullptr;
};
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

using ortelageoidprojecttest::GeoidProject;

TEST_F(GeoidProject, TheZenithReductionTakesTheGridsSlopeAndTheReportNamesTheGrid)
{
    using namespace ortelageoidprojecttest;
    ASSERT_NO_FATAL_FAILURE(Open(true));
    ASSERT_TRUE(datum->HasGeoidModel()) << app.feedback.Messages().join(u'\n').toStdString();
    // G1 and the node 2000 m east of it lie on one side of the net's triangles: 1 m towards G3 the undulation has
    // risen by a 2000th of the difference between the two nodes.
    const double expected = -(kEastOfG1 - kPoints[0].undulation) / 2000.0 * ortelageoidprojecttest::kRhoGon;
    EXPECT_NEAR(SlopeG1ToG3(), expected, 1e-8);
    const QString report = GeoidReport();
    EXPECT_TRUE(report.contains(QStringLiteral("Geoid Quasigeoid GCG2016 (Deutschland 2016).")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Bezugssystem des Geoids ETRS89 (wird umgerechnet auf obiges Datum).")))
        << report.toStdString();
    EXPECT_TRUE(app.feedback.Questions().isEmpty()) << app.feedback.Messages().join(u'\n').toStdString();
}

TEST_F(GeoidProject, WithoutTheGridFileTheStartSaysSoOnceAndNoUndulationOfZeroIsPassedOn)
{
    ASSERT_NO_FATAL_FAILURE(Open(false));
    // The geoid is loaded at the first undulation asked for.
    EXPECT_EQ(SlopeG1ToG3(), 0.0);
    EXPECT_FALSE(datum->HasGeoidModel());
    ASSERT_EQ(app.feedback.Questions().size(), 1) << app.feedback.Messages().join(u'\n').toStdString();
    const QString message = app.feedback.Messages().front();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Das Geoid 'Quasigeoid GCG2016 (Deutschland 2016).' kann nicht "
                                                  "geladen werden:\nDie Datei zum Geoid GCG05/GCG2011 '")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("' wurde nicht gefunden."))) << message.toStdString();

    KxNetwork3* network = LoadNetwork();
    ASSERT_NE(network, nullptr);
    network->SetUseGeoid(true);
    EXPECT_EQ(network->LoadGeoidHeights(), 0) << "no heights of 0 for a geoid that is not there";
    EXPECT_TRUE(network->GeoidUndulations().empty());
    EXPECT_EQ(app.feedback.Questions().size(), 1) << "told once";
    const QString report = GeoidReport();
    EXPECT_TRUE(report.contains(QStringLiteral("Geoid Kein Geoid definiert."))) << report.toStdString();
}

TEST_F(GeoidProject, TheViewDrawsTheGridsSurfaceAsGradientAndContoursAndTipsItsUndulation)
{
    using ortelageoidprojecttest::kEastOfG1;
    ASSERT_NO_FATAL_FAILURE(Open(true));
    // The area 430000/5540000 - 440000/5548000 at 50 m a pixel, its north-west corner at the origin.
    const KxRect update(430000.0, 5540000.0, 440000.0, 5548000.0);
    ortelageoidprojecttest::GradientRecorder dc;
    ASSERT_EQ(datum->DrawGeoid(dc, 0.02, 430000.0, 0.02, 5548000.0, update, nullptr, 0x0000FFu, 1.0), 1);
    EXPECT_GT(dc.fills, 0) << "the colour gradient";
    const auto lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_FALSE(lines.isEmpty()) << "the contour lines";
    for (const auto& line : lines)
        EXPECT_EQ(line.color, QColor(255, 0, 0));
    EXPECT_EQ(datum->GetTipText(434000.0, 5542000.0), QStringLiteral("Geoidhöhe: %1").arg(kEastOfG1, 0, 'f', 3));
    EXPECT_TRUE(datum->GetTipText(300000.0, 5542000.0).isEmpty()) << "outside the net";
    EXPECT_TRUE(app.feedback.Questions().isEmpty()) << app.feedback.Messages().join(u'\n').toStdString();
}
