// UTM grid references against GeographicLib GeoConvert -m (data/datum/utmgrid.txt, written by
// make-utmgrid-fixtures.py there), reading them back, and the references that are refused.

#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "datum/KxDatumEllipsoids.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{
struct GridCase
{
    int zone;
    bool south;
    double easting, northing;
    QString reference;
};

std::vector<GridCase> ReadGridCases()
{
    QFile file(kxtest::DataPath(QStringLiteral("datum/utmgrid.txt")));
    std::vector<GridCase> cases;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return cases;
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        if (f.size() < 4 || f[0].startsWith(u'#')) continue;
        cases.push_back({f[0].chopped(1).toInt(), f[0].endsWith(u's'), f[1].toDouble(), f[2].toDouble(),
                         f[3].trimmed()});
    }
    return cases;
}

/// The UTM zone system of a zone: the zone number in the easting, false northing 10 000 km in the south.
KxDatum GridUtm(int zone, bool south)
{
    KxDatumSystem system;
    system.name = QStringLiteral("WGS 84");
    system.ellipsoidName = QStringLiteral("15");
    KxDatumEllipsoids::Find(system.ellipsoidName, &system.a, &system.secondEccSq);
    KxDatum datum;
    const double p[6] = {0.9996, zone * 6.0 - 183.0, 6.0, zone * 1000000.0 + 500000.0, south ? 10000000.0 : 0.0, 0.0};
    datum.SetParams(system, 1, p);
    return datum;
}

/// The reference without blanks and without the leading zero of a one-digit zone.
QString GridCompact(QString reference)
{
    reference.remove(u' ');
    return reference.startsWith(u'0') ? reference.mid(1) : reference;
}
} // namespace

TEST(KxDatumUtmGridTest, ReferencesAgreeWithGeoConvertAndReadBack)
{
    const std::vector<GridCase> cases = ReadGridCases();
    ASSERT_EQ(cases.size(), 16u);
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.reference.toStdString());
        const KxDatum utm = GridUtm(c.zone, c.south);
        ASSERT_EQ(utm.GetZone(), c.zone);
        const double grid[3] = {c.zone * 1000000.0 + c.easting, c.northing, 0.0};
        QString text = QStringLiteral("*** ** ****# ****#");
        ASSERT_EQ(utm.FormatUtmGrid(grid, text), 1);
        EXPECT_EQ(GridCompact(text), GridCompact(c.reference));
        double back[2] = {};
        ASSERT_EQ(utm.InterpreteUtmGrid(c.reference, back), 0);
        EXPECT_EQ(back[0], c.zone * 1000000.0 + std::floor(c.easting));
        EXPECT_EQ(back[1], std::floor(c.northing));
    }
}

// Coarser and finer references, and texts that are no reference: four digits per coordinate is a reference of
// 10 m (-1), told apart from an error.
TEST(KxDatumUtmGridTest, DigitsPerCoordinateAndErrors)
{
    const KxDatum utm = GridUtm(32, false);
    double out[2] = {};
    struct Case
    {
        const char* text;
        int result;
        double east, north;
    } const cases[] = {
        {"32UNA1234512345", 0, 32512345.0, 5512345.0},
        {"32U NA 123 123", -2, 32512300.0, 5512300.0},
        {"32una12341234", -1, 32512340.0, 5512340.0},
        {"32UNA123456123456", 1, 32512345.6, 5512345.6},
        {"32UNI1234512345", KxDatum::kUtmGridError, 0, 0},
        {"32UNA123451234", KxDatum::kUtmGridError, 0, 0},
        {"32UNA", KxDatum::kUtmGridError, 0, 0},
        {"UNA1234512345", KxDatum::kUtmGridError, 0, 0},
        {"32UAA1234512345", KxDatum::kUtmGridError, 0, 0}, // A is no column of zone 32
        {"32U1NA12345", KxDatum::kUtmGridError, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(utm.InterpreteUtmGrid(QString::fromLatin1(c.text), out), c.result);
        if (c.result == KxDatum::kUtmGridError) continue;
        EXPECT_NEAR(out[0], c.east, 1e-6);
        EXPECT_NEAR(out[1], c.north, 1e-6);
    }
    EXPECT_EQ(KxDatum().InterpreteUtmGrid(QStringLiteral("32UNA1234512345"), out), KxDatum::kUtmGridError);
}

// Outside the bands, beyond the columns and for an object without zones there is no reference; the digits are
// truncated, also with decimals.
TEST(KxDatumUtmGridTest, FormatLimitsAndTruncation)
{
    const KxDatum utm = GridUtm(32, false);
    QString text = QStringLiteral("*** ** ****# ****#");
    const double polar[3] = {32500000.0, 9500000.0, 0.0};
    EXPECT_EQ(utm.FormatUtmGrid(polar, text), 0);
    const double far[3] = {32050000.0, 5500000.0, 0.0};
    EXPECT_EQ(utm.FormatUtmGrid(far, text), 0);
    const double point[3] = {32512345.678, 5512345.999, 0.0};
    text = QStringLiteral("** * ** ######## ########");
    ASSERT_EQ(utm.FormatUtmGrid(point, text), 1);
    EXPECT_EQ(text, QStringLiteral("32 U NA 12345678 12345999"));
    KxDatum plain;
    plain.SetEllipsoid(KxDatum::GetWgsEllipsoid());
    plain.SetUtmZone(32, 0);
    text = QStringLiteral("*** ** ****# ****#");
    EXPECT_EQ(plain.FormatUtmGrid(point, text), 0);
}
