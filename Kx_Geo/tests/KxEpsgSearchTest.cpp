// The search over the projected systems of the EPSG dataset and the queries about one row, on a SQLite fixture with
// the dataset's table and column names (tests/data/epsg/epsg-search.sqlite, written by make-epsg-search-fixture.py
// there from projinfo's output and Debian's PROJ database; the provenance of every row is at the head of that
// script), and the local copy that an Access file is read into.

#include "KxTestEnv.h"
#include "epsg/KxEpsgCache.h"
#include "epsg/KxEpsgDatabase.h"
#include "epsg/KxEpsgSelection.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
QString SearchFixture()
{
    return kxtest::DataPath(QStringLiteral("epsg/epsg-search.sqlite"));
}

bool SearchDriverPresent()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")) && KxEpsgDatabase(SearchFixture()).IsOpen();
}

std::vector<EpsgCrsRow> Search(const KxEpsgDatabase& db, const QString& criterion)
{
    std::vector<EpsgCrsRow> rows;
    EXPECT_TRUE(db.Search().QueryCrsRows(criterion, rows)) << criterion.toStdString();
    return rows;
}

QSet<QString> CrsCodes(const std::vector<EpsgCrsRow>& rows)
{
    QSet<QString> codes;
    for (const EpsgCrsRow& row : rows)
        codes.insert(row.crsCode);
    return codes;
}

const EpsgCrsRow* RowOf(const std::vector<EpsgCrsRow>& rows, const char* crs, const char* operation)
{
    for (const EpsgCrsRow& row : rows)
        if (row.crsCode == QLatin1String(crs) && row.opCode == QLatin1String(operation)) return &row;
    return nullptr;
}
} // namespace

TEST(KxEpsgSearchTest, MethodOfCriterionTriesTwoWordNamesFirst)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Lambert II", "9802"},
        {"lambert", "9801"},
        {"utm", "9807"},
        {"DHDN / GK", "9807"},
        {"stereo ii", "9809"},
        {"Stereo 70", "9830"},
        {"Soldner", "9806"},
        {"Plattkarte", "1028"},
        {"schweizer doppelprojektion", "9815"},
        {"DHDN", ""},
        {"", ""},
    };
    for (const auto& [criterion, method] : cases)
        EXPECT_EQ(KxEpsgSearch::MethodOfCriterion(QString::fromLatin1(criterion)), QLatin1String(method)) << criterion;
}

// An integer searches the code alone; the same digits with a letter make a text search. The text enters every
// pattern as a bound value and never the statement.
TEST(KxEpsgSearchTest, CodeOrTextCriterionAndBoundValues)
{
    if (!SearchDriverPresent()) GTEST_SKIP() << "QODBC or the SQLite ODBC driver missing (tools/deps)";
    KxEpsgDatabase db(SearchFixture());
    EXPECT_EQ(CrsCodes(Search(db, QStringLiteral("31467"))), QSet<QString>{QStringLiteral("31467")});
    EXPECT_TRUE(Search(db, QStringLiteral("31467 a")).empty());
    const QString hostile = QStringLiteral("x' OR 1=1 OR 'a' LIKE 'a");
    EXPECT_TRUE(Search(db, hostile).empty());
    QString sql;
    QVariantList values;
    KxEpsgSearch::ComposeSearch(hostile, sql, values);
    EXPECT_FALSE(sql.contains(QStringLiteral("1=1")));
    EXPECT_TRUE(values.contains(QVariant(QLatin1Char('%') + hostile + QLatin1Char('%'))));
    EXPECT_EQ(sql.count(u'?'), values.size());
    EXPECT_EQ(sql.count(u'('), sql.count(u')'));
    EXPECT_EQ(CrsCodes(Search(db, QString())).size(), 6) << "an empty criterion matches every system";
}

