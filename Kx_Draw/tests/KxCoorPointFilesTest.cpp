// Point files of the project: the conversion of single points against PROJ (cct, cs2cs) and GeographicLib
// (CartConvert), load and save round trips through the native point file, the merge modes and local links.

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorDoc.h"
#include "geometry/KxPointArray.h"
#include "KxCoorTestSupport.h"
#include "sheet/KxDatum.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
// ---- Oracles --------------------------------------------------------------------------------------------

/// Runs the tool with the arguments, the lines as its input; the numbers of each output line.
std::vector<std::vector<double>> RunPointOracle(const QString& program, const QStringList& arguments,
                                                const QStringList& lines)
{
    std::vector<std::vector<double>> rows;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000)) return rows;
    process.write((lines.join(u'\n') + u'\n').toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(30000);
    const QStringList output = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : output) {
        std::vector<double> values;
        for (const QString& part : line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            values.push_back(part.toDouble());
        rows.push_back(values);
    }
    return rows;
}

bool HasPointOracles()
{
    return !QStandardPaths::findExecutable(QStringLiteral("cct")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("cs2cs")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("CartConvert")).isEmpty();
}

/// One reference system of the table: the datum, its projection in PROJ's words, its shift to WGS84 as PROJ's
/// Helmert step (position vector), its ellipsoid for PROJ, and the central meridian and hemisphere of its points.
struct PointSystem
{
    const char* name;
    std::shared_ptr<KxDatum> datum;
    QStringList projection;
    QString shift;
    QString ellipsoid;
    double centralMeridian;
    double latitudeSign;
};

std::vector<PointSystem> PointSystems()
{
    std::vector<PointSystem> systems;
    auto utm = std::make_shared<KxDatum>();
    utm->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    utm->SetUtmZone(32, 0);
    systems.push_back({"UTM32 GRS80", utm, {"+proj=utm", "+zone=32", "+ellps=GRS80"}, "+x=0 +y=0 +z=0",
                       "+ellps=GRS80", 9.0, 1.0});
    auto south = std::make_shared<KxDatum>();
    south->SetEllipsoid(KxDatum::GetWgsEllipsoid());
    south->SetUtmZone(33, 1);
    systems.push_back({"UTM33S WGS84", south, {"+proj=utm", "+zone=33", "+south", "+ellps=WGS84"}, "+x=0 +y=0 +z=0",
                       "+ellps=WGS84", 15.0, -1.0});
    auto gk = std::make_shared<KxDatum>();
    gk->SetEllipsoid({6377397.155, 1.0 / 299.1528128});
    gk->SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
    gk->SetToWgs({598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7});
    systems.push_back({"GK3 Bessel shifted", gk,
                       {"+proj=tmerc", "+lat_0=0", "+lon_0=9", "+k=1", "+x_0=3500000", "+y_0=0", "+ellps=bessel"},
                       "+x=598.1 +y=73.7 +z=418.2 +rx=0.202 +ry=0.045 +rz=-2.455 +s=6.7", "+ellps=bessel", 9.0, 1.0});
    return systems;
}

/// Geographic positions of the table relative to the central meridian and hemisphere: longitude offset,
/// latitude (degrees), ellipsoidal height (m). Centre, both zone edges and beyond, high latitude, low and high.
const std::vector<std::array<double, 3>> kPointTable = {{0.0, 48.0, 500.0},   {-3.2, 52.3, 12.345},
                                                        {3.9, 54.1, -20.0},   {2.2, 47.3, 2962.0},
                                                        {-5.5, 30.0, 100.0},  {0.7, 71.0, 0.0},
                                                        {1.3, 0.5, 5000.0}};

QStringList PointLines(const std::vector<std::array<double, 3>>& rows)
{
    QStringList lines;
    for (const auto& r : rows)
        lines << QStringLiteral("%1 %2 %3").arg(r[0], 0, 'f', 12).arg(r[1], 0, 'f', 12).arg(r[2], 0, 'f', 6);
    return lines;
}

std::vector<std::array<double, 3>> ToTriples(const std::vector<std::vector<double>>& rows)
{
    std::vector<std::array<double, 3>> triples;
    for (const auto& r : rows)
        triples.push_back({r.size() > 0 ? r[0] : NAN, r.size() > 1 ? r[1] : NAN, r.size() > 2 ? r[2] : NAN});
    return triples;
}

/// What the oracles say of one system's table: geographic on its own ellipsoid (lon, lat, h), grid, cartesian on
/// its own ellipsoid, cartesian and geographic (lat, lon, h as CartConvert gives them) of WGS84.
struct PointOracleRows
{
    std::vector<std::array<double, 3>> geographic, grid, cartesian, wgsCartesian, wgsGeographic;
};

