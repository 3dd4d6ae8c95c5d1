// Merging two terrain models: the merge states of fixture pairs (inside, containing, shared vertices, crossing,
// apart with and without the standard border), the new border against OGR (it holds both outlines and is simple),
// its vertices existing points and no crossing, the kept breaklines as edges of the new model, one undo that gives
// project 1 back exactly, and core setting 50 restored after a merge, a failed copy and a cancel.

#include "tasks/KxDtmMerge.h"

#include "KxDtmMergeProject.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "model/KxDtmBase.h"
#include "tasks/KxDtmRingIndex.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace kxdtmmergetest
{
using namespace kxdtmmergeproject;

// Joins the points as "x y x y ..." with six decimals, so (30, 5) becomes "30.000000 5.000000".
// The loop runs over xs, so ys must hold at least as many values; empty vectors give an empty
// string.
QString Coordinates(const std::vector<double>& xs, const std::vector<double>& ys)
{
    QStringList parts;
    for (std::size_t k = 0; k < xs.size(); ++k)
        parts << QString::number(xs[k], 'f', 6) << QString::number(ys[k], 'f', 6);
    return parts.join(QLatin1Char(' '));
}

/// The OGR answers for the border and the outlines: "simple 1", "contains 1", ...
QStringList OgrAnswers(const std::vector<KxDtmMergeVertex>& border, const std::vector<const KxDtmMergeOutline*>& rings,
                       QString& missing)
{
    std::vector<double> xs;
    std::vector<double> ys;
    // Only the positions go to the oracle; the model and number of a vertex play no part, so a
    // caller may fill them with placeholders.
    for (const KxDtmMergeVertex& v : border) {
        xs.push_back(v.x);
        ys.push_back(v.y);
    }
    // The border must be the first argument and the outlines follow in the order of rings, because
    // callers compare the answers by position: first the "simple" line, then one "contains" line
    // for each outline.
    QStringList arguments{Coordinates(xs, ys)};
    for (const KxDtmMergeOutline* ring : rings)
        arguments << Coordinates(ring->xs, ring->ys);
    QString error;
    const QStringList lines = kxtest::RunPythonOracle(kxtest::DataFolder() + QStringLiteral("/merge/border-oracle.py"),
                                                      arguments, missing, error);
    // This check does not end the function, so the lines are returned even after an error. A
    // caller has to look at missing itself before it compares the answers.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return lines;
}

// One row of the state table: the two rectangles given to Pair, the border mode set before the
// evaluation and the state expected from it. The mode is input only, as an evaluation may change
// the mode in the pair's own choice.
struct StateCase
{
    const char* name;
    Rect one;
    Rect two;
    int borderMode;
    int state;
};

// The grids have a step of 10 m. In the third row they share the edge x = 30 with the nodes y = 0,
// 10, 20 and 30. The last two rows use the same rectangles, 20 m apart, and differ only in the
// border mode, so the mode alone decides between kParallel2Count and kStandard.
const StateCase kStateCases[] = {
    {"model 2 inside model 1", {0, 0, 60, 60}, {20, 20, 40, 40}, 0, KxDtmMergeState::kInsideModel1},
    {"model 1 inside model 2", {20, 20, 40, 40}, {0, 0, 60, 60}, 0, KxDtmMergeState::kModel1Inside},
    {"shared vertices", {0, 0, 30, 30}, {30, 0, 60, 30}, 0, KxDtmMergeState::kTouching},
    {"crossing outlines", {0, 0, 30, 30}, {15, 5, 45, 35}, 1, KxDtmMergeState::kTouching},
    {"apart, parallels 0", {0, 0, 30, 30}, {50, 0, 80, 30}, 0, KxDtmMergeState::kParallel2Count},
    {"apart, standard border", {0, 0, 30, 30}, {50, 0, 80, 30}, 1, KxDtmMergeState::kStandard},
};
} // namespace kxdtmmergetest

using namespace kxdtmmergetest;

