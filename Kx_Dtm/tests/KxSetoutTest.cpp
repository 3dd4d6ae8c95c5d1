// The set-out of an alignment: points at the listed stations and the main points at an offset (expected positions:
// tests/data/axistasks/stations/setout_oracle.py, a scipy foot-point search), their heights and names, "Nothing
// chosen", the points added in one undo step, and the set-out dialog over it.

#include "axistasks/KxSetoutPoints.h"
#include "axistasks/ui/KxAxisSetOutDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/ui/KxStationsDialog.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxsetouttest
{
/// Straight east 0..50, right arc R 100 m 50..110; gradient 100 m at 0 rising 10 %.
std::unique_ptr<KxAxis> SetoutAxis()
{
    // The arc starts at the straight's end with the same direction, so the axis has no kink at
    // station 50. Its curvature of 0.01 is 1 / 100 m. The main points are the two ends and this
    // joint: stations 0, 50 and 110.
    auto axis = std::make_unique<KxAxis>(QStringLiteral("S1"));
    axis->AddHzElement(0.0, 0.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1);
    axis->AddHzElement(50.0, 0.0, 100.0, 50.0, 110.0, 0.01, 0.01, 1);
    // The gradient covers the same stations as the plan elements, so each point set out has an
    // axis height: 100 + 0.1 times the station.
    axis->AddVtElement(100.0, 111.0, 0.0, 110.0, 0.0, 0.0);
    return axis;
}

// One expected point. The entries are sorted by station, with main points and listed stations
// mixed, because the tests compare them by index. For station 80 the arc has turned by 30 / 100 =
// 0.3 rad about (50, -100), and the offset to the right shortens the radius to 97.5, so x = 50 +
// 97.5 sin 0.3 = 78.813.
struct Expected
{
    double station, x, y;
};
// setout_oracle.py: offset 2.5 m right; the foot-point search gives back each station at distance 2.5.
const Expected kExpected[] = {{0.0, 0.0, -2.5},
                              {20.0, 20.0, -2.5},
                              {50.0, 50.0, -2.5},
                              {80.0, 78.813220149, -6.854692310},
                              {110.0, 105.052641156, -19.529777546}};

// The plan positions must be the same in the three height modes; the modes differ in whether a
// height is valid and in what is added to the axis height.
TEST(KxSetoutPoints, PointsLieAtTheOffsetWithTheHeightsOfEachMode)
{
    const auto axis = SetoutAxis();
    struct Mode
    {
        int mode;
        double above;
        bool withHeight;
        double added;
    };
    const Mode modes[] = {{0, 0.0, false, 0.0}, {1, 0.0, true, 0.0}, {3, 0.5, true, 0.5}};
    for (const Mode& m : modes) {
        KxRecordingFeedback feedback;
        KxSetoutPoints setout(feedback);
        KxSetoutOptions options;
        options.offset = 2.5;
        options.heightMode = m.mode;
        // Given in all three modes, though just mode 3 may add it. Modes 0 and 1 thus also prove
        // that it is ignored there.
        options.heightAbove = 0.5;
        options.stationPoints = options.saveStationPoints = options.saveMainPoints = true;
        options.mask = QStringLiteral("#");
        options.protocol = false;
        // The five points are the stations 20 and 80 and the three main points, which are on by
        // default.
        ASSERT_EQ(setout.Run(*axis, {20.0, 80.0}, options, nullptr), 5) << m.mode;
        const KxPointArray& points = *setout.Points();
        ASSERT_EQ(points.GetCount(), 5);
        for (std::int64_t i = 0; i < 5; ++i) {
            double x = 0.0, y = 0.0, z = 0.0;
            const std::uint32_t validity = points.GetPoint(i, &x, &y, &z);
            const Expected& e = kExpected[i];
            EXPECT_NEAR(x, e.x, 1e-6) << e.station;
            EXPECT_NEAR(y, e.y, 1e-6) << e.station;
            // Bit 4 of the validity says that the point has a height; without it z isn't compared.
            EXPECT_EQ((validity & 4u) != 0, m.withHeight) << m.mode;
            // For station 80 in mode 3 this is 100 + 8 + 0.5 = 108.5.
            if (m.withHeight) EXPECT_NEAR(z, 100.0 + 0.1 * e.station + m.added, 1e-9) << m.mode;
            EXPECT_EQ(points.GetName(i).trimmed(), QString::number(i + 1)) << "a running number";
        }
    }
}

// A mask counts as a plain name if it has no placeholder: "#", "*" and the station patterns made
// of S rule out the increment. A plain name needs no digits for this, as "Pfahl" shows.
TEST(KxSetoutPoints, NamesComeFromTheMaskAndOnlyAPlainNameIsIncremented)
{
    struct Case
    {
        const char* mask;
        bool increments;
    };
    const Case cases[] = {{"P100", true}, {"SSSSSSSS.sss", false}, {"#", false},      {"P#", false},
                          {"*", false},   {"A*", false},           {"SS+SSS", false}, {"Pfahl", true}};
    for (const Case& c : cases)
        EXPECT_EQ(KxSetoutPoints::CanIncrement(QLatin1String(c.mask)), c.increments) << c.mask;

    const auto axis = SetoutAxis();
    KxRecordingFeedback feedback;
    KxSetoutPoints setout(feedback);
    KxSetoutOptions options;
    options.saveMainPoints = true;
    options.mask = QStringLiteral("P100");
    options.increment = true;
    options.protocol = false;
    // An empty station list is fine as long as the main points are on.
    ASSERT_EQ(setout.Run(*axis, {}, options, nullptr), 3);
    EXPECT_EQ(setout.Points()->GetName(0).trimmed(), QStringLiteral("P100"));
    EXPECT_EQ(setout.Points()->GetName(2).trimmed(), QStringLiteral("P102"));
    // The first point gets the mask itself and the mask comes back one past the last name: P100 to
    // P102 are used, P103 is free.
    EXPECT_EQ(options.mask, QStringLiteral("P103")) << "the next run goes on from here";

    KxSetoutPoints stations(feedback);
    KxSetoutOptions byStation;
    // With the main points off, station 80 is the one point left. No mask is set, so the default
    // names it after its station.
    byStation.mainPoints = false;
    byStation.stationPoints = byStation.saveStationPoints = true;
    byStation.protocol = false;
    ASSERT_EQ(stations.Run(*axis, {80.0}, byStation, nullptr), 1);
    EXPECT_TRUE(stations.Points()->GetName(0).endsWith(QStringLiteral("80.000")))
        << stations.Points()->GetName(0).toStdString();
}

// A run with nothing to set out returns -1 and leaves no point array, so a caller must test
// Points() for null after it. Station points that are switched on don't count while the list is
// empty.
TEST(KxSetoutPoints, NothingChosenIsAskedAndComputesNothing)
{
    const auto axis = SetoutAxis();
    KxRecordingFeedback feedback;
    KxSetoutPoints setout(feedback);
    KxSetoutOptions options;
    options.mainPoints = false;
    options.stationPoints = true; // but no stations
    EXPECT_EQ(setout.Run(*axis, {}, options, nullptr), -1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Messages().first(),
              QStringLiteral("Es müssen entweder Stationspunkte oder Hauptpunkte zur Absteckung ausgewählt werden."));
    EXPECT_EQ(setout.Points(), nullptr);
}

TEST(KxSetoutPoints, ThePointsEnterTheProjectInOneUndoStep)
{
    KxTestProject project;
    const auto axis = SetoutAxis();
    KxRecordingFeedback feedback;
    KxSetoutPoints setout(feedback);
    KxSetoutOptions options;
    options.offset = 2.5;
    options.stationPoints = options.saveStationPoints = options.saveMainPoints = true;
    options.mask = QStringLiteral("#");
    options.protocol = false;
    ASSERT_EQ(setout.Run(*axis, {20.0, 80.0}, options, nullptr), 5);
    const std::int64_t before = project->GetPointCount();
    EXPECT_EQ(setout.Apply(*project), 5u);
    EXPECT_EQ(project->GetPointCount(), before + 5);
    // The second last of the five new points is station 80, the fourth expected entry. It lies on
    // the arc, where a wrong offset direction would show in both coordinates.
    const KxPoint3D p = project->GetPoint3D(project->GetPointCount() - 2);
    EXPECT_NEAR(p.x, kExpected[3].x, 1e-6);
    EXPECT_NEAR(p.y, kExpected[3].y, 1e-6);
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), before) << "one undo takes all five back";
}

