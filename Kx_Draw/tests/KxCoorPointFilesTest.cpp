// Point files of the project: the conversion of single points against PROJ (cct, cs2cs) and GeographicLib
// (CartConvert), load and save round trips through the native point file, the merge modes and local links.

#include "KxCoorTestSupport.h"
#include "KxProcessOracle.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorDocLink.h"
#include "points/KxPointArray.h"
#include "api/KxDatum.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
// ---- Oracles --------------------------------------------------------------------------------------------

bool HasPointOracles()
{
    // The tests call these three programs as separate processes. If one is not found on the search
    // path, the tests are skipped and do not fail.
    return !QStandardPaths::findExecutable(QStringLiteral("cct")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("cs2cs")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("CartConvert")).isEmpty();
}

/// One reference system of the table: the datum, its projection in PROJ's words, its shift to WGS84 as PROJ's
/// Helmert step (position vector), its ellipsoid for PROJ, and the central meridian and hemisphere of its points.
struct PointSystem
{
    // One row has to describe the same system twice, once for KxDatum and once for PROJ. A change
    // on one side without the other shows up as a conversion error.
    const char* name;
    std::shared_ptr<KxDatum> datum;
    QStringList projection;
    QString shift;
    QString ellipsoid;
    // The rows of kPointTable are offsets from this meridian, so the same table serves systems in
    // different zones.
    double centralMeridian;
    // 1 or -1; turns the northern latitudes of the table into southern ones for the system on the
    // southern hemisphere.
    double latitudeSign;
};

std::vector<PointSystem> PointSystems()
{
    std::vector<PointSystem> systems;
    auto utm = std::make_shared<KxDatum>();
    utm->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    // The second argument selects the hemisphere, 0 for north and 1 for south. Zone 32 has its
    // central meridian at 32 * 6 - 183 = 9 degrees.
    utm->SetUtmZone(32, 0);
    systems.push_back(
        {"UTM32 GRS80", utm, {"+proj=utm", "+zone=32", "+ellps=GRS80"}, "+x=0 +y=0 +z=0", "+ellps=GRS80", 9.0, 1.0});
    auto south = std::make_shared<KxDatum>();
    south->SetEllipsoid(KxDatum::GetWgsEllipsoid());
    // Here the hemisphere is south, matched by "+south" for PROJ; the central meridian is 33 * 6 -
    // 183 = 15 degrees.
    south->SetUtmZone(33, 1);
    systems.push_back({"UTM33S WGS84",
                       south,
                       {"+proj=utm", "+zone=33", "+south", "+ellps=WGS84"},
                       "+x=0 +y=0 +z=0",
                       "+ellps=WGS84",
                       15.0,
                       -1.0});
    auto gk = std::make_shared<KxDatum>();
    gk->SetEllipsoid({6377397.155, 1.0 / 299.1528128});
    // Central meridian, scale, false easting and false northing, the same values as in the PROJ
    // words of this row.
    gk->SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
    // Three shifts in metres, three rotations in arc seconds and the scale in parts per million.
    // They have to equal the shift string below, including the signs of the position vector
    // convention.
    gk->SetToWgs({598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7});
    systems.push_back({"GK3 Bessel shifted",
                       gk,
                       {"+proj=tmerc", "+lat_0=0", "+lon_0=9", "+k=1", "+x_0=3500000", "+y_0=0", "+ellps=bessel"},
                       "+x=598.1 +y=73.7 +z=418.2 +rx=0.202 +ry=0.045 +rz=-2.455 +s=6.7",
                       "+ellps=bessel",
                       9.0,
                       1.0});
    return systems;
}

/// Geographic positions of the table relative to the central meridian and hemisphere: longitude offset,
/// latitude (degrees), ellipsoidal height (m). Centre, both zone edges and beyond, high latitude, low and high.
const std::vector<std::array<double, 3>> kPointTable = {{0.0, 48.0, 500.0},  {-3.2, 52.3, 12.345}, {3.9, 54.1, -20.0},
                                                        {2.2, 47.3, 2962.0}, {-5.5, 30.0, 100.0},  {0.7, 71.0, 0.0},
                                                        {1.3, 0.5, 5000.0}};

// Writes one input line per row for the oracles. Twelve decimals of a degree are about 0.0001 mm
// on the ground, so the text form adds nothing noticeable to the comparison. The cartesian rows go
// through here as well.
QStringList PointLines(const std::vector<std::array<double, 3>>& rows)
{
    QStringList lines;
    for (const auto& r : rows)
        lines << QStringLiteral("%1 %2 %3").arg(r[0], 0, 'f', 12).arg(r[1], 0, 'f', 12).arg(r[2], 0, 'f', 6);
    return lines;
}

// Cuts or fills each output row to three values. Further columns are dropped, and a missing one
// becomes NaN, which makes the later comparisons fail instead of reading past the row.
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

// Builds the reference values in a fixed order: the geographic rows are the input of the PROJ
// calls, and the WGS84 cartesian rows are the input of CartConvert.
PointOracleRows AskPointOracles(const PointSystem& system)
{
    PointOracleRows rows;
    // For the southern system with meridian 15 the row (-3.2, 52.3) becomes longitude 11.8 and
    // latitude -52.3.
    for (const auto& [dlon, lat, h] : kPointTable)
        rows.geographic.push_back({system.centralMeridian + dlon, system.latitudeSign * lat, h});
    // Both sides of the conversion name the same ellipsoid, so this is the pure projection without
    // a datum shift.
    QStringList forward = {QStringLiteral("-f"), QStringLiteral("%.9f"), QStringLiteral("+proj=longlat"),
                           system.ellipsoid, QStringLiteral("+to")};
    forward << system.projection;
    rows.grid = ToTriples(kxoracle::RunProcessOracle(QStringLiteral("cs2cs"), forward, PointLines(rows.geographic)));
    QStringList cart = {QStringLiteral("-d"),    QStringLiteral("9"),          QStringLiteral("+proj=pipeline"),
                        QStringLiteral("+step"), QStringLiteral("+proj=cart"), system.ellipsoid};
    rows.cartesian = ToTriples(kxoracle::RunProcessOracle(QStringLiteral("cct"), cart, PointLines(rows.geographic)));
    // Extends the cartesian pipeline: its result on the own ellipsoid is passed on to the Helmert
    // step, which leads to WGS84.
    QStringList shift = cart;
    // The exact option asks for the full rotation matrix instead of the approximation for small
    // angles.
    shift << QStringLiteral("+step") << QStringLiteral("+proj=helmert") << system.shift.split(u' ')
          << QStringLiteral("+convention=position_vector") << QStringLiteral("+exact");
    rows.wgsCartesian =
        ToTriples(kxoracle::RunProcessOracle(QStringLiteral("cct"), shift, PointLines(rows.geographic)));
    // The -r option turns the direction round, from cartesian to geographic. The result comes as
    // latitude, longitude, height, so its columns are in another order than those of the
    // geographic rows.
    rows.wgsGeographic = ToTriples(kxoracle::RunProcessOracle(
        QStringLiteral("CartConvert"), {QStringLiteral("-r"), QStringLiteral("-p"), QStringLiteral("10")},
        PointLines(rows.wgsCartesian)));
    return rows;
}

