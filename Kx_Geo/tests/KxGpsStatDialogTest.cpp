// The baseline table of one reference station, offscreen: a new station starts with one empty row and grows by
// complete rows, existing baselines are shown and edited row by row, OK rebuilds the station and Cancel leaves it,
// the refused rows keep the dialog open with the focus on the field to correct, and picks in the view fill an
// empty rover name.

#include "gps/ui/KxGpsStatDialog.h"
#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "api/KxDatum.h"
#include "gps/KxGpsStation.h"
#include "objects/KxObjectType.h"
#include "objects/KxPointInfosDecision.h"
#include "platform/KxIds.h"
#include "points/ui/KxPtListCtrl.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"

#include <gtest/gtest.h>

namespace kxgpsstatdialogtest
{
using StatDialog = KxGpsStatDialog;

class KxGpsStatDialogTest : public KxObsListFiles
{
};

KxGpsStation StatStation(const KxObsPoints* points)
{
    return KxGpsStation(points, {QStringLiteral("S"), {}, 0, 0, 0, 0});
}

KxGpsTarget StatBaseline(const char* name, double dx, double dy, double dz)
{
    KxGpsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxGpsVector;
    t.d[0] = dx;
    t.d[1] = dy;
    t.d[2] = dz;
    return t;
}

/// The fixed cells of a table row (the attribute cells depend on the object types).
std::string FixedCells(const StatDialog& dialog, int row)
{
    return dialog.GetRow(row).section(u'|', 0, 13).toStdString();
}

void TypeVector(kxw::test::UiProbe& d, const char* name, const char* dx, const char* dy, const char* dz)
{
    d.type(StatDialog::kName, QString::fromLatin1(name));
    d.type(StatDialog::kDx, QString::fromLatin1(dx));
    d.type(StatDialog::kDy, QString::fromLatin1(dy));
    d.type(StatDialog::kDz, QString::fromLatin1(dz));
}
} // namespace kxgpsstatdialogtest

using kxgpsstatdialogtest::FixedCells;
using kxgpsstatdialogtest::KxGpsStatDialogTest;
using kxgpsstatdialogtest::StatBaseline;
using kxgpsstatdialogtest::StatDialog;
using kxgpsstatdialogtest::StatStation;
using kxgpsstatdialogtest::TypeVector;

TEST_F(KxGpsStatDialogTest, NewStationStartsWithOneEmptyRowAndGrowsByCompleteRows)
{
    KxGpsStation station = StatStation(nullptr);
    StatDialog dialog(nullptr, &station, nullptr, true);
    kxw::RecordingBeep beep;
    kxw::test::ModalDriver modal;
    modal.onModal(StatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Referenzpunkt S"));
        ASSERT_EQ(dialog.GetList()->GetItemCount(), 1);
        EXPECT_EQ(d.focusId(), int(StatDialog::kName));
        d.click(StatDialog::kNext);
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 1) << "an empty row is not followed by another";
        EXPECT_EQ(beep.Count(), 0);
        TypeVector(d, "P1", "1.5", "-2.25", "3");
        d.type(StatDialog::kRatio, QStringLiteral("4.2"));
        EXPECT_EQ(FixedCells(dialog, 0), "P1|1.5|-2.25|3||||4.2||||||");
        d.click(StatDialog::kNext);
        ASSERT_EQ(dialog.GetList()->GetItemCount(), 2);
        EXPECT_EQ(d.text(StatDialog::kName), QString());
        EXPECT_EQ(d.text(StatDialog::kRatio), QString());
        EXPECT_EQ(d.focusId(), int(StatDialog::kName));
        EXPECT_EQ(dialog.GetSelectedBaseline(), 1);
        TypeVector(d, "P2", "10", "20", "30");
        d.type(StatDialog::kHeightRef, QStringLiteral("1.5"));
        d.type(StatDialog::kHeightRover, QStringLiteral("1.8"));
        d.click(StatDialog::kNext);
        d.type(StatDialog::kName, QStringLiteral("P3"));
        d.click(StatDialog::kNext);
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 3) << "an incomplete third row stays the last";
        EXPECT_EQ(beep.Count(), 1) << "from the third row on an incomplete row beeps";
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(modal.boxes().isEmpty());
    ASSERT_EQ(station.GetTargetCount(), 2) << "the row with a name only is dropped without a message";
    const KxGpsTarget& first = station.GetTargetPtr(0);
    EXPECT_EQ(first.name, QStringLiteral("P1"));
    EXPECT_EQ(first.flags, kxGpsVector | kxGpsRatio);
    EXPECT_DOUBLE_EQ(first.d[1], -2.25);
    EXPECT_DOUBLE_EQ(first.ratio, 4.2);
    const KxGpsTarget& second = station.GetTargetPtr(1);
    EXPECT_EQ(second.flags, kxGpsVector | kxGpsHeights);
    EXPECT_DOUBLE_EQ(second.heights[1], 1.8);
}

