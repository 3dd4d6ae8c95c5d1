// The lists of the point entry tables written through the program's own templates (data/ORTELA.GON): the new
// points of a grid table, and the geographic and geocentric tables with the reference system's description; each
// template takes every value the run sets (a missing or doubled field would be a template complaint).
//
// Grid values from cs2cs -f %.6f +proj=longlat +ellps=GRS80 +to +proj=utm +zone=32 +ellps=GRS80:
// 9.123456789 51.2345678901 210.5 -> 508619.158688 5675917.490330; the longitude 9.123456789 degrees is
// 10.1371742100 gon, the latitude 56.9272976557 gon; X, Y, Z 4100000 700000 4830000 on WGS 84 (cs2cs +proj=geocent
// +ellps=WGS84 +towgs84=0,0,0 +to +proj=utm +zone=32 +ellps=GRS80 +towgs84=0,0,0) -> 549917.119443 5478461.022945
// 8248.582345.

#include "KxCoorTestSupport.h"
#include "KxDatumTestSupport.h"
#include "KxListFileTestSupport.h"

#include "api/KxDatum.h"
#include "controls/ui/KxHexEdit.h"
#include "coorbase/KxCoorBase.h"
#include "ptedit/KxPointEntryCommit.h"
#include "ptedit/KxPointEntryGeo.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxpointentrycommitlisttest
{
class KxPointEntryCommitListTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        app.GetReports(1)->SetFeedback(&templateFeedback);
        ASSERT_EQ(project.GetDatum(1)->SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    }
    void TearDown() override
    {
        EXPECT_EQ(templateFeedback.Messages().join(u'\n').toStdString(), "");
        app.GetReports(1)->SetFeedback(nullptr);
        KxListFileTest::TearDown();
    }
    void AddGeo(int kind, const char* row)
    {
        const KxPointEntryGeo geo(project.GetDatum(0), kind, &KxHexEdit::ReadAngle);
        const KxPointEntryCommit::Outcome outcome =
            KxPointEntryCommit::AddGeoRows(project, geo, {QString::fromUtf8(row).split(u'|')}, true,
                                           &KxHexEdit::ReadAngle, app.GetReports(1), feedback);
        ASSERT_EQ(outcome.listed, 1);
    }
    /// The list after the reference system's description.
    QString RowsText()
    {
        const QString text = ListText();
        return text.mid(text.indexOf(QStringLiteral("  Punkt ")));
    }

    KxRecordingFeedback templateFeedback;
    KxRecordingFeedback feedback;
    KxCoorBase project;
};

TEST_F(KxPointEntryCommitListTest, GridRowsAreListedAsNewPoints)
{
    const KxPointEntryCommit::Outcome outcome = KxPointEntryCommit::AddGridRows(
        project, {QStringLiteral("P1|100.000|200.000|10.500|").split(u'|')}, true, app.GetReports(1), feedback);
    ASSERT_EQ(outcome.listed, 1);
    const QString text = ListText();
    EXPECT_TRUE(text.contains(QStringLiteral("Geänderte Punkte im Projekt"))) << text.toStdString();
    const QString row =
        QStringLiteral("\n  P1") + QString(23, u' ') + QStringLiteral("100.000         200.000      10.500 ");
    EXPECT_TRUE(text.contains(row)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Punkt neu"))) << text.toStdString();
}

TEST_F(KxPointEntryCommitListTest, GeographicRowsAreListedWithLongitudeLatitudeAndGrid)
{
    AddGeo(KxPointEntryGeo::kLocalGeographic, "G1|9°123456789|51°2345678901|210.5|");
    const QString text = ListText();
    const QString head = QStringLiteral("  Punkteingabe mit Koordinaten auf dem Ellipsoid des Projekts:    1 Punkte\n");
    EXPECT_TRUE(text.startsWith(head)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("  Bezugssystem ETRS89 "))) << "the reference system is described";
    EXPECT_EQ(
        RowsText().toStdString(),
        "  Punkt             Länge [gon]     Breite [gon]    Ell. Höhe   Rechtswert      Hochwert        Höhe\n"
        "  G1                 10.1371742100   56.9272976557     210.500    32508619.159     5675917.490     210.500\n");
}

TEST_F(KxPointEntryCommitListTest, GeocentricRowsAreListedWithXYZAndGrid)
{
    AddGeo(KxPointEntryGeo::kWgsCartesian, "W1|4100000|700000|4830000|");
    const QString text = ListText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("  Punkteingabe mit Koordinaten auf WGS 84:    1 Punkte\n")))
        << text.toStdString();
    EXPECT_EQ(RowsText().toStdString(),
              "  Punkt             X-Wert         Y-Wert         Z-Wert         Rechtswert      Hochwert        Höhe\n"
              "  W1                 4100000.0000    700000.0000   4830000.0000    32549917.119     5478461.023    "
              "8248.582\n");
}
} // namespace kxpointentrycommitlisttest
