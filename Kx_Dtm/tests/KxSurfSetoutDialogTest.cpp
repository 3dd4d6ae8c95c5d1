// The two set-out dialogs of the pavement book, offscreen: the lane list, the refusals of the one-lane set-out, the
// kerb's height mode, the offset kinds and their sketch, the shared list switch, stations asked for, the points of
// a run and the starters.

#include "surface/ui/KxSurfSetoutAllDialog.h"
#include "surface/ui/KxSurfSetoutDialog.h"

#include "KxAxisTaskChainSettings.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/ui/KxStationsDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"
#include "utilities/KxArrays.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxsurfsetoutdialogtest
{
using One = KxSurfSetoutDialog;
using All = KxSurfSetoutAllDialog;

// Runs the two set-out dialogs offscreen over one small project and checks what they show, refuse
// and write. SetUp builds an alignment along y = 0, a book of five lanes each 3 m wide and a list
// of two stations, and Open puts a dialog over them. The tests type and click through a UiProbe,
// call OnOK directly and then read the outcome from the recorded messages, view.ended, the
// project's point count or the stored settings. The settings outlive a single dialog, so SetUp
// resets them and TearDown restores them. Stations are not handed over by Open: a test that needs
// them calls SetStations first.
class KxSurfSetoutDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.Reset();
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        ASSERT_TRUE(axes && profiles);
        auto axis = std::make_unique<KxAxis>(QStringLiteral("S1"),
                                             std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(500.0, 0.0)}, 0.0);
        axis->AddVtElement(100.0, 100.0, 0.0, 500.0, 0.0, 0.0);
        axes->AddAxis(std::move(axis), 0);
        book = profiles->GetSurface(QStringLiteral("S1"), 1);
        // Lane numbers carry the side in their sign, negative for left and positive for right, and
        // there is no lane 0. Three lanes on the left against two on the right make a mix-up of
        // the sides visible.
        for (const int lane : {-3, -2, -1, 1, 2})
            for (const double station : {0.0, 500.0})
                book->AddPoint(lane, 3.0, station, -2.5, 7, 0.0, 0.0);
        stations.Add(100.0);
        stations.Add(200.0);
    }
    void TearDown() override
    {
        dialog.reset();
        // Several rounds, because handling one queued event can post another. They run while the
        // view and the project still exist.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        settings.Restore();
    }
    template <class D>
    D* Open()
    {
        // The old dialog goes before the new one is constructed. Without this line both would
        // exist until the assignment to dialog below.
        dialog.reset();
        auto made = std::make_unique<D>(project.base(), axes->GetAxis(std::int64_t(0)), &view);
        made->SetFeedback(feedback);
        // The raw pointer is taken before the move because made is empty afterwards. The fixture
        // keeps the ownership, so the pointer is valid until the next Open or TearDown.
        D* d = made.get();
        dialog = std::move(made);
        return d;
    }

    // Comes first so that it is constructed before the other members and destroyed after them.
    KxWinApp app;
    axistasksettings::ChainSettings settings{
        QStringLiteral("SurfSetoutDialog"),
        {{"LDIST", "0.450"}, {"RDIST", "0.450"}, {"INFO", ""}, {"INFOALL", ""}, {"LIST", "1"}, {"EXTELEV", "1"},
         {"LEFT", "1"}, {"RIGHT", "1"}, {"SORT", "0"}}};
    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    KxProfilesFacade* profiles = nullptr;
    KxSurface* book = nullptr;
    KxDoubleArray stations;
    // Declared last and so destroyed first, before the view, feedback and project it was opened
    // with.
    std::unique_ptr<KxTaskDialog> dialog;
};

TEST_F(KxSurfSetoutDialogTest, TheLanesAreListedAcrossTheRoadAndTheMiddleOneIsChosen)
{
    One* d = Open<One>();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.comboItems(One::kLane), (QStringList{QStringLiteral("L3"), QStringLiteral("L2"), QStringLiteral("L1"),
                                                      QStringLiteral("R1"), QStringLiteral("R2")}));
    // Positions count from the far left: 0 is L3, 2 is L1 and 4 is R2. The middle of five entries
    // is therefore L1, not the first lane on the right.
    EXPECT_EQ(ui.comboSel(One::kLane), 2);
    EXPECT_EQ(ui.text(One::kLaneLabel), QStringLiteral("Streifen 'L  1' (Normal)"));
}

