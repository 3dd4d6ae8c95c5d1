// Parallels of a few hundred random lines (open, with arcs, closed, toothed rings) reduced to one fingerprint per
// family: every bit of every result vertex, the run starts, the index map, the problem vertex and the answer, with
// and without the runs asked for. The fingerprints were taken once and pinned, so that a change in any result of
// the parallel (a faster search that finds another crossing, another order of cuts) fails here.

#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace
{
/// FNV-1a over 64-bit words.
class PinnedParallelHash
{
public:
    void Add(std::uint64_t word)
    {
        for (int b = 0; b < 8; ++b) {
            m_value ^= (word >> (8 * b)) & 0xffu;
            m_value *= 0x100000001b3ull;
        }
    }
    void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
    void Add(std::int64_t value) { Add(static_cast<std::uint64_t>(value)); }
    std::uint64_t Value() const { return m_value; }

private:
    std::uint64_t m_value = 0xcbf29ce484222325ull;
};

/// Random numbers from the raw 64-bit generator (the standard distributions differ between libraries).
class PinnedParallelRandom
{
public:
    explicit PinnedParallelRandom(std::uint64_t seed) : m_engine(seed) {}
    /// Uniform in [lo, hi).
    double Uniform(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }
    int Below(int n) { return static_cast<int>(m_engine() % static_cast<std::uint64_t>(n)); }

private:
    std::mt19937_64 m_engine;
};

tagPOLYVERTEX PinnedParallelVertex(double x, double y, double z, double bulge)
{
    tagPOLYVERTEX v{};
    v.x = x;
    v.y = y;
    v.z = z;
    v.bulge = bulge;
    return v;
}

/// A random walk of 3 to 40 vertices with legs of 0.2 to 5 and sharp turns; with arcs, about every third leg
/// bulges by up to a half circle.
std::vector<tagPOLYVERTEX> PinnedParallelWalk(PinnedParallelRandom& random, bool arcs)
{
    const int count = 3 + random.Below(38);
    std::vector<tagPOLYVERTEX> line;
    double x = random.Uniform(-10.0, 10.0), y = random.Uniform(-10.0, 10.0), heading = random.Uniform(0.0, 6.3);
    for (int k = 0; k < count; ++k) {
        const double bulge = arcs && random.Below(3) == 0 ? random.Uniform(-1.0, 1.0) : 0.0;
        const double z = random.Below(4) == 0 ? 1e100 : random.Uniform(0.0, 50.0);
        line.push_back(PinnedParallelVertex(x, y, z, bulge));
        heading += random.Uniform(-2.8, 2.8);
        const double step = random.Uniform(0.2, 5.0);
        x += step * std::cos(heading);
        y += step * std::sin(heading);
    }
    line.back().bulge = 0.0;
    return line;
}

/// A star-shaped ring of 4 to 60 corners (radius 3 to 15) in either direction, closed by its first vertex; with
/// arcs, some legs bulge slightly.
std::vector<tagPOLYVERTEX> PinnedParallelStar(PinnedParallelRandom& random, bool arcs)
{
    const int count = 4 + random.Below(57);
    const double direction = random.Below(2) == 0 ? 1.0 : -1.0;
    std::vector<tagPOLYVERTEX> ring;
    for (int k = 0; k < count; ++k) {
        const double a = direction * 2.0 * std::numbers::pi * (k + random.Uniform(0.0, 0.8)) / count;
        const double r = random.Uniform(3.0, 15.0);
        const double bulge = arcs && random.Below(3) == 0 ? random.Uniform(-0.4, 0.4) : 0.0;
        ring.push_back(PinnedParallelVertex(r * std::cos(a), r * std::sin(a), 0.0, bulge));
    }
    tagPOLYVERTEX end = ring.front();
    end.bulge = 0.0;
    ring.push_back(end);
    return ring;
}

/// A ring with square teeth (width 0.3 to 1.5, depth 0.5 to 3) around a circle of 5 to 40 teeth, closed.
std::vector<tagPOLYVERTEX> PinnedParallelTeeth(PinnedParallelRandom& random)
{
    const int teeth = 5 + random.Below(36);
    const double width = random.Uniform(0.3, 1.5), depth = random.Uniform(0.5, 3.0);
    const double radius = teeth * 2.0 * width / (2.0 * std::numbers::pi);
    const double turn = 2.0 * std::numbers::pi / teeth;
    std::vector<tagPOLYVERTEX> ring;
    for (int t = 0; t < teeth; ++t) {
        const double a = t * turn;
        const double b = a + turn / 2.0;
        for (const auto& [angle, r] :
             {std::pair{a, radius}, std::pair{a, radius + depth}, std::pair{b, radius + depth}, std::pair{b, radius}})
            ring.push_back(PinnedParallelVertex(r * std::cos(angle), r * std::sin(angle), 0.0, 0.0));
    }
    ring.push_back(ring.front());
    return ring;
}

/// Both parallels of the line (runs asked and not) into the hash; counts the usable ones and those in parts.
void PinnedParallelAdd(const std::vector<tagPOLYVERTEX>& line, double distance, PinnedParallelHash& hash, int& usable,
                       int& parted)
{
    for (const bool runs : {true, false}) {
        std::vector<tagPOLYVERTEX> result;
        std::vector<std::int64_t> starts, map;
        std::int64_t problem = -7;
        const int answer = KxDrawSheet::CalcParallel(line, distance, &result, runs ? &starts : nullptr, &problem, &map);
        hash.Add(static_cast<std::int64_t>(answer));
        hash.Add(problem);
        hash.Add(static_cast<std::int64_t>(result.size()));
        for (const tagPOLYVERTEX& v : result) {
            hash.Add(v.x);
            hash.Add(v.y);
            hash.Add(v.z);
            hash.Add(v.bulge);
        }
        for (const std::int64_t s : starts)
            hash.Add(s);
        for (const std::int64_t m : map)
            hash.Add(m);
        usable += answer;
        parted += starts.size() > 1 ? 1 : 0;
    }
}

struct PinnedParallelFamily
{
    const char* name;
    int shape; ///< 0 walk, 1 walk with arcs, 2 star, 3 star with arcs, 4 teeth
    std::uint64_t hash;
    int usable, parted;
};

class KxDrawSheetParallelPinnedTest : public testing::TestWithParam<PinnedParallelFamily>
{
};

TEST_P(KxDrawSheetParallelPinnedTest, EveryResultOfSeventyRandomLinesStaysBitForBit)
{
    const PinnedParallelFamily& family = GetParam();
    PinnedParallelRandom random(0x5eed0000u + static_cast<std::uint64_t>(family.shape));
    PinnedParallelHash hash;
    int usable = 0, parted = 0;
    for (int c = 0; c < 70; ++c) {
        std::vector<tagPOLYVERTEX> line;
        if (family.shape <= 1) line = PinnedParallelWalk(random, family.shape == 1);
        if (family.shape == 2 || family.shape == 3) line = PinnedParallelStar(random, family.shape == 3);
        if (family.shape == 4) line = PinnedParallelTeeth(random);
        const double distance = (random.Below(2) == 0 ? 1.0 : -1.0) * random.Uniform(0.05, 2.5);
        PinnedParallelAdd(line, distance, hash, usable, parted);
    }
    EXPECT_EQ(hash.Value(), family.hash) << std::hex << hash.Value();
    EXPECT_EQ(usable, family.usable);
    EXPECT_EQ(parted, family.parted);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, KxDrawSheetParallelPinnedTest,
                         testing::Values(PinnedParallelFamily{"Walk", 0, 0xeb528e855a71f450ull, 72, 18},
                                         PinnedParallelFamily{"WalkWithArcs", 1, 0x9b824601d650b042ull, 59, 22},
                                         PinnedParallelFamily{"Star", 2, 0xee28145d038bdc80ull, 124, 11},
                                         PinnedParallelFamily{"StarWithArcs", 3, 0x486556ac2c7e9e18ull, 83, 15},
                                         PinnedParallelFamily{"Teeth", 4, 0x4e94714335d9497eull, 116, 2}),
                         [](const testing::TestParamInfo<PinnedParallelFamily>& info) { return info.param.name; });
} // namespace
