// The joiner of contour segments: which polyline a segment attaches to, the four ways two polylines join (the
// earlier one keeps its direction and its own vertex where they meet), a ring repeating its first point, and a
// level bringing far more keys than it announced.

#include "display/KxDtmContourJoiner.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct JoinerSegment
{
    std::uint64_t ka;
    double ax, ay;
    std::uint64_t kb;
    double bx, by;
};

std::vector<std::vector<double>> JoinAll(const std::vector<JoinerSegment>& segments, std::size_t announced)
{
    KxDtmContourJoiner joiner;
    joiner.Start(announced);
    for (const JoinerSegment& s : segments)
        joiner.Add(s.ka, s.ax, s.ay, s.kb, s.bx, s.by);
    return joiner.Finish();
}

struct JoinCase
{
    const char* name;
    std::vector<JoinerSegment> segments;
    std::vector<double> expected;
};

TEST(KxDtmContourJoiner, LaterPolylinesJoinTheEarlierOneInItsDirection)
{
    // Key 3 is met by two polylines; the earlier one's vertex there (y 9.5) is kept, the later one's (y 9) dropped.
    const JoinCase cases[] = {
        {"later first at earlier last",
         {{1, 1, 1, 2, 2, 4}, {3, 3, 9, 4, 4, 16}, {2, 2, 4, 3, 3, 9.5}},
         {1, 1, 2, 4, 3, 9.5, 4, 16}},
        {"later first at earlier first",
         {{1, 1, 1, 2, 2, 4}, {3, 3, 9, 4, 4, 16}, {1, 1, 1, 3, 3, 9.5}},
         {4, 16, 3, 9.5, 1, 1, 2, 4}},
        {"later last at earlier first",
         {{1, 1, 1, 2, 2, 4}, {4, 4, 16, 3, 3, 9}, {3, 3, 9.5, 1, 1, 1}},
         {4, 16, 3, 9.5, 1, 1, 2, 4}},
        {"later last at earlier last",
         {{1, 1, 1, 2, 2, 4}, {4, 4, 16, 3, 3, 9}, {2, 2, 4, 3, 3, 9.5}},
         {1, 1, 2, 4, 3, 9.5, 4, 16}},
    };
    for (const JoinCase& c : cases) {
        const auto lines = JoinAll(c.segments, c.segments.size());
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0], c.expected) << c.name;
    }
}

TEST(KxDtmContourJoiner, RingRepeatsItsFirstPointAndSeparateLinesStayApart)
{
    const auto lines = JoinAll({{1, 0, 0, 2, 1, 0}, {7, 5, 5, 8, 6, 6}, {2, 1, 0, 3, 0, 1}, {3, 0, 1, 1, 0, 0}}, 4);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::vector<double>{0, 1, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(lines[1], (std::vector<double>{5, 5, 6, 6}));
}

TEST(KxDtmContourJoiner, ChainOfFragmentsJoinsInOrderWhenTheLevelBringsMoreKeysThanAnnounced)
{
    // Every other link first gives 50 pieces; the links between them grow each piece at its end, and the pieces
    // then join in order into one line through all 101 keys.
    std::vector<JoinerSegment> segments;
    for (int parity = 0; parity < 2; ++parity) {
        for (std::uint64_t k = parity; k + 1 <= 100; k += 2)
            segments.push_back({k, double(k), 0.5 * double(k), k + 1, double(k + 1), 0.5 * double(k + 1)});
    }
    const auto lines = JoinAll(segments, 0);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 202u);
    for (std::size_t k = 0; k <= 100; ++k) {
        EXPECT_EQ(lines[0][2 * k], double(k)) << k;
        EXPECT_EQ(lines[0][2 * k + 1], 0.5 * double(k)) << k;
    }
}
} // namespace
