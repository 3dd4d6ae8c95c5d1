// A site-plan run on the small plan project: the progress shares of the ticked kinds, the checks that keep the
// dialog open (scale, plan area apart from the project, nothing ticked), a new plan drawn and made current, an
// empty result removed, a stop in the points builder keeping what was drawn, and extending a plan: the question
// when the project sticks out of an unchanged extent, and the old elements keeping their world positions while the
// origin moves to the corner of the union; new and extended plans carry the project's reference system.

#include "KxDatumTestSupport.h"
#include "KxPlanTestSupport.h"
#include "api/KxDatum.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "plangen/KxPlanRun.h"
#include "plangen/KxPlanTexts.h"

#include <cmath>
#include <vector>

using kxplantest::KxPlanFixture;

namespace
{
class KxPlanRunTest : public KxPlanFixture
{
protected:
    void SetUp() override
    {
        KxPlanFixture::SetUp();
        KxPlanTypeTables::CalcPointTypes(pointRows, project, 0, 3.0, 1, 1);
        lineRows = KxPlanTypeTables::BuildLineTable(project);
        request.geometry = geometry;
        request.checks[KxPlanRun::Points] = 1;
        request.settings.distinguish[KxPlanSettings::Points] = 1;
        request.name = QStringLiteral("Plan (1 : 500)");
    }
    KxPlanRun::Result Run()
    {
        KxPlanRun run(project, doc, pointRows, lineRows, feedback);
        const KxPlanRun::Result result = run.Run(request);
        sheetIndex = run.GetSheetIndex();
        drawn = run.GetGeometry();
        return result;
    }
    /// World positions of the symbols and texts of the sheet.
    static std::vector<KxPoint> WorldPositions(const KxDrawSheet& sheet)
    {
        std::vector<KxPoint> positions;
        for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext) {
            const double* d = KxDrawDesc::Slots(e);
            double x = 0.0;
            double y = 0.0;
            sheet.PlanToUtm(d[0], d[1], &x, &y);
            positions.emplace_back(x, y);
        }
        return positions;
    }
    KxDrawDoc doc{KxCoreServices::Get()};
    KxPlanRun::Request request;
    int sheetIndex = -2;
    KxPlanGeometry drawn;
};
} // namespace

TEST(KxPlanRunSharesTest, TickedKindsShareTheBarByTheirWeights)
{
    std::array<int, KxPlanRun::KindCount> checks{};
    KxPlanRun::Shares shares;
    EXPECT_FALSE(KxPlanRun::ComputeShares(checks, &shares));
    checks[KxPlanRun::Points] = checks[KxPlanRun::Cotes] = 1;
    ASSERT_TRUE(KxPlanRun::ComputeShares(checks, &shares));
    EXPECT_NEAR(shares.share[KxPlanRun::Points], 700.0 / 12.0, 1e-12); // 58.33 %
    EXPECT_NEAR(shares.share[KxPlanRun::Cotes], 500.0 / 12.0, 1e-12);  // 41.67 %
    EXPECT_NEAR(shares.start[KxPlanRun::Points], 0.0, 1e-12);
    EXPECT_NEAR(shares.start[KxPlanRun::Cotes], 700.0 / 12.0, 1e-12);
    checks = {};
    checks[KxPlanRun::Objects3D] = 1;
    ASSERT_TRUE(KxPlanRun::ComputeShares(checks, &shares));
    EXPECT_NEAR(shares.share[KxPlanRun::Objects3D], 100.0, 1e-12);
    checks.fill(1);
    ASSERT_TRUE(KxPlanRun::ComputeShares(checks, &shares));
    EXPECT_NEAR(shares.start[KxPlanRun::Lines], 100.0 * 31.0 / 72.0, 1e-12);
}

