// Tests of KxStringList: the design's edge cases, each as its own test.

#include "utilities/KxInvalidArgument.h"
#include "utilities/KxStringList.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{
// Checks a string list in which one call, IndexOfString, both searches and, with its add flag set,
// inserts. A sorted list is searched by bisection and kept in the text order, an unsorted one
// keeps insertion order; both return the position of the text or -1. The tests build small lists
// through that call and compare the returned positions with the whole contents, which this helper
// copies out.
QStringList Contents(const KxStringList& list)
{
    QStringList out;
    for (int64_t i = 0; i < list.GetCount(); ++i)
        out << list.GetString(i);
    return out;
}
} // namespace

TEST(KxStringList, SortedAddKeepsAscendingOrderAndNoDuplicates)
{
    KxStringList list; // default: sorted
    // The result is the position at the time of the call: "B" gets 0, then "A" is put in front of
    // it and gets 0 too, and "C" goes behind both at 2.
    EXPECT_EQ(list.IndexOfString(QStringLiteral("B"), 1), 0);
    EXPECT_EQ(list.IndexOfString(QStringLiteral("A"), 1), 0);
    EXPECT_EQ(list.IndexOfString(QStringLiteral("C"), 1), 2);
    EXPECT_EQ(Contents(list), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(list.IndexOfString(QStringLiteral("B"), 1), 1); // found, nothing added
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(KxStringList, UnsortedKeepsInsertionOrder)
{
    KxStringList list(0);
    EXPECT_EQ(list.IndexOfString(QStringLiteral("B"), 1), 0);
    EXPECT_EQ(list.IndexOfString(QStringLiteral("A"), 1), 1);
    EXPECT_EQ(list.IndexOfString(QStringLiteral("C"), 1), 2);
    // An unsorted list is searched as well before anything is added, so the second "B" returns the
    // first one's position.
    EXPECT_EQ(list.IndexOfString(QStringLiteral("B"), 1), 0);
    EXPECT_EQ(Contents(list), (QStringList{"B", "A", "C"}));
}

TEST(KxStringList, LowerCaseSortsAfterUpperCase)
{
    KxStringList list;
    list.IndexOfString(QStringLiteral("A"), 1);
    list.IndexOfString(QStringLiteral("B"), 1);
    // "a" and "A" are equal in the primary order, so "a" lands next to "A" at 1; by plain
    // character codes it would come after "B" at 2.
    EXPECT_EQ(list.IndexOfString(QStringLiteral("a"), 1), 1); // secondary order with the case flag
    EXPECT_EQ(Contents(list), (QStringList{"A", "a", "B"}));
}

TEST(KxStringList, UmlautsFollowTheSuitesTextOrder)
{
    KxStringList list;
    // The names go in in exactly the reverse of the expected order, so each one has to be placed
    // before those already there.
    for (const char16_t* name : {u"Muf", u"M\u00FCller", u"Mueller", u"Mu"})
        list.IndexOfString(QString::fromUtf16(name), 1);
    EXPECT_EQ(Contents(list),
              (QStringList{"Mu", "Mueller", QString::fromUtf16(u"M\u00FCller"), "Muf"}));
}

TEST(KxStringList, SearchWithoutAddLeavesListUnchanged)
{
    KxStringList list;
    list.IndexOfString(QStringLiteral("A"), 1);
    EXPECT_EQ(list.IndexOfString(QStringLiteral("X"), 0), -1);
    EXPECT_EQ(list.GetCount(), 1);
    KxStringList empty;
    // Without the second argument the call only searches; adding would have returned 0.
    EXPECT_EQ(empty.IndexOfString(QStringLiteral("X")), -1);
}

TEST(KxStringList, EmptyTextCanBeStored)
{
    KxStringList list;
    EXPECT_EQ(list.IndexOfString(QString(), 1), 0);
    int length = -1;
    const char16_t* text = list.GetElement(0, &length);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text[0], u'\0');
    EXPECT_EQ(length, 0);
    EXPECT_EQ(list.IndexOfString(QStringLiteral("a"), 1), 1); // the empty text sorts first
}

TEST(KxStringList, LengthFormsAndInPlaceRewrite)
{
    KxStringList list;
    EXPECT_EQ(list.IndexOfString(u"abcdef", 3, 1), 0); // three characters
    EXPECT_EQ(list.IndexOfString(u"abc", 0, 0), 0); // up to the terminator
    int length = 0;
    char16_t* text = list.GetElement(0, &length);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(std::u16string(text), u"abc");
    text[0] = u'x'; // callers may rewrite the characters in place
    EXPECT_EQ(list.GetString(0), QStringLiteral("xbc"));
    // The pointer stays valid while other entries come and go.
    list.IndexOfString(QStringLiteral("0"), 1);
    list.IndexOfString(QStringLiteral("1"), 1);
    // The digits went in front, so this removes "0" and the rewritten entry moves from position 2
    // to 1 while its characters stay where they are.
    list.DeleteElement(0);
    EXPECT_EQ(std::u16string(text), u"xbc");
}

TEST(KxStringList, DeleteFirstMakesSecondFirst)
{
    KxStringList list;
    list.IndexOfString(QStringLiteral("A"), 1);
    list.IndexOfString(QStringLiteral("B"), 1);
    list.DeleteElement(0);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetString(0), QStringLiteral("B"));
}

