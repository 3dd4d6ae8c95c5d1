// KxStationChaining: the known points of a run (position parts reduced to the asked bits) and the choice of the
// next station by its links, ties to the earlier station.

#include "obs/KxObsData.h"
#include "obsanalysis/KxStationChaining.h"
#include "points/KxPointArray.h"

#include "KxObsTestPoints.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
KxObsTarget ChainTarget(const char* name, std::uint32_t flags)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = 100;
    t.hz = 10;
    t.dH = 1;
    return t;
}

constexpr std::uint32_t kChainDD = kxObsDistance | kxObsDirection;

/// K1, K2 and K3 have positions, H only a height; U is no project point. S1 sees K1 and K2, S2 all three K, K1
/// (a known station) has directions alone to K2 and K3, S4 a height difference to H.
struct ChainFixture
{
    ChainFixture()
        : project({{QStringLiteral("K1"), -1, 0, 0, 1e100},
                   {QStringLiteral("K2"), -1, 100, 0, 1e100},
                   {QStringLiteral("K3"), -1, 0, 100, 1e100},
                   {QStringLiteral("H"), -1, 1e100, 1e100, 12}}),
          data(&project)
    {
        KxRecordingFeedback feedback;
        const auto add = [&](const char* name, QList<KxObsTarget> targets) {
            EXPECT_EQ(data.AddStation({QString::fromLatin1(name), QString(), std::move(targets)}, true, feedback), 1);
        };
        add("S1", {ChainTarget("K1", kChainDD), ChainTarget("K2", kChainDD), ChainTarget("U", kChainDD)});
        add("S2", {ChainTarget("K1", kChainDD), ChainTarget("K2", kChainDD), ChainTarget("K3", kChainDD)});
        add("K1", {ChainTarget("K2", kxObsDirection), ChainTarget("K3", kxObsDirection)});
        add("S4", {ChainTarget("H", kxObsDistance | kxObsHeight)});
    }
    KxObsTestPoints project;
    KxObsData data;
};
} // namespace

TEST(KxStationChaining, KnownPointsOfTheAskedParts)
{
    ChainFixture f;
    const auto plan = KxStationChaining::GetKnownPoints(f.data, f.project, 3);
    EXPECT_EQ(plan->GetCount(), 3);
    EXPECT_EQ(plan->GetIndex(u"H"), -1);
    const auto height = KxStationChaining::GetKnownPoints(f.data, f.project, 4);
    ASSERT_EQ(height->GetCount(), 1);
    EXPECT_EQ(height->GetValidity(std::int64_t{0}), 4u);
    const auto both = KxStationChaining::GetKnownPoints(f.data, f.project, 7);
    EXPECT_EQ(both->GetCount(), 4);
    EXPECT_EQ(both->GetValidity(both->GetIndex(u"K2")), 3u) << "reduced to the bits the point has";
}

TEST(KxStationChaining, NextStationByItsLinks)
{
    ChainFixture f;
    const auto known = KxStationChaining::GetKnownPoints(f.data, f.project, 7);
    EXPECT_EQ(KxStationChaining::GetLinkedCount(f.data.GetStations()[0], known.get(), 3), 2) << "U is not known";
    EXPECT_EQ(KxStationChaining::GetLinkedCount(f.data.GetStations()[2], known.get(), 3), 3)
        << "a known station: itself and its directions alone";
    EXPECT_EQ(KxStationChaining::GetLinkedCount(f.data.GetStations()[0], nullptr, 3), 3) << "every target counts";

    EXPECT_EQ(KxStationChaining::GetNextStation(f.data, known.get(), 3), 1) << "S2 (3) before K1 (3, later)";
    QList<bool> selection = f.data.GetSelection();
    selection[1] = false;
    f.data.SetSelection(selection);
    EXPECT_EQ(KxStationChaining::GetNextStation(f.data, known.get(), 3), 2);
    EXPECT_EQ(KxStationChaining::GetNextStation(f.data, known.get(), 4), 3) << "S4's height difference to H";
    EXPECT_EQ(KxStationChaining::GetNextStation(f.data, known.get(), 7), -1) << "no station links both ways";
    selection = {false, false, false, true};
    f.data.SetSelection(selection);
    EXPECT_EQ(KxStationChaining::GetNextStation(f.data, known.get(), 3), -1) << "one plan link is not enough";
}