/// Metres between two geographic positions (degrees) on a sphere of the earth's size: enough for millimetres.
double GeographicGap(double lon1, double lat1, double lon2, double lat2)
{
    // About 111319.5 m for a degree, so a millimetre is roughly 9e-9 degrees.
    constexpr double kMetresPerDegree = 6378137.0 * 3.14159265358979 / 180.0;
    // A degree of longitude shrinks with the cosine of the latitude; without the factor, gaps at
    // 71 degrees would count about three times too large.
    return std::hypot((lon1 - lon2) * std::cos(lat1 * 3.14159265358979 / 180.0), lat1 - lat2) * kMetresPerDegree;
}

// One millimetre, in metres.
constexpr double kOracleTolerance = 0.001;
} // namespace

// Save and load are each checked against the oracle's values. A round trip alone would not notice
// an error that both directions share.
TEST(KxCoorPointFilesTest, ConversionsAgreeWithProjAndGeographicLib)
{
    if (!HasPointOracles()) GTEST_SKIP() << "cct, cs2cs or CartConvert missing (tools/deps)";
    for (const PointSystem& system : PointSystems()) {
        SCOPED_TRACE(system.name);
        const PointOracleRows o = AskPointOracles(system);
        // The loop below indexes these rows by the table, so an oracle that answered with fewer
        // lines has to stop the test here.
        ASSERT_EQ(o.grid.size(), kPointTable.size());
        ASSERT_EQ(o.wgsGeographic.size(), kPointTable.size());
        for (std::size_t i = 0; i < kPointTable.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& g = o.grid[i];
            // Mode 1, grid to cartesian on the own ellipsoid and to WGS84.
            for (int wgs = 0; wgs <= 1; ++wgs) {
                // TransPointSave writes its result over the arguments, so it gets copies and the
                // oracle's row stays intact for the checks after it.
                double x = g[0], y = g[1], z = g[2];
                // The returned value is the validity that is left: 7 means position and height
                // both came through.
                ASSERT_EQ(KxCoorBase::TransPointSave(1, system.datum.get(), 7, &x, &y, &z, wgs, 1, 1), 7u);
                const auto& c = wgs ? o.wgsCartesian[i] : o.cartesian[i];
                EXPECT_LT(std::hypot(x - c[0], y - c[1], z - c[2]), kOracleTolerance) << "save mode 1 wgs " << wgs;
                // Loading starts from the oracle's cartesian values and not from the saved ones,
                // so opposite errors in the two directions cannot cancel out.
                double gx = c[0], gy = c[1], gz = c[2];
                unsigned message = 0;
                ASSERT_EQ(KxCoorBase::TransPointLoad(1, system.datum.get(), 7, &gx, &gy, &gz, wgs, 1, 1, &message), 7u);
                EXPECT_LT(std::hypot(gx - g[0], gy - g[1], gz - g[2]), kOracleTolerance) << "load mode 1 wgs " << wgs;
                EXPECT_EQ(message, 0u);
            }
            // Mode 2, grid to geographic (sexagesimal) on the own ellipsoid and of WGS84.
            for (int wgs = 0; wgs <= 1; ++wgs) {
                // The WGS84 rows hold the latitude first, the geographic rows the longitude; hence
                // the swapped indices.
                const double lon = wgs ? o.wgsGeographic[i][1] : o.geographic[i][0];
                const double lat = wgs ? o.wgsGeographic[i][0] : o.geographic[i][1];
                const double h = wgs ? o.wgsGeographic[i][2] : o.geographic[i][2];
                double x = g[0], y = g[1], z = g[2];
                ASSERT_EQ(KxCoorBase::TransPointSave(2, system.datum.get(), 7, &x, &y, &z, wgs, 1, 1), 7u);
                // Mode 2 returns the angles in sexagesimal notation, so they are turned back into
                // decimal degrees before the distance is taken.
                EXPECT_LT(GeographicGap(HexToDec(x, 2), HexToDec(y, 2), lon, lat), kOracleTolerance)
                    << "save mode 2 wgs " << wgs;
                EXPECT_NEAR(z, h, kOracleTolerance);
                // The oracle's decimal degrees have to be brought into sexagesimal form first,
                // since that is what loading in mode 2 expects.
                double gx = DecToHex(lon, 2, 9, 360.0), gy = DecToHex(lat, 2, 9, 360.0), gz = h;
                unsigned message = 0;
                ASSERT_EQ(KxCoorBase::TransPointLoad(2, system.datum.get(), 7, &gx, &gy, &gz, wgs, 1, 1, &message), 7u);
                EXPECT_LT(std::hypot(gx - g[0], gy - g[1], gz - g[2]), kOracleTolerance) << "load mode 2 wgs " << wgs;
            }
        }
    }
}

