// The EPSG dataset over ODBC on a SQLite fixture with the dataset's table and column names
// (tests/data/epsg/epsg.sqlite, written by make-epsg-fixture.py there from projinfo's output): units, conversions,
// transformations and the definition of EPSG 31467 and 25832.

#include "api/KxDrawRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "epsg/KxEpsgDatabase.h"
#include "refsys/KxRefSystems.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QMap>
#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace
{
QString EpsgFixture()
{
    return kxtest::DataPath(QStringLiteral("epsg/epsg.sqlite"));
}

bool EpsgDriverPresent()
{
    // The first check only says that Qt has its ODBC plugin. Opening the fixture also needs the
    // SQLite driver of the ODBC system, so it is tried with a temporary object.
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")) && KxEpsgDatabase(EpsgFixture()).IsOpen();
}
} // namespace

// Method names, and the units: the sexagesimal examples, lengths, scales and unknown units.
TEST(KxEpsgDatabaseTest, MethodNamesAndUnits)
{
    if (!EpsgDriverPresent()) GTEST_SKIP() << "QODBC or the SQLite ODBC driver missing (tools/deps)";
    EXPECT_EQ(KxEpsgDatabase::EPSG2Proj(QStringLiteral("9807")), QStringLiteral("GK / UTM"));
    EXPECT_EQ(KxEpsgDatabase::EPSG2Proj(QStringLiteral("9809")), QStringLiteral("Stereo II"));
    // A method code without a name of its own comes back unchanged.
    EXPECT_EQ(KxEpsgDatabase::EPSG2Proj(QStringLiteral("1234")), QStringLiteral("1234"));
    KxEpsgDatabase db(EpsgFixture());
    // Traced for the first text: unit 9108 gives 50 + 30/60 + 15.5/3600 = 50.5043055, unit 9110
    // takes whole seconds, 50 + 30/60 + 15/3600 = 50.5041667. A southern latitude turns negative,
    // ppm (9202) become a plain factor, arc seconds (9104) become degrees. An unknown or
    // non-numeric unit code gives ok 0 and value 0.
    struct Case
    {
        const char* value;
        const char* unit;
        int ok;
        double expected;
    } const cases[] = {
        {"50°30'15.5\"N", "9108", 1, 50.5043055}, {"50°30'15.5\"N", "9110", 1, 50.5041667},
        {"50° 30' 15.5\" S", "9108", 1, -50.5043055}, {"123.4", "9001", 1, 123.4},
        {"6.7", "9202", 1, 6.7e-6},                {"0.202", "9104", 1, 0.202 / 3600.0},
        {"45", "9999", 0, 0.0},                    {"45", "9x", 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Neither of the expected results, so a call that leaves ok unwritten fails the test.
        int ok = -1;
        QString label;
        // The values hold degree signs, which take two bytes in UTF-8; read as Latin-1 each would
        // become two characters.
        const double value = db.GetUnitCaps(QString::fromUtf8(c.value), QString::fromLatin1(c.unit), &ok, &label);
        EXPECT_EQ(ok, c.ok);
        // Wide enough for the angles written with seven decimals: 50.50430556 against 50.5043055.
        EXPECT_NEAR(value, c.expected, 1e-7);
    }
}

// Conversions and transformations as projinfo prints them: position vector rotations come back negated, a grid
// transformation and the polar stereographic method are refused.
TEST(KxEpsgDatabaseTest, ConversionsAndTransformations)
{
    if (!EpsgDriverPresent()) GTEST_SKIP() << "QODBC or the SQLite ODBC driver missing (tools/deps)";
    KxEpsgDatabase db(EpsgFixture());
    double params[7] = {};
    ASSERT_TRUE(db.GetOperationParams(QStringLiteral("1777"), params));
    // Order and units of the result: three shifts in metres, three rotations in degrees, the scale
    // as a factor. The dataset's rX of 0.202" thus comes back as -0.202/3600 = -0.0000561°, and
    // 6.7 ppm as 6.7e-6.
    const double expected[7] = {598.1, 73.7, 418.2, -0.202 / 3600, -0.045 / 3600, 2.455 / 3600, 6.7e-6};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(params[i], expected[i], 1e-12) << i;
    // The array still holds the values of 1777, so the zeros prove that this call really wrote all
    // seven.
    ASSERT_TRUE(db.GetOperationParams(QStringLiteral("1149"), params));
    for (double v : params) EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(db.GetOperationParams(QStringLiteral("15948"), params));
    // The code has to be a number as a whole; digits followed by other text are refused.
    EXPECT_FALSE(db.GetOperationParams(QStringLiteral("1777 OR 1=1"), params));
    QString name, message;
    int codes[7] = {};
    double values[7] = {};
    // EPSG2Proj has the single text "GK / UTM" for method 9807; here the conversion itself gets
    // the exact name, GK or UTM.
    ASSERT_TRUE(db.GetProjectionParams(QStringLiteral("16263"), name, codes, values, &message));
    EXPECT_EQ(name, QStringLiteral("GK"));
    ASSERT_TRUE(db.GetProjectionParams(QStringLiteral("16032"), name, codes, values, &message));
    EXPECT_EQ(name, QStringLiteral("UTM"));
    EXPECT_FALSE(db.GetProjectionParams(QStringLiteral("19983"), name, codes, values, &message));
    // The message names the method code that was refused, so the user can see why the conversion
    // is not available.
    EXPECT_TRUE(message.contains(QStringLiteral("9830")));
}

// SetEPSGDefinition for 31467 and 25832 gives the projection code and the parameters of projinfo
// (+proj=tmerc +lon_0=9 +k=1 +x_0=3500000 +ellps=bessel +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7 and
// +proj=utm +zone=32 +ellps=GRS80 +towgs84=0,0,0,0,0,0,0).
TEST(KxEpsgDatabaseTest, DefinitionsOfTwoProjectedSystems)
{
    if (!EpsgDriverPresent()) GTEST_SKIP() << "QODBC or the SQLite ODBC driver missing (tools/deps)";
    KxDrawRegisterComputationResources();
    KxRecordingFeedback feedback;
    KxRefSystems table(&feedback);
    KxRefSysTableLink link(table, feedback);
    link.SetEpsgDatabase(EpsgFixture());
    // KxDatum is given no table in this test; it reaches table and database through the installed
    // link. The former link is kept to be put back at the end.
    KxRefSysLink* previous = KxRefSysLink::Get();
    KxRefSysLink::Install(&link);
    // The values of p start with the scale factor and the central meridian, and the false easting
    // is p[3]. The Z rotation is in arc seconds with the sign opposite to +towgs84, so -2.455
    // there is 2.455 here; the scale is in ppm.
    struct Case
    {
        const char* codes;
        int code;
        double p[6];
        double a, rotationZ, scale;
        const char* datumName;
    } const cases[] = {{"31467;1777", 0, {1.0, 9.0, 0.0, 3500000.0, 0.0, 0.0}, 6377397.155, 2.455, 6.7,
                        "Deutsches Hauptdreiecksnetz"},
                       {"25832;1149", 1, {0.9996, 9.0, 0.0, 500000.0, 0.0, 0.0}, 6378137.0, 0.0, 0.0,
                        "European Terrestrial Reference System 1989 ensemble"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        KxDatum datum;
        // The text pairs the code of the projected system with that of the transformation to WGS
        // 84, parted by a semicolon.
        ASSERT_EQ(datum.SetEPSGDefinition(QString::fromLatin1(c.codes)), 1);
        double p[6] = {};
        EXPECT_EQ(datum.GetProjection(p), c.code);
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(p[i], c.p[i], 1e-9) << i;
        EXPECT_NEAR(datum.GetRefSystem().a, c.a, 1e-6);
        EXPECT_EQ(datum.GetRefSystem().name, QString::fromLatin1(c.datumName)) << "the system's own datum";
        EXPECT_NEAR(datum.GetRefSystem().rotations[2], c.rotationZ, 1e-9);
        EXPECT_NEAR(datum.GetRefSystem().scale, c.scale, 1e-9);
        EXPECT_EQ(datum.IsZoneSystem(), 0);
        int codes[2] = {};
        datum.GetEPSGCode(codes);
        // Both codes must be readable again from the datum, so that the definition can be rebuilt
        // from them.
        EXPECT_EQ(QStringLiteral("%1;%2").arg(codes[0]).arg(codes[1]), QString::fromLatin1(c.codes));
    }
    // 4326 is a geographic system without a projection: the definition is refused and the fresh
    // datum stays invalid.
    KxDatum unknown;
    EXPECT_EQ(unknown.SetEPSGDefinition(QStringLiteral("4326;0")), 0);
    EXPECT_EQ(unknown.IsValid(0), 0);
    // The link, the table and the feedback are locals of this test, so the global link must not
    // point to them once it ends.
    KxRefSysLink::Install(previous);
}

// The list of projected systems, one row per extent as Debian's PROJ database records them, with the datum each
// uses by kind: ETRS89 by its newest member always, WGS 84 by its newest member for kinds 1 and 2 (kind 1 lists
// only those systems); the code of one system is a bound value.
TEST(KxEpsgDatabaseTest, CrsListWithExtentsAndEnsembleMembers)
{
    if (!EpsgDriverPresent()) GTEST_SKIP() << "QODBC or the SQLite ODBC driver missing (tools/deps)";
    KxEpsgDatabase db(EpsgFixture());
    // Maps each system code to its datum code for one kind. The lambda returns a value, so it has
    // to use EXPECT: the ASSERT macros need a function returning void.
    const auto datums = [&db](const QString& code, int kind) {
        std::vector<KxEpsgDatabase::CrsRow> rows;
        EXPECT_TRUE(db.GetCrsRows(code, kind, rows));
        QMap<QString, QString> byCode;
        for (const auto& row : rows) {
            // A second row of the same code would silently overwrite the first in the map, so it
            // is caught here.
            EXPECT_FALSE(byCode.contains(row.code)) << row.code.toStdString();
            byCode[row.code] = row.datumCode;
        }
        return byCode;
    };
    using Datums = QMap<QString, QString>;
    // Kind 0 shows the difference between the ensembles: 25832 already has the member 1206, while
    // 32632 still has the ensemble code 6326 and changes to 1309 only with kinds 1 and 2.
    EXPECT_EQ(datums(QString(), 0), (Datums{{"25832", "1206"}, {"31467", "6314"}, {"32632", "6326"}}));
    EXPECT_EQ(datums(QString(), 1), (Datums{{"32632", "1309"}}));
    EXPECT_EQ(datums(QString(), 2), (Datums{{"25832", "1206"}, {"31467", "6314"}, {"32632", "1309"}}));
    // The call itself succeeds, as the check inside the lambda demands, and merely finds no rows.
    // A malformed code, tested further down, makes it return false instead.
    EXPECT_EQ(datums(QStringLiteral("4314"), 2), Datums{}) << "a geographic system is no projected one";

    std::vector<KxEpsgDatabase::CrsRow> rows;
    // The leading blank is intended: blanks around the code must not prevent the match.
    ASSERT_TRUE(db.GetCrsRows(QStringLiteral(" 25832"), 2, rows));
    ASSERT_EQ(rows.size(), 1u);
    // Refers into rows, so the checks on it have to stand before the next GetCrsRows call, which
    // is handed the same vector.
    const KxEpsgDatabase::CrsRow& etrs = rows[0];
    EXPECT_EQ(etrs.name, QStringLiteral("ETRS89 / UTM zone 32N"));
    EXPECT_EQ(etrs.conversion, QStringLiteral("16032"));
    EXPECT_EQ(etrs.method, QStringLiteral("9807"));
    EXPECT_EQ(etrs.baseCodes[0], QStringLiteral("4258"));
    EXPECT_TRUE(etrs.baseCodes[1].isEmpty());
    // The name remains that of the ensemble, although the datum code of this row is that of its
    // member 1206.
    EXPECT_EQ(etrs.datumName, QStringLiteral("European Terrestrial Reference System 1989 ensemble"));
    EXPECT_EQ(etrs.ellipsoid, QStringLiteral("GRS 1980"));
    EXPECT_EQ(etrs.primeMeridian, QStringLiteral("Greenwich"));
    EXPECT_EQ(etrs.extent, QString::fromUtf8("Europe - 6°E to 12°E and ETRS89 by country"));
    EXPECT_EQ(etrs.west, 6.0);
    EXPECT_EQ(etrs.south, 38.76);
    EXPECT_EQ(etrs.east, 12.01);
    EXPECT_EQ(etrs.north, 84.33);
    EXPECT_FALSE(db.GetCrsRows(QStringLiteral("25832 OR 1=1"), 2, rows));

    QString sql;
    // Builds only the statement, without a database. It has to end in a placeholder and must not
    // contain the code, which is bound when the query runs.
    KxEpsgDatabase::GetCRSTable(sql, QStringLiteral("25832"), 1);
    EXPECT_TRUE(sql.contains(QStringLiteral("OPTOWGS")));
    EXPECT_TRUE(sql.endsWith(QStringLiteral("= ?")));
    EXPECT_FALSE(sql.contains(QStringLiteral("25832")));
}
