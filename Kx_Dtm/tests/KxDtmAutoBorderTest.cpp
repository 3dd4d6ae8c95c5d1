// The automatic border on a grid with three sliver triangles along its edges (data/borderwalk/
// border_walk_oracle.py writes the fixture and walks it by the task's rule: the triangles expected to drop out are
// its output), the threshold questions, the default length, the envelope as first border, two islands walked once
// each and the dialog's settings.

#include "KxDtmLineTaskFixture.h"
#include "linetasks/KxDtmAutoBorder.h"
#include "linetasks/ui/KxAutoBorderDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"

#include <gtest/gtest.h>

namespace kxdtmautobordertest
{
using Triple = std::array<QString, 3>;

// A grid of four by three points, 10 m apart, numbered row by row from the lower left. S1, S2 and
// S3 lie just outside the middle of a 10 m edge, so each sliver's height over its long side is
// known: S1 0.15 / 10 = 0.015, S2 0.5 / 10 = 0.05, S3 0.1 / 10 = 0.01. The thresholds of the tests
// are chosen around these values.
const std::vector<KxDtmLineTaskPoint> kSliverPoints{
    {"G1", 0, 0},   {"G2", 10, 0},  {"G3", 20, 0},  {"G4", 30, 0},  {"G5", 0, 10},        {"G6", 10, 10},
    {"G7", 20, 10}, {"G8", 30, 10}, {"G9", 0, 20},  {"G10", 10, 20}, {"G11", 20, 20},     {"G12", 30, 20},
    {"S1", 5, -0.15}, {"S2", 25, -0.5}, {"S3", 30.1, 15}};
// Zero-based indices into kSliverPoints, counterclockwise. The first twelve are two triangles for
// each of the six squares; the last three are the slivers on S1, S2 and S3 (indices 12 to 14).
// Inserting a point in the middle of the list above shifts these indices.
const std::vector<std::array<int, 3>> kSliverTriangles{{0, 1, 5}, {0, 5, 4},   {1, 2, 6},  {1, 6, 5},   {2, 3, 7},
                                                       {2, 7, 6}, {4, 5, 9},   {4, 9, 8},  {5, 6, 10},  {5, 10, 9},
                                                       {6, 7, 11}, {6, 11, 10}, {0, 12, 1}, {2, 13, 3}, {7, 14, 11}};

Triple Sorted(const char* a, const char* b, const char* c)
{
    // Sorting makes a triangle independent of the order its corners are named in, so sets can be
    // compared. The order is that of strings, not of numbers: "G10" comes before "G6".
    Triple t{QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
    std::sort(t.begin(), t.end());
    return t;
}

class KxDtmAutoBorderTest : public ::testing::Test
{
protected:
    // Build gets no line infos here, so the project starts with triangles but without any border.
    // A fatal failure in SetUp keeps the test body from running on a half-built model.
    void SetUp() override { ASSERT_TRUE(project.Build(kSliverPoints, kSliverTriangles)); }
    std::set<Triple> AllTriangles() const
    {
        // The full set of 15 triangles by corner names, the starting point from which a test
        // erases what it expects to be dropped.
        std::set<Triple> all;
        for (const std::array<int, 3>& t : kSliverTriangles)
            all.insert(Sorted(kSliverPoints[t[0]].name, kSliverPoints[t[1]].name, kSliverPoints[t[2]].name));
        return all;
    }
    KxDtmLineTaskProject project;
    KxRecordingFeedback feedback;
};

TEST_F(KxDtmAutoBorderTest, TheWalkDropsTheTrianglesOfTheOracleAndMakesTheEnvelopeTheFirstBorder)
{
    struct Case
    {
        int mode;
        double threshold;
        std::set<Triple> dropped;
    };
    // The output of border_walk_oracle.py: the qualities 0.02 and 0.06, and border edges longer than 9 m, which
    // eats into the grid from the slivers' corners on.
    const Case cases[] = {
        {KxDtmAutoBorder::kQuality, 0.02, {Sorted("G1", "G2", "S1"), Sorted("G8", "G12", "S3")}},
        {KxDtmAutoBorder::kQuality, 0.06,
         {Sorted("G1", "G2", "S1"), Sorted("G8", "G12", "S3"), Sorted("G3", "G4", "S2")}},
        {KxDtmAutoBorder::kLength, 9.0,
         {Sorted("G1", "G5", "G6"), Sorted("G10", "G11", "G6"), Sorted("G10", "G5", "G6"), Sorted("G10", "G5", "G9"),
          Sorted("G11", "G12", "G7"), Sorted("G11", "G6", "G7")}},
    };
    for (const Case& c : cases) {
        // Each case needs a project of its own, since a run narrows the border and the next
        // threshold would otherwise start from what the last one left.
        KxDtmLineTaskProject fresh;
        ASSERT_TRUE(fresh.Build(kSliverPoints, kSliverTriangles));
        ASSERT_EQ(fresh.Dtm()->GetDtmBase()->GetBorderCount(), 0);
        KxDtmAutoBorder run(*fresh.Dtm(), feedback);
        // The result counts borders, not triangles: 1 here even where the 9 m case drops six
        // triangles. The slivers survive that case because their two outer sides are only about 5
        // m long.
        EXPECT_EQ(run.Run(c.mode, c.threshold), 1) << c.threshold;
        std::set<Triple> expected = AllTriangles();
        for (const Triple& t : c.dropped)
            expected.erase(t);
        EXPECT_EQ(fresh.VisibleTriangles(), expected) << c.threshold;
        EXPECT_EQ(fresh.Dtm()->GetDtmBase()->GetBorderCount(), 1) << c.threshold;
    }
    // Run itself does not question the threshold, although 9 m is less than half the proposed 25.9
    // m. Asking is left to ConfirmThreshold, which the caller has to use first.
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxDtmAutoBorderTest, TheNarrowedRingBecomesTheOuterBorder)
{
    KxDtmAutoBorder run(*project.Dtm(), feedback);
    ASSERT_EQ(run.Run(KxDtmAutoBorder::kQuality, 0.02), 1);
    // With 0.02 the sliver on S1 (0.015) goes and its long side G1-G2 takes over as border, while
    // the one on S2 (0.05) stays and keeps its outer side G3-S2 on the border.
    EXPECT_TRUE(project.InfoOf(QStringLiteral("G1"), QStringLiteral("G2")) & KxDtmCore::kOuterBorder);
    EXPECT_TRUE(project.InfoOf(QStringLiteral("G3"), QStringLiteral("S2")) & KxDtmCore::kOuterBorder);
    EXPECT_EQ(project.InfoOf(QStringLiteral("G1"), QStringLiteral("S1")) & KxDtmCore::kOuterBorder, 0);
    // The sides of a dropped triangle do not merely lose the border bit, they are marked as lying
    // outside.
    EXPECT_TRUE(project.InfoOf(QStringLiteral("G1"), QStringLiteral("S1")) & KxDtmCore::kOutside);
}

TEST_F(KxDtmAutoBorderTest, TheWholeRunIsOneUndoStep)
{
    KxDtmAutoBorder run(*project.Dtm(), feedback);
    ASSERT_EQ(run.Run(KxDtmAutoBorder::kQuality, 0.06), 1);
    // Checked before the undo, so that the comparison with all triangles below proves something
    // was taken back.
    ASSERT_EQ(project.VisibleTriangles().size(), kSliverTriangles.size() - 3);
    EXPECT_GE(project.undo.Undo(), -1);
    EXPECT_EQ(project.VisibleTriangles(), AllTriangles());
    EXPECT_EQ(project.Dtm()->GetDtmBase()->GetBorderCount(), 0);
    // The new envelope border and the three dropped triangles came back with a single undo; a
    // remaining step would mean the run had recorded them separately.
    EXPECT_FALSE(project.undo.CanUndo());
}

TEST_F(KxDtmAutoBorderTest, NothingExcludedIsToldAndChangesNothing)
{
    // No border edge is longer than 10.5 m (the oracle drops nothing).
    KxDtmAutoBorder run(*project.Dtm(), feedback);
    // The longest border edges measure 10 m. The diagonals of the squares are longer, about 14.1
    // m, but lie inside and are not border edges.
    EXPECT_EQ(run.Run(KxDtmAutoBorder::kLength, 10.5), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, KxDtmAutoBorder::kNothingExcluded);
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1050u);
    EXPECT_EQ(project.VisibleTriangles(), AllTriangles());
    // The envelope is not left behind as a border when the walk excludes nothing, and no empty
    // undo step is recorded either.
    EXPECT_EQ(project.Dtm()->GetDtmBase()->GetBorderCount(), 0);
    EXPECT_FALSE(project.undo.CanUndo());
}

TEST_F(KxDtmAutoBorderTest, TheDefaultLengthIsThreeMeanSpacingsAndZeroOnALine)
{
    // border_walk_oracle.py: 3 sqrt(30.1 * 20.5) / (sqrt(15) - 1).
    EXPECT_NEAR(KxDtmAutoBorder::DefaultLength(*project.Dtm()->GetDtmBase()), 25.938707063429, 1e-9);
    // Three points with the same y span 20 m by 0 m, so the product under the root, and with it
    // the length, is zero. ConfirmThreshold is given this zero as "no proposal" in the next test.
    KxDtmLineTaskProject line;
    line.Add(QStringLiteral("A"), 0, 0, 1);
    line.Add(QStringLiteral("B"), 10, 0, 1);
    line.Add(QStringLiteral("C"), 20, 0, 1);
    line.Dtm()->SelectDtmPoints(0, feedback);
    EXPECT_EQ(KxDtmAutoBorder::DefaultLength(*line.Dtm()->GetDtmBase()), 0.0);
}

TEST_F(KxDtmAutoBorderTest, HighQualitiesAndShortSidesAreAskedFor)
{
    struct Case
    {
        int mode;
        double threshold;
        // The proposal is handed in by the caller and not computed from the model, so the cases
        // can use a round 20 m instead of the fixture's 25.9 m.
        double defaultLength;
        unsigned asked; // 0: no question
    };
    // The cases sit on both sides of each limit. A quality of exactly 0.1 passes and 0.11 is
    // questioned; a length of exactly half the proposal, 10 of 20 m, passes and 9.99 m is
    // questioned.
    const Case cases[] = {
        {KxDtmAutoBorder::kQuality, 0.1, 20.0, 0},
        {KxDtmAutoBorder::kQuality, 0.11, 20.0, KxDtmAutoBorder::kHighQuality},
        {KxDtmAutoBorder::kLength, 10.0, 20.0, 0},
        {KxDtmAutoBorder::kLength, 9.99, 20.0, KxDtmAutoBorder::kShortSide},
        // Points on one line propose no length, and nothing is asked.
        {KxDtmAutoBorder::kLength, 0.5, 0.0, 0},
    };
    for (const Case& c : cases) {
        KxRecordingFeedback asked;
        // Every question is answered with -2, a refusal, so ConfirmThreshold can return true only
        // where it did not ask.
        asked.SetDefaultAnswer(-2);
        KxDtmAutoBorder run(*project.Dtm(), asked);
        EXPECT_EQ(run.ConfirmThreshold(c.mode, c.threshold, c.defaultLength), c.asked == 0) << c.threshold;
        // Has to be fatal, because the checks below read the first question and would otherwise
        // index an empty list.
        ASSERT_EQ(asked.Questions().size(), c.asked ? 1 : 0) << c.threshold;
        if (!c.asked) continue;
        EXPECT_EQ(asked.Questions()[0].question.textId, c.asked);
        EXPECT_EQ(asked.Questions()[0].question.picture, 1080u);
        EXPECT_EQ(asked.Questions()[0].question.module, QStringLiteral("LineDlg"));
    }
    // The opposite answer: 0.2 is above the limit, and 1 lets the threshold through.
    KxRecordingFeedback yes;
    yes.SetDefaultAnswer(1);
    EXPECT_TRUE(KxDtmAutoBorder(*project.Dtm(), yes).ConfirmThreshold(KxDtmAutoBorder::kQuality, 0.2, 20.0));
}

TEST(KxDtmAutoBorderOpenLine, ABorderLineWithoutRingIsPassedOverAndTheWalkEnds)
{
    // The hull is the outer border; the inner line G6-G7 carries the border bit as well but belongs to no ring.
    std::map<std::pair<QString, QString>, std::int64_t> infos;
    // The first thirteen pairs follow the hull once round, including the outer sides of the
    // slivers; the last pair is the stray line inside the grid.
    for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{
             {"G1", "S1"}, {"S1", "G2"}, {"G2", "G3"}, {"G3", "S2"}, {"S2", "G4"}, {"G4", "G8"}, {"G8", "S3"},
             {"S3", "G12"}, {"G12", "G11"}, {"G11", "G10"}, {"G10", "G9"}, {"G9", "G5"}, {"G5", "G1"}, {"G6", "G7"}})
        infos[{QString::fromUtf8(a), QString::fromUtf8(b)}] = KxDtmCore::kOuterBorder;
    KxDtmLineTaskProject project;
    ASSERT_TRUE(project.Build(kSliverPoints, kSliverTriangles, infos));
    // Only the closed hull counts as a border, although G6-G7 carries the same bit.
    ASSERT_EQ(project.Dtm()->GetDtmBase()->GetBorderCount(), 1);
    KxRecordingFeedback feedback;
    EXPECT_EQ(KxDtmAutoBorder(*project.Dtm(), feedback).Run(KxDtmAutoBorder::kQuality, 0.02), 1);
    // The slivers on S1 and S3 are dropped, as many as in a model without the stray line.
    EXPECT_EQ(project.VisibleTriangles().size(), kSliverTriangles.size() - 2);
}