TEST_F(KxPlanRunTest, ANewPlanIsDrawnAndMadeCurrent)
{
    request.checks[KxPlanRun::Cotes] = 1;
    ASSERT_EQ(Run(), KxPlanRun::Finished);
    ASSERT_EQ(sheetIndex, 0);
    ASSERT_EQ(doc.GetSheetCount(-1), 1);
    EXPECT_EQ(doc.GetSheetIndex(), 0);
    EXPECT_EQ(doc.GetSheetName(0), QStringLiteral("Plan (1 : 500)"));
    KxDrawSheet* sheet = doc.GetSheet(0);
    // Four points inside: four symbols with their names (the default labels), three spot heights.
    const QStringList rows = kxplantest::ElementRows(*sheet);
    EXPECT_EQ(rows.filter(QStringLiteral("symbol")).size(), 4);
    EXPECT_EQ(rows.filter(QStringLiteral("text")).size(), 4 + 3);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_NEAR(feedback.Percents().back(), 100.0, 1e-9);
    double params[8];
    doc.GetSheetTransParams(params, 0);
    const auto expected = geometry.SheetParams();
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(params[i], expected[i], 1e-12) << i;
}

TEST_F(KxPlanRunTest, ChecksKeepTheDialogOpenAndTheDrawingUnchanged)
{
    struct Case
    {
        const char* what;
        double scale;
        double x0;
        bool nothing;
        unsigned textId;
    };
    const Case cases[] = {
        {"scale 1 : 0", 0.0, 990.0, false, 0},
        {"apart from the project", 0.002, 5000.0, false, kxplantexts::kOutsideProject},
        {"nothing ticked", 0.002, 990.0, true, 1004},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback asked;
        request.geometry.scale = c.scale;
        request.geometry.x0 = c.x0;
        request.checks[KxPlanRun::Points] = c.nothing ? 0 : 1;
        KxPlanRun run(project, doc, pointRows, lineRows, asked);
        EXPECT_EQ(run.Run(request), KxPlanRun::NotStarted) << c.what;
        EXPECT_EQ(doc.GetSheetCount(-1), 0) << c.what;
        ASSERT_EQ(asked.Questions().size(), 1) << c.what;
        if (c.textId) EXPECT_EQ(asked.Questions()[0].question.textId, c.textId) << c.what;
        EXPECT_TRUE(asked.Percents().isEmpty()) << c.what;
    }
}

TEST_F(KxPlanRunTest, ARunThatDrawsNothingRemovesItsSheet)
{
    request.checks[KxPlanRun::Points] = 0;
    request.checks[KxPlanRun::Cotes] = 1;
    request.cotes.steps = 0;
    request.cotes.step = QStringLiteral("100/200"); // no height of the project lies in a class
    ASSERT_EQ(Run(), KxPlanRun::Finished);
    EXPECT_EQ(sheetIndex, -1);
    EXPECT_EQ(doc.GetSheetCount(-1), 0);
}

TEST_F(KxPlanRunTest, AStopInThePointsBuilderKeepsWhatWasDrawn)
{
    feedback.StopAtProgress(3); // the start, the started sheet, then the first point drawn
    ASSERT_EQ(Run(), KxPlanRun::Finished);
    ASSERT_EQ(sheetIndex, 0);
    const QStringList rows = kxplantest::ElementRows(*doc.GetSheet(0));
    EXPECT_EQ(rows.filter(QStringLiteral("symbol")).size(), 1);
}

TEST_F(KxPlanRunTest, ExtendingBeyondTheSheetKeepsTheOldElementsInPlace)
{
    request.geometry = KxPlanGeometry{995.0, 1995.0, 20.0, 20.0, 0.0, 0.002};
    ASSERT_EQ(Run(), KxPlanRun::Finished);
    ASSERT_EQ(sheetIndex, 0);
    KxDrawSheet* sheet = doc.GetSheet(0);
    const std::vector<KxPoint> before = WorldPositions(*sheet);
    const std::size_t oldCount = before.size();
    ASSERT_EQ(oldCount, 6u); // P10045, 2 and 4 with their names

    request.sheetIndex = 0;
    request.geometry = KxPlanGeometry{990.0, 1990.0, 50.0, 10.0, 0.0, 0.002}; // reaches out left, down and right
    ASSERT_EQ(Run(), KxPlanRun::Finished);
    ASSERT_EQ(sheetIndex, 0);
    EXPECT_EQ(doc.GetSheetCount(-1), 1);
    // The union: x from 990 to 1040, y from 1990 to 2015 (the old sheet's top).
    EXPECT_NEAR(drawn.x0, 990.0, 1e-9);
    EXPECT_NEAR(drawn.y0, 1990.0, 1e-9);
    // The old sheet's top comes from its stored size, which the document keeps a hair larger than asked.
    EXPECT_NEAR(drawn.width, 50.0, 1e-6);
    EXPECT_NEAR(drawn.height, 25.0, 1e-4);
    const std::vector<KxPoint> after = WorldPositions(*sheet);
    ASSERT_GE(after.size(), oldCount);
    for (std::size_t i = 0; i < oldCount; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-9) << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-9) << i;
    }
    // The union takes in point 3; the old points drawn again were removed as duplicates.
    EXPECT_EQ(after.size(), oldCount + 2);
}

