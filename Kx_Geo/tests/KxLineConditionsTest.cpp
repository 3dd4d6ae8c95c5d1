// The line conditions of a column-coded option table: slots that repeat a condition text, slots with their own
// text, an unreadable text and empty slots, each checked over lines in turn.

#include "rawconv/KxLineConditions.h"

#include <gtest/gtest.h>

namespace
{
/// Slots 3, 9 and 30 repeat one text, 5 has another, 7 and 8 repeat a text that is no condition, 12 is blank.
std::array<QString, KxLineConditions::kCount> RepeatedConditions()
{
    std::array<QString, KxLineConditions::kCount> conditions;
    conditions[3] = QStringLiteral("[1-2]='79'");
    conditions[9] = QStringLiteral("[1-2]='79'");
    conditions[30] = QStringLiteral("[1-2]='79'");
    conditions[5] = QStringLiteral("[1-2]='79' & [4]#'4'");
    conditions[7] = QStringLiteral("[1-2]='79' &");
    conditions[8] = QStringLiteral("[1-2]='79' &");
    conditions[12] = QStringLiteral("   ");
    return conditions;
}
} // namespace

TEST(KxLineConditions, SlotsOfOneTextDecideAlikeAndOthersByTheirOwnText)
{
    KxLineConditions conditions;
    conditions.SetTerms(RepeatedConditions());
    const struct
    {
        const char* line;
        int repeated; // slots 3, 9 and 30
        int own;      // slot 5
    } cases[] = {
        {"79 4 record", 1, 0},
        {"02 4 record", 0, 0},
        {"79 5 record", 1, 1},
        {"79", 1, 1},
        {"7", 0, 0},
        {"", 0, 0},
        {"79 4 record", 1, 0},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromLatin1(c.line);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(conditions.Check(3, line), c.repeated);
        EXPECT_EQ(conditions.Check(5, line), c.own);
        EXPECT_EQ(conditions.Check(9, line), c.repeated);
        EXPECT_EQ(conditions.Check(30, line), c.repeated);
        // No term: an unreadable text (also where it repeats), a blank one, an unset slot.
        for (int slot : {7, 8, 12, 0})
            EXPECT_EQ(conditions.Check(slot, line), 0);
    }
}

TEST(KxLineConditions, ColumnsOfARepeatedConditionFollowEachSlotsOwnCode)
{
    KxLineConditions conditions;
    conditions.SetTerms(RepeatedConditions());
    const QString line = QStringLiteral("79 5 abcdefgh");
    int start = -1;
    int end = -1;
    EXPECT_EQ(conditions.GetColumn(3, line, 6008, start, end), 1);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 8);
    EXPECT_EQ(conditions.GetColumn(9, line, 10020, start, end), 1);
    EXPECT_EQ(start, 9);
    EXPECT_EQ(end, 13);
    EXPECT_EQ(conditions.GetColumn(9, QStringLiteral("02 5 abcdefgh"), 10020, start, end), 0);
    // A slot without a term takes its columns unconditionally.
    EXPECT_EQ(conditions.GetColumn(7, QStringLiteral("02 5 abcdefgh"), 1002, start, end), 1);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
}

TEST(KxLineConditions, SettingTermsAgainReplacesTheSharedOnes)
{
    KxLineConditions conditions;
    conditions.SetTerms(RepeatedConditions());
    std::array<QString, KxLineConditions::kCount> next;
    next[9] = QStringLiteral("[1-2]='02'");
    next[30] = QStringLiteral("[1-2]='02'");
    conditions.SetTerms(next);
    const QString line = QStringLiteral("02 record");
    EXPECT_EQ(conditions.Check(3, line), 0);
    EXPECT_EQ(conditions.Check(5, line), 0);
    EXPECT_EQ(conditions.Check(9, line), 1);
    EXPECT_EQ(conditions.Check(30, line), 1);
    EXPECT_EQ(conditions.Check(9, QStringLiteral("79 record")), 0);
}
