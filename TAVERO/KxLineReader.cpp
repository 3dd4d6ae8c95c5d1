/*
 * Maps a line to its position in the text's elements and returns its characters, copying only when
 * the line crosses an element boundary. The constructor records where each element starts, and
 * MoveTo keeps the current element in step with the position asked for. After an edit those starts
 * no longer match, so a new reader is needed.
 */
#include "KxLineReader.h"

#include "editor/KxEditBase.h"

#include <algorithm>
#include <cstddef>

KxLineReader::KxLineReader(KxEditBase& text) : m_text(text)
{
    m_starts.reserve(std::size_t(text.ElementCount()) + 1);
    // Elements of 4 and 3 chars give the starts {0,4,7}.
    m_starts.push_back(0);
    for (std::int64_t i = 0; i < text.ElementCount(); ++i)
        m_starts.push_back(m_starts.back() + text.ElementChars(i));
}

std::u16string_view KxLineReader::Read(std::int64_t line)
{
    const std::int64_t start = m_text.LineStart(line);
    const std::int64_t length = m_text.LineLength(line, 0);
    MoveTo(start);
    const std::int64_t offset = start - m_starts[std::size_t(m_element)];
    if (offset + length <= m_text.ElementChars(m_element))
        return {m_text.ElementText(m_element) + offset, std::size_t(length)};
    // The buffer is reused by each line that is copied, which is why an earlier view does not
    // survive.
    m_line.resize(std::size_t(length));
    for (std::int64_t done = 0; done < length;) {
        MoveTo(start + done);
        const std::int64_t at = start + done - m_starts[std::size_t(m_element)];
        // With elements of 4 and 3 chars, a line from 2 of length 5 takes 2 chars, then 3.
        const std::int64_t take = std::min<std::int64_t>(length - done, m_text.ElementChars(m_element) - at);
        // At the end of the text nothing is left to take, and the loop would otherwise never
        // advance.
        if (take <= 0)
            break;
        std::copy_n(m_text.ElementText(m_element) + at, take, m_line.data() + done);
        done += take;
    }
    return m_line;
}

// The element holding the index: the current one, the next, or else the one the starts give. An index at the end
// of the text stays in the last element.
void KxLineReader::MoveTo(std::int64_t index)
{
    const std::int64_t last = m_text.ElementCount() - 1;
    if (index >= m_starts[std::size_t(m_element)] && (m_element == last || index < m_starts[std::size_t(m_element) + 1]))
        return;
    if (m_element < last && index >= m_starts[std::size_t(m_element) + 1] &&
        (m_element + 1 == last || index < m_starts[std::size_t(m_element) + 2])) {
        ++m_element;
        return;
    }
    // The search leaves out the first start and the final length, so the result stays between 0
    // and the last element.
    const auto after = std::upper_bound(m_starts.begin() + 1, m_starts.begin() + last + 1, index);
    m_element = std::int64_t(after - m_starts.begin()) - 1;
}
