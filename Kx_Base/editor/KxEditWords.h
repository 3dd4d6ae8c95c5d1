#pragma once
// KxEditWords: what the editor counts as a word, for double clicks and the word-wise caret moves.
//
// A character belongs to a word when its code is above 255 or it is one of "-", ".", the digits, "@",
// A-Z, "_", a-z or 128-254; every other code up to 255 separates words. So a point number such as
// "P12.3-4" is one word, "x+y" two. The functions work on one line's text (without its line end);
// columns are 0-based offsets into it.

#include <cstdint>
#include <string>
#include <string_view>

class KxEditBase;

class KxEditWords
{
public:
    /// 1 for a word character, else 0.
    static int IsWordChar(char16_t c);

    /// The word at or just left of the column (a column at or behind the end counts as the last character):
    /// limits[0] its first column, limits[1] the column behind it, and 1. Without a word 0, both limits the
    /// place where the search stopped (0 for an empty line).
    static int GetWordLimits(std::u16string_view text, std::int64_t column, std::int64_t* limits);

    /// The column a word move reaches from the column (lowered to the text's length; negative counts as 0).
    /// direction 1 searches right, anything else left; toWordStart 1 stops at word starts, 0 behind word
    /// ends; atLineStart 1 (a move that came over from the previous line) stays at column 0 when the line
    /// begins with a word.
    static std::int64_t FindWord(std::u16string_view text, unsigned direction, std::int64_t column, int atLineStart,
                                 int toWordStart);

    /// The text of the buffer's line without its line end (empty outside the text).
    static std::u16string LineText(KxEditBase& base, std::int64_t line);

private:
    static std::int64_t FindRight(std::u16string_view text, std::int64_t column, int atLineStart, int toWordStart);
    static std::int64_t FindLeft(std::u16string_view text, std::int64_t column, int toWordStart);
};
