#pragma once
// KxZeroedArray: an array of numbers that starts at zero, for arrays that a file may announce far larger than it
// fills (a header's row count). Its block comes from calloc, whose large blocks are fresh pages from the system
// and zero already, so that making the array writes none of its elements; the rows a file lacks stay zero.
// Only for types whose zero bytes are the value zero (double, integers).

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

template <typename T> class KxZeroedArray
{
    static_assert(std::is_arithmetic_v<T>, "a zero block is the value zero only for numbers");

public:
    KxZeroedArray() = default;
    /// `count` zeros; throws std::bad_alloc when the block cannot be had.
    explicit KxZeroedArray(std::size_t count) : m_data(Allocate(count)), m_size(count) {}
    KxZeroedArray(const KxZeroedArray& other) : m_data(Allocate(other.m_size)), m_size(other.m_size)
    {
        if (m_size)
            std::memcpy(m_data.get(), other.m_data.get(), m_size * sizeof(T));
    }
    KxZeroedArray& operator=(const KxZeroedArray& other)
    {
        if (this != &other)
            *this = KxZeroedArray(other);
        return *this;
    }
    KxZeroedArray(KxZeroedArray&& other) noexcept = default;
    KxZeroedArray& operator=(KxZeroedArray&& other) noexcept = default;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_data.get(); }
    const T* data() const { return m_data.get(); }
    T& operator[](std::size_t index) { return m_data[index]; }
    const T& operator[](std::size_t index) const { return m_data[index]; }
    /// Keeps the first `count` elements (no more than there are).
    void Shrink(std::size_t count)
    {
        if (count < m_size)
            m_size = count;
    }
    void clear()
    {
        m_data.reset();
        m_size = 0;
    }

private:
    struct Free
    {
        void operator()(T* block) const noexcept { std::free(block); }
    };

    static T* Allocate(std::size_t count)
    {
        if (count == 0)
            return nullptr;
        void* block = std::calloc(count, sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    std::unique_ptr<T[], Free> m_data;
    std::size_t m_size = 0;
};
