// KxObsTable::BuildLoops: independent loops of random graphs against networkx cycle_basis (data/obsmodel/loops.txt,
// written by make-loop-fixtures.py there), traverses between fixed nodes, misclosures and malformed graphs.

#include "obs/KxObsTable.h"

#include "KxObsModelFixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace loopstest {
// Checks that BuildLoops finds a complete and independent set of loops and reorders the graph
// consistently. The helper here makes a graph from pairs of node numbers; BuildLoops rewrites it
// in place, so checks after the call work in the new numbering. Column 0 of the values travels
// with its edge and leads back to the input position. Against networkx the loops are compared as
// edge sets modulo 2 through the bit basis, while closure and sums use the signed entries.
KxLoopGraph Graph(qsizetype nodes, const QList<std::int64_t>& ends, QList<double> values = {})
{
    KxLoopGraph g;
    for (qsizetype n = 0; n < nodes; ++n)
        g.names.append(QStringLiteral("N%1").arg(n));
    // The ends are read in pairs, so {0, 1, 1, 2} gives the edges 0-1 and 1-2; an odd last entry
    // is ignored.
    for (qsizetype i = 0; i + 1 < ends.size(); i += 2) {
        g.from.append(ends[i]);
        g.to.append(ends[i + 1]);
    }
    // column 0: the edge's input position (to follow the reordering), column 1: the caller's values
    g.stride = g.from.size();
    g.columns = 2;
    for (qsizetype e = 0; e < g.stride; ++e)
        g.values.append(double(e));
    // An edge past the end of the list gets 0, so the values may be left out. The columns lie one
    // after the other: with 3 edges, column 1 of edge 1 is at index 4.
    for (qsizetype e = 0; e < g.stride; ++e)
        g.values.append(values.value(e));
    return g;
}

using Bits = std::vector<bool>;

/// Reduces `v` by the basis (each basis row keyed by its leading bit); true when it reduces to zero.
bool InSpan(const std::vector<Bits>& basis, Bits v)
{
    // One pass in any order is enough, because AddToBasis keeps each leading bit set in a single
    // row and no row can bring back a bit already cleared.
    for (const Bits& row : basis) {
        const auto lead = std::find(row.begin(), row.end(), true) - row.begin();
        if (v[lead])
            for (size_t k = 0; k < v.size(); ++k)
                v[k] = v[k] != row[k];
    }
    return std::find(v.begin(), v.end(), true) == v.end();
}

/// Adds `v` to an echelon basis; false when it was dependent.
bool AddToBasis(std::vector<Bits>& basis, Bits v)
{
    for (const Bits& row : basis) {
        const auto lead = std::find(row.begin(), row.end(), true) - row.begin();
        if (v[lead])
            for (size_t k = 0; k < v.size(); ++k)
                v[k] = v[k] != row[k];
    }
    if (std::find(v.begin(), v.end(), true) == v.end())
        return false;
    const auto lead = std::find(v.begin(), v.end(), true) - v.begin();
    // Clears the new leading bit from the older rows, which InSpan relies on. With row 110
    // present, adding 011 turns that row into 101.
    for (Bits& row : basis) {
        if (row[lead])
            for (size_t k = 0; k < v.size(); ++k)
                row[k] = row[k] != v[k];
    }
    basis.push_back(v);
    return true;
}

/// Node balance of a loop: +1 at each signed edge's end, -1 at its start; all zero for a closed loop.
QList<int> Balance(const KxLoopGraph& g, const QList<std::int64_t>& loop)
{
    QList<int> balance(g.names.size(), 0);
    for (std::int64_t entry : loop) {
        // Entries count edges from 1 and carry the direction as their sign, so -3 is edge index 2
        // walked from its end to its start. Counting from 0 would leave the first edge without a
        // sign.
        const qsizetype e = std::abs(entry) - 1;
        const int sign = entry > 0 ? 1 : -1;
        balance[g.to[e]] += sign;
        balance[g.from[e]] -= sign;
    }
    return balance;
}

double Misclosure(const KxLoopGraph& g, const QList<std::int64_t>& loop)
{
    double sum = 0;
    // Adding the stride skips column 0 and reads the caller's value of the same edge, subtracted
    // when the edge is walked backwards.
    for (std::int64_t entry : loop)
        sum += (entry > 0 ? 1 : -1) * g.values[std::abs(entry) - 1 + g.stride];
    return sum;
}
} // namespace loopstest