TEST_F(KxGpsStatDialogTest, RowsAreEditedOneByOneAndOnlyOkStoresThem)
{
    for (const std::int64_t ending : {std::int64_t(IDCANCEL), std::int64_t(IDOK)}) {
        SCOPED_TRACE(ending == IDOK ? "OK" : "Cancel");
        KxGpsStation station = StatStation(nullptr);
        station.AppendTarget(StatBaseline("P1", 123.4567, -20.5, 7));
        station.AppendTarget(StatBaseline("P2", 1, 2, 3));
        const KxGpsStation before = station.Copy();
        StatDialog dialog(nullptr, &station, nullptr, false);
        kxw::test::ModalDriver modal;
        modal.onModal(StatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(dialog.GetList()->GetItemCount(), 2);
            EXPECT_EQ(FixedCells(dialog, 0), "P1|123.4567|-20.5000|7.0000||||||||||");
            EXPECT_EQ(d.text(StatDialog::kDx), QStringLiteral("123.4567"));
            dialog.GetList()->SetCurSel(1);
            EXPECT_EQ(d.text(StatDialog::kName), QStringLiteral("P2"));
            EXPECT_EQ(dialog.GetSelectedBaseline(), 1);
            d.type(StatDialog::kDz, QStringLiteral("7.25"));
            EXPECT_EQ(FixedCells(dialog, 1), "P2|1.0000|2.0000|7.25||||||||||");
            EXPECT_EQ(FixedCells(dialog, 0), "P1|123.4567|-20.5000|7.0000||||||||||");
            d.click(int(ending));
        });
        ASSERT_EQ(dialog.DoModal(), ending);
        if (ending == IDCANCEL) {
            EXPECT_TRUE(station.IsEqual(&before, true)) << "Cancel leaves the station";
            continue;
        }
        ASSERT_EQ(station.GetTargetCount(), 2);
        EXPECT_EQ(station.GetTargetPtr(0), before.GetTargetPtr(0));
        EXPECT_DOUBLE_EQ(station.GetTargetPtr(1).d[2], 7.25);
    }
}