TEST(KxStringList, EmptyThenAddAtZero)
{
    KxStringList list;
    list.IndexOfString(QStringLiteral("A"), 1);
    list.IndexOfString(QStringLiteral("B"), 1);
    list.Empty();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.IndexOfString(QStringLiteral("Z"), 1), 0);
}

TEST(KxStringList, SetSortedDoesNotReorder)
{
    KxStringList list(0);
    for (const char* s : {"C", "A", "B"})
        list.IndexOfString(QString::fromLatin1(s), 1);
    list.SetSorted(1);
    EXPECT_EQ(Contents(list), (QStringList{"C", "A", "B"}));
    // Bisection over the unordered list: low 0, high 2, middle 1 "A" < "C" -> low 2, "B" < "C" -> low
    // 3: not found, and added at 3.
    EXPECT_EQ(list.IndexOfString(QStringLiteral("C"), 0), -1);
    // The first probe is the middle, (0 + 2) / 2 = 1, which happens to hold "A"; the search
    // succeeds although the list is out of order.
    EXPECT_EQ(list.IndexOfString(QStringLiteral("A"), 0), 1);
}

TEST(KxStringList, MaximumSizeFormStopsAdding)
{
    // In this form the first argument is the size limit and the second the sorted flag; the form
    // with one argument takes the sorted flag.
    KxStringList list(int64_t(2), 1);
    EXPECT_EQ(list.IndexOfString(QStringLiteral("b"), 1), 0);
    EXPECT_EQ(list.IndexOfString(QStringLiteral("a"), 1), 0);
    // A full list answers -1, the same value as a search that found nothing.
    EXPECT_EQ(list.IndexOfString(QStringLiteral("c"), 1), -1); // full
    EXPECT_EQ(list.IndexOfString(QStringLiteral("b"), 1), 1); // found still works
    KxStringList unlimited(int64_t(0), 0);
    EXPECT_EQ(unlimited.IsSorted(), 0);
}

TEST(KxStringList, PositionOutsideRaises)
{
    KxStringList list;
    EXPECT_THROW(list.GetString(0), kx::InvalidArgument);
    list.IndexOfString(QStringLiteral("A"), 1);
    EXPECT_THROW(list.GetElement(1), kx::InvalidArgument);
    EXPECT_THROW(list.DeleteElement(-1), kx::InvalidArgument);
    // The rejected positions 1 and -1 left the single entry in place.
    EXPECT_EQ(list.GetCount(), 1);
}
