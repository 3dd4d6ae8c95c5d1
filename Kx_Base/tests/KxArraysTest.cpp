// Tests of the dynamic arrays: sorted insert and find, the design's edge cases,
// the platform array's index checks and growth.

#include "utilities/KxArrays.h"

#include <QBuffer>
#include <QDataStream>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <new>
#include <vector>

namespace
{
template <class A>
std::vector<typename A::value_type> Values(const A& array)
{
    return std::vector<typename A::value_type>(array.begin(), array.end());
}

// Values must be given in the array's sort order, because the searches of a sorted array rely on
// it.
template <class A, class T>
void Fill(A& array, std::initializer_list<T> values)
{
    for (const T& v : values)
        array.InsertAt(array.GetSize(), v); // InsertAt does not consult the sort order
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Sorted insert: equal values go behind their equals (edge case)

TEST(KxArrays, AscendingAddGoesBehindEquals)
{
    // The single constructor argument is the sort order, 1 for ascending. The second argument of
    // Add is 0 to allow duplicates; the new 5 goes behind those at 1 and 2, to index 3.
    KxIntArray ints(1);
    Fill(ints, {int64_t(1), int64_t(5), int64_t(5), int64_t(9)});
    EXPECT_EQ(ints.Add(5, 0), 3);
    EXPECT_EQ(Values(ints), (std::vector<int64_t>{1, 5, 5, 5, 9}));

    KxUIntArray uints(1);
    Fill(uints, {uint64_t(1), uint64_t(5), uint64_t(5), uint64_t(9)});
    EXPECT_EQ(uints.Add(5, 0), 3);
    // GetIndex gives the insert position, not a match: in {1, 5, 5, 5, 9} the first value greater
    // than 5 stands at 4.
    EXPECT_EQ(uints.GetIndex(5), 4);

    KxDoubleArray doubles(1);
    Fill(doubles, {1.0, 5.0, 5.0, 9.0});
    EXPECT_EQ(doubles.Add(5.0, 0, 0.0), 3);
    EXPECT_EQ(doubles.GetIndex(5.0), 4);

    KxStringArray texts(1, 1);
    Fill(texts, {QString("1"), QString("5"), QString("5"), QString("9")});
    EXPECT_EQ(texts.Add(QStringLiteral("5"), 0), 3);
    EXPECT_EQ(texts.GetSize(), 5);
}

TEST(KxArrays, UniqueAddReturnsExisting)
{
    KxIntArray ints(1);
    for (int64_t v : {9, 1, 5})
        ints.Add(v, 1);
    EXPECT_EQ(Values(ints), (std::vector<int64_t>{1, 5, 9}));
    // With the unique flag set, Add answers the index of the existing 5 and the size stays 3.
    EXPECT_EQ(ints.Add(5, 1), 1);
    EXPECT_EQ(ints.GetSize(), 3);
}

TEST(KxArrays, DescendingAddGoesBehindEquals)
{
    KxIntArray ints(2);
    Fill(ints, {int64_t(9), int64_t(7), int64_t(3)});
    EXPECT_EQ(ints.Add(7, 0), 2);
    EXPECT_EQ(Values(ints), (std::vector<int64_t>{9, 7, 7, 3}));
    // Goes to the front, since the order is descending. The array is then {10, 9, 7, 7, 3}, so the
    // 0 that follows is appended at 5 and the 3 is found at 4.
    EXPECT_EQ(ints.Add(10), 0);
    EXPECT_EQ(ints.Add(0), 5);
    EXPECT_EQ(ints.FindIndex(3), 4);
    EXPECT_EQ(ints.FindIndex(4), -1);

    KxDoubleArray doubles(-1); // every value other than 0 and 1 is descending
    for (double v : {2.0, 8.0, 5.0})
        doubles.Add(v);
    EXPECT_EQ(Values(doubles), (std::vector<double>{8.0, 5.0, 2.0}));
}

TEST(KxArrays, SortedAddBuildsOrderFromAnyInput)
{
    // -3 and 17 occur twice, so the order has to hold with duplicates as well.
    const std::vector<int64_t> input{42, -3, 17, 17, 0, 99, -3, 5, 64, 1};
    KxIntArray ascending(1);
    KxIntArray descending(2);
    for (int64_t v : input)
    {
        ascending.Add(v);
        descending.Add(v);
    }
    std::vector<int64_t> sorted = input;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Values(ascending), sorted);
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(Values(descending), sorted);
    for (int64_t v : input)
    {
        // Any of several equal elements may be the one found, so the test checks the value at the
        // index and not the index itself.
        const int64_t i = ascending.FindIndex(v);
        ASSERT_GE(i, 0);
        EXPECT_EQ(ascending.GetAt(i), v);
        EXPECT_EQ(ascending.IsInArray(v), 1);
    }
    EXPECT_EQ(ascending.IsInArray(1000), 0);
}

TEST(KxArrays, UnsignedOrderIsUnsigned)
{
    KxUIntArray uints(1);
    // Read as a signed number this value would be -1 and sort before 1.
    uints.Add(std::numeric_limits<uint64_t>::max());
    uints.Add(1);
    EXPECT_EQ(uints.GetAt(0), 1u);
    EXPECT_EQ(uints.GetAt(1), std::numeric_limits<uint64_t>::max());
}

// ---------------------------------------------------------------------------------------------
// Doubles with tolerance

TEST(KxArrays, DoubleToleranceEdges)
{
    KxDoubleArray a(1);
    a.Add(1.0);
    a.Add(2.0);
    EXPECT_EQ(a.Add(1.05, 1, 0.1), 0); // within the tolerance: nothing added
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.Add(1.05, 1, -1.0), 1); // a negative tolerance always adds
    EXPECT_EQ(Values(a), (std::vector<double>{1.0, 1.05, 2.0}));
    // 2.0 is 0.04 away, inside the tolerance of 0.05, and stands at index 2 of {1.0, 1.05, 2.0}.
    EXPECT_EQ(a.FindIndex(1.96, 0.05), 2);
    EXPECT_EQ(a.IsInArray(1.5, 0.1), 0);
    EXPECT_EQ(a.IsInArray(2.0), 1);

