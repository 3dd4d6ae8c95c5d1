// The set-out dialog started on a polyline ("Achsabsteckung" with its group "Absteckung"), its heights from the
// road surface and the object types of the two kinds of points ("Punktart..."). Expected heights:
// tests/data/axistasks/setout/stakeout_oracle.py.

#include "axistasks/ui/KxAxisSetOutDialog.h"
#include "axistasks/KxStakeOutLine.h"

#include "KxAxisListFixture.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "objects/KxPointInfosDecision.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxaxissetoutdialogtest
{
using D = KxAxisSetOutDialog;

/// Straight east 0..50, right arc R 100 m 50..110; with a gradient 100 m at 0 rising 10 % when asked.
std::unique_ptr<KxAxis> Alignment(const char* name, bool gradient)
{
    // Direction 100 is east, and curvature is 1/R with a right turn positive: 0.01 gives the arc
    // of R = 100 m. The elements join at station 50, so the main points are 0, 50 and 110.
    auto axis = std::make_unique<KxAxis>(QString::fromLatin1(name));
    axis->AddHzElement(0.0, 0.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1);
    axis->AddHzElement(50.0, 0.0, 100.0, 50.0, 110.0, 0.01, 0.01, 1);
    // Both elevations come before both stations. 11 m over 110 m is 10 %, so the gradient stands
    // at 105 at station 50, the height the pavement test builds on.
    if (gradient) axis->AddVtElement(100.0, 111.0, 0.0, 110.0, 0.0, 0.0);
    return axis;
}

// SetUp builds a project with two axes and a polyline, Open starts the dialog on the first axis,
// and the recorders collect what the dialog loads and asks. The dialog gets pointers to the view,
// the feedback and the reports, so these must outlive it.
class KxAxisSetOutDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        // S1 and S2 have the same geometry and gradient and differ just by name, so a difference
        // seen after switching axes comes from what is attached to the name. The order fixes the
        // indexes: S1 is 0 in Open, S2 is 1 in the axis box.
        axes->AddAxis(Alignment("S1", true), 0);
        axes->AddAxis(Alignment("S2", true), 0);
        const KxPoint3D vertices[3] = {KxPoint3D(10.0, -10.0, 0.0), KxPoint3D(60.0, -10.0, 0.0),
                                       KxPoint3D(100.0, -40.0, 0.0)};
        std::int64_t indexes[3];
        int mode = 0;
        project->StartUndoGroup(0, 0);
        for (int i = 0; i < 3; ++i)
            indexes[i] = project->AddTaskPoint(QStringLiteral("B%1").arg(i + 1), vertices[i], 3u, tag_OBJINFO(), &mode,
                                               KxFeedback::Silent());
        line = project->AddPolyline(QStringLiteral("Basis"), indexes, 3);
        project->CloseUndoGroup();
    }
    void TearDown() override
    {
        // The dialog goes first, then the event loop runs, so that events still queued are
        // delivered while the view, the feedback and the reports exist.
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    D* Open(std::int64_t polyline)
    {
        // Index 0 is S1, and a negative polyline index opens the dialog without a polyline. The
        // recorders are set before the dialog is handed out, so no click can reach other feedback
        // or reports.
        dialog = std::make_unique<D>(project.base(), axes->GetAxis(std::int64_t(0)), &view, polyline);
        dialog->SetFeedback(feedback);
        dialog->SetReports(&reports);
        return dialog.get();
    }
    /// Sets the check box to the state, whatever the settings of an earlier run left.
    static void Tick(kxw::test::UiProbe& ui, int id, bool on)
    {
        // A click toggles the box, so it is sent just when the present state differs from the
        // wanted one.
        if ((ui.check(id) != 0) != on) ui.click(id);
    }

    kxw::Wnd view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    axislists::RecordingReports reports;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    // Stays negative until SetUp has added the polyline; -1 is also the value that stands for no
    // polyline in Open.
    std::int64_t line = -1;
    std::unique_ptr<D> dialog;
};

