// Tests of the editor's word rules: which characters make words, the limits of the word under a column
// and the column a word move reaches, each as a table of lines and columns.

#include "editor/KxEditWords.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace
{
std::string EwText(std::u16string_view text)
{
    return QString::fromStdU16String(std::u16string(text)).toStdString();
}

struct EwCharCase
{
    char16_t c;
    int word;
};

TEST(KxEditWords, wordCharactersFollowTheTable)
{
    const EwCharCase cases[] = {
        {u'-', 1},      {u'.', 1}, {u'0', 1},  {u'9', 1}, {u'@', 1},      {u'A', 1}, {u'Z', 1},
        {u'_', 1},      {u'a', 1}, {u'z', 1},  {128, 1},  {u'\u00e4', 1}, {254, 1},  {256, 1},
        {u'\u20ac', 1}, {u' ', 0}, {u'\t', 0}, {u'+', 0}, {u',', 0},      {u'/', 0}, {u'?', 0},
        {u'[', 0},      {u'`', 0}, {u'{', 0},  {127, 0},  {255, 0},       {0, 0},    {26, 0},
    };
    for (const EwCharCase& c : cases)
        EXPECT_EQ(KxEditWords::IsWordChar(c.c), c.word) << "code " << int(c.c);
}

struct EwLimitsCase
{
    std::u16string_view text;
    std::int64_t column;
    int found;
    std::int64_t first, behind;
};

TEST(KxEditWords, limitsOfTheWordUnderTheColumn)
{
    const EwLimitsCase cases[] = {
        {u"abc def", 5, 1, 4, 7},
        {u"abc def", 3, 1, 0, 3}, // the blank behind a word: the start first moves left over
                                  // it
        {u"abc def", 9, 1, 4, 7}, // behind the end: the last character
        {u"abc def", 0, 1, 0, 3},
        {u"P12.3-4 x", 2, 1, 0, 7}, // a point number is one word
        {u"x+y", 0, 1, 0, 1},
        {u"x+y", 2, 1, 2, 3},
        {u"a  b", 2, 0, 2, 2}, // between two separators: no word
        {u"   ", 1, 0, 1, 1},
        {u"", 0, 0, 0, 0},
    };
    for (const EwLimitsCase& c : cases) {
        std::int64_t limits[2] = {-7, -7};
        EXPECT_EQ(KxEditWords::GetWordLimits(c.text, c.column, limits), c.found)
            << EwText(c.text) << " at " << c.column;
        EXPECT_EQ(limits[0], c.first) << EwText(c.text) << " at " << c.column;
        EXPECT_EQ(limits[1], c.behind) << EwText(c.text) << " at " << c.column;
    }
}

struct EwFindCase
{
    std::u16string_view text;
    unsigned direction;
    std::int64_t column;
    int atLineStart;
    int toWordStart;
    std::int64_t expected;
};

TEST(KxEditWords, wordMovesInBothDirectionsAndModes)
{
    const EwFindCase cases[] = {
        {u"  foo bar", 1, 0, 0, 0, 5},                                 // behind the first word
        {u"  foo bar", 1, 0, 0, 1, 2},                                 // to its start
        {u"  foo bar", 1, 3, 0, 0, 5},                                 // inside a word: to its end
        {u"  foo bar", 1, 3, 0, 1, 6},                                 // inside a word: to the next word's start
        {u"  foo bar", 1, 5, 0, 0, 9},  {u"  foo bar", 1, 6, 0, 1, 9}, // last word: the line's end
        {u"  foo bar", 1, 40, 0, 0, 9},                                // a column behind the end is lowered to it
        {u"foo bar", 1, 0, 1, 1, 0}, // coming from the previous line: stop at the first word
        {u"foo bar", 1, 0, 1, 0, 0},    {u"  foo", 1, 0, 1, 1, 2}, // the line does not start with a word: search on
        {u"P12.3-4 x", 1, 0, 0, 0, 7},                             // "P12.3-4" is one word
        {u"x+y", 1, 0, 0, 0, 1},                                   // "x+y" are two
        {u"x+y", 1, 1, 0, 0, 3},        {u"x+y", 1, 0, 0, 1, 2},
        {u"foo bar", 0, 0, 0, 1, 0},                                 // nothing moves from column 0
        {u"foo bar", 0, 7, 0, 1, 4},                                 // to the start of the word before
        {u"foo bar", 0, 4, 0, 1, 0},    {u"foo bar", 0, 7, 0, 0, 3}, // behind the previous word
        {u"foo bar", 0, 5, 0, 0, 3},    {u"foo bar", 0, 3, 0, 0, 0},
        {u"x+y", 0, 3, 0, 1, 2},        {u"x+y", 0, 2, 0, 1, 0},
        {u"", 1, 0, 0, 0, 0},           {u"", 0, 0, 0, 1, 0},
    };
    for (const EwFindCase& c : cases)
        EXPECT_EQ(KxEditWords::FindWord(c.text, c.direction, c.column, c.atLineStart, c.toWordStart), c.expected)
            << EwText(c.text) << " dir " << c.direction << " from " << c.column << " start " << c.atLineStart
            << " mode " << c.toWordStart;
}
} // namespace
