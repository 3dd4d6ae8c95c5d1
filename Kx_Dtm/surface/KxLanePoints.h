#pragma once
// KxLanePoints: the station points of a lane (PTSURF) as a sequence in blocks of kBlockPoints points instead of one
// array. One array of a long lane outgrows the size from which the heap maps a block from the system on its own
// (kxw::HeapSettings::kMappedFrom, 10^6 points are about 48 MB): every book built anew then had each page of it
// faulted in and cleared again, and growing it copied every point once more. The blocks stay below that size, so
// they come from the heap, which keeps them for the next book; appending never moves a stored point, and a lane
// emptied keeps its blocks for the points that follow. Access by index and the random-access iterators cost one
// more look-up (the block) than an array. Inserting and removing move the points behind, as an array does.
//
// The members are named as the standard sequences' are, so that the standard algorithms and loops apply.

#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

/// One station point of a lane: station, width (m), crossfall, the rounding radii of width and crossfall (0:
/// none, kept as absolute values) and the flags (1 width, 2 pavement-book point, 4 crossfall).
struct PTSURF
{
    double station = 0.0;
    double width = 0.0;
    double crossfall = 0.0;
    double widthRounding = 0.0;
    double crossfallRounding = 0.0;
    unsigned flags = 0;
};

class KxLanePoints
{
public:
    /// The points of one block, and the block's size in bytes.
    static constexpr std::size_t kBlockShift = 12;
    static constexpr std::size_t kBlockPoints = std::size_t(1) << kBlockShift;
    static constexpr std::size_t kBlockBytes = kBlockPoints * sizeof(PTSURF);

    /// A random-access iterator over the points (Point: PTSURF or const PTSURF).
    template <class Owner, class Point>
    class Iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = PTSURF;
        using difference_type = std::ptrdiff_t;
        using pointer = Point*;
        using reference = Point&;

        Iterator() = default;
        Iterator(Owner* owner, std::size_t index) : m_owner(owner), m_index(index) {}
        reference operator*() const { return (*m_owner)[m_index]; }
        pointer operator->() const { return &(*m_owner)[m_index]; }
        reference operator[](difference_type n) const { return *(*this + n); }
        Iterator& operator++() { return ++m_index, *this; }
        Iterator& operator--() { return --m_index, *this; }
        Iterator operator++(int) { return Iterator(m_owner, m_index++); }
        Iterator operator--(int) { return Iterator(m_owner, m_index--); }
        Iterator& operator+=(difference_type n) { return m_index += static_cast<std::size_t>(n), *this; }
        Iterator& operator-=(difference_type n) { return m_index -= static_cast<std::size_t>(n), *this; }
        friend Iterator operator+(Iterator at, difference_type n) { return at += n; }
        friend Iterator operator+(difference_type n, Iterator at) { return at += n; }
        friend Iterator operator-(Iterator at, difference_type n) { return at -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b)
        {
            return static_cast<difference_type>(a.m_index) - static_cast<difference_type>(b.m_index);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_index == b.m_index; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.m_index <=> b.m_index; }
        std::size_t Index() const { return m_index; }

    private:
        Owner* m_owner = nullptr;
        std::size_t m_index = 0;
    };
    using iterator = Iterator<KxLanePoints, PTSURF>;
    using const_iterator = Iterator<const KxLanePoints, const PTSURF>;

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    PTSURF& operator[](std::size_t index) { return m_blocks[index >> kBlockShift][index & (kBlockPoints - 1)]; }
    const PTSURF& operator[](std::size_t index) const
    {
        return m_blocks[index >> kBlockShift][index & (kBlockPoints - 1)];
    }
    const PTSURF& front() const { return (*this)[0]; }
    const PTSURF& back() const { return (*this)[m_count - 1]; }
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, m_count); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_count); }

    void push_back(const PTSURF& point)
    {
        if ((m_count >> kBlockShift) == m_blocks.size()) AddBlock();
        (*this)[m_count++] = point;
    }
    /// Stores the point before the one at `at`; the iterator of the point stored.
    iterator insert(iterator at, const PTSURF& point);
    void erase(iterator at);
    /// No points; the blocks stay for the points that follow.
    void clear() { m_count = 0; }

private:
    /// Frees a block's memory.
    struct FreeBlock
    {
        void operator()(PTSURF* block) const;
    };

    /// A block more at the end, its memory uncleared: each point is written before it is read.
    void AddBlock();
    /// The points of block b that are stored (all but in the last block in use).
    std::size_t UsedIn(std::size_t block) const;

    std::vector<std::unique_ptr<PTSURF[], FreeBlock>> m_blocks;
    std::size_t m_count = 0;
};