    KxDoubleArray unsorted;
    unsorted.Add(3.0);
    unsorted.Add(1.0);
    // 3.0 is 1.8 away and 1.0 only 0.2, so the existing element at index 1 is the answer.
    EXPECT_EQ(unsorted.Add(1.2, 1, 0.5), 1);
    // Both elements are exactly 1.0 away, so this also shows that the tolerance includes its
    // limit.
    EXPECT_EQ(unsorted.FindIndex(2.0, 1.0), 0); // the first within the tolerance
}

TEST(KxArrays, DoubleNaNEndsTheBinarySearch)
{
    KxDoubleArray a(1);
    for (double v : {1.0, 2.0, 3.0, 4.0})
        a.Add(v);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The search stops at once with high = 3; no element is greater than a NaN: the count.
    EXPECT_EQ(a.GetIndex(nan), 4);
    EXPECT_EQ(a.Add(nan), 4);
    EXPECT_TRUE(std::isnan(a.GetAt(4)));
    // A NaN is stored at index 4 by now, but a comparison with NaN is never true, so not even a
    // tolerance finds it.
    EXPECT_EQ(a.FindIndex(nan, 1.0), -1);
}

// ---------------------------------------------------------------------------------------------
// Unsorted arrays, Reverse, InsertAt, SetSortOrder, SetSize

TEST(KxArrays, FindIndexUnsortedReturnsFirstDuplicate)
{
    KxIntArray a;
    for (int64_t v : {4, 7, 2, 7, 7})
        a.Add(v);
    EXPECT_EQ(a.FindIndex(7), 1);
    // Uniqueness works without a sort order too: the 2 at index 2 is found and nothing is added.
    EXPECT_EQ(a.Add(2, 1), 2);
    EXPECT_EQ(a.Add(3), 5); // unsorted: appended
}

TEST(KxArrays, StringArrayCaseFlag)
{
    // Sort order 0, case flag 0: a search ignores upper and lower case.
    KxStringArray withoutCase(0, 0);
    withoutCase.Add(QStringLiteral("Stra\u00DFe"));
    withoutCase.Add(QStringLiteral("Weg"));
    EXPECT_EQ(withoutCase.FindIndex(QStringLiteral("WEG")), 1);
    EXPECT_EQ(withoutCase.FindIndex(QStringLiteral("STRA\u00DFE")), 0);

    KxStringArray withCase; // default case flag 1
    EXPECT_EQ(withCase.GetCase(), 1);
    withCase.Add(QStringLiteral("Weg"));
    EXPECT_EQ(withCase.FindIndex(QStringLiteral("WEG")), -1);
    EXPECT_EQ(withCase.IsInArray(QStringLiteral("Weg")), 1);
    // The flag acts on the comparison and not on the stored text, so the same element is found
    // from now on.
    withCase.SetCase(0);
    EXPECT_EQ(withCase.FindIndex(QStringLiteral("WEG")), 0);
}

