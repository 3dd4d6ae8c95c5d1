// KxOverViewCells: pixel marks for the overview's level of detail.

#include "project/KxOverViewCells.h"

#include <algorithm>

void KxOverViewCells::Reset(int width, int height, int margin)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_margin = std::max(0, margin);
    // One bit per pixel, rounded up to whole words: 10 x 7 pixels need (70 + 63) / 64 = 2 words.
    m_bits.assign((std::size_t(m_width) * std::size_t(m_height) + 63) / 64, 0u);
}

void KxOverViewCells::Clear()
{
    std::fill(m_bits.begin(), m_bits.end(), 0u);
}

bool KxOverViewCells::Claim(const QPoint& pixel)
{
    const int x = pixel.x();
    const int y = pixel.y();
    if (x < -m_margin || y < -m_margin || x >= m_width + m_margin || y >= m_height + m_margin) return false;
    // Margin pixels have no bit, so they must leave before the index is formed.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return true;
    // Row by row: at width 10, pixel (5, 6) has index 65, which is bit 1 of word 1.
    const std::size_t index = std::size_t(y) * std::size_t(m_width) + std::size_t(x);
    std::uint64_t& word = m_bits[index / 64];
    const std::uint64_t bit = std::uint64_t(1) << (index % 64);
    if (word & bit) return false;
    word |= bit;
    return true;
}
