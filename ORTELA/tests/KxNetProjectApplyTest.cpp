// Applying a plan network's adjusted coordinates to a real project: the points take the adjusted coordinates rounded
// to the project's decimals, weighted control keeps its stored values on request, the points outside the network
// lose their positions on request, and one project undo gives everything back.

#include "KxGeoRegisterComputationResources.h"
#include "KxNetRegisterComputationResources.h"
#include "KxNetTestStation.h"
#include "OrtelaLibraryFixtures.h"
#include "adjust/KxNetAdjustment.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace kxnetprojectapplytest
{
constexpr KxNetTestPoint kTrue[] = {{u"A", 1000, 2000}, {u"B", 1100, 2000}, {u"C", 1000, 2100}, {u"D", 1100, 2100}};

struct StoredPoint
{
    std::uint32_t validity;
    double x, y, z;
    bool operator==(const StoredPoint&) const = default;
};

std::vector<StoredPoint> Snapshot(KxPointArray& points)
{
    std::vector<StoredPoint> all;
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        StoredPoint p{};
        p.validity = points.GetPoint(i, &p.x, &p.y, &p.z);
        all.push_back(p);
    }
    return all;
}

/// A plan network A, B, C, D with exact distances and directions; C and D stored 5 cm off. Weighted: A, B and C are
/// weighted control (1 cm); fixed: A and B are fixed; free: no control, D stored 4 cm further east, the datum points
/// given (none: the engine's default, all points). E (position and height) and F (height only) lie outside the
/// network.
enum class ApplyControl
{
    kWeighted,
    kFixed,
    kFree
};

