// The condition of the user-defined formats reads the number of a field or column reference only where
// the number is used (a relation with a number, arithmetic, a function, the unary minus), and reads it in
// place. The reference below reads every reference at once from a copy of its columns, as the term did
// before; for a table of terms over awkward and seeded random lines both must give the same result, and
// a few results are pinned by hand.

#include "utilities/KxLogiTermEx.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QString>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
/// The term with every reference read at once: its columns copied out of the line and read from the copy.
class KxLogiTermExEagerReference : public KxLogiTermEx
{
public:
    int Evaluate(const QString& line)
    {
        m_current = line;
        return CalculateResult(m_current, 3, m_current.size());
    }

protected:
    void ReferenceSlot(int r, Slot& slot) override
    {
        KxLogiTermEx::ReferenceSlot(r, slot);
        if (!slot.pending)
            return;
        const QString columns = m_current.mid(slot.p0 - 1, slot.p1 - slot.p0 + 1);
        slot.value = GetDouble(KxBuffer(columns), 0, columns.size(), 1, nullptr);
        slot.pending = false;
    }

private:
    QString m_current;
};

/// Terms over fields and columns: compared with texts and with numbers, in arithmetic and functions.
const char* const kEagerTerms[] = {
    "{2} # '' & {3} # '' & {4} # ''",
    "{2} # '' | {3} # ''",
    "{2} > 5",
    "{2} = 0",
    "{2} + {3} > 10",
    "{2} * 2 - {3} < 1",
    "ABS({2}) > 5",
    "-{2} > 0",
    "INT({3}) = 4",
    "{2} = '9'",
    "{1} = 'A' & {2} >= 0",
    "'A' = {1}",
    "{3} < {2}",
    "{7} = 0",
    "[3-5] > 100",
    "[3-] = 12",
    "[2] = ','",
    "[20-40] = 0",
    "ABS([1-3]) > 0.00001 & [4-6] # 0",
    "[LN] = 3 & {2} > 1",
    "[ZL] > 6 | {4} # ''",
};

/// Lines with empty and missing fields, blanks, quotes, tabs, signs, commas and bad characters.
const char* const kEagerLines[] = {
    "",
    ",",
    ",,,",
    "A,9,1",
    "A,-12,22,3",
    "B,5.5,4.5,",
    "A, 12 ,4.9,x",
    "\"A\",\"7\",\"3\"",
    "A,\t6,\t2",
    "A,1e5,2",
    "A,--3,+4",
    "A,12-,4",
    "  7,100,200",
    "A,123456789012345678901,1",
    "A,0.0000001,0",
    "xy123456",
};

TEST(KxLogiTermExEquivalenceTest, AwkwardLinesGiveTheResultsOfTheEagerReading)
{
    for (const char* term : kEagerTerms) {
        for (int each = 0; each <= 1; ++each) {
            KxLogiTermEx lazy;
            KxLogiTermExEagerReference eager;
            ASSERT_EQ(lazy.SetTerm(QString::fromLatin1(term), QStringLiteral(","), each, 0), 1) << term;
            ASSERT_EQ(eager.SetTerm(QString::fromLatin1(term), QStringLiteral(","), each, 0), 1) << term;
            for (const char* text : kEagerLines) {
                const QString line = QString::fromLatin1(text);
                EXPECT_EQ(lazy.CalculateResult(line, 3, line.size()), eager.Evaluate(line))
                    << term << " (each " << each << ") on '" << text << "'";
            }
        }
    }
}

TEST(KxLogiTermExEquivalenceTest, RandomLinesGiveTheResultsOfTheEagerReading)
{
    const std::u16string alphabet = u"A19.-, \t'\"+x0";
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> length(0, 20);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    int differences = 0;
    for (const char* term : kEagerTerms) {
        KxLogiTermEx lazy;
        KxLogiTermExEagerReference eager;
        ASSERT_EQ(lazy.SetTerm(QString::fromLatin1(term), QStringLiteral(","), 1, 0), 1) << term;
        ASSERT_EQ(eager.SetTerm(QString::fromLatin1(term), QStringLiteral(","), 1, 0), 1) << term;
        for (int n = 0; n < 400; ++n) {
            QString line;
            for (int i = length(random); i > 0; --i)
                line.append(QChar(alphabet[static_cast<std::size_t>(pick(random))]));
            if (lazy.CalculateResult(line, 3, line.size()) != eager.Evaluate(line)) {
                ADD_FAILURE() << term << " on '" << line.toStdString() << "'";
                ++differences;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(KxLogiTermExEquivalenceTest, PinnedResults)
{
    struct Case
    {
        const char* term;
        const char* line;
        int expected;
    } cases[] = {
        {"{2} # '' & {3} # '' & {4} # ''", "1,10,20,30", 1},
        {"{2} # '' & {3} # '' & {4} # ''", "1,10,20", 0},  // the missing fourth field is empty
        {"{2} # '' | {3} # ''", "1,,20,", 1},
        {"{2} + {3} > 10", "A,5.5,4.5", 0},                // 10 is not more than 10
        {"{2} + {3} > 10", "A,5.5,4.6", 1},
        {"-{2} > 0", "A,-12,22", 1},
        {"ABS({2}) > 5", "A,-12,22", 1},
        {"{2} = 12", "A,12-", 0},                          // "12-" reads -12
        {"{2} = -12", "A,12-", 1},
        {"[3-5] > 100", "A,123456", 1},                    // columns 3 to 5 read 123
        {"[3-] = 12", "A,12  ", 1},
        {"[20-40] = 0", "A,12", 1},
        {"ABS([1-3]) > 0.00001 & [4-6] # 0", "  7,100,200", 1},
        {"ABS([1-3]) > 0.00001 & [4-6] # 0", "  0,100,200", 0},
    };
    for (const Case& c : cases) {
        KxLogiTermEx term;
        ASSERT_EQ(term.SetTerm(QString::fromLatin1(c.term), QStringLiteral(","), 1, 0), 1) << c.term;
        const QString line = QString::fromLatin1(c.line);
        EXPECT_EQ(term.CalculateResult(line, 3, line.size()), c.expected) << c.term << " on '" << c.line << "'";
    }
}
} // namespace