TEST(KxDtmAutoBorderIslands, EachIslandIsWalkedOnceAndKeepsItsOwnBorder)
{
    // Two grids of one square row each, 40 m apart, joined by hidden triangles; a sliver on each south edge
    // (quality 0.015 as S1 of the oracle).
    const std::vector<KxDtmLineTaskPoint> points{
        {"A1", 0, 0},  {"A2", 10, 0},  {"A3", 0, 10},  {"A4", 10, 10},  {"AS", 5, -0.15},
        {"B1", 50, 0}, {"B2", 60, 0},  {"B3", 50, 10}, {"B4", 60, 10},  {"BS", 55, -0.15}};
    // Three triangles for each island, the third being its sliver, then the two that fill the gap
    // between A2-A4 and B1-B3.
    const std::vector<std::array<int, 3>> triangles{{0, 1, 3}, {0, 3, 2}, {0, 4, 1}, {5, 6, 8}, {5, 8, 7},
                                                    {5, 9, 6}, {1, 5, 7}, {1, 7, 3}};
    const auto name = [](const char* text) { return QString::fromUtf8(text); };
    std::map<std::pair<QString, QString>, std::int64_t> infos;
    for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{
             {"A1", "AS"}, {"AS", "A2"}, {"A2", "A4"}, {"A4", "A3"}, {"A3", "A1"},
             {"B1", "BS"}, {"BS", "B2"}, {"B2", "B4"}, {"B4", "B3"}, {"B3", "B1"}})
        infos[{name(a), name(b)}] = KxDtmCore::kOuterBorder;
    // The three lines of the gap that belong to neither ring. Hiding them keeps the two filling
    // triangles out of the visible set, so each island has a border of its own.
    infos[{name("A2"), name("B1")}] = KxDtmCore::kHidden | KxDtmCore::kOutside;
    infos[{name("A2"), name("B3")}] = KxDtmCore::kHidden | KxDtmCore::kOutside;
    infos[{name("A4"), name("B3")}] = KxDtmCore::kHidden | KxDtmCore::kOutside;
    KxDtmLineTaskProject project;
    ASSERT_TRUE(project.Build(points, triangles, infos));
    ASSERT_EQ(project.Dtm()->GetDtmBase()->GetBorderCount(), 2);
    KxRecordingFeedback feedback;
    // One for each border narrowed. Both slivers have 0.15 / 10 = 0.015, below the threshold of
    // 0.02.
    EXPECT_EQ(KxDtmAutoBorder(*project.Dtm(), feedback).Run(KxDtmAutoBorder::kQuality, 0.02), 2);
    EXPECT_EQ(project.Dtm()->GetDtmBase()->GetBorderCount(), 2);
    EXPECT_EQ(project.VisibleTriangles(), (std::set<Triple>{Sorted("A1", "A2", "A4"), Sorted("A1", "A3", "A4"),
                                                            Sorted("B1", "B2", "B4"), Sorted("B1", "B3", "B4")}));
    EXPECT_TRUE(project.InfoOf(name("A1"), name("A2")) & KxDtmCore::kOuterBorder);
    EXPECT_TRUE(project.InfoOf(name("B1"), name("B2")) & KxDtmCore::kOuterBorder);
}

