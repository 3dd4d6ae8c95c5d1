// The alignments made from project polylines: the fillets and gradient against numpy (data/axistasks/fromlines/
// fillets_oracle.py), the radius limits, the name checks, the one undo step, and the dialog around them.

#include "axistasks/KxLinesToAxes.h"
#include "axistasks/ui/KxLinesToAxesDialog.h"

#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxVtElement.h"
#include "framework/ui/KxWinApp.h"
#include "geometry/KxPoint.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kxlinestoaxestest
{
// Stands for a missing coordinate as well as a missing height in the vertex tables. AddPoint tests
// with "less than", so a value of exactly 1e100 counts as absent.
constexpr double kNoHeight = 1e100;

/// fillets_oracle.py: the polyline, R = 30 m, and the fillets (start, end, length, station of the middle).
const std::vector<std::array<double, 3>> kPolyline = {
    {0.0, 0.0, 100.0}, {100.0, 0.0, 104.0}, {100.0, 80.0, 100.0}, {180.0, 140.0, 102.0}};
// One expected arc. The start and end are its tangent points on the two legs, while middle is a
// station measured along the rounded alignment, so the second fillet's station already includes
// the shortening by the first.
struct Fillet
{
    KxPoint start, end;
    double length, middle;
};
// The first kink turns by 90 degrees, so the tangent is 30 * tan(45°) = 30 m: the arc runs from
// (70, 0) to (100, 30), is 30 * pi / 2 = 47.124 m long and has its middle at 70 + 23.562 = 93.562.
// The second turns by 53.13 degrees, which gives a tangent of 30 * 0.5 = 15 m.
const Fillet kFillets[2] = {{KxPoint(70.0, 0.0), KxPoint(100.0, 30.0), 47.123889804, 93.561944902},
                            {KxPoint(100.0, 65.0), KxPoint(112.0, 89.0), 27.818856540, 166.033318074}};
// The legs of 100, 80 and 100 m lose both tangents at each kink, 280 - 2 * (30 + 15) = 190 m, and
// gain the two arcs of 47.124 and 27.819 m.
constexpr double kTotalLength = 264.942746344;
// The 80 m leg between the kinks decides, because it has to hold a tangent of each fillet. With
// tangents of 1.0 R and 0.5 R, two thirds of the leg give 2/3 * 80 / 1.5 = 35.556 m.
constexpr double kHzLimit = 35.555555556;
// The same leg decides in the grade. The slopes 0.04, -0.05 and 0.02 change by 0.09 and 0.07, so
// the tangents are about 0.045 R and 0.035 R, and 2/3 * 80 / 0.08 is about 666.7 m.
constexpr double kVtLimit = 666.741560900;

// Gives each test an empty project, adds points and polylines to it and runs the conversion
// without a dialog. The tests hold line indices from AddLine, pass them to Run as rows, and then
// read the alignments back through Axes(). Refusals land in the shared feedback, which keeps
// growing over several runs of one test, so tests compare message counts before and after or index
// the expected message.
class KxLinesToAxesTest : public ::testing::Test
{
protected:
    KxAxesFacade& Axes() { return *dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes)); }

    // Adds one point and returns its index for use in a polyline. The running number, padded to 16
    // characters, keeps the names distinct within a test, even where two lines have vertices at
    // the same place.
    std::int64_t AddPoint(double x, double y, double z)
    {
        const std::u16string name = QStringLiteral("P%1").arg(++points).rightJustified(16, u' ').toStdU16String();
        // Bits 1 and 2 state that x and y are valid, bit 4 that z is. The test looks at x alone,
        // so a vertex without position must have both x and y missing. A missing value is passed
        // as 0.0, and the cleared bit is what tells it from a real zero.
        const std::uint32_t validity = (x < kNoHeight ? 3u : 0u) | (z < kNoHeight ? 4u : 0u);
        const std::int64_t index =
            project->GetPointArray()->AddPoint(name.c_str(), validity, x < kNoHeight ? x : 0.0, y < kNoHeight ? y : 0.0,
                                               z < kNoHeight ? z : 0.0, nullptr, nullptr, -1, nullptr, 1);
        project->LockView(0);
        return index;
    }
    // Each vertex becomes a new point first, since the polyline refers to points by index. The
    // result is the line's index, which callers that go on to use the line expect to be 0 or more.
    std::int64_t AddLine(const QString& name, const std::vector<std::array<double, 3>>& vertices)
    {
        std::vector<std::int64_t> indices;
        for (const auto& v : vertices)
            indices.push_back(AddPoint(v[0], v[1], v[2]));
        return project->AddPolyline(name, indices.data(), std::int64_t(indices.size()));
    }
    // Uses a fresh converter for each call, so nothing is carried from one run to the next except
    // the project and the recorded feedback. The radii go in as given, sign included; with keep
    // false a successful run removes the polylines.
    KxLinesToAxes::Outcome Run(const std::vector<KxLinesToAxes::Row>& rows, double hz, double vt, bool gradient,
                               bool keep)
    {
        KxLinesToAxes run(feedback);
        return run.Run(*project, Axes(), {rows, hz, vt, gradient, keep});
    }

    KxRecordingFeedback feedback;
    KxTestProject project;
    int points = 0;
};

