// The cut of segments with one straight (KxHzStraightCut) gives, wherever it decides, the crossings that the
// alignment's own IntersectLineAt gives for that element, bit for bit: over random straights (small and Gauss-Krüger
// sized coordinates, due north, east, south and west and any bearing, at offsets) and random segments (crossing,
// missing, along the straight, beyond its ends, axis-parallel, short), under random station bounds. The straight's
// evaluation (KxHzStraight) is compared with the element's in the same way, the directions kept in a memo with
// those computed, and the decision of the Newton steps without the root with the root.

#include "axis/KxHzStraightCut.h"
#include "axis/KxAxis.h"
#include "axis/KxHzCrossing.h"
#include "axis/KxHzElement.h"
#include "axis/KxHzStraight.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (!SameBits(a[k], b[k])) return false;
    return true;
}

/// Random straights and segments about them.
class StraightCutCases
{
public:
    explicit StraightCutCases(unsigned seed) : m_random(seed) {}

    /// A start, a bearing (gon), a start station and a length (m) for AddHzElement.
    void Straight(double& x, double& y, double& bearing, double& s1, double& length)
    {
        const double origins[] = {0.0, 1000.0, 4.5e6};
        const double origin = origins[Pick(3)];
        x = origin + Uniform(-500.0, 500.0);
        y = origin + Uniform(-500.0, 500.0);
        const double exact[] = {0.0, 100.0, 200.0, 300.0, 50.0};
        bearing = Pick(3) == 0 ? exact[Pick(5)] : Uniform(0.0, 400.0);
        s1 = Pick(2) == 0 ? 0.0 : Uniform(-100.0, 5000.0);
        length = Pick(6) == 0 ? Uniform(0.0011, 0.01) : Uniform(0.5, 800.0);
    }

    /// A segment near the straight from (x, y) along the tangent (tx, ty) over the length.
    void Segment(double x, double y, double tx, double ty, double length, double p[4])
    {
        const double u = Uniform(-0.1, 1.1) * length, across = Uniform(-30.0, 30.0);
        const double cx = x + tx * u + ty * across, cy = y + ty * u - tx * across;
        const double size = Pick(8) == 0 ? Uniform(0.0, 0.002) : Uniform(0.5, 60.0);
        double dx = Uniform(-1.0, 1.0) * size, dy = Uniform(-1.0, 1.0) * size;
        switch (Pick(6)) {
        case 0: // axis-parallel
            (Pick(2) == 0 ? dx : dy) = 0.0;
            break;
        case 1: // along the straight, a little beside it
            dx = tx * size;
            dy = ty * size;
            break;
        default:
            break;
        }
        p[0] = cx - dx;
        p[1] = cy - dy;
        p[2] = cx + dx;
        p[3] = cy + dy;
    }

    double Offset()
    {
        const double exact[] = {0.0, 2.5, -7.0};
        return Pick(2) == 0 ? exact[Pick(3)] : Uniform(-40.0, 40.0);
    }

    void Bounds(double s1, double length, double& first, double& last)
    {
        first = Pick(2) == 0 ? -1e100 : s1 + Uniform(-0.1, 0.6) * length;
        last = Pick(2) == 0 ? 1e100 : s1 + Uniform(0.4, 1.1) * length;
    }

    double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_random); }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

private:
    std::mt19937_64 m_random;
};
} // namespace