// ---- The dialog -----------------------------------------------------------------------------------------------

using D = KxAxisSetOutDialog;

// Holds a project with the test axis and the dialog over it. The dialog works with the view, the
// project and the feedback of the fixture, so it has to go before them.
class KxSetoutDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        // The axis is handed to the facade, and the fixture looks up a plain pointer that it
        // doesn't own.
        axes->AddAxis(SetoutAxis(), 0);
        axis = axes->GetAxis(std::int64_t(0));
    }
    void TearDown() override
    {
        // The dialog is destroyed first, while the other members still exist. Several rounds of
        // event processing then deliver what its closing posted, including events posted by
        // earlier ones, before the next test starts.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Builds the dialog and sets feedback and reports before any click can use them. The fixture
    // keeps ownership; a second call would destroy the dialog returned by the first.
    D* Open()
    {
        dialog = std::make_unique<D>(project.base(), axis, &view);
        dialog->SetFeedback(feedback);
        dialog->SetReports(nullptr);
        return dialog.get();
    }

    kxw::Wnd view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxis* axis = nullptr;
    std::unique_ptr<D> dialog;
};

// Follows the whole path: stations from the sub-dialog, execute, apply, undo. Executing computes
// and advances the mask but leaves the project alone; applying adds the points.
TEST_F(KxSetoutDialogTest, StationsFromTheSubTaskAreSetOutAndAppliedInOneUndoStep)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Stationspunkte"));
    EXPECT_EQ(ui.comboItems(D::kHeightMode),
              (QStringList{QStringLiteral("Keine Höhe"), QStringLiteral("Achshöhe"), QStringLiteral("Über Achse")}));
    EXPECT_FALSE(ui.enabled(D::kStationPoints)) << "no stations yet";
    EXPECT_FALSE(ui.enabled(D::kApply));

    ui.click(D::kStations);
    ASSERT_NE(d->GetStationsDialog(), nullptr);
    kxw::test::UiProbe sub(d->GetStationsDialog());
    // Start 20, step 60 and end 80 give exactly the stations 20 and 80, so the result can be
    // compared with the expected table. The end itself is included.
    sub.type(KxStationsDialog::kStart, QStringLiteral("20"));
    sub.type(KxStationsDialog::kStep, QStringLiteral("60"));
    sub.type(KxStationsDialog::kEnd, QStringLiteral("80"));
    sub.click(KxStationsDialog::kAdd);
    sub.click(IDOK);
    // The sub-dialog is gone after OK, so its probe must not be used from here on.
    EXPECT_EQ(d->GetStationsDialog(), nullptr);
    // Taking over stations ticks the box by itself; the user needn't choose them again.
    EXPECT_EQ(ui.check(D::kStationPoints), 1);
    EXPECT_EQ(ui.text(D::kStationsInfo), QStringLiteral("0+020, 0+080"));

    // The same offset as in the expected table.
    ui.type(D::kOffset, QStringLiteral("2.5"));
    // The states are set whatever the settings of an earlier run left.
    if (!ui.check(D::kMainPoints)) ui.click(D::kMainPoints);
    if (!ui.check(D::kSaveMainPoints)) ui.click(D::kSaveMainPoints);
    if (!ui.check(D::kSaveStationPoints)) ui.click(D::kSaveStationPoints);
    ui.type(D::kMask, QStringLiteral("P100"));
    ASSERT_TRUE(ui.enabled(D::kIncrement)) << "a plain name";
    if (!ui.check(D::kIncrement)) ui.click(D::kIncrement);
    const std::int64_t before = project->GetPointCount();
    ui.click(D::kExecute);
    // The button stays off after a run, so the same points can't be computed twice without a
    // change.
    EXPECT_FALSE(ui.enabled(D::kExecute));
    ASSERT_TRUE(ui.enabled(D::kApply));
    // Five names, P100 to P104, are used up, so the mask shows the next free one.
    EXPECT_EQ(ui.text(D::kMask), QStringLiteral("P105"));
    EXPECT_EQ(project->GetPointCount(), before) << "nothing enters the project before Übernehmen";
    ui.click(D::kApply);
    ASSERT_EQ(project->GetPointCount(), before + 5);
    EXPECT_EQ(project->GetPointName(before, 0).trimmed(), QStringLiteral("P100"));
    // The points enter in station order: 0, 20, 50, 80, 110. The fourth is station 80.
    const KxPoint3D p = project->GetPoint3D(before + 3);
    EXPECT_NEAR(p.x, kExpected[3].x, 1e-6);
    EXPECT_NEAR(p.y, kExpected[3].y, 1e-6);
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), before);
}

