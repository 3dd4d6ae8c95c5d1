// Pavement books as the plan generation sees them: the main drawing description a book makes on first access, the
// signed offsets and rises of lane edges, the width roundings handed on as transitions, and the pavement-book
// options dialog over the books of a project (rows from the descriptions, decimals held at five, OK writing every row
// and saving the last row's values as the defaults).

#include "surface/KxSurfacePlan.h"

#include "KxDrawRegisterResources.h"
#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "plangen/ui/KxPlanSurfacesDlg.h"
#include "platform/KxIds.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxLane.h"
#include "surface/KxSurface.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace kxsurfaceplantest
{
/// Right lanes 1 (3.0 m, -2.5 %) and 2 (2.0 m, -4 %), left lane -1 (3.5 m, +2 %), from station 0 to 100; lane 2
/// starts at 20.
void AddLanes(KxSurface& book)
{
    for (double station : {0.0, 100.0}) {
        book.AddPoint(1, 3.0, station, -2.5, 7, 0.0, 0.0);
        book.AddPoint(-1, 3.5, station, 2.0, 7, 0.0, 0.0);
    }
    // The later start of lane 2 gives it a first point other than the book's first station, which
    // tells lane values from book values in the tests below.
    for (double station : {20.0, 100.0})
        book.AddPoint(2, 2.0, station, -4.0, 7, 0.0, 0.0);
}

/// A right lane widening from 3 m to 4 m at station 50 and back to 3 m at 100, rounded at 50 with radius 500.
void AddRoundedLane(KxSurface& book)
{
    book.AddPoint(1, 3.0, 0.0, -2.5, 7, 0.0, 0.0);
    // The width slope turns from +0.02 to -0.02 here, so the radius of 500 reaches about 500 *
    // 0.02 = 10 m to each side.
    book.AddPoint(1, 4.0, 50.0, -2.5, 7, 500.0, 0.0);
    book.AddPoint(1, 3.0, 100.0, -2.5, 7, 0.0, 0.0);
}
} // namespace kxsurfaceplantest

TEST(KxSurfaceDrawInfo, ABookMakesItsMainDescriptionFromItsLanesAndTheValuesHandedIn)
{
    KxSurface plain(nullptr, QStringLiteral("A1"));
    kxsurfaceplantest::AddLanes(plain);
    // The fields are the check, left and right lane count, first and last station, crossfall
    // decimals, unit, super-elevation, width decimals, text height and the station mark. The first
    // five come from the book, the others from defaults when no values are given.
    EXPECT_EQ(plain.GetDrawInfo(0, nullptr), QStringLiteral("1|1|2|0.000|100.000|3|0|1|2|1.6|1"));
    EXPECT_EQ(plain.GetDrawInfoCount(), 1);
    EXPECT_THROW(plain.GetDrawInfo(1, nullptr), std::invalid_argument);

    KxSurface given(nullptr, QStringLiteral("A1"));
    kxsurfaceplantest::AddLanes(given);
    // The six values fill the fields behind the stations: 4.4 becomes 4 and 2.6 becomes 3, while
    // 1.5 and 2.5 stay as they are.
    const double values[6] = {4.4, 1.0, 1.5, 2.6, 2.5, 0.0};
    EXPECT_EQ(given.GetDrawInfo(0, values), QStringLiteral("1|1|2|0.000|100.000|4|1|1.5|3|2.5|0"))
        << "the integers rounded, super-elevation and text height as they are";
    // No values are handed in this time, and the answer is still the stored text: defaults are
    // used just when there is no description yet.
    EXPECT_EQ(given.GetDrawInfo(0, nullptr), QStringLiteral("1|1|2|0.000|100.000|4|1|1.5|3|2.5|0"))
        << "made once";

    KxSurface set(nullptr, QStringLiteral("A1"));
    // The main description takes place 0 and the added one follows, which makes two without a call
    // of GetDrawInfo.
    set.SetMainDrawInfo(QStringLiteral("0|0|0|5.000|6.000|1|1|1|1|1.0|0"));
    set.AddDrawInfo(QStringLiteral("extra"));
    EXPECT_EQ(set.GetDrawInfoCount(), 2);
    set.Select(1);
    // The copy must carry the descriptions and the selection, or editing a book through a copy
    // would lose both.
    const std::unique_ptr<KxSurface> copy = KxSurface::CopySurface(set);
    EXPECT_EQ(copy->GetDrawInfo(0, nullptr), QStringLiteral("0|0|0|5.000|6.000|1|1|1|1|1.0|0"));
    EXPECT_EQ(copy->GetDrawInfoCount(), 2);
    EXPECT_EQ(copy->IsSelected(), 1) << "an edited copy keeps what the plan draws";
    set.RemoveAllDrawInfo();
    EXPECT_EQ(set.GetDrawInfoCount(), 0);
}

