// The new cross-section plans over real alignments: the alignments on offer (each name once, the richer one, the
// pool's copies), the station list, the reference height against a numpy reference, the checks of OK with their
// messages, and the plans made with their sheets, id and one cached layout.

#include "KxProfilePlanFixture.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "KxDrawRegisterResources.h"
#include "api/KxProfParam.h"
#include "api/KxProfilePool.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "document/KxDrawDoc.h"
#include "platform/KxIds.h"
#include "profile/KxProfileNewPlans.h"
#include "profile/KxProfilesFacade.h"
#include "profile/ui/KxProfileNewDialog.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestSheetList.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofilenewplanstest
{
/// An alignment of the name along the points, with a gradient of that many elements.
std::unique_ptr<KxAxis> MakeAxis(const QString& name, const std::vector<KxPoint>& points, int gradientElements)
{
    auto axis = std::make_unique<KxAxis>(name, points, 0.0);
    for (int i = 0; i < gradientElements; ++i)
        axis->AddVtElement(100.0 + i, 101.0 + i, 500.0 * i, 500.0 * (i + 1), 0.0, 0.0);
    return axis;
}

// Fixture with an application, test projects and an empty document. Every test starts from
// KxProfileNewPlans::ListAxes or the dialog, and feedback records the questions that would
// otherwise be put to the user.
class KxProfileNewPlansTest : public ::testing::Test
{
protected:
    // The members are already built when this body runs, so app exists and can be pointed at the
    // temporary folder. QTemporaryDir gives its path without a closing slash, so one is added.
    KxProfileNewPlansTest()
    {
        KxDrawRegisterResources();
        kxtest::InstallUnder(app, temp.path() + u'/');
    }

    // Fills only what every request needs; scale, heightScale and fromGradient keep their defaults
    // until a test sets them. The fixed reference height keeps tests of other matters independent
    // of the suggestion.
    KxProfileNewPlans::Request RequestOn(const KxProfileNewPlans::Axis& axis, std::vector<double> stations)
    {
        KxProfileNewPlans::Request request;
        request.axis = axis;
        request.stations = std::move(stations);
        request.refHeight = 95.0;
        return request;
    }

    QTemporaryDir temp;
    KxTestSheetList sheets;
    KxDrawApp app;
    kxprofileplantest::Projects projects;
    KxRecordingFeedback feedback;
    // Declared last, so the services are fetched after app and projects have been built, and the
    // document is destroyed before them.
    KxDrawDoc doc{KxCoreServices::Get()};
};
} // namespace kxprofilenewplanstest

using kxprofilenewplanstest::KxProfileNewPlansTest;
using kxprofilenewplanstest::MakeAxis;

TEST_F(KxProfileNewPlansTest, AnAlignmentOfTwoProjectsIsOfferedOnceTheRicherOneOrTheFirst)
{
    struct Case
    {
        const char* name;
        std::vector<KxPoint> points;
        // Project 0 keeps its alignment throughout. The second project's wins only if it has more
        // horizontal and more vertical elements; being ahead in one count, as in the last case, is
        // not enough.
        int gradientElements;
        int expectedProject;
    };
    const Case cases[] = {
        {"equal counts", {KxPoint(0, 0), KxPoint(1000, 0)}, 1, 0},
        {"more horizontal and vertical elements", {KxPoint(0, 0), KxPoint(500, 0), KxPoint(1000, 100)}, 2, 1},
        {"more horizontal elements only", {KxPoint(0, 0), KxPoint(500, 0), KxPoint(1000, 100)}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxAxesFacade& axes = projects.Axes(1);
        axes.ReplaceAxis(0, MakeAxis(QStringLiteral("A"), c.points, c.gradientElements), 0);
        // Replacing the alignment ends the use of earlier results, so the list is taken anew in
        // each round. A null pool limits it to the projects.
        const std::vector<KxProfileNewPlans::Axis> listed = KxProfileNewPlans::ListAxes(nullptr);
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed[0].project, projects.Project(c.expectedProject).get());
        // The entry points to the project's own alignment and not to a copy, so it is usable only
        // as long as that alignment is not replaced.
        EXPECT_EQ(listed[0].axis, projects.Axes(c.expectedProject).GetAxis(QStringLiteral("A")));
    }
}

