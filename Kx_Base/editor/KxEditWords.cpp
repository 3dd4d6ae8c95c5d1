#include "editor/KxEditWords.h"

#include "editor/KxEditBase.h"

#include <algorithm>

int KxEditWords::IsWordChar(char16_t c)
{
    if (c > 255) return 1;
    if (c >= 128) return c < 255 ? 1 : 0;
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return 1;
    return (c == u'-' || c == u'.' || c == u'@' || c == u'_') ? 1 : 0;
}

int KxEditWords::GetWordLimits(std::u16string_view text, std::int64_t column, std::int64_t* limits)
{
    const auto length = static_cast<std::int64_t>(text.size());
    if (length == 0) {
        limits[0] = limits[1] = 0;
        return 0;
    }
    std::int64_t start = std::clamp<std::int64_t>(column, 0, length - 1);
    while (start > 0 && IsWordChar(text[static_cast<size_t>(start - 1)]))
        --start;
    if (!IsWordChar(text[static_cast<size_t>(start)])) {
        limits[0] = limits[1] = start;
        return 0;
    }
    std::int64_t end = start;
    while (end < length && IsWordChar(text[static_cast<size_t>(end)]))
        ++end;
    limits[0] = start;
    limits[1] = end;
    return 1;
}

std::int64_t KxEditWords::FindWord(std::u16string_view text, unsigned direction, std::int64_t column, int atLineStart,
                                   int toWordStart)
{
    column = std::clamp<std::int64_t>(column, 0, static_cast<std::int64_t>(text.size()));
    return direction == 1 ? FindRight(text, column, atLineStart, toWordStart) : FindLeft(text, column, toWordStart);
}

std::int64_t KxEditWords::FindRight(std::u16string_view text, std::int64_t column, int atLineStart, int toWordStart)
{
    const auto length = static_cast<std::int64_t>(text.size());
    auto word = [&](std::int64_t i) { return IsWordChar(text[static_cast<size_t>(i)]) != 0; };
    if (column == 0 && atLineStart && length > 0 && word(0)) return 0;
    std::int64_t i = column;
    if (toWordStart) {
        while (i < length && word(i))
            ++i;
        while (i < length && !word(i))
            ++i;
        return i;
    }
    while (i < length && !word(i))
        ++i;
    while (i < length && word(i))
        ++i;
    return i;
}

std::int64_t KxEditWords::FindLeft(std::u16string_view text, std::int64_t column, int toWordStart)
{
    auto word = [&](std::int64_t i) { return IsWordChar(text[static_cast<size_t>(i)]) != 0; };
    std::int64_t i = column;
    if (toWordStart) {
        while (i > 0 && !word(i - 1))
            --i;
        while (i > 0 && word(i - 1))
            --i;
        return i;
    }
    while (i > 0 && word(i - 1))
        --i;
    while (i > 0 && !word(i - 1))
        --i;
    return i;
}

std::u16string KxEditWords::LineText(KxEditBase& base, std::int64_t line)
{
    if (line < 0 || line > base.LinesInDoc()) return {};
    std::u16string text(static_cast<size_t>(base.LineLength(line, 0)), u'\0');
    const std::int64_t got = base.GetText(base.LineStart(line), text.data(), static_cast<std::int64_t>(text.size()));
    text.resize(static_cast<size_t>(std::max<std::int64_t>(got, 0)));
    return text;
}