KxPoint StartOf(const KxAxis& axis, std::int64_t index)
{
    KxPoint point;
    axis.GetElementStart(index, &point, nullptr, nullptr);
    return point;
}
KxPoint EndOf(const KxAxis& axis, std::int64_t index)
{
    KxPoint point;
    axis.GetElementEnd(index, &point, nullptr, nullptr);
    return point;
}

TEST_F(KxLinesToAxesTest, RoundsTheKinksAsTheFilletsAndGradesThroughTheVertexHeightsInOneUndoStep)
{
    const std::int64_t line = AddLine(QStringLiteral("L1"), kPolyline);
    ASSERT_GE(line, 0);
    // Both radii lie under the limits of this line, 30 < 35.556 and 500 < 666.742, so nothing is
    // refused. The negative radius checks that the size alone counts, and keep is false so that
    // the replacement of the line can be tested below.
    const KxLinesToAxes::Outcome outcome = Run({{line, QStringLiteral("A1  ")}}, -30.0, 500.0, true, false);
    EXPECT_EQ(outcome.refused, 0u);
    ASSERT_EQ(outcome.made.size(), 1u);
    const KxAxis* axis = Axes().GetAxis(outcome.made[0]);
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->GetName(), QStringLiteral("A1")) << "trailing blanks go";
    EXPECT_EQ(project->GetActiveAxis(), outcome.made[0]);

    // Straight, fillet, straight, fillet, straight: the fillets where numpy puts them, of radius |Rh|.
    ASSERT_EQ(axis->GetHzElementCount(), 5);
    for (int k = 0; k < 2; ++k) {
        // Arcs sit at the odd indices 1 and 3, between the straights 0, 2 and 4.
        const std::int64_t arc = 1 + 2 * k;
        EXPECT_NEAR(StartOf(*axis, arc).DistTo(kFillets[k].start), 0.0, 1e-6) << k;
        EXPECT_NEAR(EndOf(*axis, arc).DistTo(kFillets[k].end), 0.0, 1e-6) << k;
        EXPECT_NEAR(axis->GetHzElement(arc)->GetLength(), kFillets[k].length, 1e-6) << k;
        // The two kinks bend to opposite sides, left and then right, so the curvature is compared
        // by its size.
        EXPECT_NEAR(std::fabs(axis->GetHzElement(arc)->GetStartCurvature()), 1.0 / 30.0, 1e-12) << k;
    }
    EXPECT_NEAR(EndOf(*axis, 4).DistTo(KxPoint(180.0, 140.0)), 0.0, 1e-6);
    EXPECT_NEAR(axis->GetHzElement(std::int64_t{4})->GetEndStation(), kTotalLength, 1e-6);

    // The grades run between the vertex heights at the vertex stations (the fillets' middles), rounded with Rv.
    ASSERT_EQ(axis->GetVtElementCount(), 3);
    // The height 104 of the second vertex is expected at station 93.562, not at 100, because the
    // arc is shorter than the two tangents it replaces. The first and last vertex have no fillet
    // and stay at the ends.
    const double stations[4] = {0.0, kFillets[0].middle, kFillets[1].middle, kTotalLength};
    for (int k = 0; k < 3; ++k) {
        const KxVtElement* element = axis->GetVtElement(std::int64_t{k});
        double s1 = 0.0, s2 = 0.0;
        element->GetStations(&s1, &s2);
        EXPECT_NEAR(s1, stations[k], 1e-6) << k;
        EXPECT_NEAR(s2, stations[k + 1], 1e-6) << k;
        EXPECT_NEAR(element->GetStartElevation(), kPolyline[std::size_t(k)][2], 1e-9) << k;
        EXPECT_NEAR(element->GetEndElevation(), kPolyline[std::size_t(k) + 1][2], 1e-9) << k;
        // All three elements have to carry the radius of 500 m, the first one included.
        EXPECT_NEAR(std::fabs(element->GetStartCurvature()), 1.0 / 500.0, 1e-12) << k;
    }
    double elevation = 0.0;
    ASSERT_EQ(axis->GetElevation(kTotalLength, &elevation), 1);
    EXPECT_NEAR(elevation, 102.0, 1e-9);

    EXPECT_LT(project->GetLineIndex(QStringLiteral("L1")), 0) << "the polyline is replaced";
    // The line was added before the run in a step of its own. A single Undo that removes the
    // alignment and restores the line therefore shows that both changes belong to one step, while
    // the line's own creation stays done.
    project.Undo();
    EXPECT_EQ(Axes().GetCount(), 0);
    EXPECT_GE(project->GetLineIndex(QStringLiteral("L1")), 0) << "one undo step brings the polyline back";
    project.Redo();
    EXPECT_EQ(Axes().GetCount(), 1);
    EXPECT_LT(project->GetLineIndex(QStringLiteral("L1")), 0);
}

