// The stations that a pavement book and the cross sections of an alignment give to the station list: the tangent
// points and rounding ends of the lanes' widths and crossfalls as the book's options choose them, the book's and a
// lane's station range, and the order in which the stations dialog takes them after the other special stations.
// Fixture: axistasks/stations/road.6 (the roundings' ends from surface_oracle.py beside it).

#include "axis/ui/KxStationsDialog.h"

#include "KxDtmRegisterResources.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/ui/KxSurfStatDialog.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "surface/KxSurfaceStations.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxServices.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxstationlistprofilestest
{
// surface_oracle.py: the ends of the width rounding of R1 at 100 m (R 200 m) and of the crossfall rounding of L1
// at 60 m (R 1000 m).
constexpr double kWidthStart = 98.000599800;
constexpr double kWidthEnd = 101.999800040;
constexpr double kCrossfallStart = 57.291686532;
constexpr double kCrossfallEnd = 62.708273737;

// The size check protects the indexing below. A failed ASSERT leaves only this helper, so the
// calling test goes on after it.
void ExpectStations(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "station " << i;
}

std::vector<double> Values(const KxDoubleArray& array)
{
    return std::vector<double>(array.begin(), array.end());
}

/// The stored text of a key of the stations dialog's section (the user's file), empty when none.
QString Stored(const QString& key)
{
    QString value;
    // Without a persistence service the text stays empty, the same result as for a key that is not
    // stored.
    if (KxPersistence* persist = KxServices::Get().GetPersist())
        persist->LoadKey(1, QStringLiteral("StationsDialog"), key, &value);
    return value;
}

/// A project with the straight alignment A1 (0 .. 250 m east) and the profiles of road.6.
class RoadProject
{
public:
    // The alignment is created before the profiles are loaded, and Book() later finds the pavement
    // book through it.
    RoadProject()
    {
        KxDtmRegisterResources();
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                               std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(250.0, 0.0)}),
                      0);
        // AddAxis takes the unique_ptr, so the alignment is fetched again by its name; the pointer
        // kept here does not own it.
        axis = axes->GetAxis(QStringLiteral("A1"));
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        // The tests compare this result with 1 before they use the book, so a fixture that did not
        // load fails there and not in a later station check.
        loaded = profiles->LoadStandard(kxtest::DataPath(QStringLiteral("axistasks/stations/road.6")), nullptr);
    }
    KxSurface* Book() const { return profiles->GetSurface(axis); }

    // Has to be declared before the pointers below: members are built in this order, and the
    // constructor gets the facades from the project.
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    KxAxis* axis = nullptr;
    KxProfilesFacade* profiles = nullptr;
    int loaded = 0;
};

struct OptionsCase
{
    const char* name;
    // The four switches are, in order, width points, width roundings, crossfall points and
    // crossfall roundings.
    KxSurfaceStationOptions options;
    std::vector<double> expected;
};

// A station shared by widths and crossfalls appears once. The default joins the five width points
// and the six crossfall points, of which 0, 20, 180 and 200 are common, to 5 + 6 - 4 = 7 stations;
// the four rounding ends bring "everything" to 11, in ascending order.
TEST(KxSurfaceStations, TheOptionsChooseTangentPointsAndRoundingEndsOfWidthsAndCrossfalls)
{
    const RoadProject road;
    ASSERT_EQ(road.loaded, 1);
    const KxSurface* book = road.Book();
    ASSERT_NE(book, nullptr);
    const std::vector<OptionsCase> cases = {
        {"the default: width and crossfall points", {1, 0, 1, 0}, {0, 20, 60, 90, 100, 180, 200}},
        {"width points only", {1, 0, 0, 0}, {0, 20, 100, 180, 200}},
        {"crossfall points only", {0, 0, 1, 0}, {0, 20, 60, 90, 180, 200}},
        {"width roundings only", {0, 1, 0, 0}, {kWidthStart, kWidthEnd}},
        {"crossfall roundings only: none at the point without radius", {0, 0, 0, 1}, {kCrossfallStart, kCrossfallEnd}},
        {"everything",
         {1, 1, 1, 1},
         {0, 20, kCrossfallStart, 60, kCrossfallEnd, 90, kWidthStart, 100, kWidthEnd, 180, 200}},
        {"nothing", {0, 0, 0, 0}, {}},
    };
    for (const OptionsCase& c : cases) {
        // Names the case in a failure message, as the checks inside ExpectStations report the
        // helper's own lines for every case.
        SCOPED_TRACE(c.name);
        ExpectStations(KxSurfaceStations::Stations(*book, c.options), c.expected, 1e-6);
    }
}