TEST_F(KxGpsStatDialogTest, RefusedRowsKeepTheDialogOpenWithTheFocusOnTheField)
{
    using D = StatDialog;
    struct Case
    {
        const char* what;
        std::vector<std::pair<unsigned, const char*>> fields; // after the name P2 and a full vector
        const char* message;
        unsigned focus;
    };
    const Case cases[] = {
        {"ratio of 1", {{D::kRatio, "1"}}, "Ratio zum Roverpunkt P2 kleiner 1.", D::kRatio},
        {"two of three sigmas",
         {{D::kSx, "0.002"}, {D::kSy, "0.002"}},
         "Standardabweichung zum Roverpunkt P2 ist zu klein.",
         D::kSz},
        {"date without time", {{D::kDate, "22-Jan-2003"}}, "Ungültige Startzeit zum Roverpunkt P2.", D::kTime},
        {"time without date", {{D::kTime, "10:15"}}, "Ungültige Startzeit zum Roverpunkt P2.", D::kDate},
        {"duration 00:00", {{D::kDuration, "00:00"}}, "Ungültige Messdauer zum Roverpunkt P2.", D::kDuration},
        {"rover named like the station",
         {{D::kName, "S"}},
         "Auf Referenzpunkt S wurde ein gleichnamiger Roverpunkt gefunden.",
         D::kName},
        {"no dZ", {{D::kDz, ""}}, "Keine Basislinie zum Roverpunkt P2.", D::kDx},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxGpsStation station = StatStation(nullptr);
        station.AppendTarget(StatBaseline("P1", 1, 2, 3));
        const KxGpsStation before = station.Copy();
        StatDialog dialog(nullptr, &station, nullptr, false);
        kxw::test::ModalDriver modal;
        modal.onBox(QString::fromUtf8(c.message), 1);
        modal.onModal(D::kTemplate, [&](kxw::test::UiProbe& d) {
            d.click(D::kNext);
            TypeVector(d, "P2", "4", "5", "6");
            for (const auto& [id, text] : c.fields)
                d.type(int(id), QString::fromUtf8(text));
            dialog.GetList()->SetCurSel(0);
            d.click(IDOK);
            EXPECT_EQ(modal.boxes().size(), 1);
            EXPECT_EQ(d.focusId(), int(c.focus));
            EXPECT_EQ(dialog.GetList()->GetCurSel(), 1) << "the row in error is the current row";
            EXPECT_EQ(d.text(D::kName), c.focus == D::kName ? QStringLiteral("S") : QStringLiteral("P2"));
            d.click(IDCANCEL);
        });
        ASSERT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(station.IsEqual(&before, true));
    }
}

TEST_F(KxGpsStatDialogTest, APickedPointFillsAnEmptyRoverNameWithTheFocus)
{
    KxObsTestPoints points({{"S", 0, 0, 0, 0}, {"N7", 1, 100, 200, 0}});
    KxGpsStation station = StatStation(&points);
    StatDialog dialog(nullptr, &station, nullptr, true);
    kxw::test::ModalDriver modal;
    modal.onModal(StatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        d.focus(StatDialog::kDx);
        EXPECT_EQ(dialog.CatchPoint(1), 1);
        EXPECT_EQ(d.text(StatDialog::kName), QString()) << "only into the name field with the focus";
        d.focus(StatDialog::kName);
        EXPECT_EQ(dialog.CatchCoords(100.02, 199.99, 0.05, 1), 1);
        EXPECT_EQ(d.text(StatDialog::kName), QStringLiteral("N7"));
        EXPECT_EQ(FixedCells(dialog, 0), "N7|||||||||||||");
        EXPECT_EQ(dialog.CatchPoint(0), 1);
        EXPECT_EQ(d.text(StatDialog::kName), QStringLiteral("N7")) << "a name once given stays";
        d.click(IDCANCEL);
    });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(station.GetTargetCount(), 0);
}

TEST_F(KxGpsStatDialogTest, AnEmptyTableIsNotStored)
{
    KxGpsStation station = StatStation(nullptr);
    StatDialog dialog(nullptr, &station, nullptr, false);
    kxw::RecordingBeep beep;
    kxw::test::ModalDriver modal;
    modal.onModal(StatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 0);
        d.click(IDOK);
        EXPECT_EQ(beep.Count(), 1);
        EXPECT_TRUE(d.visible(StatDialog::kName)) << "the dialog stays open";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(station.GetTargetCount(), 0);
}

