// The alignment intersection task on the project of the crossing fixture (KxAxisIntersectTest): started on an
// alignment or on a polyline, the partner list, "Berechnen" with names counted on, unticked rows neither added nor
// listed, "&Hinzufügen" in one undo step with the counter going on after the last added name, heights of the chosen
// source that stay with their rows when the list is sorted, the height switch without heights, the results
// cleared by a change of a parallel or of a partner's tick, the partners' visibility pictures, and a clicked
// parallel snapped to the nearest point.

#include "axistasks/ui/KxAxisCutDialog.h"

#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxObjectType.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxReductionPreset.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kxaxiscutdialogtest
{
using D = KxAxisCutDialog;

// Every expected number below follows from this geometry: R runs east from (0,0) to (100,0), then
// turns left on a quarter circle of radius 50 about (100,50) up to (150,50). Q is the line x = 50
// from y = -30 to 30, V the line x = 120 from y = -20 to 80. L falls from (130,60) to (180,10), K
// is a short piece at y = 100. Moving a point or an element changes names, heights and counts in
// several tests.
class KxAxisCutDialogTest : public dtmlistfile::Fixture
{
protected:
    void SetUp() override
    {
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        // The last test but three shows that extensions and the last added name outlive a dialog,
        // so the persisted state is reset before each test; otherwise names would not start at "SP
        // 1".
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        // Points come before the polylines, which refer to them by index. L has a height at both
        // ends, K has none.
        AddPoint("L1", 130.0, 60.0, 300.0);
        AddPoint("L2", 180.0, 10.0, 320.0);
        AddPoint("K1", 0.0, 100.0, 0.0);
        AddPoint("K2", 10.0, 100.0, 0.0);
        project.CountStorePoints();
        project->StartUndoGroup(2, 0);
        tag_OBJINFO info;
        line = project->AddTaskPolylineEntries(QStringLiteral("L"), {Point("L1"), Point("L2")}, {}, info);
        far = project->AddTaskPolylineEntries(QStringLiteral("K"), {Point("K1"), Point("K2")}, {}, info);
        project->CloseUndoGroup();
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a null
        // facade.
        ASSERT_NE(axes, nullptr);
        // This local hides the member of the same name until the end of SetUp, hence the this->
        // further down.
        auto reference = std::make_unique<KxAxis>(QStringLiteral("R"));
        reference->AddHzElement(0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.0, 1);
        // The arc ends at station 100 + 25π, about 178.54, because a quarter circle of radius 50
        // is 25π long; the curvature of 0.02 is 1/50.
        reference->AddHzElement(100.0, 0.0, 100.0, 100.0, 100.0 + 25.0 * std::numbers::pi, -0.02, -0.02, 1);
        // The gradient rises 3.6 over 180, so the height on R is 100 + 0.02 times the station, and
        // it reaches past the end of the arc.
        reference->AddVtElement(100.0, 103.6, 0.0, 180.0, 0.0, 0.0);
        axes->AddAxis(std::move(reference), 0);
        axes->AddAxis(North("Q", 50.0, -30.0, 60.0, false), 0);
        axes->AddAxis(North("V", 120.0, -20.0, 100.0, true), 0);
        reference = nullptr;
        // The axis was moved into the facade, so the tests borrow it from there by name and must
        // not delete it.
        this->reference = axes->GetAxis(QStringLiteral("R"));
        // Counted after the fixture's own points, so that before + n means n points added by the
        // dialog.
        before = project->GetPointCount();
    }
    void TearDown() override
    {
        // The dialog uses the project, the feedback and the main window, so it goes while all of
        // them still exist. Clearing the pointer keeps a later Start or delete from touching it
        // again.
        delete host.task;
        host.task = nullptr;
        app.SetMainWnd(nullptr);
        // Several rounds, because an event handled in one round can post another, and none should
        // arrive after the project is gone.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        dtmlistfile::Fixture::TearDown();
    }
    // Builds a straight axis in the direction of growing y, with stations counted from 0 at (x,
    // y). With a gradient it starts at height 200 and rises 0.1 per unit, so 24 units along the
    // height is 202.4.
    static std::unique_ptr<KxAxis> North(const char* name, double x, double y, double length, bool gradient)
    {
        auto axis = std::make_unique<KxAxis>(QLatin1String(name));
        axis->AddHzElement(x, y, 0.0, 0.0, length, 0.0, 0.0, 1);
        if (gradient) axis->AddVtElement(200.0, 200.0 + 0.1 * length, 0.0, length, 0.0, 0.0);
        return axis;
    }
    void AddPoint(const char* name, double x, double y, double z)
    {
        // The array takes names padded on the left to 16 characters, so "L1" goes in behind
        // fourteen spaces, while lookups use the plain name. A z of 0.0 stands for a point without
        // height and selects the other point code.
        const std::u16string stored = QString::fromLatin1(name).rightJustified(16, u' ').toStdU16String();
        project->GetPointArray()->AddPoint(stored.c_str(), z != 0.0 ? 7 : 3, x, y, z, nullptr, nullptr, -1, nullptr, 1);
    }
    std::int64_t Point(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    // Starts on an alignment when given an axis, or on a polyline when given a null axis and an
    // index. The host's task slot keeps the dialog for TearDown, and a second Start deletes the
    // first dialog, so pointers and probes from before it must not be used again.
    D* Start(KxAxis* axis, std::int64_t polyline = -1)
    {
        delete host.task;
        auto* dialog = new D(project.base(), axis, polyline, &host);
        dialog->SetFeedback(feedback);
        host.task = dialog;
        return dialog;
    }
    /// The partner rows' kind and name.
    static QStringList Partners(D* d)
    {
        QStringList rows;
        for (int row = 0; row < d->GetPartnerList()->GetItemCount(); ++row)
            rows << d->GetPartnerList()->GetItemText(row, 0) + u' ' + d->GetPartnerList()->GetItemText(row, 1);
        return rows;
    }
    static void TickAll(D* d)
    {
        KxListCtrl* list = d->GetPartnerList();
        for (int row = 0; row < list->GetItemCount(); ++row)
            list->SetCheck(row, 1);
        // SetCheck is followed by one tick message sent by hand, with the list as its sender. The
        // dialog therefore reacts as to a user's tick even when every row was ticked already,
        // which the clearing test relies on.
        d->SendMessage(kxm::ListCheck, 0, list->GetSafeHwnd().toLParam());
    }
    // Reads the cells from top to bottom as the list shows them, so the result depends on the
    // current sorting.
    static QStringList Column(D* d, int column)
    {
        QStringList cells;
        for (int row = 0; row < d->GetResultList()->GetItemCount(); ++row)
            cells << d->GetResultList()->GetItemText(row, column);
        return cells;
    }

    KxDtmTaskHost host;
    // The dot reaches the test helper, as in Undo and CountStorePoints, and the arrow the project
    // itself.
    KxTestProject project;
    KxRecordingFeedback feedback;
    KxAxesFacade* axes = nullptr;
    KxAxis* reference = nullptr;
    std::int64_t line = -1, far = -1, before = 0;
};

TEST_F(KxAxisCutDialogTest, OnAnAlignmentEveryOtherAlignmentAndPolylineIsAPartner)
{
    D* d = Start(reference);
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Achse schneiden"));
    EXPECT_EQ(ui.text(D::kReferenceLabel), QStringLiteral("&Bezugsachse"));
    EXPECT_EQ(ui.text(D::kReferenceName), QStringLiteral("R"));
    // Polylines come first, then alignments, each in the order they were created; R is left out
    // because it is the reference.
    EXPECT_EQ(Partners(d), (QStringList{QStringLiteral("Linie L"), QStringLiteral("Linie K"), QStringLiteral("Achse Q"),
                                        QStringLiteral("Achse V")}));
    EXPECT_EQ(d->GetPartnerList()->GetItemText(0, 4), QStringLiteral("x")) << "L has a height at every vertex";
    EXPECT_EQ(d->GetPartnerList()->GetItemText(3, 4), QStringLiteral("x")) << "V has a gradient";
    EXPECT_EQ(d->GetPartnerList()->GetItemText(2, 4), QString());
    // L spans 50 in x and 50 in y, so its length is the root of 5000, 70.711, written as a
    // station.
    EXPECT_EQ(d->GetPartnerList()->GetItemText(0, 3), QStringLiteral("0+070.711")) << "the polyline's length";
    EXPECT_FALSE(ui.enabled(D::kShowResult));
    EXPECT_FALSE(ui.enabled(D::kAdd));
    EXPECT_TRUE(ui.enabled(IDOK));
    EXPECT_FALSE(ui.enabled(D::kReduce)) << "the project has no reference system";
}

TEST_F(KxAxisCutDialogTest, OnAPolylineTheLineIsNoPartnerAndItsListIsTheLineTemplate)
{
    D* d = Start(nullptr, line);
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Linie schneiden"));
    EXPECT_EQ(ui.text(D::kReferenceLabel), QStringLiteral("&Bezugslinie"));
    EXPECT_EQ(ui.text(D::kReferenceName), QStringLiteral("L"));
    EXPECT_EQ(Partners(d), (QStringList{QStringLiteral("Linie K"), QStringLiteral("Achse R"), QStringLiteral("Achse Q"),
                                        QStringLiteral("Achse V")}));
    TickAll(d);
    ui.click(IDOK);
    // L lies on x + y = 190. It starts at x = 130, to the right of V and Q, and at y = 60, below
    // K, so only the arc of R is left, met at about (149.155, 40.845).
    ASSERT_EQ(d->GetResultList()->GetItemCount(), 1) << "L meets the arc of R";
    EXPECT_EQ(Column(d, D::kPartnerColumn), QStringList{QStringLiteral("R")});
    ui.click(D::kAdd);
    const QString list = Written(QStringLiteral("cut-dialog-line.lst"));
    EXPECT_TRUE(list.contains(QStringLiteral("Bezugslinie"))) << list.toStdString();
    // The x of that crossing, which shows that the added point itself reached the list.
    EXPECT_TRUE(list.contains(QStringLiteral("149.155"))) << list.toStdString();
}

TEST_F(KxAxisCutDialogTest, UntickedRowsAreNeitherAddedNorListedAndTheCounterGoesOn)
{
    D* d = Start(reference);
    kxw::test::UiProbe ui(d);
    TickAll(d);
    ui.type(D::kParallel1, QStringLiteral("5"));
    ui.type(D::kParallel2, QStringLiteral("5"));
    ui.click(IDOK);
    ASSERT_EQ(d->GetResultList()->GetItemCount(), 3) << "Q, V and L; K lies far away";
    // Names are counted in the order of the partner list: L gets SP 1, K has no crossing and uses
    // up no number, Q gets SP 2 and V gets SP 3.
    EXPECT_EQ(Column(d, D::kNameColumn),
              (QStringList{QStringLiteral("SP 1"), QStringLiteral("SP 2"), QStringLiteral("SP 3")}));
    EXPECT_FALSE(ui.enabled(IDOK)) << "Berechnen waits for a change";
    EXPECT_TRUE(ui.enabled(D::kAdd));
    EXPECT_TRUE(ui.enabled(D::kShowResult));
    KxListCtrl* results = d->GetResultList();
    const int unticked = results->SeekIndexOfText(QStringLiteral("SP 2"));
    // A text that is not found must stop the test here, before the index is used as a row.
    ASSERT_GE(unticked, 0);
    EXPECT_EQ(results->GetItemText(unticked, D::kPartnerColumn), QStringLiteral("Q"));
    results->SetCheck(unticked, 0);
    ui.click(D::kAdd);
    ASSERT_EQ(project->GetPointCount(), before + 2);
    EXPECT_GE(project->GetPointIndex(QStringLiteral("SP 1"), nullptr), 0);
    EXPECT_LT(project->GetPointIndex(QStringLiteral("SP 2"), nullptr), 0) << "the unticked point is not added";
    EXPECT_GE(project->GetPointIndex(QStringLiteral("SP 3"), nullptr), 0);
    EXPECT_EQ(d->GetPointName(), QStringLiteral("SP 3")) << "the counter goes on after the last added name";
    EXPECT_EQ(results->GetItemCount(), 0) << "the results are cleared";
    EXPECT_TRUE(ui.enabled(IDOK));
    EXPECT_FALSE(ui.enabled(D::kAdd));
    const QString list = Written(QStringLiteral("cut-dialog-added.lst"));
    EXPECT_TRUE(list.contains(QStringLiteral("SP 1")) && list.contains(QStringLiteral("SP 3"))) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("SP 2"))) << "the unticked row is not listed";
    project.Undo();
    EXPECT_EQ(project->GetPointCount(), before) << "one undo takes both back";
    // Undo removes the points but does not turn the counter back, so the next names start at SP 4
    // instead of using SP 1 again.
    ui.click(IDOK);
    EXPECT_EQ(Column(d, D::kNameColumn),
              (QStringList{QStringLiteral("SP 4"), QStringLiteral("SP 5"), QStringLiteral("SP 6")}));
}