TEST(KxArrays, StringArraySortedUsesTheSuitesTextOrder)
{
    KxStringArray a(1, 1);
    for (const char16_t* s : {u"Muf", u"M\u00FCller", u"Mueller", u"abc", u"ABC"})
        a.Add(QString::fromUtf16(s));
    const std::vector<QString> expected{QStringLiteral("ABC"), QStringLiteral("abc"),
                                        QStringLiteral("Mueller"), QString::fromUtf16(u"M\u00FCller"),
                                        QStringLiteral("Muf")};
    // Neither pair is treated as equal. "ABC" and "Mueller" were added after their counterparts
    // and would stand behind them if they were; instead they come first.
    EXPECT_EQ(Values(a), expected);
    EXPECT_EQ(a.FindIndex(QString::fromUtf16(u"M\u00FCller")), 3);
    // The insert position behind "Mueller" is the place of the umlaut spelling, the first element
    // ordered after it.
    EXPECT_EQ(a.GetIndex(QStringLiteral("Mueller")), 3);
    EXPECT_EQ(a.Add(QStringLiteral("abc"), 1), 1);
}

TEST(KxArrays, ReverseOnlyUnsorted)
{
    KxIntArray sorted(1);
    for (int64_t v : {3, 1, 2})
        sorted.Add(v);
    // A sorted array refuses and answers 0, because reversing it would break the order its
    // searches need.
    EXPECT_EQ(sorted.Reverse(), 0);
    EXPECT_EQ(Values(sorted), (std::vector<int64_t>{1, 2, 3}));

    KxIntArray odd;
    for (int64_t v : {1, 2, 3, 4, 5})
        odd.Add(v);
    EXPECT_EQ(odd.Reverse(), 1);
    EXPECT_EQ(Values(odd), (std::vector<int64_t>{5, 4, 3, 2, 1})); // the middle stays

    KxStringArray texts;
    texts.Add(QStringLiteral("a"));
    texts.Add(QStringLiteral("b"));
    EXPECT_EQ(texts.Reverse(), 1);
    EXPECT_EQ(texts.GetAt(0), QStringLiteral("b"));
}

TEST(KxArrays, InsertAtEdges)
{
    KxIntArray a;
    a.Add(10);
    a.Add(20);
    EXPECT_EQ(a.InsertAt(100, 7, 3), 2); // past the end: one element appended
    EXPECT_EQ(Values(a), (std::vector<int64_t>{10, 20, 7}));
    // Index, value, count: two fives go in before the 20.
    EXPECT_EQ(a.InsertAt(1, 5, 2), 1);
    KxDoubleArray zeros;
    EXPECT_EQ(zeros.InsertAt(0, 0), 0); // the value 0, not a null array
    EXPECT_EQ(zeros.GetSize(), 1);
    EXPECT_EQ(Values(a), (std::vector<int64_t>{10, 5, 5, 20, 7}));
    EXPECT_THROW(a.InsertAt(-1, 1, 1), kx::InvalidArgument);
    EXPECT_THROW(a.InsertAt(0, 1, 0), kx::InvalidArgument);
    // The two refused calls added nothing.
    EXPECT_EQ(a.GetSize(), 5);

    KxIntArray sorted(1);
    sorted.Add(1);
    sorted.Add(3);
    EXPECT_EQ(sorted.InsertAt(0, 9), 0); // the sort order is not consulted
    EXPECT_EQ(Values(sorted), (std::vector<int64_t>{9, 1, 3}));

    KxIntArray other;
    other.Add(8);
    other.Add(9);
    // The array form puts all elements of the other array in front of index 1 and keeps their
    // order.
    a.InsertAt(1, &other);
    EXPECT_EQ(Values(a), (std::vector<int64_t>{10, 8, 9, 5, 5, 20, 7}));
    KxIntArray gap;
    gap.InsertAt(2, &other); // grows with zeros up to the index
    EXPECT_EQ(Values(gap), (std::vector<int64_t>{0, 0, 8, 9}));
    // The source grows while it is being read, so the insert has to work from the four elements
    // present at the start.
    gap.InsertAt(0, &gap); // itself
    EXPECT_EQ(Values(gap), (std::vector<int64_t>{0, 0, 8, 9, 0, 0, 8, 9}));
}