class KxAutoBorderDialogTest : public KxDtmLineTaskFixture
{
protected:
    void SetUp() override
    {
        // This override replaces the base fixture's SetUp, which therefore has to be called
        // explicitly.
        KxDtmLineTaskFixture::SetUp();
        ASSERT_TRUE(project.Build(kSliverPoints, kSliverTriangles));
    }
};

TEST_F(KxAutoBorderDialogTest, OpensWithTheQualityAndTheProposedLengthAndEnablesTheEditOfTheCriterion)
{
    kxw::test::UiProbe d(Start<KxAutoBorderDialog>());
    EXPECT_EQ(d.caption(), QStringLiteral("Randdreiecke ausgrenzen"));
    EXPECT_EQ(d.check(KxAutoBorderDialog::kQualityMode), 1);
    EXPECT_EQ(d.text(KxAutoBorderDialog::kQuality), QStringLiteral("0.02"));
    // The proposal of 25.938... m, shown with one decimal.
    EXPECT_EQ(d.text(KxAutoBorderDialog::kLength), QStringLiteral("25.9"));
    EXPECT_TRUE(d.enabled(KxAutoBorderDialog::kQuality));
    // Only the edit of the chosen criterion takes input; the dialog opens with the quality chosen.
    EXPECT_FALSE(d.enabled(KxAutoBorderDialog::kLength));
    EXPECT_FALSE(d.visible(KxAutoBorderDialog::kProgress));
}