TEST_F(KxAxisCutDialogTest, ThePreviewMarksAndLabelsOnlyTheTickedCrossings)
{
    using Op = kxw::RecordingDC::Op;
    D* d = Start(reference);
    kxw::test::UiProbe ui(d);
    TickAll(d);
    ui.click(IDOK);
    ASSERT_EQ(d->GetResultList()->GetItemCount(), 3);
    // Each call draws into a new recorder, so the second drawing is not mixed with the operations
    // of the first. Marks and labels come back in drawing order, which lets the test pair them by
    // index.
    const auto draw = [d] {
        kxw::RecordingDC dc;
        d->Draw(&dc, 1.0, 0.0, 1.0, 0.0, 0x0000ff, 1.0);
        return std::pair(dc.OpsOf(Op::Ellipse), dc.OpsOf(Op::Text));
    };
    const auto [marks, labels] = draw();
    ASSERT_EQ(marks.size(), 3);
    ASSERT_EQ(labels.size(), 3);
    QStringList names;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        names << labels[i].text;
        EXPECT_EQ(marks[i].rect.size(), QSize(8, 8)) << "a circle of radius 4 pixels";
        // The first offset leads from the rectangle's corner to its centre, the second from the
        // centre to the text: a mark centred at (100,50) has its corner at (96,46) and its label
        // at (106,54).
        EXPECT_EQ(labels[i].from, marks[i].rect.topLeft() + QPoint(4, 4) + QPoint(6, 4))
            << "the label right of and below the mark";
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("SP 1"), QStringLiteral("SP 2"), QStringLiteral("SP 3")}));
    // No tick message is sent here, so this also shows that Draw reads the ticks of the result
    // rows at the time of drawing.
    d->GetResultList()->SetCheck(d->GetResultList()->SeekIndexOfText(QStringLiteral("SP 2")), 0);
    const auto [fewer, left] = draw();
    EXPECT_EQ(fewer.size(), 2) << "an unticked crossing is not drawn";
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0].text + u' ' + left[1].text, QStringLiteral("SP 1 SP 3"));
}