TEST(KxSurfaceStations, TheRangeIsTheBooksOrTheLanes)
{
    const RoadProject road;
    ASSERT_EQ(road.loaded, 1);
    const KxSurface* book = road.Book();
    ASSERT_NE(book, nullptr);
    // Starts outside the expected range, so a value that Range did not set would be noticed.
    double from = -1.0;
    double to = -1.0;
    ASSERT_TRUE(KxSurfaceStations::Range(*book, &from, &to));
    EXPECT_DOUBLE_EQ(from, 0.0);
    EXPECT_DOUBLE_EQ(to, 200.0);
    // The lane has a shorter range than its book, 20 to 180 against 0 to 200, so other lanes must
    // supply the book's ends.
    ASSERT_TRUE(KxSurfaceStations::Range(*book->GetLlane(0), &from, &to));
    EXPECT_DOUBLE_EQ(from, 20.0);
    EXPECT_DOUBLE_EQ(to, 180.0);

    const KxSurface empty(road.axes, QStringLiteral("A1"));
    from = to = -1.0;
    EXPECT_FALSE(KxSurfaceStations::Range(empty, &from, &to));
    EXPECT_EQ(from, -1.0) << "unchanged without points";
    // The default options ask for width and crossfall points, yet a book without points gives an
    // empty list.
    EXPECT_TRUE(KxSurfaceStations::Stations(empty, KxSurfaceStationOptions()).empty());
}

TEST(KxSurfaceStations, StationsWithinAMillimetreOfEachOtherAreOne)
{
    const RoadProject road;
    KxSurface book(road.axes, QStringLiteral("A1"));
    // AddPoint reports success with a result of 0 or more; the ASSERT stops the test if a point is
    // not taken.
    ASSERT_GE(book.AddPoint(1, 3.0, 10.0, -2.5, KxLane::kWidth | KxLane::kStation | KxLane::kCrossfall, 0.0, 0.0), 0);
    ASSERT_GE(book.AddPoint(1, 3.0, 50.0, -2.5, KxLane::kWidth | KxLane::kStation | KxLane::kCrossfall, 0.0, 0.0), 0);
    // Lies 0.9 mm behind the 10.0 of the other side and merges with it. The next point is 2 mm
    // behind 50.0 and stays a station of its own.
    ASSERT_GE(book.AddPoint(-1, 3.0, 10.0009, -2.5, KxLane::kWidth | KxLane::kStation, 0.0, 0.0), 0);
    ASSERT_GE(book.AddPoint(-1, 3.0, 50.002, -2.5, KxLane::kWidth | KxLane::kStation, 0.0, 0.0), 0);
    // The left lane comes first; sorted, 10.0 stays before 10.0009.
    ExpectStations(KxSurfaceStations::Stations(book, KxSurfaceStationOptions()), {10.0, 50.0, 50.002}, 1e-12);
}

// ---- The stations dialog --------------------------------------------------------------------------------------

using D = KxStationsDialog;

// The order of the members matters: the application object comes first because the widgets need
// it, and the dialog comes last because it is given pointers to the road, the view and the owner.
class KxStationListProfilesDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests here need not
        // check the fixture again.
        ASSERT_EQ(road.loaded, 1);
        // Has to come before a dialog is opened, which starts from the stored values.
        settings.Reset();
        view.Create(new QWidget);
        owner.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog goes first, while the windows and the alignment it points to still exist. The
        // stored settings are put back last, after the dialog and the queued events are done.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        settings.Restore();
    }
    // The returned pointer is borrowed and ends with the dialog member. On a second call the new
    // dialog would be built before the assignment destroys the old one, so the tests that open
    // several reset the member in between.
    D* Open(unsigned rangeKind = D::kHorizontalRange, const KxLane* lane = nullptr)
    {
        const KxDoubleArray none;
        dialog = std::make_unique<D>(road.project.base(), road.axis, &view, &owner, &none, nullptr, rangeKind, lane);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }

    KxWinApp app;
    // The tests build on these starting values: RANGE is 1, so the first click on the range box
    // switches it off, and WIDTH and HEIGHT are 0, so a stored size greater than 0 must come from
    // the dialog.
    KxStoredSettings settings{QStringLiteral("StationsDialog"),
                              {{QStringLiteral("STEP"), QStringLiteral("20.0")}},
                              {{QStringLiteral("RANGE"), 1},
                               {QStringLiteral("DECIMALS"), 3},
                               {QStringLiteral("WIDTH"), 0},
                               {QStringLiteral("HEIGHT"), 0}}};
    RoadProject road;
    kxw::Wnd view;
    KxTaskEndHost owner;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    std::unique_ptr<D> dialog;
};

