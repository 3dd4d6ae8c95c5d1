// The contour polylines of a fixed random model pinned by a hash over every vertex of every level: the polylines
// join across triangles through a table of crossing keys, and the model is large enough for the walk and the
// joining to run in parts at the same time; any change there must give the same polylines in the same order and
// direction. Some points sit exactly on levels, so that model points and
// model lines on a level, short segments and corners met by many segments take part.

#include "display/KxDtmContours.h"

#include "KxDtmDisplayFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace
{
std::uint64_t ContourHashMix(std::uint64_t hash, std::uint64_t value)
{
    return (hash ^ value) * 1099511628211ull;
}

std::uint64_t ContourHashOf(const std::vector<std::vector<std::vector<double>>>& levels)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const auto& level : levels) {
        hash = ContourHashMix(hash, level.size());
        for (const auto& line : level) {
            hash = ContourHashMix(hash, line.size());
            for (const double v : line) {
                std::uint64_t bits = 0;
                std::memcpy(&bits, &v, sizeof bits);
                hash = ContourHashMix(hash, bits);
            }
        }
    }
    return hash;
}

/// 3000 points on a saddle over 1 km (raw generator output, no distribution, so the positions are the same
/// everywhere); every third height rounded to 0.05 m, the spacing of the levels.
dtmdisplay::Model HashModel()
{
    std::mt19937_64 random(4711);
    const auto unit = [&] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
    std::vector<std::pair<double, double>> positions;
    for (int k = 0; k < 3000; ++k) {
        const double x = 1000.0 * unit();
        positions.emplace_back(x, 1000.0 * unit());
    }
    int k = 0;
    return dtmdisplay::Model(positions, [&k](double x, double y) {
        const double z = 100.0 + 3e-5 * (x - 500.0) * (x - 500.0) - 2e-5 * (y - 400.0) * (y - 400.0) + 0.001 * x;
        return (k++ % 3 == 0) ? std::round(z * 20.0) / 20.0 : z;
    });
}

TEST(KxDtmContourHash, PolylinesOfAllLevelsKeepTheirPinnedHash)
{
    dtmdisplay::Model m = HashModel();
    ASSERT_TRUE(m.built);
    std::vector<double> levels;
    for (int i = 0; i < 330; ++i)
        levels.push_back(92.5 + 0.05 * i);
    const auto polylines = KxDtmContours::GetContourPolylines(m.model, levels);
    std::size_t lines = 0;
    for (const auto& level : polylines)
        lines += level.size();
    EXPECT_EQ(lines, 505u);
    EXPECT_EQ(ContourHashOf(polylines), 0xfc06b4206029626cull) << std::hex << "0x" << ContourHashOf(polylines) << " " << std::dec
                                                << lines;
    // One level on its own gives what the walk over all levels gave for it.
    EXPECT_EQ(KxDtmContours::GetContourPolylines(m.model, levels[137]), polylines[137]);
}
} // namespace