TEST_F(KxAxisCutDialogTest, HeightsOfTheChosenSourceStayWithTheirRowsWhenSorted)
{
    D* d = Start(reference);
    kxw::test::UiProbe ui(d);
    TickAll(d);
    ui.click(IDOK);
    ASSERT_EQ(d->GetResultList()->GetItemCount(), 3);
    EXPECT_TRUE(ui.enabled(D::kInterpolate));
    EXPECT_EQ(ui.comboItems(D::kHeightSource),
              (QStringList{QStringLiteral("Höhe von Achse 1"), QStringLiteral("Höhe von Achse/Linie 2"),
                           QStringLiteral("Mittelhöhe")}));
    KxListCtrl* results = d->GetResultList();
    // Found in the partner list's order (L, Q, V); sorted by the station on R: Q, V, L.
    results->Sort(D::kStation1Column, 1);
    // The stations on R are 50 for Q, about 120.576 for V and 169.333 for L. This differs from the
    // order found, so a height tied to the row number instead of the crossing would show up below.
    EXPECT_EQ(Column(d, D::kPartnerColumn),
              (QStringList{QStringLiteral("Q"), QStringLiteral("V"), QStringLiteral("L")}));
    // The click toggles the switch, so it is made only when interpolation is off.
    if (!ui.check(D::kInterpolate)) ui.click(D::kInterpolate);
    ui.select(D::kHeightSource, 1);
    // The box counts from 0 and the height source from 1, so entry 1 is source 2, the partner.
    EXPECT_EQ(d->GetHeightSource(), 2);
    // intersect_oracle.py at parallels 0: the partner heights of V and L, Q has none; one decimal less than the
    // program's five height decimals.
    EXPECT_EQ(Column(d, D::kHeightColumn),
              (QStringList{QString(), QStringLiteral("202.4174"), QStringLiteral("307.6619")}));
    for (int row = 0; row < results->GetItemCount(); ++row) {
        // The row's key is the index of the crossing in the computation and moves with the row
        // when sorting; the row number itself would point to the wrong partner.
        const auto index = static_cast<std::int64_t>(results->GetKey(row));
        EXPECT_EQ(results->GetItemText(row, D::kPartnerColumn), d->Computation().PartnerAxis(index).GetName());
    }
    ui.select(D::kHeightSource, 0);
    // Heights on R at the three stations: 100 + 0.02 · 50 = 101, then 102.4115 at 120.576 and
    // 103.3867 at 169.333.
    EXPECT_EQ(Column(d, D::kHeightColumn),
              (QStringList{QStringLiteral("101.0000"), QStringLiteral("102.4115"), QStringLiteral("103.3867")}));
    ui.click(D::kAdd);
    // SP 1 belongs to L, which was found first, although sorting has put it in the last row.
    const std::int64_t l = project->GetPointIndex(QStringLiteral("SP 1"), nullptr);
    ASSERT_GE(l, 0);
    // The exact height is about 103.38666, so the narrow tolerance proves that the rounded value
    // of the row is stored.
    EXPECT_NEAR(project->GetPoint3D(l).z, 103.3867, 1e-9) << "the height as the row shows it";
}