// Geographic transfer files are read with the exact degree (180/pi): the grid position agrees with PROJ to a tenth
// of a millimetre. (The truncated factor 57.2957795 would put a point at 51 degrees about 1.3 mm off.) The
// positions of the table lie on whole minutes, so that their D.MMSS form is exact.
TEST(KxCoorPointFilesTest, GeographicTransferFilesAgreeWithProjToATenthOfAMillimetre)
{
    if (!HasPointOracles()) GTEST_SKIP() << "cct, cs2cs or CartConvert missing (tools/deps)";
    // Ten times stricter than the tolerance of the general conversion test.
    constexpr double kTenthMillimetre = 1e-4;
    for (const PointSystem& system : PointSystems()) {
        std::vector<std::array<double, 3>> geographic;
        // The meridians are whole degrees and the table's fractions are whole minutes: 9 + 3.9 =
        // 12.9 degrees is 12 degrees 54 minutes, written 12.54.
        for (const auto& [dlon, lat, h] : kPointTable)
            geographic.push_back({system.centralMeridian + dlon, system.latitudeSign * lat, h});
        for (int wgs = 0; wgs <= 1; ++wgs) {
            SCOPED_TRACE(QStringLiteral("%1 wgs %2").arg(QString::fromLatin1(system.name)).arg(wgs).toStdString());
            QStringList pipeline = {QStringLiteral("-d"), QStringLiteral("6"), QStringLiteral("+proj=pipeline")};
            // Runs from WGS84 to the own system, so the steps stand in the opposite order to
            // AskPointOracles: to cartesian on WGS84, back through the Helmert shift, then to
            // geographic on the own ellipsoid.
            if (wgs) {
                pipeline << QStringLiteral("+step") << QStringLiteral("+proj=cart") << QStringLiteral("+ellps=WGS84")
                         << QStringLiteral("+step") << QStringLiteral("+inv") << QStringLiteral("+proj=helmert")
                         << system.shift.split(u' ') << QStringLiteral("+convention=position_vector")
                         << QStringLiteral("+exact") << QStringLiteral("+step") << QStringLiteral("+inv")
                         << QStringLiteral("+proj=cart")
                         << system.ellipsoid;
            }
            // The projection comes last in both cases; without the WGS84 part it is the only step.
            pipeline << QStringLiteral("+step") << system.projection;
            const auto grid =
                ToTriples(kxoracle::RunProcessOracle(QStringLiteral("cct"), pipeline, PointLines(geographic)));
            ASSERT_EQ(grid.size(), geographic.size());
            for (std::size_t i = 0; i < grid.size(); ++i) {
                SCOPED_TRACE(i);
                double x = DecToHex(geographic[i][0], 2, 9, 360.0);
                double y = DecToHex(geographic[i][1], 2, 9, 360.0);
                double z = geographic[i][2];
                unsigned message = 0;
                ASSERT_EQ(KxCoorBase::TransPointLoad(2, system.datum.get(), 7, &x, &y, &z, wgs, 1, 1, &message), 7u);
                EXPECT_LT(std::hypot(x - grid[i][0], y - grid[i][1]), kTenthMillimetre);
                // With the shift the height changes too, because it then refers to another
                // ellipsoid; the oracle's third column holds the new one.
                EXPECT_NEAR(z, grid[i][2], kTenthMillimetre);
            }
        }
    }
}

namespace
{
/// A document with a project file path, so that the database has a folder of its own.
class KxPointFilesDoc : public KxCoorDocLink
{
public:
    // The path is only kept as text. The file itself need not exist, since the link test uses
    // nothing but its folder.
    explicit KxPointFilesDoc(QString path) : m_path(std::move(path)) {}
    QString GetTitle() const override { return QFileInfo(m_path).completeBaseName(); }
    void SetTitle(const QString&, int) override {}
    QString GetPathName() const override { return m_path; }
    // The tests have no views, so an update has nothing to do.
    void UpdateAllViews(long) override {}

private:
    QString m_path;
};

QByteArray ReadPointFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a comparison with an expected content fails
    // instead of the helper.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The function returns nothing because a fatal assertion needs that. A failure ends this helper
// only, not the calling test.
void WritePointFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes are on disk when the function returns, since the file object closes itself at the
    // end of the scope.
    file.write(bytes);
}

/// The points of a project as "name x y z validity code|attributes" in name order.
QStringList PointsOf(KxCoorBase& project)
{
    QStringList out;
    KxPointArray* store = project.GetPointArray();
    for (std::int64_t p = 0; p < store->GetCount(); ++p) {
        // Translates the place in name order into the index in the store. Two projects filled in
        // different orders therefore give the same list.
        const std::int64_t i = store->GetRealIndex(p, 0);
        tagPTITEM item;
        store->GetPoint(i, &item);
        // The validity is cut to its three lowest bits, so further bits such as the terrain-model
        // mark do not show here and need a check of their own.
        out << QStringLiteral("%1 %2 %3 %4 %5 %6|%7")
                   .arg(QString::fromUtf16(item.name, 16).trimmed())
                   .arg(item.x, 0, 'f', 3)
                   .arg(item.y, 0, 'f', 3)
                   .arg(item.z, 0, 'f', 3)
                   .arg(item.validity & 7)
                   .arg(item.info.pObjType ? item.info.pObjType->GetCode() : QString())
                   .arg(item.info.attributes);
    }
    return out;
}

/// The record lines of a point file (comment lines dropped), blanks squeezed.
/// The text of a point file: UTF-8 after a byte-order mark, else Windows-1252 (Latin-1 for these texts).
QString PointFileText(const QString& path)
{
    // A file starting with the three bytes of the mark is decoded without them, otherwise they
    // would stick to the first line as an extra character.
    const QByteArray bytes = ReadPointFile(path);
    return bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : QString::fromLatin1(bytes);
}

QStringList RecordsOf(const QString& path)
{
    QStringList records;
    // Accepts both kinds of line ends. The empty piece behind the last one is skipped in the loop.
    for (const QString& line : PointFileText(path).split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (line.isEmpty() || line.startsWith(u'!')) continue;
        // Runs of blanks shrink to one, so the fixed columns vanish. A record without height reads
        // "2 3 1010.0000 2010.0000 |", with no gap where the height would be.
        records << line.simplified();
    }
    return records;
}

/// Sets a core setting for the test's life.
class KxPointFileSetting
{
public:
    // The old value is read before the new one is set, because the members are initialised ahead
    // of the body. The arguments are index and value, the reverse of SetSetting.
    KxPointFileSetting(unsigned index, int value) : m_index(index), m_old(KxCoreServices::Get().GetSetting(index))
    {
        KxCoreServices::Get().SetSetting(value, index);
    }
    // Restores what was found, not 0, so two objects for the same setting can be nested: the inner
    // one goes first and gives back the value of the outer one.
    ~KxPointFileSetting() { KxCoreServices::Get().SetSetting(m_old, m_index); }

private:
    unsigned m_index;
    int m_old;
};

/// One record of a native point file: name right-aligned in 16, validity digit, east and north in 14 columns, the
/// height in 13 (blank without), then the object information.
QString PointText(const char* name, int validity, double x, double y, double z, const QString& info)
{
    // Bit 4 of the validity stands for the height. Without it the 13 columns stay blank, so the
    // bar and the information behind it keep their place.
    const QString height = validity & 4 ? QStringLiteral("%1").arg(z, 13, 'f', 5) : QString(13, u' ');
    return QStringLiteral("%1 %2%3%4%5 |%6\r\n")
        .arg(QString::fromLatin1(name), 16)
        .arg(validity)
        .arg(x, 14, 'f', 4)
        .arg(y, 14, 'f', 4)
        .arg(height)
        .arg(info);
}

