// The drawing tables' shared readers: the text of a "[name]" line, the header rule and the records of the
// old fixed-column layout.

#include "objects/KxDataSetTable.h"

#include <gtest/gtest.h>

TEST(KxDataSetTableTest, SectionTextStripsEveryLeadingOpenAndTrailingCloseBracketOnly)
{
    struct Case
    {
        const char* line;
        const char* text;
    } cases[] = {
        {"[abc]", "abc"},
        {"[[abc]]]", "abc"},
        {"[abc", "abc"}, // an unclosed name
        {"[]", ""},
        {"[[]]", ""},
        {"[", ""},
        {"[a]b]", "a]b"}, // brackets inside the name stay
        {"[a[b]", "a[b"},
        {"[ a b ]", " a b "}, // blanks are the caller's to judge
        {"[Straße]", "Straße"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxSectionText(QString::fromUtf8(c.line)), QString::fromUtf8(c.text)) << c.line;
}

TEST(KxDataSetTableTest, OldLayoutHeaderNeedsWidthNumberAboveTheBuiltInsAndNoSize)
{
    struct Case
    {
        const char* line;
        long largestBuiltIn;
        long number;
    } cases[] = {
        {"  0.50  1.00  0.00  0.00  0.00   150", 99, 150},
        {"  0.50  1.00  0.00  0.00  0.00   150", 150, 0}, // not above the built-ins
        {"  0.50  1.00  0.00  0.00  0.00     7", 6, 7},   // the line types' limit
        {"  0.50  1.00  0.00  0.00  0.00     7", 99, 0},  // the symbols' limit
        {"  0.50  1.00  0.00  0.00  0.00  6.60", 6, 7},   // the number is rounded
        {"  0.50  1.00  0.00  0.00  0.00  6.40", 6, 0},
        {"  0.50  1.00  0.000,0004  0.00   150", 99, 150},  // a comma is read; the size stays below 0.0005
        {"  0.50  1.00  0.000.0005  0.00   150", 99, 0},    // a size: a geometry record
        {"  0.50  1.00  0.00  0.00  0.00  150", 99, 0},     // 35 columns are too short
        {"  0.50  1.00  0.00  0.00  0.00  1500", 99, 1500}, // too large a number is the caller's error
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxOldLayoutHeaderNumber(QString::fromUtf8(c.line), c.largestBuiltIn), c.number)
            << c.line << " / " << c.largestBuiltIn;
}

TEST(KxDataSetTableTest, OldLayoutRecordReadsSixColumnsOfSixCharacters)
{
    struct Case
    {
        const char* line;
        KxOldLayoutRecord record;
    } cases[] = {
        {"   1,5 -2.00     1  0.30  45.0    12", {1.5, -2.0, 1.0, 0.3, 45.0, 12}},
        {"  1.0", {1.0, 0.0, 0.0, 0.0, 0.0, 0}},                                 // short lines are padded
        {"123456789012", {123456.0, 789012.0, 0.0, 0.0, 0.0, 0}},                // columns touch
        {"  0.00  0.00  0.00  0.00  0.00  11.5", {0.0, 0.0, 0.0, 0.0, 0.0, 12}}, // the number is rounded
    };
    for (const Case& c : cases) {
        const KxOldLayoutRecord r = KxReadOldLayoutRecord(QString::fromUtf8(c.line));
        EXPECT_DOUBLE_EQ(r.x, c.record.x) << c.line;
        EXPECT_DOUBLE_EQ(r.y, c.record.y) << c.line;
        EXPECT_DOUBLE_EQ(r.pen, c.record.pen) << c.line;
        EXPECT_DOUBLE_EQ(r.size, c.record.size) << c.line;
        EXPECT_DOUBLE_EQ(r.rotation, c.record.rotation) << c.line;
        EXPECT_EQ(r.number, c.record.number) << c.line;
    }
}
