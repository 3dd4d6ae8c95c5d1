// The list of the user's change of the project's reference system, through the program's own list templates:
// with the report switch of the dialog on, the way and the height mode, both definitions and every converted point
// before and after; with it off, no list. The geoid of the system put aside lets its loaded model go, after the
// change and after its undo and redo.

#include "KxCoorTestSupport.h"
#include "KxDatumChangeFixtures.h"
#include "KxDatumTestSupport.h"
#include "KxListFileTestSupport.h"

#include "api/KxGeo.h"
#include "coorbase/KxCoorUndo.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxcoordatumchangereporttest
{
/// The dialog's answer: GK zone 3 on Bessel, heights shifted by 0.25 m, the report switch as the test sets it.
class ReportGeo : public KxGeo
{
public:
    std::unique_ptr<KxDatum> TransDatum(KxProject&, int, int* heightMode, int* heightShift, int* reportOut,
                                        KxFeedback&) override
    {
        *heightMode = 2;
        *heightShift = 250000;
        *reportOut = report;
        return kxdatumfixture::Gk3();
    }
    int HasTransDatumDialog() const override { return 1; }
    int report = 0;
};

class KxCoorDatumChangeReportTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
        kxcoortest::AddPoints(project, {{QStringLiteral("1"), 500000.0, 5320000.0, 300.0, 7, {}, {}},
                                        {QStringLiteral("2"), 500520.0, 5320420.0, 0.0, 3, {}, {}},
                                        {QStringLiteral("3"), 501000.0, 5320800.0, 350.0, 7, {}, {}}});
        project.SetDatum(kxdatumfixture::Utm32());
        auto part = std::make_unique<ReportGeo>();
        geo = part.get();
        geo->report = 1;
        project.SetFacade(KxCoorFacadeKind::Geo, std::move(part));
        feedback.SetDefaultAnswer(1);
        project.GetUndo()->SetProjectFeedback(&feedback);
    }
    KxCoorBase project;
    KxRecordingFeedback feedback;
    ReportGeo* geo = nullptr;
};

// The new positions are PROJ's, rounded to mm:
//   cs2cs -f %.4f +proj=utm +zone=32 +ellps=GRS80 +towgs84=0,0,0 +to +proj=tmerc +lat_0=0 +lon_0=9 +k=1
//         +x_0=3500000 +y_0=0 +ellps=bessel +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7
//   500000 5320000 300 -> 3500076.3459 5321688.6170;  500520 5320420 0 -> 3500596.5524 5322108.7948;
//   501000 5320800 350 -> 3501076.7410 5322488.9458.
// The heights rise by the fixed 0.25 m; point 2 has none.
TEST_F(KxCoorDatumChangeReportTest, TheSwitchListsTheWayTheSystemsAndEveryPointBeforeAndAfter)
{
    ASSERT_EQ(project.TransDatum(0, 1, feedback), 1);
    // The fixtures' systems carry no name of a reference system (the ellipsoid shows its number); UTM 32 has the
    // reference meridian 9 degrees (10 gon), scale 0.9996 and false easting 500 km; GK 3 the same meridian, scale 1
    // and 3500 km.
    const char* expected =
        "  Transformation der Projektpunkte: Datums-Transformation\n"
        "  Höhen: Verschiebung um 0.250m\n"
        "  Parameter des Startsystems\n"
        "  Bezugssystem                                   Ellipsoid 14\n"
        "  EPSG\n"
        "  Lage\n"
        "  Höhe\n"
        "  Transversale Mercator-Abbildung, Zone   0\n"
        "  Bezugsmeridian   10.00000 [gon]  Hauptmeridian   10.00000 [gon]  Streifenbreite    0.00000 [gon] (  0.00 "
        "Grad)\n"
        "  Maßstab  0.99960000  Ostwert     500000.000 m  Nordwert          0.000 m  Breite des Ursprungs    0.00000 "
        "[gon]\n"
        "  Nullniveau      0.000 m  mittlere Höhe      0.000 m  Erdradius   6371000.0 m  Refraktion  0.1300\n"
        "  Parameter des Zielsystems\n"
        "  Bezugssystem                                   Ellipsoid 1\n"
        "  EPSG\n"
        "  Lage\n"
        "  Höhe\n"
        "  Transversale Mercator-Abbildung, Zone   0\n"
        "  Bezugsmeridian   10.00000 [gon]  Hauptmeridian   10.00000 [gon]  Streifenbreite    0.00000 [gon] (  0.00 "
        "Grad)\n"
        "  Maßstab  1.00000000  Ostwert    3500000.000 m  Nordwert          0.000 m  Breite des Ursprungs    0.00000 "
        "[gon]\n"
        "  Nullniveau      0.000 m  mittlere Höhe      0.000 m  Erdradius   6371000.0 m  Refraktion  0.1300\n"
        "  Punkt             Rechtswert alt    Hochwert alt    Höhe alt  Rechtswert neu    Hochwert neu    Höhe neu\n"
        "  1                     500000.000     5320000.000     300.000     3500076.346     5321688.617     300.250\n"
        "  2                     500520.000     5320420.000                 3500596.552     5322108.795\n"
        "  3                     501000.000     5320800.000     350.000     3501076.741     5322488.946     350.250\n";
    EXPECT_EQ(ListText().toStdString(), std::string(expected));
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxCoorDatumChangeReportTest, WithoutTheSwitchNothingIsListed)
{
    geo->report = 0;
    ASSERT_EQ(project.TransDatum(0, 1, feedback), 1);
    EXPECT_EQ(ListText().trimmed().toStdString(), "");
}

