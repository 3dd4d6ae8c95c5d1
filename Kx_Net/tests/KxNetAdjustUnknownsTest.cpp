// The numbering of the unknowns (fixed components drop out, later slots move up), their texts, and the assignment
// of addition constants and distance scales to the groups with its messages and per-group decisions.

#include "KxNetTestNetworks.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetUnknownDecision.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxnetadjustunknownstest
{
// Four points; P1 fixed in easting and northing, P3 fixed in northing, P2 weighted in easting; two direction sets.
KxNetInput NumberedNetwork()
{
    KxNetInput in = kxnettest::PlanNetwork({{0, 0}, {400, 30}, {380, 420}, {-20, 390}});
    in.names[3] = QStringLiteral("  Turm 4  ");
    in.obs = {{kxNetFixed, 0, 1, 1, 0, 0},         {kxNetFixed, 0, 1, 2, 0, 5e-7},
              {kxNetFixed, 0, 2, 1, 0, -0.01},     {kxNetFixed, 0, 3, 2, 0, 0},
              {kxNetDirection, 0, 1, 2, 0, 0.001}, {kxNetDirection, 0, 1, 4, 0, 0.001},
              {kxNetDirection, 0, 3, 1, 0, 0.001}};
    in.setSizes = {2, 1};
    in.CountKinds();
    return in;
}

TEST(KxNetAdjustUnknownsTest, FixedComponentsLeaveTheNumberingAndLaterSlotsMoveUp)
{
    const KxNetInput in = NumberedNetwork();
    KxNetUnknowns unknowns;
    unknowns.Reset(in);
    // Slots 1 to 8 are the coordinates, 9 and 10 the orientations; slots 1, 2 and 6 are fixed.
    const std::int64_t expected[] = {0, 0, 0, 1, 2, 3, 0, 4, 5, 6, 7};
    for (std::int64_t slot = 0; slot <= 10; ++slot)
        EXPECT_EQ(unknowns.UnknownOfSlot(slot), expected[slot]) << slot;
    EXPECT_EQ(unknowns.SlotCount(), 10);
    EXPECT_EQ(unknowns.FixedCount(), 3);
    EXPECT_EQ(unknowns.FindControlRecord(3), 3) << "the weighted (deweighted) control of P2's easting";
    EXPECT_EQ(unknowns.FindControlRecord(4), 0);
    EXPECT_EQ(unknowns.SlotOfControlRecord(in, 3), 6);
    EXPECT_EQ(unknowns.Capacity(), 2 * 4 + 2 + 14);
}

TEST(KxNetAdjustUnknownsTest, UnknownTextsNameTheTrimmedPointOrTheSet)
{
    const KxNetInput in = NumberedNetwork();
    KxNetUnknowns unknowns;
    unknowns.Reset(in);
    const std::pair<std::int64_t, const char*> cases[] = {{1, "Ostwert von P2"},
                                                          {2, "Nordwert von P2"},
                                                          {3, "Ostwert von P3"},
                                                          {4, "Ostwert von Turm 4"},
                                                          {5, "Nordwert von Turm 4"},
                                                          {6, "Orientierung des Richtungssatzes 1"},
                                                          {7, "Orientierung des Richtungssatzes 2"},
                                                          {8, ""},
                                                          {0, ""}};
    for (const auto& [n, text] : cases) {
        int kind = 0;
        EXPECT_EQ(unknowns.UnknownName(in, n, &kind), QString::fromUtf8(text)) << n;
        if (n == 5) {
            EXPECT_EQ(kind, 1);
        }
        if (n == 6) {
            EXPECT_EQ(kind, 8);
        }
    }
    KxNetInput levelling = in;
    levelling.dimension = 1;
    levelling.obs.clear();
    levelling.setSizes.clear();
    levelling.CountKinds();
    unknowns.Reset(levelling);
    EXPECT_EQ(unknowns.UnknownName(levelling, 4), QStringLiteral("Höhe von Punkt Turm 4"));
}

// Four points with distances in groups 0 and 2; control as given.
KxNetInput DistanceNetwork(const std::vector<KxNetObs>& controls, double length)
{
    KxNetInput in = kxnettest::PlanNetwork({{0, 0}, {400, 30}, {380, 420}, {-20, 390}});
    in.obs = controls;
    for (std::int64_t a = 1; a <= 4; ++a)
        in.obs.push_back({kxNetDistance, a <= 2 ? 0 : 2, a, a % 4 + 1, length, 0.002});
    in.obs.push_back({kxNetDistance, 2, 1, 3, length, 0.002});
    in.CountKinds();
    return in;
}

TEST(KxNetAdjustUnknownsTest, OneCommonConstantAndScaleWhenTheControlDeterminesThem)
{
    const KxNetInput in = DistanceNetwork({{kxNetFixed, 0, 1, 1, 0, 0},
                                           {kxNetFixed, 0, 1, 2, 0, 0},
                                           {kxNetFixed, 0, 3, 1, 0, 0},
                                           {kxNetFixed, 0, 3, 2, 0, 0}},
                                          500);
    KxNetUnknowns unknowns;
    unknowns.Reset(in);
    unknowns.SetAdditionalUnknown(in, true, 0, 7);
    unknowns.SetAdditionalUnknown(in, true, 0, 8);
    KxRecordingFeedback feedback;
    ASSERT_EQ(unknowns.SetupAdditionalUnknowns(in, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    EXPECT_EQ(unknowns.Count(KxNetUnknowns::kConstant), 1);
    EXPECT_EQ(unknowns.Count(KxNetUnknowns::kDistanceScale), 1);
    EXPECT_EQ(unknowns.ConstantOfGroup(0), 1);
    EXPECT_EQ(unknowns.ConstantOfGroup(1), 0) << "group 1 has no distances";
    EXPECT_EQ(unknowns.ScaleOfGroup(2), 1);
    EXPECT_EQ(unknowns.AdditionalSlot(KxNetUnknowns::kDistanceScale, 1), 2 * 4 + 1 + 1);
    EXPECT_EQ(unknowns.UnknownName(in, 4 + 1), QStringLiteral("Additionskonstante in Gruppe 0"));
}

TEST(KxNetAdjustUnknownsTest, AScaleWithoutEnoughControlIsRemovedAndAskedPerGroupThen)
{
    // One east control record only: the information once, the scale removed, then a decision per group.
    const KxNetInput in =
        DistanceNetwork({{kxNetFixed, 0, 1, 1, 0, 0}, {kxNetFixed, 0, 1, 2, 0, 0}, {kxNetFixed, 0, 3, 2, 0, 0}}, 500);
    KxNetUnknowns unknowns;
    unknowns.Reset(in);
    unknowns.SetAdditionalUnknown(in, true, 0, 8);
    KxRecordingFeedback feedback;
    std::vector<std::pair<int, int>> asked;
    feedback.DecideWith([&asked](KxDecision& decision) {
        auto& unknown = dynamic_cast<KxNetUnknownDecision&>(decision);
        asked.emplace_back(unknown.kind, unknown.group);
        unknown.result = 0;
        return true;
    });
    ASSERT_EQ(unknowns.SetupAdditionalUnknowns(in, feedback), 1);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().at(0),
              QStringLiteral("Der Maßstab der Horizontalstrecken in Gruppe 0 lässt sich nicht "
                             "bestimmen, da zu wenige Anschlusspunkte "
                             "vorliegen."));
    EXPECT_EQ(unknowns.GetSetting(8), 2);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 0}, {1, 2}}));
    EXPECT_EQ(unknowns.Count(KxNetUnknowns::kDistanceScale), 0);
}