TEST_F(KxAutoBorderDialogTest, OkNarrowsTheBorderEndsTheTaskAndKeepsTheCriterion)
{
    KxAutoBorderDialog* dialog = Start<KxAutoBorderDialog>();
    dialog->SetDlgItemText(KxAutoBorderDialog::kQuality, QStringLiteral("0.06"));
    // SendMessage returns after the command has been handled, so the results can be checked right
    // away. A quality of 0.06 is under the limit of 0.1 and raises no box.
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(project.VisibleTriangles().size(), kSliverTriangles.size() - 3);
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_TRUE(UserSettings().contains(QStringLiteral("MIN=0.06"))) << UserSettings().toStdString();
}

TEST_F(KxAutoBorderDialogTest, AHighQualityAnsweredNoLeavesTheDialogOpenAndTheModelAsItWas)
{
    KxAutoBorderDialog* dialog = Start<KxAutoBorderDialog>();
    dialog->SetDlgItemText(KxAutoBorderDialog::kQuality, QStringLiteral("0.11"));
    // The answer must be registered before OK is sent, because the box comes up while that message
    // is being handled.
    modal.onBoxContaining(QStringLiteral("Die Dreiecksgüte ist sehr hoch."), -2);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_FALSE(host.ended);
    // Refusing stops before the walk: not even the envelope was made a border, and the criterion
    // is not stored.
    EXPECT_EQ(project.Dtm()->GetDtmBase()->GetBorderCount(), 0);
    EXPECT_FALSE(UserSettings().contains(QStringLiteral("DtmAutoBorderDialog")));
}
TEST_F(KxAutoBorderDialogTest, EscBeforeOkEndsTheTaskWithoutChangeAndWithoutSettings)
{
    KxAutoBorderDialog* dialog = Start<KxAutoBorderDialog>();
    dialog->SetDlgItemText(KxAutoBorderDialog::kQuality, QStringLiteral("0.06"));
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDCANCEL), 0);
    EXPECT_TRUE(host.ended);
    // The 0.06 typed above would have dropped three triangles, so the full count shows that
    // cancelling did not start the run.
    EXPECT_EQ(project.VisibleTriangles().size(), kSliverTriangles.size());
    EXPECT_FALSE(UserSettings().contains(QStringLiteral("DtmAutoBorderDialog")));
}
} // namespace kxdtmautobordertest
