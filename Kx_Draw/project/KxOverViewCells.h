#pragma once
// KxOverViewCells: one mark per pixel of a picture, for the level of detail of the overview. Within one draw group
// every point drawn on an already marked pixel would paint the same symbol over the same pixels again, so only the
// first point of a pixel is drawn; a project of 10^6 points then costs at most one symbol per pixel and group.
// Positions far outside the picture (beyond the margin) are not drawn at all; those within the margin are always
// drawn, as their symbols may reach into the picture.
//
// Plain data, no window.

#include <QPoint>

#include <cstdint>
#include <vector>

class KxOverViewCells
{
public:
    /// Clears the marks for a picture of width x height pixels with the margin (pixels) around it.
    void Reset(int width, int height, int margin);
    /// Unmarks every pixel (the next draw group), keeping size and margin.
    void Clear();
    /// Whether a symbol at the pixel is to be drawn: true for the first claim of a pixel of the picture and for
    /// every pixel of the margin, false for a pixel claimed before and for pixels beyond the margin.
    bool Claim(const QPoint& pixel);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    int m_width = 0;
    int m_height = 0;
    int m_margin = 0;
    std::vector<std::uint64_t> m_bits;
};