TEST_F(KxLinesToAxesTest, EachAlignmentTakesTheColourOfItsPolylinesObjectType)
{
    KxLayer layer(QStringLiteral("ACHSEN"), 0);
    layer.SetColor(0x00A0B0C0u);
    KxObjectType ownPen;
    ownPen.SetLayer(&layer);
    // The flag says that the type has a colour of its own, and the expected colour is the value
    // without the flag. The second type gets no pen, so the colour has to come from its layer.
    ownPen.SetPen(KxLayer::kPenColorGiven | 0x00123456u);
    KxObjectType layerPen;
    layerPen.SetLayer(&layer);
    const struct
    {
        const char* name;
        const KxObjectType* type;
        std::uint32_t colour;
    } cases[] = {
        {"own", &ownPen, 0x00123456u},
        {"layer", &layerPen, 0x00A0B0C0u},
    };
    std::vector<KxLinesToAxes::Row> rows;
    for (const auto& c : cases) {
        // The number of rows so far shifts each line by 10 m, so the two lie at y = 0 and y = 10
        // and do not coincide. Their ends may lack heights because the run below asks for no
        // gradient.
        const std::int64_t ends[2] = {AddPoint(0.0, 10.0 * double(rows.size()), kNoHeight),
                                      AddPoint(50.0, 10.0 * double(rows.size()), kNoHeight)};
        // Closes the creation of each line in an undo group of its own, so that the one Undo after
        // the run takes back the conversion and leaves the lines.
        project->StartUndoGroup(1, 0);
        const std::int64_t line = project->AddNamedTaskPolyline(QString::fromLatin1(c.name), ends, 2,
                                                                tag_OBJINFO{const_cast<KxObjectType*>(c.type), {}});
        project->CloseUndoGroup();
        ASSERT_GE(line, 0) << c.name;
        rows.push_back({line, QString::fromLatin1(c.name)});
    }
    const KxLinesToAxes::Outcome outcome = Run(rows, 0.0, 0.0, false, true);
    ASSERT_EQ(outcome.made.size(), std::size(cases));
    // Reads the colours afresh from the project at the indices of the run. After the redo the
    // alignments must therefore be back at the same indices, and the count is asserted first so
    // that no entry is read that does not exist.
    const auto colours = [&] {
        std::vector<std::uint32_t> shown;
        for (const std::int64_t index : outcome.made)
            shown.push_back(Axes().GetEntry(index)->draw.GetViewParameters().colour);
        return shown;
    };
    const std::vector<std::uint32_t> expected = {cases[0].colour, cases[1].colour};
    EXPECT_EQ(colours(), expected);
    project.Undo();
    EXPECT_EQ(Axes().GetCount(), 0);
    project.Redo();
    ASSERT_EQ(Axes().GetCount(), std::int64_t(std::size(cases)));
    EXPECT_EQ(colours(), expected) << "undo and redo keep the colours";
}

