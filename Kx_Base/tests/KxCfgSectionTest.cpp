// KxCfgSection: one INI section as lines, one line per key.

#include "files/KxCfgSection.h"
#include "utilities/KxInvalidArgument.h"

#include <gtest/gtest.h>

// A section takes lines of text, derives a key from each, and uses the key to drop repeated lines.
// The tests cover this path from key extraction through adding and searching to copying and
// clearing, where the check for repeated keys has to match the lines held.
TEST(KxCfgSection, ExtractKeyTrimsAndNeedsAnEqualSignAfterTheFirstCharacter)
{
    const struct
    {
        const char* line;
        const char* key;
    } cases[] = {{"KEY=1", "KEY"}, {"  KEY  = 1", "KEY"}, {"=value", ""}, {"no equal sign", ""},
                 {"A=B=C", "A"},   {"\tTab\t=x", "Tab"}};
    for (const auto& c : cases)
        EXPECT_EQ(KxCfgSection::ExtractKey(c.line), c.key) << c.line;
}

TEST(KxCfgSection, AddLineKeepsTheFirstLineOfAKey)
{
    KxCfgSection section("S", -1);
    // Starts at -1, a value AddLine does not report, so a missing write would show.
    int duplicate = -1;
    section.AddLine("X=1", &duplicate);
    EXPECT_EQ(duplicate, 0);
    section.AddLine(" X =2", &duplicate);
    EXPECT_EQ(duplicate, 1);
    section.AddLine("x=3", &duplicate);
    EXPECT_EQ(duplicate, 0) << "keys compare with case";
    section.AddLine("first without key", nullptr);
    section.AddLine("second without key", &duplicate);
    EXPECT_EQ(duplicate, 1) << "lines without a key share the empty key";
    // Five lines were offered and two dropped as repeats, leaving X=1, x=3 and the first line
    // without a key.
    ASSERT_EQ(section.GetLineCount(), 3);
    EXPECT_EQ(section.GetLineText(0), "X=1");
    EXPECT_EQ(section.GetLineText(2), "first without key");
    EXPECT_THROW(section.GetLineText(3), KxInvalidArgException);
    EXPECT_THROW(section.GetLineText(-1), KxInvalidArgException);
}

TEST(KxCfgSection, SearchIgnoresCaseAndFindsMatchesAtTheLineEnd)
{
    KxCfgSection section("S", -1);
    section.AddLine("ALPHA=beta", nullptr);
    section.AddLine("Gamma=Delta", nullptr);
    struct Case
    {
        const char* text;
        int64_t line;
        int column;
        int found;
        int64_t foundLine;
        int foundColumn;
    };
    const Case cases[] = {
        {"BETA", 0, 0, 1, 0, 6},         // ends at the line's last character
        {"gamma=delta", 0, 0, 1, 1, 0},  // the whole line
        {"a", 0, 5, 1, 0, 9},            // from the column on
        {"alpha", 0, 1, 0, 0, 1},        // not found after the start column; line and column kept
        {"ma", 0, 8, 1, 1, 3},           // the column restarts on the next line
    };
    for (const Case& c : cases) {
        // Line and column are both start and result of the search, so it works on copies. For "a"
        // from column 5 of ALPHA=beta the next match is the last letter, column 9.
        int64_t line = c.line;
        int column = c.column;
        EXPECT_EQ(section.Search(c.text, line, column), c.found) << c.text;
        EXPECT_EQ(line, c.foundLine) << c.text;
        EXPECT_EQ(column, c.foundColumn) << c.text;
    }
}

TEST(KxCfgSection, CopyFromAppendsAndRemoveLinesForgetsTheKeys)
{
    KxCfgSection a("A", 3), b("B", -1);
    a.AddLine("K=1", nullptr);
    b.AddLine("K=2", nullptr);
    // Copying does not check for repeated keys: both K lines are kept.
    a.CopyFrom(b);
    EXPECT_EQ(a.GetLineCount(), 2);
    a.RemoveLines();
    EXPECT_EQ(a.GetLineCount(), 0);
    int duplicate = -1;
    a.AddLine("K=3", &duplicate);
    // Had the old keys survived RemoveLines, K=3 would count as a repeat. Name and index are not
    // cleared.
    EXPECT_EQ(duplicate, 0);
    EXPECT_EQ(a.GetName(), "A");
    EXPECT_EQ(a.GetIndex(), 3);
}