TEST_F(KxStationListProfilesDialogTest, TheBookAndTheCrossSectionsComeAfterTheMainPointsAndTheFirstOfTwoStays)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ASSERT_TRUE(ui.enabled(D::kSurface));
    ASSERT_TRUE(ui.enabled(D::kCrossSections));
    EXPECT_FALSE(ui.enabled(D::kSurfaceOptions)) << "only while the pavement book is ticked";
    ui.click(D::kRange); // off: the special stations only
    ui.click(D::kMainPoints);
    ui.click(D::kSurface);
    EXPECT_TRUE(ui.enabled(D::kSurfaceOptions));
    ui.click(D::kCrossSections);
    // Takes the stations of all ticked boxes in one go; the order of the sources, not that of the
    // clicks, decides which of two near stations stays.
    ui.click(D::kAdd);
    // Main points 0 and 250; the book 0 .. 200; the cross sections 0, 60 (60.0003 is the same at 3 decimals),
    // 100.0004 (after the book's 100: left out) and 250.
    const std::vector<double> expected{0, 20, 60, 90, 100, 180, 200, 250};
    // The tolerance is far below the distance between near stations, so the check also tells which
    // one stayed: 100.0004 in place of 100 would fail.
    ExpectStations(Values(d->Stations()), expected, 1e-12);
    // Adding clears the boxes, so a source has to be ticked again for the next use.
    EXPECT_EQ(ui.check(D::kSurface), 0);
    EXPECT_EQ(ui.check(D::kCrossSections), 0);
    ui.click(IDOK);
    ASSERT_NE(d->GetArray1(), nullptr);
    EXPECT_EQ(d->GetArray1()->GetSize(), 8);
}

TEST_F(KxStationListProfilesDialogTest, TheCrossSectionsAloneGiveTheirStationsWithTheListsTolerance)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.click(D::kRange);
    // Four decimals narrow the tolerance: 60.0 and 60.0003 are now two stations, while they are
    // one at the three decimals of the test above.
    ui.type(D::kDecimals, QStringLiteral("4"));
    ui.click(D::kCrossSections);
    ASSERT_TRUE(ui.enabled(D::kAdd));
    ui.click(D::kAdd);
    ExpectStations(Values(d->Stations()), {0.0, 60.0, 60.0003, 100.0004, 250.0}, 1e-12);
}

TEST_F(KxStationListProfilesDialogTest, TheOptionsDialogChoosesTheRoundingsOfTheBook)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.click(D::kRange);
    ui.click(D::kSurface);
    // The answer is registered before the click that opens the dialog, because a modal dialog
    // holds up the click until it is closed.
    modal.onModal(KxSurfStatDialog::kTemplateId, [](kxw::test::UiProbe& options) {
        EXPECT_EQ(options.caption(), QStringLiteral("Von Deckenbuch"));
        EXPECT_EQ(options.check(KxSurfStatDialog::kWidthPoints), 1);
        EXPECT_EQ(options.check(KxSurfStatDialog::kWidthRoundings), 0);
        EXPECT_EQ(options.check(KxSurfStatDialog::kCrossfallPoints), 1);
        EXPECT_EQ(options.check(KxSurfStatDialog::kCrossfallRoundings), 0);
        // Both point boxes go off and the width roundings on, which gives the options {0, 1, 0,
        // 0}.
        options.click(KxSurfStatDialog::kWidthPoints);
        options.click(KxSurfStatDialog::kCrossfallPoints);
        options.click(KxSurfStatDialog::kWidthRoundings);
        options.click(IDOK);
    });
    ui.click(D::kSurfaceOptions);
    EXPECT_EQ(d->SurfaceOptions(), (KxSurfaceStationOptions{0, 1, 0, 0}));
    ui.click(D::kAdd);
    ExpectStations(Values(d->Stations()), {kWidthStart, kWidthEnd}, 1e-6);

    // The second opening gets its own answer: it ticks a further box, which OK would turn into {0,
    // 1, 0, 1}, and then cancels.
    modal.onModal(KxSurfStatDialog::kTemplateId, [](kxw::test::UiProbe& options) {
        options.click(KxSurfStatDialog::kCrossfallRoundings);
        options.click(IDCANCEL);
    });
    // The add before this cleared the book's box, and the options button is enabled only while
    // that box is ticked.
    ui.click(D::kSurface);
    ui.click(D::kSurfaceOptions);
    EXPECT_EQ(d->SurfaceOptions(), (KxSurfaceStationOptions{0, 1, 0, 0})) << "cancelled: unchanged";
}