TEST_F(KxAxisSetOutDialogTest, OnAPolylineTheSidesAreListedOnlyWhileTheirProtocolIsTicked)
{
    // A negative index would open the variant without a polyline, and each check below would then
    // fail for a misleading reason.
    ASSERT_GE(line, 0);
    D* d = Open(line);
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Achsabsteckung"));
    EXPECT_EQ(ui.check(D::kProtocol), 0) << "the point list starts switched off";
    for (const int id : {D::kPolygonProtocol, D::kPolygonInfo, D::kForward, D::kBackward, D::kExtendLabel, D::kExtend})
        EXPECT_TRUE(ui.visible(id)) << id;
    EXPECT_EQ(ui.text(D::kPolygonInfo), QStringLiteral("Polygon Basis (3 Punkte)"));

    Tick(ui, D::kMainPoints, true);
    Tick(ui, D::kPolygonProtocol, true);
    ui.click(D::kBackward);
    // A negative extension does not shorten the sides: -5 reaches the report as EXTEND 0.
    ui.type(D::kExtend, QStringLiteral("-5"));
    ui.type(D::kOffset, QStringLiteral("2.5"));
    ui.click(D::kExecute);
    // Order and repetition both count: StakeOut2 comes once and first, then StakeOut3 twice, as
    // many times as there are sides between B1, B2 and B3.
    EXPECT_EQ(reports.loaded, (QStringList{QStringLiteral("Axis.StakeOut2"), QStringLiteral("Axis.StakeOut3"),
                                           QStringLiteral("Axis.StakeOut3")}));
    EXPECT_EQ(reports.Field(QStringLiteral("$BACK")), QStringList{QStringLiteral("rückwärts")});
    EXPECT_DOUBLE_EQ(reports.Field(QStringLiteral("EXTEND")).value(0).toDouble(), 0.0);
    // Running backward turns the vertex order round, so the first name listed is the last vertex.
    EXPECT_EQ(reports.Field(QStringLiteral("$NAME1")).value(0), QStringLiteral("B3"));
    EXPECT_TRUE(ui.enabled(D::kResult)) << "the side list can be looked at";

    // The recorder adds up over runs, so it is emptied to see the second run alone.
    reports.loaded.clear();
    Tick(ui, D::kPolygonProtocol, false);
    ui.type(D::kOffset, QStringLiteral("2.0"));
    // The list expected below is empty, which a run that never started would also give; the button
    // must therefore be known to be enabled before the click.
    ASSERT_TRUE(ui.enabled(D::kExecute));
    ui.click(D::kExecute);
    EXPECT_TRUE(reports.loaded.isEmpty()) << "neither list";
    EXPECT_FALSE(ui.enabled(D::kResult));
}

TEST_F(KxAxisSetOutDialogTest, WithoutAPolylineTheGroupIsHiddenAndThePointListOn)
{
    D* d = Open(-1);
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Stationspunkte"));
    EXPECT_EQ(ui.check(D::kProtocol), 1);
    for (const int id : {D::kPolygonProtocol, D::kPolygonInfo, D::kForward, D::kBackward, D::kExtendLabel, D::kExtend})
        EXPECT_FALSE(ui.visible(id)) << id;
    Tick(ui, D::kMainPoints, true);
    ui.click(D::kExecute);
    // The ordinary point list takes a different report from the side lists and is loaded once.
    EXPECT_EQ(reports.loaded, QStringList{QStringLiteral("Axis.Points")});
}

TEST_F(KxAxisSetOutDialogTest, PavementHeightsAreOfferedOnlyForAnAlignmentWithARoadSurface)
{
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    ASSERT_TRUE(profiles);
    // The surface bears the name of the first axis, which ties it to S1 and leaves S2 without one.
    KxSurface* surface = profiles->GetSurface(profiles->AddSurface(QStringLiteral("S1")));
    ASSERT_TRUE(surface);
    surface->SetLaneName(1, QStringLiteral("Fahrbahn"), 1, 0, 0);
    // The lane is 3.5 wide with -2.5 % at both ends of the alignment, so station 50 gets the same
    // slope: 2.5 m to the right the surface lies 2.5 * 0.025 = 0.0625 below the gradient.
    for (const double station : {0.0, 110.0})
        surface->AddPoint(1, 3.5, station, -2.5, 7, 0.0, 0.0);

    D* d = Open(-1);
    kxw::test::UiProbe ui(d);
    const QStringList all{QStringLiteral("Keine Höhe"), QStringLiteral("Achshöhe"), QStringLiteral("Von Deckenbuch"),
                          QStringLiteral("Über Achse"), QStringLiteral("Über Deckenbuch")};
    // Asserted because the selection by index 4 below relies on this order; it must hit the last
    // entry, the one that adds a height to the pavement book.
    ASSERT_EQ(ui.comboItems(D::kHeightMode), all);
    ui.select(D::kHeightMode, 4);
    EXPECT_TRUE(ui.enabled(D::kHeightAbove));
    ui.type(D::kHeightAbove, QStringLiteral("0.5"));
    ui.type(D::kOffset, QStringLiteral("2.5"));
    Tick(ui, D::kMainPoints, true);
    Tick(ui, D::kSaveMainPoints, true);
    ui.type(D::kMask, QStringLiteral("#"));
    ui.click(D::kExecute);
    const KxPointArray* points = d->Computation().Points();
    ASSERT_TRUE(points);
    // One point for each main point, 0, 50 and 110, which makes index 1 the point at station 50.
    ASSERT_EQ(points->GetCount(), 3);
    // stakeout_oracle.py: station 50, 2.5 m right: gradient 105, rise -0.0625, above 0.5.
    double x = 0.0, y = 0.0, z = 0.0;
    EXPECT_EQ(points->GetPoint(1, &x, &y, &z), 7u);
    EXPECT_NEAR(z, 105.4375, 1e-9);

    // S2 drops both pavement entries, leaving three, so the selected index 4 no longer exists.
    ui.select(D::kAxisBox, 1);
    EXPECT_EQ(ui.comboItems(D::kHeightMode),
              (QStringList{QStringLiteral("Keine Höhe"), QStringLiteral("Achshöhe"), QStringLiteral("Über Achse")}))
        << "S2 has no road surface";
    EXPECT_EQ(ui.comboSel(D::kHeightMode), 0) << "the mode of the pavement book falls back to the first one";
    EXPECT_FALSE(ui.enabled(D::kHeightAbove));
    ui.close();
}

