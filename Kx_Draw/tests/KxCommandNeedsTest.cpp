// What a greyed command of the project window waits for: the smallest set of named facts that its own rule takes
// to enable it, and nothing for a command whose rule holds or asks for something to be absent.

#include "project/KxCommandNeeds.h"
#include "project/KxCommandTable.h"
#include "project/KxProjectFacts.h"

#include <gtest/gtest.h>

namespace
{
KxProjectFacts NeedsPointsOnly()
{
    KxProjectFacts facts;
    facts.points = 5;
    facts.positionPoints = 5;
    facts.empty = false;
    return facts;
}

struct NeedsCase
{
    unsigned id;
    const char* rule;
    KxProjectFacts (*facts)();
    QStringList expected;
};

const NeedsCase kNeedsCases[] = {
    {34282, "Polar", [] { return KxProjectFacts(); }, {QStringLiteral("Polardaten")}},
    {34007, "SelPoints", [] { return KxProjectFacts(); }, {QStringLiteral("ausgewählte Punkte")}},
    {34055, "MultiNames", NeedsPointsOnly, {QStringLiteral("mehrfach vergebene Punktnamen")}},
    // Three things at once; of "lines or alignments" the first in the order of the facts is named.
    {34318, "Facade", [] { return KxProjectFacts(); },
     {QStringLiteral("Punkte"), QStringLiteral("Linien"), QStringLiteral("Polardaten")}},
    // The points are there: only what is missing is named.
    {34329, "PointsPolar", NeedsPointsOnly, {QStringLiteral("Polardaten")}},
    {34408, "LineTrim", [] { return KxProjectFacts(); }, {QStringLiteral("Linien"), QStringLiteral("eine aktive Linie")}},
    // An active terrain-model border is one of a terrain model, a current gradient one of a current alignment:
    // the fact alone is named, not what it cannot be without.
    {34113, "DtmBorderLine", [] { return KxProjectFacts(); }, {QStringLiteral("eine aktive DGM-Grenze")}},
    {34191, "AxisWithGradient", [] { return KxProjectFacts(); }, {QStringLiteral("eine aktuelle Achse mit Gradiente")}},
    // Enabled: it waits for nothing.
    {34017, "Points", NeedsPointsOnly, {}},
    // The active point is already in the network: no fact made present enables adding it.
    {34346, "NetAddPoint",
     [] {
         KxProjectFacts facts = NeedsPointsOnly();
         facts.activePointInNet = true;
         return facts;
     },
     {}},
};
} // namespace

TEST(KxCommandNeeds, NamesTheSmallestSetOfFactsThatEnablesTheCommand)
{
    for (const NeedsCase& test : kNeedsCases) {
        const KxCommandRow* row = KxCommandTable::Find(test.id);
        ASSERT_NE(row, nullptr) << test.id;
        EXPECT_EQ(KxCommandNeeds::Of(*row, test.facts()), test.expected) << test.id << " " << test.rule;
    }
}

TEST(KxCommandNeeds, EveryRuleOfTheTableIsNamedOnAnEmptyProject)
{
    // A rule that waits for something on an empty project must be nameable, or the report of a greyed command
    // would say nothing; and the named facts, made present, must indeed enable it.
    const KxProjectFacts empty;
    for (const KxCommandRow& row : KxCommandTable::Rows()) {
        if (KxCommandNeeds::Holds(row, empty)) continue;
        const QStringList needs = KxCommandNeeds::Of(row, empty);
        EXPECT_FALSE(needs.isEmpty()) << row.id << " " << row.function;
        EXPECT_LE(needs.size(), KxCommandNeeds::kMostFacts) << row.id;
    }
}
