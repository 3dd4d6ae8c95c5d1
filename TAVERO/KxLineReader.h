#pragma once
// KxLineReader: the text of lines of a text buffer read straight from its elements, for passes over many lines in
// order (the file compare's check of its pairs, the file join's keys and merged lines). The element holding a line
// is the last one or found among the elements' starts, taken when the reader is made; a line inside one element is
// answered in place, one across elements is copied.
//
// The view lasts until the next Read or an edit of the text. UI thread only.
//
//     KxLineReader lines(text);
//     for (std::int64_t line = 0; line < text.LinesInDoc(); ++line)
//         use(lines.Read(line));

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KxEditBase;

class KxLineReader
{
public:
    explicit KxLineReader(KxEditBase& text);

    /// The line's text without its line end.
    std::u16string_view Read(std::int64_t line);

private:
    void MoveTo(std::int64_t index);

    KxEditBase& m_text;
    std::vector<std::int64_t> m_starts; ///< the first char index of each element, the text's length last
    std::int64_t m_element = 0;
    std::u16string m_line;
};