TEST_F(KxPlanRunTest, AnUnchangedExtentAsksWhenTheProjectSticksOut)
{
    // The project spans x 1000 .. 1200 (diagonal 200.2): the plan leaves 6 m (3 %) out on the left.
    request.geometry = KxPlanGeometry{1006.0, 1995.0, 204.0, 20.0, 0.0, 0.002};
    ASSERT_EQ(Run(), KxPlanRun::Finished);
    ASSERT_EQ(sheetIndex, 0);
    const QStringList first = kxplantest::ElementRows(*doc.GetSheet(0));
    request.sheetIndex = 0;
    for (const std::int64_t answer : {std::int64_t(-2), std::int64_t(1)}) {
        KxRecordingFeedback asked;
        asked.AnswerNext(answer);
        KxPlanRun run(project, doc, pointRows, lineRows, asked);
        const KxPlanRun::Result result = run.Run(request);
        ASSERT_EQ(asked.Questions().size(), 1) << answer;
        EXPECT_EQ(asked.Questions()[0].question.textId, kxplantexts::kExtentUnchanged);
        EXPECT_EQ(result, answer == 1 ? KxPlanRun::Finished : KxPlanRun::NotStarted);
        EXPECT_EQ(kxplantest::ElementRows(*doc.GetSheet(0)), first) << answer; // redrawn alike when kept
    }
}

TEST_F(KxPlanRunTest, ThePlanCarriesTheProjectsReferenceSystem)
{
    // Without a reference system in the project the sheet has none.
    ASSERT_EQ(Run(), KxPlanRun::Finished);
    ASSERT_EQ(sheetIndex, 0);
    QString geoid;
    EXPECT_TRUE(doc.GetSheet(0)->GetSheetDatum(&geoid).isEmpty());
    EXPECT_EQ(doc.GetSheet(0)->CanReduce(), 1);

    ASSERT_EQ(project.GetDatum(1)->SetDefinition(kxdatumtest::Utm32Definition(), QStringLiteral("GCG2016")), 1);
    QString projectGeoid;
    const QString definition = project.GetDatum()->GetDefinition(projectGeoid);
    ASSERT_FALSE(definition.isEmpty());
    ASSERT_EQ(projectGeoid, QStringLiteral("GCG2016"));
    const struct
    {
        const char* what;
        int target;
        int sheet;
    } cases[] = {{"a new plan", -1, 1}, {"the first plan extended", 0, 0}};
    for (const auto& c : cases) {
        request.sheetIndex = c.target;
        request.geometry = KxPlanGeometry{990.0, 1990.0, 50.0, 50.0, 0.0, 0.002}; // grows the first plan
        ASSERT_EQ(Run(), KxPlanRun::Finished) << c.what;
        ASSERT_EQ(sheetIndex, c.sheet) << c.what;
        KxDrawSheet* sheet = doc.GetSheet(sheetIndex);
        geoid.clear();
        EXPECT_EQ(sheet->GetSheetDatum(&geoid), definition) << c.what;
        EXPECT_EQ(geoid, projectGeoid) << c.what;
        EXPECT_EQ(sheet->CanReduce(), 2) << c.what;
    }
    EXPECT_EQ(doc.GetSheetCount(-1), 2);
}