// Texts match names, extents, datums and aliases; a projection name adds its method.
TEST(KxEpsgSearchTest, TextSearchWithProjectionMethods)
{
    if (!SearchDriverPresent()) GTEST_SKIP() << "QODBC or the SQLite ODBC driver missing (tools/deps)";
    KxEpsgDatabase db(SearchFixture());
    using Codes = QSet<QString>;
    const std::pair<const char*, Codes> cases[] = {
        // 31287 "MGI / Austria Lambert" holds no "Lambert II": found by its method 9802.
        {"Lambert II", Codes{"31287"}},
        {"lambert", Codes{"27572", "31287"}},
        // The method 9807 is GK's too.
        {"utm", Codes{"31467", "25832", "32660", "32760"}},
        // 31467 "DHDN / 3-degree Gauss-Kruger zone 3": by its method 9807.
        {"GK", Codes{"31467", "25832", "32660", "32760"}},
        // An alias of 27572, and one of the datum of 31287.
        {"France II", Codes{"27572"}},
        {"Militar-Geographische", Codes{"31287"}},
        {"Clarke 1880", Codes{"27572"}},
        {"Paris", Codes{"27572"}},
        {"Austria", Codes{"31287"}},
    };
    for (const auto& [criterion, codes] : cases)
        EXPECT_EQ(CrsCodes(Search(db, QString::fromLatin1(criterion))), codes) << criterion;
}

// Rows carry the transformation whose extent overlaps the system's: the NTv2 grid never, a box that touches the
// system's west edge yes, one that touches its north edge not; a system on the WGS 84 ensemble comes without
// transformation, with the newest member as its datum.
TEST(KxEpsgSearchTest, RowsWithTheirTransformations)
{
    if (!SearchDriverPresent()) GTEST_SKIP() << "QODBC or the SQLite ODBC driver missing (tools/deps)";
    KxEpsgDatabase db(SearchFixture());
    const std::vector<EpsgCrsRow> rows = Search(db, QString());
    QSet<QString> pairs;
    for (const EpsgCrsRow& row : rows)
        pairs.insert(row.crsCode + u';' + row.opCode);
    EXPECT_EQ(pairs, (QSet<QString>{"31467;1777", "31467;990001", "25832;1149", "27572;8094", "31287;1618", "32660;",
                                    "32760;"}));
    EXPECT_EQ(rows.size(), 7u) << "UNION drops equal rows";

    const EpsgCrsRow* paris = RowOf(rows, "27572", "8094");
    ASSERT_TRUE(paris);
    EXPECT_EQ(paris->crsName, QStringLiteral("NTF (Paris) / Lambert zone II"));
    EXPECT_EQ(paris->opType, QStringLiteral("concatenated operation"));
    EXPECT_EQ(paris->opAccuracy.toDouble(), 2.0);
    EXPECT_EQ(paris->opExtent, QStringLiteral("France - onshore - mainland and Corsica"));
    EXPECT_EQ(paris->crsExtent, QStringLiteral("France - mainland 45.45°N to 48.15°N. Also all mainland."));
    EXPECT_EQ(paris->primeMeridian, QStringLiteral("Paris"));
    EXPECT_EQ(paris->datumCode, QStringLiteral("6807"));
    EXPECT_EQ(paris->datumName, QStringLiteral("Nouvelle Triangulation Francaise (Paris)"));
    EXPECT_EQ(paris->baseCrsCode, QStringLiteral("4807"));
    EXPECT_EQ(paris->ellipsoidName, QStringLiteral("Clarke 1880 (IGN)"));
    EXPECT_EQ(paris->projection, QStringLiteral("Lambert"));
    EXPECT_EQ(paris->conversionCode, QStringLiteral("18082"));

    const EpsgCrsRow* north = RowOf(rows, "32660", "");
    ASSERT_TRUE(north);
    EXPECT_EQ(north->datumCode, QStringLiteral("1309"));
    EXPECT_EQ(north->projection, QStringLiteral("GK / UTM"));
    EXPECT_TRUE(north->opType.isEmpty() && north->opAccuracy.isEmpty() && north->opExtent.isEmpty());
    EXPECT_EQ(RowOf(rows, "25832", "1149")->datumCode, QStringLiteral("1206"));
    EXPECT_EQ(RowOf(rows, "31287", "1618")->projection, QStringLiteral("Lambert II"));
}