TEST_F(KxSurfSetoutDialogTest, NegativeDistancesAndNoSideAreRefusedAndTheDialogStays)
{
    struct Case
    {
        const char* left;
        const char* right;
        bool leftOn, rightOn;
        const char* message;
    };
    // The second case switches the right side off and is still refused for its negative right
    // distance, so the distances are checked whether or not their side is put out.
    const Case cases[] = {
        {"-0.001", "0.450", true, true, "Die seitlichen Abstandsmaße sind beide positiv einzugeben."},
        {"0.450", "-0.001", true, false, "Die seitlichen Abstandsmaße sind beide positiv einzugeben."},
        {"0.450", "0.450", false, false, "Es muss zumindest eine Seite der Spur ausgegeben werden."},
    };
    for (const Case& c : cases) {
        One* d = Open<One>();
        d->SetStations(stations, QString());
        kxw::test::UiProbe ui(d);
        // One edit field serves every offset kind. The left distance has to be typed before the
        // kind changes, the right one after it.
        ui.type(One::kOffsetValue, QString::fromLatin1(c.left));
        ui.select(One::kOffsetKind, One::kRightDistance);
        ui.type(One::kOffsetValue, QString::fromLatin1(c.right));
        // A click toggles the box, so it is sent only where the present state differs from the
        // wanted one.
        if (ui.check(One::kLeft) != int(c.leftOn)) ui.click(One::kLeft);
        if (ui.check(One::kRight) != int(c.rightOn)) ui.click(One::kRight);
        // The recorder collects over all passes of the loop, so the new message is counted
        // relative to this size.
        const qsizetype asked = feedback.Messages().size();
        d->OnOK();
        ASSERT_EQ(feedback.Messages().size(), asked + 1) << c.left << " " << c.right;
        EXPECT_EQ(feedback.Messages().last(), QString::fromUtf8(c.message));
        EXPECT_EQ(view.ended, 0);
    }
}

TEST_F(KxSurfSetoutDialogTest, ALeftDistanceOfZeroSetsOutTheLanesEdgesWithoutList)
{
    One* d = Open<One>();
    d->SetStations(stations, QString());
    kxw::test::UiProbe ui(d);
    // Zero is the lowest distance accepted, next to the -0.001 refused above. The right distance
    // keeps its preset.
    ui.type(One::kOffsetValue, QStringLiteral("0"));
    // The stored LIST setting is 1, so this click switches the list off.
    ui.click(One::kList);
    const std::int64_t before = project->GetPointCount();
    d->OnOK();
    EXPECT_EQ(view.ended, 1);
    EXPECT_EQ(project->GetPointCount(), before + 4) << "two sides at two stations";
    EXPECT_TRUE(feedback.Messages().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}

TEST_F(KxSurfSetoutDialogTest, AKerbAllowsOnlyTheHeightLevelWithTheEdge)
{
    // The type has to be set before the dialog opens on the book. Lane 1 is R1, entry 3 of the
    // lane list, while the dialog starts on L1, which stays normal.
    book->GetLane(1, 0)->SetType(KxLane::kKerb);
    One* d = Open<One>();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(d->GetHeightMode(), 1);
    EXPECT_TRUE(ui.enabled(One::kOnCrossfall));
    ui.select(One::kLane, 3);
    EXPECT_EQ(d->GetHeightMode(), 0);
    EXPECT_FALSE(ui.enabled(One::kOnCrossfall));
    EXPECT_EQ(ui.check(One::kLevelWithEdge), 1);
    // Entry 4 is R2, a normal lane again.
    ui.select(One::kLane, 4);
    EXPECT_TRUE(ui.enabled(One::kOnCrossfall));
    EXPECT_EQ(d->GetHeightMode(), 0) << "a normal lane enables the choice without changing it";
}

TEST_F(KxSurfSetoutDialogTest, SwitchingTheOffsetKindKeepsWhatWasTyped)
{
    One* d = Open<One>();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.text(One::kOffsetValue), QStringLiteral("0.450"));
    ui.type(One::kOffsetValue, QStringLiteral("0.7"));
    ui.select(One::kOffsetKind, One::kLeftRise);
    // The rise has a value of its own, so the 0.7 typed for the distance neither shows here nor is
    // overwritten.
    EXPECT_EQ(ui.text(One::kOffsetValue), QStringLiteral("0.240"));
    ui.select(One::kOffsetKind, One::kLeftDistance);
    // The text comes back as typed, not reformatted to 0.700.
    EXPECT_EQ(ui.text(One::kOffsetValue), QStringLiteral("0.7"));
}