TEST(KxDtmMergeTest, FixturePairsReachTheirStates)
{
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.name);
        // A new pair for each row keeps the choice and state of one row out of the next. The
        // border mode has to be set before Evaluate, which reads it from the choice.
        Pair pair(c.one, c.two);
        pair.choice.borderMode = c.borderMode;
        EXPECT_EQ(pair.Evaluate(), c.state);
    }
}

TEST(KxDtmMergeTest, ModelInsideIsRefusedWithItsStatusAndMessage)
{
    const UniqueNamesSetting unique(1);
    Pair pair({0, 0, 60, 60}, {20, 20, 40, 40});
    // A variable of its own, not a constant, because ReportState takes the state by reference and
    // may change it.
    int state = pair.Evaluate();
    KxRecordingFeedback runFeedback;
    KxDtmMerge refused(*pair.one.dtm, *pair.two.dtm, KxCoreServices::Get(), runFeedback);
    // Taken after the evaluation, so the comparison below covers Run alone.
    const std::vector<std::int64_t> before = pair.one.State();
    EXPECT_EQ(refused.Run(pair.state, true, true), KxDtmMerge::kRefused);
    // Run refuses without a message of its own; the message for the user comes from ReportState,
    // which gets a separate feedback below so that the two can be told apart.
    EXPECT_TRUE(runFeedback.Questions().isEmpty());
    EXPECT_EQ(pair.one.State(), before);
    EXPECT_EQ(UniqueNamesSetting::Value(), 1);
    EXPECT_EQ(KxDtmMerge::StatusText(state), QStringLiteral("Hinzufügen nicht möglich (siehe Hilfe)"));
    KxRecordingFeedback feedback;
    EXPECT_FALSE(KxDtmMerge::ReportState(state, feedback));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxDtmMerge::kNotPossible);
}

TEST(KxDtmMergeTest, CrossingOutlinesResetTheBorderModeAndKeepCrossingsOffTheBorder)
{
    Pair pair({0, 0, 30, 30}, {15, 5, 45, 35});
    pair.choice.borderMode = 1;
    ASSERT_EQ(pair.Evaluate(), KxDtmMergeState::kTouching);
    // Update writes to the choice it is given: the mode went in as 1 and comes back as 0 because
    // the outlines cross.
    EXPECT_EQ(pair.choice.borderMode, 0);
    // The crossings lie at (30, 5) and (15, 30) - no vertex of the border may sit there.
    for (const KxDtmMergeVertex& v : pair.state.NewBorder()) {
        // Neither crossing is a grid node: model 1 has nodes at multiples of 10, model 2 at x =
        // 15, 25, 35, 45 and y = 5, 15, 25, 35. The nearest node is 5 m away, so a hit within 0.01
        // m could only be a computed crossing.
        EXPECT_GT(std::hypot(v.x - 30.0, v.y - 5.0), 0.01);
        EXPECT_GT(std::hypot(v.x - 15.0, v.y - 30.0), 0.01);
    }
}

TEST(KxDtmMergeTest, SharedVerticesStandOnceInTheNewBorder)
{
    Pair pair({0, 0, 30, 30}, {30, 0, 60, 30});
    ASSERT_EQ(pair.Evaluate(), KxDtmMergeState::kTouching);
    const auto& border = pair.state.NewBorder();
    ASSERT_GT(border.size(), 3u);
    std::multiset<std::pair<long, long>> seen;
    // The last vertex is left out, since the ring ends where it began and its start would
    // otherwise count twice. Rounding to whole millimetres, 30.0 to 30000, makes the positions
    // comparable exactly.
    for (std::size_t k = 0; k + 1 < border.size(); ++k)
        seen.insert({std::lround(border[k].x * 1000), std::lround(border[k].y * 1000)});
    // Both models own a point at these shared corners, so taking one from each would count 2. The
    // border may also pass a shared corner by, hence at most 1, while the far corners below must
    // occur exactly once.
    for (const auto& corner : {std::pair<long, long>{30000, 0}, std::pair<long, long>{30000, 30000}})
        EXPECT_LE(seen.count(corner), 1u);
    for (const auto& far : {std::pair<long, long>{0, 0}, std::pair<long, long>{60000, 30000}})
        EXPECT_EQ(seen.count(far), 1u);
}

