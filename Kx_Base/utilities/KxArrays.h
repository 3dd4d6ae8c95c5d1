#pragma once
// The suite's dynamic arrays: KxIntArray (signed 64-bit integers, mostly
// indices), KxUIntArray (unsigned 64-bit keys, handles and bit sets), KxDoubleArray (stations,
// heights, distances) and KxStringArray (texts). Each is unsorted (insertion order, sort order 0),
// ascending (1) or descending (any other value); a sorted array finds its elements by binary search
// and Add inserts a new one behind its equals, so equal values keep their order of addition.
//
// KxArray<T> stands for the design's CArray (and CStringArray for T = QString) over a std::vector:
// the platform array's operations with its index checks (an index outside 0..count-1 raises
// kx::InvalidArgument and leaves the array as it was), its growth policy and zero (empty) new
// elements, plus the sort order. Only Add keeps a sorted array in order; SetAt, InsertAt,
// SetSortOrder and the inherited operations store exactly what they are given, and the searches then
// see the elements as stored (they use the design's exact probe sequence, not std::lower_bound, so an
// array whose flag is set but whose elements are not in order gives the same answers as the design).
//
// Constructors: the design's forms take the sort order (and, for texts, the case flag). Other callers
// call the arrays with a first argument more, (maximum size, sort order[, case flag]); that form is an
// overload: a positive maximum size makes Add answer -1 instead of adding once the array holds that
// many elements (0: no limit). Exhausted memory raises std::bad_alloc with the old content kept.

#include "utilities/KxInvalidArgument.h"

#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

/// The platform array of the design with the suite's sort order ("Operations of KxArray").
template <class T>
class KxArray
{
public:
    using value_type = T;

    /// Sort order 0 unsorted, 1 ascending, other values descending.
    explicit KxArray(int sortOrder = 0) : m_sortOrder(sortOrder) {}
    /// (maximum size, sort order): see the header comment.
    KxArray(int64_t maximumSize, int sortOrder)
        : m_sortOrder(sortOrder), m_maximumSize(maximumSize > 0 ? maximumSize : 0)
    {
    }
    virtual ~KxArray() = default;

    KxArray(const KxArray&) = default;
    KxArray& operator=(const KxArray&) = default;
    KxArray(KxArray&&) noexcept = default;
    KxArray& operator=(KxArray&&) noexcept = default;

    // ---- Sort order ----------------------------------------------------------------------------

    /// Stores the order; existing elements are not reordered.
    void SetSortOrder(int sortOrder) { m_sortOrder = sortOrder; }
    int GetSortOrder() const { return m_sortOrder; }
    int64_t GetMaximumSize() const { return m_maximumSize; }

    // ---- Size ----------------------------------------------------------------------------------