QByteArray PointRecord(const char* name, int validity, double x, double y, double z, const char* info)
{
    // One byte per character and no byte-order mark. A test that needs UTF-8 takes PointText and
    // encodes the text itself.
    return PointText(name, validity, x, y, z, QString::fromLatin1(info)).toLatin1();
}

// The points are added as "10", "2", "B1" but written as 2, 10, B1, so the file's order is seen to
// come from the names. The rows also cover a missing height, an umlaut and a bar within the
// attributes.
const std::vector<kxcoortest::PointSpec> kPointFileProject = {
    {"10", 1000.123, 2000.456, 300.789, 7, "100", QStringLiteral("Mauer|Grün")},
    {"2", 1010.0, 2010.0, 0.0, 3, "", ""},
    {"B1", 990.5, 1990.25, 12.0, 7, "200", ""}};
} // namespace

// Saves, loads into an empty project and saves again. The second file shows whether anything was
// lost that the point list of the project does not show.
TEST(KxCoorPointFilesTest, NativeFileRoundTrip)
{
    QTemporaryDir dir;
    KxCoorBase project;
    kxcoortest::AddPoints(project, kPointFileProject);
    KxRecordingFeedback feedback;
    const QString path = dir.filePath("p.K");
    // The third argument is the merge mode, -1 for a new file; the two numbers before the feedback
    // are the conversion mode and the WGS84 switch, both off here.
    ASSERT_EQ(project.SaveCoorFile(path, 0, -1, 0, 0, 0, feedback), 1);
    // Name order, validity digit, code and attributes.
    EXPECT_EQ(RecordsOf(path),
              QStringList({"2 3 1010.0000 2010.0000 |", "10 7 1000.1230 2000.4560 300.78900 |100|Mauer|Grün",
                           "B1 7 990.5000 1990.2500 12.00000 |200"}));

    KxCoorBase loaded;
    // Starts at -1, so a count that is never written cannot be taken for a result.
    std::int64_t count = -1;
    ASSERT_EQ(loaded.LoadCoorFile(path, 0, 0, 0, &count, 0, nullptr, 0, 0, feedback), 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(PointsOf(loaded), PointsOf(project));
    const QString again = dir.filePath("q.K");
    ASSERT_EQ(loaded.SaveCoorFile(again, 0, -1, 0, 0, 0, feedback), 1);
    // The records are compared and not the bytes, so comment lines may differ.
    EXPECT_EQ(RecordsOf(again), RecordsOf(path));
}

// Both a file with nothing but a comment and a missing file give 0. The first must also report a
// count of 0 and say so in a message.
TEST(KxCoorPointFilesTest, LoadingAFileWithoutPointsAddsNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.K");
    WritePointFile(path, "! nur ein Kommentar\r\n");
    KxCoorBase project;
    KxRecordingFeedback feedback;
    std::int64_t count = -1;
    EXPECT_EQ(project.LoadCoorFile(path, 0, 0, 0, &count, 0, nullptr, 0, 0, feedback), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(project.GetPointArray()->GetCount(), 0);
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_TRUE(feedback.Messages().last().startsWith(QStringLiteral("Es wurden keine Punkte von Datei")));
    EXPECT_EQ(project.LoadCoorFile(dir.filePath("missing.K"), 0, 0, 0, &count, 0, nullptr, 0, 0, feedback), 0);
}

// The same file and project are merged in each mode; the expected records show both the values
// that win and the order of writing.
TEST(KxCoorPointFilesTest, MergeModes)
{
    // The file: "1" without height, "2" complete, "5" only in the file. The project: "1" at the same place with a
    // height, "2" elsewhere, "3" new, and "5" equal to the file's.
    const QByteArray fileText = PointRecord("1", 3, 100.0, 200.0, 0.0, "100|alt") +
                                PointRecord("2", 7, 110.0, 210.0, 10.0, "") +
                                PointRecord("5", 7, 150.0, 250.0, 15.0, "100");
    struct Case
    {
        // -1 writes the project alone; 0 appends all its points. 1 lets the file win and fills
        // gaps, so "1" gains the height 99 and keeps "100|alt". 2 lets the project win. 3 keeps
        // the file's records and appends the points that differ.
        int merge;
        QStringList records;
    };
    // Point "5" is equal on both sides and separates the modes 0 and 3: mode 0 writes it twice,
    // mode 3 once. New points such as "3" come behind the records the file already had.
    const std::vector<Case> cases = {
        {-1,
         {"1 7 100.0000 200.0000 99.00000 |", "2 7 111.0000 211.0000 11.00000 |", "3 7 130.0000 230.0000 13.00000 |",
          "5 7 150.0000 250.0000 15.00000 |100"}},
        {0,
         {"1 3 100.0000 200.0000 |100|alt", "2 7 110.0000 210.0000 10.00000 |", "5 7 150.0000 250.0000 15.00000 |100",
          "1 7 100.0000 200.0000 99.00000 |", "2 7 111.0000 211.0000 11.00000 |", "3 7 130.0000 230.0000 13.00000 |",
          "5 7 150.0000 250.0000 15.00000 |100"}},
        {1,
         {"1 7 100.0000 200.0000 99.00000 |100|alt", "2 7 110.0000 210.0000 10.00000 |",
          "5 7 150.0000 250.0000 15.00000 |100", "3 7 130.0000 230.0000 13.00000 |"}},
        {2,
         {"1 7 100.0000 200.0000 99.00000 |", "2 7 111.0000 211.0000 11.00000 |", "5 7 150.0000 250.0000 15.00000 |100",
          "3 7 130.0000 230.0000 13.00000 |"}},
        {3,
         {"1 3 100.0000 200.0000 |100|alt", "2 7 110.0000 210.0000 10.00000 |", "5 7 150.0000 250.0000 15.00000 |100",
          "1 7 100.0000 200.0000 99.00000 |", "2 7 111.0000 211.0000 11.00000 |", "3 7 130.0000 230.0000 13.00000 |"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.merge);
        // Each mode gets its own folder and file, since the merge changes the file.
        QTemporaryDir dir;
        const QString path = dir.filePath("m.K");
        WritePointFile(path, fileText);
        KxCoorBase project;
        kxcoortest::AddPoints(project, {{"1", 100.0, 200.0, 99.0, 7, "", ""},
                                        {"2", 111.0, 211.0, 11.0, 7, "", ""},
                                        {"3", 130.0, 230.0, 13.0, 7, "", ""},
                                        {"5", 150.0, 250.0, 15.0, 7, "100", ""}});
        KxRecordingFeedback feedback;
        ASSERT_EQ(project.SaveCoorFile(path, 0, c.merge, 0, 0, 0, feedback), 1);
        EXPECT_EQ(RecordsOf(path), c.records);
        const QString text = PointFileText(path);
        // These modes leave notes in the file. Mode 1 speaks of supplemented points, 2 and 3 of
        // changed ones, and all three announce the points newly entered.
        if (c.merge >= 1) {
            EXPECT_TRUE(text.contains(c.merge == 1 ? QStringLiteral("teilweise (z.B. in Höhe) ergänzt")
                                                   : QStringLiteral("wurden (teilweise) geändert")));
            EXPECT_TRUE(text.contains(QStringLiteral("neu in die Datei eingetragen")));
        }
        // Slot 2 of the user data carries a mark while saving. Left set, it would stay in the
        // project after the file is done.
        EXPECT_EQ(project.GetPointArray()->GetUserData(0, 2), 0u) << "the written marks are cleared";
    }
}

// The notice before a merged file is written anew names that file (its path, shortened to 60 characters),
// not the folder it lies in.
TEST(KxCoorPointFilesTest, RebuildNoticeNamesTheMergedFile)
{
    QTemporaryDir dir;
    const QString shortPath = dir.filePath("m.K");
    // A folder name of 70 letters makes the path longer than 60 characters wherever the temporary
    // folder lies.
    const QString longPath = dir.filePath(QString(70, u'v') + QStringLiteral("/m.K"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(longPath).absolutePath()));
    for (const QString& path : {shortPath, longPath}) {
        SCOPED_TRACE(path.toStdString());
        // The name "2" is in both with different values, so mode 2 has to change a record and thus
        // rebuild the file, which brings up the notice.
        WritePointFile(path, PointRecord("2", 7, 110.0, 210.0, 10.0, ""));
        KxCoorBase project;
        kxcoortest::AddPoints(project, {{"2", 111.0, 211.0, 11.0, 7, "", ""}});
        KxRecordingFeedback feedback;
        ASSERT_EQ(project.SaveCoorFile(path, 0, 2, 0, 0, 0, feedback), 1);
        ASSERT_EQ(feedback.Questions().size(), 1);
        const QString message = feedback.Messages().front();
        const QString rest =
            QStringLiteral(" wird neu aufgebaut. Kommentare können dabei verändert oder entfernt werden.");
        // The cut below counts characters from both ends and is only meaningful when the text
        // starts and ends as expected.
        ASSERT_TRUE(message.startsWith(QStringLiteral("Die Datei ")) && message.endsWith(rest))
            << message.toStdString();
        // "Die Datei " has 10 characters; without it and the fixed ending the file name as shown
        // remains.
        const QString named = message.mid(10, message.size() - 10 - rest.size());
        EXPECT_TRUE(named.endsWith(QStringLiteral("/m.K"))) << named.toStdString();
        EXPECT_LE(named.size(), 60);
        // The temporary folder alone may exceed the limit on some systems, so the full path is
        // demanded only when it fits.
        if (path.size() <= 60) {
            EXPECT_EQ(named, path);
        }
    }
}

// When no name of the project occurs in the file, nothing has to be rebuilt: the new record goes
// to the end, and the old bytes, the user's comment included, stay as they are.
TEST(KxCoorPointFilesTest, MergeWithoutMatchingNamesAppendsAndKeepsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("m.K");
    const QByteArray fileText = "! eigener Kommentar\r\n" + PointRecord("7", 7, 170.0, 270.0, 17.0, "");
    WritePointFile(path, fileText);
    KxCoorBase project;
    kxcoortest::AddPoints(project, {{"8", 180.0, 280.0, 18.0, 7, "", ""}});
    KxRecordingFeedback feedback;
    ASSERT_EQ(project.SaveCoorFile(path, 0, 2, 0, 0, 0, feedback), 1);
    const QByteArray after = ReadPointFile(path);
    // Compares bytes, so a comment or a blank that was rewritten would be noticed.
    EXPECT_TRUE(after.startsWith(fileText)) << after.constData();
    EXPECT_EQ(RecordsOf(path).last(), QStringLiteral("8 7 180.0000 280.0000 18.00000 |"));
    EXPECT_TRUE(feedback.Questions().isEmpty()) << "no notice of a rebuilt file";
}

TEST(KxCoorPointFilesTest, RewrittenFileKeepsItsEncoding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("u.K");
    // PointText gives the text before encoding. The letter outside ASCII is what would come out
    // differently in the two encodings.
    WritePointFile(path, QByteArray("\xEF\xBB\xBF") +
                             PointText("1", 7, 100.0, 200.0, 10.0, QStringLiteral("100|Straße")).toUtf8());
    KxPointFileSetting ansi(37, 0);
    KxCoorBase project;
    // x differs by one metre from the file, so the record is replaced and the file written anew.
    kxcoortest::AddPoints(project, {{"1", 101.0, 200.0, 10.0, 7, "100", QStringLiteral("Straße")}});
    KxRecordingFeedback feedback;
    ASSERT_EQ(project.SaveCoorFile(path, 0, 2, 0, 0, 0, feedback), 1);
    const QByteArray after = ReadPointFile(path);
    // The mark alone would not do: the next check makes sure that the text behind it is really
    // UTF-8.
    EXPECT_TRUE(after.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(after.contains(QStringLiteral("Straße").toUtf8())) << after.constData();
    EXPECT_EQ(RecordsOf(path), QStringList({QStringLiteral("1 7 101.0000 200.0000 10.00000 |100|Straße")}));
}

// The project has no datum, so mode 1 cannot be carried out. The refusal has to come before the
// file is opened for writing, or mode -1 would already have emptied it.
TEST(KxCoorPointFilesTest, ConversionWithoutReferenceSystemTouchesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.K");
    const QByteArray old = PointRecord("1", 7, 100.0, 200.0, 10.0, "");
    KxCoorBase project;
    kxcoortest::AddPoints(project, {{"1", 101.0, 200.0, 10.0, 7, "", ""}});
    for (int merge : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE(merge);
        // Restored for each mode, so a file damaged in one round does not affect the next.
        WritePointFile(path, old);
        KxRecordingFeedback feedback;
        EXPECT_EQ(project.SaveCoorFile(path, 0, merge, 0, 1, 0, feedback), 0);
        EXPECT_EQ(ReadPointFile(path), old);
        ASSERT_EQ(feedback.Messages().size(), 1);
        EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Die anstehende Aufgabe")));
    }
    KxCoorBase loader;
    KxRecordingFeedback feedback;
    // Loading refuses in the same way, although the file itself is readable and holds one point.
    EXPECT_EQ(loader.LoadCoorFile(path, 0, 1, 0, nullptr, 0, nullptr, 0, 0, feedback), 0);
    EXPECT_EQ(loader.GetPointArray()->GetCount(), 0);
}

TEST(KxCoorPointFilesTest, TransferModesThroughFiles)
{
    // Saved as cartesian coordinates and loaded back, the points come home to the millimetre; a point without
    // height is not written. (The native file holds 4 decimals: geographic values lose millimetres there.)
    for (unsigned mode : {1u}) {
        for (int wgs : {0, 1}) {
            SCOPED_TRACE(QStringLiteral("mode %1 wgs %2").arg(mode).arg(wgs).toStdString());
            QTemporaryDir dir;
            KxCoorBase project;
            auto datum = std::make_unique<KxDatum>();
            datum->SetEllipsoid({6377397.155, 1.0 / 299.1528128});
            datum->SetTransverseMercator(9.0, 1.0, 3500000.0, 0.0, 0);
            datum->SetToWgs({598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7});
            // The project takes over the datum; the second project below therefore gets a copy of
            // its own.
            project.SetDatum(std::move(datum));
            kxcoortest::AddPoints(project, {{"1", 3512345.678, 5401234.567, 345.678, 7, "", ""},
                                            {"2", 3487654.321, 5398765.432, 0.0, 3, "", ""}});
            KxRecordingFeedback feedback;
            const QString path = dir.filePath("t.K");
            ASSERT_EQ(project.SaveCoorFile(path, 0, -1, 0, mode, wgs, feedback), 1);
            const QStringList records = RecordsOf(path);
            // Mode 1 needs a height for a cartesian position, so point "2" with validity 3 is left
            // out and one record remains.
            ASSERT_EQ(records.size(), mode == 1 ? 1 : 2);
            // The third field is x. Were it still the grid value, the points would have been
            // written without conversion, and the way back would prove nothing.
            EXPECT_NE(records.front().section(u' ', 2, 2), QStringLiteral("3512345.6780"));

            KxCoorBase loaded;
            // The file holds bare coordinates without their reference system, so the loading
            // project has to know it already.
            loaded.SetDatum(std::make_unique<KxDatum>(*project.GetDatum(0)));
            ASSERT_EQ(loaded.LoadCoorFile(path, 0, mode, wgs, nullptr, 0, nullptr, 0, 0, feedback), 1);
            const KxPoint3D back = loaded.GetPoint3D(loaded.GetPointIndex(QStringLiteral("1")));
            // The four decimals of the file round by at most 0.05 mm, well below the tolerance of
            // a millimetre.
            EXPECT_NEAR(back.x, 3512345.678, 0.001);
            EXPECT_NEAR(back.y, 5401234.567, 0.001);
            EXPECT_NEAR(back.z, 345.678, 0.001);
            if (mode == 2) {
                const KxPoint3D flat = loaded.GetPoint3D(loaded.GetPointIndex(QStringLiteral("2")));
                EXPECT_NEAR(flat.x, 3487654.321, 0.001);
                EXPECT_NEAR(flat.y, 5398765.432, 0.001);
            }
        }
    }
}

// The rows cover inputs that cannot be converted or need no conversion; the part after the loop
// covers points without height and a missing datum.
TEST(KxCoorPointFilesTest, SinglePointConversionEdges)
{
    KxDatum datum;
    datum.SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    datum.SetUtmZone(32, 0);
    datum.SetSiteLevel(250.0);
    struct Case
    {
        const char* what;
        // Chooses between loading and saving. Saving has no message, so those rows expect 0.
        bool load;
        unsigned mode;
        std::uint32_t validity;
        double x, y, z;
        int keepHeight;
        // The validity that is left: 0 means the point is dropped, while 3 from 7 means it lost
        // only its height.
        std::uint32_t expected;
        unsigned message;
    };
    // The second row lies on the equator at 90 degrees east, 81 degrees from the meridian of zone
    // 32, where the projection is no longer usable. Mode 0 returns the validity 5 as it was given.
    const std::vector<Case> cases = {
        {"mode 1 load without height", true, 1, 3, 4201000.0, 600000.0, 4770000.0, 1, 0, 11405},
        {"mode 1 load far outside the zone", true, 1, 7, 0.0, 6378137.0, 0.0, 1, 0, 11405},
        {"mode 1 load of the earth's centre", true, 1, 7, 0.0, 0.0, 0.0, 1, 0, 11405},
        {"mode 1 save without height", false, 1, 3, 500000.0, 5300000.0, 0.0, 1, 0, 0},
        {"mode 2 save without keeping heights", false, 2, 7, 500000.0, 5300000.0, 400.0, 0, 3, 0},
        {"mode 0 leaves the point alone", true, 0, 5, 1.0, 2.0, 3.0, 1, 5, 0},
        {"mode 2 load of a point without values", true, 2, 0, 9.0, 48.0, 0.0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double x = c.x, y = c.y, z = c.z;
        unsigned message = 0;
        const std::uint32_t result =
            c.load ? KxCoorBase::TransPointLoad(c.mode, &datum, c.validity, &x, &y, &z, 0, c.keepHeight, 1, &message)
                   : KxCoorBase::TransPointSave(c.mode, &datum, c.validity, &x, &y, &z, 0, c.keepHeight, 1);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(message, c.message);
    }
    // A point without height goes out at the site level.
    double x = 500000.0, y = 5300000.0, z = 0.0;
    ASSERT_EQ(KxCoorBase::TransPointSave(1, &datum, 7, &x, &y, &z, 0, 1, 1), 7u);
    double gx = 500000.0, gy = 5300000.0, gz = 0.0;
    // The validity 3 goes in and comes out, so the point stays without height even though the
    // conversion needs one.
    ASSERT_EQ(KxCoorBase::TransPointSave(2, &datum, 3, &gx, &gy, &gz, 0, 1, 1), 3u);
    double cx = 0.0, cy = 0.0, cz = 0.0, lon = HexToDec(gx, 2), lat = HexToDec(gy, 2), h = 250.0;
    // Puts the returned longitude and latitude at the site level of 250 m as a cartesian position,
    // to be compared with the grid point.
    KxDatum::GeoToCartesian(datum.GetEllipsoid(), &lon, &lat, &h, &cx, &cy, &cz, 1);
    double px = 500000.0, py = 5300000.0, pz = 250.0, qx = 0, qy = 0, qz = 0;
    // The same grid point with 250 m given openly, converted directly. Both ways have to meet
    // within a millimetre.
    datum.TerrestrialToCartesian(&px, &py, &pz, &qx, &qy, &qz, 1, 1, nullptr);
    EXPECT_LT(std::hypot(cx - qx, cy - qy, cz - qz), 0.001);
    // Without a datum the point is refused with 0.
    EXPECT_EQ(KxCoorBase::TransPointSave(1, nullptr, 7, &x, &y, &z, 0, 1, 1), 0u);
}

// A link relative to one folder is rewritten to reach the same file from another. Only links that
// begin with a dot are relative in this sense.
TEST(KxCoorPointFilesTest, LocalLinks)
{
    KxPointFileSetting links(KxCoreServices::kListHyperlinks, 1);
    struct Case
    {
        QString link, from, to, expected;
    };
    // In the first row ..\Fotos\p1.jpg seen from /d/proj/a is /d/proj/Fotos/p1.jpg, and from
    // /d/export that is ..\proj\Fotos\p1.jpg. An empty target folder gives the absolute path.
    // Equal folders leave even the slashes alone.
    const std::vector<Case> cases = {
        {"..\\Fotos\\p1.jpg", "/d/proj/a", "/d/export", "..\\proj\\Fotos\\p1.jpg"},
        {".\\p1.jpg", "/d/proj", "/d/proj/sub", "..\\p1.jpg"},
        {"./p1.jpg", "/d/proj", "/d/proj", "./p1.jpg"},
        {"..\\Fotos\\p1.jpg", "/d/proj/a", "", "\\d\\proj\\Fotos\\p1.jpg"},
        {"Fotos\\p1.jpg", "/d/proj", "/d/export", "Fotos\\p1.jpg"},
        {"http://www.example.org/../x.html", "/d/proj", "/d/export", "http://www.example.org/../x.html"},
        {"/d/abs/.\\x.pdf", "/d/proj", "/d/export", "/d/abs/.\\x.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        EXPECT_EQ(KxCoorBase::ReplaceLocalLink(c.link, c.from, c.to, KxCoreServices::Get()), c.expected);
    }
    tag_OBJINFO info;
    // The bar separates the attributes, and > separates two links within one. Each link is
    // converted by itself, and plain text such as "frei" passes unchanged.
    info.attributes = QStringLiteral("..\\a.pdf>..\\b.pdf|frei|.\\c.txt");
    KxCoorBase::ReplaceLocalLinks(&info, QStringLiteral("/d/proj/x"), QStringLiteral("/d/out"), KxCoreServices::Get());
    EXPECT_EQ(info.attributes.section(u'|', 0, 2),
              QStringLiteral("..\\proj\\a.pdf>..\\proj\\b.pdf|frei|..\\proj\\x\\c.txt"));

    // With the setting off the attributes are plain text, and even a link with dots stays as it
    // is.
    KxPointFileSetting off(KxCoreServices::kListHyperlinks, 0);
    EXPECT_EQ(KxCoorBase::ReplaceLocalLink("..\\a.pdf", "/d/proj", "/d/out", KxCoreServices::Get()),
              QStringLiteral("..\\a.pdf"));
}

// Saving turns the links towards the folder of the file, loading turns them back towards the
// folder of the project, so both ends can find the picture.
TEST(KxCoorPointFilesTest, LinksFollowTheFileAgainstTheProjectsOwnFolder)
{
    KxPointFileSetting links(KxCoreServices::kListHyperlinks, 1);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("proj");
    QDir(dir.path()).mkpath("out");
    KxPointFilesDoc doc(dir.filePath("proj/site.KX"));
    KxCoorBase project;
    project.SetDoc(&doc);
    // The dot stands for the folder of the project file, here proj.
    kxcoortest::AddPoints(project, {{"1", 1.0, 2.0, 3.0, 7, "100", ".\\Fotos\\p1.jpg"}});
    KxRecordingFeedback feedback;
    const QString path = dir.filePath("out/p.K");
    ASSERT_EQ(project.SaveCoorFile(path, 0, -1, 0, 0, 0, feedback), 1);
    EXPECT_TRUE(RecordsOf(path).front().endsWith(QStringLiteral("|100|..\\proj\\Fotos\\p1.jpg")))
        << RecordsOf(path).front().toStdString();
    // The conversion works on what is written, not on the stored point.
    EXPECT_EQ(project.GetPointInfo(0).section(u'|', 0, 0), QStringLiteral(".\\Fotos\\p1.jpg"))
        << "the project keeps its link";

    KxCoorBase loaded;
    loaded.SetDoc(&doc);
    // The loading project has the same document, so ..\proj\Fotos seen from out becomes .\Fotos
    // again.
    ASSERT_EQ(loaded.LoadCoorFile(path, 0, 0, 0, nullptr, 0, nullptr, 0, 0, feedback), 1);
    EXPECT_EQ(loaded.GetPointInfo(0).section(u'|', 0, 0), QStringLiteral(".\\Fotos\\p1.jpg"));
    // Both projects let go of the document before they are destroyed.
    loaded.SetDoc(nullptr);
    project.SetDoc(nullptr);
}

// Points are taken over directly from a second project, first all of them and then a corrected
// selection.
TEST(KxCoorPointFilesTest, PointsFromAnotherProject)
{
    KxCoorBase source;
    kxcoortest::AddPoints(source, {{"1", 10.0, 20.0, 5.0, 7, "", ""},
                                   {"2", 11.0, 21.0, 0.0, 3 | KxPointArray::kDtmPoint, "", ""},
                                   {"3", 12.0, 22.0, 7.0, 7, "", ""}});
    KxRecordingFeedback feedback;
    {
        // No active point: every point comes, the terrain-model bit stays behind; one undo step takes all back.
        KxCoorBase target;
        ASSERT_EQ(target.LoadDatabase(&source, 0, nullptr, nullptr, 1, feedback), 1);
        EXPECT_EQ(PointsOf(target), PointsOf(source));
        // PointsOf hides the higher bits, so the missing terrain-model bit is checked here on the
        // full value.
        EXPECT_EQ(target.GetPointValidity(target.GetPointIndex(QStringLiteral("2"))), 3u);
        target.Undo();
        EXPECT_EQ(target.GetPointArray()->GetCount(), 0);
    }
    {
        // The selected points only, with corrections (n indices, then n values) in east and height.
        source.SetPointSel(source.GetPointIndex(QStringLiteral("1")), 1);
        source.SetPointSel(source.GetPointIndex(QStringLiteral("3")), 1);
        // Room for two points: two indices, then two values.
        std::vector<std::int64_t> east(4), height(4);
        const double eastValues[2] = {0.5, -0.25}, heightValues[2] = {1.0, 2.0};
        // The values are doubles inside a block of integers, so their bytes are copied. An
        // assignment would convert 0.5 to 0.
        std::memcpy(&east[2], eastValues, sizeof eastValues);
        std::memcpy(&height[2], heightValues, sizeof heightValues);
        // East, north and height in this order; a null block leaves its coordinate uncorrected.
        const std::int64_t* const blocks[3] = {east.data(), nullptr, height.data()};
        KxCoorBase target;
        ASSERT_EQ(target.LoadDatabase(&source, 1, nullptr, blocks, 0, feedback), 1);
        // Point "1" gets 10 + 0.5 and 5 + 1, point "3" gets 12 - 0.25 and 7 + 2. Point "2" was not
        // selected.
        EXPECT_EQ(PointsOf(target), QStringList({"1 10.500 20.000 6.000 7 |", "3 11.750 22.000 9.000 7 |"}));
    }
}

// Unique names pass silently. With a second "1" in the store the task is refused and the user is
// told why.
TEST(KxCoorPointFilesTest, TasksDemandUniqueNames)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {{"1", 10.0, 20.0, 5.0, 7, "", ""}, {"2", 11.0, 21.0, 6.0, 7, "", ""}});
    KxRecordingFeedback feedback;
    EXPECT_EQ(project.NeedUniquePointNames(feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    char16_t name[17] = {};
    StrEntry(name, KxPointArray::kNameLength, QStringLiteral("1"), 0, 0, 1, 0);
    // Goes straight into the store, which keeps a second point of the name.
    project.GetPointArray()->AddPoint(name, 7, 50.0, 60.0, 1.0, nullptr, nullptr, -1, nullptr, 1);
    feedback.AnswerNext(1);
    EXPECT_EQ(project.NeedUniquePointNames(feedback), 0);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("Die Aufgabe benötigt eindeutige Punktnamen")));
}

// The line is a square of 100 m whose heights run from 10 to 20. The four points of the file each
// differ in what keeps them out.
TEST(KxCoorPointFilesTest, LoadInsideTheActiveLineAndItsHeightRange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.K");
    // p1 fits both tests, p2 lies outside the square, p3 is higher than 20, and p4 lies inside but
    // has no height, so the height range rejects it.
    WritePointFile(path, PointRecord("p1", 7, 50.0, 50.0, 15.0, "") + PointRecord("p2", 7, 150.0, 50.0, 15.0, "") +
                             PointRecord("p3", 7, 50.0, 50.0, 25.0, "") + PointRecord("p4", 3, 60.0, 60.0, 0.0, ""));
    struct Case
    {
        int inside, heightRange;
        QStringList loaded;
    };
    const std::vector<Case> cases = {{1, 0, {"p1", "p3", "p4"}}, {0, 1, {"p1", "p2"}}, {1, 1, {"p1"}}};
    for (const Case& c : cases) {
        // Shows the two switches as one number: 10 for the line alone, 1 for the heights alone, 11
        // for both.
        SCOPED_TRACE(c.inside * 10 + c.heightRange);
        KxCoorBase project;
        kxcoortest::AddPoints(project, {{"A", 0.0, 0.0, 10.0, 7, "", ""},
                                        {"B", 100.0, 0.0, 12.0, 7, "", ""},
                                        {"C", 100.0, 100.0, 20.0, 7, "", ""},
                                        {"D", 0.0, 100.0, 14.0, 7, "", ""}});
        const std::int64_t line = kxcoortest::AddLine(project, "L1", "", {"A", "B", "C", "D"});
        ASSERT_GE(line, 0);
        KxRecordingFeedback feedback;
        ASSERT_EQ(
            project.LoadCoorFile(path, 0, 0, 0, nullptr, 0, project.GetLine(line), c.inside, c.heightRange, feedback),
            1);
        QStringList names;
        // The corners A to D are in the project too and are sorted out by the small p of the
        // loaded names.
        for (const QString& point : PointsOf(project))
            if (point.startsWith(u'p')) names << point.section(u' ', 0, 0);
        EXPECT_EQ(names, c.loaded);
    }
}

namespace
{
/// A terrain model that holds data.
class KxPointFilesDtm : public KxCoorFacade
{
public:
    // A model that reports itself as filled is all the question before loading needs; no real
    // terrain data is involved.
    int IsEmpty() const override { return 0; }
};
} // namespace

TEST(KxCoorPointFilesTest, UniqueNamesAndTheTerrainModel)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.K");
    WritePointFile(path, PointRecord("1", 7, 50.0, 50.0, 15.0, ""));
    // The question about the terrain model is expected with unique names in force, so the setting
    // is held on for the whole test.
    KxPointFileSetting unique(KxCoreServices::kUnique, 1);
    struct Case
    {
        // What the user does with the question: choose a button or close the box.
        std::int64_t answer;
        int result;
        bool dtmKept;
    };
    // "&DGM löschen" drops the terrain model and loads; "&Abbrechen" loads nothing; a closed box loads and keeps it.
    for (const Case& c : std::vector<Case>{{-2, 1, false}, {-3, 0, true}, {2, 1, true}}) {
        SCOPED_TRACE(c.answer);
        KxCoorBase project;
        // The project owns the model from here on, so the test can only ask whether it still has
        // one.
        project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<KxPointFilesDtm>());
        KxRecordingFeedback feedback;
        feedback.AnswerNext(c.answer);
        EXPECT_EQ(project.LoadCoorFile(path, 0, 0, 0, nullptr, 0, nullptr, 0, 0, feedback), c.result);
        ASSERT_FALSE(feedback.Messages().isEmpty());
        EXPECT_TRUE(feedback.Messages().front().startsWith(QStringLiteral("ORTELA verlangt derzeit eindeutige")));
        EXPECT_EQ(project.GetFacade(KxCoorFacadeKind::Dtm) != nullptr, c.dtmKept);
        // The file holds one point, so the return value 1 or 0 is at the same time the number of
        // points loaded.
        EXPECT_EQ(project.GetPointArray()->GetCount(), c.result);
    }
}
