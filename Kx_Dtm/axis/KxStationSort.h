#pragma once
// KxStationSort: sorts many stations ascending as std::sort does, in six counting passes over 11 bits of their
// order-preserving keys when no station is zero or NaN (then the ascending order of distinct values is the only
// one, and equal values have equal bits); with a zero or a NaN among them, or few of them, std::sort itself.

#include <cstddef>
#include <vector>

class KxStationSort
{
public:
    /// Sorts values[first, end) ascending.
    static void Ascending(std::vector<double>& values, std::size_t first);
};
