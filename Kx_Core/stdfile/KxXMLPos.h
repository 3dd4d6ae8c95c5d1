#pragma once
// KxXMLPos: a position in the text an XML reader has read so far, counted in characters.
// A default position (the start of a text) is line 0, column 0, offset 0, previous line length -1.

#include <cstdint>

class KxXMLPos
{
public:
    KxXMLPos() = default;
    KxXMLPos(std::int64_t line, std::int64_t column, std::int64_t offset, std::int64_t previousLineLength);
    virtual ~KxXMLPos();
    KxXMLPos(const KxXMLPos&) = default;
    KxXMLPos& operator=(const KxXMLPos&) = default;

    /// Line ends read before the position; 0 on the first line.
    std::int64_t GetLine() const { return m_line; }
    /// Characters read on the current line.
    std::int64_t GetColumn() const { return m_column; }
    /// Characters read since the start of the text.
    std::int64_t GetOffset() const { return m_offset; }
    /// The column at the last line end; -1 before the first one (and where the reader does not know it).
    std::int64_t GetPreviousLineLength() const { return m_previousLineLength; }

    bool operator==(const KxXMLPos& other) const;

private:
    std::int64_t m_line = 0;
    std::int64_t m_column = 0;
    std::int64_t m_offset = 0;
    std::int64_t m_previousLineLength = -1;
};
