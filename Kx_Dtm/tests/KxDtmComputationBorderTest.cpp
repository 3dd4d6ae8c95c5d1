// The computation border of a model (its outer border, else the envelope of its points) and the identity test of
// two borders: another start vertex, the other orientation, a closing vertex and extra collinear vertices pass; a
// vertex 2 mm off, a missing corner or an extra corner fail.

#include "tasks/KxDtmComputationBorder.h"

#include "KxDtmPlaneProjects.h"

#include <gtest/gtest.h>

namespace kxdtmcomputationbordertest
{
KxDtmPlanRing BorderRing(std::initializer_list<std::array<double, 2>> vertices)
{
    KxDtmPlanRing ring;
    for (const auto& v : vertices) {
        ring.east.push_back(v[0]);
        ring.north.push_back(v[1]);
    }
    return ring;
}

TEST(KxDtmComputationBorderTest, TheSameBorderPassesHoweverItIsGiven)
{
    // An L-shaped border, clockwise from the origin.
    const KxDtmPlanRing earlier = BorderRing({{0, 0}, {0, 50}, {30, 50}, {30, 20}, {60, 20}, {60, 0}});
    struct Case
    {
        const char* what;
        KxDtmPlanRing later;
        bool identical;
    } const cases[] = {
        {"itself", earlier, true},
        {"another start vertex", BorderRing({{30, 20}, {60, 20}, {60, 0}, {0, 0}, {0, 50}, {30, 50}}), true},
        {"reversed", BorderRing({{60, 0}, {60, 20}, {30, 20}, {30, 50}, {0, 50}, {0, 0}}), true},
        {"closed", BorderRing({{0, 50}, {30, 50}, {30, 20}, {60, 20}, {60, 0}, {0, 0}, {0, 50}}), true},
        {"extra collinear vertices",
         BorderRing({{0, 0}, {0, 25}, {0, 50}, {30, 50}, {30, 20}, {45, 20.0004}, {60, 20}, {60, 0}, {20, 0}}), true},
        {"reversed, another start and collinear",
         BorderRing({{30, 35}, {30, 50}, {0, 50}, {0, 0}, {60, 0}, {60, 20}, {30, 20}}), true},
        {"a vertex 2 mm off", BorderRing({{0, 0}, {0, 50}, {30, 50}, {30.002, 20}, {60, 20}, {60, 0}}), false},
        {"shifted by 2 mm",
         BorderRing({{0.002, 0}, {0.002, 50}, {30.002, 50}, {30.002, 20}, {60.002, 20}, {60.002, 0}}), false},
        {"a corner missing", BorderRing({{0, 0}, {0, 50}, {30, 50}, {60, 20}, {60, 0}}), false},
        {"an extra corner", BorderRing({{0, 0}, {0, 50}, {30, 50}, {30, 20}, {60, 20}, {61, 10}, {60, 0}}), false},
        {"empty", KxDtmPlanRing{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KxDtmComputationBorder::AreIdentical(earlier, c.later), c.identical);
        EXPECT_EQ(KxDtmComputationBorder::AreIdentical(c.later, earlier), c.identical) << "either way round";
    }
}

TEST(KxDtmComputationBorderTest, TheNormalizedRingIsOpenClockwiseAndWithoutCollinearVertices)
{
    const KxDtmPlanRing ring =
        KxDtmComputationBorder::Normalized(BorderRing({{0, 0}, {10, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}}));
    // Counter-clockwise as given, so reversed: (0,10) -> (20,10) -> (20,0) -> (0,0), clockwise with east right
    // and north up.
    EXPECT_EQ(ring.east, (std::vector<double>{0, 20, 20, 0}));
    EXPECT_EQ(ring.north, (std::vector<double>{10, 10, 0, 0}));
}

TEST(KxDtmComputationBorderTest, TheBorderRingsOrTheEnvelopeBoundAModel)
{
    KxDtmPlaneProjects open;
    KxDtmTargetProject* project = open.AddPlane(QStringLiteral("Plan"), {100.0, 0.01, 0.02});
    ASSERT_NE(project, nullptr);
    const KxDtmPlanRing square = BorderRing({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // The triangulation makes the hull the outer border; then the border goes and only the envelope is left.
    ASSERT_EQ(project->Dtm()->HasBorder(), 1);
    struct Case
    {
        const char* what;
        bool removeBorder;
        bool useBorder;
    } const cases[] = {{"the border ring", false, true},
                       {"the envelope by choice", false, false},
                       {"the envelope without border", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.removeBorder) {
            ASSERT_EQ(project->Dtm()->RemoveAllBorders(0, 0), 1);
            ASSERT_EQ(project->Dtm()->HasBorder(), 0);
        }
        const std::vector<KxDtmPlanRing> rings =
            KxDtmComputationBorder::Rings(*project->Dtm()->GetDtmBase(), c.useBorder);
        ASSERT_EQ(rings.size(), 1u);
        EXPECT_EQ(rings[0].Size(), 41u) << "closed, through the 40 edge points of the grid";
        EXPECT_TRUE(KxDtmComputationBorder::AreIdentical(rings[0], square));
        EXPECT_EQ(KxDtmComputationBorder::Normalized(rings[0]).Size(), 4u) << "the grid's edge points are collinear";
    }
}
} // namespace kxdtmcomputationbordertest

namespace kxdtmcomputationbordertest
{
/// The plan area (m2) of a painter path, from its fill polygons.
double CommonAreaSize(const QPainterPath& path)
{
    double twice = 0.0;
    for (const QPolygonF& polygon : path.toFillPolygons())
        for (qsizetype k = 0; k + 1 < polygon.size(); ++k)
            twice += polygon[k].x() * polygon[k + 1].y() - polygon[k + 1].x() * polygon[k].y();
    return std::abs(0.5 * twice);
}

TEST(KxDtmComputationBorderTest, TheCommonAreaIsWhereBothModelsCount)
{
    const std::vector<KxDtmPlanRing> square{BorderRing({{0, 0}, {0, 100}, {100, 100}, {100, 0}})};
    const std::vector<KxDtmPlanRing> shifted{BorderRing({{50, 0}, {50, 100}, {150, 100}, {150, 0}})};
    const std::vector<KxDtmPlanRing> apart{BorderRing({{200, 0}, {200, 10}, {210, 10}, {210, 0}})};
    // Two rings of one model: their union counts.
    const std::vector<KxDtmPlanRing> two{BorderRing({{-10, 0}, {-10, 10}, {10, 10}, {10, 0}}),
                                         BorderRing({{90, 90}, {90, 110}, {110, 110}, {110, 90}})};
    EXPECT_NEAR(CommonAreaSize(KxDtmComputationBorder::CommonArea(square, shifted)), 5000.0, 1e-6);
    EXPECT_NEAR(CommonAreaSize(KxDtmComputationBorder::CommonArea(square, two)), 200.0, 1e-6);
    EXPECT_TRUE(KxDtmComputationBorder::CommonArea(square, apart).isEmpty());
}
} // namespace kxdtmcomputationbordertest