TEST(KxDtmMergeTest, BordersOfTheMergingStatesHoldBothOutlinesAndAreSimpleForOgr)
{
    for (const StateCase& c : kStateCases) {
        // What remains of the table are the shared vertices, the crossing outlines and the
        // standard border.
        if (c.state == KxDtmMergeState::kInsideModel1 || c.state == KxDtmMergeState::kParallel2Count ||
            c.state == KxDtmMergeState::kModel1Inside)
            continue;
        SCOPED_TRACE(c.name);
        Pair pair(c.one, c.two);
        pair.choice.borderMode = c.borderMode;
        ASSERT_EQ(pair.Evaluate(), c.state);
        QString missing;
        const QStringList answers =
            OgrAnswers(pair.state.NewBorder(), {&pair.state.Outline1(), &pair.state.Outline2()}, missing);
        // The skip leaves the whole test at the first row reached, so without the oracle the
        // vertex check below does not run either.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        EXPECT_EQ(answers, QStringList({"simple 1", "contains 1", "contains 1"}));
        for (const KxDtmMergeVertex& v : pair.state.NewBorder()) {
            // Each vertex names the model it came from, and it has to be found in that model: a
            // point of project 2 is not yet in project 1 before the merge.
            MergeProject& owner = v.model == 1 ? pair.one : pair.two;
            EXPECT_GE(owner.Base().GetNearestPoint(v.x, v.y, 1e-6), 0) << v.x << " " << v.y;
        }
    }
}

TEST(KxDtmMergeTest, IsSimplePolygonFindsACrossingAndPassesShortRings)
{
    // Corners (0, 0), (10, 10), (0, 10), (10, 0) and the first again. Taken in index order, the
    // sides (0, 0)-(10, 10) and (0, 10)-(10, 0) cross at (5, 5); the order 0, 2, 1, 3, 4 walks
    // round the square.
    const double xs[] = {0, 10, 0, 10, 0};
    const double ys[] = {0, 10, 10, 0, 0};
    const std::int64_t bow[] = {0, 1, 2, 3, 4};
    EXPECT_EQ(KxDtmRingIndex::IsSimplePolygon(bow, 5, xs, ys), 0);
    const std::int64_t square[] = {0, 2, 1, 3, 4};
    EXPECT_EQ(KxDtmRingIndex::IsSimplePolygon(square, 5, xs, ys), 1);
    // The first four entries still contain both crossing sides, yet the answer is 1: a ring this
    // short passes without a search for crossings, so 1 says nothing about its shape.
    EXPECT_EQ(KxDtmRingIndex::IsSimplePolygon(bow, 4, xs, ys), 1);
}