TEST_F(KxSurfSetoutDialogTest, TheSketchShowsTheCurrentMeasureInRedInBothHeightModes)
{
    const std::array<QString, 4> values{QStringLiteral("0.450"), QStringLiteral("0.240"), QStringLiteral("0.450"),
                                        QStringLiteral("0.240")};
    for (const int mode : {0, 1}) {
        // A QImage made from a size starts with undefined pixels, so the colour checks rely on
        // PaintSketch covering the background itself.
        QImage image(200, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        One::PaintSketch(painter, image.rect(), mode, One::kLeftRise, values);
        painter.end();
        // The left rise runs down from the left point at x = 0.15 W: red; the lane from (0.35 W, 0.3 H) to
        // (0.65 W, 0.6 H): black. y counts from the bottom: pixel row = H - y H.
        const int riseTop = mode == 0 ? 100 - 40 : 100 - 20;
        // Column 30 is 0.15 of the width of 200. Five pixels below the top of the rise is row 65
        // in mode 0 and row 85 in mode 1.
        EXPECT_EQ(image.pixelColor(30, riseTop + 5), QColor(Qt::red)) << mode;
        // The middle of the lane line: halfway between 0.35 W and 0.65 W is column 100, halfway
        // between 0.3 H and 0.6 H is 45 from the bottom, row 55.
        EXPECT_EQ(image.pixelColor(100, 100 - 45), QColor(Qt::black)) << mode;
        // Level with the edge the right extension is horizontal at 0.6 H; on the crossfall it climbs to 0.8 H.
        const QColor rightExtension = image.pixelColor(150, 100 - 60);
        if (mode == 0)
            EXPECT_EQ(rightExtension, QColor(Qt::black));
        else
            EXPECT_NE(rightExtension, QColor(Qt::black)) << "no solid line there: the dotted one lies a pixel lower";
    }
}

TEST_F(KxSurfSetoutDialogTest, BothDialogsShareTheListSwitch)
{
    All* all = Open<All>();
    all->SetStations(stations, QString());
    kxw::test::UiProbe ui(all);
    ASSERT_EQ(ui.check(All::kList), 1);
    ui.click(All::kList);
    EXPECT_FALSE(ui.enabled(All::kSort)) << "the sort order is for the list";
    all->OnOK();
    EXPECT_EQ(view.ended, 1);
    // The switch is read after OnOK has ended the task. The one-lane dialog opened next finds the
    // same LIST value.
    EXPECT_EQ(settings.Stored(QStringLiteral("LIST")), QStringLiteral("0"));
    One* one = Open<One>();
    EXPECT_EQ(kxw::test::UiProbe(one).check(One::kList), 0);
}

TEST_F(KxSurfSetoutDialogTest, WithoutStationsTheyAreAskedForAndOkOnlyBeepsWhileTheListIsOpen)
{
    All* d = Open<All>();
    // The first OK reports the missing stations and opens the station list. The second, with that
    // list open, adds no message and does not end the task.
    d->OnOK();
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages()[0], QString::fromUtf8("Es fehlen Stationen für die Querprofile."));
    ASSERT_TRUE(d->GetStationsDialog());
    d->OnOK();
    EXPECT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(view.ended, 0);
}

TEST_F(KxSurfSetoutDialogTest, AllLanesPutAPointOnEveryEdge)
{
    All* d = Open<All>();
    d->SetStations(stations, QString());
    const std::int64_t before = project->GetPointCount();
    d->OnOK();
    EXPECT_EQ(view.ended, 1);
    // Five lanes give five outer edges and the alignment a sixth point, so 6 points at each of 2
    // stations make 12.
    EXPECT_EQ(project->GetPointCount(), before + 12) << "five lane edges and the alignment at two stations";
}

TEST_F(KxSurfSetoutDialogTest, TheTasksOpenTheirDialogsOverABook)
{
    for (const char* function : {"RunSurfaceSetoutDialog", "RunSurfaceSetoutAllDialog"}) {
        KxTaskCall call;
        call.function = QString::fromLatin1(function);
        call.project = project.base();
        call.view = &view;
        call.feedback = &feedback;
        // RunTask hands over a dialog that the fixture then owns. On the second pass the one-lane
        // dialog is still alive while the task starts, as reset destroys it only afterwards.
        dialog.reset(profiles->RunTask(call));
        EXPECT_TRUE(call.available) << function;
        EXPECT_TRUE(dialog) << function;
    }
    // The loop leaves the dialog of the last function in place, the one for all lanes.
    EXPECT_TRUE(dynamic_cast<All*>(dialog.get()));
    EXPECT_TRUE(feedback.Messages().isEmpty());
}
} // namespace kxsurfsetoutdialogtest