TEST_F(KxAxisSetOutDialogTest, EachKindOfPointTakesTheObjectTypeChosenOnItsButton)
{
    KxObjectType mainType;
    mainType.SetDescriptions(QStringLiteral("Achspunkt"), QString());
    // Null plays the user who cancels; a type set here is what the next choice returns.
    KxObjectType* answer = nullptr;
    // The handler holds a reference to the local variable, so changing it between clicks changes
    // the answer. It stays installed in the fixture's feedback after this test body ends, hence no
    // decision may be raised later than the close at the end.
    feedback.DecideWith([&answer](KxDecision& decision) {
        auto* choice = dynamic_cast<KxPointInfosDecision*>(&decision);
        if (!choice || !answer) return false;
        choice->type = answer;
        return true;
    });
    D* d = Open(-1);
    kxw::test::UiProbe ui(d);
    Tick(ui, D::kMainPoints, true);
    Tick(ui, D::kSaveMainPoints, false);
    EXPECT_FALSE(ui.enabled(D::kMainPointType)) << "main points that are not kept need no type";
    EXPECT_FALSE(ui.enabled(D::kStationPointType)) << "no stations yet";
    Tick(ui, D::kSaveMainPoints, true);
    ASSERT_TRUE(ui.enabled(D::kMainPointType));
    answer = &mainType;
    ui.click(D::kMainPointType);
    EXPECT_EQ(ui.text(D::kMainPointType), QStringLiteral("Achspunkt"));
    answer = nullptr;
    ui.click(D::kMainPointType);
    EXPECT_EQ(ui.text(D::kMainPointType), QStringLiteral("Achspunkt")) << "a cancelled choice keeps the type";
    // Both clicks asked, so the kept text comes from a cancelled choice and not from a click
    // without effect.
    EXPECT_EQ(feedback.Decisions().size(), 2);
    // Compared by address: the dialog refers to the chosen type itself, which must live as long as
    // it is used.
    EXPECT_EQ(d->MainPointType().pObjType, &mainType);

    ui.type(D::kMask, QStringLiteral("#"));
    ui.click(D::kExecute);
    const KxPointArray* points = d->Computation().Points();
    ASSERT_TRUE(points);
    ASSERT_EQ(points->GetCount(), 3);
    for (std::int64_t i = 0; i < 3; ++i) {
        tag_OBJINFO info;
        points->GetInfo(i, &info);
        EXPECT_EQ(info.pObjType, &mainType) << i;
    }
    ui.close();
}
TEST_F(KxAxisSetOutDialogTest, ThePreviewShowsTheParallelAtTheOffsetAndThePointsComputed)
{
    D* d = Open(-1);
    kxw::test::UiProbe ui(d);
    using Op = kxw::RecordingDC::Op;
    // Each call draws into a fresh recorder, so counts do not add up between the checks. Polylines
    // are counted with the lines, since the parallel may be drawn as either.
    const auto drawn = [d](Op::Kind kind) {
        kxw::RecordingDC dc;
        d->Draw(&dc, 1.0, -20.0, 1.0, 20.0, 0x0000ff, 1.0);
        return dc.OpsOf(kind).size() + (kind == Op::Line ? dc.OpsOf(Op::Polyline).size() : 0);
    };
    ui.type(D::kOffset, QStringLiteral("0.0005"));
    EXPECT_EQ(drawn(Op::Line), 0) << "no parallel within a millimetre";
    // Negative offsets lie to the left of the axis, positive ones to the right, as in the pavement
    // test.
    ui.type(D::kOffset, QStringLiteral("-2.5"));
    EXPECT_GT(drawn(Op::Line), 0) << "the parallel 2.5 m left";
    EXPECT_EQ(drawn(Op::Ellipse), 0) << "no points yet";
    Tick(ui, D::kMainPoints, true);
    Tick(ui, D::kSaveMainPoints, true);
    ui.type(D::kMask, QStringLiteral("#"));
    ui.click(D::kExecute);
    EXPECT_EQ(drawn(Op::Ellipse), 3) << "a circle at each main point";
    ui.close();
}
} // namespace kxaxissetoutdialogtest
