#pragma once
// KxLargeMemory: advice for large working arrays that are written once from start to end (the point store's
// blocks, the sort keys of a load, the line table and triangles of a net build, the chains and name table of line
// building). Their pages are touched once each; with small pages every first touch costs a page fault, which on
// virtual machines takes longer than the work done on the page. Large pages make that cost negligible.
// Advice only: contents and results are the same with or without it.

#include <cstddef>
#include <vector>

class KxLargeMemory
{
public:
    /// Asks the system to back the whole large pages inside the block with large pages (Linux; elsewhere
    /// nothing). Call before the block is first written.
    static void Advise(void* data, std::size_t bytes);
    /// Reserves room for `count` elements and advises the whole block; call before the array is first filled.
    template <typename T> static void Reserve(std::vector<T>& array, std::size_t count)
    {
        array.reserve(count);
        Advise(array.data(), array.capacity() * sizeof(T));
    }
    /// An array of `count` copies of the value, on large pages where the system has them.
    template <typename T> static std::vector<T> Filled(std::size_t count, const T& value)
    {
        std::vector<T> array;
        Reserve(array, count);
        array.assign(count, value);
        return array;
    }
};