TEST(KxNetAdjustUnknownsTest, AConstantOfTooFewDistancesNamesItsLowestGroup)
{
    KxNetInput in = DistanceNetwork({{kxNetFixed, 0, 1, 1, 0, 0}, {kxNetFixed, 0, 1, 2, 0, 0}}, 500);
    // Only the two distances of group 0 keep a constant of their own.
    KxNetUnknowns unknowns;
    unknowns.Reset(in);
    unknowns.SetAdditionalUnknown(in, true, 1, 7);
    KxRecordingFeedback feedback;
    int decisions = 0;
    feedback.DecideWith([&decisions](KxDecision& decision) {
        auto& unknown = dynamic_cast<KxNetUnknownDecision&>(decision);
        ++decisions;
        // Individually while the group still has a number, as the dialog offers it.
        std::int64_t largest = 0;
        for (int g = 0; g < unknown.group; ++g)
            largest = std::max(largest, unknown.numbers[static_cast<std::size_t>(g)]);
        unknown.result = unknown.numbers[static_cast<std::size_t>(unknown.group)] ? largest + 1 : 0;
        return true;
    });
    ASSERT_EQ(unknowns.SetupAdditionalUnknowns(in, feedback), 1);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().at(0), QStringLiteral("Die Additionskonstante der Horizontalstrecken in Gruppe 0 "
                                                        "lässt sich nicht bestimmen, da zu wenige Strecken "
                                                        "vorliegen."));
    EXPECT_EQ(unknowns.ConstantOfGroup(0), 0);
    EXPECT_EQ(unknowns.ConstantOfGroup(2), 1);
    EXPECT_EQ(unknowns.Count(KxNetUnknowns::kConstant), 1);
    EXPECT_EQ(decisions, 4) << "two groups asked in each of two rounds";
}