TEST_F(KxProfileNewPlansTest, AnAlignmentOnlyInThePoolIsOfferedAndItsPlansCarryNoProject)
{
    KxProfilePool* pool = doc.GetProfilePool(true);
    const std::unique_ptr<KxAxis> b = MakeAxis(QStringLiteral("B"), {KxPoint(0, 0), KxPoint(300, 0)}, 1);
    ASSERT_NE(pool->AddAxis(*b), nullptr);
    const std::vector<KxProfileNewPlans::Axis> listed = KxProfileNewPlans::ListAxes(pool);
    // Project alignments come first: index 0 is the A of the projects, index 1 the B that only the
    // pool has.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].name, QStringLiteral("B"));
    EXPECT_EQ(listed[1].project, nullptr);
    ASSERT_EQ(KxProfileNewPlans::Make(doc, RequestOn(listed[1], {100.0}), feedback), 1);
    const auto* set = dynamic_cast<const KxDtmProfileSet*>(pool->GetSet(0));
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetProfileCount(), 1);
    EXPECT_EQ(set->GetProfile(0)->GetBase(), nullptr);
    // The plan refers to the alignment held by the pool, not to the local b, which was only passed
    // in by reference.
    EXPECT_EQ(set->GetProfile(0)->GetAxis(), pool->GetAxis(QStringLiteral("B")));
    EXPECT_EQ(set->IsFromProject(), 0);
}

TEST_F(KxProfileNewPlansTest, StationTextsAreSplitAtSemicolonsAndReadAsStations)
{
    // The semicolon at the end leaves an empty part, which is skipped and not read as station 0.
    // The part before the plus counts thousands: 1+020 is 1020.
    EXPECT_EQ(KxProfileNewPlans::ParseStations(QStringLiteral("1+000;1+020;")), (std::vector<double>{1000.0, 1020.0}));
    EXPECT_EQ(KxProfileNewPlans::ParseStations(QStringLiteral("0+012.500")), (std::vector<double>{12.5}));
    EXPECT_TRUE(KxProfileNewPlans::ParseStations(QStringLiteral(";;")).empty());
}

TEST_F(KxProfileNewPlansTest, TheReferenceHeightFollowsTheLowestGradientElevationAsNumpyComputesIt)
{
    // The fixture's gradient: 100 m at station 0, rising 1 %.
    struct Case
    {
        double z0;
        double grade;
        double scale;
        std::vector<double> stations;
    };
    // The first three rows repeat the gradient of the fixture's alignment, because
    // SuggestRefHeight reads it from there. The lowest elevation counts, not the first station: in
    // the second row that is 102.5 at station 250.
    const Case cases[] = {{100.0, 0.01, 100.0, {370.0, 500.0}},
                          {100.0, 0.01, 200.0, {990.0, 250.0, 600.0}},
                          {100.0, 0.01, 500.0, {0.0}},
                          {253.7, 0.0, 100.0, {500.0}}};
    QStringList arguments;
    for (const Case& c : cases) {
        // One argument per case in the order the script reads: elevation, grade, scale, stations.
        // QString::arg writes a double with six significant digits by default, so longer test
        // values would reach the script rounded.
        QString line = QStringLiteral("%1 %2 %3").arg(c.z0).arg(c.grade).arg(c.scale);
        for (double s : c.stations) line += QStringLiteral(" %1").arg(s);
        arguments << line;
    }
    QString missing, error;
    const QStringList expected = kxtest::RunPythonOracle(
        kxtest::DataFolder() + QStringLiteral("/profile_plans/new_plan_refheight.py"), arguments, missing, error);
    // Where the oracle can't run, the test is skipped and not failed. This has to come before the
    // checks on its output.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(expected.size(), qsizetype(std::size(cases)));
    const KxAxis* axis = projects.Axes(0).GetAxis(QStringLiteral("A"));
    // Stops before the last row, whose 253.7 is not on the fixture's gradient; that row goes
    // straight to RefHeightOf below.
    for (std::size_t i = 0; i + 1 < std::size(cases); ++i) {
        double height = 0.0;
        ASSERT_TRUE(KxProfileNewPlans::SuggestRefHeight(*axis, cases[i].stations, cases[i].scale, height));
        EXPECT_EQ(QString::number(height, 'f', 3), expected[qsizetype(i)]) << i;
    }
    EXPECT_EQ(QString::number(KxProfileNewPlans::RefHeightOf(253.7, 100.0), 'f', 3), expected.last());
    EXPECT_EQ(expected.last(), QStringLiteral("250.000"));
    double kept = 7.0;
    // Station 1500 is beyond the gradient's end at 1000. The call returns false and leaves the
    // caller's value as it was.
    EXPECT_FALSE(KxProfileNewPlans::SuggestRefHeight(*axis, {1500.0}, 100.0, kept)) << "no gradient there";
    EXPECT_EQ(kept, 7.0);
}