TEST_F(KxAxisCutDialogTest, WithoutHeightsOnEitherSideInterpolationIsOff)
{
    KxAxis* q = axes->GetAxis(QStringLiteral("Q"));
    D* d = Start(q);
    kxw::test::UiProbe ui(d);
    KxListCtrl* partners = d->GetPartnerList();
    // Sets every row, not just K, so the case does not depend on which ticks the dialog starts
    // with.
    for (int row = 0; row < partners->GetItemCount(); ++row)
        partners->SetCheck(row, partners->GetItemText(row, 1) == QLatin1String("K") ? 1 : 0);
    d->SendMessage(kxm::ListCheck, 0, partners->GetSafeHwnd().toLParam());
    EXPECT_FALSE(ui.enabled(D::kInterpolate)) << "Q has no gradient and K no heights";
    EXPECT_EQ(ui.check(D::kInterpolate), 0);
    EXPECT_TRUE(ui.comboItems(D::kHeightSource).isEmpty());
    TickAll(d);
    EXPECT_TRUE(ui.enabled(D::kInterpolate));
    // Q as the reference still has no height, so its own height and the mean, which needs both
    // sides, are not offered.
    EXPECT_EQ(ui.comboItems(D::kHeightSource), QStringList{QStringLiteral("Höhe von Achse/Linie 2")});
}

