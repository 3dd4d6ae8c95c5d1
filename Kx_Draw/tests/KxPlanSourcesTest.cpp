// The profile pool's table of the plans' sources: over random takes, erases and clears it answers as a map of
// plan to list does, also when erasing moves records back along their probe (neighbouring addresses collide in
// a small table), and growing keeps every record.

#include "api/KxPlanSources.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace kxplansourcestest
{
/// Plan addresses for the keys: the table only compares and hashes them, it never reads a plan.
const KxProfileSet* SourcesPlanAt(std::size_t index)
{
    static std::vector<std::max_align_t> storage(4096);
    return reinterpret_cast<const KxProfileSet*>(&storage[index]);
}

/// The recorded positions of the plan's list, or -1 when the table has no list for it.
std::vector<double> SourcesPositions(const KxPlanSources& table, const KxProfileSet* set)
{
    const std::vector<KxPlanSources::Source>* sources = table.Find(set);
    if (!sources) return {-1.0};
    std::vector<double> positions;
    for (const KxPlanSources::Source& source : *sources) positions.push_back(source.position);
    return positions;
}
} // namespace kxplansourcestest

using kxplansourcestest::SourcesPlanAt;
using kxplansourcestest::SourcesPositions;

TEST(KxPlanSourcesTest, AnswersAsAMapOverRandomTakesErasesAndClears)
{
    // Few keys for many operations: the table fills, grows, and erases from the middle of probe runs.
    for (const std::size_t keys : {std::size_t{5}, std::size_t{40}, std::size_t{700}}) {
        SCOPED_TRACE(keys);
        std::mt19937 random(static_cast<unsigned>(keys));
        KxPlanSources table;
        std::map<const KxProfileSet*, std::vector<double>> expected;
        for (int step = 0; step < 20000; ++step) {
            const KxProfileSet* set = SourcesPlanAt(random() % keys);
            const unsigned what = random() % 100;
            if (what < 55) {
                const double position = static_cast<double>(step);
                table.Take(set).push_back({nullptr, QStringLiteral("A"), 3, position, nullptr});
                expected[set].push_back(position);
            } else if (what < 97) {
                table.Erase(set);
                expected.erase(set);
            } else if (what == 99 && step % 7 == 0) {
                table.Clear();
                expected.clear();
            }
            ASSERT_EQ(table.Count(), expected.size()) << step;
        }
        for (std::size_t k = 0; k < keys; ++k) {
            const auto it = expected.find(SourcesPlanAt(k));
            EXPECT_EQ(SourcesPositions(table, SourcesPlanAt(k)), it == expected.end() ? std::vector<double>{-1.0} : it->second) << k;
        }
    }
}

TEST(KxPlanSourcesTest, AnEmptyOrClearedTableFindsNothingAndTakesAnEmptyList)
{
    KxPlanSources table;
    EXPECT_EQ(table.Find(SourcesPlanAt(1)), nullptr);
    EXPECT_EQ(table.Find(nullptr), nullptr);
    table.Erase(SourcesPlanAt(1));
    table.Prefetch(SourcesPlanAt(1), 0);
    table.Prefetch(SourcesPlanAt(1), 1);
    EXPECT_TRUE(table.Take(SourcesPlanAt(1)).empty());
    EXPECT_EQ(table.Count(), 1u);
    table.Take(SourcesPlanAt(1)).push_back({nullptr, QStringLiteral("A"), 3, 12.5, nullptr});
    EXPECT_EQ(SourcesPositions(table, SourcesPlanAt(1)), std::vector<double>{12.5});
    EXPECT_EQ(table.Find(SourcesPlanAt(2)), nullptr);
    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.Find(SourcesPlanAt(1)), nullptr);
    EXPECT_TRUE(table.Take(SourcesPlanAt(1)).empty()) << "the cleared table records a new, empty list";
}