TEST(KxEpsgSearchTest, ExtentsAxesAndConcatenatedOperations)
{
    if (!SearchDriverPresent()) GTEST_SKIP() << "QODBC or the SQLite ODBC driver missing (tools/deps)";
    KxEpsgDatabase db(SearchFixture());
    const KxEpsgObjectQueries& objects = db.Objects();
    struct ExtentCase
    {
        const char* code;
        const char* table;
        const char* name;
        double east, north, west, south;
    } const extents[] = {
        {"27572", "Coordinate Reference System", "France - mainland 45.45°N to 48.15°N. Also all mainland.", 8.23,
         51.14, -4.87, 42.33},
        {"6807", "DATUM", "France - onshore - mainland and Corsica", 9.63, 51.14, -4.87, 41.31},
        {"1618", "COORDINATE_OPERATION", "Austria", 17.17, 49.02, 9.53, 46.4},
    };
    for (const ExtentCase& c : extents) {
        SCOPED_TRACE(c.code);
        EpsgExtent extent;
        objects.QueryExtent(QString::fromLatin1(c.code), QString::fromLatin1(c.table), extent);
        EXPECT_EQ(extent.name, QString::fromUtf8(c.name));
        EXPECT_EQ(extent.east, c.east);
        EXPECT_EQ(extent.north, c.north);
        EXPECT_EQ(extent.west, c.west);
        EXPECT_EQ(extent.south, c.south);
    }
    EpsgExtent kept{QStringLiteral("old"), 1.0, 2.0, 3.0, 4.0};
    objects.QueryExtent(QStringLiteral("27572"), QStringLiteral("DATUM"), kept);
    EXPECT_TRUE(kept.name.isEmpty());
    EXPECT_EQ(kept.east, 1.0);
    EXPECT_EQ(kept.south, 4.0);

    // 31467 and 31287 have northing first (EPSG 4530).
    const std::pair<const char*, int> axes[] = {{"25832", 1}, {"27572", 1}, {"32760", 1}, {"31467", 0}, {"31287", 0}};
    for (const auto& [code, flag] : axes)
        EXPECT_EQ(objects.CheckAxes(QString::fromLatin1(code)), flag) << code;

    struct PathCase
    {
        const char* code;
        const char* result;
        int supported;
    } const paths[] = {{"8094", "1193", 1}, {"990010", "1193", 0}, {"990011", "1618", 0}, {"1777", "", 0}};
    for (const PathCase& c : paths) {
        int supported = 1;
        EXPECT_EQ(objects.ResolveConcatenated(QString::fromLatin1(c.code), &supported), QLatin1String(c.result))
            << c.code;
        EXPECT_EQ(supported, c.supported) << c.code;
    }

    const EpsgOperationInfo info = objects.QueryOperationInfo(QStringLiteral("1777"));
    EXPECT_EQ(info.version, QStringLiteral("EPSG-Deu W 3m"));
    EXPECT_EQ(info.accuracy.toDouble(), 3.0);
    EXPECT_EQ(info.revisionDate, QStringLiteral("16. Oct 2006"));
    EXPECT_EQ(info.reportDate, QStringLiteral("30. Oct 2006"));
    EXPECT_TRUE(info.scope.startsWith(QStringLiteral("(null/copy) Approximation")));
    EXPECT_TRUE(objects.QueryOperationInfo(QStringLiteral("1149")).reportDate.isEmpty());
}

TEST(KxEpsgSearchTest, ProjectionCodesAndStripOrigin)
{
    const std::pair<const char*, int> names[] = {{"GK", 0},        {"UTM", 1},        {"Soldner", 2},
                                                 {"Lambert", 3},   {"Lambert II", 4}, {"Stereo", 5},
                                                 {"Stereo II", 8}, {"Plattkarte", 9}, {"Schweizer Doppelprojektion", 6},
                                                 {"Lokal", -1},    {"lambert", -1},   {"GK / UTM", -1}};
    for (const auto& [name, code] : names) {
        int result = -1;
        KxEpsgObjectQueries::GetProjectionCode(QString::fromLatin1(name), &result);
        EXPECT_EQ(result, code) << name;
    }
    const std::pair<const char*, double> origins[] = {{"16060", -183.0}, {"16160", -183.0}, {"16001", -183.0},
                                                      {"16101", -183.0}, {"16061", 0.0},    {"16263", 0.0}};
    for (const auto& [code, origin] : origins)
        EXPECT_EQ(KxEpsgObjectQueries::StripOrigin(QString::fromLatin1(code)), origin) << code;
}

