/*
 * Holds a reader's place as four plain counters; two positions are equal only when all four agree,
 * the previous line length included.
 */
#include "stdfile/KxXMLPos.h"

KxXMLPos::KxXMLPos(std::int64_t line, std::int64_t column, std::int64_t offset, std::int64_t previousLineLength)
    : m_line(line)
    , m_column(column)
    , m_offset(offset)
    , m_previousLineLength(previousLineLength)
{
}

KxXMLPos::~KxXMLPos() = default;

bool KxXMLPos::operator==(const KxXMLPos& other) const
{
    return m_line == other.m_line && m_column == other.m_column && m_offset == other.m_offset
           && m_previousLineLength == other.m_previousLineLength;
}