TEST(KxObsTableLoops, IndependentLoopsSpanTheCyclesOfNetworkx)
{
    const QList<QStringList> cases = kxobsmodeltest::FixtureLines(QStringLiteral("loops.txt"), QStringLiteral("G"));
    ASSERT_EQ(cases.size(), 6);
    // The fields are the node count, the edge ends, the number of connected parts, and the cycles
    // as lists of input edge positions separated by semicolons.
    for (const QStringList& c : cases) {
        QList<std::int64_t> ends;
        for (double v : kxobsmodeltest::Numbers(c[1]))
            ends.append(std::int64_t(v));
        KxLoopGraph g = loopstest::Graph(qsizetype(c[0].toInt()), ends);
        const qsizetype edges = g.from.size();
        QList<loopstest::Bits> cycles;
        for (const QString& cycle : c[3].split(u';', Qt::SkipEmptyParts)) {
            loopstest::Bits bits(edges, false);
            for (double e : kxobsmodeltest::Numbers(cycle))
                bits[size_t(e)] = true;
            cycles.append(bits);
        }
        SCOPED_TRACE(edges);
        QList<QList<std::int64_t>> loops;
        // No node is fixed beforehand, so BuildLoops chooses the roots itself and leaves them in
        // g.fixed.
        const qsizetype count = KxObsTable::BuildLoops(g, loops);
        ASSERT_EQ(count, cycles.size());
        ASSERT_EQ(loops.size(), count);
        const std::int64_t roots = g.fixed.size();
        EXPECT_EQ(roots, c[2].toInt()); // one root per connected part
        // The edges that close no loop form a spanning forest: a connected graph of 4 nodes and 5
        // edges has 3 tree edges and 2 loops.
        const qsizetype tree = edges - count;
        EXPECT_EQ(tree, g.names.size() - roots);
        // Tree edges come first, and each brings in the next node. With one root, edge 0 joins
        // node 1 to node 0, and edge 1 joins node 2 to node 0 or 1.
        for (qsizetype i = 0; i < tree; ++i) {
            EXPECT_EQ(std::max(g.from[i], g.to[i]), roots + i);
            EXPECT_LT(std::min(g.from[i], g.to[i]), roots + i);
        }
        std::vector<loopstest::Bits> basis;
        for (qsizetype j = 0; j < count; ++j) {
            // The edge that closes the loop comes last and is walked backwards: with 3 tree edges,
            // loop 0 ends in -4. The order check below therefore leaves out the last entry.
            EXPECT_EQ(loops[j].back(), -(tree + j + 1));
            EXPECT_TRUE(std::is_sorted(loops[j].begin(), loops[j].end() - 1,
                                       [](std::int64_t a, std::int64_t b) { return std::abs(a) < std::abs(b); }));
            EXPECT_EQ(loopstest::Balance(g, loops[j]), QList<int>(g.names.size(), 0)) << j;
            loopstest::Bits bits(edges, false);
            // The networkx cycles use input positions, so column 0 translates the reordered edges
            // back. Signs drop out, since modulo 2 an edge is either in the loop or not.
            for (std::int64_t entry : loops[j])
                bits[size_t(g.values[std::abs(entry) - 1])] = true;
            EXPECT_TRUE(loopstest::AddToBasis(basis, bits)) << "loop " << j << " is dependent";
        }
        // The counts agree and the loops are independent, so finding each networkx cycle in their
        // span shows that both sets describe the same cycles.
        for (const loopstest::Bits& cycle : cycles)
            EXPECT_TRUE(loopstest::InSpan(basis, cycle));
    }
}

