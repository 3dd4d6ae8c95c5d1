// KxLineIntersections: crossings of a zigzag with a level line, heights from either line or their mean; lines that
// meet only beyond their ends are found with extend on (switched on by itself) and their heights continue the end
// segments; parallel lines switch extend back off; symbol texts of name and code.
//
// Expected values: tests/data/measure/line_intersections_oracle.py (shapely intersection and project, numpy interp):
//   zigzag over level
//     x 5 y 5 sLine 7.07106781186548 sEdge 5 zLine 15 zEdge 5 zMean 10
//     x 15 y 5 sLine 21.2132034355964 sEdge 15 zLine 15 zEdge 15 zMean 15
//     x 25 y 5 sLine 35.3553390593274 sEdge 25 zLine 15 zEdge 25 zMean 20
//   beyond both ends
//     x 15 y 0 sLine 15 sEdge 5 zLine 15 zEdge 5 zMean 10

#include "measure/KxLineIntersections.h"

#include "KxDrawRegisterResources.h"
#include "drawing/KxDrawBase.h"
#include "elements/KxSymbolElement.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

namespace kxlineintersectionstest
{
using L = KxLineIntersections;
constexpr double kTol = 1e-9;

std::vector<tagPOLYVERTEX> Vertices(std::initializer_list<std::array<double, 3>> points)
{
    std::vector<tagPOLYVERTEX> list;
    for (const auto& p : points) {
        tagPOLYVERTEX v;
        v.x = p[0], v.y = p[1], v.z = p[2];
        list.push_back(v);
    }
    return list;
}

std::vector<tagPOLYVERTEX> Zigzag()
{
    return Vertices({{0, 0, 10}, {10, 10, 20}, {20, 0, 10}, {30, 10, 20}});
}
std::vector<tagPOLYVERTEX> Level()
{
    return Vertices({{0, 5, 0}, {30, 5, 30}});
}

TEST(KxLineIntersectionsTest, CrossingsAndHeightsEqualTheOracle)
{
    struct Row
    {
        double x, y, sLine, sEdge, zLine, zEdge, zMean;
    };
    const std::array<Row, 3> expected{{{5, 5, 7.07106781186548, 5, 15, 5, 10},
                                       {15, 5, 21.2132034355964, 15, 15, 15, 15},
                                       {25, 5, 35.3553390593274, 25, 15, 25, 20}}};
    L cut(Zigzag(), Level());
    const std::array<int, 3> sources{L::kHeightOfLine, L::kHeightOfEdge, L::kMeanHeight};
    for (int source : sources) {
        L::Options options;
        options.interpolate = 1;
        options.heightSource = source;
        ASSERT_EQ(cut.Compute(options), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const L::Crossing& c = cut.Crossings()[i];
            const Row& r = expected[i];
            EXPECT_NEAR(c.x, r.x, kTol) << i;
            EXPECT_NEAR(c.y, r.y, kTol) << i;
            EXPECT_NEAR(c.stationOnLine, r.sLine, 1e-9) << i;
            EXPECT_NEAR(c.stationOnEdge, r.sEdge, 1e-9) << i;
            const double z = source == L::kHeightOfLine ? r.zLine : source == L::kHeightOfEdge ? r.zEdge : r.zMean;
            EXPECT_NEAR(c.z, z, 1e-9) << source << " " << i;
        }
        EXPECT_TRUE(cut.LineExtensions().empty());
        EXPECT_TRUE(cut.EdgeExtensions().empty());
    }
    L::Options flat;
    ASSERT_EQ(cut.Compute(flat), expected.size());
    for (const L::Crossing& c : cut.Crossings())
        EXPECT_EQ(c.z, 0.0) << "heights off";
}

TEST(KxLineIntersectionsTest, LinesMeetingBeyondTheirEndsSwitchExtendOnAndContinueTheEndSegments)
{
    L cut(Vertices({{0, 0, 0}, {10, 0, 10}}), Vertices({{15, -5, 0}, {15, -1, 4}}));
    L::Options options;
    options.interpolate = 1;
    EXPECT_EQ(cut.Compute(options), 0u);
    ASSERT_EQ(cut.ComputeWithAutoExtension(options), 1u);
    EXPECT_EQ(options.extend, 1);
    const L::Crossing& c = cut.Crossings()[0];
    EXPECT_NEAR(c.x, 15.0, kTol);
    EXPECT_NEAR(c.y, 0.0, kTol);
    EXPECT_NEAR(c.stationOnLine, 15.0, 1e-9);
    EXPECT_NEAR(c.stationOnEdge, 5.0, 1e-9);
    EXPECT_NEAR(c.z, 10.0, 1e-9);
    EXPECT_EQ(cut.LineExtensions(), std::vector<int>{0});
    EXPECT_EQ(cut.EdgeExtensions(), std::vector<int>{0});
    // Off again: the heights outside a line are 0 without extending.
    EXPECT_EQ(L::HeightAt(15.0, cut.LineVertices(), 0), 0.0);
    EXPECT_NEAR(L::HeightAt(15.0, cut.LineVertices(), 1), 15.0, 1e-9);
    EXPECT_NEAR(L::HeightAt(-2.0, cut.LineVertices(), 1), -2.0, 1e-9);
}

TEST(KxLineIntersectionsTest, LinesThatNeverMeetSwitchExtendBackOff)
{
    L cut(Vertices({{0, 0, 0}, {10, 0, 0}}), Vertices({{0, 3, 0}, {10, 3, 0}}));
    L::Options options;
    EXPECT_EQ(cut.ComputeWithAutoExtension(options), 0u);
    EXPECT_EQ(options.extend, 0);
    EXPECT_TRUE(cut.Crossings().empty());
    L none(Vertices({{0, 0, 0}, {10, 0, 0}}), {});
    EXPECT_EQ(none.ComputeWithAutoExtension(options), 0u);
}

TEST(KxLineIntersectionsTest, SymbolsCarryNameAndCode)
{
    KxDrawRegisterResources();
    struct Case
    {
        const char* name;
        const char* code;
        const char* text;
    };
    const Case cases[] = {{"P1", "", "P1"}, {" S1 ", " ABC ", "S1|ABC"}, {"S1", "  ", "S1"}};
    for (const Case& k : cases) {
        L::Point p;
        p.x = 15.0, p.y = 5.0, p.z = 12.5;
        p.name = QString::fromLatin1(k.name);
        p.code = QString::fromLatin1(k.code);
        EXPECT_EQ(L::SymbolText(p.name, p.code), QString::fromLatin1(k.text));
        tagDRAWDESC* e = L::MakeSymbol(p, nullptr, 2.0, 30.0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(KxSymbolElement::TextOf(e), QString::fromLatin1(k.text));
        const KxSymbolElement::Values v = KxSymbolElement::ValuesOf(e);
        EXPECT_NEAR(v.x, 15.0, kTol);
        EXPECT_NEAR(v.y, 5.0, kTol);
        EXPECT_NEAR(v.z, 12.5, kTol);
        EXPECT_NEAR(v.sizeMm, 2.0, 1e-6);
        EXPECT_NEAR(v.rotation, 30.0, 1e-6);
        KxDrawBase::FreeElement(e);
    }
}
} // namespace kxlineintersectionstest
