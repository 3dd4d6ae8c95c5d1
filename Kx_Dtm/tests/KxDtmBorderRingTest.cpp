// The ring of the border walk against the walk of the whole ring: segments and positions classed from the grid
// answer as the model classes them against the closed ring of the same corners, while corners go in and out
// (corners and segments on a lattice, so that segments run through corners and along edges); and the border walk
// over random models cuts the same triangles off as the walk that copies and scans the whole ring at every corner.

#include "model/KxDtmBorderRing.h"
#include "model/KxDtmBase.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace kxdtmborderringtest
{
/// A model over its own store of the positions (named by their running number from 1).
struct RingModel
{
    explicit RingModel(const std::vector<KxPoint>& positions)
    {
        for (const KxPoint& p : positions)
            store.AddPoint(QString::number(store.GetCount() + 1).toStdU16String().c_str(), 0x87, p.x, p.y, 0.0, nullptr,
                           nullptr, -1, nullptr, 1);
        built = base.TriangulateAll(0, feedback, 0.0, 0) == 1;
    }
    KxPointArray store{100, 0};
    KxDtmBase base{nullptr, &store};
    KxRecordingFeedback feedback;
    bool built = false;
};

/// The corners of a star round (20, 20) on the integer lattice, in turn order: each direction at its own radius.
std::vector<KxPoint> LatticeStar(std::mt19937& random, int corners)
{
    std::uniform_int_distribution<int> radius(4, 18);
    std::vector<KxPoint> star;
    for (int k = 0; k < corners; ++k) {
        const double angle = 2.0 * M_PI * k / corners;
        const int r = radius(random);
        star.emplace_back(std::round(20.0 + r * std::cos(angle)), std::round(20.0 + r * std::sin(angle)));
    }
    star.erase(std::unique(star.begin(), star.end()), star.end());
    if (star.size() > 1 && star.front() == star.back()) star.pop_back();
    return star;
}

/// The walk of the whole ring: ExcludeNarrowTriangles from its start ring as it copied and scanned the ring at every
/// corner.
std::vector<std::int64_t> WholeRingWalk(KxDtmBase& base, std::vector<std::int64_t> ring, double threshold, int mode)
{
    const double tolerance = mode == 1 ? 1e-6 : 5e-5;
    std::int64_t changes = 0;
    for (std::size_t g = 0; g < ring.size();) {
        const std::int64_t a = ring[g], b = ring[(g + 1) % ring.size()];
        std::vector<std::int64_t> closedRing(ring);
        closedRing.push_back(ring.front());
        const std::int64_t line = base.GetLineIndex(a, b);
        std::int64_t rows = 0;
        const std::int64_t* table = base.GetLineTable(&rows);
        std::int64_t cut = 0;
        for (int side = 2; line && side < 4 && !cut; ++side) {
            const std::int64_t r = table[5 * (line - 1) + side];
            if (r == 0) continue;
            const auto n = static_cast<std::int64_t>(closedRing.size());
            const int fromA = base.GetLinePosToRing(closedRing.data(), n, a, r, tolerance);
            const int fromB = base.GetLinePosToRing(closedRing.data(), n, b, r, tolerance);
            if (!(fromA == 2 || fromA == -2 || fromB == 2 || fromB == -2)) continue;
            const KxPoint pa = base.GetPoint(a - 1), pb = base.GetPoint(b - 1);
            const bool narrow = mode == 1 ? !(base.GetTriangleQuality(a, b, r) > threshold)
                                          : std::hypot(pb.x - pa.x, pb.y - pa.y) > threshold;
            if (narrow) cut = r;
        }
        if (!cut) {
            ++g;
            continue;
        }
        const std::size_t before = (g + ring.size() - 1) % ring.size(), after = (g + 2) % ring.size();
        if (std::find(ring.begin(), ring.end(), cut) == ring.end()) {
            ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(g + 1), cut);
        } else if (ring[before] == cut) {
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(g));
            if (g > 0) --g;
        } else if (ring[after] == cut) {
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>((g + 1) % ring.size()));
            if ((g + 1) % (ring.size() + 1) == 0 && g > 0) --g;
        } else {
            ++g;
            continue;
        }
        ++changes;
        if (ring.size() <= 3) break;
    }
    if (changes == 0) return {};
    ring.push_back(ring.front());
    return ring;
}

/// The first row of the outer border, or 0 without one.
std::int64_t BorderRow(KxDtmBase& base)
{
    std::int64_t rows = 0;
    const std::int64_t* table = base.GetLineTable(&rows);
    for (std::int64_t r = 0; r < rows; ++r)
        if (table[5 * r + 4] & KxDtmCore::kOuterBorder) return r;
    return 0;
}

/// The ring the walk starts from: the border through the row, or the hull without a border; open.
std::vector<std::int64_t> StartRing(KxDtmBase& base, std::int64_t row)
{
    std::vector<std::int64_t> ring;
    if (base.GetContentFlags() & 1) {
        std::vector<KxDtmPoint> border;
        base.GetBorder(border, -(row + 1), 0);
        for (const KxDtmPoint& p : border)
            ring.push_back(p.index);
    } else {
        const std::int64_t capacity = base.GetPointCount(0) + 2;
        ring.resize(static_cast<std::size_t>(capacity));
        std::int64_t n = 0;
        if (base.GetEnvelope(0.001, ring.data(), capacity, &n) != 0) return {};
        ring.resize(static_cast<std::size_t>(n));
    }
    if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    return ring;
}