    int64_t GetSize() const { return static_cast<int64_t>(m_data.size()); }
    int64_t GetCount() const { return GetSize(); }
    int64_t GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }

    /// A negative count keeps the element count and only changes the grow-by (when that is not
    /// negative); otherwise the array gets `count` elements (new ones zero or empty) and a
    /// non-negative grow-by is stored. A count of 0 frees the storage.
    void SetSize(int64_t count, int64_t growBy = -1)
    {
        if (growBy >= 0)
            m_growBy = growBy;
        if (count < 0)
            return;
        if (count == 0)
        {
            std::vector<T>().swap(m_data);
            return;
        }
        Reserve(count);
        m_data.resize(static_cast<size_t>(count));
    }

    /// Empties the array and frees the storage.
    void RemoveAll() { std::vector<T>().swap(m_data); }

    /// Takes the elements of `data` (its storage, without a copy) in place of its own.
    void Adopt(std::vector<T>&& data) { m_data = std::move(data); }

    /// Shrinks the storage to the element count.
    void FreeExtra() { m_data.shrink_to_fit(); }

    // ---- Elements ------------------------------------------------------------------------------

    const T& GetAt(int64_t index) const { return m_data[Checked(index)]; }
    void SetAt(int64_t index, const T& value) { m_data[Checked(index)] = value; }
    T& ElementAt(int64_t index) { return m_data[Checked(index)]; }
    const T& ElementAt(int64_t index) const { return m_data[Checked(index)]; }
    T& operator[](int64_t index) { return m_data[Checked(index)]; }
    const T& operator[](int64_t index) const { return m_data[Checked(index)]; }

    /// The element storage (null when empty); valid until the next change of the size.
    T* GetData() { return m_data.empty() ? nullptr : m_data.data(); }
    const T* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    /// Read-only pointer to the first element (GetVector).
    const T* GetVector() const { return GetData(); }

    /// Sets the element, growing the array to index + 1 (new elements zero) when needed.
    void SetAtGrow(int64_t index, const T& value)
    {
        if (index < 0)
            throw kx::InvalidArgument("KxArray::SetAtGrow: negative index");
        if (index >= GetSize())
            SetSize(index + 1);
        m_data[static_cast<size_t>(index)] = value;
    }

    /// Inserts `count` copies of the value at an index inside the array (the following elements move
    /// up) and returns the index; an index at or past the end appends one element, whatever the
    /// count, and returns its index. A negative index or a count below 1 inside the array raises
    /// kx::InvalidArgument. The sort order is not consulted.
    int64_t InsertAt(int64_t index, const T& value, int64_t count = 1)
    {
        const int64_t size = GetSize();
        if (index < size)
        {
            if (index < 0 || count < 1)
                throw kx::InvalidArgument("KxArray::InsertAt: bad index or count");
            const T copy = value; // the value may be an element of this array
            Reserve(size + count);
            m_data.insert(m_data.begin() + index, static_cast<size_t>(count), copy);
            return index;
        }
        const T copy = value;
        Reserve(size + 1);
        m_data.push_back(copy);
        return size;
    }

    /// Inserts all elements of another array at the index (an index past the end first grows the
    /// array with zero elements up to it, as the platform does). A template, so that InsertAt(i, 0)
    /// inserts the value 0 instead of being ambiguous with a null array pointer.
    template <class Other>
        requires std::is_base_of_v<KxArray, Other>
    void InsertAt(int64_t index, const Other* other)
    {
        if (!other || index < 0)
            throw kx::InvalidArgument("KxArray::InsertAt: bad index or array");
        if (other->IsEmpty())
            return;
        const std::vector<T> items = other->m_data; // also when other is this array
        if (index > GetSize())
            SetSize(index);
        Reserve(GetSize() + static_cast<int64_t>(items.size()));
        m_data.insert(m_data.begin() + index, items.begin(), items.end());
    }

    /// Removes `count` elements from the index; the range must lie inside the array.
    void RemoveAt(int64_t index, int64_t count = 1)
    {
        const int64_t size = GetSize();
        if (index < 0 || index >= size || count < 0 || count > size - index)
            throw kx::InvalidArgument("KxArray::RemoveAt: index outside the array");
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

    /// Appends all elements of another array; returns the index of the first appended one.
    /// Appending an array to itself raises kx::InvalidArgument.
    int64_t Append(const KxArray& other)
    {
        if (&other == this)
            throw kx::InvalidArgument("KxArray::Append: an array cannot be appended to itself");
        const int64_t first = GetSize();
        Reserve(first + other.GetSize());
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
        return first;
    }

    /// Replaces the content by that of another array (the sort order stays).
    void Copy(const KxArray& other)
    {
        if (&other != this)
            m_data = other.m_data;
    }

    /// Reverses an unsorted array in place and returns 1; a sorted one stays as it is and gives 0.
    int Reverse()
    {
        if (m_sortOrder != 0)
            return 0;
        std::reverse(m_data.begin(), m_data.end());
        return 1;
    }

    // ---- Serialisation (numeric arrays): the element count as the class library writes counts
    // (16 bits, or 0xFFFF and 32 bits, or 0xFFFF, 0xFFFFFFFF and 64 bits), then the raw 8-byte
    // elements, all little-endian.

    void Store(QDataStream& stream) const
    {
        static_assert(sizeof(T) == 8 && std::is_trivially_copyable_v<T>, "numeric arrays only");
        stream.setByteOrder(QDataStream::LittleEndian);
        const uint64_t n = m_data.size();
        if (n < 0xFFFF)
            stream << quint16(n);
        else
        {
            stream << quint16(0xFFFF);
            if (n < 0xFFFFFFFFull)
                stream << quint32(n);
            else
                stream << quint32(0xFFFFFFFFu) << quint64(n);
        }
        for (const T& v : m_data)
        {
            quint64 bits;
            std::memcpy(&bits, &v, 8);
            stream << bits;
        }
    }

    /// Reads what Store wrote; false (array unchanged) when the stream ends early or announces more
    /// elements than it holds.
    bool Load(QDataStream& stream)
    {
        static_assert(sizeof(T) == 8 && std::is_trivially_copyable_v<T>, "numeric arrays only");
        stream.setByteOrder(QDataStream::LittleEndian);
        quint16 n16 = 0;
        stream >> n16;
        uint64_t n = n16;
        if (n16 == 0xFFFF)
        {
            quint32 n32 = 0;
            stream >> n32;
            n = n32;
            if (n32 == 0xFFFFFFFFu)
            {
                quint64 n64 = 0;
                stream >> n64;
                n = n64;
            }
        }
        if (stream.status() != QDataStream::Ok)
            return false;
        QIODevice* device = stream.device();
        if (device && !device->isSequential() && n > uint64_t(device->bytesAvailable()) / 8)
            return false;
        std::vector<T> items;
        items.reserve(static_cast<size_t>(std::min<uint64_t>(n, 1u << 20)));
        for (uint64_t i = 0; i < n; ++i)
        {
            quint64 bits = 0;
            stream >> bits;
            if (stream.status() != QDataStream::Ok)
                return false;
            T v;
            std::memcpy(&v, &bits, 8);
            items.push_back(v);
        }
        m_data.swap(items);
        return true;
    }

    // ---- Iteration -----------------------------------------------------------------------------

    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

protected:
    /// Binary search or linear scan of the design "FindIndex": `less(a, b)` is the exact order,
    /// `matches(element)` the (tolerant) equality.
    template <class Less, class Matches>
    int64_t FindIndexBy(const T& value, Less less, Matches matches) const
    {
        const int64_t size = GetSize();
        if (m_sortOrder == 0)
        {
            for (int64_t i = 0; i < size; ++i)
                if (matches(m_data[static_cast<size_t>(i)]))
                    return i;
            return -1;
        }
        int64_t low = 0;
        int64_t high = size - 1;
        while (low <= high)
        {
            const int64_t middle = (low + high) / 2;
            const T& element = m_data[static_cast<size_t>(middle)];
            if (matches(element))
                return middle;
            const bool valueBelow = less(value, element);
            if (m_sortOrder == 1 ? valueBelow : !valueBelow)
                high = middle - 1;
            else
                low = middle + 1;
        }
        return -1;
    }

    /// Insertion position of the design "GetIndex": behind every element equal to the value.
    /// `unordered(a, b)` ends the binary search (a NaN among doubles).
    template <class Less, class Unordered>
    int64_t GetIndexBy(const T& value, Less less, Unordered unordered) const
    {
        const int64_t size = GetSize();
        if (m_sortOrder == 0 || size == 0)
            return size;
        const bool ascending = m_sortOrder == 1;
        int64_t low = 0;
        int64_t high = size - 1;
        while (low < high)
        {
            const int64_t middle = (low + high) / 2;
            const T& element = m_data[static_cast<size_t>(middle)];
            if (unordered(value, element))
                break;
            if (ascending ? less(value, element) : less(element, value))
                high = middle;
            else
                low = middle + 1;
        }
        for (int64_t i = high; i < size; ++i)
        {
            const T& element = m_data[static_cast<size_t>(i)];
            if (ascending ? less(value, element) : less(element, value))
                return i;
        }
        return size;
    }

    /// Add of the design once the unique test is done: at the sorted place or at the end; -1 when a
    /// maximum size is set and reached.
    template <class Less, class Unordered>
    int64_t AddBy(const T& value, Less less, Unordered unordered)
    {
        if (m_maximumSize > 0 && GetSize() >= m_maximumSize)
            return -1;
        const T copy = value;
        const int64_t position =
            m_sortOrder != 0 ? GetIndexBy(copy, less, unordered) : GetSize();
        Reserve(GetSize() + 1);
        m_data.insert(m_data.begin() + position, copy);
        return position;
    }

    std::vector<T> m_data;

private:
    size_t Checked(int64_t index) const
    {
        if (index < 0 || index >= GetSize())
            throw kx::InvalidArgument("KxArray: index outside the array");
        return static_cast<size_t>(index);
    }

    /// The platform's growth policy: the storage grows by the grow-by (0: count/8 within 4..1024),
    /// and at least to the requested count.
    void Reserve(int64_t count)
    {
        const auto capacity = static_cast<int64_t>(m_data.capacity());
        if (count <= capacity)
            return;
        int64_t growBy = m_growBy;
        if (growBy <= 0)
            growBy = std::clamp<int64_t>(GetSize() / 8, 4, 1024);
        m_data.reserve(static_cast<size_t>(std::max(capacity + growBy, count)));
    }

    int m_sortOrder = 0;
    int64_t m_maximumSize = 0;
    int64_t m_growBy = 0;
};