class KxNetProjectApplyTest : public ::testing::Test
{
protected:
    void Build(ApplyControl control, std::vector<std::int64_t> datum = {})
    {
        const bool weightedC = control == ApplyControl::kWeighted;
        KxGeoRegisterComputationResources();
        KxNetRegisterComputationResources();
        project = std::make_unique<KxCoorBase>();
        KxPointArray& points = *project->GetPointArray();
        std::vector<std::int64_t> block;
        int mode = 0;
        for (std::size_t i = 0; i < std::size(kTrue); ++i) {
            const double shift = i >= 2 ? 0.05 : 0.0;
            const double free = control == ApplyControl::kFree && i == 3 ? 0.04 : 0.0;
            block.push_back(points.AddPoint(kTrue[i].name, 3, kTrue[i].east + shift + free, kTrue[i].north - shift, 0,
                                            nullptr, nullptr, -1, &mode, 1));
        }
        points.AddPoint(u"E", 7, 1050, 2200, 123.456, nullptr, nullptr, -1, &mode, 1);
        points.AddPoint(u"F", 4, 0, 0, 98.765, nullptr, nullptr, -1, &mode, 1);
        project->LockView(0); // the project counts the points added to its store directly
        auto* geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(1));
        ASSERT_NE(geo, nullptr);
        geo->ReplaceObsStation(-1, KxNetTestStation(kTrue, 0, {1, 2, 3}), -1, 0);
        geo->ReplaceObsStation(-1, KxNetTestStation(kTrue, 3, {1, 2, 0}), -1, 0);
        const std::int64_t sigma = weightedC ? 10000 : 0; // micrometres
        std::vector<std::int64_t> controls;
        if (control != ApplyControl::kFree) controls = {block[0], block[1]};
        if (weightedC) controls.push_back(block[2]);
        block.push_back(static_cast<std::int64_t>(controls.size()));
        block.insert(block.end(), controls.begin(), controls.end());
        const std::int64_t tail[] = {sigma, sigma, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0};
        block.insert(block.end(), std::begin(tail), std::end(tail));
        facade = dynamic_cast<KxNetFacade*>(project->GetNet(1));
        ASSERT_NE(facade, nullptr);
        ASSERT_EQ(facade->Setup(KxNetwork::kPlan, block, 4, 0, feedback, 0), 1)
            << feedback.Messages().join(u'\n').toStdString();
        KxNetRunOptions options;
        if (control == ApplyControl::kFree) {
            KxNetAdjustment& engine = facade->GetNetwork()->Engine();
            if (!datum.empty()) engine.SetDatumPoints(datum);
            options.defects.flags = {true, true, false, false, true, false, false}; // shifts and rotation
            options.pivoting = true;
        }
        ASSERT_EQ(facade->GetNetwork()->Adjust(options, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
        options.firstRun = false;
        ASSERT_EQ(facade->GetNetwork()->Adjust(options, feedback), 1);
    }

    void TearDown() override { project.reset(); }

    std::unique_ptr<KxCoorBase> project;
    KxNetFacade* facade = nullptr;
    KxRecordingFeedback feedback;
};

struct ApplyCase
{
    int keep;
    int invalidate;
    bool cKept;
    bool ePositionRemoved;
};

TEST_F(KxNetProjectApplyTest, KeepAndInvalidateCasesWriteOneUndoStep)
{
    const ApplyCase cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}, {1, 1, true, true}};
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "keep " << c.keep << " invalidate " << c.invalidate);
        Build(ApplyControl::kWeighted);
        KxNetwork& network = *facade->GetNetwork();
        KxPointArray& points = *project->GetPointArray();
        const std::vector<StoredPoint> before = Snapshot(points);
        const std::vector<double> at = network.ProvisionalCoordinates();
        ASSERT_EQ(at.size(), 12u);
        ASSERT_GT(std::fabs(at[2] - before[2].x), 0.01) << "the weighted control point C is moved by the adjustment";
        EXPECT_EQ(network.PositionsChanged(c.keep), 1);
        EXPECT_EQ(network.HeightsChanged(c.keep), 0) << "a plan network changes no heights";

        ASSERT_EQ(facade->ApplyCoordinates(c.keep, c.invalidate, feedback), 1);
        EXPECT_EQ(network.GetState(), KxNetwork::kApplied);
        const std::vector<StoredPoint> after = Snapshot(points);
        const int decimals = KxCoreServices::Get().GetDecimals(0);
        for (std::int64_t i = 0; i < 4; ++i) {
            const std::size_t s = static_cast<std::size_t>(network.GetPointIndex(i));
            const bool kept = c.keep && i <= 2; // A, B and C are the weighted control
            EXPECT_EQ(after[s].x, kept ? before[s].x : Round(at[i], decimals)) << i;
            EXPECT_EQ(after[s].y, kept ? before[s].y : Round(at[4 + i], decimals)) << i;
        }
        EXPECT_EQ(after[2] == before[2], c.cKept);
        EXPECT_GT(std::hypot(after[3].x - before[3].x, after[3].y - before[3].y), 0.01) << "D always moves";
        // A removed position is left provisional (bit 1 alone), as the project removes positions.
        EXPECT_EQ((after[4].validity & KxPointArray::kPosition) != KxPointArray::kPosition, c.ePositionRemoved);
        EXPECT_NE(after[4].validity & KxPointArray::kHeight, 0u) << "a plan network leaves heights alone";
        EXPECT_EQ(after[4].z, before[4].z);
        EXPECT_EQ(after[5], before[5]) << "a height-only point outside has no position to lose";
        // The store now holds the adjusted coordinates rounded to the project's decimals, which leaves up to half a
        // unit of the last decimal, and the change test counts a difference from half the tolerance (a quarter unit)
        // on. Here A's easting (stored as 1000.0126) and, with keep, D's easting (stored as 1100.0247) still count.
        // The adjusted values: Gauss-Newton least squares of the same observations with numpy.
        EXPECT_NEAR(at[0], 1000.01256902, 1e-6);
        EXPECT_NEAR(at[3], 1100.02467065, 1e-6);
        EXPECT_EQ(network.PositionsChanged(c.keep), 1) << "rounding residues above a quarter unit count as changes";

        // Applying again changes nothing and records no second step: one undo restores the project.
        ASSERT_EQ(facade->ApplyCoordinates(c.keep, c.invalidate, feedback), 1);
        EXPECT_EQ(Snapshot(points), after);
        project->Undo();
        EXPECT_EQ(Snapshot(points), before);
        project->Redo();
        EXPECT_EQ(Snapshot(points), after);
        project.reset();
    }
}

