#pragma once
// SynColor: the colouring engine on one prepared KxColorMethod. GetTextLineColors gives the coloured areas of
// the visible part of a line and the line's state (1 a block comment opened here is still open at its end,
// 2 the line began inside a block comment that is still open, 4 a block comment ended here), from the
// state of the previous line, so that any line can be coloured without reading the text above it.
//
// The caller passes the line upper-cased when the method is not case-sensitive. Strings never continue to
// the next line and have no escape character; block comments do not nest. Character classes and keyword
// first characters are table reads by UTF-16 code unit; keywords are found by bisection in the sorted list.

#include <cstdint>
#include <vector>

class KxColorMethod;

/// One coloured area: length characters in one colour.
struct KxColorArea
{
    std::int64_t length = 0;
    std::uint32_t color = 0;
};

namespace SynColor
{
/// The kinds of token Parse reads.
enum class Token
{
    EndOfLine,
    QuoteOpened,
    QuoteClosed,
    BlockStart,
    BlockEnd,
    LineComment,
    Keyword,
    Highlight,
    Line1
};

/// Builds the character tables and the prepared copies; runs after every change of the method's values.
void PrepareTables(KxColorMethod& method);
/// Appends the areas of the columns first .. first + width - 1 and answers the line's state.
unsigned GetTextLineColors(const KxColorMethod& method, const char16_t* text, std::int64_t capacity,
                           std::int64_t length, std::int64_t line, std::int64_t first, std::int64_t width,
                           std::vector<KxColorArea>& areas, unsigned previousState, unsigned lineState,
                           std::uint32_t defaultColor);
/// The next token from position: position becomes the place after it, reach the length by which the
/// coloured token reaches back from there; state carries the flags of the line read so far.
Token Parse(const KxColorMethod& method, const char16_t* text, std::int64_t length, std::int64_t& position,
            std::int64_t& reach, unsigned& state, int& keywordColor, std::uint32_t& highlightColor);
/// Appends the text from cursor to end in one colour, within the window first .. first + width.
void AddColorArea(std::vector<KxColorArea>& areas, std::int64_t end, std::uint32_t color, std::int64_t first,
                  std::int64_t width, std::int64_t& cursor);
/// 8 when the text holds a token that can change the block-comment state of the following lines, else 0.
unsigned TestSpanningTokens(const KxColorMethod& method, const char16_t* text, std::int64_t length);
/// Index of the longest prepared keyword at the text, or -1.
int FindKeyword(const KxColorMethod& method, const char16_t* text, std::int64_t remaining);
} // namespace SynColor