namespace kxdetail
{
template <class T>
struct ExactOrder
{
    bool operator()(const T& a, const T& b) const { return a < b; }
};
template <class T>
struct NeverUnordered
{
    bool operator()(const T&, const T&) const { return false; }
};
} // namespace kxdetail

/// Array of signed 64-bit integers (indices into point, line and element tables).
class KxIntArray : public KxArray<int64_t>
{
public:
    explicit KxIntArray(int sortOrder = 0) : KxArray(sortOrder) {}
    KxIntArray(int64_t maximumSize, int sortOrder) : KxArray(maximumSize, sortOrder) {}

    /// Index of an element equal to the value (binary search when sorted), or -1.
    int64_t FindIndex(int64_t value) const
    {
        return FindIndexBy(value, kxdetail::ExactOrder<int64_t>(),
                           [value](int64_t e) { return e == value; });
    }
    /// 1 when FindIndex finds the value.
    int IsInArray(int64_t value) const { return FindIndex(value) >= 0 ? 1 : 0; }

    /// Index of the element holding the value afterwards: with `unique` an equal element's index
    /// (nothing added); otherwise inserted at its sorted place or appended.
    int64_t Add(int64_t value, int unique = 0)
    {
        if (unique)
            if (const int64_t found = FindIndex(value); found >= 0)
                return found;
        return AddBy(value, kxdetail::ExactOrder<int64_t>(), kxdetail::NeverUnordered<int64_t>());
    }

private:
    /// Where Add would insert the value (private in KxIntArray, as in the design).
    int64_t GetIndex(int64_t value) const
    {
        return GetIndexBy(value, kxdetail::ExactOrder<int64_t>(), kxdetail::NeverUnordered<int64_t>());
    }
};