PointOracleRows AskPointOracles(const PointSystem& system)
{
    PointOracleRows rows;
    for (const auto& [dlon, lat, h] : kPointTable)
        rows.geographic.push_back({system.centralMeridian + dlon, system.latitudeSign * lat, h});
    QStringList forward = {QStringLiteral("-f"), QStringLiteral("%.9f"), QStringLiteral("+proj=longlat"),
                           system.ellipsoid, QStringLiteral("+to")};
    forward << system.projection;
    rows.grid = ToTriples(RunPointOracle(QStringLiteral("cs2cs"), forward, PointLines(rows.geographic)));
    QStringList cart = {QStringLiteral("-d"), QStringLiteral("9"), QStringLiteral("+proj=pipeline"),
                        QStringLiteral("+step"), QStringLiteral("+proj=cart"), system.ellipsoid};
    rows.cartesian = ToTriples(RunPointOracle(QStringLiteral("cct"), cart, PointLines(rows.geographic)));
    QStringList shift = cart;
    shift << QStringLiteral("+step") << QStringLiteral("+proj=helmert") << system.shift.split(u' ')
          << QStringLiteral("+convention=position_vector");
    rows.wgsCartesian = ToTriples(RunPointOracle(QStringLiteral("cct"), shift, PointLines(rows.geographic)));
    rows.wgsGeographic = ToTriples(RunPointOracle(QStringLiteral("CartConvert"),
                                                  {QStringLiteral("-r"), QStringLiteral("-p"), QStringLiteral("10")},
                                                  PointLines(rows.wgsCartesian)));
    return rows;
}

/// Metres between two geographic positions (degrees) on a sphere of the earth's size: enough for millimetres.
double GeographicGap(double lon1, double lat1, double lon2, double lat2)
{
    constexpr double kMetresPerDegree = 6378137.0 * 3.14159265358979 / 180.0;
    return std::hypot((lon1 - lon2) * std::cos(lat1 * 3.14159265358979 / 180.0), lat1 - lat2) * kMetresPerDegree;
}

constexpr double kOracleTolerance = 0.001;
} // namespace

TEST(KxCoorPointFilesTest, ConversionsAgreeWithProjAndGeographicLib)
{
    if (!HasPointOracles()) GTEST_SKIP() << "cct, cs2cs or CartConvert missing (tools/deps)";
    for (const PointSystem& system : PointSystems()) {
        SCOPED_TRACE(system.name);
        const PointOracleRows o = AskPointOracles(system);
        ASSERT_EQ(o.grid.size(), kPointTable.size());
        ASSERT_EQ(o.wgsGeographic.size(), kPointTable.size());
        for (std::size_t i = 0; i < kPointTable.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& g = o.grid[i];
            // Mode 1, grid to cartesian on the own ellipsoid and to WGS84.
            for (int wgs = 0; wgs <= 1; ++wgs) {
                double x = g[0], y = g[1], z = g[2];
                ASSERT_EQ(KxCoorBase::TransPointSave(1, system.datum.get(), 7, &x, &y, &z, wgs, 1, 1), 7u);
                const auto& c = wgs ? o.wgsCartesian[i] : o.cartesian[i];
                EXPECT_LT(std::hypot(x - c[0], y - c[1], z - c[2]), kOracleTolerance) << "save mode 1 wgs " << wgs;
                double gx = c[0], gy = c[1], gz = c[2];
                unsigned message = 0;
                ASSERT_EQ(KxCoorBase::TransPointLoad(1, system.datum.get(), 7, &gx, &gy, &gz, wgs, 1, 1, &message), 7u);
                EXPECT_LT(std::hypot(gx - g[0], gy - g[1], gz - g[2]), kOracleTolerance) << "load mode 1 wgs " << wgs;
                EXPECT_EQ(message, 0u);
            }
            // Mode 2, grid to geographic (sexagesimal) on the own ellipsoid and of WGS84.
            for (int wgs = 0; wgs <= 1; ++wgs) {
                const double lon = wgs ? o.wgsGeographic[i][1] : o.geographic[i][0];
                const double lat = wgs ? o.wgsGeographic[i][0] : o.geographic[i][1];
                const double h = wgs ? o.wgsGeographic[i][2] : o.geographic[i][2];
                double x = g[0], y = g[1], z = g[2];
                ASSERT_EQ(KxCoorBase::TransPointSave(2, system.datum.get(), 7, &x, &y, &z, wgs, 1, 1), 7u);
                EXPECT_LT(GeographicGap(HexToDec(x, 2), HexToDec(y, 2), lon, lat), kOracleTolerance)
                    << "save mode 2 wgs " << wgs;
                EXPECT_NEAR(z, h, kOracleTolerance);
                double gx = DecToHex(lon, 2, 9, 360.0), gy = DecToHex(lat, 2, 9, 360.0), gz = h;
                unsigned message = 0;
                ASSERT_EQ(KxCoorBase::TransPointLoad(2, system.datum.get(), 7, &gx, &gy, &gz, wgs, 1, 1, &message), 7u);
                EXPECT_LT(std::hypot(gx - g[0], gy - g[1], gz - g[2]), kOracleTolerance) << "load mode 2 wgs " << wgs;
            }
        }
    }
}
