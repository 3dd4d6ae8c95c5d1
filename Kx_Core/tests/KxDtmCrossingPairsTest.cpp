// The pairs of a crossing polygon's chains that a forced segment's pair loops look at come in the loops' order
// (left entries ascending, right entries descending), only where a line joins them, and follow the lines that
// are swapped in or replaced while the pairs are visited, as the plain loops over all pairs do (kept here as the
// reference); a point's chains are those of its entries still set.

#include "dtm/KxDtmCrossingPairs.h"

#include "utilities/KxArrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace
{
using CrossingPairLines = KxDtmCrossingPairs::Lines;
using CrossingPairList = std::vector<std::pair<std::int64_t, std::int64_t>>;

KxIntArray CrossingPairPolygon(const std::vector<std::int64_t>& entries)
{
    KxIntArray polygon;
    for (const std::int64_t p : entries)
        polygon.Add(p);
    return polygon;
}

bool CrossingPairJoined(const CrossingPairLines& lines, std::int64_t a, std::int64_t b)
{
    return std::binary_search(lines.begin(), lines.end(), std::make_pair(std::min(a, b), std::max(a, b)));
}

CrossingPairList CrossingPairsOnePass(const KxIntArray& polygon, std::int64_t k, const CrossingPairLines& lines)
{
    KxDtmCrossingPairs pairs(polygon, k, lines);
    CrossingPairList visited;
    for (std::int64_t l = 0, r = 0; pairs.Next(&l, &r);) {
        if (CrossingPairJoined(lines, polygon[l], polygon[r]))
            visited.emplace_back(l, r);
    }
    return visited;
}

struct CrossingPairCase
{
    const char* name;
    std::vector<std::int64_t> polygon;
    std::int64_t k;
    CrossingPairLines lines;
    CrossingPairList expected;
};
} // namespace

TEST(KxDtmCrossingPairs, OnePassVisitsTheJoinedPairsInTheLoopsOrder)
{
    // Ring (a, left chain, b, right chain, a); the expected pairs written down by hand from the lines.
    const std::vector<CrossingPairCase> cases = {
        {"quadrilateral", {1, 2, 4, 3, 1}, 2, {{1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 4}}, {{1, 3}}},
        {"zig-zag",
         {10, 11, 12, 13, 20, 23, 22, 21, 10},
         4,
         {{10, 11}, {10, 21}, {11, 12}, {11, 21}, {11, 22}, {12, 13}, {12, 22}, {12, 23}, {13, 20}, {13, 23}, {20, 23},
          {21, 22}, {22, 23}},
         {{1, 7}, {1, 6}, {2, 6}, {2, 5}, {3, 5}}},
        {"lines to the ends and along a chain are no pairs", {1, 2, 3, 9, 5, 1}, 3, {{1, 2}, {1, 9}, {2, 3}, {3, 9}},
         {}},
        {"a point twice on the right chain", {1, 2, 3, 9, 4, 3, 5, 1}, 3, {{2, 3}, {2, 4}, {2, 5}, {3, 4}},
         {{1, 6}, {1, 5}, {1, 4}, {2, 4}}},
        {"a key twice", {1, 2, 9, 3, 1}, 2, {{2, 3}, {2, 3}}, {{1, 3}}},
    };
    for (const CrossingPairCase& c : cases)
        EXPECT_EQ(CrossingPairsOnePass(CrossingPairPolygon(c.polygon), c.k, c.lines), c.expected) << c.name;
}

TEST(KxDtmCrossingPairs, EntriesSetToZeroBeforeStartGiveNoPairs)
{
    const KxIntArray polygon = CrossingPairPolygon({1, 0, 3, 9, 4, 5, 1});
    const CrossingPairLines lines = {{3, 4}, {3, 5}};
    EXPECT_EQ(CrossingPairsOnePass(polygon, 3, lines), (CrossingPairList{{2, 5}, {2, 4}}));
}

TEST(KxDtmCrossingPairs, ChainsOfAPointFollowTheEntriesStillSet)
{
    // Point 3 on both chains, point 5 on the right one only, b (9) and a (1) on neither.
    KxIntArray polygon = CrossingPairPolygon({1, 2, 3, 9, 4, 3, 5, 1});
    const KxDtmCrossingPairs pairs(polygon, 3, {});
    struct ChainCase
    {
        std::int64_t point;
        bool left;
        bool right;
    };
    const std::vector<ChainCase> before = {{3, true, true}, {5, false, true}, {2, true, false},
                                           {9, false, false}, {1, false, false}, {0, false, false}};
    for (const ChainCase& c : before) {
        EXPECT_EQ(pairs.OnChain(polygon, c.point, true), c.left) << c.point;
        EXPECT_EQ(pairs.OnChain(polygon, c.point, false), c.right) << c.point;
    }
    polygon[5] = 0;
    EXPECT_TRUE(pairs.OnChain(polygon, 3, true));
    EXPECT_FALSE(pairs.OnChain(polygon, 3, false));
}