// Datum, projection and seven parameters of the rows equal projinfo (EPSG:27572 +proj=lcc +lat_1=46.8 +lat_0=46.8
// +lon_0=0 +k_0=0.99987742 +x_0=600000 +y_0=2200000 +ellps=clrk80ign +pm=paris, 1193 = +towgs84=-168,-60,320;
// EPSG:31287 +proj=lcc +lat_0=47.5 +lon_0=13.3333333333333 +lat_1=49 +lat_2=46 +x_0=400000 +y_0=400000
// +ellps=bessel, 1618 position vector 577.326,90.129,463.919,5.137,1.474,5.297,2.4232; EPSG:32660 and 32760
// +proj=utm +zone=60 (+south)), the rotations in the coordinate-frame convention of the reference systems.
TEST(KxEpsgSearchTest, DefinitionsEqualProjinfo)
{
    if (!SearchDriverPresent()) GTEST_SKIP() << "QODBC or the SQLite ODBC driver missing (tools/deps)";
    KxEpsgDatabase db(SearchFixture());
    struct Case
    {
        const char* crs;
        const char* operation;
        int code;
        double p[6];
        double a, inverseFlattening;
        double seven[7];
    } const cases[] = {
        {"27572",
         "1193",
         3,
         {0.99987742, 2.5969213 * 0.9, 52 * 0.9, 600000.0, 2200000.0, 0.0},
         6378249.2,
         293.466021293627,
         {-168.0, -60.0, 320.0, 0.0, 0.0, 0.0, 0.0}},
        {"31287",
         "1618",
         4,
         {46.0, 13.3333333333333, 49.0, 400000.0, 400000.0, 47.5},
         6377397.155,
         299.1528128,
         {577.326, 90.129, 463.919, -5.137, -1.474, -5.297, 2.4232}},
        {"32660", "0", 1, {0.9996, 177.0, 0.0, 500000.0, 0.0, 0.0}, 6378137.0, 298.257223563, {}},
        {"32760", "0", 1, {0.9996, 177.0, 0.0, 500000.0, 10000000.0, 0.0}, 6378137.0, 298.257223563, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crs);
        KxDatumSystem system;
        int code = -1;
        double p[6] = {};
        QString message;
        ASSERT_TRUE(
            db.GetDefinition(QString::fromLatin1(c.crs), QString::fromLatin1(c.operation), system, &code, p, &message))
            << message.toStdString();
        EXPECT_EQ(code, c.code);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(p[i], c.p[i], 1e-7) << i;
        EXPECT_NEAR(system.a, c.a, 1e-6);
        const double f = 1.0 / c.inverseFlattening, e2 = f * (2.0 - f);
        EXPECT_NEAR(system.secondEccSq, e2 / (1.0 - e2), 1e-12);
        const double seven[7] = {system.shifts[0],    system.shifts[1],    system.shifts[2], system.rotations[0],
                                 system.rotations[1], system.rotations[2], system.scale};
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR(seven[i], c.seven[i], 1e-9) << i;
    }
}