TEST(KxDtmMergeTest, MergeKeepsBreaklinesBordersBothModelsAndOneUndoGivesProjectOneBack)
{
    const UniqueNamesSetting unique(1);
    Pair pair({0, 0, 30, 30}, {50, 0, 80, 30});
    // A breakline across model 2.
    KxDtmBase& base2 = pair.two.Base();
    // GetNearestPoint answers an index from 0, while the line functions take point numbers from 1,
    // hence the + 1 here and in the lookups below.
    const std::int64_t a = base2.GetNearestPoint(60, 10, 0.01) + 1;
    const std::int64_t b = base2.GetNearestPoint(70, 20, 0.01) + 1;
    int removed = 0;
    KxSilentFeedback silent;
    // The line is a diagonal of a grid cell, and the triangulation may have chosen the other one.
    // Forcing it in first ensures that GetLineIndex finds a line to mark as breakline.
    ASSERT_EQ(base2.TriangulateLine(a, b, nullptr, 0, &removed, silent), 1);
    base2.SetLineInfo(base2.GetLineIndex(a, b), KxDtmCore::kBreakLine);
    // A hole in model 1.
    KxDtmBase& base1 = pair.one.Base();
    // One cell of 10 m as a closed ring: five numbers for four corners, the first repeated at the
    // end.
    std::vector<std::int64_t> hole;
    for (const auto& [x, y] : {std::pair{10.0, 10.0}, {10.0, 20.0}, {20.0, 20.0}, {20.0, 10.0}, {10.0, 10.0}})
        hole.push_back(base1.GetNearestPoint(x, y, 0.01) + 1);
    ASSERT_EQ(pair.one.dtm->SetPolylineInfo(hole.data(), 5, 1, silent, 0), 1);
    ASSERT_EQ(pair.one.dtm->HideAreaOfPolyline(hole.data(), 5, 1, 0, silent, 0), 1);
    pair.choice.borderMode = 1;
    ASSERT_EQ(pair.Evaluate(), KxDtmMergeState::kStandard);
    // Taken after the breakline, the hole and the evaluation, so the undo has to lead back to the
    // model with its hole, not to the plain grid.
    const std::vector<std::int64_t> before = pair.one.State();
    const std::int64_t pointsBefore = pair.one.GetPointCount();

    KxRecordingFeedback feedback;
    KxDtmMerge merge(*pair.one.dtm, *pair.two.dtm, KxCoreServices::Get(), feedback);
    ASSERT_EQ(merge.Run(pair.state, true, true), KxDtmMerge::kMerged);
    EXPECT_EQ(UniqueNamesSetting::Value(), 1);
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxDtmMerge::kUniqueNames);
    // Model 2 has 4 x 4 = 16 nodes, x from 50 to 80 and y from 0 to 30. None coincides with a
    // point of model 1, which ends at x = 30, so each one is added.
    EXPECT_EQ(pair.one.GetPointCount(), pointsBefore + 16);
    EXPECT_TRUE(pair.one.dtm->HasBorder());
    // The selection is the new model's points, here every point of the project.
    ASSERT_EQ(pair.one.selected.size(), static_cast<std::size_t>(pair.one.GetPointCount()));
    // The vector grows only up to the highest index selected, so the size check above has to come
    // first; this count then shows that no point in between was left out.
    EXPECT_EQ(std::count(pair.one.selected.begin(), pair.one.selected.end(), 1), pair.one.GetPointCount());
    KxDtmBase& merged = pair.one.Base();
    // The copied points have numbers of their own in project 1, so the ends of the breakline are
    // looked up again by position; a and b hold only in model 2.
    const std::int64_t ma = merged.GetNearestPoint(60, 10, 0.01) + 1;
    const std::int64_t mb = merged.GetNearestPoint(70, 20, 0.01) + 1;
    const std::int64_t line = merged.GetLineIndex(ma, mb);
    ASSERT_GT(line, 0);
    // A line may carry several flags at once, so only the bit in question is compared.
    EXPECT_EQ(merged.GetLineInfo(line) & KxDtmCore::kBreakLine, KxDtmCore::kBreakLine);
    // The bridge between the models is visible: its middle lies inside the new border.
    double z = 0.0;
    // (40, 15) is the middle of the 20 m gap between x = 30 and x = 50, where neither model had a
    // triangle before the merge.
    EXPECT_EQ(merged.InterpolateElevation(40.0, 15.0, &z, 0.001), 0);
    // The hole's sides are hole lines of the new model.
    for (const auto& [x0, y0, x1, y1] : {std::array<double, 4>{10, 10, 10, 20}, {10, 20, 20, 20}, {20, 20, 20, 10},
                                         std::array<double, 4>{20, 10, 10, 10}}) {
        const std::int64_t side = merged.GetLineIndex(merged.GetNearestPoint(x0, y0, 0.01) + 1,
                                                      merged.GetNearestPoint(x1, y1, 0.01) + 1);
        ASSERT_GT(side, 0);
        EXPECT_EQ(merged.GetLineInfo(side) & KxDtmCore::kHoleBorder, KxDtmCore::kHoleBorder);
    }
    // The model's new outer border holds both outlines and is simple.
    KxDtmMergeOutline border;
    ASSERT_GT(KxDtmMergeOutline::GetModelOutline(*pair.one.dtm, true, 0.0, border), 4);
    std::vector<KxDtmMergeVertex> ring;
    // The model number 1 is only a filler here, as OgrAnswers reads nothing but the positions.
    for (std::int64_t k = 0; k < border.Count(); ++k)
        ring.push_back({border.xs[k], border.ys[k], 1, border.numbers[k]});
    QString missing;
    // The outlines in the state date from the evaluation before the merge, so the border of the
    // merged model is measured against the two original models.
    const QStringList answers = OgrAnswers(ring, {&pair.state.Outline1(), &pair.state.Outline2()}, missing);
    // No skip here: it would leave the test before the undo below is checked.
    if (missing.isEmpty()) {
        EXPECT_EQ(answers, QStringList({"simple 1", "contains 1", "contains 1"}));
    }

    // A single call must take back the added points and the changes of the model together, which
    // needs them recorded in one undo group.
    pair.one.undo.Undo();
    EXPECT_EQ(pair.one.GetPointCount(), pointsBefore);
    EXPECT_EQ(pair.one.State(), before);
}

