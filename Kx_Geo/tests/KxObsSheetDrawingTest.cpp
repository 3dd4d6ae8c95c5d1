// The observations of a project drawn into a sheet: the frame of a sheet of their own (the scales that fit A4
// landscape within 1 cm), the store's drawing (kinds, progress per station, a cancel or a refusing sheet ending
// with 0), the geodetic part's sheet drawing on the layer and with the sizes of "DrawObs", the sheet kinds asked
// through the decision "Messwerte" and the dialog that answers it.

#include "obsanalysis/KxObsSheetDrawing.h"

#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "KxObsTestSheet.h"
#include "KxPtCalcTaskProject.h"
#include "facade/KxGeoFacade.h"
#include "files/KxPersistence.h"
#include "geometry/KxRect.h"
#include "obs/KxObsData.h"
#include "obsanalysis/KxObsDrawDecision.h"
#include "obsmodel/ui/KxDrawObsDialog.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace obssheetdrawingtest
{
using kxobstestsheet::Sheet;

// A sight with a distance and a direction, so it can give both a tick and an arrow. sigmaE has to
// stay positive, because a negative one marks a levelled height difference, which is drawn
// differently.
KxObsTarget SheetSight(const char* name, double e, double hz)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsDirection;
    t.e = e;
    t.hz = hz;
    t.sigmaE = 0.003;
    t.sigmaHz = 0.0003;
    return t;
}

/// A on (0, 0) sees B 100 m east and C 100 m north; B sees A back and C.
void AddStations(KxObsData& data)
{
    // Both circles have their zero pointing east, i.e. 100 gon from north. From A, B at 0 lies
    // east and C at 300 + 100 = 400 gon lies north; from B, A at 200 lies west and C at 250 + 100
    // = 350 gon lies north-west, 100 x sqrt(2) away. The ASSERTs leave only this function, so a
    // failure here does not by itself end the SetUp that called it.
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.AddStation({QStringLiteral("A"), QString(), {SheetSight("B", 100, 0), SheetSight("C", 100, 300)}},
                              true, feedback),
              1);
    ASSERT_EQ(data.AddStation(
                  {QStringLiteral("B"), QString(), {SheetSight("A", 100, 200), SheetSight("C", 141.42135624, 250)}},
                  true, feedback),
              1);
}

class KxObsSheetDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override { AddStations(data); }
    // Has to be declared before data, which is constructed with a pointer to it.
    KxObsTestPoints points{{{"A", -1, 0, 0, 100}, {"B", -1, 100, 0, 100}, {"C", -1, 0, 100, 100}}};
    KxObsData data{&points};
    Sheet sheet;
};

/// The geodetic part of a project with A and B and their stations, its settings in a test installation.
class KxObsSheetFacadeTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        // The base fixture's SetUp is hidden by this override and has to be called by hand, before
        // the points and stations go in.
        KxObsListFiles::SetUp();
        project.points = {{QStringLiteral("A"), KxPoint3D(0, 0, 100)},
                          {QStringLiteral("B"), KxPoint3D(100, 0, 100)},
                          {QStringLiteral("C"), KxPoint3D(0, 100, 100)}};
        AddStations(*geo.GetObsData(1));
    }
    // Writes the user's settings file directly, then resets the settings chain so that the next
    // drawing reads the new values. Call it between two drawings to compare stored settings with
    // the defaults.
    void Store(const char* settings)
    {
        kxtest::WriteFile(temp.path() + QStringLiteral("/usr/KxUser.INI"), settings);
        app.GetPersist()->ResetChain();
    }
    // Has to be declared before geo, which is constructed on a reference to it.
    KxPtCalcTaskProject project;
    KxGeoFacade geo{project};
    Sheet sheet;
    KxRecordingFeedback feedback;
};
} // namespace obssheetdrawingtest

using obssheetdrawingtest::KxObsSheetDrawingTest;
using obssheetdrawingtest::KxObsSheetFacadeTest;