TEST_F(KxProfileNewPlansTest, OkRefusesWithTheMessageOfEachCheckAndMakesNothing)
{
    projects.AddProfile(1, KxProfile::kCrossSection, 400.0, {{"1", -1.0, 400.0, 100.0}});
    const std::vector<KxProfileNewPlans::Axis> listed = KxProfileNewPlans::ListAxes(doc.GetProfilePool(true));
    ASSERT_EQ(listed.size(), 1u);
    struct Case
    {
        const char* name;
        std::vector<double> stations;
        double scale;
        unsigned text;
        const char* message;
    };
    // Each row breaks one check and passes the others. The end at 1000 has a small tolerance:
    // 1000.002 is refused here, while the next test gets a plan at 1000.0005. A height scale of
    // 9.99 is just under the limit of 10.
    const Case cases[] = {
        {"0.002 m beyond the end", {1000.002}, 100.0, KxProfileNewPlans::kOutsideText, "1+000.002 liegen"},
        {"a cross section in a project", {400.0}, 100.0, KxProfileNewPlans::kExistingText, "0+400.000 / A / Projekt 2"},
        {"a scale below 10", {200.0}, 9.99, KxProfileNewPlans::kScaleText, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder collects over calls, so it is replaced before each request; otherwise the
        // count of one question would fail from the second case on.
        feedback = KxRecordingFeedback();
        KxProfileNewPlans::Request request = RequestOn(listed[0], c.stations);
        request.heightScale = c.scale;
        EXPECT_EQ(KxProfileNewPlans::Make(doc, request, feedback), -1);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.textId, c.text);
        EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("DrawProf"));
        EXPECT_TRUE(feedback.Messages()[0].contains(QString::fromUtf8(c.message)))
            << feedback.Messages()[0].toStdString();
        EXPECT_EQ(doc.GetSheetCount(), 0);
    }
    feedback = KxRecordingFeedback();
    // An empty axis entry with an otherwise usable station, so only the missing alignment can be
    // the reason.
    EXPECT_EQ(KxProfileNewPlans::Make(doc, RequestOn(KxProfileNewPlans::Axis(), {200.0}), feedback), -1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxProfileNewPlans::kNoAxisText);
    feedback = KxRecordingFeedback();
    EXPECT_EQ(KxProfileNewPlans::Make(doc, RequestOn(listed[0], {}), feedback), -1);
    EXPECT_TRUE(feedback.Questions().empty()) << "no station: nothing said";
}

