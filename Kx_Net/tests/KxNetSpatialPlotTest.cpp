// The spatial network's plan: slope distances ticked at their middle, GNSS baselines drawn once per pair of points
// with one tick per baseline stepped along the line (0, +1, -2, ... times 0.5 mm), the layer switches and the
// legend rows.

#include "KxNetPlotSheets.h"
#include "KxNetTestProject.h"
#include "KxTestEnv.h"
#include "api/KxNetObs.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork3.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxnetspatialplottest
{
using kxnetplotsheets::LinesOf;

// GoogleTest builds a new fixture for each test, so switches changed in one test do not carry over
// to another.
class KxNetSpatialPlotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loaded = KxNetFacade::CreateNetwork(project, KxNetwork::kSpatial);
        network = dynamic_cast<KxNetwork3*>(loaded.get());
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // file being loaded.
        ASSERT_TRUE(network->LoadFile(kxtest::DataPath(QStringLiteral("plot/section-line.N")), feedback));
        // The point numbers stored in observations are one higher than the index GetNetIndex
        // gives.
        const auto a = network->GetNetIndex(QStringLiteral("A")) + 1;
        const auto b = network->GetNetIndex(QStringLiteral("B")) + 1;
        const auto c = network->GetNetIndex(QStringLiteral("C")) + 1;
        Insert({kxNetSlopeDistance, 0, a, c, 200.0, 0.002});
        // Three records make one baseline: the nine inserted here are expected as three ticks, two
        // on the line A-B and one on B-C. B-A is there to show that direction does not make a new
        // pair.
        for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}, std::pair{b, c}})
            for (int k = 0; k < 3; ++k)
                Insert({kxNetBaseline, 0, from, to, 100.0, 0.002});
        request.scale = 1.0 / 5000;
        // In millimetres, whereas sheet coordinates are in centimetres: half a symbol is 0.15.
        request.symbolSize = 3;
        request.switches = std::vector<bool>(13, true);
    }
    // Appends behind the last record of the same type: a block starting at 10 with 3 records takes
    // the new one at 13. Start and count are asked for anew on each call because each insertion
    // changes them. The return type is void because ASSERT_TRUE requires it.
    void Insert(const KxNetObs& record)
    {
        std::int64_t count = 0;
        const std::int64_t start = network->GetObsBlock(record.type, &count);
        ASSERT_TRUE(network->InsertObs(start + count, record, 0, nullptr));
    }

    KxNetTestProject project;
    KxRecordingFeedback feedback;
    // Owns the network; the pointer below is the same object seen as its derived type and is valid
    // as long as this one holds it.
    std::unique_ptr<KxNetwork> loaded;
    KxNetwork3* network = nullptr;
    KxNetwork3::PlotRequest request;
    kxnettest::SheetRecorder sheets;
};

TEST_F(KxNetSpatialPlotTest, BaselinesAreDrawnOncePerPairWithATickEach)
{
    ASSERT_EQ(network->BuildPlot(sheets, request), 1);
    ASSERT_EQ(sheets.sheets.size(), 2u);
    const auto lines = LinesOf(*sheets.sheets[0], QStringLiteral("BASELINES"));
    // A-B twice (once reversed) and B-C: two lines and three ticks; 100 m is 2 cm at 1 : 5000
    std::vector<std::vector<QPointF>> joins, ticks;
    // The three points lie along x on the sheet, so a line of constant y joins two points and
    // anything else is a tick.
    for (const auto& line : lines)
        (std::abs(line[1].y() - line[0].y()) < 1e-9 ? joins : ticks).push_back(line);
    ASSERT_EQ(joins.size(), 2u);
    EXPECT_NEAR(joins[0][1].x() - joins[0][0].x(), 2 - 0.3, 1e-9) << "shortened by half a symbol at each end";
    ASSERT_EQ(ticks.size(), 3u);
    // Both ends are shortened equally, so the middle of the drawn line is also the middle between
    // the two points.
    const double middle = (joins[0][0].x() + joins[0][1].x()) / 2;
    // the first tick of a pair through M, the second through M + 0.05 u; each from +0.025 u + 0.1 n
    EXPECT_NEAR(ticks[0][0].x(), middle + 0.025, 1e-9);
    EXPECT_NEAR(ticks[1][0].x(), middle + 0.05 + 0.025, 1e-9);
    // The tick runs from 0.1 above the line to 0.1 below it.
    EXPECT_NEAR(ticks[0][0].y() - ticks[0][1].y(), 0.2, 1e-9);

    const auto distances = LinesOf(*sheets.sheets[0], QStringLiteral("DISTANCES"));
    ASSERT_EQ(distances.size(), 1u) << "the slope distance's tick";
    // Adding back the 0.15 at the outer ends gives the positions of A and C. With A at 0 and C at
    // 4 the tick would start at 2 - 0.025 = 1.975. This relies on the first join starting at A and
    // the second ending at C.
    EXPECT_NEAR(distances[0][0].x(), (joins[0][0].x() - 0.15 + joins[1][1].x() + 0.15) / 2 - 0.025, 1e-9);
    EXPECT_NEAR(distances[0][0].y() - distances[0][1].y(), -0.2, 1e-9) << "from the right of the line to its left";

    const std::vector<QString> legend = kxnettest::Texts(*sheets.sheets[1]->store);
    EXPECT_NE(std::find(legend.begin(), legend.end(), QStringLiteral("GNSS baselines:")), legend.end());
}

TEST_F(KxNetSpatialPlotTest, SwitchedOffLayersStayEmpty)
{
    // Entries 4 and 6 together take away the two layers checked below; the other eleven stay on.
    request.switches[4] = false;
    request.switches[6] = false;
    ASSERT_EQ(network->BuildPlot(sheets, request), 1);
    EXPECT_TRUE(LinesOf(*sheets.sheets[0], QStringLiteral("BASELINES")).empty());
    EXPECT_TRUE(LinesOf(*sheets.sheets[0], QStringLiteral("DISTANCES")).empty());
    // The legend follows the switches: the heading found in the test above has to be gone here.
    const std::vector<QString> legend = kxnettest::Texts(*sheets.sheets[1]->store);
    EXPECT_EQ(std::find(legend.begin(), legend.end(), QStringLiteral("GNSS baselines:")), legend.end());
}
} // namespace kxnetspatialplottest