TEST(KxArrays, SetSortOrderDoesNotSort)
{
    KxIntArray a;
    for (int64_t v : {3, 1, 2})
        a.Add(v);
    a.SetSortOrder(1);
    EXPECT_EQ(a.GetSortOrder(), 1);
    EXPECT_EQ(Values(a), (std::vector<int64_t>{3, 1, 2}));
    // The searches see the elements as stored: binary search probes 1 (middle), then 2.
    EXPECT_EQ(a.FindIndex(3), -1);
    // Found only because the first probe, the middle index 1, happens to hit it.
    EXPECT_EQ(a.FindIndex(1), 1);
    // GetIndex of 2: low 0 high 2, middle 1 (1): 2 >= 1 -> low 2; scan from 2: none greater -> 3.
    EXPECT_EQ(a.Add(2), 3);
}

TEST(KxArrays, SetSizeAndGrowth)
{
    KxIntArray a;
    a.Add(1);
    a.Add(2);
    a.SetSize(-1, 16); // only the grow-by
    EXPECT_EQ(a.GetSize(), 2);
    a.SetSize(4);
    EXPECT_EQ(Values(a), (std::vector<int64_t>{1, 2, 0, 0})); // new elements zero
    a.SetSize(1);
    EXPECT_EQ(Values(a), (std::vector<int64_t>{1}));
    a.SetSize(0);
    EXPECT_TRUE(a.IsEmpty());
    // An empty array has no data pointer to hand out, so callers must not rely on one.
    EXPECT_EQ(a.GetData(), nullptr);

    KxStringArray s;
    s.SetSize(2);
    EXPECT_TRUE(s.GetAt(1).isEmpty());
    // Writing at index 4 of an array of 2 extends it to 5 and fills the gap at 2 and 3 with empty
    // strings.
    s.SetAtGrow(4, QStringLiteral("x"));
    EXPECT_EQ(s.GetSize(), 5);
    EXPECT_TRUE(s.GetAt(3).isEmpty());

    KxDoubleArray d;
    d.SetAtGrow(2, 1.5);
    EXPECT_EQ(Values(d), (std::vector<double>{0.0, 0.0, 1.5}));
    EXPECT_THROW(d.SetAtGrow(-1, 1.0), kx::InvalidArgument);

    KxUIntArray many;
    // Enough elements to force repeated growth; each Add must still answer the index of its own
    // element.
    for (uint64_t i = 0; i < 10000; ++i)
        EXPECT_EQ(many.Add(i), int64_t(i));
    EXPECT_EQ(many.GetUpperBound(), 9999);
    many.RemoveAll();
    EXPECT_EQ(many.GetCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Index checks and the platform array's operations

TEST(KxArrays, IndexOutsideRaisesInvalidArgument)
{
    KxIntArray a;
    a.Add(1);
    a.Add(2);
    struct Case
    {
        const char* what;
        std::function<void()> call;
    };
    // The cases share one array by reference and each runs twice below, so a refused call must
    // leave the array unchanged. RemoveAt(1, 2) starts at a valid index but reaches 1 + 2 = 3,
    // past the count of 2. Append refuses the array itself, unlike InsertAt.
    const std::vector<Case> cases{
        {"GetAt(-1)", [&] { (void)a.GetAt(-1); }},
        {"GetAt(count)", [&] { (void)a.GetAt(2); }},
        {"SetAt(2)", [&] { a.SetAt(2, 0); }},
        {"operator[](-1)", [&] { (void)a[-1]; }},
        {"ElementAt(5)", [&] { (void)a.ElementAt(5); }},
        {"RemoveAt(2)", [&] { a.RemoveAt(2); }},
        {"RemoveAt(1, 2)", [&] { a.RemoveAt(1, 2); }},
        {"RemoveAt(0, -1)", [&] { a.RemoveAt(0, -1); }},
        {"Append(self)", [&] { a.Append(a); }},
    };
    for (const Case& c : cases)
    {
        EXPECT_THROW(c.call(), kx::InvalidArgument) << c.what;
        // Callers that know only the standard exception must be able to catch it as well.
        EXPECT_THROW(c.call(), std::invalid_argument) << c.what;
    }
    EXPECT_EQ(Values(a), (std::vector<int64_t>{1, 2})); // left as it was

    KxStringArray s;
    // In an empty array even index 0 lies outside.
    EXPECT_THROW((void)s.GetAt(0), kx::InvalidArgument);
    EXPECT_THROW(s.RemoveAt(0), kx::InvalidArgument);
}

TEST(KxArrays, PlatformOperations)
{
    KxIntArray a;
    for (int64_t v : {1, 2, 3, 4})
        a.Add(v);
    // Index and count: removes the 2 and the 3.
    a.RemoveAt(1, 2);
    EXPECT_EQ(Values(a), (std::vector<int64_t>{1, 4}));
    // operator[] and ElementAt give references into the array, so both writes change it: 4 + 1 =
    // 5.
    a[0] = 7;
    a.ElementAt(1) += 1;
    EXPECT_EQ(Values(a), (std::vector<int64_t>{7, 5}));
    a.SetAt(0, 6);
    EXPECT_EQ(a.GetVector()[0], 6);

    KxIntArray b;
    b.Add(9);
    // Append answers the index of the first element it added, which is the old size.
    EXPECT_EQ(a.Append(b), 2);
    EXPECT_EQ(Values(a), (std::vector<int64_t>{6, 5, 9}));
    // Copy replaces the content; the 9 that b held before is gone.
    b.Copy(a);
    EXPECT_EQ(Values(b), (std::vector<int64_t>{6, 5, 9}));
    b.FreeExtra();
    EXPECT_EQ(b.GetCount(), 3);

    KxStringArray s;
    s.Add(QStringLiteral("x"));
    KxStringArray t;
    t.Add(QStringLiteral("y"));
    EXPECT_EQ(s.Append(t), 1);
    s[1] += QStringLiteral("z");
    EXPECT_EQ(s.GetAt(1), QStringLiteral("yz"));
    EXPECT_EQ(s.InsertAt(0, QStringLiteral("w"), 2), 0);
    EXPECT_EQ(s.GetSize(), 4);
}

TEST(KxArrays, MaximumSizeFormAnswersMinusOneWhenFull)
{
    // The int64_t argument selects the constructor with a maximum size: at most 2 elements,
    // ascending.
    KxIntArray a(int64_t(2), 1);
    EXPECT_EQ(a.GetSortOrder(), 1);
    EXPECT_EQ(a.Add(5), 0);
    EXPECT_EQ(a.Add(3), 0);
    EXPECT_EQ(a.Add(4), -1);
    // The search for an existing value comes before the check for a full array: {3, 5} is full,
    // yet the 5 is found at 1.
    EXPECT_EQ(a.Add(5, 1), 1); // an existing value is still found
    KxDoubleArray d(int64_t(0), 0); // 0: no limit
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(d.Add(i), i);
    // Here the arguments are the maximum size, the sort order and the case flag.
    KxStringArray s(int64_t(1), 0, 0);
    EXPECT_EQ(s.Add(QStringLiteral("a")), 0);
    EXPECT_EQ(s.Add(QStringLiteral("b")), -1);
    EXPECT_EQ(s.GetCase(), 0);
}

TEST(KxArrays, SerialisationRoundTrip)
{
    // Sizes on both sides of the limit at which the stored count takes more room, with 0xFFFF
    // itself as the first of the long form.
    for (int64_t n : {int64_t(0), int64_t(3), int64_t(0xFFFF), int64_t(70000)})
    {
        KxDoubleArray a;
        // Multiples of 0.25 are exact in binary, so the arrays can be compared for equality after
        // loading.
        for (int64_t i = 0; i < n; ++i)
            a.Add(i * 0.25 - 7.0);
        QByteArray bytes;
        {
            // The inner block closes the stream and the buffer before the bytes are measured and
            // read.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QDataStream out(&buffer);
            a.Store(out);
        }
        const int64_t countBytes = n < 0xFFFF ? 2 : 6;
        // Each double takes 8 bytes: 3 elements give 2 + 24 = 26 bytes, 70000 give 6 + 560000 =
        // 560006.
        EXPECT_EQ(bytes.size(), countBytes + 8 * n);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        KxDoubleArray b;
        ASSERT_TRUE(b.Load(in));
        EXPECT_EQ(Values(a), Values(b));
    }
    // A count that promises more elements than the data holds is refused.
    QByteArray lying("\x05\x00\x01\x02", 4);
    QBuffer buffer(&lying);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    KxIntArray c;
    // An element present beforehand shows that a refused Load leaves the array as it was.
    c.Add(1);
    EXPECT_FALSE(c.Load(in));
    EXPECT_EQ(Values(c), (std::vector<int64_t>{1}));
}