// The increment box follows the mask as it is typed, going off for placeholders and on again for a
// plain name.
TEST_F(KxSetoutDialogTest, AStationMaskOffersNoIncrementAndCloseAddsNothing)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.type(D::kMask, QStringLiteral("SSSSSSSS.sss"));
    // The mask can be edited once points are to be saved under names.
    if (!ui.check(D::kSaveMainPoints)) ui.click(D::kSaveMainPoints);
    ASSERT_TRUE(ui.enabled(D::kMask));
    EXPECT_FALSE(ui.enabled(D::kIncrement));
    ui.type(D::kMask, QStringLiteral("P#"));
    EXPECT_FALSE(ui.enabled(D::kIncrement));
    ui.type(D::kMask, QStringLiteral("P7"));
    EXPECT_TRUE(ui.enabled(D::kIncrement)) << "a plain name again";
    // This test lists no stations, so the main points are the sole choice and switching them off
    // disables the run.
    ui.click(D::kMainPoints); // off: nothing chosen
    EXPECT_FALSE(ui.enabled(D::kExecute));
    const std::int64_t before = project->GetPointCount();
    ui.click(D::kMainPoints);
    ui.click(D::kExecute);
    EXPECT_TRUE(ui.enabled(D::kApply));
    // The computed points are waiting to be applied at this moment; closing must discard them.
    ui.close();
    EXPECT_EQ(project->GetPointCount(), before) << "closing adds nothing";
}
} // namespace kxsetouttest