TEST_F(KxAxisCutDialogTest, AChangedParallelOrTickClearsTheResultsAndAddingNothingBeeps)
{
    kxw::RecordingBeep beep;
    D* d = Start(reference);
    kxw::test::UiProbe ui(d);
    TickAll(d);
    ui.click(IDOK);
    ASSERT_EQ(d->GetResultList()->GetItemCount(), 3);
    ui.type(D::kParallel2, QStringLiteral("1"));
    EXPECT_EQ(d->GetResultList()->GetItemCount(), 0);
    EXPECT_TRUE(ui.enabled(IDOK));
    EXPECT_FALSE(ui.enabled(D::kAdd));
    ui.click(IDOK);
    ASSERT_EQ(d->GetResultList()->GetItemCount(), 3);
    // Nothing was added in between, and only adding moves the counter on.
    EXPECT_EQ(Column(d, D::kNameColumn).first(), QStringLiteral("SP 1")) << "computing again names afresh";
    TickAll(d);
    EXPECT_EQ(d->GetResultList()->GetItemCount(), 0) << "a partner tick clears the results";
    // Called directly, because the button is disabled while there are no results.
    d->OnAdd();
    EXPECT_EQ(beep.Count(), 1) << "nothing to add";
    ui.click(IDOK);
    for (int row = 0; row < d->GetResultList()->GetItemCount(); ++row)
        d->GetResultList()->SetCheck(row, 0);
    d->OnAdd();
    EXPECT_EQ(beep.Count(), 2) << "no ticked crossing";
    EXPECT_EQ(project->GetPointCount(), before);
}

