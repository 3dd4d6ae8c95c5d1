// Cancelling a per-group decision of the additional unknowns: before any decision of its round was confirmed (for
// GNSS decisions: since the distances' round began) the set-up stops; after one it starts over at the distances'
// round, which asks again with the assignments kept, and makes the GNSS and slope-distance assignments anew.

#include "adjust/KxNetInput.h"
#include "adjust/KxNetUnknownDecision.h"
#include "adjust/KxNetUnknowns.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kxnetunknownsrestarttest
{
// Four spatial points, three of them fixed; slope distances (groups 0 and 1), horizontal distances (group 0) and
// two baselines (group 0), all longer than 100 m, grouped by kind.
KxNetInput SpatialNetwork()
{
    KxNetInput in;
    in.dimension = 3;
    const double at[4][3] = {{0, 0, 100}, {600, 50, 110}, {550, 640, 120}, {-40, 580, 105}};
    for (int i = 0; i < 4; ++i) {
        in.names.push_back(QStringLiteral("P%1").arg(i + 1));
        in.east.push_back(at[i][0]);
        in.north.push_back(at[i][1]);
        in.height.push_back(at[i][2]);
    }
    for (std::int64_t p = 1; p <= 3; ++p)
        for (std::int64_t mark = 1; mark <= 3; ++mark)
            in.obs.push_back({kxNetFixed, 0, p, mark, 0, 0});
    for (const auto& [group, a, b] : {std::tuple{0, 1, 2}, {0, 2, 4}, {1, 1, 3}, {1, 3, 4}})
        in.obs.push_back({kxNetSlopeDistance, group, a, b, 500, 0.002});
    for (const auto& [a, b] : {std::pair{1, 2}, {2, 3}, {1, 3}, {3, 4}})
        in.obs.push_back({kxNetDistance, 0, a, b, 500, 0.002});
    for (const auto& [a, b] : {std::pair{1, 2}, {2, 3}})
        for (int k = 0; k < 3; ++k)
            in.obs.push_back({kxNetBaseline, 0, a, b, 300, 0.003});
    in.CountKinds();
    return in;
}

struct Case
{
    const char* name;
    std::string answers; ///< per decision in turn: y confirmed, n cancelled (y when the script has run out)
    std::vector<std::pair<int, int>> asked; ///< dialog kind (1 distance scale, 2 GNSS scale, 6 slope scale), group
    int result;
};
} // namespace kxnetunknownsrestarttest

TEST(KxNetUnknownsRestart, ACancelledDecisionStopsOrStartsTheSetUpOver)
{
    using kxnetunknownsrestarttest::Case;
    const std::vector<Case> cases = {
        {"the first distance decision cancelled", "n", {{1, 0}}, 0},
        {"a GNSS decision cancelled after the distances' one", "yn", {{1, 0}, {2, 0}, {1, 0}, {2, 0}, {6, 0}, {6, 1}},
         1},
        {"a slope decision cancelled after one of its round",
         "yyyn",
         {{1, 0}, {2, 0}, {6, 0}, {6, 1}, {1, 0}, {2, 0}, {6, 0}, {6, 1}},
         1},
        {"the first slope decision of its round cancelled", "yyn", {{1, 0}, {2, 0}, {6, 0}}, 0},
        {"the distances' decision cancelled when asked again", "ynn", {{1, 0}, {2, 0}, {1, 0}}, 0},
    };
    const KxNetInput in = kxnetunknownsrestarttest::SpatialNetwork();
    for (const Case& c : cases) {
        KxNetUnknowns unknowns;
        unknowns.Reset(in);
        for (const int kind : {8, 9, 13})
            unknowns.SetAdditionalUnknown(in, true, 1, kind);
        KxRecordingFeedback feedback;
        std::vector<std::pair<int, int>> asked;
        feedback.DecideWith([&](KxDecision& decision) {
            auto& unknown = dynamic_cast<KxNetUnknownDecision&>(decision);
            const std::size_t turn = asked.size();
            asked.emplace_back(unknown.kind, unknown.group);
            unknown.result = unknown.group + 1;
            return turn >= c.answers.size() || c.answers[turn] == 'y';
        });
        EXPECT_EQ(unknowns.SetupAdditionalUnknowns(in, feedback), c.result) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
        if (c.result != 1) continue;
        EXPECT_EQ(unknowns.Count(KxNetUnknowns::kDistanceScale), 1) << c.name;
        EXPECT_EQ(unknowns.Count(KxNetUnknowns::kGnssScale), 1) << c.name;
        EXPECT_EQ(unknowns.Count(KxNetUnknowns::kSlopeScale), 2) << c.name;
    }
}