TEST(KxDtmMergeTest, AFailedCopyIsRolledBackWithItsMessageAndTheSettingBack)
{
    const UniqueNamesSetting unique(1);
    Pair pair({0, 0, 30, 30}, {50, 0, 80, 30});
    pair.choice.borderMode = 1;
    ASSERT_EQ(pair.Evaluate(), KxDtmMergeState::kStandard);
    const std::vector<std::int64_t> before = pair.one.State();
    // From here on AddTaskPoint answers -1 before it touches the store, so the first point to be
    // copied already fails.
    pair.one.refuse = true;
    KxRecordingFeedback feedback;
    KxDtmMerge merge(*pair.one.dtm, *pair.two.dtm, KxCoreServices::Get(), feedback);
    EXPECT_EQ(merge.Run(pair.state, true, true), KxDtmMerge::kRolledBackResult);
    ASSERT_FALSE(feedback.Questions().isEmpty());
    // The last question is compared, not the first, because the merge may ask about unique names
    // beforehand.
    EXPECT_EQ(feedback.Questions().back().question.textId, KxDtmMerge::kCopyFailed);
    EXPECT_EQ(pair.one.State(), before);
    EXPECT_EQ(UniqueNamesSetting::Value(), 1);
}

TEST(KxDtmMergeTest, ACancelledTriangulationLeavesProjectOneAsItWas)
{
    const UniqueNamesSetting unique(1);
    // Each model has 41 x 41 = 1681 points instead of 16, which gives the run more work in which
    // to report progress and be stopped.
    Pair pair({0, 0, 400, 400}, {450, 0, 850, 400}, 10.0);
    pair.choice.borderMode = 1;
    ASSERT_EQ(pair.Evaluate(), KxDtmMergeState::kStandard);
    const std::vector<std::int64_t> before = pair.one.State();
    KxRecordingFeedback feedback;
    feedback.StopAtProgress(2);
    KxDtmMerge merge(*pair.one.dtm, *pair.two.dtm, KxCoreServices::Get(), feedback);
    // A cancel gives the same result as a failed copy; only the last message, kRolledBack instead
    // of kCopyFailed, tells them apart.
    EXPECT_EQ(merge.Run(pair.state, true, true), KxDtmMerge::kRolledBackResult);
    EXPECT_EQ(feedback.Questions().back().question.textId, KxDtmMerge::kRolledBack);
    EXPECT_EQ(pair.one.State(), before);
    EXPECT_EQ(UniqueNamesSetting::Value(), 1);
}

