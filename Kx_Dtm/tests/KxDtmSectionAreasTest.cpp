// The fill and cut areas between two long profiles. Expected values: data/sections/section_areas.py (its output in
// section_areas.txt) - the areas of GDAL/ogr's Difference of the areas under both profiles, checked there against
// numpy's integral of |h1 - h2| between the sign changes, and numpy's roots of the height difference for the
// crossings.

#include "tasks/KxDtmSectionAreas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace kxdtmsectionareastest
{
using Line = std::vector<KxPoint>;

/// The first profile z = 100 + 0.01 x and the second z = 101 - 0.01 x along a section from x = 0 to 100.
Line RisingPlane()
{
    Line line;
    for (const double x : {0.0, 20.0, 40.0, 60.0, 80.0, 100.0})
        line.emplace_back(x, 100.0 + 0.01 * x);
    return line;
}

Line FallingPlane()
{
    Line line;
    for (const double x : {0.0, 25.0, 75.0, 100.0})
        line.emplace_back(x, 101.0 - 0.01 * x);
    return line;
}

/// Profiles crossing once between points, meeting in a point of one of them where they change sides, touching in
/// a point without changing sides, and meeting in a common point where they change sides again; the second starts
/// before and ends after the first.
const Line kMixedFirst{{0, 10}, {10, 12}, {20, 9}, {30, 9}, {40, 11}, {55, 11}, {60, 10}, {70, 8}};
const Line kMixedSecond{{-5, 10}, {5, 10}, {15, 10}, {25, 10}, {35, 10}, {45, 11}, {60, 10}, {80, 10}};

/// The area of a closed ring by the shoelace formula.
double Shoelace(const Line& ring)
{
    double twice = 0.0;
    for (std::size_t k = 0; k + 1 < ring.size(); ++k)
        twice += ring[k].x * ring[k + 1].y - ring[k + 1].x * ring[k].y;
    return 0.5 * std::fabs(twice);
}

struct ExpectedRegion
{
    double from;
    int sign;
    double area;
};
} // namespace kxdtmsectionareastest

using namespace kxdtmsectionareastest;

TEST(KxDtmSectionAreasTest, CrossingPlanesGiveOneCutAndOneFillSplitAtTheCrossing)
{
    const std::vector<PROFPAIR> list = KxDtmSectionAreas::CompareProfiles(RisingPlane(), FallingPlane());
    // Stations 0 (both), 20, 25, 40, the crossing, 60, 75, 80 and 100 (both).
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list[0].kind, PROFPAIR::kBoth);
    EXPECT_EQ(list[2].kind, PROFPAIR::kSecond);
    EXPECT_NEAR(list[2].h1, 100.25, 1e-9) << "the first profile's height interpolated at 25";
    EXPECT_NEAR(list[3].h2, 100.6, 1e-9) << "the second profile's height interpolated at 40";
    ASSERT_EQ(list[4].kind, PROFPAIR::kCrossing);
    EXPECT_NEAR(list[4].station, 50.0, 1e-9);
    EXPECT_NEAR(list[4].h1, 100.5, 1e-9);
    EXPECT_EQ(list[4].h1, list[4].h2);
    EXPECT_EQ(list[8].kind, PROFPAIR::kBoth);

    const std::vector<KxDtmSectionAreas::Region> regions = KxDtmSectionAreas::Regions(list);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].sign, -1) << "below the other model: cut";
    EXPECT_EQ(regions[1].sign, 1) << "above: fill";
    EXPECT_EQ(regions[0].last, regions[1].first);
    for (const auto& region : regions)
        EXPECT_NEAR(region.area, 25.0, 1e-6);
}