TEST_F(KxAxisCutDialogTest, TheReductionSwitchTurnsTheParallelsIntoTheObservationHorizonAndBack)
{
    const KxReductionPreset off(0); // the dialog opens unreduced: its switch turns the reduction on
    KxDatum* datum = project->GetOrMakeDatum();
    ASSERT_NE(datum, nullptr);
    datum->SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    datum->SetUtmZone(32, 0);
    datum->SetSiteLevel(0.0);
    // Checks the fixture first: without a usable reference system the switch would stay disabled
    // and the failures below would mislead.
    ASSERT_EQ(project->CanReduceObs(), 1);
    D* d = Start(reference);
    kxw::test::UiProbe ui(d);
    EXPECT_TRUE(ui.enabled(D::kReduce));
    ui.type(D::kParallel1, QStringLiteral("5"));
    ui.click(D::kReduce);
    ASSERT_EQ(d->ReductionOn(), 1);
    // The fixture lies 500 km west of the central meridian, where the grid is longer than the ground.
    const double reduced = ui.text(D::kParallel1).toDouble();
    // At 500 km from the central meridian the UTM scale is about 0.9996 · (1 + 500² / (2 · 6378²))
    // = 1.0027, so 5 in the grid becomes about 4.987. The lower bound catches a reduction of the
    // wrong size.
    EXPECT_LT(reduced, 4.99);
    EXPECT_GT(reduced, 4.9);
    ui.click(D::kReduce);
    EXPECT_EQ(d->ReductionOn(), 0);
    EXPECT_EQ(ui.text(D::kParallel1), QStringLiteral("5.000")) << "switched off, the coordinate distance again";
}

TEST_F(KxAxisCutDialogTest, ClosingAddsNothingAndKeepsTheExtensionsAndTheCounter)
{
    D* d = Start(reference);
    kxw::test::UiProbe ui(d);
    TickAll(d);
    ui.click(D::kExtend1);
    ui.click(D::kExtend2);
    ui.click(IDOK);
    // R ends at (150,50) heading for growing y and K ends at (10,100), so they meet at (150,100)
    // only when both are lengthened, R by 50 and K by 140.
    ASSERT_EQ(d->GetResultList()->GetItemCount(), 4) << "K meets the lengthened end of R";
    ui.click(D::kAdd);
    // Computes once more without adding, so that closing has results to discard; their names must
    // not move the counter either.
    ui.click(IDOK);
    ui.click(IDCANCEL);
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(project->GetPointCount(), before + 4) << "only what was added";
    D* again = Start(reference);
    kxw::test::UiProbe second(again);
    EXPECT_EQ(second.check(D::kExtend1), 1);
    EXPECT_EQ(second.check(D::kExtend2), 1);
    EXPECT_EQ(again->GetPointName(), QStringLiteral("SP 4")) << "the counter of the last added name";
}
TEST_F(KxAxisCutDialogTest, ThePartnerListPicturesEachPartnersVisibilityWhereTheProjectShowsIt)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    ASSERT_NE(layers, nullptr);
    // The layers come from the core services and not from this fixture, so the setting is
    // remembered and put back at the end.
    const int shown = layers->GetViewLayerVisible();
    KxLayer hidden(QStringLiteral("VERDECKT"), 0);
    hidden.SetVisible(0);
    KxObjectType type;
    type.SetLayer(&hidden);
    project->StartUndoGroup(1, 0);
    // H is hidden through the layer of its object type, while Q is hidden below through its own
    // view parameters; the list has to picture both in the same way.
    project->AddTaskPolylineEntries(QStringLiteral("H"), {Point("L1"), Point("K2")}, {}, tag_OBJINFO{&type, {}});
    project->CloseUndoGroup();
    KxAxisViewParams off;
    off.shown = 0;
    for (std::int64_t i = 0; i < axes->GetCount(); ++i)
        if (axes->GetAxis(i)->GetName() == u"Q") axes->GetEntry(i)->draw.SetViewParameters(off);
    for (const int view : {1, 0}) {
        layers->SetViewLayerVisible(view);
        D* d = Start(reference);
        KxListCtrl* list = d->GetPartnerList();
        ASSERT_EQ(Partners(d), QStringList({"Linie L", "Linie K", "Linie H", "Achse Q", "Achse V"}));
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const QString name = list->GetItemText(row, 1).trimmed();
            const int picture = name == u"H" || name == u"Q" ? 0 : 1;
            // Picture 0 stands for hidden and 1 for visible. With the project setting off, each
            // row has -1, no picture.
            EXPECT_EQ(list->GetImageNo(row), view ? picture : -1) << "view " << view << " " << name.toStdString();
        }
        // Deleted here and not left to TearDown, so that no dialog outlives the layer and the
        // object type declared in this test.
        delete host.task;
        host.task = nullptr;
    }
    layers->SetViewLayerVisible(shown);
}