TEST(KxDtmMergeTest, AModelOfTwoOuterBordersIsRefusedWithItsNumberAndCount)
{
    Pair pair({0, 0, 60, 30}, {80, 0, 110, 30});
    KxDtmBase& base = pair.one.Base();
    // Turns corner positions into the point numbers that GetLineIndex expects.
    const auto ring = [&base](std::initializer_list<std::pair<double, double>> corners) {
        std::vector<std::int64_t> numbers;
        for (const auto& [x, y] : corners)
            numbers.push_back(base.GetNearestPoint(x, y, 0.01) + 1);
        return numbers;
    };
    // The model's border along its hull gives way to two islands of its own.
    base.RemoveAllBorders(nullptr, 0);
    // Each ring names all nodes along its sides, as a line of the model joins neighbouring nodes
    // only: there is none straight from (0, 0) to (0, 30). The islands cover x from 0 to 20 and
    // from 40 to 60 within one triangulation. Eleven numbers, the first repeated, give ten lines
    // each.
    for (const auto& numbers :
         {ring({{0, 0}, {0, 10}, {0, 20}, {0, 30}, {10, 30}, {20, 30}, {20, 20}, {20, 10}, {20, 0}, {10, 0}, {0, 0}}),
          ring({{40, 0}, {40, 10}, {40, 20}, {40, 30}, {50, 30}, {60, 30}, {60, 20}, {60, 10}, {60, 0}, {50, 0},
                {40, 0}})}) {
        for (std::size_t k = 0; k + 1 < numbers.size(); ++k) {
            const std::int64_t line = base.GetLineIndex(numbers[k], numbers[k + 1]);
            ASSERT_GT(line, 0) << numbers[k] << " " << numbers[k + 1];
            base.SetLineInfo(line, KxDtmCore::kOuterBorder);
        }
    }
    ASSERT_EQ(base.GetBorderCount(), 2);
    KxRecordingFeedback feedback;
    KxDtmMerge merge(*pair.one.dtm, *pair.two.dtm, KxCoreServices::Get(), feedback);
    EXPECT_FALSE(merge.CheckBorderCounts(true, true));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxDtmMerge::kBorderCount);
    EXPECT_EQ(feedback.Messages().value(0),
              QStringLiteral("Das DGM kann nicht hinzugefügt werden.\nIn beiden DGMs muss jeweils genau eine "
                             "Außengrenze festgelegt sein, DGM 1 besitzt jedoch 2 Außengrenzen."));
    // With the first flag off, the two borders of model 1 no longer count, and model 2 has its
    // single one.
    EXPECT_TRUE(merge.CheckBorderCounts(false, true));
}

TEST(KxDtmMergeTest, ParallelsThatLeaveTooFewVerticesGiveASelfCrossingProposal)
{
    // Two triangles pointing away from each other: each parallel swallows the near side of the other model, so the
    // traced border keeps one far vertex of each and is too short to be a ring.
    MergeProject one;
    MergeProject two;
    one.Points({{0, 15}, {30, 30}, {30, 0}}, QStringLiteral("A"));
    two.Points({{50, 0}, {50, 30}, {80, 15}}, QStringLiteral("B"));
    KxDtmMergeState state;
    KxDtmMergeState::Choice choice;
    // 25 m is more than the gap of 20 m: the parallel of model 1 reaches x = 55, beyond the near
    // side of model 2 at x = 50, and that of model 2 reaches x = 25, beyond the side at x = 30.
    choice.parallel1 = choice.parallel2 = 25.0;
    ASSERT_EQ(state.Update(*one.dtm, two.dtm.get(), choice), KxDtmMergeState::kSelfCrossing);
    EXPECT_EQ(KxDtmMerge::StatusText(state.GetState()), QStringLiteral("Hinzufügen nicht möglich (siehe Hilfe)"));
    int reported = state.GetState();
    KxRecordingFeedback feedback;
    EXPECT_FALSE(KxDtmMerge::ReportState(reported, feedback));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxDtmMerge::kSelfCrossing);
    // Without parallels the models are apart and the parallel of model 2 misses outline 1.
    choice.parallel1 = choice.parallel2 = 0.0;
    // The same state object is evaluated again, so nothing of the earlier proposal may remain in
    // the new result.
    EXPECT_EQ(state.Update(*one.dtm, two.dtm.get(), choice), KxDtmMergeState::kParallel2Count);
}