TEST(KxObsSheetFrame, TheFirstScaleAtWhichTheBoxFitsOnA4Landscape)
{
    // A4 landscape less 1 cm on each side leaves 27.7 x 19 cm, and at 1:100 one centimetre is one
    // metre. The limit itself still fits: 27.7 m stays at 100, 27.71 m goes to 200. Either side
    // can decide: a height of 191 m exceeds the 190 m of 1:1000 and gives 2000. An empty box gets
    // the first scale, and one too large for every scale gets the last, 1e6.
    const struct
    {
        KxRect box;
        double scale;
    } cases[] = {
        {KxRect(0, 0, 0, 0), 100},     {KxRect(0, 0, 27.7, 19), 100},   {KxRect(0, 0, 27.71, 1), 200},
        {KxRect(0, 0, 100, 50), 500},  {KxRect(0, 0, 277, 190), 1000},  {KxRect(0, 0, 10, 191), 2000},
        {KxRect(0, 0, 600, 10), 2500}, {KxRect(0, 0, 2.77e5, 10), 1e6}, {KxRect(0, 0, 1e7, 1e7), 1e6},
    };
    for (const auto& c : cases) {
        double params[8];
        EXPECT_EQ(KxObsSheetDrawing::SheetFrame(c.box, params), c.scale) << c.box.Width() << " x " << c.box.Height();
        // Sheet centimetres per metre in x and, below, in y: 0.2 at 1:500.
        EXPECT_DOUBLE_EQ(params[2], 100 / c.scale);
        EXPECT_DOUBLE_EQ(params[5], 100 / c.scale);
    }
    double params[8];
    KxObsSheetDrawing::SheetFrame(KxRect(1000, 2000, 1100, 2050), params);
    // A box of 100 x 50 m gives 1:500. Half the sheet is 14.85 x 10.5 cm, which is 74.25 x 52.5 m,
    // so the sheet's corner lies that far left of and below the box's centre (1050, 2025). The
    // last two values are the full paper size in cm, without the margin.
    const double expected[8] = {1050 - 74.25, 2025 - 52.5, 0.2, 0, 0, 0.2, 29.7, 21};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(params[i], expected[i], 1e-9) << i << ": centred, 1 cm is 5 m";
}

TEST_F(KxObsSheetDrawingTest, EveryStationAsObservedWithProgress)
{
    KxRecordingFeedback feedback;
    KxObsSheetDrawing::Params params;
    // Directions only: a sight gives two half lines and one arrow, but no tick.
    params.bits = 2;
    params.progressStart = 10;
    params.progressRange = 40;
    params.feedback = &feedback;
    ASSERT_EQ(KxObsSheetDrawing::Draw(data, &points, sheet, params), 1);
    const QStringList arrows = sheet.Elements().filter(QStringLiteral("symbol"));
    ASSERT_EQ(arrows.size(), 4) << "four sights, each with its arrow";
    // The arrow stands 0.6 x 0.4 = 0.24 before the middle of the sight: 50 - 0.24 = 49.76.
    EXPECT_EQ(arrows[0], QStringLiteral("symbol 19: 49.760 0.000 size 0.400 angle 0.000"));
    EXPECT_EQ(arrows[1], QStringLiteral("symbol 19: 0.000 49.760 size 0.400 angle 90.000"));
    // The middle from B to C is (50, 50); 0.24 back towards B is 0.170 along each axis.
    EXPECT_EQ(arrows[3], QStringLiteral("symbol 19: 50.170 49.830 size 0.400 angle 135.000"))
        << "B placed on its point";
    // Progress is reported after a station is drawn: 10 + 40 x 1/2 = 30, then 10 + 40 = 50.
    EXPECT_EQ(feedback.Percents(), (QList<double>{30, 50}));
}

TEST_F(KxObsSheetDrawingTest, NothingWithoutKindsAndZeroWhenStopped)
{
    // Default parameters choose no kind and carry no feedback. Drawing nothing then counts as
    // success, unlike a stop.
    KxObsSheetDrawing::Params params;
    ASSERT_EQ(KxObsSheetDrawing::Draw(data, &points, sheet, params), 1);
    EXPECT_TRUE(sheet.Elements().isEmpty());

    KxRecordingFeedback feedback;
    feedback.StopAtProgress(1);
    params.bits = 1;
    params.progressRange = 100;
    params.feedback = &feedback;
    EXPECT_EQ(KxObsSheetDrawing::Draw(data, &points, sheet, params), 0);
    // The stop comes with the report after station A, whose two distance ticks are already in the
    // sheet and stay there.
    EXPECT_EQ(sheet.Elements().size(), 2) << "the second station is not drawn";

    obssheetdrawingtest::Sheet refusing;
    refusing.refuse = true;
    params.feedback = nullptr;
    EXPECT_EQ(KxObsSheetDrawing::Draw(data, &points, refusing, params), 0);
}