TEST_F(KxNetProjectApplyTest, AFreeNetworkKeepsItsDatumPointsOnlyWhenTheyAreFewerThanAll)
{
    struct FreeCase
    {
        std::vector<std::int64_t> datum;
        int keep;
        bool datumKept;
    };
    const FreeCase cases[] = {{{0, 3}, 1, true}, {{0, 3}, 0, false}, {{0, 1, 2, 3}, 1, false}, {{}, 1, false}};
    for (const FreeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "datum points " << c.datum.size() << " keep " << c.keep);
        Build(ApplyControl::kFree, c.datum);
        KxNetwork& network = *facade->GetNetwork();
        ASSERT_TRUE(network.IsFreeNetwork());
        KxPointArray& points = *project->GetPointArray();
        const std::vector<StoredPoint> before = Snapshot(points);
        const std::vector<double> at = network.ProvisionalCoordinates();
        ASSERT_GT(std::hypot(at[0] - before[0].x, at[4] - before[0].y), 0.005) << "the datum fit moves A";
        ASSERT_EQ(facade->ApplyCoordinates(c.keep, 0, feedback), 1);
        const std::vector<StoredPoint> after = Snapshot(points);
        const int decimals = KxCoreServices::Get().GetDecimals(0);
        for (std::int64_t i = 0; i < 4; ++i) {
            const std::size_t s = static_cast<std::size_t>(network.GetPointIndex(i));
            const bool kept = c.datumKept && (i == 0 || i == 3);
            EXPECT_EQ(after[s].x, kept ? before[s].x : Round(at[i], decimals)) << i;
            EXPECT_EQ(after[s].y, kept ? before[s].y : Round(at[4 + i], decimals)) << i;
        }
        project.reset();
    }
}

TEST_F(KxNetProjectApplyTest, TwoDatumPointsOnOneNorthingAdjustAndKeepTheirCoordinates)
{
    // A and B share the northing 2000: both runs adjust (Build asserts it), and applying with keep leaves them as
    // stored while C and D take their adjusted coordinates.
    Build(ApplyControl::kFree, {0, 1});
    KxNetwork& network = *facade->GetNetwork();
    KxPointArray& points = *project->GetPointArray();
    const std::vector<StoredPoint> before = Snapshot(points);
    const std::vector<double> at = network.ProvisionalCoordinates();
    ASSERT_EQ(facade->ApplyCoordinates(1, 0, feedback), 1);
    const std::vector<StoredPoint> after = Snapshot(points);
    const int decimals = KxCoreServices::Get().GetDecimals(0);
    for (std::int64_t i = 0; i < 4; ++i) {
        const std::size_t s = static_cast<std::size_t>(network.GetPointIndex(i));
        EXPECT_EQ(after[s].x, i < 2 ? before[s].x : Round(at[i], decimals)) << i;
        EXPECT_EQ(after[s].y, i < 2 ? before[s].y : Round(at[4 + i], decimals)) << i;
    }
}

TEST_F(KxNetProjectApplyTest, FixedControlKeepsItsCoordinatesAndTheNewPointsReachTheTrueOnes)
{
    Build(ApplyControl::kFixed);
    KxPointArray& points = *project->GetPointArray();
    const std::vector<StoredPoint> before = Snapshot(points);
    ASSERT_EQ(facade->ApplyCoordinates(0, 0, feedback), 1);
    const std::vector<StoredPoint> after = Snapshot(points);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, kTrue[i].east, 1e-9) << i;
        EXPECT_NEAR(after[i].y, kTrue[i].north, 1e-9) << i;
    }
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    project->Undo();
    EXPECT_EQ(Snapshot(points), before);
}

