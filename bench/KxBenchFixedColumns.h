#pragma once
// The plain C side of the file benchmarks: fixed columns cut out of a line read with fgets and converted with
// strtol and strtod, as a reader written straight on the C library does it.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

/// Copies the columns [first, first + width) of the line (length characters), blanks past its end, into `field`
/// (at least width + 1 characters) with a closing zero.
inline void KxBenchColumn(const char* line, std::size_t length, std::size_t first, std::size_t width, char* field)
{
    const std::size_t have = first < length ? std::min(width, length - first) : 0;
    std::memcpy(field, line + first, have);
    std::memset(field + have, ' ', width - have);
    field[width] = '\0';
}

/// The number in the columns [first, first + width) (at most 31 wide), 0 where they hold none.
inline double KxBenchColumnNumber(const char* line, std::size_t length, std::size_t first, std::size_t width)
{
    char field[32];
    KxBenchColumn(line, length, first, width, field);
    return std::strtod(field, nullptr);
}

/// The whole number in the columns [first, first + width) (at most 31 wide), 0 where they hold none.
inline long KxBenchColumnInteger(const char* line, std::size_t length, std::size_t first, std::size_t width)
{
    char field[32];
    KxBenchColumn(line, length, first, width, field);
    return std::strtol(field, nullptr, 10);
}
