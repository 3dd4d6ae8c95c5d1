// The cut lines of a cut-and-fill run: the zero-line segments of the split overlap records (their ends with the
// earlier surface's height) and their chains, joined end to end within 0.003 m whatever their order and direction.

#include "facade/KxDtmCutLines.h"
#include "model/KxDtmOverlap.h"

#include <gtest/gtest.h>

namespace kxdtmcutlinestest
{
KxDtmOverlap Record(int count, int split, std::vector<std::array<double, 3>> vertices)
{
    KxDtmOverlap r;
    r.count = count;
    r.split = split;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        r.x[k] = vertices[k][0];
        r.y[k] = vertices[k][1];
        r.value[k] = vertices[k][2];
    }
    return r;
}

TEST(KxDtmCutLinesTest, OnlySplitRecordsWithHeightsGiveTheSegmentBetweenTheZeroLinesEnds)
{
    const std::vector<KxDtmOverlap> records = {
        Record(3, 0, {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}}),                       // not split
        Record(3, 5, {{0, 0, 1}, {1, 0, 2}, {2, 0, 7}, {3, 0, 4}, {2, 1, 8}}), // the zero line from 3 to 5
        Record(2, 3, {{0, 0, 1}, {5, 5, -10000}, {6, 6, 1}}),                  // an end without height
    };
    const std::vector<KxDtmCutLines::Segment> segments = KxDtmCutLines::FromRecords(records);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].a.x, 2.0);
    EXPECT_EQ(segments[0].a.z, 7.0);
    EXPECT_EQ(segments[0].b.x, 2.0);
    EXPECT_EQ(segments[0].b.y, 1.0);
    EXPECT_EQ(segments[0].b.z, 8.0);
}

TEST(KxDtmCutLinesTest, SegmentsInAnyOrderAndDirectionJoinIntoChains)
{
    using S = KxDtmCutLines::Segment;
    const auto p = [](double x) { return KxPoint3D(x, 0.5 * x, 10.0 + x); };
    struct Case
    {
        const char* what;
        std::vector<S> segments;
        std::vector<std::vector<double>> chains; ///< the x of each chain's points
    };
    const Case cases[] = {
        {"in order", {{p(0), p(1)}, {p(1), p(2)}, {p(2), p(3)}}, {{0, 1, 2, 3}}},
        {"reversed and scrambled", {{p(2), p(1)}, {p(3), p(2)}, {p(0), p(1)}}, {{0, 1, 2, 3}}},
        {"joined at the head", {{p(2), p(3)}, {p(1), p(2)}, {p(0), p(1)}}, {{0, 1, 2, 3}}},
        {"within the tolerance", {{p(0), p(1)}, {KxPoint3D(1.002, 0.5 + 0.002, 11), p(2)}}, {{0, 1, 2}}},
        {"two apart", {{p(0), p(1)}, {p(5), p(6)}, {p(1), p(2)}}, {{0, 1, 2}, {5, 6}}},
        {"a gap beyond the tolerance", {{p(0), p(1)}, {KxPoint3D(1.004, 0.5, 11), p(2)}}, {{0, 1}, {1.004, 2}}},
    };
    for (const Case& c : cases) {
        const std::vector<std::vector<KxPoint3D>> chains = KxDtmCutLines::Chains(c.segments);
        ASSERT_EQ(chains.size(), c.chains.size()) << c.what;
        for (std::size_t k = 0; k < chains.size(); ++k) {
            std::vector<double> xs;
            for (const KxPoint3D& q : chains[k])
                xs.push_back(q.x);
            // A chain may run either way along its segments.
            if (xs.size() > 1 && xs.front() > xs.back()) std::reverse(xs.begin(), xs.end());
            ASSERT_EQ(xs.size(), c.chains[k].size()) << c.what;
            for (std::size_t i = 0; i < xs.size(); ++i)
                EXPECT_NEAR(xs[i], c.chains[k][i], 0.0021) << c.what;
        }
    }
}
} // namespace kxdtmcutlinestest