TEST_F(KxNetProjectApplyTest, ChangesBelowHalfTheToleranceWriteNothing)
{
    Build(ApplyControl::kFixed);
    KxNetwork& network = *facade->GetNetwork();
    KxPointArray& points = *project->GetPointArray();
    const double tolerance = KxCoreServices::Get().GetTolerance(0, 0);
    ASSERT_GT(tolerance, 0.0);
    // Store C and D where the adjustment put them but for 0.4 of the tolerance.
    std::vector<double>& at = network.ProvisionalCoordinates();
    for (std::int64_t i = 2; i < 4; ++i) {
        const std::int64_t s = network.GetPointIndex(i);
        ASSERT_EQ(project->SetTaskPointCoordinates(s, KxPoint3D(at[i] + 0.4 * tolerance, at[4 + i], 0),
                                                   KxPointArray::kPosition | KxPointArray::kNetPoint, feedback),
                  1);
    }
    EXPECT_EQ(network.PositionsChanged(0), 0);
    const std::vector<StoredPoint> before = Snapshot(points);
    ASSERT_EQ(facade->ApplyCoordinates(0, 1, feedback), 1);
    EXPECT_EQ(network.GetState(), KxNetwork::kApplied);
    EXPECT_EQ(Snapshot(points), before) << "nothing written, the outside points keep their positions";
    // 0.6 of the tolerance counts as a change.
    const std::int64_t s = network.GetPointIndex(3);
    ASSERT_EQ(project->SetTaskPointCoordinates(s, KxPoint3D(at[3] + 0.6 * tolerance, at[7], 0),
                                               KxPointArray::kPosition | KxPointArray::kNetPoint, feedback),
              1);
    EXPECT_EQ(network.PositionsChanged(0), 1);
}
} // namespace kxnetprojectapplytest

namespace kxnetprojectapplytest
{
TEST(KxNetProjectApplyVerticalTest, AVerticalNetworkRemovesOnlyTheHeightsOfThePointsOutside)
{
    KxNetRegisterComputationResources();
    auto project = std::make_unique<KxCoorBase>();
    auto* facade = dynamic_cast<KxNetFacade*>(project->GetNet(1));
    ASSERT_NE(facade, nullptr);
    KxRecordingFeedback feedback;
    ASSERT_EQ(
        facade->LoadFile(ortelatest::LibraryDataPath(QStringLiteral("Kx_Net"), QStringLiteral("netfile/levelling.N")),
                         KxNetwork::kVertical, feedback),
        1);
    KxPointArray& points = *project->GetPointArray();
    int mode = 0;
    points.AddPoint(u"OUT", 7, 10, 20, 30, nullptr, nullptr, -1, &mode, 1);
    project->LockView(0);
    KxNetwork& network = *facade->GetNetwork();
    KxNetRunOptions options;
    ASSERT_EQ(network.Adjust(options, feedback), 1) << feedback.Messages().join(u'\n').toStdString();
    ASSERT_EQ(network.HeightsChanged(0), 1) << "the file's heights are provisional";
    const std::vector<StoredPoint> before = Snapshot(points);

    ASSERT_EQ(facade->ApplyCoordinates(0, 1, feedback), 1);
    const std::vector<StoredPoint> after = Snapshot(points);
    const std::size_t out = static_cast<std::size_t>(project->GetPointIndex(QStringLiteral("OUT"), nullptr));
    ASSERT_LT(out, after.size());
    EXPECT_EQ(after[out].validity & (KxPointArray::kPosition | KxPointArray::kHeight), KxPointArray::kPosition);
    EXPECT_EQ(after[out].x, before[out].x);
    EXPECT_EQ(after[out].y, before[out].y);
    const int decimals = KxCoreServices::Get().GetDecimals(1);
    const std::vector<double>& at = network.ProvisionalCoordinates();
    const std::size_t n = static_cast<std::size_t>(network.GetNetPointCount());
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t s = static_cast<std::size_t>(network.GetPointIndex(static_cast<std::int64_t>(i)));
        EXPECT_EQ(after[s].z, Round(at[2 * n + i], decimals)) << i;
        EXPECT_EQ(after[s].x, before[s].x) << "a vertical network leaves positions alone";
    }
    project->Undo();
    EXPECT_EQ(Snapshot(points), before);
    project.reset();
}
} // namespace kxnetprojectapplytest