TEST(KxDtmBorderRing, SegmentsAndPositionsAreClassedAsAgainstTheWholeRingWhileCornersGoInAndOut)
{
    std::mt19937 random(20261230);
    int compared = 0, touching = 0, crossing = 0;
    for (int round = 0; round < 6; ++round) {
        const std::vector<KxPoint> star = LatticeStar(random, 48);
        // The lattice points inside the box are the model's points too: they are what corners go in and out as.
        std::vector<KxPoint> positions(star);
        for (int x = 0; x <= 40; x += 3)
            for (int y = 1; y <= 40; y += 3) {
                const KxPoint lattice(x + 0.5 * (round % 2), y);
                if (std::find(star.begin(), star.end(), lattice) == star.end()) positions.push_back(lattice);
            }
        RingModel m(positions);
        ASSERT_TRUE(m.built);
        // The model numbers its points in its own order.
        std::vector<std::int64_t> corners;
        for (const KxPoint& p : star)
            corners.push_back(m.base.GetNearestPoint(p.x, p.y, 0.001) + 1);
        KxDtmBorderRing ring(corners, [&](std::int64_t point) { return m.base.GetPoint(point - 1); });
        std::uniform_int_distribution<std::int64_t> anyPoint(1, static_cast<std::int64_t>(positions.size()));
        std::uniform_real_distribution<double> anywhere(-2.0, 42.0);
        for (int change = 0; change < 40; ++change) {
            const std::vector<std::int64_t> order = ring.Points();
            ASSERT_EQ(static_cast<std::int64_t>(order.size()), ring.Size());
            std::vector<std::int64_t> closed(order);
            closed.push_back(order.front());
            const auto n = static_cast<std::int64_t>(closed.size());
            for (int s = 0; s < 30; ++s) {
                // Corner to corner, corner to lattice point and anywhere to anywhere.
                const KxPoint a = s % 3 == 2 ? KxPoint(anywhere(random), anywhere(random))
                                             : m.base.GetPoint(order[random() % order.size()] - 1);
                const KxPoint b = s % 3 == 0 ? m.base.GetPoint(order[random() % order.size()] - 1)
                                             : m.base.GetPoint(anyPoint(random) - 1);
                for (const double tol : {1e-6, 5e-5, 0.6}) {
                    const int whole = m.base.GetLinePosToRing(closed.data(), n, a.x, a.y, b.x, b.y, tol);
                    ASSERT_EQ(ring.LinePosToRing(a, b, tol), whole)
                        << "round " << round << " change " << change << " segment " << a.x << " " << a.y << " - " << b.x
                        << " " << b.y << " tol " << tol;
                    ASSERT_EQ(ring.PosToRing(b.x, b.y, tol), m.base.GetPosToRing(closed.data(), n, b.x, b.y, tol));
                    ++compared;
                    touching += whole < 0;
                    crossing += whole == 3;
                }
            }
            // A corner in after a random corner, or a random corner out.
            KxDtmBorderRing::Corner corner = ring.Head();
            for (std::int64_t step = static_cast<std::int64_t>(random() % order.size()); step > 0; --step)
                corner = ring.Next(corner);
            const std::int64_t point = anyPoint(random);
            if (change % 3 != 2 && !ring.Holds(point)) {
                ring.InsertAfter(corner, point);
            } else if (ring.Size() > 8) {
                ring.Erase(corner);
            }
        }
    }
    EXPECT_GT(touching, 200) << "segments through corners and along edges were among them";
    EXPECT_GT(crossing, 200);
}

TEST(KxDtmBorderRing, TheBorderWalkCutsOffWhatTheWalkOfTheWholeRingCutsOff)
{
    std::mt19937 random(1230);
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    int changedRings = 0;
    for (int round = 0; round < 8; ++round) {
        std::vector<KxPoint> positions;
        for (int k = 0; k < 400; ++k)
            positions.emplace_back(coordinate(random), coordinate(random));
        // Quality thresholds and side lengths, down to one that eats deep into the model.
        for (const auto& [mode, threshold] :
             {std::pair{1, 0.3}, std::pair{1, 0.6}, std::pair{2, 3.0}, std::pair{2, 8.0}, std::pair{2, 15.0}}) {
            RingModel m(positions);
            ASSERT_TRUE(m.built);
            const std::int64_t row = BorderRow(m.base);
            const std::vector<std::int64_t> start = StartRing(m.base, row);
            ASSERT_GT(start.size(), 3u);
            std::vector<std::int64_t> ring;
            const int changed = m.base.ExcludeNarrowTriangles(ring, row, threshold, mode, m.feedback, 0);
            const std::vector<std::int64_t> expected = WholeRingWalk(m.base, start, threshold, mode);
            ASSERT_EQ(changed, expected.empty() ? 0 : 1) << "round " << round << " mode " << mode;
            if (changed) {
                EXPECT_EQ(ring, expected) << "round " << round << " mode " << mode << " " << threshold;
            }
            changedRings += changed;
        }
    }
    EXPECT_GT(changedRings, 8) << "most walks cut triangles off";
}
} // namespace kxdtmborderringtest
