// The definition text of the coordinate reference system without the geodetic library's table: the system is the
// text's own, with a built-in ellipsoid.

#include "KxDatumTestSupport.h"
#include "api/KxDatum.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{
/// The text with field i replaced.
QString WithField(const QString& text, int i, const QString& value)
{
    QStringList fields = text.split(u'|');
    fields[i] = value;
    return fields.join(u'|');
}
} // namespace

// A UTM object written and read again is the same object; field 15 stays empty for a latitude of origin 0.
TEST(KxDatumTextTest, CurrentFormatRoundTrip)
{
    KxDatum datum;
    ASSERT_EQ(datum.SetDefinition(kxdatumtest::Utm32Definition(), QStringLiteral("GCG2016|")), 1);
    EXPECT_EQ(datum.GetZone(), 32);
    EXPECT_EQ(datum.GetRefSystem().a, 6378137.0);
    QString geoid;
    const QString text = datum.GetDefinition(geoid);
    EXPECT_EQ(text, kxdatumtest::Utm32Definition());
    EXPECT_EQ(geoid, QStringLiteral("GCG2016|"));
    EXPECT_TRUE(text.split(u'|')[15].isEmpty());
    KxDatum again;
    ASSERT_EQ(again.SetDefinition(text, geoid), 1);
    EXPECT_EQ(again.Compare(datum), 0);
}

// Levels, radius, refraction, the EPSG codes and the system info are written with their decimals and read back;
// info without codes stands behind an empty codes field, and a text without both fields leaves the codes at -1.
TEST(KxDatumTextTest, LevelsCodesAndInfo)
{
    KxDatum datum;
    ASSERT_EQ(datum.SetDefinition(kxdatumtest::Gk3Definition(), QString()), 1);
    int codes[2] = {};
    datum.GetEPSGCode(codes);
    EXPECT_EQ(codes[0], -1);
    EXPECT_EQ(codes[1], -1);
    datum.SetSiteLevel(123.4567);
    datum.SetZeroLevel(100.0);
    datum.SetEarthRadius(6380000.4);
    datum.SetRefraction(0.2);
    const QString info[2] = {QStringLiteral("DE_DHDN"), QStringLiteral("DE_DHHN92")};
    datum.SetSystemInfo(info);
    QString geoid;
    const QString withInfo = datum.GetDefinition(geoid);
    EXPECT_TRUE(withInfo.endsWith(QStringLiteral("|123.457|100.000|6380000|0.20||DE_DHDN;DE_DHHN92|")))
        << withInfo.toStdString();
    const int set[2] = {31467, 1777};
    datum.SetEPSGCode(set);
    const QString both = datum.GetDefinition(geoid);
    EXPECT_TRUE(both.endsWith(QStringLiteral("|0.20|31467;1777|DE_DHDN;DE_DHHN92|"))) << both.toStdString();
    KxDatum back;
    ASSERT_EQ(back.SetDefinition(both, QString()), 1);
    back.GetEPSGCode(codes);
    EXPECT_EQ(codes[0], 31467);
    EXPECT_EQ(codes[1], 1777);
    QString texts[2];
    back.GetSystemInfo(texts);
    EXPECT_EQ(texts[1], QStringLiteral("DE_DHHN92"));
    EXPECT_EQ(back.GetSiteLevel(), 123.457);
    EXPECT_EQ(back.GetZeroLevel(), 100.0);
    EXPECT_EQ(back.GetEarthRadius(), 6380000.0);
    EXPECT_EQ(back.GetRefraction(), 0.2);
}

// Field cases: code 10 reads as UTM, the latitude of origin of a GK object is not written, a refused scale leaves
// the object undefined, an implausible radius is not taken, an unknown ellipsoid or a short text is refused.
TEST(KxDatumTextTest, FieldsThatChangeTheOutcome)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(WithField(kxdatumtest::Utm32Definition(), 9, QStringLiteral("10")), QString()), 1);
    EXPECT_EQ(utm.GetProjection(nullptr), 1);

    KxDatum gk;
    const QString gk52 = WithField(kxdatumtest::Gk3Definition(), 15, QStringLiteral("52.000000000"));
    ASSERT_EQ(gk.SetDefinition(gk52, QString()), 1);
    double p[6] = {};
    gk.GetProjection(p);
    EXPECT_EQ(p[5], 0.0);

    KxDatum refused;
    EXPECT_EQ(refused.SetDefinition(WithField(kxdatumtest::Utm32Definition(), 10, QStringLiteral("0.05")), QString()),
              0);
    EXPECT_EQ(refused.GetProjection(nullptr), -1);
    EXPECT_EQ(refused.IsValid(0), 0);

    KxDatum radius;
    ASSERT_EQ(radius.SetDefinition(WithField(kxdatumtest::Utm32Definition(), 18, QStringLiteral("1000")), QString()), 1);
    EXPECT_EQ(radius.GetEarthRadius(), 6371000.0);

    for (const QString& bad : {WithField(kxdatumtest::Utm32Definition(), 1, QStringLiteral("Unbekannt")),
                               WithField(kxdatumtest::Utm32Definition(), 0, QString()), QStringLiteral("ETRS89|UTM|32|"),
                               QStringLiteral("2;1;0.9996;9;6;32500000;0;100;0;6371000!0.13")}) {
        KxDatum datum;
        EXPECT_EQ(datum.SetDefinition(bad, QString()), 0) << bad.toStdString();
        EXPECT_EQ(datum.IsValid(0), 0);
    }
}

// An object without reference system writes an empty definition but keeps the geoid text beside it.
TEST(KxDatumTextTest, NoSystemNoText)
{
    KxDatum datum;
    QString geoid = QStringLiteral("stale");
    EXPECT_TRUE(datum.GetDefinition(geoid).isEmpty());
    EXPECT_TRUE(geoid.isEmpty());
}