TEST(KxDtmSectionAreasTest, TheOutlineFollowsEachProfileByItsOwnPoints)
{
    const std::vector<PROFPAIR> list = KxDtmSectionAreas::CompareProfiles(RisingPlane(), FallingPlane());
    const std::vector<KxDtmSectionAreas::Region> regions = KxDtmSectionAreas::Regions(list);
    ASSERT_FALSE(regions.empty());
    const std::vector<KxPoint> ring = KxDtmSectionAreas::RegionPolygon(list, regions[0]);
    // Forward on the first profile without the interpolated 25, back on the second without 20 and 40.
    const std::vector<KxPoint> expected{{0, 100},      {20, 100.2}, {40, 100.4}, {50, 100.5},
                                        {50, 100.5},   {25, 100.75}, {0, 101},   {0, 100}};
    ASSERT_EQ(ring.size(), expected.size());
    for (std::size_t k = 0; k < ring.size(); ++k) {
        EXPECT_NEAR(ring[k].x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(ring[k].y, expected[k].y, 1e-9) << k;
    }
}

TEST(KxDtmSectionAreasTest, RegionsAndAreasEqualOgrOnMixedProfiles)
{
    const std::vector<PROFPAIR> list = KxDtmSectionAreas::CompareProfiles(kMixedFirst, kMixedSecond);
    ASSERT_FALSE(list.empty());
    EXPECT_NEAR(list.front().station, 0.0, 1e-12) << "the second profile's point at -5 has nothing to compare with";
    EXPECT_NEAR(list.back().station, 70.0, 1e-12) << "nor its point at 80";
    int crossings = 0;
    for (const PROFPAIR& pair : list)
        if (pair.kind == PROFPAIR::kCrossing) {
            ++crossings;
            EXPECT_NEAR(pair.station, 16.666666666667, 1e-9);
        }
    EXPECT_EQ(crossings, 1);
    // ogr's pieces from 35 and from 45 touch at 45 on the same side: one area here.
    const std::vector<ExpectedRegion> ogr{{0.0, 1, 16.666666666667},
                                          {16.666666666667, -1, 14.166666666667},
                                          {35.0, 1, 2.5 + 5.0},
                                          {60.0, -1, 10.0}};
    const std::vector<KxDtmSectionAreas::Region> regions = KxDtmSectionAreas::Regions(list);
    ASSERT_EQ(regions.size(), ogr.size());
    for (std::size_t k = 0; k < regions.size(); ++k) {
        EXPECT_NEAR(list[regions[k].first].station, ogr[k].from, 1e-9) << k;
        EXPECT_EQ(regions[k].sign, ogr[k].sign) << k;
        EXPECT_NEAR(regions[k].area, ogr[k].area, 1e-6) << k;
        EXPECT_NEAR(Shoelace(KxDtmSectionAreas::RegionPolygon(list, regions[k])), ogr[k].area, 1e-6) << k;
    }
}

TEST(KxDtmSectionAreasTest, ShortOrEqualProfilesGiveNoArea)
{
    const Line single{{0, 100}};
    EXPECT_TRUE(KxDtmSectionAreas::CompareProfiles(single, RisingPlane()).empty());
    EXPECT_TRUE(KxDtmSectionAreas::CompareProfiles(RisingPlane(), single).empty());
    const std::vector<PROFPAIR> same = KxDtmSectionAreas::CompareProfiles(RisingPlane(), RisingPlane());
    EXPECT_EQ(same.size(), RisingPlane().size());
    EXPECT_TRUE(KxDtmSectionAreas::Regions(same).empty());
    const Line apart{{200, 100}, {300, 100}};
    EXPECT_TRUE(KxDtmSectionAreas::CompareProfiles(RisingPlane(), apart).empty()) << "no common stations";
}

TEST(KxDtmSectionAreasTest, AreasTakenWhileTheListIsBuiltAreThoseOfTheList)
{
    // Crossings between points, a touch and a side change in a common point, profiles ending in a common point
    // without a side, and a pair with no side at all.
    const Line touchingEnd{{0, 10}, {10, 12}, {20, 10}};
    const Line level{{0, 10}, {10, 10}, {20, 10}};
    const std::vector<std::pair<Line, Line>> pairs{{RisingPlane(), FallingPlane()},
                                                   {FallingPlane(), RisingPlane()},
                                                   {kMixedFirst, kMixedSecond},
                                                   {kMixedSecond, kMixedFirst},
                                                   {touchingEnd, level},
                                                   {level, level}};
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const std::vector<PROFPAIR> expected = KxDtmSectionAreas::CompareProfiles(pairs[p].first, pairs[p].second);
        const std::vector<KxDtmSectionAreas::Region> expectedRegions = KxDtmSectionAreas::Regions(expected);
        // Buffers of an earlier section, emptied by the call.
        std::vector<PROFPAIR> list(3);
        std::vector<KxDtmSectionAreas::Region> regions(5, {1, 2, 1, 7.0});
        KxDtmSectionAreas::CompareProfiles(pairs[p].first, pairs[p].second, list, regions);
        ASSERT_EQ(list.size(), expected.size()) << p;
        for (std::size_t k = 0; k < list.size(); ++k) {
            EXPECT_EQ(list[k].station, expected[k].station) << p << " " << k;
            EXPECT_EQ(list[k].h1, expected[k].h1) << p << " " << k;
            EXPECT_EQ(list[k].h2, expected[k].h2) << p << " " << k;
            EXPECT_EQ(list[k].kind, expected[k].kind) << p << " " << k;
        }
        ASSERT_EQ(regions.size(), expectedRegions.size()) << p;
        for (std::size_t k = 0; k < regions.size(); ++k) {
            EXPECT_EQ(regions[k].first, expectedRegions[k].first) << p << " " << k;
            EXPECT_EQ(regions[k].last, expectedRegions[k].last) << p << " " << k;
            EXPECT_EQ(regions[k].sign, expectedRegions[k].sign) << p << " " << k;
            EXPECT_EQ(regions[k].area, expectedRegions[k].area) << p << " " << k;
        }
    }
    // The fill of the pair ending in a common point ends there: 10 m up to 2 m above and back, 20 m².
    std::vector<PROFPAIR> list;
    std::vector<KxDtmSectionAreas::Region> regions;
    KxDtmSectionAreas::CompareProfiles(touchingEnd, level, list, regions);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].sign, 1);
    EXPECT_EQ(regions[0].last, list.size() - 1);
    EXPECT_NEAR(regions[0].area, 20.0, 1e-12);
}
