// A project in UTM zone 32 saved as a KML document through the project's save code and loaded back: the document
// holds each point at the WGS84 longitude and latitude that PROJ's cs2cs gives for its grid position (within the
// 1e-8 degrees the document writes), and the points come back at their grid positions. Saved as points or as points
// and lines, the document equals the one kml/make_utm32_document.py builds from cs2cs's degrees and the format's
// layout, apart from the description (the program's name and the dates of the run).

#include "KxCoorTestSupport.h"
#include "KxDatumChangeFixtures.h"
#include "KxProcessOracle.h"
#include "KxTestEnv.h"
#include "coorbase/KxCoorBase.h"
#include "kml/KxKMLSaveDecision.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
const std::vector<kxcoortest::PointSpec> kKmlProjectPoints = {
    {QStringLiteral("1"), 500000.0, 5320000.0, 300.0, 7, {}, {}},
    {QStringLiteral("2"), 455321.25, 5480123.5, 0.0, 3, {}, {}},
    {QStringLiteral("3"), 540000.0, 5250000.0, 1250.5, 7, {}, {}},
    {QStringLiteral("4"), 612345.678, 5123456.789, 12.25, 7, {}, {}},
};

/// The bytes of the file with the description of the document cut to its first words: it names the program and
/// the dates of the run.
QByteArray KmlProjectBytesWithoutDates(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    static const QRegularExpression origin(QStringLiteral("<description>Created by [^<]*</description>"));
    return QString::fromUtf8(file.readAll())
        .replace(origin, QStringLiteral("<description>Created by</description>"))
        .toUtf8();
}

/// The placemarks of the document: name to longitude, latitude and (where given) height.
std::map<QString, std::vector<double>> KmlProjectPlacemarks(const QString& path)
{
    QFile file(path);
    std::map<QString, std::vector<double>> placemarks;
    if (!file.open(QIODevice::ReadOnly))
        return placemarks;
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression placemark(
        QStringLiteral("<Placemark>\\s*<name>([^<]*)</name>.*?<coordinates>\\s*([^<\\s]+)\\s*</coordinates>"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto match = placemark.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        std::vector<double> values;
        for (const QString& part : m.captured(2).split(u','))
            values.push_back(part.toDouble());
        placemarks[m.captured(1)] = values;
    }
    return placemarks;
}
} // namespace

/// The project of kKmlProjectPoints in UTM zone 32, saved with heights, grouped by kind, without styles and with the
/// point names as labels.
class KxCoorKmlFileTest : public ::testing::Test
{
protected:
    KxCoorKmlFileTest()
    {
        kxcoortest::AddPoints(project, kKmlProjectPoints);
        project.SetDatum(kxdatumfixture::Utm32());
        feedback.DecideWith([](KxDecision& decision) {
            auto* options = dynamic_cast<KxKMLSaveDecision*>(&decision);
            if (options) {
                options->elev = 1;
                options->groupBy = 0;
                options->styles = 0;
                options->labels = 0;
                options->labelElev = 0;
            }
            return options != nullptr;
        });
    }

    QTemporaryDir dir;
    KxCoorBase project;
    KxRecordingFeedback feedback;
};

TEST_F(KxCoorKmlFileTest, TheDocumentHoldsTheWgs84DegreesOfProjAndLoadsBackToTheGrid)
{
    if (QStandardPaths::findExecutable(QStringLiteral("cs2cs")).isEmpty())
        GTEST_SKIP() << "cs2cs missing (tools/deps)";
    const QString path = dir.filePath(QStringLiteral("Projekt.kml"));
    ASSERT_EQ(project.SaveCoorFile(path, 49, -1, 0, 0, 0, feedback), 1);

    QStringList grid;
    for (const kxcoortest::PointSpec& p : kKmlProjectPoints)
        grid << QStringLiteral("%1 %2").arg(p.x, 0, 'f', 4).arg(p.y, 0, 'f', 4);
    const auto degrees = kxoracle::RunProcessOracle(
        QStringLiteral("cs2cs"),
        QStringLiteral("-f %.10f +proj=utm +zone=32 +ellps=GRS80 +towgs84=0,0,0 +to +proj=longlat +datum=WGS84")
            .split(u' '),
        grid);
    ASSERT_EQ(degrees.size(), kKmlProjectPoints.size());
    const auto placemarks = KmlProjectPlacemarks(path);
    ASSERT_EQ(placemarks.size(), kKmlProjectPoints.size());
    for (std::size_t k = 0; k < kKmlProjectPoints.size(); ++k) {
        const kxcoortest::PointSpec& p = kKmlProjectPoints[k];
        SCOPED_TRACE(p.name.toStdString());
        const auto found = placemarks.find(p.name);
        ASSERT_NE(found, placemarks.end());
        const std::vector<double>& tuple = found->second;
        ASSERT_EQ(tuple.size(), (p.validity & 4) ? 3u : 2u);
        EXPECT_NEAR(tuple[0], degrees[k][0], 1e-8);
        EXPECT_NEAR(tuple[1], degrees[k][1], 1e-8);
        if (p.validity & 4)
            EXPECT_NEAR(tuple[2], p.z, 1e-5);
    }

    KxCoorBase loaded;
    loaded.SetDatum(kxdatumfixture::Utm32());
    std::int64_t count = 0;
    ASSERT_EQ(loaded.LoadCoorFile(path, 49, 0, 0, &count, 0, nullptr, 0, 0, feedback), 1);
    EXPECT_EQ(count, static_cast<std::int64_t>(kKmlProjectPoints.size()));
    KxPointArray* points = loaded.GetPointArray();
    ASSERT_NE(points, nullptr);
    for (const kxcoortest::PointSpec& p : kKmlProjectPoints) {
        SCOPED_TRACE(p.name.toStdString());
        const std::u16string name = p.name.rightJustified(16, u' ').toStdU16String();
        const std::int64_t index = points->GetIndex(name.c_str());
        ASSERT_GE(index, 0);
        double x = 0, y = 0, z = 0;
        const std::uint32_t validity = points->GetPoint(index, &x, &y, &z);
        // 1e-8 degrees of the document are about a millimetre on the ground; the height passes the conversion
        // through the rounded degrees and comes back within a tenth of a millimetre.
        EXPECT_LT(std::hypot(x - p.x, y - p.y), 0.0015);
        EXPECT_EQ(validity & 7u, p.validity);
        if (p.validity & 4)
            EXPECT_NEAR(z, p.z, 1e-4);
    }
}

TEST_F(KxCoorKmlFileTest, BothKmlTypesWriteTheExpectedDocumentOfTheProject)
{
    const QByteArray expected =
        KmlProjectBytesWithoutDates(kxtest::DataPath(QStringLiteral("kml/utm32-project.kml")));
    for (const unsigned type : {49u, 81u}) {
        SCOPED_TRACE(type);
        const QString path = dir.filePath(QStringLiteral("%1/Projekt.kml").arg(type));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_EQ(project.SaveCoorFile(path, type, -1, 0, 0, 0, feedback), 1);
        EXPECT_EQ(KmlProjectBytesWithoutDates(path), expected);
    }
}
