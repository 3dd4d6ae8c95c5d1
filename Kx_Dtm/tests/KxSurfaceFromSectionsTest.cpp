// The pavement book derived from cross sections: the outer masks of a section's horizon, the lane counts of the
// masks, and the widths and crossfalls of the lanes built from the horizon points against
// tests/data/surface/from-sections-oracle.py (numpy); a mask that finds no point adds none.

#include "surface/KxSurfaceFromSections.h"

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "objects/KxObjectTypes.h"
#include "surface/KxSurface.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace kxsurfacefromsectionstest
{
// Builds pavement books from small made-up cross sections and checks lane masks, widths and
// crossfalls. SetUp lays a level alignment at 100 m, and Section makes a profile whose horizon
// points carry the object type HZ02, while its ground point carries none. The tests hand these
// sections to the static functions of KxSurfaceFromSections together with horizon number 2. Core
// services are installed for the whole process, so every test puts the previous ones back.
class KxSurfaceFromSectionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        // Install returns the services in force until now. They are kept for TearDown, because
        // m_services ends with the fixture and must not stay installed.
        m_previous = KxCoreServices::Install(&m_services);
        m_services.GetObjectTypes()->EditNewObjectTypes(0);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        auto axis = std::make_unique<KxAxis>(QStringLiteral("S1"),
                                             std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(500.0, 0.0)}, 0.0);
        axis->AddVtElement(100.0, 100.0, 0.0, 500.0, 0.0, 0.0);
        axes->AddAxis(std::move(axis), 0);
    }
    void TearDown() override { KxCoreServices::Install(m_previous); }
    /// A cross section at the station with a ground point at the axis and the horizon points (offset, height).
    std::unique_ptr<KxProfile> Section(double station, const std::vector<std::pair<double, double>>& points)
    {
        auto section = std::make_unique<KxProfile>(nullptr, QStringLiteral("S1"), KxProfile::kCrossSection, station);
        tag_OBJINFO info;
        // The type that ties a point to horizon 2, the number the tests pass on. It comes from
        // m_services, so its object types must be loaded before the first section is made.
        info.pObjType = m_services.GetObjectTypes()->GetObjectType(QStringLiteral("HZ02"), 1, 0);
        int n = 0;
        for (const auto& [offset, height] : points)
            section->AddPoint(QStringLiteral("H%1").arg(++n), offset, station, height, &info, 7);
        // Lies 0.5 m above the gradient and has no object type. If it were taken for the height at
        // the axis, the crossfalls of the inner lanes would come out wrong.
        section->AddPoint(QStringLiteral("G"), 0.0, station, 100.5, nullptr, 7);
        return section;
    }

    KxCoreServices m_services;
    KxCoreServices* m_previous = nullptr;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
};

TEST_F(KxSurfaceFromSectionsTest, LanesReachTheHorizonPointsAsTheOracle)
{
    const auto first = Section(50.0, {{-7.2, 99.70}, {-3.4, 99.90}, {3.6, 99.88}, {7.5, 99.75}});
    const auto second = Section(150.0, {{-7.6, 99.62}, {-3.5, 99.93}, {3.4, 99.91}, {7.1, 99.80}});
    KxSurface book(axes, QStringLiteral("S1"));
    // In a mask the digit counts outward from the axis, before the A on the left and after it on
    // the right. The position in each list gives the lane number.
    KxSurfaceFromSections::Build(book, {QStringLiteral("1A"), QStringLiteral("2A")},
                                 {QStringLiteral("A1"), QStringLiteral("A2")}, {first.get(), second.get()}, 2);
    struct Expected
    {
        double station;
        int lane;
        double width, crossfall;
    };
    // from-sections-oracle.py
    const Expected expected[] = {
        {50.0, -1, 3.4, -2.941176471}, {50.0, -2, 3.8, -5.263157895}, {50.0, 1, 3.6, -3.333333333},
        {50.0, 2, 3.9, -3.333333333},  {150.0, -1, 3.5, -2.0},        {150.0, -2, 4.1, -7.560975610},
        {150.0, 1, 3.4, -2.647058824}, {150.0, 2, 3.7, -2.972972973},
    };
    for (const Expected& e : expected) {
        const KxLane* lane = book.GetLane(e.lane);
        ASSERT_TRUE(lane) << e.lane;
        const int index = lane->GetPointIndex(e.station);
        ASSERT_GE(index, 0) << e.lane << " at " << e.station;
        const PTSURF& point = lane->GetPoint(index);
        EXPECT_NEAR(point.width, e.width, 1e-9) << e.lane << " at " << e.station;
        // A wider tolerance than for the widths, as the listed crossfalls are rounded to nine
        // decimals.
        EXPECT_NEAR(point.crossfall, e.crossfall, 1e-6) << e.lane << " at " << e.station;
        EXPECT_EQ(point.flags, 7u);
    }
}

TEST_F(KxSurfaceFromSectionsTest, AMaskThatFindsNoPointAddsNone)
{
    const auto section = Section(50.0, {{-3.4, 99.90}, {3.6, 99.88}});
    KxSurface book(axes, QStringLiteral("S1"));
    // The section has one point left of the axis, so the second one outward is not found. The
    // result is the number of points added, and no empty lane is left behind in the book.
    EXPECT_EQ(KxSurfaceFromSections::AddLanePoint(book, -2, QStringLiteral("2A"), *section, 2), 0);
    EXPECT_TRUE(book.IsEmpty());
    EXPECT_EQ(KxSurfaceFromSections::AddLanePoint(book, 1, QStringLiteral("A1"), *section, 2), 1);
    EXPECT_EQ(book.GetLane(1)->GetPointCount(), 1);
}

TEST_F(KxSurfaceFromSectionsTest, OuterMasksAndTheLanesTheyAllow)
{
    struct Case
    {
        std::vector<std::pair<double, double>> points;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {{{-7.2, 99.7}, {-3.4, 99.9}, {3.6, 99.9}}, "2A", "A1"},
        {{{3.6, 99.9}, {7.5, 99.8}}, "", "A2"},   // all right of the axis: no left lanes
        {{{-7.2, 99.7}, {-3.4, 99.9}}, "2A", ""}, // all left of it: no right lanes
    };
    for (const Case& c : cases) {
        const auto section = Section(50.0, c.points);
        QString left, right;
        // Succeeds as soon as one side has horizon points; the other side may be without a mask.
        ASSERT_TRUE(KxSurfaceFromSections::OuterMasks(*section, 2, left, right));
        EXPECT_EQ(left.toStdString(), c.left);
        EXPECT_EQ(right.toStdString(), c.right);
    }
    QString left, right;
    // The section still holds its ground point, but that does not belong to the horizon, so there
    // is nothing to derive masks from.
    EXPECT_FALSE(KxSurfaceFromSections::OuterMasks(*Section(50.0, {}), 2, left, right));
    // The count is the digit of the outermost mask, on whichever side of the A it stands.
    const std::map<QString, int> counts = {{QStringLiteral("3A"), 3}, {QStringLiteral("A2"), 2}, {QString(), 0}};
    for (const auto& [mask, count] : counts)
        EXPECT_EQ(KxSurfaceFromSections::LaneCount(mask), count) << mask.toStdString();
}
} // namespace kxsurfacefromsectionstest