TEST_F(KxObsSheetFacadeTest, DrawsTheSheetKindsOnTheStoredLayerWithTheStoredSizes)
{
    ASSERT_EQ(geo.DrawObs(sheet, nullptr, 0, 100, feedback), 1);
    QStringList elements = sheet.Elements(true);
    // Four elements per sight: far half, near half, arrow and tick. Index 2 is therefore the arrow
    // of the first sight.
    ASSERT_EQ(elements.size(), 16) << "distances and directions by default, four sights";
    EXPECT_EQ(elements[2], QStringLiteral("symbol 19: 49.760 0.000 size 0.400 angle 0.000 on MESSUNGEN"));

    // Sizes are stored in millimetres and drawn in centimetres: 2.5 becomes 0.25, which moves the
    // arrow to 50 - 0.6 x 0.25 = 49.85.
    Store("[DrawObs]\r\nLAYER1=OBS\r\nSIZE1=2.5\r\n");
    obssheetdrawingtest::Sheet second;
    ASSERT_EQ(geo.DrawObs(second, nullptr, 0, 100, feedback), 1);
    elements = second.Elements(true);
    ASSERT_EQ(elements.size(), 16);
    EXPECT_EQ(elements[2], QStringLiteral("symbol 19: 49.850 0.000 size 0.250 angle 0.000 on OBS"));
    // The feedback collects the reports of both drawings. With two stations in half of 100, each
    // drawing reports 25 and 50.
    EXPECT_EQ(feedback.Percents(), (QList<double>{25, 50, 25, 50})) << "half of the range for the terrestrial part";
}

TEST_F(KxObsSheetFacadeTest, TheChosenKindsGoIntoTheSheetAndTheInfo)
{
    // Returning true tells the feedback that the decision was answered here; decisions of another
    // type are passed on with false.
    feedback.DecideWith([](KxDecision& decision) {
        auto* kinds = dynamic_cast<KxObsDrawDecision*>(&decision);
        if (!kinds) return false;
        EXPECT_EQ(kinds->at, QPoint(30, 40));
        EXPECT_EQ(kinds->show, (KxObsViewOptions::Flags{1, 1, 0, 0, 1})) << "the view kinds to begin with";
        kinds->show = {0, 1, 0, 0, 0};
        kinds->accepted = true;
        return true;
    });
    QString info;
    ASSERT_EQ(geo.QueryObsDraw(info, QPoint(30, 40), feedback), 1);
    EXPECT_EQ(info, QStringLiteral("2 Standpunkte"));
    ASSERT_EQ(geo.DrawObs(sheet, nullptr, 0, 0, feedback), 1);
    // Three elements for each of the four sights.
    EXPECT_EQ(sheet.Elements().size(), 12) << "directions only: no ticks";
    // The tick from B to A would stand 0.1 x 0.4 = 0.04 before the middle, at x = 50.040, so this
    // text would turn up if ticks were drawn.
    EXPECT_TRUE(sheet.Elements().filter(QStringLiteral("0.040")).isEmpty());

    // Changes the kinds but leaves the decision unanswered. The query must then return 0, leave
    // the info empty and discard the changed kinds.
    feedback.DecideWith([](KxDecision& decision) {
        if (auto* kinds = dynamic_cast<KxObsDrawDecision*>(&decision)) kinds->show = {0, 0, 0, 0, 0};
        return false;
    });
    info.clear();
    EXPECT_EQ(geo.QueryObsDraw(info, QPoint(), feedback), 0);
    EXPECT_TRUE(info.isEmpty());
    EXPECT_EQ(geo.GetViewOptions().GetSheetShow(), (KxObsViewOptions::Flags{0, 1, 0, 0, 0})) << "cancelled";

    // With only the last flag set there is nothing to draw here, and that is still a success.
    geo.GetViewOptions().SetSheetShow({0, 0, 0, 0, 1});
    obssheetdrawingtest::Sheet none;
    EXPECT_EQ(geo.DrawObs(none, nullptr, 0, 0, feedback), 1);
    EXPECT_TRUE(none.Elements().isEmpty()) << "no terrestrial kind (and no GNSS store)";
}