TEST(KxObsTableLoops, SmallGraphsGiveLoopsAndTraverses)
{
    struct Case
    {
        const char* what;
        qsizetype nodes;
        QList<std::int64_t> ends;
        QList<std::int64_t> fixed;
        QList<double> values;
        qsizetype loops;
        qsizetype firstLength;
        double misclosure;
    } cases[] = {
        {"triangle", 3, {0, 1, 1, 2, 2, 0}, {}, {1.0, 2.0, -2.99}, 1, 3, 0.01},
        {"chain between fixed nodes", 3, {0, 1, 1, 2}, {0, 2}, {1.0, 2.0}, 1, 2, 3.0},
        {"two triangles", 6, {0, 1, 1, 2, 2, 0, 3, 4, 4, 5, 5, 3}, {}, {1, 1, 1, 1, 1, 1}, 2, 3, 3.0},
        {"tree only", 4, {0, 1, 1, 2, 1, 3}, {}, {1, 1, 1}, 0, 0, 0},
        {"parallel edges", 2, {0, 1, 1, 0}, {}, {0.5, -0.49}, 1, 2, 0.01},
        // an unused node, an unused and a repeated fixed entry are dropped
        {"dropped entries", 5, {1, 2, 2, 4, 4, 1}, {3, 4, 4}, {1.0, 2.0, -3.5}, 1, 3, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KxLoopGraph g = loopstest::Graph(c.nodes, c.ends, c.values);
        g.fixed = c.fixed;
        // Starts with an old entry, so the size check shows that the list is replaced and not
        // appended to, even when no loop is found.
        QList<QList<std::int64_t>> loops{{99}};
        ASSERT_EQ(KxObsTable::BuildLoops(g, loops), c.loops);
        ASSERT_EQ(loops.size(), c.loops);
        if (c.loops == 0)
            continue;
        EXPECT_EQ(loops[0].size(), c.firstLength);
        // The absolute value is compared because the direction of travel is left open: the
        // triangle may give 1 + 2 - 2.99 = 0.01 or its negative.
        EXPECT_NEAR(std::fabs(loopstest::Misclosure(g, loops[0])), c.misclosure, 1e-12);
    }
}

TEST(KxObsTableLoops, FixedNodesComeFirstAndNamesFollowTheirNodes)
{
    KxLoopGraph g = loopstest::Graph(4, {0, 1, 1, 2, 2, 3});
    // The fixed nodes are renumbered in the order given: N3 becomes node 0 and N0 node 1, and
    // g.fixed then holds the new numbers.
    g.fixed = {3, 0};
    QList<QList<std::int64_t>> loops;
    ASSERT_EQ(KxObsTable::BuildLoops(g, loops), 1);
    EXPECT_EQ(g.fixed, (QList<std::int64_t>{0, 1}));
    EXPECT_EQ(g.names[0], QStringLiteral("N3"));
    EXPECT_EQ(g.names[1], QStringLiteral("N0"));
    for (qsizetype e = 0; e < g.from.size(); ++e) {
        // Input edge k ran from Nk to Nk+1, so its position gives the names expected at both ends,
        // and a turned edge would show up as well.
        const qsizetype input = qsizetype(g.values[e]);
        EXPECT_EQ(g.names[g.from[e]], QStringLiteral("N%1").arg(input));
        EXPECT_EQ(g.names[g.to[e]], QStringLiteral("N%1").arg(input + 1));
    }
    // the traverse N0 - N1 - N2 - N3 runs from one fixed node to the other
    const QList<int> balance = loopstest::Balance(g, loops[0]);
    // An open traverse leaves +1 at one end and -1 at the other, in either direction of travel; a
    // closed loop would leave 0 at both.
    EXPECT_EQ(std::abs(balance[0]), 1);
    EXPECT_EQ(balance[0] + balance[1], 0);
}

TEST(KxObsTableLoops, MalformedGraphsGiveNoLoops)
{
    QList<QList<std::int64_t>> loops{{1}};
    // The second edge names node 2, but with two nodes the highest number is 1.
    KxLoopGraph outside = loopstest::Graph(2, {0, 1, 1, 2});
    EXPECT_EQ(KxObsTable::BuildLoops(outside, loops), 0);
    EXPECT_TRUE(loops.isEmpty());
    KxLoopGraph shortValues = loopstest::Graph(3, {0, 1, 1, 2, 2, 0});
    // Three edges with two columns need 6 values; 2 do not even fill the first column.
    shortValues.values.resize(2);
    EXPECT_EQ(KxObsTable::BuildLoops(shortValues, loops), 0);
    KxLoopGraph empty;
    EXPECT_EQ(KxObsTable::BuildLoops(empty, loops), 0);
}