TEST_F(KxLinesToAxesTest, LimitsFollowThePolylinesAndRefuseOnlyWhatExceedsThem)
{
    const std::int64_t full = AddLine(QStringLiteral("L1"), kPolyline);
    const std::int64_t flat =
        AddLine(QStringLiteral("L2"), {{0.0, 200.0, 1.0}, {50.0, 200.0, kNoHeight}, {50.0, 300.0, 2.0}});
    // The second vertex has a height but no position, which is what makes IsFull2D false.
    const std::int64_t gap = AddLine(QStringLiteral("L3"), {{0.0, 0.0, 1.0}, {kNoHeight, kNoHeight, 1.0}});
    const std::int64_t straight = AddLine(QStringLiteral("L4"), {{0.0, 500.0, 1.0}, {100.0, 500.0, 2.0}});
    double radius = 0.0;
    ASSERT_TRUE(KxLinesToAxes::MaxHzRadius(*project, full, &radius));
    EXPECT_NEAR(radius, kHzLimit, 1e-6);
    ASSERT_TRUE(KxLinesToAxes::MaxVtRadius(*project, full, &radius));
    EXPECT_NEAR(radius, kVtLimit, 1e-6);
    EXPECT_TRUE(KxLinesToAxes::MaxHzRadius(*project, flat, &radius));
    EXPECT_NEAR(radius, 2.0 / 3.0 * 50.0, 1e-9) << "a right angle after a 50 m leg";
    EXPECT_FALSE(KxLinesToAxes::MaxVtRadius(*project, flat, &radius)) << "a vertex without height";
    EXPECT_FALSE(KxLinesToAxes::MaxHzRadius(*project, straight, &radius)) << "no kink";
    EXPECT_FALSE(KxLinesToAxes::IsFull2D(*project, gap));
    EXPECT_TRUE(KxLinesToAxes::IsFull2D(*project, flat));

    // The smallest limit of the lines wins: 33.333 m of L2 against 35.556 m of L1. For the grade
    // L2 drops out because of its vertex without height, which leaves the 666.742 m of L1.
    const KxLinesToAxes::Limits both = KxLinesToAxes::LimitsOf(*project, {full, flat});
    EXPECT_NEAR(both.hz, 2.0 / 3.0 * 50.0, 1e-9);
    EXPECT_NEAR(both.vt, kVtLimit, 1e-6) << "only lines with heights everywhere count";

    struct Case
    {
        double hz, vt;
        bool gradient;
        unsigned refused;
        double shown;
    };
    // Each radius goes one millimetre over its limit. The third and fourth case keep Rh at 10 m,
    // well below 35.556, so that Rv alone can cause a refusal. The case that converts has to stay
    // last: it leaves an alignment "A" in the project, and a later run with that name would be
    // refused for the name.
    const Case cases[] = {
        {kHzLimit + 0.001, 0.0, false, KxLinesToAxes::kHzRadiusTooLarge, kHzLimit},
        {-(kHzLimit + 0.001), 0.0, false, KxLinesToAxes::kHzRadiusTooLarge, kHzLimit},
        {10.0, kVtLimit + 0.001, true, KxLinesToAxes::kVtRadiusTooLarge, kVtLimit},
        {10.0, kVtLimit + 0.001, false, 0u, 0.0}, // without a gradient Rv does not count
    };
    for (const Case& c : cases) {
        // The feedback collects over all cases, so the message of this case is the one at the old
        // count.
        const qsizetype before = feedback.Questions().size();
        const KxLinesToAxes::Outcome outcome = Run({{full, QStringLiteral("A")}}, c.hz, c.vt, c.gradient, true);
        EXPECT_EQ(outcome.refused, c.refused) << c.hz << " " << c.vt;
        if (!c.refused) continue;
        ASSERT_EQ(feedback.Questions().size(), before + 1);
        EXPECT_EQ(feedback.Questions()[before].question.module, QStringLiteral("AxisDlg"));
        // The message has to name the limit with three decimals, such as 35.556, not the radius
        // that was entered.
        EXPECT_TRUE(feedback.Messages()[before].contains(QString::number(c.shown, 'f', 3)))
            << feedback.Messages()[before].toStdString();
        EXPECT_TRUE(outcome.made.empty());
    }
    EXPECT_EQ(Axes().GetCount(), 1) << "only the case without gradient converted";
    EXPECT_GE(project->GetLineIndex(QStringLiteral("L1")), 0) << "kept";

    // A radius of exactly the limit is taken: the right angle of L2 at 2/3 of its 50 m leg.
    const KxLinesToAxes::Outcome exact = Run({{flat, QStringLiteral("B")}}, 2.0 / 3.0 * 50.0, 0.0, false, true);
    EXPECT_EQ(exact.refused, 0u);
    EXPECT_EQ(exact.made.size(), 1u);
}