// An Access file is read once into a SQLite copy, table by table; here the copy is made from the fixture, and
// answers the search alike.
TEST(KxEpsgSearchTest, LocalCopyAnswersLikeItsSource)
{
    if (!SearchDriverPresent()) GTEST_SKIP() << "QODBC or the SQLite ODBC driver missing (tools/deps)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));
    {
        // A typed source, as the Access driver is (the SQLite ODBC driver guesses the types of untyped columns).
        QSqlDatabase source = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("KxEpsgSearchTest"));
        source.setDatabaseName(SearchFixture());
        source.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(source.open());
        EXPECT_TRUE(KxEpsgCache::Copy(source, copy));
        EXPECT_FALSE(KxEpsgCache::Copy(source, dir.filePath(QStringLiteral("missing/copy.sqlite"))));
        source.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("KxEpsgSearchTest"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing/copy.sqlite"))));
    KxEpsgDatabase original(SearchFixture()), copied(copy);
    ASSERT_TRUE(copied.IsOpen());
    const auto texts = [](const std::vector<EpsgCrsRow>& rows) {
        QStringList lines;
        for (const EpsgCrsRow& row : rows)
            lines << QStringList{row.crsCode, row.opCode, row.opAccuracy, row.crsExtent, row.datumCode, row.projection}
                         .join(u';');
        lines.sort();
        return lines;
    };
    for (const char* criterion : {"", "lambert", "31467"})
        EXPECT_EQ(texts(Search(original, QString::fromLatin1(criterion))).join(u"\n").toStdString(),
                  texts(Search(copied, QString::fromLatin1(criterion))).join(u"\n").toStdString())
            << criterion;
    EXPECT_TRUE(KxEpsgCache::LocalCopyOf(dir.filePath(QStringLiteral("none.mdb")), dir.path()).isEmpty());
}

// The details of a chosen row: a concatenated operation by its Helmert step, the prime meridian of Paris, the strip
// origin of UTM zone 60; a system on the WGS 84 ensemble with zero parameters, supported.
TEST(KxEpsgSearchTest, SelectionOfRows)
{
    if (!SearchDriverPresent()) GTEST_SKIP() << "QODBC or the SQLite ODBC driver missing (tools/deps)";
    KxEpsgDatabase db(SearchFixture());
    const std::vector<EpsgCrsRow> rows = Search(db, QString());
    KxEpsgSelection paris;
    paris.Read(db, *RowOf(rows, "27572", "8094"));
    EXPECT_EQ(paris.crsCode, 27572);
    EXPECT_EQ(paris.operationCode, 1193);
    EXPECT_EQ(paris.datumSupported + paris.projectionSupported + paris.operationSupported + paris.axesEastNorth, 4);
    EXPECT_EQ(paris.projectionCode, 3);
    EXPECT_NEAR(paris.p[1], 2.5969213 * 0.9, 1e-9);
    EXPECT_NEAR(paris.primeMeridian, 2.5969213 * 0.9, 1e-9);
    // 2.33722917 degrees = 2°20'14.025".
    EXPECT_TRUE(paris.primeMeridianText.startsWith(QStringLiteral("Paris (2.20140")))
        << paris.primeMeridianText.toStdString();
    EXPECT_EQ(paris.shifts[0], -168.0);
    EXPECT_EQ(paris.shifts[2], 320.0);
    EXPECT_EQ(paris.operationBox.name, QStringLiteral("France - onshore - mainland and Corsica"));
    EXPECT_EQ(paris.operationInfo.version, QStringLiteral("IGN-Fra"));
    EXPECT_EQ(paris.stripOrigin, 0.0);
    const KxDatumSystem system = paris.GetSystem();
    EXPECT_EQ(system.name, QStringLiteral("Nouvelle Triangulation Francaise (Paris)"));
    EXPECT_EQ(system.ellipsoidName, QStringLiteral("Clarke 1880 (IGN);6378249.200;6356515.000"));

    KxEpsgSelection north;
    north.Read(db, *RowOf(rows, "32660", ""));
    EXPECT_EQ(north.operationSupported, 1);
    EXPECT_EQ(north.operationCode, 0);
    EXPECT_EQ(north.stripOrigin, -183.0);
    EXPECT_EQ(north.projectionCode, 1);
    EXPECT_EQ(north.scale, 0.0);

    KxEpsgSelection austria;
    austria.Read(db, *RowOf(rows, "31287", "1618"));
    EXPECT_EQ(austria.axesEastNorth, 0);
    EXPECT_NEAR(austria.rotations[0], -5.137, 1e-9);
    EXPECT_NEAR(austria.scale, 2.4232, 1e-9);
    EXPECT_EQ(austria.projectionCode, 4);
}