TEST_F(KxObsSheetFacadeTest, TheDialogOffersTheKindsAndStoresLayersAndSizes)
{
    using Dialog = KxDrawObsDialog;
    kxw::test::ModalDriver modal;
    modal.onModal(Dialog::kTemplate, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Messwerte"));
        EXPECT_EQ(d.check(Dialog::kFirstKind), 1);
        EXPECT_EQ(d.check(Dialog::kFirstKind + 2), 0);
        EXPECT_EQ(d.check(Dialog::kAsObserved), 1);
        EXPECT_FALSE(d.enabled(Dialog::kAsObserved));
        // The edits show millimetres, while the getters further down return centimetres: 4.0 is an
        // arrow length of 0.4.
        EXPECT_EQ(d.text(Dialog::kSize1), QStringLiteral("4.0"));
        EXPECT_EQ(d.text(Dialog::kSize2), QStringLiteral("1.8"));
        // Clicks toggle: switching the first and fourth kinds turns {1, 1, 0, 0, 1} into {0, 1, 0,
        // 1, 1}.
        d.click(Dialog::kFirstKind);
        d.click(Dialog::kFirstKind + 3);
        d.type(Dialog::kSize1, QStringLiteral("2.5"));
        d.click(Dialog::kLayer2);
        d.click(IDOK);
    });
    // The layer button opens a popup menu during DoModal, so the menu handler has to be in place
    // before. It picks the last entry and keeps its text for comparison with the chosen and the
    // stored layer.
    QString offered;
    modal.onMenu([&](const kxw::PopupMenuRecord& menu) {
        if (menu.texts.isEmpty()) return 0;
        offered = menu.texts.last();
        return menu.commands.last();
    });
    Dialog dialog(QPoint(), {1, 1, 0, 0, 1}, 1, nullptr);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetKinds(), (Dialog::Kinds{0, 1, 0, 1, 1}));
    EXPECT_DOUBLE_EQ(dialog.GetArrowLength(), 0.25);
    EXPECT_DOUBLE_EQ(dialog.GetTextSize(), 0.18);
    // The first layer was not touched and keeps its default.
    EXPECT_EQ(dialog.GetLayer(1), QStringLiteral("MESSUNGEN"));
    const QString stored = QString::fromUtf8(Read(temp.path() + QStringLiteral("/usr/KxUser.INI")));
    EXPECT_TRUE(stored.contains(QStringLiteral("SIZE1=2.5"))) << stored.toStdString();
    ASSERT_FALSE(offered.isEmpty()) << "the layer table's layers";
    EXPECT_EQ(dialog.GetLayer(2), offered);
    EXPECT_TRUE(stored.contains(QStringLiteral("LAYER2=") + offered)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("SHOW"))) << "the kinds are the caller's";

    // The program's feedback answers the decision with the dialog.
    modal.onModal(Dialog::kTemplate, [](kxw::test::UiProbe& d) {
        // The dialog starts from the view's kinds {1, 1, 0, 0, 1}, so one click on the third gives
        // {1, 1, 1, 0, 1}.
        d.click(Dialog::kFirstKind + 2);
        d.click(IDOK);
    });
    QString info;
    ASSERT_EQ(geo.QueryObsDraw(info, QPoint(10, 10), KxFeedback::Default()), 1);
    EXPECT_EQ(geo.GetViewOptions().GetSheetShow(), (KxObsViewOptions::Flags{1, 1, 1, 0, 1}));
}

TEST_F(KxObsSheetFacadeTest, LettersInASizeAreRefusedAndTheStoredSizeStays)
{
    using Dialog = KxDrawObsDialog;
    kxw::test::ModalDriver modal;
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    // Set inside the handler, because only there can the window be seen still open after OK.
    bool stayed = false;
    modal.onModal(Dialog::kTemplate, [&](kxw::test::UiProbe& d) {
        d.type(Dialog::kSize2, QStringLiteral("1.S"));
        d.click(IDOK);
        stayed = d.window()->IsWindowVisible();
        EXPECT_EQ(d.focusId(), int(Dialog::kSize2));
        d.close();
    });
    Dialog dialog(QPoint(), {1, 1, 0, 0, 1}, 1, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(stayed);
    // Closing the dialog with the bad text still in the edit brings no second message.
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_DOUBLE_EQ(dialog.GetTextSize(), 0.18) << "not a text size of 1 read from the letters";
    EXPECT_FALSE(
        QString::fromUtf8(Read(temp.path() + QStringLiteral("/usr/KxUser.INI"))).contains(QStringLiteral("SIZE2")));
}
