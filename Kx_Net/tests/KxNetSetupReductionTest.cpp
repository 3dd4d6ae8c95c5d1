// The reduction list of the set-up report: with the report and the reduction flag the geodetic library lists the
// reductions valid at the centre of the project's extent, right after the report's head.

#include "KxNetListFile.h"
#include "KxNetTestProject.h"
#include "api/KxGeo.h"
#include "app/KxCoreServices.h"
#include "geometry/KxPoint.h"
#include "network/KxNetwork2.h"
#include "network/KxNetwork3.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>

namespace kxnetsetupreductiontest
{
/// Loads nothing and records where the reduction list was asked for (and whether the report's head stood before).
class ReductionGeo : public KxGeo
{
public:
    std::vector<KxPoint> listed;
    std::vector<unsigned> loaded;

    std::int64_t LoadNetObs(unsigned kind, std::vector<KxNetObs>&, std::vector<unsigned>&, const KxNetObsLoad&,
                            KxFeedback&) override
    {
        loaded.push_back(kind);
        return 0;
    }
    int ListReduction(const KxPoint& meanPosition) override
    {
        listed.push_back(meanPosition);
        listedBeforeLoading = loaded.empty();
        return 1;
    }
    bool listedBeforeLoading = false;
};

std::int64_t Bits(double value)
{
    return std::bit_cast<std::int64_t>(value);
}

TEST(KxNetSetupReductionTest, TheReductionIsListedAtTheCentreOfTheProjectWithReportAndFlag)
{
    const struct
    {
        const char* what;
        unsigned kind;
        int report;
        std::int64_t reduction;
        bool listed;
    } cases[] = {{"plan", KxNetwork::kPlan, 1, 1, true},
                 {"spatial", KxNetwork::kSpatial, 1, 1, true},
                 {"no reduction", KxNetwork::kPlan, 1, 0, false},
                 {"no report", KxNetwork::kSpatial, 0, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kxnettest::NetListFile list;
        ASSERT_TRUE(list.installed);
        KxNetTestProject project;
        ReductionGeo geo;
        project.geo = &geo;
        // The project's extent runs from (1000, 2000) to (1300, 2500); one point lies outside the network.
        std::vector<std::int64_t> block = {project.Add(QStringLiteral("A"), 1000, 2000, 10),
                                           project.Add(QStringLiteral("B"), 1200, 2100, 11),
                                           project.Add(QStringLiteral("C"), 1100, 2400, 12)};
        project.Add(QStringLiteral("D"), 1300, 2500, 13);
        block.push_back(0); // no plan control
        std::unique_ptr<KxNetwork> network;
        if (c.kind == KxNetwork::kPlan) {
            const std::int64_t tail[] = {1000, 1000, c.reduction, -1, 0, 0, Bits(0), Bits(0), -1, 0, Bits(0), Bits(0)};
            block.insert(block.end(), std::begin(tail), std::end(tail));
            network = std::make_unique<KxNetwork2>(project, KxCoreServices::Get());
        } else {
            block.insert(block.end(), {1000, 1000, 0, 1000, c.reduction, -1});
            block.resize(block.size() + 43, 0);
            network = std::make_unique<KxNetwork3>(project, KxCoreServices::Get());
        }
        KxRecordingFeedback feedback;
        network->Setup(block, 3, 0, feedback, c.report);
        ASSERT_FALSE(geo.loaded.empty()) << "the set-up reached the loading";
        ASSERT_EQ(geo.listed.size(), c.listed ? 1u : 0u);
        if (!c.listed) continue;
        EXPECT_DOUBLE_EQ(geo.listed[0].x, 1150);
        EXPECT_DOUBLE_EQ(geo.listed[0].y, 2250);
        EXPECT_TRUE(geo.listedBeforeLoading);
        EXPECT_TRUE(list.Text().contains(QStringLiteral("Aufbau des Netzes aus den Beobachtungen des Projekts")));
    }
}
} // namespace kxnetsetupreductiontest
