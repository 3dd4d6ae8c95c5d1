// The ring in its tree of boxes classes positions and segments as the walk of the whole ring does: rings along
// smooth and spiky outlines, on a coarse lattice (vertices on segments, collinear runs, segments along edges) and
// positions and segments at and around the tolerance.

#include "dtm/KxRingPosition.h"
#include "dtm/KxRingTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace
{
/// The walk of the whole ring: every edge tested for the position, the even-odd rule along growing x.
int WholePosToRing(const std::vector<KxPoint>& ring, double x, double y, double tol)
{
    for (std::size_t k = 1; k < ring.size(); ++k)
        if (KxRingPosition::OnEdge(ring[k - 1], ring[k], x, y, tol)) return 0;
    bool inside = false;
    for (std::size_t k = 1; k < ring.size(); ++k)
        if (KxRingPosition::CrossesRay(ring[k - 1], ring[k], x, y)) inside = !inside;
    return inside ? 2 : 1;
}

int WholeLinePosToRing(const std::vector<KxPoint>& ring, const KxPoint& a, const KxPoint& b, double tol)
{
    const std::vector<KxRingPosition::Stretch> whole{{ring.data(), ring.size()}};
    return KxRingPosition::LinePosToRing(
        whole, [&](double x, double y) { return WholePosToRing(ring, x, y, tol); }, a.x, a.y, b.x, b.y, tol);
}

/// A closed ring of `count` vertices around (50, 50): radii from the shape, on the unit lattice when asked.
std::vector<KxPoint> Ring(std::mt19937_64& random, int count, int shape, bool lattice)
{
    std::uniform_real_distribution<double> wobble(0.0, 1.0);
    std::vector<KxPoint> ring;
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * std::numbers::pi * (i + 0.5 * wobble(random)) / count;
        const double r = shape == 0 ? 40.0 + 4.0 * std::sin(5.0 * a) : (i % 2 ? 15.0 : 40.0) + 5.0 * wobble(random);
        KxPoint p(50.0 + r * std::cos(a), 50.0 + r * std::sin(a));
        if (lattice) p = KxPoint(std::round(p.x), std::round(p.y));
        ring.push_back(p);
    }
    ring.push_back(ring.front());
    return ring;
}
} // namespace

TEST(KxRingTree, PositionsAndSegmentsAreClassedAsTheWalkOfTheWholeRing)
{
    std::mt19937_64 random(2027);
    std::uniform_real_distribution<double> across(0.0, 100.0);
    int answers[7] = {};
    for (int round = 0; round < 120; ++round) {
        const int count = 3 + static_cast<int>(random() % 300);
        const bool lattice = round % 2 == 0;
        const std::vector<KxPoint> ring = Ring(random, count, round % 3 == 0 ? 1 : 0, lattice);
        const KxRingTree tree(ring);
        for (const double tol : {1e-6, 1e-4, 0.5}) {
            for (int k = 0; k < 60; ++k) {
                // Ends anywhere, at vertices, or on the lattice, so that segments run along edges and through vertices.
                const auto end = [&]() {
                    const int kind = static_cast<int>(random() % 3);
                    if (kind == 0) return ring[random() % ring.size()];
                    const KxPoint p(across(random), across(random));
                    return kind == 1 ? KxPoint(std::round(p.x), std::round(p.y)) : p;
                };
                const KxPoint a = end(), b = end();
                const int expected = WholeLinePosToRing(ring, a, b, tol);
                ++answers[expected + 2];
                ASSERT_EQ(tree.LinePosToRing(a.x, a.y, b.x, b.y, tol), expected)
                    << "round " << round << " tol " << tol << " (" << a.x << ", " << a.y << ") - (" << b.x << ", "
                    << b.y << ")";
                ASSERT_EQ(tree.PosToRing(a.x, a.y, tol), WholePosToRing(ring, a.x, a.y, tol)) << "round " << round;
            }
        }
    }
    for (int answer = -2; answer <= 3; ++answer)
        EXPECT_GT(answers[answer + 2], 0) << "answer " << answer << " occurs among the cases";
}
