// Merging two networks: the first network's records keep their groups; per kind, each group the second network
// uses is given, in ascending order, the first group the first network leaves free in that kind, group 9 once
// none is left.

#include "KxNetTestProject.h"

#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kxnetworkmergetest
{
struct Row
{
    int type;
    int group;
    double value; // identifies the record after the merge
};

class KxNetworkMergeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int k = 0; k < 4; ++k)
            points.push_back(project.Add(QStringLiteral("P%1").arg(k + 1), 100.0 * k, 50.0 * (k % 2), 10.0 + k));
    }
    std::unique_ptr<KxNetwork> Make(const std::vector<Row>& rows)
    {
        std::unique_ptr<KxNetwork> network = KxNetFacade::CreateNetwork(project, KxNetwork::kSpatial);
        network->SetNetPoints(points.data(), static_cast<std::int64_t>(points.size()));
        for (const Row& r : rows) {
            KxNetObs obs{r.type, r.group, 1, 2, r.value, 0.01};
            EXPECT_TRUE(network->InsertObs(network->GetObsCount(), obs, 0, nullptr));
        }
        network->SetState(KxNetwork::kReady);
        return network;
    }
    /// The group of the merged record with the value; -1 when there is none.
    static int GroupOf(const KxNetwork& network, double value)
    {
        for (std::int64_t i = 0; i < network.GetObsCount(); ++i)
            if (network.GetObs(i).value == value) return network.GetObs(i).group;
        return -1;
    }

    KxNetTestProject project;
    std::vector<std::int64_t> points;
};

TEST_F(KxNetworkMergeTest, TheSecondNetworksGroupsTakeTheGroupsTheFirstLeavesFree)
{
    std::vector<Row> allTen;
    for (int g = 0; g < 10; ++g)
        allTen.push_back({kxNetDistance, g, 100.0 + g});
    const struct
    {
        const char* what;
        std::vector<Row> first;
        std::vector<Row> second;
        std::vector<std::pair<double, int>> expected; // value, group after the merge
    } cases[] = {
        {"E groups 0, 1 and 0, 2: 0 -> 2, 2 -> 3",
         {{kxNetDistance, 0, 100.0}, {kxNetDistance, 1, 101.0}},
         {{kxNetDistance, 0, 200.0}, {kxNetDistance, 2, 202.0}, {kxNetDistance, 0, 200.5}},
         {{100.0, 0}, {101.0, 1}, {200.0, 2}, {202.0, 3}, {200.5, 2}}},
        {"all ten groups used: 9",
         allTen,
         {{kxNetDistance, 0, 200.0}, {kxNetDistance, 4, 204.0}},
         {{100.0, 0}, {109.0, 9}, {200.0, 9}, {204.0, 9}}},
        {"per kind: the first's distances leave the second's heights alone",
         {{kxNetDistance, 0, 100.0}, {kxNetDistance, 1, 101.0}},
         {{kxNetHeight, 0, 2.0}, {kxNetHeight, 5, 2.5}, {kxNetDistance, 1, 201.0}},
         {{2.0, 0}, {2.5, 1}, {201.0, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<KxNetwork> first = Make(c.first);
        const std::unique_ptr<KxNetwork> second = Make(c.second);
        std::unique_ptr<KxNetwork> merged = KxNetFacade::CreateNetwork(project, KxNetwork::kSpatial);
        ASSERT_TRUE(merged->Merge(first->GetNetPointNames(), *first, second->GetNetPointNames(), *second));
        EXPECT_EQ(merged->GetObsCount(), static_cast<std::int64_t>(c.first.size() + c.second.size()));
        for (const auto& [value, group] : c.expected)
            EXPECT_EQ(GroupOf(*merged, value), group) << value;
    }
}
} // namespace kxnetworkmergetest
