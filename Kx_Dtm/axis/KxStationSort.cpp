#include "axis/KxStationSort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace kxstationsort
{
/// Below this count std::sort costs less than the counting passes and their buffers.
constexpr std::size_t kLeastForCounting = 4096;
constexpr int kDigitBits = 11;
constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;

/// The key whose unsigned order is the value's order: negative values with all bits turned, others with the sign.
std::uint64_t Key(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

double Value(std::uint64_t key)
{
    return std::bit_cast<double>((key >> 63) != 0 ? key & ~(std::uint64_t{1} << 63) : ~key);
}

/// One counting pass: from into to, stably by the digit at `shift`.
void CountingPass(const std::vector<std::uint64_t>& from, std::vector<std::uint64_t>& to, int shift,
                  std::vector<std::size_t>& counts)
{
    std::fill(counts.begin(), counts.end(), 0);
    for (const std::uint64_t key : from)
        ++counts[(key >> shift) & (kDigits - 1)];
    std::size_t start = 0;
    for (std::size_t& count : counts)
        start += std::exchange(count, start);
    for (const std::uint64_t key : from)
        to[counts[(key >> shift) & (kDigits - 1)]++] = key;
}
} // namespace kxstationsort

void KxStationSort::Ascending(std::vector<double>& values, std::size_t first)
{
    using namespace kxstationsort;
    const auto begin = values.begin() + static_cast<std::ptrdiff_t>(std::min(first, values.size()));
    const bool plain = std::any_of(begin, values.end(), [](double v) { return v == 0.0 || std::isnan(v); });
    if (plain || static_cast<std::size_t>(values.end() - begin) < kLeastForCounting) {
        std::sort(begin, values.end());
        return;
    }
    std::vector<std::uint64_t> keys(static_cast<std::size_t>(values.end() - begin)), other(keys.size());
    std::transform(begin, values.end(), keys.begin(), Key);
    std::vector<std::size_t> counts(kDigits);
    for (int shift = 0; shift < 64; shift += 2 * kDigitBits) {
        CountingPass(keys, other, shift, counts);
        CountingPass(other, keys, shift + kDigitBits, counts);
    }
    std::transform(keys.begin(), keys.end(), begin, Value);
}