TEST(KxHzStraightCut, CrossingsAreThoseOfTheAlignmentBitForBit)
{
    StraightCutCases cases(20270104u);
    // Every other cut goes through one memo of directions, which the random directions keep overwriting.
    KxHzStraight::Directions directions;
    std::int64_t decided = 0, crossings = 0, all = 0;
    for (int straightCase = 0; straightCase < 400; ++straightCase) {
        double x = 0.0, y = 0.0, bearing = 0.0, s1 = 0.0, length = 0.0;
        cases.Straight(x, y, bearing, s1, length);
        KxAxis axis(QStringLiteral("Cut"));
        ASSERT_EQ(axis.AddHzElement(x, y, bearing, s1, s1 + length, 0.0, 0.0, kHzLinear), 1);
        const KxHzElement& element = *axis.GetHzElement(0);
        KxPoint start, tangent;
        element.GetStart(&start, &tangent);
        for (int offsetCase = 0; offsetCase < 3; ++offsetCase) {
            const double offset = cases.Offset();
            const KxHzStraightCut cut(element, offset);
            for (int segmentCase = 0; segmentCase < 60; ++segmentCase) {
                double p[4];
                cases.Segment(start.x, start.y, tangent.x, tangent.y, length, p);
                double first = 0.0, last = 0.0;
                cases.Bounds(s1, length, first, last);
                std::vector<double> stations, distances, ownStations, ownDistances;
                const int expected =
                    axis.IntersectLineAt(0, p[0], p[1], p[2], p[3], stations, distances, offset, first, last);
                const int count = cut.Cut(p[0], p[1], p[2], p[3], ownStations, ownDistances, first, last,
                                          segmentCase % 2 ? &directions : nullptr);
                ++all;
                if (count == KxHzStraightCut::kUndecided) {
                    EXPECT_TRUE(ownStations.empty() && ownDistances.empty());
                    continue;
                }
                ++decided;
                crossings += count;
                ASSERT_EQ(count, expected) << straightCase << " " << offsetCase << " " << segmentCase;
                EXPECT_TRUE(SameBits(ownStations, stations)) << straightCase << " " << offsetCase << " " << segmentCase;
                EXPECT_TRUE(SameBits(ownDistances, distances))
                    << straightCase << " " << offsetCase << " " << segmentCase;
            }
        }
    }
    // The cut decides all but the few segments it leaves (shorter than 1 mm), and many of them cross.
    EXPECT_GT(decided, all * 8 / 10);
    EXPECT_GT(crossings, all / 10);
}

TEST(KxHzStraightCut, GridLinesThroughTheMemoAreCutAsByTheAlignment)
{
    // The lines of a 1 m grid at Gauss-Krüger coordinates: three directions, each the same to the last bit.
    KxAxis axis(QStringLiteral("Cut"));
    ASSERT_EQ(axis.AddHzElement(4500010.3, 5600010.7, 37.5, 0.0, 40.0, 0.0, 0.0, kHzLinear), 1);
    const KxHzStraightCut cut(*axis.GetHzElement(0), 1.5);
    KxHzStraight::Directions directions;
    int crossings = 0;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) {
            const double x = 4500000.0 + i, y = 5600000.0 + j;
            const double ends[3][2] = {{x + 1.0, y}, {x, y + 1.0}, {x + 1.0, y + 1.0}};
            for (const auto& end : ends) {
                std::vector<double> stations, distances, ownStations, ownDistances;
                const int expected =
                    axis.IntersectLineAt(0, x, y, end[0], end[1], stations, distances, 1.5, -1e100, 1e100);
                ASSERT_EQ(cut.Cut(x, y, end[0], end[1], ownStations, ownDistances, -1e100, 1e100, &directions),
                          expected);
                EXPECT_TRUE(SameBits(ownStations, stations) && SameBits(ownDistances, distances)) << i << " " << j;
                crossings += expected;
            }
        }
    EXPECT_GE(crossings, 50);
}

TEST(KxHzStraightCut, AppendsToWhatTheListsHold)
{
    KxAxis axis(QStringLiteral("Cut"));
    ASSERT_EQ(axis.AddHzElement(100.0, 200.0, 100.0, 0.0, 50.0, 0.0, 0.0, kHzLinear), 1);
    const KxHzStraightCut cut(*axis.GetHzElement(0), 0.0);
    std::vector<double> stations = {7.0}, distances = {8.0};
    // The segment (110, 195) - (110, 205) meets the straight heading east at station 10, 5 m from its start (to the
    // 1.7e-9 m by which 100 gon through the gon constant turns off east over 10 m).
    ASSERT_EQ(cut.Cut(110.0, 195.0, 110.0, 205.0, stations, distances, -1e100, 1e100), 1);
    ASSERT_EQ(stations.size(), 2u);
    EXPECT_EQ(stations[0], 7.0);
    EXPECT_NEAR(stations[1], 10.0, 1e-9);
    EXPECT_NEAR(distances[1], 5.0, 1e-8);
    // Outside the station bounds nothing is appended.
    EXPECT_EQ(cut.Cut(110.0, 195.0, 110.0, 205.0, stations, distances, 20.0, 1e100), 0);
    EXPECT_EQ(stations.size(), 2u);
}