// The checked run of the reference system over a point store writes the same list: a change of zone on one
// reference system is a "Streifenwechsel", the heights kept. PROJ's values, rounded to mm:
//   cs2cs -f %.6f +proj=utm +zone=32 +ellps=GRS80 +to +proj=utm +zone=33 +ellps=GRS80
//   500000 5320000 300 -> 52801.701858 5337440.359588;  500520 5320420 0 -> 53354.198740 5337819.496371;
//   501000 5320800 350 -> 53863.593434 5338161.777016.
TEST_F(KxCoorDatumChangeReportTest, TheCheckedRunOfTheSystemListsAChangeOfZone)
{
    std::unique_ptr<KxDatum> target = kxdatumfixture::Utm32();
    target->SetUtmZone(33, 0);
    int meanChange = -1;
    ASSERT_EQ(project.GetDatumPtr()->TransPointArray(*project.GetPointArray(), *target, 0, 0, &meanChange,
                                                     *app.GetReports(1), 1, feedback),
              1);
    EXPECT_EQ(meanChange, 0);
    const QString text = ListText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("  Transformation der Projektpunkte: Streifenwechsel\n"
                                               "  Höhen: Höhen beibehalten\n"
                                               "  Parameter des Startsystems\n")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(
        "  Punkt             Rechtswert alt    Hochwert alt    Höhe alt  Rechtswert neu    Hochwert neu    Höhe neu\n"
        "  1                     500000.000     5320000.000     300.000       52801.702     5337440.360     300.000\n"
        "  2                     500520.000     5320420.000                   53354.199     5337819.496\n"
        "  3                     501000.000     5320800.000     350.000       53863.593     5338161.777     350.000\n")))
        << text.toStdString();
}