namespace
{
// A scripted run of passes over a random polygon: at some visited pairs the line goes and another one between
// two points of the polygon comes (a swap), sometimes an entry is set to 0, and now and then all lines are
// replaced. The script draws from its own generator in visiting order, so that two runs agree as long as they
// visit the same pairs.
class CrossingPairScript
{
public:
    CrossingPairScript(unsigned seed, int points, int entries) : m_random(seed)
    {
        std::uniform_int_distribution<std::int64_t> point(1, points);
        m_polygon.Add(1);
        for (int j = 1; j + 1 < entries; ++j)
            m_polygon.Add(point(m_random));
        m_polygon.Add(1);
        m_k = std::uniform_int_distribution<std::int64_t>(2, entries - 3)(m_random);
        m_lines = RandomLines();
    }

    /// The pairs visited (a pair (-1, -1) marks a replacement of the lines) by the plain loops or by the queue.
    CrossingPairList Run(bool plain)
    {
        CrossingPairList visited;
        const std::int64_t n = m_polygon.GetSize();
        std::unique_ptr<KxDtmCrossingPairs> pairs;
        if (!plain)
            pairs = std::make_unique<KxDtmCrossingPairs>(m_polygon, m_k, m_lines);
        for (int pass = 0, changed = 1; changed && pass < 12; ++pass) {
            changed = 0;
            if (plain) {
                for (std::int64_t l = 1; l < m_k; ++l) {
                    for (std::int64_t r = n - 2; r > m_k; --r)
                        changed += Visit(l, r, visited, nullptr);
                }
            } else {
                pairs->Start();
                for (std::int64_t l = 0, r = 0; pairs->Next(&l, &r);)
                    changed += Visit(l, r, visited, pairs.get());
            }
        }
        return visited;
    }

private:
    CrossingPairLines RandomLines()
    {
        std::uniform_int_distribution<std::int64_t> entry(0, m_polygon.GetSize() - 1);
        CrossingPairLines lines;
        for (std::int64_t j = 0; j < 3 * m_polygon.GetSize(); ++j) {
            const std::int64_t a = m_polygon[entry(m_random)], b = m_polygon[entry(m_random)];
            if (a > 0 && b > 0 && a != b)
                lines.emplace_back(std::min(a, b), std::max(a, b));
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    int Visit(std::int64_t l, std::int64_t r, CrossingPairList& visited, KxDtmCrossingPairs* pairs)
    {
        if (m_polygon[l] <= 0 || m_polygon[r] <= 0 || !CrossingPairJoined(m_lines, m_polygon[l], m_polygon[r]))
            return 0;
        visited.emplace_back(l, r);
        const int action = std::uniform_int_distribution<int>(0, 19)(m_random);
        if (action == 0) {
            m_lines = RandomLines();
            visited.emplace_back(-1, -1);
            if (pairs)
                pairs->Restart(m_lines);
            return 1;
        }
        if (action > 8)
            return 0;
        const std::pair<std::int64_t, std::int64_t> gone(std::min(m_polygon[l], m_polygon[r]),
                                                         std::max(m_polygon[l], m_polygon[r]));
        m_lines.erase(std::lower_bound(m_lines.begin(), m_lines.end(), gone));
        std::uniform_int_distribution<std::int64_t> entry(1, m_polygon.GetSize() - 2);
        const std::int64_t a = m_polygon[entry(m_random)], b = m_polygon[entry(m_random)];
        if (a > 0 && b > 0 && a != b) {
            const std::pair<std::int64_t, std::int64_t> come(std::min(a, b), std::max(a, b));
            m_lines.insert(std::lower_bound(m_lines.begin(), m_lines.end(), come), come);
            if (pairs)
                pairs->Add(a, b);
        }
        if (action < 3)
            m_polygon[action == 1 ? l : r] = 0;
        return 1;
    }

    std::mt19937_64 m_random;
    KxIntArray m_polygon;
    std::int64_t m_k = 0;
    CrossingPairLines m_lines;
};
} // namespace

TEST(KxDtmCrossingPairs, PassesWithSwapsAndReplacedLinesVisitWhatThePlainLoopsVisit)
{
    struct ScriptCase
    {
        int points;
        int entries;
    };
    // Few points in many entries repeat points on both chains; many points give simple rings.
    const std::vector<ScriptCase> cases = {{8, 12}, {20, 24}, {60, 40}, {200, 90}};
    int visitsSeen = 0, restartsSeen = 0;
    for (const ScriptCase& c : cases) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            CrossingPairScript plain(seed, c.points, c.entries), queued(seed, c.points, c.entries);
            const CrossingPairList expected = plain.Run(true);
            ASSERT_EQ(queued.Run(false), expected) << c.points << " points, " << c.entries << " entries, seed " << seed;
            visitsSeen += static_cast<int>(expected.size());
            restartsSeen += static_cast<int>(std::count(expected.begin(), expected.end(), std::make_pair(-1L, -1L)));
        }
    }
    EXPECT_GT(visitsSeen, 2000);
    EXPECT_GT(restartsSeen, 20);
}