TEST(KxSurfacePlan, EdgesLieAtTheSummedWidthsOfTheirSideAndRiseOverEveryLaneInside)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    kxsurfaceplantest::AddLanes(book);
    KxPlanSurface* plan = book.GetPlanSurface();
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan, book.GetPlanSurface()) << "one view for the life of the book";
    EXPECT_EQ(plan->GetAxisName(), QStringLiteral("A1"));
    EXPECT_EQ(plan->GetLlaneCount(), 1);
    EXPECT_EQ(plan->GetRlaneCount(), 2);
    EXPECT_EQ(plan->GetLane(3), nullptr);
    // GetLane takes the signed lane index, 2 or -1, and not a position; an index without a lane,
    // such as 3, gives nullptr.
    const KxPlanLane* outer = plan->GetLane(2);
    const KxPlanLane* left = plan->GetLane(-1);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(left, nullptr);
    // The offset is that of the lane's outer edge: 3.0 of lane 1 plus 2.0 of lane 2.
    EXPECT_DOUBLE_EQ(outer->GetOffset(50.0, 0), 5.0);
    EXPECT_DOUBLE_EQ(plan->GetLane(1)->GetOffset(50.0, 0), 3.0);
    EXPECT_DOUBLE_EQ(left->GetOffset(50.0, 0), -3.5) << "negative on the left";
    EXPECT_DOUBLE_EQ(left->GetWidth(50.0), 3.5) << "widths unsigned";
    EXPECT_DOUBLE_EQ(outer->GetCrossfall(50.0), -4.0) << "percent";
    // 3.0 * -0.025 = -0.075 for lane 1 and 2.0 * -0.04 = -0.08 for lane 2 make -0.155 m at the
    // outer edge.
    EXPECT_NEAR(outer->GetRise(50.0), 3.0 * -0.025 + 2.0 * -0.04, 1e-12) << "the inner lane's rise counts";
    EXPECT_NEAR(left->GetRise(50.0), 3.5 * 0.02, 1e-12);
    // The offset 4.0 ends 1 m inside lane 2, so that lane counts with 1 m of its 2 m: -0.075 -
    // 0.04 = -0.115.
    EXPECT_NEAR(plan->GetRise(50.0, 4.0), 3.0 * -0.025 + 1.0 * -0.04, 1e-12);
    // Points are counted per lane: point 0 of lane 2 lies at 20, although the book starts at 0.
    EXPECT_EQ(outer->GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(outer->GetPointStation(0), 20.0);
    EXPECT_EQ(outer->GetTypeUnit(), QStringLiteral("%"));

    // The pointer outer was taken before this change and is used again after it, so the view must
    // not hold a copy of the points.
    book.AddPoint(2, 2.5, 60.0, -4.0, 7, 0.0, 0.0);
    EXPECT_EQ(outer->GetPointCount(), 3) << "the view answers through the book";
    plan->Select(1);
    EXPECT_EQ(book.IsSelected(), 1);
    // The unit follows the type: a kerb's value is a height in metres, not a slope in percent.
    book.SetLaneName(2, QStringLiteral("Bord"), 0, 0, KxLane::kKerb);
    EXPECT_EQ(outer->GetTypeUnit(), QStringLiteral("m"));
}

TEST(KxSurfacePlan, AWidthRoundingIsHandedOnAsTheTransitionsOfItsTwoSpans)
{
    KxSurface book(nullptr, QStringLiteral("A1"));
    kxsurfaceplantest::AddRoundedLane(book);
    const KxLane& lane = *book.GetLane(1);
    double tangentIn = 0.0;
    double tangentOut = 0.0;
    // The rounding at point 1 belongs to two runs: GetStart gives its part in the run 50..100,
    // GetEnd its part in the run 0..50.
    lane.GetStart(1, 2, nullptr, &tangentIn, nullptr, 0);
    lane.GetEnd(0, 1, nullptr, &tangentOut, nullptr, 0);
    // Both parts are just under 10 m. Without this check, tangents of 0 would let the comparisons
    // below pass without any rounding.
    ASSERT_GT(tangentIn, 9.0);
    ASSERT_GT(tangentOut, 9.0);

    const KxPlanLane& plan = *book.GetPlanSurface()->GetLane(1);
    const KxPlanLane::Transition end = plan.GetEnd(0);
    // The end transition starts where the arc begins, at about 40 m, and runs up to the point; the
    // start transition begins at the point itself.
    EXPECT_DOUBLE_EQ(end.station, 50.0 - tangentOut) << "the rounding begins before the point";
    EXPECT_DOUBLE_EQ(end.length, tangentOut);
    // Transitions carry the curvature, 1 / 500 = 0.002, instead of the radius, so that 0 can stand
    // for no rounding, as at the first point.
    EXPECT_DOUBLE_EQ(end.curvature, 1.0 / 500.0);
    const KxPlanLane::Transition start = plan.GetStart(1);
    EXPECT_DOUBLE_EQ(start.station, 50.0);
    EXPECT_DOUBLE_EQ(start.length, tangentIn);
    const KxPlanLane::Transition first = plan.GetStart(0);
    EXPECT_DOUBLE_EQ(first.length, 0.0) << "the first point has no rounding";
    EXPECT_DOUBLE_EQ(first.curvature, 0.0);

    // The second argument 1 asks for the stored width and 0 for the rounded one, which is about 10
    // * 10 / (2 * 500) = 0.1 m less at the crest.
    EXPECT_DOUBLE_EQ(plan.GetOffset(50.0, 1), 4.0) << "exact: the stored width at the point";
    EXPECT_LT(plan.GetOffset(50.0, 0), 4.0) << "the rounded crest stays below the point";
    // One metre behind the arc the width is back on the run that falls by 0.02 per metre, at about
    // 3.78 m.
    EXPECT_NEAR(plan.GetOffset(50.0 + tangentIn + 1.0, 0), 4.0 - (tangentIn + 1.0) / 50.0, 1e-9)
        << "behind the rounding the straight run";
}

