// KxCoorLine arcs adapted to an exchange of axes and to a change of datum, and removed. The plan: two arcs, one
// between points 0 and 1 and one between 2 and 3, with a straight leg between; a hole (a deleted point) between
// the arcs must not count as an arc. The datum case is a hand calculation: at the central meridian a transverse
// Mercator grid of scale 0.9996 shrinks plane distances by 0.9996 against one of scale 1 on the same ellipsoid.

#include "coorbase/KxCoorLine.h"

#include "KxCoorLineTestSupport.h"
#include "api/KxDatum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kxcoorlinetest::Arc;
using kxcoorlinetest::At;
using kxcoorlinetest::MakeLine;
using kxcoorlinetest::MakeStore;

namespace
{
std::unique_ptr<KxPointArray> ArcAdaptStore()
{
    return MakeStore({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
}

/// 0 (arc 10) 1, hole, 2 (arc -8) 3: point 4 deleted from between 1 and 2 leaves the hole.
std::unique_ptr<KxCoorLine> ArcAdaptLine(KxPointArray* store)
{
    auto line = MakeLine(store, {At(0), Arc(10.0), At(1), At(4), At(2), Arc(-8.0, 1), At(3)});
    line->UpdatePoints(4, -1);
    return line;
}

TEST(KxCoorLineExchangeArcsTest, MirrorNegatesAndPartlyMovedArcsGo)
{
    struct Case
    {
        std::string name;
        int exchange;
        std::vector<std::int64_t> points;
        std::int64_t removed;
        std::vector<double> radii; ///< after applying
    };
    const std::vector<Case> cases = {
        {"all points mirrored", 0, {}, 0, {-10.0, 8.0}},
        {"both ends of the second arc", 0, {2, 3}, 0, {10.0, 8.0}},
        {"one end of the first arc", 0, {1}, 1, {-8.0}},
        {"one end of each arc", 0, {0, 3}, 2, {}},
        {"a height exchanged for all", 1, {}, 2, {}},
        {"a height exchanged for one end of the second arc", 2, {3}, 1, {10.0}},
    };
    auto store = ArcAdaptStore();
    for (const Case& c : cases) {
        auto line = ArcAdaptLine(store.get());
        const std::int64_t* points = c.points.empty() ? nullptr : c.points.data();
        const auto count = static_cast<std::int64_t>(c.points.size());
        EXPECT_EQ(line->ScaleArcs(c.exchange, points, count, 0), c.removed) << c.name << " dry run";
        EXPECT_EQ(line->GetArcCount(), 2) << c.name << " dry run keeps the arcs";
        EXPECT_DOUBLE_EQ(line->GetRadius(0, nullptr), 10.0) << c.name << " dry run keeps the radii";
        EXPECT_EQ(line->ScaleArcs(c.exchange, points, count, 1), c.removed) << c.name;
        std::vector<double> radii;
        for (std::int64_t e = 0; e < line->GetCountInArray(); ++e) {
            if (line->GetValueInArray(e) <= -2) radii.push_back(line->GetRadius(e, nullptr));
        }
        EXPECT_EQ(radii, c.radii) << c.name;
        EXPECT_EQ(line->GetArcCount(), static_cast<std::int64_t>(c.radii.size())) << c.name;
    }
}

TEST(KxCoorLineExchangeArcsTest, RemoveArcsCountsMarkersNotHoles)
{
    auto store = ArcAdaptStore();
    auto line = ArcAdaptLine(store.get());
    EXPECT_EQ(line->RemoveArcs(), 2);
    EXPECT_EQ(line->GetArcCount(), 0);
    for (std::int64_t e = 0; e < line->GetCountInArray(); ++e)
        EXPECT_GT(line->GetValueInArray(e), -2) << e;
    EXPECT_EQ(line->GetCountInArray(), 5) << "four vertices and the hole stay";
}

TEST(KxCoorLineDatumArcsTest, RadiiScaleWithTheGrid)
{
    KxDatum unscaled, scaled;
    unscaled.SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    unscaled.SetTransverseMercator(9.0, 1.0, 500000.0, 0.0, 0);
    scaled.SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
    scaled.SetTransverseMercator(9.0, 0.9996, 500000.0, 0.0, 0);
    // Points at the central meridian (east 500000 m), already in the scaled grid.
    auto store = MakeStore({{499990.0, 5000000.0}, {500010.0, 5000000.0}});
    auto line = MakeLine(store.get(), {At(0), Arc(100.0), At(1)});
    EXPECT_EQ(line->ScaleArcs(&unscaled, &scaled), 1);
    EXPECT_NEAR(line->GetRadius(0, nullptr), 100.0 * 0.9996, 1e-6);
    EXPECT_EQ(line->ScaleArcs(&scaled, &scaled), 1);
    EXPECT_NEAR(line->GetRadius(0, nullptr), 100.0 * 0.9996, 1e-6) << "the same grid keeps the radius";
    EXPECT_EQ(line->ScaleArcs(nullptr, &scaled), 0);
    auto straight = MakeLine(store.get(), {At(0), At(1)});
    EXPECT_EQ(straight->ScaleArcs(&unscaled, &scaled), 0) << "no arcs: nothing to do";
}
} // namespace
