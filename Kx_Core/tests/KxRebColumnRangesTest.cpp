// The range texts of the 001 and 030 column assignment: the separators, single columns, the refusals of inverted
// ranges, ranges past column 80 and an empty name, and the defaults of both data types.

#include "reb/KxRebColumnRanges.h"

#include <gtest/gtest.h>

// Takes the column texts from the parser alone, through the check of a whole set, to the numbers
// that untouched defaults give. Texts count columns from 1 with both ends included, while results
// hold a start from 0 and a width, so "12-15" becomes 11 and 4. The tests share no state, and a
// set of ranges is built afresh from the defaults wherever one is needed.
TEST(KxRebColumnRanges, RangeTextsGiveColumnsOrAreRefused)
{
    const struct
    {
        const char* text;
        bool valid;
        int start, width;
    } cases[] = {
        {"12-15", true, 11, 4}, {"12,15", true, 11, 4}, {"12.15", true, 11, 4}, {"12/15", true, 11, 4},
        {"12", true, 11, 1},    {"", true, 0, 0},       {" 1-80 ", true, 0, 80}, {"15-12", false, 0, 0},
        {"70-81", false, 0, 0}, {"0-3", false, 0, 0},   {"81", false, 0, 0},
    };
    for (const auto& c : cases) {
        // No row expects -9, so a valid text whose outputs stay unwritten fails; the empty text
        // must therefore write 0 and 0 itself.
        int start = -9, width = -9;
        const bool valid = KxRebColumnRanges::Parse(QString::fromUtf8(c.text), &start, &width);
        EXPECT_EQ(valid, c.valid) << c.text;
        if (!valid) continue;
        EXPECT_EQ(start, c.start) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
    }
}

TEST(KxRebColumnRanges, TheCheckNamesTheFirstRefusedRange)
{
    using Failure = KxRebColumnRanges::Failure;
    // The order of refusal is name, line, then fields: the fourth row has both "53-99" and "70-81"
    // wrong and expects Line. The field index is -1 unless a field is at fault.
    const struct
    {
        const char* name;
        const char* line;
        const char* info3;
        bool checkLine;
        Failure failure;
        int field;
    } cases[] = {
        {"16-19", "53-56", "", true, Failure::None, -1},
        {"", "53-56", "", true, Failure::Name, -1},
        {"19-16", "53-56", "", true, Failure::Name, -1},
        {"16-19", "53-99", "70-81", true, Failure::Line, -1},
        {"16-19", "53-99", "", false, Failure::None, -1}, // points: no line-number columns
        {"16-19", "53-56", "70-81", true, Failure::Field, 3},
    };
    for (const auto& c : cases) {
        KxRebColumnRanges ranges = KxRebColumnRanges::Defaults(1);
        ranges.name = QString::fromUtf8(c.name);
        ranges.line = QString::fromUtf8(c.line);
        ranges.fields[3] = QString::fromUtf8(c.info3);
        const KxRebColumnRanges::Result result = ranges.Check(c.checkLine);
        EXPECT_EQ(result.failure, c.failure) << c.name << " " << c.line << " " << c.info3;
        EXPECT_EQ(result.field, c.field) << c.name << " " << c.line << " " << c.info3;
    }
    const KxRebColumns points = [] {
        KxRebColumnRanges ranges = KxRebColumnRanges::Defaults(1);
        ranges.line = QStringLiteral("53-99");
        return ranges.Check(false).columns;
    }();
    // Width 0 marks the absent line number: with the line check off, "53-99" is neither refused
    // nor turned into columns.
    EXPECT_EQ(points.lineWidth, 0);
}

TEST(KxRebColumnRanges, TheDefaultsOfBothDataTypes)
{
    const KxRebColumns da1 = KxRebColumnRanges::Defaults(1).Check(true).columns;
    const KxRebColumns da30 = KxRebColumnRanges::Defaults(30).Check(true).columns;
    EXPECT_EQ((std::array{da1.nameStart, da1.nameWidth, da1.lineStart, da1.lineWidth, da1.starts[0], da1.widths[0]}),
              (std::array{15, 4, 52, 4, 11, 4}));
    EXPECT_EQ(
        (std::array{da30.nameStart, da30.nameWidth, da30.lineStart, da30.lineWidth, da30.starts[0], da30.widths[0]}),
        (std::array{12, 8, 7, 3, 20, 4}));
}