TEST(KxHzStraightCut, LeavesWhatItDoesNotRepeat)
{
    KxAxis axis(QStringLiteral("Cut"));
    // An arc, and a straight starting on the line x = 0.
    ASSERT_EQ(axis.AddHzElement(100.0, 100.0, 100.0, 0.0, 50.0, 0.01, 0.01, kHzLinear), 1);
    ASSERT_EQ(axis.AddHzElement(0.0, 100.0, 100.0, 0.0, 50.0, 0.0, 0.0, kHzLinear), 1);
    std::vector<double> stations, distances;
    for (std::int64_t k = 0; k < 2; ++k) {
        const KxHzStraightCut cut(*axis.GetHzElement(k), 0.0);
        EXPECT_EQ(cut.Cut(10.0, 95.0, 10.0, 105.0, stations, distances, -1e100, 1e100), KxHzStraightCut::kUndecided)
            << k;
    }
    // A segment shorter than 1 mm.
    ASSERT_EQ(axis.AddHzElement(100.0, 200.0, 100.0, 0.0, 50.0, 0.0, 0.0, kHzLinear), 1);
    const KxHzStraightCut cut(*axis.GetHzElement(2), 0.0);
    EXPECT_EQ(cut.Cut(110.0, 200.0, 110.0, 200.0005, stations, distances, -1e100, 1e100), KxHzStraightCut::kUndecided);
    EXPECT_TRUE(stations.empty());
}

TEST(KxHzStraight, PositionsAreTheElementsBitForBit)
{
    StraightCutCases cases(7u);
    int compared = 0;
    for (int straightCase = 0; straightCase < 300; ++straightCase) {
        double x = 0.0, y = 0.0, bearing = 0.0, s1 = 0.0, length = 0.0;
        cases.Straight(x, y, bearing, s1, length);
        KxHzElement element;
        ASSERT_EQ(element.SetParams(x, y, bearing, s1, s1 + length, 0.0, 0.0, kHzLinear), 1);
        KxHzStraight straight;
        ASSERT_TRUE(straight.SetFromElement(element)) << straightCase;
        for (int k = 0; k < 40; ++k) {
            // Around the ends and their 1 mm margins, and far beyond.
            const double near[] = {s1, s1 + length, s1 - 0.001, s1 + length + 0.001};
            const double s =
                k % 4 == 0 ? near[cases.Pick(4)] + cases.Uniform(-2e-6, 2e-6) : s1 + cases.Uniform(-0.5, 1.5) * length;
            const double d = cases.Offset();
            KxPoint point, tangent, own, ownTangent;
            double curvature = 1.0, ownCurvature = 1.0;
            const int result = element.GetPosition(s, d, point, tangent, &curvature);
            ASSERT_EQ(straight.GetPosition(s, d, own, ownTangent, &ownCurvature), result);
            ASSERT_FALSE(straight.Left());
            EXPECT_TRUE(SameBits(own.x, point.x) && SameBits(own.y, point.y)) << straightCase << " " << k;
            EXPECT_TRUE(SameBits(ownTangent.x, tangent.x) && SameBits(ownTangent.y, tangent.y))
                << straightCase << " " << k;
            EXPECT_TRUE(SameBits(ownCurvature, curvature));
            ++compared;
        }
    }
    EXPECT_EQ(compared, 300 * 40);
}