TEST_F(KxLinesToAxesTest, NamesUsedTwiceOrPresentAreRefusedWithTheRowsMarked)
{
    using Row = KxLinesToAxes::Row;
    QString names;
    const std::vector<Row> rows = {{0, QStringLiteral("A")},
                                   {1, QStringLiteral("B")},
                                   {2, QStringLiteral("A  ")},
                                   {3, QStringLiteral("A")},
                                   {4, QStringLiteral("B")}};
    // The first row with a name stays unmarked and each later one is marked: row 0 holds A and row
    // 1 holds B, so rows 2, 3 and 4 are the repeats. Row 2 counts because trailing blanks are
    // ignored. The check works on the rows alone, so these line indices need not exist.
    EXPECT_EQ(KxLinesToAxes::NamesUsedTwice(rows, &names), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(names, QStringLiteral("A,B")) << "each name once";
    EXPECT_TRUE(KxLinesToAxes::NamesUsedTwice({{0, QStringLiteral("A")}, {1, QStringLiteral("a")}}, &names).empty())
        << "names are case-sensitive";

    const std::int64_t l1 = AddLine(QStringLiteral("L1"), kPolyline);
    const std::int64_t l2 = AddLine(QStringLiteral("L2"), {{0.0, 200.0, 1.0}, {50.0, 200.0, 1.0}});
    Axes().AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("X"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(10.0, 0.0)}), 0);
    // Keep is false in all the refused runs of this test. Had one of them converted anything, a
    // polyline would be gone, which the line count at the end would show.
    KxLinesToAxes::Outcome twice = Run({{l1, QStringLiteral("A")}, {l2, QStringLiteral("A")}}, 0.0, 0.0, false, false);
    EXPECT_EQ(twice.refused, unsigned(KxLinesToAxes::kNamesTwice));
    EXPECT_EQ(twice.marked, std::vector<int>{1});
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die Achsnamen A wurden in der Liste bereits")))
        << feedback.Messages()[0].toStdString();

    KxLinesToAxes::Outcome present =
        Run({{l1, QStringLiteral("A")}, {l2, QStringLiteral("X")}}, 0.0, 0.0, false, false);
    EXPECT_EQ(present.refused, unsigned(KxLinesToAxes::kNamesInProject));
    EXPECT_EQ(present.marked, std::vector<int>{1});
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_TRUE(feedback.Messages()[1].startsWith(QStringLiteral("Die Achsen X sind im Projekt bereits vorhanden.")));

    KxLinesToAxes::Outcome none = Run({}, 0.0, 0.0, false, false);
    EXPECT_EQ(none.refused, unsigned(KxLinesToAxes::kNoneChecked));
    // The one alignment is the "X" added by hand above.
    EXPECT_EQ(Axes().GetCount(), 1) << "nothing changed by a refusal";
    EXPECT_EQ(project->GetLineCount(0), 2);
}

