// KxLineElements against the per-field scan it replaces in the readers of separated lines: LimitText
// without a quote, called again from the line's start for every element. For a table of awkward lines
// and for seeded random lines, under single and multiple separators and both separator modes, every
// element index (also negative and beyond the last) must give the same answer and the same range.
// The condition of the user-defined formats must read its fields from the line it is given, also when
// the previous line had the same length.

#include "utilities/KxLineElements.h"
#include "utilities/KxLogiTermEx.h"
#include "utilities/KxStrings.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
/// Compares every element index of the line with LimitText; the number of differences.
int LineElementsDifferences(const QString& line, const char16_t* separators, int eachSeparator)
{
    KxLineElements elements;
    elements.Split(line, separators, eachSeparator);
    int differences = 0;
    for (std::int64_t index = -2; index <= line.size() + 2; ++index) {
        std::int64_t expected[2] = {-7, -7};
        std::int64_t found[2] = {-7, -7};
        const int old = LimitText(KxBuffer(line), separators, index, expected, eachSeparator);
        const bool now = elements.Find(index, found);
        if ((old != 0) != now || (now && (expected[0] != found[0] || expected[1] != found[1]))) {
            ADD_FAILURE() << "line '" << line.toStdString() << "' separators '"
                          << QString::fromUtf16(separators).toStdString() << "' each " << eachSeparator
                          << " element " << index << ": LimitText " << old << " [" << expected[0] << ", "
                          << expected[1] << "), split " << now << " [" << found[0] << ", " << found[1] << ")";
            ++differences;
        }
    }
    return differences;
}

const char16_t* const kLineElementsSeparatorSets[] = {u",", u";", u" ", u"\t", u", ", u";,\t"};

TEST(KxLineElementsEquivalenceTest, AwkwardLinesGiveTheRangesOfLimitText)
{
    QString withZero = QStringLiteral("a,b");
    withZero.append(QChar(0));
    withZero.append(QStringLiteral(",c"));
    const QString lines[] = {
        QString(), QStringLiteral(""), QStringLiteral(","), QStringLiteral(",,"), QStringLiteral("a"),
        QStringLiteral("a,b"), QStringLiteral("a,,b,"), QStringLiteral(",a"), QStringLiteral("  a   b  "),
        QStringLiteral(" "), QStringLiteral("\"a,b\",c"), QStringLiteral("\"unclosed,x;y"),
        QStringLiteral("P1;3512060.5;5805930.25;45.123"), QStringLiteral("P1\t3512060.5\t\t45.123\t"),
        QStringLiteral("  P1   3512060.5    5805930.25  45.123"), QStringLiteral("a, b ,c;;d\t e"),
        QStringLiteral("1,3500000.1234,5400000.5678,12.345,BAUM,,,,,,,,"), withZero};
    for (const QString& line : lines)
        for (const char16_t* separators : kLineElementsSeparatorSets)
            for (int each = 0; each <= 1; ++each)
                EXPECT_EQ(LineElementsDifferences(line, separators, each), 0);
}

TEST(KxLineElementsEquivalenceTest, RandomLinesGiveTheRangesOfLimitText)
{
    const std::u16string alphabet = u"ab1.-\",; \t";
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    int differences = 0;
    for (int n = 0; n < 3000 && differences == 0; ++n) {
        QString line;
        for (int i = length(random); i > 0; --i)
            line.append(QChar(alphabet[static_cast<std::size_t>(pick(random))]));
        for (const char16_t* separators : kLineElementsSeparatorSets)
            for (int each = 0; each <= 1; ++each)
                differences += LineElementsDifferences(line, separators, each);
    }
    EXPECT_EQ(differences, 0);
}

TEST(KxLineElementsEquivalenceTest, SplitBelongsToItsOwnLineOnly)
{
    const QString first = QStringLiteral("a,9");
    KxLineElements elements;
    elements.Split(first, u",", 1);
    const QString shared = first;
    EXPECT_TRUE(elements.IsOf(shared));
    EXPECT_FALSE(elements.IsOf(QString::fromLatin1("a,9"))); // same text, another buffer
    EXPECT_FALSE(elements.IsOf(QStringLiteral("aa,1")));
    elements.Reset();
    EXPECT_FALSE(elements.IsOf(shared));
}

TEST(KxLineElementsEquivalenceTest, ConditionReadsTheFieldsOfEachLineItIsGiven)
{
    // Lines of equal length one after the other, each a fresh string as a reader hands them out.
    KxLogiTermEx term;
    ASSERT_EQ(term.SetTerm(QStringLiteral("{2} > 5"), QStringLiteral(","), 1, 0), 1);
    const char* const texts[] = {"a,9,xx", "aaa,8,", "b,1,yy", "bbb,7,", ",,6,,,"};
    const int expected[] = {1, 1, 0, 1, 0};
    for (int i = 0; i < 5; ++i) {
        const QString line = QString::fromLatin1(texts[i]);
        EXPECT_EQ(term.CalculateResult(line, i + 1, line.size()), expected[i]) << texts[i];
    }
}
} // namespace