TEST_F(KxGpsStatDialogTest, AClickOnABaselineSelectsItsRow)
{
    // ETRS89/UTM 32 points and their geocentric coordinates (cs2cs -f %.5f EPSG:25832 EPSG:4936).
    struct Point
    {
        double e, n, x, y, z;
    };
    const Point a{500000.000, 5700000.000, 3933923.17110, 623072.21973, 4965057.76637};
    const Point b{502345.678, 5701234.567, 3932614.31223, 625240.82906, 4965843.04979};
    const Point c{504100.250, 5698800.125, 3934204.90765, 627269.92508, 4964304.88386};
    constexpr double zone = 32e6;
    KxDatum datum;
    datum.SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                       "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|"),
                        QString());
    KxObsTestPoints points({});
    points.datum = &datum;
    KxGpsStation station = StatStation(&points);
    station.AppendTarget(StatBaseline("B", b.x - a.x, b.y - a.y, b.z - a.z));
    station.AppendTarget(StatBaseline("C", c.x - a.x, c.y - a.y, c.z - a.z));
    const double wgs[3] = {a.x, a.y, a.z};
    station.SetPosition(wgs);
    StatDialog dialog(nullptr, &station, nullptr, false);
    kxw::test::ModalDriver modal;
    modal.onModal(StatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(dialog.CatchCoords(zone + (a.e + c.e) / 2 + 0.3, (a.n + c.n) / 2, 1.0, 1), 1);
        EXPECT_EQ(dialog.GetSelectedBaseline(), 1);
        EXPECT_EQ(dialog.GetList()->GetCurSel(), 1);
        EXPECT_EQ(d.text(StatDialog::kName), QStringLiteral("C"));
        EXPECT_EQ(dialog.CatchCoords(zone + (a.e + b.e) / 2, (a.n + b.n) / 2 - 0.3, 1.0, 1), 1);
        EXPECT_EQ(dialog.GetSelectedBaseline(), 0);
        EXPECT_EQ(d.text(StatDialog::kName), QStringLiteral("B"));
        EXPECT_EQ(dialog.CatchCoords(zone + b.e + 100, b.n, 1.0, 1), 1) << "beyond the end of the line";
        EXPECT_EQ(dialog.GetSelectedBaseline(), 0);
        EXPECT_EQ(dialog.CatchCoords(zone + (a.e + c.e) / 2, (a.n + c.n) / 2, 1.0, 0), 0) << "a move is no pick";
        EXPECT_EQ(dialog.GetSelectedBaseline(), 0);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(KxGpsStatDialogTest, TheCodeButtonSetsTheRoversObjectType)
{
    KxObjectTypes& types = *app.GetObjectTypes();
    std::unique_ptr<KxObjectType> created = types.CreateNewObjectType(QStringLiteral("VP"));
    created->SetDescription(QStringLiteral("Vermessungspunkt"));
    ASSERT_TRUE(types.AddObjectType(std::move(created), 3));
    KxObjectType* vp = types.GetObjectType(QStringLiteral("VP"), 0, 1);
    ASSERT_NE(vp, nullptr);
    KxRecordingFeedback feedback;
    QString asked;
    feedback.DecideWith([&](KxDecision& decision) {
        auto* choice = dynamic_cast<KxPointInfosDecision*>(&decision);
        if (!choice) return false;
        asked = choice->GetText();
        choice->type = vp;
        return true;
    });
    KxGpsStation station = StatStation(nullptr);
    station.AppendTarget(StatBaseline("P1", 1, 2, 3));
    StatDialog dialog(nullptr, &station, nullptr, false);
    dialog.SetFeedback(feedback);
    kxw::test::ModalDriver modal;
    modal.onModal(StatDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        d.click(StatDialog::kCode);
        EXPECT_EQ(dialog.GetRow(0).section(u'|', 13, 13), QStringLiteral("VP"));
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(asked, QStringLiteral("P1"));
    ASSERT_EQ(station.GetTargetCount(), 1);
    EXPECT_EQ(station.GetTargetPtr(0).objInfo.section(u'|', 0, 0), QStringLiteral("VP"));
}
