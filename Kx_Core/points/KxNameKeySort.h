#pragma once
// KxNameKeySort: the stable sort of point names by the name comparison (StrCompare over 16 characters) without
// comparing names one with another, where the names allow it. StrCompare decides first by the upper-case
// characters, "_" read as a blank, from the left (after the leading blanks when they are skipped, a shorter rest
// first); only names equal in those decide by case or by "_" against a blank. Where every character of every name
// lies between the blank and U+00FF and is none of the umlauts and "ß" (which expand to two), those primary
// characters are the names' weights: each position's weights are numbered in their order, the numbers of all
// positions are packed into a key of one or two words, and a radix sort orders the keys in passes linear in the
// count. Names with equal keys keep the order of their adding and are then ordered by the caller's comparison, so
// the order is the one a stable sort by StrCompare gives.
//
// Memory: 16 bytes per name for the weights, 32 or 48 for the keys.
//
//     KxNameKeySort sort(skipLeadingBlanks, count);
//     for (each name) if (!sort.Add(name)) return false;           // a character the weights cannot order
//     std::vector<std::int64_t> order = sort.Sort(tieLess);       // tieLess(a, b): the comparison of equal keys

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class KxNameKeySort
{
public:
    static constexpr int kLength = 16;

    KxNameKeySort(bool skipLeadingBlanks, std::size_t count);

    /// Adds the next name (16 characters); false when one of its characters has no weight of its own.
    bool Add(const char16_t* name);
    /// The positions (in the order of adding) of the names in sorted order; names of equal weights in the order of
    /// tieLess (a stable sort among them), which is called for no other pair.
    std::vector<std::int64_t> Sort(const std::function<bool(std::int64_t, std::int64_t)>& tieLess) const;

    /// The primary character StrCompare compares for c (upper case, "_" a blank) as a weight of 0x20 to 0xFF; 0
    /// for a character outside that range or one that expands.
    static std::uint8_t Weight(char16_t c);

private:
    using Weights = std::array<std::uint8_t, kLength>;
    /// The numbers of the weights at one position in their order and the bits they take.
    struct Position
    {
        std::array<std::uint8_t, 256> code{};
        int bits = 0;
    };

    std::array<Position, kLength> Positions() const;
    template <int Words>
    std::vector<std::int64_t> SortKeys(const std::array<Position, kLength>& positions, int bits,
                                       const std::function<bool(std::int64_t, std::int64_t)>& tieLess) const;

    bool m_skip = false;
    std::vector<Weights> m_weights;
    /// Per position the weights used, a bit each.
    std::array<std::array<std::uint64_t, 4>, kLength> m_used{};
};
