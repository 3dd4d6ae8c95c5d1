// KxCtrlTaskChecks: the pairs that take part in the plan and the height fit per task kind, the questions
// before a result is applied (22705, 22707 with two pairs, 22708 for control points in a corner of the
// project) and the offer to set nominal coordinates with its index block, against the tolerances the pairs carry:
// half a unit of each quantity's last decimal at the level of the services handed in, else the standard level's.

#include "ctrltrans/KxCtrlPairs.h"
#include "ctrltrans/KxCtrlTaskChecks.h"
#include "ctrltrans/KxCtrlTexts.h"

#include "app/KxCoreServices.h"
#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxArrays.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kxctrltaskcheckstest
{
struct Pairs
{
    KxPointArray source{1000, 0};
    KxPointArray target{1000, 0};
    KxIntArray sourceIndices, targetIndices;

    void Add(const char16_t* name, std::uint32_t validity, double x, double y, double z, double dx, double dz)
    {
        sourceIndices.Add(source.AddPoint(name, validity, x, y, z, nullptr, nullptr, -1, nullptr, 1));
        targetIndices.Add(target.AddPoint(name, validity, x + dx, y, z + dz, nullptr, nullptr, -1, nullptr, 1));
    }
    KxCtrlPairs Get() { return KxCtrlPairs{&source, &target, &sourceIndices, &targetIndices}; }
};

TEST(KxCtrlTaskChecks, PlanAndHeightPairsTakeTheirOwnWeightsInOrder)
{
    // A both, H heights only, P positions only, B both; plan weights for A, P, B; height weights for A, H, B
    Pairs p;
    p.Add(u"A", 7, 0, 0, 1, 0, 0);
    p.Add(u"H", 4, 0, 0, 2, 0, 0);
    p.Add(u"P", 3, 10, 0, 0, 0, 0);
    p.Add(u"B", 7, 20, 0, 3, 0, 0);
    const std::vector<double> plan = {1, -1, 1};
    const std::vector<double> height = {-1, 1, 1};
    const KxCtrlTaskPairs task{KxCtrlKind::PlanAndHeight, p.Get(), &plan, &height};
    const bool planUsed[] = {true, false, false, true};
    const bool heightUsed[] = {false, true, false, true};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(KxCtrlTaskChecks::IsPosUsed(task, i), planUsed[i]) << i;
        EXPECT_EQ(KxCtrlTaskChecks::IsHeightUsed(task, i), heightUsed[i]) << i;
    }
    // the plane task reads its weights by pair and has no height part
    const std::vector<double> weights = {1, 0, -1, 1};
    const KxCtrlTaskPairs plane{KxCtrlKind::Plane, p.Get(), &weights, nullptr};
    EXPECT_TRUE(KxCtrlTaskChecks::IsPosUsed(plane, 0));
    EXPECT_FALSE(KxCtrlTaskChecks::IsPosUsed(plane, 2));
    EXPECT_FALSE(KxCtrlTaskChecks::IsHeightUsed(plane, 0));
}

TEST(KxCtrlTaskChecks, QuestionsBeforeApplying)
{
    struct Row { std::vector<double> weights; double projectSide; bool modeless; QStringList asked; bool accepted; };
    const QString tooFew = kxctrltexts::TooFewPoints();
    const QString two = kxctrltexts::OnlyTwoPoints();
    const QString corner = kxctrltexts::PoorDistribution();
    // the control points span 100 m (diagonal 141 m); a project of 1000 m is more than three times that
    const QList<Row> rows = {{{1, 0, -1}, 100, true, {tooFew}, false},
                             {{1, 1, 0}, 100, true, {two}, true},
                             {{1, 1, 1}, 1000, true, {corner}, true},
                             {{1, 1, 1}, 300, true, {}, true},
                             {{1, 1, 0}, 1000, false, {}, true}};
    for (const Row& row : rows) {
        Pairs p;
        p.Add(u"A", 3, 0, 0, 0, 0, 0);
        p.Add(u"B", 3, 100, 0, 0, 0, 0);
        p.Add(u"C", 3, 100, 100, 0, 0, 0);
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(1);
        const KxRect project(0, 0, row.projectSide, row.projectSide);
        EXPECT_EQ(KxCtrlTaskChecks::AcceptResult(p.Get(), row.weights, project, 2, row.modeless, feedback),
                  row.accepted);
        QStringList asked;
        for (const auto& q : feedback.Questions())
            asked << q.question.Formatted();
        EXPECT_EQ(asked, row.asked) << row.projectSide;
    }
    // "Abbrechen" on the distribution question keeps the result from being applied
    Pairs p;
    p.Add(u"A", 3, 0, 0, 0, 0, 0);
    p.Add(u"B", 3, 10, 0, 0, 0, 0);
    p.Add(u"C", 3, 10, 10, 0, 0, 0);
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(-2);
    EXPECT_FALSE(KxCtrlTaskChecks::AcceptResult(p.Get(), {1, 1, 1}, KxRect(0, 0, 1000, 1000), 2, true, feedback));
}