namespace
{
TEST(KxLineElementsEquivalenceTest, SplitKnowsTheSeparatorsAndModeItWasMadeWith)
{
    const QString line = QStringLiteral("a;b,,c");
    KxLineElements elements;
    elements.Split(line, u",", 1);
    EXPECT_TRUE(elements.IsOf(line, u",", 1));
    EXPECT_TRUE(elements.IsOf(line, u",", 7)); // any non-zero flag is the each-separator mode
    EXPECT_FALSE(elements.IsOf(line, u";", 1));
    EXPECT_FALSE(elements.IsOf(line, u",;", 1));
    EXPECT_FALSE(elements.IsOf(line, u"", 1));
    EXPECT_FALSE(elements.IsOf(line, u",", 0));
    elements.Split(line, u";,", 0);
    EXPECT_TRUE(elements.IsOf(line, u";,", 0));
    EXPECT_FALSE(elements.IsOf(line, u",", 1));
    std::int64_t range[2] = {0, 0};
    ASSERT_TRUE(elements.Find(2, range));
    EXPECT_EQ(range[0], 5);
    EXPECT_EQ(range[1], 6);
}

TEST(KxLineElementsEquivalenceTest, FieldNumberNearTheLargestIntegerIsNoElement)
{
    // A condition's field number comes from the user's text: {9223372036854654773} once doubled past the integer
    // range and read a bound far outside the split.
    const QString line = QStringLiteral("a;b;c");
    KxLineElements elements;
    elements.Split(line, u";", 0);
    for (const std::int64_t index : {INT64_MAX, INT64_MAX / 2, INT64_MAX / 2 + 1, std::int64_t{9223372036854654772}}) {
        std::int64_t range[2] = {-7, -7};
        EXPECT_FALSE(elements.Find(index, range)) << index;
        EXPECT_EQ(range[0], -7) << index;
    }
    std::int64_t range[2] = {0, 0};
    EXPECT_TRUE(elements.Find(2, range));
    EXPECT_FALSE(elements.Find(3, range));
}

TEST(KxLineElementsEquivalenceTest, ConditionSharingASplitReadsItsOwnFields)
{
    // The shared split is made by another reader with other separators or another mode between the
    // evaluations; each term must still see the fields of its own separators.
    struct Case
    {
        const char* separators;
        int each;
        const char* term;
        const char* line;
        int expected;
    } cases[] = {
        {";", 1, "{2} = 5", "a,9;5,1;7", 0},   // ";" fields: "a,9", "5,1" (the comma is a decimal point)
        {";", 1, "{2} = 5.1", "a,9;5,1;7", 1},
        {",", 1, "{2} = 9", "a,9;5,1;7", 0},   // "," fields: "a", "9;5", "1;7"; "9;5" reads 95
        {",", 1, "{2} = 95", "a,9;5,1;7", 1},
        {",", 1, "{3} > 0", "a,,2", 1},
        {",", 0, "{2} = 2", "a,,2", 1},        // runs of separators count as one
        {" ", 0, "{3} = 3", "  a   b 3", 1},
    };
    KxLineElements shared;
    for (const Case& c : cases) {
        KxLogiTermEx own;
        KxLogiTermEx sharing;
        const QString separators = QString::fromLatin1(c.separators);
        ASSERT_EQ(own.SetTerm(QString::fromLatin1(c.term), separators, c.each, 0), 1) << c.term;
        ASSERT_EQ(sharing.SetTerm(QString::fromLatin1(c.term), separators, c.each, 0), 1) << c.term;
        sharing.ShareElements(&shared);
        const QString line = QString::fromLatin1(c.line);
        // The shared split holds this very line, cut by other separators and the other mode.
        shared.Split(line, c.each ? u"x" : u";,", c.each ? 0 : 1);
        EXPECT_EQ(sharing.CalculateResult(line, 1, line.size()), c.expected) << c.term << " on " << c.line;
        EXPECT_EQ(own.CalculateResult(line, 1, line.size()), c.expected) << c.term << " on " << c.line;
        // Once the term split it, the split serves the term again.
        EXPECT_TRUE(shared.IsOf(line, KxBuffer(separators), c.each));
        EXPECT_EQ(sharing.CalculateResult(line, 1, line.size()), c.expected) << c.term << " on " << c.line;
    }
}
} // namespace