// ---- The dialog -----------------------------------------------------------------------------------------------

using D = KxLinesToAxesDialog;

// Runs the same conversion through the dialog. Lines and the active line are set up before
// Start(), because the tests expect the list, the checks and the limits to reflect them as soon as
// the dialog is open. Tests then act on controls and list and read the result from the labels, the
// feedback, host.ended and the project.
class KxLinesToAxesDialogTest : public KxLinesToAxesTest
{
protected:
    // The stored width, height and copy switch are reset for each test, so a value stored by an
    // earlier run cannot change the starting state; the keep box, for example, must begin
    // unchecked for the click in the conversion test.
    void SetUp() override
    {
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        settings.Reset();
    }
    // The application lets go of the main window before that member is destroyed. The dialog is
    // deleted while the project and the feedback it refers to still exist, and the event rounds
    // let posted messages run out before the next test.
    void TearDown() override
    {
        settings.Restore();
        app.SetMainWnd(nullptr);
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Replaces the feedback right after construction, so that refusals are recorded instead of
    // shown. The host holds the pointer, and TearDown deletes the dialog through it.
    D* Start()
    {
        auto* dialog = new D(project.base(), Axes(), &host);
        dialog->SetFeedback(feedback);
        host.task = dialog;
        return dialog;
    }

    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    KxStoredSettings settings{QStringLiteral("LinesToAxesDialog"), {}, {{"WIDTH", 0}, {"HEIGHT", 0}, {"COPY", 0}}};
};

TEST_F(KxLinesToAxesDialogTest, ListsTheLinesWithPositionsAndShowsTheLimitsOfTheCheckedOnes)
{
    const std::int64_t l1 = AddLine(QStringLiteral("L1"), kPolyline);
    AddLine(QStringLiteral("GAP"), {{0.0, 0.0, 1.0}, {kNoHeight, kNoHeight, 1.0}});
    const std::int64_t l3 =
        AddLine(QStringLiteral("L3"), {{0.0, 200.0, 1.0}, {50.0, 200.0, kNoHeight}, {50.0, 300.0, 2.0}});
    project->ActivateLineAt(l3);
    D* dialog = Start();
    kxw::test::UiProbe ui(dialog);
    EXPECT_EQ(ui.caption(), QStringLiteral("Achsen von Linien"));
    EXPECT_EQ(dialog->Wanted(), unsigned(KxTaskDialog::kWantLine));
    KxListCtrl* list = dialog->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2) << "GAP has a vertex without position";
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("L1"));
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("L1"));
    EXPECT_EQ(list->GetCheck(0), 0);
    EXPECT_EQ(list->GetCheck(1), 1) << "the active line";
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(ui.text(D::kHzRadius), QStringLiteral("0.000"));
    // Labels show one decimal: 33.333 of the checked L3 becomes 33.3. L1 is listed but not
    // checked, so its limits do not count yet.
    EXPECT_EQ(ui.text(D::kHzLimit), QStringLiteral("Rmax: 33.3"));
    EXPECT_FALSE(ui.enabled(D::kGradient)) << "the checked line lacks a height";
    EXPECT_FALSE(ui.enabled(D::kVtRadius));
    EXPECT_EQ(ui.text(D::kVtLimit), QString());

    // L1 has heights at all vertices, so the gradient becomes possible although L3 is still
    // checked. The box itself stays off until it is clicked, and with it the field for Rv.
    list->SetCheck(0, 1);
    EXPECT_TRUE(ui.enabled(D::kGradient));
    EXPECT_EQ(ui.text(D::kVtLimit), QStringLiteral("Rmax: 666.7"));
    EXPECT_EQ(ui.check(D::kGradient), 0) << "cleared while no checked line had heights everywhere";
    EXPECT_FALSE(ui.enabled(D::kVtRadius));
    ui.click(D::kGradient);
    EXPECT_TRUE(ui.enabled(D::kVtRadius));
    // With L3 unchecked the 35.556 m of L1 remain, so the limit rises again. Changing checks
    // leaves the active line alone.
    list->SetCheck(1, 0);
    EXPECT_EQ(ui.text(D::kHzLimit), QStringLiteral("Rmax: 35.6"));
    EXPECT_EQ(project->GetActiveLineIndex(), l3);
    static_cast<void>(l1);
}