TEST(KxHzStraight, SegmentsAreTheAlignmentsSegmentElements)
{
    StraightCutCases cases(11u);
    for (int k = 0; k < 2000; ++k) {
        double p[4];
        cases.Segment(cases.Uniform(-1e3, 1e3) + (k % 2 ? 4.5e6 : 0.0), cases.Uniform(-1e3, 1e3), 0.6, 0.8,
                      cases.Uniform(1.0, 100.0), p);
        KxHzStraight straight;
        if (!straight.SetFromSegment(p[0], p[1], p[2], p[3])) continue;
        // The element the alignment cuts a segment as.
        const KxPoint from(p[0], p[1]);
        KxHzElement element;
        ASSERT_EQ(element.SetParams(p[0], p[1], from.BearingTo(p[2], p[3], 2, 1), 0.0, from.DistTo(p[2], p[3]), 0.0,
                                    0.0, kHzLinear),
                  1);
        for (const double s :
             {0.0, element.GetEndStation(), element.GetEndStation() * 0.37, -3.0, element.GetEndStation() + 4.0}) {
            KxPoint point, tangent, own, ownTangent;
            ASSERT_EQ(straight.GetPosition(s, 0.0, own, ownTangent), element.GetPosition(s, 0.0, point, tangent));
            EXPECT_TRUE(SameBits(own.x, point.x) && SameBits(own.y, point.y)) << k << " " << s;
            EXPECT_TRUE(SameBits(ownTangent.x, tangent.x) && SameBits(ownTangent.y, tangent.y)) << k << " " << s;
        }
        EXPECT_FALSE(straight.Left());
    }
}

TEST(KxHzStraight, MarksAnEvaluationOnAZeroCoordinateAsLeft)
{
    // Heading east from (-5, 3): at station 5 the point lies on x = 0, where the element's series may differ.
    KxHzElement element;
    ASSERT_EQ(element.SetParams(-5.0, 3.0, 100.0, 0.0, 20.0, 0.0, 0.0, kHzLinear), 1);
    KxHzStraight straight;
    ASSERT_TRUE(straight.SetFromElement(element));
    KxPoint point, tangent;
    straight.GetPosition(4.0, 0.0, point, tangent);
    EXPECT_FALSE(straight.Left());
    straight.GetPosition(5.0, 0.0, point, tangent);
    ASSERT_EQ(point.x, 0.0);
    EXPECT_TRUE(straight.Left());
    // A start on a coordinate axis, a curvature of −0 and an arc are not held.
    KxHzElement onAxis, negativeZero, arc;
    ASSERT_EQ(onAxis.SetParams(0.0, 3.0, 100.0, 0.0, 20.0, 0.0, 0.0, kHzLinear), 1);
    ASSERT_EQ(negativeZero.SetParams(1.0, 3.0, 100.0, 0.0, 20.0, -0.0, 0.0, kHzLinear), 1);
    ASSERT_EQ(arc.SetParams(1.0, 3.0, 100.0, 0.0, 20.0, 0.01, 0.01, kHzLinear), 1);
    EXPECT_FALSE(straight.SetFromElement(onAxis));
    EXPECT_FALSE(straight.SetFromElement(negativeZero));
    EXPECT_FALSE(straight.SetFromElement(arc));
}

TEST(KxHzCrossing, MetDecidesAsTheRoot)
{
    std::mt19937_64 random(3u);
    std::uniform_real_distribution<double> exponent(-12.0, -9.0), sign(-1.0, 1.0);
    const double special[] = {0.0,
                              -0.0,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              1e-10,
                              2e-10,
                              5e-11,
                              7.0710678118654e-11};
    const auto value = [&](int k) {
        if (k % 10 == 0) return special[static_cast<std::size_t>(k / 10) % 8];
        return (sign(random) < 0.0 ? -1.0 : 1.0) * std::pow(10.0, exponent(random));
    };
    for (int k = 0; k < 200000; ++k) {
        const double fx = value(k), fy = value(k / 3);
        ASSERT_EQ(KxHzCrossing::Met(fx, fy), std::hypot(fx, fy) < 1e-10) << fx << " " << fy;
    }
}