TEST_F(KxAxisCutDialogTest, AClickedParallelSnapsToTheNearestPointOrTakesTheClick)
{
    AddPoint("S", 30.0, 7.3, 0.0);
    project.CountStorePoints();
    D* d = Start(reference);
    // A field can take the keyboard focus only in an active window, and the activation has to be
    // processed before the clicks.
    d->GetWidget()->window()->activateWindow();
    QCoreApplication::processEvents();
    kxw::test::UiProbe ui(d);
    // Gives the distance from R in the three decimals of the field. R runs along y = 0 here, so
    // its size is simply y: 7.300 for S and 17.900 for the second click.
    const auto offsetOf = [this](double x, double y) {
        double result[2] = {};
        reference->GetStation(x, y, 0.0, 100.0 + 25.0 * std::numbers::pi, -1e8, 1e8, result, nullptr);
        return QString::number(result[0], 'f', 3);
    };
    struct Case
    {
        double x, y;
        QString expected;
    };
    const Case cases[] = {
        {30.4, 7.9, offsetOf(30.0, 7.3)},   // within the tolerance of S: its offset
        {30.4, 17.9, offsetOf(30.4, 17.9)}, // no point near: the click's own
    };
    for (const Case& c : cases) {
        // The clicked value goes to the field that has the focus, so the focus is set anew for
        // each click.
        ui.focus(D::kParallel1);
        EXPECT_EQ(d->CatchCoords(c.x, c.y, 1.0, 1), 1);
        EXPECT_EQ(ui.text(D::kParallel1), c.expected) << c.x << ", " << c.y;
    }
    // The first click lies about 0.72 from S, with an offset of 7.9 against 7.3; if both gave the
    // same text, the first case would prove nothing.
    EXPECT_NE(cases[0].expected, offsetOf(30.4, 7.9)) << "the fixture tells a snapped click from the click";
}
TEST_F(KxAxisCutDialogTest, TheParallelRowsShowTheirWholeTextsInsideTheDialog)
{
    D* d = Start(reference);
    const QWidget* dialog = d->GetWidget();
    ASSERT_NE(dialog, nullptr);
    for (const int id : {int(D::kExtend1), int(D::kExtend2), int(D::kParallelLabel)}) {
        const kxw::Wnd* item = d->GetDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        const QWidget* widget = item->GetWidget();
        ASSERT_NE(widget, nullptr) << id;
        // A widget narrower than its size hint has no room for its whole text, so this catches
        // longer labels or a wider font.
        EXPECT_GE(widget->width(), widget->sizeHint().width()) << "text cut off in control " << id;
        // The widget's geometry is in its parent's coordinates, so the comparison holds as long as
        // these controls are direct children of the dialog.
        EXPECT_LE(widget->geometry().right(), dialog->rect().right()) << "control " << id << " leaves the dialog";
    }
}
} // namespace kxaxiscutdialogtest