TEST_F(KxLinesToAxesDialogTest, ALineWithoutABendShowsNoLimitButAllowsTheGradient)
{
    // Two vertices with heights: nothing to round in plan or in grade, so neither label may show the "no limit"
    // value as a number; the gradient stays possible.
    const std::int64_t straight = AddLine(QStringLiteral("GRADE"), {{0.0, 0.0, 100.0}, {80.0, 60.0, 104.0}});
    AddLine(QStringLiteral("BENT"), {{0.0, 200.0, 1.0}, {50.0, 200.0, 1.0}, {50.0, 300.0, 2.0}});
    project->ActivateLineAt(straight);
    D* dialog = Start();
    kxw::test::UiProbe ui(dialog);
    KxListCtrl* list = dialog->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    // The rows are found by the line index kept as their key, so the test does not depend on the
    // order of the list.
    const int grade = list->SeekIndexOfKey(static_cast<std::uint64_t>(straight));
    ASSERT_GE(grade, 0);
    ASSERT_EQ(list->GetCheck(grade), 1);
    EXPECT_FALSE(ui.enabled(D::kHzRadius));
    EXPECT_EQ(ui.text(D::kHzLimit), QString());
    EXPECT_TRUE(ui.enabled(D::kGradient));
    EXPECT_EQ(ui.text(D::kVtLimit), QString());

    // With two rows, 1 - grade is the other one.
    list->SetCheck(1 - grade, 1);
    EXPECT_TRUE(ui.enabled(D::kHzRadius));
    EXPECT_EQ(ui.text(D::kHzLimit), QStringLiteral("Rmax: 33.3")) << "the bent line's limit alone counts";
    EXPECT_TRUE(ui.text(D::kVtLimit).startsWith(QStringLiteral("Rmax: ")));
    // "Rmax: " takes six characters, which leaves nine for the number. A huge "no limit" value
    // written out in digits would not fit.
    EXPECT_LT(ui.text(D::kVtLimit).size(), 16) << ui.text(D::kVtLimit).toStdString();
}

