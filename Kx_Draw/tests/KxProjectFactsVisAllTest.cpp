// Whether the projects offer the export to VIS-All: the probe that the terrain library installs answers it, and
// without one it is not offered, with or without a project.

#include "project/KxProjectFacts.h"

#include "api/KxDtm.h"

#include <gtest/gtest.h>

namespace
{
bool visAllAnswer = false;

bool VisAllProbe()
{
    return visAllAnswer;
}

struct VisAllProbeGuard
{
    ~VisAllProbeGuard() { KxDtm::SetVisAllProbe(nullptr); }
};
} // namespace

TEST(KxProjectFactsVisAll, FollowsTheInstalledProbeAndIsOffWithoutOne)
{
    VisAllProbeGuard guard;
    KxDtm::SetVisAllProbe(nullptr);
    EXPECT_FALSE(KxDtm::IsVisAllInstalled());
    EXPECT_FALSE(KxProjectFacts::Of(nullptr).visAllInstalled);

    KxDtm::SetVisAllProbe(&VisAllProbe);
    for (const bool installed : {true, false}) {
        visAllAnswer = installed;
        EXPECT_EQ(KxDtm::IsVisAllInstalled(), installed);
        EXPECT_EQ(KxProjectFacts::Of(nullptr).visAllInstalled, installed);
    }
}
