// KxStationSort against std::sort, compared bit for bit: stations of a long alignment with many equal values,
// negative ones and tiny ones, a part after a kept prefix, and lists holding a zero of either sign.

#include "axis/KxStationSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
std::vector<std::uint64_t> Bits(const std::vector<double>& values)
{
    std::vector<std::uint64_t> bits(values.size());
    std::transform(values.begin(), values.end(), bits.begin(), [](double v) { return std::bit_cast<std::uint64_t>(v); });
    return bits;
}

TEST(KxStationSort, ManyStationsComeInTheOrderAndBitsOfStdSort)
{
    std::mt19937_64 random(41);
    std::uniform_real_distribution<double> stations(-2000.0, 52000.0);
    std::uniform_int_distribution<int> millimetres(-5000, 5000);
    const struct
    {
        std::size_t count, first;
        bool zeros;
    } cases[] = {{200000, 0, false}, {50000, 777, false}, {30000, 0, true}, {5000, 4999, false}, {100, 0, false}};
    for (const auto& c : cases) {
        std::vector<double> values(c.count);
        for (std::size_t i = 0; i < values.size(); ++i) {
            switch (i % 4) {
            case 0: values[i] = stations(random); break;
            case 1: values[i] = millimetres(random) / 1000.0; break; // many equal values
            case 2: values[i] = -stations(random) * 1e-300; break;   // tiny ones
            default: values[i] = values[i / 2]; break;
            }
            if (c.zeros && i % 1000 == 0) values[i] = i % 2000 == 0 ? 0.0 : -0.0;
        }
        if (!c.zeros) std::replace(values.begin(), values.end(), 0.0, 1.0);
        std::vector<double> expected = values;
        std::sort(expected.begin() + static_cast<std::ptrdiff_t>(c.first), expected.end());
        KxStationSort::Ascending(values, c.first);
        EXPECT_EQ(Bits(values), Bits(expected)) << c.count << " " << c.first;
    }
}
} // namespace