TEST_F(KxLinesToAxesDialogTest, RefusalsKeepTheDialogOpenAndOkConvertsKeepingTheLines)
{
    AddLine(QStringLiteral("L1"), kPolyline);
    AddLine(QStringLiteral("L2"), {{0.0, 200.0, 1.0}, {50.0, 200.0, 1.0}, {50.0, 300.0, 2.0}});
    AddLine(QStringLiteral("L3"), {{300.0, 200.0, 1.0}, {350.0, 200.0, 1.0}});
    D* dialog = Start();
    kxw::test::UiProbe ui(dialog);
    KxListCtrl* list = dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(project->GetActiveLineIndex(), 0) << "without an active line the first row's line becomes active";
    for (int row = 0; row < 3; ++row)
        list->SetCheck(row, 0);
    ui.click(IDOK);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Bitte setzen Sie ein")));
    EXPECT_FALSE(host.ended);

    for (int row = 0; row < 3; ++row)
        list->SetCheck(row, 1);
    // Row 0 keeps the name L1 that it took from its line, so rows 1 and 2 are the repeats and have
    // to come back selected, while row 0 does not.
    list->SetItemText(1, 1, QStringLiteral("L1"));
    list->SetItemText(2, 1, QStringLiteral("L1"));
    ui.click(IDOK);
    ASSERT_EQ(feedback.Messages().size(), 2);
    EXPECT_TRUE(feedback.Messages()[1].startsWith(QStringLiteral("Die Achsnamen L1 wurden")));
    EXPECT_EQ(list->IsSelected(0), 0);
    EXPECT_NE(list->IsSelected(1), 0);
    EXPECT_NE(list->IsSelected(2), 0);
    EXPECT_FALSE(host.ended);

    list->SetItemText(1, 1, QStringLiteral("A2"));
    list->SetItemText(2, 1, QStringLiteral("A3"));
    // 34 m would suit L1 alone with its 35.556 m, but the right angle of L2 after a 50 m leg
    // allows 33.333 m, and the smallest limit holds for all checked lines.
    ui.type(D::kHzRadius, QStringLiteral("34"));
    ui.click(IDOK);
    ASSERT_EQ(feedback.Messages().size(), 3);
    EXPECT_TRUE(feedback.Messages()[2].contains(QStringLiteral("(33.333 m)"))) << feedback.Messages()[2].toStdString();
    EXPECT_FALSE(host.ended);
    EXPECT_EQ(Axes().GetCount(), 0);

    ui.type(D::kHzRadius, QStringLiteral("20"));
    ui.click(D::kKeep);
    ASSERT_TRUE(ui.enabled(D::kGradient));
    // A click toggles the box, so it is clicked only when it is off.
    if (!ui.check(D::kGradient)) ui.click(D::kGradient);
    ui.click(IDOK);
    EXPECT_EQ(feedback.Messages().size(), 3) << feedback.Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(host.ended);
    ASSERT_EQ(Axes().GetCount(), 3);
    EXPECT_NE(Axes().GetAxis(QStringLiteral("A3")), nullptr);
    EXPECT_EQ(project->GetLineCount(0), 3) << "Linien bleiben bestehen";
    EXPECT_EQ(Axes().GetAxis(QStringLiteral("L1"))->GetHzElementCount(), 5) << "rounded with 20 m";
    EXPECT_EQ(Axes().GetAxis(QStringLiteral("L1"))->GetVtElementCount(), 3);
    project.Undo();
    EXPECT_EQ(Axes().GetCount(), 0) << "one undo step";
}
TEST_F(KxLinesToAxesDialogTest, AClickMakesALineActiveAndCtrlTogglesItsCheck)
{
    AddLine(QStringLiteral("L1"), kPolyline);
    const std::int64_t l2 = AddLine(QStringLiteral("L2"), {{0.0, 200.0, 1.0}, {50.0, 200.0, 1.0}, {50.0, 300.0, 2.0}});
    D* dialog = Start();
    kxw::test::UiProbe ui(dialog);
    KxListCtrl* list = dialog->GetList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(ui.text(D::kHzLimit), QString()) << "nothing checked";
    EXPECT_FALSE(ui.enabled(D::kHzRadius));

    EXPECT_EQ(dialog->CatchCoords(50.0, 250.0, 1.0, 2), 0) << "only a left press picks";
    // The point lies on the second leg of L2, which runs from (50, 200) to (50, 300). The last
    // argument is the button, 1 for the left one.
    ASSERT_EQ(dialog->CatchCoords(50.0, 250.0, 1.0, 1), 1);
    EXPECT_EQ(project->GetActiveLineIndex(), l2);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetCheck(1), 0) << "a plain click does not check";

    kxw::KeyState& keys = kxw::KeyState::Instance();
    // The key state is shared by the whole process, so it has to be released again or later tests
    // would see Ctrl held down. The check in between is an EXPECT, which does not leave the test
    // before the release.
    keys.SetDown(kxm::VK_CONTROL, true);
    EXPECT_EQ(dialog->CatchLine(l2), 1);
    keys.SetDown(kxm::VK_CONTROL, false);
    EXPECT_EQ(list->GetCheck(1), 1);
    EXPECT_TRUE(ui.enabled(D::kHzRadius));
    EXPECT_EQ(ui.text(D::kHzLimit), QStringLiteral("Rmax: 33.3"));
    EXPECT_EQ(dialog->CatchCoords(1000.0, 1000.0, 1.0, 1), 0) << "no line near";
}
} // namespace kxlinestoaxestest