namespace kxsurfaceplantest
{
class KxPlanSurfacesDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterResources();
        KxDtmRegisterResources();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // folders and profiles without checking them again.
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        ASSERT_NE(profiles, nullptr);
        // B2 is made before A1 and with leading blanks. Its position is therefore 0 and that of A1
        // is 1, the reverse of the rows in the dialog.
        KxSurface* second = profiles->GetSurface(QStringLiteral("  B2"), 1);
        AddLanes(*second);
        KxSurface* first = profiles->GetSurface(QStringLiteral("A1"), 1);
        AddRoundedLane(*first);
        // A1 gets its own description, while B2 has none, so the dialog has to make one.
        first->SetMainDrawInfo(QStringLiteral("0|0|1|10.000|90.000|2|1|2.0|1|2.0|0"));
    }
    void TearDown() override
    {
        // Events still posted are delivered while the application, the project and the folder
        // exist, since the members are destroyed after TearDown. Several rounds are made because
        // handling one event can post another.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    int Run(const std::function<void(kxw::test::UiProbe&, KxPlanSurfacesDlg&)>& script)
    {
        KxPlanSurfacesDlg dialog(project.base(), nullptr, nullptr, plan, feedback);
        kxw::test::ModalDriver modal;
        // The script has to be registered before DoModal, which does not return until the dialog
        // is closed. Each script must therefore end with a click on OK or Cancel.
        modal.onModal(KxPlanSurfacesDlg::kTemplateId, [&](kxw::test::UiProbe& ui) { script(ui, dialog); });
        const int result = dialog.DoModal();
        // The plan is copied out here because the dialog ends with this method.
        chosen = dialog.GetPlan();
        return result;
    }
    static QStringList Rows(KxListCtrl& list)
    {
        QStringList rows;
        for (int row = 0; row < list.GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column <= KxPlanSurfacesDlg::StationsColumn; ++column)
                cells << list.GetItemText(row, column);
            // The check is no column text, so it is added behind a # and compared together with
            // the cells.
            rows << cells.join(u'|') + u'#' + QString::number(list.GetCheck(row));
        }
        return rows;
    }
    template <class T> T Stored(const char* key)
    {
        // The braces start the value at 0 or an empty string, so it is defined even when nothing
        // is loaded into it.
        T value{};
        app.GetPersist()->LoadKey(1, QStringLiteral("PlanSurfacesDialog"), QString::fromLatin1(key), &value);
        return value;
    }

    // Members are destroyed in reverse order: the project goes before the application, and the
    // folder goes last.
    QTemporaryDir temp;
    KxWinApp app;
    KxTestProject project;
    KxProfilesFacade* profiles = nullptr;
    KxPlanSettings plan;
    KxPlanSettings chosen;
    KxRecordingFeedback feedback;
};
} // namespace kxsurfaceplantest

using kxsurfaceplantest::KxPlanSurfacesDlgTest;