TEST_F(KxProfileNewPlansTest, OkMakesOnePlanPerStationInOrderWithTheDocumentsIdAndOneLayout)
{
    const std::vector<KxProfileNewPlans::Axis> listed = KxProfileNewPlans::ListAxes(doc.GetProfilePool(true));
    // The stations are unsorted on purpose: the plans have to follow the request, not the
    // stationing. 1000.0005 is half a millimetre past the end and still accepted.
    KxProfileNewPlans::Request request = RequestOn(listed[0], {1000.0005, 20.0, 500.0});
    request.scale = 10.0;
    request.fromGradient = 1;
    ASSERT_EQ(KxProfileNewPlans::Make(doc, request, feedback), 3);
    EXPECT_TRUE(feedback.Questions().empty());
    ASSERT_EQ(doc.GetSheetCount(), 3);
    KxProfilePool* pool = doc.GetProfilePool(false);
    ASSERT_EQ(pool->GetCount(), 3);
    // The id of the first plan is the reference for the others, so plans made in one call can be
    // recognized as belonging together.
    const int id = pool->GetSet(0)->GetID();
    EXPECT_GT(id, 0);
    const double stations[] = {1000.0005, 20.0, 500.0};
    for (int i = 0; i < 3; ++i) {
        const auto* set = dynamic_cast<const KxDtmProfileSet*>(pool->GetSet(i));
        ASSERT_NE(set, nullptr);
        // The station is kept as requested; the one past the end is not pulled back to 1000.
        EXPECT_DOUBLE_EQ(set->GetStation(), stations[i]);
        EXPECT_EQ(set->GetID(), id);
        EXPECT_EQ(doc.GetSheet(i)->GetProfileSet(), set) << "the sheets in the order of the list";
        EXPECT_EQ(set->GetProfile(0)->GetBase(), projects.Project(0).get());
    }
    EXPECT_EQ(doc.CountSelectedSheets(), 3);
    EXPECT_EQ(pool->GetParamCount(), 1) << "one cached layout for all new plans";
    feedback = KxRecordingFeedback();
    // Station 20 now has a plan in this document, so the same request is refused. The line in the
    // message ends after the alignment, whereas a cross section found in a project also names that
    // project.
    EXPECT_EQ(KxProfileNewPlans::Make(doc, RequestOn(listed[0], {20.0}), feedback), -1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("0+020.000 / A\n"))) << "a plan there already";
}

TEST_F(KxProfileNewPlansTest, TheDialogOffersTheAlignmentSuggestsTheReferenceHeightAndMakesThePlansOnOk)
{
    auto dialog = std::make_unique<KxProfileNewDialog>(nullptr, &doc);
    // Set before any input, so that whatever the dialog asks is recorded.
    dialog->SetFeedback(&feedback);
    kxw::test::UiProbe ui(dialog.get());
    ASSERT_EQ(dialog->GetAxes().size(), 1u);
    ASSERT_NE(dialog->GetSelectedAxis(), nullptr);
    EXPECT_EQ(ui.text(KxProfileNewDialog::kRangeLabel), QStringLiteral("(0+000 ... 1+000)"));
    EXPECT_FALSE(ui.visible(KxProfileNewDialog::kLoadButton)) << "standard output";
    // Typing the stations also triggers the suggested height. The lowest gradient elevation is
    // 103.7 at 370; 103.7 - 4 + 0.5 = 100.2, which is cut to 100.
    ui.type(KxProfileNewDialog::kStationEdit, QStringLiteral("0+370;0+500;"));
    EXPECT_EQ(dialog->GetStations(), (std::vector<double>{370.0, 500.0}));
    EXPECT_EQ(ui.text(KxProfileNewDialog::kRefHeightEdit), QStringLiteral("100.000")) << "103.7 - 4 + 0.5, cut";
    ui.click(KxProfileNewDialog::kControlFileRadio);
    EXPECT_TRUE(ui.visible(KxProfileNewDialog::kLoadButton));
    // Switched back before OK, so the plans are made with the standard output and no control file
    // is needed.
    ui.click(KxProfileNewDialog::kStandardRadio);
    ui.click(IDOK);
    EXPECT_TRUE(feedback.Questions().empty());
    // One sheet for each of the two stations; the empty part after the last semicolon adds none.
    EXPECT_EQ(doc.GetSheetCount(), 2);
    EXPECT_EQ(dialog->IsProfileDialog(), 1);
}
