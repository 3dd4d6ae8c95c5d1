// What one add of the station list asks for: the range rules, the special stations of the gradient and the range
// filter of the special stations.

#include "axis/KxStationList.h"

#include "axis/KxAxis.h"
#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxstationslisttest
{
// Builds a request for a range alone; the switches for special stations keep their defaults. A
// flag of false means the bound was not given, and the number passed for it must then have no
// effect.
KxStationRequest Range(bool hasStart, double start, bool hasEnd, double end, double step)
{
    KxStationRequest request;
    request.range = true;
    request.hasStart = hasStart;
    request.hasEnd = hasEnd;
    request.start = start;
    request.end = end;
    request.step = step;
    return request;
}

TEST(KxStationsList, TheRangeGivesItsGridOrItsTwoEnds)
{
    struct Case
    {
        KxStationRequest request;
        std::vector<double> expected;
    };
    // A range shorter than its step gives both ends, so 0 .. 15 by 20 is {0, 15}, while 0 .. 95 by
    // 20 leaves the end out. A step of 0 also gives the two ends, unlike Interval, which returns
    // nothing. With one bound missing, the other is the single station.
    const Case cases[] = {
        {Range(true, 0, true, 100, 20), {0, 20, 40, 60, 80, 100}},
        {Range(true, 0, true, 95, 20), {0, 20, 40, 60, 80}},
        {Range(true, 0, true, 15, 20), {0, 15}},
        {Range(true, 10, true, 50, 0), {10, 50}},
        {Range(false, 0, true, 50, 20), {50}},
        {Range(true, 30, false, 0, 20), {30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxStationList::Collect(nullptr, c.request), c.expected)
            << c.request.start << " .. " << c.request.end << " step " << c.request.step;
}

TEST(KxStationsList, ManyStationsAreAddedAsOneByOneTheFirstOfTwoNearOnesStaying)
{
    KxDoubleArray stations(1);
    KxDoubleArray nominal;
    stations.Add(30.0);
    nominal.Add(31.0);
    // 50.0004 is too near the 50 taken just before, 30.0002 too near the old 30, and 9.9996 too
    // near 10. The result lists what was taken in the order of the input, whereas the array itself
    // stays sorted.
    const std::vector<double> taken =
        KxStationList::AddAll(stations, &nominal, {50.0, 50.0004, 10.0, 30.0002, 9.9996, 70.0}, 0.0005);
    EXPECT_EQ(taken, (std::vector<double>{50.0, 10.0, 70.0}));
    EXPECT_EQ(std::vector<double>(stations.begin(), stations.end()), (std::vector<double>{10.0, 30.0, 50.0, 70.0}));
    // A station added without a nominal one gets its own value there, which keeps both arrays
    // equally long and matched by index.
    EXPECT_EQ(std::vector<double>(nominal.begin(), nominal.end()), (std::vector<double>{10.0, 31.0, 50.0, 70.0}))
        << "the old nominal station stays with its station";
    EXPECT_TRUE(KxStationList::AddAll(stations, nullptr, {10.0001}, 0.0005).empty());
}

class KxStationsListGradient : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Grades +5 %, -5 %, +2 %: a high point at 80 (rounding R 200, 70 .. 90), a low point near 150 (R 1000).
        ASSERT_TRUE(axis.AddVtElement(100.0, 104.0, 0.0, 80.0, 0.0, 1.0 / 200.0));
        ASSERT_TRUE(axis.AddVtElement(104.0, 100.5, 80.0, 150.0, 1.0 / 200.0, 1.0 / 1000.0));
        // The grades -5 % and +2 % differ by 7 %, so the rounding of R 1000 reaches 35 m to either
        // side of 150, from 115 to 185.
        ASSERT_TRUE(axis.AddVtElement(100.5, 101.5, 150.0, 200.0, 1.0 / 1000.0, 0.0));
    }
    // The sides of 120 and 80 make the alignment 200 long, as long as the gradient, with main
    // points at 0, 120 and 200.
    KxAxis axis{QStringLiteral("A"), {KxPoint(0.0, 0.0), KxPoint(120.0, 0.0), KxPoint(120.0, 80.0)}, 0.0};
};

TEST_F(KxStationsListGradient, TheGradientGivesItsTsPointsRoundingsAndApexes)
{
    EXPECT_EQ(KxStationList::TsPoints(axis), (std::vector<double>{0, 80, 150, 200}));
    const std::vector<double> roundings = KxStationList::RoundingPoints(axis);
    ASSERT_EQ(roundings.size(), 4u);
    EXPECT_NEAR(roundings[0], 70.0, 1e-9);
    EXPECT_NEAR(roundings[1], 90.0, 1e-9);
    EXPECT_NEAR(roundings[2], 150.0 - 1000.0 * 0.07 / 2.0, 1e-9);
    EXPECT_NEAR(roundings[3], 150.0 + 1000.0 * 0.07 / 2.0, 1e-9);
    const std::vector<double> apexes = KxStationList::ApexPoints(axis);
    ASSERT_EQ(apexes.size(), 2u);
    // Parabola: the grade g1 + (s - s0) / R is 0 at s0 + R * 0.05 from the rounding start.
    EXPECT_NEAR(apexes[0], 70.0 + 200.0 * 0.05, 1e-6);
    // The rounding starts at 115 with -5 %, and the grade reaches 0 after 50 m, at 165. With
    // unequal grades the low point is therefore not at 150.
    EXPECT_NEAR(apexes[1], 115.0 + 1000.0 * 0.05, 1e-6);
}

TEST_F(KxStationsListGradient, TheRangeFilterKeepsOnlySpecialStationsInsideIt)
{
    KxStationRequest request = Range(true, 50, true, 130, 0);
    request.mainPoints = true;
    request.applyToSpecial = true;
    std::vector<double> kept;
    // Collect does not filter: it returns the range's stations first and then the main points,
    // unsorted. The caller has to ask InRange for each one, which is why 120 comes after 130.
    for (const double station : KxStationList::Collect(&axis, request))
        if (KxStationList::InRange(request, station)) kept.push_back(station);
    EXPECT_EQ(kept, (std::vector<double>{50, 130, 120})) << "main points 0 and 200 lie outside";
    request.applyToSpecial = false;
    // Without applyToSpecial every station passes, even 0, which lies before the start at 50.
    EXPECT_TRUE(KxStationList::InRange(request, 0.0));
    EXPECT_EQ(KxStationList::Collect(&axis, request), (std::vector<double>{50, 130, 0, 120, 200}));
}
} // namespace kxstationslisttest