TEST(KxNetAdjustUnknownsTest, CancellingTheFirstDecisionStopsTheRun)
{
    const KxNetInput in = DistanceNetwork({{kxNetFixed, 0, 1, 1, 0, 0},
                                           {kxNetFixed, 0, 1, 2, 0, 0},
                                           {kxNetFixed, 0, 3, 1, 0, 0},
                                           {kxNetFixed, 0, 3, 2, 0, 0}},
                                          500);
    KxNetAdjustment adjustment(in);
    adjustment.Unknowns().SetAdditionalUnknown(in, true, 1, 7);
    KxRecordingFeedback feedback;
    feedback.DecideWith([](KxDecision&) { return false; });
    EXPECT_EQ(adjustment.Adjust({}, feedback), 0);
    EXPECT_EQ(feedback.Decisions().size(), 1);
    EXPECT_EQ(adjustment.Normals().Unknowns(), 0) << "no normal equations were built";
}

TEST(KxNetAdjustUnknownsTest, ShortDistancesAskBeforeTheirScaleIsKept)
{
    const KxNetInput in = DistanceNetwork({{kxNetFixed, 0, 1, 1, 0, 0},
                                           {kxNetFixed, 0, 1, 2, 0, 0},
                                           {kxNetFixed, 0, 3, 1, 0, 0},
                                           {kxNetFixed, 0, 3, 2, 0, 0}},
                                          80);
    for (const std::int64_t answer : {1, -2}) {
        KxNetUnknowns unknowns;
        unknowns.Reset(in);
        unknowns.SetAdditionalUnknown(in, true, 0, 8);
        KxRecordingFeedback feedback;
        feedback.AnswerNext(answer);
        feedback.DecideWith([](KxDecision& decision) {
            dynamic_cast<KxNetUnknownDecision&>(decision).result = 0;
            return true;
        });
        ASSERT_EQ(unknowns.SetupAdditionalUnknowns(in, feedback), 1);
        ASSERT_FALSE(feedback.Messages().isEmpty());
        EXPECT_TRUE(feedback.Messages().at(0).contains(QStringLiteral("alle Strecken sehr kurz sind"))) << answer;
        EXPECT_EQ(unknowns.Count(KxNetUnknowns::kDistanceScale), answer == 1 ? 1 : 0) << answer;
    }
}
} // namespace kxnetadjustunknownstest

namespace kxnetadjustunknownstest
{
TEST(KxNetAdjustUnknownsTest, ASlopeScaleNeedsTwoControlledHeightsAmongItsEnds)
{
    kxnettest::OracleNetwork net = kxnettest::ReadOracleNetwork(QStringLiteral("spatial.txt"));
    KxNetUnknowns unknowns;
    unknowns.Reset(net.input);
    unknowns.SetAdditionalUnknown(net.input, true, 0, 13);
    KxRecordingFeedback feedback;
    ASSERT_EQ(unknowns.SetupAdditionalUnknowns(net.input, feedback), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(unknowns.Count(KxNetUnknowns::kSlopeScale), 1);
    EXPECT_EQ(unknowns.UnknownName(net.input, 12), QStringLiteral("Streckenmaßstab in D-Gruppe 0"));

    // Only S1 keeps a height: the scale is removed and then asked per group.
    std::erase_if(net.input.obs, [](const KxNetObs& o) { return o.type == kxNetFixed && o.to == 3 && o.from != 1; });
    net.input.CountKinds();
    unknowns.Reset(net.input);
    KxRecordingFeedback weak;
    std::vector<int> kinds;
    weak.DecideWith([&kinds](KxDecision& decision) {
        auto& unknown = dynamic_cast<KxNetUnknownDecision&>(decision);
        kinds.push_back(unknown.kind);
        unknown.result = 0;
        return true;
    });
    ASSERT_EQ(unknowns.SetupAdditionalUnknowns(net.input, weak), 1);
    EXPECT_EQ(weak.Messages(),
              QStringList{QStringLiteral("Der Maßstab der Schrägstrecken in Gruppe 0 lässt sich nicht bestimmen, "
                                         "da zu wenige Anschlusspunkte vorliegen.")});
    EXPECT_EQ(kinds, std::vector<int>{6});
    EXPECT_EQ(unknowns.GetSetting(13), 2);
    EXPECT_EQ(unknowns.Count(KxNetUnknowns::kSlopeScale), 0);
}
} // namespace kxnetadjustunknownstest
