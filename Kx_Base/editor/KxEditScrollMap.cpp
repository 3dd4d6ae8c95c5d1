/*
 * Maps top lines to scroll units and back by division and multiplication, with both ends clamped.
 */
#include "editor/KxEditScrollMap.h"

#include <algorithm>

std::int64_t KxEditScrollMap::Factor(std::int64_t linesInDoc)
{
    if (linesInDoc < kLinesPerUnitLimit) return 1;
    return linesInDoc / kLinesPerUnitLimit + 1;
}

void KxEditScrollMap::Set(std::int64_t lastTop, std::int64_t factor)
{
    m_lastTop = std::max<std::int64_t>(lastTop, 0);
    m_factor = std::max<std::int64_t>(factor, 1);
    // Rounds up so that a remainder gets its own unit: lastTop 10 with factor 4 gives 3, and
    // ToLine(3) answers 10, not 12.
    m_maxPos = static_cast<int>((m_lastTop + m_factor - 1) / m_factor);
}

int KxEditScrollMap::ToPos(std::int64_t topLine) const
{
    if (topLine <= 0) return 0;
    if (topLine >= m_lastTop) return m_maxPos;
    return static_cast<int>(topLine / m_factor);
}

std::int64_t KxEditScrollMap::ToLine(std::int64_t pos) const
{
    if (pos <= 0) return 0;
    if (pos >= m_maxPos) return m_lastTop;
    return pos * m_factor;
}