/// Array of unsigned 64-bit integers (keys, handles and bit sets).
class KxUIntArray : public KxArray<uint64_t>
{
public:
    explicit KxUIntArray(int sortOrder = 0) : KxArray(sortOrder) {}
    KxUIntArray(int64_t maximumSize, int sortOrder) : KxArray(maximumSize, sortOrder) {}

    int64_t FindIndex(uint64_t value) const
    {
        return FindIndexBy(value, kxdetail::ExactOrder<uint64_t>(),
                           [value](uint64_t e) { return e == value; });
    }
    int IsInArray(uint64_t value) const { return FindIndex(value) >= 0 ? 1 : 0; }

    /// Where Add would insert the value: the count for an unsorted array, else behind its equals.
    int64_t GetIndex(uint64_t value) const
    {
        return GetIndexBy(value, kxdetail::ExactOrder<uint64_t>(), kxdetail::NeverUnordered<uint64_t>());
    }

    int64_t Add(uint64_t value, int unique = 0)
    {
        if (unique)
            if (const int64_t found = FindIndex(value); found >= 0)
                return found;
        return AddBy(value, kxdetail::ExactOrder<uint64_t>(), kxdetail::NeverUnordered<uint64_t>());
    }
};

/// Array of doubles (stations, heights, distances in metres; angles in gon). Searches match within a
/// tolerance; the direction of a binary-search step and the insertion place are decided exactly.
class KxDoubleArray : public KxArray<double>
{
public:
    explicit KxDoubleArray(int sortOrder = 0) : KxArray(sortOrder) {}
    KxDoubleArray(int64_t maximumSize, int sortOrder) : KxArray(maximumSize, sortOrder) {}

    /// Index of an element within `tolerance` of the value (|element - value| <= tolerance), or -1;
    /// a negative tolerance matches nothing.
    int64_t FindIndex(double value, double tolerance = 0.0) const
    {
        return FindIndexBy(value, kxdetail::ExactOrder<double>(), [value, tolerance](double e) {
            return std::fabs(e - value) <= tolerance;
        });
    }
    int IsInArray(double value, double tolerance = 0.0) const
    {
        return FindIndex(value, tolerance) >= 0 ? 1 : 0;
    }

    /// Where Add would insert the value (exact, no tolerance); a NaN ends the binary search.
    int64_t GetIndex(double value) const
    {
        return GetIndexBy(value, kxdetail::ExactOrder<double>(), Unordered);
    }

    /// With `unique`, an element within the tolerance is returned instead of adding.
    int64_t Add(double value, int unique = 0, double tolerance = 0.0)
    {
        if (unique)
            if (const int64_t found = FindIndex(value, tolerance); found >= 0)
                return found;
        return AddBy(value, kxdetail::ExactOrder<double>(), Unordered);
    }

private:
    static bool Unordered(double a, double b) { return std::isunordered(a, b); }
};

/// Array of texts (the design's CStringArray with a sort order and a case flag). Texts are ordered
/// and compared by StrCompare with the array's case flag, no numeric order and no
/// skipping of leading blanks.
class KxStringArray : public KxArray<QString>
{
public:
    /// Sort order as for the other arrays; case flag non-zero compares with case (the default).
    explicit KxStringArray(int sortOrder = 0, int caseSensitive = 1)
        : KxArray(sortOrder), m_case(caseSensitive)
    {
    }
    /// (maximum size, sort order, case flag): see the header comment.
    KxStringArray(int64_t maximumSize, int sortOrder, int caseSensitive)
        : KxArray(maximumSize, sortOrder), m_case(caseSensitive)
    {
    }

    /// Stores the case flag; the elements are not reordered.
    void SetCase(int caseSensitive) { m_case = caseSensitive; }
    int GetCase() const { return m_case; }

    int64_t FindIndex(const QString& text) const;
    int IsInArray(const QString& text) const { return FindIndex(text) >= 0 ? 1 : 0; }
    int64_t GetIndex(const QString& text) const;
    int64_t Add(const QString& text, int unique = 0);

private:
    int m_case = 1;
};