TEST_F(KxStationListProfilesDialogTest, OkKeepsTheRangeSwitchStepAndDecimalsForTheNextUse)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    // Typed while the range is still on, as the range's start field, for one, is disabled once it
    // is off.
    ui.type(D::kStep, QStringLiteral("12.5"));
    ui.click(D::kRange);
    ui.type(D::kDecimals, QStringLiteral("2"));
    ui.click(D::kMainPoints);
    ui.click(D::kAdd);
    ui.click(IDOK);
    ASSERT_EQ(owner.ended, 1);
    EXPECT_EQ(Stored(QStringLiteral("RANGE")), QStringLiteral("0"));
    EXPECT_EQ(Stored(QStringLiteral("DECIMALS")), QStringLiteral("2"));
    EXPECT_EQ(Stored(QStringLiteral("STEP")), QStringLiteral("12.5"));
    // Only a size above the 0 set by the fixture is expected, since the exact value depends on the
    // window.
    EXPECT_GT(settings.StoredFlag(QStringLiteral("WIDTH")), 0) << "the window's size";
    EXPECT_GT(settings.StoredFlag(QStringLiteral("HEIGHT")), 0);
    // The first dialog is gone before the second opens, so what the second shows can come only
    // from the stored settings.
    dialog.reset();

    D* again = Open();
    kxw::test::UiProbe next(again);
    EXPECT_EQ(next.check(D::kRange), 0);
    EXPECT_FALSE(next.enabled(D::kStart));
    EXPECT_EQ(next.text(D::kDecimals), QStringLiteral("2"));
    EXPECT_EQ(next.text(D::kStep), QStringLiteral("12.5"));
}

// The caption shows the range as kilometres and metres, so "0+250" stands for 250 m, while the
// start and end fields show plain metres. These have two decimals although the fixture sets
// DECIMALS to 3.
struct RangeCase
{
    const char* name;
    unsigned kind;
    // Selects the left lane with index 0; otherwise a null lane is passed and the range is that of
    // the whole book or alignment.
    bool lane;
    const char* shown;
    const char* start;
    const char* end;
};

TEST_F(KxStationListProfilesDialogTest, ThePavementRangeIsTheBooksOrTheLanes)
{
    const std::vector<RangeCase> cases = {
        {"the alignment", D::kHorizontalRange, false, "0+000 ... 0+250", "0.00", "250.00"},
        {"the pavement book", D::kSurfaceRange, false, "0+000 ... 0+200", "0.00", "200.00"},
        {"its left lane", D::kSurfaceRange, true, "0+020 ... 0+180", "20.00", "180.00"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        D* d = Open(c.kind, c.lane ? road.Book()->GetLlane(0) : nullptr);
        kxw::test::UiProbe ui(d);
        EXPECT_EQ(ui.text(D::kRangeGroup), QString::fromLatin1(c.shown));
        EXPECT_EQ(ui.text(D::kStart), QString::fromLatin1(c.start));
        EXPECT_EQ(ui.text(D::kEnd), QString::fromLatin1(c.end));
        // Ends this case's dialog before the next pass builds its own; the probe and the pointer
        // of this pass are not used after it.
        dialog.reset();
    }
}

// Builds its own project instead of using the fixture, whose alignment has a book and cross
// sections. Asking for the pavement range here falls back to the 80 m of the alignment.
TEST(KxStationListProfilesDialog, WithoutBookAndCrossSectionsTheirBoxesStayOff)
{
    KxDtmRegisterResources();
    KxTestProject project;
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    axes->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("B"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(80.0, 0.0)}), 0);
    kxw::Wnd view;
    view.Create(new QWidget);
    KxTaskEndHost owner;
    owner.Create(new QWidget);
    const KxDoubleArray none;
    {
        // A pavement range asked for an alignment without a book shows the alignment's.
        D d(project.base(), axes->GetAxis(QStringLiteral("B")), &view, &owner, &none, nullptr, D::kSurfaceRange);
        kxw::test::UiProbe ui(&d);
        EXPECT_FALSE(ui.enabled(D::kSurface));
        EXPECT_FALSE(ui.enabled(D::kCrossSections));
        EXPECT_EQ(ui.text(D::kRangeGroup), QStringLiteral("0+000 ... 0+080"));
    }
    // Runs the queued events after the inner block has destroyed the dialog, but while its view
    // and owner still exist.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
} // namespace kxstationlistprofilestest