/// A target the points cannot reach (a zone far away): nothing moves, the user is told how many points failed and,
/// on "Ja", those points become the selection; "Nein" leaves the selection alone.
TEST_F(KxCoorDatumChangeReportTest, AChangeThatCannotTakeThePointsSaysSoAndOffersToMarkThem)
{
    class FarGeo : public ReportGeo
    {
    public:
        std::unique_ptr<KxDatum> TransDatum(KxProject&, int, int* heightMode, int* heightShift, int* reportOut,
                                            KxFeedback&) override
        {
            *heightMode = 0;
            *heightShift = 0;
            *reportOut = 1;
            std::unique_ptr<KxDatum> far = kxdatumfixture::Utm32();
            far->SetUtmZone(45, 0);
            return far;
        }
    };
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        project.SetFacade(KxCoorFacadeKind::Geo, std::make_unique<FarGeo>());
        const auto before = kxdatumfixture::Points(project);
        KxDatum* source = project.GetDatumPtr();
        KxRecordingFeedback asked;
        asked.AnswerNext(answer);
        EXPECT_EQ(project.TransDatum(0, 1, asked), 0);
        EXPECT_EQ(kxdatumfixture::Points(project), before);
        EXPECT_EQ(project.GetDatumPtr(), source);
        ASSERT_EQ(asked.Messages().size(), 1);
        EXPECT_TRUE(asked.Messages().front().startsWith(
            QStringLiteral("Von insgesamt 3 Punkten konnten 3 Punkte nicht transformiert werden.")))
            << asked.Messages().front().toStdString();
        EXPECT_EQ(project.GetSelPointCount(), answer == 1 ? 3 : 0);
        project.ClearPointSel();
    }
    EXPECT_EQ(ListText().trimmed().toStdString(), "") << "no list of a change that did not happen";
}

/// A loader that counts the models it builds; each model answers 40 m.
struct CountingGeoidLoader
{
    CountingGeoidLoader()
    {
        KxDatum::SetGeoidLoader([this](const QString&) {
            ++built;
            return KxDatum::GeoidModel([](double, double) { return 40.0; });
        });
    }
    ~CountingGeoidLoader() { KxDatum::SetGeoidLoader(nullptr); }
    int built = 0;
};

/// The system put aside by the change (kept in the undo record), by its undo and by its redo holds no loaded
/// geoid model: asked again, it builds its model anew. The system in use keeps its model.
TEST_F(KxCoorDatumChangeReportTest, TheSystemPutAsideReleasesItsGeoid)
{
    geo->report = 0;
    CountingGeoidLoader loader;
    KxCoorBase zoned;
    kxcoortest::AddPoints(zoned, {{QStringLiteral("1"), 32500000.0, 5320000.0, 300.0, 7, {}, {}}});
    auto utm = std::make_unique<KxDatum>();
    ASSERT_EQ(utm->SetDefinition(kxdatumtest::Utm32Definition(), QStringLiteral("GCG2016")), 1);
    KxDatum* source = utm.get();
    zoned.SetDatum(std::move(utm));
    zoned.SetFacade(KxCoorFacadeKind::Geo, std::make_unique<ReportGeo>());
    zoned.GetUndo()->SetProjectFeedback(&feedback);
    ASSERT_TRUE(source->IsValidGeoid());
    EXPECT_EQ(source->GetGeoidHeight(32500000.0, 5320000.0), 40.0);
    EXPECT_EQ(source->GetGeoidHeight(32500100.0, 5320000.0), 40.0);
    ASSERT_EQ(loader.built, 1) << "one model for every lookup";

    ASSERT_EQ(zoned.TransDatum(0, 1, feedback), 1);
    ASSERT_NE(zoned.GetDatumPtr(), source);
    EXPECT_EQ(source->GetGeoidHeight(32500000.0, 5320000.0), 40.0);
    EXPECT_EQ(loader.built, 2) << "released after the change";

    ASSERT_EQ(zoned.CanUndo(), 1);
    zoned.Undo();
    ASSERT_EQ(zoned.GetDatumPtr(), source);
    EXPECT_EQ(source->GetGeoidHeight(32500000.0, 5320000.0), 40.0);
    EXPECT_EQ(loader.built, 2) << "the system back in use keeps the model it built";
    zoned.Redo();
    EXPECT_EQ(source->GetGeoidHeight(32500000.0, 5320000.0), 40.0);
    EXPECT_EQ(loader.built, 3) << "released again after the redo";
}
} // namespace kxcoordatumchangereporttest