TEST(KxCtrlTaskChecks, OfferOfNominalCoordinatesBuildsTheIndexBlock)
{
    // A is still 2 cm off after the transformation, H 1 cm in height; C matches and is switched off
    Pairs p;
    p.Add(u"A", 7, 0, 0, 1, 0.02, 0);
    p.Add(u"H", 4, 0, 0, 2, 0, 0.01);
    p.Add(u"B", 7, 20, 0, 3, 0, 0);
    p.Add(u"C", 3, 30, 0, 0, 0, 0);
    const std::vector<double> plan = {1, 1, -1};
    const std::vector<double> height = {1, 1, 1};
    const KxCtrlTaskPairs task{KxCtrlKind::PlanAndHeight, p.Get(), &plan, &height};
    KxRecordingFeedback yes;
    yes.SetDefaultAnswer(1);
    const std::vector<std::int64_t> block = KxCtrlTaskChecks::OfferNominalCoordinates(task, yes);
    ASSERT_EQ(yes.Questions().size(), 1);
    EXPECT_EQ(yes.Questions()[0].question.Formatted(), kxctrltexts::SetNominalCoordinates());
    const std::int64_t a = p.targetIndices.GetAt(0), h = p.targetIndices.GetAt(1), b = p.targetIndices.GetAt(2);
    EXPECT_EQ(block, (std::vector<std::int64_t>{2, 3, a, b, a, h, b}));
    KxRecordingFeedback no;
    no.SetDefaultAnswer(-2);
    EXPECT_TRUE(KxCtrlTaskChecks::OfferNominalCoordinates(task, no).empty());
    // all control points on their nominal coordinates: nothing is asked
    Pairs exact;
    exact.Add(u"A", 7, 0, 0, 1, 0, 0);
    exact.Add(u"B", 7, 20, 0, 3, 0, 0);
    const std::vector<double> ones = {1, 1};
    KxRecordingFeedback silent;
    EXPECT_TRUE(KxCtrlTaskChecks::OfferNominalCoordinates({KxCtrlKind::Plane, exact.Get(), &ones, nullptr}, silent)
                    .empty());
    EXPECT_TRUE(silent.Questions().isEmpty());
}
} // namespace kxctrltaskcheckstest

namespace kxctrltolerancestest
{
/// Half a unit of the last of `decimals` decimals (m).
double HalfUnit(int decimals)
{
    return 0.5 * std::pow(10.0, -decimals);
}

TEST(KxCtrlTolerances, EachIsHalfAUnitOfTheLastDecimalAtTheLevelOfTheServicesHandedIn)
{
    for (const int level : {0, 1}) {
        KxCoreServices core;
        core.SetPrecision(level);
        const KxCtrlTolerances t = KxCtrlTolerances::Of(core);
        EXPECT_DOUBLE_EQ(t.position, HalfUnit(core.GetDecimals(0))) << level;
        EXPECT_DOUBLE_EQ(t.height, HalfUnit(core.GetDecimals(1))) << level;
        EXPECT_DOUBLE_EQ(t.distance, HalfUnit(core.GetDecimals(2))) << level;
    }
}

TEST(KxCtrlTolerances, TheStandardLevelHoldsWhateverLevelTheProgramRunsAt)
{
    KxCoreServices laboratory;
    laboratory.SetPrecision(1);
    KxCoreServices* previous = KxCoreServices::Install(&laboratory);
    const KxCtrlTolerances standard = KxCtrlTolerances::Standard();
    const KxCtrlTolerances running = KxCtrlTolerances::Of(laboratory);
    KxCoreServices::Install(previous);
    KxCoreServices fresh;
    EXPECT_DOUBLE_EQ(standard.position, HalfUnit(fresh.GetDecimals(0)));
    EXPECT_DOUBLE_EQ(standard.height, HalfUnit(fresh.GetDecimals(1)));
    EXPECT_DOUBLE_EQ(standard.distance, HalfUnit(fresh.GetDecimals(2)));
    EXPECT_LT(running.position, standard.position);
    // pairs made without tolerances carry the standard ones
    const KxCtrlPairs pairs;
    EXPECT_DOUBLE_EQ(pairs.tolerances.position, standard.position);
    EXPECT_DOUBLE_EQ(pairs.tolerances.height, standard.height);
}

TEST(KxCtrlTolerances, NominalCoordinatesAreOfferedAgainstTheTolerancesThePairsCarry)
{
    // A is 4 mm off in position, H 3 mm in height
    KxPointArray source{1000, 0}, target{1000, 0};
    KxIntArray sourceIndices, targetIndices;
    const auto add = [&](const char16_t* name, std::uint32_t validity, double x, double dx, double dz) {
        sourceIndices.Add(source.AddPoint(name, validity, x, 0, 1, nullptr, nullptr, -1, nullptr, 1));
        targetIndices.Add(target.AddPoint(name, validity, x + dx, 0, 1 + dz, nullptr, nullptr, -1, nullptr, 1));
    };
    add(u"A", 7, 0, 0.004, 0);
    add(u"H", 7, 20, 0, 0.003);
    const std::vector<double> weights = {1, 1};
    struct Row
    {
        KxCtrlTolerances tolerances;
        bool asked;
    } const rows[] = {
        {{0.005, 0.005, 0.005}, false}, // both within
        {{0.003, 0.005, 0.005}, true},  // A's position beyond
        {{0.005, 0.002, 0.005}, true},  // H's height beyond
        {KxCtrlTolerances::Standard(), true},
    };
    for (const Row& row : rows) {
        const KxCtrlPairs pairs{&source, &target, &sourceIndices, &targetIndices, row.tolerances};
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(1);
        const std::vector<std::int64_t> block =
            KxCtrlTaskChecks::OfferNominalCoordinates({KxCtrlKind::PlanAndHeight, pairs, &weights, &weights}, feedback);
        EXPECT_EQ(feedback.Questions().size(), row.asked ? 1 : 0) << row.tolerances.position;
        EXPECT_EQ(block.empty(), !row.asked) << row.tolerances.position;
    }
}
} // namespace kxctrltolerancestest