TEST_F(KxPlanSurfacesDlgTest, TheRowsShowTheDescriptionsABookWithoutOneGetsTheSettings)
{
    QStringList rows;
    QString from;
    // The rows are read inside the script, because the list exists only as long as the dialog
    // runs.
    const int result = Run([&](kxw::test::UiProbe& ui, KxPlanSurfacesDlg& dialog) {
        rows = Rows(*dialog.GetList());
        from = ui.text(KxPlanSurfacesDlg::kFromEdit);
        ui.click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(rows, (QStringList{"A1|0|1|10.000|90.000|2|1|2.0|1|2.0|#0",
                                 "B2|1|2|0.000|100.000|3|0|1.0|2|1.6|x#1"}))
        << "sorted by name, leading blanks gone; the second book takes the settings with unit 0";
    EXPECT_EQ(from, QStringLiteral("10.000")) << "the first row is loaded into the fields";
    // A number asks by position in the project, so 0 is B2. Its description was made when the
    // dialog listed it and remains after Cancel.
    EXPECT_EQ(profiles->GetSurface(std::int64_t{0})->GetDrawInfo(0, nullptr),
              QStringLiteral("1|1|2|0.000|100.000|3|0|1.0|2|1.6|1"))
        << "the description made for the listing stays; Cancel writes nothing else";
    EXPECT_EQ(profiles->GetSurface(std::int64_t{1})->GetDrawInfo(0, nullptr),
              QStringLiteral("0|0|1|10.000|90.000|2|1|2.0|1|2.0|0"));
}

TEST_F(KxPlanSurfacesDlgTest, DecimalsAboveFiveFallBackInTheFieldAndTheRow)
{
    Run([&](kxw::test::UiProbe& ui, KxPlanSurfacesDlg& dialog) {
        // The value typed goes into row 0, the row loaded into the fields, at once and without OK.
        // Both the field and the row must therefore show the 5.
        ui.type(KxPlanSurfacesDlg::kCrossfallDecimals, QStringLiteral("9"));
        EXPECT_EQ(ui.text(KxPlanSurfacesDlg::kCrossfallDecimals), QStringLiteral("5"));
        ui.type(KxPlanSurfacesDlg::kWidthDecimals, QStringLiteral("7"));
        EXPECT_EQ(ui.text(KxPlanSurfacesDlg::kWidthDecimals), QStringLiteral("5"));
        KxListCtrl& list = *dialog.GetList();
        EXPECT_EQ(list.GetItemText(0, KxPlanSurfacesDlg::CrossfallDecimalsColumn), QStringLiteral("5"));
        EXPECT_EQ(list.GetItemText(0, KxPlanSurfacesDlg::WidthDecimalsColumn), QStringLiteral("5"));
        ui.click(IDCANCEL);
    });
}

TEST_F(KxPlanSurfacesDlgTest, OkWritesEveryRowIntoItsBookAndSavesTheLastRowsValues)
{
    // The mask field can be typed into when the mask is in use, which is switched on in the plan
    // handed to the dialog.
    plan.useMask[KxPlanSettings::Surf] = 1;
    const int result = Run([&](kxw::test::UiProbe& ui, KxPlanSurfacesDlg& dialog) {
        EXPECT_TRUE(ui.enabled(KxPlanSurfacesDlg::kMaskEdit));
        ui.type(KxPlanSurfacesDlg::kMaskEdit, QStringLiteral("D_*"));
        // The edits go to row 0, which is A1: 80 is written as 80.000, the unit becomes 3 and the
        // click turns the station mark from 0 to 1.
        ui.type(KxPlanSurfacesDlg::kToEdit, QStringLiteral("80"));
        ui.select(KxPlanSurfacesDlg::kUnitBox, 3);
        ui.click(KxPlanSurfacesDlg::kStationsCheck);
        // Both checks are turned around, so each book must change in its first field. For B2 that
        // is the one difference from its description before.
        dialog.GetList()->SetCheck(0, 1);
        dialog.GetList()->SetCheck(1, 0);
        ui.click(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(profiles->GetSurface(std::int64_t{1})->GetDrawInfo(0, nullptr),
              QStringLiteral("1|0|1|10.000|80.000|2|3|2.0|1|2.0|1"));
    EXPECT_EQ(profiles->GetSurface(std::int64_t{0})->GetDrawInfo(0, nullptr),
              QStringLiteral("0|1|2|0.000|100.000|3|0|1.0|2|1.6|1"));
    EXPECT_EQ(profiles->GetSurface(std::int64_t{0})->IsSelected(), 0) << "the row check is not the selection";
    // The rows differ here: A1 has 2 crossfall decimals and text height 2.0, B2 has 3 and 1.6. The
    // values of B2 show that the last row is saved.
    EXPECT_EQ(Stored<int>("FRACT_C"), 3) << "the last row's values, not the edited first row's";
    EXPECT_EQ(Stored<QString>("TXSIZE"), QStringLiteral("1.6"));
    EXPECT_EQ(Stored<int>("SHOWSTAT"), 1);
    // The mask belongs to the plan settings the dialog answers and not to a book's description.
    EXPECT_EQ(chosen.useMask[KxPlanSettings::Surf], 1);
    EXPECT_EQ(chosen.masks[KxPlanSettings::PavementMask], QStringLiteral("D_*"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