TEST(KxDtmMergeTest, WithoutItsBorderAModelUsesItsEnvelope)
{
    // A model without outer border has its envelope as outline, whether the border is to be considered or not.
    Pair pair({0, 0, 30, 30}, {15, 5, 45, 35});
    KxDtmBase& base = pair.one.Base();
    base.RemoveAllBorders(nullptr, 0);
    KxDtmMergeOutline border;
    KxDtmMergeOutline envelope;
    ASSERT_GT(KxDtmMergeOutline::GetModelOutline(*pair.one.dtm, true, 0.0, border), 4);
    ASSERT_GT(KxDtmMergeOutline::GetModelOutline(*pair.one.dtm, false, 0.0, envelope), 4);
    // Equal numbers mean the same points in the same order, a stronger check than equal areas.
    EXPECT_EQ(border.numbers, envelope.numbers);
    EXPECT_NEAR(KxDtmMergeOutline::PolygonArea(envelope.xs, envelope.ys), 900.0, 1e-9);
    // A parallel of 2 m lies outside: a 34 m square.
    KxDtmMergeOutline parallel;
    ASSERT_GT(KxDtmMergeOutline::GetModelOutline(*pair.one.dtm, false, 2.0, parallel), 4);
    // The area also fixes the shape of the corners: with rounded ones it would be about 1152.6
    // instead of 1156, far outside the tolerance.
    EXPECT_NEAR(KxDtmMergeOutline::PolygonArea(parallel.xs, parallel.ys), 34.0 * 34.0, 1e-6);
}

TEST(KxDtmMergeTest, OkReportsEachStateAsItsMessageSays)
{
    struct Report
    {
        int state;
        std::int64_t answer;
        bool merges;
        unsigned textId; ///< 0: no message
        QString message;
        // The state left in the variable given to ReportState. It differs from the input in one
        // row only: kLeavesOutside answered with 1 goes on as 4, the value of kApart, while the
        // answer 2 leaves it at 6.
        int stateAfter;
    };
    // QString::arg fills the lowest marker first, so arg(2).arg(1) names the parallel to model 2
    // and the border of model 1.
    const QString parallels = QStringLiteral("Das DGM kann nicht hinzugefügt werden.\nDie Parallele zu DGM %1 schneidet "
                                             "die Außengrenze von DGM %2 nicht genau zweimal. Bitte ändern Sie die "
                                             "Parameter für die neue Außengrenze.");
    const Report reports[] = {
        {KxDtmMergeState::kNone, 1, false, 0, QString(), 0},
        {KxDtmMergeState::kModel1Inside, 1, true, 0, QString(), 2},
        {KxDtmMergeState::kTouching, 1, true, 0, QString(), 3},
        {KxDtmMergeState::kApart, 1, true, 0, QString(), 4},
        {KxDtmMergeState::kStandard, 1, true, 0, QString(), 5},
        {KxDtmMergeState::kLeavesOutside, 1, true, KxDtmMerge::kUnfavourable, QString(), 4},
        {KxDtmMergeState::kLeavesOutside, 2, false, KxDtmMerge::kUnfavourable, QString(), 6},
        {KxDtmMergeState::kParallel2Count, 1, false, KxDtmMerge::kParallelCount, parallels.arg(2).arg(1), 8},
        {KxDtmMergeState::kParallel1Count, 1, false, KxDtmMerge::kParallelCount, parallels.arg(1).arg(2), 9},
    };
    for (const Report& r : reports) {
        SCOPED_TRACE(r.state);
        KxRecordingFeedback feedback;
        // The answer is set for rows without a message too; as each row has its own feedback, an
        // unused one cannot reach the next row.
        feedback.AnswerNext(r.answer);
        int state = r.state;
        EXPECT_EQ(KxDtmMerge::ReportState(state, feedback), r.merges);
        EXPECT_EQ(state, r.stateAfter);
        ASSERT_EQ(feedback.Questions().size(), r.textId ? 1 : 0);
        // Without a message the list is empty, and reading its first entry below would be out of
        // range.
        if (!r.textId) continue;
        EXPECT_EQ(feedback.Questions()[0].question.textId, r.textId);
        // An empty text in a row means that only the text id is checked, as for kUnfavourable.
        if (!r.message.isEmpty()) {
            EXPECT_EQ(feedback.Messages().value(0), r.message);
        }
    }
}
